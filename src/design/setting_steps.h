#pragma once
// Small helpers of the design windows' step commands on the card's settings.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/arrays.h"

namespace design {

// The settings are 16-bit: a step never carries one beyond that range.
inline std::int16_t int16(double v) {
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// The setting of a card position on a page; nullptr outside the arrays.
template <class T>
T* positionSetting(model::Mat<T>& m, int position, int page) {
  return m.inBounds(position, page) ? &m(position, page) : nullptr;
}

}  // namespace design
