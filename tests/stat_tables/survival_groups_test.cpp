// The groups collected for the survival chart: the columns of each group, their order by
// time, the curves and the largest times, the comparison of the first two groups, the bound
// of ten groups and "Clear history".

#include <gtest/gtest.h>

#include "model/base.h"
#include "services/stat_state.h"
#include "stat_tables/life_table.h"
#include "stat_tables/survival_groups.h"
#include "stat_tables/survival_state.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"

namespace survival_groups_test {

using namespace stat_tables;
using model::ParamType::Number;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

// Parameter 1 the time, 2 the status; the record names are "r1", "r2", ...
struct Groups : TablesSession {
  FakeGrid fgrid1{1, 1};
  FakeGrid gridKM{1, 1};
  // Kept across calls of go(), since a comparison needs the descriptions of two groups that are
  // added one at a time.
  SurvivalGroupsMemo memo;
  // Call it before select(): base() marks every record as selected, so a test that skips select()
  // adds one group of all the records.
  void records(const std::vector<double>& t, const std::vector<double>& status) {
    base(static_cast<int>(t.size()), {Number, Number});
    numbers(1, t);
    numbers(2, status);
    for (int r = 1; r <= static_cast<int>(t.size()); ++r)
      s->base.ValueTable(0, r) = model::Cell::text("r" + std::to_string(r));
    // With a step of 10, times up to 25 fill three intervals of the life table.
    s->windowOptions.SurvivalInterval = 10;
    s->windowOptions.StatDecimals = 3;
    s->windowOptions.SurvivalOn = 1;
    s->stats.StatTableTab = 6;
  }
  // Slot 0 holds the count and the record numbers start at slot 1. A shorter selection leaves
  // older numbers behind its end, so only the count tells where the list stops.
  void select(const std::vector<int>& rs) {
    s->base.SelectionList(0) = static_cast<std::int32_t>(rs.size());
    for (std::size_t i = 0; i < rs.size(); ++i) s->base.SelectionList(static_cast<long>(i + 1)) = rs[i];
  }
  // Each call adds to the same memo and grids, so the groups of one test accumulate until
  // clearSurvivalGroups().
  GroupAddition go() { return addSurvivalGroup(*s, memo, fgrid1, gridKM, 1, 2); }
  std::string km(int r, int c) const { return gridKM.textMatrix(r, c); }
  const stat_tables::SurvivalState& sv() const { return s->survival; }
};

TEST(SurvivalGroups, AGroupIsSortedByTimeWithTiesInRecordOrderAndItsCurveIsKept) {
  Groups t;
  // r1 and r2 share the time 5 and differ in status, so a sort that swapped ties would show in the
  // rows below.
  t.records({5, 5, 3, 25}, {1, 0, 1, 0});
  const GroupAddition a = t.go();
  ASSERT_TRUE(a.added);
  EXPECT_TRUE(a.lifeTableBuilt);
  EXPECT_EQ(a.curve, 1);
  // One column of row numbers and three for the group; the five rows are the header and four
  // records.
  ASSERT_EQ(t.gridKM.cols(), 4);
  ASSERT_EQ(t.gridKM.rows(), 5);
  EXPECT_EQ(t.km(0, 1), "ФИО(1)");
  EXPECT_EQ(t.km(0, 2), "t(1)");
  EXPECT_EQ(t.km(0, 3), "продолж(1)");
  const std::vector<std::array<std::string, 4>> rows = {
      {"1", "r3", "3", "1"}, {"2", "r1", "5", "1"}, {"3", "r2", "5", "0"}, {"4", "r4", "25", "0"}};
  for (int i = 1; i <= 4; ++i)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(t.km(i, c), rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c)]);
  EXPECT_EQ(t.gridKM.colWidth(0), kKaplanMeierNumberWidth);
  EXPECT_EQ(t.sv().SurvivalGroupCount, 1);
  EXPECT_EQ(t.sv().SurvivalGroupMaxTime[1], 25);
  EXPECT_EQ(t.sv().KaplanMeierMaxTime, 25);
  EXPECT_EQ(t.sv().KaplanMeierRowCount, 4);
  // The row numbers' column is not counted here, so this is one less than cols().
  EXPECT_EQ(t.sv().KaplanMeierColumnCount, 3);
  // The curve is the survival row of the life table; the empty last column leaves its slot empty.
  EXPECT_EQ(t.fgrid1.cols(), 5);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(t.sv().SurvivalCurves[1][static_cast<std::size_t>(i)], t.fgrid1.textMatrix(13, i));
  // Of 4 records, r3 and r1 end in the first interval and r2 is censored there, counting as half:
  // 1 - 2 / (4 - 0.5) = 0.429.
  EXPECT_EQ(t.sv().SurvivalCurves[1][1], "42,9");
  EXPECT_EQ(t.sv().SurvivalCurves[1][4], "");
}

TEST(SurvivalGroups, WithoutTheCurveOnlyColumnsAreAddedAndTheLastCurvesLargestTimeIsRaised) {
  Groups t;
  t.records({4, 8, 40}, {1, 1, 0});
  t.select({1, 2});
  ASSERT_TRUE(t.go().added);
  t.s->windowOptions.SurvivalOn = 0;
  t.select({1, 2, 3});
  const GroupAddition a = t.go();
  ASSERT_TRUE(a.added);
  EXPECT_FALSE(a.lifeTableBuilt);
  EXPECT_EQ(a.curve, 0);
  EXPECT_EQ(t.sv().SurvivalGroupCount, 1);
  // Slot 1 held 8 from the first group. The curve count stays 1, so the second group's 40 goes
  // into that same slot.
  EXPECT_EQ(t.sv().SurvivalGroupMaxTime[1], 40);
  EXPECT_EQ(t.sv().KaplanMeierMaxTime, 40);
  // The number in the header counts column groups and not curves: it is 2 while SurvivalGroupCount
  // is still 1.
  EXPECT_EQ(t.km(0, 4), "ФИО(2)");
  // Column 6 is the status column of the second group, and row 3 its latest record, the one with
  // time 40 and status 0.
  EXPECT_EQ(t.km(3, 6), "0");
  // A first group without the curve raises slot 0.
  clearSurvivalGroups(*t.s, t.gridKM);
  // SurvivalOn is still 0 and the count is back to 0, so the largest time lands in the slot before
  // the first curve.
  ASSERT_TRUE(t.go().added);
  EXPECT_EQ(t.sv().SurvivalGroupMaxTime[0], 40);
}

TEST(SurvivalGroups, AShorterLaterGroupLeavesItsLowerCellsEmptyAndNumbersStartAgainAfterAClear) {
  Groups t;
  t.records({1, 2, 3, 4}, {1, 1, 1, 1});
  ASSERT_TRUE(t.go().added);
  t.select({4});
  ASSERT_TRUE(t.go().added);
  EXPECT_EQ(t.gridKM.rows(), 5);
  EXPECT_EQ(t.sv().KaplanMeierRowCount, 4);
  // Group g begins at column 3g - 2, so the second group's names are in column 4 and its times in
  // column 5.
  EXPECT_EQ(t.km(1, 5), "4");
  for (int r = 2; r <= 4; ++r)
    for (int c = 4; c <= 6; ++c) EXPECT_EQ(t.km(r, c), "") << r << "," << c;
  EXPECT_EQ(t.km(2, 0), "2");  // left by the longer first group

  clearSurvivalGroups(*t.s, t.gridKM);
  EXPECT_EQ(t.gridKM.rows(), 1);
  EXPECT_EQ(t.gridKM.cols(), 1);
  EXPECT_EQ(t.sv().SurvivalGroupCount, 0);
  EXPECT_EQ(t.sv().KaplanMeierMaxTime, 0);
  EXPECT_EQ(t.sv().SurvivalCurves[1][1], "");
  EXPECT_EQ(t.sv().SurvivalGroupMaxTime[2], 0);
  const GroupAddition again = t.go();
  EXPECT_EQ(again.curve, 1);
  EXPECT_EQ(t.km(0, 1), "ФИО(1)");
  // The selection still holds record 4 alone, which gives the header and one row.
  EXPECT_EQ(t.gridKM.rows(), 2);
}

TEST(SurvivalGroups, TenCurvesAreStoredAndAnEleventhGroupIsRefused) {
  Groups t;
  t.records({5, 15}, {1, 0});
  for (int g = 1; g <= 10; ++g) {
    // New times for each group make its largest time 15g, so a value stored in the wrong slot
    // would be noticed.
    t.numbers(1, {5.0 * g, 15.0 * g});
    const GroupAddition a = t.go();
    ASSERT_TRUE(a.added) << g;
    EXPECT_EQ(a.curve, g);
    // Compared inside the loop because the next group's life table replaces the contents of
    // fgrid1.
    EXPECT_EQ(t.sv().SurvivalCurves[static_cast<std::size_t>(g)][1], t.fgrid1.textMatrix(13, 1)) << g;
    EXPECT_EQ(t.sv().SurvivalGroupMaxTime[static_cast<std::size_t>(g)], 15.0 * g);
  }
  EXPECT_FALSE(t.sv().SurvivalCurves[10][1].empty());
  const FakeGrid before = t.gridKM;
  EXPECT_FALSE(t.go().added);
  EXPECT_EQ(t.dialogs.texts().back(), std::string(kTooManyGroupsMessage));
  EXPECT_EQ(t.sv().SurvivalGroupCount, 10);
  EXPECT_EQ(t.gridKM.cols(), before.cols());
  // Ten groups of three columns; the refused one adds none.
  EXPECT_EQ(t.sv().KaplanMeierColumnCount, 30);
}

TEST(SurvivalGroups, TheFirstTwoGroupsAreComparedAndLaterGroupsEmptyOnlyTheSharedText) {
  Groups t;
  t.records({1, 2, 3, 4, 20, 21, 22, 23}, {1, 1, 1, 1, 1, 1, 1, 1});
  t.select({1, 2, 3, 4});
  ASSERT_TRUE(t.go().added);
  EXPECT_EQ(t.sv().KaplanMeierComparisonText, "");
  EXPECT_EQ(t.memo.group1.mean, 2.5);
  t.select({5, 6, 7, 8});
  ASSERT_TRUE(t.go().added);
  // A copy, because the third group empties the shared text and the memo is then compared with
  // what stood here.
  const std::string text = t.sv().KaplanMeierComparisonText;
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.rfind("0,001   t = ", 0), 0u) << text;  // the level itself, no "< " and no prefix
  // Two groups of four: 4 + 4 - 2 = 6.
  EXPECT_NE(text.find("f = 6"), std::string::npos);
  EXPECT_EQ(t.memo.comparison, text);
  // The selection is unchanged, so records 5 to 8 are added again as a third group.
  ASSERT_TRUE(t.go().added);
  EXPECT_EQ(t.sv().KaplanMeierComparisonText, "");
  EXPECT_EQ(t.memo.comparison, text);
}

TEST(SurvivalGroups, AGroupOfOneTimeIsNotComparedAndIncompleteRecordsGiveHeadersOnly) {
  Groups t;
  t.records({1, 2, 3, 30}, {1, 1, 1, 1});
  t.select({1, 2, 3});
  ASSERT_TRUE(t.go().added);
  // The second selection's one record has no status: the grid gets headers only, while
  // the description takes its time.
  t.s->base.ValueTable(2, 4) = model::Cell();
  t.select({4});
  const GroupAddition a = t.go();
  ASSERT_TRUE(a.added);
  EXPECT_EQ(t.km(0, 4), "ФИО(2)");
  EXPECT_EQ(t.km(1, 4), "");
  // The description counts the time 30 even without a status. A single value has no deviation, so
  // there is nothing to test against the first group.
  EXPECT_EQ(t.memo.group2.nFilled, 1);
  EXPECT_EQ(t.sv().KaplanMeierComparisonText, "");
  EXPECT_EQ(t.memo.comparison, "");
}

TEST(SurvivalGroups, TimeOrStatusNotANumberParameterAddsNothing) {
  Groups t;
  t.records({1, 2}, {1, 1});
  t.s->base.ParamTypes(2) = model::ParamType::Quality;
  // The types are checked with the curve on and off alike, and each refusal shows its own message,
  // hence two in the list below.
  for (const int on : {1, 0}) {
    t.s->windowOptions.SurvivalOn = static_cast<std::int16_t>(on);
    EXPECT_FALSE(t.go().added);
  }
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>(2, std::string(kBothNumbersMessage)));
  EXPECT_EQ(t.sv().KaplanMeierColumnCount, 0);
  EXPECT_EQ(t.sv().SurvivalGroupCount, 0);
}

}  // namespace survival_groups_test
