// Fitting the weight function: the term layout and the cells of the coefficients, the
// coefficients against an independent least-squares fit, and the refusals.
#include "rfa/fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rfa/result_tables.h"
#include "rfa/state.h"
#include "rfa_base.h"

namespace rfa_test {
namespace {

using rfa::FitOutcome;

// Twelve records with the shared fixture already set, so a test can fit at once. The function has
// parameters 2, 3 and 4 at degrees 3, 1 and 2.
struct ThreeFactors : RfaBase {
  ThreeFactors() : RfaBase(12) { setThreeFactorFixture(*this); }
};

// The allowed error grows with the expected value: 12.96 at 1e-9 allows about 1.3e-8. An expected
// 0 would allow no error at all.
void expectRelative(double actual, double expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << "expected " << expected;
}

TEST(FitWeightFunction, LaysOutTheTermsAndStoresEveryCoefficientWithItsCopy) {
  ThreeFactors t;
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  const auto& terms = t.base().TermTable;
  const auto& c = t.base().CoefficientTable;
  // The constant is not counted: three first powers plus the powers 2 and 3 of the first factor
  // and 2 of the third make 6.
  EXPECT_EQ(t.rfa().TermCount, 6);
  // Each row is the factor's position, the power and the parameter, for terms 4 to 6, which follow
  // the first powers.
  const int expectedRows[3][3] = {{1, 2, 2}, {1, 3, 2}, {3, 2, 4}};
  for (int k = 4; k <= 6; ++k)
    for (int f = 0; f < 3; ++f) EXPECT_EQ(terms(k, f), expectedRows[k - 4][f]) << k << "," << f;
  for (int k = 0; k <= 3; ++k) EXPECT_EQ(terms(k, 1), 1);

  // The coefficients of numpy.linalg.lstsq on the same data (bench/rfa_reference.py fixtures).
  expectRelative(c(0, 1), 12.962128371257403);
  expectRelative(c(1, 1), -9.2657444654859678);
  expectRelative(c(2, 1), 0.66645034241438039);
  expectRelative(c(3, 1), 5.8243404334823801);
  expectRelative(c(1, 2), 4.9993817202313817);
  expectRelative(c(1, 3), -0.72539956839768305);
  expectRelative(c(3, 2), -2.4033561413867499);
  // A higher power's coefficient is stored twice: under its factor's row, and under the term's own
  // row in the column of the same power. Both must change together, or readers of the two places
  // would disagree.
  EXPECT_EQ(c(4, 2), c(1, 2));
  EXPECT_EQ(c(5, 3), c(1, 3));
  EXPECT_EQ(c(6, 2), c(3, 2));
  // Column 0 holds no coefficients: row 0 has the number of factors, and each following row its
  // factor's parameter.
  EXPECT_EQ(c(0, 0), 3);
  EXPECT_EQ(c(1, 0), 2);
  EXPECT_EQ(c(2, 0), 3);
  EXPECT_EQ(c(3, 0), 4);
}

TEST(FitWeightFunction, FitsAStraightLineByLeastSquares) {
  RfaBase t(5);
  t.values(1, {2.1, 3.9, 6.2, 7.8, 10.1});
  t.values(2, {1, 2, 3, 4, 5});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  // slope = (n Sxy - Sx Sy) / (n Sxx - Sx^2), intercept = (Sy - slope Sx) / n
  const double sx = 15, sy = 30.1, sxy = 2.1 + 7.8 + 18.6 + 31.2 + 50.5, sxx = 55;
  // With these values Sxy is 110.2, so the slope is (551 - 451.5) / (275 - 225) = 1.99 and the
  // intercept (30.1 - 29.85) / 5 = 0.05.
  const double slope = (5 * sxy - sx * sy) / (5 * sxx - sx * sx);
  expectRelative(t.base().CoefficientTable(1, 1), slope, 1e-12);
  expectRelative(t.base().CoefficientTable(0, 1), (sy - slope * sx) / 5, 1e-12);
  // The residual sum is rebuilt from the calculated values, about 0.107 here, so the stored sum is
  // checked against what the function really gives for each record.
  double rss = 0;
  for (int r = 1; r <= 5; ++r) {
    const double f = t.base().CalculatedValues(r);
    EXPECT_NEAR(f, t.base().CoefficientTable(0, 1) + slope * r, 1e-12);
    const double e = t.base().ValueTable(1, r).asNumber() - f;
    rss += e * e;
  }
  EXPECT_NEAR(t.rfa().ResidualSumSquares, rss, 1e-12);
}

// Each case: the records' criterion and factor values, the factors (parameter, degree),
// and how the fit must end.
struct RefusalCase {
  // Names the case in a failure's output. A vector left empty gives its parameter no values, as x2
  // does where the function has only one factor.
  const char* what;
  std::vector<double> y, x1, x2;
  std::vector<std::pair<int, int>> factors;
  FitOutcome outcome;
  std::string_view message;
};

TEST(FitWeightFunction, RefusesWhatTheExperimentsCannotCarry) {
  // The singular cases each have a column that follows from the others: a constant factor repeats
  // the constant, values 1 and 2 satisfy x^2 = 3x - 2, and the second factor is three times the
  // first. The count is refused when the experiments do not outnumber the terms without the
  // constant, as with two experiments for degree 2.
  const std::vector<RefusalCase> cases = {
      {"a factor that never varies",
       {1, 2, 3, 4},
       {2, 2, 2, 2},
       {},
       {{2, 1}},
       FitOutcome::Singular,
       rfa::kSingularMessage},
      {"a two-state factor at degree 2",
       {3, 5, 2, 6, 7},
       {1, 2, 1, 2, 2},
       {},
       {{2, 2}},
       FitOutcome::Singular,
       rfa::kSingularMessage},
      {"proportional factors",
       {1, 3, 2, 5, 4},
       {1, 2, 3, 4, 5},
       {3, 6, 9, 12, 15},
       {{2, 1}, {3, 1}},
       FitOutcome::Singular,
       rfa::kSingularMessage},
      {"one experiment for one term", {5}, {1}, {}, {{2, 1}}, FitOutcome::Refused, rfa::kTooFewExperimentsMessage},
      {"as many experiments as terms",
       {5, 7},
       {1, 3},
       {},
       {{2, 2}},
       FitOutcome::Refused,
       rfa::kTooFewExperimentsMessage},
      {"no experiment", {}, {}, {}, {{2, 1}}, FitOutcome::Refused, rfa::kTooFewExperimentsMessage},
      {"no factors", {1, 2, 3}, {1, 2, 3}, {}, {}, FitOutcome::NoFactors, rfa::kNoFactorsMessage},
  };
  for (const auto& c : cases) {
    // The base is built with at least one record, so the case without experiments has a record
    // with no values.
    RfaBase t(static_cast<int>(std::max<std::size_t>(c.y.size(), 1)));
    t.values(1, c.y);
    t.values(2, c.x1);
    t.values(3, c.x2);
    t.function(1, c.factors);
    const rfa::FitResult result = rfa::FitWeightFunction(*t.session);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_FALSE(t.rfa().FitComplete) << c.what;
  }
}

TEST(FitWeightFunction, AFunctionOverParametersTheBaseDoesNotHoldIsNoFunction) {
  RfaBase t(4);
  t.values(1, {1, 2, 3, 5});
  t.function(1, {{99, 1}});  // left from another base
  EXPECT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::NoFactors);
  // The other way round: the factor exists, but the criterion is a parameter the base lacks. The
  // outcome is the same.
  t.function(42, {{2, 1}});
  EXPECT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::NoFactors);
}

TEST(FitWeightFunction, ASingularSystemKeepsTheCoefficientsAndTheNextGoodDataFitsAgain) {
  RfaBase t(4);
  t.values(1, {1, 2, 3, 5});
  t.values(2, {1, 2, 3, 4});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  const double slope = t.base().CoefficientTable(1, 1);
  // A constant factor makes the system singular. The coefficients must survive this, so the table
  // alone does not tell that the last fit failed; the outcome does.
  t.values(2, {2, 2, 2, 2});
  EXPECT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Singular);
  EXPECT_EQ(t.base().CoefficientTable(1, 1), slope);
  t.values(2, {1, 2, 3, 4});
  EXPECT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  // Compared exactly: the same data must give the same bits, with nothing carried over from the
  // failed attempt.
  EXPECT_EQ(t.base().CoefficientTable(1, 1), slope);
}

TEST(FitWeightFunction, KeepsADateFactorThatRoundingLeavesFitAndRefusesOneItMakesMeaningless) {
  // Day numbers over 100 days: at degree 2 the function is still sound, at degree 3 its
  // coefficients of the day numbers' powers no longer give back its own residual sum.
  for (const auto& [degree, outcome] : {std::pair{2, FitOutcome::Ok}, std::pair{3, FitOutcome::Singular}}) {
    RfaBase t(12);
    t.date(2, "Дата");
    std::vector<double> days, y;
    for (int i = 0; i < 12; ++i) {
      // The days run from 45000 to 45099, a narrow band far from zero, so their powers are almost
      // linear in one another and each higher degree loses more digits.
      days.push_back(45000 + 9 * i);
      y.push_back(std::sin(i) + 0.1 * i);
    }
    t.values(1, y);
    t.values(2, days);
    t.function(1, {{2, degree}});
    EXPECT_EQ(rfa::FitWeightFunction(*t.session).outcome, outcome) << degree;
  }
}

TEST(FitWeightFunction, RefusesAQualityCriterionWithOneStateAndAcceptsOneAvoidingItsFirstState) {
  struct Case {
    std::vector<std::string> states;
    std::vector<double> y;
    FitOutcome outcome;
  };
  // What is refused is a two-state criterion with all its experiments in one state, whichever it
  // is. The last case has nothing in state 1 but still varies between 2 and 3, so it fits.
  const std::vector<Case> cases = {
      {{"нет", "есть"}, {2, 2, 2, 2, 2}, FitOutcome::Refused},
      {{"нет", "есть"}, {1, 1, 1, 1, 1}, FitOutcome::Refused},
      {{"нет", "есть"}, {1, 2, 1, 2, 2}, FitOutcome::Ok},
      {{"a", "b", "c"}, {2, 3, 2, 3, 3}, FitOutcome::Ok},
  };
  for (const auto& c : cases) {
    RfaBase t(5);
    t.quality(1, "Исход", c.states);
    t.values(1, c.y);
    t.values(2, {1, 2, 3, 4, 6});
    t.function(1, {{2, 1}});
    const rfa::FitResult result = rfa::FitWeightFunction(*t.session);
    EXPECT_EQ(result.outcome, c.outcome);
    if (c.outcome == FitOutcome::Refused) { EXPECT_EQ(result.message, rfa::kOneStateMessage); }
    // The flag marks a criterion of exactly two states. It is set even when the fit is refused, so
    // it says nothing about success.
    EXPECT_EQ(t.rfa().QualityCriterionFlag, c.states.size() == 2 ? 1 : 0);
  }
}

TEST(FitWeightFunction, TheCriterionRangeAlwaysIncludesZero) {
  // The range starts from 0 and only widens: values from 40 to 90 give 0 to 90, and values from -5
  // to -1 give -5 to 0.
  for (const auto& [y, lo, hi] : {std::tuple{std::vector<double>{40, 90, 55, 61}, 0.0, 90.0},
                                  std::tuple{std::vector<double>{-5, -1, -3, -2}, -5.0, 0.0}}) {
    RfaBase t(4);
    t.values(1, y);
    t.values(2, {1, 2, 3, 5});
    t.function(1, {{2, 1}});
    ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
    EXPECT_EQ(t.rfa().CriterionMin, lo);
    EXPECT_EQ(t.rfa().CriterionMax, hi);
  }
}

TEST(FitWeightFunction, RefitsTheSameAfterTheResultTableReorderedTheExperiments) {
  ThreeFactors t;
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  const auto first = t.base().CoefficientTable.items();
  // In this state the result table sorts the experiments in the very list the fit reads, so the
  // next fit starts from a changed order.
  t.rfa().ResultTableState = 2;
  rfa::OP_PROG_FAN(*t.session);
  // Every one of the twelve records is an experiment, so record order means that slot i holds i.
  const auto inOrder = [&t] {
    for (int i = 1; i <= 12; ++i)
      if (t.base().ExperimentList(i) != i) return false;
    return true;
  };
  ASSERT_FALSE(inOrder());  // the table did reorder
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  // The equality is exact. Summing in another order could change the last bits, so the fit has to
  // collect the experiments in record order again before it sums.
  EXPECT_EQ(t.base().CoefficientTable.items(), first);
  EXPECT_TRUE(inOrder());
}

TEST(FitWeightFunction, GivesEachFactorItsMeanAsWorkingValue) {
  RfaBase t(5);
  // The values are skewed on purpose: the mean is 15 / 5 = 3, while the median is 1.
  t.values(1, {1, 3, 2, 6, 4});
  t.values(2, {1, 1, 1, 2, 10});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  EXPECT_EQ(t.rfa().FactorWorkingValues(2).asNumber(), 3);  // the mean, not the median 1
  // A parameter outside the function gets -1, and so does the criterion itself.
  EXPECT_EQ(t.rfa().FactorWorkingValues(3).asNumber(), -1);
  EXPECT_EQ(t.rfa().FactorWorkingValues(1).asNumber(), -1);
}

TEST(FitWeightFunction, SizesTheTablesForAFunctionLongerThanTheBase) {
  // Only two parameters, but degree 6 needs six terms, so tables sized by the number of parameters
  // would be too short for rows 3 to 6.
  RfaBase t(12, 2);
  std::vector<double> x, y;
  for (int i = 0; i < 12; ++i) {
    x.push_back(0.25 * i);
    y.push_back(std::cos(0.25 * i));
  }
  t.values(1, y);
  t.values(2, x);
  t.function(1, {{2, 6}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok);
  EXPECT_EQ(t.rfa().TermCount, 6);
  // With a single factor, term k is its power k, so the copy of the coefficient in row 1, column k
  // lies on the diagonal.
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(t.base().CoefficientTable(k, k), t.base().CoefficientTable(1, k)) << k;
  // Record 5 has the factor value 0.25 * 4 = 1. The polynomial only approximates the cosine, hence
  // the wider tolerance.
  EXPECT_NEAR(t.base().CalculatedValues(5), std::cos(1.0), 1e-4);
}

}  // namespace
}  // namespace rfa_test
