/*
 * Shows the comparison of two selections in a grid and turns a clicked row into the input of a
 * two-group chart. The numbers come from the session's ComparisonTable, whose first index is the
 * column and second the row, and are written to the grid as text. A click goes the other way:
 * clickRow reads the parameter number from the row's label, twoSelectionChart parses the grid's
 * texts back into numbers, and handOverChart stores them in the session. The chart therefore uses
 * the values as displayed, rounding included.
 */
#include "payments/comparison_rows.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace payments {

namespace {

using model::Cell;

// "Not 0" as the table is read: an empty cell counts as 0.
bool isZero(const Cell& c) { return c.isEmpty() || (c.isNumber() && c.asNumber() == 0); }

std::string cellTextOf(const Cell& c, char sep) {
  if (c.isNumber()) return stats::displayText(c.asNumber(), sep);
  return model::cellText(c, sep);
}

// A place outside the table reads as an empty cell, so a grid larger than the table simply stays
// blank there. The static cell lets the result be a reference in both cases.
const Cell& tableCell(const model::Mat<Cell>& t, int c, int r) {
  static const Cell kEmpty;
  return t.inBounds(c, r) ? t(c, r) : kEmpty;
}

}  // namespace

void ensureComparisonTable(model::Session& s, int rows) {
  services::StatState& st = s.stats;
  // A table that already has both dimensions is kept with its contents, and rows is then ignored;
  // only an unsized one is dimensioned.
  if (st.ComparisonTable.upper1() >= 0 && st.ComparisonTable.upper2() >= 0) return;
  st.ComparisonTable.redim(kComparisonColumnBound, rows);
  st.ComparisonRowCount = rows;
}

bool vibst(const model::Session& s, services::Grid& grid) {
  const int rows = grid.rows(), cols = grid.cols();
  if (cols < 10) return false;
  const model::Mat<Cell>& t = s.stats.ComparisonTable;
  const char sep = s.formats.decimalSeparator;
  // Zero values are skipped below, so without this pass the texts of an earlier comparison would
  // remain. The heading row and column 0, which holds the labels, are left alone.
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c < cols; ++c) grid.setTextMatrix(r, c, {});
  for (int r = 1; r < rows; ++r) {
    const Cell& level = tableCell(t, 1, r);
    // A level of -1 is a marker, not a value, and is shown as a fixed text.
    if (!level.isEmpty())
      grid.setTextMatrix(r, 1, level.isNumber() && level.asNumber() == -1 ? kNoLevelText : cellTextOf(level, sep));
    for (int c = 2; c <= cols - 2; ++c) {
      const Cell& v = tableCell(t, c, r);
      if (!isZero(v)) grid.setTextMatrix(r, c, cellTextOf(v, sep));
    }
    // The last column is written even when it is 0, unlike the columns before it.
    grid.setTextMatrix(r, cols - 1, cellTextOf(tableCell(t, cols - 1, r), sep));
    // The error of the difference shared by the two selections' errors.
    const double d = tableCell(t, 3, r).asNumber(), m1 = tableCell(t, 6, r).asNumber(),
                 m2 = tableCell(t, 9, r).asNumber();
    if (d > 0 && m1 + m2 != 0) {
      // The first error gets its proportional part of d, and the second gets what the text of the
      // first leaves over, so the two shown add up to d. With d = 1, m1 = 1 and m2 = 3 the first
      // is 0.25 and the second 0.75. The test above also rules out a division by zero.
      const std::string e = stats::roundedText(d * m1 / (m1 + m2), 2, sep);
      grid.setTextMatrix(r, 6, e);
      grid.setTextMatrix(r, 9, stats::displayText(d - model::parseNumber(e, sep).value_or(0), sep));
    }
  }
  return true;
}

// Writes table row i into the grid's current row, so the caller selects that row first; the
// current column is moved along and ends on the last one filled. Zeros are written as empty text,
// which clears what stood there, and -1 gives the no-level text in whichever column it occurs.
bool FillComparisonRow(const model::Session& s, services::Grid& grid, int i) {
  if (grid.cols() < kComparisonColumnBound) return false;
  const model::Mat<Cell>& t = s.stats.ComparisonTable;
  const char sep = s.formats.decimalSeparator;
  const int row = grid.row();
  for (int k = 1; k <= kComparisonColumnBound - 1; ++k) {
    grid.setCol(k);
    const Cell& v = tableCell(t, k, i);
    std::string text;
    if (v.isNumber() && v.asNumber() == -1) text = kNoLevelText;
    else if (!isZero(v))
      text = v.isNumber() ? stats::roundedText(v.asNumber(), k == 1 ? 3 : 2, sep) : model::cellText(v, sep);
    grid.setTextMatrix(row, k, text);
  }
  return true;
}

bool COLOR1(services::Grid& grid, int row) {
  // Twelve columns are required because column 11 is coloured. The grid's current cell is moved to
  // each place in turn and stays at column 10 of the row.
  if (grid.cols() < 12 || row < 0 || row >= grid.rows()) return false;
  grid.setRow(row);
  for (const auto& [col, colour] : {std::pair{1, kHighlightTextColour}, std::pair{11, kHighlightTextColour},
                                    std::pair{2, kLightYellow}, std::pair{10, kLightYellow}}) {
    grid.setCol(col);
    grid.setCellBackColor(colour);
  }
  return true;
}

// Takes the number at the start of a label, after any spaces: "12 Height" gives 12. A label
// without one gives 0, which clickRow treats as no parameter.
int rowParameter(const std::string& label) {
  const std::size_t i = label.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  std::size_t end = i;
  if (end < label.size() && (label[end] == '+' || label[end] == '-')) ++end;
  while (end < label.size() && ((label[end] >= '0' && label[end] <= '9') || label[end] == '.')) ++end;
  const std::optional<double> v = model::parseNumber(std::string_view(label).substr(i, end - i), '.');
  // The bound is tested before the conversion, since a double too large for an int has no defined
  // result.
  if (!v || std::fabs(*v) > 1e6) return 0;
  return static_cast<int>(std::nearbyint(*v));
}

std::optional<TwoSelectionChart> twoSelectionChart(const model::Session& s, const services::Grid& grid, int row) {
  if (row < 1 || row >= grid.rows() || grid.cols() < 10) return std::nullopt;
  const model::Base& b = s.base;
  const char sep = s.formats.decimalSeparator;
  // Indexed by grid column, so slots 0 to 3 stay unused. Columns 4 to 6 hold count, mean and error
  // of the first selection and 7 to 9 those of the second, hence the step of 3 per group below.
  std::array<double, 10> v{};
  for (int c = 4; c <= 9; ++c) {
    const std::optional<double> n = model::parseNumber(grid.textMatrix(row, c), sep);
    if (!n) return std::nullopt;
    v[static_cast<std::size_t>(c)] = *n;
  }
  TwoSelectionChart chart;
  chart.param = rowParameter(grid.textMatrix(row, 0));
  chart.name = b.ParamNames.inBounds(chart.param) ? model::cellText(b.ParamNames(chart.param), sep) : std::string();
  const std::string pText = grid.textMatrix(row, 1);
  // Unlike the six values above, this one may be missing: the chart is still made and the groups
  // carry no t.
  const std::optional<double> t = model::parseNumber(grid.textMatrix(row, 2), sep);
  for (int g = 0; g < 2; ++g) {
    ChartGroup& group = chart.groups[static_cast<std::size_t>(g)];
    group.label = "выборка " + std::to_string(g + 1);
    group.count = v[static_cast<std::size_t>(4 + 3 * g)];
    group.mean = v[static_cast<std::size_t>(5 + 3 * g)];
    group.error = v[static_cast<std::size_t>(6 + 3 * g)];
    group.pText = pText;
    group.t = t;
  }
  return chart;
}

void handOverChart(model::Session& s, const TwoSelectionChart& chart) {
  model::Mat<Cell>& in = s.charts.ChartInputTable;
  // The arguments are upper bounds: index 0 holds the parameter's number and name, and 1 and 2
  // hold the groups, each with fields 1 to 7.
  in.redim(2, 7);
  in(0, 0) = Cell::number(chart.param);
  in(0, 1) = Cell::text(chart.name);
  for (int g = 1; g <= 2; ++g) {
    const ChartGroup& group = chart.groups[static_cast<std::size_t>(g - 1)];
    in(g, 1) = Cell::text(group.label);
    in(g, 2) = Cell::number(group.count);
    in(g, 3) = Cell::number(group.mean);
    in(g, 4) = Cell::number(group.error);
    in(g, 5) = Cell::text(group.pText);
    if (group.t) in(g, 6) = Cell::number(*group.t);
    in(g, 7) = Cell::number(group.halfWidth());
  }
  s.stats.ChartParam = static_cast<std::int16_t>(chart.param);
  s.charts.ChartGroupCount = 2;
}

RowClick clickRow(model::Session& s, const services::Grid& grid, int row, bool comparisonFilled) {
  if (row < 1 || row >= grid.rows()) return RowClick::Nothing;
  const int p = rowParameter(grid.textMatrix(row, 0));
  if (p < 1) return RowClick::Nothing;
  const model::Base& b = s.base;
  // The bounds are tested before the type is read. This check also comes before comparisonFilled,
  // so the message appears for a non-numeric parameter even while the comparison is not filled.
  if (!b.ParamTypes.inBounds(p) || p > b.ParamCount || b.ParamTypes(p) != model::ParamType::Number) {
    s.dialogs().message(kNotNumberText);
    return RowClick::NotNumber;
  }
  if (!comparisonFilled) return RowClick::Nothing;
  const std::optional<TwoSelectionChart> chart = twoSelectionChart(s, grid, row);
  if (!chart) return RowClick::Nothing;
  handOverChart(s, *chart);
  return RowClick::Charted;
}

}  // namespace payments
