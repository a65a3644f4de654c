// The comparison of two selections: the layout, the refusal without a selection run, the
// same selection twice, a parameter with one value in the second selection, a state in one
// selection only, a mean of 0, the chi-square column with and without "все данные", "ВСЕ",
// a tab switch between the buttons and a second comparison after a smaller selection.

#include <gtest/gtest.h>

#include "model/base.h"
#include "services/stat_state.h"
#include "stat_tables/two_selections.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"

namespace two_selections_test {

using namespace stat_tables;
using model::ParamType::Number;
using model::ParamType::Quality;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

struct TwoSel : TablesSession {
  FakeGrid grid{1, 1};
  TwoSelections tab;
  // Parameter 1 a quality parameter of two states, 2 a number parameter.
  explicit TwoSel(int records) {
    base(records, {Quality, Number}, 5);
    s->base.StateCounts(1) = 2;
    s->base.StateNames(1, 1) = model::Cell::text("да");
    s->base.StateNames(1, 2) = model::Cell::text("нет");
    s->stats.StatTableTab = 4;
    s->windowOptions.SelectionDecimals = 3;
    tab.layout(*s, grid);
  }
  // Selects the records `from`..`to` and counts their states as a selection run does.
  void select(int from, int to) {
    model::Base& b = s->base;
    b.SelectionList(0) = to - from + 1;
    for (int r = from; r <= to; ++r) b.SelectionList(r - from + 1) = r;
    b.SelectionCounts.redim(b.MenuRowCapacity, b.ParamCapacity);
    for (int k = 1; k <= 2; ++k) {
      int n = 0;
      for (int r = from; r <= to; ++r)
        if (b.ValueTable(1, r).isNumber() && b.ValueTable(1, r).asNumber() == k) ++n;
      b.SelectionCounts(k, 1) = model::Cell::integer(n);
    }
    s->selection.SelectionRunFlag = 1;
  }
  std::string at(int r, int c) const { return grid.textMatrix(r, c); }
};

TEST(TwoSelections, LayoutAndRefusalWithoutASelectionRun) {
  TwoSel t(4);
  ASSERT_EQ(t.grid.rows(), 5);
  ASSERT_EQ(t.grid.cols(), 10);
  EXPECT_EQ(t.s->stats.ComparisonRowCount, 5);
  EXPECT_EQ(t.at(1, 0), " 1. (кач) P1");
  EXPECT_EQ(t.at(2, 0), "           >да");
  EXPECT_EQ(t.at(4, 0), " 2. (чис) P2");
  EXPECT_EQ(t.at(0, 5), "M1 \\ n1");
  EXPECT_EQ(t.grid.colWidth(1), 6700);
  t.grid.setTextMatrix(4, 1, "old");
  t.s->selection.SelectionRunFlag = 0;
  EXPECT_FALSE(t.tab.keepFirst(*t.s, t.grid));
  EXPECT_EQ(t.at(4, 1), "");
  EXPECT_FALSE(t.tab.hasFirst());
  EXPECT_FALSE(t.tab.compare(*t.s, t.grid));
}

TEST(TwoSelections, TheSameSelectionTwiceShowsNoDifference) {
  TwoSel t(6);
  t.numbers(1, {1, 1, 2, 2, 1, 2});
  t.numbers(2, {1, 2, 3, 4, 5, 6});
  t.select(1, 6);
  ASSERT_TRUE(t.tab.keepFirst(*t.s, t.grid));
  ASSERT_TRUE(t.tab.compare(*t.s, t.grid));
  EXPECT_EQ(t.at(4, 1), "нет");
  EXPECT_EQ(t.at(4, 4), "6");
  EXPECT_EQ(t.at(4, 5), "3,5");
  EXPECT_EQ(t.at(4, 8), "3,5");
  EXPECT_EQ(t.at(2, 7), "6");
  EXPECT_EQ(t.at(2, 8), "3");
  EXPECT_EQ(t.at(2, 1), "");  // equal shares reach no level
  // "ВСЕ" off: the quality parameter without a result is hidden whole.
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.grid.rowHeight(r), 0) << r;
  EXPECT_EQ(t.grid.rowHeight(4), t.grid.rowHeight(0));
  t.s->windowOptions.SelectionShowAll = 1;
  t.tab.compare(*t.s, t.grid);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(t.grid.rowHeight(r), t.grid.rowHeight(0)) << r;
}

TEST(TwoSelections, OneValueInTheSecondSelectionAndAMeanOfZero) {
  TwoSel t(8);
  t.numbers(1, {1, 1, 1, 1, 2, 2, 2, 2});
  t.numbers(2, {-1, 1, -2, 2, 0, 0, 0, 0});
  t.select(1, 4);
  t.tab.keepFirst(*t.s, t.grid);
  t.select(5, 5);
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(4, 7), "1");
  EXPECT_EQ(t.at(4, 8), " ");  // one value has no statistics
  EXPECT_EQ(t.at(4, 9), " ");
  EXPECT_EQ(t.at(4, 1), "");
  EXPECT_EQ(t.at(4, 5), "0");  // an exact 0 is a value
  EXPECT_EQ(t.grid.rowHeight(4), 0);
}

TEST(TwoSelections, AStateOfOneSelectionOnlyIsTested) {
  TwoSel t(20);
  std::vector<double> states(20, 1);
  for (int r = 10; r < 20; ++r) states[static_cast<std::size_t>(r)] = 2;
  t.numbers(1, states);
  t.select(1, 10);  // state 2 absent
  t.tab.keepFirst(*t.s, t.grid);
  t.select(11, 20);  // state 1 absent
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(3, 5), "0");
  EXPECT_EQ(t.at(3, 8), "10");
  EXPECT_FALSE(t.at(3, 1).empty());
  EXPECT_FALSE(t.at(3, 2).empty());
  EXPECT_EQ(t.at(2, 8), "0");
  EXPECT_FALSE(t.at(2, 1).empty());
}

TEST(TwoSelections, ChiSquareColumnByTheAllDataOption) {
  // 10 of 20 against 4 of 20: chi-square 3.956 reaches 0.05; 10/20 against 6/20 does not.
  TwoSel t(40);
  std::vector<double> states(40, 2);
  for (int r = 0; r < 10; ++r) states[static_cast<std::size_t>(r)] = 1;
  for (int r = 20; r < 24; ++r) states[static_cast<std::size_t>(r)] = 1;
  t.numbers(1, states);
  t.select(1, 20);
  t.tab.keepFirst(*t.s, t.grid);
  t.select(21, 40);
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(2, 3), "  p(X2) < 0.05  X2 = 3,956") << t.at(2, 3);

  for (int r = 20; r < 26; ++r) states[static_cast<std::size_t>(r)] = 1;
  t.numbers(1, states);
  t.select(21, 40);
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(2, 3), "  X2 = 1,667");
  t.s->windowOptions.ShowAllData = 1;
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(2, 3).rfind("  p(X2) < ", 0), 0u) << t.at(2, 3);
}

TEST(TwoSelections, ATabSwitchDiscardsTheFirstAndAlaterSmallerSelectionLeavesNoStaleCell) {
  TwoSel t(12);
  t.numbers(1, {1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1});
  t.numbers(2, {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25});
  t.select(1, 6);
  t.tab.keepFirst(*t.s, t.grid);
  t.select(7, 12);
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(4, 1).rfind("p(c) ", 0), 0u) << t.at(4, 1);
  EXPECT_EQ(t.at(3, 8), "0");
  // A second comparison with a selection of one record: nothing of the first stays.
  t.select(7, 7);
  t.tab.compare(*t.s, t.grid);
  for (int c : {1, 2, 3}) EXPECT_EQ(t.at(4, c), c == 1 ? "" : " ") << c;
  EXPECT_EQ(t.at(2, 7), " ");
  EXPECT_EQ(t.at(2, 1), "");
  // The tab chosen again: no kept selection, no test.
  t.tab.layout(*t.s, t.grid);
  t.select(7, 12);
  t.tab.compare(*t.s, t.grid);
  EXPECT_EQ(t.at(4, 1), "");
  EXPECT_EQ(t.at(4, 4), " ");
  EXPECT_EQ(t.at(4, 7), "6");
}

}  // namespace two_selections_test
