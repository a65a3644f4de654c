/*
 * Runs the event loop in short slices so that waits keep the windows responsive, and starts
 * outside programs. The model's pause and waitUntil both go through sleep, so a pump that
 * overrides sleep changes them too.
 */
#include "platform/event_pump.h"

#include "platform/outside_programs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace platform {

void QtEventPump::pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

void QtEventPump::sleep(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const auto left = ms - t.elapsed();
    if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
  }
}

// Time is counted in steps asked for, not by the clock, so the wait also ends when sleep returns
// at once. With timeoutMs 120 and stepMs 50, done is tried at 0, 50, 100 and 150.
bool waitUntil(QtEventPump& pump, const std::function<bool()>& done, int timeoutMs, int stepMs) {
  for (int waited = 0;; waited += stepMs) {
    if (done()) return true;
    if (waited >= timeoutMs) return false;
    pump.sleep(stepMs);
  }
}

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

bool ProcessRunner::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

// Starting and finishing each get the full timeoutMs. A crash gives -1 too.
int ProcessRunner::run(const QString& program, const QStringList& arguments, int timeoutMs) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForStarted(timeoutMs)) return -1;
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(1000);
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool ProcessRunner::openWithDefault(const QString& path) { return openWithDesktopProgram(path); }

}  // namespace platform
