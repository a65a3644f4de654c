// The selection windows' grids are painted by the grid's own painter in their usual setup,
// before and after a selection.
#include <gtest/gtest.h>

#include <QApplication>

#include "selection_forms_fixture.h"
#include "support/grid_painting.h"

namespace selection_window_test {
namespace {

struct SelectionGridPainter : SelectionForms {
  SelectionGridPainter() : SelectionForms(45, 30) {}
};

TEST_F(SelectionGridPainter, TheSelectionWindowsGridsPaintTheirOwnCells) {
  session.windowOptions.ShowCounts = 1;
  auto& main = show<selection::forms::VIB2_COM>();
  testing_support::expectGridsPaintThemselves(main, "VIB2_COM opened");
  main.VIBO_Click();
  testing_support::expectGridsPaintThemselves(main, "VIB2_COM after a selection");
  auto& old = show<selection::forms::VIB2>();
  old.run([&] { old.state().L_OK_Click(); });
  old.VIBO_Click();
  testing_support::expectGridsPaintThemselves(old, "VIB2 after a selection");
}

}  // namespace
}  // namespace selection_window_test
