#pragma once
// Flags of the current load of a base, and the ones that outlive it for the run.

#include <cstdint>

namespace model {

struct LoadFlags {
  // 1 once a load of this run found the base last changed on another day; while set, full
  // saves make no backup copies.
  std::int16_t FirstLoadToday = 0;
  // 1 while the exit copy is written, so that it makes no backup copies.
  std::int16_t ExitInProgress = 0;
  // 1 while the alphabetical index is in use; a full save then writes it too.
  std::int16_t AutoSearchByName = 0;
};

}  // namespace model
