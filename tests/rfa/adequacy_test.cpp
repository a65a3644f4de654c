// The adequacy test with its panels, the factor weights, the partial extremes and the whole
// result of a fit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rfa/adequacy_table.h"
#include "rfa/fit.h"
#include "rfa/sheet_texts.h"
#include "rfa/state.h"
#include "rfa_base.h"

namespace rfa_test {
namespace {

// Stands for the table's last column and last row; the label helpers return it so that it can be
// compared like any other label.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Pseudo-random numbers uniform on 0..1, the same on every run.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  double operator()() {
    // A linear congruential step. The arithmetic is unsigned, so overflow wraps modulo 2^64 and
    // gives the same sequence on every platform.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 53 bits fit a double exactly, so the result runs from 0 to 1 - 2^-53 and does not
    // reach 1.
    return static_cast<double>(state_ >> 11) * 0x1p-53;
  }

 private:
  std::uint64_t state_;
};

// The adequacy panels the window shows for a fit.
rfa::RfaLabels captionsOf(const rfa::FitResult& fit) {
  // Starts from fresh labels, so the captions seen come from this fit and not from one before it.
  rfa::RfaLabels labels;
  rfa::writeAdequacyCaptions(fit.adequacy, labels);
  return labels;
}

// The degrees of freedom a table column or row stands for.
double columnLabel(int column) {
  // Table columns 2 to 9 map to these eight labels and column 10 is the unbounded one: column 7
  // stands for 6 and column 8 for 12. An index outside 2 to 10 would read past the array.
  constexpr double labels[] = {1, 2, 3, 4, 5, 6, 12, 24};
  return column == 10 ? kInfinity : labels[column - 2];
}
double rowLabel(int row) {
  // Rows 2 to 29 map to these 28 labels and row 30 is the unbounded one. The labels are
  // consecutive up to 20, so row 21 stands for 20 and row 22 for 22.
  constexpr double labels[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                               15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 30, 40, 60, 120};
  return row == 30 ? kInfinity : labels[row - 2];
}

// Columns and rows have different steps, so one number can round differently: 7 goes to column 12
// but keeps row 7, and 25 goes to the unbounded column but to row 26.
TEST(AdequacyTable, RoundsTheDegreesOfFreedomUpToTheNextTabulatedOne) {
  const struct {
    int f;
    double column, row;
  } cases[] = {{2, 2, 2},
               {5, 5, 5},
               {6, 6, 6},
               {7, 12, 7},
               {24, 24, 24},
               {25, kInfinity, 26},
               {121, kInfinity, kInfinity},
               {21, 24, 22},
               {41, kInfinity, 60}};
  for (const auto& c : cases) {
    EXPECT_EQ(columnLabel(*rfa::shortFisherColumn(c.f)), c.column) << c.f;
    EXPECT_EQ(rowLabel(*rfa::shortFisherRow(c.f)), c.row) << c.f;
  }
  // Although the row and column labels begin with 1, the lookup gives nothing below 2, so callers
  // must test the result before using it.
  for (const int f : {1, 0, -3}) {
    EXPECT_FALSE(rfa::shortFisherColumn(f)) << f;
    EXPECT_FALSE(rfa::shortFisherRow(f)) << f;
  }
  // n = 7 experiments and T = 3 terms: f1 = 5, f2 = 6.
  EXPECT_EQ(columnLabel(*rfa::shortFisherColumn(7 - 3 + 1)), 5);
  EXPECT_EQ(rowLabel(*rfa::shortFisherRow(7 - 1)), 6);
  // n = 25, 26 and 122.
  EXPECT_EQ(rowLabel(*rfa::shortFisherRow(24)), 24);
  EXPECT_EQ(rowLabel(*rfa::shortFisherRow(25)), 26);
  EXPECT_EQ(rowLabel(*rfa::shortFisherRow(121)), kInfinity);
}

// A line through two points is exact, yet the verdict is 2, not adequate: f2 = n - 1 = 1 leaves no
// critical value to judge F by.
TEST(TestAdequacy, TwoExperimentsHaveNoCriticalValueAndAreNotAdequate) {
  RfaBase t(2);
  t.values(1, {1, 4});
  t.values(2, {1, 2});
  t.function(1, {{2, 1}});
  const rfa::FitResult fit = rfa::FitWeightFunction(*t.session);
  ASSERT_EQ(fit.outcome, rfa::FitOutcome::Ok);
  EXPECT_FALSE(t.rfa().AdequacyFCritical);  // f2 = 1 has no row
  EXPECT_EQ(t.rfa().AdequacyVerdict, 2);
  EXPECT_EQ(captionsOf(fit).Panel3D22, " F критич. = ");
  EXPECT_EQ(t.rfa().FANGr1(0, 0),
            "P1 ( F/Fкр= 0 /  0  n= 2 )");  // an exact fit, and no critical value
}

// Both fits share one session, so an F left by the first would show up after the second if it were
// not cleared. With a zero sum of squares for the criterion, F would be a division by zero and is
// left empty.
TEST(TestAdequacy, ACriterionThatDoesNotVaryHasNoFAndTakesNoneFromTheFitBefore) {
  RfaBase t(5);
  t.values(1, {1, 3, 2, 5, 4});
  t.values(2, {1, 2, 3, 4, 5});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  ASSERT_TRUE(t.rfa().AdequacyF);
  t.values(1, {3, 3, 3, 3, 3});
  const rfa::FitResult fit = rfa::FitWeightFunction(*t.session);
  ASSERT_EQ(fit.outcome, rfa::FitOutcome::Ok);
  EXPECT_EQ(t.rfa().CriterionSumSquares, 0);
  EXPECT_FALSE(t.rfa().AdequacyF);
  EXPECT_EQ(t.rfa().AdequacyVerdict, 2);
  EXPECT_EQ(captionsOf(fit).Panel3D21, "");
  // The caption shows a dotted line here rather than the "not adequate" text, although the stored
  // verdict is 2.
  EXPECT_EQ(captionsOf(fit).Panel3D24, " ......................................... ");
}

TEST(TestAdequacy, FIsTheUnexplainedShareScaledByTheDegreesOfFreedom) {
  // F = (1 - R^2)(n - 1)/(n - T + 1) on pseudo-random data.
  Draw next(12345);
  // The second factor adds one term to the degree of the first, so T is 2, 3 and 4, and the factor
  // (n - 1)/(n - T + 1) is 8/8, 14/13 and 39/37.
  for (const auto& [n, degree] : {std::pair{9, 1}, std::pair{15, 2}, std::pair{40, 3}}) {
    RfaBase t(n);
    std::vector<double> y, x1, x2;
    for (int i = 0; i < n; ++i) {
      x1.push_back(10 * next());
      x2.push_back(5 * next());
      y.push_back(3 + x1.back() - 2 * x2.back() + 4 * next());
    }
    t.values(1, y);
    t.values(2, x1);
    t.values(3, x2);
    t.function(1, {{2, degree}, {3, 1}});
    ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
    const auto& st = t.rfa();
    const double r2 = 1 - st.ResidualSumSquares / st.CriterionSumSquares;
    // T counts the powers of the factors without the constant term, which is why the divisor is n
    // - T + 1.
    const int T = st.TermCount;
    EXPECT_NEAR(*st.AdequacyF, (1 - r2) * (n - 1) / (n - T + 1), 1e-12) << n;
  }
}

// y = 0.5 + 0.8 x over x = 1..4 misses 1, 2, 4, 3 by .3, -.5, .7, -.9.
rfa::FitResult fitFourPoints(RfaBase& t) {
  // Both means are 2.5 and the slope is 4 / 5 = 0.8, so the constant is 2.5 - 0.8 * 2.5 = 0.5. The
  // squared misses are 0.09, 0.01, 1.21 and 0.49, together 1.8.
  t.values(1, {1, 2, 4, 3});
  t.values(2, {1, 2, 3, 4});
  t.function(1, {{2, 1}});
  return rfa::FitWeightFunction(*t.session);
}

TEST(TestAdequacy, WritesTheDetailsInThePointForm) {
  RfaBase t(4);
  const rfa::FitResult fit = fitFourPoints(t);
  ASSERT_EQ(fit.outcome, rfa::FitOutcome::Ok);
  // y = 0.5 + 0.8 x, RSS 1.8 over n - T + 1 = 4, SST 5 over 3: F = 0.45 / 1.6667 = 0.27.
  EXPECT_EQ(captionsOf(fit).Panel3D19, " D адекватности =  .45");
  // 5 / 3 is shown rounded to four decimals; in this form a number below 1 loses the zero before
  // its point, as in .45 and .27.
  EXPECT_EQ(captionsOf(fit).Panel3D20, " D воспроизводимости =  1.6667");
  EXPECT_EQ(captionsOf(fit).Panel3D21, " Критерий F =  .27");
}

void expectRange(const rfa::FactorRange& actual, const rfa::FactorRange& expected) {
  EXPECT_NEAR(actual.pmin, expected.pmin, 1e-12);
  EXPECT_NEAR(actual.pmax, expected.pmax, 1e-12);
  EXPECT_NEAR(actual.fmax, expected.fmax, 1e-12);
  EXPECT_NEAR(actual.fmin, expected.fmin, 1e-12);
  EXPECT_NEAR(actual.xAtFmax, expected.xAtFmax, 1e-12);
  EXPECT_NEAR(actual.xAtFmin, expected.xAtFmin, 1e-12);
}

TEST(FitWeightFunction, ReturnsEveryNumberOfTheFit) {
  RfaBase t(4);
  const rfa::FitResult fit = fitFourPoints(t);
  ASSERT_EQ(fit.outcome, rfa::FitOutcome::Ok);
  EXPECT_EQ(fit.message, "");
  // Mean 2.5, SST 5.
  ASSERT_EQ(fit.coefficients.size(), 2u);
  EXPECT_NEAR(fit.coefficients[0], 0.5, 1e-12);
  EXPECT_NEAR(fit.coefficients[1], 0.8, 1e-12);
  const rfa::Adequacy& a = fit.adequacy;
  EXPECT_NEAR(a.residualSumSquares, 1.8, 1e-12);
  EXPECT_NEAR(a.adequacyDispersion, 0.45, 1e-12);  // over n - T + 1 = 4, not n - T - 1
  EXPECT_NEAR(a.reproducibilityDispersion, 5.0 / 3, 1e-12);
  EXPECT_NEAR(a.criterionMean, 2.5, 1e-12);
  EXPECT_NEAR(a.criterionSumSquares, 5, 1e-12);
  ASSERT_TRUE(a.f);
  EXPECT_NEAR(*a.f, 0.27, 1e-12);
  // f1 = 4 - 1 + 1 = 4 and f2 = 4 - 1 = 3. The value is read from a table, not computed, so it can
  // be compared exactly; F = 0.27 lies below it, which makes the verdict 1.
  EXPECT_EQ(a.fCritical, 9.1);  // F(4, 3)
  EXPECT_EQ(a.verdict, 1);
  // The weight: |0.8 x| summed over the four experiments, over n.
  ASSERT_EQ(fit.weights.weights.size(), 1u);
  ASSERT_TRUE(fit.weights.weights[0]);
  // 0.8 * (1 + 2 + 3 + 4) / 4 = 2.
  EXPECT_NEAR(*fit.weights.weights[0], 2, 1e-12);
  EXPECT_NEAR(fit.weights.largest, 2, 1e-12);
  ASSERT_EQ(fit.extremes.size(), 1u);
  // The factor's own part is 0.8 x without the constant: it runs from 0.8 at x = 1 to 3.2 at x =
  // 4.
  expectRange(fit.extremes[0], {1, 4, 3.2, 0.8, 4, 1});
  // What the fit left for the other windows is what it returned.
  EXPECT_EQ(t.rfa().AdequacyF, a.f);
  // These comparisons are exact because the state has to hold the very numbers returned, not
  // numbers computed a second time.
  EXPECT_EQ(t.rfa().AdequacyFCritical, a.fCritical);
  EXPECT_EQ(t.rfa().ResidualSumSquares, a.residualSumSquares);
  EXPECT_EQ(t.rfa().FactorWeight(1).asNumber(), *fit.weights.weights[0]);
  EXPECT_EQ(t.base().FactorFmax(1).asNumber(), fit.extremes[0].fmax);
}

TEST(TestAdequacy, TakesTheCriticalValueOfTheCriterionsDegreesOfFreedomAtTheRowBoundary) {
  // An alternating criterion that a cubic hardly explains: F just above 1 on either side of
  // f2 = 120, whose row holds 1.3, while 121 falls in the last row, 1.0.
  const struct {
    int n;
    double critical;
    std::int16_t verdict;
    const char* caption;
  } cases[] = {{121, 1.3, 1, " Функция  АДЕКВАТНА реальной зависимости"},
               {122, 1.0, 2, " Функция НЕ АДЕКВАТНА реальной зависимости"}};
  for (const auto& c : cases) {
    RfaBase t(c.n);
    std::vector<double> y, x;
    for (int i = 1; i <= c.n; ++i) {
      // The signs alternate, starting with -1 at x = 1, so a smooth cubic leaves nearly all the
      // variation unexplained and F stays close to 1.
      y.push_back(i % 2 ? -1 : 1);
      x.push_back(i);
    }
    t.values(1, y);
    t.values(2, x);
    t.function(1, {{2, 3}});
    const rfa::FitResult fit = rfa::FitWeightFunction(*t.session);
    ASSERT_EQ(fit.outcome, rfa::FitOutcome::Ok);
    const rfa::Adequacy& a = fit.adequacy;
    ASSERT_TRUE(a.f);
    // Holding F between the two critical values shows that the verdict changes because of the
    // table row and not because of F.
    EXPECT_GT(*a.f, 1) << c.n;
    EXPECT_LT(*a.f, 1.3) << c.n;
    EXPECT_EQ(a.fCritical, c.critical) << c.n;
    EXPECT_EQ(a.verdict, c.verdict) << c.n;
    EXPECT_EQ(captionsOf(fit).Panel3D24, c.caption) << c.n;
  }
}

TEST(ComputeFactorWeights, AveragesANumberFactorsContributionsOverNUpTo30AndNMinus1Above) {
  for (const int n : {30, 31}) {
    RfaBase t(n);
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      x.push_back(0.1 * i - 1);
      // The criterion is an exact quadratic, so the fitted coefficients come out close to 2 and
      // -1.
      y.push_back(2 * x.back() - x.back() * x.back());
    }
    t.values(1, y);
    t.values(2, x);
    t.function(1, {{2, 2}});
    ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
    const auto& c = t.base().CoefficientTable;
    double sum = 0;
    // Each power counts by its absolute value, so opposite signs do not cancel: at x = 1 the sum
    // grows by about 2 + 1 = 3, not by 1.
    for (const double v : x) sum += std::fabs(c(1, 1) * v) + std::fabs(c(1, 2) * v * v);
    const double weight = t.rfa().FactorWeight(1).asNumber();
    EXPECT_DOUBLE_EQ(weight, sum / 30) << n;  // 30 experiments divide by 30, 31 by 30 too
    // With a single factor, its weight is also the largest.
    EXPECT_DOUBLE_EQ(t.rfa().FactorWeightMax, weight);
  }
}

// The criterion is 4.2 in state 1 and 3.4 in state 2, whatever the date, so one step of the
// quality factor is worth -0.8.
TEST(ComputeFactorWeights, GivesAQualityFactorItsSignedCoefficientAndADateNone) {
  RfaBase t(6);
  t.quality(2, "Пол", {"м", "ж"});
  t.date(3, "Дата");
  t.values(1, {4.2, 3.4, 4.2, 3.4, 3.4, 4.2});
  t.values(2, {1, 2, 1, 2, 2, 1});
  t.values(3, {45000, 45001, 45003, 45002, 45006, 45004});
  t.function(1, {{2, 1}, {3, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  EXPECT_NEAR(t.rfa().FactorWeight(1).asNumber(), -0.8, 1e-9);
  EXPECT_TRUE(t.rfa().FactorWeight(2).isEmpty());
  // The largest weight is taken by absolute value, so -0.8 gives 0.8.
  EXPECT_NEAR(t.rfa().FactorWeightMax, 0.8, 1e-9);
}

// The extremes step alone, over given coefficients and factor values.
void extremesOf(RfaBase& t, const std::vector<double>& x, const std::vector<double>& coefficients) {
  // Fills in by hand the parts of the state that the extremes step reads, so no fit runs and the
  // coefficients are exactly those given.
  auto& st = t.rfa();
  const int degree = static_cast<int>(coefficients.size());
  t.function(1, {{2, degree}});
  st.TermCount = degree;
  st.ExperimentCount = static_cast<int>(x.size());
  // The tests call this several times on one base; without clearing, the rows of the call before
  // would stay in front.
  st.DesignMatrix.clear();
  // The matrix is stored experiment by experiment, each with degree + 1 entries: x = 25 at degree
  // 2 gives 1, 25, 625.
  for (const double v : x)
    for (int k = 0; k <= degree; ++k) st.DesignMatrix.push_back(k == 0 ? 1 : std::pow(v, k == 1 ? 1 : k));
  // The list starts at degree 1: {-100, 1} means -100 x + x^2, with no constant.
  for (int d = 1; d <= degree; ++d) t.base().CoefficientTable(1, d) = coefficients[static_cast<std::size_t>(d - 1)];
  rfa::FindFactorExtremes(*t.session);
}

TEST(FindFactorExtremes, ScansTheFactorsOwnPartAndKeepsTheFirstOfEqualExtremes) {
  RfaBase t(3);
  std::vector<double> grid;
  for (int i = 0; i <= 100; i += 25) grid.push_back(i);
  // Over 0, 25, 50, 75 and 100 the part is 0, -1875, -2500, -1875 and 0.
  extremesOf(t, grid, {-100, 1});
  const model::Base& b = t.base();
  EXPECT_EQ(b.FactorFmax(1).asNumber(), 0);
  EXPECT_EQ(b.FactorXatFmax(1).asNumber(), 0);  // 0 at 100 too: the first point wins
  EXPECT_EQ(b.FactorFmin(1).asNumber(), -2500);
  EXPECT_EQ(b.FactorXatFmin(1).asNumber(), 50);

  // The values are out of order on purpose: -2x gives -4, -2 and -6, so the greatest is at the
  // second point and the least at the third.
  extremesOf(t, {2, 1, 3}, {-2});
  EXPECT_EQ(b.FactorXatFmax(1).asNumber(), 1);
  EXPECT_EQ(b.FactorXatFmin(1).asNumber(), 3);

  // The smallest and largest factor values have to come from a scan, as neither stands first here.
  extremesOf(t, {5, 2, 9}, {1});
  EXPECT_EQ(b.FactorPmin(1).asNumber(), 2);
  EXPECT_EQ(b.FactorPmax(1).asNumber(), 9);
  EXPECT_EQ(b.FactorXatFmax(1).asNumber(), 9);
}

TEST(AdequacyTable, ReadsTheTellingRowsOfTheCoarseTable) {
  RfaBase t(1);
  // One value for each of the eight usable columns; 25 is the first that falls into the unbounded
  // one.
  const int f1s[] = {2, 3, 4, 5, 6, 12, 24, 25};
  const double row10[] = {4.1, 3.7, 3.5, 3.3, 3.2, 2.9, 2.7, 2.5};
  const double rowInfinity[] = {3.0, 2.6, 2.4, 2.2, 2.1, 1.8, 1.5, 1.0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rfa::adequacyCriticalValue(*t.session, f1s[i], 10), row10[i]) << f1s[i];
    EXPECT_EQ(rfa::adequacyCriticalValue(*t.session, f1s[i], 121), rowInfinity[i]) << f1s[i];
  }
  // A 1 on either side, as f1 or as f2, leaves no critical value.
  EXPECT_FALSE(rfa::adequacyCriticalValue(*t.session, 1, 10));
  EXPECT_FALSE(rfa::adequacyCriticalValue(*t.session, 5, 1));
}

TEST(TestAdequacy, JudgesTheReferenceFixtureAsTheReferenceScriptDoes) {
  RfaBase t(12);
  setThreeFactorFixture(t);
  const rfa::FitResult fit = rfa::FitWeightFunction(*t.session);
  ASSERT_EQ(fit.outcome, rfa::FitOutcome::Ok);
  EXPECT_NEAR(*t.rfa().AdequacyF, 0.38817003915811898, 1e-9);
  // f2 = 12 - 1 = 11 has a row of its own; 12 is the label of the column that f1 is rounded up to.
  EXPECT_EQ(t.rfa().AdequacyFCritical, 2.8);  // F(12, 11) at 0.05
  EXPECT_EQ(t.rfa().AdequacyVerdict, 1);
  EXPECT_EQ(captionsOf(fit).Panel3D22, " F критич. = 2.8");
  EXPECT_EQ(captionsOf(fit).Panel3D24, " Функция  АДЕКВАТНА реальной зависимости");
}

TEST(TestAdequacy, AFunctionOfOneOrTwoTermsIsAlwaysAdequate) {
  // F <= (n - 1)/(n - T + 1) <= 1 for T <= 2, and no critical value is below 1.
  Draw next(99);
  // 3 is the smallest n with a critical value, since f2 = 2 is the first usable row; 130 goes past
  // the row for 120, where the critical value is down to 1.0 and the bound on F is needed in full.
  for (const int n : {3, 4, 7, 30, 130}) {
    for (const int terms : {1, 2}) {
      RfaBase t(n);
      std::vector<double> y, x1, x2;
      for (int i = 0; i < n; ++i) {
        // All three series are drawn even when only one factor is used, so the random sequence
        // does not depend on the number of terms.
        y.push_back(next());  // no dependence at all
        x1.push_back(next());
        x2.push_back(next());
      }
      t.values(1, y);
      t.values(2, x1);
      t.values(3, x2);
      t.function(
          1, terms == 1 ? std::vector<std::pair<int, int>>{{2, 1}} : std::vector<std::pair<int, int>>{{2, 1}, {3, 1}});
      ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
      EXPECT_EQ(t.rfa().AdequacyVerdict, 1) << n << " " << terms;
    }
  }
}

}  // namespace
}  // namespace rfa_test
