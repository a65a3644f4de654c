/*
 * Finds and runs other programs, and opens files with the desktop's own. run stays until the
 * program ends or its time is up, pumping events between short waits; start and
 * openWithDesktopProgram launch a detached process and report only whether it started. Before
 * opening a file, the desktop is asked for its type and default program, so a file with no program
 * for it gives false.
 */
#include "platform/outside_programs.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

std::optional<std::string> QtProgramRunner::findProgram(const std::string& name) const {
  const QString found = QStandardPaths::findExecutable(QString::fromStdString(name));
  if (found.isEmpty()) return std::nullopt;
  return found.toStdString();
}

model::ProcessOutcome QtProgramRunner::run(const std::string& program, const std::vector<std::string>& arguments,
                                           std::chrono::milliseconds timeout) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(QString::fromStdString(program), args);
  if (!p.waitForStarted(10000)) return {};
  QElapsedTimer clock;
  clock.start();
  // Short waits with the windows' events in between, so the program stays responsive.
  while (!p.waitForFinished(50)) {
    // The wait also returns false for a process that has already ended, so the state decides
    // whether to go on.
    if (p.state() == QProcess::NotRunning) break;
    // The limit counts from the start of the program and is checked between waits, so the kill can
    // come a little after it.
    if (clock.elapsed() > timeout.count()) {
      p.kill();
      p.waitForFinished(1000);
      return {true, true, -1};
    }
    pump_.pump();
  }
  // A crash has no exit code of its own and gives -1.
  return {true, false, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1};
}

bool QtProgramRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

namespace {

// The first line a short query program prints; empty when it prints nothing or cannot run.
QString queryLine(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(program, arguments);
  // Only a crash or a wait that runs out counts as failure; a nonzero exit code still yields the
  // printed line.
  const bool ran = p.waitForStarted(5000) && p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit;
  if (!ran) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
}

}  // namespace

bool openWithDesktopProgram(const QString& path) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return false;
  const QString types = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (!types.isEmpty()) {
    const QString type = queryLine(types, {QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (!type.isEmpty()) {
      // Refuses only when the type is known and has no default program; without xdg-mime or an
      // answer on the type, xdg-open is tried anyway.
      if (queryLine(types, {QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty()) return false;
    }
  }
  return QProcess::startDetached(opener, {path});
}

bool DesktopOpener::open(const std::string& path) { return openWithDesktopProgram(QString::fromStdString(path)); }

}  // namespace platform
