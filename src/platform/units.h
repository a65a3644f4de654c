#pragma once
// Twips, the unit of every position and size the windows store: 15 to a logical pixel.

#include "model/twips.h"

namespace platform {

constexpr int TwipsPerPixel = 15;

// Whole pixels; the remainder is dropped, so 3000 and 3010 twips are both 200 pixels.
constexpr int twipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// The widest a window is set (the logic below the windows names it model::kMaxTwips).
using model::kMaxTwips;

}  // namespace platform
