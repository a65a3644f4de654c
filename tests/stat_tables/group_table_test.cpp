// The group table: the cells of a block, a group of one record, the significance texts by
// the options, the hiding of blocks without a difference, the row limit, the rounding after
// the comparisons, the width buttons and the hand-off of a clicked block to the chart.

#include <gtest/gtest.h>

#include "model/base.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stat_tables/group_table.h"
#include "stat_tables_fixture.h"
#include "stats/chart_state.h"
#include "support/fake_grid.h"

namespace group_table_test {

using namespace stat_tables;
using model::ParamType::Number;
using model::ParamType::Quality;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

// A session with a grid for the group table. A test calls groups() first, because it creates the
// base that numbers() fills, then changes options if it needs to, and then calls build(), which
// may be repeated on the same grid.
struct GroupTable : TablesSession {
  FakeGrid grid{1, 1};
  // Parameter 1 the quality parameter with `states` states, then the number parameters.
  void groups(int records, int states, int numberParams) {
    std::vector<std::int16_t> types{Quality};
    // The number parameters follow the quality one, so the first of them is parameter 2 and the
    // k-th is k + 1.
    types.insert(types.end(), static_cast<std::size_t>(numberParams), Number);
    base(records, types, 5);
    s->base.StateCounts(1) = static_cast<std::int16_t>(states);
    for (int i = 1; i <= states; ++i) s->base.StateNames(1, i) = model::Cell::text("S" + std::to_string(i));
    // ChartParam names the parameter whose states form the groups; with 0 there are none.
    s->stats.ChartParam = 1;
    // Both comparisons are on at the start, so a test of one of them switches the other off.
    s->windowOptions.StudentPOn = 1;
    s->windowOptions.FisherPOn = 1;
    s->windowOptions.GroupDecimals = 3;
  }
  void build() { buildGroupTable(*s, grid); }
  std::string at(int r, int c) const { return grid.textMatrix(r, c); }
};

TEST(GroupTable, BlockOfThreeStatesWithAGroupOfOneRecord) {
  GroupTable t;
  t.groups(7, 3, 1);
  // The values of the quality parameter are state numbers by record: records 1 to 3 are in state
  // 1, record 4 in state 2 and records 5 to 7 in state 3.
  t.numbers(1, {1, 1, 1, 2, 3, 3, 3});
  t.numbers(2, {1, 2, 3, 10, 20, 21, 22});
  t.build();
  // One heading row, then a block of one parameter row and three state rows: 1 + 1 + 3 = 5. The
  // columns are eight fixed ones, 0 to 7, and one per state from column 8 on, 11 in all.
  ASSERT_EQ(t.grid.rows(), 5);
  ASSERT_EQ(t.grid.cols(), 11);
  EXPECT_EQ(t.at(0, 2), "n");
  EXPECT_EQ(t.at(0, 7), "m * t(0,05)");
  EXPECT_EQ(t.at(1, 0), "2");
  EXPECT_EQ(t.at(1, 1), "P2");
  EXPECT_EQ(t.at(1, 4), "ско");
  EXPECT_EQ(t.at(1, 9), "S2");
  // State 1: 1, 2, 3.
  EXPECT_EQ(t.at(2, 1), "S1");
  EXPECT_EQ(t.at(2, 2), "3");
  EXPECT_EQ(t.at(2, 3), "2");
  EXPECT_EQ(t.at(2, 4), "1");
  // The error of the mean is 1 / sqrt(3) = 0,577, and 4,303 is the critical t for 3 - 1 = 2
  // degrees of freedom.
  EXPECT_EQ(t.at(2, 5), "0,577");
  EXPECT_EQ(t.at(2, 6), "4,303");
  // The product uses the unrounded error: 0,57735 * 4,303 gives 2,484, whereas the rounded 0,577
  // would give 2,483.
  EXPECT_EQ(t.at(2, 7), "2,484");
  // State 2 holds one record: its name and its n, no statistics and no comparison with it.
  EXPECT_EQ(t.at(3, 1), "S2");
  EXPECT_EQ(t.at(3, 2), "1");
  for (int c = 3; c < t.grid.cols(); ++c) EXPECT_EQ(t.at(3, c), "") << c;
  // The group of one record is left out in both directions, so its column is blank in the rows of
  // the other states too.
  EXPECT_EQ(t.at(2, 9), "");
  EXPECT_EQ(t.at(4, 9), "");
  // Both options: the diagonal carries the separator and a blank.
  EXPECT_EQ(t.at(2, 8), " |  ");
  EXPECT_NE(t.at(2, 10).find(" | "), std::string::npos);
  EXPECT_NE(t.at(2, 10).find("p(c)"), std::string::npos);
  EXPECT_EQ(t.grid.colWidth(8), kMinPColumnWidth);
  EXPECT_EQ(t.s->stats.StudentColumn, 10);
}

TEST(GroupTable, StudentOnlyHidesABlockWithoutDifferencesAlsoWhenItIsLast) {
  GroupTable t;
  t.groups(6, 2, 2);
  t.s->windowOptions.FisherPOn = 0;
  // Parameter 2 has means 2 and 12 in the two groups, parameter 3 has the same values in both.
  // Each block takes three rows, so the second fills rows 4 to 6, the end of the grid.
  t.numbers(1, {1, 1, 1, 2, 2, 2});
  t.numbers(2, {1, 2, 3, 11, 12, 13});  // differs
  t.numbers(3, {1, 2, 3, 1, 2, 3});     // does not
  t.build();
  ASSERT_EQ(t.grid.rows(), 7);
  // The heading row stays visible, so its height serves as the measure of a row that is shown.
  const int shown = t.grid.rowHeight(0);
  EXPECT_EQ(t.grid.rowHeight(1), shown);
  EXPECT_EQ(t.grid.rowHeight(2), shown);
  EXPECT_EQ(t.grid.rowHeight(3), shown);
  EXPECT_EQ(t.at(2, 8), "");  // a group against itself reaches no level
  // Searching backwards from position 0 can only match at the start, so 0 means that the text
  // begins with this prefix.
  EXPECT_EQ(t.at(2, 9).rfind(" p(c) ", 0), 0u);
  for (int r = 4; r <= 6; ++r) EXPECT_EQ(t.grid.rowHeight(r), 0) << r;
  EXPECT_EQ(t.at(4, 0), "3");  // hidden rows stay in the grid

  // The same grid is built again, so the heights set to 0 by the first build have to be restored,
  // not merely left alone.
  t.s->windowOptions.GroupShowAll = 1;
  t.build();
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.grid.rowHeight(r), shown) << r;
}

TEST(GroupTable, FisherOnlyWritesTheVarianceLevel) {
  GroupTable t;
  t.groups(12, 2, 1);
  t.s->windowOptions.StudentPOn = 0;
  t.numbers(1, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2});
  // The first group stays between 0.9 and 1.1 and the second runs from -50 to 100, so the
  // variances are far apart.
  t.numbers(2, {1, 1.1, 0.9, 1, 1.05, 0.95, -50, 40, 100, -20, 70, 5});
  t.build();
  EXPECT_EQ(t.at(2, 9).rfind("p(FD)", 0), 0u) << t.at(2, 9);
  // The prefix has five characters; a longer text shows that a level follows it.
  EXPECT_GT(t.at(2, 9).size(), 7u);
  EXPECT_EQ(t.at(2, 8), "");  // equal variances give no level
}

TEST(GroupTable, ComparesBeforeRoundingAndRoundsAtTheNextBuild) {
  GroupTable t;
  t.groups(8, 2, 1);
  t.s->windowOptions.FisherPOn = 0;
  t.s->windowOptions.GroupDecimals = 1;
  t.numbers(1, {1, 1, 1, 1, 2, 2, 2, 2});
  // The group means are 1.00015 and 1.00115. With one decimal both read 1, so a comparison of the
  // rounded means would find nothing.
  t.numbers(2, {1.0001, 1.0002, 1.0001, 1.0002, 1.0011, 1.0012, 1.0011, 1.0012});
  t.build();
  EXPECT_EQ(t.at(2, 3), "1");
  EXPECT_EQ(t.at(3, 3), "1");
  EXPECT_FALSE(t.at(2, 9).empty());  // the unrounded means differ
  // Changing the option alone leaves the grid as it is; the five decimals appear once the table is
  // built again from the data.
  t.s->windowOptions.GroupDecimals = 5;
  t.build();
  EXPECT_EQ(t.at(2, 3), "1,00015");
  EXPECT_EQ(t.at(2, 2), "4");
}

TEST(GroupTable, NoBlockStartsAtRowFourThousand) {
  GroupTable t;
  t.groups(4, 3, 1100);
  t.build();
  // With three states a block takes 4 rows, so block k starts at row 4k - 3. The 1000th starts at
  // 3997 and ends at 4000; the next would start at 4001, so the remaining 100 parameters are not
  // shown.
  ASSERT_EQ(t.grid.rows(), 4001);    // the block of row 3997 is complete
  EXPECT_EQ(t.at(3997, 0), "1001");  // the 1000th number parameter
  EXPECT_EQ(t.at(4000, 1), "S3");
}

TEST(GroupTable, ParameterZeroHasNoGroups) {
  GroupTable t;
  t.groups(4, 2, 1);
  t.s->stats.ChartParam = 0;
  t.s->windowOptions.GroupShowAll = 1;
  t.build();
  // Without groups only the eight fixed columns remain, and the block shrinks to its parameter
  // row.
  EXPECT_EQ(t.grid.cols(), 8);
  ASSERT_EQ(t.grid.rows(), 2);
  EXPECT_EQ(t.at(1, 0), "2");
}

TEST(GroupTable, WidthButtons) {
  GroupTable t;
  t.groups(4, 3, 1);
  t.s->windowOptions.PColumnWidth = 700;
  stepPColumnWidth(*t.s, PWidthStep::Narrower);
  // A step is 700 wide, so one more from 700 would leave a width of 0; the value stays where it
  // is.
  EXPECT_EQ(t.s->windowOptions.PColumnWidth, 700);
  stepPColumnWidth(*t.s, PWidthStep::Narrow);
  EXPECT_EQ(t.s->windowOptions.PColumnWidth, 1400);
  stepPColumnWidth(*t.s, PWidthStep::Widest);
  EXPECT_EQ(t.s->windowOptions.PColumnWidth, 6500);
  stepPColumnWidth(*t.s, PWidthStep::Narrower);
  // Narrower and Wider move by 700 from the current width, 6500 - 700 = 5800 and back, while
  // Narrow and Widest set a fixed width whatever was there.
  EXPECT_EQ(t.s->windowOptions.PColumnWidth, 5800);
  stepPColumnWidth(*t.s, PWidthStep::Wider);
  EXPECT_EQ(t.s->windowOptions.PColumnWidth, 6500);
  t.build();
  // The buttons change only the option; this call carries it to the grid, and only to the
  // comparison columns from 8 on.
  setPColumnWidths(*t.s, t.grid);
  for (int c = 8; c < t.grid.cols(); ++c) EXPECT_EQ(t.grid.colWidth(c), 6500);
  EXPECT_EQ(t.grid.colWidth(7), 1000);
}

TEST(GroupTable, ClickHandsTheParameterBlockToTheChart) {
  GroupTable t;
  t.groups(6, 2, 1);
  t.numbers(1, {1, 1, 1, 2, 2, 2});
  t.numbers(2, {1, 2, 3, 11, 12, 13});
  t.build();
  // Only the parameter row of a block is accepted. The heading row 0 and the state row 2 are
  // refused, and the chart state stays untouched.
  EXPECT_FALSE(takeGroupBlock(*t.s, t.grid, 0));
  EXPECT_FALSE(takeGroupBlock(*t.s, t.grid, 2));
  EXPECT_EQ(t.s->charts.ChartValueParam, 0);
  t.s->stats.StudentColumn = 3;
  ASSERT_TRUE(takeGroupBlock(*t.s, t.grid, 1));
  const stats::ChartState& r = t.s->charts;
  EXPECT_EQ(r.ChartValueParam, 2);
  EXPECT_EQ(r.ChartGroupCount, 2);
  EXPECT_EQ(r.ChartTotalCount, 6);
  // These are upper bounds counted from 0, so 2 and 9 mean three rows and ten columns, the same
  // size as the text grid checked below.
  EXPECT_EQ(r.ChartInputTable.upper1(), 2);
  EXPECT_EQ(r.ChartInputTable.upper2(), 9);
  EXPECT_EQ(r.ChartInputTable(0, 2).textView(), "n");
  EXPECT_EQ(r.ChartInputTable(0, 9).textView(), "S2");
  // Row 0 of the table is the clicked parameter row, so row 2 is the second state, and column 3
  // its mean: (11 + 12 + 13) / 3 = 12. This table holds numbers, while DiffChartGrid keeps the
  // same cells as display texts.
  EXPECT_DOUBLE_EQ(r.ChartInputTable(2, 3).asNumber(), 12);
  EXPECT_TRUE(r.ChartInputTable(1, 1).isText());
  EXPECT_EQ(r.ChartInputTable(1, 1).textView(), "S1");
  EXPECT_EQ(r.DiffChartGrid.rows(), 3);
  EXPECT_EQ(r.DiffChartGrid.cols(), 10);
  EXPECT_EQ(r.DiffChartGrid(2, 3), "12");
  EXPECT_EQ(r.DiffChartGrid(1, 5), "0,577");
  // The stale 3 set before the click is replaced, so the column agrees again with the level of
  // 0,05 handed to the chart.
  EXPECT_EQ(t.s->stats.StudentColumn, 10);
  EXPECT_EQ(t.s->windowOptions.ChartSizeAdjust, 20);
  EXPECT_FLOAT_EQ(r.PendingStudentLevel, 0.05f);
}

}  // namespace group_table_test
