// The list report, the comparison window and the commands of both selection windows
// offscreen: form code 47, the refill at every activation, the options with their settings
// file, the range labels, the column choice and its SAVE; "1 выборка" and "2 выборка" with the
// comparison window; and every menu item, picture and label of both windows reaching its
// window or command.

#include <gtest/gtest.h>

#include <QApplication>

#include "charts/forms/GST_VIB.h"
#include "selection/forms/SelectionComparison.h"
#include "selection/forms/VIB2_VIBORKA2.h"
#include "selection/two_selections.h"
#include "selection_forms_fixture.h"
#include "services/form_codes.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "services/structure_save.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/video_links.h"
#include "stats/chart_state.h"
#include "stats/stat_tables.h"

namespace selection_window_test {
namespace list_report_window {

using charts::forms::GST_VIB;
using selection::forms::SelectionComparison;
using selection::forms::VIB2_VIBORKA2;

// A window that only shows itself: what the commands open.
class Target : public platform::Form {
 public:
  Target(model::Session& s, std::string name) : Form(s, std::move(name)) {}
};

// Six records with weights 10 to 60 and all three states of kGroup in use, two records each. The
// report, the comparison and the video window are the real forms; the other windows the commands
// open are plain Target forms, enough to tell that a command reached its window.
struct ReportForms : SelectionForms {
  ReportForms() : SelectionForms(6, 12) {}
  void SetUp() override {
    SelectionForms::SetUp();
    windows->registerForm(VIB2_VIBORKA2::ClassName,
                          [](model::Session& s) { return std::make_unique<VIB2_VIBORKA2>(s); });
    windows->registerForm(SelectionComparison::ClassName,
                          [](model::Session& s) { return std::make_unique<SelectionComparison>(s); });
    windows->registerForm(shell::A_VIDEO::ClassName,
                          [](model::Session& s) { return std::make_unique<shell::A_VIDEO>(s); });
    // The lambda copies the pointer, not the loop variable's address, because the factory runs
    // long after the loop. The pointers are to string literals and stay valid.
    for (const char* name : {"TEXsave", "STA_STAT", "TTBBLL", "GRAFIC3", "FAN", "TEXBASE", "Info2", "KR_KA"})
      windows->registerForm(name, [name](model::Session& s) { return std::make_unique<Target>(s, name); });
    for (int r = 1; r <= 6; ++r) {
      base().ValueTable(0, r) = txt("Имя" + std::to_string(r));
      base().ValueTable(kWeight, r) = num(10 * r);
      base().ValueTable(kGroup, r) = num(1 + r % 3);
    }
    // The selection is run before the statistical tables are built, so every test starts with all
    // six records selected.
    selection::RunSelection(session);
    stats::BuildStatisticalTables(session.statTables);
  }
  // False both for a window not loaded and for one loaded but hidden. Pending events are handled
  // first so that a window just opened or closed has settled.
  bool shown(const char* name) {
    QApplication::processEvents();
    platform::Form* f = windows->find(name);
    return f && f->isVisible();
  }
  // Dereferences the result of find unchecked, so the report must have been loaded before, hidden
  // or not.
  VIB2_VIBORKA2& report() { return *static_cast<VIB2_VIBORKA2*>(windows->find(VIB2_VIBORKA2::ClassName)); }
};

TEST_F(ReportForms, Code47OpensTheReportWhichRefillsAtEveryActivation) {
  platform::ShowFormByCode(session, 47);
  ASSERT_TRUE(shown(VIB2_VIBORKA2::ClassName));
  VIB2_VIBORKA2& f = report();
  EXPECT_EQ(f.windowTitle().toStdString(), "ОТЧЕТ - ПО СПИСКУ");
  EXPECT_EQ(f.VGVVV().rows(), 7);
  EXPECT_EQ(f.VGVVV().textMatrix(1, 0), "Имя1");
  EXPECT_EQ(f.Ldiap().caption(), "");
  EXPECT_FALSE(f.DobOpl().isVisible());  // ShowPayments is off
  shot(f, "VIB2_VIBORKA2");

  base().ConditionMatrix(selection::LowBoundColumn, kWeight) = num(40);
  selection::RunSelection(session);
  // Hide and Show keep the same form loaded, so f stays valid and the new rows come from the
  // activation, not from a new window. Weights 40, 50 and 60 plus the header make four rows.
  f.Hide();
  f.Show();
  EXPECT_EQ(f.VGVVV().rows(), 4);
  EXPECT_EQ(f.VGVVV().textMatrix(1, 0), "Имя4");
}

TEST_F(ReportForms, TheOptionsChangeTheTableAndAreKeptInTheSettingsFile) {
  platform::ShowFormByCode(session, 47);
  VIB2_VIBORKA2& f = report();
  {
    // The value is set inside the guard's scope and the handler called after it, so the table is
    // refilled by option_MouseUp with the new value already in place.
    platform::Silently quiet(f.Ch_ID());
    f.Ch_ID().setValue(1);
  }
  f.option_MouseUp(f.Ch_ID());
  EXPECT_EQ(f.VGVVV().textMatrix(2, 0), "2. Имя2");
  EXPECT_EQ(f.VGVVV().colWidth(0), 2400);
  ASSERT_TRUE(settingsExist(VIB2_VIBORKA2::ClassName));
  EXPECT_EQ(settingsLines(VIB2_VIBORKA2::ClassName).at(1).rfind("0,1,0,", 0), 0u);
  {
    platform::Silently quiet(f.Che_NUM());
    f.Che_NUM().setValue(1);
  }
  f.option_MouseUp(f.Che_NUM());
  EXPECT_EQ(f.VGVVV().textMatrix(2, 0), "2.");
  // With both options on, the number takes column 0 and the name moves to column 1, still carrying
  // its own number from Ch_ID.
  EXPECT_EQ(f.VGVVV().textMatrix(2, 1), "2. Имя2");

  // The next opening reads the options back.
  f.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Both options are cleared in the session, so the values of 1 read below can only come from the
  // settings file.
  session.windowOptions.SelectionIdColumn = 0;
  session.windowOptions.SelectionNumberColumn = 0;
  platform::ShowFormByCode(session, 47);
  EXPECT_EQ(report().Ch_ID().value(), 1);
  EXPECT_EQ(report().Che_NUM().value(), 1);
}

TEST_F(ReportForms, TheRangeLabelsTheColumnChoiceAndItsSave) {
  // Set before the window opens; the payment button is then expected once the column choice is
  // shown.
  session.windowOptions.ShowPayments = 1;
  platform::ShowFormByCode(session, 47);
  VIB2_VIBORKA2& f = report();
  f.REDD_Click(1);
  // One heading column and the twelve parameters.
  EXPECT_EQ(f.VGVVV().cols(), 13);
  EXPECT_EQ(f.VGVVV().textMatrix(0, 0), "6-опытов \\ факт 1...12");
  EXPECT_EQ(platform::twipsLeft(f.Mee()), platform::twipsLeft(f.REDD(1)));
  const int wide = platform::twipsWidth(f.VGVVV());
  f.REDD_Click(0);
  EXPECT_NEAR(platform::twipsWidth(f.VGVVV()), wide - 2500, 15);  // whole pixels

  f.Image7_Click();
  EXPECT_TRUE(f.Pic3().isVisible());
  EXPECT_FALSE(f.La2().isVisible());
  EXPECT_TRUE(f.DobOpl().isVisible());
  shot(f, "VIB2_VIBORKA2_columns");
  // Each pick is a row set by hand followed by the handler. After two picks the counter reads 2,
  // and the chosen parameters fill columns 1 and 2.
  for (int p : {kGroup, kWeight}) {
    f.Grid3().setRow(p);
    f.Grid3_MouseUp();
  }
  EXPECT_TRUE(f.La2().isVisible());
  EXPECT_EQ(f.LaN().caption(), "2");
  EXPECT_EQ(f.VGVVV().textMatrix(0, 1), "Группа");
  EXPECT_EQ(f.VGVVV().textMatrix(0, 2), "Вес");
  EXPECT_TRUE(services::structureChanged(session));
  // One click has two effects: the choice panel closes and the save window opens.
  f.La2_Click();
  EXPECT_FALSE(f.Pic3().isVisible());
  EXPECT_TRUE(shown("TEXsave"));

  f.ImE().onClick();
  // Closing by the picture only hides the report, so the form is still registered as loaded.
  EXPECT_FALSE(f.isVisible());
  EXPECT_NE(windows->find(VIB2_VIBORKA2::ClassName), nullptr);
}

TEST_F(ReportForms, TheMainWindowsItemsReachTheirWindowsAndCommands) {
  auto& f = show<selection::forms::VIB2_COM>();
  // Only the count cell is raised, the base still has six records. That is enough to cross the
  // limit of 10 000, which applies to "Таблица выборки" but not to "СПИСОК".
  base().SelectionList(0) = 10001;
  action(f, "СПИСОК")->trigger();  // no limit
  EXPECT_TRUE(shown(VIB2_VIBORKA2::ClassName));
  // The report has to be hidden between commands, otherwise a window left open by one would pass
  // the check of the next.
  report().Hide();
  action(f, "Таблица выборки")->trigger();
  EXPECT_FALSE(shown(VIB2_VIBORKA2::ClassName));
  EXPECT_EQ(dialogs.texts().back(), selection::kTooManyForList);
  // Puts the real count back in place of 10001, so the same item that was refused now opens the
  // report.
  selection::RunSelection(session);
  action(f, "список наличия данных")->trigger();
  EXPECT_TRUE(shown(VIB2_VIBORKA2::ClassName));
  report().Hide();
  action(f, "Таблица выборки")->trigger();
  EXPECT_TRUE(shown(VIB2_VIBORKA2::ClassName));

  action(f, "таблица оплаты")->trigger();
  EXPECT_TRUE(shown("STA_STAT"));
  action(f, "Абсолютное исключение (некондиция)")->trigger();
  EXPECT_TRUE(shown("ISKL"));
  windows->find("ISKL")->Hide();
  f.VIBOiskl()->click();
  EXPECT_TRUE(shown("ISKL"));
  action(f, "СПРАВКА")->trigger();
  EXPECT_TRUE(shown("Info2"));
  EXPECT_EQ(session.help.HelpTopicCode, "VIB");
  action(f, "Операции с качественными подпунктами")->trigger();
  EXPECT_TRUE(f.texKach().isVisible());
  action(f, "(разложить качество как факторы в конец анкеты)")->trigger();
  EXPECT_TRUE(f.INFORMi().isVisible());
  f.decompositionButton("Command5").click();
  EXPECT_TRUE(shown("KR_KA"));
  action(f, "панель настройки")->trigger();
  EXPECT_TRUE(f.PicNastr()->isVisible());
  // Cleared first, so the 1 read afterwards shows that the menu item ran the selection.
  session.selection.SelectionRunFlag = 0;
  action(f, " S E L E C T")->trigger();
  EXPECT_EQ(session.selection.SelectionRunFlag, 1);

  ASSERT_NE(f.LVIDE(), nullptr);
  EXPECT_EQ(f.LVIDE()->caption(), "video");
  // No video comes with the program: the link says so and opens nothing.
  f.LVIDE()->onClick();
  EXPECT_FALSE(shown(shell::A_VIDEO::ClassName));
  EXPECT_EQ(dialogs.texts().back(), shell::kNoVideoText);
  shot(f, "VIB2_COM");
}

// Goes through the analysis menu and then the comparison of two selections. The order matters
// there: a selection must be run before Command4 takes the first one, and Command5 takes the
// second and opens the table. The later steps use the same table and chart windows, so both must
// stay loaded to the end.
TEST_F(ReportForms, TheOldWindowsAnalysisMenuAndItsTwoSelections) {
  auto& f = show<selection::forms::VIB2>();
  const char* targets[] = {"TTBBLL", "GRAFIC3", "FAN", "TEXBASE"};
  for (int i = 0; i < 4; ++i) {
    f.Mnu7(i)->onClick();
    EXPECT_TRUE(shown(targets[i])) << i;
    windows->find(targets[i])->Hide();
  }
  // The three pictures lead to the same windows as the first three menu items, which is why each
  // target is hidden after its check.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(f.img(i), nullptr);
    f.img(i)->onClick();
    EXPECT_TRUE(shown(targets[i])) << i;
    windows->find(targets[i])->Hide();
  }
  ASSERT_NE(f.SSFrame1(), nullptr);
  EXPECT_FALSE(f.SSFrame1()->isVisible());
  f.Mnu7(4)->onClick();
  EXPECT_TRUE(f.SSFrame1()->isVisible());
  shot(f, "VIB2_SSFrame1");
  action(f, "Безусловное исключение")->trigger();
  EXPECT_TRUE(shown("ISKL"));

  // With the flag at 0 no selection counts as run, and Command4 answers with a message instead of
  // taking one.
  session.selection.SelectionRunFlag = 0;
  f.Command4()->click();
  EXPECT_EQ(dialogs.texts().back(), selection::kPressSelect);
  f.VIBO_Click();
  f.Command4()->click();
  // The first selection is all six records; a bound of 30 makes the second records 3 to 6, hence
  // the 6 and 4 in columns 4 and 7.
  base().ConditionMatrix(selection::LowBoundColumn, kWeight) = num(30);
  f.VIBO_Click();
  f.Command5()->click();
  ASSERT_TRUE(shown(SelectionComparison::ClassName));
  auto& table = *static_cast<SelectionComparison*>(windows->find(SelectionComparison::ClassName));
  EXPECT_EQ(table.windowTitle().toStdString(), "достоверность разности групп");
  EXPECT_EQ(table.Grid1().textMatrix(1, 0), " 1.  Вес");
  EXPECT_EQ(table.Grid1().textMatrix(1, 4), "6");
  EXPECT_EQ(table.Grid1().textMatrix(1, 7), "4");
  // Вес: 10..60 against 30..60, errors 7,638 and 6,455 whose difference's error is 10;
  // each selection takes its part of it.
  EXPECT_EQ(table.Grid1().textMatrix(1, 3), "10");
  // 10 × 7,638 / (7,638 + 6,455) gives 5,42, and the remaining 4,58 belongs to the second
  // selection.
  EXPECT_EQ(table.Grid1().textMatrix(1, 6), "5,42");
  EXPECT_EQ(table.Grid1().textMatrix(1, 9), "4,58");
  EXPECT_EQ(table.Grid1().textMatrix(0, 6), "m разн. 1");
  shot(table, "SelectionComparison");
  // A click on Вес hands both selections to the bar chart of two selections; one on a state
  // row hands nothing, one on the quality parameter's row says why.
  ASSERT_EQ(table.Grid1().textMatrix(3, 0).rfind("     -  ", 0), 0u);
  // The number of messages is kept because a click on a state row must add none, and an earlier
  // text would still be the last one.
  const std::size_t messages = dialogs.texts().size();
  table.Grid1().setRow(3);
  table.Grid1_Click();
  EXPECT_EQ(dialogs.texts().size(), messages);
  table.Grid1().setRow(2);
  table.Grid1_Click();
  EXPECT_EQ(dialogs.texts().back(), "Это не числовой параметр");
  // Still 0 after both clicks: neither the state row nor the quality parameter reached the chart's
  // data.
  EXPECT_EQ(session.charts.ChartGroupCount, 0);
  // The chart is opened before any data is handed over, so its empty field below shows that the
  // later text comes from the click.
  windows->registerForm(GST_VIB::ClassName, [](model::Session& s) { return std::make_unique<GST_VIB>(s); });
  ASSERT_TRUE(platform::ShowFormByCode(session, 31));
  auto& chart = *static_cast<GST_VIB*>(windows->find(GST_VIB::ClassName));
  EXPECT_EQ(chart.Gi(1).text(), "");
  table.Grid1().setRow(1);
  table.Grid1_Click();
  EXPECT_EQ(session.charts.ChartGroupCount, 2);
  EXPECT_EQ(session.stats.ChartParam, kWeight);
  EXPECT_DOUBLE_EQ(session.charts.ChartInputTable(1, 2).asNumber(), 6);
  // The first index is the selection; column 2 holds its count, column 3 its mean and column 4 its
  // part of the error. Here the mean is (30 + 40 + 50 + 60) / 4 = 45.
  EXPECT_DOUBLE_EQ(session.charts.ChartInputTable(2, 3).asNumber(), 45);
  // The value handed over has two decimals, as the table shows it; the unrounded part, about
  // 5,4197, would fail this comparison.
  EXPECT_DOUBLE_EQ(session.charts.ChartInputTable(1, 4).asNumber(), 5.42);
  // The chart of two selections, open already, draws them.
  ASSERT_TRUE(shown(GST_VIB::ClassName));
  EXPECT_EQ(chart.GrDo().textMatrix(2, 1), "выборка 2");
  EXPECT_EQ(chart.Gi(1).text(), "выборка 1");

  // The questionnaire changed between the presses: refused, the table as it was.
  base().StateNames(kGroup, 4) = txt("Четвёртая");
  // The first selection was taken when kGroup had three states, so its rows no longer match a
  // questionnaire with four.
  base().StateCounts(kGroup) = 4;
  f.Command5()->click();
  EXPECT_EQ(dialogs.texts().back(), selection::kComparisonChanged);
}

}  // namespace list_report_window
}  // namespace selection_window_test
