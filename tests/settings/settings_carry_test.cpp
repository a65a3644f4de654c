// A network save of settings ("Сохранить при работе в сети") after another workstation saved
// the base in full with its parameters added, deleted or moved: each change of this
// workstation is carried into the base as the file holds it by what it is, or, when it has no
// place there, stays in memory with the user told to read the base again.

#include <gtest/gtest.h>

#include "model/base_copies.h"
#include "services/structure_editing.h"
#include "services/structure_save.h"
#include "settings_fixture.h"

namespace {

using namespace settings_test;
using settings::DialogEnd;

enum class OtherSave { AddsAParameter, DeletesOne, Sorts, DeletesTheRenamedOne };

struct CarriedSettings : SettingsTest, ::testing::WithParamInterface<OtherSave> {
  std::unique_ptr<Workstation> a, b;
  void SetUp() override {
    SettingsTest::SetUp();
    a = opened();
    b = opened(false);
  }
  // The other workstation changes its parameters and saves the base in full, as its
  // save-changes dialog does.
  void otherSavesInFull(OtherSave change) {
    model::Session& s = *b->s;
    switch (change) {
      case OtherSave::AddsAParameter:
        // A forecast written into the base: a new number parameter after the others.
        ASSERT_TRUE(services::InsertEmptyParameter(s, 3, model::ParamType::Number));
        s.base.ParamNames(3) = txt("Прогноз");
        break;
      case OtherSave::DeletesOne:
        // "Сумма" goes: "Приём" becomes parameter 1.
        services::SwapParameters(s, 1, 2);
        services::ClearParameter(s, 2);
        break;
      case OtherSave::Sorts: services::SwapParameters(s, 1, 2); break;
      case OtherSave::DeletesTheRenamedOne: services::ClearParameter(s, 2); break;
    }
    services::markStructureChanged(s);
    b->dialog->Form_Load();
    ASSERT_EQ(b->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  }
  // The parameter of that name, 0 when there is none.
  static int paramNamed(const model::Session& s, std::string_view name) {
    for (int p = 1; p <= s.base.ParamCount; ++p)
      if (model::cellText(s.base.ParamNames(p)) == name) return p;
    return 0;
  }
};

TEST_P(CarriedSettings, ASettingsSaveAfterAnothersFullSaveCarriesEachChangeByWhatItIs) {
  const OtherSave change = GetParam();
  // This workstation sets the export folder, renames parameter 2 and sets its label width.
  a->s->baseSettings.NetworkExportFolder = "/обмен/выгрузка";
  a->b().ParamNames(2) = txt("Вид приёма");
  a->b().ValueLabelWidths(2) = 1234;
  otherSavesInFull(change);

  a->dialogs.shown.clear();
  a->dialog->Form_Load();
  const DialogEnd end = a->dialog->SOXP_Click(3);
  // Told that the base must be read again, never that it could not be written.
  EXPECT_EQ(a->texts(), std::vector<std::string>{model::kReloadEverywhereText});

  auto disk = onDisk();
  if (change == OtherSave::DeletesTheRenamedOne) {
    // The renamed parameter is gone from the file: nothing is carried, nothing lost here.
    EXPECT_EQ(end, DialogEnd::Stays);
    EXPECT_EQ(paramNamed(*disk, "Вид приёма"), 0);
    EXPECT_EQ(disk->baseSettings.NetworkExportFolder, "");
    EXPECT_EQ(a->b().ParamNames(2).textView(), "Вид приёма");
    EXPECT_EQ(a->s->baseSettings.NetworkExportFolder, "/обмен/выгрузка");
    EXPECT_TRUE(a->s->journal.staleBase);
    return;
  }
  EXPECT_EQ(end, DialogEnd::ClosesWithCard);
  for (model::Session* s : {disk.get(), a->s.get()}) {
    SCOPED_TRACE(s == a->s.get() ? "in memory" : "in the file");
    EXPECT_EQ(s->baseSettings.NetworkExportFolder, "/обмен/выгрузка");
    const int renamed = paramNamed(*s, "Вид приёма");
    ASSERT_EQ(renamed, change == OtherSave::AddsAParameter ? 2 : 1);
    EXPECT_FLOAT_EQ(s->base.ValueLabelWidths(renamed), 1234);
    EXPECT_EQ(paramNamed(*s, "Приём"), 0);
    // What the other workstation saved stays as it saved it.
    switch (change) {
      case OtherSave::AddsAParameter:
        EXPECT_EQ(s->base.ParamCount, 3);
        EXPECT_EQ(paramNamed(*s, "Сумма"), 1);
        EXPECT_EQ(paramNamed(*s, "Прогноз"), 3);
        break;
      case OtherSave::DeletesOne: EXPECT_EQ(s->base.ParamCount, 1); break;
      default:
        EXPECT_EQ(paramNamed(*s, "Сумма"), 2);
        EXPECT_EQ(s->base.ValueTable(2, 3).asNumber(), 30);
        break;
    }
  }
  EXPECT_FALSE(a->s->journal.staleBase);
}

INSTANTIATE_TEST_SUITE_P(OtherWorkstation, CarriedSettings,
                         ::testing::Values(OtherSave::AddsAParameter, OtherSave::DeletesOne, OtherSave::Sorts,
                                           OtherSave::DeletesTheRenamedOne),
                         [](const ::testing::TestParamInfo<OtherSave>& test) {
                           switch (test.param) {
                             case OtherSave::AddsAParameter: return "AddsAParameter";
                             case OtherSave::DeletesOne: return "DeletesOne";
                             case OtherSave::Sorts: return "Sorts";
                             default: return "DeletesTheRenamedOne";
                           }
                         });

}  // namespace
