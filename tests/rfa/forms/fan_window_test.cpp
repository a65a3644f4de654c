// The regression window offscreen: its load with the lists and the stored options, the
// criterion and the function set-up, the calculation with its sheet and chart, the options,
// the commands that hand the experiment table on, the layout's settings write and the
// closing. With VORTELA_SCREENSHOTS naming a folder, the window is saved there as pictures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/base.h"
#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "forecast/forms/FAN_PROGNOZ.h"
#include "forecast/forms/FAN_UST.h"
#include "forecast/forms/Progn.h"
#include "model/form_settings.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/fan_layout.h"
#include "rfa/forms/FAN.h"
#include "rfa/result_handover.h"
#include "rfa/state.h"
#include "services/help_state.h"
#include "services/recording_canvas.h"
#include "shell/video_links.h"
#include "support/base_builder.h"
#include "support/window_test.h"

namespace fan_window_test {
namespace {

namespace fs = std::filesystem;
using model::ParamType::Date;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;
using rfa::forms::FAN;

// A chart window that takes the experiment table, as the result charts do.
class ReceivingChart : public platform::Form, public rfa::ExperimentTableReceiver {
 public:
  ReceivingChart(model::Session& s, const char* name) : Form(s, name) {}
  void receiveExperimentTable(const model::TextGrid& t) override { table = t; }
  model::TextGrid table;
};

bool bold(const QWidget& w) { return w.font().bold(); }

using testing_support::moveOver;
using testing_support::screenshot;

struct FanWindow : testing_support::WindowTest {
  FanWindow() {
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
    selectEveryRecord();
    session.loadFlags.BaseLoaded = 1;
  }
  FAN& open() { return WindowTest::open<FAN>(11); }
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
  screenshot(w, "fan_lists");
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
  screenshot(w, "fan_function");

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

  EXPECT_TRUE(w.panel("Picture1").isHidden());
  // A new criterion keeps the sheet and the commands, and the factor hint stays off it.
  w.FlexKrit2().setListIndex(1);
  EXPECT_EQ(session.rfa.CriterionParam, 2);
  EXPECT_TRUE(w.button("GRR").isEnabled());
  EXPECT_TRUE(w.panel("Picture1").isHidden());
  // An edit of the function waits for a new fit.
  clickFactor(w, 3);
  EXPECT_FALSE(w.button("GRR").isEnabled());
  EXPECT_FALSE(w.button("DOP_PROGN").isEnabled());
  w.setSheetCanvas(nullptr);
}

TEST_F(FanWindow, SheetCopyLeaveOneOutAndTheHandOvers) {
  FAN& w = open();
  fit(w);
  screenshot(w, "fan_sheet");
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
  screenshot(w, "fan_table");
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
  screenshot(w, "fan_options");
  for (int i = 0; i < 4; ++i) w.option("VV5");
  EXPECT_EQ(session.windowOptions.BarValueDecimals, -3);
  EXPECT_EQ(w.label("M00").caption(), "1");

  // Enlarged with the panel open: the panel closes, the title box shows the wide title.
  w.ComMinMax_Click();
  EXPECT_EQ(session.rfa.SheetEnlarged, 1);
  EXPECT_FALSE(w.panel("Fmenu").isVisible());
  EXPECT_NEAR(platform::twipsLeft(w.Pic()), 50, 15);
  screenshot(w, "fan_enlarged");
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

// The marks the pointer leaves: bold captions under it, the hint line's texts, and the
// surfaces whose own move takes them off again.
TEST_F(FanWindow, HoverLooksAndTheHintLine) {
  FAN& w = open();
  w.show();
  fit(w);
  // The degree labels and the forecast button turn bold under the pointer; a move over their
  // panel sets all three back.
  for (QWidget* c : std::initializer_list<QWidget*>{&w.label("Ctep1"), &w.label("Ctep01"), &w.button("DOP_PROGN")}) {
    SCOPED_TRACE(c->objectName().toStdString());
    moveOver(*c);
    EXPECT_TRUE(bold(*c));
    moveOver(w.panel("PicPra"));
    EXPECT_FALSE(bold(*c));
  }
  // The video link: bold under the pointer, normal over the picture, the band under the
  // commands (a move or a click) and the window.
  const std::pair<const char*, std::function<void()>> takeOffs[] = {
      {"a move over the band", [&] { moveOver(w.image("ImFan")); }},
      {"a click on the band", [&] { w.image("ImFan").onClick(); }},
      {"a move over the picture", [&] { moveOver(w.image("ForPic")); }},
      {"a move over the window", [&] { moveOver(w); }}};
  for (const auto& [what, takeOff] : takeOffs) {
    SCOPED_TRACE(what);
    moveOver(w.label("LVIDE"));
    EXPECT_TRUE(bold(w.label("LVIDE")));
    takeOff();
    EXPECT_FALSE(bold(w.label("LVIDE")));
  }
  // The hint line: the calculation button's text, the window's move puts "  Справка" back.
  moveOver(w.button("Command3D1"));
  EXPECT_EQ(w.label("Label1").caption(), " Расчет весовой функции (по заданным параметрам и критерию)");
  moveOver(w);
  EXPECT_EQ(w.label("Label1").caption(), "  Справка");
  // The background lets the mouse through to the window.
  EXPECT_TRUE(w.image("FonFan770").testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Until the first calculation the table panel shows where the copy goes; every calculation
// hides it.
TEST_F(FanWindow, ThePasteHintStandsBesideTheCopyUntilTheFirstCalculation) {
  FAN& w = open();
  w.show();
  w.LaTabl_Click();
  QPushButton& paste = w.button("Command3D7");
  ASSERT_TRUE(paste.isVisible());
  moveOver(paste);
  EXPECT_EQ(w.label("Label1").caption(), "По команде <PASTE> копия таблицы устанавливается в Excel,Word,Access...");
  paste.click();
  EXPECT_TRUE(dialogs.texts().empty());
  fit(w);
  EXPECT_FALSE(paste.isVisibleTo(&w.panel("PicGrid2")));
}

// The pictures of the window: the background over the whole window with the label that takes
// it away, the band under the commands, the table panel's own background, which closes the
// panel when clicked.
TEST_F(FanWindow, TheDecorativePicturesFollowTheLayout) {
  FAN& w = open();
  w.show();
  w.setWidth(26000);
  w.setHeight(12000);
  QApplication::processEvents();
  const auto placed = [](const QWidget& c) {
    return std::array<int, 4>{platform::twipsLeft(c), platform::twipsTop(c), platform::twipsWidth(c),
                              platform::twipsHeight(c)};
  };
  const auto near = [](std::array<int, 4> got, std::array<int, 4> want) {
    for (std::size_t i = 0; i < 4; ++i)
      if (std::abs(got[i] - want[i]) > 15) return false;
    return true;
  };
  const int W = w.Width(), H = w.Height();
  EXPECT_TRUE(near(placed(w.image("FonFan770")), {0, 0, W, H}));
  EXPECT_TRUE(near(placed(w.image("ImFan")), {0, H - 1400, W, 870}));
  w.LaTabl_Click();
  platform::Panel& table = w.panel("PicGrid2");
  ASSERT_TRUE(table.isVisible());
  EXPECT_TRUE(near(placed(w.image("Fon77")), {0, 0, 8800, H - 2300}));
  screenshot(w, "fan_pictures");
  w.image("Fon77").onClick();
  EXPECT_FALSE(table.isVisible());
  EXPECT_TRUE(w.image("FonFan770").isVisible());
  w.label("Label27").onClick();
  EXPECT_FALSE(w.image("FonFan770").isVisible());
}

// The forecast windows from the analysis: the append window, the editor of the stored
// functions and the what-if calculator of the function just fitted.
TEST_F(FanWindow, TheForecastWindowsOpenFromTheFunctionPanel) {
  FAN& w = open();
  w.show();
  fit(w);
  ASSERT_TRUE(w.panel("PicPra").isVisible());
  w.button("DOP_PROGN").click();
  auto* list = dynamic_cast<forecast::forms::FAN_PROGNOZ*>(windows().find("FAN_PROGNOZ"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_TRUE(list->DOP_PROGN().isVisible());
  w.image("Изображение1").onClick();
  auto* editor = windows().find("FAN_UST");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  ASSERT_TRUE(w.button("ComCOPY").isVisible());
  EXPECT_EQ(w.button("ComCOPY").text(), "COPY");
  w.button("ComCOPY").click();
  auto* calculator = dynamic_cast<forecast::forms::Progn*>(windows().find("Progn"));
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->isVisible());
  EXPECT_FALSE(calculator->isModal());
  EXPECT_EQ(calculator->Panel3D3().caption(), "Рост");
  EXPECT_EQ(calculator->List3().count(), 1);
}

// Every command and link that opens another window opens it, with the fit's buttons enabled;
// the help links ask the page viewer for the analysis' topic.
TEST_F(FanWindow, EachOpenerShowsItsWindow) {
  FAN& w = open();
  w.show();
  fit(w);
  const struct {
    const char* control;
    bool isButton;
    const char* window;
  } cases[] = {
      {"LCpravka", false, "Info2"}, {"INFO11", false, "Info2"},    {"m1p", false, "Info2"},
      {"cprav", false, "Info2"},    {"Image13", false, "Aopis"},   {"vib_com2", true, "VIB2_COM"},
      {"VIBOiskl", true, "ISKL"},   {"RASCHET", true, "FAN_TABL"}, {"opt22", true, "FAN_OPT1"},
      {"OPP3", true, "OPT2"},       {"KGST", true, "GST_FAN"},     {"Command2", true, "GST_FAN_S"},
      {"GRR", true, "GST_GRAF"},    {"GRAF3", true, "GST_minus1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    if (platform::Form* open = windows().find(c.window)) open->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (c.isButton) {
      ASSERT_TRUE(w.button(c.control).isEnabled());
      w.button(c.control).click();
    } else {
      w.label(c.control).onClick();
    }
    QApplication::processEvents();
    if (std::string(c.window) == "Info2") {
      // The viewer shows the analysis' page, or names it missing where the build rendered none.
      EXPECT_EQ(session.help.HelpTopicCode, "R12");
      if (!dialogs.texts().empty()) { EXPECT_THAT(dialogs.texts().back(), testing::EndsWith("R12.gif")); }
      dialogs.shown.clear();
      continue;
    }
    platform::Form* shown = windows().find(c.window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
  }
  EXPECT_EQ(session.help.HelpTopicCode, rfa::kHelpTopic);
  // No video comes with the program: its link says so and opens nothing.
  dialogs.shown.clear();
  w.label("LVIDE").onClick();
  EXPECT_EQ(windows().find("A_VIDEO"), nullptr);
  EXPECT_THAT(dialogs.texts(), testing::ElementsAre(std::string(shell::kNoVideoText)));
}

// The what-if calculator computes a fitted function or a stored one under study: set up but
// not yet fitted, or changed after its fit, the function has no coefficients, and COPY says so
// instead.
TEST_F(FanWindow, TheCalculatorOpensOnlyOverAFittedFunction) {
  FAN& w = open();
  w.show();
  w.FlexKrit2().setListIndex(0);
  clickFactor(w, 2);
  const std::size_t before = dialogs.texts().size();
  w.button("ComCOPY").click();
  EXPECT_EQ(windows().find("Progn"), nullptr);
  ASSERT_EQ(dialogs.texts().size(), before + 1);
  EXPECT_EQ(dialogs.texts().back(), "НЕТ или НЕ ЗАДАНА ФУНКЦИЯ ПРОГНОЗА");
  w.Command3D1_Click();
  w.button("ComCOPY").click();
  ASSERT_NE(windows().find("Progn"), nullptr);
  EXPECT_EQ(dialogs.texts().size(), before + 1);
  windows().find("Progn")->Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The fit kept and studied, then the set-up changed: the stored function is computed.
  ASSERT_EQ(forecast::appendFit(session), 1);
  forecast::studyStoredFunction(session, 1);
  clickFactor(w, 3);
  ASSERT_FALSE(session.rfa.FitComplete);
  w.button("ComCOPY").click();
  EXPECT_NE(windows().find("Progn"), nullptr);
  EXPECT_EQ(dialogs.texts().size(), before + 1);
}

// Opened twice in one run the window fits as the first time; Russian letters typed into the
// lists change nothing, and into the title box they become the sheet's title.
TEST_F(FanWindow, OpenedAgainItFitsAsBeforeAndTakesRussianTitles) {
  std::string first;
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    FAN& w = open();
    w.show();
    if (opening == 1) {
      fit(w);
      first = w.label("Label5").caption();
    } else {
      // The function comes back with the window; only the criterion is chosen again.
      ASSERT_EQ(w.FGr2Grid().rows(), 2);
      w.FlexKrit2().setListIndex(0);
      w.Command3D1_Click();
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(w.label("Label5").caption(), first);
    // The keys go where the focus is: a list that takes none leaves them to the window.
    for (QWidget* list : std::initializer_list<QWidget*>{&w.FlexKrit2(), &w.FGr7(), &w.FGr1Grid(), &w.FGr2Grid()}) {
      list->setFocus();
      QWidget* target = list->focusPolicy() == Qt::NoFocus ? static_cast<QWidget*>(&w) : list;
      testing_support::typeOnX11(*target, QStringLiteral("Рост вес ЁЖЭ"));
    }
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(w.FGr2Grid().textMatrix(1, 1), "Вес");
    EXPECT_EQ(session.rfa.CriterionParam, 1);
    EXPECT_EQ(session.rfa.FactorCount, 1);
    w.IFmenu_Click();
    platform::TextBox& title = w.textBox("TzagolF");
    title.setFocus();
    title.selectAll();
    testing_support::typeOnX11(title, QStringLiteral("Вес и рост"));
    EXPECT_EQ(session.windowOptions.SheetTitle, "Вес и рост");
    w.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(windows().find(FAN::ClassName), nullptr);
  }
}

// The picture of the program folder behind the window: shown when it reads as a picture; a
// file that no longer reads, or is gone, leaves the one shown. A minimised window keeps its
// layout.
TEST_F(FanWindow, TheBackgroundPictureAndAMinimisedWindow) {
  const std::string path = session.paths().programFolderSlash() + rfa::kBackgroundPicture;
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
  FAN& w = open();
  w.show();
  QApplication::processEvents();
  platform::ImageBox& back = w.image("ForPic");
  ASSERT_TRUE(back.isVisible());
  EXPECT_EQ(back.picture().size(), QSize(40, 30));
  const auto relayout = [&] {
    w.setWidth(w.Width() + 300);
    QApplication::processEvents();
  };
  std::ofstream(path, std::ios::trunc) << "not a picture";
  relayout();
  EXPECT_TRUE(back.isVisible());
  EXPECT_EQ(back.picture().size(), QSize(40, 30));
  fs::remove(path);
  relayout();
  EXPECT_TRUE(back.isVisible());
  EXPECT_EQ(back.picture().size(), QSize(40, 30));

  const QRect sheet = w.Pic().geometry();
  w.showMinimized();
  // A window manager takes its time to minimise the window.
  testing_support::eventsUntil([&] { return w.isMinimized(); });
  ASSERT_TRUE(w.isMinimized());
  w.setWidth(w.Width() + 3000);
  QApplication::processEvents();
  EXPECT_EQ(w.Pic().geometry(), sheet);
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
