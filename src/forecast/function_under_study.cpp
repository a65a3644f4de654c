/*
 * Brings the last fit and a stored function into one form for calculation. studyStoredFunction
 * puts a copy of the stored function into the session, stamped with the current FitSerial;
 * functionUnderStudy uses that copy while the stamp matches and otherwise reads the fit's tables.
 * Since it is a copy, later edits of the store appear only after studyStoredFunction is called
 * again.
 */
#include "forecast/function_under_study.h"

#include <cmath>

#include "forecast/forecast_store.h"
#include "forecast/state.h"
#include "model/session.h"
#include "rfa/state.h"

namespace forecast {

// Sums powers from 1 up, leaving the constant to the caller. Coefficients 2 and 3 at x = 2 give
// 2*2 + 3*4 = 16.
double FunctionUnderStudy::partial(int g, double x) const {
  double f = 0;
  const auto& c = coefficients[static_cast<std::size_t>(g)];
  for (int d = 1; d <= degrees[static_cast<std::size_t>(g)] && d < static_cast<int>(c.size()); ++d)
    f += c[static_cast<std::size_t>(d)] * std::pow(x, d);
  return f;
}

namespace {

FunctionUnderStudy fromFit(const model::Session& s) {
  const model::Base& b = s.base;
  FunctionUnderStudy f;
  f.criterion = s.rfa.CriterionParam;
  const auto& coeff = b.CoefficientTable;
  if (coeff.inBounds(0, 1)) f.constant = coeff(0, 1);
  for (int g = 1; g <= s.rfa.FactorCount && g <= b.TermTable.upper1(); ++g) {
    const int degree = b.TermTable(g, 0);
    f.params.push_back(b.TermTable(g, 2));
    f.degrees.push_back(degree);
    // Slot 0 only keeps the index equal to the power. A coefficient outside the table stays 0, and
    // a negative degree still gets one slot.
    std::vector<double> c(static_cast<std::size_t>(std::max(degree, 0)) + 1, 0.0);
    for (int d = 1; d <= degree; ++d)
      if (coeff.inBounds(g, d)) c[static_cast<std::size_t>(d)] = coeff(g, d);
    f.coefficients.push_back(std::move(c));
    f.pmin.push_back(numberAt(b.FactorPmin, g));
    f.pmax.push_back(numberAt(b.FactorPmax, g));
  }
  return f;
}

bool studyingStored(const model::Session& s) {
  const auto& studied = s.forecast.studied;
  return studied && studied->fitSerial == s.rfa.FitSerial;
}

}  // namespace

// A stored function can be computed even while the fit is incomplete.
bool hasFunctionToCompute(const model::Session& s) { return s.rfa.FitComplete || studyingStored(s); }

FunctionUnderStudy functionUnderStudy(const model::Session& s) {
  if (!studyingStored(s)) return fromFit(s);
  const auto& studied = s.forecast.studied;
  FunctionUnderStudy f;
  f.stored = true;
  f.criterion = studied->CriterionParam;
  f.constant = studied->constant;
  for (int g = 1; g <= studied->factorCount(); ++g) {
    const auto i = static_cast<std::size_t>(g);
    f.params.push_back(studied->params[i]);
    f.degrees.push_back(studied->degrees[i]);
    f.coefficients.push_back(studied->coefficients[i]);
    // A bound that does not read as a number becomes nullopt.
    f.pmin.push_back(studied->pmin[i].readNumber());
    f.pmax.push_back(studied->pmax[i].readNumber());
  }
  return f;
}

// A k out of range leaves the previous study in place.
void studyStoredFunction(model::Session& s, int k) {
  if (k < 1 || k > ForecastCount(s)) return;
  const auto cell = [&s, k](int column, int row) -> const model::Cell& { return storeCell(s, column, row, k); };
  forecast::StudiedFunction f;
  f.fitSerial = s.rfa.FitSerial;
  f.CriterionParam = storeWhole(cell(0, Row::Criterion));
  f.constant = cell(0, Row::Constant).readNumber().value_or(0);
  const int m = std::min(storeWhole(cell(0, Row::FactorCount)), s.base.ForecastStore.upper1());
  const int D = storeWhole(cell(0, Row::Degree));
  for (int g = 1; g <= m; ++g) {
    f.params.push_back(storeWhole(cell(g, 0)));
    // An empty coefficient ends the factor's powers, as in the forecast.
    std::vector<double> c{0.0};
    // With D = 3 and cells 2, empty, 5 the degree becomes 1 and the 5 is not used.
    for (int d = 1; d <= D; ++d) {
      const auto v = cell(g, d).readNumber();
      if (!v) break;
      c.push_back(*v);
    }
    f.degrees.push_back(static_cast<int>(c.size()) - 1);
    f.coefficients.push_back(std::move(c));
    // The bounds lie after the full D rows, so the shortened degree must not be used here.
    f.pmin.push_back(cell(g, D + 2));
    f.pmax.push_back(cell(g, D + 3));
  }
  s.forecast.studied = std::move(f);
}

}  // namespace forecast
