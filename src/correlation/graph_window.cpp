/*
 * Steps the state-name alignment round its cycle and derives the graph window's legend, caption
 * and picture sizes from its outer size and curve count.
 */
#include "correlation/graph_window.h"

#include "correlation/frame.h"
#include "model/twips.h"

namespace correlation {

int nextAlignment(int alignment) { return alignment <= 0 ? 2 : alignment - 1; }

GraphLayout computeGraphLayout(const GraphLayoutInput& in) {
  GraphLayout l;
  l.width = (!in.maximized && in.width > model::kMaxTwips) ? model::kMaxTwips : in.width;
  l.legendTop = 0;
  l.legendWidth = kLegendWidth;
  l.legendLeft = l.width - kLegendWidth;
  l.firstNameWidth = kLegendWidth - 200;
  l.otherNameWidth = kLegendWidth - 500;
  // One row per curve plus a margin of 100: 3 curves give 1000.
  l.legendHeight = 100 + kLegendRowStep * in.curveCount;
  l.placePicture = !in.maximized;
  l.pictureWidth = l.width - 300;
  l.pictureHeight = in.height - 1200;
  l.captionLeft = 0;
  l.captionWidth = l.width;
  return l;
}

}  // namespace correlation
