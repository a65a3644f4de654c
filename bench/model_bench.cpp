// Throughput of the item encoding, the basis of every read and save of a base file.
#include <benchmark/benchmark.h>

#include "model/item_text.h"
#include "support/base_builder.h"

namespace {

std::string makeStatements(int rows) {
  model::ItemWriter w;
  for (int i = 0; i < rows; ++i) {
    w.statement(i, "Иванов Иван Иванович", 2026.5 + i, "", model::Cell(), 3, "ID-2026-12-15-001",
                46000 + i);
  }
  return w.take();
}

void BM_ItemWrite(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string s = makeStatements(10000);
    bytes += s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ItemWrite);

void BM_ItemRead(benchmark::State& state) {
  const std::string data = makeStatements(10000);
  for (auto _ : state) {
    model::ItemReader r(data);
    while (!r.atEnd()) benchmark::DoNotOptimize(r.variant());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(data.size() * state.iterations()));
}
BENCHMARK(BM_ItemRead);

// Allocation of the stress base's arrays: 100,000 records by 200 parameters.
void BM_AllocateStressBase(benchmark::State& state) {
  testing_support::BaseBuilder stress;
  stress.counts(100000, 200, 50, 10).reserves(100, 10, 100);
  for (auto _ : state) {
    model::Base b;
    stress.allocate(b);
    benchmark::DoNotOptimize(b.ValueTable.column(1).data());
  }
}
BENCHMARK(BM_AllocateStressBase)->Unit(benchmark::kMillisecond);

}  // namespace
