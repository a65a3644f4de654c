// The statistics tables' grids are painted by the grid's own painter in their usual setup:
// the basic statistics, the correlation matrix and the group table after their commands,
// with Russian names, coloured cells and numbers too long for their columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "model/base.h"
#include "services/stat_state.h"
#include "shell/forms/window_catalogue.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/grid_painting.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

using model::ParamType::Number;
using model::ParamType::Quality;

struct StatTablesGridPainter : ::testing::Test {
  StatTablesGridPainter() : session(model::Paths(dir.path().string()), &dialogs) {
    std::filesystem::create_directories(session.paths().programFolder());
    session.formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(session.statTables);
    // The windows have to be registered before ShowFormByCode can open one by its code.
    shell::registerWindows(platform::windowsOf(session));
  }
  // Windows are unloaded while the session they belong to still exists. No event loop runs here,
  // so objects waiting for deleteLater are freed by sending their deferred deletes by hand.
  ~StatTablesGridPainter() override {
    platform::windowsOf(session).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Declared before the session because its constructor uses dir and dialogs; they are also
  // destroyed after it.
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session session;
};

TEST_F(StatTablesGridPainter, TheTablesPaintTheirOwnCellsAfterTheirCommands) {
  testing_support::BaseBuilder()
      .counts(6, 3, 3, 1)
      .reserves(5, 2, 1)
      .param(1, "Пол", Quality)
      .states(1, {"муж", "жен"})
      .param(2, "Вес", Number)
      .param(3, "Рост", Number)
      .numbers(1, {1, 1, 1, 2, 2, 2})
      .numbers(2, {338.967, 203.469, 3.1415926, 11.25, 12.5, 1300.75})
      .numbers(3, {150, 162.5, 171, 158, 180.25, 175})
      .build(session);
  model::Base& b = session.base;
  // Entry 0 is the number of selected records; entries 1 to 6 are their numbers.
  b.SelectionList(0) = 6;
  for (int r = 1; r <= 6; ++r) b.SelectionList(r) = r;
  session.loadFlags.BaseLoaded = 1;
  ASSERT_TRUE(platform::ShowFormByCode(session, 14));
  // The cast rests on looking the window up by its own class name, and the dereference on the
  // assert above it.
  auto& w = *static_cast<stat_tables::TTBBLL*>(platform::windowsOf(session).find(stat_tables::TTBBLL::ClassName));
  w.button("Command5").click();
  // At least one grid must have been checked, otherwise a page without a grid would pass.
  EXPECT_GE(testing_support::expectGridsPaintThemselves(w, "the basic statistics"), 1);
  w.SSTab1().setTab(1);
  w.button("Command4").click();
  testing_support::expectGridsPaintThemselves(w, "the correlation matrix");
  w.SSTab1().setTab(2);
  w.list("SG5").setListIndex(0);
  w.SG5_Click();
  // Guards against painting a group table that the click left unfilled.
  ASSERT_GT(w.Gr3().rows(), 2);
  testing_support::expectGridsPaintThemselves(w, "the group table");
  // The other four pages are painted as they open, without running their commands.
  for (int page = 3; page < 7; ++page) {
    w.SSTab1().setTab(page);
    testing_support::expectGridsPaintThemselves(w, "page " + std::to_string(page));
  }
}

}  // namespace
