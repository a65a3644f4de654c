// The result windows of a fit offscreen, fed by the analysis window as the user does it: the
// chart of calculated against observed values with its options, date list, bounds, copies,
// forecast write and settings; the calculation table and the data sample; the leave-one-out
// window with its view buttons. With VORTELA_SCREENSHOTS naming a folder, the windows are
// saved there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "model/base.h"
#include "model/form_settings.h"
#include "platform/chart_copy.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/units.h"
#include "rfa/fit_view_state.h"
#include "rfa/forms/FAN.h"
#include "rfa/classification_bounds.h"
#include "rfa/state.h"
#include "rfa_views/forms/FAN_TABL.h"
#include "rfa_views/forms/GST_GRAF.h"
#include "rfa_views/forms/GST_minus1.h"
#include "fit_windows_fixture.h"
#include "services/card_pages.h"
#include "settings/forms/TEXsave.h"
#include "stats/number_forms.h"

namespace result_windows_test {
namespace {

namespace fs = std::filesystem;
using model::ParamType::Date;
using model::ParamType::Number;
using model::ParamType::Quality;
using rfa::forms::FAN;
using rfa_views::forms::FAN_TABL;
using rfa_views::forms::FAN_VIBORKA;
using rfa_views::forms::GST_GRAF;
using rfa_views::forms::GST_minus1;

using testing_support::screenshot;

struct ResultWindows : fit_windows_test::FitWindows {
  GST_GRAF& chart(FAN& w) {
    w.GRR_Click();
    return opened<GST_GRAF>();
  }
};

TEST_F(ResultWindows, TheFitChartOpensFromTheAnalysisWithItsTableAndBounds) {
  FAN& fan = fit(2);  // Исход, two states
  GST_GRAF& g = chart(fan);
  ASSERT_TRUE(g.isVisible());
  const model::TextGrid& t = session.fitViews.Grid2;
  EXPECT_EQ(t.rows(), 13);
  EXPECT_EQ(g.Grid2().textMatrix(0, 4), "прогноз");
  EXPECT_EQ(session.fitViews.Grid2CriterionName, "Исход");
  EXPECT_TRUE(g.label("VVVe").isVisible() || g.label("NNNi").isVisible());
  EXPECT_TRUE(g.label("M37").isVisible());
  EXPECT_EQ(session.fitViews.bounds, rfa::FitClassificationBounds(session));
  EXPECT_EQ(g.label("Mnn").text().toStdString(), session.rfa.labels.Label6);
  screenshot(g, "GST_GRAF_bounds");

  // Copies: the picture with its labels, as an image and as SVG.
  g.F_COPY_Click();
  platform::Clipboard clipboard;
  ASSERT_TRUE(clipboard.hasImage());
  const QImage image = clipboard.image();
  EXPECT_EQ(image.size(), g.Picx().size());
  const QByteArray svg = clipboard.svg();
  ASSERT_FALSE(svg.isEmpty());
  EXPECT_TRUE(svg.contains(g.label("M37").text().toUtf8()));
  EXPECT_TRUE(svg.contains("- опыт"));
  // The labels are in the picture: it differs from the drawing alone.
  EXPECT_NE(image, g.Picx().image().copy(0, 0, image.width(), image.height()));

  // Its exclusion button shows the exclusion window.
  auto* exclusion = g.findChild<QPushButton*>(QStringLiteral("VIBOiskl"));
  ASSERT_NE(exclusion, nullptr);
  exclusion->click();
  EXPECT_NE(windows().find("ISKL"), nullptr);

  // Closing disables GRR until the next calculation.
  g.Unload();
  QApplication::processEvents();
  EXPECT_FALSE(fan.button("GRR").isEnabled());
}

TEST_F(ResultWindows, OptionsComeBackFromTheirSettingsFiles) {
  FAN& fan = fit(0);
  GST_GRAF& g = chart(fan);
  tick(g.check("Chrfa"), 0, [&] { g.check_MouseUp("Chrfa"); });
  EXPECT_EQ(session.windowOptions.FitForecastHidden, 1);
  EXPECT_TRUE(g.changed());
  tick(g.check("ChTab"), 0, [&] { g.check_MouseUp("ChTab"); });
  EXPECT_FALSE(g.PicLev().isVisible());
  tick(g.check("ChFm"), 1, [&] { g.check_MouseUp("ChFm"); });
  EXPECT_NE(g.label("Lade").text().toStdString().find("      m = "), std::string::npos);
  g.Unload();
  QApplication::processEvents();
  session.windowOptions.FitForecastHidden = 0;
  session.windowOptions.FitTableOn = 1;
  session.windowOptions.ShowMeanErrorM = 0;
  fan.Command3D1_Click();
  GST_GRAF& again = chart(fan);
  EXPECT_EQ(session.windowOptions.FitForecastHidden, 1);
  EXPECT_EQ(session.windowOptions.FitTableOn, 0);
  EXPECT_EQ(session.windowOptions.ShowMeanErrorM, 1);
  EXPECT_EQ(again.check("Chrfa").value(), 0);
  EXPECT_EQ(again.check("ChFm").value(), 1);

  // The date list: "не задано" and the parameters, refilled at each opening; the choice goes
  // to the main window's file.
  again.LDateN_Click();
  ASSERT_TRUE(again.VibDate().isVisible());
  EXPECT_EQ(again.VibDate().ListCount(), 5);
  EXPECT_EQ(again.VibDate().List(0), "не задано");
  EXPECT_EQ(again.VibDate().List(4), "4. Дата");
  again.VibDate().setListIndex(4);
  again.VibDate_MouseUp();
  EXPECT_EQ(session.windowOptions.FitDateParam, 4);
  EXPECT_EQ(again.label("LDateN").text().toStdString(), "Дата");
  again.LDateN_Click();
  EXPECT_EQ(again.VibDate().ListCount(), 5);
  again.VibDate().setListIndex(0);
  again.VibDate_MouseUp();
  EXPECT_EQ(again.label("LDateN").text().toStdString(), "не задано");
  again.LDateN_Click();
  again.VibDate().setListIndex(4);
  again.VibDate_MouseUp();
  tick(again.check("ChDate"), 1, [&] { again.check_MouseUp("ChDate"); });
  session.windowOptions.FitDateParam = 0;
  session.windowOptions.FitByDateOn = 0;
  model::LoadFormSettings(session, "A_KVERON", nullptr, 0);
  EXPECT_EQ(session.windowOptions.FitDateParam, 4);
  EXPECT_EQ(session.windowOptions.FitByDateOn, 1);
}

TEST_F(ResultWindows, ByDateWithoutADateParameterShowsTheList) {
  FAN& fan = fit(0);
  GST_GRAF& g = chart(fan);
  session.windowOptions.FitDateParam = 0;
  dialogs.shown.clear();
  tick(g.check("ChDate"), 1, [&] { g.check_MouseUp("ChDate"); });
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Не задан параметр даты операции - ЗАДАЙТЕ"}));
  EXPECT_EQ(g.check("ChDate").value(), 0);
  EXPECT_EQ(session.windowOptions.FitByDateOn, 0);
  EXPECT_TRUE(g.VibDate().isVisible());
}

// The three boxes of the layout and the date scale, each ticked on and off alone: its own
// option, its own file written at once, and no other option or file touched.
TEST_F(ResultWindows, EachLayoutBoxSetsOnlyItsOwnOptionAndFile) {
  FAN& fan = fit(0);
  session.windowOptions.FitDateParam = 4;
  GST_GRAF& g = chart(fan);
  model::WindowOptions& o = session.windowOptions;
  const std::string own = model::formSettingsPath(session, "GST_GRAF");
  const std::string main = model::formSettingsPath(session, "A_KVERON");
  // A date of the chart's scale: the record drawn first.
  const int first = std::stoi(session.fitViews.Grid2(1, 1));
  const std::string date = services::DateAxisLabel(2, session.base.ValueTable(4, first), "", session.formats);
  ASSERT_FALSE(date.empty());
  const auto dateShown = [&] { return platform::ChartSvg(g.Picx()).contains(QString::fromStdString(date).toUtf8()); };
  // The options the boxes of the bottom panel keep, by box.
  const auto boxOptions = [&] {
    return std::map<std::string, int>{{"ChCTAND", o.FitStandardOn},    {"CheN", o.FitCountOn},
                                      {"VisШкала", o.FitDateLabelsOn}, {"ChTab", o.FitTableOn},
                                      {"ChDate", o.FitByDateOn},       {"ChFm", o.ShowMeanErrorM}};
  };
  const std::pair<const char*, const std::string*> cases[] = {{"ChCTAND", &own}, {"CheN", &own}, {"VisШкала", &main}};
  for (const auto& [box, file] : cases) {
    for (const int value : {1, 0}) {
      SCOPED_TRACE(std::string(box) + " " + std::to_string(value));
      for (const std::string* f : {&own, &main}) fs::remove(*f);
      std::map<std::string, int> expected = boxOptions();
      expected[box] = value;
      const QSize picture = g.Picx().size();
      tick(g.check(box), value, [&, b = box] { g.check_MouseUp(b); });
      EXPECT_EQ(boxOptions(), expected);
      EXPECT_TRUE(fs::exists(*file));
      EXPECT_FALSE(fs::exists(file == &own ? main : own));
      EXPECT_FALSE(g.changed());
      EXPECT_EQ(g.Picx().size(), picture);
      EXPECT_EQ(g.label("Mnn").isVisible(), o.FitCountOn != 0);
      EXPECT_EQ(dateShown(), o.FitDateLabelsOn != 0);
    }
  }
  // What the files hold comes back with them.
  tick(g.check("ChCTAND"), 1, [&] { g.check_MouseUp("ChCTAND"); });
  tick(g.check("VisШкала"), 1, [&] { g.check_MouseUp("VisШкала"); });
  o.FitStandardOn = 0;
  o.FitDateLabelsOn = 0;
  model::LoadFormSettings(session, "GST_GRAF", nullptr, 0);
  model::LoadFormSettings(session, "A_KVERON", nullptr, 0);
  EXPECT_EQ(o.FitStandardOn, 1);
  EXPECT_EQ(o.FitDateLabelsOn, 1);
}

// Maximised, the window keeps the layout it had; back to its normal size it is laid out anew.
TEST_F(ResultWindows, TheMaximisedChartKeepsItsLayout) {
  session.windowOptions.FitTableOn = 1;
  FAN& fan = fit(2);
  GST_GRAF& g = chart(fan);
  // Under a window manager the window is first framed and placed at its own size.
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    ASSERT_TRUE(testing_support::eventsUntil([&] { return g.frameGeometry() != g.geometry(); })) << "never framed";
  }
  // Smaller than the screen, which the maximised window fills.
  g.setWidth(9000);
  g.setHeight(6000);
  // A window manager takes its time to give the window that size.
  ASSERT_TRUE(testing_support::eventsUntil(
      [&] { return std::abs(platform::twipsHeight(g.Picx()) - (platform::twipsHeight(g) - 2035)) <= 30; }));
  const QRect picture = g.Picx().geometry();
  const QRect table = g.PicLev().geometry();
  ASSERT_TRUE(g.PicLev().isVisible());
  EXPECT_NEAR(platform::twipsWidth(g.Picx()), platform::twipsWidth(g) - 5000 - 450, 15);
  g.showMaximized();
  // A window manager takes its time to maximise the window.
  testing_support::eventsUntil([&] { return g.isMaximized() && g.width() > 9000 / 15 + 100; });
  ASSERT_TRUE(g.isMaximized());
  ASSERT_GT(g.width(), 9000 / 15 + 100);
  EXPECT_EQ(g.Picx().geometry(), picture);
  EXPECT_EQ(g.PicLev().geometry(), table);
  screenshot(g, "GST_GRAF_maximised");
  g.showNormal();
  testing_support::eventsUntil([&] { return !g.isMaximized() && g.width() <= 9000 / 15 + 100; });
  EXPECT_FALSE(g.isMaximized());
  EXPECT_NEAR(platform::twipsWidth(g.Picx()), platform::twipsWidth(g) - 5000 - 450, 15);
}

TEST_F(ResultWindows, TheForecastGoesIntoTheBaseAndTheFullSaveIsOffered) {
  FAN& fan = fit(0);
  GST_GRAF& g = chart(fan);
  const int before = session.base.ParamCount;
  g.Label3_Click();
  ASSERT_EQ(session.base.ParamCount, before + 1);
  EXPECT_EQ(model::cellText(session.base.ParamNames(before + 1)), "F Рост");
  const int r = std::stoi(session.fitViews.Grid2(1, 1));
  EXPECT_EQ(stats::displayText(session.base.ValueTable(before + 1, r).asNumber(), ','), session.fitViews.Grid2(1, 4));
  auto* save = static_cast<settings::TEXsave*>(windows().find("TEXsave"));
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->isVisible());
  // Closed without a choice, the offer comes again as the chart closes.
  save->UnlA_A().onClick();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(windows().find("TEXsave"), nullptr);
  g.Unload();
  QApplication::processEvents();
  platform::Form* again = windows().find("TEXsave");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isVisible());
}

TEST_F(ResultWindows, TheCalculationTableFollowsEveryCalculationAndOpensTheSample) {
  FAN& fan = fit(0);
  ASSERT_TRUE(platform::ShowFormByCode(session, 17));
  QApplication::processEvents();
  auto& t = *static_cast<FAN_TABL*>(windows().find(FAN_TABL::ClassName));
  EXPECT_EQ(t.FANGr1().rows(), session.rfa.FANGr1.rows());
  EXPECT_EQ(t.FANGr1().textMatrix(1, 1), "Вес");
  screenshot(t, "FAN_TABL");
  fan.FlexKrit2().setListIndex(2);
  fan.Command3D1_Click();
  EXPECT_EQ(t.FANGr1().textMatrix(0, 0), session.rfa.FANGr1(0, 0));
  t.FAN_KOP_Click();
  platform::Clipboard clipboard;
  EXPECT_NE(clipboard.text().find("K(вес)"), std::string::npos);

  session.base.SelectionFlags(2) = 1;
  t.VVibor_Click();
  QApplication::processEvents();
  auto& v = *static_cast<FAN_VIBORKA*>(windows().find(FAN_VIBORKA::ClassName));
  ASSERT_TRUE(v.isVisible());
  EXPECT_EQ(v.FGVVV().rows(), 13);
  EXPECT_EQ(v.FGVVV().cols(), 3);
  EXPECT_EQ(v.FGVVV().textMatrix(0, 0), "оп- 12 факт- 2");
  EXPECT_EQ(v.FGVVV().cellBackColorAt(2, 0), std::optional<std::uint32_t>(0xC0C0C0u));
  screenshot(v, "FAN_VIBORKA");
}

TEST_F(ResultWindows, TheLeaveOneOutWindowDrawsMovesAndKeepsItsSettings) {
  FAN& fan = fit(0);
  fan.GRAF3_Click();
  QApplication::processEvents();
  auto* w = static_cast<GST_minus1*>(windows().find(GST_minus1::ClassName));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->table()(0, 4), "прогноз");
  EXPECT_NE(w->table()(1, 6), "");
  screenshot(*w, "GST_minus1");

  EXPECT_FALSE(w->button("Comm4").isVisible());
  w->Label2_Click();
  EXPECT_TRUE(w->button("Comm4").isVisible());
  w->view_Click("Comm4");
  EXPECT_EQ(session.windowOptions.LooZoomOutY, -10);
  w->view_Click("Command4");
  EXPECT_EQ(session.windowOptions.LooZoomOutY, 0);
  w->view_Click("SSCommand3");
  EXPECT_EQ(session.fitViews.LooShiftX, 1);
  w->Label2_Click();
  EXPECT_FALSE(w->button("Comm4").isVisible());

  // A zoom alone is not written; a move is.
  const std::string file = model::formSettingsPath(session, "GST_minus1");
  const auto reopen = [&] {
    w->Unload();
    QApplication::processEvents();
    fan.GRAF3_Click();
    QApplication::processEvents();
    w = static_cast<GST_minus1*>(windows().find(GST_minus1::ClassName));
    ASSERT_NE(w, nullptr);
  };
  reopen();
  w->view_Click("Comm4");
  fs::remove(file);
  reopen();
  EXPECT_FALSE(fs::exists(file));
  w->setLeft(w->Left() + 300);
  w->Unload();
  QApplication::processEvents();
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace result_windows_test
