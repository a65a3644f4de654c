#pragma once
// The graph window's rules without its controls: the layout of its picture, legend and
// caption on a resize, the alignment cycle of the state names, and when a resize redraws.

namespace correlation {

inline constexpr int kLegendWidth = 12500;
inline constexpr int kLegendRowStep = 300;

// The state-name alignments: 0 left, 1 right, 2 centre.
// "Align": one step back, left going to centre (left, centre, right, left, ...).
int nextAlignment(int alignment);

struct GraphLayoutInput {
  int width = 0;  // the window's outer size, twips
  int height = 0;
  bool maximized = false;
  int curveCount = 0;
};
struct GraphLayout {
  int width = 0;  // after the clamp to 32000 (not maximized)
  int legendLeft = 0, legendTop = 0, legendWidth = 0, legendHeight = 0;
  int firstNameWidth = 0;     // GrName(1)
  int otherNameWidth = 0;     // GrName(2..10)
  bool placePicture = false;  // a maximized window keeps the picture at its last size
  int pictureWidth = 0, pictureHeight = 0;
  int captionLeft = 0, captionWidth = 0;  // LaKr
};
GraphLayout computeGraphLayout(const GraphLayoutInput& in);

}  // namespace correlation
