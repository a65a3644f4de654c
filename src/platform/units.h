#pragma once
// Twips, the unit of every position and size the windows store: 15 to a logical pixel.

namespace platform {

constexpr int TwipsPerPixel = 15;

// Whole pixels; the remainder is dropped, so 3000 and 3010 twips are both 200 pixels.
constexpr int twipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

}  // namespace platform
