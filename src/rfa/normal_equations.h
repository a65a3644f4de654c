#pragma once
// The least-squares core of the fit: the normal equations X'X b = X'y of a design matrix,
// the elimination that inverts X'X, and the rank test that refuses a system that is
// singular up to rounding. Matrices are row-major; N is the number of coefficients.

#include <vector>

namespace rfa {

// A scaled pivot below this makes the system singular.
inline constexpr double kRankTolerance = 1e-14;

// A = X'X (N x N) and r = X'y over the n rows of X, each sum taken over the rows in order;
// the row numbered skip (0-based) is left out (-1 leaves none out).
void buildNormalEquations(const double* X, const double* y, int n, int N, std::vector<double>& A,
                          std::vector<double>& r, int skip = -1);

// The smallest absolute pivot met by the elimination of A brought to a unit diagonal
// (D^-1/2 A D^-1/2, D = diag A); 0 when a diagonal element is not positive.
double scaledPivotMin(const std::vector<double>& A, int N);

// Inverts A in place by Gaussian elimination of [A | I] with partial pivoting (the first
// row of largest magnitude) and back substitution on the identity; false on a pivot of
// exactly 0, A then holding no inverse.
bool invertNormalMatrix(std::vector<double>& A, int N);

}  // namespace rfa
