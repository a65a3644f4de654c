// Structure edits on the stress base (100,000 records by 200 parameters): each moves whole
// value-table columns or makes one pass over a column, never a copy across the base.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/session.h"
#include "services/structure_editing.h"
#include "support/base_builder.h"

namespace {

// The session is given the address of dialogs, so dialogs is declared first: it is built before
// the session and destroyed after it.
struct StressBase {
  model::SilentDialogs dialogs;
  model::Session session{model::Paths("/nonexistent"), &dialogs};

  StressBase() {
    model::Base& b = session.base;
    testing_support::BaseBuilder().counts(100000, 200, 50, 10).reserves(100, 1000, 100).allocate(b);
    session.header.ParamMarksPresent = 1;
    for (int p = 1; p <= b.ParamCount; ++p) {
      b.ParamNames(p) = model::Cell::text("Параметр " + std::to_string(p));
      auto& column = b.ValueTable.column(p);
      // Values run from 1 to 5: parameter 2 in record 1 gets (7 + 2) % 5 + 1 = 5. Index 0 is left
      // alone, as records count from 1.
      for (std::size_t r = 1; r <= 100000; ++r)
        column[r] = model::Cell::number(static_cast<double>((r * 7 + static_cast<std::size_t>(p)) % 5 + 1));
    }
    // Steps of 11 modulo 200 give a page 20 different columns between 1 and 200: on page 3, d = 19
    // gives 1 + 212 % 200 = 13.
    for (int page = 0; page <= b.PageCount; ++page)
      for (int d = 0; d < 20; ++d) b.PageColumns(d, page) = static_cast<std::int16_t>(1 + (d * 11 + page) % 200);
  }
};

// The one session is shared, so what a benchmark edits stays edited for those that run after it.
StressBase& stress() {
  static auto* base = new StressBase;  // built once for every benchmark of the run
  return *base;
}

void BM_SwapParameters(benchmark::State& state) {
  auto& s = stress().session;
  for (auto _ : state) services::SwapParameters(s, 2, 150);
}
BENCHMARK(BM_SwapParameters)->Unit(benchmark::kMillisecond);

void BM_InsertEmptyParameter(benchmark::State& state) {
  auto& s = stress().session;
  for (auto _ : state) {
    // Insertions use up the spare parameters, so near the capacity the count drops back to 200
    // with the clock stopped.
    if (s.base.ParamCount + 2 >= s.base.ParamCapacity) {
      state.PauseTiming();
      s.base.ParamCount = 200;
      state.ResumeTiming();
    }
    services::InsertEmptyParameter(s, 3, 1);
  }
  // Only the count is put back; the columns keep what the insertions left in them.
  s.base.ParamCount = 200;
}
BENCHMARK(BM_InsertEmptyParameter)->Unit(benchmark::kMillisecond);

void BM_ClearParameter(benchmark::State& state) {
  auto& s = stress().session;
  for (auto _ : state) services::ClearParameter(s, 199);
}
BENCHMARK(BM_ClearParameter)->Unit(benchmark::kMillisecond);

void BM_CopyPasteParameter(benchmark::State& state) {
  auto& s = stress().session;
  s.serviceState.CopyParamParts = {0, 1, 1, 1};
  for (auto _ : state) {
    services::CopyParameter(s, 10);
    services::PasteParameter(s, 198);
  }
}
BENCHMARK(BM_CopyPasteParameter)->Unit(benchmark::kMillisecond);

void BM_MoveQualityState(benchmark::State& state) {
  auto& s = stress().session;
  for (auto _ : state) services::MoveQualityState(s, 20, 1, 2);
}
BENCHMARK(BM_MoveQualityState)->Unit(benchmark::kMillisecond);

void BM_DeleteQualityState(benchmark::State& state) {
  auto& s = stress().session;
  int k = 1;
  // With k starting at 1, the states deleted are 2, 3, 4, 5, 1 and then 2 again.
  for (auto _ : state) services::DeleteQualityState(s, 21, k++ % 5 + 1);
}
BENCHMARK(BM_DeleteQualityState)->Unit(benchmark::kMillisecond);

}  // namespace
