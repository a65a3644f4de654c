// The bar charts offscreen: a redraw of the significance chart of 50 groups once its label
// slots exist (bars, intervals, shares and every label anew; under 50 ms), the making of the
// window with the slots of 50 groups (under 150 ms), the hand-over of a block of 100 states
// from the group table into the chart input table and the chart's grid (under 20 ms), and
// the weight histogram of 50 terms redrawn in its window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "charts/chart_input.h"
#include "charts/forms/GST_DO.h"
#include "model/base.h"
#include "model/session.h"
#include "rfa_views/forms/GST_FAN.h"
#include "services/stat_state.h"
#include "shell/forms/window_catalogue.h"
#include "stat_tables/group_table.h"
#include "stats/chart_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/fake_grid.h"

namespace {

// A base whose quality parameter 1 has `states` states, and a number parameter 2.
std::unique_ptr<model::Session> chartSession(int states) {
  auto s = std::make_unique<model::Session>(model::Paths("/nonexistent"));
  s->formats.decimalSeparator = ',';
  stats::BuildStatisticalTables(s->statTables);
  std::vector<std::string> names;
  for (int k = 1; k <= states; ++k) names.push_back("группа " + std::to_string(k));
  testing_support::BaseBuilder()
      .counts(10, 2, states, 1)
      .reserves(2, 2, 1)
      .param(1, "Группа", model::ParamType::Quality)
      .states(1, names)
      .param(2, "Вес", model::ParamType::Number)
      .build(*s);
  s->stats.ChartParam = 1;
  return s;
}

// The group table's block of parameter 2 by `states` states, as it shows it.
testing_support::FakeGrid groupBlock(int states) {
  testing_support::FakeGrid g(states + 2, states + 8);
  const char* head[] = {"2", "Вес", "n", "M", "ско", "m", "t(0,05)", "m * t(0,05)"};
  for (int c = 0; c < 8; ++c) g.setTextMatrix(1, c, head[c]);
  for (int k = 1; k <= states; ++k) {
    g.setTextMatrix(1, 7 + k, "группа " + std::to_string(k));
    const int r = 1 + k;
    g.setTextMatrix(r, 1, "группа " + std::to_string(k));
    g.setTextMatrix(r, 2, std::to_string(10 + k % 7));
    g.setTextMatrix(r, 3, std::to_string(20 + k % 13) + ",5");
    g.setTextMatrix(r, 4, "3,2");
    g.setTextMatrix(r, 5, "1,01");
    g.setTextMatrix(r, 6, "2,228");
    g.setTextMatrix(r, 7, "2,25");
    for (int j = 1; j <= states; ++j) g.setTextMatrix(r, 7 + j, j == k ? " |  " : "p < 0,05");
  }
  return g;
}

void BM_GroupBlockHandOver(benchmark::State& state) {
  const int states = static_cast<int>(state.range(0));
  auto s = chartSession(states);
  const testing_support::FakeGrid g = groupBlock(states);
  for (auto _ : state) {
    stat_tables::takeGroupBlock(*s, g, 1);
    benchmark::DoNotOptimize(s->charts.DiffChartGrid.rows());
  }
}
BENCHMARK(BM_GroupBlockHandOver)->Arg(100)->Unit(benchmark::kMillisecond);

// The significance chart's window loaded for a base of 50 states and a block handed over.
charts::forms::GST_DO& loadedChart(model::Session& s) {
  platform::WindowRegistry& windows = platform::windowsOf(s);
  shell::registerWindows(windows);
  auto& w = windows.get<charts::forms::GST_DO>();
  w.Show();
  QApplication::processEvents();
  return w;
}

void BM_DifferenceChartRedraw(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  auto s = chartSession(groups);
  s->windowOptions.DiffChartShowN = 1;
  s->windowOptions.DiffChartNBars = 1;
  s->windowOptions.DiffChartBoxInterval = 1;
  const testing_support::FakeGrid g = groupBlock(groups);
  stat_tables::takeGroupBlock(*s, g, 1);
  charts::forms::GST_DO& w = loadedChart(*s);
  w.CRUN_Click();
  // Every redraw changes every value label (the decimals alternate) and every size label.
  int k = 0;
  for (auto _ : state) {
    s->windowOptions.ChartDecimals = 2 + k % 2;
    s->windowOptions.DiffChartNPercent = static_cast<std::int16_t>(k % 2);
    ++k;
    w.CRUN_Click();
    QApplication::processEvents();
  }
  state.counters["slots"] = w.slotWidgetCount();
  platform::windowsOf(*s).unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_DifferenceChartRedraw)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_DifferenceChartWindowWithSlots(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  auto s = chartSession(groups);
  platform::WindowRegistry& windows = platform::windowsOf(*s);
  shell::registerWindows(windows);
  for (auto _ : state) {
    auto& w = windows.get<charts::forms::GST_DO>();
    benchmark::DoNotOptimize(w.slotWidgetCount());
    state.PauseTiming();
    windows.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DifferenceChartWindowWithSlots)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_WeightHistogramRedraw(benchmark::State& state) {
  const int terms = static_cast<int>(state.range(0));
  auto s = chartSession(3);
  model::Mat<model::Cell>& t = s->charts.ChartInputTable;
  t.redim(terms + 1, 15);
  for (int k = 1; k <= terms; ++k) {
    t(k, 1) = model::Cell::text("фактор " + std::to_string(k));
    t(k, 3) = model::Cell::number((k % 2 ? 1 : -1) * (k % 9 + 0.5));
  }
  s->charts.ChartTotalCount = 100;
  platform::WindowRegistry& windows = platform::windowsOf(*s);
  shell::registerWindows(windows);
  auto& w = windows.get<rfa_views::forms::GST_FAN>();
  w.Show();
  QApplication::processEvents();
  for (auto _ : state) {
    w.CRUN_Click();
    QApplication::processEvents();
  }
  windows.unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_WeightHistogramRedraw)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
