#pragma once
// The process-wide state of the program: the open base, its storage counters and, as the
// subsystems are added, their own state structures. Windows and services take a Session&;
// a test builds its own.

#include <functional>
#include <memory>

#include "model/base.h"
#include "model/base_header.h"
#include "model/base_settings.h"
#include "model/clock.h"
#include "model/dialogs.h"
#include "model/journal_state.h"
#include "model/load_flags.h"
#include "model/locale_formats.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/shell_hooks.h"
#include "model/storage_state.h"
#include "model/window_options.h"

namespace model {

class Session {
 public:
  explicit Session(Paths paths, Dialogs* dialogs = nullptr, Clock clock = systemNow)
      : paths_(std::move(paths)), dialogs_(dialogs), clock_(std::move(clock)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Base base;
  StorageState storage;
  BaseHeader header;
  BaseSettings baseSettings;
  ProgramSettings programSettings;
  WindowOptions windowOptions;
  LocaleFormats formats;
  LoadFlags loadFlags;
  JournalState journal;

  const Paths& paths() const { return paths_; }
  Dialogs& dialogs() { return *dialogs_; }
  void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
  ShellHooks& shell() { return *shell_; }
  // nullptr restores the hooks that do nothing.
  void setShellHooks(ShellHooks* hooks) { shell_ = hooks ? hooks : &noShell_; }
  LocalDateTime now() const { return clock_(); }
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Ending the program: the shell unloads the windows and leaves the event loop; tests
  // observe the request.
  void requestQuit() {
    quitRequested_ = true;
    if (onQuit_) onQuit_();
  }
  bool quitRequested() const { return quitRequested_; }
  void setQuitHandler(std::function<void()> handler) { onQuit_ = std::move(handler); }

 private:
  Paths paths_;
  Dialogs* dialogs_;
  ShellHooks noShell_;
  ShellHooks* shell_ = &noShell_;
  Clock clock_;
  bool quitRequested_ = false;
  std::function<void()> onQuit_;
};

}  // namespace model
