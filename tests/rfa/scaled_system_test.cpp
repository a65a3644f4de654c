// The scaled system's sums, taken block by block down its columns, against the same sums
// taken row by row: wherever the experiments end in a block and wherever the row left out
// stands in its block.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rfa/scaled_system.h"
#include "rfa/terms.h"

namespace {

// Two factors, the first at degree 3: the raw design with the constant, x1, x2, x1², x1³.
struct Design {
  // Four terms besides the constant, which termsOf leaves out. First degrees come before the
  // powers, and the raw rows below must follow the same order.
  std::vector<rfa::Term> terms = rfa::termsOf({{2, 3}, {3, 1}});
  std::vector<double> X, y;
  explicit Design(int n) {
    for (int e = 0; e < n; ++e) {
      // The first factor stays between 40000 and 40100, so its powers run almost parallel to the
      // constant until they are scaled. The remainder scatters the values: row 3 gives 111 % 101 =
      // 10, hence 40010.
      const double x1 = 40000 + (e * 37 % 101), x2 = std::sin(e) * 3;
      X.insert(X.end(), {1, x1, x2, x1 * x1, x1 * x1 * x1});
      // The cosine adds a part the terms cannot fit exactly, without using random numbers.
      y.push_back(2 + 0.5 * x2 + 1e-3 * (x1 - 40050) + std::cos(3 * e));
    }
  }
};

// Z'Z and Z'y of the scaled rows, each sum row by row, the row skip left out.
void rowByRow(const rfa::ScaledDesign& d, const double* y, int skip, std::vector<double>& A, std::vector<double>& r) {
  const int N = d.N;
  A.assign(static_cast<std::size_t>(N * N), 0.0);
  r.assign(static_cast<std::size_t>(N), 0.0);
  std::vector<double> z(static_cast<std::size_t>(N));
  for (int e = 0; e < d.n; ++e) {
    // The index counts from 0, so a skip of -1 matches no row and leaves nothing out.
    if (e == skip) continue;
    d.row(e, z.data());
    for (int i = 0; i < N; ++i) {
      // Both triangles are summed, so the comparison also covers the half that symmetry would
      // allow to be copied.
      for (int j = 0; j < N; ++j)
        A[static_cast<std::size_t>(i * N + j)] += z[static_cast<std::size_t>(i)] * z[static_cast<std::size_t>(j)];
      r[static_cast<std::size_t>(i)] += z[static_cast<std::size_t>(i)] * y[e];
    }
  }
}

// The tolerance is relative for large sums and absolute near zero, since adding in another order
// changes the last digits. A size mismatch ends this helper before an element is read.
void expectClose(const std::vector<double>& got, const std::vector<double>& want, const char* what, int n, int skip) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], want[k], 1e-12 * (1 + std::fabs(want[k])))
        << what << " " << k << " n=" << n << " skip=" << skip;
}

TEST(ScaledSystem, BlockSumsEqualTheRowSumsWhereverTheRowsEndOrOneIsLeftOut) {
  const int block = rfa::ScaledColumns::kBlock;
  struct Case {
    int n, skip;
  };
  // Row counts end inside a block, exactly at its end and one row past it. The row left out is the
  // first or last of a block or of the data; with block + 1 rows and skip equal to block, the last
  // block holds nothing else.
  const Case cases[] = {
      {1, -1},
      {7, -1},
      {block, -1},
      {block + 1, -1},
      {3 * block - 5, -1},
      {7, 0},
      {7, 6},
      {block, block - 1},
      {block + 1, block},
      {3 * block - 5, 0},
      {3 * block - 5, block - 1},
      {3 * block - 5, block},
      {3 * block - 5, 3 * block - 6},
  };
  for (const Case& c : cases) {
    const Design data(c.n);
    const rfa::ScaledDesign d = rfa::scaleDesign(data.X.data(), c.n, data.terms);
    const rfa::ScaledColumns Z = rfa::scaledColumns(d, data.y.data());
    std::vector<double> A, r, wantA, wantR;
    // The columns hold every row; the omission applies only to these sums, so one set of columns
    // can serve each record left out.
    rfa::scaledNormalEquations(Z, A, r, c.skip);
    rowByRow(d, data.y.data(), c.skip, wantA, wantR);
    expectClose(A, wantA, "Z'Z", c.n, c.skip);
    expectClose(r, wantR, "Z'y", c.n, c.skip);
    std::vector<double> z(static_cast<std::size_t>(d.N));
    for (int e = 0; e < c.n; ++e) {
      d.row(e, z.data());
      // Storing by columns must not alter the values, so this comparison is exact.
      for (int k = 0; k < d.N; ++k) ASSERT_EQ(Z.at(e, k), z[static_cast<std::size_t>(k)]) << e << " " << k;
    }
  }
}

TEST(ScaledSystem, LeveragesAndValuesAreThoseOfEachRow) {
  // Two full blocks and a rest of three rows, so the code for a partial block runs too.
  const int n = 2 * rfa::ScaledColumns::kBlock + 3;
  const Design data(n);
  const rfa::ScaledDesign d = rfa::scaleDesign(data.X.data(), n, data.terms);
  const rfa::ScaledColumns Z = rfa::scaledColumns(d, data.y.data());
  const int N = d.N;
  // Any symmetric matrix serves as the inverse; the coefficients any numbers.
  std::vector<double> inverse(static_cast<std::size_t>(N * N)), beta(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) {
    beta[static_cast<std::size_t>(i)] = 1.5 - i;
    for (int j = 0; j < N; ++j) inverse[static_cast<std::size_t>(i * N + j)] = 1.0 / (1 + i + j);
  }
  const std::vector<double> h = rfa::leverages(Z, inverse), f = rfa::scaledValues(Z, beta);
  const std::vector<double> squares = rfa::columnSquares(Z);
  ASSERT_EQ(h.size(), static_cast<std::size_t>(n));
  ASSERT_EQ(f.size(), static_cast<std::size_t>(n));
  std::vector<double> z(static_cast<std::size_t>(N)), wantSquares(static_cast<std::size_t>(N), 0.0);
  for (int e = 0; e < n; ++e) {
    d.row(e, z.data());
    // The leverage is z'Mz, with M the matrix above: each row of M times z first, then z times
    // those sums.
    double want = 0;
    for (int i = 0; i < N; ++i) {
      double s = 0;
      for (int j = 0; j < N; ++j) s += inverse[static_cast<std::size_t>(i * N + j)] * z[static_cast<std::size_t>(j)];
      want += z[static_cast<std::size_t>(i)] * s;
      wantSquares[static_cast<std::size_t>(i)] += z[static_cast<std::size_t>(i)] * z[static_cast<std::size_t>(i)];
    }
    // Exact equality means the block version has to add in this same order; regrouping its sums
    // could change the last bit.
    EXPECT_EQ(h[static_cast<std::size_t>(e)], want) << e;
    EXPECT_EQ(f[static_cast<std::size_t>(e)], rfa::scaledValue(z.data(), beta)) << e;
  }
  // The -1 only labels the failure message; no row is left out here.
  expectClose(squares, wantSquares, "squares", n, -1);
}

}  // namespace
