/*
 * Works on a copy, so the caller's table keeps all its columns.
 */
#include "rfa/result_handover.h"

namespace rfa {

model::TextGrid grafCopy(const model::TextGrid& Grid2) {
  model::TextGrid copy = Grid2;
  copy.resize(Grid2.rows(), 8);
  return copy;
}

}  // namespace rfa
