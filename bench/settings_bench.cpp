// The save-changes dialog's SAVE on the stress base (100,000 records by 200 parameters): the
// full save under the journal lock, which reads in a journal of 1,000 lines of other
// workstations and empties it, then the base read again. Should stay under 2 s.
// The card's page-set editor over 41 pages of 200 parameters: its fill at the window's load
// (under 30 ms) and a page moved down to the end (under 5 ms).
// The settings window over a base of 200 parameters: its load and its section of the four
// parameter lists filled (under 300 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench_folder.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/session.h"
#include "platform/form.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/page_set_editor.h"
#include "settings/save_changes.h"
#include "shell/forms/window_catalogue.h"
#include "stress_base.h"
#include "support/base_builder.h"

namespace {

struct NoWindows : settings::SaveChangesHost {
  void tableWritePending() override {}
  void tableFollowBase() override {}
  void closeCardAndDesign() override {}
};

void BM_SaveChangesSave(benchmark::State& state) {
  const bench::Folder folder("settings");
  const std::filesystem::path& dir = folder.path();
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

struct NoCard : settings::PageSetHost {
  bool cardOpen() const override { return false; }
  bool cardVisible() const override { return false; }
  int cardPage() const override { return 0; }
  void relayoutCardPage() override {}
  void showCardPageList(bool) override {}
  void saveMainSettings() override {}
  void focusBox(int) override {}
};

// A session of 200 parameters and 41 pages of four parameters each.
std::unique_ptr<model::Session> pagesSession(model::Dialogs& dialogs) {
  auto s = std::make_unique<model::Session>(model::Paths("/nonexistent"), &dialogs);
  testing_support::BaseBuilder builder;
  builder.counts(3, 200, 3, 40).reserves(0, 10, 1);
  for (int p = 1; p <= 200; ++p) builder.param(p, "Параметр " + std::to_string(p), model::ParamType::Number);
  for (int page = 0; page <= 40; ++page) builder.page(page, "Стр " + std::to_string(page), {3, 4, 5, 6});
  builder.build(*s);
  return s;
}

void BM_PageSetFill(benchmark::State& state) {
  model::SilentDialogs dialogs;
  auto s = pagesSession(dialogs);
  NoCard host;
  for (auto _ : state) {
    settings::PageSetEditor ed(*s, host);
    ed.load();
    ed.T3_Click(0);
  }
}
BENCHMARK(BM_PageSetFill)->Unit(benchmark::kMillisecond);

void BM_PageSetPageMovedToTheEnd(benchmark::State& state) {
  model::SilentDialogs dialogs;
  auto s = pagesSession(dialogs);
  NoCard host;
  settings::PageSetEditor ed(*s, host);
  ed.load();
  ed.T3_Click(0);
  for (auto _ : state) {
    ed.Komanda21_Click();
    for (int k = 0; k < 40; ++k) ed.perest_GIX(1, k);
  }
}
BENCHMARK(BM_PageSetPageMovedToTheEnd)->Unit(benchmark::kMicrosecond);

// A base file of 200 parameters (an ID, a date, a quality of three states, numbers and texts)
// in a folder of its own, changed today, opened in a session with its windows registered.
struct SettingsWindowBase {
  bench::Folder folder{"settings-window"};
  model::SilentDialogs dialogs;
  std::unique_ptr<model::Session> s;
  SettingsWindowBase() {
    const std::filesystem::path& dir = folder.path();
    std::filesystem::create_directories(dir / "program");
    const model::LocalDateTime now{2026, 12, 15, 10, 0, 0};
    const model::Clock clock = [now] { return now; };
    const std::string path = (dir / "clinic.kvr").string();
    testing_support::BaseBuilder b;
    b.counts(3, 200, 3, 1).reserves(100, 10, 10);
    b.param(0, "ФИО", model::ParamType::Text).param(1, "ID_№", model::ParamType::Text);
    b.param(2, "Дата", model::ParamType::Date).param(3, "Врач", model::ParamType::Quality);
    b.param(4, "Вес", model::ParamType::Number).param(5, "Примечание", model::ParamType::Text);
    for (int p = 6; p <= 200; ++p) b.param(p, "Параметр " + std::to_string(p), model::ParamType::Number);
    b.states(3, {"Иванов", "Петров", "Сидоров"});
    b.names({"Анна", "Борис", "Вера"});
    b.page(0, "Основное", {3, 4, 5});
    b.then([](model::Session& w) { w.header.LastChangeDate = model::dayNumber(2026, 12, 15); });
    b.saved().write(path, model::Paths((dir / "program").string()), clock,
                    [](model::Session& w) { w.baseSettings.NoSaveBackup = 1; });
    s = std::make_unique<model::Session>(model::Paths((dir / "program").string()), &dialogs, clock);
    s->programSettings.BaseExtension = "kvr";
    s->programSettings.BaseExtensionDot = ".kvr";
    std::filesystem::create_directories(s->paths().programFolder());
    s->baseSettings.NoSaveBackup = 1;
    s->storage.paths.BasePath = path;
    model::OpenDatabase(*s);
    shell::registerWindows(platform::windowsOf(*s));
  }
  ~SettingsWindowBase() {
    platform::windowsOf(*s).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

void BM_SettingsWindowLoadsAndFillsTheParameterLists(benchmark::State& state) {
  SettingsWindowBase base;
  if (base.s->loadFlags.BaseOpened != 1) state.SkipWithError("open failed");
  platform::WindowRegistry& windows = platform::windowsOf(*base.s);
  for (auto _ : state) {
    auto* w = static_cast<settings::NASTR_NAUKA*>(windows.load(settings::NASTR_NAUKA::ClassName));
    if (w == nullptr) {
      state.SkipWithError("no settings window");
      break;
    }
    w->S_NASTR_NAUKA(4);
    QApplication::processEvents();
    if (w->list("Cvideo").ListCount() != 201) state.SkipWithError("the lists are not filled");
    state.PauseTiming();
    windows.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SettingsWindowLoadsAndFillsTheParameterLists)->Unit(benchmark::kMillisecond);

}  // namespace
