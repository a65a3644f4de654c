#include "platform/outside_programs.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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
    if (p.state() == QProcess::NotRunning) break;
    if (clock.elapsed() > timeout.count()) {
      p.kill();
      p.waitForFinished(1000);
      return {true, true, -1};
    }
    pump_.pump();
  }
  return {true, false, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1};
}

bool QtProgramRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args);
}

bool DesktopOpener::open(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace platform
