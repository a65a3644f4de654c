// The main selection window offscreen on the stress base, with a grid of 12 × 5 cells: a
// painting of its 60 cells (under 30 ms), the first layout that creates their controls
// (under 200 ms) and a later layout that only moves them (under 30 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "selection/forms/VIB2_COM.h"
#include "stress_base.h"

namespace {

using stress::stressSession;

struct OffscreenApplication {
  int argc = 1;
  char name[16] = "selection_bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    platform::windowsOf(stressSession()).registerForm("VIB2_COM", [](model::Session& s) {
      return std::make_unique<selection::forms::VIB2_COM>(s);
    });
  }
  ~OffscreenApplication() {
    platform::windowsOf(stressSession()).unloadAll();
    QCoreApplication::processEvents();
  }
};

// The window of a 12 × 5 grid, loaded and shown.
selection::forms::VIB2_COM& openGrid() {
  model::Session& s = stressSession();
  const int height = 1000 + 5 * 2500 + 100, width = 1800 + 12 * 2230 + 100;
  s.windowOptions.geometry["VIB2_COM"] = {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
  auto& f = platform::windowsOf(s).get<selection::forms::VIB2_COM>();
  f.setWidth(width);
  f.setHeight(height);
  f.Show();
  QCoreApplication::processEvents();
  return f;
}

void BM_SelectionWindowPaint(benchmark::State& state) {
  OffscreenApplication qt;
  auto& f = openGrid();
  for (auto _ : state) f.run([&] { f.state().Pg(); });
  state.counters["cells"] = static_cast<double>(f.state().view().page.cells.size());
}
BENCHMARK(BM_SelectionWindowPaint)->Unit(benchmark::kMillisecond);

void BM_SelectionWindowFirstLayout(benchmark::State& state) {
  OffscreenApplication qt;
  platform::WindowRegistry& windows = platform::windowsOf(stressSession());
  for (auto _ : state) {
    auto& f = openGrid();
    state.PauseTiming();
    state.counters["cells"] = f.createdCells();
    windows.unload(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelectionWindowFirstLayout)->Unit(benchmark::kMillisecond);

void BM_SelectionWindowLayout(benchmark::State& state) {
  OffscreenApplication qt;
  auto& f = openGrid();
  for (auto _ : state) f.run([&] { f.state().FLOAD(); });
}
BENCHMARK(BM_SelectionWindowLayout)->Unit(benchmark::kMillisecond);

}  // namespace
