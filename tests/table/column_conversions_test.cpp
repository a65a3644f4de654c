// Changing a column's kind: the values each kind keeps, reads or gives up, on a system whose
// decimal separator is a comma.

#include "table/column_conversions.h"

#include <gtest/gtest.h>

#include "table_base.h"

namespace {

using table::ColumnKind;
using table_test::num;
using table_test::txt;

struct ConversionTest : ::testing::Test {
  table_test::TableBase t{6, 6};
  model::Base& b() { return t.base(); }
  static constexpr int kColumn = 3;  // a text column
  // Writes from record 1 down and leaves the records after the last given value as they were.
  void fill(std::initializer_list<model::Cell> values) {
    int r = 1;
    for (const model::Cell& v : values) b().ValueTable(kColumn, r++) = v;
  }
  // Shows the kind of each cell along with its value, so that a text "2" ('2) and a number 2 (#2)
  // cannot pass for each other.
  std::vector<std::string> column(int n) {
    std::vector<std::string> out;
    for (int r = 1; r <= n; ++r) {
      const model::Cell& v = b().ValueTable(kColumn, r);
      out.push_back(v.isEmpty() ? "<>" : v.isNumber() ? "#" + model::cellText(v) : "'" + std::string(v.textView()));
    }
    return out;
  }
};

TEST_F(ConversionTest, EachKindKeepsReadsOrGivesUpTheValues) {
  struct Case {
    ColumnKind kind;
    std::vector<model::Cell> before;
    std::vector<std::string> after;
    int type;
  };
  // Number reads the leading figure with either separator and turns a word into 0. Quality and
  // Date leave a text that is itself a number as text, yet also turn a word into 0; Date reads
  // 12.03.2020 as day 43902. Text and Picture change only the type of the column, so 3.5 stays a
  // number. Empty cells stay empty.
  const Case cases[] = {
      {ColumnKind::Number,
       {txt("12,5"), txt("3.7 kg"), txt("abc"), {}, num(4)},
       {"#12.5", "#3.7", "#0", "<>", "#4"},
       1},
      {ColumnKind::Quality, {txt("2"), txt("два"), num(3), {}, txt("1,5")}, {"'2", "#0", "#3", "<>", "'1,5"}, 0},
      {ColumnKind::Date,
       {txt("12.03.2020"), num(43902), txt("43902"), txt("abc"), {}},
       {"#43902", "#43902", "'43902", "#0", "<>"},
       7},
      {ColumnKind::Text, {num(3.5), txt("x")}, {"#3.5", "'x"}, 5},
      {ColumnKind::Picture, {num(3.5), txt("x")}, {"#3.5", "'x"}, 3},
  };
  for (const Case& c : cases) {
    // Clears the spare slots as well, since a conversion runs over them too. The type is not put
    // back, so each case starts from the kind the previous one left.
    for (int r = 1; r <= b().RecordCapacity; ++r) b().ValueTable(kColumn, r).clear();
    int r = 1;
    for (const model::Cell& v : c.before) b().ValueTable(kColumn, r++) = v;
    ASSERT_TRUE(table::convertColumn(t.session, kColumn, c.kind));
    EXPECT_EQ(column(static_cast<int>(c.after.size())), c.after) << c.type;
    EXPECT_EQ(b().ParamTypes(kColumn), c.type);
  }
}

// The steps build on each other: the width 33 set by hand survives the change to Number, Quality
// brings it to 10, and Text ends at 80. The name of the column outlasts them all.
TEST_F(ConversionTest, SizeSettingsAndTheMenuOfStates) {
  b().ParamLengths(kColumn) = 33;
  table::convertColumn(t.session, kColumn, ColumnKind::Number);
  EXPECT_EQ(b().ParamLengths(kColumn), 33);
  table::convertColumn(t.session, kColumn, ColumnKind::Quality);
  EXPECT_EQ(b().ParamLengths(kColumn), 10);
  EXPECT_EQ(model::cellText(b().StateNames(kColumn, 2)), "П3С2");
  table::convertColumn(t.session, kColumn, ColumnKind::Date);
  EXPECT_EQ(b().ParamLengths(kColumn), 10);
  table::convertColumn(t.session, kColumn, ColumnKind::Text);
  EXPECT_EQ(b().ParamLengths(kColumn), 80);
  EXPECT_EQ(model::cellText(b().ParamNames(kColumn)), "Пар3");
}

TEST_F(ConversionTest, AValueThatCannotBeReadIsEmptiedAndTheOthersStay) {
  // A 9 with 400 zeros is beyond the range of a double (about 1.8e308). Such a value becomes
  // empty, not the 0 that a word gets, with or without a unit after it, and the conversion still
  // reports success.
  const std::string huge = "9" + std::string(400, '0');
  fill({txt("1,5"), txt(huge), txt(huge + " кг"), txt("7")});
  // The spare record slots are converted too.
  b().ValueTable(kColumn, b().RecordCapacity) = txt("8,25");
  ASSERT_TRUE(table::convertColumn(t.session, kColumn, ColumnKind::Number));
  EXPECT_EQ(column(4), (std::vector<std::string>{"#1.5", "<>", "<>", "#7"}));
  EXPECT_EQ(b().ValueTable(kColumn, b().RecordCapacity).asNumber(), 8.25);
  // "inf" is a word, read as no number at all.
  fill({txt("inf")});
  table::convertColumn(t.session, kColumn, ColumnKind::Quality);
  EXPECT_EQ(column(1), std::vector<std::string>{"#0"});
}

// Column 0 holds the names of the records. A refusal returns false and leaves the values alone; a
// column past the capacity is refused in the same way.
TEST_F(ConversionTest, TheRecordNamesAreNeverConverted) {
  EXPECT_FALSE(table::convertColumn(t.session, 0, ColumnKind::Number));
  EXPECT_EQ(b().ValueTable(0, 1).textView(), "Запись 1");
  EXPECT_FALSE(table::convertColumn(t.session, b().ParamCapacity + 1, ColumnKind::Number));
}

}  // namespace
