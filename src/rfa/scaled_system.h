#pragma once
// The fit's least-squares system on centred and scaled factors. Each factor g is taken as
// z = (x − centre_g) / scale_g (its mean and standard deviation over the experiments) before
// its powers are formed, so that day numbers, years or values far from 0 beside their spread
// keep their digits in the normal equations. The solution is improved by one step of
// correction on the same inverse and converted back to the coefficients of powers of x.

#include <cstddef>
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
};

// The scaled design by columns, the criterion after them: the values of column k stand
// together, so that every pass over the experiments runs down contiguous arrays, in blocks
// of rows. Each column has rows values, the n experiments' and zeros after them to a whole
// number of blocks.
struct ScaledColumns {
  static constexpr int kBlock = 128;
  int n = 0;
  int N = 0;
  std::size_t rows = 0;
  // Columns stand a cache line further apart than their rows reach, so that the same row of
  // every column never falls into one set of the cache.
  std::size_t stride = 0;
  std::vector<double> values;  // column k (k = N the criterion) at k * stride

  const double* column(int k) const { return values.data() + static_cast<std::size_t>(k) * stride; }
  double* column(int k) { return values.data() + static_cast<std::size_t>(k) * stride; }
  double at(int e, int k) const { return column(k)[e]; }
};

// The scaled design of the raw design X (n rows of the constant, the factors' values and
// their powers, as the terms lay them out), which must outlive it. A factor that does not
// vary keeps scale 1 and a column of zeros, which the rank test refuses.
ScaledDesign scaleDesign(const double* X, int n, const std::vector<Term>& terms);

// Every scaled value of the design, the same as row() gives, with the criterion y (n values).
ScaledColumns scaledColumns(const ScaledDesign& d, const double* y);

// scaleDesign and scaledColumns at once, into Z, whose storage is reused, the design's
// factors taken from Z itself: sizeColumns makes room for the n experiments of N columns,
// the caller puts factor g's raw value of experiment e at Z.column(g)[e] as it makes X, and
// scaleGathered centres and scales them and adds their powers and the criterion y.
void sizeColumns(ScaledColumns& Z, int n, int N);
ScaledDesign scaleGathered(const double* X, int n, const std::vector<Term>& terms, const double* y, ScaledColumns& Z);

// The fit's scaled system, kept with the fit for the leave-one-out: the scaled columns with
// the criterion, the corrected coefficients and the function's value at every experiment.
struct ScaledFit {
  ScaledColumns Z;
  std::vector<double> beta;
  std::vector<double> fitted;
};

// A = Z'Z (N x N, row-major) and r = Z'y over the rows of Z, the row skip (0-based) left out
// (-1 leaves none out). The sums are taken block by block, each block's in four parts.
void scaledNormalEquations(const ScaledColumns& Z, std::vector<double>& A, std::vector<double>& r, int skip = -1);

// Σ_k z_k beta_k: the value at a scaled row of the function with scaled coefficients beta.
double scaledValue(const double* z, const std::vector<double>& beta);
// The same at every row of Z.
std::vector<double> scaledValues(const ScaledColumns& Z, const std::vector<double>& beta);

// Σ_e z_k² of every column k: the diagonal of Z'Z.
std::vector<double> columnSquares(const ScaledColumns& Z);
// Every row's leverage z' Inv z, Inv the inverse of Z'Z: for each row s_i = Σ_j Inv_ij z_j
// and h = Σ_i z_i s_i, in that order.
std::vector<double> leverages(const ScaledColumns& Z, const std::vector<double>& inverse);

// The coefficients from the inverse of Z'Z and Z'y, with one step of correction: the
// residuals y − Z beta summed in long double, beta += Inv Z'r. The row skip (0-based) is
// left out (-1 leaves none out), as in the normal equations.
std::vector<double> correctedSolution(const ScaledColumns& Z, const std::vector<double>& inverse,
                                      const std::vector<double>& rightSide, int skip = -1);

// The coefficients of the same function in powers of the raw factor values, in term order
// (the binomial expansion of every (x − centre)^p / scale^p).
std::vector<double> rawCoefficients(const ScaledDesign& d, const std::vector<double>& beta);

}  // namespace rfa
