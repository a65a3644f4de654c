/*
 * Pure twips arithmetic: results depend on the arguments alone, and only layFormFrame writes into
 * what it is given.
 */
#include "services/placement.h"

#include <cmath>
#include <cstdlib>

namespace services {

TwipsPoint centerOverFormPosition(int ownerWidth, int ownerHeight, int controlWidth, int controlHeight) {
  TwipsPoint p;
  p.left = static_cast<int>(std::nearbyint(ownerWidth / 2.0 - controlWidth / 2.0));
  p.top = static_cast<int>(std::nearbyint(ownerHeight / 2.5 - controlHeight / 2.0));
  if (p.top < 800) p.top = 800;
  return p;
}

void layFormFrame(const TwipsRect& t, std::array<TwipsRect, 8>& p, int s, int k) {
  const int x = k * t.left, y = k * t.top, w = t.width, h = t.height;
  // After a layout piece 0 is abs(h - 10) high, so the next call normally starts by making all
  // pieces s by s squares again; the lines below stretch only the four edges.
  if (p[0].height != s) {
    for (auto& piece : p) piece.width = piece.height = s;
  }
  for (int i : {0, 1, 2, 3, 4}) p[i].top = y;
  for (int i : {6, 7, 0, 1, 2}) p[i].left = x;
  for (int i : {3, 4, 5}) p[i].left = x + (w - s) - 10;
  for (int i : {2, 6}) p[i].width = w - 3;
  for (int i : {4, 0}) p[i].height = std::abs(h - 10);
  for (int i : {5, 6, 7}) p[i].top = y + (h - s) - 10;
}

int restoredLeft(int currentLeft, const PlacementState& state) {
  int left = currentLeft;
  // A negative left counts as hidden.
  if (left < 0) left = state.HiddenFormLeft;
  if (left < 0) left = 0;
  return left;
}

}  // namespace services
