/*
 * Moves chart data between the shared table and the editable grid, adds up group sizes, and opens
 * and draws the chart windows by their codes. The difference chart reads its grid back with
 * GridToTable before summing.
 */
#include "charts/chart_input.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace charts {

void TableToGrid(const model::Mat<model::Cell>& table, model::TextGrid& grid, char decimalSeparator) {
  const int rows = table.upper1() + 1;
  const int cols = table.upper2() + 1;
  // Starting from a fresh grid leaves the cells skipped below blank.
  grid = {};
  grid.resize(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const model::Cell& cell = table(r, c);
      if (cell.isEmpty()) continue;
      grid(r, c) = cell.isNumber() ? stats::displayText(cell.asNumber(), decimalSeparator)
                                   : model::cellText(cell, decimalSeparator);
    }
}

void GridToTable(model::TextGrid& grid, model::Mat<model::Cell>& table) {
  if (table.upper2() < 0) return;
  const int cols = table.upper2() + 1;
  grid.resize(grid.rows(), cols);
  // The table grows but does not shrink: rows past the grid keep their values, so readers must
  // stop at the grid's row count.
  if (grid.rows() > table.upper1() + 1) table.redimPreserve(grid.rows() - 1, table.upper2());
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < cols; ++c) {
      const std::string& text = grid(r, c);
      if (text.empty()) {
        table(r, c) = model::Cell();
      } else if (const auto v = model::parseNumberPointOrComma(text); v && std::isfinite(*v)) {
        table(r, c) = model::Cell::number(*v);
      } else {
        table(r, c) = model::Cell::text(text);
      }
    }
}

// Rounds after each addition, so three sizes of 0.4 give 0, not 1. The limit of 2.0e9 keeps the
// final cast within 32 bits.
std::int32_t SumOfSizes(const model::Mat<model::Cell>& table, int groups) {
  double total = 0;
  for (int g = 1; g <= groups && table.inBounds(g, 2); ++g) {
    const model::Cell& n = table(g, 2);
    if (n.isNumber() && std::isfinite(n.asNumber()))
      total = std::nearbyint(std::clamp(total + n.asNumber(), -2.0e9, 2.0e9));
  }
  return static_cast<std::int32_t>(total);
}

void HandOverGroupChart(model::Session& s, ChartWindows& windows) {
  stats::ChartState& c = s.charts;
  windows.show(kGroupChartCode);
  // Set before the draw, because DrawDifferenceChart takes a positive level over and resets it to
  // 0.
  c.PendingStudentLevel = 0.05f;
  s.stats.StudentColumn = 10;
  windows.draw(kGroupChartCode);
}

void OpenGroupChart(ChartWindows& windows) { windows.show(kGroupChartCode); }

void HandOverTwoSelectionChart(ChartWindows& windows) {
  windows.show(kTwoSelectionChartCode);
  windows.draw(kTwoSelectionChartCode);
}

}  // namespace charts
