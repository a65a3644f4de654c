// The name index of the settings window on the stress base: built when no name changes, and
// with every one of the 100,000 names rewritten through the write gate first.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_folder.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "settings/card_form_settings.h"
#include "stress_base.h"

namespace {

struct IndexBase {
  bench::Folder dir{"name-index"};
  model::Session s{model::Paths(dir.path().string())};
  IndexBase() {
    std::filesystem::create_directories(s.paths().programFolder());
    stress::makeStressBase(s);
    s.storage.paths.BasePath = dir.file("stress.kvr");
    model::SetBasePaths(s);
    s.storage.BaseOpenForSave = model::Cell::number(1);
  }
};

void NameIndexUnchangedNames(benchmark::State& state) {
  IndexBase base;
  settings::buildNameIndex(base.s);  // the names normalised once
  for (auto _ : state) benchmark::DoNotOptimize(settings::buildNameIndex(base.s));
}
BENCHMARK(NameIndexUnchangedNames)->Unit(benchmark::kMillisecond);

void NameIndexEveryNameRewritten(benchmark::State& state) {
  IndexBase base;
  model::Base& b = base.s.base;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int32_t r = 1; r <= b.RecordCount; ++r)
      b.ValueTable(0, r) = model::Cell::text(" " + model::lowerText(model::cellText(b.ValueTable(0, r))));
    std::filesystem::remove(base.s.journal.journalPath);
    state.ResumeTiming();
    benchmark::DoNotOptimize(settings::buildNameIndex(base.s));
  }
}
BENCHMARK(NameIndexEveryNameRewritten)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
