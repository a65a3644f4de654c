#include <gtest/gtest.h>

#include <string>

#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/name_scramble.h"

using namespace model;

namespace {
bool storable(const std::string& bytes) { return bytes.find_first_of(std::string("\"\r\n", 3)) == std::string::npos; }
// What the item writer would store of a first character.
char safe(char c) { return c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c; }
}  // namespace

TEST(NameScramble, EveryFirstCharacterGivesAStorableTextThatReadsBack) {
  for (int code = 0; code < 256; ++code) {
    const std::string text = std::string(1, static_cast<char>(code)) + "\xE1\xE2\xE3\xE4\xE5";
    const std::string stored = std::string(1, safe(text[0])) + text.substr(1);
    SCOPED_TRACE(code);

    const std::string names = NameScramble(text);
    EXPECT_TRUE(storable(names));
    EXPECT_EQ(nameUnscramble(names), stored);

    const std::string ids = scrambleIdColumn(text);
    EXPECT_TRUE(storable(ids));
    EXPECT_EQ(unscrambleIdColumn(ids), stored);

    const std::string column = scrambleNameColumn(text);
    EXPECT_TRUE(storable(column));
    const std::string back = unscrambleNameColumn(column);
    EXPECT_EQ(back.substr(1), stored.substr(1));
    // The first letter reads back in upper case.
    EXPECT_EQ(back.substr(0, 1), utf8ToCp1251(upperText(cp1251ToUtf8(stored.substr(0, 1)))));

    // Through the item encoding, byte for byte.
    ItemWriter w;
    w.textBytes(column);
    w.endStatement();
    ItemReader r(w.bytes());
    EXPECT_EQ(r.raw().bytes, column);
  }
}

TEST(NameScramble, ShapesOfTheColumns) {
  // Name column: first character, a reversed group, the rest reversed.
  const std::string column = scrambleNameColumn("abcdefg");
  EXPECT_EQ(column.substr(1), "cbgfed");
  EXPECT_NE(column[0], 'A');
  // ID column: the rest in its own order.
  const std::string id = scrambleIdColumn("2026-0001");
  EXPECT_EQ(id.substr(1), "620-0001");
  EXPECT_EQ(NameScramble(utf8ToCp1251("Возраст")).substr(1), utf8ToCp1251("тсарзо"));
  // Short texts keep their length.
  EXPECT_EQ(scrambleNameColumn("ab").size(), 2u);
  EXPECT_EQ(NameScramble(""), "");
}
