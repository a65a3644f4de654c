// The statistics tables window's survival and cross-table pages offscreen: the life table
// from the lists and its options, the groups collected for the survival chart with what the
// chart is told, "Clear history", the cross table from the lists, and their copies and
// exports. With VORTELA_SCREENSHOTS naming a folder, both pages are saved there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <filesystem>

#include "model/base.h"
#include "model/form_settings.h"
#include "platform/form.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "stat_tables/cross_table.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stat_tables/frame.h"
#include "stat_tables/life_table.h"
#include "stat_tables/survival_groups.h"
#include "stat_tables/survival_state.h"
#include "support/base_builder.h"
#include "support/window_test.h"

namespace survival_window_test {

namespace fs = std::filesystem;
using model::ParamType::Number;
using model::ParamType::Quality;
using stat_tables::TTBBLL;

using testing_support::screenshot;

struct SurvivalCharts : model::StatChartLinks {
  std::vector<std::string> calls;
  void openSurvivalChart() override { calls.push_back("open"); }
  void drawAndShowSurvivalChart() override { calls.push_back("draw+show"); }
  void setSurvivalOptionVisible(bool visible) override { calls.push_back(visible ? "option shown" : "option hidden"); }
  void unloadSurvivalChart() override { calls.push_back("unload"); }
};

struct SurvivalPages : testing_support::WindowTest {
  SurvivalPages() : WindowTest(model::LocalDateTime{2026, 12, 16, 9, 0, 0}) { session.setStatCharts(&charts); }

  // Eight records: the time (1), the status (2), a quality "Группа" with states А, Б (3),
  // a quality "Стадия" with states I, II, III (4); every record selected.
  void base() {
    testing_support::BaseBuilder()
        .counts(8, 4, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Срок", Number)
        .param(2, "Исход", Number)
        .param(3, "Группа", Quality)
        .param(4, "Стадия", Quality)
        .numbers(1, {3, 5, 5, 14, 20, 26, 30, 40})
        .numbers(2, {1, 1, 0, 1, 0, 1, 1, 0})
        .numbers(3, {1, 1, 1, 1, 2, 2, 2, 2})
        .numbers(4, {1, 2, 3, 1, 2, 3, 1, 1})
        .build(session);
    model::Base& b = session.base;
    b.StateNames(3, 1) = model::Cell::text("А");
    b.StateNames(3, 2) = model::Cell::text("Б");
    b.StateCounts(3) = 2;
    b.StateNames(4, 1) = model::Cell::text("I");
    b.StateNames(4, 2) = model::Cell::text("II");
    b.StateNames(4, 3) = model::Cell::text("III");
    b.StateCounts(4) = 3;
    for (int r = 1; r <= 8; ++r) b.ValueTable(0, r) = model::Cell::text("Пациент " + std::to_string(r));
    select({1, 2, 3, 4, 5, 6, 7, 8});
    session.loadFlags.BaseLoaded = 1;
  }
  TTBBLL& open() {
    EXPECT_TRUE(platform::ShowFormByCode(session, 14));
    TTBBLL& w = *find<TTBBLL>();
    w.SSTab1().setTab(5);
    return w;
  }
  // The user's pick in List2 or List5.
  void pick(TTBBLL& w, const char* listName, int index) {
    platform::ListBox& l = w.list(listName);
    {
      platform::Silently quiet(l);
      l.setListIndex(index);
    }
    if (std::string_view(listName) == "List2") w.List2_MouseUp();
    else w.List5_MouseUp();
  }
  void typeInterval(TTBBLL& w, const std::string& text) {
    w.Text2().setText(text);
    w.Text2_KeyUp();
  }
  void setCheck(TTBBLL& w, const char* name, int value) { tick(w.check(name), value); }

  SurvivalCharts charts;
};

TEST_F(SurvivalPages, TheLifeTableIsBuiltFromTheListsAndItsOptionsRebuildIt) {
  base();
  TTBBLL& w = open();
  EXPECT_TRUE(w.panel(5).isVisible());
  EXPECT_FALSE(w.FGrid1().isVisible());
  EXPECT_FALSE(w.button("Cope").isEnabled());
  // Nothing picked: the record name is no number parameter.
  w.button("Command9").click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{std::string(stat_tables::kBothNumbersMessage)});
  pick(w, "List2", 0);
  pick(w, "List5", 1);
  EXPECT_FALSE(w.list("List2").isVisible());
  EXPECT_EQ(w.label("Lab2").caption(), " 1 Срок ");
  EXPECT_EQ(w.label("Lab5").caption(), " 2 Исход ");
  EXPECT_EQ(session.windowOptions.SurvivalStatusParamChoice, 1);
  w.button("Command9").click();
  ASSERT_TRUE(w.FGrid1().isVisible());
  EXPECT_EQ(w.FGrid1().cols(), 6);  // 40 / 12 -> four intervals
  EXPECT_EQ(w.FGrid1().textMatrix(0, 4), " 36 - 48");
  EXPECT_EQ(w.FGrid1().textMatrix(1, 1), "2");
  EXPECT_TRUE(w.button("Cope").isEnabled());
  EXPECT_TRUE(w.button("CGrafic").isEnabled());
  EXPECT_TRUE(w.button("Command18").isEnabled());

  // A box without a usable interval keeps the interval and refuses the build.
  dialogs.shown.clear();
  for (const char* text : {"0", "abc", "40000"}) {
    typeInterval(w, text);
    EXPECT_EQ(session.windowOptions.SurvivalInterval, 12) << text;
  }
  w.button("Command9").click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{std::string(stat_tables::kIntervalMessage)});
  EXPECT_EQ(w.FGrid1().cols(), 6);
  // A new interval is taken at once but rebuilds nothing.
  typeInterval(w, "10");
  EXPECT_EQ(session.windowOptions.SurvivalInterval, 10);
  EXPECT_EQ(w.FGrid1().cols(), 6);
  w.button("Command9").click();
  EXPECT_EQ(w.FGrid1().cols(), 6);
  EXPECT_EQ(w.FGrid1().textMatrix(0, 4), " 30 - 40");

  // The decimals and the wording rebuild the table.
  w.button("Command27").click();
  EXPECT_EQ(session.windowOptions.StatDecimals, 4);
  EXPECT_EQ(w.label("LDEC8").caption(), "0,0001");
  setCheck(w, "Chmediym", 0);
  w.Chmediym_MouseUp();
  EXPECT_EQ(w.FGrid1().textMatrix(1, 0), "колиество сбоев");
  setCheck(w, "Chmediym", 1);
  w.Chmediym_MouseUp();
  EXPECT_EQ(w.FGrid1().textMatrix(1, 0), "умерли");
  for (int i = 0; i < 3; ++i) w.button("Command28").click();
  EXPECT_EQ(session.windowOptions.StatDecimals, 1);
  setCheck(w, "ChVproc", 1);
  w.ChVproc_MouseUp();
  EXPECT_EQ(session.windowOptions.SurvivalPercentOn, 1);
  // The settings file took the options.
  const std::string settings = model::formSettingsPath(session, "TTBBLL");
  EXPECT_TRUE(fs::exists(settings));

  // "?" shows the board's survival topic.
  w.label("Label44").onClick();
  EXPECT_EQ(session.help.CriteriaInfoTopic, 6);
}

TEST_F(SurvivalPages, GroupsAreCollectedForTheChartAndClearedAgain) {
  base();
  TTBBLL& w = open();
  pick(w, "List2", 0);
  pick(w, "List5", 1);
  select({1, 2, 3, 4});
  w.button("Command11").click();
  select({5, 6, 7, 8});
  w.button("Command11").click();
  EXPECT_EQ(charts.calls, (std::vector<std::string>{"open", "open"}));
  EXPECT_TRUE(w.GridKM().isVisible());
  EXPECT_EQ(w.GridKM().cols(), 7);
  EXPECT_EQ(w.GridKM().textMatrix(0, 4), "ФИО(2)");
  EXPECT_EQ(w.GridKM().textMatrix(1, 1), "Пациент 1");
  EXPECT_TRUE(w.Labvib(1).isVisible());
  EXPECT_TRUE(w.Labvib(2).isVisible());
  EXPECT_FALSE(w.Labvib(3).isVisible());
  EXPECT_EQ(session.survival.SurvivalGroupCount, 2);
  EXPECT_EQ(w.label("Tiii").caption(), session.survival.KaplanMeierComparisonText);
  EXPECT_FALSE(w.label("Tiii").caption().empty());
  screenshot(w, "TTBBLL_5_survival");

  w.button("ComCLS").click();  // not before "+ ВЫБОРКУ"
  EXPECT_EQ(charts.calls.size(), 2u);
  // "+ ВЫБОРКУ": the curve on whatever ChViji shows, the grid by ChKM, then the chart button.
  setCheck(w, "ChViji", 0);
  session.windowOptions.SurvivalOn = 0;
  w.button("CGrafic").click();
  EXPECT_EQ(session.windowOptions.SurvivalOn, 1);
  EXPECT_EQ(w.check("ChViji").value(), 0);
  EXPECT_EQ(session.survival.SurvivalGroupCount, 3);
  EXPECT_EQ(session.survival.KaplanMeierComparisonText, "");
  EXPECT_FALSE(w.label("Tiii").caption().empty());
  EXPECT_TRUE(w.button("ComCLS").isEnabled());
  w.button("ComCLS").click();
  EXPECT_EQ(charts.calls.back(), "draw+show");

  // "Добавить и показать графики": the curve by ChViji, the grid always.
  setCheck(w, "ChKM", 0);
  session.windowOptions.KaplanMeierOn = 0;
  charts.calls.clear();
  w.button("Command25").click();
  EXPECT_EQ(session.windowOptions.SurvivalOn, 0);
  EXPECT_EQ(session.windowOptions.KaplanMeierOn, 1);
  EXPECT_EQ(w.check("ChKM").value(), 0);
  EXPECT_EQ(session.survival.SurvivalGroupCount, 3);
  EXPECT_EQ(session.survival.KaplanMeierColumnCount, 12);
  EXPECT_EQ(charts.calls, (std::vector<std::string>{"open", "option hidden"}));

  // "функция до нуля" and the chart's own option.
  w.check("DoNul").setValue(1);  // acts on its Click
  EXPECT_EQ(session.survival.KaplanMeierToZero, 1);
  setCheck(w, "ChViji", 1);
  w.ChViji_MouseUp();
  EXPECT_EQ(session.windowOptions.SurvivalOn, 1);
  EXPECT_EQ(charts.calls.back(), "option shown");

  // The copy of the groups goes without the keyboard warning.
  dialogs.shown.clear();
  w.button("CCopy").click();
  EXPECT_TRUE(dialogs.texts().empty());
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied.rfind("\tФИО(1)\tt(1)\tпродолж(1)\tФИО(2)", 0), 0u);

  // "Clear history", and "Kaplan-Meier" off clears and hides the next groups.
  w.button("Kcls").click();
  EXPECT_FALSE(w.GridKM().isVisible());
  EXPECT_FALSE(w.FGrid1().isVisible());
  EXPECT_FALSE(w.Labvib(1).isVisible());
  EXPECT_EQ(session.survival.KaplanMeierColumnCount, 0);
  EXPECT_EQ(w.GridKM().cols(), 1);
  w.button("Command11").click();
  EXPECT_EQ(w.GridKM().textMatrix(0, 1), "ФИО(1)");
  EXPECT_TRUE(w.Labvib(1).isVisible());
  setCheck(w, "ChKM", 0);
  w.ChKM_MouseUp();
  EXPECT_EQ(session.windowOptions.KaplanMeierOn, 0);
  EXPECT_EQ(session.survival.SurvivalGroupCount, 0);
  w.button("Command11").click();
  EXPECT_FALSE(w.GridKM().isVisible());
  EXPECT_EQ(session.survival.KaplanMeierColumnCount, 3);

  charts.calls.clear();
  w.Unload();
  EXPECT_EQ(charts.calls, std::vector<std::string>{"unload"});
}

TEST_F(SurvivalPages, TheCrossTableIsBuiltFromBothListsAndCountedAutomaticallyOrOnRequest) {
  base();
  TTBBLL& w = open();
  w.SSTab1().setTab(6);
  ASSERT_TRUE(w.panel(6).isVisible());
  EXPECT_EQ(w.list("List4").List(0), "-");
  // The number parameters are refused in both lists; a refused column pick hides the grid.
  w.list("List4").setListIndex(0);
  w.list("List4").setListIndex(2);
  ASSERT_EQ(w.Gr5().rows(), 5);
  EXPECT_EQ(w.Gr5().textMatrix(1, 0), "А");
  EXPECT_EQ(w.Gr5().textMatrix(3, 0), "ВСЕГО");
  w.list("List3").setListIndex(1);
  EXPECT_FALSE(w.Gr5().isVisible());
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>(2, std::string(stat_tables::kNotQualityPickMessage)));

  // "авторасчет" on: the count follows the column pick.
  setCheck(w, "ChAvto", 1);
  w.list("List3").setListIndex(3);
  ASSERT_TRUE(w.Gr5().isVisible());
  ASSERT_EQ(w.Gr5().cols(), 6);
  EXPECT_EQ(w.Gr5().textMatrix(0, 0), "Группа\\Стадия");
  EXPECT_EQ(w.Gr5().textMatrix(1, 1), "2");
  EXPECT_EQ(w.Gr5().textMatrix(2, 1), "2");
  EXPECT_EQ(w.Gr5().textMatrix(1, 4), "4");
  EXPECT_EQ(w.Gr5().textMatrix(1, 5), "50");
  EXPECT_EQ(w.Gr5().textMatrix(3, 4), "8");
  EXPECT_EQ(w.Gr5().textMatrix(4, 5), "100");
  screenshot(w, "TTBBLL_6_cross");

  // A new row pick empties the column pick; without the automatic count the cells wait for " РАСЧЕТ".
  setCheck(w, "ChAvto", 0);
  w.list("List4").setListIndex(3);
  EXPECT_EQ(w.list("List3").ListIndex(), -1);
  EXPECT_EQ(w.combo("Combo3").ListIndex(), -1);
  EXPECT_EQ(w.Gr5().rows(), 6);
  w.list("List3").setListIndex(2);
  EXPECT_EQ(w.Gr5().textMatrix(0, 1), "А");
  EXPECT_EQ(w.Gr5().textMatrix(1, 1), "");
  select({1, 2, 3});
  w.button("Command1").click();
  EXPECT_EQ(w.Gr5().textMatrix(1, 1), "1");
  EXPECT_EQ(w.Gr5().textMatrix(1, 4), "33,33");
  EXPECT_EQ(w.Gr5().textMatrix(2, 4), "33,33");

  // Help panel.
  w.label("Label45").onClick();
  EXPECT_TRUE(w.namedPanel("Picture1").isVisible());
  w.button("Command7").click();
  EXPECT_FALSE(w.namedPanel("Picture1").isVisible());
}

TEST_F(SurvivalPages, TheTablesCopyWithTheWarningAndExportWithTheirOwnFrames) {
  base();
  TTBBLL& w = open();
  pick(w, "List2", 0);
  pick(w, "List5", 1);
  w.button("Command9").click();
  w.SSTab1().setTab(6);
  w.list("List4").setListIndex(2);
  setCheck(w, "ChAvto", 1);
  w.list("List3").setListIndex(3);
  std::vector<std::string> shown;
  w.setExportHooks([](const std::string& p) { return services::openXlsxSheet(p); },
                   [&](const std::string& p) {
                     shown.push_back(p);
                     return true;
                   });
  w.SSTab1().setTab(5);
  w.button("Cope").click();
  EXPECT_EQ(session.stats.ExportFrameRowExtra, 2);
  EXPECT_EQ(session.stats.ExportWideColumnWidth, 23);
  EXPECT_EQ(session.stats.StatTableTabIndex, 5);
  w.SSTab1().setTab(6);
  w.button("CGr5").click();
  EXPECT_EQ(session.stats.ExportFrameRowExtra, 0);
  EXPECT_EQ(session.stats.ExportFrameColumnExtra, 0);
  EXPECT_EQ(session.stats.ExportWideColumnWidth, 25);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("/FGrid1_"), std::string::npos);
  EXPECT_NE(shown[1].find("/Gr5_"), std::string::npos);

  dialogs.shown.clear();
  w.button("Command17").click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().rfind("Группа\\Стадия\tI\tII\tIII", 0), 0u);
  w.button("Command18").click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().rfind("период наблюдения\t 0 - 12", 0), 0u);
  EXPECT_TRUE(dialogs.texts().empty()) << "a copy asks nothing";
}

}  // namespace survival_window_test
