// The frame of the statistics tables: the options a load defaults and corrects, the shared
// state it prepares (the whole base when the selection is empty), the parameter lists, the
// tab switch, the decimals labels, the option boxes, the critical-value tables and the layout.

#include <gtest/gtest.h>

#include <set>

#include "model/base.h"
#include "model/window_options.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stat_tables/layout.h"
#include "stats/number_forms.h"
#include "stat_tables_fixture.h"

namespace {

using namespace stat_tables;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;
using stat_tables_test::TablesSession;

// The expected start is the result of the two calls in this order, defaults first and corrections
// on top; the next test runs the correction alone.
TEST(StatTablesLoad, WithoutASettingsFileTheDefaultsAndCorrectionsGiveTheDocumentedStart) {
  TablesSession t;
  setLoadDefaults(*t.s);
  correctLoadedOptions(*t.s);
  const model::WindowOptions& o = t.s->windowOptions;
  EXPECT_EQ(o.SurvivalOn, 1);
  EXPECT_EQ(o.KaplanMeierOn, 1);
  EXPECT_EQ(o.SurvivalInterval, 12);
  for (std::int16_t d : {o.BasicStatDecimals, o.CorrelationDecimals, o.GroupDecimals, o.SelectionDecimals,
                         o.StatDecimals, o.SpareDecimals1, o.SpareDecimals2})
    EXPECT_EQ(d, 3);
  EXPECT_EQ(o.StudentPOn, 1);
  EXPECT_EQ(o.FisherPOn, 1);
  // Three decimals are labelled by the smallest step they can show, ten to the minus 3, so 3 gives
  // "0,001". The two spare fields are left out here, though they hold 3 as well.
  for (int d : {o.BasicStatDecimals, o.CorrelationDecimals, o.GroupDecimals, o.SelectionDecimals, o.StatDecimals})
    EXPECT_EQ(decimalsCaption(d, ','), "0,001");
}

TEST(StatTablesLoad, StoredValuesAreCorrectedOnlyWhereTheLoadSaysSo) {
  // The first four fields are what the settings hold before the correction, the last four what
  // must be there after it, in the same order.
  struct Case {
    std::int16_t student, fisher, interval, decimals;
    std::int16_t wantStudent, wantFisher, wantInterval, wantDecimals;
  };
  // The two p options are corrected as a pair: only when both are 0 do both become 1, so 0 and 1
  // or 1 and 0 stay as stored. An interval of 0 becomes 12 and decimals of 0 become 3, while 7, 5
  // and 1 are kept.
  for (const Case& c : {Case{0, 0, 0, 0, 1, 1, 12, 3}, Case{0, 1, 7, 5, 0, 1, 7, 5}, Case{1, 0, 12, 1, 1, 0, 12, 1}}) {
    // A fresh session per case keeps a corrected value from passing into the next one.
    TablesSession t;
    model::WindowOptions& o = t.s->windowOptions;
    o.StudentPOn = c.student;
    o.FisherPOn = c.fisher;
    o.SurvivalInterval = c.interval;
    o.BasicStatDecimals = c.decimals;
    correctLoadedOptions(*t.s);
    EXPECT_EQ(o.StudentPOn, c.wantStudent);
    EXPECT_EQ(o.FisherPOn, c.wantFisher);
    EXPECT_EQ(o.SurvivalInterval, c.wantInterval);
    EXPECT_EQ(o.BasicStatDecimals, c.wantDecimals);
  }
}

TEST(StatTablesLoad, DecimalsStepBetweenOneAndFifteenAndTheLabelShowsTenToTheMinusD) {
  EXPECT_EQ(decimalsCaption(5, ','), "0,00001");
  EXPECT_EQ(decimalsCaption(1, '.'), "0.1");
  EXPECT_EQ(decimalsCaption(40, ','), "0,000000000000001");  // a stored 40 counts as 15
  // A step past either end stays on the bound, and a stored value out of range is brought back by
  // the step itself: 40 and one up gives 15, not 41.
  EXPECT_EQ(stepDecimals(1, -1), 1);
  EXPECT_EQ(stepDecimals(3, -1), 2);
  EXPECT_EQ(stepDecimals(14, +1), 15);
  EXPECT_EQ(stepDecimals(15, +1), 15);
  EXPECT_EQ(stepDecimals(40, +1), 15);
}

TEST(StatTablesLoad, SharedStateSetsTheLevelTheComparisonTableAndTheThreshold) {
  TablesSession t;
  t.base(4, {Number});
  // A stale column and an empty threshold are set first, so the values expected below can only
  // come from the call.
  t.s->stats.StudentColumn = 3;
  t.s->stats.CorrelationThreshold = model::Cell();
  EXPECT_DOUBLE_EQ(prepareSharedState(*t.s), 0.05);
  // Column 10 is the one headed 0,05 in the Student table, so the column and the level must change
  // together.
  EXPECT_EQ(t.s->stats.StudentColumn, 10);
  // The call returns a double but the shared level is compared as a float, hence the two kinds of
  // comparison for the same 0.05.
  EXPECT_FLOAT_EQ(t.s->stats.StudentLevel, 0.05f);
  EXPECT_EQ(t.s->stats.ComparisonTable.upper1(), 12);
  EXPECT_EQ(t.s->stats.ComparisonTable.upper2(), t.s->base.RecordCapacity);
  EXPECT_EQ(t.s->stats.ComparisonRowCount, t.s->base.RecordCapacity);
  EXPECT_DOUBLE_EQ(t.s->stats.CorrelationThreshold.asNumber(), 0.001);
  // A selection that holds records stays as it is.
  t.s->base.SelectionList(0) = 2;
  // Element 0 of the list is the number of selected records. With 2 there the list is not empty,
  // so the second call must not refill it with the 4 records of the base.
  prepareSharedState(*t.s);
  EXPECT_EQ(t.s->base.SelectionList(0), 2);
}

TEST(StatTablesLoad, AnEmptySelectionBecomesTheWholeBaseButItsExcludedRecordsWithFlagsAndCounts) {
  TablesSession t;
  t.base(4, {Quality});
  model::Base& b = t.s->base;
  b.StateCounts(1) = 2;
  // Records 1 and 2 get state 1, records 3 and 4 state 2, so leaving out record 3 takes one from
  // the count of state 2.
  for (int r = 1; r <= 4; ++r) b.ValueTable(1, r) = model::Cell::number(r <= 2 ? 1 : 2);
  // A nonzero status excludes the record, so 3 has to be missing from the refilled list.
  b.ExclusionStatus(3) = 5;
  b.SelectionList(0) = 0;
  // The flags start at 1 because 0 is the mark of a selected record; a 0 found afterwards was
  // written by the call, and record 3 keeps its 1.
  for (int r = 1; r <= 4; ++r) b.SelectionFlags(r) = 1;
  prepareSharedState(*t.s);
  ASSERT_EQ(b.SelectionList(0), 3);
  EXPECT_EQ(b.SelectionList(1), 1);
  EXPECT_EQ(b.SelectionList(2), 2);
  EXPECT_EQ(b.SelectionList(3), 4);
  EXPECT_EQ(b.SelectionFlags(1), 0);
  EXPECT_EQ(b.SelectionFlags(3), 1);
  EXPECT_EQ(b.SelectionFlags(4), 0);
  // Row 0 of the counts is the total for the parameter and the rows below it are its states: 3
  // records in all, 2 in state 1 and 1 in state 2.
  EXPECT_EQ(b.SelectionCounts(0, 1).asNumber(), 3);
  EXPECT_EQ(b.SelectionCounts(1, 1).asNumber(), 2);
  EXPECT_EQ(b.SelectionCounts(2, 1).asNumber(), 1);
}

TEST(StatTablesOptionBoxes, EachBoxKeepsAnOptionOfItsOwnAndTheOtherBoxesNone) {
  model::WindowOptions o;
  std::set<const std::int16_t*> options;
  for (const std::string_view box : optionBoxes()) {
    // The result points into the options object itself, so comparing addresses tells whether two
    // boxes write to the same field.
    const std::int16_t* option = boxOption(o, box);
    ASSERT_NE(option, nullptr) << box;
    EXPECT_TRUE(options.insert(option).second) << box << " shares its option with another box";
  }
  EXPECT_EQ(options.size(), 18u);
  // Distinct addresses alone would still pass if two boxes had swapped their options, so three
  // pairs are pinned by name.
  EXPECT_EQ(boxOption(o, "ChO"), &o.CorrShowError);
  EXPECT_EQ(boxOption(o, "ChPUST3"), &o.GroupShowAll);
  EXPECT_EQ(boxOption(o, "Check1"), &o.SelectionShowAll);
  // The boxes whose state the window keeps elsewhere or not at all.
  for (const std::string_view other : {"DoNul", "SSCheck1", "ChAvto", ""}) EXPECT_EQ(boxOption(o, other), nullptr);
}

TEST(StatTablesLists, EachListTakesItsTypesAndKeepsOneLinePerParameterWhereItSaysSo) {
  TablesSession t;
  // Four parameters with the number type at both ends show which lists keep positions and which
  // close the gaps.
  t.base(1, {Number, Quality, Text, Number});
  const ParamLists l = buildParamLists(t.s->base);
  EXPECT_EQ(l.qualityOnly, (std::vector<std::string>{" 2 P2 "}));
  // With a dash for an unsuitable parameter, line i stands for parameter i + 1, so the position is
  // enough to find it.
  EXPECT_EQ(l.qualityOrDash, (std::vector<std::string>{"-", " 2 P2 ", "-", "-"}));
  EXPECT_EQ(l.numberOrDash, (std::vector<std::string>{" 1 P1 ", "-", "-", " 4 P4 "}));
  // Without dashes the position no longer gives the parameter: 4 stands on the second line, and
  // only the number in its text identifies it.
  EXPECT_EQ(l.numberOnly, (std::vector<std::string>{" 1 P1 ", " 4 P4 "}));
  EXPECT_EQ(l.all, (std::vector<std::string>{" 1 P1 ", " 2 P2 ", " 3 P3 ", " 4 P4 "}));
}

TEST(StatTablesTabs, ASwitchSetsTheTopicAndTheTabAndAsksForTheBoardOnlyWhileItIsOn) {
  TablesSession t;
  // The argument counts tabs from 0, while the topic and StatTableTab count from 1: index 1 gives
  // 2 and 2. The state is set even though the result is false; the result only tells the caller
  // whether to show the board.
  EXPECT_FALSE(switchTab(*t.s, 1));
  EXPECT_EQ(t.s->help.CriteriaInfoTopic, 2);
  EXPECT_EQ(t.s->stats.StatTableTab, 2);
  EXPECT_EQ(t.s->stats.StatTableTabIndex, 1);
  t.s->help.CriteriaBoardOn = 1;
  EXPECT_TRUE(switchTab(*t.s, 3));
  EXPECT_EQ(t.s->help.CriteriaInfoTopic, 4);
}

TEST(StatTablesCriticalValues, TheStudentAndFisherTablesAreShownWholeInTheDisplayForm) {
  TablesSession t;
  const model::CriticalValueTable student = criticalValueTable(*t.s, CriticalTableKind::Student);
  EXPECT_EQ(student.caption, "Таблица   t критическое   Стьюдента");
  // Both sizes include the headings: row 0 carries the levels and column 0 the row labels, so the
  // last row is 53, labelled 10000.
  EXPECT_EQ(student.rows, 54);
  EXPECT_EQ(student.cols, 16);
  EXPECT_EQ(student.at(0, 10), "0,05");
  // The expected text is made from the stored number by the same display function, so this checks
  // the position and the form, not the critical value.
  EXPECT_EQ(student.at(1, 10), stats::displayText(t.s->statTables.StudentTable(1, 10).asNumber(), ','));
  EXPECT_EQ(student.at(53, 0), "10000");
  for (const auto& [kind, caption] :
       {std::pair{CriticalTableKind::Fisher005, "Таблица  для  p = 0,05    F-критерия Фишера"},
        {CriticalTableKind::Fisher001, "Таблица  для  p = 0,01    F-критерия Фишера"}}) {
    const model::CriticalValueTable f = criticalValueTable(*t.s, kind);
    EXPECT_EQ(f.caption, caption);
    EXPECT_EQ(f.rows, 35);
    EXPECT_EQ(f.cols, 20);
    // Both Fisher levels share one stored table whose third index picks the level, 0 for 0,05 and
    // 1 for 0,01.
    const int level = kind == CriticalTableKind::Fisher005 ? 0 : 1;
    EXPECT_EQ(f.at(1, 1), stats::displayText(t.s->statTables.FisherTable(1, 1, level).asNumber(), ','));
  }
}

TEST(StatTablesLayout, AWideWindowIsNarrowedAMinimisedOneLeftAloneAndATinyOneGetsNoNegativeSize) {
  // A minimised window yields no layout at all, so a caller has to test the result before using
  // it.
  EXPECT_FALSE(statTablesLayout(19000, 11000, true));
  const auto wide = statTablesLayout(40000, 11000, false);
  ASSERT_TRUE(wide);
  // A new window width is given only when the window is too wide. The controls are then placed by
  // the narrowed 32000 and not by 40000: 32000 - 250 = 31750 and 32000 - 1000 = 31000.
  EXPECT_EQ(wide->windowWidth, 32000);
  EXPECT_EQ(wide->find("SSTab1")->width, 31750);
  EXPECT_EQ(wide->find("cpravR")->left, 31000);

  const auto normal = statTablesLayout(19000, 11000, false);
  ASSERT_TRUE(normal);
  EXPECT_FALSE(normal->windowWidth);
  // Sizes are the window less a fixed margin: 19000 - 400 = 18600 and 11000 - 1400 = 9600 here,
  // 19000 - 700 = 18300 and 11000 - 2600 = 8400 for the grid below.
  EXPECT_EQ(normal->find("Pic0")->width, 18600);
  EXPECT_EQ(normal->find("Pic0")->height, 9600);
  EXPECT_EQ(normal->find("Gr1")->width, 18300);
  EXPECT_EQ(normal->find("Gr1")->height, 8400);
  EXPECT_EQ(normal->find("List5")->left, 3970);
  EXPECT_EQ(normal->find("List3")->left, 19000 - 3300 - 500);
  EXPECT_EQ(normal->find("Pic4")->top, 400);
  // A side without a value is one the layout does not set, which differs from a value of 0.
  EXPECT_FALSE(normal->find("Pic0")->top);

  const auto tiny = statTablesLayout(100, 100, false);
  ASSERT_TRUE(tiny);
  for (const ControlPlacement& p : tiny->placements)
    for (const auto& v : {p.left, p.top, p.width, p.height}) {
      // Sides without a value are passed over, since there is no number to test.
      if (v) { EXPECT_GE(*v, 0) << p.name; }
    }
  EXPECT_EQ(tiny->find("Pic0")->width, 300);  // |W - 400|
  // Two different rules keep sizes from going negative: Pic0 takes the absolute value, 300, while
  // 100 - 700 for the grid is cut to 0.
  EXPECT_EQ(tiny->find("Gr1")->width, 0);
}

}  // namespace
