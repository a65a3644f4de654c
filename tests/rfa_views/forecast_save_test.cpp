// The forecast written into a base read from its file reaches the file with the full save,
// and another workstation reads it there.

#include <gtest/gtest.h>

#include "model/loading_fixture.h"
#include "rfa/fit_view_state.h"
#include "rfa_views/forecast_write.h"
#include "services/structure_save.h"

namespace forecast_save_test {

// A three-record base is written to disk before the workstation opens it, so the test starts from
// what a file holds, not from a base built in memory.
struct ForecastOnDisk : loading_fixture::LoadingTest {
  loading_fixture::Workstation w{dir};
  void SetUp() override {
    writeBase(basePath, loading_fixture::kToday);
    w.open(basePath);
    ASSERT_EQ(w.base().RecordCount, 3);
  }
};

TEST_F(ForecastOnDisk, TheFullSaveCarriesTheNewParameterToAnotherWorkstation) {
  rfa::FitViewState& v = w.s->fitViews;
  // A header and two rows: column 1 names the record, column 4 holds the forecast as text. Record
  // 2 gets no row on purpose.
  v.Grid2.resize(3, 8);
  v.Grid2(1, 1) = "1";
  v.Grid2(1, 4) = "10,5";
  v.Grid2(2, 1) = "3";
  v.Grid2(2, 4) = "31,25";
  v.Grid2CriterionName = "Сумма";
  // Matches the comma in the forecast texts above.
  w.s->formats.decimalSeparator = ',';
  const std::string before = testing_support::readBytes(basePath);
  const rfa_views::ForecastWrite written = rfa_views::WriteForecastParameter(*w.s);
  ASSERT_TRUE(written.written);
  EXPECT_EQ(testing_support::readBytes(basePath), before);  // nothing on disk until the save
  ASSERT_TRUE(services::SaveStructureChanges(*w.s));

  // Opened after the save, so its values can come only from the file.
  loading_fixture::Workstation other(dir);
  other.open(basePath);
  ASSERT_GE(other.base().ParamCount, written.param);
  EXPECT_EQ(model::cellText(other.base().ParamNames(written.param)), "F Сумма");
  EXPECT_EQ(other.base().ParamTypes(written.param), model::ParamType::Number);
  EXPECT_DOUBLE_EQ(other.base().ValueTable(written.param, 1).asNumber(), 10.5);
  // A record absent from the table stays empty, not zero, after the trip through the file.
  EXPECT_TRUE(other.base().ValueTable(written.param, 2).isEmpty());
  EXPECT_DOUBLE_EQ(other.base().ValueTable(written.param, 3).asNumber(), 31.25);
}

}  // namespace forecast_save_test
