// The correlation analysis on the stress base (100,000 records, every one selected): the
// numbers of the X path (selection, filter, sort, statistics; under 40 ms) and of one Y
// (under 5 ms), the statistics of a Y by the states of a quality X with both tables, and
// offscreen, the correlation window with a number X and then a Y drawn on both pictures with
// the result table of 15,999 rows (captions off under 1.5 s, the default captions at every
// point under 8 s), a quality X in both modes, and a resize of the graph window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "correlation/analysis.h"
#include "correlation/forms/GRAFIC3.h"
#include "correlation/forms/GST.h"
#include "correlation/chart.h"
#include "correlation/frame.h"
#include "correlation/state.h"
#include "correlation/state_statistics.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"
#include "shell/forms/window_catalogue.h"
#include "stats/stat_tables.h"
#include "stress_base.h"

namespace {

// Parameters of the stress base: 8 and 12 are numbers, 7 a quality of 5 states.
constexpr int kNumberX = 8;
constexpr int kNumberY = 12;
constexpr int kQualityX = 7;

model::Session& selectedStressBase() {
  model::Session& s = stress::stressSession();
  static const bool ready = [&s] {
    stats::BuildStatisticalTables(s.statTables);
    s.loadFlags.BaseLoaded = 1;
    correlation::applyLoadedOptions(s.windowOptions, true);
    return true;
  }();
  (void)ready;
  return s;
}

void BM_CorrelationXPath(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  for (auto _ : state) benchmark::DoNotOptimize(correlation::describeX(s, kNumberX, true));
  state.counters["records"] = s.base.FilledList(0);
}
BENCHMARK(BM_CorrelationXPath)->Unit(benchmark::kMillisecond);

void BM_CorrelationYPath(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  correlation::describeX(s, kNumberX, true);
  for (auto _ : state) {
    s.correlation.CurveCount = 0;
    benchmark::DoNotOptimize(correlation::relateY(s, kNumberY, true));
  }
  state.counters["pairs"] = s.correlation.pair.AnalysisN;
}
BENCHMARK(BM_CorrelationYPath)->Unit(benchmark::kMillisecond);

// The statistics of one Y in each state of a quality X with both tables (under 10 ms).
void BM_StateStatisticsWithTables(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  correlation::describeX(s, kQualityX, true);
  services::RecordingCanvas pi0(6000, 3000), pii(12780, 9645);
  model::TextGrid grid;
  grid.resize(2, 1);
  correlation::DrawOneParameterChart(s, pi0, pii, grid, false);
  s.stats.ParamY = kNumberY;
  for (auto _ : state) {
    const correlation::StateStatistics st = correlation::computeStateStatistics(s, kNumberY);
    correlation::FillFullStatisticsTable(s, &st, grid);
    correlation::FillExcelChartTable(s, &st, grid);
    benchmark::DoNotOptimize(grid);
  }
  state.counters["states"] = static_cast<double>(correlation::shownStates(s).size());
}
BENCHMARK(BM_StateStatisticsWithTables)->Unit(benchmark::kMillisecond);

struct OffscreenApplication {
  int argc = 1;
  char name[20] = "correlation_bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    shell::registerWindows(platform::windowsOf(selectedStressBase()));
  }
  ~OffscreenApplication() {
    platform::windowsOf(selectedStressBase()).unloadAll();
    QCoreApplication::processEvents();
  }
};

correlation::forms::GRAFIC3& openWindow() {
  model::Session& s = selectedStressBase();
  platform::ShowFormByCode(s, 24);
  QCoreApplication::processEvents();
  return *static_cast<correlation::forms::GRAFIC3*>(platform::windowsOf(s).find("GRAFIC3"));
}

void setCaptions(model::Session& s, int on) {
  model::WindowOptions& o = s.windowOptions;
  o.LabelXValues = o.LabelXRecordNumbers = o.LabelYValues = o.LabelYRecordNumbers = static_cast<std::int16_t>(on);
}

// A number X and then a Y; argument 0: captions off, 1: the default captions at every point.
void BM_CorrelationWindowXThenY(benchmark::State& state) {
  OffscreenApplication qt;
  correlation::forms::GRAFIC3& w = openWindow();
  model::Session& s = selectedStressBase();
  setCaptions(s, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.List2().setListIndex(-1);
    w.List2().setListIndex(kNumberX - 1);
    w.List3().setListIndex(-1);
    w.List3().setListIndex(kNumberY - 1);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = w.Grid1().rows();
}
BENCHMARK(BM_CorrelationWindowXThenY)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A quality X: the confidence-interval mode for one Y (under 100 ms), and the means of ten Y
// redrawn on both pictures (under 200 ms for the tenth).
void BM_QualityXIntervalMode(benchmark::State& state) {
  OffscreenApplication qt;
  correlation::forms::GRAFIC3& w = openWindow();
  model::Session& s = selectedStressBase();
  s.windowOptions.GroupStatisticsMode = 1;
  w.List2().setListIndex(kQualityX - 1);
  for (auto _ : state) {
    w.List3().setListIndex(-1);
    w.List3().setListIndex(kNumberY - 1);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_QualityXIntervalMode)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QualityXTenMeans(benchmark::State& state) {
  OffscreenApplication qt;
  correlation::forms::GRAFIC3& w = openWindow();
  model::Session& s = selectedStressBase();
  s.windowOptions.GroupStatisticsMode = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.List2().setListIndex(-1);
    w.List2().setListIndex(kQualityX - 1);
    for (int i = 0; i < 9; ++i) {
      w.List3().setListIndex(-1);
      w.List3().setListIndex(kNumberY - 1);
    }
    w.List3().setListIndex(-1);
    state.ResumeTiming();
    w.List3().setListIndex(kNumberY - 1);
    QCoreApplication::processEvents();
  }
  state.counters["curves"] = s.correlation.CurveCount;
}
BENCHMARK(BM_QualityXTenMeans)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphWindowResize(benchmark::State& state) {
  OffscreenApplication qt;
  correlation::forms::GRAFIC3& w = openWindow();
  model::Session& s = selectedStressBase();
  setCaptions(s, 0);
  w.List2().setListIndex(kNumberX - 1);
  w.List3().setListIndex(kNumberY - 1);
  auto& g = *static_cast<correlation::forms::GST*>(platform::windowsOf(s).find("GST"));
  int grow = 1;
  for (auto _ : state) {
    g.resize(g.width() + grow, g.height());
    grow = -grow;
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_GraphWindowResize)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
