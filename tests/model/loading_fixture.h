#pragma once
// Workstations that share one base folder: a session each over the same files, with
// recorded dialogs and load events, and a folder with a small base written on demand.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/session.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace loading_fixture {

using namespace model;
using base_fixture::num;
using base_fixture::txt;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

inline const LocalDateTime kNow{2026, 12, 15, 10, 0, 0};
inline const std::int32_t kToday = dayNumber(2026, 12, 15);

// Records the events of the loading as the windows receive them.
struct RecordingLoadHooks : LoadHooks {
  std::vector<std::string> calls;
  // The caption of the last loadTargetChanged; empty when none came.
  std::string loadTargetCaption;
  void loadStarted() override { calls.push_back("loadStarted"); }
  void baseRead(bool tableEntriesShown) override {
    calls.push_back(tableEntriesShown ? "baseRead" : "baseRead without table entries");
  }
  void loadTargetChanged(const std::string& caption) override {
    calls.push_back("loadTargetChanged");
    loadTargetCaption = caption;
  }
  void baseOpened(bool simpleMainMenu) override {
    calls.push_back(simpleMainMenu ? "baseOpened simple" : "baseOpened");
  }
  void recoveryNeeded() override { calls.push_back("recoveryNeeded"); }
  void passwordRequested() override { calls.push_back("passwordRequested"); }
  void passwordAccepted() override { calls.push_back("passwordAccepted"); }
  void passwordTimedOut() override { calls.push_back("passwordTimedOut"); }
  void openCommandStarted() override { calls.push_back("openCommandStarted"); }
  void LoadDocumentTable(Session&) override { calls.push_back("LoadDocumentTable"); }
  bool called(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
};

// True when another program could take the lock of the base at once.
inline bool baseLockFree(const std::string& lockPath) {
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  const bool taken = ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
  ::close(fd);
  return taken;
}

// One workstation: its own session over the shared folder.
struct Workstation {
  RecordingDialogs dialogs;
  RecordingLoadHooks hooks;
  std::unique_ptr<Session> s;
  explicit Workstation(const TempDir& root) {
    s = std::make_unique<Session>(Paths(root.path().string()), &dialogs, [] { return kNow; });
    dialogs.watchLocksOf(*s);
    s->setLoadHooks(&hooks);
    s->programSettings.BaseExtension = "kvr";
    s->programSettings.BaseExtensionDot = ".kvr";
    s->programSettings.ComputerNumber = 3;
  }
  void open(const std::string& path) {
    s->storage.paths.BasePath = path;
    OpenDatabase(*s);
  }
  Base& base() { return s->base; }
};

struct LoadingTest : ::testing::Test, testing_support::BaseFolder {
  std::int16_t journalCopy = 0;
  // Settings of the base written next, besides its records.
  std::function<void(Session&)> settings;

  // A base of three named records whose first parameter holds 10, 20, 30.
  void writeBase(const std::string& path, std::int32_t lastChange, const std::string& password = {},
                 double first = 10) {
    base_fixture::smallBase(3, 2, 2)
        .param(1, "Сумма", ParamType::Number)
        .param(2, "Приём", ParamType::Quality)
        .stateNames(2, {"Приём [1500]", "Осмотр"})
        .names({"Имя1", "Имя2", "Имя3"})
        .numbers(1, {first, first * 2, first * 3})
        .write(
            path, Paths("/nonexistent-root"), [] { return kNow; },
            [&](Session& s) {
              s.header.LastChangeDate = lastChange;
              s.header.JournalCopyOn = journalCopy;
              s.baseSettings.BasePasswordCode = password;
              s.baseSettings.NoSaveBackup = 1;
              if (settings) settings(s);
            });
  }
  // A base file whose trailer does not match its records.
  void damage(const std::string& path) {
    std::string bytes = readBytes(path);
    const std::size_t end = bytes.find_last_not_of("\r\n");
    const std::size_t start = bytes.find_last_of("\r\n", end);
    bytes.replace(start + 1, end - start, "7");
    writeBytes(path, bytes);
  }
  // The base as a fresh session reads it from the disk.
  std::int32_t lastChangeOnDisk(const std::string& path) {
    base_fixture::TestSession t;
    ReadDatabase(t.session, path);
    return t.session.header.LastChangeDate;
  }
  std::string stem(const std::string& suffix) { return folder + "/clinic" + suffix; }
};

}  // namespace loading_fixture
