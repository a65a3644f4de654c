#pragma once
// The state of the forecasting windows: the stored function they work on, the function under
// study (a stored function the editor showed, until the next successful fit), the steps of
// the two-factor scan and the ranges of the what-if calculator.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/cell.h"

namespace forecast {

// A stored function taken whole out of the store: its criterion, each factor's parameter and
// degree, the coefficients, the constant and each factor's range over the fit's experiments.
struct StudiedFunction {
  std::int32_t CriterionParam = 0;
  // Per factor g = 1..m (index 0 unused).
  std::vector<std::int32_t> params{0};
  std::vector<std::int32_t> degrees{0};
  // coefficients[g][d], d = 1..degree (index 0 unused).
  std::vector<std::vector<double>> coefficients{{}};
  double constant = 0;
  std::vector<model::Cell> pmin{model::Cell()};
  std::vector<model::Cell> pmax{model::Cell()};
  // The fit it replaces: it holds while no fit came after it.
  std::uint32_t fitSerial = 0;

  int factorCount() const { return static_cast<int>(params.size()) - 1; }
};

struct ForecastState {
  std::int32_t CurrentForecast = 0;
  std::optional<StudiedFunction> studied;
  // The steps of the two-factor scan, as their boxes hold them; empty until its first load.
  model::Cell ScanStepsX;
  model::Cell ScanStepsZ;
  // The what-if calculator's range of each number parameter over the experiments.
  std::vector<std::optional<double>> ParamExperimentMin;
  std::vector<std::optional<double>> ParamExperimentMax;

  // Another base opened: its functions are others; the scan steps last for the run.
  void startOver() {
    ForecastState fresh;
    fresh.ScanStepsX = ScanStepsX;
    fresh.ScanStepsZ = ScanStepsZ;
    *this = std::move(fresh);
  }
};

}  // namespace forecast
