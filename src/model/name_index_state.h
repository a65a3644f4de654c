#pragma once
// The alphabetical index of the records by name as the Session holds it.

#include <cstdint>
#include <vector>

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
  // Records whose names changed in memory since the index last took them in (typed in the
  // table, replayed from the journal); the index puts them in place before its next use.
  std::vector<std::int32_t> changedNames;

  bool operator==(const NameIndexState&) const = default;
};

}  // namespace model
