/*
 * Fits a small base, lets WriteForecastParameter turn the fit chart's table into a new number
 * parameter, and checks the base, the dialogs and the structure-changed flag. The table in
 * fitViews.Grid2 is the source: column 1 gives the record, column 4 the forecast text, and
 * Grid2CriterionName the name after "F ". Tests therefore edit these fields between the fit and
 * the write to reach the unusual cases.
 */
#include "rfa/fit_view_state.h"
#include "rfa_views/forecast_write.h"

#include <gtest/gtest.h>

#include "fit_chart_fixture.h"
#include "rfa_views/fit_chart.h"
#include "services/recording_canvas.h"
#include "services/structure_save.h"

namespace forecast_write_test {

using rfa_views_test::Experiment;
using rfa_views_test::FitFixture;

// Record, observed value, calculated value. Records start at 3, so a mix-up of table row and
// record number shows: row 1 is record 3 with forecast 10.75.
std::vector<Experiment> twelve() {
  std::vector<Experiment> out;
  for (int r = 1; r <= 12; ++r) out.push_back({r + 2, 10.0 + r, 10.5 + r * 0.25});
  return out;
}

struct ForecastWriteTest : ::testing::Test {
  ForecastWriteTest() {
    f.fit(twelve());
    f.session().fitViews.Grid2CriterionName = "P1";
  }
  // Twenty records against twelve fitted ones leave 1, 2 and 15 to 20 without a forecast. Although
  // declared below the constructor, the member is built before its body runs.
  FitFixture f{20};
};

TEST_F(ForecastWriteTest, AppendsANumberParameterWithTheTablesValuesOfItsRecordsOnly) {
  model::Base& b = f.t.base();
  const int before = b.ParamCount;
  const rfa_views::ForecastWrite w = rfa_views::WriteForecastParameter(f.session());
  ASSERT_TRUE(w.written);
  EXPECT_EQ(w.param, before + 1);
  EXPECT_EQ(b.ParamCount, before + 1);
  EXPECT_EQ(b.ParamTypes(w.param), model::ParamType::Number);
  EXPECT_EQ(model::cellText(b.ParamNames(w.param)), "F P1");
  EXPECT_EQ(w.values, 12);
  for (int r = 1; r <= 20; ++r) {
    if (r >= 3 && r <= 14) {
      // Record r is experiment r - 2: record 14 gives 10.5 + 12 * 0.25 = 13.5.
      EXPECT_DOUBLE_EQ(b.ValueTable(w.param, r).asNumber(), 10.5 + (r - 2) * 0.25) << r;
    } else {
      EXPECT_TRUE(b.ValueTable(w.param, r).isEmpty()) << r;
    }
  }
  EXPECT_TRUE(services::structureChanged(f.session()));
  EXPECT_TRUE(f.t.dialogs.texts().empty());

  // A second click: a second parameter of the same name with the same values.
  const rfa_views::ForecastWrite again = rfa_views::WriteForecastParameter(f.session());
  EXPECT_EQ(again.param, w.param + 1);
  EXPECT_EQ(model::cellText(b.ParamNames(again.param)), "F P1");
  EXPECT_DOUBLE_EQ(b.ValueTable(again.param, 3).asNumber(), 10.75);
}

TEST_F(ForecastWriteTest, ATwoStateCriterionGetsTheValuesAsTheTableShowsThem) {
  FitFixture q(6);
  q.twoStates();
  // States are coded 1 and 2 in the fit, but the written values are lower by one: a calculated
  // 1.25 becomes 0.25.
  q.fit({{1, 1, 1.25}, {2, 2, 1.75}, {3, 1, 1.5}});
  q.session().fitViews.Grid2CriterionName = "Исход";
  const rfa_views::ForecastWrite w = rfa_views::WriteForecastParameter(q.session());
  ASSERT_TRUE(w.written);
  EXPECT_DOUBLE_EQ(q.t.base().ValueTable(w.param, 1).asNumber(), 0.25);
  EXPECT_DOUBLE_EQ(q.t.base().ValueTable(w.param, 2).asNumber(), 0.75);
  EXPECT_EQ(model::cellText(q.t.base().ParamNames(w.param)), "F Исход");
}

TEST_F(ForecastWriteTest, WithoutAFreeSlotOrRightsNothingChanges) {
  model::Base& b = f.t.base();
  const std::int16_t count = b.ParamCount;
  const std::int16_t capacity = b.ParamCapacity;
  // One slot beyond the count is still refused, so the last one is not used up.
  b.ParamCapacity = static_cast<std::int16_t>(count + 1);
  EXPECT_FALSE(rfa_views::WriteForecastParameter(f.session()).written);
  EXPECT_EQ(b.ParamCount, count);
  EXPECT_EQ(f.t.dialogs.texts(), (std::vector<std::string>{"Добавьте пустых параметров в конец анкеты"}));
  EXPECT_FALSE(services::structureChanged(f.session()));
  b.ParamCapacity = capacity;

  // Shown texts accumulate, so they are cleared before the next refusal is counted.
  f.t.dialogs.shown.clear();
  // Capacity is back to normal here, which leaves the rights mode as the sole reason for refusal.
  f.session().work.EditRightsMode = 2;
  EXPECT_FALSE(rfa_views::WriteForecastParameter(f.session()).written);
  EXPECT_EQ(b.ParamCount, count);
  EXPECT_EQ(f.t.dialogs.texts().size(), 1u);
  EXPECT_FALSE(services::structureChanged(f.session()));

  // Mode 1 asks nothing: the new cells are empty.
  f.t.dialogs.shown.clear();
  f.session().work.EditRightsMode = 1;
  EXPECT_TRUE(rfa_views::WriteForecastParameter(f.session()).written);
  EXPECT_TRUE(f.t.dialogs.texts().empty());
}

TEST_F(ForecastWriteTest, SkipsBadRowsAndWritesAnOlderTableUnderItsOwnCriterion) {
  model::TextGrid& g = f.session().fitViews.Grid2;
  // Rows 1 to 5 are each made unusable in a different way; a bad row is skipped without stopping
  // the write.
  g(1, 1) = "0";    // no such record
  g(2, 1) = "999";  // beyond RecordCount
  g(3, 1) = "";     // no number
  g(4, 4) = "-";    // a refused forecast
  g(5, 1) = "abc";
  g(6, 1) = "9";  // the same record as row 7: the later row wins
  g(6, 4) = "1,5";
  // The table came from a fit of another criterion than the current one.
  f.session().fitViews.Grid2CriterionName = "Старый";
  // The name must come from the table's stored criterion, not from this parameter.
  f.t.rfa().CriterionParam = 3;
  const rfa_views::ForecastWrite w = rfa_views::WriteForecastParameter(f.session());
  ASSERT_TRUE(w.written);
  // Counts rows written, not distinct records: 12 - 5 = 7, with rows 6 and 7 both counted although
  // they share record 9.
  EXPECT_EQ(w.values, 7);
  EXPECT_EQ(model::cellText(f.t.base().ParamNames(w.param)), "F Старый");
  // Row 7 is experiment 7, 10.5 + 7 * 0.25 = 12.25, which replaces the 1.5 from row 6.
  EXPECT_DOUBLE_EQ(f.t.base().ValueTable(w.param, 9).asNumber(), 12.25);
}

}  // namespace forecast_write_test
