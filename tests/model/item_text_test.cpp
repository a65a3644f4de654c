#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "support/temp_dir.h"

using namespace model;

namespace {

// A file of the given bytes, open for reading.
struct ItemsFile {
  explicit ItemsFile(const std::string& bytes) : path(written(dir, bytes)), file(path) {}
  static std::string written(const testing_support::TempDir& dir, const std::string& bytes) {
    std::string path = dir.file("items.txt");
    testing_support::writeBytes(path, bytes);
    return path;
  }
  testing_support::TempDir dir;
  std::string path;
  mutable InputFile file;
};

}  // namespace

TEST(ItemWriter, ByteForms) {
  ItemWriter w;
  w.statement(1, -2, "Иван", 0.5, -0.25, 3.0, Cell(), Cell::number(1e16), 1.5e-7f);
  EXPECT_EQ(w.bytes(), "1,-2,\"\xC8\xE2\xE0\xED\",.5,-.25,3,,1E+16,1.5E-07\r\n");
}

TEST(ItemWriter, ContinuedAndEmptyStatements) {
  ItemWriter w;
  w.text("a");
  w.integer(2);
  w.endStatement(true);
  w.endStatement();  // a statement without items
  w.integer(9);
  w.endStatement();
  EXPECT_EQ(w.bytes(), "\"a\",2,\r\n9\r\n");

  ItemReader r(w.bytes());
  EXPECT_EQ(r.text(), "a");
  EXPECT_EQ(r.int16(), 2);
  EXPECT_TRUE(r.variant().isEmpty());  // the empty statement reads as one empty item
  EXPECT_EQ(r.int32(), 9);
  EXPECT_TRUE(r.atEnd());
  EXPECT_THROW(r.variant(), ReadError);
}

TEST(ItemWriter, TextsNeverHoldAQuoteOrALineEnd) {
  ItemWriter w;
  w.statement("он сказал \"да\"", "две\r\nстроки\nи\rещё");
  ItemReader r(w.bytes());
  EXPECT_EQ(r.text(), "он сказал 'да'");
  EXPECT_EQ(r.text(), "две строки и ещё");
  EXPECT_TRUE(r.atEnd());
}

TEST(ItemReader, ItemsAndTheirConversions) {
  const std::string bytes =
      "  \"a,b\" junk , 12 ,x y  ,\r\n"
      "\"\",,-.5,1E+3,\"7\"\n"
      "300,2.5,3.5\r";
  ItemReader r(bytes);
  EXPECT_EQ(r.text(), "a,b");  // commas inside quotes, junk after the quote skipped
  EXPECT_EQ(r.variant().asNumber(), 12);
  const Cell xy = r.variant();  // not a number: a text, trailing spaces dropped
  EXPECT_EQ(xy.textView(), "x y");
  EXPECT_TRUE(r.variant().isEmpty());  // the end of a line that ends with a comma
  const Cell quotedEmpty = r.variant();
  EXPECT_TRUE(quotedEmpty.isText());
  EXPECT_TRUE(quotedEmpty.textView().empty());
  EXPECT_EQ(r.int16(), 0);  // an empty item into a number
  EXPECT_EQ(r.real(), -0.5);
  EXPECT_EQ(r.single(), 1000.0f);
  EXPECT_EQ(r.variant().textView(), "7");  // quoted numbers stay texts in a variant
  EXPECT_EQ(r.int16(), 300);
  EXPECT_EQ(r.real(), 2.5);
  EXPECT_EQ(r.real(), 3.5);  // a bare CR ends a line too
  EXPECT_TRUE(r.atEnd());
}

// A file is read a piece at a time: every item, wherever a piece ends within it or its
// separator, is read as from the whole file's bytes.
TEST(ItemReader, AFileReadInPiecesGivesTheItemsOfItsBytes) {
  const char* const items[] = {"12", " 7", "x y  ", "\"a,b\"", "\"q\" junk ", "", "\"\"", "-.5", "\"длинный текст\""};
  const char* const separators[] = {",", ",", ",", "\r\n", ",", "\n", ",", "\r"};
  std::string bytes;
  for (std::size_t k = 0; bytes.size() < (std::size_t{5} << 19); ++k) {
    bytes += items[k % std::size(items)];
    bytes += separators[k % std::size(separators)];
  }
  bytes += "last";
  const ItemsFile onDisk(bytes);
  ItemReader whole(bytes);
  ItemReader pieces(onDisk.file);
  for (std::size_t k = 0;; ++k) {
    if (whole.atEnd()) {
      EXPECT_TRUE(pieces.atEnd());
      break;
    }
    const auto a = whole.raw();
    const std::string aBytes(a.bytes);
    const auto b = pieces.raw();
    ASSERT_EQ(std::string(b.bytes), aBytes) << k;
    ASSERT_EQ(b.quoted, a.quoted) << k;
    ASSERT_EQ(b.end, a.end) << k;
    ASSERT_EQ(pieces.position(), whole.position()) << k;
  }
}

// Reading at a position and going on from one give the bytes there, inside the bytes at hand
// or past them, forward or back, after the end was reached too.
TEST(ItemReader, AFileReaderGoesOnFromAnyPosition) {
  std::string bytes;
  for (int k = 0; bytes.size() < (std::size_t{3} << 20); ++k)
    bytes += std::to_string(k) + ",\"t" + std::to_string(k) + "\"\r\n";
  const ItemsFile onDisk(bytes);
  ItemReader r(onDisk.file);
  ItemReader whole(bytes);
  r.skip(3);
  const std::size_t near = r.position() + 10;
  for (const std::size_t at :
       {near, std::size_t{2} << 20, std::size_t{100}, bytes.size() - 9, std::size_t{0}, bytes.size(), std::size_t{5}}) {
    SCOPED_TRACE(at);
    char got[16] = {};
    const std::size_t n = std::min<std::size_t>(sizeof got, bytes.size() - at);
    EXPECT_EQ(r.readAt(at, got, sizeof got), n);
    EXPECT_EQ(std::string(got, n), bytes.substr(at, n));
    EXPECT_EQ(whole.readAt(at, got, sizeof got), n);
    EXPECT_EQ(std::string(got, n), bytes.substr(at, n));
    r.seek(at);
    EXPECT_EQ(r.position(), at);
    if (at == bytes.size()) {
      EXPECT_TRUE(r.atEnd());
      continue;
    }
    whole.seek(at);
    EXPECT_EQ(std::string(r.raw().bytes), std::string(whole.raw().bytes));
    EXPECT_EQ(r.position(), whole.position());
  }
}

TEST(ItemReader, ConversionErrors) {
  EXPECT_THROW(ItemReader("300").byte(), ReadError);
  EXPECT_THROW(ItemReader("40000").int16(), ReadError);
  EXPECT_THROW(ItemReader("abc").int32(), ReadError);
  EXPECT_EQ(ItemReader("2.5").int16(), 2);  // half to even
  EXPECT_EQ(ItemReader("3.5").int16(), 4);
  EXPECT_THROW(ItemReader("").variant(), ReadError);
  EXPECT_THROW(ItemReader("1,").skip(2), ReadError);
}

TEST(ItemText, RoundTripOfMixedStatements) {
  ItemWriter w;
  const Cell cells[] = {Cell(),         Cell::number(0.1),  Cell::number(-123456789.125), Cell::text("Ёж, ёлка"),
                        Cell::text(""), Cell::number(1e-20)};
  for (const Cell& c : cells) w.cell(c);
  w.endStatement();
  ItemReader r(w.bytes());
  for (const Cell& c : cells) {
    const Cell got = r.variant();
    EXPECT_EQ(got.kind(), c.kind());
    EXPECT_TRUE(got.identical(c)) << cellText(c);
  }
  EXPECT_TRUE(r.atEnd());
}
