// Reading and saving a whole stress base file (100,000 records by 200 parameters): MB/s of
// base file, and the resident memory a read base holds per cell. The save runs without the
// disk sync. The file to read is written by a child process, so that the reads do not reuse
// memory that building the base touched; bench/base_file_time.cpp measures a fresh process.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bench_folder.h"
#include "model/base_file.h"
#include "model/session.h"
#include "stress_base.h"

namespace {

// Resident memory of this process in bytes.
double residentBytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb * 1024;
}

void prepare(model::Session& s) {
  s.baseSettings.NoSaveBackup = 1;
  s.storage.saveOptions.sync = false;
}

void BM_SaveStressBase(benchmark::State& state) {
  const bench::Folder folder("base-file");
  model::Session s{model::Paths(folder.path().string())};
  stress::makeStressBase(s);
  prepare(s);
  const std::string path = folder.file("stress.kvr");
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
  const bench::Folder folder("base-file");
  const std::string path = folder.file("stress.kvr");
  const pid_t child = ::fork();
  if (child == 0) {
    model::Session s{model::Paths(folder.path().string())};
    stress::makeStressBase(s);
    prepare(s);
    std::_Exit(model::SaveDatabase(s, path, 0) ? 0 : 1);
  }
  int status = 1;
  if (child < 0 || ::waitpid(child, &status, 0) != child || status != 0) {
    state.SkipWithError("the stress base could not be written");
    return;
  }
  const auto size = std::filesystem::file_size(path);
  model::SilentDialogs dialogs;
  double bytesPerCell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<model::Session>(model::Paths(folder.path().string()), &dialogs);
    const double before = residentBytes();
    state.ResumeTiming();
    model::ReadDatabase(*s, path);
    // Freeing the base read is the next read's work, not this one's.
    state.PauseTiming();
    if (s->storage.ReadFailed) state.SkipWithError("read failed");
    // The first read's gain: later reads may reuse memory the allocator kept.
    if (bytesPerCell == 0)
      bytesPerCell = (residentBytes() - before) /
                     (static_cast<double>(s->base.RecordCount) * (s->base.ParamCount + 1));
    s.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(size * state.iterations()));
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["resident_bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_ReadStressBase)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
