/*
 * Compares two selections of records across all quality and number parameters in one grid. layout
 * fixes the list of rows, keepFirst stores the figures of the first selection, and compare
 * computes those of the current selection and tests the two against one another. Row r of the
 * grid, row r of ComparisonTable and rows_[r - 1] describe the same item, so a change of
 * parameters or states calls for a new layout. The first selection is held in the object's own
 * table because ComparisonTable is shared and is redimensioned by each of the three steps.
 */
#include "stat_tables/two_selections.h"

#include <array>
#include <optional>
#include <string>

#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stats/describe.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace stat_tables {
namespace {

using model::Cell;
using services::GridAlign::CenterCenter;
using services::GridAlign::LeftCenter;

// In grid column order. Columns 1 to 9 show the ComparisonTable fields of the same number, so
// headers, widths and fields must be moved together.
constexpr std::array<std::string_view, kTwoSelectionColumns> kHeaders = {
    "число  качество ( по частоте )",
    "(1) p(с)  (t,f)   \\  (3) p(n) долей",
    "p(nF) Фишера точный крит.(5) /  p(FD) Фиш дисп (6) ",
    "(4) Xи2 Пирсона",
    "N1",
    "M1 \\ n1",
    "m1",
    "N2",
    "M2 \\ n2",
    "m2"};
constexpr std::array<int, kTwoSelectionColumns> kWidths = {3300, 6700, 4400, 2500, 800, 800, 800, 800, 800, 800};
// More fields than the grid shows: 11 and 12 hold the variances of the first and second selection.
constexpr int kTableColumns = 12;

std::string textOf(const Cell& c) { return c.isText() ? std::string(c.textView()) : std::string(); }

Cell numberOrEmpty(const std::optional<double>& v) { return v ? Cell::number(*v) : Cell(); }

// A state or parameter outside the counts table has no records and counts as 0.
double selectionCount(const model::Base& b, int state, int p) {
  const auto& counts = b.SelectionCounts;
  if (state < 0 || state > counts.upper1() || p < 0 || p > counts.upper2()) return 0;
  return counts(state, p).asNumber();
}

}  // namespace

void TwoSelections::layout(model::Session& s, services::Grid& grid) {
  const model::Base& b = s.base;
  services::StatState& st = s.stats;
  rows_.clear();
  for (int p = 1; p <= b.ParamCount && b.ParamTypes.inBounds(p); ++p) {
    const std::int16_t type = b.ParamTypes(p);
    if (type == model::ParamType::Quality) {
      // The parameter's own row must come before its states: keepFirst and compare take the group
      // size from it and carry it down to the state rows.
      rows_.push_back({p, 0});
      const int states = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
      for (int k = 1; k <= states; ++k) rows_.push_back({p, k});
    } else if (type == model::ParamType::Number) {
      rows_.push_back({p, -1});
    }
  }
  // One more than the listed rows, for the header row 0.
  const int count = static_cast<int>(rows_.size()) + 1;
  st.ComparisonRowCount = count;
  st.ComparisonTable.redim(kTableColumns, count);
  // The row list may have changed, so figures kept under the old one could land on the wrong
  // parameters.
  first_ = model::Mat<Cell>();
  kept_ = false;

  grid.setCols(kTwoSelectionColumns);
  grid.setRows(count);
  for (int r = 1; r < count; ++r) {
    const Row& row = rows_[static_cast<std::size_t>(r - 1)];
    std::string label;
    if (row.state > 0) {
      // The ">" is more than decoration: compare looks for it as the first non-blank character to
      // tell state rows from parameter rows.
      label = "           >" +
              (row.state <= b.StateNames.upper2() ? textOf(b.StateNames(row.param, row.state)) : std::string());
    } else {
      label =
          stats::pointText(row.param) + (row.state == 0 ? ". (кач) " : ". (чис) ") + textOf(b.ParamNames(row.param));
    }
    grid.setTextMatrix(r, 0, label);
  }
  for (int c = 0; c < kTwoSelectionColumns; ++c) {
    grid.setTextMatrix(0, c, std::string(kHeaders[static_cast<std::size_t>(c)]));
    grid.setColWidth(c, kWidths[static_cast<std::size_t>(c)]);
    grid.setFixedAlignment(c, CenterCenter);
  }
  grid.setColAlignment(1, LeftCenter);
  grid.setColAlignment(2, CenterCenter);
  grid.setColAlignment(3, LeftCenter);
}

bool TwoSelections::keepFirst(model::Session& s, services::Grid& grid) {
  // Comes before the check for a selection, so old results disappear from the grid even when the
  // method returns false.
  for (int r = 1; r < grid.rows(); ++r)
    for (int c = 1; c < grid.cols(); ++c) grid.setTextMatrix(r, c, {});
  if (s.selection.SelectionRunFlag == 0) return false;
  const model::Base& b = s.base;
  services::StatState& st = s.stats;
  s.shell().setBusyPointer(true);
  const int count = static_cast<int>(rows_.size()) + 1;
  st.ComparisonTable.redim(kTableColumns, std::max(count, st.ComparisonRowCount));
  first_.redim(kTableColumns, count);
  std::optional<double> n1;
  for (int r = 1; r < count; ++r) {
    const Row& row = rows_[static_cast<std::size_t>(r - 1)];
    if (row.state == 0) {
      // Remembered for the state rows that follow, until the next quality parameter replaces it.
      n1 = stats::DescribeParameter(s, row.param).nFilled;
    } else if (row.state > 0) {
      // A state absent from this selection is still kept: it is compared with the other one.
      if (n1 && *n1 > 1) {
        first_(4, r) = Cell::number(*n1);
        first_(5, r) = Cell::number(selectionCount(b, row.state, row.param));
      }
    } else {
      const stats::ParameterDescription d = stats::DescribeParameter(s, row.param);
      // Mean, error and variance are kept from two values upwards; the count is kept regardless.
      const bool two = d.nFilled.value_or(0) >= 2;
      first_(4, r) = numberOrEmpty(d.nFilled);
      first_(5, r) = two ? numberOrEmpty(d.mean) : Cell();
      first_(6, r) = two ? numberOrEmpty(d.se) : Cell();
      first_(11, r) = two ? numberOrEmpty(d.variance) : Cell();
    }
  }
  // Fields 4, 5, 6 and 11 are the first selection's share of the table; the rest stay empty until
  // compare fills them.
  for (int r = 1; r < count; ++r)
    for (int c : {4, 5, 6, 11}) st.ComparisonTable(c, r) = first_(c, r);
  kept_ = true;
  s.shell().setBusyPointer(false);
  return true;
}

bool TwoSelections::compare(model::Session& s, services::Grid& grid) {
  if (s.selection.SelectionRunFlag == 0) return false;
  const model::Base& b = s.base;
  services::StatState& st = s.stats;
  const model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  s.shell().setBusyPointer(true);
  const int count = static_cast<int>(rows_.size()) + 1;
  model::Mat<Cell>& t = st.ComparisonTable;
  t.redim(kTableColumns, std::max(count, st.ComparisonRowCount));
  // The kept first selection (none after the tab was chosen again), nothing of an earlier
  // comparison.
  for (int r = 1; r < count; ++r)
    for (int c : {4, 5, 6, 11}) t(c, r) = kept_ && r <= first_.upper2() ? first_(c, r) : Cell();

  std::optional<double> n2;
  for (int r = 1; r < count; ++r) {
    const Row& row = rows_[static_cast<std::size_t>(r - 1)];
    if (row.state == 0) {
      // As in keepFirst, the size of the second group comes from the parameter's row and serves
      // its states.
      n2 = stats::DescribeParameter(s, row.param).nFilled;
      continue;
    }
    if (row.state > 0) {
      const double N2 = n2.value_or(0);
      const double k2 = selectionCount(b, row.state, row.param);
      const double N1 = t(4, r).asNumber(), k1 = t(5, r).asNumber();
      // Size and count are shown even if the test below is skipped, for example because the first
      // selection has too few cases.
      if (N2 > 1) {
        t(7, r) = Cell::number(N2);
        t(8, r) = Cell::number(k2);
      }
      // A state that occurs in neither selection gives two shares of 0, so no test is run and the
      // row stays without a result.
      if (!(N2 > 1 && N1 > 1) || (k1 <= 0 && k2 <= 0)) continue;
      // SignificanceText hands its texts back through the session. Clearing them before the call
      // and after copying keeps one row's text out of the next.
      st.CompareResultText.clear();
      st.FisherExactText.clear();
      stats::SignificanceArgs args;
      args.mode = stats::SignificanceMode::Proportions;
      args.n1 = N1;
      args.x1 = k1;
      args.n2 = N2;
      args.x2 = k2;
      stats::SignificanceText(s, args);
      if (args.chiSquare)
        t(3, r) = Cell::text(args.chiSquareLevel + "  X2 = " + stats::displayText(*args.chiSquare, sep));
      t(1, r) = Cell::text(st.CompareResultText);
      st.CompareResultText.clear();
      t(2, r) = Cell::text(st.FisherExactText);
      st.FisherExactText.clear();
      continue;
    }
    const stats::ParameterDescription d = stats::DescribeParameter(s, row.param);
    const double N2 = d.nFilled.value_or(0);
    t(7, r) = numberOrEmpty(d.nFilled);
    // One value is enough for a mean here, while error and variance need two.
    if (N2 > 0) t(8, r) = numberOrEmpty(d.mean);
    if (N2 > 1) {
      t(9, r) = numberOrEmpty(d.se);
      t(12, r) = numberOrEmpty(d.variance);
    }
    st.CompareResultText.clear();
    st.VarianceTestText.clear();
    const double N1 = t(4, r).asNumber();
    if (!(N2 > 1 && N1 > 1)) continue;
    stats::SignificanceArgs args;
    args.mode = stats::SignificanceMode::Means;
    args.n1 = N1;
    args.x1 = t(5, r).asNumber();
    args.a = t(6, r).asNumber();
    args.n2 = N2;
    args.x2 = d.mean.value_or(0);
    args.d = d.se.value_or(0);
    stats::SignificanceText(s, args);
    // -1 marks a test that was made but reached no level. Row hiding depends on the difference: -1
    // becomes a visible word, a skipped test leaves the cell empty.
    t(1, r) = st.CompareResultText.empty() ? Cell::number(-1) : Cell::text("p(c) " + st.CompareResultText2);
    t(2, r) = Cell::text(st.VarianceTestText);
  }

  // The grid.
  const int d = effectiveDecimals(o.SelectionDecimals);
  grid.setColAlignment(1, LeftCenter);
  // The grid grows when it is too short but is not cut down.
  if (grid.rows() < count) grid.setRows(count);
  for (int r = 1; r < count; ++r) {
    const Cell& c1 = t(1, r);
    grid.setTextMatrix(r, 1, c1.isNumber() && c1.asNumber() == -1 ? std::string(kNoLevel) : textOf(c1));
    for (int c = 2; c <= 9; ++c) {
      const Cell& v = t(c, r);
      if (v.isNumber()) grid.setTextMatrix(r, c, stats::roundedText(v.asNumber(), d, sep));
      else grid.setTextMatrix(r, c, v.isText() && !v.textView().empty() ? textOf(v) : std::string(" "));
    }
  }

  // The header's height serves as the normal height, which also brings back rows hidden by an
  // earlier comparison.
  const int shown = grid.rows() > 0 ? grid.rowHeight(0) : 0;
  if (o.SelectionShowAll == 1) {
    for (int r = 1; r < grid.rows(); ++r) grid.setRowHeight(r, shown);
  } else {
    // A parameter row without a result cannot be judged until its states have been read, so it is
    // remembered and hidden later if none of them had one. With row 1 a quality parameter, row 2
    // an empty state and row 3 a state with a result, row 2 is hidden and row 3 sets kept, so row
    // 1 stays.
    bool kept = true;
    int remembered = 1;
    for (int r = 1; r < grid.rows(); ++r) {
      grid.setRowHeight(r, shown);
      std::string label = grid.textMatrix(r, 0);
      const auto first = label.find_first_not_of(' ');
      const bool stateRow = first != std::string::npos && label[first] == '>';
      const bool result = !grid.textMatrix(r, 1).empty();
      if (!stateRow) {
        // The next parameter row closes the previous one: still not kept means that no state below
        // it had a result.
        if (!kept) grid.setRowHeight(remembered, 0);
        if (!result) {
          remembered = r;
          kept = false;
        }
      } else if (result) {
        kept = true;
      } else {
        grid.setRowHeight(r, 0);
      }
    }
    // The last remembered row has no parameter row after it to close it, so it is settled here.
    if (!kept) grid.setRowHeight(remembered, 0);
  }
  s.shell().setBusyPointer(false);
  return true;
}

}  // namespace stat_tables
