#include "stats/significance.h"

#include <cmath>
#include <vector>

#include "model/session.h"
#include "services/stat_state.h"
#include "stats/critical_values.h"
#include "stats/number_forms.h"

namespace stats {
namespace {

// Probabilities within this relative distance of the observed one count as equal to it,
// so that rounding in the recurrence never drops a table of the same probability.
constexpr double kSameProbability = 1 + 1e-7;

double studentCell(const model::Session& s, int row, int col) { return s.statTables.StudentTable(row, col).asNumber(); }

// The first column, from p 0.001 up to p 0.9, whose critical value t exceeds; 0 when none.
int levelColumn(const model::Session& s, int row, double t) {
  for (int c = 15; c >= 1; --c)
    if (t > studentCell(s, row, c)) return c;
  return 0;
}

// "   t = 2,3456   t(0,05) = 2,0086     dM = ...     m(2) = ...  f = 48": the common tail of
// the Student lines after the level.
std::string studentLineTail(const model::Session& s, double level, double t, double critical, double difference,
                            double error) {
  const char sep = s.formats.decimalSeparator;
  return "   t = " + roundedText(t, 4, sep) + "   t(" + displayText(level, sep) + ") = " + displayText(critical, sep) +
         "     dM = " + roundedText(difference, 4, sep) + "     m(2) = " + roundedText(error, 4, sep) +
         "  f = " + std::to_string(s.stats.TestDf);
}

bool isCount(double v) { return v >= 0 && v == std::floor(v) && v < 2e9; }

// The column (or row) of FisherTable for k degrees of freedom: the label equal to k, else
// the last label below it; the last one beyond every label.
int fisherIndex(const model::Session& s, double k, bool column) {
  const int last = column ? 19 : 34;
  for (int i = 1; i <= last; ++i) {
    const double label =
        column ? s.statTables.FisherTable(0, i, 0).asNumber() : s.statTables.FisherTable(i, 0, 0).asNumber();
    if (label == k) return i;
    if (label > k) return i - 1 < 1 ? 1 : i - 1;
  }
  return last;
}

void proportions(model::Session& s, SignificanceArgs& args) {
  services::StatState& st = s.stats;
  services::ProportionTestValues& v = st.ProportionTestValues;
  const char sep = s.formats.decimalSeparator;
  const double n1 = args.n1, x1 = args.x1, n2 = args.n2, x2 = args.x2;
  v.GroupSize1 = n1;
  v.Without1 = n1 - x1;
  v.With1 = x1;
  v.GroupSize2 = n2;
  v.Without2 = n2 - x2;
  v.With2 = x2;

  const double p1 = x1 / n1;
  const double p2 = x2 / n2;
  v.ShareVariance1 = p1 * (1 - p1) / (n1 - 1);
  v.ShareVariance2 = p2 * (1 - p2) / (n2 - 1);
  v.ShareDifference = std::fabs(p1 - p2);
  v.ShareError = std::sqrt(v.ShareVariance2 + v.ShareVariance1);
  if (v.ShareError == 0) {
    st.CompareResultText = " - ";
  } else {
    v.ShareT = v.ShareDifference / v.ShareError;
    st.TTestValues[1] = v.ShareT;
    st.StudentDfRow = static_cast<std::int16_t>(studentDfRow(st.TestDf));
    // No level reached leaves the previous text: its callers empty it first.
    if (const int c = levelColumn(s, st.StudentDfRow, v.ShareT)) {
      const double critical = studentCell(s, st.StudentDfRow, c);
      st.TTestValues[2] = critical;
      st.TTestLevel = studentCell(s, 0, c);
      st.CompareResultText = " p(n) < " + displayText(st.TTestLevel, sep) +
                             studentLineTail(s, st.TTestLevel, v.ShareT, critical, v.ShareDifference, v.ShareError);
    }
  }

  // Fisher's exact test: the two-sided p, for tables of any size.
  if (isCount(v.With1) && isCount(v.Without1) && isCount(v.With2) && isCount(v.Without2)) {
    v.ExactProbability = FisherExactP(static_cast<long>(v.With1), static_cast<long>(v.Without1),
                                      static_cast<long>(v.With2), static_cast<long>(v.Without2));
    // A p that rounds to 0 at the nine decimals is below their last digit, never 0.
    constexpr int kDecimals = 9;
    st.FisherExactText = roundHalfEven(v.ExactProbability, kDecimals) > 0
                             ? "p(nF) Fisher = " + roundedText(v.ExactProbability, kDecimals, sep)
                             : "p(nF) Fisher < 0" + std::string(1, sep) + std::string(kDecimals - 1, '0') + "1";
  } else {
    st.FisherExactText = " -  ";
  }

  // The errors of the percentages.
  const auto percentError = [](double n, double x) {
    const double percent = x * 100 / n;
    const double k = n < 30 ? n - 1 : n;
    return std::sqrt(percent * (100 - percent) / k);
  };
  args.a = percentError(n1, x1);
  args.d = percentError(n2, x2);
  if (args.a == 0 && args.d == 0) return;

  // Chi-square of the 2x2 table without continuity correction.
  const double pooled = (x2 + x1) / (n2 + n1);
  const double expected[4] = {pooled * n1, n1 - pooled * n1, pooled * n2, n2 - pooled * n2};
  const double observed[4] = {x1, n1 - x1, x2, n2 - x2};
  double chi = 0;
  for (int i = 0; i < 4; ++i) chi += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
  chi = roundHalfEven(chi, 3);
  args.chiSquare = chi;
  const char* level = chiSquareLevel(chi);
  if (chi < 3.841 && s.windowOptions.ShowAllData != 1) args.chiSquareLevel.clear();
  else if (level) args.chiSquareLevel = std::string("  p(X2) < ") + level;
}

void means(model::Session& s, SignificanceArgs& args) {
  services::StatState& st = s.stats;
  services::ProportionTestValues& v = st.ProportionTestValues;
  const char sep = s.formats.decimalSeparator;
  st.CompareResultText.clear();
  if (args.a + args.d == 0) return;

  const double difference = std::fabs(args.x1 - args.x2);
  args.combinedError = std::sqrt(args.d * args.d + args.a * args.a);
  const double t = difference / args.combinedError;
  st.TTestValues[1] = t;
  st.StudentDfRow = static_cast<std::int16_t>(studentDfRow(st.TestDf));
  st.CompareResultP.clear();
  args.criticalT.reset();

  if (const int c = levelColumn(s, st.StudentDfRow, t)) {
    const double critical = studentCell(s, st.StudentDfRow, c);
    st.TTestValues[2] = critical;
    st.TTestLevel = studentCell(s, 0, c);
    args.criticalT = critical;
    // The group-differences and two-selections tabs show levels above 0.05 only on request.
    bool shown = true;
    if (st.StatTableTab == 3) {
      shown = c >= 10 || s.windowOptions.ShowAllPLevels == 1;
      if (shown) st.PLevelPrefix = "< ";
    } else if (st.StatTableTab == 4) {
      shown = c >= 10 || s.windowOptions.ShowAllData == 1;
      if (shown) st.PLevelPrefix = "   p < ";
    }
    if (shown) {
      const std::string level = displayText(st.TTestLevel, sep);
      const std::string tail = studentLineTail(s, st.TTestLevel, t, critical, difference, args.combinedError);
      st.CompareResultP = "< " + level;
      st.CompareResultText2 = "< " + level + tail;
      st.CompareResultText = st.PLevelPrefix + level + tail;
    }
  }

  // Fisher's test of the two variances, s^2 = n m^2 from the standard errors.
  v.SquaredError1 = args.a * args.a;
  v.SquaredError2 = args.d * args.d;
  if (v.SquaredError1 == 0 || v.SquaredError2 == 0) return;
  const double variance1 = args.n1 * v.SquaredError1;
  const double variance2 = args.n2 * v.SquaredError2;
  double k1 = 0, k2 = 0;
  if (variance1 > variance2) {
    v.ErrorRatio = variance1 / variance2;
    k1 = args.n1 - 1;
    k2 = args.n2 - 1;
  } else {
    v.ErrorRatio = variance2 / variance1;
    k1 = args.n2 - 1;
    k2 = args.n1 - 1;
  }
  const int col = fisherIndex(s, k1, true);
  const int row = fisherIndex(s, k2, false);
  st.VarianceTestLevel.clear();
  st.VarianceTestText.clear();
  if (!(v.ErrorRatio > 1)) return;
  const auto critical = [&s, row, col](int level) { return s.statTables.FisherTable(row, col, level).asNumber(); };
  if (v.ErrorRatio <= critical(0)) {
    st.VarianceTestLevel = st.VarianceTestText = "  ";
    return;
  }
  int level = 0;
  st.VarianceTestLevel = "p(FD) < 0.05 ";
  if (v.ErrorRatio > critical(1)) {
    st.VarianceTestLevel = "p(FD) < 0.01 ";
    level = 1;
  }
  st.VarianceTestText = st.VarianceTestLevel + "    " + roundedText(v.ErrorRatio, 4, sep) + "  > " +
                        displayText(critical(level), sep) + " k1=" + displayText(k1, sep) +
                        " k2=" + displayText(k2, sep);
}

}  // namespace

int studentDfRow(long df) {
  if (df < 51) return static_cast<int>(df);
  if (df < 101) return 51;
  if (df < 1001) return 52;
  return 53;
}

double FisherExactP(long a, long b, long c, long d) {
  // The tables with the margins of the observed one differ in their top-left cell x, whose
  // hypergeometric weights are summed by their ratio outward from the most probable x, so
  // that no factorial is formed and the sum keeps full precision for large counts.
  const long row1 = a + b, row2 = c + d, col1 = a + c, n = row1 + row2;
  const long lo = std::max(0L, col1 - row2);
  const long hi = std::min(row1, col1);
  if (hi <= lo) return 1;
  // The ratio of the weights of x + 1 and x.
  const auto ratio = [&](long x) {
    return static_cast<double>(row1 - x) * static_cast<double>(col1 - x) /
           (static_cast<double>(x + 1) * static_cast<double>(row2 - col1 + x + 1));
  };
  long mode = static_cast<long>(
      std::floor(static_cast<double>(row1 + 1) * static_cast<double>(col1 + 1) / static_cast<double>(n + 2)));
  mode = std::clamp(mode, lo, hi);
  std::vector<double> w(static_cast<std::size_t>(hi - lo + 1), 0.0);
  const auto at = [&w, lo](long x) -> double& { return w[static_cast<std::size_t>(x - lo)]; };
  at(mode) = 1;
  for (long x = mode; x < hi; ++x) at(x + 1) = at(x) * ratio(x);
  for (long x = mode; x > lo; --x) at(x - 1) = at(x) / ratio(x - 1);
  const double observed = at(a) * kSameProbability;
  double total = 0, tail = 0;
  for (const double weight : w) {
    total += weight;
    if (weight <= observed) tail += weight;
  }
  return std::min(1.0, tail / total);
}

void SignificanceText(model::Session& s, SignificanceArgs& args) {
  args.chiSquare.reset();
  args.chiSquareLevel.clear();
  if (args.n1 < 2 || args.n2 < 2) return;
  s.stats.TestDf = static_cast<std::int32_t>(std::lround(args.n1 + args.n2 - 2));
  if (args.mode == SignificanceMode::Proportions) proportions(s, args);
  else if (args.mode == SignificanceMode::Means) means(s, args);
}

}  // namespace stats
