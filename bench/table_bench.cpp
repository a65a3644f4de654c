// Refilling the table editor's visible window (200 columns by 100 rows) on the stress base
// of 100,000 records by 200 parameters, as every move of its row window does: the logic over
// in-memory grids, the window's own grids, and apart from the refill the grid's repaint; and
// the window's opening on that base.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QStyledItemDelegate>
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

// The window opened on the stress base with columns columns and rows rows (a window of its
// height).
table::TEXBASE& openStressWindow(int rows, int columns = 200) {
  model::Session& s = stressSession();
  table::TEXBASE& window = platform::windowsOf(s).get<table::TEXBASE>();
  window.resize(2100, (rows / 10 * 2650 + 2800) / 15);
  window.Show();
  window.HScroll2().setValue(columns);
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
    // An update asked for is painted at once, not up to 5 ms later.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    app = std::make_unique<QApplication>(argc, argv);
  }
  ~OffscreenApplication() {
    platform::windowsOf(stressSession()).unloadAll();
    QCoreApplication::processEvents();
  }
};

// Opening the window on the stress base as its menu item opens it: the window made and laid
// out, its grids filled with the base's last records, and painted. Closing it is apart.
void BM_TableWindowOpens(benchmark::State& state) {
  OffscreenApplication qt;
  platform::WindowRegistry& windows = platform::windowsOf(stressSession());
  for (auto _ : state) {
    table::TEXBASE& window = windows.get<table::TEXBASE>();
    window.Show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    windows.unloadAll();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TableWindowOpens)->Unit(benchmark::kMillisecond);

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

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// One frame of scrolling the stress base with a full screen of cells (100 rows of
// state.range(0) columns): the refill of the visible window, then the repaint it asked for,
// as the event loop delivers it to the offscreen screen. Each frame shows other records.
// With state.range(1), the cells are painted by the table view and its delegate, as the grid
// painted them before it painted them itself.
void BM_TableScrollFrame(benchmark::State& state) {
  OffscreenApplication qt;
  table::TEXBASE& window = openStressWindow(100, static_cast<int>(state.range(0)));
  QAbstractItemView& grid = window.Grid1();
  QAbstractItemDelegate* const own = grid.itemDelegate();
  QStyledItemDelegate viewDelegate;
  if (state.range(1) != 0) grid.setItemDelegate(&viewDelegate);
  PaintCounter counter;
  window.Grid1().viewport()->installEventFilter(&counter);
  int round = 0;
  for (auto _ : state) {
    const int painted = counter.paints;
    window.VScroll1().setValue(++round * 101 % (window.VScroll1().maximum() + 1));
    // The grid's queued repaint asks for the update, which a later turn of the loop paints.
    for (int turn = 0; turn < 10 && counter.paints == painted; ++turn) QCoreApplication::processEvents();
  }
  window.Grid1().viewport()->removeEventFilter(&counter);
  grid.setItemDelegate(own);
  state.counters["rows"] = window.editor().shownRows();
  state.counters["columns"] = window.editor().shownColumns();
  state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TableScrollFrame)
    ->ArgsProduct({{200, 30}, {0, 1}})
    ->ArgNames({"columns", "view"})
    ->Unit(benchmark::kMillisecond);

// Repainting a full screen of the data grid: 100 rows of records in state.range(0) columns
// (200 of a few pixels each, or 30 that show their texts), their texts painted before. With
// state.range(1), the cells are painted by the table view and its delegate, as the grid
// painted them before it painted them itself.
void BM_TableRepaint(benchmark::State& state) {
  OffscreenApplication qt;
  table::TEXBASE& window = openStressWindow(100, static_cast<int>(state.range(0)));
  QAbstractItemView& grid = window.Grid1();
  QAbstractItemDelegate* const own = grid.itemDelegate();
  QStyledItemDelegate viewDelegate;
  if (state.range(1) != 0) grid.setItemDelegate(&viewDelegate);
  // The window opens on the base's last records, which fill a third of it.
  window.VScroll1().setValue(window.VScroll1().minimum());
  QCoreApplication::processEvents();
  for (auto _ : state) grid.viewport()->repaint();
  grid.setItemDelegate(own);
  state.counters["rows"] = window.editor().shownRows();
  state.counters["columns"] = window.editor().shownColumns();
}
BENCHMARK(BM_TableRepaint)
    ->ArgsProduct({{200, 30}, {0, 1}})
    ->ArgNames({"columns", "view"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
