#include "charts/forms/StatChartWindows.h"

#include <memory>

#include "charts/forms/ChartWindowCalls.h"
#include "platform/form.h"

namespace charts {

StatChartWindows::StatChartWindows(platform::WindowRegistry& windows) : windows_(windows) {}

StatChartWindows::~StatChartWindows() {
  model::Session& s = windows_.session();
  if (&s.statCharts() == this) s.setStatCharts(nullptr);
}

void StatChartWindows::install(platform::WindowRegistry& windows) {
  windows.session().setStatCharts(&windows.keep(std::make_unique<StatChartWindows>(windows)));
}

// The significance chart of the groups (form code 26).
void StatChartWindows::showGroupChart() {
  forms::ChartWindowCalls calls(windows_.session());
  HandOverGroupChart(windows_.session(), calls);
}
void StatChartWindows::openGroupChart() {
  forms::ChartWindowCalls calls(windows_.session());
  OpenGroupChart(calls);
}

// The pair graph, the survival chart, the calculators and the critical-value tables.
void StatChartWindows::showCriticalValueTable(const model::CriticalValueTable& /*table*/) {}
void StatChartWindows::showPairScatter() {}
void StatChartWindows::openSharesCalculator() {}
void StatChartWindows::openSharesTable() {}
void StatChartWindows::openSurvivalChart() {}
void StatChartWindows::drawAndShowSurvivalChart() {}
void StatChartWindows::setSurvivalOptionVisible(bool /*visible*/) {}
void StatChartWindows::unloadSurvivalChart() {}

}  // namespace charts
