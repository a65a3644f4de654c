#pragma once
// Where the bars of the factor-weight chart stand: one slot per factor along the sheet's
// x axis, the bar's height against the largest weight and its share of it, and the base
// line under the bars. A factor without a weight (a date) keeps its slot empty.

#include <optional>
#include <vector>

namespace model {
class Session;
}

namespace rfa {

// The horizontal geometry of the factor charts for m factors: the shift, 113 / m when m > 2
// and 50 otherwise, and the step between neighbouring bars, (113 - shift) / m; both 0
// without factors.
struct WeightChartGeometry {
  double shift = 0;
  double step = 0;
};
WeightChartGeometry weightChartGeometry(int factorCount);

struct WeightBar {
  double centre = 0;
  double halfWidth = 0;  // the bar is 0.9 of the step wide
  double height = 0;     // H: the bar runs from y = 50 to 50 + H, a positive weight upwards
  double percent = 0;    // -2 H: the weight in percent of the largest
};

struct WeightChartLayout {
  std::vector<std::optional<WeightBar>> bars;  // factor g at index g - 1
  double baseFrom = 0;                         // the base line's ends, whole sheet units
  double baseTo = 0;
};

// The layout of the last fit's weights (FactorWeight and FactorWeightMax) for the factors of
// the function.
WeightChartLayout weightChartLayout(const model::Session& s);

}  // namespace rfa
