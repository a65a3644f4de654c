#pragma once
// The chart windows as the statistics tables reach them: the significance chart, the pair
// graph, the survival chart, the calculators and the window of the critical-value tables.
// Installed on the Session with the window classes; each call loads its window through the
// Session's window registry.

#include "model/stat_chart_links.h"

namespace platform {
class WindowRegistry;
}

namespace charts {

class StatChartWindows final : public model::StatChartLinks {
 public:
  explicit StatChartWindows(platform::WindowRegistry& windows);
  ~StatChartWindows() override;
  StatChartWindows(const StatChartWindows&) = delete;
  StatChartWindows& operator=(const StatChartWindows&) = delete;

  // Makes these links the Session's, kept by the registry as long as its windows.
  static void install(platform::WindowRegistry& windows);

  void showCriticalValueTable(const model::CriticalValueTable& table) override;
  void showPairScatter() override;
  void showGroupChart() override;
  void openGroupChart() override;
  void openSharesCalculator() override;
  void openSharesTable() override;
  void openSurvivalChart() override;
  void drawAndShowSurvivalChart() override;
  void setSurvivalOptionVisible(bool visible) override;
  void unloadSurvivalChart() override;

 private:
  platform::WindowRegistry& windows_;
};

}  // namespace charts
