// The program as a user runs it: the binary started on a base named on its command line,
// without a display, then asked to end the way the desktop asks it (SIGTERM).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "model/base_companions.h"
#include "model/base_file.h"
#include "model/base_fixture.h"
#include "model/clock.h"
#include "model/exit_copies.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::filesUnder;
using testing_support::readBytes;
using testing_support::TempDir;

bool within(const std::string& path, const fs::path& folder) {
  const std::string f = folder.string() + "/";
  return path.compare(0, f.size(), f) == 0 || path == folder.string();
}

// Starts the program in its own folder with the environment of a fresh user.
pid_t startProgram(const TempDir& dir, const std::string& argument) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const std::string home = dir.file("home");
  ::chdir(dir.file("work").c_str());
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", dir.file("runtime").c_str(), 1);
  ::setenv("VORTELA_ROOT", dir.file("root").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::execl(VORTELA_PROGRAM, VORTELA_PROGRAM, argument.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

// Waits for the program to end; its exit status, or -1 after the time allowed.
int waitForEnd(pid_t pid, std::chrono::seconds allowed) {
  const auto end = std::chrono::steady_clock::now() + allowed;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

bool waitFor(const std::string& path, std::chrono::seconds allowed) {
  const auto end = std::chrono::steady_clock::now() + allowed;
  while (std::chrono::steady_clock::now() < end) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(Program, OpensTheBaseOfItsCommandLineAndEndsWithTheDatedCopy) {
  TempDir dir;
  for (const char* f : {"home", "work", "runtime", "Data"}) fs::create_directories(dir.file(f));
  const model::Paths paths(dir.file("root"));
  fs::create_directories(paths.programFolder());
  {
    model::Session s{paths};
    s.programSettings.ExitCopyOn = 1;
    s.programSettings.BackupFolder = paths.copyBaseFolder();
    model::SaveProgramIni(s);
  }
  const std::string base = dir.file("Data") + "/clinic.kvr";
  const model::LocalDateTime now = model::systemNow();
  // Changed today: the opening folds nothing into it.
  base_fixture::smallBase(2, 2, 1)
      .names({"Первый", "Второй"})
      .write(base, paths, model::systemNow, [&](model::Session& s) {
        s.header.LastChangeDate = model::dayNumber(now.year, now.month, now.day);
        s.baseSettings.NoSaveBackup = 1;
      });
  ASSERT_FALSE(HasFatalFailure());
  const std::string bytes = readBytes(base);
  const std::set<std::string> before = filesUnder(dir.path());

  const pid_t pid = startProgram(dir, "\"" + base + "\"");
  ASSERT_GT(pid, 0);
  // The opening has begun once the base's folders are there; the end request is taken up
  // once it has finished.
  const bool opened = waitFor(dir.file("Data") + "/XLS", std::chrono::seconds(30));
  ::kill(pid, SIGTERM);
  const int status = waitForEnd(pid, std::chrono::seconds(30));
  ASSERT_TRUE(opened);
  EXPECT_EQ(status, 0);

  model::Session named{paths};
  named.storage.paths.BackupFolder = paths.copyBaseFolder();
  named.storage.paths.BaseName = "clinic";
  named.programSettings.BaseExtension = "kvr";
  const std::string copy = model::datedExitCopyPath(named, model::dayNumber(now.year, now.month, now.day));
  EXPECT_TRUE(fs::exists(copy)) << copy;
  EXPECT_EQ(readBytes(base), bytes);
  for (const std::string& f : filesUnder(dir.path())) {
    if (before.count(f) != 0) continue;
    EXPECT_TRUE(within(f, paths.root()) || within(f, dir.file("Data"))) << "written outside: " << f;
  }
}

}  // namespace
