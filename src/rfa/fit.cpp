/*
 * Fits the criterion as a constant plus powers of the factors by least squares, and stores the
 * function with the figures derived from it. FitWeightFunction drives the rest: it collects the
 * experiments, builds the terms and the design matrix, solves the normal equations on scaled
 * factors and checks the solution once it is converted to raw coefficients. Then it stores
 * coefficients and calculated values, which the adequacy test, the weights and the factor extremes
 * read back from the session, so storing must come before them. An early return leaves FitComplete
 * false and gives the reason in the outcome.
 */
#include "rfa/fit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "rfa/adequacy_table.h"
#include "rfa/experiments.h"
#include "rfa/fit_tables.h"
#include "rfa/fit_view_state.h"
#include "rfa/normal_equations.h"
#include "rfa/result_tables.h"
#include "rfa/scaled_system.h"
#include "rfa/state.h"
#include "rfa/terms.h"
#include "stats/moments.h"

namespace rfa {
namespace {

// The function in powers of the raw values must give the residual sum of the scaled system
// to this share of it; an exact fit, to this share of the criterion's own sum of squares.
constexpr double kConversionTolerance = 1e-8;
constexpr double kExactFitShare = 1e-12;

bool validParam(const model::Base& b, int p) { return p >= 1 && p <= b.ParamCount; }

// A row holds TermCount + 1 values: 1 for the constant, then the factors, then their higher
// powers. The step between rows is right only while TermCount is the one the matrix was built
// with.
const double* designRow(const rfa::RfaState& st, int e) {
  return st.DesignMatrix.data() + static_cast<std::size_t>(e) * static_cast<std::size_t>(st.TermCount + 1);
}

}  // namespace

double power(double x, int d) {
  switch (d) {
    case 1: return x;
    case 2: return x * x;
    default: return std::pow(x, d);
  }
}

// Gives 1 only for a quality criterion with exactly two states; ScanClassificationBounds works on
// no other.
std::int16_t qualityCriterionFlag(const model::Session& s) {
  const model::Base& b = s.base;
  const int c = s.rfa.CriterionParam;
  return validParam(b, c) && b.ParamTypes(c) == model::ParamType::Quality && b.StateCounts(c) == 2 ? 1 : 0;
}

void ResetFitBuffers(model::Session& s) {
  model::Base& b = s.base;
  s.rfa.FactorWorkingValues.redim(b.ParamCapacity);
  if (b.CalculatedValues.inBounds(0)) b.CalculatedValues(0) = 0;
  // -1 stays for the parameters that are not factors; a successful fit replaces it with the mean
  // for those that are.
  for (int p = 1; p <= b.ParamCount && p <= b.ParamCapacity; ++p)
    s.rfa.FactorWorkingValues(p) = model::Cell::number(-1);
}

// x is indexed by factor number from 1, and x[0] is not read. A degree of 0 in TermTable counts as
// 1. With the constant 2 and one factor with coefficients 3 and 0.5, x = 4 gives 2 + 12 + 8 = 22.
double evaluateWeightFunction(const model::Session& s, const double* x) {
  const model::Base& b = s.base;
  const auto& table = b.CoefficientTable;
  double f = table(0, 1);
  for (int g = 1; g <= s.rfa.FactorCount; ++g) {
    const int degree = std::max<int>(1, b.TermTable(g, 0));
    for (int d = 1; d <= degree; ++d) f += table(g, d) * power(x[g], d);
  }
  return f;
}

namespace {

// The function of the raw coefficients beta of the terms (k = 0 the constant) at every row
// of the design: each row's constant plus every factor's powers, factor by factor, four rows
// side by side, each row's sum in that order.
std::vector<double> rawValues(const std::vector<Term>& terms, const std::vector<double>& raw, const double* X, int n) {
  const auto N = terms.size();
  // Counts the factors by their leading first-power terms. This needs the term list to hold the
  // constant, then every factor's first power, then the higher powers grouped by factor in the
  // same order, because k below only moves forward.
  std::size_t m = 0;
  while (m + 1 < terms.size() && terms[m + 1].power == 1) ++m;
  std::vector<std::size_t> order;  // each factor, then its powers
  std::size_t k = m + 1;
  for (std::size_t g = 1; g <= m; ++g) {
    // With two factors and term 3 the square of the first, the order becomes 1, 3, 2.
    order.push_back(g);
    for (; k < terms.size() && terms[k].factor == static_cast<int>(g); ++k) order.push_back(k);
  }
  std::vector<double> f(static_cast<std::size_t>(n));
  std::size_t e = 0;
  for (; e + 4 <= f.size(); e += 4) {
    const double* x0 = X + e * N;
    const double *x1 = x0 + N, *x2 = x1 + N, *x3 = x2 + N;
    double f0 = raw[0], f1 = f0, f2 = f0, f3 = f0;
    for (const std::size_t t : order) {
      const double c = raw[t];
      f0 += c * x0[t];
      f1 += c * x1[t];
      f2 += c * x2[t];
      f3 += c * x3[t];
    }
    f[e] = f0;
    f[e + 1] = f1;
    f[e + 2] = f2;
    f[e + 3] = f3;
  }
  // The rows left over from the blocks of four, two of them when n is 10. They add their terms in
  // the same order as the blocks, so rounding does not depend on where a row falls.
  for (; e < f.size(); ++e) {
    double v = raw[0];
    for (const std::size_t t : order) v += raw[t] * X[e * N + t];
    f[e] = v;
  }
  return f;
}

}  // namespace

void StoreSolution(model::Session& s, const std::vector<double>& beta, const std::vector<double>& fitted) {
  model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  const int m = st.FactorCount;
  const int T = st.TermCount;
  int largest = 1;
  for (int g = 1; g <= m; ++g) largest = std::max<int>(largest, b.TermTable(g, 0));
  // The table must have its rows and columns before the writes below: a row for every term and a
  // column for the highest degree.
  growKeeping(b.CoefficientTable, std::max<int>(b.ParamCount, T), largest);
  for (int k = 0; k <= T; ++k) {
    const double v = beta[static_cast<std::size_t>(k)];
    // A higher power is stored twice: under its factor and power, where evaluateWeightFunction
    // looks for it, and in its own term's row. With two factors, term 3 as the square of the first
    // goes to (1, 2) and (3, 2). The constant lands in (0, 1) because TermTable(0, 1) was set to
    // 1.
    if (k > m) b.CoefficientTable(b.TermTable(k, 0), b.TermTable(k, 1)) = v;
    b.CoefficientTable(k, b.TermTable(k, 1)) = v;
  }
  // Column 0 holds no coefficients: its top element is the number of factors, and each factor's
  // row has the parameter's number there.
  b.CoefficientTable(0, 0) = m;
  for (int g = 1; g <= m; ++g) b.CoefficientTable(g, 0) = b.TermTable(g, 2);
  for (int e = 0; e < st.ExperimentCount; ++e)
    b.CalculatedValues(st.CollectionOrder[static_cast<std::size_t>(e)]) = fitted[static_cast<std::size_t>(e)];
}

// Reads the calculated values from the base, so StoreSolution must have written those of the
// current fit first.
double ComputeResiduals(const model::Session& s) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  double sum = 0;
  for (int e = 0; e < st.ExperimentCount; ++e) {
    const double y = st.CriterionVector[static_cast<std::size_t>(e)];
    const double f = b.CalculatedValues(st.CollectionOrder[static_cast<std::size_t>(e)]);
    sum += (y - f) * (y - f);
  }
  return sum;
}

Adequacy TestAdequacy(const model::Session& s) {
  const rfa::RfaState& st = s.rfa;
  Adequacy a;
  a.residualSumSquares = ComputeResiduals(s);
  const int n = st.ExperimentCount;
  if (n < 2) return a;
  const int f1 = n - st.TermCount + 1;
  a.adequacyDispersion = f1 > 0 ? a.residualSumSquares / f1 : 0;
  const stats::Spread criterion = stats::spreadOfValues(st.CriterionVector);
  a.criterionMean = criterion.mean;
  a.criterionSumSquares = criterion.variance(1);
  const int f2 = n - 1;
  a.reproducibilityDispersion = a.criterionSumSquares / f2;
  // A criterion with the same value in every experiment has no dispersion to divide by; the ratio
  // then stays empty and the verdict below becomes 2.
  if (a.reproducibilityDispersion > 0) a.f = a.adequacyDispersion / a.reproducibilityDispersion;
  a.fCritical = adequacyCriticalValue(s, f1, f2);
  // Verdict 1 needs both figures, a critical value above 0.5 and a ratio not above it: 0.4 against
  // 1.8 gives 1, while a missing critical value gives 2.
  a.verdict = a.f && a.fCritical && *a.fCritical > 0.5 && *a.f <= *a.fCritical ? 1 : 2;
  return a;
}

FactorWeights ComputeFactorWeights(const model::Session& s) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  const int m = st.FactorCount;
  const int n = st.ExperimentCount;
  const int N = st.TermCount + 1;
  // The number factors' sums of |c_d x^d| over the experiments, in one pass over the rows,
  // x^d as the design holds it: each factor's terms in order of power.
  struct Part {
    std::size_t factor, term;
    double coefficient;
  };
  std::vector<Part> parts;
  for (int g = 1; g <= m; ++g) {
    if (b.ParamTypes(b.TermTable(g, 2)) != model::ParamType::Number) continue;
    const auto factor = static_cast<std::size_t>(g);
    parts.push_back({factor, factor, b.CoefficientTable(g, 1)});
    // A factor's higher powers are found by the factor number in column 0 of their term rows. Each
    // term's size is added on its own, so terms of opposite sign do not cancel: coefficients 3 and
    // -0.5 at x = 4 add 12 + 8 = 20, not 4.
    for (int k = m + 1; k <= st.TermCount; ++k)
      if (b.TermTable(k, 0) == g)
        parts.push_back({factor, static_cast<std::size_t>(k), b.CoefficientTable(g, b.TermTable(k, 1))});
  }
  std::vector<double> sums(static_cast<std::size_t>(m) + 1, 0.0);
  const double* X = st.DesignMatrix.data();
  for (int e = 0; e < n; ++e) {
    const double* row = X + static_cast<std::size_t>(e) * static_cast<std::size_t>(N);
    for (const Part& part : parts) sums[part.factor] += std::fabs(part.coefficient * row[part.term]);
  }
  FactorWeights weights;
  // The entries start empty and a date factor's stays so; storeWeights passes over it.
  weights.weights.resize(static_cast<std::size_t>(m));
  for (int g = 1; g <= m; ++g) {
    const int p = b.TermTable(g, 2);
    const auto type = b.ParamTypes(p);
    double w = 0;
    if (type == model::ParamType::Quality) {
      // The weight of a quality factor is its coefficient with the sign kept; the largest weight
      // below compares sizes without the sign.
      w = b.CoefficientTable(g, 1);
    } else if (type == model::ParamType::Number) {
      // The divisor changes above 30 experiments: both 30 and 31 experiments divide by 30.
      w = sums[static_cast<std::size_t>(g)] / (n > 30 ? n - 1 : n);
    } else {
      continue;  // a date factor has no weight
    }
    weights.weights[static_cast<std::size_t>(g - 1)] = w;
    weights.largest = std::max(weights.largest, std::fabs(w));
  }
  return weights;
}

std::vector<FactorRange> FindFactorExtremes(model::Session& s) {
  model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  const int n = st.ExperimentCount;
  const int m = st.FactorCount;
  // Every factor's least and greatest value, in one pass over the rows.
  std::vector<double> low(static_cast<std::size_t>(m) + 1), high(static_cast<std::size_t>(m) + 1);
  // Row 0 gives the starting values, so at least one experiment is needed; the fit refuses smaller
  // sets before it gets here.
  for (int g = 1; g <= m; ++g)
    low[static_cast<std::size_t>(g)] = high[static_cast<std::size_t>(g)] = designRow(st, 0)[g];
  for (int e = 1; e < n; ++e) {
    const double* row = designRow(st, e);
    for (int g = 1; g <= m; ++g) {
      const double x = row[g];
      if (x < low[static_cast<std::size_t>(g)]) low[static_cast<std::size_t>(g)] = x;
      if (x > high[static_cast<std::size_t>(g)]) high[static_cast<std::size_t>(g)] = x;
    }
  }
  std::vector<FactorRange> ranges;
  for (int g = 1; g <= m; ++g) {
    const int degree = std::max<int>(1, b.TermTable(g, 0));
    FactorRange r;
    r.pmin = low[static_cast<std::size_t>(g)];
    r.pmax = high[static_cast<std::size_t>(g)];
    r.xAtFmax = r.xAtFmin = r.pmin;
    // The factor's part of the function, without the constant, is tried at 101 evenly spaced
    // points: from 10 to 20 the step is 0.1. An extreme between two points is therefore
    // approximate. Equal values keep the first point, so a factor that never varies reports its
    // least value for both extremes.
    const double h = (r.pmax - r.pmin) / 100;
    for (int k = 0; k <= 100; ++k) {
      const double x = r.pmin + k * h;
      double v = 0;
      for (int d = 1; d <= degree; ++d) v += b.CoefficientTable(g, d) * power(x, d);
      if (k == 0) {
        r.fmax = r.fmin = v;
      } else {
        if (v > r.fmax) r.fmax = v, r.xAtFmax = x;
        if (v < r.fmin) r.fmin = v, r.xAtFmin = x;
      }
    }
    b.FactorPmin(g) = model::Cell::number(r.pmin);
    b.FactorPmax(g) = model::Cell::number(r.pmax);
    b.FactorFmax(g) = model::Cell::number(r.fmax);
    b.FactorFmin(g) = model::Cell::number(r.fmin);
    b.FactorXatFmax(g) = model::Cell::number(r.xAtFmax);
    b.FactorXatFmin(g) = model::Cell::number(r.xAtFmin);
    ranges.push_back(r);
  }
  return ranges;
}

namespace {

// The adequacy figures and the weights where the other windows read them.
void storeAdequacy(rfa::RfaState& st, const Adequacy& a) {
  st.ResidualSumSquares = a.residualSumSquares;
  st.AdequacyF = a.f;
  st.AdequacyFCritical = a.fCritical;
  st.AdequacyVerdict = a.verdict;
  if (a.verdict == 0) return;  // too few experiments: nothing else was tested
  st.AdequacyDispersion = a.adequacyDispersion;
  st.ReproducibilityDispersion = a.reproducibilityDispersion;
  st.CriterionMean = a.criterionMean;
  st.CriterionSumSquares = a.criterionSumSquares;
}

void storeWeights(model::Session& s, const FactorWeights& w) {
  rfa::RfaState& st = s.rfa;
  st.FactorWeight.redim(s.base.ParamCount);
  // Weights count from 0, factors from 1.
  for (std::size_t i = 0; i < w.weights.size(); ++i)
    if (w.weights[i]) st.FactorWeight(static_cast<int>(i) + 1) = model::Cell::number(*w.weights[i]);
  st.FactorWeightMax = w.largest;
}

}  // namespace

FitResult FitWeightFunction(model::Session& s) {
  model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  // Cleared before any other step, because the early returns below can leave the state partly
  // rebuilt. ScanClassificationBounds reads nothing of a fit until the end of this method sets it
  // again.
  st.FitComplete = false;
  s.fitViews.bounds = {};  // the bounds of the fit before hold for it only
  const auto finish = [&st](rfa::FitOutcome outcome, std::string_view message) {
    st.Outcome = outcome;
    FitResult result;
    result.outcome = outcome;
    result.message = std::string(message);
    return result;
  };

  st.QualityCriterionFlag = qualityCriterionFlag(s);
  const int m = st.FactorCount;
  const int c = st.CriterionParam;
  const std::vector<Factor> factors = currentFactors(s);
  // A function or criterion whose parameters the base does not hold is no function.
  const bool valid =
      validParam(b, c) && static_cast<int>(factors.size()) == m && m <= b.ParamCount &&
      std::all_of(factors.begin(), factors.end(), [&](const Factor& f) { return validParam(b, f.param); });
  if (m == 0 || !valid) return finish(rfa::FitOutcome::NoFactors, kNoFactorsMessage);

  ResetFitBuffers(s);
  st.AdequacyVerdict = 0;
  // Provisional: the higher powers are added once the terms are known.
  st.TermCount = m;
  CollectExperiments(s);
  const int n = st.ExperimentCount;

  // The experiments' values, in selection order; the collection made sure they are numbers.
  st.CollectionOrder.assign(b.ExperimentList.items().begin() + 1, b.ExperimentList.items().begin() + 1 + n);
  const auto& criterion = b.ValueTable.column(c);
  std::vector<double> y(static_cast<std::size_t>(n));
  for (int e = 0; e < n; ++e)
    y[static_cast<std::size_t>(e)] =
        *experimentValue(criterion[static_cast<std::size_t>(st.CollectionOrder[static_cast<std::size_t>(e)])]);

  // With one state only there is nothing to tell apart. An empty experiment set of a quality
  // criterion is refused here too; that of any other criterion reaches the test of n against T.
  if (b.ParamTypes(c) == model::ParamType::Quality && std::set<double>(y.begin(), y.end()).size() < 2) {
    return finish(rfa::FitOutcome::Refused, kOneStateMessage);
  }

  const std::vector<Term> terms = termsOf(factors);
  const int T = static_cast<int>(terms.size()) - 1;
  const int N = T + 1;
  st.CriterionVector = std::move(y);
  st.CriterionMax = 0;
  st.CriterionMin = 0;
  st.FittedCriterion = c;
  for (const double v : st.CriterionVector) {
    if (v > st.CriterionMax) st.CriterionMax = v;
    if (v < st.CriterionMin) st.CriterionMin = v;
  }
  growKeeping(b.TermTable, std::max<int>(b.ParamCapacity, T), 2);
  b.TermTable(0, 1) = 1;
  for (int k = 1; k <= T; ++k) {
    const Term& t = terms[static_cast<std::size_t>(k)];
    b.TermTable(k, 1) = static_cast<std::int16_t>(t.power);
    // Column 0 of TermTable has two meanings. In the factors' rows it is the highest degree, which
    // was set before the fit and must survive; in the rows after them it is the number of the
    // factor the power belongs to.
    if (k > m) {
      b.TermTable(k, 0) = static_cast<std::int16_t>(t.factor);
      b.TermTable(k, 2) = static_cast<std::int16_t>(t.param);
    }
  }
  st.TermCount = T;
  st.DesignMatrix.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(N));  // every value written below
  std::vector<const model::CellColumn*> columns;
  for (const Factor& f : factors) columns.push_back(&b.ValueTable.column(f.param));
  // The scaled system's columns take the factors' values as the design is made. The
  // leave-one-out takes the system over; the storage of the last one is reused.
  if (!st.ScaledSystem || st.ScaledSystem.use_count() > 1) st.ScaledSystem = std::make_shared<ScaledFit>();
  // A system that someone else still holds is left to them and a new one is made, since the writes
  // below would change the values under that holder.
  ScaledFit& system = *st.ScaledSystem;
  sizeColumns(system.Z, n, N);
  std::vector<double*> gathered(static_cast<std::size_t>(m) + 1);
  // The pointers are taken after sizeColumns, which may move the storage they point into.
  for (int g = 1; g <= m; ++g) gathered[static_cast<std::size_t>(g)] = system.Z.column(g);
  std::vector<double> sums(static_cast<std::size_t>(m) + 1, 0.0);  // each factor's, for its mean
  for (int e = 0; e < n; ++e) {
    double* row = st.DesignMatrix.data() + static_cast<std::size_t>(e) * static_cast<std::size_t>(N);
    const auto r = static_cast<std::size_t>(st.CollectionOrder[static_cast<std::size_t>(e)]);
    row[0] = 1;
    for (int g = 1; g <= m; ++g) {
      row[g] = *experimentValue((*columns[static_cast<std::size_t>(g - 1)])[r]);
      gathered[static_cast<std::size_t>(g)][e] = row[g];
      sums[static_cast<std::size_t>(g)] += row[g];
    }
    // The powers are made from the first powers just written to the same row, so this loop has to
    // follow the one above: x = 3 with power 2 gives 9.
    for (int k = m + 1; k <= T; ++k) {
      const Term& t = terms[static_cast<std::size_t>(k)];
      row[k] = power(row[t.factor], t.power);
    }
  }

  // T terms and the constant make T + 1 unknowns, so three terms need at least four experiments.
  if (n <= T) return finish(rfa::FitOutcome::Refused, kTooFewExperimentsMessage);

  // The system on centred and scaled factors; its function in powers of the raw values
  // must give back its own residual sum, or rounding made it meaningless.
  const ScaledDesign scaled = scaleGathered(st.DesignMatrix.data(), n, terms, st.CriterionVector.data(), system.Z);
  const ScaledColumns& Z = system.Z;
  std::vector<double> A, rightSide;
  scaledNormalEquations(Z, A, rightSide);
  const double pivotMin = scaledPivotMin(A, N);
  // The pivot is tested first, so a matrix below the tolerance is not inverted at all.
  if (pivotMin < kRankTolerance || !invertNormalMatrix(A, N))
    return finish(rfa::FitOutcome::Singular, kSingularMessage);
  system.beta = correctedSolution(Z, A, rightSide);
  system.fitted = scaledValues(Z, system.beta);
  const std::vector<double> raw = rawCoefficients(scaled, system.beta);
  const std::vector<double>& fitted = system.fitted;
  const std::vector<double> rawFitted = rawValues(terms, raw, st.DesignMatrix.data(), n);
  double residuals = 0, rawResiduals = 0;
  for (int e = 0; e < n; ++e) {
    const double ye = st.CriterionVector[static_cast<std::size_t>(e)];
    const double f = fitted[static_cast<std::size_t>(e)], g = rawFitted[static_cast<std::size_t>(e)];
    residuals += (ye - f) * (ye - f);
    rawResiduals += (ye - g) * (ye - g);
  }
  const double spread = stats::spreadOfValues(st.CriterionVector).variance(1);
  // The spread sets a floor for exact fits, whose residual sum is nearly 0: with a spread of 100
  // and no residuals the sums may differ by 1e-8 * 1e-10 = 1e-18. The comparison is negated so
  // that a result that is not a number is refused as well.
  if (!(std::fabs(rawResiduals - residuals) <= kConversionTolerance * std::fmax(residuals, kExactFitShare * spread)))
    return finish(rfa::FitOutcome::Singular, kSingularMessage);
  // Moved into the state after the last refusal, so a refused fit leaves the previous matrix and
  // right side in place. The design matrix and the scaled system have already been overwritten by
  // then.
  st.NormalMatrix = std::move(A);
  st.NormalRightSide = std::move(rightSide);
  st.ScaledPivotMin = pivotMin;

  // The coefficients are those of the raw values, but the calculated values come from the scaled
  // system; the check above has shown that their residual sums agree.
  StoreSolution(s, raw, fitted);
  FitResult result;
  result.coefficients = raw;
  result.adequacy = TestAdequacy(s);
  storeAdequacy(st, result.adequacy);
  if (st.AdequacyVerdict != 0) {
    result.weights = ComputeFactorWeights(s);
    storeWeights(s, result.weights);
  }
  // Each factor's working value becomes its mean over the experiments, from the sums gathered
  // while the design was filled.
  for (int g = 1; g <= m; ++g)
    st.FactorWorkingValues(factors[static_cast<std::size_t>(g - 1)].param) =
        model::Cell::number(sums[static_cast<std::size_t>(g)] / n);
  result.extremes = FindFactorExtremes(s);
  FillResultTables(s);
  st.FitComplete = true;
  // Only a successful fit raises the number; the returns above leave it as it was.
  ++st.FitSerial;
  st.Outcome = rfa::FitOutcome::Ok;
  return result;
}

}  // namespace rfa
