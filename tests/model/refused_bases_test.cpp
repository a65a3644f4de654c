// Paths the loading refuses before anything is read or restored: a file this user may not
// read, a folder named like a base, and a header that asks for more memory than its file can
// fill, which is a damaged base read in little memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "loading_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"

namespace {

using namespace loading_fixture;

const char* const kNoAutosave =
    "!!! Отсутствует файл автоматического восстановления !!! Воспользуйтесь восстановлением c резервных копий";

std::string fixture(const std::string& name) { return std::string(VORTELA_TEST_DATA) + "/" + name; }

// What work returns, computed in a child process prepared by setUp (its rights, its memory);
// "exit <n>" or "signal <n>" when the child did not end normally.
std::string inChild(const std::function<void()>& setUp, const std::function<std::string()>& work) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(out[0]);
    setUp();
    const std::string result = work();
    const bool written = ::write(out[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(written ? 0 : 1);
  }
  ::close(out[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return "exit " + std::to_string(WEXITSTATUS(status));
  return result;
}

// The messages of an opening, one a line, and whether the recovery window was asked for.
std::string opening(const TempDir& dir, const std::string& path) {
  Workstation w(dir);
  w.open(path);
  std::string shown;
  for (const std::string& text : w.dialogs.texts()) shown += text + "\n";
  return shown + (w.hooks.called("recoveryNeeded") ? "recovery offered" : "no recovery");
}

TEST_F(LoadingTest, ABaseThisUserMayNotReadIsNotOfferedForRecovery) {
  writeBase(basePath, kToday);
  const std::string bytes = readBytes(basePath);
  fs::permissions(basePath, fs::perms::none);
  // Run as an ordinary user: root reads every file.
  const std::string result = inChild(
      [&] {
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
          if (e.is_directory()) fs::permissions(e.path(), fs::perms::all);
        fs::permissions(dir.path(), fs::perms::all);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(9);
      },
      [&] { return opening(dir, basePath); });
  EXPECT_EQ(result, "нет доступа к файлу базы " + basePath + " (чтение запрещено)\nno recovery");
  fs::permissions(basePath, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readBytes(basePath), bytes);
  EXPECT_FALSE(fs::exists(stem("_av.kvr")));
}

TEST_F(LoadingTest, AFolderNamedLikeABaseIsNamedAndNothingOpens) {
  writeBase(basePath, kToday);
  const std::string named = folder + "/vortela dir.kvr";
  fs::create_directories(named);
  Workstation w(dir);
  w.open(basePath);
  ASSERT_EQ(w.base().RecordCount, 3);
  w.dialogs.shown.clear();
  const std::string told = named + " - это папка, а не файл базы данных";

  w.open(named);
  EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{told});
  EXPECT_FALSE(w.hooks.called("recoveryNeeded"));
  EXPECT_EQ(w.s->storage.paths.BasePath, basePath);  // the open base stays open
  EXPECT_EQ(w.base().RecordCount, 3);

  w.dialogs.shown.clear();
  w.dialogs.files.push_back({named, 1});
  EXPECT_FALSE(OpenOrUpdateDialog(*w.s, {}));
  EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{told});
}

TEST_F(LoadingTest, AHeaderClaimingAHugeReserveIsADamagedBaseReadInLittleMemory) {
  // The fixture of three records, its header's record reserve made 100 million.
  fs::copy_file(fixture("huge_record_reserve.kvr"), basePath);
  ASSERT_LT(fs::file_size(basePath), 4096u);
  const std::string result = inChild(
      [] {
        // The address space may grow by 100 MB at most.
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{100} << 20);
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_AS, &r) != 0) _exit(9);
      },
      [&] {
        base_fixture::TestSession t;
        ReadDatabase(t.session, basePath);
        const bool refused = t.session.storage.ReadFailed == 1 && t.session.base.RecordCapacity < 1000;
        return std::string(refused ? "refused\n" : "read\n") + opening(dir, basePath);
      });
  EXPECT_EQ(result, std::string("refused\n") + kNoAutosave + "\nrecovery offered");
}

TEST(BaseReserves, TheReservesAUserSetsOnASmallBaseAreRead) {
  TempDir dir;
  const std::string path = dir.file("reserve.kvr");
  std::string bytes = readBytes(fixture("base_v171.kvr"));
  const std::string head = "171,3,,3,100,";
  ASSERT_EQ(bytes.rfind(head, 0), 0u);
  writeBytes(path, "171,3,,3,200000," + bytes.substr(head.size()));
  base_fixture::TestSession t;
  ReadDatabase(t.session, path);
  EXPECT_EQ(t.session.storage.ReadFailed, 0);
  EXPECT_EQ(t.session.base.RecordCapacity, 200003);
}

}  // namespace
