// The program itself, started on a base by a user who has never run it: the first run asks
// nothing but tells the user it creates the program folder. Asked to end while that message
// waits (SIGTERM, the way the desktop asks), the program ends as its Exit command does: no
// folder, no fold of the base's journal, no copy.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <set>
#include <string>

#include "model/base_fixture.h"
#include "model/clock.h"
#include "model/session.h"
#include "platform/qt_dialogs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::filesUnder;
using testing_support::readBytes;
using testing_support::TempDir;

// Waits until a window of the process with the caption shows on the display; false when none
// has shown within a minute.
bool windowOfProcessShows(qint64 pid, const QString& caption) {
  QProcess search;
  search.start(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                QStringLiteral("--name"), QLatin1Char('^') + caption + QLatin1Char('$')});
  if (!search.waitForFinished(60000)) {
    search.kill();
    search.waitForFinished();
    return false;
  }
  return search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0;
}

TEST(ProgramFirstRun, AskedToEndDuringItsMessageItWritesNothing) {
  TempDir dir;
  for (const char* f : {"home", "work", "runtime", "Data"}) fs::create_directories(dir.file(f));
  const model::Paths paths(dir.file("root"));
  const std::string base = dir.file("Data") + "/clinic.kvr";
  // Last changed long ago: opening it would fold its journal into it and save it.
  base_fixture::smallBase(2, 2, 1)
      .names({"Первый", "Второй"})
      .write(base, paths, model::systemNow,
             [](model::Session& s) { s.header.LastChangeDate = model::dayNumber(2020, 1, 10); });
  ASSERT_FALSE(HasFatalFailure());
  const std::set<std::string> beside = filesUnder(dir.file("Data"));
  const std::string bytes = readBytes(base);

  // The environment of a fresh user, on this display.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString home = QString::fromStdString(dir.file("home"));
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(dir.file("runtime")));
  environment.insert(QStringLiteral("VORTELA_ROOT"), QString::fromStdString(paths.root()));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(QString::fromStdString(dir.file("work")));
  program.start(QStringLiteral(VORTELA_PROGRAM), {QString::fromStdString(base)});
  ASSERT_TRUE(program.waitForStarted());

  const bool shown = windowOfProcessShows(program.processId(), QString::fromUtf8(platform::kMessageCaption));
  program.terminate();
  const bool ended = program.waitForFinished(30000);
  ASSERT_TRUE(shown) << "the first-run message did not show";
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(readBytes(base), bytes);
  EXPECT_EQ(filesUnder(dir.file("Data")), beside);
  EXPECT_FALSE(fs::exists(paths.root()));
}

}  // namespace
