/*
 * Compares two runs of the selection row by row through ComparisonTable. The first pass rebuilds
 * the table and writes the row keys and the first group's figures; the second checks those keys
 * against the base, then adds its own figures and the test results. Both passes walk the same list
 * of rows, with CompareRowCounter as the table row. A quality parameter's own row comes before its
 * states and supplies the group size and counts that they use. The grid layout afterwards takes
 * its labels from the keys.
 */
#include "selection/two_selections.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/session.h"
#include "selection/evaluation.h"
#include "selection/selection_window.h"
#include "services/stat_state.h"
#include "stats/describe.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace selection {
namespace {

using model::Cell;
namespace C = ComparisonColumn;

Cell numberOrEmpty(const std::optional<double>& v) { return v ? Cell::number(*v) : Cell(); }
// Records of the selection in state k of parameter p, counted afresh: an exclusion switched
// since the last run re-evaluates the selection without its counts.
std::vector<double> stateCounts(const model::Base& b, int p) {
  // Indexed by state number, with slot 0 unused: three states give four slots. A negative count is
  // treated as no states.
  std::vector<double> counts(static_cast<std::size_t>(std::max<int>(b.StateCounts(p), 0)) + 1, 0.0);
  // Element 0 of SelectionList is the number of records; the clamp keeps the loop inside the array
  // whatever it says.
  const int n = std::clamp<int>(b.SelectionList(0), 0, b.SelectionList.upper());
  for (int i = 1; i <= n; ++i) {
    const std::optional<long> k = stateOf(b.ValueTable(p, b.SelectionList(i)));
    // Records without a state, or with one outside 1..StateCounts, are left out of the counts.
    if (k && *k >= 1 && *k < static_cast<long>(counts.size())) counts[static_cast<std::size_t>(*k)] += 1;
  }
  return counts;
}

// The value of the one record that DescribeParameter left in FilledList, when it is a number
// (the mean of a single value).
Cell loneValue(const model::Base& b, int p) {
  // Relies on FilledList as the latest DescribeParameter left it, so it must be called for the
  // same p before another parameter is described.
  if (b.FilledList.upper() < 1 || b.FilledList(0) != 1) return Cell();
  const Cell& v = b.ValueTable(p, b.FilledList(1));
  return v.isNumber() && !v.isEmpty() ? v : Cell();
}

bool selectionRun(model::Session& s) {
  if (s.selection.SelectionRunFlag != 0) return true;
  s.dialogs().message(std::string(kPressSelect));
  return false;
}

bool rowsMatch(const model::Mat<Cell>& t, const std::vector<ComparisonRow>& rows) {
  // The size test comes first because the key columns read below exist only in a table of at least
  // C::Last columns.
  if (t.upper1() < C::Last || t.upper2() != static_cast<int>(rows.size())) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const Cell& param = t(C::KeyParam, r);
    const Cell& state = t(C::KeyState, r);
    // An empty key has to fail the match and not be compared as a number, since 0 is a real state
    // key.
    if (!param.isNumber() || param.isEmpty() || !state.isNumber() || state.isEmpty()) return false;
    if (param.asNumber() != rows[i].param || state.asNumber() != rows[i].state) return false;
  }
  return true;
}

}  // namespace

// With parameter 1 of quality with two states and parameter 2 a number, the rows are (1,0), (1,1),
// (1,2), (2,-1), which become table rows 1 to 4. Both passes depend on this order.
std::vector<ComparisonRow> comparisonRows(const model::Base& b) {
  std::vector<ComparisonRow> rows;
  for (int p = 1; p <= b.ParamCount; ++p) {
    const std::int16_t type = b.ParamTypes(p);
    if (type == model::ParamType::Quality) {
      rows.push_back({p, 0});
      for (int k = 1; k <= b.StateCounts(p); ++k) rows.push_back({p, k});
    } else if (type == model::ParamType::Number) {
      rows.push_back({p, kNumberRow});
    }
  }
  return rows;
}

bool keepFirstSelection(model::Session& s) {
  if (!selectionRun(s)) return false;
  const model::Base& b = s.base;
  const std::vector<ComparisonRow> rows = comparisonRows(b);
  model::Mat<Cell>& t = s.stats.ComparisonTable;
  t.redim(C::Last, static_cast<int>(rows.size()));
  s.stats.CompareRowCounter = 0;
  // Set on a parameter's state 0 row and carried over to the state rows that follow it.
  std::optional<double> n;
  std::vector<double> counts;
  for (const ComparisonRow& row : rows) {
    const int r = ++s.stats.CompareRowCounter;
    t(C::KeyParam, r) = Cell::number(row.param);
    t(C::KeyState, r) = Cell::number(row.state);
    if (row.state == 0) {
      n = stats::DescribeParameter(s, row.param).nFilled;
      counts = stateCounts(b, row.param);
    } else if (row.state > 0) {
      // A state absent from this selection is kept with count 0: it is compared all the same.
      if (n.value_or(0) > 1) {
        // X1 is a count of records, not a share. With a group size of 0 or 1 the row keeps its
        // keys alone.
        t(C::N1, r) = Cell::number(*n);
        t(C::X1, r) = Cell::number(counts[static_cast<std::size_t>(row.state)]);
      }
    } else {
      const stats::ParameterDescription d = stats::DescribeParameter(s, row.param);
      // The size is kept even for a single record, but mean and error need at least two.
      const bool two = d.nFilled.value_or(0) >= 2;
      t(C::N1, r) = numberOrEmpty(d.nFilled);
      if (two) {
        t(C::X1, r) = numberOrEmpty(d.mean);
        t(C::M1, r) = numberOrEmpty(d.se);
      }
    }
  }
  return true;
}

bool compareSecondSelection(model::Session& s) {
  if (!selectionRun(s)) return false;
  const model::Base& b = s.base;
  const std::vector<ComparisonRow> rows = comparisonRows(b);
  model::Mat<Cell>& t = s.stats.ComparisonTable;
  // Checked before anything is written, so a refusal leaves the kept first selection and earlier
  // results untouched.
  if (!rowsMatch(t, rows)) {
    s.dialogs().message(std::string(kComparisonChanged));
    return false;
  }
  s.stats.CompareRowCounter = 0;
  std::optional<double> n2;
  std::vector<double> counts;
  for (const ComparisonRow& row : rows) {
    const int r = ++s.stats.CompareRowCounter;
    // N1, X1, M1 and the keys are not cleared, so further second selections can be compared with
    // the same first one.
    for (int c : {C::Level, C::Statistic, C::DifferenceError, C::N2, C::X2, C::M2}) t(c, r) = Cell();
    if (row.state == 0) {
      n2 = stats::DescribeParameter(s, row.param).nFilled;
      counts = stateCounts(b, row.param);
      continue;
    }
    if (row.state > 0) {
      const double N2 = n2.value_or(0);
      if (!(N2 > 1)) continue;
      const double x2 = counts[static_cast<std::size_t>(row.state)];
      // Written before N1 is tested, so the second group's figures stand even where no test can be
      // made.
      t(C::N2, r) = Cell::number(N2);
      t(C::X2, r) = Cell::number(x2);
      const double N1 = t(C::N1, r).asNumber();
      if (!(N1 > 1)) continue;
      stats::SignificanceArgs args;
      // The test gets sizes and counts: 10 of 40 against 20 of 50 goes in as those four numbers,
      // not as 25% and 40%.
      args.mode = stats::SignificanceMode::Proportions;
      args.n1 = N1;
      args.x1 = t(C::X1, r).asNumber();
      args.n2 = N2;
      args.x2 = x2;
      stats::SignificanceText(s, args);
      t(C::Level, r) = Cell::text(args.chiSquareLevel);
      if (args.chiSquare) t(C::Statistic, r) = Cell::number(*args.chiSquare);
      continue;
    }
    const stats::ParameterDescription d = stats::DescribeParameter(s, row.param);
    const double N2 = d.nFilled.value_or(0);
    t(C::N2, r) = numberOrEmpty(d.nFilled);
    // When no mean is given, a lone record's own value takes its place; this uses the FilledList
    // left by the DescribeParameter call just above.
    if (N2 > 0) t(C::X2, r) = d.mean ? Cell::number(*d.mean) : loneValue(b, row.param);
    if (N2 > 1) t(C::M2, r) = numberOrEmpty(d.se);
    const double N1 = t(C::N1, r).asNumber();
    // The means are tested only when both groups have more than one value; otherwise the row keeps
    // its sizes and means without a level.
    if (!(N1 > 1 && N2 > 1)) continue;
    stats::SignificanceArgs args;
    args.mode = stats::SignificanceMode::Means;
    args.n1 = N1;
    args.x1 = t(C::X1, r).asNumber();
    args.a = t(C::M1, r).asNumber();
    args.n2 = N2;
    args.x2 = d.mean.value_or(0);
    args.d = d.se.value_or(0);
    stats::SignificanceText(s, args);
    // The level is a number here, where state rows hold text; -1 marks a row for which no critical
    // t came back.
    t(C::Level, r) = args.criticalT ? Cell::number(s.stats.TTestLevel) : Cell::number(-1);
    // Both errors 0: no test was made, and nothing of another row's test is shown.
    if (args.a + args.d == 0) continue;
    if (args.criticalT) t(C::Statistic, r) = Cell::number(stats::roundHalfEven(*args.criticalT, 2));
    t(C::DifferenceError, r) = Cell::number(stats::roundHalfEven(args.combinedError, 2));
    // Keeps the unrounded error, while the cell above has two decimals. Each tested row overwrites
    // it, so the last one remains after the loop.
    s.stats.SignificanceOutValue = args.combinedError;
  }
  return true;
}

void layoutComparisonGrid(const model::Session& s, services::Grid& grid) {
  const model::Base& b = s.base;
  const model::Mat<Cell>& t = s.stats.ComparisonTable;
  const char sep = s.formats.decimalSeparator;
  // A table without rows gives a grid of the header row alone.
  const int rows = std::max(t.upper2(), 0);
  // Table column c stands in grid column c, with column 0 free for labels; the key columns 10 and
  // 11 get no place.
  grid.setCols(C::M2 + 1);
  grid.setRows(rows + 1);
  static constexpr const char* kHeads[] = {"",          "p",         "X2 / t крит", "m разности", "n 1",
                                           "k 1 / M 1", "m разн. 1", "n 2",         "k 2 / M 2",  "m разн. 2"};
  for (int c = 0; c <= C::M2; ++c) grid.setTextMatrix(0, c, kHeads[c]);
  for (int r = 1; r <= rows; ++r) {
    const int p = static_cast<int>(t(C::KeyParam, r).asNumber());
    const int k = static_cast<int>(t(C::KeyState, r).asNumber());
    std::string label;
    // The keys date from the first selection, so p is checked against the present base; a row
    // whose parameter is out of range gets an empty label.
    if (p >= 1 && p <= b.ParamCount) {
      // Only positive k names a state; 0 and -1 both take the parameter's name, as " 3.  name" for
      // p = 3.
      if (k > 0)
        label = "     -  " + (k <= b.StateNames.upper2() ? model::cellText(b.StateNames(p, k), sep) : std::string());
      else label = " " + std::to_string(p) + ".  " + model::cellText(b.ParamNames(p), sep);
    }
    grid.setTextMatrix(r, 0, label);
  }
}

}  // namespace selection
