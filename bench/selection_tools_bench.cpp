// The selection tools on the stress base (100,000 records by 200 parameters): a state-menu
// command with the refresh of the selection (under 150 ms), the decomposition of a five-state
// parameter (under 50 ms), the clipboard text of the whole base (under 1.5 s), the sheet of
// 10,000 records (under 8 s), the list report of the whole selection with 10 columns through
// its window (under 500 ms), the exclusion window's list (under 300 ms) and a switch of a
// record (under 40 ms), and "2 выборка" over the whole base (under 1.5 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_folder.h"
#include "selection/decomposition.h"
#include "selection/evaluation.h"
#include "selection/exclusion.h"
#include "selection/forms/VIB2_VIBORKA2.h"
#include "selection/selection_exports.h"
#include "selection/state_menus.h"
#include "selection/two_selections.h"
#include "services/sheet_writer.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "stress_base.h"

namespace {

using model::Cell;
using stress::stressSession;

// Quality parameters of the stress base have five states; parameter 7 is one of them.
constexpr int kQuality = 7;

struct OffscreenApplication {
  int argc = 1;
  char name[20] = "selection_tools";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QApplication> app;
  OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
    model::Session& s = stressSession();
    platform::windowsOf(s).registerForm(selection::forms::VIB2_VIBORKA2::ClassName, [](model::Session& session) {
      return std::make_unique<selection::forms::VIB2_VIBORKA2>(session);
    });
    stats::BuildStatisticalTables(s.statTables);
    selection::runSelectionCommand(s);
  }
  ~OffscreenApplication() {
    platform::windowsOf(stressSession()).unloadAll();
    QCoreApplication::processEvents();
  }
};

model::Session& session() {
  static OffscreenApplication app;
  return stressSession();
}

// Two state-menu commands taken in turn at the positions given, each with the refresh of the
// selection, so that every second run leaves the menu as it was.
void stateMenuInTurn(benchmark::State& state, int firstAt, bool (*first)(selection::StateMenuPanel&), int secondAt,
                     bool (*second)(selection::StateMenuPanel&)) {
  model::Session& s = session();
  selection::StateMenuPanel panel(s, selection::WindowKind::Old);
  s.work.CurrentColumn = kQuality;
  int step = 0;
  for (auto _ : state) {
    const bool odd = step++ % 2 != 0;
    s.work.ScratchIndex = static_cast<std::int16_t>(odd ? secondAt : firstAt);
    (odd ? second : first)(panel);
    selection::RunSelection(s);
  }
}

void BM_StateMenuUpWithRefresh(benchmark::State& state) {
  stateMenuInTurn(
      state, 3, [](selection::StateMenuPanel& p) { return p.UP(); }, 2,
      [](selection::StateMenuPanel& p) { return p.DOWN(); });
}
BENCHMARK(BM_StateMenuUpWithRefresh)->Unit(benchmark::kMillisecond);

void BM_StateMenuInsertDeleteWithRefresh(benchmark::State& state) {
  stateMenuInTurn(
      state, 2, [](selection::StateMenuPanel& p) { return p.INSERT("новый"); }, 2,
      [](selection::StateMenuPanel& p) { return p.DEL(); });
}
BENCHMARK(BM_StateMenuInsertDeleteWithRefresh)->Unit(benchmark::kMillisecond);

void BM_DecomposeFiveStates(benchmark::State& state) {
  model::Session& s = session();
  model::Base& b = s.base;
  const int before = b.ParamCount;
  b.ConditionMatrix(selection::MarkColumn, kQuality) = Cell::number(selection::MarkedValue);
  for (auto _ : state) {
    selection::decomposeMarked(s, selection::WindowKind::Old);
    state.PauseTiming();
    for (int q = before + 1; q <= b.ParamCount; ++q) {
      b.ParamNames(q) = Cell();
      b.ParamTypes(q) = 0;
      for (int k = 1; k <= b.MenuRowCapacity; ++k) b.StateNames(q, k) = Cell();
      b.StateCounts(q) = 0;
      for (int c = 0; c <= b.ConditionMatrix.upper1(); ++c) b.ConditionMatrix(c, q) = Cell();
      for (int r = 1; r <= b.RecordCount; ++r) b.ValueTable(q, r) = Cell();
    }
    b.ParamCount = static_cast<std::int16_t>(before);
    b.ParamCountV = Cell::number(before);
    state.ResumeTiming();
  }
  b.ConditionMatrix(selection::MarkColumn, kQuality) = Cell();
}
BENCHMARK(BM_DecomposeFiveStates)->Unit(benchmark::kMillisecond);

void BM_ClipboardTextWholeBase(benchmark::State& state) {
  model::Session& s = session();
  std::size_t size = 0;
  for (auto _ : state) size = selection::SelectionClipboardText(s).size();
  state.counters["MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_ClipboardTextWholeBase)->Unit(benchmark::kMillisecond);

void BM_SheetOf10000Records(benchmark::State& state) {
  model::Session& s = session();
  model::Base& b = s.base;
  const int all = b.SelectionList(0);
  b.SelectionList(0) = 10000;
  const bench::Folder folder("selection-sheet");
  const std::string path = folder.file("selection.xlsx");
  for (auto _ : state) {
    auto sheet = services::openXlsxSheet(path);
    selection::SelectionSheet(s, *sheet);
    sheet->close();
  }
  b.SelectionList(0) = all;
}
BENCHMARK(BM_SheetOf10000Records)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ListReportTenColumns(benchmark::State& state) {
  model::Session& s = session();
  model::Base& b = s.base;
  b.ReportColumns(0) = Cell::number(10);
  for (int i = 1; i <= 10; ++i) b.ReportColumns(i) = Cell::number(i * 7 + 1);
  s.windowOptions.SelectionNumberColumn = 1;
  s.windowOptions.SelectionIdColumn = 1;
  auto& report = platform::windowsOf(s).get<selection::forms::VIB2_VIBORKA2>();
  report.Show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    report.ZAPOLN_TABL2();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = report.VGVVV().rows();
  report.Hide();
}
BENCHMARK(BM_ListReportTenColumns)->Unit(benchmark::kMillisecond);

void BM_ExclusionListFill(benchmark::State& state) {
  model::Session& s = session();
  selection::ExclusionList list(s);
  for (auto _ : state) {
    list.reset();
    list.fill();
  }
  state.counters["rows"] = static_cast<double>(list.rows().size());
}
BENCHMARK(BM_ExclusionListFill)->Unit(benchmark::kMillisecond);

void BM_ExclusionToggle(benchmark::State& state) {
  model::Session& s = session();
  selection::ExclusionList list(s);
  list.fill();
  for (auto _ : state) list.toggle(500);
  if (s.base.ExclusionStatus(list.rows()[499].record) != 0) list.toggle(500);
  selection::RunSelection(s);
}
BENCHMARK(BM_ExclusionToggle)->Unit(benchmark::kMillisecond);

void BM_SecondSelectionWholeBase(benchmark::State& state) {
  model::Session& s = session();
  selection::keepFirstSelection(s);
  for (auto _ : state) selection::compareSecondSelection(s);
}
BENCHMARK(BM_SecondSelectionWholeBase)->Unit(benchmark::kMillisecond);

}  // namespace
