#pragma once
// Where this workstation stands in the base's change journal.

#include <cstdint>

namespace model {

struct JournalState {
  // Byte position (1 = the first byte) at which the next replay starts.
  std::int32_t JournalReadOffset = 1;
  // Length of the journal as this workstation last knows it.
  std::int32_t JournalLength = 0;
};

}  // namespace model
