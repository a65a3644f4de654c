#include "rfa/scaled_system.h"

#include <algorithm>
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

// The rows of a block: its columns' stretches stay in the first-level cache while every
// product over them is summed. The columns run to a whole number of blocks, zeros after the
// last experiment.
constexpr int kBlock = ScaledColumns::kBlock;
static_assert(kBlock % 16 == 0, "the leverages take sixteen rows at a time");

// Four doubles, one lane each of the interleaved sums below: on AVX2 one register, else two.
using Lanes = double __attribute__((vector_size(32)));

// Σ a[e] b[e] over one block, in four interleaved parts. Always inlined, so that it takes the
// instructions of the function that calls it.
[[gnu::always_inline]] inline double dot(const double* a, const double* b) {
  Lanes s = {0, 0, 0, 0};
  for (int e = 0; e < kBlock; e += 4) {
    Lanes x, y;  // copied in: the columns need not be aligned to a vector
    __builtin_memcpy(&x, a + e, sizeof x);
    __builtin_memcpy(&y, b + e, sizeof y);
    s += x * y;
  }
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// dot(a, b[q]) of four columns b at once, each sum as dot takes it: the four run side by
// side instead of each waiting on its own last addition.
[[gnu::always_inline]] inline void dots(const double* a, const double* const b[4], double out[4]) {
  Lanes s0 = {0, 0, 0, 0}, s1 = s0, s2 = s0, s3 = s0;
  for (int e = 0; e < kBlock; e += 4) {
    Lanes x, y0, y1, y2, y3;
    __builtin_memcpy(&x, a + e, sizeof x);
    __builtin_memcpy(&y0, b[0] + e, sizeof y0);
    __builtin_memcpy(&y1, b[1] + e, sizeof y1);
    __builtin_memcpy(&y2, b[2] + e, sizeof y2);
    __builtin_memcpy(&y3, b[3] + e, sizeof y3);
    s0 += x * y0;
    s1 += x * y1;
    s2 += x * y2;
    s3 += x * y3;
  }
  out[0] = (s0[0] + s0[1]) + (s0[2] + s0[3]);
  out[1] = (s1[0] + s1[1]) + (s1[2] + s1[3]);
  out[2] = (s2[0] + s2[1]) + (s2[2] + s2[3]);
  out[3] = (s3[0] + s3[1]) + (s3[2] + s3[3]);
}

// Adds one block of rows to the lower triangle of Z'Z in A and to Z'y in r: column k of the
// block (k = N the criterion) at block + k * stride. With AVX2 where the processor has it;
// the sums are the same either way (no fused multiply-add).
__attribute__((target_clones("avx2", "default"))) void accumulate(const double* block, std::size_t stride, int N,
                                                                  std::vector<double>& A, std::vector<double>& r) {
  const auto column = [&](int k) { return block + static_cast<std::size_t>(k) * stride; };
  for (int i = 0; i < N; ++i) {
    const double* zi = column(i);
    double* row = A.data() + at(i, 0, N);
    // Columns 0..i of the triangle's row, then the criterion (column N) for r.
    const auto partner = [&](int p) { return column(p <= i ? p : N); };
    const auto sum = [&](int p) -> double& { return p <= i ? row[p] : r[static_cast<std::size_t>(i)]; };
    const int count = i + 2;
    int p = 0;
    for (; p + 4 <= count; p += 4) {
      const double* const b[4] = {partner(p), partner(p + 1), partner(p + 2), partner(p + 3)};
      double out[4];
      dots(zi, b, out);
      for (int q = 0; q < 4; ++q) sum(p + q) += out[q];
    }
    for (; p < count; ++p) sum(p) += dot(zi, partner(p));
  }
}

}  // namespace

double scaledValue(const double* z, const std::vector<double>& beta) {
  double f = 0;
  for (std::size_t k = 0; k < beta.size(); ++k) f += z[k] * beta[k];
  return f;
}

__attribute__((target_clones("avx2", "default"))) std::vector<double> scaledValues(const ScaledColumns& Z,
                                                                                   const std::vector<double>& beta) {
  std::vector<double> f(Z.rows);
  for (std::size_t b = 0; b < Z.rows; b += kBlock) {
    double sums[kBlock] = {};
    for (int k = 0; k < Z.N; ++k) {
      const double* z = Z.column(k) + b;
      const double bk = beta[static_cast<std::size_t>(k)];
      for (int e = 0; e < kBlock; ++e) sums[e] += z[e] * bk;
    }
    std::copy_n(sums, kBlock, f.begin() + static_cast<std::ptrdiff_t>(b));
  }
  f.resize(static_cast<std::size_t>(Z.n));
  return f;
}

__attribute__((target_clones("avx2", "default"))) std::vector<double> columnSquares(const ScaledColumns& Z) {
  std::vector<double> squares(static_cast<std::size_t>(Z.N), 0.0);
  for (int k = 0; k < Z.N; ++k)
    for (std::size_t b = 0; b < Z.rows; b += kBlock)
      squares[static_cast<std::size_t>(k)] += dot(Z.column(k) + b, Z.column(k) + b);
  return squares;
}

// With AVX2 where the processor has it, the same sums either way (no fused multiply-add).
__attribute__((target_clones("avx2", "default"))) std::vector<double> leverages(const ScaledColumns& Z,
                                                                                const std::vector<double>& inverse) {
  const int N = Z.N;
  std::vector<double> h(Z.rows, 0.0);
  for (std::size_t b = 0; b < Z.rows; b += kBlock) {
    double* leverage = h.data() + b;
    // Sixteen rows at a time, four by four, each s_i in registers while the terms are added in
    // order: the four groups' additions run side by side.
    for (int i = 0; i < N; ++i) {
      const double* row = inverse.data() + at(i, 0, N);
      const double* zi = Z.column(i) + b;
      for (int e = 0; e < kBlock; e += 16) {
        Lanes s0 = {0, 0, 0, 0}, s1 = s0, s2 = s0, s3 = s0, z0, z1, z2, z3;
        for (int j = 0; j < N; ++j) {
          const double* zj = Z.column(j) + b + e;
          const double w = row[j];
          __builtin_memcpy(&z0, zj, sizeof z0);
          __builtin_memcpy(&z1, zj + 4, sizeof z1);
          __builtin_memcpy(&z2, zj + 8, sizeof z2);
          __builtin_memcpy(&z3, zj + 12, sizeof z3);
          s0 += w * z0;
          s1 += w * z1;
          s2 += w * z2;
          s3 += w * z3;
        }
        const Lanes* sums[4] = {&s0, &s1, &s2, &s3};
        for (int q = 0; q < 4; ++q) {
          Lanes z, sum;
          __builtin_memcpy(&z, zi + e + 4 * q, sizeof z);
          __builtin_memcpy(&sum, leverage + e + 4 * q, sizeof sum);
          sum += z * *sums[q];
          __builtin_memcpy(leverage + e + 4 * q, &sum, sizeof sum);
        }
      }
    }
  }
  h.resize(static_cast<std::size_t>(Z.n));
  return h;
}

void ScaledDesign::row(int e, double* z) const {
  const double* x = X + at(e, 0, N);
  z[0] = 1;
  for (int g = 1; g <= m; ++g) z[g] = (x[g] - centre[static_cast<std::size_t>(g)]) / scale[static_cast<std::size_t>(g)];
  for (int k = m + 1; k < N; ++k) {
    const Term& t = terms[static_cast<std::size_t>(k)];
    z[k] = power(z[t.factor], t.power);
  }
}

void sizeColumns(ScaledColumns& Z, int n, int N) {
  Z.n = n;
  Z.N = N;
  Z.rows = (static_cast<std::size_t>(n) + kBlock - 1) / kBlock * kBlock;
  Z.stride = Z.rows + 8;
  Z.values.resize(Z.stride * static_cast<std::size_t>(N + 1));
  for (int k = 0; k <= N; ++k) std::fill(Z.column(k) + n, Z.column(k) + Z.stride, 0.0);
}

namespace {

// The factors' raw values into their columns, in one pass over the rows of the design.
void gatherFactors(const ScaledDesign& d, ScaledColumns& Z) {
  for (int e = 0; e < d.n; ++e) {
    const double* x = d.X + at(e, 0, d.N);
    for (int g = 1; g <= d.m; ++g) Z.column(g)[e] = x[g];
  }
}

// Each factor's centre and scale from its raw column.
void measureFactors(ScaledDesign& d, const ScaledColumns& Z) {
  d.centre.assign(static_cast<std::size_t>(d.m) + 1, 0.0);
  d.scale.assign(static_cast<std::size_t>(d.m) + 1, 1.0);
  for (int g = 1; g <= d.m; ++g) {
    const double* column = Z.column(g);
    const stats::Spread spread = stats::spreadOf([&](auto&& take) {
      for (int e = 0; e < d.n; ++e) take(column[e]);
    });
    if (spread.n == 0) continue;
    d.centre[static_cast<std::size_t>(g)] = spread.mean;
    const double sd = spread.n > 1 ? spread.deviation(spread.n - 1) : 0;
    if (sd > 0 && std::isfinite(sd)) d.scale[static_cast<std::size_t>(g)] = sd;
  }
}

// The gathered factors centred and scaled in place, each power from its factor's column, the
// constant's ones and the criterion. With AVX2 where the processor has it: each value comes
// of the same rounded operations either way.
__attribute__((target_clones("avx2", "default"))) void finishColumns(const ScaledDesign& d, const double* y,
                                                                     ScaledColumns& Z) {
  std::fill_n(Z.column(0), d.n, 1.0);
  for (int g = 1; g <= d.m; ++g) {
    double* z = Z.column(g);
    const double c = d.centre[static_cast<std::size_t>(g)], s = d.scale[static_cast<std::size_t>(g)];
    for (int e = 0; e < d.n; ++e) z[e] = (z[e] - c) / s;
  }
  for (int k = d.m + 1; k < d.N; ++k) {
    const Term& t = d.terms[static_cast<std::size_t>(k)];
    const double* z = Z.column(t.factor);
    double* out = Z.column(k);
    if (t.power == 2)
      for (int e = 0; e < d.n; ++e) out[e] = z[e] * z[e];
    else
      for (int e = 0; e < d.n; ++e) out[e] = power(z[e], t.power);
  }
  std::copy_n(y, d.n, Z.column(d.N));
}

ScaledDesign designOf(const double* X, int n, const std::vector<Term>& terms) {
  ScaledDesign d;
  d.X = X;
  d.n = n;
  d.N = static_cast<int>(terms.size());
  d.m = factorCount(terms);
  d.terms = terms;
  return d;
}

}  // namespace

ScaledColumns scaledColumns(const ScaledDesign& d, const double* y) {
  ScaledColumns Z;
  sizeColumns(Z, d.n, d.N);
  gatherFactors(d, Z);
  finishColumns(d, y, Z);
  return Z;
}

ScaledDesign scaleDesign(const double* X, int n, const std::vector<Term>& terms) {
  ScaledDesign d = designOf(X, n, terms);
  ScaledColumns Z;
  sizeColumns(Z, n, d.N);
  gatherFactors(d, Z);
  measureFactors(d, Z);
  return d;
}

ScaledDesign scaleGathered(const double* X, int n, const std::vector<Term>& terms, const double* y, ScaledColumns& Z) {
  ScaledDesign d = designOf(X, n, terms);
  measureFactors(d, Z);
  finishColumns(d, y, Z);
  return d;
}

void scaledNormalEquations(const ScaledColumns& Z, std::vector<double>& A, std::vector<double>& r, int skip) {
  const int N = Z.N;
  A.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(N), 0.0);
  r.assign(static_cast<std::size_t>(N), 0.0);
  std::vector<double> copy;
  for (std::size_t b = 0; b < Z.rows; b += kBlock) {
    if (skip >= 0 && static_cast<std::size_t>(skip) - b < kBlock) {
      // The block of the row left out, that row made 0.
      copy.resize(static_cast<std::size_t>(N + 1) * kBlock);
      for (int k = 0; k <= N; ++k) {
        std::copy_n(Z.column(k) + b, kBlock, copy.begin() + static_cast<std::ptrdiff_t>(k) * kBlock);
        copy[static_cast<std::size_t>(k) * kBlock + (static_cast<std::size_t>(skip) - b)] = 0;
      }
      accumulate(copy.data(), kBlock, N, A, r);
    } else {
      accumulate(Z.column(0) + b, Z.stride, N, A, r);
    }
  }
  for (int i = 0; i < N; ++i)
    for (int j = i + 1; j < N; ++j) A[at(i, j, N)] = A[at(j, i, N)];
}

__attribute__((target_clones("avx2", "default"))) std::vector<double> correctedSolution(
    const ScaledColumns& Z, const std::vector<double>& inverse, const std::vector<double>& rightSide, int skip) {
  const int N = Z.N;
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
  // few leading digits. Each row's sum runs over its terms in order, the rows of a block
  // side by side; the rows after the last experiment and the row left out give 0. Each
  // block's residuals are summed into the gradient while they are at hand.
  const double* y = Z.column(N);
  std::vector<double> gradient(static_cast<std::size_t>(N), 0.0);
  double residual[kBlock];
  for (std::size_t b = 0; b < Z.rows; b += kBlock) {
    const int len = static_cast<int>(std::min<std::size_t>(kBlock, static_cast<std::size_t>(Z.n) - b));
    std::fill(residual, residual + kBlock, 0.0);
    // Four rows at a time, their sums in registers.
    for (int e = 0; e < len; e += 4) {
      long double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      for (int k = 0; k < N; ++k) {
        const double* z = Z.column(k) + b + static_cast<std::size_t>(e);
        const long double bk = beta[static_cast<std::size_t>(k)];
        s0 += z[0] * bk;
        s1 += z[1] * bk;
        s2 += z[2] * bk;
        s3 += z[3] * bk;
      }
      const long double sums[4] = {s0, s1, s2, s3};
      for (int i = 0; i < 4 && e + i < len; ++i)
        residual[e + i] = static_cast<double>(y[b + static_cast<std::size_t>(e + i)] - sums[i]);
    }
    if (skip >= 0 && skip < Z.n && static_cast<std::size_t>(skip) - b < kBlock)
      residual[static_cast<std::size_t>(skip) - b] = 0;
    int k = 0;
    for (; k + 4 <= N; k += 4) {
      const double* const z[4] = {Z.column(k) + b, Z.column(k + 1) + b, Z.column(k + 2) + b, Z.column(k + 3) + b};
      double out[4];
      dots(residual, z, out);
      for (int q = 0; q < 4; ++q) gradient[static_cast<std::size_t>(k + q)] += out[q];
    }
    for (; k < N; ++k) gradient[static_cast<std::size_t>(k)] += dot(Z.column(k) + b, residual);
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
      if (j == 0) constant += sum;
      else if (term[static_cast<std::size_t>(j)] >= 0)
        raw[static_cast<std::size_t>(term[static_cast<std::size_t>(j)])] = static_cast<double>(sum);
    }
  }
  raw[0] = static_cast<double>(constant);
  return raw;
}

}  // namespace rfa
