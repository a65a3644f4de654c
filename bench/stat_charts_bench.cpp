// The statistical charts on large inputs: the pair graph over the whole stress selection
// (about 90,000 records with an X; the order and the statistics under 50 ms, the drawing
// offscreen under 1 s), the survival chart of 10 groups of 10,000 records (the levels under
// 20 ms, the drawing offscreen under 1 s), and Fisher's exact p at N = 100,000 (under 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "charts/pair_graph.h"
#include "charts/survival_chart.h"
#include "model/session.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/units.h"
#include "services/stat_state.h"
#include "stat_tables/survival_state.h"
#include "stats/describe.h"
#include "stats/number_forms.h"
#include "stats/significance.h"
#include "stats/stat_tables.h"
#include "stress_base.h"
#include "support/fake_grid.h"

namespace {

// Number parameters of the stress base.
constexpr int kNumberX = 8;
constexpr int kNumberY = 12;
constexpr int kGroups = 10;
constexpr int kGroupRecords = 10000;

// The preparation sits in the initialiser of a static, so it runs on the first call only; later
// calls return the session as the benchmarks before them left it.
model::Session& selectedStressBase() {
  model::Session& s = stress::stressSession();
  static const bool ready = [&s] {
    stats::BuildStatisticalTables(s.statTables);
    model::Base& b = s.base;
    // Element 0 holds the number of selected records and elements 1 to that number hold the record
    // numbers, so the count and the list must be changed together.
    b.SelectionList(0) = b.RecordCount;
    for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
    // DrawPairGraph is handed the session without parameter numbers, so the pair is set here;
    // orderByX gets the same two as arguments.
    s.stats.ParamX = kNumberX;
    s.stats.ParamY = kNumberY;
    return true;
  }();
  (void)ready;
  return s;
}

// QApplication takes argc by reference and keeps using argv, so argc, name and argv are members
// declared before app and outlive it.
struct OffscreenApplication {
  int argc = 1;
  char name[24] = "stat_charts_bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  OffscreenApplication() {
    // Qt picks its platform plugin while the application is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  }
};

// A picture box of 1200 x 800 pixels.
struct Picture {
  // The canvas is bound to the box, so the box must be declared first.
  platform::DrawBox box;
  platform::DrawBoxCanvas canvas{box};
  Picture() { box.resize(1200, 800); }
};

void BM_PairGraphOrderAndStatistics(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  model::Base& b = s.base;
  int n = 0;
  for (auto _ : state) {
    // The filter is timed along with the ordering and the statistics.
    stats::FilterSelectionByValue(b, kNumberX);
    const std::vector<charts::PairPoint> points = charts::orderByX(b, kNumberX, kNumberY);
    const charts::PairGraphStatistics st = charts::pairGraphStatistics(points);
    n = st.n;
    benchmark::DoNotOptimize(st);
  }
  state.counters["records"] = n;
}
BENCHMARK(BM_PairGraphOrderAndStatistics)->Unit(benchmark::kMillisecond);

void BM_PairGraphDrawingOffscreen(benchmark::State& state) {
  // The application is declared before the picture, so it exists when the box is created and is
  // still there when the box is destroyed.
  OffscreenApplication qt;
  model::Session& s = selectedStressBase();
  Picture picture;
  for (auto _ : state) {
    // The pass lives for one iteration, so each drawing has a pass of its own that ends before the
    // next begins.
    platform::DrawBox::Pass pass(picture.box);
    benchmark::DoNotOptimize(charts::DrawPairGraph(s, picture.canvas, {}));
  }
}
BENCHMARK(BM_PairGraphDrawingOffscreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ten groups of 10,000 records, a fifth of them not followed up, as the statistics tables
// leave them in their grid (by ascending time).
struct SurvivalInput {
  std::unique_ptr<model::Session> s = std::make_unique<model::Session>(model::Paths("/nonexistent"));
  // Row 0 and column 0 are not filled here, so ten groups of 10,000 records take 10,001 rows and
  // 31 columns.
  testing_support::FakeGrid grid{kGroupRecords + 1, kGroups * 3 + 1};
  std::vector<std::vector<charts::SurvivalRecord>> groups;
  SurvivalInput() {
    // The grid texts below are written with the same decimal comma; change one and the other must
    // follow.
    s->formats.decimalSeparator = ',';
    stat_tables::SurvivalState& sv = s->survival;
    std::uint32_t seed = 7;
    // The fixed seed gives the same data on every run. The unsigned arithmetic wraps by
    // definition, and the shift drops the low bits, the least random ones of such a generator.
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int k = 0; k < kGroups; ++k) {
      std::vector<charts::SurvivalRecord>& g = groups.emplace_back();
      double time = 0;
      for (int i = 1; i <= kGroupRecords; ++i) {
        // Steps of 0 to 0.99 keep the times of a group ascending, with a tie whenever the step is
        // 0.
        time += (next() % 100) / 100.0;
        const double status = next() % 5 == 0 ? 0 : 1;
        g.push_back({"Пациент " + std::to_string(i), time, status});
        // Three columns to a group: group 2 has its names in column 7, its times in 8 and its
        // statuses in 9.
        const int c = 3 * k + 1;
        grid.setTextMatrix(i, c, g.back().name);
        grid.setTextMatrix(i, c + 1, stats::displayText(time, ','));
        grid.setTextMatrix(i, c + 2, stats::displayText(status, ','));
      }
      // As times never fall within a group, the last one is its largest; the maximum is then taken
      // over the groups.
      sv.KaplanMeierMaxTime = std::max(sv.KaplanMeierMaxTime, time);
    }
    sv.KaplanMeierRowCount = kGroupRecords;
    s->windowOptions.KaplanMeierOn = 1;
    s->windowOptions.SurvivalInterval = 12;
  }
};

SurvivalInput& survivalInput() {
  static SurvivalInput input;
  return input;
}

void BM_SurvivalLevels(benchmark::State& state) {
  SurvivalInput& in = survivalInput();
  for (auto _ : state)
    for (const auto& g : in.groups) benchmark::DoNotOptimize(charts::productLimitSteps(g));
}
BENCHMARK(BM_SurvivalLevels)->Unit(benchmark::kMillisecond);

void BM_SurvivalChartOffscreen(benchmark::State& state) {
  OffscreenApplication qt;
  SurvivalInput& in = survivalInput();
  Picture picture;
  // The last two sizes are those of Picture in twips and must change with it.
  const charts::SurvivalSizes sizes{18210, 14115, platform::pixelsToTwips(1200), platform::pixelsToTwips(800)};
  for (auto _ : state) {
    platform::DrawBox::Pass pass(picture.box);
    benchmark::DoNotOptimize(charts::DrawSurvivalChart(*in.s, picture.canvas, &in.grid, sizes, {}));
  }
}
BENCHMARK(BM_SurvivalChartOffscreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FisherExactP(benchmark::State& state) {
  // The four counts add up to 100,000, the N of the measurement.
  for (auto _ : state) benchmark::DoNotOptimize(stats::FisherExactP(30000, 20000, 24000, 26000));
}
BENCHMARK(BM_FisherExactP)->Unit(benchmark::kMillisecond);

}  // namespace
