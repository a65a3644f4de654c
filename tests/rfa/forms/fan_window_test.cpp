// The regression window offscreen: its load with the lists and the stored options, the
// criterion and the function set-up, the calculation with its sheet and chart, the options,
// the commands that hand the experiment table on, the layout's settings write and the
// closing. With VORTELA_SCREENSHOTS naming a folder, the window is saved there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "model/base.h"
#include "model/form_settings.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/placement_ui.h"
#include "rfa/forms/FAN.h"
#include "rfa/result_handover.h"
#include "services/recording_canvas.h"
#include "shell/forms/window_catalogue.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace fan_window_test {
namespace {

namespace fs = std::filesystem;
using rfa::forms::FAN;
using model::ParamType::Date;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;

// A chart window that takes the experiment table, as the result charts do.
class ReceivingChart : public platform::Form, public rfa::ExperimentTableReceiver {
 public:
  ReceivingChart(model::Session& s, const char* name) : Form(s, name) {}
  void receiveExperimentTable(const model::TextGrid& t) override { table = t; }
  model::TextGrid table;
};

void shot(QWidget& w, const std::string& name) {
  QApplication::processEvents();
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct FanWindow : ::testing::Test {
  FanWindow()
      : session(model::Paths(dir.path().string()), &dialogs, [] { return model::LocalDateTime{2026, 12, 16, 8, 0, 0}; }) {
    fs::create_directories(session.paths().programFolder());
    session.formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(session.statTables);
    shell::registerWindows(windows());
    for (const char* name : {"GST_GRAF", "GST_minus1"})
      windows().registerForm(name, [name](model::Session& s) { return std::make_unique<ReceivingChart>(s, name); });
    testing_support::BaseBuilder()
        .counts(8, 6, 6, 1)
        .reserves(5, 2, 1)
        .param(1, "Рост", Number)
        .param(2, "Вес", Number)
        .param(3, "Пол", Quality)
        .states(3, {"м", "ж"})
        .param(4, "Группа", Quality)
        .states(4, {"a", "b", "c", "d", "e"})
        .param(5, "Имя", Text)
        .param(6, "Дата", Date)
        .numbers(1, {3.1, 4.9, 8.2, 9.9, 16.1, 18.2, 25.8, 27.9})
        .numbers(2, {1, 2, 3, 4, 5, 6, 7, 8})
        .numbers(3, {1, 2, 1, 2, 1, 2, 2, 1})
        .names({"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"})
        .build(session);
    model::Base& b = session.base;
    b.SelectionList(0) = 8;
    for (int r = 1; r <= 8; ++r) b.SelectionList(r) = r;
    session.loadFlags.BaseLoaded = 1;
  }
  ~FanWindow() override {
    windows().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::WindowRegistry& windows() { return platform::windowsOf(session); }
  FAN& open() {
    EXPECT_TRUE(platform::ShowFormByCode(session, 11));
    QApplication::processEvents();
    return *static_cast<FAN*>(windows().find(FAN::ClassName));
  }
  std::string settingsFile() const { return model::formSettingsPath(session, "FAN"); }
  // The criterion Рост and the factor Вес, calculated.
  void fit(FAN& w) {
    w.FlexKrit2().setListIndex(0);
    clickFactor(w, 2);
    w.Command3D1_Click();
  }
  static void clickFactor(FAN& w, int p) {
    {
      platform::Silently quiet(w.FGr1Grid());
      w.FGr1Grid().setRow(p);
    }
    w.FGr1_Click();
  }

  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session session;
};

TEST_F(FanWindow, LoadsItsListsWithTheTypeMarks) {
  session.windowOptions.FactorNameLength = 0;
  session.windowOptions.GeneralListColumns = 0;
  FAN& w = open();
  EXPECT_EQ(w.caption(), rfa::kFanCaption);
  ASSERT_EQ(w.FGr7().ListCount(), 7);
  EXPECT_EQ(w.FGr7().List(0), rfa::kGeneralListHeading);
  EXPECT_EQ(w.FGr7().List(3), "   3   Пол (k2)");
  EXPECT_EQ(w.FGr7().List(4), "   4  ( k5 )  Группа");
  EXPECT_EQ(w.FlexKrit2().List(4), "5  ( Text ) Имя");
  EXPECT_EQ(w.FlexKrit2().List(5), "6   Дата (D)");
  EXPECT_EQ(w.FGr1Grid().textMatrix(4, 1), "= (к5) Группа");
  EXPECT_EQ(w.label("DlNaim").caption(), "3");
  EXPECT_EQ(w.FGr7().columns(), 5);
  EXPECT_EQ(w.state().FanLoaded, 1);
  EXPECT_FALSE(w.button("GRR").isEnabled());
  EXPECT_FALSE(w.button("ComMinMax").isEnabled());
  EXPECT_TRUE(w.FlexKrit2().isVisible());
  // The first layout writes the file once the size settles, with the first values.
  EXPECT_EQ(platform::twipsLeft(w.label("MKrit")), w.Width() - 9000);
  w.resizeSettled();
  EXPECT_FALSE(w.resizeWritePending());
  ASSERT_TRUE(fs::exists(settingsFile()));
  session.windowOptions.FactorNameLength = 0;
  session.windowOptions.GeneralListColumns = 0;
  model::LoadFormSettings(session, "FAN", nullptr, 0);
  EXPECT_EQ(session.windowOptions.FactorNameLength, 3);
  EXPECT_EQ(session.windowOptions.GeneralListColumns, 5);
  shot(w, "fan_lists");
}

TEST_F(FanWindow, CriterionSetUpAndCalculation) {
  FAN& w = open();
  w.FlexKrit2().setListIndex(0);
  EXPECT_EQ(session.rfa.CriterionParam, 1);
  EXPECT_EQ(w.label("MKrit").caption(), "1   Рост");
  EXPECT_FALSE(w.FlexKrit2().isVisible());
  clickFactor(w, 2);
  clickFactor(w, 4);  // five states: refused
  EXPECT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(w.FGr2Grid().rows(), 2);
  EXPECT_TRUE(w.FGr7().Selected(2));
  EXPECT_FALSE(w.FGr7().Selected(4));
  shot(w, "fan_function");

  services::RecordingCanvas canvas(10000, 6000);
  w.setSheetCanvas(&canvas);
  w.Command3D1_Click();
  EXPECT_TRUE(w.button("GRR").isEnabled());
  EXPECT_TRUE(w.button("ComMinMax").isEnabled());
  EXPECT_FALSE(w.label("Label5").caption().empty());
  EXPECT_EQ(w.label("Label2").caption(), session.rfa.labels.Label2);
  EXPECT_FALSE(canvas.ofKind(services::RecordingCanvas::Kind::FilledBox).empty());
  EXPECT_EQ(w.Grid22().rows(), 9);
  EXPECT_EQ(w.Grid22().textMatrix(0, 2), "наименование");

  // A new criterion keeps the sheet and the commands.
  w.FlexKrit2().setListIndex(1);
  EXPECT_EQ(session.rfa.CriterionParam, 2);
  EXPECT_TRUE(w.button("GRR").isEnabled());
  // An edit of the function waits for a new fit.
  clickFactor(w, 3);
  EXPECT_FALSE(w.button("GRR").isEnabled());
  EXPECT_FALSE(w.button("DOP_PROGN").isEnabled());
  w.setSheetCanvas(nullptr);
}

TEST_F(FanWindow, SheetCopyLeaveOneOutAndTheHandOvers) {
  FAN& w = open();
  fit(w);
  shot(w, "fan_sheet");
  w.F_COPY_Click();
  platform::Clipboard clipboard;
  EXPECT_EQ(clipboard.image(), platform::CopyPictureBitmap(w.Pic()));

  const int exclusions = session.base.ExclusionStatus(3);
  w.GRAF3_Click();
  EXPECT_EQ(w.Grid22().textMatrix(0, 7).rfind("m2 =", 0), 0u);
  EXPECT_EQ(w.Grid2().textMatrix(0, 7), "d2");
  EXPECT_FALSE(w.Grid22().textMatrix(1, 6).empty());
  EXPECT_EQ(session.base.ExclusionStatus(3), exclusions);
  auto* minus1 = dynamic_cast<ReceivingChart*>(windows().find("GST_minus1"));
  ASSERT_NE(minus1, nullptr);
  EXPECT_EQ(minus1->table, session.rfa.Grid22);

  w.GRR_Click();
  auto* graf = dynamic_cast<ReceivingChart*>(windows().find("GST_GRAF"));
  ASSERT_NE(graf, nullptr);
  EXPECT_EQ(graf->table.cols(), 8);
  EXPECT_EQ(graf->table.rows(), session.rfa.Grid2.rows());

  w.Kom1_Click();
  EXPECT_NE(clipboard.text().find("наименование"), std::string::npos);

  w.LaTabl_Click();
  EXPECT_TRUE(w.panel("PicGrid2").isVisible());
  shot(w, "fan_table");
  w.LaTabl_Click();
}

TEST_F(FanWindow, OptionsRedrawSaveAndShowTheirValues) {
  session.windowOptions.ConstMarkOn = 1;
  FAN& w = open();
  EXPECT_EQ(w.check("ChConstF").value(), 1);
  fit(w);
  w.IFmenu_Click();
  EXPECT_TRUE(w.panel("Fmenu").isVisible());
  EXPECT_EQ(w.label("M00").caption(), "0,001");
  shot(w, "fan_options");
  for (int i = 0; i < 4; ++i) w.option("VV5");
  EXPECT_EQ(session.windowOptions.BarValueDecimals, -3);
  EXPECT_EQ(w.label("M00").caption(), "1");

  // Enlarged with the panel open: the panel closes, the title box shows the wide title.
  w.ComMinMax_Click();
  EXPECT_EQ(session.rfa.SheetEnlarged, 1);
  EXPECT_FALSE(w.panel("Fmenu").isVisible());
  EXPECT_NEAR(platform::twipsLeft(w.Pic()), 50, 15);
  shot(w, "fan_enlarged");
  w.ComMinMax_Click();
  EXPECT_EQ(session.rfa.SheetEnlarged, 0);

  w.LsaveF_Click();
  EXPECT_EQ(dialogs.texts().back(), "СОХРАНЕНО успешно!");
  session.windowOptions.FormSettingsFrozen = 1;
  const std::size_t shown = dialogs.texts().size();
  w.LsaveF_Click();
  EXPECT_EQ(dialogs.texts().size(), shown);
  session.windowOptions.FormSettingsFrozen = 0;
  fs::remove(settingsFile());
  fs::create_directory(settingsFile());
  w.LsaveF_Click();
  EXPECT_EQ(dialogs.texts().back(), "ОШИБКА ЗАПИСИ ФАЙЛА " + settingsFile());
  fs::remove(settingsFile());
}

TEST_F(FanWindow, ClosingWritesOnlyAfterAChangeOfGeometry) {
  FAN& w = open();
  w.resizeSettled();
  ASSERT_TRUE(fs::exists(settingsFile()));
  fs::remove(settingsFile());
  session.rfa.SheetEnlarged = 1;
  w.Unload();
  EXPECT_FALSE(fs::exists(settingsFile()));
  EXPECT_EQ(session.rfa.SheetEnlarged, 0);
}

TEST_F(FanWindow, ReopenedWithAFunctionShowsIt) {
  FAN& w = open();
  fit(w);
  w.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(session.rfa.FactorCount, 1);
  ASSERT_EQ(session.base.TermTable(1, 2), 2);
  FAN& again = open();
  EXPECT_EQ(again.FGr2Grid().rows(), 2);
  EXPECT_EQ(again.FGr2Grid().textMatrix(1, 1), "Вес");
  EXPECT_EQ(again.FGr1Grid().textMatrix(2, 2), "1");
  EXPECT_EQ(session.rfa.CriterionParam, 0);
  // Reading another base forgets the function.
  session.rfa.startOver();
  EXPECT_EQ(session.rfa.FactorCount, 0);
}

}  // namespace
}  // namespace fan_window_test
