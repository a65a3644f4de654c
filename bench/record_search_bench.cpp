// The card's record search on the stress base (100,000 records x 200 parameters): an exact ID
// through the ID index, a text contained in one field, and a text searched in every field.
#include <benchmark/benchmark.h>

#include "card/record_search.h"
#include "model/record_ids.h"
#include "stress_base.h"

namespace {

model::Session& indexedSession() {
  model::Session& s = stress::stressSession();
  static const bool indexed = [&s] {
    s.base.IdColumn = 1;
    model::BuildIdIndex(s);
    return true;
  }();
  (void)indexed;
  return s;
}

void BM_ExactId(benchmark::State& state) {
  model::Session& s = indexedSession();
  for (auto _ : state) benchmark::DoNotOptimize(card::FindRecordsForSearch(s, 1, "2026-54321"));
}
BENCHMARK(BM_ExactId)->Unit(benchmark::kMicrosecond);

void BM_NameSubstring(benchmark::State& state) {
  model::Session& s = indexedSession();
  for (auto _ : state) benchmark::DoNotOptimize(card::FindRecordsForSearch(s, 0, "петр"));
}
BENCHMARK(BM_NameSubstring)->Unit(benchmark::kMillisecond);

void BM_NumberSubstring(benchmark::State& state) {
  model::Session& s = indexedSession();
  for (auto _ : state) benchmark::DoNotOptimize(card::FindRecordsForSearch(s, 4, "12"));
}
BENCHMARK(BM_NumberSubstring)->Unit(benchmark::kMillisecond);

// One search of every field in turn: what a user clicking through the whole field list waits.
void BM_EveryField(benchmark::State& state) {
  model::Session& s = indexedSession();
  for (auto _ : state)
    for (int p = 0; p <= s.base.ParamCount; ++p) benchmark::DoNotOptimize(card::FindRecordsForSearch(s, p, "ар"));
}
BENCHMARK(BM_EveryField)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with digits, which every number may hold: every number is written out as shown.
void BM_EveryFieldDigits(benchmark::State& state) {
  model::Session& s = indexedSession();
  for (auto _ : state)
    for (int p = 0; p <= s.base.ParamCount; ++p) benchmark::DoNotOptimize(card::FindRecordsForSearch(s, p, "12"));
}
BENCHMARK(BM_EveryFieldDigits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
