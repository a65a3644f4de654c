// Opening the stress base (100,000 records by 200 parameters, with a journal of 100,000
// lines to replay, neither in the page cache) in the program as the main window does it from
// its command line: the read, the journal replay, the ID index and the rest of the loading,
// the layout for an open base, to the main window shown (under 1 s). A base changed today (0) opens as it is; one
// changed the day before (1) is folded on its first opening of the day: its files copied to
// the automatic copy, the journal folded into the base by a full save. And the card and the
// table editor shown over the main window of the open base (under 0.3 s each), and the card
// and the statistics window over a base of 100,000 and of 1,000,000 records (under 50 ms and
// 60 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_folder.h"
#include "card/forms/A_A.h"
#include "model/base_file.h"
#include "model/session.h"
#include "platform/form.h"
#include "shell/forms/A_KVERON.h"
#include "shell/forms/window_catalogue.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stress_base.h"
#include "table/forms/TEXBASE.h"

namespace {

namespace fs = std::filesystem;

// A stress base (the given records by 200 parameters) and its journal, as changed
// daysSinceChange days ago, kept whole in a folder of their own; each opening works on a copy
// of them in the folder beside it. The program's own folders lie apart.
struct StressFolder {
  bench::Folder root{"main-window"};
  fs::path kept;
  fs::path dir;
  fs::path programRoot;
  std::string path;
  StressFolder(int daysSinceChange, int records) {
    kept = root.path() / "kept";
    dir = root.path() / "base";
    programRoot = root.path() / "program";
    model::SilentDialogs dialogs;
    if (stress::writeStressBase(kept, dialogs, daysSinceChange, records).empty()) return;
    std::ofstream journal(kept / "stress.izm", std::ios::binary);
    for (int k = 1; k <= 100000; ++k)
      journal << (k * 7 % 100000 + 1) << ",3," << k << ".5," << (k % 100000 + 1) << ",4,\"изменено\"\r\n";
    if (!journal.flush()) return;
    path = (dir / "stress.kvr").string();
  }
  // The base folder as the kept files left it: the base and its journal, nothing else, and
  // neither of them in the page cache, as when the program is started on a base some time
  // after it was last used.
  void restore() const {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"stress.kvr", "stress.izm"}) {
      fs::copy_file(kept / name, dir / name, fs::copy_options::overwrite_existing);
      const int fd = ::open((dir / name).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      // Pages still to be written cannot be dropped.
      ::fdatasync(fd);
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      ::close(fd);
    }
  }
};

const StressFolder& stressFolder(int daysSinceChange, int records = 100000) {
  if (records != 100000) {
    static const StressFolder large(0, records);
    return large;
  }
  static const StressFolder today(0, records);
  static const StressFolder dayBefore(1, records);
  return daysSinceChange == 0 ? today : dayBefore;
}

// A program of its own: a session on the folder, its windows, the main window loaded.
struct Program {
  model::SilentDialogs dialogs;
  std::unique_ptr<model::Session> s;
  shell::A_KVERON* main = nullptr;
  explicit Program(const StressFolder& folder) {
    s = std::make_unique<model::Session>(model::Paths(folder.programRoot.string()), &dialogs);
    fs::create_directories(s->paths().programFolder());
    s->programSettings.BaseExtension = "kvr";
    s->programSettings.BaseExtensionDot = ".kvr";
    s->shellState.CommandLine = folder.path;
    platform::WindowRegistry& windows = platform::windowsOf(*s);
    shell::registerWindows(windows);
    main = &windows.get<shell::A_KVERON>();
  }
  // The program started with the base on its command line: the main window shown, its first
  // activation opening the base, and everything that follows painted.
  void open() {
    main->Show();
    main->controller().Form_Activate();
    QCoreApplication::processEvents();
  }
  ~Program() {
    platform::windowsOf(*s).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

void BM_OpenStressBaseInTheMainWindow(benchmark::State& state) {
  const StressFolder& folder = stressFolder(static_cast<int>(state.range(0)));
  if (folder.path.empty()) {
    state.SkipWithError("the stress base was not written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    folder.restore();
    auto program = std::make_unique<Program>(folder);
    state.ResumeTiming();
    program->open();
    state.PauseTiming();
    const model::Session& s = *program->s;
    if (s.base.RecordCount != 100000 || s.storage.ReadFailed != 0 ||
        model::numericValue(s.storage.BaseOpenForSave) != 1)
      state.SkipWithError("the base did not open");
    // Folded, the base holds today's date and the journal is empty.
    if (state.range(0) == 1 && s.header.LastChangeDate != s.work.TodayDate)
      state.SkipWithError("the base was not folded");
    program.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenStressBaseInTheMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The card (0), the table editor (1) or the statistics window (2) shown over the main window
// of the open base of range(1) records.
void BM_WindowShownOverTheOpenBase(benchmark::State& state) {
  const StressFolder& folder = stressFolder(0, static_cast<int>(state.range(1)));
  if (folder.path.empty()) {
    state.SkipWithError("the stress base was not written");
    return;
  }
  folder.restore();
  Program program(folder);
  program.open();
  platform::WindowRegistry& windows = platform::windowsOf(*program.s);
  for (auto _ : state) {
    platform::Form& window = state.range(0) == 0   ? static_cast<platform::Form&>(windows.get<card::A_A>())
                             : state.range(0) == 1 ? static_cast<platform::Form&>(windows.get<table::TEXBASE>())
                                                   : static_cast<platform::Form&>(windows.get<stat_tables::TTBBLL>());
    window.Show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    if (!window.isVisible()) state.SkipWithError("the window was not shown");
    windows.unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowShownOverTheOpenBase)
    ->ArgsProduct({{0, 1, 2}, {100000}})
    ->Args({0, 1000000})
    ->Args({2, 1000000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
