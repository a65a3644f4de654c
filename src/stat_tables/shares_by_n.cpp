/*
 * Works out whether two shares, given as event counts out of group sizes, differ significantly.
 * Typed texts become whole counts, the counts become percentages with errors, and these give one t
 * value that is tried against a list of levels. The session's ComparisonTable and its two stored
 * group sizes carry the result, so dostM can repeat the test later from the table row alone.
 * Display texts are made in a separate step that leaves the session as it is.
 */
#include "stat_tables/shares_by_n.h"

#include <array>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "model/record_ids.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace stat_tables {
namespace {

using model::Cell;

// Ascending order matters: the search stops at the first level whose critical value is exceeded,
// which is then the strictest one reached.
constexpr std::array<double, 8> kLevels = {0.001, 0.002, 0.01, 0.02, 0.05, 0.1, 0.25, 0.5};
constexpr std::string_view kNone = "НЕТ";

// A typed count: the whole number the text starts with (counts are whole numbers).
double countOf(const std::string& text) { return std::trunc(model::leadingNumber(text)); }

// Cuts towards zero instead of rounding, so 12.349 shows as 12.34.
std::string truncated2(double v, char sep) { return stats::displayText(std::trunc(v * 100) / 100, sep); }

// Finds the column by the level in header row 0, not by a fixed position. A missing row or column
// gives NaN, and since t > NaN is false, the search passes over that level.
double criticalAt(const model::Session& s, int row, double level) {
  if (level == 0.25) return criticalT025(row);
  const model::Mat<Cell>& t = s.statTables.StudentTable;
  if (row < 0 || row > t.upper1()) return std::nan("");
  for (int c = 1; c <= std::min(15, t.upper2()); ++c)
    if (std::fabs(t(0, c).asNumber() - level) < 1e-12) return t(row, c).asNumber();
  return std::nan("");
}

// P and M of n events in N cases; none for N <= 1 or n outside 0..N.
std::optional<Share> shareOf(double N, double n) {
  // Written as !(N > 1) so that a NaN size is refused too.
  if (!(N > 1) || n < 0 || n > N) return std::nullopt;
  Share sh;
  sh.P = n * 100 / N;
  // Groups under 30 divide by N - 1. With N = 100 and n = 20, P is 20 and M = sqrt(20 * 80 / 100)
  // = 4.
  sh.M = std::sqrt(sh.P * (100 - sh.P) / (N < 30 ? N - 1 : N));
  return sh;
}

// f into field 3, t into field 2 where there is one, the level or -1 into field 1.
void writeDifference(model::Mat<Cell>& table, int r, const ShareDifference& d) {
  table(3, r) = Cell::number(d.df);
  table(1, r) = Cell::number(d.level.value_or(-1));
  // Without a t, field 2 keeps what it held; sharesByN has emptied it beforehand.
  if (d.t) table(2, r) = Cell::number(*d.t);
}

}  // namespace

// Two-sided 0.25 leaves 0.125 in either tail, hence the quantile at 0.875. Rows up to 50 are their
// own degrees of freedom, row 51 means 100 and row 52 means 1000.
double criticalT025(int studentRow) {
  namespace bm = boost::math;
  if (studentRow >= 53) return bm::quantile(bm::normal(), 1 - 0.125);
  const double df = studentRow <= 50 ? studentRow : studentRow == 51 ? 100 : 1000;
  if (df < 1) return std::nan("");
  return bm::quantile(bm::students_t(df), 1 - 0.125);
}

ShareDifference shareDifference(const model::Session& s, double df, const std::optional<Share>& group1,
                                const std::optional<Share>& group2) {
  ShareDifference d;
  // Set before the early returns, so that f reaches the table even when no t can be computed.
  d.df = df;
  if (!group1 || !group2 || df < 1) return d;
  // The errors combine as a root of squares: 20 ± 4 against 10 ± 3 gives m = 5 and t = 10 / 5 = 2.
  const double m = std::sqrt(group1->M * group1->M + group2->M * group2->M);
  // Both errors are 0 when both shares are 0 or 100 percent; there is then nothing to divide by.
  if (!(m > 0)) return d;
  d.t = std::fabs(group1->P - group2->P) / m;
  // The running level is this search's own: the shared StudentLevel stays as it is.
  const int row = stats::studentDfRow(static_cast<long>(df));
  for (double level : kLevels)
    if (*d.t > criticalAt(s, row, level)) {
      d.level = level;
      break;
    }
  return d;
}

SharesResult sharesByN(model::Session& s, const SharesInput& in) {
  services::StatState& st = s.stats;
  model::Mat<Cell>& table = st.ComparisonTable;
  if (table.upper1() < 9 || table.upper2() < 1)
    table.redimPreserve(std::max(table.upper1(), 12), std::max(table.upper2(), 1));
  st.CompareRowCounter = 1;
  const int r = 1;
  // Clears the row first, because a group without a share writes no fields and would otherwise
  // show the previous calculation.
  for (int c = 1; c <= 9; ++c) table(c, r) = Cell();

  SharesResult out;
  // The sizes go into the session as well, since dostM takes its degrees of freedom from there.
  out.N1 = st.SharesN1 = countOf(in.N1);
  out.N2 = st.SharesN2 = countOf(in.N2);
  out.n1 = countOf(in.n1);
  out.n2 = countOf(in.n2);
  table(4, r) = Cell::number(out.n1);
  table(7, r) = Cell::number(out.n2);
  out.group1 = shareOf(out.N1, out.n1);
  out.group2 = shareOf(out.N2, out.n2);
  for (const auto& [group, field] : {std::pair{&out.group1, 5}, std::pair{&out.group2, 8}})
    if (*group) {
      table(field, r) = Cell::number((*group)->P);
      table(field + 1, r) = Cell::number((*group)->M);
    }
  out.difference = shareDifference(s, out.N1 + out.N2 - 2, out.group1, out.group2);
  writeDifference(table, r, out.difference);
  return out;
}

SharesDisplay sharesDisplay(const SharesResult& r, char sep) {
  SharesDisplay out;
  out.N1 = stats::displayText(r.N1, sep);
  out.n1 = stats::displayText(r.n1, sep);
  out.N2 = stats::displayText(r.N2, sep);
  out.n2 = stats::displayText(r.n2, sep);
  if (r.group1) {
    out.P1 = truncated2(r.group1->P, sep);
    out.M1 = truncated2(r.group1->M, sep);
  }
  if (r.group2) {
    out.P2 = truncated2(r.group2->P, sep);
    out.M2 = truncated2(r.group2->M, sep);
  }
  out.level = std::string(kNone);
  // t is shown together with a level; a t that exceeds no critical value stays in the result but
  // not in the boxes.
  if (r.difference.level) {
    out.level = stats::displayText(*r.difference.level, sep);
    out.t = truncated2(r.difference.t.value_or(0), sep);
  }
  return out;
}

SharesDisplay sharesSignificance(model::Session& s, const SharesInput& in) {
  return sharesDisplay(sharesByN(s, in), s.formats.decimalSeparator);
}

void dostM(model::Session& s) {
  services::StatState& st = s.stats;
  model::Mat<Cell>& table = st.ComparisonTable;
  const int r = st.CompareRowCounter;
  if (table.upper1() < 9 || r < 0 || r > table.upper2()) return;
  const auto share = [&](int field) -> std::optional<Share> {
    // Both the share and its error must be filled numbers, otherwise the group counts as having no
    // share and no t results.
    for (const int f : {field, field + 1})
      if (!table(f, r).isNumber() || table(f, r).isEmpty()) return std::nullopt;
    return Share{table(field, r).asNumber(), table(field + 1, r).asNumber()};
  };
  writeDifference(table, r, shareDifference(s, st.SharesN1 + st.SharesN2 - 2, share(5), share(8)));
}

}  // namespace stat_tables
