/*
 * Tests the copies made of a base file: backup copies on saving, dated and undated copies at exit,
 * a start copy after loading, and the steps that end the program. A fixture puts a small base, its
 * journal and a copies folder on the disk and fixes the clock, so that file names can be
 * predicted. Each test then changes settings or data in the session, calls one operation and
 * compares the files, the dialogs shown and the flags left behind. The last tests record the order
 * of unloading windows and quitting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base_fixture.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_companions.h"
#include "model/exit_copies.h"

using namespace model;
using namespace base_fixture;

namespace {

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// A base "clinic.kvr" of four records on the disk, with a journal line, its copies folder
// COPY_BASE and the clock at 14.12.2026 9:05:30.
class CopiesFixture : public ::testing::Test {
 protected:
  // The order matters: the base is allocated and filled, then the paths and the clock are set, and
  // SaveDatabase comes after them because it needs the path to write to. The journal is written
  // last, so that the first save cannot change the bytes the tests compare.
  CopiesFixture() {
    Session& s = t.session;
    allocate(s, 4, 2, 2);
    for (int r = 1; r <= 4; ++r) s.base.ValueTable(0, r) = txt("Пациент " + std::to_string(r));
    testing_support::setBasePaths(s, dir.path().string());
    BasePaths& p = s.storage.paths;
    p.BackupFolder = copies;
    std::filesystem::create_directory(copies);
    s.setClock([] { return LocalDateTime{2026, 12, 14, 9, 5, 30}; });
    s.baseSettings.NoSaveBackup = 1;  // the base file is written without copies
    EXPECT_TRUE(SaveDatabase(s, p.BasePath, 0));
    // Copies are allowed again from here on, so a test that wants none must switch them off
    // itself.
    s.baseSettings.NoSaveBackup = 0;
    writeBytes(journal(), "2,1,\"x\"\r\n");
  }

  Session& session() { return t.session; }
  const BasePaths& paths() { return t.session.storage.paths; }
  std::string journal() { return dir.file("clinic.izm"); }
  std::string allocator() { return dir.file("clinic.ind"); }
  std::string inCopies(const std::string& name) { return copies + "/" + name; }
  std::vector<std::string> copyFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(copies)) names.push_back(e.path().filename().string());
    // A directory iterator gives names in no defined order, so they are sorted to compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The number of records a base file holds, as a fresh session reads it.
  std::int32_t recordsIn(const std::string& path) {
    // The file is read into a session of its own, which leaves the one under test untouched and
    // shows what is really on the disk.
    TestSession other;
    ReadDatabase(other.session, path);
    EXPECT_EQ(other.session.storage.ReadFailed, 0) << path;
    return other.session.base.RecordCount;
  }

  // Declared before "copies", whose initializer calls dir.file; members are built in the order of
  // declaration.
  TempDir dir;
  const std::string copies = dir.file("COPY_BASE");
  TestSession t;
};

TEST_F(CopiesFixture, BackupCopiesAreNamedByTheTimeStamp) {
  // The fixture makes no allocator file, so it is written here to have three files to copy.
  writeBytes(allocator(), "5\r\n");
  SaveBackup(session());
  // The stamp pads the minutes but not the hour: 9:05:30 gives "9_05_30".
  const std::string stem = "clinic-14-12-2026 9_05_30_save.";
  EXPECT_EQ(copyFiles(), (std::vector<std::string>{stem + "ind", stem + "izm", stem + "kvr"}));
  EXPECT_EQ(readBytes(inCopies(stem + "kvr")), readBytes(paths().BasePath));
  EXPECT_EQ(readBytes(inCopies(stem + "izm")), "2,1,\"x\"\r\n");
  EXPECT_EQ(readBytes(inCopies(stem + "ind")), "5\r\n");
}

TEST_F(CopiesFixture, NoBackupCopiesWhenTheyAreSwitchedOff) {
  struct Case {
    const char* what;
    std::int16_t noSaveBackup, firstLoadToday, exitInProgress;
  };
  // Each row raises one flag and sets the other two to 0, so each flag must be enough by itself to
  // stop the copies.
  for (const Case& c :
       {Case{"the base's setting", 1, 0, 0}, Case{"a folded base", 0, 1, 0}, Case{"the exit copy", 0, 0, 1}}) {
    session().baseSettings.NoSaveBackup = c.noSaveBackup;
    session().loadFlags.FirstLoadToday = c.firstLoadToday;
    session().loadFlags.ExitInProgress = c.exitInProgress;
    EXPECT_FALSE(saveBackupWanted(session())) << c.what;
    SaveBackup(session());
    EXPECT_TRUE(copyFiles().empty()) << c.what;
  }
}

TEST_F(CopiesFixture, SaveAfterDeleteAsksFirst) {
  const std::string base = readBytes(paths().BasePath);
  t.dialogs.answers = {Answer::Cancel};
  // Four records were saved; with the last one blank, a completed save leaves three in the file.
  session().base.ValueTable(0, 4) = Cell();  // the last record was deleted
  EXPECT_FALSE(SaveAfterDelete(session()));
  ASSERT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(t.dialogs.shown[0].text,
            "ПОСЛЕ УДАЛЕНИЯ ЗАПИСЕЙ ВСЕ БАЗЫ В СЕТИ ДОЛЖНЫ БЫТЬ ПЕРЕЗАГРУЖЕНЫ !!!\n\n\n Сохранить изменения?");
  EXPECT_EQ(t.dialogs.shown[0].title, "Сохранение");
  EXPECT_EQ(t.dialogs.shown[0].buttons, Buttons::OkCancel);
  // Cancel must leave the disk as it was: the base, the journal, and no copies.
  EXPECT_EQ(readBytes(paths().BasePath), base);
  EXPECT_EQ(readBytes(journal()), "2,1,\"x\"\r\n");
  EXPECT_TRUE(copyFiles().empty());

  // OK saves in full: the journal and the allocator are emptied, the backup copies made.
  writeBytes(allocator(), "5\r\n");
  t.dialogs.answers = {Answer::Ok};
  EXPECT_TRUE(SaveAfterDelete(session()));
  // The blank record at the end is not written, so 4 becomes 3.
  EXPECT_EQ(recordsIn(paths().BasePath), 3);
  EXPECT_EQ(std::filesystem::file_size(journal()), 0u);
  EXPECT_EQ(std::filesystem::file_size(allocator()), 0u);
  EXPECT_EQ(copyFiles().size(), 3u);
  EXPECT_EQ(t.dialogs.shown.size(), 2u);
}

TEST_F(CopiesFixture, SaveAfterDeleteReportsAFailedSave) {
  // Every write fails as on a full disk, which drives the save into its error path without needing
  // a real one.
  session().storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  const std::string base = readBytes(paths().BasePath);
  t.dialogs.answers = {Answer::Ok};
  EXPECT_FALSE(SaveAfterDelete(session()));
  EXPECT_EQ(t.dialogs.texts().back(), kBaseWriteErrorText);
  // A failed save must leave the old base readable and the journal filled, since the journal still
  // holds changes that the base file lacks.
  EXPECT_EQ(readBytes(paths().BasePath), base);
  EXPECT_EQ(readBytes(journal()), "2,1,\"x\"\r\n");
}

TEST_F(CopiesFixture, ExitCopiesCoverTheKeptDays) {
  // With 3 days kept and the date 14.12, the copy of 14 - 3 = 11.12 is the one removed. The copy
  // of 10.12 stays, which shows that one exact date is deleted and older files are not swept.
  session().programSettings.ExitCopyOn = 1;
  session().windowOptions.BackupKeepDays = 3;
  writeBytes(inCopies("11-12-2026-clinic_exit.kvr"), "three days old");
  writeBytes(inCopies("10-12-2026-clinic_exit.kvr"), "four days old");
  session().base.RecordCount = 5;  // a record not yet in the base file
  session().base.ValueTable(0, 5) = txt("Новый");

  EXPECT_EQ(writeExitCopies(session()), ExitCopyResult::Written);
  EXPECT_EQ(copyFiles(),
            (std::vector<std::string>{"10-12-2026-clinic_exit.kvr", "14-12-2026-clinic_exit.kvr", "clinic_exit.kvr"}));
  // Five records, although the base file holds four: the dated copy is saved from memory.
  EXPECT_EQ(recordsIn(inCopies("14-12-2026-clinic_exit.kvr")), 5);
  // The undated copy has the same bytes as today's dated one.
  EXPECT_EQ(readBytes(inCopies("clinic_exit.kvr")), readBytes(inCopies("14-12-2026-clinic_exit.kvr")));
  EXPECT_EQ(readBytes(journal()), "2,1,\"x\"\r\n");  // the journal is kept
  // ExitInProgress suppresses backup copies, so it must be lowered again or later saves would make
  // none.
  EXPECT_EQ(session().loadFlags.ExitInProgress, 0);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(CopiesFixture, TheExpiredExitCopy) {
  struct Case {
    LocalDateTime now;
    std::int16_t keepDays;
    const char* today;
    const char* expired;
  };
  session().programSettings.ExitCopyOn = 1;
  // The expired date is today less the kept days, counted over calendar limits: 3.1.2027 less 14
  // days is 20.12.2026, and 1.3.2028 less 1 day is 29.2.2028 because 2028 is a leap year.
  for (const Case& c : {Case{{2027, 1, 3, 23, 59, 0}, 14, "03-01-2027", "20-12-2026"},
                        Case{{2028, 3, 1, 8, 0, 0}, 1, "01-03-2028", "29-02-2028"},
                        // Kept at least one day: today's copy is never the expired one.
                        Case{{2026, 12, 14, 9, 0, 0}, 0, "14-12-2026", "13-12-2026"}}) {
    const std::string expired = inCopies(std::string(c.expired) + "-clinic_exit.kvr");
    writeBytes(expired, "old");
    // The clock refers to the loop's case, so it may be asked only while that case is current.
    session().setClock([&c] { return c.now; });
    session().windowOptions.BackupKeepDays = c.keepDays;
    EXPECT_EQ(writeExitCopies(session()), ExitCopyResult::Written) << c.today;
    EXPECT_FALSE(exists(expired)) << c.today;
    EXPECT_TRUE(exists(inCopies(std::string(c.today) + "-clinic_exit.kvr"))) << c.today;
  }
}

TEST_F(CopiesFixture, ExitCopiesThatCannotBeWritten) {
  session().windowOptions.BackupKeepDays = 3;
  writeBytes(inCopies("11-12-2026-clinic_exit.kvr"), "three days old");

  // Switched off, or no base in memory: nothing is written, nothing said.
  EXPECT_EQ(writeExitCopies(session()), ExitCopyResult::NotWanted);
  session().programSettings.ExitCopyOn = 1;
  // An empty BaseOpenForSave stands for no base in memory; the number put back below makes the
  // base count as open again.
  session().storage.BaseOpenForSave = Cell();
  EXPECT_EQ(writeExitCopies(session()), ExitCopyResult::NotWanted);
  session().storage.BaseOpenForSave = num(1);
  EXPECT_TRUE(t.dialogs.shown.empty());

  // The copy cannot be saved: the user is told and the older copies stay.
  std::filesystem::create_directory(inCopies("14-12-2026-clinic_exit.kvr"));
  // A folder with the name of today's copy blocks the file, so the save itself fails.
  EXPECT_EQ(writeExitCopies(session()), ExitCopyResult::Failed);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{kBaseWriteErrorText});
  // The 11.12 copy would have expired today. It survives because removal must wait until the new
  // copy is written.
  EXPECT_EQ(readBytes(inCopies("11-12-2026-clinic_exit.kvr")), "three days old");
  EXPECT_FALSE(exists(inCopies("clinic_exit.kvr")));
  // The flag is lowered on the failing path too.
  EXPECT_EQ(session().loadFlags.ExitInProgress, 0);
  std::filesystem::remove(inCopies("14-12-2026-clinic_exit.kvr"));

  // The copies folder is gone.
  session().storage.paths.BackupFolder = dir.file("gone");
  EXPECT_EQ(writeExitCopies(session()), ExitCopyResult::NoFolder);
  EXPECT_EQ(t.dialogs.texts().back(), "Нет возможности сохранять копию");
  // A missing copies folder is reported and not created.
  EXPECT_FALSE(exists(dir.file("gone")));
}

TEST_F(CopiesFixture, StartCopyOfASuccessfulLoad) {
  EXPECT_FALSE(writeStartCopy(session()));  // switched off
  session().programSettings.StartCopyOn = 1;
  session().storage.ReadFailed = 1;
  EXPECT_FALSE(writeStartCopy(session()));  // a damaged base replaces no good copy
  session().storage.ReadFailed = 0;
  // An older start copy is put in place to show that it is replaced, not kept beside the new one.
  writeBytes(inCopies("clinic_start.kvr"), "older start copy");
  EXPECT_TRUE(writeStartCopy(session()));
  EXPECT_EQ(readBytes(inCopies("clinic_start.kvr")), readBytes(paths().BasePath));
  EXPECT_EQ(copyFiles(), std::vector<std::string>{"clinic_start.kvr"});
}

// The order of the end of the program as the platform sees it.
struct QuitRecorder {
  std::vector<std::string> calls;
  // The handlers hold a pointer to this recorder, so it must still exist whenever the session
  // unloads or quits.
  void install(Session& s) {
    s.setUnloadFormsHandler([this] { calls.push_back("unload"); });
    s.setQuitHandler([this] { calls.push_back("quit"); });
  }
};

TEST_F(CopiesFixture, ExitWithCopyWritesTheUndatedCopyThenQuits) {
  QuitRecorder quit;
  quit.install(session());
  session().programSettings.ExitCopyOn = 1;
  session().base.RecordCount = 5;  // not saved yet: the copy holds the saved records
  session().base.ValueTable(0, 5) = txt("Новый");
  ExitWithCopy(session());
  // Four records and not five: unlike writeExitCopies, this copy reflects the saved base and not
  // the changes in memory.
  EXPECT_EQ(recordsIn(inCopies("clinic_exit.kvr")), 4);
  EXPECT_EQ(quit.calls, (std::vector<std::string>{"unload", "quit"}));
  EXPECT_TRUE(session().quitRequested());
}

TEST(ProgramEnd, ExitWithCopyWithoutABaseOnlyQuits) {
  TempDir dir;
  TestSession t;
  QuitRecorder quit;
  quit.install(t.session);
  // The copy is switched on and its folder exists, so the absent base is the one reason left for
  // writing nothing.
  t.session.programSettings.ExitCopyOn = 1;
  t.session.storage.paths.BackupFolder = dir.path().string();
  ExitWithCopy(t.session);
  EXPECT_EQ(quit.calls, (std::vector<std::string>{"unload", "quit"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ProgramEnd, QuitUnloadsTheWindowsOnceAndAlwaysQuits) {
  TestSession t;
  Session& s = t.session;
  QuitProgram(s);  // nothing installed
  // The request is recorded even when no handler is installed.
  EXPECT_TRUE(s.quitRequested());

  // A window whose unload ends the program again does not unload the windows twice.
  std::vector<std::string> calls;
  s.setUnloadFormsHandler([&] {
    calls.push_back("unload");
    QuitProgram(s);
  });
  s.setQuitHandler([&] { calls.push_back("quit"); });
  QuitProgram(s);
  // The outer call unloads, the nested call skips the unload and quits, then the outer call goes
  // on to its own quit. That gives one "unload" and two "quit", so a quit handler has to bear
  // being called twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"unload", "quit", "quit"}));

  // A failing unload still ends the program.
  calls.clear();
  // The exception must stop inside QuitProgram; otherwise the quit handler would not be reached.
  s.setUnloadFormsHandler([] { throw std::runtime_error("window"); });
  QuitProgram(s);
  EXPECT_EQ(calls, std::vector<std::string>{"quit"});
}

}  // namespace
