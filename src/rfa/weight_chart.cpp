/*
 * Works out where the weight bars stand and how tall they are, in sheet units and without drawing;
 * the geometry gives the slots and the layout fills them from the last fit.
 */
#include "rfa/weight_chart.h"

#include "model/session.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace rfa {

WeightChartGeometry weightChartGeometry(int factorCount) {
  if (factorCount < 1) return {};  // no function: no slots
  // Four factors give a shift of 28.25 and a step of 21.1875; two give 50 and 31.5.
  const double shift = factorCount > 2 ? 113.0 / factorCount : 50;
  return {shift, (113 - shift) / factorCount};
}

WeightChartLayout weightChartLayout(const model::Session& s) {
  const rfa::RfaState& st = s.rfa;
  const int m = st.FactorCount;
  const auto [shift, step] = weightChartGeometry(m);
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
    // The zero tests avoid a division by 0. A weight of 0.3 against 0.6 gives -25, hence 50
    // percent.
    bar.height = w == 0 || st.FactorWeightMax == 0 ? 0 : -50 * w / st.FactorWeightMax;
    bar.percent = -2 * bar.height;
    layout.bars.push_back(bar);
  }
  layout.baseFrom = stats::roundHalfEven(shift / 2 - 0.2 * step, 0);
  layout.baseTo = stats::roundHalfEven(step * (m - 0.3) + step / 2 + shift / 2, 0);
  return layout;
}

}  // namespace rfa
