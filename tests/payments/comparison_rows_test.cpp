// The two-selection comparison table written into a grid, and a row of it handed to the
// bar chart of two selections.

#include <gtest/gtest.h>

#include "model/base_fixture.h"
#include "payments/comparison_rows.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "support/fake_grid.h"

namespace {

using base_fixture::num;
using base_fixture::txt;
using testing_support::FakeGrid;

// Holds a comparison table with two filled rows and a grid of 4 rows and 10 columns, with the
// labels in column 0. Table rows are copied into the grid, and clickRow then works from the grid's
// cells to fill the chart input.
struct ComparisonRowsTest : ::testing::Test {
  base_fixture::TestSession t;
  model::Session& s = t.session;
  FakeGrid grid{4, 10};
  void SetUp() override {
    base_fixture::allocate(s, 3, 3, 3);
    s.formats.decimalSeparator = ',';
    model::Base& b = s.base;
    b.ParamNames(1) = txt("Вес");
    b.ParamTypes(1) = model::ParamType::Number;
    b.ParamNames(2) = txt("Группа");
    b.ParamTypes(2) = model::ParamType::Quality;
    model::Mat<model::Cell>& c = s.stats.ComparisonTable;
    c.redim(13, 3);
    // Row 1: a level not reached, a difference error of 3 shared by the errors 1 and 2.
    const double row1[] = {0, -1, 2.5, 3, 40, 61.25, 1, 35, 64.5, 2};
    for (int k = 1; k <= 9; ++k) c(k, 1) = num(row1[k]);
    // Row 2: a level text, zeros left out, no error to share.
    c(1, 2) = txt("p<0,05");
    c(2, 2) = num(0);
    c(4, 2) = num(12);
    // A zero, unlike the empty cells of row 3: vibst writes it as 0 in column 9 and leaves row 3
    // blank there, while the zero in column 2 becomes blank.
    c(9, 2) = num(0);
  }
};

TEST_F(ComparisonRowsTest, VibstWritesTheTableAndSharesTheDifferenceError) {
  // Stands for text of an earlier table. Row 2 has no value in column 5, so this would stay if
  // vibst wrote only the filled cells.
  grid.setTextMatrix(2, 5, "старое");
  grid.setTextMatrix(1, 0, " 1.  Вес");
  ASSERT_TRUE(payments::vibst(s, grid));
  EXPECT_EQ(grid.textMatrix(1, 0), " 1.  Вес") << "the labels stay";
  EXPECT_EQ(grid.textMatrix(1, 1), "нет");
  EXPECT_EQ(grid.textMatrix(1, 2), "2,5");
  EXPECT_EQ(grid.textMatrix(1, 4), "40");
  EXPECT_EQ(grid.textMatrix(1, 5), "61,25");
  // e = 3 * 1 / (1 + 2) = 1, and 3 - 1 in column 9.
  EXPECT_EQ(grid.textMatrix(1, 6), "1");
  EXPECT_EQ(grid.textMatrix(1, 9), "2");
  EXPECT_EQ(grid.textMatrix(2, 1), "p<0,05");
  EXPECT_EQ(grid.textMatrix(2, 2), "");
  EXPECT_EQ(grid.textMatrix(2, 4), "12");
  EXPECT_EQ(grid.textMatrix(2, 5), "") << "emptied first";
  EXPECT_EQ(grid.textMatrix(2, 9), "0") << "the last column is written also when 0";
  EXPECT_EQ(grid.textMatrix(3, 9), "");
  // The split rounds to 2 decimals: 1 * 1 / 3.
  s.stats.ComparisonTable(3, 1) = num(1);
  ASSERT_TRUE(payments::vibst(s, grid));
  EXPECT_EQ(grid.textMatrix(1, 6), "0,33");
  // The second share is the rest, 1 - 0.33, so the two still add up to the difference error.
  EXPECT_EQ(grid.textMatrix(1, 9), "0,67");
  FakeGrid narrow{4, 6};
  EXPECT_FALSE(payments::vibst(s, narrow));
}

TEST_F(ComparisonRowsTest, FillComparisonRowRoundsColumnOneToThreeDecimals) {
  FakeGrid wide{4, 14};
  s.stats.ComparisonTable(1, 2) = num(0.04567);
  s.stats.ComparisonTable(5, 2) = num(61.256);
  s.stats.ComparisonTable(12, 2) = num(-1);
  // The target is the grid's current row, 3, while the last argument picks table row 2; the two
  // need not agree.
  wide.setRow(3);
  ASSERT_TRUE(payments::FillComparisonRow(s, wide, 2));
  EXPECT_EQ(wide.textMatrix(3, 1), "0,046");
  EXPECT_EQ(wide.textMatrix(3, 4), "12");
  EXPECT_EQ(wide.textMatrix(3, 5), "61,26");
  // Unlike in vibst, a zero in column 9 is left blank here.
  EXPECT_EQ(wide.textMatrix(3, 9), "");
  EXPECT_EQ(wide.textMatrix(3, 12), "нет");
  EXPECT_FALSE(payments::FillComparisonRow(s, grid, 2)) << "10 columns are too few";
}

TEST_F(ComparisonRowsTest, Color1PaintsFourCellsOfTheRow) {
  FakeGrid wide{4, 12};
  // Columns 1 and 11 get one colour, 2 and 10 the other, so the grid needs 12 columns and the
  // fixture's 10 are refused.
  ASSERT_TRUE(payments::COLOR1(wide, 2));
  EXPECT_EQ(wide.back.at({2, 1}), payments::kHighlightTextColour);
  EXPECT_EQ(wide.back.at({2, 11}), payments::kHighlightTextColour);
  EXPECT_EQ(wide.back.at({2, 2}), 0xC0FFFFu);
  EXPECT_EQ(wide.back.at({2, 10}), 0xC0FFFFu);
  EXPECT_EQ(wide.back.size(), 4u);
  EXPECT_FALSE(payments::COLOR1(grid, 2));
}

TEST_F(ComparisonRowsTest, AComparedNumberRowIsHandedToTheChart) {
  grid.setTextMatrix(1, 0, " 1.  Вес");
  ASSERT_TRUE(payments::vibst(s, grid));
  // The table holds -1 here, which vibst wrote as нет. The chart input below has the text set by
  // hand, so the level comes from the grid and not from the table.
  grid.setTextMatrix(1, 1, "p<0,01");
  ASSERT_EQ(payments::clickRow(s, grid, 1, true), payments::RowClick::Charted);
  const model::Mat<model::Cell>& in = s.charts.ChartInputTable;
  ASSERT_EQ(in.upper1(), 2);
  ASSERT_EQ(in.upper2(), 7);
  EXPECT_EQ(in(0, 0).asNumber(), 1);
  EXPECT_EQ(model::cellText(in(0, 1)), "Вес");
  EXPECT_EQ(model::cellText(in(1, 1)), "выборка 1");
  EXPECT_EQ(model::cellText(in(2, 1)), "выборка 2");
  // Selection 1 matches grid columns 4, 5 and 6, selection 2 columns 7, 8 and 9. The 2.5 of column
  // 2 is shared, and chart column 7 is that value times the error: 2.5 * 1 = 2.5 and 2.5 * 2 = 5.
  const double expected[2][4] = {{40, 61.25, 1, 2.5}, {35, 64.5, 2, 2.5}};
  for (int g = 1; g <= 2; ++g) {
    EXPECT_EQ(in(g, 2).asNumber(), expected[g - 1][0]);
    EXPECT_EQ(in(g, 3).asNumber(), expected[g - 1][1]);
    EXPECT_EQ(in(g, 4).asNumber(), expected[g - 1][2]);
    EXPECT_EQ(model::cellText(in(g, 5)), "p<0,01");
    EXPECT_EQ(in(g, 6).asNumber(), 2.5);
    EXPECT_EQ(in(g, 7).asNumber(), 2.5 * expected[g - 1][2]);
  }
  EXPECT_EQ(s.stats.ChartParam, 1);
  EXPECT_EQ(s.charts.ChartGroupCount, 2);
}

TEST_F(ComparisonRowsTest, RowsWithoutTwoSelectionsNumbersChartNothing) {
  grid.setTextMatrix(1, 0, " 1.  Вес");
  grid.setTextMatrix(2, 0, " 2.  Группа");
  grid.setTextMatrix(3, 0, "     -  первая");
  ASSERT_TRUE(payments::vibst(s, grid));
  // Row 1 has empty cells once the grid is not the comparison's; a grid not filled by vibst.
  grid.setTextMatrix(1, 7, "");
  EXPECT_EQ(payments::clickRow(s, grid, 1, true), payments::RowClick::Nothing);
  // Row 1 is made complete again, so that the next call is turned down by its false argument
  // alone.
  grid.setTextMatrix(1, 7, "35");
  EXPECT_EQ(payments::clickRow(s, grid, 1, false), payments::RowClick::Nothing);
  EXPECT_EQ(payments::clickRow(s, grid, 3, true), payments::RowClick::Nothing);
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_EQ(payments::clickRow(s, grid, 2, true), payments::RowClick::NotNumber);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"Это не числовой параметр"});
  EXPECT_EQ(s.charts.ChartGroupCount, 0);
}

TEST(ComparisonRowLabels, TheLeadingNumberNamesTheParameter) {
  struct Case {
    const char* label;
    int p;
  } cases[] = {
      {" 12.  Вес", 12}, {" 3. (кач) Группа", 3}, {"     -  первая", 0}, {"           >вторая", 0}, {"", 0}, {"Вес", 0},
      {" 7", 7}};
  // Leading spaces are skipped and the number may have several digits, with or without a point
  // after it. A label that starts with anything else, or is empty, gives 0.
  for (const Case& c : cases) EXPECT_EQ(payments::rowParameter(c.label), c.p) << c.label;
}

}  // namespace
