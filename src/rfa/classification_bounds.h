#pragma once
// The classification bounds of a two-state criterion. The calculated value of the weight
// function works as a score: below the lower bound every experiment of the fit has the first
// state, above the upper bound every one has the second, and between them the state is
// undetermined. The bounds follow from the current fit alone, in ascending order of the
// calculated value whatever order a chart shows; the fit chart draws them and the forecast
// store takes them over with a function.

#include <cstdint>
#include <optional>

#include "rfa/fit_view_state.h"

namespace model {
class Session;
}

namespace rfa {

// The two scans over the experiments in ascending calculated order (positions 1..n).
struct ClassificationScan {
  std::int32_t n = 0;
  // L: the experiments before the first one of the second state (n when there is none).
  std::int32_t lowerCount = 0;
  // U: the position after the last experiment of the first state (1 when there is none,
  // n + 1 when the last experiment is of the first state).
  std::int32_t upperStart = 0;
  // The calculated values of the experiments at L and U (states 1 and 2, not 0 and 1), when
  // those positions give a bound: 1 <= L < n, 1 < U <= n.
  std::optional<double> lowerValue;
  std::optional<double> upperValue;
  // The calculated values of the first and the last experiment of the order.
  double firstValue = 0;
  double lastValue = 0;
  rfa::FitBounds bounds;
};

// The scans of the current fit; empty when there is no complete fit or its criterion is not
// a quality parameter with exactly two states.
std::optional<ClassificationScan> ScanClassificationBounds(const model::Session& s);

// The four values of the current fit: the bounds rounded to 2 decimals (halves to even) and
// the state names; each empty where the fit gives none.
rfa::FitBounds FitClassificationBounds(const model::Session& s);

}  // namespace rfa
