#pragma once
// The base's own settings kept in its file (base settings and options sections, the card
// settings lines, the list and document sections, the card page section's scalars).

#include <cstdint>

namespace model {

struct BaseSettings {
  // 1 = a full save makes no backup copy of the old base (base options section).
  std::int16_t NoSaveBackup = 0;
};

}  // namespace model
