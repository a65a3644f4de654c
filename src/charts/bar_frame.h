#pragma once
// What the bar-chart windows share beside their label slots: the steps of their counters
// (decimals and font sizes, each with its own limits) and the widest a window may be.

#include <cstdint>

namespace charts {

// One more, unless that passes `top` (no limit when top is 0); true when it changed.
template <class T>
bool StepUp(T& value, int top = 0) {
  if (top > 0 && value + 1 > top) return false;
  value = static_cast<T>(value + 1);
  return true;
}
// One less, only while above `floor`; true when it changed.
template <class T>
bool StepDown(T& value, int floor) {
  if (!(value > floor)) return false;
  value = static_cast<T>(value - 1);
  return true;
}

}  // namespace charts
