// The table window's grids are painted by the grid's own painter in their usual setup: on the
// fixture base, at the window's own column count and at 30 columns, scrolled, focused.
#include <gtest/gtest.h>

#include <QApplication>

#include "model/base_loading.h"
#include "shell/forms/window_catalogue.h"
#include "support/grid_painting.h"
#include "texbase_fixture.h"

namespace {

struct TexbaseGridPainter : ::testing::Test, table_test::TexbaseFixture {};

TEST_F(TexbaseGridPainter, EveryGridOfTheTableWindowPaintsItsOwnCells) {
  openFixtureBase();
  ASSERT_EQ(s.storage.ReadFailed, 0);
  platform::ShowFormByCode(s, 45);
  QApplication::processEvents();
  table::TEXBASE* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_GE(testing_support::expectGridsPaintThemselves(*w, "opened"), 3);
  // The current cell framed in the focused grid, a block selected.
  w->activateWindow();
  w->Grid1().setFocus();
  {
    platform::Silently quiet(w->Grid1());
    w->Grid1().setRow(1);
    w->Grid1().setCol(2);
  }
  testing_support::expectGridsPaintThemselves(*w, "the current cell focused");
  {
    platform::Silently quiet(w->Grid1());
    w->Grid1().setRowSel(w->Grid1().rows() - 1);
    w->Grid1().setColSel(w->Grid1().cols() - 1);
  }
  testing_support::expectGridsPaintThemselves(*w, "a block selected");
  w->HScroll2().setValue(30);
  testing_support::expectGridsPaintThemselves(*w, "30 columns");
  w->HScroll2().setValue(200);
  testing_support::expectGridsPaintThemselves(*w, "200 columns");
}

}  // namespace
