#pragma once
// The critical t of a sample at the chosen level, the level text of a chi-square value with
// one degree of freedom, and the factorial.

#include <string>

#include "services/stat_state.h"

namespace model {
class Session;
}

namespace services {
struct StatTables;
}

namespace stats {

// The critical t of StudentTable's column for df degrees of freedom: the table's row up to
// 50, then linear between the rows for 50, 100, 1000 and 10000, the last row's value beyond
// 10000 (the row of infinitely many), in single precision. 0 when there is no value (df below 1, a column
// outside 1..15).
float criticalTFor(const services::StatTables& t, int column, double df);

// ">" and "<" of a Student level: StudentColumn to the next or previous of the 15 columns,
// going round at both ends, and StudentLevel to that column's level (row 0).
void stepStudentColumn(model::Session& s, int delta);

// Reads TSampleSize, TScale and StudentColumn; sets TCritical, and TInterval = TCritical x
// TScale, the half-width of the confidence interval. TSampleSize becomes the degrees of
// freedom (the size less 1) whenever a value is computed. Both outputs are 0 when the size
// is below 2 or the scale is 0.
void CriticalT(model::Session& s);

// The level ("0.5" ... "0.001") of the last critical chi-square of one degree of freedom
// that x reaches; nullptr below the first (0.455).
const char* chiSquareLevel(double x);
// " p(xi2)" and the level that a chi-square of one degree of freedom reaches (" < 0.05",
// ..., " > 0.5 " below the first threshold); also kept in ChiSquareLevelText.
std::string ChiSquarePText(model::Session& s, double x);

// n! of the whole part of x; 1 below 2.
double Factorial(double x);

}  // namespace stats
