/*
 * Runs one Gaussian elimination for two purposes: judging how close a matrix is to singular, and
 * inverting it. The elimination destroys its input, so both callers hand it a working copy.
 */
#include "rfa/normal_equations.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace rfa {
namespace {

std::size_t at(int r, int c, int cols) {
  return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
}

// The forward elimination over the columns 0..cols-1 of an N-row matrix with partial
// pivoting; returns the smallest absolute pivot, stopping at a pivot of exactly 0.
double eliminate(std::vector<double>& M, int N, int cols) {
  double smallest = INFINITY;
  for (int i = 0; i < N; ++i) {
    double pivot = M[at(i, i, cols)];
    int p = i;
    for (int r = i + 1; r < N; ++r)
      if (std::fabs(M[at(r, i, cols)]) > std::fabs(pivot)) {
        pivot = M[at(r, i, cols)];
        p = r;
      }
    smallest = std::fmin(smallest, std::fabs(pivot));
    // Leaves before the division below; callers read 0 as singular.
    if (pivot == 0) return 0;
    if (p != i)
      for (int c = i; c < cols; ++c) std::swap(M[at(i, c, cols)], M[at(p, c, cols)]);
    double* rowI = &M[at(i, 0, cols)];
    // The pivot and the entries under it keep stale values, since later steps take them as 1 and 0
    // without reading them.
    for (int c = i + 1; c < cols; ++c) rowI[c] /= pivot;
    for (int r = i + 1; r < N; ++r) {
      double* row = &M[at(r, 0, cols)];
      const double u = row[i];
      for (int c = i + 1; c < cols; ++c) row[c] -= u * rowI[c];
    }
  }
  return smallest;
}

}  // namespace

double scaledPivotMin(const std::vector<double>& A, int N) {
  std::vector<double> scale(static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) {
    const double d = A[at(i, i, N)];
    // Written as a negation so that NaN is refused too.
    if (!(d > 0) || !std::isfinite(d)) return 0;
    scale[static_cast<std::size_t>(i)] = 1 / std::sqrt(d);
  }
  // Scaling makes the result independent of the columns' units. For rows (4, 2) and (2, 3) the
  // off-diagonal becomes 0.577, the pivots 1 and 0.667, and 0.667 is returned.
  std::vector<double> M(A.size());
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j)
      M[at(i, j, N)] = A[at(i, j, N)] * scale[static_cast<std::size_t>(i)] * scale[static_cast<std::size_t>(j)];
  return eliminate(M, N, N);
}

bool invertNormalMatrix(std::vector<double>& A, int N) {
  const int cols = 2 * N;
  std::vector<double> M(static_cast<std::size_t>(N) * static_cast<std::size_t>(cols), 0.0);
  for (int r = 0; r < N; ++r) {
    for (int c = 0; c < N; ++c) M[at(r, c, cols)] = A[at(r, c, N)];
    M[at(r, N + r, cols)] = 1;
  }
  // A is still untouched here, so a failed call leaves it as it was.
  if (eliminate(M, N, cols) == 0) return false;
  // Back substitution: each right-hand element loses its terms in increasing k, the rows
  // below it being final already.
  for (int r = N - 2; r >= 0; --r) {
    double* row = &M[at(r, 0, cols)];
    for (int k = r + 1; k < N; ++k) {
      // Only the right half changes, so the factor stays valid. For the same matrix, row 0 goes
      // from (0.25, 0) to (0.375, -0.25) with f = 0.5.
      const double f = row[k];
      const double* below = &M[at(k, 0, cols)];
      for (int c = N; c < cols; ++c) row[c] -= f * below[c];
    }
  }
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) A[at(r, c, N)] = M[at(r, N + c, cols)];
  return true;
}

}  // namespace rfa
