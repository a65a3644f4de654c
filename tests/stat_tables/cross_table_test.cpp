// The cross table: rows of the named states, columns of the states, counts with their totals
// and truncated shares, recounts, the refusals of other parameters and of parameters
// without states, values outside the states, and an empty count.

#include <gtest/gtest.h>

#include "model/base.h"
#include "services/stat_state.h"
#include "stat_tables/cross_table.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"

namespace cross_table_test {

using namespace stat_tables;
using model::ParamType::Number;
using model::ParamType::Quality;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

// Parameters 1 and 2 quality ("X" with states a, (none), c; "Y" with states u, v), 3 a number.
struct Cross : TablesSession {
  // Starts at 2 by 2 and takes its real size from the build calls: three row states and two column
  // states give 6 by 5, a heading and two lines of totals being added each way.
  FakeGrid grid{2, 2};
  // Gives record i the pair x[i], y[i], each value being the number of a state, so x = 3 means
  // "c". Both lists need the same length, because the record count comes from x alone.
  void records(const std::vector<double>& x, const std::vector<double>& y) {
    base(static_cast<int>(x.size()), {Quality, Quality, Number}, 5);
    model::Base& b = s->base;
    b.ParamNames(1) = model::Cell::text("X");
    b.ParamNames(2) = model::Cell::text("Y");
    b.StateNames(1, 1) = model::Cell::text("a");
    b.StateNames(1, 3) = model::Cell::text("c");
    // Three states are declared though the second has no name; it still gets a row, with an empty
    // heading.
    b.StateCounts(1) = 3;
    b.StateNames(2, 1) = model::Cell::text("u");
    b.StateNames(2, 2) = model::Cell::text("v");
    b.StateCounts(2) = 2;
    numbers(1, x);
    numbers(2, y);
  }
  // Rows come before columns, and && leaves the columns unbuilt when the rows are refused. With
  // autoCount the column step also fills in the counts.
  bool table(bool autoCount = true) {
    return buildCrossRows(*s, grid, 1) && buildCrossColumns(*s, grid, 1, 2, autoCount);
  }
  std::string at(int r, int c) const { return grid.textMatrix(r, c); }
};

TEST(CrossTable, CountsTotalsAndTruncatedSharesWithAnUnnamedStateInsideTheMenu) {
  Cross t;
  // The pairs are (1,1), (1,2), (2,2) and three times (3,1). Row a holds 2 of the 6 records, 33,33
  // percent; the unnamed row holds 1 of 6, 16.666..., which is cut to 16,66 and not rounded to
  // 16,67. A pair that does not occur leaves its cell empty instead of showing 0.
  t.records({1, 1, 2, 3, 3, 3}, {1, 2, 2, 1, 1, 1});
  ASSERT_TRUE(t.table());
  ASSERT_EQ(t.grid.rows(), 6);
  ASSERT_EQ(t.grid.cols(), 5);
  const std::vector<std::vector<std::string>> expected = {{"X\\Y", "u", "v", "ВСЕГО", "ВСЕГО(%)"},
                                                          {"a", "1", "1", "2", "33,33"},
                                                          {"", "", "1", "1", "16,66"},
                                                          {"c", "3", "", "3", "50"},
                                                          {"ВСЕГО", "4", "2", "6", ""},
                                                          {"ВСЕГО(%)", "66,66", "33,33", "", "100"}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(t.at(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) << r << "," << c;
  EXPECT_EQ(t.s->stats.ParamX, 1);
  EXPECT_EQ(t.s->stats.ParamY, 2);
  EXPECT_EQ(t.grid.fixedCols(), 1);
  EXPECT_EQ(t.grid.colWidth(0), 2000);
  EXPECT_EQ(t.grid.colWidth(1), 1000);
  EXPECT_EQ(t.grid.colWidth(3), 700);
  EXPECT_EQ(t.grid.colWidth(4), 1000);
  EXPECT_EQ(t.grid.colAlignment(2), services::GridAlign::CenterCenter);
  EXPECT_EQ(t.grid.fixedAlignment(2), services::GridAlign::LeftCenter);
}

TEST(CrossTable, ARecountOverASmallerSelectionLeavesNoOldNumber) {
  Cross t;
  t.records({1, 3, 3}, {1, 1, 2});
  ASSERT_TRUE(t.table());
  EXPECT_EQ(t.at(3, 1), "1");
  EXPECT_EQ(t.at(1, 4), "33,33");
  // Entry 0 of the selection list is the number of selected records, so 1 keeps just the first
  // record, the pair (1,1).
  t.s->base.SelectionList(0) = 1;
  ASSERT_TRUE(countCrossTable(*t.s, t.grid, 1, 2));
  EXPECT_EQ(t.at(1, 1), "1");
  // These held numbers after the first count: the counts and share of row c, then the total and
  // share of column v. A recount has to blank them, not just skip the zeros.
  for (const auto& [r, c] : {std::pair{3, 1}, {3, 2}, {3, 4}, {4, 2}, {5, 2}})
    EXPECT_EQ(t.at(r, c), "") << r << "," << c;
  // A row total of zero is written as 0, unlike a zero count, share or column total, which is
  // blank.
  EXPECT_EQ(t.at(3, 3), "0");
  EXPECT_EQ(t.at(4, 3), "1");
}

TEST(CrossTable, WithoutTheAutomaticCountTheColumnsComeEmpty) {
  Cross t;
  t.records({1, 3}, {1, 2});
  ASSERT_TRUE(t.table(false));
  EXPECT_EQ(t.at(0, 1), "u");
  EXPECT_EQ(t.at(0, 0), "X\\Y");
  for (int r = 1; r < t.grid.rows(); ++r)
    for (int c = 1; c < t.grid.cols(); ++c) EXPECT_EQ(t.at(r, c), "") << r << "," << c;
}

TEST(CrossTable, ValuesBeyondTheStatesAndAnEmptyCountAreCountedNowhere) {
  Cross t;
  // One half of every pair is no state: x = 4 is past the three states, y = 3 past the two, 2.5 is
  // not whole, and 0 is below the first. So no record reaches a cell or a total.
  t.records({4, 1, 2.5, 1}, {1, 3, 1, 0});
  ASSERT_TRUE(t.table());
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(t.at(r, c), "") << r << "," << c;
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(t.at(r, 3), "0");
    EXPECT_EQ(t.at(r, 4), "");
  }
  EXPECT_EQ(t.at(4, 3), "0");
  EXPECT_EQ(t.at(5, 4), "100");
}

TEST(CrossTable, OtherParametersAndParametersWithoutStatesAreRefused) {
  Cross t;
  t.records({1, 3}, {1, 2});
  // Each refusal adds one message and an accepted pick adds none, so the four texts below follow
  // the order of the four refused calls.
  EXPECT_FALSE(acceptCrossPick(*t.s, 3));
  EXPECT_TRUE(acceptCrossPick(*t.s, 2));
  EXPECT_FALSE(buildCrossRows(*t.s, t.grid, 3));
  ASSERT_TRUE(t.table());
  EXPECT_FALSE(buildCrossColumns(*t.s, t.grid, 1, 3, true));
  EXPECT_FALSE(countCrossTable(*t.s, t.grid, 1, 3));
  EXPECT_EQ(t.dialogs.texts(),
            (std::vector<std::string>{std::string(kNotQualityPickMessage), std::string(kNumberParamMessage),
                                      std::string(kNotQualityItemMessage), std::string(kNumberParamMessage)}));
  // No named state in the rows, no state in the columns: refused, the table as it was.
  ASSERT_TRUE(t.table());
  const FakeGrid before = t.grid;
  model::Base& b = t.s->base;
  // State 2 had no name to begin with, so clearing 1 and 3 leaves the row parameter with a count
  // of 3 and no name at all.
  b.StateNames(1, 1) = model::Cell();
  b.StateNames(1, 3) = model::Cell();
  EXPECT_FALSE(buildCrossRows(*t.s, t.grid, 1));
  b.StateCounts(2) = 0;
  EXPECT_FALSE(buildCrossColumns(*t.s, t.grid, 1, 2, true));
  EXPECT_EQ(t.dialogs.texts().back(), std::string(kNoNamedStatesMessage));
  EXPECT_EQ(t.dialogs.texts().size(), 6u);
  ASSERT_EQ(t.grid.rows(), before.rows());
  ASSERT_EQ(t.grid.cols(), before.cols());
  for (int r = 0; r < t.grid.rows(); ++r)
    for (int c = 0; c < t.grid.cols(); ++c) EXPECT_EQ(t.at(r, c), before.textMatrix(r, c));
}

TEST(CrossTable, NothingIsCountedBeforeBothParametersArePicked) {
  Cross t;
  t.records({1, 3}, {1, 2});
  ASSERT_TRUE(buildCrossRows(*t.s, t.grid, 1));
  // A column pick without a row pick only removes the state columns.
  EXPECT_FALSE(buildCrossColumns(*t.s, t.grid, 0, 2, true));
  EXPECT_EQ(t.grid.cols(), 2);
  EXPECT_FALSE(countCrossTable(*t.s, t.grid, 1, 0));
  EXPECT_FALSE(countCrossTable(*t.s, t.grid, 1, 2));  // no state column yet
  EXPECT_EQ(t.at(1, 0), "a");
  EXPECT_EQ(t.at(4, 0), "ВСЕГО");
  // A parameter number of 0 means not picked yet: the calls return false without a message, unlike
  // a refused parameter.
  EXPECT_TRUE(t.dialogs.texts().empty());
}

}  // namespace cross_table_test
