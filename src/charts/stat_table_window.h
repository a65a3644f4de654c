#pragma once
// The window of the statistical tables: a caller's table of critical values (Student's t at
// its fifteen levels, Fisher's F at 0.05 or 0.01) put into the window's grid under its
// caption, and the grid's place and column widths as the window's size gives them.

#include <optional>

#include "model/stat_chart_links.h"
#include "services/grid.h"

namespace charts {

// The caller's part: the grid's columns and rows and every cell's text, with one fixed row
// and one fixed column for the table's headers.
void FillStatTableGrid(services::Grid& grid, const model::CriticalValueTable& table);

struct StatTableLayout {
  int left = 100, top = 600, width = 0, height = 0;  // the grid, twips
  int columnWidth = 0;                               // every column's
};

inline constexpr int kStatTableMinColumn = 700;

// The Resize: the grid fills the window below its caption, and each of its columns gets the
// window's width shared among them and one more, at least 700 twips. Nothing is placed
// while the window is minimised or maximised, or too small for the grid (below 500 twips
// wide or 2000 high).
std::optional<StatTableLayout> statTableLayout(int windowWidth, int windowHeight, int columns,
                                               bool minimisedOrMaximised);

}  // namespace charts
