/*
 * Carries out the chart requests of the statistics tables by finding the right window in the
 * registry and showing, drawing or unloading it. The object holds no chart data, only a reference
 * to the registry, through which it also reaches the session. The registry owns it, while the
 * session merely points to it.
 */
#include "charts/forms/StatChartWindows.h"

#include <memory>

#include "charts/forms/ChartWindowCalls.h"
#include "charts/forms/DostDoley.h"
#include "charts/forms/DostN.h"
#include "charts/forms/FishTab.h"
#include "charts/forms/GST_K.h"
#include "charts/forms/KM.h"
#include "platform/form.h"

namespace charts {

StatChartWindows::StatChartWindows(platform::WindowRegistry& windows) : windows_(windows) {}

StatChartWindows::~StatChartWindows() {
  model::Session& s = windows_.session();
  // The session's pointer is cleared only if it still leads here, so links installed later are not
  // cut off.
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
void StatChartWindows::showCriticalValueTable(const model::CriticalValueTable& table) {
  windows_.get<forms::FishTab>().showTable(table);
}

void StatChartWindows::showPairScatter() {
  forms::GST_K& graph = windows_.get<forms::GST_K>();
  // The clicked pair is handed over before the window is shown and drawn, so the drawing can match
  // its caption to that pair.
  graph.takeClickedPair();
  platform::ShowFormByCode(windows_.session(), 29);
  graph.CGR002_Click();
}

void StatChartWindows::openSharesCalculator() { windows_.get<forms::DostN>().Show(); }
void StatChartWindows::openSharesTable() { windows_.get<forms::DostDoley>().Show(); }
void StatChartWindows::openSurvivalChart() { platform::ShowFormByCode(windows_.session(), 32); }

void StatChartWindows::drawAndShowSurvivalChart() {
  forms::KM& chart = windows_.get<forms::KM>();
  // Drawn first, so the window appears with its chart already in place.
  chart.Комманда1_Click();
  chart.Show();
}

void StatChartWindows::setSurvivalOptionVisible(bool visible) {
  windows_.get<forms::KM>().ChViji().setVisible(visible);
}

void StatChartWindows::unloadSurvivalChart() {
  // The lookup uses find, not get, so a window is not loaded merely to be unloaded.
  if (platform::Form* chart = windows_.find(forms::KM::ClassName)) windows_.unload(*chart);
}

}  // namespace charts
