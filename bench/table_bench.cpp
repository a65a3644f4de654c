// Refilling the table editor's visible window (200 columns by 100 rows) on the stress base
// of 100,000 records by 200 parameters, as every move of its row window does: the logic over
// in-memory grids, the window's own grids, and apart from the refill the grid's repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "stress_base.h"
#include "table/fake_surface.h"
#include "table/forms/TEXBASE.h"
#include "table/row_sorting.h"
#include "table/table_editor.h"

namespace {

using stress::stressSession;

void BM_TableRefillLogic(benchmark::State& state) {
  model::Session& s = stressSession();
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  table::TableEditor editor(s, ui, neighbours);
  editor.Form_Load();
  ui.win.geo.width = 32000;
  ui.win.geo.height = 30000;  // ten blocks: 100 rows
  editor.Form_Resize();
  editor.HScroll2_Change(200);
  int round = 0;
  for (auto _ : state) editor.VScroll1_Change((++round % 2) ? 5000 : 20000);
  state.SetItemsProcessed(state.iterations() * editor.shownRows() * editor.shownColumns());
  state.counters["rows"] = editor.shownRows();
  state.counters["columns"] = editor.shownColumns();
}
BENCHMARK(BM_TableRefillLogic)->Unit(benchmark::kMillisecond);

// Ordering the stress base's 100,000 records by name and by a number parameter in turn: the
// order found on the keys, then every record moved once with its marks and the indexes
// rebuilt.
void BM_TableSortRows(benchmark::State& state) {
  model::Session& s = stressSession();
  int number = 1;
  while (number < s.base.ParamCount && s.base.ParamTypes(number) != model::ParamType::Number) ++number;
  int round = 0;
  for (auto _ : state) {
    if (++round % 2) table::sortRowsByName(s);
    else table::sortRowsByParameter(s, number);
  }
  state.counters["records"] = s.base.RecordCount;
}
BENCHMARK(BM_TableSortRows)->Unit(benchmark::kMillisecond);

// The window opened on the stress base with 200 columns and rows rows (a window of its height).
table::TEXBASE& openStressWindow(int rows) {
  model::Session& s = stressSession();
  table::TEXBASE& window = platform::windowsOf(s).get<table::TEXBASE>();
  window.resize(2100, (rows / 10 * 2650 + 2800) / 15);
  window.Show();
  window.HScroll2().setValue(200);
  QCoreApplication::processEvents();
  return window;
}

struct OffscreenApplication {
  int argc = 1;
  char name[12] = "table_bench";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  }
  ~OffscreenApplication() {
    platform::windowsOf(stressSession()).unloadAll();
    QCoreApplication::processEvents();
  }
};

void BM_TableRefillWindow(benchmark::State& state) {
  OffscreenApplication qt;
  table::TEXBASE& window = openStressWindow(100);
  int round = 0;
  for (auto _ : state) {
    window.VScroll1().setValue((++round % 2) ? 5000 : 20000);
    // The repaint the refill asked for follows when control is back in the event loop.
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = window.editor().shownRows();
  state.counters["columns"] = window.editor().shownColumns();
}
BENCHMARK(BM_TableRefillWindow)->Unit(benchmark::kMillisecond);

// Painting the refilled data grid: Qt's drawing of every visible cell.
void BM_TableRepaint(benchmark::State& state) {
  OffscreenApplication qt;
  table::TEXBASE& window = openStressWindow(static_cast<int>(state.range(0)));
  for (auto _ : state) window.Grid1().viewport()->repaint();
  state.counters["rows"] = window.editor().shownRows();
  state.counters["columns"] = window.editor().shownColumns();
}
BENCHMARK(BM_TableRepaint)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
