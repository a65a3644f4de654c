// The fit against certified and exact least-squares results on data that challenge
// floating point: the reference regression sets, and day numbers, years and values near
// 1e-300 and 1e200 against their exact fits.
#include <gtest/gtest.h>

#include <string>

#include "rfa/fit.h"
#include "rfa/state.h"
#include "rfa_base.h"
#include "support/exact_reference.h"
#include "support/strd_file.h"

namespace rfa_test {
namespace {

using rfa::FitOutcome;
using testing_support::logRelativeError;

// The criterion in parameter 1, the factors in 2, 3, ...
RfaBase& load(RfaBase& t, const std::vector<std::vector<double>>& columns) {
  // Columns are counted from 0 and parameters from 1, hence the shift.
  for (std::size_t c = 0; c < columns.size(); ++c) t.values(static_cast<int>(c) + 1, columns[c]);
  return t;
}

// Reads the sums the last fit left in the state, so it has a meaning only after a successful fit
// of a criterion that varies.
double rSquared(RfaBase& t) { return 1 - t.rfa().ResidualSumSquares / t.rfa().CriterionSumSquares; }

TEST(FitAccuracy, ReachesTheCertifiedCoefficientsOfTheReferenceSets) {
  struct Set {
    const char* name;
    int degree;     // of a single factor; 0: every column after y is a factor of degree 1
    double digits;  // the least digits of every coefficient
    // Accepts a singular outcome in place of coefficients; when the fit does succeed, the digits
    // are still required.
    bool mayBeRefused;
  };
  const Set sets[] = {
      {"Norris", 1, 12, false},    {"Pontius", 2, 12, false},   {"Longley", 0, 12, false},
      {"Wampler1", 5, 9, false},   {"Wampler2", 5, 9, false},   {"Wampler3", 5, 9, false},
      {"Wampler4", 5, 7.5, false}, {"Wampler5", 5, 5.5, false}, {"Filip", 10, 7, true},
  };
  for (const Set& set : sets) {
    const auto data = testing_support::readStrd(set.name);
    // Each row holds y first, so with separate factors their number is one less than the row's
    // length.
    const int factors = set.degree == 0 ? static_cast<int>(data.rows[0].size()) - 1 : 1;
    std::vector<std::vector<double>> columns;
    for (int c = 0; c <= factors; ++c) columns.push_back(data.column(static_cast<std::size_t>(c)));
    RfaBase t(static_cast<int>(data.rows.size()), factors + 1);
    load(t, columns);
    std::vector<std::pair<int, int>> function;
    // Factor g sits in parameter g + 1, behind the criterion in parameter 1.
    for (int g = 1; g <= factors; ++g) function.emplace_back(g + 1, set.degree == 0 ? 1 : set.degree);
    t.function(1, function);
    const rfa::FitResult result = rfa::FitWeightFunction(*t.session);
    // A refused set has no coefficients to compare, so only its message is checked. For a set that
    // may not be refused, the assertion below fails instead.
    if (set.mayBeRefused && result.outcome == FitOutcome::Singular) {
      EXPECT_EQ(result.message, rfa::kSingularMessage) << set.name;
      continue;
    }
    ASSERT_EQ(result.outcome, FitOutcome::Ok) << set.name;
    const auto& c = t.base().CoefficientTable;
    for (std::size_t k = 0; k < data.coefficients.size(); ++k) {
      const int i = static_cast<int>(k);
      // The constant term is at (0, 1). Separate factors keep term k at (k, 1), a single
      // polynomial factor keeps it at (1, k): B3 is c(3, 1) for Longley but c(1, 3) for Wampler1.
      const double computed = k == 0 ? c(0, 1) : set.degree == 0 ? c(i, 1) : c(1, i);
      // The result counts the digits that agree, so larger is better and the table's figure is a
      // lower bound.
      EXPECT_GE(logRelativeError(computed, data.coefficients[k]), set.digits) << set.name << " B" << k;
    }
    EXPECT_GE(logRelativeError(rSquared(t), *data.rSquared), set.digits) << set.name << " R²";
  }
}

TEST(FitAccuracy, MatchesTheExactFitsOfLargeOffsetsAndExtremeMagnitudes) {
  for (const auto& c : testing_support::referenceCases("fit ")) {
    const std::vector<double> x = c.numbers("x"), y = c.numbers("y");
    const int degree = static_cast<int>(*c.value("degree"));
    RfaBase t(static_cast<int>(x.size()));
    // The order matters: y becomes parameter 1, the criterion, and x parameter 2, the factor named
    // in the function below.
    load(t, {y, x});
    t.function(1, {{2, degree}});
    ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, FitOutcome::Ok) << c.name;
    const std::vector<double> fitted = c.numbers("fitted"), coefficients = c.numbers("coefficients");
    // Calculated values are counted from 1, the reference ones from 0.
    for (std::size_t e = 0; e < x.size(); ++e)
      EXPECT_GE(logRelativeError(t.base().CalculatedValues(static_cast<int>(e) + 1), fitted[e]), 9) << c.name;
    const auto& table = t.base().CoefficientTable;
    // Coefficients are held to fewer digits than the fitted values, and to fewer still above
    // degree 2: powers of one x are nearly collinear, so errors in the coefficients can offset
    // each other in the fitted values.
    for (int k = 0; k <= degree; ++k)
      EXPECT_GE(logRelativeError(k == 0 ? table(0, 1) : table(1, k), coefficients[static_cast<std::size_t>(k)]),
                degree <= 2 ? 8 : 6)
          << c.name << " B" << k;
  }
}

}  // namespace
}  // namespace rfa_test
