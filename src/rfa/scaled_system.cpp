#include "rfa/scaled_system.h"

#include <cmath>
#include <cstddef>

#include "rfa/fit.h"
#include "stats/moments.h"

namespace rfa {
namespace {

std::size_t at(int r, int c, int cols) {
  return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
}

// The factors: terms 1..m are their first powers.
int factorCount(const std::vector<Term>& terms) {
  int m = 0;
  while (static_cast<std::size_t>(m + 1) < terms.size() && terms[static_cast<std::size_t>(m + 1)].power == 1) ++m;
  return m;
}

}  // namespace

namespace {

long double longValue(const double* z, const std::vector<double>& beta) {
  long double f = 0;
  for (std::size_t k = 0; k < beta.size(); ++k) f += static_cast<long double>(z[k]) * beta[k];
  return f;
}

}  // namespace

double scaledValue(const double* z, const std::vector<double>& beta) {
  double f = 0;
  for (std::size_t k = 0; k < beta.size(); ++k) f += z[k] * beta[k];
  return f;
}

void ScaledDesign::row(int e, double* z) const {
  const double* x = X + at(e, 0, N);
  z[0] = 1;
  for (int g = 1; g <= m; ++g)
    z[g] = (x[g] - centre[static_cast<std::size_t>(g)]) / scale[static_cast<std::size_t>(g)];
  for (int k = m + 1; k < N; ++k) {
    const Term& t = terms[static_cast<std::size_t>(k)];
    z[k] = power(z[t.factor], t.power);
  }
}

std::vector<double> ScaledDesign::matrix() const {
  std::vector<double> Z(static_cast<std::size_t>(n) * static_cast<std::size_t>(N));
  for (int e = 0; e < n; ++e) row(e, Z.data() + at(e, 0, N));
  return Z;
}

ScaledDesign scaleDesign(const double* X, int n, const std::vector<Term>& terms) {
  ScaledDesign d;
  d.X = X;
  d.n = n;
  d.N = static_cast<int>(terms.size());
  d.m = factorCount(terms);
  d.terms = terms;
  d.centre.assign(static_cast<std::size_t>(d.m) + 1, 0.0);
  d.scale.assign(static_cast<std::size_t>(d.m) + 1, 1.0);
  for (int g = 1; g <= d.m; ++g) {
    const stats::Spread spread = stats::spreadOf([&](auto&& take) {
      for (int e = 0; e < n; ++e) take(X[at(e, g, d.N)]);
    });
    if (spread.n == 0) continue;
    d.centre[static_cast<std::size_t>(g)] = spread.mean;
    const double sd = spread.n > 1 ? spread.deviation(spread.n - 1) : 0;
    if (sd > 0 && std::isfinite(sd)) d.scale[static_cast<std::size_t>(g)] = sd;
  }
  return d;
}

std::vector<double> correctedSolution(const ScaledDesign& d, const double* y, const std::vector<double>& inverse,
                                      const std::vector<double>& rightSide, int skip, const double* Z) {
  const int N = d.N;
  const auto times = [&](const auto& v) {
    std::vector<double> out(static_cast<std::size_t>(N), 0.0);
    for (int k = 0; k < N; ++k) {
      long double s = 0;
      for (int j = 0; j < N; ++j) s += static_cast<long double>(inverse[at(k, j, N)]) * v[static_cast<std::size_t>(j)];
      out[static_cast<std::size_t>(k)] = static_cast<double>(s);
    }
    return out;
  };
  std::vector<double> beta = times(rightSide);
  // The residuals need the long sum, which cancels; the correction needs only their
  // few leading digits.
  std::vector<double> gradient(static_cast<std::size_t>(N), 0.0), formed(Z ? 0 : static_cast<std::size_t>(N));
  for (int e = 0; e < d.n; ++e) {
    if (e == skip) continue;
    const double* z = Z ? Z + at(e, 0, N) : formed.data();
    if (!Z) d.row(e, formed.data());
    const double r = static_cast<double>(y[e] - longValue(z, beta));
    for (int k = 0; k < N; ++k) gradient[static_cast<std::size_t>(k)] += z[k] * r;
  }
  const std::vector<double> delta = times(gradient);
  for (int k = 0; k < N; ++k) beta[static_cast<std::size_t>(k)] += delta[static_cast<std::size_t>(k)];
  return beta;
}

std::vector<double> rawCoefficients(const ScaledDesign& d, const std::vector<double>& beta) {
  const std::vector<Term>& terms = d.terms;
  const int m = d.m;
  std::vector<double> raw(beta.size(), 0.0);
  long double constant = beta[0];
  for (int g = 1; g <= m; ++g) {
    // The factor's terms by power: term[p] is the term of (g, p).
    std::vector<int> term = {-1, g};
    for (int k = m + 1; k < d.N; ++k)
      if (terms[static_cast<std::size_t>(k)].factor == g) {
        const auto p = static_cast<std::size_t>(terms[static_cast<std::size_t>(k)].power);
        if (term.size() <= p) term.resize(p + 1, -1);
        term[p] = k;
      }
    const int degree = static_cast<int>(term.size()) - 1;
    const long double c = d.centre[static_cast<std::size_t>(g)], s = d.scale[static_cast<std::size_t>(g)];
    // b_p / s^p, then each power's coefficient Σ_p b_p / s^p · C(p, j) · (−c)^(p − j).
    std::vector<long double> b(static_cast<std::size_t>(degree) + 1, 0.0L);
    long double sp = 1;
    for (int p = 1; p <= degree; ++p) {
      sp *= s;
      const int k = term[static_cast<std::size_t>(p)];
      if (k >= 0) b[static_cast<std::size_t>(p)] = beta[static_cast<std::size_t>(k)] / sp;
    }
    for (int j = 0; j <= degree; ++j) {
      long double sum = 0, binomial = 1, shift = 1;  // C(p, j) and (−c)^(p − j) from p = j
      for (int p = j; p <= degree; ++p) {
        sum += b[static_cast<std::size_t>(p)] * binomial * shift;
        binomial = binomial * (p + 1) / (p + 1 - j);
        shift *= -c;
      }
      if (j == 0)
        constant += sum;
      else if (term[static_cast<std::size_t>(j)] >= 0)
        raw[static_cast<std::size_t>(term[static_cast<std::size_t>(j)])] = static_cast<double>(sum);
    }
  }
  raw[0] = static_cast<double>(constant);
  return raw;
}

}  // namespace rfa
