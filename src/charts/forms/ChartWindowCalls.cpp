/*
 * Opens a chart window by its form code and redraws it through the window registry, so that the
 * hand-over code needs no knowledge of the window classes.
 */
#include "charts/forms/ChartWindowCalls.h"

#include "charts/forms/GST_DO.h"
#include "charts/forms/GST_VIB.h"
#include "platform/form.h"

namespace charts::forms {

void ChartWindowCalls::show(int code) { platform::ShowFormByCode(session_, code); }

void ChartWindowCalls::draw(int code) {
  platform::WindowRegistry& windows = platform::windowsOf(session_);
  if (code == kGroupChartCode) {
    // The cast gives null for a window of another class; then nothing is drawn.
    if (auto* w = dynamic_cast<GST_DO*>(windows.find(GST_DO::ClassName))) w->CRUN_Click();
  } else if (code == kTwoSelectionChartCode) {
    if (auto* w = dynamic_cast<GST_VIB*>(windows.find(GST_VIB::ClassName))) w->CRUN_Click();
  }
}

void ShowTwoSelectionChart(model::Session& session) {
  ChartWindowCalls windows(session);
  HandOverTwoSelectionChart(windows);
}

}  // namespace charts::forms
