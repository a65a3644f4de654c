#pragma once
// How a bar chart gets its data: the producer fills the shared chart input table and its
// companions, opens the chart window by its form code and has it draw. The significance
// chart draws from its grid, which the producer fills from the table and the user may edit,
// and reads the grid back into the table; the chart of two selections copies the table
// into its grid. Both sum the groups' sizes into ChartTotalCount.

#include <cstdint>

#include "model/arrays.h"
#include "model/cell.h"
#include "model/text_grid.h"

namespace model {
class Session;
}

namespace charts {

inline constexpr int kGroupChartCode = 26;
inline constexpr int kTwoSelectionChartCode = 31;

// The chart windows as a hand-over reaches them: opened by their form code, and drawn.
class ChartWindows {
 public:
  virtual ~ChartWindows() = default;
  virtual void show(int code) = 0;
  // CRUN_Click of the chart window of that code.
  virtual void draw(int code) = 0;
};

// The grid as the table: as many rows and columns, every cell's text (a number in the
// system's form, nothing for an empty cell).
void TableToGrid(const model::Mat<model::Cell>& table, model::TextGrid& grid, char decimalSeparator);
// The grid read back into the table: the grid gets the table's columns and keeps its rows,
// and every cell goes in as a number when its text is one, as text when it has any, else
// empty. The table grows to hold the grid's rows. Nothing happens to a table no producer
// has dimensioned.
void GridToTable(model::TextGrid& grid, model::Mat<model::Cell>& table);
// The sum of the sizes (column 2) of groups 1..groups, an empty or textual size counting 0;
// to a 32-bit integer after each addition.
std::int32_t SumOfSizes(const model::Mat<model::Cell>& table, int groups);

// The significance chart once the group table has filled layout A of the table, the chart's
// grid and ChartSizeAdjust (stat_tables::takeGroupBlock): the window opened, the level 0.05
// handed over with column 10, and the chart drawn.
void HandOverGroupChart(model::Session& s, ChartWindows& windows);
// The significance chart opened alone (the statistics tables' GRAF): nothing handed over.
void OpenGroupChart(ChartWindows& windows);
// The chart of two selections once a payment window has filled layout B: opened and drawn.
void HandOverTwoSelectionChart(ChartWindows& windows);

}  // namespace charts
