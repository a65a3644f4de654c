// Descriptive statistics of one number parameter over a selection of 100,000 records: the
// filter, the sort, the median with its intervals, the mean and its critical t.
#include <benchmark/benchmark.h>

#include "model/session.h"
#include "services/stat_state.h"
#include "stats/describe.h"
#include "stats/stat_tables.h"
#include "stress_base.h"

namespace {

void BM_DescribeParameter(benchmark::State& state) {
  model::Session s(model::Paths("/tmp"));
  constexpr int kRecords = 100000;
  stress::makeStressBase(s, kRecords, 20);
  stats::BuildStatisticalTables(s.statTables);
  model::Base& b = s.base;
  constexpr int p = 8;  // a number parameter of the stress base; every record gets a value
  for (int r = 1; r <= kRecords; ++r)
    if (b.ValueTable(p, r).isEmpty()) b.ValueTable(p, r) = model::Cell::number(r % 977 / 10.0);
  b.SelectionList(0) = kRecords;
  for (int r = 1; r <= kRecords; ++r) b.SelectionList(r) = r;
  for (auto _ : state) {
    const stats::ParameterDescription d = stats::DescribeParameter(s, p);
    benchmark::DoNotOptimize(d.median);
  }
  state.counters["values"] = b.FilledList(0);
}
BENCHMARK(BM_DescribeParameter)->Unit(benchmark::kMillisecond);

}  // namespace
