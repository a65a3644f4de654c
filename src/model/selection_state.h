#pragma once
// The state of the current selection that lives beside the base's own selection arrays
// (SelectionList, SelectionFlags, ExcludedMarks, SelectionCounts, SelectionSums, the
// conditions): which parameters the last evaluation found conditioned, and whether the
// selection has been run since its conditions last changed.

#include <cstdint>

#include "model/arrays.h"

namespace model {

struct SelectionState {
  // 1 for every parameter 1..ParamCount that had a condition at the last evaluation.
  Vec<std::int16_t> ConditionPresent;
  // 1 after ВЫБРАТЬ ran the selection, 0 once a condition is edited.
  std::int16_t SelectionRunFlag = 0;

  bool operator==(const SelectionState&) const = default;
};

}  // namespace model
