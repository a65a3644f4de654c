#pragma once
// The least-squares core of the fit: the elimination that inverts the normal matrix X'X
// (rfa/scaled_system.h forms it) and the rank test that refuses a system that is singular
// up to rounding. Matrices are row-major; N is the number of coefficients.

#include <vector>

namespace rfa {

// A scaled pivot below this makes the system singular.
inline constexpr double kRankTolerance = 1e-14;

// The smallest absolute pivot met by the elimination of A brought to a unit diagonal
// (D^-1/2 A D^-1/2, D = diag A); 0 when a diagonal element is not positive.
double scaledPivotMin(const std::vector<double>& A, int N);

// Inverts A in place by Gaussian elimination of [A | I] with partial pivoting (the first
// row of largest magnitude) and back substitution on the identity; false on a pivot of
// exactly 0, A then holding no inverse.
bool invertNormalMatrix(std::vector<double>& A, int N);

}  // namespace rfa
