/*
 * Applies a list of values to consecutive grid columns, the first value going to column first.
 * Texts, widths and alignments skip columns outside the grid and carry on after a failed step,
 * while colours go through the current cell and let exceptions reach the caller.
 */
#include "services/grid_helpers.h"

#include <exception>

namespace services {

// A 0 becomes the text "0" and is written, unlike an empty text, which GridSetRow skips.
GridValue::GridValue(int v) : text(std::to_string(v)) {}

namespace {

// Steps of these helpers fail alone: the next column is still set.
template <class F>
void tryStep(F&& f) {
  try {
    f();
  } catch (const std::exception&) {}
}

// A negative value leaves its column alone but still uses up a position: from column 1, the widths
// 600, -1, 0 set column 1, skip column 2 and hide column 3.
template <class Setter>
void setColumns(int first, Grid& grid, std::initializer_list<int> values, Setter set) {
  int col = first;
  for (int v : values) {
    if (v > -1 && col >= 0 && col < grid.cols()) tryStep([&] { set(col, v); });
    ++col;
  }
}

}  // namespace

void GridSetRow(int first, Grid& grid, int row, std::initializer_list<GridValue> values) {
  // Rows are added before the bounds check below, so writing row 7 of a five-row grid first makes
  // it eight rows. If growing fails, that check skips every value.
  tryStep([&] {
    if (row > grid.rows() - 1) grid.setRows(row + 1);
  });
  int col = first;
  for (const auto& v : values) {
    if (!v.text.empty() && col >= 0 && col < grid.cols() && row >= 0 && row < grid.rows()) {
      tryStep([&] { grid.setTextMatrix(row, col, v.text); });
    }
    ++col;
  }
}

void GridSetColWidths(int first, Grid& grid, std::initializer_list<int> widths) {
  setColumns(first, grid, widths, [&](int c, int v) { grid.setColWidth(c, v); });
}

void GridSetColAlignment(int first, Grid& grid, std::initializer_list<int> codes) {
  setColumns(first, grid, codes, [&](int c, int v) { grid.setColAlignment(c, v); });
}

void GridSetFixedAlignment(int first, Grid& grid, std::initializer_list<int> codes) {
  setColumns(first, grid, codes, [&](int c, int v) { grid.setFixedAlignment(c, v); });
}

void GridSetCellColours(int first, Grid& grid, int row, std::initializer_list<std::int64_t> colours) {
  // Colouring works on the current cell, so the row and column must be set first; the grid's
  // current cell stays where the last colour was put.
  grid.setRow(row);
  int col = first;
  for (auto v : colours) {
    if (v > 0) {
      grid.setCol(col);
      grid.setCellBackColor(static_cast<std::uint32_t>(v));
    }
    ++col;
  }
}

}  // namespace services
