/*
 * Copies a table of critical values into a grid and works out the grid's size and column width
 * from the window's.
 */
#include "charts/stat_table_window.h"

#include <algorithm>

namespace charts {

void FillStatTableGrid(services::Grid& grid, const model::CriticalValueTable& table) {
  grid.setCols(table.cols);
  grid.setRows(table.rows);
  // A single-row or single-column table gets no header setting, which leaves its cells as ordinary
  // ones.
  if (table.rows > 1) grid.setFixedRows(1);
  if (table.cols > 1) grid.setFixedCols(1);
  for (int r = 0; r < table.rows; ++r)
    for (int c = 0; c < table.cols; ++c) grid.setTextMatrix(r, c, table.at(r, c));
}

std::optional<StatTableLayout> statTableLayout(int windowWidth, int windowHeight, int columns,
                                               bool minimisedOrMaximised) {
  if (minimisedOrMaximised || windowWidth < 500 || windowHeight < 2000) return std::nullopt;
  StatTableLayout l;
  l.width = windowWidth - 500;
  l.height = windowHeight - 2000;
  // Whole-number division: 16 columns in 17000 twips get 1000 each; in 8000 they would get 470 and
  // are raised to 700.
  l.columnWidth = std::max(kStatTableMinColumn, windowWidth / (columns + 1));
  return l;
}

}  // namespace charts
