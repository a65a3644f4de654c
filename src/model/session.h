#pragma once
// The process-wide state of the program: the open base, its storage counters and, as the
// subsystems are added, their own state structures. Windows and services take a Session&;
// a test builds its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/base_header.h"
#include "model/base_settings.h"
#include "model/card_port.h"
#include "model/clock.h"
#include "model/dialogs.h"
#include "model/event_pump.h"
#include "model/id_index_state.h"
#include "model/journal_state.h"
#include "model/load_flags.h"
#include "model/load_hooks.h"
#include "model/locale_formats.h"
#include "model/name_index_state.h"
#include "model/outside_programs.h"
#include "model/paths.h"
#include "model/program_settings_state.h"
#include "model/selection_state.h"
#include "model/service_state.h"
#include "model/shell_hooks.h"
#include "model/shell_state.h"
#include "model/stat_chart_links.h"
#include "model/storage_state.h"
#include "model/window_options.h"
#include "model/work_state.h"

// The subsystems' own states, which their libraries define. The Session holds them without
// knowing them: see SubsystemStates below.
namespace correlation {
struct CorrelationResults;
}

namespace documents {
struct DocumentState;
}

namespace forecast {
struct ForecastState;
}

namespace rfa {
struct FitViewState;
struct RfaState;
}  // namespace rfa

namespace services {
struct CardState;
struct GalleryState;
struct HelpState;
struct PictureState;
struct StatState;
struct StatTables;
}  // namespace services

namespace stat_tables {
struct SurvivalState;
}

namespace stats {
struct ChartState;
}

namespace table {
struct TableState;
}

namespace model {

// Every subsystem's state in one block the Session owns. It is defined, and the Session's
// constructor and destructor with it, by the session library (src/session/), which sits above
// every subsystem; the Session's members are references into it.
struct SubsystemStates;

// The windows of the program live in the platform layer; the Session only owns their
// registry, so that one instance per window class lives as long as the Session.
class WindowStore {
 public:
  virtual ~WindowStore() = default;
  // Destroys every window, while the Session they may reach is still whole.
  virtual void destroyWindows() = 0;
};

// The messages raised while a lock of the base is held, shown in their order at its release.
// A question or prompt has no place there: it goes to the dialogs (and fails the tests).
class HeldMessages : public Dialogs {
 public:
  explicit HeldMessages(Dialogs*& target) : target_(target) {}
  Answer message(const std::string& text, Buttons buttons, const std::string& title, Icon icon) override {
    if (buttons != Buttons::Ok) return target_->message(text, buttons, title, icon);
    kept_.push_back({text, title, icon});
    return Answer::Ok;
  }
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override {
    return target_->input(prompt, title, defaultText);
  }
  std::optional<std::string> password(const std::string& prompt, const std::string& title) override {
    return target_->password(prompt, title);
  }
  FileDialogResult fileDialog(const FileDialogRequest& request) override { return target_->fileDialog(request); }
  std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override { return target_->chooseColour(initial); }
  void showKept() {
    std::vector<Kept> kept;
    kept.swap(kept_);
    for (const Kept& k : kept) target_->message(k.text, Buttons::Ok, k.title, k.icon);
  }

 private:
  struct Kept {
    std::string text;
    std::string title;
    Icon icon;
  };
  Dialogs*& target_;
  std::vector<Kept> kept_;
};

class Session {
  // Declared first, so that it exists before the references into it are bound.
  std::unique_ptr<SubsystemStates> states_;

 public:
  explicit Session(Paths paths, Dialogs* dialogs = nullptr, Clock clock = systemNow);
  // The windows go first, while everything they may reach still exists.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Base base;
  StorageState storage;
  BaseHeader header;
  BaseSettings baseSettings;
  ProgramSettings programSettings;
  WindowOptions windowOptions;
  LocaleFormats formats;
  WorkState work;
  SelectionState selection;
  IdIndexState ids;
  NameIndexState names;
  JournalState journal;
  ServiceState serviceState;
  LoadFlags loadFlags;
  ShellState shellState;
  services::StatTables& statTables;
  services::StatState& stats;
  stat_tables::SurvivalState& survival;
  correlation::CorrelationResults& correlation;
  stats::ChartState& charts;
  rfa::RfaState& rfa;
  rfa::FitViewState& fitViews;
  forecast::ForecastState& forecast;
  services::CardState& cardState;
  table::TableState& table;
  services::PictureState& pictures;
  services::GalleryState& gallery;
  services::HelpState& help;
  documents::DocumentState& documents;
  std::unique_ptr<WindowStore> windows;  // created by the platform layer on first use

  const Paths& paths() const { return paths_; }
  // Another base was opened: the analyses of the one before start over (the regression-factor
  // analysis and the forecasts keep only their options).
  void startAnalysesOver();
  // While this workstation holds a lock of the base, no message waits for the user: a plain
  // message is kept and shown once the lock is released (every other workstation waits for
  // that lock meanwhile). Questions and prompts are never asked under a lock.
  Dialogs& dialogs() { return baseLocks_ > 0 ? heldMessages_ : *dialogs_; }
  // nullptr restores the dialogs that show nothing and give the safe answer.
  void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs ? dialogs : &silent_; }
  // The lock of the base (the journal lock, which the record allocator and every save of
  // the base take) as this workstation holds it; the kept messages are shown at its release.
  bool holdsBaseLock() const { return baseLocks_ > 0; }
  void baseLockTaken() { ++baseLocks_; }
  void baseLockReleased() {
    if (baseLocks_ > 0 && --baseLocks_ == 0) heldMessages_.showKept();
  }
  ShellHooks& shell() { return *shell_; }
  // nullptr restores the hooks that do nothing.
  void setShellHooks(ShellHooks* hooks) { shell_ = hooks ? hooks : &noShell_; }
  // The chart windows as the statistics tables reach them; nullptr restores the links that
  // open nothing.
  StatChartLinks& statCharts() { return *statCharts_; }
  void setStatCharts(StatChartLinks* links) { statCharts_ = links ? links : &noStatCharts_; }
  LoadHooks& loadHooks() { return *loadHooks_; }
  // nullptr restores the hooks that do nothing.
  void setLoadHooks(LoadHooks* hooks) { loadHooks_ = hooks ? hooks : &noLoadHooks_; }
  LocalDateTime now() const { return clock_(); }
  EventPump& eventPump() { return *pump_; }
  // The record card while it is loaded; null otherwise.
  CardPort* card() const { return card_; }
  void setCard(CardPort* card) { card_ = card; }
  void setEventPump(EventPump* pump) { pump_ = pump ? pump : &immediate_; }
  void setClock(Clock clock) { clock_ = std::move(clock); }
  // The programs the documents run and open files with; nullptr restores the ones that do
  // nothing.
  ProcessRunner& processes() { return *processes_; }
  void setProcessRunner(ProcessRunner* runner) { processes_ = runner ? runner : &noProcesses_; }
  DocumentOpener& opener() { return *opener_; }
  void setDocumentOpener(DocumentOpener* opener) { opener_ = opener ? opener : &noOpener_; }

  // Ending the program: the shell unloads the windows and leaves the event loop; tests
  // observe the request.
  void requestQuit() {
    quitRequested_ = true;
    if (onQuit_) onQuit_();
  }
  bool quitRequested() const { return quitRequested_; }
  void setQuitHandler(std::function<void()> handler) { onQuit_ = std::move(handler); }
  // Unloading the loaded windows (UnloadAllForms): the platform's window registry installs
  // the handler. A window whose unload ends the program again does not restart it.
  void unloadForms() {
    if (!onUnloadForms_ || unloadingForms_) return;
    unloadingForms_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{unloadingForms_};
    onUnloadForms_();
  }
  void setUnloadFormsHandler(std::function<void()> handler) { onUnloadForms_ = std::move(handler); }
  // True while the program's end unloads the windows.
  bool unloadingForms() const { return unloadingForms_; }

 private:
  Paths paths_;
  SilentDialogs silent_;
  Dialogs* dialogs_;
  HeldMessages heldMessages_{dialogs_};
  int baseLocks_ = 0;
  ShellHooks noShell_;
  ShellHooks* shell_ = &noShell_;
  StatChartLinks noStatCharts_;
  StatChartLinks* statCharts_ = &noStatCharts_;
  LoadHooks noLoadHooks_;
  LoadHooks* loadHooks_ = &noLoadHooks_;
  Clock clock_;
  ImmediatePump immediate_;
  EventPump* pump_ = &immediate_;
  CardPort* card_ = nullptr;
  NoProcesses noProcesses_;
  ProcessRunner* processes_ = &noProcesses_;
  NoOpener noOpener_;
  DocumentOpener* opener_ = &noOpener_;
  bool quitRequested_ = false;
  std::function<void()> onQuit_;
  std::function<void()> onUnloadForms_;
  bool unloadingForms_ = false;
};

}  // namespace model
