#pragma once
// Filling a grid up to ten neighbouring columns at a time, so that a table's layout reads
// as one line per row or per property. Value k applies to column first + k - 1.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "services/grid.h"

namespace services {

// A cell value for GridSetRow: a text, or a whole number written as its text (callers
// format fractions with the locale's separator). An empty text leaves its cell as it was.
struct GridValue {
  GridValue() = default;
  GridValue(const char* t) : text(t) {}             // NOLINT: values are written inline
  GridValue(std::string t) : text(std::move(t)) {}  // NOLINT
  GridValue(int v);                                 // NOLINT
  std::string text;
};

// Grows the grid to hold row (never shrinks it), then writes each non-empty value.
void GridSetRow(int first, Grid& grid, int row, std::initializer_list<GridValue> values);
// Set the column property for each value above -1; a column beyond the grid, or one the
// grid refuses, is skipped silently.
void GridSetColWidths(int first, Grid& grid, std::initializer_list<int> widths);
void GridSetColAlignment(int first, Grid& grid, std::initializer_list<int> codes);
void GridSetFixedAlignment(int first, Grid& grid, std::initializer_list<int> codes);
// Moves the current cell to row and colours the cells whose colour is above 0 (so black
// cannot be set here); it leaves the current cell at the last coloured one. Errors reach
// the caller.
void GridSetCellColours(int first, Grid& grid, int row, std::initializer_list<std::int64_t> colours);

}  // namespace services
