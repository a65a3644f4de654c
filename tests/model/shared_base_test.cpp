// Workstations sharing one base folder: full saves, the daily fold and the load against the
// journal, its generations and the record allocator of the others.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "loading_fixture.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/file_ops.h"
#include "model/file_numbering.h"
#include "model/journal.h"

namespace {

using namespace loading_fixture;

const char* const kReload = "ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ";
const char* const kCannotRead = "НЕ МОГУ СЧИТАТЬ ФАЙЛ ОБНОВЛЕНИЙ ОСН БАЗЫ";

class SharedBase : public LoadingTest {
 protected:
  // The base as a fresh session reads it from the disk.
  Cell onDisk(int param, std::int32_t record) {
    base_fixture::TestSession t;
    ReadDatabase(t.session, basePath);
    EXPECT_EQ(t.session.storage.ReadFailed, 0);
    return t.session.base.ValueTable.inBounds(param, record) ? t.session.base.ValueTable(param, record) : Cell();
  }
  std::int32_t recordsOnDisk() {
    base_fixture::TestSession t;
    ReadDatabase(t.session, basePath);
    return t.session.base.RecordCount;
  }
};

// Saves the base in full as the user would: the backups off, the save's result returned.
bool saveInFull(Workstation& w, const std::string& path) {
  w.s->baseSettings.NoSaveBackup = 1;
  return SaveDatabase(*w.s, path, 1);
}

TEST_F(SharedBase, AFullSaveStopsWhenAnotherWorkstationSavedInFullFirst) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*a.s, "1,1,11"));
  ASSERT_TRUE(saveInFull(b, basePath));       // folds a's line
  ASSERT_TRUE(AppendChange(*b.s, "2,1,22"));  // appended after b's save
  const std::string saved = readBytes(basePath);

  a.base().ValueTable(1, 3) = num(999);  // a's base is older than the file now
  EXPECT_FALSE(saveInFull(a, basePath));
  EXPECT_EQ(readBytes(basePath), saved);
  EXPECT_EQ(readBytes(stem(".izm")), "2,1,22\r\n");
  EXPECT_EQ(a.dialogs.texts(), std::vector<std::string>{kReload});
  EXPECT_TRUE(a.s->journal.staleBase);

  // Read again, a works on the base as it is.
  EXPECT_TRUE(readAgainIfStale(*a.s));
  EXPECT_FALSE(a.s->journal.staleBase);
  EXPECT_EQ(a.base().ValueTable(1, 1).asNumber(), 11);
  EXPECT_EQ(a.base().ValueTable(1, 2).asNumber(), 22);
  EXPECT_TRUE(saveInFull(a, basePath));
  EXPECT_EQ(onDisk(1, 2).asNumber(), 22);
}

TEST_F(SharedBase, AFullSaveStopsWhenTheJournalIsShorterThanWhatWasRead) {
  writeBase(basePath, kToday);
  writeBytes(stem(".izm"), "1,1,11\r\n2,1,22\r\n");
  Workstation a(dir);
  a.open(basePath);
  writeBytes(stem(".izm"), "3,1,33\r\n");  // emptied and refilled by a program that keeps no generation
  const std::string saved = readBytes(basePath);
  EXPECT_FALSE(saveInFull(a, basePath));
  EXPECT_EQ(readBytes(basePath), saved);
  EXPECT_EQ(readBytes(stem(".izm")), "3,1,33\r\n");
  EXPECT_EQ(a.dialogs.texts(), std::vector<std::string>{kReload});
}

TEST_F(SharedBase, AFullSaveStopsWhenTheJournalCannotBeReadIn) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  b.open(basePath);
  // A line a can never apply: growing its arrays to the record fails at every attempt.
  a.base().RecordReserve = num(3e9);
  a.s->journal.replayAttempts = 2;
  const std::string line = std::to_string(a.base().RecordCapacity + 1) + ",1,5";
  ASSERT_TRUE(AppendChange(*b.s, line));
  const std::string saved = readBytes(basePath);
  // Under the lock no attempt waits for the next, and the failure is told once it is free.
  struct CountingPump : EventPump {
    int pauses = 0;
    void pause(std::chrono::milliseconds) override { ++pauses; }
  } pump;
  a.s->setEventPump(&pump);
  bool freeAtMessage = false;
  a.dialogs.onMessage = [&](const std::string&) { freeAtMessage = baseLockFree(stem(".lck")); };
  EXPECT_FALSE(saveInFull(a, basePath));
  EXPECT_EQ(readBytes(basePath), saved);
  EXPECT_EQ(readBytes(stem(".izm")), line + "\r\n");
  EXPECT_EQ(a.dialogs.texts(), std::vector<std::string>{kCannotRead});
  EXPECT_TRUE(freeAtMessage);
  EXPECT_EQ(pump.pauses, 0);
}

TEST_F(SharedBase, AFullSaveWithTheFastFolderReadsInWhatOthersJournaled) {
  writeBase(basePath, kToday);
  writeBytes(stem(".izm"), "");
  Workstation a(dir), b(dir);
  a.s->programSettings.UseFastFolder = 1;
  a.s->programSettings.FastFolder = dir.file("FAST");
  fs::create_directories(dir.file("FAST"));
  a.open(basePath);
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*a.s, "1,1,11"));  // to a's own journal and the base folder's
  ASSERT_TRUE(AppendChange(*b.s, "2,1,22"));
  EXPECT_EQ(readBytes(stem(".izm")), "1,1,11\r\n2,1,22\r\n");
  ASSERT_TRUE(saveInFull(a, basePath));
  EXPECT_EQ(onDisk(1, 2).asNumber(), 22);
  EXPECT_EQ(fs::file_size(stem(".izm")), 0u);

  // b saw the journal emptied and reads the base again before it appends.
  EXPECT_FALSE(AppendChange(*b.s, "3,1,33"));
  EXPECT_EQ(b.dialogs.texts(), std::vector<std::string>{kReload});
  EXPECT_EQ(fs::file_size(stem(".izm")), 0u);
}

// Another workstation's full save runs while this one reads the base file.
struct SaveDuringRead : ShellHooks {
  Workstation* other = nullptr;
  std::string path;
  bool tried = false;
  bool saved = false;
  void showAnalysisMenuPicture() override {
    if (!other || tried) return;
    tried = true;
    saved = saveInFull(*other, path);
  }
};

TEST_F(SharedBase, NoFullSaveFallsBetweenTheReadOfTheBaseAndTheReplayOfItsJournal) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  ASSERT_TRUE(AppendChange(*a.s, "2,1,77"));
  a.s->journal.lockTimeout = std::chrono::milliseconds(0);
  SaveDuringRead hook;
  hook.other = &a;
  hook.path = basePath;
  b.s->setShellHooks(&hook);
  b.open(basePath);
  ASSERT_TRUE(hook.tried);
  EXPECT_FALSE(hook.saved);  // b held the journal lock from its read to its replay
  EXPECT_EQ(b.base().ValueTable(1, 2).asNumber(), 77);
  // Once b has read both, a's save goes through, and b learns of it at its next replay.
  b.s->setShellHooks(nullptr);
  a.s->journal.lockTimeout = std::chrono::milliseconds(1000);
  ASSERT_TRUE(saveInFull(a, basePath));
  EXPECT_EQ(ApplyChanges(*b.s, stem(".izm")), ReplayResult::Truncated);
  EXPECT_EQ(b.dialogs.texts(), std::vector<std::string>{kReload});
}

TEST_F(SharedBase, ADailyFoldElsewhereMakesTheReplayReadTheBaseAgain) {
  writeBase(basePath, kToday - 1);
  Workstation b(dir);
  b.s->setClock([] { return LocalDateTime{2026, 12, 14, 20, 0, 0}; });  // opened last evening
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*b.s, "1,1,11"));
  ASSERT_EQ(ApplyChanges(*b.s, stem(".izm")), ReplayResult::Applied);
  b.s->setClock([] { return kNow; });

  Workstation a(dir);
  a.open(basePath);  // today's first load folds
  ASSERT_EQ(lastChangeOnDisk(basePath), kToday);
  ASSERT_TRUE(AppendChange(*a.s, "3,0,\"Тринадцатая запись, длинное имя\""));

  // b's offset would land inside a's line; the new generation sends b to the file instead.
  EXPECT_EQ(replayJournal(*b.s), ReplayResult::Truncated);
  EXPECT_EQ(b.dialogs.texts(), std::vector<std::string>{kReload});
  EXPECT_FALSE(b.s->journal.staleBase);
  EXPECT_EQ(b.base().ValueTable(1, 1).asNumber(), 11);
  EXPECT_EQ(cellText(b.base().ValueTable(0, 3)), "Тринадцатая запись, длинное имя");
  EXPECT_EQ(cellText(b.base().ValueTable(0, 1)), "Имя1");
}

TEST_F(SharedBase, AFoldThatAnotherWorkstationRanFirstIsReadInstead) {
  writeBase(basePath, kToday - 1);
  writeBytes(stem(".izm"), "2,1,99\r\n");
  Workstation a(dir), b(dir);
  // b has read the base of yesterday when a folds it; b's own fold must not run over a's.
  struct FoldFirst : LoadHooks {
    Workstation* a = nullptr;
    std::string path;
    void LoadDocumentTable(Session&) override {}
    void baseRead(bool) override {
      if (a) {
        Workstation* other = a;
        a = nullptr;
        other->open(path);
        ASSERT_TRUE(AppendChange(*other->s, "3,1,333"));
        copy = readBytes(path.substr(0, path.size() - 4) + "_av.kvr");
      }
    }
    std::string copy;
  } foldFirst;
  foldFirst.a = &a;
  foldFirst.path = basePath;
  b.s->setLoadHooks(&foldFirst);
  b.open(basePath);
  EXPECT_EQ(lastChangeOnDisk(basePath), kToday);
  EXPECT_TRUE(b.dialogs.shown.empty()) << b.dialogs.texts()[0];
  EXPECT_EQ(readBytes(stem("_av.kvr")), foldFirst.copy);  // a's copy, of the base before its fold
  EXPECT_EQ(b.base().ValueTable(1, 2).asNumber(), 99);
  EXPECT_EQ(b.base().ValueTable(1, 3).asNumber(), 333);  // appended after a's fold, kept
  EXPECT_EQ(readBytes(stem(".izm")), "3,1,333\r\n");
  EXPECT_EQ(b.s->header.LastChangeDate, kToday);
  EXPECT_EQ(onDisk(1, 2).asNumber(), 99);
}

TEST_F(SharedBase, ADailyFoldWhoseSaveFailsKeepsTheDateAndTheJournal) {
  // The temporary file of the save gets a name longer than the file system allows.
  const std::string longPath = folder + "/" + std::string(246, 'k') + ".kvr";
  const std::string longStem = longPath.substr(0, longPath.size() - 4);
  writeBase(basePath, kToday - 1);
  fs::rename(basePath, longPath);
  writeBytes(longStem + ".izm", "2,1,99\r\n");
  Workstation w(dir);
  w.open(longPath);
  EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  EXPECT_EQ(w.s->header.LastChangeDate, kToday - 1);
  EXPECT_EQ(lastChangeOnDisk(longPath), kToday - 1);
  EXPECT_EQ(readBytes(longStem + ".izm"), "2,1,99\r\n");
  EXPECT_EQ(w.base().ValueTable(1, 2).asNumber(), 99);
  EXPECT_TRUE(fs::exists(longStem + "_av.kvr"));
}

TEST_F(SharedBase, AFullSaveWhoseJournalCannotBeEmptiedSaysSoAndDescribesTheFileWritten) {
  writeBase(basePath, kToday);
  writeBytes(stem(".izm"), "4,0,\"Четвёртая\"\r\n");
  writeBytes(stem(".ind"), ",");
  Workstation a(dir), b(dir);
  a.open(basePath);
  b.open(basePath);
  ASSERT_EQ(a.base().RecordCount, 4);
  fs::remove(stem(".izm"));
  fs::create_directory(stem(".izm"));  // in the way of the emptying
  EXPECT_FALSE(saveInFull(a, basePath));
  EXPECT_EQ(recordsOnDisk(), 4);  // the file is written all the same
  EXPECT_EQ(a.s->storage.SavedRecordCount, 4);
  EXPECT_EQ(a.s->storage.LastRecordToSave, 4);
  EXPECT_EQ(fs::file_size(stem(".ind")), 0u);
  // The others learn that the base changed under them.
  EXPECT_FALSE(AppendChange(*b.s, "1,1,5"));
  EXPECT_TRUE(b.s->journal.staleBase);
  // A number handed out now follows the records of the file.
  ASSERT_TRUE(AllocateRecordNumber(*a.s));
  EXPECT_EQ(a.s->work.CurrentRecord, 5);
}

TEST_F(SharedBase, ABaseSavedInFullUnderANewNameStartsAJournalOfItsOwn) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  ASSERT_TRUE(saveInFull(a, basePath));  // the base's journal has a generation now
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*b.s, "1,1,11"));
  ASSERT_EQ(ApplyChanges(*b.s, stem(".izm")), ReplayResult::Applied);
  const std::string copy = folder + "/copy.kvr";
  b.s->storage.paths.BasePath = copy;
  SetBasePaths(*b.s);
  EXPECT_TRUE(saveInFull(b, copy));
  EXPECT_TRUE(b.dialogs.shown.empty()) << b.dialogs.texts()[0];
  EXPECT_TRUE(AppendChange(*b.s, "2,1,22"));
  EXPECT_EQ(readBytes(folder + "/copy.izm"), "2,1,22\r\n");
  EXPECT_EQ(readBytes(stem(".izm")), "1,1,11\r\n");  // the first base's journal is its own
}

TEST_F(SharedBase, ACompanionFileIsNotOpenedAsABase) {
  writeBase(folder + "/x.kvr", kToday);
  fs::rename(folder + "/x.kvr", folder + "/x.izm");  // a sound base under a journal's name
  writeBase(basePath, kToday);
  for (const char* ext : {"ind", "lck", "abc", "FDC", "tmp"}) writeBytes(folder + "/x." + ext, "12345678");
  Workstation w(dir);
  w.open(basePath);
  ASSERT_EQ(w.base().RecordCount, 3);
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing();
  for (const char* ext : {"izm", "ind", "lck", "abc", "FDC", "tmp"}) {
    const std::string path = folder + "/x." + ext;
    const std::string bytes = readBytes(path);
    w.dialogs.shown.clear();
    w.open(path);
    EXPECT_EQ(w.dialogs.texts(),
              std::vector<std::string>{"Файл " + path + " - служебный файл базы данных, его нельзя открыть как базу"});
    EXPECT_EQ(readBytes(path), bytes) << ext;
    EXPECT_EQ(w.s->storage.paths.BasePath, basePath);  // the open base stays open
  }
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(w.base().RecordCount, 3);
  EXPECT_TRUE(AllocateRecordNumber(*w.s));
  EXPECT_EQ(w.s->work.CurrentRecord, 4);

  // The open command refuses it too, before the recent bases change.
  w.dialogs.files.push_back({folder + "/x.ind", 1});
  const Cell newest = w.s->programSettings.ProgramOptions(40);
  OpenOrUpdateDialog(*w.s, "");
  EXPECT_TRUE(w.s->programSettings.ProgramOptions(40).identical(newest));
  EXPECT_EQ(w.s->storage.paths.BasePath, basePath);
}

TEST_F(SharedBase, AFailedLoadLeavesNoBaseToSave) {
  writeBase(basePath, kToday);
  const std::string other = folder + "/other.kvr";
  writeBase(other, kToday);
  damage(other);  // and no automatic copy of it
  const std::string damaged = readBytes(other);
  Workstation w(dir);
  w.open(basePath);
  w.open(other);
  ASSERT_TRUE(w.hooks.called("recoveryNeeded"));
  EXPECT_FALSE(SaveDatabase(*w.s, other, 1));
  EXPECT_FALSE(SaveDatabase(*w.s, other, 0));
  EXPECT_EQ(readBytes(other), damaged);
  EXPECT_FALSE(SaveAfterDelete(*w.s));
  EXPECT_EQ(readBytes(other), damaged);
}

TEST_F(SharedBase, BackupCopiesAreOfTheFileOpenedWhateverItsExtension) {
  const std::string path = folder + "/clinic.dat";
  writeBase(path, kToday);
  const std::string bytes = readBytes(path);
  Workstation w(dir);
  w.open(path);
  ASSERT_EQ(w.s->loadFlags.FirstLoadToday, 0);
  w.s->baseSettings.NoSaveBackup = 0;
  w.s->setClock([] { return LocalDateTime{2026, 12, 15, 9, 5, 30}; });
  ASSERT_TRUE(SaveDatabase(*w.s, path, 0));
  EXPECT_EQ(readBytes(folder + "/clinic-15-12-2026 9_05_30_save.kvr"), bytes);
}

TEST_F(SharedBase, OpeningABaseForgetsTheLengthOfTheRecordList) {
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.s->work.ListLength = 57;
  w.open(basePath);
  EXPECT_EQ(w.s->work.ListLength, 0);
}

// Workstation A runs in a process of its own; this test's process is workstation B.
TEST_F(SharedBase, AnotherProcessSavingInFullLeavesThisOneNeitherStaleOffsetsNorNumbersTwice) {
  writeBase(basePath, kToday);
  Workstation b(dir);
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*b.s, "1,0,\"Первая от B\""));
  ASSERT_EQ(ApplyChanges(*b.s, stem(".izm")), ReplayResult::Applied);
  const std::int64_t offset = b.s->journal.JournalReadOffset;
  ASSERT_GT(offset, 1);

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Workstation a(dir);
    a.open(basePath);
    a.s->work.CurrentRecord = 0;
    if (!AllocateRecordNumber(*a.s) || a.s->work.CurrentRecord != 4) _exit(2);
    if (!AppendChange(*a.s, "4,0,\"Запись A\"")) _exit(3);
    if (ApplyChanges(*a.s, stem(".izm")) != ReplayResult::Applied) _exit(4);
    if (!saveInFull(a, basePath)) _exit(5);
    // The journal fills again past B's offset, with a line that B's offset would cut.
    if (!AppendChange(*a.s, "3,0,\"Тринадцатая: текст записи тринадцать\"")) _exit(6);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  ASSERT_GT(static_cast<std::int64_t>(fs::file_size(stem(".izm"))), offset);

  // B's next record would have been number 4 again: the allocation sees the new generation.
  b.s->work.CurrentRecord = 0;
  EXPECT_FALSE(AllocateRecordNumber(*b.s));
  EXPECT_EQ(b.dialogs.texts(), std::vector<std::string>{kReload});
  EXPECT_EQ(fs::file_size(stem(".ind")), 0u);  // nothing taken
  // So does the replay, which would have read from the middle of A's line.
  EXPECT_EQ(replayJournal(*b.s), ReplayResult::Truncated);
  EXPECT_EQ(cellText(b.base().ValueTable(0, 1)), "Первая от B");
  EXPECT_EQ(cellText(b.base().ValueTable(0, 3)), "Тринадцатая: текст записи тринадцать");
  EXPECT_EQ(cellText(b.base().ValueTable(0, 4)), "Запись A");
  ASSERT_TRUE(AllocateRecordNumber(*b.s));
  EXPECT_EQ(b.s->work.CurrentRecord, 5);
}

// A workstation that read the base before another saved it in full or folded it stores a
// change of its settings: it reads the base again, carries into it only what it changed, and
// the other's saved cells and settings stay.
TEST_F(SharedBase, AStaleSettingsSaveReadsTheBaseAgainAndCarriesOnlyItsOwnChange) {
  const LocalDateTime tomorrow{2026, 12, 16, 9, 0, 0};
  for (const bool byFold : {false, true}) {
    SCOPED_TRACE(byFold ? "after the other's fold" : "after the other's full save");
    writeBase(basePath, kToday);
    Workstation a(dir), b(dir);
    a.open(basePath);
    if (byFold) {
      // The other workstation opens the base the next day and folds it: its line goes into the file.
      writeBytes(stem(".izm"), "1,1,11\r\n");
      b.s->setClock([tomorrow] { return tomorrow; });
      b.open(basePath);
      ASSERT_EQ(lastChangeOnDisk(basePath), dayNumber(2026, 12, 16));
    } else {
      b.open(basePath);
      ASSERT_TRUE(AppendChange(*b.s, "1,1,11"));
      b.base().ValueTable(1, 1) = num(11);
      b.s->baseSettings.NoTimeInRegDate = 1;
      ASSERT_TRUE(saveInFull(b, basePath));
    }
    a.dialogs.shown.clear();
    if (byFold) a.s->setClock([tomorrow] { return tomorrow; });
    a.s->baseSettings.LoadTarget = 2;
    EXPECT_TRUE(saveSettingsChange(*a.s));
    EXPECT_EQ(a.dialogs.texts(), std::vector<std::string>{kReload});
    EXPECT_FALSE(a.s->journal.staleBase);

    base_fixture::TestSession t;
    ReadDatabase(t.session, basePath);
    EXPECT_EQ(t.session.base.ValueTable(1, 1).asNumber(), 11);
    EXPECT_EQ(t.session.baseSettings.LoadTarget, 2);
    EXPECT_EQ(t.session.baseSettings.NoTimeInRegDate, byFold ? 0 : 1);
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
}

TEST_F(SharedBase, AStaleSettingsSaveCarriesNothingWhileTheStructureIsChangedUnsaved) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  b.open(basePath);
  ASSERT_TRUE(saveInFull(b, basePath));
  // This workstation renamed a parameter and moved the records, unsaved.
  a.base().ParamNames(1) = Cell::text("Переименован");
  a.s->storage.TableStructureEdited = 1;
  beginRenumbering(a.base());
  a.s->baseSettings.LoadTarget = 2;
  EXPECT_FALSE(saveSettingsChange(*a.s));
  EXPECT_EQ(a.base().ParamNames(1).textView(), "Переименован");
  base_fixture::TestSession t;
  ReadDatabase(t.session, basePath);
  EXPECT_NE(t.session.base.ParamNames(1).textView(), "Переименован");
  EXPECT_EQ(t.session.baseSettings.LoadTarget, 0);
}

TEST_F(SharedBase, ASettingsSaveAfterCellsChangedWithoutLinesIsTheFullSave) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*b.s, "1,1,55"));
  ASSERT_EQ(ApplyChanges(*a.s, stem(".izm")), ReplayResult::Applied);
  // A paste into the column writes no lines: the structure is changed until the full save.
  a.base().ValueTable(1, 1) = Cell::number(9);
  a.s->storage.TableStructureEdited = 1;
  a.s->baseSettings.LoadTarget = 2;
  ASSERT_TRUE(saveSettingsChange(*a.s));
  EXPECT_EQ(readBytes(stem(".izm")), "");
  EXPECT_EQ(a.s->storage.TableStructureEdited, 0);
  Workstation c(dir);
  c.open(basePath);
  EXPECT_EQ(c.base().ValueTable(1, 1).asNumber(), 9);
}

// A save in place of a workstation whose base is current runs under the lock too, and keeps
// the journal for the others.
TEST_F(SharedBase, ASaveInPlaceOfACurrentBaseKeepsTheJournal) {
  writeBase(basePath, kToday);
  Workstation a(dir), b(dir);
  a.open(basePath);
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*b.s, "2,1,22"));
  a.s->baseSettings.LoadTarget = 1;
  EXPECT_TRUE(saveSettingsChange(*a.s));
  EXPECT_TRUE(a.dialogs.texts().empty());
  EXPECT_EQ(readBytes(stem(".izm")), "2,1,22\r\n");
  Workstation c(dir);
  c.open(basePath);
  EXPECT_EQ(c.base().ValueTable(1, 2).asNumber(), 22);
  EXPECT_EQ(c.s->baseSettings.LoadTarget, 1);
}

}  // namespace
