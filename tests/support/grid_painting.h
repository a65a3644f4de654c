#pragma once
// Whether a window's grids are painted by the grid's own painter in the window's usual
// setup: the window painted as the screen shows it, no body cell of a shown grid is handed
// to the table view, and each shown grid looks pixel for pixel as the view and its delegate
// paint it. With VORTELA_SCREENSHOTS naming a folder, each window painted is saved there as
// a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/flex_grid.h"

namespace testing_support {

// The shown grids of window, each checked; their number.
inline int expectGridsPaintThemselves(QWidget& window, const std::string& what) {
  QApplication::processEvents();
  const QList<platform::FlexGrid*> grids = window.findChildren<platform::FlexGrid*>();
  for (platform::FlexGrid* g : grids) g->resetPaintCounts();
  const QPixmap shot = window.grab();
  EXPECT_FALSE(shot.isNull()) << what;
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS")) {
    std::string name = window.objectName().toStdString() + "_" + what;
    for (char& c : name)
      if (c == ' ' || c == '/') c = '_';
    shot.save(QString::fromStdString(std::string(folder) + "/grids_" + name + ".png"));
  }
  int shown = 0;
  long long painted = 0;
  for (int i = 0; i < grids.size(); ++i) {
    const platform::FlexGrid& g = *grids[i];
    if (!g.isVisibleTo(&window)) continue;
    ++shown;
    painted += g.paintCounts().own;
    EXPECT_EQ(g.paintCounts().view, 0) << what << ": cells of grid " << i << " (" << g.rows() << " x " << g.cols()
                                       << ") handed to the view";
    // Any elision mode but the grid's own leaves the painting to the view.
    platform::FlexGrid& grid = *grids[i];
    const QImage own = grid.grab().toImage();
    grid.setTextElideMode(Qt::ElideRight);
    const QImage view = grid.grab().toImage();
    grid.setTextElideMode(Qt::ElideNone);
    EXPECT_TRUE(own == view) << what << ": grid " << i << " (" << g.rows() << " x " << g.cols()
                             << ") looks otherwise than the view paints it";
  }
  if (shown > 0) { EXPECT_GT(painted, 0) << what << ": no cell painted"; }
  return shown;
}

}  // namespace testing_support
