#pragma once
// A table of texts shown in a window's grid, its row 0 the fixed header.

#include "rfa/state.h"
#include "platform/flex_grid.h"

namespace rfa_views::forms {

// The grid takes the table's texts, at least minRows by minCols cells, without raising events.
void ShowTextGrid(platform::FlexGrid& grid, const model::TextGrid& table, int minRows, int minCols);

}  // namespace rfa_views::forms
