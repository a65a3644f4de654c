#pragma once
// Where the user is working: the record and parameter that the card, the table editor and
// the value editors show and edit, and today's day number (taken at start and at every load).

#include <cstdint>

namespace model {

struct WorkState {
  std::int32_t CurrentRecord = 0;
  std::int16_t CurrentColumn = 0;
  std::int32_t TodayDate = 0;
};

}  // namespace model
