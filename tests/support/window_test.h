#pragma once
// The window tests offscreen. SessionWindows: the windows of a session, registered as the
// program registers them, found, loaded and opened for a test, and every one unloaded at its
// end. WindowTest: a fixture with a session of its own for them. screenshot(): a window's
// picture, kept where VORTELA_SCREENSHOTS names a folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/base.h"
#include "model/clock.h"
#include "model/session.h"
#include "platform/control_events.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "services/stat_state.h"
#include "shell/forms/window_catalogue.h"
#include "stats/stat_tables.h"
#include "support/recording_dialogs.h"
#include "support/screenshots.h"
#include "support/temp_dir.h"

namespace testing_support {

// The window as it shows, once the events waiting are handled: it must paint, and its picture
// is kept as <name>.png in the folder VORTELA_SCREENSHOTS names.
inline void screenshot(QWidget& w, const std::string& name) {
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  if (const auto path = screenshotPath(name)) { ASSERT_TRUE(shot.save(QString::fromStdString(*path))); }
}

// Runs the events until done() holds; false when it did not within a minute, which only a hang
// takes (a window manager asked to size, maximise or minimise a window does so in its own time).
inline bool eventsUntil(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > 60000) return done();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!done()) QThread::msleep(2);  // the poll's pace
  }
  return true;
}

// The windows of one session. Every window and what it left for deletion is gone after
// unloadAll() or, at the latest, the destruction of this object, so that nothing of them
// outlives the test's session.
class SessionWindows {
 public:
  explicit SessionWindows(model::Session& session) : session_(session) { shell::registerWindows(registry()); }
  ~SessionWindows() { unloadAll(); }
  SessionWindows(const SessionWindows&) = delete;
  SessionWindows& operator=(const SessionWindows&) = delete;

  platform::WindowRegistry& registry() const { return platform::windowsOf(session_); }
  void unloadAll() {
    registry().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The loaded instance of W, or nullptr.
  template <class W>
  W* find() const {
    return static_cast<W*>(registry().find(W::ClassName));
  }
  // W loaded, not shown.
  template <class W>
  W& load() {
    W& w = loaded<W>();
    QApplication::processEvents();
    return w;
  }
  // W loaded and shown.
  template <class W>
  W& show() {
    W& w = loaded<W>();
    w.Show();
    QApplication::processEvents();
    return w;
  }
  // W as the program opens the window of a form code.
  template <class W>
  W& open(int code) {
    EXPECT_TRUE(platform::ShowFormByCode(session_, code));
    QApplication::processEvents();
    return *find<W>();
  }
  // W as what the test just did opened it.
  template <class W>
  W& opened() {
    QApplication::processEvents();
    W* w = find<W>();
    EXPECT_NE(w, nullptr);
    return *w;
  }

 private:
  template <class W>
  W& loaded() {
    auto* w = static_cast<W*>(registry().load(W::ClassName));
    EXPECT_NE(w, nullptr);
    return *w;
  }

  model::Session& session_;
};

// A window test over a session of its own on an empty temporary folder: its program folder
// made, the dialogs recorded, a decimal comma, the statistical tables built and the windows
// registered; its clock stands at 16.12.2026 8:00, or at the time given, or runs as the
// system's. TearDown unloads the windows; a fixture that overrides it calls it.
struct WindowTest : ::testing::Test {
  WindowTest() : WindowTest(model::LocalDateTime{2026, 12, 16, 8, 0, 0}) {}
  explicit WindowTest(model::LocalDateTime now) : WindowTest(model::Clock([now] { return now; })) {}
  explicit WindowTest(model::Clock clock) : session(model::Paths(dir.path().string()), &dialogs, std::move(clock)) {
    dialogs.watchLocksOf(session);
    std::filesystem::create_directories(session.paths().programFolder());
    session.formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(session.statTables);
  }
  void TearDown() override { sessionWindows.unloadAll(); }

  platform::WindowRegistry& windows() { return sessionWindows.registry(); }
  template <class W>
  W* find() const {
    return sessionWindows.find<W>();
  }
  template <class W>
  W& open(int code) {
    return sessionWindows.open<W>(code);
  }
  template <class W>
  W& opened() {
    return sessionWindows.opened<W>();
  }
  // The records as the current selection, in their order.
  void select(const std::vector<int>& records) {
    model::Base& b = session.base;
    b.SelectionList(0) = static_cast<std::int32_t>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) b.SelectionList(static_cast<long>(i + 1)) = records[i];
  }
  // Every record of the base selected, in its order.
  void selectEveryRecord() {
    std::vector<int> records(static_cast<std::size_t>(session.base.RecordCount));
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = static_cast<int>(i + 1);
    select(records);
  }
  // A check box's value set without its Click, as it stands when the user's click is released;
  // then, where given, the release the window handles.
  static void tick(platform::CheckBox& box, int value) {
    platform::Silently quiet(box);
    box.setValue(value);
  }
  static void tick(platform::CheckBox& box, int value, const std::function<void()>& mouseUp) {
    tick(box, value);
    mouseUp();
  }

  TempDir dir;
  RecordingDialogs dialogs;
  model::Session session;
  SessionWindows sessionWindows{session};
};

}  // namespace testing_support
