#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include <cstring>
#include <set>
#include <string>

#include "model/text_arena.h"
#include "model/value_table.h"

using namespace model;

namespace {

bool allZeroBits(const Cell& c) {
  unsigned char bytes[sizeof(Cell)];
  std::memcpy(bytes, &c, sizeof bytes);
  for (unsigned char b : bytes)
    if (b != 0) return false;
  return true;
}

}  // namespace

TEST(TextArena, TextsOfEveryLengthReadBack) {
  TextArena arena;
  TextArena::Writer w(arena);
  RepeatedTexts repeated;
  // Inline, one length byte, the longest with one length byte, four length bytes, and a text
  // larger than a quarter block (a block of its own).
  for (const std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{6}, std::size_t{254}, std::size_t{255},
                              std::size_t{70000}, std::size_t{600000}}) {
    const std::string text(n, static_cast<char>('a' + n % 26));
    EXPECT_EQ(w.text(text).textView(), text) << n;
    EXPECT_EQ(repeated.text(w, text).textView(), text) << n;
    EXPECT_TRUE(w.text(text).isText());
    EXPECT_FALSE(w.text(text).ownsText());
  }
}

TEST(TextArena, ARepeatedTextIsStoredOnce) {
  TextArena arena;
  TextArena::Writer w(arena);
  RepeatedTexts repeated;
  const Cell first = repeated.text(w, "гипертония");
  const Cell other = repeated.text(w, "наблюдение");
  const Cell again = repeated.text(w, "гипертония");
  EXPECT_EQ(again.textView().data(), first.textView().data());
  EXPECT_NE(other.textView().data(), first.textView().data());
  EXPECT_EQ(again.textView(), "гипертония");
}

// A column whose first texts are all different and whose later ones repeat: the repeats are
// soon stored once again.
TEST(TextArena, TextsThatRepeatAfterDistinctOnesAreStoredOnce) {
  TextArena arena;
  TextArena::Writer w(arena);
  RepeatedTexts repeated;
  for (int i = 0; i < 5000; ++i)
    EXPECT_EQ(repeated.text(w, "запись " + std::to_string(i)).textView(), "запись " + std::to_string(i));
  std::set<const char*> blocks;
  for (int i = 0; i < 3000; ++i) {
    const Cell c = repeated.text(w, i % 2 ? "гипертония" : "наблюдение");
    ASSERT_EQ(c.textView(), i % 2 ? "гипертония" : "наблюдение");
    if (i >= 2000) blocks.insert(c.textView().data());
  }
  EXPECT_EQ(blocks.size(), 2u);
}

TEST(TextArena, AWriterDoneGivesBackTheUnwrittenRestOfItsBlock) {
  TextArena arena;
  Cell c;
  {
    TextArena::Writer w(arena);
    c = w.text("наблюдение в норме");
  }
  const char* at = c.textView().data();
  const long page = ::sysconf(_SC_PAGESIZE);
  // The page of the text stays; the next pages of its block are no longer resident.
  const auto first = reinterpret_cast<std::uintptr_t>(at) / page * page;
  unsigned char resident[4] = {};
  ASSERT_EQ(::mincore(reinterpret_cast<void*>(first), 4 * page, resident), 0);
  EXPECT_TRUE(resident[0] & 1);
  EXPECT_FALSE(resident[2] & 1);
  EXPECT_FALSE(resident[3] & 1);
  EXPECT_EQ(c.textView(), "наблюдение в норме");
}

TEST(ValueTable, AFreshTableIsEmptyCellsOfZeroBits) {
  ValueTableStore t;
  t.redim(3, 1000);
  EXPECT_TRUE(allZeroBits(Cell()));
  for (int p = 0; p <= 3; ++p)
    for (const Cell& c : t.column(p)) ASSERT_TRUE(c.isEmpty());
}

TEST(ValueTable, SharedTextsOutliveTheirTableOnlyInCopies) {
  ValueTableStore t;
  t.redim(2, 3);
  TextArena::Writer w(t.texts());
  t(0, 1) = w.text("общая длинная запись");
  t(1, 2) = Cell::text("своя длинная запись");
  t(2, 3) = Cell::number(2.5);
  Cell copied = t(0, 1);
  EXPECT_TRUE(copied.ownsText());

  // Growing and shrinking keep what stays inside the bounds.
  t.redimRecordsPreserve(50000);
  EXPECT_EQ(t(0, 1).textView(), "общая длинная запись");
  EXPECT_EQ(t(1, 2).textView(), "своя длинная запись");
  EXPECT_EQ(t(2, 3).asNumber(), 2.5);
  EXPECT_TRUE(t(2, 50000).isEmpty());
  t.swapColumns(0, 1);
  EXPECT_EQ(t(1, 1).textView(), "общая длинная запись");
  t.redimRecordsPreserve(1);
  EXPECT_EQ(t(1, 1).textView(), "общая длинная запись");
  EXPECT_EQ(t.recordUpper(), 1);

  ValueTableStore copy(t);
  t.redim(0, 0);  // the arena of the first table is gone
  EXPECT_EQ(copy(1, 1).textView(), "общая длинная запись");
  EXPECT_EQ(copied.textView(), "общая длинная запись");
}
