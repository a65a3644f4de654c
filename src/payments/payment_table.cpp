/*
 * Lays out the payment table from the base and fills it with the counts and sums of the last
 * evaluation. paymentRows decides the rows once per fill, and the label pass and the value pass
 * both walk that same list, so entry i stands in grid row i + 1. Until selectionCounted finds an
 * evaluation, labels and colours are written but no figures. The caption is kept in caption_
 * between fills, and fontStep works apart from the table, on the session's window options.
 */
#include "payments/payment_table.h"

#include <algorithm>
#include <cmath>

#include "model/session.h"
#include "payments/comparison_rows.h"
#include "selection/condition_editing.h"
#include "selection/evaluation.h"
#include "selection/list_report.h"
#include "selection/selection_cells.h"

namespace payments {

namespace {

using model::Cell;
namespace Align = services::GridAlign;

// The parameter whose bounds in ConditionMatrix give the caption's date range.
constexpr int kDateParam = 2;
// For columns 1..5: the first pair is filled on state rows, the second pair and the last column on
// parameter rows.
constexpr const char* kHeaders[] = {"n", "Общ суммы", "n", "Общ суммы", "нет д-х"};

std::string countText(const Cell& c) {
  if (c.isEmpty()) return {};
  return model::cellText(c);
}

// An index outside the table reads as an empty cell. That cell is static because a reference to it
// is returned.
const Cell& at(const model::RaggedMat<Cell, model::Owner::Second>& m, int k, int p) {
  static const Cell kEmpty;
  return m.inBounds(k, p) ? m(k, p) : kEmpty;
}

// Three outcomes: an empty string for an open side, a date text, or nullopt when what was typed
// does not read as a date.
std::optional<std::string> boundText(const Cell& bound, const model::LocaleFormats& formats) {
  if (bound.isEmpty()) return std::string();
  if (bound.isNumber()) return selection::reportDateText(bound.asNumber());
  // A bound still being typed counts when it already reads as a date.
  if (const auto day = selection::typedDateDay(model::cellText(bound), formats.dateSeparator, formats))
    return selection::reportDateText(*day);
  return std::nullopt;
}

// Whether the selection was ever evaluated: the tables exist from the base's read on, so an
// evaluation shows by its flag or by what it counted.
bool selectionCounted(const model::Session& s) {
  const model::Base& b = s.base;
  // With either table absent there is nothing to index, so this test must come before the loop and
  // before fill reads the list.
  if (b.SelectionList.upper() < 0 || b.SelectionCounts.upper1() < 0) return false;
  if (s.selection.SelectionRunFlag != 0) return true;
  const int last = std::min<int>(b.ParamCount, b.SelectionCounts.upper2());
  for (int p = 1; p <= last; ++p)
    if (!b.SelectionCounts(0, p).isEmpty()) return true;
  return false;
}

}  // namespace

// Starts at parameter 0 and stops at the first empty name, so parameters behind a gap are not
// shown. Each parameter gets a row whatever its type, and a quality parameter is followed by its
// states: 0, 1 and a quality parameter 2 with two states give {0,0}, {1,0}, {2,0}, {2,1}, {2,2}.
std::vector<PaymentRow> paymentRows(const model::Base& b) {
  std::vector<PaymentRow> rows;
  const int last = std::min<int>(b.ParamCount, std::min(b.ParamNames.upper(), b.ParamTypes.upper()));
  for (int p = 0; p <= last; ++p) {
    if (model::cellText(b.ParamNames(p)).empty()) break;
    rows.push_back({p, 0});
    if (b.ParamTypes(p) != model::ParamType::Quality || !b.StateCounts.inBounds(p)) continue;
    const int states = std::min<int>(b.StateCounts(p), b.StateNames.upper2());
    for (int k = 1; k <= states; ++k) rows.push_back({p, k});
  }
  return rows;
}

std::string groupedWhole(double v, const std::string& group) {
  // Infinity and NaN have no whole-number value, so they must be caught before the cast below.
  if (!std::isfinite(v)) return "0";
  // A half away from zero, as the sums were always shown.
  return selection::groupedDigits(static_cast<long long>(std::round(v)), group);
}

std::optional<std::string> paymentDateCaption(const model::Session& s) {
  const auto& m = s.base.ConditionMatrix;
  const Cell empty;
  const auto bound = [&](int column) -> const Cell& {
    return m.inBounds(column, kDateParam) ? m(column, kDateParam) : empty;
  };
  const Cell& lowBound = bound(selection::LowBoundColumn);
  const Cell& highBound = bound(selection::HighBoundColumn);
  // No condition on the date: no range, rather than day 0 read as a date.
  if (lowBound.isEmpty() && highBound.isEmpty()) return std::string();
  const std::optional<std::string> low = boundText(lowBound, s.formats);
  const std::optional<std::string> high = boundText(highBound, s.formats);
  // nullopt tells the caller to keep its caption, whereas the empty string above clears it.
  if (!low || !high) return std::nullopt;
  return *low + " ... " + *high;
}

void PaymentTable::fill(services::Grid& grid) {
  const model::Base& b = s_.base;
  const char sep = s_.formats.decimalSeparator;
  const std::vector<PaymentRow> rows = paymentRows(b);
  const int count = static_cast<int>(rows.size());
  // The size matters only when the table does not exist yet; an existing one is left alone.
  ensureComparisonTable(s_, count + 2);

  // While a bound is half typed the caption of the previous fill stays.
  if (const auto caption = paymentDateCaption(s_)) caption_ = *caption;
  // Laid out anew: the rows and their colours follow the base as it is now.
  grid.setCols(1);
  // Going down to one row and column first drops the old texts and colours, which could otherwise
  // remain on rows that now mean something else.
  grid.setRows(1);
  grid.setRows(count + 1);
  grid.setCols(kPaymentTableColumns);
  // The header is fixed only when at least one row stands below it.
  if (grid.fixedRows() < 1 && count >= 1) grid.setFixedRows(1);
  if (grid.fixedCols() < 1) grid.setFixedCols(1);
  grid.setTextMatrix(0, 0, caption_);
  for (int i = 0; i < count; ++i) {
    const PaymentRow& row = rows[static_cast<std::size_t>(i)];
    std::string label;
    if (row.state == 0) label = " " + std::to_string(row.param) + ".  " + model::cellText(b.ParamNames(row.param), sep);
    else label = "     -  " + model::cellText(b.StateNames(row.param, row.state), sep);
    grid.setTextMatrix(i + 1, 0, label);
  }
  const int widths[] = {4000, 700, 2200, 700, 2200};
  for (int c = 0; c < 5; ++c) grid.setColWidth(c, widths[c]);
  for (int c = 1; c <= 5; ++c) grid.setTextMatrix(0, c, kHeaders[c - 1]);
  for (int c = 0; c <= 4; ++c) grid.setFixedAlignment(c, Align::CenterTop);
  for (int c : {1, 3, 5}) grid.setColAlignment(c, Align::CenterTop);
  grid.setColAlignment(2, Align::RightTop);

  // Before any evaluation the tables do not exist: only the labels are shown.
  const bool evaluated = selectionCounted(s_);
  const std::string& group = s_.formats.groupSeparator;
  // Element 0 of the list holds the number of selected records. It is kept within the list's size;
  // clamp needs an upper bound of at least 0, which selectionCounted has already ensured.
  const int n = evaluated ? std::clamp<int>(b.SelectionList(0), 0, b.SelectionList.upper()) : 0;
  for (int i = 0; i < count; ++i) {
    const PaymentRow& row = rows[static_cast<std::size_t>(i)];
    const int r = i + 1;
    // Done before the evaluation check, so that state rows are coloured even when there are no
    // figures.
    if (row.state > 0) {
      grid.setRow(r);
      grid.setCol(0);
      grid.setCellBackColor(kWindowBackgroundColour);
    }
    if (!evaluated) continue;
    const Cell& counted = at(b.SelectionCounts, row.state, row.param);
    const std::string sum = groupedWhole(at(b.SelectionSums, row.state, row.param).asNumber(), group);
    if (row.state == 0) {
      grid.setTextMatrix(r, 3, countText(counted));
      // Selected records without a value: 120 selected and 95 counted give 25. A result of 0
      // leaves the cell blank.
      const long d = n - static_cast<long>(counted.asNumber());
      if (d > 0 && row.param != 0) grid.setTextMatrix(r, 5, std::to_string(d));
      grid.setTextMatrix(r, 4, sum);
    } else {
      grid.setTextMatrix(r, 1, countText(counted));
      grid.setTextMatrix(r, 2, sum);
    }
  }
  // Parameter 0, the record's name, is never counted: its label and no-data cell stay blank.
  if (count >= 1) grid.setTextMatrix(1, 0, {});
}

int PaymentTable::fontStep(int index, double currentSize) {
  std::int16_t& size = s_.windowOptions.PaymentGridFontSize;
  // No size chosen yet: the step starts from the grid's own font, with 8.25 taken as 8. size is a
  // reference, so the session keeps the result.
  if (size < 2) size = static_cast<std::int16_t>(std::trunc(currentSize));
  // Index 0 adds 1 and index 1 takes 1 away: 10 becomes 11 or 9, but never less than
  // kSmallestPaymentFont.
  size = static_cast<std::int16_t>(std::max(size - 2 * index + 1, kSmallestPaymentFont));
  return size;
}

}  // namespace payments
