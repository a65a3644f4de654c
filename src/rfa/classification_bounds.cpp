/*
 * Turns a finished two-state fit into thresholds on the calculated value. The experiments are
 * sorted by that value; a scan from the bottom finds how far the first state runs unbroken, a scan
 * from the top does the same for the second, and a position inside the order gives a rounded
 * bound. All input is the session's fit state, so a completed fit must come first.
 */
#include "rfa/classification_bounds.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace rfa {

std::optional<ClassificationScan> ScanClassificationBounds(const model::Session& s) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  if (!st.FitComplete || st.QualityCriterionFlag != 1) return std::nullopt;
  const int c = st.CriterionParam;
  // The smallest of the three sizes, so that no position reaches past either vector.
  const auto n = static_cast<std::int32_t>(std::min({static_cast<std::size_t>(std::max(st.ExperimentCount, 0)),
                                                     st.CollectionOrder.size(), st.CriterionVector.size()}));
  if (n < 1) return std::nullopt;

  // The experiments in ascending calculated order; equal values keep the collection's order.
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  const auto calculated = [&](std::int32_t e) {
    const std::int32_t r = st.CollectionOrder[static_cast<std::size_t>(e)];
    return b.CalculatedValues.inBounds(r) ? b.CalculatedValues(r) : 0.0;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::int32_t x, std::int32_t y) { return calculated(x) < calculated(y); });
  // State and calculated value at position i (1..n).
  const auto state = [&](std::int32_t i) {
    return st.CriterionVector[static_cast<std::size_t>(order[static_cast<std::size_t>(i - 1)])];
  };
  const auto value = [&](std::int32_t i) { return calculated(order[static_cast<std::size_t>(i - 1)]); };

  ClassificationScan scan;
  scan.n = n;
  scan.firstValue = value(1);
  scan.lastValue = value(n);
  scan.lowerCount = n;
  // With the states 1, 1, 2, 1, 2, 2 in this order, lowerCount stops at 2 and upperStart at 5, and
  // positions 3 and 4 stay undetermined.
  for (std::int32_t i = 1; i <= n; ++i)
    if (state(i) == 2) {
      scan.lowerCount = i - 1;
      break;
    }
  scan.upperStart = 1;
  for (std::int32_t i = n; i >= 1; --i)
    if (state(i) == 1) {
      scan.upperStart = i + 1;
      break;
    }

  // The fit works on the state numbers 1 and 2, the bounds on 0 and 1, hence the 1 taken off:
  // 1.437 gives 0.44.
  const auto bound = [](double v) { return static_cast<float>(stats::roundHalfEven(v - 1, 2)); };
  const auto stateName = [&](int k) {
    return b.StateNames.inBounds(c, k) ? model::cellText(b.StateNames(c, k)) : std::string();
  };
  if (scan.lowerCount >= 1 && scan.lowerCount < n) {
    scan.lowerValue = value(scan.lowerCount);
    scan.bounds.FitLowerBound = bound(*scan.lowerValue);
    scan.bounds.FitLowerStateName = stateName(1);
  }
  if (scan.upperStart > 1 && scan.upperStart <= n) {
    scan.upperValue = value(scan.upperStart);
    scan.bounds.FitUpperBound = bound(*scan.upperValue);
    scan.bounds.FitUpperStateName = stateName(2);
  }
  return scan;
}

rfa::FitBounds FitClassificationBounds(const model::Session& s) {
  const std::optional<ClassificationScan> scan = ScanClassificationBounds(s);
  return scan ? scan->bounds : rfa::FitBounds{};
}

}  // namespace rfa
