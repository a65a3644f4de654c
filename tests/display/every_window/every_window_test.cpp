// Every window opened in turn as its callers open it and looked at as a whole, and the criteria
// board opened beside the statistics tables, on a real screen under a window manager.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <cstdlib>

#include "every_window/every_window_walk.h"
#include "platform/units.h"
#include "rfa/forms/FAN.h"
#include "rfa/state.h"
#include "rfa_views/forms/GST_FAN.h"
#include "stats/number_forms.h"
#include "shell/forms/DOCKA.h"
#include "stat_tables/forms/TTBBLL.h"

namespace {

using every_window_walk::EveryWindowOnTheScreen;

// Each window opened as its callers open it, looked at, then its main command run and looked
// at again: every finding of `look` is a fault.
TEST_F(EveryWindowOnTheScreen, EachWindowShowsWholeOnTheScreen) {
  start();
  ASSERT_FALSE(HasFatalFailure());
  walk([](const std::string& name, platform::Form& w) { return check(name, w); });
}

// The comparison of two groups keeps the columns of its table as the page lays them out,
// whatever the comparison writes into them: the parameter's name, the headings and the
// figures stay in sight.
TEST_F(EveryWindowOnTheScreen, TheComparisonOfTwoGroupsKeepsItsColumns) {
  start();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(platform::ShowFormByCode(session(), 14));
  auto& tables = *static_cast<stat_tables::TTBBLL*>(windows().find(stat_tables::TTBBLL::ClassName));
  settle(tables);
  tables.SSTab1().setTab(4);
  platform::FlexGrid& g = tables.FxGrid5();
  for (const auto& [index, group] : {std::pair{0, "Cgrup1"}, {1, "Cgrup2"}}) {
    tables.list("DostR").setListIndex(index);
    tables.DostR_Click();
    tables.button(group).click();
  }
  settle(tables);
  for (const auto& [col, width] :
       {std::pair{0, 500}, {1, 3000}, {2, 700}, {3, 1000}, {4, 1000}, {8, 1200}, {9, 2000}, {10, 2000}}) {
    EXPECT_EQ(g.colWidth(col), width) << col;
    EXPECT_EQ(g.shownColWidth(col), platform::twipsToPixels(width)) << col;
  }
  // The name's column in sight at the table's left, next to the numbers of the rows.
  EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
  EXPECT_EQ(g.columnViewportPosition(0), 0);
  EXPECT_EQ(g.columnWidth(0), platform::twipsToPixels(3000));
  EXPECT_EQ(g.textMatrix(1, 1), "1.Рост");
}

// A fit on the days followed, then Рост chosen in the criterion list without a new fit: the
// weights' chart opened after shows the fit's range under the name of the criterion it
// belongs to.
TEST_F(EveryWindowOnTheScreen, TheWeightsChartNamesTheCriterionOfItsFit) {
  start();
  ASSERT_FALSE(HasFatalFailure());
  auto* fan = static_cast<rfa::forms::FAN*>(open(rfa::forms::FAN::ClassName));
  ASSERT_NE(fan, nullptr);
  settle(*fan);
  const auto choose = [&](const std::string& name) {
    for (int i = 0; i < fan->FlexKrit2().ListCount(); ++i)
      if (fan->FlexKrit2().List(i).find(name) != std::string::npos) fan->FlexKrit2().setListIndex(i);
    display_test::runPendingEvents();
  };
  display_test::fitFirstCriterionOverParametersTwoAndThree(*fan);
  choose("Время");
  fan->Command3D1_Click();
  ASSERT_TRUE(session().rfa.FitComplete);
  const std::string range =
      "( max = " + stats::displayText(session().rfa.CriterionMax, session().formats.decimalSeparator) + " )";
  choose("Рост");
  ASSERT_EQ(session().rfa.CriterionParam, 1);
  fan->KGST_Click();
  display_test::runPendingEvents();
  auto* chart = static_cast<rfa_views::forms::GST_FAN*>(windows().find(rfa_views::forms::GST_FAN::ClassName));
  ASSERT_NE(chart, nullptr);
  settle(*chart);
  shot(*chart, "GST_FAN_after_another_criterion");
  EXPECT_EQ(chart->textBox("Tu2").text(), "Время " + range);
}

// The criteria board opens beside the statistics tables the first time too, 2500 twips below
// and 2000 right of their top left corner, where the window manager leaves it; where the
// screen's bottom would cut it there, it stands whole on the screen, its frame at the bottom.
TEST_F(EveryWindowOnTheScreen, TheCriteriaBoardOpensBesideTheStatisticsTables) {
  start();
  ASSERT_FALSE(HasFatalFailure());
  // A screen that cannot hold the board's own 15300 × 12500 twips lays it out to itself, and
  // the board, resized so, keeps to its own place as after every resize.
  if (QGuiApplication::primaryScreen()->availableGeometry().height() < 900)
    GTEST_SKIP() << "the board is taller than this screen";
  ASSERT_TRUE(platform::ShowFormByCode(session(), 14));
  auto& tables = *static_cast<stat_tables::TTBBLL*>(windows().find(stat_tables::TTBBLL::ClassName));
  settle(tables);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Opened where the tables stand, then again with the tables lower, where the screen's bottom
  // takes the board further up from its place beside them.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    if (opening == 1) {
      tables.setTop(tables.Top() + 1500);
      settle(tables);
    }
    tables.label("cpravR").onClick();
    auto* board = static_cast<shell::DOCKA*>(windows().find(shell::DOCKA::ClassName));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->isVisible());
    settle(*board);
    EXPECT_TRUE(screen.contains(board->frameGeometry()));
    EXPECT_NEAR(board->Left(), tables.Left() + 2000, 30);
    if (std::abs(board->Top() - (tables.Top() + 2500)) > 30) {
      EXPECT_NEAR(board->frameGeometry().bottom(), screen.bottom(), 2);
    }
    // The window manager's word on the board's place can come late on a busy machine: a move
    // from it after the showing, to about where the board stands, is no drag. (Last, as the
    // test's own move leaves the window manager's frame of the board askew.)
    if (opening == 1) {
      ASSERT_TRUE(display_test::windowManagerCaughtUp());
      const QPoint at = board->pos();
      display_test::xdo({QStringLiteral("windowmove"), QString::number(board->winId()), QString::number(at.x() + 1),
                         QString::number(at.y())});
      ASSERT_TRUE(display_test::waitFor([&] { return board->pos() != at; }))
          << "the window manager did not move the board";
      settle(*board);
      EXPECT_NEAR(board->Left(), tables.Left() + 2000, 30);
      EXPECT_TRUE(screen.contains(board->frameGeometry()));
    }
    tables.label("cpravR").onClick();  // and closed again
    EXPECT_FALSE(board->isVisible());
  }
}

}  // namespace
