// The statistics tables over the stress base (100,000 records by 200 parameters, every
// record selected): the basic statistics of all parameters (and of a base of a million
// records), the correlation matrix of its number parameters, the basic statistics grid as a spreadsheet file and as
// clipboard text, the group table of the first quality parameter, the two selections compared and the paired test of
// two number parameters; the life table of two number parameters by 1,000 intervals, one group of the whole base added
// for the survival chart and its grid as clipboard text, and the cross table of two quality parameters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_folder.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/stat_state.h"
#include "stat_tables/basic_stats.h"
#include "stat_tables/correlation_matrix.h"
#include "stat_tables/cross_table.h"
#include "stat_tables/grid_export.h"
#include "stat_tables/group_table.h"
#include "stat_tables/life_table.h"
#include "stat_tables/paired_comparison.h"
#include "stat_tables/survival_groups.h"
#include "stat_tables/survival_state.h"
#include "stat_tables/two_selections.h"
#include "stats/stat_tables.h"
#include "stress_base.h"
#include "support/fake_grid.h"

namespace {

// The static initialiser prepares the shared session once. Options changed afterwards are not
// reset by later calls, so a benchmark that depends on other settings sets them itself before its
// loop.
model::Session& selectedStressBase() {
  model::Session& s = stress::stressSession();
  static const bool ready = [&s] {
    stats::BuildStatisticalTables(s.statTables);
    model::Base& b = s.base;
    // Element 0 is the length of the selection and the elements after it are record numbers; here
    // record r stands at place r.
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

// The table is calculated on the first call and kept, so the export benchmarks, which fetch it
// before their loops, time the export and not the statistics.
testing_support::FakeGrid& basicGrid() {
  static testing_support::FakeGrid grid = [] {
    testing_support::FakeGrid g(1, 1);
    stat_tables::calculateBasicStatistics(selectedStressBase(), g, 20000);
    return g;
  }();
  return grid;
}

// The cells that differ between the basic statistics and those of each parameter described
// on its own, as the other tables describe one.
int cellsDifferingFromEachParameterOnItsOwn(model::Session& s) {
  // Both grids start at 1 by 1 and get their size from the calculation, so their dimensions are
  // part of what is compared.
  testing_support::FakeGrid grid(1, 1), own(1, 1);
  stat_tables::calculateBasicStatistics(s, grid, 20000);
  stat_tables::calculateBasicStatistics(s, own, 20000, stat_tables::BasicWay::EachParameter);
  // Grids of different shape cannot be matched cell by cell; -1 is still non-zero, so the caller
  // reports it as a failure too.
  if (grid.rows() != own.rows() || grid.cols() != own.cols()) return -1;
  int differing = 0;
  // A comparison adds 1 when the two texts differ and 0 when they agree.
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.cols(); ++c) differing += grid.textMatrix(r, c) != own.textMatrix(r, c);
  return differing;
}

void BM_BasicStatisticsOfAllParameters(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  // The two ways of calculating must agree before the faster one is worth timing. The check is
  // outside the measured loop, and on a difference the function returns without entering it.
  if (const int differing = cellsDifferingFromEachParameterOnItsOwn(s); differing != 0) {
    state.SkipWithError(("cells differ from each parameter's own: " + std::to_string(differing)).c_str());
    return;
  }
  // The grid is reused, so only the first iteration starts from a 1 by 1 grid; the later ones
  // write over a table of full size.
  testing_support::FakeGrid grid(1, 1);
  for (auto _ : state) stat_tables::calculateBasicStatistics(s, grid, 20000);
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_BasicStatisticsOfAllParameters)->Unit(benchmark::kMillisecond);

// The cells that differ between the matrix of the blocked sums and that of every pair's own
// two passes, with every part of a cell shown and r to 10 decimals.
int cellsDifferingFromPairByPair(model::Session& s) {
  model::WindowOptions& o = s.windowOptions;
  // The options belong to the shared session, so a full copy is kept and put back once both
  // matrices are built; otherwise the timed matrix and the later benchmarks would run with these
  // settings.
  const model::WindowOptions kept = o;
  o.CorrShowError = o.CorrShowMark = o.CorrShowN = o.CorrShowP = o.CorrShowT = o.CorrShowF = 1;
  // At 3 decimals 0.12341 and 0.12349 both read 0.123 and a difference would go unseen; 10
  // decimals bring it out.
  o.CorrelationDecimals = 10;
  const stat_tables::CorrelationMatrix blocked = stat_tables::buildCorrelationMatrix(s, false);
  const stat_tables::CorrelationMatrix own =
      stat_tables::buildCorrelationMatrix(s, false, stat_tables::CorrelationSums::PairByPair);
  // Restored ahead of the size check, so that the early return leaves the options as they were
  // too.
  o = kept;
  if (blocked.size != own.size) return -1;
  int differing = 0;
  // With the sizes equal, the cells are compared by their position in the flat list.
  for (std::size_t c = 0; c < blocked.cells.size(); ++c) differing += blocked.cells[c] != own.cells[c];
  return differing;
}

// The same over a stress base of a million records: the table's time grows with the records.
void BM_BasicStatisticsOfAMillionRecords(benchmark::State& state) {
  // The library may call this function several times while it settles the number of iterations;
  // the static keeps the large base from being built anew each time. It is a session of its own,
  // so the shared one keeps its 100,000 records.
  static const std::unique_ptr<model::Session> s = [] {
    auto session = std::make_unique<model::Session>(model::Paths("/nonexistent-bench-root"));
    stress::makeStressBase(*session, 1000000);
    stats::BuildStatisticalTables(session->statTables);
    model::Base& b = session->base;
    b.SelectionList(0) = b.RecordCount;
    for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
    session->windowOptions.BasicStatDecimals = 3;
    return session;
  }();
  testing_support::FakeGrid grid(1, 1);
  for (auto _ : state) stat_tables::calculateBasicStatistics(*s, grid, 20000);
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_BasicStatisticsOfAMillionRecords)->Unit(benchmark::kMillisecond);

void BM_CorrelationMatrixOfTheNumberParameters(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  // Checked on each call of the function, before the clock starts; the pair-by-pair way is used
  // for this comparison and is not timed.
  if (const int differing = cellsDifferingFromPairByPair(s); differing != 0) {
    state.SkipWithError(("cells differ from every pair's own two passes: " + std::to_string(differing)).c_str());
    return;
  }
  int size = 0;
  for (auto _ : state) size = stat_tables::buildCorrelationMatrix(s, false).size;
  // The size is one more than the number of parameters, so a size of 41 is reported as 40.
  state.counters["parameters"] = size - 1;
}
BENCHMARK(BM_CorrelationMatrixOfTheNumberParameters)->Unit(benchmark::kMillisecond);

void BM_BasicStatisticsGridAsWorkbook(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  const testing_support::FakeGrid& grid = basicGrid();
  const bench::Folder folder("grid-workbook");
  const std::string path = folder.file("grid.xlsx");
  for (auto _ : state) {
    // The sheet is opened anew on the same path in each iteration, so the time covers planning the
    // export, writing the cells and closing the file.
    auto sheet = services::openXlsxSheet(path);
    stat_tables::writeSheetPlan(stat_tables::planGridExport(s, grid), *sheet);
    benchmark::DoNotOptimize(sheet->close());
  }
}
BENCHMARK(BM_BasicStatisticsGridAsWorkbook)->Unit(benchmark::kMillisecond);

void BM_BasicStatisticsGridAsClipboardText(benchmark::State& state) {
  const testing_support::FakeGrid& grid = basicGrid();
  for (auto _ : state) benchmark::DoNotOptimize(services::copiedTableText(grid, ','));
}
BENCHMARK(BM_BasicStatisticsGridAsClipboardText)->Unit(benchmark::kMillisecond);

// Returns 0 when there is none, which cannot be mistaken for a parameter, as they count from 1.
// Passing the last find plus 1 as from gives the next one of the type; after a find of 0 the
// search simply starts at 1 again.
int firstOfType(const model::Base& b, std::int16_t type, int from = 1) {
  for (int p = from; p <= b.ParamCount; ++p)
    if (b.ParamTypes(p) == type) return p;
  return 0;
}

void BM_GroupTableByAQualityParameter(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  // buildGroupTable takes no parameter number, so the grouping parameter is passed through the
  // session, along with the options below.
  s.stats.ChartParam = static_cast<std::int16_t>(firstOfType(s.base, model::ParamType::Quality));
  s.windowOptions.StudentPOn = 1;
  s.windowOptions.FisherPOn = 1;
  s.windowOptions.GroupDecimals = 3;
  s.stats.StatTableTab = 3;
  testing_support::FakeGrid grid(1, 1);
  for (auto _ : state) stat_tables::buildGroupTable(s, grid);
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_GroupTableByAQualityParameter)->Unit(benchmark::kMillisecond);

// The counts of every state over the whole selection, as a selection run leaves them.
void countStates(model::Session& s) {
  // Goes through the records directly and not through the selection list, so the counts are those
  // of the selection only while every record is selected, as selectedStressBase arranges.
  model::Base& b = s.base;
  b.SelectionCounts.redim(b.MenuRowCapacity, b.ParamCapacity);
  for (int p = 1; p <= b.ParamCount; ++p) {
    if (b.ParamTypes(p) != model::ParamType::Quality) continue;
    // One element more than there are states lets state k be counted in n[k]: five states give six
    // elements, and element 0 stays unused.
    std::vector<int> n(static_cast<std::size_t>(b.StateCounts(p) + 1), 0);
    for (int r = 1; r <= b.RecordCount; ++r) {
      const model::Cell& c = b.ValueTable(p, r);
      // The range is tested before the value becomes an index. With five states 5 is counted and 6
      // is not; empty cells, texts and values below 1 are passed over, and a fraction such as 2.7
      // would count as state 2.
      if (c.isNumber() && c.asNumber() >= 1 && c.asNumber() < static_cast<double>(n.size()))
        ++n[static_cast<std::size_t>(c.asNumber())];
    }
    // Starts at 1 because element 0 belongs to no state.
    for (std::size_t k = 1; k < n.size(); ++k) b.SelectionCounts(static_cast<int>(k), p) = model::Cell::integer(n[k]);
  }
  // Set last, when the counts it announces are in place.
  s.selection.SelectionRunFlag = 1;
}

// The tab laid out over the whole selection, its states counted.
model::Session& twoSelectionsBase(testing_support::FakeGrid& grid, stat_tables::TwoSelections& tab) {
  // The order matters: the selection first, then its counts, then the layout of the tab that is to
  // show them. The caller owns the grid and the tab and must use the same pair in the calls that
  // follow.
  model::Session& s = selectedStressBase();
  countStates(s);
  s.stats.StatTableTab = 4;
  tab.layout(s, grid);
  return s;
}

void BM_TwoSelectionsFirst(benchmark::State& state) {
  testing_support::FakeGrid grid(1, 1);
  stat_tables::TwoSelections tab;
  model::Session& s = twoSelectionsBase(grid, tab);
  // The same selection is kept again and again on one tab, so the iterations do equal work.
  for (auto _ : state) tab.keepFirst(s, grid);
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_TwoSelectionsFirst)->Unit(benchmark::kMillisecond);

void BM_TwoSelectionsSecond(benchmark::State& state) {
  testing_support::FakeGrid grid(1, 1);
  stat_tables::TwoSelections tab;
  model::Session& s = twoSelectionsBase(grid, tab);
  // compare needs a first selection to set against the present one, so it is kept once before the
  // loop. Nothing changes the selection in between, so the whole base is compared with itself.
  tab.keepFirst(s, grid);
  for (auto _ : state) tab.compare(s, grid);
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_TwoSelectionsSecond)->Unit(benchmark::kMillisecond);

void BM_PairedTestOverTheWholeBase(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  const int before = firstOfType(s.base, model::ParamType::Number);
  // The search goes on just past the first find, so the two parameters differ.
  const int after = firstOfType(s.base, model::ParamType::Number, before + 1);
  for (auto _ : state) benchmark::DoNotOptimize(stat_tables::pairedTest(s, before, after));
}
BENCHMARK(BM_PairedTestOverTheWholeBase)->Unit(benchmark::kMillisecond);

// Time and status: the first two number parameters (values up to 1000, so an interval of 1
// gives 1,000 intervals).
void survivalOptions(model::Session& s) {
  // These options stay in the shared session, so the benchmarks that use them call this before
  // building a table.
  s.windowOptions.SurvivalInterval = 1;
  s.windowOptions.StatDecimals = 3;
  s.windowOptions.SurvivalMedicalOn = 1;
  s.windowOptions.SurvivalOn = 1;
}

void BM_LifeTableOfAThousandIntervals(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  survivalOptions(s);
  const int T = firstOfType(s.base, model::ParamType::Number);
  const int S = firstOfType(s.base, model::ParamType::Number, T + 1);
  testing_support::FakeGrid grid(1, 1);
  for (auto _ : state) stat_tables::buildLifeTable(s, grid, T, S);
  // Two of the columns are not intervals: a grid of 1,002 columns is reported as 1,000.
  state.counters["intervals"] = grid.cols() - 2;
}
BENCHMARK(BM_LifeTableOfAThousandIntervals)->Unit(benchmark::kMillisecond);

// The group is built on the first call only. T and S of later calls are ignored, so callers must
// pass the same pair, and the survival options must be set before the first call.
testing_support::FakeGrid& wholeBaseGroup(model::Session& s, int T, int S) {
  static testing_support::FakeGrid grid = [&] {
    testing_support::FakeGrid g(1, 1), table(1, 1);
    stat_tables::SurvivalGroupsMemo memo;
    // The groups grid is cleared before a group is added to it; the life table and the memo are
    // working storage and are dropped once the group is in place.
    stat_tables::clearSurvivalGroups(s, g);
    stat_tables::addSurvivalGroup(s, memo, table, g, T, S);
    return g;
  }();
  return grid;
}

void BM_SurvivalGroupOfTheWholeBase(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  survivalOptions(s);
  const int T = firstOfType(s.base, model::ParamType::Number);
  const int S = firstOfType(s.base, model::ParamType::Number, T + 1);
  testing_support::FakeGrid table(1, 1), groups(1, 1);
  stat_tables::SurvivalGroupsMemo memo;
  for (auto _ : state) {
    // Clearing first makes each iteration add its group to an empty grid; without it the groups
    // would pile up and the iterations would not be alike.
    stat_tables::clearSurvivalGroups(s, groups);
    stat_tables::addSurvivalGroup(s, memo, table, groups, T, S);
  }
  // Read from the session, where the last added group left it.
  state.counters["entries"] = s.survival.KaplanMeierRowCount;
}
BENCHMARK(BM_SurvivalGroupOfTheWholeBase)->Unit(benchmark::kMillisecond);

void BM_SurvivalGroupsAsClipboardText(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  survivalOptions(s);
  const int T = firstOfType(s.base, model::ParamType::Number);
  // The first call builds the group here, ahead of the loop, so only the making of the text is
  // timed.
  const testing_support::FakeGrid& grid = wholeBaseGroup(s, T, firstOfType(s.base, model::ParamType::Number, T + 1));
  for (auto _ : state) benchmark::DoNotOptimize(services::copiedTableText(grid, ','));
  state.counters["rows"] = grid.rows();
}
BENCHMARK(BM_SurvivalGroupsAsClipboardText)->Unit(benchmark::kMillisecond);

void BM_CrossTableOfTwoQualityParameters(benchmark::State& state) {
  model::Session& s = selectedStressBase();
  const int X = firstOfType(s.base, model::ParamType::Quality);
  // Searching from X + 1 keeps a parameter from being crossed with itself.
  const int Y = firstOfType(s.base, model::ParamType::Quality, X + 1);
  testing_support::FakeGrid grid(2, 2);
  for (auto _ : state) {
    // The rows are laid out first, and the columns are then filled into the same grid; both calls
    // must get the same X.
    stat_tables::buildCrossRows(s, grid, X);
    stat_tables::buildCrossColumns(s, grid, X, Y, true);
  }
  state.counters["cells"] = grid.rows() * grid.cols();
}
BENCHMARK(BM_CrossTableOfTwoQualityParameters)->Unit(benchmark::kMillisecond);

}  // namespace
