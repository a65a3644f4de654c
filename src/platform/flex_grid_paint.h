#pragma once
// What the grid's painter keeps from one paint to the next, so that painting a cell
// allocates nothing: the measures of the grid's font and the buffers a paint fills.

#include <QString>
#include <memory>
#include <vector>

#include "platform/cell_text.h"
#include "platform/flex_grid.h"

namespace platform {

struct FlexGrid::PaintState {
  std::unique_ptr<CellTextMetrics> metrics;  // of the grid's font
  QString text;                              // of the cell being painted
  struct ColumnPlace {
    int col, x, width;
  };
  std::vector<ColumnPlace> columns,
      row;                    // the columns being painted; those of a row still to paint
  std::vector<bool> painted;  // the visible cells painted, when the region has several parts
  std::vector<bool> filled;   // the row's cells whose background is filled
};

}  // namespace platform
