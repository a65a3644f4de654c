#pragma once
// The alphabetical index of the records by name as the Session holds it.

#include <cstdint>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {

struct NameIndexState {
  // Record numbers in ascending order of their names at 1..NameIndexCount; 0 elsewhere.
  Vec<std::int32_t> NameIndex;
  std::int32_t NameIndexCount = 0;
  // For each capital Cyrillic letter code 192..225: where its names begin in NameIndex.
  Vec<std::int32_t> NameIndexLetters;
  // Where the previous search by name prefix ended.
  Cell NameSearchStart;

  bool operator==(const NameIndexState&) const = default;
};

}  // namespace model
