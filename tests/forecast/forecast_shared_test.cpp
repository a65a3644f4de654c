/*
 * Checks that a forecast function made from a fit survives a save and a load into a separate
 * session. The first session fits a two-state criterion, appends the function to its store and
 * saves the base; the second shares only the file with it, loads it and evaluates the function.
 */
#include <gtest/gtest.h>

#include "forecast/forecast_list.h"
#include "forecast/forecast_store.h"
#include "forecast_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "rfa/fit.h"
#include "rfa/classification_bounds.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace forecast_test {
namespace {

// Criterion 1 of two states over one number factor that separates them with an overlap.
void twoStateFit(rfa_test::RfaBase& t) {
  // State 1 has the values 1, 2, 2.5, 3 and 4 and state 2 has 3.5, 5, 6, 7 and 8, so the overlap
  // is only between 3.5 and 4.
  t.quality(1, "Исход", {"здоров", "болен"});
  t.values(1, {1, 1, 1, 2, 1, 2, 2, 2, 1, 2});
  t.values(2, {1.0, 2.0, 3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 2.5, 8.0});
  t.function(1, {{2, 1}});
}

TEST(ForecastSharedBase, AnAppendedTwoStateFunctionReachesAnotherWorkstationThroughTheSavedBase) {
  testing_support::TempDir dir;
  const std::string path = dir.file("clinic.kvr");
  {
    // The inner block ends the first session before the second one opens the saved file.
    rfa_test::RfaBase t(10, 3);
    twoStateFit(t);
    model::Session& s = *t.session;
    ASSERT_EQ(rfa::FitWeightFunction(s).outcome, rfa::FitOutcome::Ok);
    ASSERT_EQ(s.rfa.QualityCriterionFlag, 1);
    RecordingList list;
    forecast::DOP_PROGN_Click(s, list);
    ASSERT_EQ(forecast::ForecastCount(s), 1);
    const rfa::FitBounds bounds = rfa::FitClassificationBounds(s);
    const auto& store = s.base.ForecastStore;
    // An empty bound cell counts as 0, to match value_or(0.0f) for a bound the fit does not give.
    const auto number = [](const model::Cell& c) { return c.isEmpty() ? 0.0 : c.asNumber(); };
    EXPECT_EQ(number(store(0, 9, 1)), bounds.FitUpperBound.value_or(0.0f));
    EXPECT_EQ(number(store(0, 10, 1)), bounds.FitLowerBound.value_or(0.0f));
    EXPECT_EQ(model::cellText(store(0, 6, 1)), bounds.FitUpperStateName.value_or(""));
    EXPECT_EQ(model::cellText(store(0, 7, 1)), bounds.FitLowerStateName.value_or(""));
    EXPECT_EQ(store(0, 8, 1).asNumber(), 1);

    s.storage.BaseOpenForSave = model::Cell::number(1);
    // The count and the range cover the 10 records of the fixture, the number expected after
    // loading.
    s.storage.SavedRecordCount = s.storage.LastRecordToSave = 10;
    s.storage.SaveRange = {1, 10};
    s.baseSettings.NoSaveBackup = 1;
    const model::LocalDateTime now = s.now();
    s.header.LastChangeDate = model::dayNumber(now.year, now.month, now.day);
    ASSERT_TRUE(model::SaveDatabase(s, path, 2));
  }
  testing_support::RecordingDialogs quiet;
  model::Session other{model::Paths(dir.path().string()), &quiet};
  other.programSettings.BaseExtension = "kvr";
  other.programSettings.BaseExtensionDot = ".kvr";
  // The extensions and the base path must be in place before SetBasePaths and LoadDatabase use
  // them.
  other.storage.paths.BasePath = path;
  model::SetBasePaths(other);
  model::LoadDatabase(other);
  ASSERT_EQ(other.base.RecordCount, 10);
  ASSERT_EQ(forecast::ForecastCount(other), 1);
  EXPECT_EQ(other.base.ForecastRows, 10);
  EXPECT_EQ(forecast::functionName(other, 1), "Исход");
  // Its forecast for a record of the first state's side.
  other.base.DisplayBuffer(2, 0) = model::Cell::number(1.0);
  const auto out = forecast::ShowForecastModel(other, 1);
  EXPECT_EQ(out.kind, std::string("качество"));
  EXPECT_TRUE(out.qualityText);
}

}  // namespace
}  // namespace forecast_test
