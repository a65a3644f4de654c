// The column operations over a whole column of the stress base of 100,000 records by 200
// parameters: each must stay well under a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/session.h"
#include "stress_base.h"
#include "table/column_operations.h"

namespace {

using stress::stressSession;

// Number columns 8 and 12, text column 9, date columns 10 and 17; the results go to 200.
table::OperationBoxes columns(int a, int b) {
  table::OperationBoxes x;
  x.Combo1 = a;
  x.Combo2 = b;
  // The result column is fixed apart from the operands, so a repeated run reads the same source
  // values again instead of its own output.
  x.Combo3 = 200;
  return x;
}

// The session is fetched before the loop, so preparing the base is not timed; only the operation
// and the cheap filling of its boxes are.
void BM_ColumnSum(benchmark::State& state) {
  model::Session& s = stressSession();
  for (auto _ : state) benchmark::DoNotOptimize(table::arifm(s, columns(8, 12), table::kSignAdd));
  // Gives a rate in records: 10 iterations over 100,000 records count as 1,000,000 items.
  state.SetItemsProcessed(state.iterations() * s.base.RecordCount);
}
BENCHMARK(BM_ColumnSum)->Unit(benchmark::kMillisecond);

// Takes the same arifm path as the sum, but with dates as both operands.
void BM_DateDifference(benchmark::State& state) {
  model::Session& s = stressSession();
  for (auto _ : state) benchmark::DoNotOptimize(table::arifm(s, columns(10, 17), table::kSignSubtract));
  state.SetItemsProcessed(state.iterations() * s.base.RecordCapacity);
}
BENCHMARK(BM_DateDifference)->Unit(benchmark::kMillisecond);

void BM_Rounding(benchmark::State& state) {
  model::Session& s = stressSession();
  // Rounding works on column 12 alone, so the second box gets -1 instead of a column number.
  table::OperationBoxes x = columns(12, -1);
  x.Text6 = "0,01";
  for (auto _ : state) benchmark::DoNotOptimize(table::okrugl(s, x));
  state.SetItemsProcessed(state.iterations() * s.base.RecordCount);
}
BENCHMARK(BM_Rounding)->Unit(benchmark::kMillisecond);

void BM_ReplaceFragment(benchmark::State& state) {
  model::Session& s = stressSession();
  table::OperationBoxes x = columns(9, -1);
  // Overrides the 200 set by columns(), so the replacement writes back into the column it reads.
  x.Combo3 = 9;
  // Fragment and replacement are the same letter: the text stays as it was, and every iteration
  // finds the same matches although it works in place.
  x.Te10 = "а";
  x.Te11 = "а";
  for (auto _ : state) benchmark::DoNotOptimize(table::zamen(s, x));
  state.SetItemsProcessed(state.iterations() * s.base.RecordCount);
}
BENCHMARK(BM_ReplaceFragment)->Unit(benchmark::kMillisecond);

void BM_Fill(benchmark::State& state) {
  model::Session& s = stressSession();
  for (auto _ : state) benchmark::DoNotOptimize(table::DDOPI(s, columns(9, 16)));
  state.SetItemsProcessed(state.iterations() * s.base.RecordCapacity);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

}  // namespace
