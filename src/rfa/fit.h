#pragma once
// Fitting the weight function of a criterion over the experiments: the term table and the
// design matrix, the refusals, the normal equations and their inversion, the coefficients,
// then the residuals, the adequacy test, the factor weights, the factor means, the partial
// extremes and the result tables. Everything passes through the session's analysis state
// and the fit tables of the base.

#include <string>
#include <string_view>
#include <vector>

#include "model/rfa_state.h"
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

// How a fit ended, with the message its caller shows (empty after a complete fit).
struct FitResult {
  model::FitOutcome outcome = model::FitOutcome::Ok;
  std::string message;
};

// 1 when the criterion is a quality parameter with exactly two states, else 0.
std::int16_t qualityCriterionFlag(const model::Session& s);

// FitWeightFunction: one complete fit of the current function. A fit refused or failed
// before its coefficients keeps the coefficients, calculated values, adequacy figures and
// tables of the fit before; the caller shows the message.
FitResult FitWeightFunction(model::Session& s);

// The steps of the fit, in its order; each reads what the steps before it left.
void ResetFitBuffers(model::Session& s);
// The coefficients in powers of the raw factor values into CoefficientTable and the
// experiments' calculated values (in collection order) into CalculatedValues.
void StoreSolution(model::Session& s, const std::vector<double>& beta, const std::vector<double>& fitted);
// The residual sum of the calculated values.
void ComputeResiduals(model::Session& s);
void TestAdequacy(model::Session& s);
void ComputeFactorWeights(model::Session& s);
void FindFactorExtremes(model::Session& s);

// The value of the current function for a record's factor values (x_g for g = 1..m):
// the constant plus every factor's powers, factor by factor.
double evaluateWeightFunction(const model::Session& s, const double* factorValues);

// x to the power d as every evaluation of the function takes it.
double power(double x, int d);

}  // namespace rfa
