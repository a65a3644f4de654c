#pragma once
// The regression-factor analysis as its user runs it: the criterion chosen first in its list,
// parameters 2 and 3 clicked in its factors' grid unless they are factors already (a click
// takes a factor out again), then the calculation.

#include "platform/control_events.h"
#include "platform/flex_grid.h"
#include "rfa/forms/FAN.h"

namespace display_test {

inline void fitFirstCriterionOverParametersTwoAndThree(rfa::forms::FAN& w) {
  w.FlexKrit2().setListIndex(0);
  for (const int p : {2, 3}) {
    if (!w.FGr1Grid().textMatrix(p, 2).empty()) continue;  // its place in the function
    {
      platform::Silently quiet(w.FGr1Grid());
      w.FGr1Grid().setRow(p);
    }
    w.FGr1_Click();
  }
  w.Command3D1_Click();
}

}  // namespace display_test
