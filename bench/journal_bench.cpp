// Replay of a long journal into a large base, and the searches by ID and by name prefix.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench_folder.h"
#include "model/journal.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "support/base_builder.h"

namespace {

// Times a replay of a 100,000-line journal and a rebuild of the ID index, both on a base of
// 100,000 records by 200 parameters. Each benchmark allocates a session of its own in the same
// way, then adds the data it needs. The ID searches run once after the timed loop and reach the
// report only as a counter.
void allocateStress(model::Session& s) {
  auto& b = s.base;
  testing_support::BaseBuilder().counts(100000, 200, 20).reserves(1000, 10, 100).allocate(b);
  for (int p = 1; p <= 200; ++p) b.ParamTypes(p) = static_cast<std::int16_t>(p % 3 == 0 ? 5 : 1);
  b.ParamTypes(1) = 5;
}

void BM_ReplayJournal(benchmark::State& state) {
  const bench::Folder folder("journal");
  const std::filesystem::path& dir = folder.path();
  const std::string path = (dir / "stress.izm").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 100000; ++i) {
      // 7919 shares no factor with 100000, so the lines visit each record once in scattered order:
      // i = 1 gives record 7920, i = 2 gives 15839.
      const int r = 1 + (i * 7919) % 100000;
      const int p = 1 + i % 200;
      if (p % 3 == 0) out << r << ',' << p << ",\"text value " << i << "\"\r\n";
      else out << r << ',' << p << ',' << (i * 0.25) << "\r\n";
    }
  }
  model::SilentDialogs dialogs;
  model::Session s(model::Paths(dir.string()), &dialogs);
  allocateStress(s);
  for (auto _ : state) {
    // Every pass starts from the same offset, but the base keeps what earlier passes replayed into
    // it.
    s.journal.JournalReadOffset = 1;
    benchmark::DoNotOptimize(model::ApplyChanges(s, path));
  }
}
BENCHMARK(BM_ReplayJournal)->Unit(benchmark::kMillisecond);

void BM_BuildIdIndexAndSearch(benchmark::State& state) {
  model::SilentDialogs dialogs;
  model::Session s(model::Paths("/tmp"), &dialogs);
  allocateStress(s);
  for (int r = 1; r <= 100000; ++r) s.base.ValueTable(1, r) = model::Cell::text("26-1215" + std::to_string(r));
  for (auto _ : state) model::BuildIdIndex(s);
  // Total microseconds over 1000 searches give the mean for one; the step of 97 ends at record
  // 96904, inside the base.
  state.counters["search_us"] = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
      benchmark::DoNotOptimize(model::FindRecordsById(s, "26-1215" + std::to_string(1 + i * 97)));
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 1000;
  }();
}
BENCHMARK(BM_BuildIdIndexAndSearch)->Unit(benchmark::kMillisecond);

}  // namespace
