#pragma once
// The bar-chart windows as the hand-overs reach them: opened through the dispatcher by
// their form code and drawn by their CRUN_Click.

#include "charts/chart_input.h"

namespace model {
class Session;
}

namespace charts::forms {

class ChartWindowCalls final : public ChartWindows {
 public:
  explicit ChartWindowCalls(model::Session& session) : session_(session) {}
  void show(int code) override;
  void draw(int code) override;

 private:
  model::Session& session_;
};

// The chart of two selections once a payment window has filled the chart input table.
void ShowTwoSelectionChart(model::Session& session);

}  // namespace charts::forms
