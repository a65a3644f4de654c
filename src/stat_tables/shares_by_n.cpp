#include "stat_tables/shares_by_n.h"

#include <array>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "model/record_ids.h"
#include "model/session.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace stat_tables {
namespace {

using model::Cell;

constexpr std::array<double, 8> kLevels = {0.001, 0.002, 0.01, 0.02, 0.05, 0.1, 0.25, 0.5};
constexpr std::string_view kNone = "НЕТ";

// A typed count: the whole number the text starts with (counts are whole numbers).
double countOf(const std::string& text) { return std::trunc(model::leadingNumber(text)); }

std::string truncated2(double v, char sep) { return stats::displayText(std::trunc(v * 100) / 100, sep); }

double criticalAt(const model::Session& s, int row, double level) {
  if (level == 0.25) return criticalT025(row);
  const model::Mat<Cell>& t = s.statTables.StudentTable;
  if (row < 0 || row > t.upper1()) return std::nan("");
  for (int c = 1; c <= std::min(15, t.upper2()); ++c)
    if (std::fabs(t(0, c).asNumber() - level) < 1e-12) return t(row, c).asNumber();
  return std::nan("");
}

struct Share {
  double P = 0, M = 0;
};

// P and M of n events in N cases; none for N <= 1 or n outside 0..N.
std::optional<Share> shareOf(double N, double n) {
  if (!(N > 1) || n < 0 || n > N) return std::nullopt;
  Share sh;
  sh.P = n * 100 / N;
  sh.M = std::sqrt(sh.P * (100 - sh.P) / (N < 30 ? N - 1 : N));
  return sh;
}

}  // namespace

double criticalT025(int studentRow) {
  namespace bm = boost::math;
  if (studentRow >= 53) return bm::quantile(bm::normal(), 1 - 0.125);
  const double df = studentRow <= 50 ? studentRow : studentRow == 51 ? 100 : 1000;
  if (df < 1) return std::nan("");
  return bm::quantile(bm::students_t(df), 1 - 0.125);
}

SharesDisplay sharesSignificance(model::Session& s, const SharesInput& in) {
  model::StatState& st = s.stats;
  const char sep = s.formats.decimalSeparator;
  model::Mat<Cell>& table = st.ComparisonTable;
  if (table.upper1() < 9 || table.upper2() < 1)
    table.redimPreserve(std::max(table.upper1(), 12), std::max(table.upper2(), 1));
  st.CompareRowCounter = 1;
  const int r = 1;
  for (int c = 1; c <= 9; ++c) table(c, r) = Cell();

  SharesDisplay out;
  st.SharesN1 = countOf(in.N1);
  st.SharesN2 = countOf(in.N2);
  const double n1 = countOf(in.n1), n2 = countOf(in.n2);
  out.N1 = stats::displayText(st.SharesN1, sep);
  out.n1 = stats::displayText(n1, sep);
  out.N2 = stats::displayText(st.SharesN2, sep);
  out.n2 = stats::displayText(n2, sep);
  table(4, r) = Cell::number(n1);
  table(7, r) = Cell::number(n2);
  if (const auto g1 = shareOf(st.SharesN1, n1)) {
    table(5, r) = Cell::number(g1->P);
    table(6, r) = Cell::number(g1->M);
    out.P1 = truncated2(g1->P, sep);
    out.M1 = truncated2(g1->M, sep);
  }
  if (const auto g2 = shareOf(st.SharesN2, n2)) {
    table(8, r) = Cell::number(g2->P);
    table(9, r) = Cell::number(g2->M);
    out.P2 = truncated2(g2->P, sep);
    out.M2 = truncated2(g2->M, sep);
  }
  dostM(s);
  out.level = std::string(kNone);
  const double level = table(1, r).asNumber();
  if (level > 0) {
    out.level = stats::displayText(level, sep);
    out.t = truncated2(table(2, r).asNumber(), sep);
  }
  return out;
}

void dostM(model::Session& s) {
  model::StatState& st = s.stats;
  model::Mat<Cell>& table = st.ComparisonTable;
  const int r = st.CompareRowCounter;
  if (table.upper1() < 9 || r < 0 || r > table.upper2()) return;
  const double df = st.SharesN1 + st.SharesN2 - 2;
  table(3, r) = Cell::number(df);
  table(1, r) = Cell::number(-1);
  for (const int field : {5, 6, 8, 9})
    if (!table(field, r).isNumber() || table(field, r).isEmpty()) return;
  if (df < 1) return;

  const double m1 = table(6, r).asNumber(), m2 = table(9, r).asNumber();
  const double m = std::sqrt(m1 * m1 + m2 * m2);
  const double t = m > 0 ? std::fabs(table(5, r).asNumber() - table(8, r).asNumber()) / m : 0;
  if (m > 0) table(2, r) = Cell::number(t);
  // The running level is this search's own: the shared StudentLevel stays as it is.
  const int row = stats::studentDfRow(static_cast<long>(df));
  for (double level : kLevels)
    if (t > criticalAt(s, row, level)) {
      table(1, r) = Cell::number(level);
      break;
    }
}

}  // namespace stat_tables
