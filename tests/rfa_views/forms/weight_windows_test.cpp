// The histograms of the weight function offscreen, opened from the analysis window after a
// fit: the full window with its term table, caption, picture boxes and panel, its smallest
// and largest size, its steps at their limits, its geometry in "GST_FAN"; the simple window
// with its geometry of its own and its copy. With VORTELA_SCREENSHOTS naming a folder, the
// windows are saved there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>
#include <filesystem>

#include "model/base.h"
#include "model/form_settings.h"
#include "platform/form.h"
#include "rfa/forms/FAN.h"
#include "rfa/state.h"
#include "rfa_views/forms/GST_FAN.h"
#include "rfa_views/forms/GST_FAN_S.h"
#include "fit_windows_fixture.h"
#include "stats/chart_state.h"

namespace weight_windows_test {
namespace {

namespace fs = std::filesystem;
using rfa::forms::FAN;
using rfa_views::forms::GST_FAN;
using rfa_views::forms::GST_FAN_S;

using testing_support::screenshot;

struct WeightWindows : fit_windows_test::FitWindows {
  GST_FAN& full(FAN& fan) {
    fan.KGST_Click();
    return opened<GST_FAN>();
  }
};

TEST_F(WeightWindows, TheFullHistogramShowsTheFitAndFollowsTheNextOne) {
  FAN& fan = fit(0);
  ASSERT_TRUE(fan.button("KGST").isEnabled());
  GST_FAN& w = full(fan);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.caption(), session.rfa.CriterionCaption);
  EXPECT_EQ(w.GrDo().cols(), 8);
  EXPECT_EQ(w.GrDo().rows(), session.rfa.TermCount + 1);
  EXPECT_EQ(w.GrDo().textMatrix(1, 1), "Вес");
  EXPECT_EQ(w.GrDo().colWidth(1), 2000);
  EXPECT_TRUE(w.Hi(1).isVisible());
  EXPECT_EQ(w.HiP(1).caption(), "100 %");
  EXPECT_EQ(w.Hi0(1).caption(), "Вес");
  EXPECT_TRUE(w.label("LConst").isVisible());
  EXPECT_EQ(w.label("LConst").caption().rfind("+ Const ", 0), 0u);
  EXPECT_EQ(w.textBox("Tzag").text().rfind("Весовая функция регр-факторного анализа по критерию < ", 0), 0u);
  EXPECT_EQ(w.textBox("TAdec").text(), session.rfa.FisherLineText);
  EXPECT_EQ(w.textBox("TCTUD").text(), session.rfa.StudentLineText);
  // Both lines shown: the Fisher line 250 twips above the Student line.
  EXPECT_TRUE(w.textBox("TAdec").isVisible() && w.textBox("TCTUD").isVisible());
  EXPECT_NEAR(platform::twipsTop(w.textBox("TCTUD")) - platform::twipsTop(w.textBox("TAdec")), 250, 15);
  w.check("ChCTUD").setValue(0);
  EXPECT_FALSE(w.textBox("TCTUD").isVisible());
  EXPECT_NEAR(platform::twipsTop(w.textBox("TAdec")), platform::twipsTop(w.textBox("TCTUD")), 15);
  w.check("ChCTUD").setValue(1);
  screenshot(w, "GST_FAN");

  // The next fit refills the table and the caption of the open window.
  fan.FlexKrit2().setListIndex(2);
  fan.Command3D1_Click();
  EXPECT_EQ(w.caption(), session.rfa.CriterionCaption);
  EXPECT_EQ(w.GrDo().textMatrix(0, 0), session.charts.WeightGrid(0, 0));
  EXPECT_NE(session.charts.WeightGrid(0, 0).find("Исход"), std::string::npos);
  w.CRUN_Click();
  EXPECT_EQ(w.textBox("Tu2").text(), "умер ( =  1 )");
  EXPECT_EQ(w.textBox("Tu1").text(), "жив ( =  0 )");
}

// Another chart fills the shared chart table after the fit (the statistics tables' group
// chart, here with three groups of a mean of 171.79): the histogram opened or redrawn after it
// still shows the fit's weights, a bar for each term.
TEST_F(WeightWindows, TheHistogramDrawsTheFitsWeightsWhateverChartCameBetween) {
  FAN& fan = fit(0);
  const int T = session.rfa.TermCount;
  ASSERT_GE(T, 1);
  GST_FAN& w = full(fan);
  std::vector<std::string> weights;
  for (int k = 1; k <= T; ++k) weights.push_back(w.Hi(k).caption());
  const auto groupChart = [&] {
    model::Mat<model::Cell>& t = session.charts.ChartInputTable;
    t.redim(4, 9);
    for (int g = 1; g <= 3; ++g) {
      t(g, 1) = model::Cell::text("группа " + std::to_string(g));
      t(g, 3) = model::Cell::number(171.79);
    }
    session.charts.ChartTotalCount = 60;
  };
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "opened again" : "redrawn");
    groupChart();
    if (reopened) {
      w.Unload();
      full(fan);
    } else {
      w.CRUN_Click();
    }
    GST_FAN& shown = opened<GST_FAN>();
    for (int k = 1; k <= T; ++k) {
      EXPECT_TRUE(shown.Hi(k).isVisible()) << k;
      EXPECT_EQ(shown.Hi(k).caption(), weights[static_cast<std::size_t>(k - 1)]) << k;
    }
    EXPECT_FALSE(shown.Hi(T + 1).isVisible());
  }
}

TEST_F(WeightWindows, SizesAndStepsAtTheirLimits) {
  FAN& fan = fit(0);
  GST_FAN& w = full(fan);
  stats::ChartState& c = session.charts;
  model::WindowOptions& o = session.windowOptions;
  // Too narrow or too low snaps back; too wide snaps to 32000.
  w.setWidth(8000);
  QApplication::processEvents();
  EXPECT_GE(w.Width(), GST_FAN::kSmallestWidth - 15);
  w.setHeight(6000);
  QApplication::processEvents();
  EXPECT_GE(w.Height(), GST_FAN::kSmallestHeight - 15);
  w.setWidth(40000);
  QApplication::processEvents();
  EXPECT_LE(w.Width(), 32000);

  // The colour mode goes 0 → 1 → 2 → 0.
  std::vector<int> modes;
  for (int i = 0; i < 3; ++i) {
    w.LaRED_Click();
    modes.push_back(o.WeightBarColourMode);
  }
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 0}));
  // Font steps stop at 3, their buttons give 10 back.
  c.WeightNameFontSize = 3;
  w.Lsh2_Click();
  EXPECT_FLOAT_EQ(c.WeightNameFontSize, 3);
  w.Command3_Click();
  EXPECT_FLOAT_EQ(c.WeightNameFontSize, 10);
  EXPECT_DOUBLE_EQ(w.Hi0(1).font().pointSizeF(), 10);
  // Share decimals: not below 0, no upper limit.
  c.WeightShareDecimals = 0;
  w.CPver_Click();
  EXPECT_EQ(c.WeightShareDecimals, 0);
  EXPECT_EQ(w.label("M002").caption(), ".00");
  for (int i = 0; i < 4; ++i) w.CPniz_Click();
  EXPECT_EQ(c.WeightShareDecimals, 4);
  EXPECT_EQ(w.label("M002").caption(), "0,0001");
  // The height stops before the chart loses its scale.
  for (int i = 0; i < 60; ++i) w.ComUVEL_Click();
  EXPECT_FLOAT_EQ(c.WeightChartHeightAdjust, -235);
  w.Command4_Click();
  EXPECT_FLOAT_EQ(c.WeightChartHeightAdjust, 0);
  // The alignment of names and shares goes 2 → 1 → 0 → 2.
  c.BarLabelAlignment = 2;
  w.CRUN_Click();
  std::vector<int> aligns;
  for (int i = 0; i < 3; ++i) {
    w.Lalig1_Click();
    aligns.push_back(c.BarLabelAlignment);
  }
  EXPECT_EQ(aligns, (std::vector<int>{1, 0, 2}));
  // Counts: "n" enables "n%".
  tick(w.check("ChnN"), 1, [&] { w.check_MouseUp("ChnN"); });
  EXPECT_TRUE(w.check("ChnN2").isEnabled());
  EXPECT_EQ(w.Ni(1).caption(), "0");
  tick(w.check("ChnN2"), 1, [&] { w.check_MouseUp("ChnN2"); });
  EXPECT_EQ(w.Ni(1).caption(), "0 %");

  // Maximized, a resize lays out and draws nothing.
  w.showMaximized();
  QApplication::processEvents();
  const std::string value = w.Hi(1).caption();
  session.charts.ChartInputTable(1, 3) = model::Cell::number(123.5);
  QResizeEvent resize(w.size(), w.size());
  QApplication::sendEvent(&w, &resize);
  EXPECT_TRUE(w.isMaximized());
  EXPECT_EQ(w.Hi(1).caption(), value);
}

TEST_F(WeightWindows, TheFullWindowKeepsItsGeometryAndWritesOnlyWhenMoved) {
  FAN& fan = fit(0);
  GST_FAN& w = full(fan);
  const std::string file = model::formSettingsPath(session, "GST_FAN");
  w.Unload();
  QApplication::processEvents();
  ASSERT_TRUE(fs::exists(file));
  GST_FAN& again = full(fan);
  fs::remove(file);
  again.Unload();
  QApplication::processEvents();
  EXPECT_FALSE(fs::exists(file));  // not moved since its settings were read
}

TEST_F(WeightWindows, TheSimpleHistogramHasAGeometryOfItsOwn) {
  FAN& fan = fit(0);
  ASSERT_TRUE(fan.button("Command2").isEnabled());
  // Under the full histogram's button.
  const QRect full = fan.button("KGST").geometry(), simple = fan.button("Command2").geometry();
  EXPECT_EQ(simple.left(), full.left());
  EXPECT_GT(simple.top(), full.bottom());
  screenshot(fan, "FAN_weights");
  fan.Command2_Click();
  QApplication::processEvents();
  auto* w = static_cast<GST_FAN_S*>(windows().find(GST_FAN_S::ClassName));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->caption(), "Гистограмма оценочно-прогностической весовой функции регрессионно-факторного анализа");
  // Opening it loads no full window.
  EXPECT_EQ(windows().find(GST_FAN::ClassName), nullptr);
  EXPECT_TRUE(w->Hi(1).isVisible());
  EXPECT_NE(w->Hi(1).caption().find("   100 %"), std::string::npos);
  EXPECT_EQ(w->textBox("Tzag").text(), "Регрессионный анализ по критерию < Рост >");
  const std::string adequacy = session.rfa.AdequacyVerdict == 1
                                   ? "Функция адекватна реальной зависимости " + session.rfa.labels.Label5
                                   : session.rfa.FisherLineText;
  EXPECT_EQ(w->textBox("TAdec").text(), adequacy);
  screenshot(*w, "GST_FAN_S");

  // Its copy is its own picture with its labels.
  w->CCop2_Click();
  EXPECT_FALSE(w->clipboard().image().isNull());
  EXPECT_NE(w->clipboard().svg().indexOf("100 %"), -1);

  // Moved and closed, it writes its own line 1; the full window's file is not touched.
  w->setLeft(w->Left() + 300);
  w->Unload();
  QApplication::processEvents();
  const std::string own = model::formSettingsPath(session, "GST_FAN_S");
  ASSERT_TRUE(fs::exists(own));
  EXPECT_FALSE(fs::exists(model::formSettingsPath(session, "GST_FAN")));
  fan.Command2_Click();
  auto* again = static_cast<GST_FAN_S*>(windows().find(GST_FAN_S::ClassName));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(session.windowOptions.geometry.at("GST_FAN_S").FormLeft, again->Left());
}

}  // namespace
}  // namespace weight_windows_test
