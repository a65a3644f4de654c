/*
 * Runs the table-text procedures over grids filled by hand and compares the numbers they leave in
 * the session's statistics state and the texts they write to the grid. The mean-error tests put
 * one column of values in a grid, while the significance tests build a table of parameters and
 * groups and read back the comparison cells. Numbers and texts must agree on the decimal
 * separator, so a session is set up with one before its cells are read. Many cells start as "old",
 * which tells a cell that was skipped from one that was overwritten with an empty text.
 */
#include "services/stat_state.h"
#include "stats/table_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stats/number_forms.h"
#include "stats_base.h"
#include "support/fake_grid.h"

namespace {

using stats_test::StatsBase;
using stats_test::statsSession;
using testing_support::FakeGrid;

// The cells go into column 5 from row 1 down. Row 0 stays free for the header, where the procedure
// writes its m text.
FakeGrid column(const std::vector<std::string>& cells) {
  FakeGrid g(static_cast<int>(cells.size()) + 1, 8);
  for (std::size_t i = 0; i < cells.size(); ++i) g.setTextMatrix(static_cast<int>(i) + 1, 5, cells[i]);
  return g;
}

// Only 3 and -4 count, as the dash and the empty cell are no values. The squares add up to 25 and
// are divided by n - 1 = 1, so the deviation is 5 and m = 5 / sqrt(2) = 3.5355. The squares are
// taken from zero, not from the mean of -0.5.
TEST(MeanErrorText, RootMeanSquareOfAColumn) {
  auto s = statsSession(',');
  // Starts at a value other than 10, so the later check proves that the call sets the column
  // itself.
  s->stats.StudentColumn = 5;
  FakeGrid g = column({"3", "-", "", "-4"});
  stats::MeanErrorText(*s, g, 5, {});
  const services::StatState& st = s->stats;
  EXPECT_DOUBLE_EQ(st.MeanErrorM, 5 / std::sqrt(2.0));
  EXPECT_EQ(st.StudentColumn, 10);
  EXPECT_EQ(st.TSampleSize, 1);
  EXPECT_EQ(st.TCritical, static_cast<float>(12.70620474));
  // The interval is computed from the single-precision t widened to double, so the expected value
  // takes the same route to match closely.
  EXPECT_DOUBLE_EQ(st.TInterval, static_cast<double>(st.TCritical) * 5 / std::sqrt(2.0));
  EXPECT_EQ(g.textMatrix(0, 5), "m 3,5355339");
  EXPECT_EQ(st.MeanErrorResult, " n =  2   ско = 5   m = 3,5355   t(0,05) = 12,7062   д.и.= 44,9232");

  stats::MeanTextHidden hidden;
  hidden.sd = hidden.t = hidden.ci = 1;
  // The same grid is read again with the m text now in its header. The count stays 2, so row 0 is
  // no part of the sample.
  stats::MeanErrorText(*s, g, 5, hidden);
  EXPECT_EQ(st.MeanErrorResult, " n =  2   m = 3,5355");
  hidden.n = hidden.m = 1;
  stats::MeanErrorText(*s, g, 5, hidden);
  EXPECT_EQ(st.MeanErrorResult, "");
}

// The column is all ones, so the sum of squares equals n. With 29 values it is divided by 28, and
// with 30 by 30, which gives exactly 1. The row of the Student table is n - 1 on both sides of the
// limit.
TEST(MeanErrorText, DivisorIsNLessOneBelowThirtyValues) {
  auto s = statsSession('.');
  for (int n : {29, 30}) {
    FakeGrid g = column(std::vector<std::string>(static_cast<std::size_t>(n), "1"));
    stats::MeanErrorText(*s, g, 5, {});
    const double sd = n == 29 ? std::sqrt(29.0 / 28) : 1.0;
    EXPECT_DOUBLE_EQ(s->stats.MeanErrorM, sd / std::sqrt(static_cast<double>(n))) << n;
    EXPECT_EQ(s->stats.TCritical, stats_test::studentSingle(*s, n - 1, 10)) << n;
  }
}

TEST(MeanErrorText, OneNumberHasNoError) {
  auto s = statsSession(',');
  // Leftovers of an earlier column: a sample too small for an error must reset them to 0, not
  // leave them standing.
  s->stats.MeanErrorM = 7;
  s->stats.TCritical = 7;
  FakeGrid g = column({"-", "2,5", ""});
  stats::MeanErrorText(*s, g, 5, {});
  EXPECT_EQ(s->stats.MeanErrorM, 0);
  EXPECT_EQ(s->stats.TCritical, 0);
  EXPECT_EQ(s->stats.TInterval, 0);
  EXPECT_EQ(g.textMatrix(0, 5), "m -");
  EXPECT_EQ(s->stats.MeanErrorResult, " n =  1   ско = -   m = -   t(0,05) = -   д.и.= -");
}

// Each limit belongs to the smaller step: 10 still gives 1 and 11 gives 5, 3000 still gives 250
// and 3001 gives 500. A time of 0 gives 1, so the step is never zero in these cases.
TEST(SetSurvivalAxisStep, ByTheLongestTime) {
  auto s = statsSession();
  const std::pair<double, int> cases[] = {{0, 1},      {10, 1},     {11, 5},     {50, 5},    {51, 10},
                                          {100, 10},   {101, 50},   {500, 50},   {501, 100}, {1000, 100},
                                          {1001, 250}, {3000, 250}, {3001, 500}, {1e6, 500}};
  for (auto [time, step] : cases) {
    stats::SetSurvivalAxisStep(*s, time);
    EXPECT_EQ(s->stats.SurvivalAxisStep, step) << time;
  }
}

// The group table of two number parameters (1 and 4) by the two states of parameter 3: rows
// 1 and 4 the parameters, 2-3 and 5-6 their groups; n, M, ско, m in columns 2..5, the
// comparison with group s in column 7 + s.
struct GroupTable {
  StatsBase b{4, 4};
  FakeGrid grid{7, 10};
  GroupTable() {
    // Two states make two groups, so each number parameter takes three rows: its own and one for
    // each group.
    b.base().StateCounts(3) = 2;
    b.session->stats.ChartParam = 3;
    b.session->formats.decimalSeparator = ',';
    model::WindowOptions& o = b.session->windowOptions;
    o.StudentPOn = o.FisherPOn = 1;
    group(2, 20, 10, 0.5);
    group(3, 20, 11.6, 0.55);
    group(5, 20, 1, 0.1);
    group(6, 1, 1, 0.1);
  }
  // The "x" in column 4 is no number, so the expected results rest on n, the mean and m alone. The
  // variance follows as n * m * m: 20 * 0.25 = 5 for row 2 and 20 * 0.3025 = 6.05 for row 3, a
  // ratio of 1.21.
  void group(int row, double n, double mean, double error) {
    grid.setTextMatrix(row, 2, stats::displayText(n, ','));
    grid.setTextMatrix(row, 3, stats::displayText(mean, ','));
    grid.setTextMatrix(row, 4, "x");
    grid.setTextMatrix(row, 5, stats::displayText(error, ','));
  }
  void run() { stats::AddSignificanceRows(*b.session, grid); }
  std::string cell(int row, int group) const { return grid.textMatrix(row, 7 + group); }
};

// t is 1.6 / sqrt(0.25 + 0.3025) = 2.15. The two cells of a pair carry the same text, as the order
// of the groups does not matter here.
TEST(AddSignificanceRows, BothTestsWithoutDetails) {
  GroupTable t;
  for (int r = 1; r <= 6; ++r)
    for (int c = 8; c <= 9; ++c) t.grid.setTextMatrix(r, c, "old");
  t.run();
  // t = 2.15 with 38 degrees of freedom reaches 0.05; the variances differ by 1.21, which
  // is not significant.
  EXPECT_EQ(t.cell(2, 2), "   |  p(c) < 0,05");
  EXPECT_EQ(t.cell(3, 1), "   |  p(c) < 0,05");
  EXPECT_EQ(t.cell(2, 1), " |  ") << "a group against itself reaches no level";
  EXPECT_EQ(t.cell(5, 2), "") << "a group of one record is not compared";
  EXPECT_EQ(t.cell(6, 1), "");
  EXPECT_EQ(t.cell(1, 1), "old") << "parameter rows are not written";
  EXPECT_EQ(t.b.session->stats.CompareRowCounter, 6);
  EXPECT_EQ(t.b.session->stats.ParamX, 4);
}

TEST(AddSignificanceRows, TheGroupTabHidesLevelsAbove005) {
  GroupTable t;
  // The smaller difference gives 1.4 / 0.743 = 1.88, between the critical values of the levels 0.1
  // and 0.05 for 38 degrees of freedom.
  t.group(3, 20, 11.4, 0.55);  // t = 1.88: the level 0.1 only
  t.b.session->stats.StatTableTab = 3;
  t.run();
  EXPECT_EQ(t.cell(2, 2), "   |  ");
  // This switch overrides the hiding while the tab stays the same, so the level 0.1 appears.
  t.b.session->windowOptions.ShowAllPLevels = 1;
  t.run();
  EXPECT_EQ(t.cell(2, 2), "   |  p(c) < 0,1");
}

TEST(AddSignificanceRows, DetailsAndSingleSwitches) {
  GroupTable t;
  // The errors 1.5 and 0.5 at equal n give (1.5 / 0.5) squared = 9. They also bring t down to 1.6
  // / sqrt(2.5) = 1.01, which is why only the level 0.4 is reached below.
  t.group(3, 20, 11.6, 1.5);  // the variances differ by 9
  model::WindowOptions& o = t.b.session->windowOptions;
  o.FisherDetailsOn = o.StudentDetailsOn = 1;
  t.run();
  const std::string cell = t.cell(2, 2);
  EXPECT_EQ(cell.rfind("p(FD) < 0.01     9  > ", 0), 0u) << cell;
  EXPECT_NE(cell.find(" k1=19 k2=19 |  p(c) < "), std::string::npos) << cell;
  EXPECT_NE(cell.find("   t = "), std::string::npos) << cell;

  o.FisherDetailsOn = o.StudentDetailsOn = 0;
  o.FisherPOn = 0;
  // Column 8 is group 1, so this marks the cell where group 1 meets itself. The earlier run has
  // already written there, and the mark has to be put back before the switches are tried.
  t.grid.setTextMatrix(2, 8, "old");
  t.run();
  EXPECT_EQ(t.cell(2, 2), " p(c) < 0,4");
  EXPECT_EQ(t.cell(2, 1), "old") << "no level leaves the cell";

  o.FisherPOn = 1;
  o.StudentPOn = 0;
  t.run();
  EXPECT_EQ(t.cell(2, 2), "p(FD)p(FD) < 0.01 ");
  EXPECT_EQ(t.cell(2, 1), "old") << "equal variances write nothing";
}

// Parameters 2 and 3 take no rows, so parameter 1336 starts at row 4000 with its groups in 4001
// and 4002, and parameter 1337 starts at 4003. The limit applies to the parameter's own row, so
// the groups of 1336 are still written.
TEST(AddSignificanceRows, ParametersBeyondRow4000GetNoCells) {
  constexpr int params = 1337;  // rows 1, 4, ...: the last number parameter's row is 4003
  StatsBase b(2, params);
  for (int p = 1; p <= params; ++p) b.base().ParamTypes(p) = model::ParamType::Number;
  b.base().ParamTypes(2) = model::ParamType::Text;
  b.base().ParamTypes(3) = model::ParamType::Quality;
  b.base().StateCounts(3) = 2;
  b.session->stats.ChartParam = 3;
  b.session->windowOptions.StudentPOn = b.session->windowOptions.FisherPOn = 1;
  // The grid reaches past row 4005, so the last group rows exist and stay "old" because of the
  // limit, not for want of room.
  FakeGrid grid(4010, 10);
  for (int r = 1; r < 4010; ++r) {
    grid.setTextMatrix(r, 2, "20");
    // The remainder gives the two groups of a parameter different means: 2 in row 4001 and 0 in
    // row 4002.
    grid.setTextMatrix(r, 3, std::to_string(r % 3));
    grid.setTextMatrix(r, 4, "1");
    grid.setTextMatrix(r, 5, "0.3");
    grid.setTextMatrix(r, 8, "old");
  }
  stats::AddSignificanceRows(*b.session, grid);
  EXPECT_EQ(b.session->stats.ParamX, params - 1) << "the last parameter whose row is 4000 or less";
  EXPECT_NE(grid.textMatrix(4002, 8), "old");
  EXPECT_EQ(grid.textMatrix(4004, 8), "old");
  EXPECT_EQ(grid.textMatrix(4005, 8), "old");
}

}  // namespace
