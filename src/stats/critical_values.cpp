/*
 * Supplies critical values and level texts for Student's t and chi-square, and a factorial. The t
 * part reads StudentTable by column, for the level, and by row, for the degrees of freedom;
 * CriticalT and stepStudentColumn both work on the column chosen in the session. The chi-square
 * part relies on a fixed list of thresholds instead.
 */
#include "stats/critical_values.h"

#include <array>
#include <cmath>
#include <utility>

#include "model/session.h"
#include "services/stat_state.h"

namespace stats {

// Returns 0 when there is no value to give: a df below 1 or NaN, a column outside 1 to 15, or a
// table without row 53.
float criticalTFor(const services::StatTables& t, int column, double df) {
  if (!(df >= 1) || column < 1 || column > 15 || t.StudentTable.upper1() < 53) return 0;
  const auto T = [&t, column](int row) { return t.StudentTable(row, column).asNumber(); };
  double value = 0;
  if (df <= 50) {
    value = T(static_cast<int>(std::nearbyint(df)));
  } else if (df <= 100) {
    // Straight line between neighbouring rows. At df = 75, halfway from 50 to 100, entries of 2.01
    // and 1.98 give 1.995.
    value = T(50) - (T(50) - T(51)) * (df - 50) / 50;
  } else if (df <= 1000) {
    value = T(51) - (T(51) - T(52)) * (df - 100) / 900;
  } else if (df <= 10000) {
    // The last row is taken as reached at 10000, so the value does not jump where the constant
    // branch begins.
    value = T(52) - (T(52) - T(53)) * (df - 1000) / 9000;
  } else {
    // The last row stands for infinitely many degrees of freedom: continuing the line
    // beyond it would fall below the normal quantile, and below 0 for large samples.
    value = T(53);
  }
  return static_cast<float>(value);
}

void CriticalT(model::Session& s) {
  services::StatState& st = s.stats;
  // Zeroed first, so the early returns leave no result of a former call.
  st.TCritical = 0;
  st.TInterval = 0;
  if (st.TSampleSize < 1 || st.TScale == 0) return;
  const double df = st.TSampleSize - 1.0;
  // One value has no degrees of freedom and no critical t.
  if (df < 1) return;
  // The sample size is overwritten by the degrees of freedom, 10 becoming 9, so it must be set
  // again before another call.
  st.TSampleSize = static_cast<float>(df);
  st.TCritical = criticalTFor(s.statTables, st.StudentColumn, df);
  st.TInterval = static_cast<double>(st.TCritical) * st.TScale;
}

void stepStudentColumn(model::Session& s, int delta) {
  int c = s.stats.StudentColumn + delta;
  // Stepping past either end wraps round: 15 goes on to 1, and 1 goes back to 15.
  if (c > 15) c = 1;
  if (c < 1) c = 15;
  s.stats.StudentColumn = static_cast<std::int16_t>(c);
  const model::Mat<model::Cell>& t = s.statTables.StudentTable;
  // The level is read from the header of the new column, so the two stay in step.
  s.stats.StudentLevel = t.inBounds(0, c) ? static_cast<float>(t(0, c).asNumber()) : 0.0f;
}

const char* chiSquareLevel(double x) {
  static constexpr std::array<std::pair<double, const char*>, 8> kLevels = {{{0.455, "0.5"},
                                                                             {1.074, "0.3"},
                                                                             {1.642, "0.2"},
                                                                             {2.706, "0.1"},
                                                                             {3.841, "0.05"},
                                                                             {5.412, "0.02"},
                                                                             {6.635, "0.01"},
                                                                             {10.8, "0.001"}}};
  // Stays null below 0.455. Thresholds ascend, so the last one reached wins: 4.0 passes 3.841 but
  // not 5.412 and gives "0.05".
  const char* level = nullptr;
  for (const auto& [threshold, text] : kLevels)
    if (x >= threshold) level = text;
  return level;
}

std::string ChiSquarePText(model::Session& s, double x) {
  const char* level = chiSquareLevel(x);
  // Kept in the session as well as returned; a null level becomes the "> 0.5" text.
  s.stats.ChiSquareLevelText = level ? std::string(" p(xi2) < ") + level : std::string(" p(xi2) > 0.5 ");
  return s.stats.ChiSquareLevelText;
}

double Factorial(double x) {
  double result = 1;
  // Fractions are dropped, so 4.7 gives 24; anything below 2, negatives included, gives 1.
  const double last = std::floor(x);
  // Beyond 170 the product is infinite and stays so.
  for (double k = 2; k <= last && std::isfinite(result); ++k) result *= k;
  return result;
}

}  // namespace stats
