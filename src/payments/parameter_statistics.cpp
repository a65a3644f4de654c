/*
 * Lists the base's parameters in a grid and writes their descriptive statistics beside them. load
 * builds rows_ and the labels, and run then relies on entry i of rows_ standing in grid row i + 1.
 * For each parameter row run calls DescribeParameter first and then reads both its result and the
 * session's s_.stats, so the two must stay together in that order. Results that are absent leave
 * their cells unwritten.
 */
#include "payments/parameter_statistics.h"

#include <algorithm>

#include "model/session.h"
#include "model/type_names.h"
#include "payments/comparison_rows.h"
#include "services/stat_state.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace payments {

namespace {

namespace Align = services::GridAlign;

// Entry 0 heads column 4 and entry 9 column 13.
constexpr const char* kStatHeaders[] = {"M", "D", "с.к.о.", "m", "t", "+-", "д.и.", "Me", "д.и.ГОСТ", "д.и.наука"};
// What columns 1..3 hold: the type, the selected records with a value and those without.
constexpr const char* kCountHeaders[] = {"тип", "n", "н/д"};

}  // namespace

// Starts at parameter 1 and passes over types other than Number and Quality. A number parameter 1
// and a quality parameter 2 with two states give {1,0}, {2,0}, {2,1}, {2,2}.
std::vector<ListedRow> listedRows(const model::Base& b) {
  std::vector<ListedRow> rows;
  const int last = std::min<int>(b.ParamCount, b.ParamTypes.upper());
  for (int p = 1; p <= last; ++p) {
    const std::int16_t type = b.ParamTypes(p);
    if (type == model::ParamType::Number) {
      rows.push_back({p, 0});
    } else if (type == model::ParamType::Quality) {
      rows.push_back({p, 0});
      // The state count is cut to the names the table can hold, so that load can index StateNames
      // without a check of its own.
      const int states = b.StateCounts.inBounds(p) ? std::min<int>(b.StateCounts(p), b.StateNames.upper2()) : 0;
      for (int k = 1; k <= states; ++k) rows.push_back({p, k});
    }
  }
  return rows;
}

void ParameterStatistics::load(services::Grid& grid) {
  const model::Base& b = s_.base;
  const char sep = s_.formats.decimalSeparator;
  rows_ = listedRows(b);
  // One more than the listed rows, for the header in row 0.
  const int count = static_cast<int>(rows_.size()) + 1;
  ensureComparisonTable(s_, count);
  grid.setCols(kLoadedColumns);
  grid.setRows(count);
  // Columns 0..3 take the 5600 twips the statistics columns leave.
  for (const auto& [col, width] : {std::pair{0, 3000}, std::pair{1, 1000}, std::pair{2, 800}, std::pair{3, 800}})
    grid.setColWidth(col, width);
  grid.setFixedAlignment(0, Align::LeftCenter);
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    const ListedRow& row = rows_[static_cast<std::size_t>(i)];
    std::string label;
    if (row.state > 0) {
      // The label begins with no number, so rowParameter gives 0 for it, while " 12. (чис) ..."
      // gives 12. A change to either form of label changes what a click on the row finds.
      label = "           >" + model::cellText(b.StateNames(row.param, row.state), sep);
    } else {
      const bool quality = b.ParamTypes(row.param) == model::ParamType::Quality;
      label = " " + std::to_string(row.param) + (quality ? ". (кач) " : ". (чис) ") +
              model::cellText(b.ParamNames(row.param), sep);
    }
    grid.setTextMatrix(i + 1, 0, label);
  }
}

void ParameterStatistics::run(services::Grid& grid, int gridWidth) {
  if (!loaded()) load(grid);
  model::Base& b = s_.base;
  const char sep = s_.formats.decimalSeparator;
  b.ParamSumBuffer.redim(b.ParamCapacity);
  // Cutting to 4 columns drops the statistics of an earlier run; otherwise a value that is now
  // absent would keep its old text.
  grid.setCols(4);
  grid.setCols(kStatisticsColumns);
  // Columns 4..13 take 11 of the 12 shares, column 10 counting twice because it holds both ends of
  // an interval. A width of 17600 gives 1000 a share; one below 5600 gives 0, not a negative
  // width.
  const int unit = std::max((gridWidth - 5600) / 12, 0);
  for (int c = 1; c <= 3; ++c) {
    grid.setTextMatrix(0, c, kCountHeaders[c - 1]);
    grid.setFixedAlignment(c, Align::CenterTop);
  }
  for (int c = 4; c <= 13; ++c) {
    grid.setTextMatrix(0, c, kStatHeaders[c - 4]);
    grid.setFixedAlignment(c, Align::CenterTop);
    grid.setColWidth(c, c == 10 ? 2 * unit : unit);
  }
  const services::StatState& st = s_.stats;
  const auto rounded = [&](double v, int d) { return stats::roundedText(v, d, sep); };
  for (int i = 0; i < static_cast<int>(rows_.size()) && i + 1 < grid.rows(); ++i) {
    const ListedRow& row = rows_[static_cast<std::size_t>(i)];
    if (row.state > 0) continue;
    const int r = i + 1, p = row.param;
    // A parameter the base no longer has as it was listed is left as it is.
    if (p > b.ParamCount || !b.ParamTypes.inBounds(p)) continue;
    // The type is read from the base again, as it may have changed since the rows were listed.
    const std::int16_t type = b.ParamTypes(p);
    grid.setTextMatrix(r, 1, std::string(model::typeWord(model::TypeNames, type)));
    const stats::ParameterDescription d = stats::DescribeParameter(s_, p);
    const double n = d.nFilled.value_or(0);
    grid.setTextMatrix(r, 2, stats::displayText(n, sep));
    // Selected records less those with a value: 50 selected and 47 filled give 3.
    grid.setTextMatrix(r, 3, stats::displayText(d.nSelected.value_or(0) - n, sep));
    if (type == model::ParamType::Number && d.mean) {
      const double m = *d.mean, ti = st.TInterval;
      grid.setTextMatrix(r, 4, rounded(m, 4));
      if (d.variance) grid.setTextMatrix(r, 5, rounded(*d.variance, 4));
      if (d.sd) grid.setTextMatrix(r, 6, rounded(*d.sd, 4));
      if (d.se) grid.setTextMatrix(r, 7, rounded(*d.se, 4));
      if (d.se) {
        grid.setTextMatrix(r, 8, stats::displaySingleText(st.TCritical, sep));
        grid.setTextMatrix(r, 9, stats::displayText(ti, sep));
        // The ends are the mean less and plus the half-width, each rounded to 3 decimals: 10 and
        // 1.25 give 8.75 and 11.25.
        grid.setTextMatrix(r, 10,
                           stats::pointText(stats::roundHalfEven(m - ti, 3)) + "..." +
                               stats::pointText(stats::roundHalfEven(m + ti, 3)));
      }
      if (d.median) grid.setTextMatrix(r, 11, rounded(*d.median, 4));
      grid.setTextMatrix(r, 12, st.MedianIntervalA);
      grid.setTextMatrix(r, 13, st.MedianIntervalB);
    } else if (type == model::ParamType::Text && b.ParamSumBuffer.inBounds(p)) {
      // load lists no text parameters, so this serves a row whose type became Text after the
      // listing.
      grid.setTextMatrix(r, 4, rounded(b.ParamSumBuffer(p).asNumber(), 2));
    }
  }
}

}  // namespace payments
