// No workstation waits for another's user: whatever a workstation finds while it holds the
// base's lock is told once the lock is released, so another program meanwhile appends,
// allocates and opens the base.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loading_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/event_pump.h"
#include "model/journal.h"

namespace {

using namespace loading_fixture;

const char* const kReload = "ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ";
const char* const kCannotRead = "НЕ МОГУ СЧИТАТЬ ФАЙЛ ОБНОВЛЕНИЙ ОСН БАЗЫ";

bool saveInFull(Workstation& w, const std::string& path) {
  w.s->baseSettings.NoSaveBackup = 1;
  return SaveDatabase(*w.s, path, 1);
}

class BaseLock : public LoadingTest {
 protected:
  // Every message of w checks, as it is shown, that the lock is free for the others.
  void probeAtEachMessage(Workstation& w) {
    w.dialogs.onMessage = [this](const std::string& text) {
      freeAtMessage.push_back(baseLockFree(stem(".lck")) ? text : "held: " + text);
    };
  }
  std::vector<std::string> freeAtMessage;
};

TEST_F(BaseLock, WhatIsFoundUnderTheLockIsToldAfterItsRelease) {
  struct Case {
    const char* name;
    // What workstation b does after a saved the base in full; false when it was refused.
    std::function<bool(Workstation& b)> act;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"the journal's replay", [](Workstation& b) { return replayJournal(*b.s) == ReplayResult::Applied; }, kReload},
      {"an append", [](Workstation& b) { return AppendChange(*b.s, "1,1,5"); }, kReload},
      {"a record number", [](Workstation& b) { return AllocateRecordNumber(*b.s); }, kReload},
      {"a full save", [this](Workstation& b) { return saveInFull(b, basePath); }, kReload},
      {"a settings save", [](Workstation& b) { return SaveDatabase(*b.s, b.s->storage.paths.BasePath, 0); }, kReload},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBase(basePath, kToday);
    Workstation a(dir), b(dir);
    a.open(basePath);
    b.open(basePath);
    ASSERT_TRUE(saveInFull(a, basePath));
    b.dialogs.shown.clear();
    freeAtMessage.clear();
    probeAtEachMessage(b);
    EXPECT_FALSE(c.act(b));
    EXPECT_EQ(freeAtMessage, std::vector<std::string>{c.told});
  }
}

TEST_F(BaseLock, ALoadTellsWhatItReadUnderTheLockAfterItsRelease) {
  // A base written by a newer program, and one whose date lies after today's.
  writeBase(basePath, kToday + 3);
  Workstation w(dir);
  probeAtEachMessage(w);
  w.open(basePath);
  ASSERT_FALSE(freeAtMessage.empty());
  for (const std::string& text : freeAtMessage) EXPECT_EQ(text.rfind("held: ", 0), std::string::npos) << text;
}

// Workstation B runs in a process of its own and shows its message until this test ends it;
// this test's process is workstation A and a program started meanwhile.
TEST_F(BaseLock, WhileAnotherProgramShowsItsMessageThisOneWritesAndOpensTheBase) {
  writeBase(basePath, kToday);
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(toChild[1]);
    ::close(fromChild[0]);
    Workstation b(dir);
    b.open(basePath);
    char c = 0;
    if (::write(fromChild[1], "o", 1) != 1) _exit(1);  // opened
    if (::read(toChild[0], &c, 1) != 1) _exit(1);      // A saved in full
    bool told = false;
    b.dialogs.onMessage = [&](const std::string& text) {
      told = told || text == kReload;
      // The message stands until the test closes its end of the pipe.
      if (::write(fromChild[1], "m", 1) != 1) _exit(1);
      while (::read(toChild[0], &c, 1) > 0) {}
    };
    replayJournal(*b.s);
    _exit(told ? 0 : 2);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  struct Child {
    pid_t pid;
    int& pipeEnd;
    ~Child() {
      if (pipeEnd >= 0) ::close(pipeEnd);
      pipeEnd = -1;
      if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
  };
  SleepingPump pump;
  Workstation a(dir);
  a.s->setEventPump(&pump);
  a.s->journal.lockRetry = std::chrono::milliseconds(5);
  char c = 0;
  ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
  a.open(basePath);
  ASSERT_TRUE(saveInFull(a, basePath));
  ASSERT_EQ(::write(toChild[1], "s", 1), 1);
  int status = 0;
  {
    Child child{pid, toChild[1]};
    ASSERT_EQ(::read(fromChild[0], &c, 1), 1);  // B's message stands now
    EXPECT_TRUE(baseLockFree(stem(".lck")));
    // A's typed value is written at once, not after the wait for the lock.
    a.s->journal.lockTimeout = std::chrono::milliseconds(1000);
    EXPECT_TRUE(AppendChange(*a.s, "1,1,77"));
    EXPECT_TRUE(a.dialogs.shown.empty());
    // A program started meanwhile opens the base, with A's value in it.
    Workstation started(dir);
    started.s->setEventPump(&pump);
    started.s->journal.lockTimeout = std::chrono::milliseconds(1000);
    started.open(basePath);
    EXPECT_EQ(numericValue(started.s->storage.BaseOpenForSave), 1);
    EXPECT_EQ(started.base().ValueTable(1, 1).asNumber(), 77);
    EXPECT_TRUE(started.dialogs.shown.empty());
    ::close(toChild[1]);
    toChild[1] = -1;
    child.pid = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  }
  ::close(fromChild[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The lock of the base held by another program for as long as the test wants.
class HeldByAnother {
 public:
  explicit HeldByAnother(const std::string& lockPath)
      : fd_(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
  }
  ~HeldByAnother() { release(); }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

// What the main window is told of a wait for the base.
struct WaitShown : ShellHooks {
  std::vector<std::string> waits;
  int ended = 0;
  void baseLockWait(const std::string& what, int seconds) override {
    waits.push_back(what + " " + std::to_string(seconds));
  }
  void baseLockWaitEnded() override { ++ended; }
};

TEST_F(BaseLock, AWaitForTheBaseIsShownAndItsEndNamesWhatWasRefused) {
  struct Case {
    const char* waiting;
    std::function<void(Workstation&)> act;
    const char* refused;
  };
  const std::vector<Case> cases = {
      {"изменение", [](Workstation& w) { EXPECT_FALSE(AppendChange(*w.s, "1,1,5")); }, "изменение НЕ ЗАПИСАНО"},
      {"новая запись", [](Workstation& w) { EXPECT_FALSE(AllocateRecordNumber(*w.s)); }, "новая запись НЕ ЗАПИСАНА"},
      {"сохранение базы", [this](Workstation& w) { EXPECT_FALSE(saveInFull(w, basePath)); }, "база НЕ СОХРАНЕНА"},
      {"чтение изменений других программ", [](Workstation& w) { replayJournal(*w.s); },
       "изменения других программ НЕ СЧИТАНЫ"},
      {"открытие базы", [this](Workstation& w) { w.open(basePath); }, "база НЕ ОТКРЫТА"},
  };
  writeBase(basePath, kToday);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waiting);
    Workstation w(dir);
    w.open(basePath);
    ASSERT_TRUE(w.dialogs.shown.empty());
    SleepingPump pump;
    WaitShown shown;
    w.s->setEventPump(&pump);
    w.s->setShellHooks(&shown);
    w.s->journal.lockTimeout = std::chrono::milliseconds(1000);
    w.s->journal.lockRetry = std::chrono::milliseconds(20);
    HeldByAnother other(stem(".lck"));
    ASSERT_TRUE(other.held());
    c.act(w);
    ASSERT_FALSE(shown.waits.empty());
    EXPECT_EQ(shown.waits.front(), std::string(c.waiting) + " 0");
    EXPECT_EQ(shown.ended, 1);
    EXPECT_EQ(w.dialogs.texts(),
              std::vector<std::string>{std::string("ЖУРНАЛ ИЗМЕНЕНИЙ БАЗЫ ЗАНЯТ другой программой более 1 секунд - ") +
                                       c.refused});
  }
}

TEST_F(BaseLock, AWaitThatEndsInTimeWritesTheChangeAndEndsItsNote) {
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.open(basePath);
  WaitShown shown;
  w.s->setShellHooks(&shown);
  auto other = std::make_unique<HeldByAnother>(stem(".lck"));
  ASSERT_TRUE(other->held());
  // The other program releases the base while this one waits.
  struct ReleasingPump : EventPump {
    std::unique_ptr<HeldByAnother>& other;
    explicit ReleasingPump(std::unique_ptr<HeldByAnother>& o) : other(o) {}
    void pause(std::chrono::milliseconds) override { other.reset(); }
  } pump(other);
  w.s->setEventPump(&pump);
  EXPECT_TRUE(AppendChange(*w.s, "1,1,5"));
  EXPECT_EQ(shown.waits, std::vector<std::string>{"изменение 0"});
  EXPECT_EQ(shown.ended, 1);
  EXPECT_TRUE(w.dialogs.shown.empty());
}

}  // namespace
