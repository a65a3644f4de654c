// The significance chart on a real X display: handed over from the statistics tables it
// stands in front of them, takes a Russian group name typed on the Russian layout into its
// table and draws it, and opens again where it was closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "charts/forms/GST_DO.h"
#include "display_fixture.h"
#include "model/base.h"
#include "platform/input.h"
#include "services/stat_state.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stats/chart_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"

namespace {

using charts::forms::GST_DO;

struct BarChartOnDisplay : display_test::ProgramOnDisplay {
  // A session of its own: a quality parameter of three states and a number parameter.
  void startWithGroups() {
    program =
        std::make_unique<model::Session>(model::Paths(root), programDialogs, [] { return display_test::kDisplayNow; });
    model::Session& s = *program;
    s.formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(s.statTables);
    shell::registerWindows(windows());
    testing_support::BaseBuilder()
        .counts(8, 2, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Отделение", model::ParamType::Quality)
        .states(1, {"хирургия", "терапия", "неврология"})
        .param(2, "Вес", model::ParamType::Number)
        .numbers(1, {1, 1, 1, 2, 2, 3, 3, 3})
        .numbers(2, {60, 64, 70, 74, 80, 81, 85, 90})
        .build(s);
    s.base.SelectionList(0) = 8;
    for (int r = 1; r <= 8; ++r) s.base.SelectionList(r) = r;
    s.loadFlags.BaseLoaded = 1;
  }
  GST_DO* chart() { return static_cast<GST_DO*>(windows().find(GST_DO::ClassName)); }
  void handOver() {
    ASSERT_TRUE(platform::ShowFormByCode(session(), 14));
    auto& t = *static_cast<stat_tables::TTBBLL*>(windows().find(stat_tables::TTBBLL::ClassName));
    settle(t);
    t.SSTab1().setTab(2);
    t.list("SG5").setListIndex(0);
    t.SG5_Click();
    t.Gr3().setRow(1);
    t.Gr3_Click();
    ASSERT_NE(chart(), nullptr);
    settle(*chart());
  }
};

TEST_F(BarChartOnDisplay, TheChartTakesARussianNameTypedIntoItsTableAndOpensWhereItWasClosed) {
  startWithGroups();
  handOver();
  ASSERT_FALSE(HasFatalFailure());
  GST_DO& w = *chart();
  EXPECT_TRUE(onScreen(w));
  // In front of the statistics tables, which handed it the block.
  EXPECT_TRUE(w.isActiveWindow());

  // The second group's name, typed in place over the grid's cell on the Russian layout.
  platform::FlexGrid& grid = w.GrDo();
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(1, 0));  // row 2, column 1
  display_test::runPendingEvents();
  testing_support::typeOnX11(grid, QStringLiteral("Т"));
  QLineEdit* editor = nullptr;
  ASSERT_TRUE(display_test::waitFor([&] {
    return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr;
  })) << "no editor opened over the cell";
  testing_support::typeOnX11(*editor, QStringLiteral("ерапия ёж"));
  testing_support::type(*editor, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ_SOON(session().charts.DiffChartGrid(2, 1), "Терапия ёж");
  w.CRUN_Click();
  EXPECT_EQ(w.Gi(2).text(), "Терапия ёж");

  // Closed and opened again: the same place.
  const QRect before = w.frameGeometry();
  w.close();
  ASSERT_TRUE(display_test::waitFor([&] { return chart() == nullptr; })) << "the chart did not close";
  ASSERT_TRUE(platform::ShowFormByCode(session(), 26));
  settle(*chart());
  EXPECT_EQ(chart()->frameGeometry().topLeft(), before.topLeft());
  EXPECT_TRUE(onScreen(*chart()));
}

}  // namespace
