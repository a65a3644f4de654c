// Conditions evaluated into the current selection: state lists, bounds, values required,
// text fragments and exclusions.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "selection_base.h"

using namespace selection_test;
using model::Cell;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

TEST(ApplySelection, WithoutConditionsEveryRecordIsSelectedInOrder) {
  SelectionBase t(5);
  t.column(kWeight, {num(1), Cell(), num(3)});
  t.base().SelectionFlags(2) = 1;  // left from an earlier evaluation
  t.condition(selection::MarkColumn, kWeight) = num(selection::MarkedValue);
  EXPECT_THAT(t.apply(), ElementsAre(1, 2, 3, 4, 5));
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(t.base().SelectionFlags(r), 0) << r;
  for (int p = 0; p <= 7; ++p) EXPECT_EQ(t.session.selection.ConditionPresent(p), 0) << p;
}

// Values 4.99, 5, 7, 10, 10.01, none and a text, against bounds on the number parameter.
struct BoundCase {
  const char* what;
  Cell low, high;
  bool strictLow, strictHigh;
  std::vector<int> selected;
};

TEST(ApplySelection, NumberBoundsAreStrictOrInclusive) {
  const Cell none;
  const BoundCase cases[] = {
      {"5..10 inclusive", num(5), num(10), false, false, {2, 3, 4}},
      {"low strict", num(5), num(10), true, false, {3, 4}},
      {"high strict", num(5), num(10), false, true, {2, 3}},
      {"both strict", num(5), num(10), true, true, {3}},
      {"low only", num(5), none, false, false, {2, 3, 4, 5, 7}},
      {"high only: no value fails, a text is above every number", none, num(10), false, false, {1, 2, 3, 4}},
      {"low held as text: no number passes", txt("abc"), none, false, false, {7}},  // "xy" > "abc"
      {"high held as text: every number passes", none, txt("abc"), false, false, {1, 2, 3, 4, 5}},
      {"integer bounds compare as numbers", Cell::integer(5), Cell::integer(10), false, false, {2, 3, 4}},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    SelectionBase t(7);
    t.column(kWeight, {num(4.99), num(5), num(7), num(10), num(10.01), Cell(), txt("xy")});
    t.condition(selection::LowBoundColumn, kWeight) = c.low;
    t.condition(selection::HighBoundColumn, kWeight) = c.high;
    if (c.strictLow) t.condition(selection::StrictLowColumn, kWeight) = num(selection::StrictValue);
    if (c.strictHigh) t.condition(selection::StrictHighColumn, kWeight) = num(selection::StrictValue);
    EXPECT_THAT(t.apply(), ElementsAreArray(c.selected));
    EXPECT_EQ(t.session.selection.ConditionPresent(kWeight), 1);
  }
}

TEST(ApplySelection, DateBoundsAreDayNumbers) {
  SelectionBase t(4);
  t.column(kVisit, {num(44227), num(44228), num(44255.5), num(44256)});
  t.condition(selection::LowBoundColumn, kVisit) = num(44228);   // 01.02.2021
  t.condition(selection::HighBoundColumn, kVisit) = num(44256);  // 01.03.2021
  t.condition(selection::StrictHighColumn, kVisit) = num(selection::StrictValue);
  EXPECT_THAT(t.apply(), ElementsAre(2, 3));
}

// A strictness mark without a bound never makes a condition, whatever the menu's size, and
// a bound is a condition even where the menu has fewer rows than its column.
TEST(ApplySelection, OnlyABoundMakesANumberCondition) {
  for (const int menuRows : {1, 5, 12}) {
    for (const int strictColumn : {selection::StrictLowColumn, selection::StrictHighColumn}) {
      SCOPED_TRACE("menu rows " + std::to_string(menuRows) + ", mark in column " + std::to_string(strictColumn));
      SelectionBase t(3, menuRows);
      t.column(kWeight, {num(5), Cell(), num(50)});
      t.condition(strictColumn, kWeight) = num(selection::StrictValue);
      EXPECT_THAT(t.apply(), ElementsAre(1, 2, 3));
      EXPECT_EQ(t.session.selection.ConditionPresent(kWeight), 0);

      t.condition(selection::HighBoundColumn, kWeight) = num(10);
      EXPECT_THAT(t.apply(), ElementsAre(1));
      EXPECT_EQ(t.session.selection.ConditionPresent(kWeight), 1);
    }
  }
}

TEST(ApplySelection, QualityValuesPassOnlyAsAllowedStatesOfTheMenu) {
  SelectionBase t(13);
  t.column(kGroup, {num(1), num(2), num(3), Cell(), num(0), num(4), num(-1), num(100000), txt("абв"), txt("3"),
                    num(2.5), num(3.4), txt("")});
  t.condition(1, kGroup) = num(selection::StateAllowedValue);
  t.condition(3, kGroup) = num(selection::StateAllowedValue);
  // Marks that must not let anything through: the display mark of column 0 and a mark
  // beyond the menu's last state.
  t.condition(selection::MarkColumn, kGroup) = num(selection::MarkedValue);
  t.condition(4, kGroup) = num(selection::StateAllowedValue);
  // Records 1 and 3 hold allowed states, 10 holds one as a text, 12 rounds to one; 11 rounds
  // (halves to even) to the state 2.
  EXPECT_THAT(t.apply(), ElementsAre(1, 3, 10, 12));
  EXPECT_EQ(t.session.selection.ConditionPresent(kGroup), 1);
}

TEST(StateOf, RoundsHalvesToEvenWithinTheWholeNumbers) {
  const struct {
    Cell cell;
    std::optional<long> state;
  } cases[] = {
      {num(2), 2},
      {Cell::integer(7), 7},
      {num(0.5), 0},
      {num(1.5), 2},
      {num(2.5), 2},
      {num(-0.5), 0},
      {num(-1.5), -2},
      {num(3.4), 3},
      {num(3.6), 4},
      {txt("4.5"), 4},
      {txt("-2"), -2},
      {num(2147483647.0), 2147483647L},
      {num(2147483647.4), std::nullopt},
      {num(-2147483648.0), -2147483648L},
      {num(-2147483648.6), std::nullopt},
      {num(1e300), std::nullopt},
      {num(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
      {Cell(), std::nullopt},
      {txt("абв"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(selection::stateOf(c.cell), c.state) << model::cellText(c.cell);
}

TEST(ApplySelection, ADynamicParameterWithLeftoverMarksAsksOnlyForAValue) {
  SelectionBase t(3);
  t.column(kPressure, {txt("120\t45000\t"), Cell(), num(7)});
  t.condition(2, kPressure) = num(selection::StateAllowedValue);
  EXPECT_THAT(t.apply(), ElementsAre(1, 3));

  // Marks above the menu's rows make no condition.
  SelectionBase u(3, 2);
  u.column(kPressure, {txt("120\t45000\t"), Cell(), num(7)});
  u.condition(3, kPressure) = num(selection::StateAllowedValue);
  EXPECT_THAT(u.apply(), ElementsAre(1, 2, 3));
}

TEST(ApplySelection, ATextFragmentIsFoundAnywhereWithoutRegardToCase) {
  SelectionBase t(7);
  t.column(kDiagnosis,
           {txt("Гипертония"), txt("артериальная ГИПЕРТЕНЗИЯ"), txt("гип"), Cell(), txt("ОРВИ"), txt(""), num(12)});
  t.base().ConditionTexts(kDiagnosis) = txt("  гИпЕр ");
  EXPECT_THAT(t.apply(), ElementsAre(1, 2));

  t.base().ConditionTexts(kDiagnosis) = txt("орви");
  EXPECT_THAT(t.apply(), ElementsAre(5));

  // A fragment of spaces only is found in every value but in no empty cell.
  t.base().ConditionTexts(kDiagnosis) = txt("   ");
  EXPECT_THAT(t.apply(), ElementsAre(1, 2, 3, 5, 7));

  // Fragments of other parameter kinds are no conditions.
  t.base().ConditionTexts(kDiagnosis) = Cell();
  t.base().ConditionTexts(kWeight) = txt("x");
  EXPECT_THAT(t.apply(), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST(ApplySelection, TwoTextConditionsAndAStateListKeepTheRecordsMeetingAll) {
  SelectionBase t(6);
  t.column(kDiagnosis, {txt("ОРВИ"), txt("орви, повторно"), txt("норма"), txt("ОРВИ"), txt("орви"), txt("орви")});
  t.column(kDoctor, {txt("Иванов"), txt("иванова"), txt("Иванов"), txt("Петров"), txt("ИВАНОВ"), txt("Иванов")});
  t.column(kGroup, {num(1), num(1), num(1), num(1), num(1), num(2)});
  t.base().ConditionTexts(kDiagnosis) = txt("орви");
  t.base().ConditionTexts(kDoctor) = txt("Иванов");
  t.condition(1, kGroup) = num(selection::StateAllowedValue);
  EXPECT_THAT(t.apply(), ElementsAre(1, 2, 5));
  const std::int32_t flags[] = {0, 0, 1, 1, 0, 1};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.base().SelectionFlags(r), flags[r - 1]) << r;
}

// Only a record that meets every condition is one its exclusion leaves out.
TEST(ApplySelection, AnExcludedRecordIsMarkedOnlyWhenItPassesEveryCondition) {
  SelectionBase t(5);
  t.column(kWeight, {num(7), num(7), num(1), num(7), num(7)});
  t.column(kDiagnosis, {txt("норма"), txt("норма"), txt("норма"), txt("ОРВИ"), txt("норма")});
  t.condition(selection::LowBoundColumn, kWeight) = num(5);
  t.base().ConditionTexts(kDiagnosis) = txt("норма");
  for (int r : {2, 3, 4}) t.base().ExclusionStatus(r) = selection::ExcludedStatus;
  t.base().ExclusionStatus(5) = 4;  // any other status is normal
  t.base().ExcludedMarks(3) = 1;    // left from an earlier evaluation
  EXPECT_THAT(t.apply(), ElementsAre(1, 5));
  const std::int32_t marks[] = {0, 1, 0, 0, 0};
  const std::int32_t flags[] = {0, 1, 1, 1, 0};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(t.base().ExcludedMarks(r), marks[r - 1]) << r;
    EXPECT_EQ(t.base().SelectionFlags(r), flags[r - 1]) << r;
  }
}

TEST(ApplySelection, NoPassingRecordGivesAnEmptySelection) {
  SelectionBase t(3);
  t.column(kWeight, {num(1), num(2), num(3)});
  t.condition(selection::LowBoundColumn, kWeight) = num(50);
  EXPECT_THAT(t.apply(), IsEmpty());
  EXPECT_EQ(t.base().SelectionList(0), 0);
}

// Records appended beyond the allocated arrays are evaluated like the others.
TEST(ApplySelection, RecordsBeyondTheArraysCapacityAreCovered) {
  SelectionBase t(3);
  model::Base& b = t.base();
  b.ValueTable.redimRecordsPreserve(130);
  b.RecordCount = 120;
  b.ValueTable(kWeight, 120) = num(9);
  t.condition(selection::LowBoundColumn, kWeight) = num(5);
  EXPECT_THAT(t.apply(), ElementsAre(120));
  EXPECT_EQ(b.SelectionFlags(119), 1);
}

}  // namespace
