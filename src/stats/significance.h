#pragma once
// The significance of the difference of two groups: of their shares of records with an
// attribute (Student's t of the shares, Fisher's exact test, chi-square), or of their means
// (Student's t of the means, Fisher's test of the two variances). The numbers go back in
// the arguments; the texts and the other numbers in the engine's results (StatState).

#include <optional>
#include <string>

namespace model {
class Session;
}

namespace stats {

namespace SignificanceMode {
constexpr int Proportions = 0;
constexpr int Means = 1;
}  // namespace SignificanceMode

struct SignificanceArgs {
  int mode = SignificanceMode::Proportions;
  // Means: out, the error of the difference.
  double combinedError = 0;
  // The group sizes; then, with proportions, the records that have the attribute, or, with
  // means, the means. a and d: out, the errors of the percentages (proportions), or in,
  // the standard errors of the means.
  double n1 = 0, x1 = 0, a = 0;
  double n2 = 0, x2 = 0, d = 0;
  // Means: out, the critical t of the level reached; empty when none is.
  std::optional<double> criticalT;
  // Proportions: out, the chi-square of the 2x2 table rounded to 3 decimals and its level
  // text. Both are cleared at entry.
  std::optional<double> chiSquare;
  std::string chiSquareLevel;
};

// The row of StudentTable for df degrees of freedom: df up to 50, then the rows of 100,
// 1000 and 10000 (the next tabulated df at or above it).
int studentDfRow(long df);

// Two-sided p of Fisher's exact test of the 2x2 table (a b / c d): the sum of the
// probabilities of every table with the same margins that is not more probable than the
// observed one. Counts must be whole numbers, not negative.
double FisherExactP(long a, long b, long c, long d);

// Compares the two groups as the mode says. Groups below 2 records give nothing but the
// cleared chi-square arguments. Reads StudentTable, FisherTable, StatTableTab and the
// statistics window's "все p" and "все данные" boxes.
void SignificanceText(model::Session& s, SignificanceArgs& args);

}  // namespace stats
