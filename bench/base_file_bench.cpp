// Reading and saving a whole stress base file (100,000 records by 200 parameters): MB/s of
// base file, and the value table's bytes per cell. The save runs without the disk sync.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/base_file.h"
#include "model/session.h"
#include "stress_base.h"

namespace {

std::string benchFolder() {
  const auto dir = std::filesystem::temp_directory_path() / "vortela_base_bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void prepare(model::Session& s) {
  s.baseSettings.NoSaveBackup = 1;
  s.storage.saveOptions.sync = false;
}

void BM_SaveStressBase(benchmark::State& state) {
  model::Session s{model::Paths(benchFolder())};
  stress::makeStressBase(s);
  prepare(s);
  const std::string path = benchFolder() + "/stress.kvr";
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (!model::SaveDatabase(s, path, 0)) state.SkipWithError("save failed");
    bytes += std::filesystem::file_size(path);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_SaveStressBase)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ReadStressBase(benchmark::State& state) {
  const std::string path = benchFolder() + "/stress.kvr";
  {
    model::Session s{model::Paths(benchFolder())};
    stress::makeStressBase(s);
    prepare(s);
    model::SaveDatabase(s, path, 0);
  }
  const auto size = std::filesystem::file_size(path);
  model::SilentDialogs dialogs;
  double bytesPerCell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<model::Session>(model::Paths(benchFolder()), &dialogs);
    state.ResumeTiming();
    model::ReadDatabase(*s, path);
    // Freeing the base read is the next read's work, not this one's.
    state.PauseTiming();
    if (s->storage.ReadFailed) state.SkipWithError("read failed");
    const auto& t = s->base.ValueTable;
    const double cells = static_cast<double>(t.paramUpper() + 1) * (t.recordUpper() + 1);
    bytesPerCell = (cells * sizeof(model::Cell) + static_cast<double>(t.textHeapBytes())) / cells;
    s.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(size * state.iterations()));
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["value_table_bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_ReadStressBase)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
