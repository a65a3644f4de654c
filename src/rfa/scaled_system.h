#pragma once
// The fit's least-squares system on centred and scaled factors. Each factor g is taken as
// z = (x − centre_g) / scale_g (its mean and standard deviation over the experiments) before
// its powers are formed, so that day numbers, years or values far from 0 beside their spread
// keep their digits in the normal equations. The solution is improved by one step of
// correction on the same inverse and converted back to the coefficients of powers of x.

#include <vector>

#include "rfa/terms.h"

namespace rfa {

// The scaled rows are formed from the raw design when they are read, so that a pass over
// them costs no matrix of its own.
struct ScaledDesign {
  const double* X = nullptr;  // the raw design, n rows of N
  int n = 0;                  // rows
  int N = 0;                  // columns: the constant, then the terms
  int m = 0;                  // factors: columns 1..m
  std::vector<Term> terms;
  std::vector<double> centre, scale;  // per factor g (index 0 the constant: 0 and 1)

  // The scaled row e into z (N values).
  void row(int e, double* z) const;
  // Every scaled row, row-major.
  std::vector<double> matrix() const;
};

// Σ_k z_k beta_k: the value at a scaled row of the function with scaled coefficients beta.
double scaledValue(const double* z, const std::vector<double>& beta);

// The scaled design of the raw design X (n rows of the constant, the factors' values and
// their powers, as the terms lay them out), which must outlive it. A factor that does not
// vary keeps scale 1 and a column of zeros, which the rank test refuses.
ScaledDesign scaleDesign(const double* X, int n, const std::vector<Term>& terms);

// The coefficients from the inverse of Z'Z and Z'y, with one step of correction: the
// residuals y − Z beta summed in long double, beta += Inv Z'r. The row skip (0-based) is
// left out (-1 leaves none out), as in the normal equations. Z, where given, holds the
// scaled rows already formed (ScaledDesign::matrix).
std::vector<double> correctedSolution(const ScaledDesign& d, const double* y, const std::vector<double>& inverse,
                                      const std::vector<double>& rightSide, int skip = -1,
                                      const double* Z = nullptr);

// The coefficients of the same function in powers of the raw factor values, in term order
// (the binomial expansion of every (x − centre)^p / scale^p).
std::vector<double> rawCoefficients(const ScaledDesign& d, const std::vector<double>& beta);

}  // namespace rfa
