// Opening the stress base (100,000 records by 200 parameters) as a workstation does: the
// read, the replay of a journal of 100,000 lines, the ID and name indexes and the rest of the
// loading. The base was changed today, so no daily fold is timed. Should stay under 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench_folder.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/session.h"
#include "stress_base.h"

namespace {

void BM_OpenStressBase(benchmark::State& state) {
  const bench::Folder folder("loading");
  const std::filesystem::path& dir = folder.path();
  model::SilentDialogs dialogs;
  const std::string path = stress::writeStressBase(dir, dialogs);
  if (path.empty()) state.SkipWithError("save failed");
  {
    std::ofstream journal(dir / "stress.izm", std::ios::binary);
    for (int k = 1; k <= 100000; ++k)
      journal << (k * 7 % 100000 + 1) << ",3," << k << ".5," << (k % 100000 + 1) << ",4,\"изменено\"\r\n";
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<model::Session>(model::Paths(dir.string()), &dialogs);
    s->programSettings.BaseExtension = "kvr";
    s->programSettings.BaseExtensionDot = ".kvr";
    s->storage.paths.BasePath = path;
    model::SetBasePaths(*s);
    state.ResumeTiming();
    model::LoadDatabase(*s);
    state.PauseTiming();
    if (s->storage.ReadFailed) state.SkipWithError("read failed");
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenStressBase)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
