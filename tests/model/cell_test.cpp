/*
 * Pins down the contract of Cell, a value that is empty, a number (double or integer) or a text.
 * The tests go from building and reading a cell, through copy, move, swap and self-assignment, to
 * the two comparisons and the length in characters. Texts appear both short and longer than five
 * bytes, so that each way of holding a text is exercised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/cell.h"

using namespace model;

TEST(Cell, KindsAndContents) {
  EXPECT_TRUE(Cell().isEmpty());
  EXPECT_EQ(Cell::number(2.5).kind(), Cell::Kind::Double);
  EXPECT_EQ(Cell::integer(-7).kind(), Cell::Kind::Integer);
  EXPECT_EQ(Cell::integer(-7).asNumber(), -7);
  EXPECT_EQ(Cell::text("").kind(), Cell::Kind::Text);
  EXPECT_EQ(Cell::text("abc").textView(), "abc");
  const std::string longText = "Длинный текст записи, больше пяти байт";
  EXPECT_EQ(Cell::text(longText).textView(), longText);
  // A NaN still counts as a number, so isNumber must go by the kind and not by comparing the
  // value.
  EXPECT_TRUE(Cell::number(std::numeric_limits<double>::quiet_NaN()).isNumber());
  EXPECT_EQ(Cell::number(-1e300).asNumber(), -1e300);
  // asNumber does not parse texts and gives 0 for them; readNumber is the method that reads a
  // text.
  EXPECT_EQ(Cell::text("x").asNumber(), 0);
}

TEST(Cell, ReadAsANumber) {
  struct Case {
    Cell cell;
    // numberValue answers for stored numbers alone, while readNumber also parses a text, with a
    // comma or a point and with blanks around it. Any other character, as in "12 кг", gives no
    // value at all rather than the leading 12.
    std::optional<double> number, read;
  };
  const Case cases[] = {
      {Cell(), std::nullopt, std::nullopt},
      {Cell::number(2.5), 2.5, 2.5},
      {Cell::integer(-7), -7, -7},
      {Cell::text("12,5"), std::nullopt, 12.5},
      {Cell::text(" 12.5 "), std::nullopt, 12.5},
      {Cell::text("-3e2"), std::nullopt, -300},
      {Cell::text(""), std::nullopt, std::nullopt},
      {Cell::text("12 кг"), std::nullopt, std::nullopt},
      {Cell::text("a text longer than five bytes"), std::nullopt, std::nullopt},
      {Cell::text("      1234567,25"), std::nullopt, 1234567.25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell.numberValue(), c.number) << c.cell.textView();
    EXPECT_EQ(c.cell.readNumber(), c.read) << c.cell.textView();
  }
}

TEST(Cell, CopyMoveAndSwapKeepTexts) {
  Cell a = Cell::text("a long text of the record");
  Cell b = a;
  EXPECT_EQ(b.textView(), a.textView());
  // Different addresses prove that the copy owns its text and does not share the buffer of the
  // original.
  EXPECT_NE(b.textView().data(), a.textView().data());
  Cell c = std::move(a);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(c.textView(), "a long text of the record");
  Cell d = Cell::number(1);
  d.swap(c);
  EXPECT_EQ(d.textView(), "a long text of the record");
  EXPECT_EQ(c.asNumber(), 1);
  c = d;
  c = c;
  // A long text assigned over another long text (and over itself).
  Cell e = Cell::text("another text long enough for the heap");
  e = c;
  EXPECT_EQ(e.textView(), "a long text of the record");
  const Cell& alias = e;
  e = alias;
  EXPECT_EQ(e.textView(), "a long text of the record");
  EXPECT_EQ(c.textView(), "a long text of the record");
  d.clear();
  EXPECT_TRUE(d.isEmpty());
}

TEST(Cell, ComparisonRules) {
  struct Case {
    Cell a, b;
    // "equal" is expected from looselyEqual, "same" from unchanged.
    bool equal, same;
  };
  const Case cases[] = {
      {Cell(), Cell(), true, true},
      {Cell(), Cell::number(0), true, false},  // equal, but 0 has length 1
      {Cell(), Cell::text(""), true, true},
      {Cell(), Cell::text("0"), false, false},
      {Cell::number(2), Cell::integer(2), true, true},
      {Cell::number(2), Cell::text("2"), false, false},
      {Cell::text("ab"), Cell::text("ab"), true, true},
      {Cell::text("ab"), Cell::text("ab "), false, false},
      {Cell::number(0.5), Cell::number(0.5), true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(looselyEqual(c.a, c.b), c.equal);
    // Loose equality must not depend on the order of its operands, though the table lists each
    // pair once.
    EXPECT_EQ(looselyEqual(c.b, c.a), c.equal);
    EXPECT_EQ(unchanged(c.a, c.b), c.same);
  }
}

TEST(Cell, LengthCountsCharacters) {
  EXPECT_EQ(Cell().length(), 0);
  // Four Cyrillic letters take eight bytes in UTF-8, so a byte count would fail here.
  EXPECT_EQ(Cell::text("Ёлка").length(), 4);
  EXPECT_EQ(Cell::number(0.5).length(), 3);
  EXPECT_EQ(Cell::number(-12).length(), 3);
  EXPECT_EQ(cellText(Cell::number(2.5), ','), "2,5");
  EXPECT_EQ(cellText(Cell()), "");
}

// Non-empty exactly when the length is not 0, long texts and a stored 0 included.
TEST(Cell, NonEmptyMeansALengthAboveZero) {
  const Cell cells[] = {
      Cell(),          Cell::text(""),   Cell::text("a"),      Cell::text("12345"),       Cell::text("Гипертония"),
      Cell::number(0), Cell::integer(0), Cell::number(-1e300), Cell::number(std::nan(""))};
  for (const Cell& c : cells) EXPECT_EQ(c.isNonEmpty(), c.length() > 0) << cellText(c);
}
