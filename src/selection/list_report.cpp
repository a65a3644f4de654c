/*
 * Fills the list report's grids from the session's selection list, value table and window options.
 * Both fills take their rows from selectionSize and can take their columns from reportColumns,
 * which cut the stored counts down to what the lists hold. A fill notes its arrangement in
 * layout_, and jumpRecord relies on that note to find the record number, so it must be given the
 * grid that this object filled last. The column choice works the other way: fillColumnChoice
 * writes order numbers into a grid, toggleColumn edits them there and stores them in ReportColumns
 * for the next fill.
 */
#include "selection/list_report.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/clock.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "selection/payment_amount.h"
#include "selection/selection_cells.h"
#include "services/structure_save.h"
#include "services/value_format.h"

namespace selection {
namespace {

using model::Cell;
namespace Align = services::GridAlign;

// The locale's short month names carry a point ("мар."), which the caption has not.
constexpr std::array<const char*, 12> kShortMonths{"янв", "фев", "мар", "апр", "май", "июн",
                                                   "июл", "авг", "сен", "окт", "ноя", "дек"};

// Keeps the last two digits and drops the sign: 2024 gives "24", 5 gives "05".
std::string twoDigits(int v) {
  v = std::abs(v) % 100;
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string boundDate(const Cell& bound, char sep) {
  if (bound.isEmpty()) return {};
  if (bound.isNumber()) return reportDateText(bound.asNumber());
  return model::cellText(bound, sep);
}

// Entry 0 of the list holds the count, the record numbers follow from 1. A count above the list's
// end is cut to it, so 12 stored in a list that ends at 10 gives 10. A list without entry 0 is
// tested first.
int selectionSize(const model::Base& b) {
  if (b.SelectionList.upper() < 0) return 0;
  return std::clamp<int>(b.SelectionList(0), 0, b.SelectionList.upper());
}

// The number a name cell begins with (blanks skipped); 0 when it begins with none.
long leadingNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  long n = 0;
  bool any = false;
  for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    // Digits stop counting once n has nine of them, so the result stays below 1000000000 and fits
    // a 32-bit long: "123456789012" gives 123456789.
    if (n < 100000000) n = n * 10 + (text[i] - '0');
  }
  return any ? n : 0;
}

}  // namespace

std::string reportDateText(double dayNumber) {
  // Rejects NaN, infinities and far-off days before the cast below, which is undefined for a value
  // outside the 32-bit range. floor then drops the time of day: 45000.75 counts as day 45000.
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3e6) return {};
  int y = 0, m = 0, d = 0;
  model::dateOfDay(static_cast<std::int32_t>(std::floor(dayNumber)), y, m, d);
  // Day 5, month 3 and year 2024 give "05.мар.24". The clamp keeps the index inside the table of
  // twelve names.
  return twoDigits(d) + "." + kShortMonths[static_cast<std::size_t>(std::clamp(m, 1, 12) - 1)] + "." + twoDigits(y);
}

std::string reportDateCaption(const model::Session& s) {
  const model::Base& b = s.base;
  const int p = b.RegDateColumn;
  const char sep = s.formats.decimalSeparator;
  // A base without a registration date column, or with a matrix too small for it, gives an empty
  // caption; the two references below need this test.
  if (p < 0 || p > b.ConditionMatrix.upper2() || HighBoundColumn > b.ConditionMatrix.upper1()) return {};
  const Cell& low = b.ConditionMatrix(LowBoundColumn, p);
  const Cell& high = b.ConditionMatrix(HighBoundColumn, p);
  // No condition on the date: no range, rather than day 0 read as a date.
  if (low.isEmpty() && high.isEmpty()) return {};
  // With one bound set, the other side of the dots stays blank, as in " ... 05.мар.24".
  return boundDate(low, sep) + " ... " + boundDate(high, sep);
}

double recordPaymentTotal(const model::Session& s, int r) {
  const model::Base& b = s.base;
  const int first = s.baseSettings.PaymentParam;
  // Column 0 holds the record's name, so payments can start at parameter 1 at the earliest.
  if (first < 1) return 0;
  double total = 0;
  for (int p = first; p <= b.ParamCount; ++p)
    if (b.ParamTypes(p) == model::ParamType::Text) total += paymentAmount(b.ValueTable(p, r));
  return total;
}

std::vector<int> reportColumns(const model::Session& s) {
  const model::Base& b = s.base;
  std::vector<int> out;
  if (b.ReportColumns.upper() < 0) return out;
  const Cell& count = b.ReportColumns(0);
  // Entry 0 holds the count. It is clamped before rounding, so a huge number cannot overflow, and
  // a cell that is no number counts as 0.
  const int m = count.isNumber() ? static_cast<int>(std::lround(std::clamp(count.asNumber(), 0.0, 1e6))) : 0;
  for (int i = 1; i <= std::min(m, b.ReportColumns.upper()); ++i) {
    const Cell& c = b.ReportColumns(i);
    if (!c.isNumber() || c.isEmpty()) continue;
    const double p = c.asNumber();
    // Takes whole numbers from 1 to ParamCount: entries 3, 7.5, 900 and 12 in a base of 100
    // parameters give 3 and 12. The order is kept and so are repeats.
    if (p >= 1 && p <= b.ParamCount && p == std::floor(p)) out.push_back(static_cast<int>(p));
  }
  return out;
}

std::string ListReport::cellOf(int p, int r) const {
  const model::Base& b = s_.base;
  const Cell& v = b.ValueTable(p, r);
  if (b.ParamTypes(p) >= 10) return model::cellText(v, s_.formats.decimalSeparator);
  return services::formatValueText(s_, v, p);
}

void ListReport::ZAPOLN_TABL2(services::Grid& grid) {
  const model::Base& b = s_.base;
  const model::WindowOptions& o = s_.windowOptions;
  const int n = selectionSize(b);
  const std::vector<int> columns = reportColumns(s_);
  const int m = static_cast<int>(columns.size());
  const int R = o.SelectionNumberColumn == 1 ? 1 : 0;
  const int P = o.SelectionPaymentColumn == 1 ? 1 : 0;
  const bool ids = o.SelectionIdColumn == 1;
  // Columns run: numbering if R is 1, name at R, chosen parameters from R + 1, payment last. With
  // 20 records, 3 parameters and both options on, there are 22 rows and 6 columns: number 0, name
  // 1, parameters 2 to 4, payment 5.
  const int rows = n + P + 1, cols = m + 1 + P + R;
  const char sep = s_.formats.decimalSeparator;
  grid.setRows(rows);
  grid.setCols(cols);
  layout_ = Layout::Main;

  dateCaption_ = reportDateCaption(s_);
  // The numbering and payment columns get no heading later on, so text left there by an earlier
  // fill has to be cleared here.
  for (int c = 0; c < cols; ++c) grid.setTextMatrix(0, c, {});
  grid.setTextMatrix(0, R, dateCaption_);
  grid.setColAlignment(R, Align::LeftCenter);
  grid.setColWidth(R, ids ? 2400 : 2000);
  if (R == 1) {
    grid.setColWidth(0, 500);
    grid.setColAlignment(0, Align::CenterTop);
  }
  for (int i = 1; i <= m; ++i) {
    const int p = columns[static_cast<std::size_t>(i - 1)];
    grid.setTextMatrix(0, R + i, model::cellText(b.ParamNames(p), sep));
    if (b.ParamTypes(p) == model::ParamType::Date) grid.setColAlignment(R + i, Align::CenterTop);
    if (b.ParamTypes(p) == model::ParamType::Text) grid.setColAlignment(R + i, Align::LeftCenter);
  }

  double total = 0;
  for (int k = 1; k <= n; ++k) {
    const int r = b.SelectionList(k);
    const std::string name = model::cellText(b.ValueTable(0, r), sep);
    // jumpRecord reads the record number back from the start of this cell, so it must stay in
    // front of the name.
    grid.setTextMatrix(k, R, ids ? std::to_string(r) + ". " + name : name);
    if (R == 1) grid.setTextMatrix(k, 0, std::to_string(k) + ".");
    for (int i = 1; i <= m; ++i) grid.setTextMatrix(k, R + i, cellOf(columns[static_cast<std::size_t>(i - 1)], r));
    if (P == 1) {
      const double amount = recordPaymentTotal(s_, r);
      total += amount;
      // An amount of 0 or less shows as blank, but a negative one has still been added to the
      // total.
      grid.setTextMatrix(k, cols - 1, amount > 0 ? groupedWhole(amount, s_.formats.groupSeparator) : std::string());
    }
  }
  if (P == 1) {
    // The whole total row is cleared, since a longer selection may have left a record there. Its
    // blank name cell is also what makes jumpRecord return nothing for this row.
    for (int c = 0; c < cols; ++c) grid.setTextMatrix(rows - 1, c, {});
    if (total > 0) grid.setTextMatrix(rows - 1, cols - 1, groupedWhole(total, s_.formats.groupSeparator));
  }
}

bool ListReport::ZAPOLN_TABL(services::Grid& grid) {
  const model::Base& b = s_.base;
  const int n = selectionSize(b);
  const char sep = s_.formats.decimalSeparator;
  grid.setRows(n + 1);
  grid.setFixedRows(1);
  std::vector<int> params;
  std::string rangeText;
  if (range_ >= 1 && range_ <= kReportRanges) {
    if (kReportBlock * (range_ - 1) > b.ParamCount) return false;
    // Range 2 in a base of 430 parameters gives first 251 and last 430, so the last block may be
    // shorter than 250.
    const int first = kReportBlock * range_ - (kReportBlock - 1);
    const int last = std::min<int>(kReportBlock * range_, b.ParamCount);
    for (int p = first; p <= last; ++p) params.push_back(p);
    rangeText = std::to_string(first) + "..." + std::to_string(last);
  } else {
    params = reportColumns(s_);
    rangeText = std::to_string(params.size());
  }
  const int cols = static_cast<int>(params.size()) + 1;
  grid.setCols(cols);
  // Set after the range test, so a false return leaves the note of the previous fill in place.
  layout_ = Layout::Range;
  for (int c = 1; c < cols; ++c) {
    const int p = params[static_cast<std::size_t>(c - 1)];
    const std::string name = model::cellText(b.ParamNames(p), sep);
    grid.setTextMatrix(0, c, range_ >= 1 ? std::to_string(p) + "." + name : name);
    if (range_ >= 1) grid.setFixedAlignment(c, Align::LeftTop);
  }
  grid.setColWidth(0, 2400);
  grid.setTextMatrix(0, 0, std::to_string(n) + "-опытов \\ факт " + rangeText);
  for (int k = 1; k <= n; ++k) {
    const int r = b.SelectionList(k);
    // The record number stands here whatever the options say, which lets jumpRecord read column 0
    // after this fill without asking them.
    grid.setTextMatrix(k, 0, std::to_string(r) + ". " + model::cellText(b.ValueTable(0, r), sep));
    for (int c = 1; c < cols; ++c) grid.setTextMatrix(k, c, cellOf(params[static_cast<std::size_t>(c - 1)], r));
  }
  grid.setColAlignment(0, Align::LeftTop);
  return true;
}

void ListReport::fillColumnChoice(services::Grid& grid3) const {
  const model::Base& b = s_.base;
  const int params = std::max<int>(b.ParamCount, 0);
  grid3.setCols(4);
  grid3.setRows(params + 1);
  grid3.setTextMatrix(0, 0, "№");
  grid3.setTextMatrix(0, 1, "ФИО");
  const int widths[] = {500, 3600, 700, 700};
  for (int c = 0; c < 4; ++c) {
    grid3.setColWidth(c, widths[c]);
    grid3.setFixedAlignment(c, Align::LeftBottom);
    if (c != 1) grid3.setColAlignment(c, Align::LeftBottom);
  }
  for (int p = 1; p <= params; ++p) {
    grid3.setTextMatrix(p, 0, std::to_string(p));
    grid3.setTextMatrix(p, 1, model::cellText(b.ParamNames(p), s_.formats.decimalSeparator));
    grid3.setTextMatrix(p, 2, {});
  }
  const std::vector<int> columns = reportColumns(s_);
  // Order numbers come from the position in the filtered list: with parameters 7 and 3 chosen, row
  // 7 shows 1 and row 3 shows 2. Entries that reportColumns drops leave no gap.
  for (std::size_t i = 0; i < columns.size(); ++i) grid3.setTextMatrix(columns[i], 2, std::to_string(i + 1));
}

// Column 2 of the grid is the working copy: the numbers are read and changed there, then
// ReportColumns is rebuilt from them. The grid must therefore have been filled by
// fillColumnChoice.
void ListReport::toggleColumn(services::Grid& grid3, int p) {
  model::Base& b = s_.base;
  const int params = std::min<int>(b.ParamCount, grid3.rows() - 1);
  if (p < 1 || p > params) return;
  const auto orderOf = [&grid3](int row) { return leadingNumber(grid3.textMatrix(row, 2)); };
  const long mine = orderOf(p);
  if (mine == 0) {
    // The count of numbered rows plus one is the next free number, because the numbers run from 1
    // without gaps; the branch below keeps them so.
    long numbered = 0;
    for (int q = 1; q <= params; ++q)
      if (orderOf(q) > 0) ++numbered;
    grid3.setTextMatrix(p, 2, std::to_string(numbered + 1));
  } else {
    grid3.setTextMatrix(p, 2, {});
    // mine was read before the cell was cleared. With numbers 1, 2 and 3, a release on the row
    // numbered 2 empties it and turns 3 into 2.
    for (int q = 1; q <= params; ++q)
      if (const long j = orderOf(q); j > mine) grid3.setTextMatrix(q, 2, std::to_string(j - 1));
  }
  const int upper = b.ReportColumns.upper();
  if (upper < 0) return;
  // Old entries are wiped first, or a shorter choice would leave the former last column behind.
  for (int i = 1; i <= upper; ++i) b.ReportColumns(i) = Cell{};
  long highest = 0;
  for (int q = 1; q <= params; ++q) {
    const long j = orderOf(q);
    if (j < 1 || j > upper) continue;
    b.ReportColumns(j) = Cell::number(q);
    highest = std::max(highest, j);
  }
  // The count is the highest number actually stored; numbers past the end of ReportColumns are
  // passed over above and do not raise it.
  b.ReportColumns(0) = Cell::number(static_cast<double>(highest));
  services::markStructureChanged(s_);
}

std::optional<int> ListReport::jumpRecord(const services::Grid& grid) const {
  int column = 0;
  if (layout_ == Layout::Main) {
    // Without record numbers the cell begins with the name itself, and digits in a name would be
    // taken for a record.
    if (s_.windowOptions.SelectionIdColumn != 1) return std::nullopt;
    column = s_.windowOptions.SelectionNumberColumn == 1 ? 1 : 0;
  }
  const int row = grid.row();
  // Row 0 has to be excluded: the heading may begin with a date, whose day would read as a record
  // number.
  if (row < 1 || row >= grid.rows() || column >= grid.cols()) return std::nullopt;
  const long r = leadingNumber(grid.textMatrix(row, column));
  // 0 stands for a cell with no leading number, such as the one in the total row.
  if (r < 1 || r > s_.base.RecordCount) return std::nullopt;
  return static_cast<int>(r);
}

}  // namespace selection
