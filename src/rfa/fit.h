#pragma once
// Fitting the weight function of a criterion over the experiments: the term table and the
// design matrix, the refusals, the normal equations and their inversion, the coefficients,
// then the residuals, the adequacy test, the factor weights, the factor means, the partial
// extremes and the result tables. The numbers are returned and left in the session's
// analysis state and the fit tables of the base; the window's logic makes the captions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rfa/state.h"
#include "rfa/terms.h"

namespace model {
class Session;
}

namespace rfa {

inline constexpr std::string_view kNoFactorsMessage = "Н Е   З А Д А Н Ы   параметры функции ";
inline constexpr std::string_view kOneStateMessage = "У критерия только одно состояние";
inline constexpr std::string_view kTooFewExperimentsMessage =
    "Система не решаема \r(количество опытов меньше количества факторов)";
inline constexpr std::string_view kSingularMessage = " Система не имеет решения (детерминант = 0) ";

// Fisher's test of a fit: the residual dispersion D adequacy = RSS / (n - T + 1) against
// the criterion's own D reproducibility = SST / (n - 1), their ratio F and the critical F of
// the coarse table. Verdict 0: not tested (fewer than two experiments), 1 adequate (the
// critical value above 0.5 and F at most it), 2 not adequate.
struct Adequacy {
  double residualSumSquares = 0;
  double adequacyDispersion = 0;
  double reproducibilityDispersion = 0;
  double criterionMean = 0;
  double criterionSumSquares = 0;   // SST
  std::optional<double> f;          // none when the criterion does not vary
  std::optional<double> fCritical;  // none when the degrees of freedom have no column or row
  std::int16_t verdict = 0;
  bool operator==(const Adequacy&) const = default;
};

// A factor's range over the experiments and the extremes of its own part of the function
// (its powers without the constant and the other factors) over that range.
struct FactorRange {
  double pmin = 0, pmax = 0;
  double fmax = 0, fmin = 0;
  double xAtFmax = 0, xAtFmin = 0;
  bool operator==(const FactorRange&) const = default;
};

// The weights of the factors: factor g at index g - 1, none for a date factor, and the
// largest absolute weight (0 when there is none).
struct FactorWeights {
  std::vector<std::optional<double>> weights;
  double largest = 0;
  bool operator==(const FactorWeights&) const = default;
};

// How a fit ended, with the message its caller shows (empty after a complete fit), and the
// numbers of a complete fit: the coefficients of the terms in powers of the raw factor
// values (0 the constant, then the factors, then their higher powers), the adequacy test,
// the weights and the factors' ranges and extremes (factor g at index g - 1).
struct FitResult {
  rfa::FitOutcome outcome = rfa::FitOutcome::Ok;
  std::string message;
  std::vector<double> coefficients;
  Adequacy adequacy;
  FactorWeights weights;
  std::vector<FactorRange> extremes;
};

// 1 when the criterion is a quality parameter with exactly two states, else 0.
std::int16_t qualityCriterionFlag(const model::Session& s);

// FitWeightFunction: one complete fit of the current function, its numbers left in the
// analysis state and the base for the other windows and returned. A fit refused or failed
// before its coefficients keeps the coefficients, calculated values, adequacy figures and
// tables of the fit before; the caller shows the message and writes the captions.
FitResult FitWeightFunction(model::Session& s);

// The steps of the fit, in its order; each reads what the steps before it left.
void ResetFitBuffers(model::Session& s);
// The coefficients in powers of the raw factor values into CoefficientTable and the
// experiments' calculated values (in collection order) into CalculatedValues.
void StoreSolution(model::Session& s, const std::vector<double>& beta, const std::vector<double>& fitted);
// The residual sum of squares of the experiments against their calculated values.
double ComputeResiduals(const model::Session& s);
// The adequacy test of the stored solution over the experiments of the fit.
Adequacy TestAdequacy(const model::Session& s);
// The factors' weights from the stored coefficients over the experiments of the fit.
FactorWeights ComputeFactorWeights(const model::Session& s);
// The factors' ranges and extremes from the stored coefficients, also written to the
// per-factor arrays of the base (FactorPmin ... FactorXatFmin).
std::vector<FactorRange> FindFactorExtremes(model::Session& s);

// The value of the current function for a record's factor values (x_g for g = 1..m):
// the constant plus every factor's powers, factor by factor.
double evaluateWeightFunction(const model::Session& s, const double* factorValues);

// x to the power d as every evaluation of the function takes it.
double power(double x, int d);

}  // namespace rfa
