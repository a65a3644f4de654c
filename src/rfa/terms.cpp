/*
 * Reads the function list's texts into factors, stores them in TermTable, and builds the fit's
 * term numbering from a factor list. AAKK writes parameter and degree into fields 2 and 0, and
 * currentFactors reads the same two fields back, so the two must change together.
 */
#include "rfa/terms.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "model/session.h"
#include "rfa/fit_tables.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace rfa {

std::vector<Term> termsOf(const std::vector<Factor>& factors) {
  std::vector<Term> terms;
  terms.push_back({0, 1, 0});
  for (std::size_t g = 0; g < factors.size(); ++g) terms.push_back({static_cast<int>(g) + 1, 1, factors[g].param});
  // Degrees 3, 1 and 2 give, after the constant and three first powers, factor 1 squared and cubed
  // and factor 3 squared: seven terms, T = 6.
  for (std::size_t g = 0; g < factors.size(); ++g)
    for (int d = 2; d <= factors[g].degree; ++d) terms.push_back({static_cast<int>(g) + 1, d, factors[g].param});
  return terms;
}

std::vector<Factor> currentFactors(const model::Session& s) {
  const auto& table = s.base.TermTable;
  std::vector<Factor> factors;
  for (int g = 1; g <= s.rfa.FactorCount && g <= table.upper1(); ++g)
    factors.push_back({table(g, 2), std::max<int>(1, table(g, 0))});
  return factors;
}

namespace {

int wholeNumber(const std::string& text) {
  const auto value = model::parseNumberPointOrComma(text);
  // Unreadable, infinite or larger texts become 0; the limit lets AAKK store the number in 16
  // bits.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > 32767) return 0;
  return static_cast<int>(stats::roundHalfEven(*value, 0));
}

}  // namespace

FunctionReading ReadFunctionList(const std::vector<FunctionListRow>& rows) {
  FunctionReading reading;
  for (const auto& row : rows) {
    const Factor f{wholeNumber(row.param), wholeNumber(row.degree)};
    reading.factors.push_back(f);
    reading.largestDegree = std::max(reading.largestDegree, f.degree);
  }
  return reading;
}

void AAKK(model::Session& s, const std::vector<FunctionListRow>& rows) {
  model::Base& b = s.base;
  const FunctionReading reading = ReadFunctionList(rows);
  s.rfa.FitComplete = false;  // the last fit is not one of this function
  b.CoefficientTable.redim(b.ParamCount, reading.largestDegree);
  const int m = static_cast<int>(reading.factors.size());
  growKeeping(b.TermTable, std::max(b.TermTable.upper1(), m), 2);
  for (int g = 1; g <= m; ++g) {
    b.TermTable(g, 2) = static_cast<std::int16_t>(reading.factors[g - 1].param);
    b.TermTable(g, 0) = static_cast<std::int16_t>(reading.factors[g - 1].degree);
  }
}

}  // namespace rfa
