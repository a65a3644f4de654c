// The windows the statistics tables open, offscreen and reached from the statistics tables
// window: the tables of critical values, the pair graph from a cell of the correlation
// matrix, both calculators, and the survival chart from the groups of its page with the
// chart's options, its copy, its settings and its width. With VORTELA_SCREENSHOTS naming a
// folder, each window is saved there as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "charts/forms/DostDoley.h"
#include "charts/forms/DostN.h"
#include "charts/forms/FishTab.h"
#include "charts/forms/GST_K.h"
#include "charts/forms/KM.h"
#include "correlation/analysis.h"
#include "model/base.h"
#include "model/form_settings.h"
#include "platform/colours.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "services/stat_state.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stat_tables/survival_state.h"
#include "support/base_builder.h"
#include "support/window_test.h"

namespace stat_chart_windows_test {

namespace fs = std::filesystem;
using charts::forms::DostDoley;
using charts::forms::DostN;
using charts::forms::FishTab;
using charts::forms::GST_K;
using charts::forms::KM;
using stat_tables::TTBBLL;

using testing_support::screenshot;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ChartWindows : testing_support::WindowTest {
  ChartWindows() : WindowTest(model::LocalDateTime{2026, 12, 17, 9, 0, 0}) {}

  // Eight records: "Срок" (1) and "Исход" (2), numbers, "Вес" (3), a number, all selected.
  void base() {
    testing_support::BaseBuilder()
        .counts(8, 3, 2, 1)
        .reserves(5, 2, 1)
        .param(1, "Срок", model::ParamType::Number)
        .param(2, "Исход", model::ParamType::Number)
        .param(3, "Вес", model::ParamType::Number)
        .numbers(1, {3, 5, 5, 14, 20, 26, 30, 40})
        .numbers(2, {1, 1, 0, 1, 0, 1, 1, 0})
        .numbers(3, {60, 72, 65, 80, 77, 90, 85, 70})
        .build(session);
    for (int r = 1; r <= 8; ++r) session.base.ValueTable(0, r) = model::Cell::text("Пациент " + std::to_string(r));
    select({1, 2, 3, 4, 5, 6, 7, 8});
    session.loadFlags.BaseLoaded = 1;
  }
  TTBBLL& tables() {
    EXPECT_TRUE(platform::ShowFormByCode(session, 14));
    return *find<TTBBLL>();
  }
  // Time "Срок", status "Исход", then a group of each selection.
  TTBBLL& survivalGroups(const std::vector<std::vector<int>>& selections) {
    TTBBLL& w = tables();
    w.SSTab1().setTab(5);
    for (const auto& [listName, index] : {std::pair{"List2", 0}, std::pair{"List5", 1}}) {
      platform::ListBox& l = w.list(listName);
      {
        platform::Silently quiet(l);
        l.setListIndex(index);
      }
      if (std::string_view(listName) == "List2") w.List2_MouseUp();
      else w.List5_MouseUp();
    }
    for (const auto& records : selections) {
      select(records);
      w.Show();  // the user's click brings the statistics tables forward
      w.button("Command11").click();
    }
    return w;
  }
};

TEST_F(ChartWindows, TheTablesWindowShowsEachTableAndLaysItOutOnResize) {
  base();
  TTBBLL& w = tables();
  w.label("Labt").onClick();
  FishTab* t = find<FishTab>();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  EXPECT_EQ(t->caption(), "Таблица   t критическое   Стьюдента");
  EXPECT_EQ(t->Label1().caption(), t->caption());
  EXPECT_EQ(t->FlGrid5().cols(), 16);
  EXPECT_EQ(t->FlGrid5().rows(), 54);
  EXPECT_EQ(t->FlGrid5().textMatrix(53, 0), "10000");
  // Widths in twips go through whole pixels (15 twips each).
  t->setWidth(9000);
  EXPECT_NEAR(t->FlGrid5().colWidth(15), 700, 15);
  t->setWidth(17000);
  EXPECT_NEAR(t->FlGrid5().colWidth(15), 1000, 15);
  EXPECT_EQ(t->FlGrid5().fixedAlignment(3), services::GridAlign::CenterTop);
  EXPECT_EQ(t->FlGrid5().colAlignment(3), services::GridAlign::LeftCenter);
  screenshot(*t, "FishTab");

  // Another table into the open window: its columns keep the last resize's widths.
  w.label("LabF005").onClick();
  EXPECT_EQ(find<FishTab>(), t);
  EXPECT_EQ(t->caption(), "Таблица  для  p = 0,05    F-критерия Фишера");
  EXPECT_EQ(t->FlGrid5().cols(), 20);
  EXPECT_EQ(t->FlGrid5().rows(), 35);
  EXPECT_NEAR(t->FlGrid5().colWidth(0), 1000, 15);
  EXPECT_NEAR(t->FlGrid5().colWidth(19), platform::FlexGrid().colWidth(0), 15);
  t->setHeight(t->Height() + 15);
  EXPECT_NEAR(t->FlGrid5().colWidth(0), 17000 / 21, 15);
  w.label("Label37").onClick();
  EXPECT_EQ(t->Label1().caption(), "Таблица  для  p = 0,01    F-критерия Фишера");

  // Maximised, the grid stays where it was.
  const QRect before = t->FlGrid5().geometry();
  t->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(t->FlGrid5().geometry(), before);
}

TEST_F(ChartWindows, AMatrixCellOpensThePairGraphAndAnalysesItOnce) {
  base();
  session.windowOptions.CorrelationSymbol = "Rxy";
  TTBBLL& w = tables();
  w.SSTab1().setTab(1);
  w.button("Command4").click();
  platform::FlexGrid& g = w.GR2();
  for (auto& h : session.base.AnalysisHistory) h(1) = model::Cell::number(-1);
  g.setRow(1);
  g.setCol(3);
  w.GR2_Click();
  GST_K* graph = find<GST_K>();
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(graph->isVisible());
  EXPECT_EQ(graph->label("LaKr").caption(), "Rxy =" + g.textMatrix(1, 3));
  EXPECT_EQ(graph->label("Label31").caption(), "Срок");
  EXPECT_EQ(graph->label("Label32").caption(), "Вес");
  EXPECT_EQ(graph->label("Label9").caption(), "8");
  EXPECT_EQ(graph->label("Label2").caption(), "40");
  EXPECT_EQ(graph->label("Label1").caption(), "3");
  // Shown for the first time it is drawn twice, and the history moves on once.
  const auto& n = session.base.AnalysisHistory[correlation::HistoryN];
  EXPECT_DOUBLE_EQ(n(2).asNumber(), -1);
  EXPECT_DOUBLE_EQ(n(1).asNumber(), 8);
  EXPECT_EQ(graph->Width(), 7965);
  screenshot(*graph, "GST_K");
  // A resize redraws at the new size and keeps the history.
  graph->setWidth(12000);
  EXPECT_EQ(platform::twipsWidth(graph->Pii()), 12000 - 300);
  EXPECT_DOUBLE_EQ(n(2).asNumber(), -1);
  graph->setWidth(40000);
  EXPECT_NEAR(graph->Width(), 32000, 15);

  // A second click opens no second window; "График" draws what ParamX and ParamY hold, and
  // without the clicked pair the caption names no cell.
  w.GR2_Click();
  EXPECT_EQ(find<GST_K>(), graph);
  EXPECT_DOUBLE_EQ(n(2).asNumber(), 8);
  session.stats.ParamX = 3;
  session.stats.ParamY = 1;
  graph->CGR002().click();
  EXPECT_EQ(graph->label("LaKr").caption(), "");
  EXPECT_EQ(graph->label("Label31").caption(), "Вес");
  graph->CCop2().click();
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  // Closing it keeps its place for the next opening.
  graph->Unload();
  EXPECT_TRUE(fs::exists(model::formSettingsPath(session, "GST_K")));
}

TEST_F(ChartWindows, TheCalculatorsOpenFromTheStatisticsTables) {
  base();
  TTBBLL& w = tables();
  w.button("OtdPan").click();
  DostN* byN = find<DostN>();
  ASSERT_NE(byN, nullptr);
  EXPECT_TRUE(byN->isVisible());
  w.label("Label42").onClick();
  DostDoley* shares = find<DostDoley>();
  ASSERT_NE(shares, nullptr);
  EXPECT_TRUE(shares->isVisible());
  w.label("ImVib2").onClick();
  EXPECT_EQ(find<DostDoley>(), shares);

  // The by-n calculator on its boxes, into row 1 of the comparison table.
  byN->box("Text41").setText("40");
  byN->box("Text32").setText("10");
  byN->box("Text42").setText("50 чел");
  byN->box("Text36").setText("25");
  byN->Command10().click();
  EXPECT_EQ(byN->box("Text42").text(), "50");
  EXPECT_EQ(byN->box("Text33").text(), "25");
  EXPECT_EQ(byN->box("Text34").text(), "6,84");
  EXPECT_EQ(byN->box("Text38").text(), "7,07");
  EXPECT_EQ(byN->box("Text39").text(), "0,02");
  EXPECT_EQ(byN->box("Text40").text(), "2,54");
  screenshot(*byN, "DostN");
  byN->box("Text41").setText("1");
  byN->Command10().click();
  EXPECT_EQ(byN->box("Text33").text(), "");
  EXPECT_EQ(byN->box("Text39").text(), "НЕТ");
  EXPECT_EQ(byN->box("Text40").text(), "");

  // The 2 x 2 calculator: its control test, and dostM on the row the by-n test left.
  shares->button("Command2").click();
  EXPECT_EQ(shares->box("T_N1D").text(), "10");
  EXPECT_EQ(shares->box("T_t").text(), "4,5263");
  EXPECT_EQ(shares->box("T_pFish").text(), "0,0028");
  EXPECT_EQ(shares->box("T_pXi22").text(), " p(xi2) < 0.001");
  shares->button("ComClear").click();
  EXPECT_EQ(shares->box("T_n12D").text(), "");
  EXPECT_EQ(shares->box("T_pFish").text(), "0,0028");
  session.stats.SharesN1 = 40;
  byN->box("Text41").setText("40");
  byN->Command10().click();
  session.stats.ComparisonTable(1, 1) = model::Cell();
  shares->dostM();
  EXPECT_DOUBLE_EQ(session.stats.ComparisonTable(1, 1).asNumber(), 0.02);
  shares->button("Command2").click();
  screenshot(*shares, "DostDoley");

  // The back colours mark the typed box of each pair.
  const auto back = [](platform::TextBox& b) { return platform::fromQColor(b.palette().color(QPalette::Base)); };
  shares->box("T_n11D").onGotFocus();
  EXPECT_EQ(back(shares->box("T_N1D")), platform::rgbNumber(128, 255, 128));
  EXPECT_EQ(back(shares->box("T_N2D")), platform::rgbNumber(128, 255, 128));
  EXPECT_EQ(back(shares->box("T_n21D")), 0xFFFFFFu);
  shares->box("T_N2D").onGotFocus();
  EXPECT_EQ(back(shares->box("T_N1D")), 0xFFFFFFu);
  EXPECT_EQ(back(shares->box("T_n11D")), platform::rgbNumber(128, 255, 128));
}

TEST_F(ChartWindows, TheSurvivalChartIsOpenedDrawnAndUnloadedWithTheStatisticsTables) {
  base();
  TTBBLL& w = survivalGroups({{1, 2, 3, 4}, {5, 6, 7, 8}});
  KM* km = find<KM>();
  ASSERT_NE(km, nullptr);
  EXPECT_TRUE(km->isVisible());
  EXPECT_EQ(km->lastChart().groups, 2);
  EXPECT_TRUE(km->tex(0).isVisible());
  EXPECT_TRUE(km->tex(1).isVisible());
  EXPECT_FALSE(km->tex(2).isVisible());
  EXPECT_TRUE(km->Txp().isVisible());
  EXPECT_EQ(km->Txp().text(), "p(c) < " + session.survival.KaplanMeierComparisonText);
  screenshot(*km, "KM_white");
  tick(km->check("Cveti"), 1);
  km->Cveti_Click();
  screenshot(*km, "KM_black");
  tick(km->check("Cveti"), 0);
  km->Cveti_Click();

  // The survival option of the statistics tables shows or hides the chart's own.
  tick(w.check("ChViji"), 0);
  w.ChViji_MouseUp();
  EXPECT_TRUE(km->ChViji().isHidden());
  tick(w.check("ChViji"), 1);
  w.ChViji_MouseUp();
  EXPECT_FALSE(km->ChViji().isHidden());

  // "ПОКАЗАТЬ ГРАФИКИ" draws and shows it again; closed, it is drawn the same at the next.
  w.button("CGrafic").click();
  km->hide();
  w.button("ComCLS").click();
  EXPECT_TRUE(km->isVisible());
  EXPECT_EQ(km->lastChart().groups, 3);

  // The third group is compared with none.
  EXPECT_FALSE(km->Txp().isVisible());

  // "Clear history": the axes alone, ticks 0 and 12, a comparison kept until the next "Go".
  session.survival.KaplanMeierComparisonText = " 0,05   t = 2,1";
  w.button("Kcls").click();
  km->Комманда1().click();
  EXPECT_EQ(km->lastChart().groups, 0);
  EXPECT_FALSE(km->tex(0).isVisible());
  EXPECT_TRUE(km->Txp().isVisible());
  EXPECT_EQ(km->TxpFD().isVisible(), session.stats.VarianceTestText.find_first_not_of(" ") != std::string::npos);

  w.Unload();
  EXPECT_EQ(find<KM>(), nullptr);
}

TEST_F(ChartWindows, TheSurvivalChartsOptionsRedrawAndAreKeptInTheirFiles) {
  base();
  survivalGroups({{1, 2, 3, 4}, {5, 6, 7, 8}});
  KM& km = *find<KM>();
  model::WindowOptions& o = session.windowOptions;

  // "Kaplan-Meier" takes "sensored" with it; "sensored" alone leaves the option.
  tick(km.check("Check1"), 0);
  km.check_MouseUp("Check1");
  EXPECT_EQ(o.KaplanMeierOn, 0);
  EXPECT_EQ(km.check("Pro1").value(), 0);
  tick(km.check("Check1"), 1);
  km.check_MouseUp("Check1");
  EXPECT_EQ(km.check("Pro1").value(), 1);
  tick(km.check("Pro1"), 0);
  km.check_MouseUp("Pro1");
  EXPECT_EQ(o.KaplanMeierOn, 1);

  // "color" takes "подп.граф" off, and the captions with it.
  km.check("Cveti").setValue(1);
  EXPECT_EQ(km.check("Pro2").value(), 0);
  EXPECT_FALSE(km.tex(0).isVisible());
  EXPECT_TRUE(km.lastChart().frame.dark);
  km.check("Cveti").setValue(0);
  EXPECT_EQ(km.check("Pro2").value(), 0);
  tick(km.check("Pro2"), 1);
  km.check_MouseUp("Pro2");
  EXPECT_TRUE(km.tex(1).isVisible());

  // "англ." names the time axis in English.
  tick(km.check("ANG"), 1);
  km.check_MouseUp("ANG");
  EXPECT_EQ(km.TNiz().text(), "Survival Time");
  EXPECT_EQ(km.check("Niz").text().toStdString(), "Survival Time");

  // "сетка" and "data" are the chart's own items; "p", "%" and "Шкала %" the statistics tables'.
  const std::string own = model::formSettingsPath(session, "KM");
  const std::string theirs = model::formSettingsPath(session, "TTBBLL");
  fs::remove(own);
  fs::remove(theirs);
  tick(km.check("ChP"), 1);
  km.check_MouseUp("ChP");
  EXPECT_EQ(o.SurvivalPLabelOn, 1);
  EXPECT_TRUE(fs::exists(theirs));
  EXPECT_FALSE(fs::exists(own));
  tick(km.check("ChCetk"), 1);
  km.check_MouseUp("ChCetk");
  tick(km.check("ChData"), 1);
  km.check_MouseUp("ChData");
  ASSERT_TRUE(fs::exists(own));
  const std::string line2 = readFile(own).substr(readFile(own).find("\r\n") + 2);
  EXPECT_EQ(line2.rfind("1,1,", 0), 0u);
  o.SurvivalGridOn = 0;
  o.SurvivalDataLabelsOn = 0;
  o.SurvivalPLabelOn = 0;
  km.Unload();
  // Opened again, it takes them back.
  TTBBLL& w = *find<TTBBLL>();
  w.button("ComCLS").setEnabled(true);
  w.button("ComCLS").click();
  KM& again = *find<KM>();
  EXPECT_EQ(again.check("ChCetk").value(), 1);
  EXPECT_EQ(again.check("ChData").value(), 1);
  EXPECT_EQ(o.SurvivalGridOn, 1);

  // A window made wider than 32000 twips is narrowed.
  again.setWidth(33000);
  EXPECT_NEAR(again.Width(), 32000, 15);
}

TEST_F(ChartWindows, TheCopyCarriesTheCaptionsOnlyWithTheirOption) {
  base();
  survivalGroups({{1, 2, 3, 4}, {5, 6, 7, 8}});
  KM& km = *find<KM>();
  km.tex(0).setText("Группа А");
  QGuiApplication::clipboard()->clear();
  km.Command1().click();
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  // The captions are in the picture now, their boxes hidden until the next drawing.
  EXPECT_FALSE(km.tex(0).isVisible());
  EXPECT_FALSE(km.tex(1).isVisible());
  km.Комманда1_Click();
  EXPECT_TRUE(km.tex(0).isVisible());
  EXPECT_EQ(km.tex(0).text(), "Группа А");

  tick(km.check("Pro2"), 0);
  km.check_MouseUp("Pro2");
  km.Command1().click();
  EXPECT_FALSE(km.tex(0).isVisible());
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  // A typed axis caption shows over the picture until the next drawing.
  km.TNiz().setText("Месяцы");
  km.TNiz_KeyUp();
  EXPECT_TRUE(km.Text1().isVisible());
  EXPECT_EQ(km.Text1().text(), "Месяцы");
  km.Комманда1_Click();
  EXPECT_FALSE(km.Text1().isVisible());
}

}  // namespace stat_chart_windows_test
