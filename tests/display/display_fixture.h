#pragma once
// The program as it runs on a real X display under a window manager: a fresh root, a small
// base, the start-up window and the main window, and waits for the window manager.
// A test waits for what it needs (a window shown, framed, active, the focus given, a file
// written) and never for a fixed time: on a loaded machine the window manager and the X server
// answer late, and a wait's limit is one that only a hang reaches.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/base_file.h"
#include "model/base_fixture.h"
#include "model/session.h"
#include "platform/form.h"
#include "shell/forms/window_catalogue.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

#include <xcb/xcb.h>

namespace display_test {

inline const model::LocalDateTime kDisplayNow{2026, 12, 15, 10, 0, 0};

// The limit of every wait: what a test waits for comes long before it, however loaded the
// machine, unless the program hangs.
inline constexpr int kHangLimit = 60000;

// Runs the events there are: those posted, and those the X server sent before now (a round
// trip to the server brings them in).
inline void runPendingEvents() {
  QGuiApplication::sync();
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Runs the events until the condition holds; false when it did not within the limit.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = kHangLimit) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() >= milliseconds) return done();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!done()) QThread::msleep(2);  // the poll's pace, not a wait for anything
  }
  return true;
}

// What get() gives once it gives expected, or what it gives when the wait ended: for a value
// the program sets once the events of a key, a click or a window have run.
template <typename Get, typename T>
auto soon(const Get& get, const T& expected) -> decltype(get()) {
  waitFor([&] { return get() == expected; });
  return get();
}
#define EXPECT_EQ_SOON(value, expected) EXPECT_EQ(::display_test::soon([&] { return (value); }, (expected)), (expected))
#define ASSERT_EQ_SOON(value, expected) ASSERT_EQ(::display_test::soon([&] { return (value); }, (expected)), (expected))

// True once the widget takes the keys: its window is the active one and it has the focus.
inline bool takesKeys(const QWidget& w) { return w.isVisible() && w.window()->isActiveWindow() && w.hasFocus(); }
// Which window is active and which widget has the focus, for a test's message.
inline std::string whereTheKeysGo() {
  const auto named = [](const QWidget* w) -> std::string {
    if (w == nullptr) return "none";
    return std::string(w->metaObject()->className()) +
           (w->objectName().isEmpty() ? "" : " " + w->objectName().toStdString());
  };
  return "the active window: " + named(QApplication::activeWindow()) +
         ", the focus: " + named(QApplication::focusWidget());
}

// Waits until the window manager has handled every request made before (the windows mapped,
// moved, raised): it handles them in turn, so its answer to a request of the frame extents of a
// window of our own, which it gives by setting a property, comes after them. Then runs the
// events its work sent. False when it did not answer within the limit.
inline bool windowManagerCaughtUp() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* c = x11->connection();
  const auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
  };
  static const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
  static const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
  static const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // An unmapped window that lives as long as the connection.
  static const xcb_window_t probe = [&] {
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    return w;
  }();
  xcb_delete_property(c, probe, extents);
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = probe;
  ask.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);
  const bool answered = waitFor([&] {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool set = r != nullptr && r->value_len == 4;
    std::free(r);
    return set;
  });
  runPendingEvents();
  return answered;
}

// True once the keys the X server takes now go to the widget: the window manager has handled
// every request made before (a window activated on the way, another raised), the widget has the
// focus of its active window, and the server's input focus is that window. Qt learns of a change
// of the input focus only from the server's events: between them it may still call a window
// active that no longer takes the keys.
inline bool keysGoTo(const QWidget& w) {
  if (!windowManagerCaughtUp() || !takesKeys(w)) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* c = x11->connection();
  xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const xcb_window_t focus = r != nullptr ? r->focus : xcb_window_t{XCB_NONE};
  std::free(r);
  return focus == static_cast<xcb_window_t>(w.window()->winId());
}

// Runs xdotool on the program's display and waits for it to end (when it hangs, it is ended,
// and the test fails); then runs the events its keys and clicks sent.
inline void xdo(const QStringList& args) {
  QProcess x;
  x.start(QStringLiteral("xdotool"), args);
  ASSERT_TRUE(x.waitForStarted(kHangLimit));
  const bool ended = waitFor([&] { return x.state() == QProcess::NotRunning; });
  if (!ended) {
    x.kill();
    x.waitForFinished(1000);
  }
  ASSERT_TRUE(ended) << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << " did not end";
  ASSERT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
  runPendingEvents();
}

// True once the window manager has put its frame around the window.
inline bool framed(const QWidget& w) { return w.frameGeometry() != w.geometry(); }
// True once a shown window is on the screen: framed, or, with no frame of the window manager's,
// exposed.
inline bool upOnTheScreen(const QWidget& w) {
  return framed(w) || (w.windowHandle() != nullptr && w.windowHandle()->isExposed());
}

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
      ready = windowManagerCaughtUp() && waitFor([&] { return upOnTheScreen(probe); }) && windowManagerCaughtUp() &&
              framed(probe);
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
    if (mainWindow() != nullptr && mainWindow()->isVisible()) settle(*mainWindow());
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
    runPendingEvents();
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

  // Lets the window manager frame and place a shown window: the window is on the screen (framed,
  // or exposed when it has no frame), the window manager has done what it was asked (placed,
  // moved, raised it), and the place the program then heard of holds after another such turn.
  static void settle(QWidget& w) {
    EXPECT_TRUE(waitFor([&] { return !w.isVisible() || upOnTheScreen(w); }))
        << w.metaObject()->className() << " did not come up on the screen";
    for (int turn = 0; turn < 20; ++turn) {
      const QRect before = w.frameGeometry();
      if (!windowManagerCaughtUp()) {
        ADD_FAILURE() << "the window manager does not answer";
        return;
      }
      if (w.frameGeometry() == before) return;
    }
  }
  // The window with its frame lies on the screen.
  static bool onScreen(const QWidget& w) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return framed(w) && screen.contains(w.frameGeometry());
  }
};

}  // namespace display_test
