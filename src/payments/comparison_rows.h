#pragma once
// The shared table of two-selection comparisons (ComparisonTable: the level reached, the
// statistic, the error of the difference, then the count, mean and error of each selection)
// written into a grid, and a grid row of such numbers handed to the bar chart of two
// selections: the chart's input of groups 0..2 by items 0..7, group 0 the parameter, groups
// 1 and 2 the selections.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"
#include "services/grid.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace payments {

inline constexpr int kComparisonColumnBound = 13;
inline constexpr const char* kNotNumberText = "Это не числовой параметр";
inline constexpr const char* kNoLevelText = "нет";
// The form code of the bar chart of two selections.
inline constexpr int kTwoSelectionChartCode = 31;
// The light yellow of COLOR1, as &HBBGGRR.
inline constexpr std::uint32_t kLightYellow = 0xC0FFFFu;
inline constexpr std::uint32_t kHighlightTextColour = 0x8000000Eu;

// The payment windows' ComparisonTable: made empty with columns 0..13 and rows 0..rows
// only when there is none, so that a comparison under way is kept.
void ensureComparisonTable(model::Session& s, int rows);

// vibst: rows 1.. of the grid from rows 1.. of ComparisonTable; columns 6 and 9 then share
// column 3 by the two errors. False, with nothing written, on a grid of fewer than 10
// columns.
bool vibst(const model::Session& s, services::Grid& grid);
// FillComparisonRow: row i of the table into the grid's current row, columns
// 1..kComparisonColumnBound - 1 ("нет" for -1, empty for 0, 3 decimals in column 1, else 2).
// False on a narrower grid.
bool FillComparisonRow(const model::Session& s, services::Grid& grid, int i);
// COLOR1: columns 1 and 11 of the row in the highlight-text colour, 2 and 10 light yellow.
// False on a grid of fewer than 12 columns.
bool COLOR1(services::Grid& grid, int row);

// The bar chart input of two selections (layout B).
struct ChartGroup {
  std::string label;
  double count = 0, mean = 0, error = 0;
  std::string pText;
  std::optional<double> t;
  double halfWidth() const { return t.value_or(0) * error; }
};
struct TwoSelectionChart {
  int param = 0;
  std::string name;
  std::array<ChartGroup, 2> groups;
};

// The number a label begins with (blanks skipped), to the nearest whole number; 0 for none.
int rowParameter(const std::string& label);

// The chart of a grid row that vibst filled: columns 4..9 must hold the counts, means and
// errors of both selections as numbers; otherwise nothing.
std::optional<TwoSelectionChart> twoSelectionChart(const model::Session& s, const services::Grid& grid, int row);
// ChartInputTable (groups 0..2, items 0..7), ChartParam and ChartGroupCount from the chart.
void handOverChart(model::Session& s, const TwoSelectionChart& chart);

enum class RowClick { Nothing, NotNumber, Charted };
// A click on a row: nothing for a row that names no parameter; "Это не числовой параметр"
// for one that is not a number parameter; the chart handed over when comparisonFilled and
// the row holds two selections' numbers (the caller then opens kTwoSelectionChartCode).
RowClick clickRow(model::Session& s, const services::Grid& grid, int row, bool comparisonFilled);

}  // namespace payments
