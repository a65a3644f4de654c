// Other programs run with an argument list and a time limit, the windows' events going on.
#include "platform/outside_programs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <functional>

namespace outside_programs_test {

using namespace std::chrono_literals;

TEST(QtProgramRunnerTest, RunsAProgramToItsEndWithinItsTimeLimit) {
  platform::CountingPump pump;
  platform::QtProgramRunner runner(pump);
  const auto truth = runner.findProgram("true");
  const auto sleeper = runner.findProgram("sleep");
  ASSERT_TRUE(truth && sleeper);
  EXPECT_FALSE(runner.findProgram("no-such-program-here"));
  EXPECT_EQ(runner.run(*truth, {}, 10s).exitCode, 0);
  const auto falsity = runner.findProgram("false");
  ASSERT_TRUE(falsity);
  EXPECT_EQ(runner.run(*falsity, {}, 10s).exitCode, 1);
  // An argument is passed as it stands: no shell reads it.
  EXPECT_NE(runner.run(*sleeper, {"0; exit 0"}, 10s).exitCode, 0);
  const model::ProcessOutcome slow = runner.run(*sleeper, {"5"}, 200ms);
  EXPECT_TRUE(slow.started);
  EXPECT_TRUE(slow.timedOut);
  EXPECT_GT(pump.pumps, 0);
  EXPECT_FALSE(runner.run("/no/such/program", {}, 1s).started);
}

// A desktop made of stand-in xdg-open and xdg-mime scripts on PATH: xdg-open writes the file it was
// given to "opened", xdg-mime names the file's type and prints "default" as the program for it.
class StandInDesktop {
 public:
  StandInDesktop() : oldPath_(qgetenv("PATH")) { qputenv("PATH", dir_.path().toLocal8Bit()); }
  ~StandInDesktop() { qputenv("PATH", oldPath_); }
  void addOpener() { script("xdg-open", "printf '%s' \"$1\" > '" + at("opened") + "'\n"); }
  void addTypes(const QString& defaultProgram) {
    script("xdg-mime", "if [ \"$2\" = filetype ]; then echo application/vnd.ms-excel; else printf '%s\\n' '" +
                           defaultProgram + "'; fi\n");
  }
  // What xdg-open was given, waiting for it a while as it runs apart from the program.
  QString opened(int waitMs) const {
    QElapsedTimer clock;
    clock.start();
    QFile f(at("opened"));
    while (!f.exists() && clock.elapsed() < waitMs) QThread::msleep(20);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
  }
  QString at(const QString& name) const { return dir_.filePath(name); }

 private:
  void script(const QString& name, const QString& body) {
    QFile f(at(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\n" + body).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QTemporaryDir dir_;
  QByteArray oldPath_;
};

TEST(DesktopOpenerTest, OpensOnlyWhenTheDesktopHasAProgramForTheFile) {
  struct Case {
    const char* desktop;
    std::function<void(StandInDesktop&)> make;
    bool opens;
  };
  const Case cases[] = {
      {"no opener at all", [](StandInDesktop&) {}, false},
      {"an opener but no program for the type", [](StandInDesktop& d) { d.addOpener(), d.addTypes(""); }, false},
      {"a program for the type", [](StandInDesktop& d) { d.addOpener(), d.addTypes("calc.desktop"); }, true},
      {"an opener and no type list", [](StandInDesktop& d) { d.addOpener(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    StandInDesktop desktop;
    c.make(desktop);
    const QString file = desktop.at("выборка 1; exit 0.xlsx");
    EXPECT_EQ(platform::openWithDesktopProgram(file), c.opens);
    // The path reaches the opener as one argument, whatever it holds.
    EXPECT_EQ(desktop.opened(c.opens ? 5000 : 0), c.opens ? file : QString());
  }
}

}  // namespace outside_programs_test
