#pragma once
// The drawing scales of the chart pictures: the correlation window's graph and the chart
// windows that set the same scales for their own pictures before they draw.

namespace model {

struct ChartState {
  double ChartScaleX = 0;
  double ChartScaleY = 0;
  double ChartOriginX = 0;
  double ChartOriginY = 0;
};

}  // namespace model
