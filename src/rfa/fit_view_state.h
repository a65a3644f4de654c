#pragma once
// The state of the result views of a fit: the classification bounds of a two-state
// criterion that the fit chart shows and the forecast store takes over, the copy of the
// result table the fit chart window shows, and the view state of the leave-one-out chart
// that lasts for the run only.

#include <cstdint>
#include <optional>
#include <string>

#include "rfa/state.h"

namespace rfa {

// The thresholds on the calculated value of a two-state criterion (the states read as 0 and
// 1) and the names of the states beyond them. A bound that the data do not give is empty,
// and so is the name beside it; all four are empty for any other criterion.
struct FitBounds {
  std::optional<float> FitLowerBound;
  std::optional<float> FitUpperBound;
  std::optional<std::string> FitLowerStateName;
  std::optional<std::string> FitUpperStateName;

  bool operator==(const FitBounds&) const = default;
};

struct FitViewState {
  // The bounds of the current fit as the fit chart last drew them; emptied by every fit.
  FitBounds bounds;

  // The fit chart window's table: the analysis' result table as it was copied in, with the
  // criterion of that fit.
  model::TextGrid Grid2;
  std::int32_t Grid2CriterionParam = 0;
  std::string Grid2CriterionName;

  // The leave-one-out chart's horizontal view, its table panel and its settings panel.
  std::int16_t LooShiftX = 0;
  std::int16_t LooZoomInX = 0;
  std::int16_t LooTableOn = 0;
  std::int16_t LooSettingsShown = 0;
};

}  // namespace rfa
