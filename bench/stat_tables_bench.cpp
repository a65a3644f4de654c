// The statistics tables over the stress base (100,000 records by 200 parameters, every
// record selected): the basic statistics of all parameters, the correlation matrix of its
// number parameters, and the basic statistics grid as a spreadsheet file and as clipboard
// text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "model/session.h"
#include "stat_tables/basic_stats.h"
#include "stat_tables/correlation_matrix.h"
#include "stat_tables/grid_export.h"
#include "stats/stat_tables.h"
#include "stress_base.h"
#include "support/fake_grid.h"

namespace {

model::Session& selectedStressBase() {
  model::Session& s = stress::stressSession();
  static const bool ready = [&s] {
    stats::BuildStatisticalTables(s.statTables);
    model::Base& b = s.base;
    b.SelectionList(0) = b.RecordCount;
    for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
    s.windowOptions.BasicStatDecimals = 3;
    s.windowOptions.CorrelationDecimals = 3;
    s.stats.CorrelationThreshold = model::Cell::number(0.001);
    stat_tables::setExportSettings(s, stat_tables::kBasicStatExport);
    return true;
  }();
  (void)ready;
  return s;
}

testing_support::FakeGrid& basicGrid() {
  static testing_support::FakeGrid grid = [] {
    testing_support::FakeGrid g(1, 1);
    stat_tables::calculateBasicStatistics(selectedStressBase(), g, 20000);
    return g;
  }();
  return grid;
}

void BM_BasicStatisticsOfAllParameters(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  testing_support::FakeGrid grid(1, 1);
  for (auto _ : state) stat_tables::calculateBasicStatistics(s, grid, 20000);
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_BasicStatisticsOfAllParameters)->Unit(benchmark::kMillisecond);

void BM_CorrelationMatrixOfTheNumberParameters(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  int size = 0;
  for (auto _ : state) size = stat_tables::buildCorrelationMatrix(s, false).size;
  state.counters["parameters"] = size - 1;
}
BENCHMARK(BM_CorrelationMatrixOfTheNumberParameters)->Unit(benchmark::kMillisecond);

void BM_BasicStatisticsGridAsWorkbook(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  const testing_support::FakeGrid& grid = basicGrid();
  const std::string path = (std::filesystem::temp_directory_path() / "vortela_bench_grid.xlsx").string();
  for (auto _ : state) {
    auto sheet = services::openXlsxSheet(path);
    stat_tables::writeSheetPlan(stat_tables::planGridExport(s, grid), *sheet);
    benchmark::DoNotOptimize(sheet->close());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_BasicStatisticsGridAsWorkbook)->Unit(benchmark::kMillisecond);

void BM_BasicStatisticsGridAsClipboardText(benchmark::State& state) {
  const testing_support::FakeGrid& grid = basicGrid();
  for (auto _ : state) benchmark::DoNotOptimize(stat_tables::gridCopyText(grid));
}
BENCHMARK(BM_BasicStatisticsGridAsClipboardText)->Unit(benchmark::kMillisecond);

}  // namespace
