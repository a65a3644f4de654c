#pragma once
// The leave-one-out estimate (GRAF3): every experiment of the shown fit is left out in
// turn, the same function is fitted to the others and the left-out record is forecast with
// it. The refits are private: the shown fit, the experiment list and every record's
// exclusion status stay as they were.

#include <optional>
#include <string>
#include <vector>

#include "rfa/state.h"

namespace model {
class Session;
}

namespace rfa {

class LeaveOneOutView {
 public:
  virtual ~LeaveOneOutView() = default;
  virtual void setBusy(bool) {}
  // Hands the shown experiment table to the leave-one-out chart and shows the chart.
  virtual void showMinusOneChart(const model::TextGrid&) {}
};

enum class LeaveOneOutMethod {
  // Each forecast from the full fit's hat values where that gives the refit's forecast and
  // refusal, a refit elsewhere.
  Fastest,
  // A refit for every row.
  Refit,
};

struct LeaveOneOutForecasts {
  // Per row of the experiment table (index 0 unused): the function fitted without the row's
  // record, at that record; none where the refit is refused.
  std::vector<std::optional<double>> forecast;
  std::string message;  // the first refusal's message
  int refits = 0;       // rows that needed a refit
};

// The forecasts of the last complete fit; empty when there is none.
LeaveOneOutForecasts leaveOneOutForecasts(const model::Session& s, LeaveOneOutMethod method);

// GRAF3_Click: columns 6 (the forecast less QualityCriterionFlag) and 7 (its difference to
// the full fit's forecast) of Grid2 and Grid22, "-" in both where the refit is refused, the
// leave-one-out arrays, the error "m2 = ..." in Grid22's heading of column 7, the first
// refusal's message once, and the chart.
void GRAF3_Click(model::Session& s, LeaveOneOutView& view, LeaveOneOutMethod method = LeaveOneOutMethod::Fastest);

}  // namespace rfa
