// The save-changes dialog's SAVE on the stress base (100,000 records by 200 parameters): the
// full save under the journal lock, which reads in a journal of 1,000 lines of other
// workstations and empties it, then the base read again. Should stay under 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/session.h"
#include "settings/save_changes.h"
#include "stress_base.h"

namespace {

struct NoWindows : settings::SaveChangesHost {
  void tableWritePending() override {}
  void tableFollowBase() override {}
  void closeCardAndDesign() override {}
};

void BM_SaveChangesSave(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "vortela_settings_bench";
  model::SilentDialogs dialogs;
  const std::string path = stress::writeStressBase(dir, dialogs);
  if (path.empty()) state.SkipWithError("save failed");
  auto s = std::make_unique<model::Session>(model::Paths(dir.string()), &dialogs);
  s->programSettings.BaseExtension = "kvr";
  s->programSettings.BaseExtensionDot = ".kvr";
  s->storage.paths.BasePath = path;
  model::OpenDatabase(*s);
  if (s->loadFlags.BaseOpened != 1) state.SkipWithError("open failed");
  s->storage.saveOptions.sync = false;
  NoWindows host;
  settings::SaveChanges dialog(*s, host);
  for (auto _ : state) {
    state.PauseTiming();
    {
      // Lines the other workstations appended since this one read the base.
      std::ofstream journal(dir / "stress.izm", std::ios::binary | std::ios::app);
      for (int k = 1; k <= 1000; ++k) journal << (k * 7 % 100000 + 1) << ",3," << k << ".5\r\n";
    }
    dialog.Form_Load();
    state.ResumeTiming();
    if (dialog.SOXP_Click(0) != settings::DialogEnd::ClosesWithCard) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveChangesSave)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
