/*
 * Steps a column within 1 to 15, wrapping at either end.
 */
#include "charts/bar_frame.h"

namespace charts {

std::int16_t NextStudentColumn(std::int16_t column, int step) {
  int c = column + step;
  if (c > 15) c = 1;
  if (c < 1) c = 15;
  return static_cast<std::int16_t>(c);
}

}  // namespace charts
