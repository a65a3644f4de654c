/*
 * Builds the table of number parameters split by the states of the chart parameter, and hands one
 * block of it to the charts. buildGroupTable sorts the selected records by state, then writes per
 * parameter a header row and one row for each of the S states; significance texts follow from
 * column 8 on, and hiding and rounding come last. Here only header rows get a text in column 0,
 * and hideEmptyRows and takeGroupBlock recognise a block by it. takeGroupBlock reads the grid's
 * texts back, so it needs a built grid and an unchanged ChartParam.
 */
#include "stat_tables/group_table.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/number_text.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/describe.h"
#include "stats/moments.h"
#include "stats/number_forms.h"
#include "stats/table_texts.h"

namespace stat_tables {
namespace {

using services::GridAlign::CenterCenter;
using services::GridAlign::LeftCenter;

constexpr std::array<std::string_view, 6> kGroupLabels = {"n", "M", "ско", "m", "t(0,05)", "m * t(0,05)"};

// A cell that holds a number gives an empty text here, unlike nameOf in the frame, which formats
// it.
std::string textOf(const model::Cell& c) { return c.isText() ? std::string(c.textView()) : std::string(); }

// A chart parameter out of range or a negative count gives 0 states; the table then has header
// rows only.
int stateCount(const model::Session& s) {
  const model::Base& b = s.base;
  const int q = s.stats.ChartParam;
  return b.StateCounts.inBounds(q) ? std::max<int>(b.StateCounts(q), 0) : 0;
}

std::string stateName(const model::Base& b, int q, int i) {
  if (q < 0 || q > b.StateNames.upper1() || i > b.StateNames.upper2()) return {};
  return textOf(b.StateNames(q, i));
}

// The colour is set through the current cell, so this moves it and leaves it in the last column of
// the row.
void colourHeaderRow(services::Grid& g, int row) {
  for (int c = 0; c < g.cols(); ++c) {
    g.setRow(row);
    g.setCol(c);
    g.setCellBackColor(c >= 2 ? kGroupHeaderBack : 0xFFFFFF);
  }
}

// Rows without a significance text get the height 0; a block none of whose groups kept a
// row loses its parameter row as well.
void hideEmptyRows(services::Grid& g) {
  const int shown = g.rows() > 0 ? g.rowHeight(0) : 0;
  // Starts as true so that the first header, which has no block before it, hides nothing.
  bool kept = true;
  int header = 1;
  for (int r = 1; r < g.rows(); ++r) {
    // Each row gets its height back first, so a row hidden by an earlier pass reappears once it
    // has a text.
    g.setRowHeight(r, shown);
    // A new header closes the block before it. With S = 2 and no text in rows 2 and 3, both are
    // already hidden when row 4 is reached, and row 1 then follows them.
    if (!g.textMatrix(r, 0).empty()) {
      if (!kept) g.setRowHeight(header, 0);
      header = r;
      kept = false;
      continue;
    }
    bool any = false;
    for (int c = 8; c < g.cols() && !any; ++c) any = !g.textMatrix(r, c).empty();
    if (any) kept = true;
    else g.setRowHeight(r, 0);
  }
  // The last block has no header after it, so it is judged here.
  if (!kept && g.rows() > 1) g.setRowHeight(header, 0);
}

void roundColumns(services::Grid& g, int decimals, char sep) {
  for (int r = 1; r < g.rows(); ++r)
    for (int c = 3; c <= 7 && c < g.cols(); ++c) {
      // The shown text is read back and rounded; one that doesn't parse as a number stays as it
      // is. The counts in column 2 are left out.
      const std::string t = g.textMatrix(r, c);
      if (t.empty()) continue;
      if (const auto v = model::parseNumberPointOrComma(t))
        g.setTextMatrix(r, c, stats::roundedText(*v, decimals, sep));
    }
}

}  // namespace

void setPColumnWidths(const model::Session& s, services::Grid& gr3) {
  for (int c = 8; c < gr3.cols(); ++c) gr3.setColWidth(c, s.windowOptions.PColumnWidth);
}

// Changes only the stored width; setPColumnWidths has to follow for the grid to show it.
void stepPColumnWidth(model::Session& s, PWidthStep step) {
  std::int16_t& w = s.windowOptions.PColumnWidth;
  switch (step) {
    case PWidthStep::Narrower:
      if (w > kMinPColumnWidth) w = static_cast<std::int16_t>(w - kMinPColumnWidth);
      break;
    case PWidthStep::Wider:
      // Tested before adding, so the 16-bit value can't overflow; a step that would pass 32767 is
      // ignored.
      if (w <= 32767 - kMinPColumnWidth) w = static_cast<std::int16_t>(w + kMinPColumnWidth);
      break;
    case PWidthStep::Widest: w = 6500; break;
    case PWidthStep::Narrow: w = 1400; break;
  }
}

void buildGroupTable(model::Session& s, services::Grid& gr3) {
  model::Base& b = s.base;
  services::StatState& st = s.stats;
  model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  s.shell().setBusyPointer(true);

  const int q = st.ChartParam;
  const int S = stateCount(s);
  // Shrinks to one row before growing, so the table starts from a single cleared header. With S =
  // 3 there are 11 columns: 0 to 7 for number, name and statistics, 8 to 10 for the states.
  gr3.setRows(1);
  gr3.setCols(2);
  for (int c = 0; c < 2; ++c) gr3.setTextMatrix(0, c, {});
  gr3.setCols(S + 8);
  for (int c = 0; c < gr3.cols(); ++c) gr3.setTextMatrix(0, c, {});
  // Fills FilledList from the selection, and must come before the records are read from it below.
  // Element 0 is its count and the entries start at 1.
  stats::FilterListByValue(b, q, b.SelectionList, b.FilledList);
  // Raised before setPColumnWidths uses it, so the significance columns don't start narrower than
  // the minimum.
  if (o.PColumnWidth < kMinPColumnWidth) o.PColumnWidth = kMinPColumnWidth;

  for (const auto& [col, width] :
       {std::pair{0, 300}, {1, 2000}, {2, 500}, {3, 700}, {4, 700}, {5, 700}, {6, 700}, {7, 1000}})
    gr3.setColWidth(col, width);
  gr3.setColAlignment(2, CenterCenter);
  for (int c = 3; c <= 7; ++c) gr3.setColAlignment(c, LeftCenter);
  setPColumnWidths(s, gr3);
  for (int c = 2; c <= 7; ++c) gr3.setTextMatrix(0, c, std::string(kGroupLabels[static_cast<std::size_t>(c - 2)]));
  for (int c = 0; c <= 9 && c < gr3.cols(); ++c) gr3.setFixedAlignment(c, CenterCenter);

  // The state of each filled record, read once.
  const std::int32_t filled = b.FilledList.upper() >= 0 ? std::min(b.FilledList(0), b.FilledList.upper()) : 0;
  std::vector<std::pair<std::int32_t, int>> records;  // record, state
  records.reserve(static_cast<std::size_t>(std::max(filled, 0)));
  for (std::int32_t e = 1; e <= filled; ++e) {
    const std::int32_t r = b.FilledList(e);
    const auto state = b.ValueTable(q, r).readNumber();
    // Only whole states from 1 to S pass; a 2.5 or S + 1 drops the record. This is what keeps the
    // index into values in range further down.
    if (state && *state >= 1 && *state <= S && *state == std::trunc(*state))
      records.emplace_back(r, static_cast<int>(*state));
  }

  // The rows of every block that fits, set at once.
  int rowCount = 1;
  {
    // Counts exactly as the filling loop below does, and the two must change together. With S = 3,
    // two number parameters take c to 4 and then 8, which gives 9 rows with the top one. The limit
    // is tested for the header row only, so the last block admitted is always complete.
    int c = 0;
    for (int p = 1; p <= b.ParamCount && b.ParamTypes.inBounds(p); ++p) {
      if (b.ParamTypes(p) != model::ParamType::Number) continue;
      ++c;
      if (c + 1 > kGroupRowLimit) continue;
      c += S;
      rowCount = c + 1;
    }
  }
  gr3.setRows(rowCount);

  int counter = 0;
  // Indexed by state, so entry 0 stays unused. The lists are cleared, not rebuilt, for each
  // parameter.
  std::vector<std::vector<double>> values(static_cast<std::size_t>(S + 1));
  for (int p = 1; p <= b.ParamCount && b.ParamTypes.inBounds(p); ++p) {
    if (b.ParamTypes(p) != model::ParamType::Number) continue;
    ++counter;
    if (counter + 1 > kGroupRowLimit) continue;
    const int header = counter;
    gr3.setTextMatrix(header, 0, stats::displayText(p, sep));
    gr3.setTextMatrix(header, 1, textOf(b.ParamNames(p)));
    for (int c = 2; c <= 7; ++c)
      gr3.setTextMatrix(header, c, std::string(kGroupLabels[static_cast<std::size_t>(c - 2)]));
    for (int i = 1; i <= S; ++i) gr3.setTextMatrix(header, 7 + i, stateName(b, q, i));
    colourHeaderRow(gr3, header);

    for (auto& v : values) v.clear();
    // A record without a readable value is skipped for this parameter only, so n can differ from
    // one parameter to the next.
    for (const auto& [r, state] : records)
      if (const auto x = b.ValueTable(p, r).readNumber()) values[static_cast<std::size_t>(state)].push_back(*x);

    for (int i = 1; i <= S; ++i) {
      ++counter;
      gr3.setTextMatrix(counter, 1, stateName(b, q, i));
      const std::vector<double>& xs = values[static_cast<std::size_t>(i)];
      const int n = static_cast<int>(xs.size());
      // The count stands for every state, also one too small for statistics, so that the
      // bar chart's total and shares count its records.
      gr3.setTextMatrix(counter, 2, stats::displayText(n, sep));
      // The deviation is taken with n - 1, which would be 0 for a single value, so columns 3 to 7
      // are not written for such a state.
      if (n < 2) continue;
      const stats::Spread spread = stats::spreadOfValues(xs);
      const double mean = spread.mean;
      const double sd = spread.deviation(n - 1);
      // The standard error of the mean: a deviation of 6 from 9 values gives 2.
      const double m = sd / std::sqrt(static_cast<double>(n));
      // CriticalT gets its input through the shared state, so size, scale and column must be set
      // before the call; its result is then read from TCritical.
      st.TSampleSize = static_cast<float>(n);
      st.TScale = m;
      st.StudentColumn = 10;
      stats::CriticalT(s);
      gr3.setTextMatrix(counter, 3, stats::displayText(mean, sep));
      gr3.setTextMatrix(counter, 4, stats::displayText(sd, sep));
      gr3.setTextMatrix(counter, 5, stats::displayText(m, sep));
      gr3.setTextMatrix(counter, 6, stats::displaySingleText(st.TCritical, sep));
      // Half the width of the confidence interval around the mean: an m of 2 and a critical t of
      // 2.306 give 4.612.
      gr3.setTextMatrix(counter, 7, stats::displayText(static_cast<double>(st.TCritical) * m, sep));
    }
  }

  // Has to come before hideEmptyRows, which judges rows by the texts from column 8 on. Rounding
  // waits until after it, so this step still meets the unrounded texts.
  stats::AddSignificanceRows(s, gr3);
  if (o.GroupShowAll != 1) {
    hideEmptyRows(gr3);
  } else {
    for (int r = 1; r < gr3.rows(); ++r) gr3.setRowHeight(r, gr3.rowHeight(0));
  }
  roundColumns(gr3, effectiveDecimals(o.GroupDecimals), sep);
  // Sets the 0.05 column again, whatever the significance step left there.
  st.StudentColumn = 10;
  s.shell().setBusyPointer(false);
}

bool takeGroupBlock(model::Session& s, const services::Grid& gr3, int row) {
  if (row < 1 || row >= gr3.rows() || gr3.cols() < 1) return false;
  stats::ChartState& chart = s.charts;
  const std::string head = gr3.textMatrix(row, 0);
  // Only a header row has a number in column 0. A state row gives 0, which is stored as
  // ChartValueParam before the function returns false.
  const int k = head.empty() ? 0 : static_cast<int>(model::leadingNumber(head));
  chart.ChartValueParam = static_cast<std::int16_t>(k);
  if (k < 1) return false;
  const int S = stateCount(s);
  // These are upper bounds, matching the loops from 0 to S and S + 7, whereas DiffChartGrid.resize
  // below takes sizes and so gets one more of each.
  chart.ChartInputTable.redim(S, S + 7);
  chart.ChartGroupCount = S;
  for (int i = 0; i <= S; ++i)
    for (int j = 0; j <= S + 7; ++j) {
      // Cells beyond the grid's edge are read as empty texts, so the chart table always has its
      // full size.
      const bool inside = row + i < gr3.rows() && j < gr3.cols();
      const std::string text = inside ? gr3.textMatrix(row + i, j) : std::string();
      // Only the statistics of the state rows, columns 2 to 7, become numbers, and an unreadable
      // one becomes an empty cell. Names, header texts and significance texts stay texts.
      if (i > 0 && j > 1 && j < 8) {
        const auto v = text.empty() ? std::nullopt : model::parseNumberPointOrComma(text);
        chart.ChartInputTable(i, j) = v ? model::Cell::number(*v) : model::Cell();
      } else {
        chart.ChartInputTable(i, j) = model::Cell::text(text);
      }
    }
  // Column 2 has a count even for states too small for statistics: counts of 5, 1 and 4 give a
  // total of 10.
  double total = 0;
  for (int i = 1; i <= S; ++i) {
    const model::Cell& c = chart.ChartInputTable(i, 2);
    if (c.isNumber()) total += c.asNumber();
  }
  chart.ChartTotalCount = static_cast<std::int32_t>(total);
  s.stats.StudentColumn = 10;
  const char sep = s.formats.decimalSeparator;
  chart.DiffChartGrid.resize(S + 1, S + 8);
  for (int i = 0; i <= S; ++i)
    for (int j = 0; j <= S + 7; ++j) {
      // The display grid is made from the converted table, so numbers get the session's separator
      // and empty cells become empty texts.
      const model::Cell& c = chart.ChartInputTable(i, j);
      chart.DiffChartGrid(i, j) = c.isNumber() ? stats::displayText(c.asNumber(), sep) : textOf(c);
    }
  s.windowOptions.ChartSizeAdjust = 20;
  chart.PendingStudentLevel = 0.05f;
  s.stats.StudentColumn = 10;
  return true;
}

}  // namespace stat_tables
