#pragma once
// Placement arithmetic of windows and controls, in twips: centring a panel over a window,
// the eight pieces of a decorative frame, and keeping a window off-screen while it is
// being built. The platform layer applies the results to real widgets.

#include <array>
#include <cstdint>

namespace services {

struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TwipsRect&) const = default;
};

// What hiding and restoring windows share: one remembered left for all windows. (The flag
// the resize handlers check while code moves a window is the window options' own.)
struct PlacementState {
  std::int16_t HiddenFormLeft = 0;
};

// The control's new left and top over an owner of the given outer size: centred across,
// a little above centre, never above 800 twips.
struct TwipsPoint {
  int left = 0, top = 0;
};
TwipsPoint centerOverFormPosition(int ownerWidth, int ownerHeight, int controlWidth, int controlHeight);

// The eight frame pieces around target (0 left edge, 1 top left, 2 top edge, 3 top right,
// 4 right edge, 5 bottom right, 6 bottom edge, 7 bottom left) of frame width s; k is 0 when
// the target is the window holding the pieces, 1 when it is a shape inside it. pieces
// holds their current placement and is updated.
void layFormFrame(const TwipsRect& target, std::array<TwipsRect, 8>& pieces, int s, int k);

// The left a window gets when hidden, and the left it gets back when restored.
constexpr int HiddenLeft = -30000;
int restoredLeft(int currentLeft, const PlacementState& state);

}  // namespace services
