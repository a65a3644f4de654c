/*
 * Copies a table of texts into a grid, keeping at least the size asked for.
 */
#include "rfa_views/forms/table_fill.h"

#include <algorithm>

namespace rfa_views::forms {

void ShowTextGrid(platform::FlexGrid& grid, const model::TextGrid& table, int minRows, int minCols) {
  platform::Silently quiet(grid);
  grid.setRows(std::max(minRows, table.rows()));
  grid.setCols(std::max(minCols, table.cols()));
  // A grid of one row gets no fixed header, so that row stays an ordinary one.
  grid.setFixedRows(grid.rows() > 1 ? 1 : 0);
  grid.setFixedCols(0);
  for (int r = 0; r < table.rows(); ++r)
    for (int c = 0; c < table.cols(); ++c) grid.setTextMatrix(r, c, table(r, c));
}

}  // namespace rfa_views::forms
