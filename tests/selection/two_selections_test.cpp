// The comparison of two selections: the rows of the table and their keys, what "1 выборка"
// keeps and "2 выборка" adds and tests, the figures against a computation of their own, the
// refusals, and the grid of the comparison window.
#include "selection/two_selections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "selection/selection_window.h"
#include "selection_base.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "support/fake_grid.h"

namespace two_selections_test {

using base_fixture::num;
using base_fixture::txt;
using selection::ComparisonRow;
using selection_test::SelectionBase;
namespace C = selection::ComparisonColumn;
namespace p = selection_test;

double pearson2x2(double n1, double x1, double n2, double x2) {
  const double obs[4] = {x1, n1 - x1, x2, n2 - x2};
  const double share = (x1 + x2) / (n1 + n2);
  const double exp[4] = {share * n1, (1 - share) * n1, share * n2, (1 - share) * n2};
  double chi = 0;
  for (int i = 0; i < 4; ++i) chi += (obs[i] - exp[i]) * (obs[i] - exp[i]) / exp[i];
  return chi;
}

double standardError(const std::vector<double>& v) {
  double mean = 0;
  for (double x : v) mean += x / static_cast<double>(v.size());
  double ss = 0;
  for (double x : v) ss += (x - mean) * (x - mean);
  return std::sqrt(ss / static_cast<double>(v.size() - 1) / static_cast<double>(v.size()));
}

// Twenty records: selection 1 is records 1..10, selection 2 records 11..20.
//  Вес: 1..5 in selection 1 and 6..10 in selection 2 (the other records empty).
//  Группа: selection 1 three in state 1, seven in state 2; selection 2 six, two, two.
//  Рост: 171..180 in selection 1, one value (180) in selection 2.
struct Comparing : ::testing::Test, SelectionBase {
  Comparing() : SelectionBase(20, 14) {
    stats::BuildStatisticalTables(session.statTables);
    for (int r = 1; r <= 5; ++r) base().ValueTable(p::kWeight, r) = num(r);
    for (int r = 11; r <= 15; ++r) base().ValueTable(p::kWeight, r) = num(r - 5);
    const int groups[] = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3};
    for (int r = 1; r <= 20; ++r) base().ValueTable(p::kGroup, r) = num(groups[r - 1]);
    for (int r = 1; r <= 10; ++r) base().ValueTable(p::kHeight, r) = num(170 + r);
    base().ValueTable(p::kHeight, 11) = num(180);
  }
  void select(int first, int last) {
    model::Base& b = base();
    b.SelectionList(0) = last - first + 1;
    for (int r = first; r <= last; ++r) b.SelectionList(r - first + 1) = r;
    session.selection.SelectionRunFlag = 1;
  }
  model::Cell& cell(int column, int row) { return session.stats.ComparisonTable(column, row); }
  double number(int column, int row) { return cell(column, row).asNumber(); }
};

// Rows: Вес, Группа, its three states, Рост.
constexpr int kWeightRow = 1, kGroupRow = 2, kState1 = 3, kState2 = 4, kState3 = 5, kHeightRow = 6;

TEST_F(Comparing, NeitherPressWorksBeforeTheSelectionIsRun) {
  EXPECT_FALSE(selection::keepFirstSelection(session));
  EXPECT_FALSE(selection::compareSecondSelection(session));
  EXPECT_THAT(dialogs.texts(),
              testing::ElementsAre(std::string(selection::kPressSelect), std::string(selection::kPressSelect)));
  EXPECT_EQ(session.stats.ComparisonTable.upper2(), -1);
}

TEST_F(Comparing, TheRowsFollowTheParametersWithAQualityParametersStatesBetweenNumbers) {
  for (int k = 4; k <= 12; ++k) base().StateNames(p::kGroup, k) = txt("с" + std::to_string(k));
  base().StateCounts(p::kGroup) = 12;
  const std::vector<ComparisonRow> rows = selection::comparisonRows(base());
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0], (ComparisonRow{p::kWeight, selection::kNumberRow}));
  EXPECT_EQ(rows[1], (ComparisonRow{p::kGroup, 0}));
  EXPECT_EQ(rows[13], (ComparisonRow{p::kGroup, 12}));
  EXPECT_EQ(rows[14], (ComparisonRow{p::kHeight, selection::kNumberRow}));
  select(1, 10);
  ASSERT_TRUE(selection::keepFirstSelection(session));
  ASSERT_EQ(session.stats.ComparisonTable.upper2(), 15);
  EXPECT_DOUBLE_EQ(number(C::KeyParam, 14), p::kGroup);
  EXPECT_DOUBLE_EQ(number(C::KeyState, 14), 12);
  select(11, 20);
  EXPECT_TRUE(selection::compareSecondSelection(session));
  EXPECT_DOUBLE_EQ(number(C::N2, 15), 1);
}

TEST_F(Comparing, TheFiguresOfBothSelectionsAndTheirTests) {
  select(1, 10);
  ASSERT_TRUE(selection::keepFirstSelection(session));
  EXPECT_DOUBLE_EQ(number(C::N1, kWeightRow), 5);
  EXPECT_DOUBLE_EQ(number(C::X1, kWeightRow), 3);
  EXPECT_NEAR(number(C::M1, kWeightRow), standardError({1, 2, 3, 4, 5}), 1e-12);
  EXPECT_TRUE(cell(C::N1, kGroupRow).isEmpty());
  // A state absent from the first selection is kept with its count 0.
  EXPECT_DOUBLE_EQ(number(C::N1, kState3), 10);
  EXPECT_DOUBLE_EQ(number(C::X1, kState3), 0);
  EXPECT_DOUBLE_EQ(number(C::X1, kState2), 7);

  select(11, 20);
  ASSERT_TRUE(selection::compareSecondSelection(session));
  // Вес: t = 5 on 8 degrees of freedom reaches the level 0.002 (critical t 4.501).
  const double error = std::hypot(standardError({1, 2, 3, 4, 5}), standardError({6, 7, 8, 9, 10}));
  EXPECT_DOUBLE_EQ(number(C::N2, kWeightRow), 5);
  EXPECT_DOUBLE_EQ(number(C::X2, kWeightRow), 8);
  EXPECT_NEAR(number(C::Level, kWeightRow), 0.002, 1e-9);
  EXPECT_NEAR(number(C::Statistic, kWeightRow), 4.50, 1e-9);
  EXPECT_NEAR(number(C::DifferenceError, kWeightRow), std::round(error * 100) / 100, 1e-9);
  // The states: chi-square of the 2x2 table; a level only from 3.841 on.
  EXPECT_NEAR(number(C::Statistic, kState2), std::round(pearson2x2(10, 7, 10, 2) * 1000) / 1000, 1e-9);
  EXPECT_EQ(cell(C::Level, kState2).textView(), "  p(X2) < 0.05");
  EXPECT_NEAR(number(C::Statistic, kState3), std::round(pearson2x2(10, 0, 10, 2) * 1000) / 1000, 1e-9);
  EXPECT_EQ(cell(C::Level, kState3).textView(), "");
  EXPECT_DOUBLE_EQ(number(C::X2, kState3), 2);
  // Рост: one value in the second selection, no error and no test.
  EXPECT_DOUBLE_EQ(number(C::N2, kHeightRow), 1);
  EXPECT_DOUBLE_EQ(number(C::X2, kHeightRow), 180);
  EXPECT_TRUE(cell(C::M2, kHeightRow).isEmpty());
  EXPECT_TRUE(cell(C::Level, kHeightRow).isEmpty());
}

TEST_F(Comparing, BothErrorsZeroShowNoLevelAndNothingOfTheRowBefore) {
  for (int r = 1; r <= 20; ++r) base().ValueTable(p::kHeight, r) = num(175);
  select(1, 10);
  ASSERT_TRUE(selection::keepFirstSelection(session));
  select(11, 20);
  ASSERT_TRUE(selection::compareSecondSelection(session));
  EXPECT_FALSE(cell(C::Statistic, kWeightRow).isEmpty());
  EXPECT_DOUBLE_EQ(number(C::Level, kHeightRow), -1);
  EXPECT_TRUE(cell(C::Statistic, kHeightRow).isEmpty());
  EXPECT_TRUE(cell(C::DifferenceError, kHeightRow).isEmpty());

  // A second pass over a selection without the states empties what the first pass wrote.
  select(1, 1);
  ASSERT_TRUE(selection::compareSecondSelection(session));
  EXPECT_TRUE(cell(C::N2, kState2).isEmpty());
  EXPECT_TRUE(cell(C::Statistic, kState2).isEmpty());
  EXPECT_TRUE(cell(C::Level, kWeightRow).isEmpty());
  EXPECT_DOUBLE_EQ(number(C::N1, kWeightRow), 5);
}

TEST_F(Comparing, AChangeOfTheMenusBetweenThePressesOrNoFirstSelectionIsRefused) {
  select(11, 20);
  EXPECT_FALSE(selection::compareSecondSelection(session));
  select(1, 10);
  ASSERT_TRUE(selection::keepFirstSelection(session));
  base().StateNames(p::kGroup, 4) = txt("Четвёртая");
  base().StateCounts(p::kGroup) = 4;
  select(11, 20);
  EXPECT_FALSE(selection::compareSecondSelection(session));
  EXPECT_TRUE(cell(C::N2, kWeightRow).isEmpty());
  // Another parameter of a kind the comparison counts, in place of one it did not.
  base().StateCounts(p::kGroup) = 3;
  EXPECT_TRUE(selection::compareSecondSelection(session));
  base().ParamTypes(p::kDiagnosis) = model::ParamType::Number;
  EXPECT_FALSE(selection::compareSecondSelection(session));
  EXPECT_THAT(dialogs.texts(), testing::Each(std::string(selection::kComparisonChanged)));
  EXPECT_EQ(dialogs.texts().size(), 3u);
}

TEST_F(Comparing, TheWindowsGridLabelsTheRowsBesideTheComparedValues) {
  for (int r = 1; r <= 20; ++r) base().ValueTable(p::kHeight, r) = num(175);
  select(1, 10);
  ASSERT_TRUE(selection::keepFirstSelection(session));
  select(11, 20);
  ASSERT_TRUE(selection::compareSecondSelection(session));
  EXPECT_DOUBLE_EQ(number(C::Level, kWeightRow), 0.002);
  EXPECT_DOUBLE_EQ(number(C::Statistic, kWeightRow), 4.5);
  EXPECT_DOUBLE_EQ(number(C::Level, kHeightRow), -1);
  EXPECT_EQ(model::cellText(cell(C::Level, kState2)), "  p(X2) < 0.05");
  EXPECT_DOUBLE_EQ(number(C::N1, kState2), 10);
  EXPECT_TRUE(cell(C::N1, kGroupRow).isEmpty());
  testing_support::FakeGrid grid;
  grid.setTextMatrix(kWeightRow, 0, "старое");
  selection::layoutComparisonGrid(session, grid);
  ASSERT_EQ(grid.rows(), 7);
  ASSERT_EQ(grid.cols(), 10);
  EXPECT_EQ(grid.textMatrix(0, 3), "m разности");
  EXPECT_EQ(grid.textMatrix(kWeightRow, 0), " 1.  Вес");
  EXPECT_EQ(grid.textMatrix(kGroupRow, 0), " 3.  Группа");
  EXPECT_EQ(grid.textMatrix(kState1, 0), "     -  Первая");
  EXPECT_EQ(grid.textMatrix(kHeightRow, 0), " 7.  Рост");
}

}  // namespace two_selections_test
