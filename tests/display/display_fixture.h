#pragma once
// The program as it runs on a real X display under a window manager: a fresh root, a small
// base, the start-up window and the main window, and waits for the window manager.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "model/base_file.h"
#include "model/base_fixture.h"
#include "model/session.h"
#include "platform/form.h"
#include "shell/forms/window_catalogue.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace display_test {

inline const model::LocalDateTime kDisplayNow{2026, 12, 15, 10, 0, 0};

// Runs the events for a while.
inline void runEvents(int milliseconds) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

// Runs the events until the condition holds, for at most the given time.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < milliseconds) runEvents(20);
  return done();
}

// Runs xdotool on the program's display and waits for it, ten seconds at most (then it is
// ended, and the test fails).
inline void xdo(const QStringList& args) {
  QProcess x;
  x.start(QStringLiteral("xdotool"), args);
  ASSERT_TRUE(x.waitForStarted());
  const bool ended = waitFor([&] { return x.state() == QProcess::NotRunning; }, 10000);
  if (!ended) {
    x.kill();
    x.waitForFinished(1000);
  }
  ASSERT_TRUE(ended) << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << " did not end";
  ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
}

// True once the window manager has put its frame around the window.
inline bool framed(const QWidget& w) { return w.frameGeometry() != w.geometry(); }

struct ProgramOnDisplay : ::testing::Test {
  testing_support::TempDir dir;
  std::string root = dir.file("root");
  std::string basePath = dir.file("Data") + "/clinic.kvr";
  testing_support::RecordingDialogs dialogs;
  // The dialogs the program shows; a test may put dialogs of its own here before the start.
  model::Dialogs* programDialogs = &dialogs;
  std::unique_ptr<model::Session> program;

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "these tests need an X display";
    // The window manager may still be starting: a window it frames says it is there. (A
    // window shown before it took the screen stays unframed for Qt: a new one is tried.)
    bool ready = false;
    for (int attempt = 0; attempt < 25 && !ready; ++attempt) {
      QWidget probe;
      probe.setGeometry(200, 200, 100, 80);
      probe.show();
      ready = waitFor([&] { return framed(probe); }, 200);
    }
    ASSERT_TRUE(ready) << "no window manager frames the windows";
    std::filesystem::create_directories(model::Paths(root).programFolder());
    std::filesystem::create_directories(dir.file("Data"));
    writeBase();
  }
  void TearDown() override { endProgram(); }

  // The base of three records; adjust changes it before it is written.
  void writeBase(const std::function<void(model::Session&)>& adjust = {}) {
    base_fixture::TestSession t;
    model::Session& s = t.session;
    base_fixture::allocate(s, 3, 3, 1);
    s.base.ParamTypes(1) = model::ParamType::Text;
    s.base.ParamTypes(2) = model::ParamType::Date;
    s.base.ParamTypes(3) = model::ParamType::Number;
    for (int r = 1; r <= 3; ++r) s.base.ValueTable(0, r) = base_fixture::txt("Запись " + std::to_string(r));
    s.header.LastChangeDate = model::dayNumber(2026, 12, 15);
    s.baseSettings.NoSaveBackup = 1;
    s.programSettings.BaseExtensionDot = ".kvr";
    if (adjust) adjust(s);
    ASSERT_TRUE(model::SaveDatabase(s, basePath, 2));
  }

  model::Session& session() { return *program; }
  platform::WindowRegistry& windows() { return platform::windowsOf(*program); }
  platform::Form* mainWindow() { return windows().find("A_KVERON"); }

  // The program's start through its start-up window with commandLine as its command line,
  // until the main window shows and, when a base is expected, that base is open.
  void startProgramWith(const std::string& commandLine, bool baseExpected) {
    endProgram();
    program = std::make_unique<model::Session>(model::Paths(root), programDialogs, [] { return kDisplayNow; });
    shell::registerWindows(windows());
    program->shellState.CommandLine = commandLine;
    platform::Form* splash = windows().load("BLOK1");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    waitFor([&] {
      return (!baseExpected || !program->storage.paths.BaseName.empty()) && mainWindow() && mainWindow()->isVisible();
    });
    runEvents(50);
  }
  // The program's start on the base, as its command line names it.
  void startOnBase() {
    startProgramWith(basePath, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(program->storage.paths.BaseName.empty()) << "the base did not open";
  }
  void endProgram() {
    if (!program) return;
    windows().unloadAll();
    runEvents(50);
    program.reset();
    // Nothing of the program outlives it into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
      ADD_FAILURE() << "a window outlives the program: " << w->metaObject()->className();
  }

  // A window of the program shown as its command shows it: true once it is framed, placed
  // and the active window.
  bool showWindow(const char* className) {
    platform::Form* f = windows().load(className);
    if (f == nullptr) return false;
    f->Show();
    settle(*f);
    return waitFor([&] { return f->isActiveWindow(); });
  }

  // Lets the window manager frame and place a window: framed, and its place unchanged for a
  // while.
  static void settle(QWidget& w) {
    waitFor([&] { return framed(w); }, 2000);
    QRect last = w.frameGeometry();
    QElapsedTimer still, all;
    still.start();
    all.start();
    while (still.elapsed() < 80 && all.elapsed() < 500) {
      runEvents(20);
      if (w.frameGeometry() != last) {
        last = w.frameGeometry();
        still.restart();
      }
    }
  }
  // The window with its frame lies on the screen.
  static bool onScreen(const QWidget& w) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return framed(w) && screen.contains(w.frameGeometry());
  }
};

}  // namespace display_test
