#include "rfa/weight_chart.h"

#include "model/session.h"
#include "stats/number_forms.h"

namespace rfa {

WeightChartLayout weightChartLayout(const model::Session& s) {
  const model::RfaState& st = s.rfa;
  const double shift = st.FactorChartShift;
  const double step = st.FactorChartStep;
  const int m = st.FactorCount;
  WeightChartLayout layout;
  for (int g = 1; g <= m; ++g) {
    const model::Cell weight = st.FactorWeight.inBounds(g) ? st.FactorWeight(g) : model::Cell();
    if (weight.isEmpty()) {
      layout.bars.emplace_back();
      continue;
    }
    const double w = weight.asNumber();
    WeightBar bar;
    bar.centre = step * (g - 1) + step / 2 + shift / 2;
    bar.halfWidth = 0.45 * step;
    bar.height = w == 0 || st.FactorWeightMax == 0 ? 0 : -50 * w / st.FactorWeightMax;
    bar.percent = -2 * bar.height;
    layout.bars.push_back(bar);
  }
  layout.baseFrom = stats::roundHalfEven(shift / 2 - 0.2 * step, 0);
  layout.baseTo = stats::roundHalfEven(step * (m - 0.3) + step / 2 + shift / 2, 0);
  return layout;
}

}  // namespace rfa
