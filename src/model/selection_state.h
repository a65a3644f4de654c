#pragma once
// The state of the current selection that lives beside the base's own selection arrays
// (SelectionList, SelectionFlags, ExcludedMarks, SelectionCounts, SelectionSums, the
// conditions): which parameters the last evaluation found conditioned, and whether the
// selection has been run since its conditions last changed.

#include <cstdint>
#include <vector>

#include "model/arrays.h"

namespace model {

struct SelectionState {
  // 1 for every parameter 1..ParamCount that had a condition at the last evaluation.
  Vec<std::int16_t> ConditionPresent;
  // 1 after ВЫБРАТЬ ran the selection, 0 once a condition is edited.
  std::int16_t SelectionRunFlag = 0;
  // 1 when a condition may have changed since the main selection window's ВЫБРАТЬ last ran.
  std::int16_t ConditionsChanged = 0;
  // What the cells of the selection windows show: element 0 is the offset of the
  // all-parameters mode, elements 1.. the marked parameters followed by 0 (0..ParamCapacity).
  std::vector<std::int16_t> CellParamList;

  bool operator==(const SelectionState&) const = default;
};

}  // namespace model
