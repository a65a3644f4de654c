/*
 * Opens and saves small bases in a temporary folder and checks what that does to the session in
 * memory and to the files beside the base. A test first writes a base with a chosen last-change
 * date, often with a journal beside it, then opens it through a Workstation, whose dialogs and
 * hooks record what the user would have seen. The date decides the path: a base of an earlier day
 * gets automatic copies and has its journal folded into it, one of today is just read and the
 * journal replayed over it. Several tests keep one session for several bases, since flags,
 * selection and passwords of one must not reach the next.
 */
#include "model/base_companions.h"
#include "model/exit_copies.h"
#include "model/journal.h"
#include "model/base_loading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "base_fixture.h"
#include "loading_fixture.h"
#include "model/alpha_index.h"
#include "model/base_file.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include <unistd.h>
#include <map>
#include <algorithm>
#include "model/password_hash.h"
#include "model/session.h"
#include "rfa/state.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

using namespace loading_fixture;

// SetBasePaths derives the companion paths from BasePath alone, so the test sets that one field
// and calls it again after a change. With no copies folder configured, BackupFolder falls back to
// the base's own folder.
TEST_F(LoadingTest, PathsOfABase) {
  Workstation w(dir);
  auto& p = w.s->storage.paths;
  p.BasePath = basePath;
  SetBasePaths(*w.s);
  EXPECT_EQ(p.BasePathNoExt, folder + "/clinic");
  EXPECT_EQ(p.BaseFolder, folder);
  EXPECT_EQ(p.BaseFileName, "clinic.kvr");
  EXPECT_EQ(p.BaseName, "clinic");
  EXPECT_EQ(p.BackupFolder, folder);  // no copies folder configured
  EXPECT_EQ(p.PictureFolder, folder + "/PIC/");
  EXPECT_EQ(p.GalleryFolder, folder + "/GAL/");
  EXPECT_EQ(p.ExcelTemplateFolder, folder + "/XLS");
  EXPECT_EQ(p.JournalBasePath, folder + "/clinic");
  for (const char* sub : {"PIC", "GAL", "DOC", "XLS"}) EXPECT_TRUE(fs::is_directory(folder + "/" + sub)) << sub;
  EXPECT_EQ(w.s->journal.journalPath, folder + "/clinic.izm");
  EXPECT_EQ(w.s->journal.baseFolderJournalPath, folder + "/clinic.izm");
  EXPECT_EQ(w.s->journal.lockPath, folder + "/clinic.lck");
  EXPECT_EQ(w.s->journal.allocatorPath, folder + "/clinic.ind");
  EXPECT_TRUE(w.dialogs.shown.empty());

  // The extension is removed whatever its length; the fast folder holds the own journal.
  w.s->programSettings.UseFastFolder = 1;
  // With the fast folder on, the workstation's own journal moves to FAST, while
  // baseFolderJournalPath keeps pointing beside the base.
  w.s->programSettings.FastFolder = dir.file("FAST");
  p.BasePath = folder + "/clinic.base";
  SetBasePaths(*w.s);
  EXPECT_EQ(p.BasePathNoExt, folder + "/clinic");
  EXPECT_EQ(p.BaseName, "clinic");
  EXPECT_EQ(p.JournalBasePath, dir.file("FAST") + "/clinic");
  EXPECT_EQ(w.s->journal.journalPath, dir.file("FAST") + "/clinic.izm");
  EXPECT_EQ(w.s->journal.baseFolderJournalPath, folder + "/clinic.izm");

  // A name ending in _ARX brings a message. The whole list of texts is compared, so this also
  // shows that the two calls before it said nothing.
  p.BasePath = folder + "/old_ARX.kvr";
  SetBasePaths(*w.s);
  EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"ЭТОТ ФАЙЛ НЕ ДЛЯ РАБОТЫ"});
}

// The own journal lies in FAST here, yet changes left in the base folder's journal must still
// reach memory, or values entered through it would be missing after the load.
TEST_F(LoadingTest, LoadReplaysTheBaseFolderJournalWithTheFastFolderOn) {
  writeBase(basePath, kToday);
  // A journal line gives record, column and value, while ValueTable takes the column first:
  // "2,1,99" puts 99 into ValueTable(1, 2).
  writeBytes(stem(".izm"), "2,1,99\r\n");
  Workstation w(dir);
  w.s->programSettings.UseFastFolder = 1;
  w.s->programSettings.FastFolder = dir.file("FAST");
  fs::create_directories(dir.file("FAST"));
  w.open(basePath);
  EXPECT_EQ(w.base().ValueTable(1, 2).asNumber(), 99);
  // Record 3 keeps the 30 it was written with, so the replay touched the named record and not its
  // neighbour.
  EXPECT_EQ(w.base().ValueTable(1, 3).asNumber(), 30);
  // The rest of the load ran: all records selected, state values, the load target shown.
  EXPECT_EQ(w.base().SelectionList(0), 3);
  // Entry 0 of SelectionList is the count and the entries from 1 are record numbers, so with
  // everything selected entry 3 holds 3.
  EXPECT_EQ(w.base().SelectionList(3), 3);
  EXPECT_EQ(w.base().StateValues(2, 1).asNumber(), 1500);
  EXPECT_TRUE(w.base().StateValues(2, 2).isEmpty());
  EXPECT_EQ(w.hooks.loadTargetCaption, "Загружать в МЕНЮ");
  // The complete vector is compared, so a hook that is missing, doubled or called out of order
  // fails here. The shell is told of the base read before the load target, and of the opening
  // last.
  EXPECT_EQ(w.hooks.calls, (std::vector<std::string>{"loadStarted", "baseRead", "loadTargetChanged", "baseOpened"}));
  EXPECT_EQ(w.s->loadFlags.BaseLoaded, 1);
  EXPECT_EQ(w.s->loadFlags.BaseOpened, 1);
  EXPECT_EQ(w.s->loadFlags.OpenedExtension, "kvr");
  EXPECT_FALSE(w.hooks.called("LoadDocumentTable"));  // a current version carries its own
  // The write test leaves nothing behind.
  for (const auto& e : fs::directory_iterator(folder))
    EXPECT_TRUE(e.is_directory() || e.path().filename().string().rfind("clinic", 0) == 0) << e.path();
}

TEST_F(LoadingTest, TheMainWindowFollowsTheBaseSettingsOfItsMenus) {
  // The settings must be in place before writeBase: they travel through the file, and the
  // workstation opened below learns them from there.
  settings = [](Session& s) {
    s.baseSettings.HideTableIcons = 1;
    s.header.SimpleMainMenu = 1;
    s.baseSettings.LoadTarget = 2;
  };
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.open(basePath);
  EXPECT_EQ(w.hooks.calls, (std::vector<std::string>{"loadStarted", "baseRead without table entries",
                                                     "loadTargetChanged", "baseOpened simple"}));
  EXPECT_EQ(w.hooks.loadTargetCaption, "Загружать в ТАБЛИЦУ");
}

// A base last changed yesterday is copied aside first and folded second. The order matters because
// the fold empties the journal, and the copies must hold it as it was before.
TEST_F(LoadingTest, TheFirstLoadOfTheDayKeepsCopiesAndFoldsTheJournal) {
  writeBase(basePath, kToday - 1);
  writeBytes(stem(".izm"), "2,1,99\r\n");
  writeBytes(stem(".ind"), ",");
  {
    Workstation w(dir);
    w.open(basePath);
    // The text after << is evaluated only when the check fails, so texts()[0] is not reached while
    // the list is empty.
    EXPECT_TRUE(w.dialogs.shown.empty()) << w.dialogs.texts()[0];
    EXPECT_TRUE(fs::exists(stem("_av.kvr")));
    EXPECT_EQ(readBytes(stem("_av.izm")), "2,1,99\r\n");  // the journal as it was
    EXPECT_EQ(readBytes(stem("_av.ind")), ",");
    // The journal and the allocator file are emptied, not removed: file_size throws for a missing
    // file, which would fail the test as well.
    EXPECT_EQ(fs::file_size(stem(".izm")), 0u);
    EXPECT_EQ(fs::file_size(stem(".ind")), 0u);
    EXPECT_EQ(lastChangeOnDisk(basePath), kToday);
    EXPECT_EQ(w.s->loadFlags.FirstLoadToday, 0);  // the fold's save was the one without backups
    base_fixture::TestSession t;
    // A second session reads the file itself. The journal is empty by now, so the 99 can only come
    // from the base.
    ReadDatabase(t.session, basePath);
    EXPECT_EQ(t.session.base.ValueTable(1, 2).asNumber(), 99);  // folded into the file
    // No backup copies besides the automatic ones.
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_EQ(e.path().filename().string().find("_save"), std::string::npos) << e.path();
  }
  // The same day again: nothing is copied or rewritten.
  for (const char* s : {"_av.kvr", "_av.izm", "_av.ind"}) fs::remove(stem(s));
  // The copies are removed and the write time is noted before the second opening, so a repeated
  // fold would show itself either by a new copy or by a later time.
  const auto written = fs::last_write_time(basePath);
  Workstation again(dir);
  again.open(basePath);
  EXPECT_FALSE(fs::exists(stem("_av.kvr")));
  EXPECT_EQ(fs::last_write_time(basePath), written);
}

TEST_F(LoadingTest, ASoundLoadLeavesAStartCopyWhenAsked) {
  // Dated today, the base is not rewritten by a fold, so the copy and the base can be compared
  // byte for byte after the load.
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.s->programSettings.StartCopyOn = 1;
  w.open(basePath);
  const std::string copy = startCopyPath(*w.s);
  ASSERT_TRUE(fs::exists(copy)) << copy;
  EXPECT_EQ(readBytes(copy), readBytes(basePath));
}

TEST_F(LoadingTest, AnOlderBaseReadsItsDocumentsTableFromItsOwnFile) {
  const fs::path fixture = fs::path(VORTELA_TEST_DATA) / "base_v145.kvr";
  // Works on a copy, because a load can rewrite the base it opens and the test data must stay as
  // it is.
  fs::copy_file(fixture, basePath, fs::copy_options::overwrite_existing);
  Workstation w(dir);
  w.open(basePath);
  EXPECT_EQ(w.s->storage.ReadFailed, 0);
  EXPECT_TRUE(w.hooks.called("LoadDocumentTable"));
}

// A full save writes the memory of one workstation and empties the shared journal. It therefore
// has to take in the journal first, or the value the other one appended would vanish from both
// places.
TEST_F(LoadingTest, AFullSaveKeepsWhatAnotherWorkstationJournaledMeanwhile) {
  writeBase(basePath, kToday);
  Workstation a(dir);
  a.open(basePath);
  Workstation b(dir);
  b.open(basePath);
  ASSERT_TRUE(AppendChange(*b.s, "2,1,77"));  // after a's last replay
  a.s->baseSettings.NoSaveBackup = 1;
  ASSERT_TRUE(SaveDatabase(*a.s, basePath, 1));
  // Workstation a never typed 77, so finding it in a's memory shows that the save itself replayed
  // the journal.
  EXPECT_EQ(a.base().ValueTable(1, 2).asNumber(), 77);
  EXPECT_EQ(fs::file_size(stem(".izm")), 0u);
  base_fixture::TestSession t;
  ReadDatabase(t.session, basePath);
  EXPECT_EQ(t.session.base.ValueTable(1, 2).asNumber(), 77);
}

// One session opens an old, a current and another old base. A first-load flag carried over from
// the first would fold the second, and one carried over from the second would leave the third
// unfolded.
TEST_F(LoadingTest, EachBaseOfARunIsFoldedByItsOwnDate) {
  const std::string old1 = folder + "/old.kvr", fresh = folder + "/fresh.kvr", old2 = folder + "/old2.kvr";
  writeBase(old1, kToday - 3);
  writeBase(fresh, kToday);
  writeBase(old2, kToday - 1);
  Workstation w(dir);
  w.open(old1);
  EXPECT_TRUE(fs::exists(folder + "/old_av.kvr"));
  w.open(fresh);
  EXPECT_FALSE(fs::exists(folder + "/fresh_av.kvr"));
  EXPECT_EQ(lastChangeOnDisk(fresh), kToday);
  w.open(old2);
  EXPECT_TRUE(fs::exists(folder + "/old2_av.kvr"));
  EXPECT_EQ(lastChangeOnDisk(old2), kToday);
}

TEST_F(LoadingTest, OnlyTheSaveOfTheDailyFoldGoesWithoutBackupCopies) {
  // Turns backup copies on in the bases written below, so that their absence after the fold is the
  // fold's doing and not the setting's.
  settings = [](Session& s) { s.baseSettings.NoSaveBackup = 0; };
  const std::string fresh = folder + "/fresh.kvr", old2 = folder + "/old2.kvr";
  writeBase(basePath, kToday - 1);
  writeBase(fresh, kToday);
  writeBase(old2, kToday - 2);
  // The backup copies of the base file named, in the base folder (no copies folder is set).
  auto backups = [&](const std::string& name) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string f = e.path().filename().string();
      // The dash after the name leaves out the base and its automatic copy: "clinic.kvr" and
      // "clinic_av.kvr" do not begin with "clinic-".
      if (f.rfind(name + "-", 0) == 0 && f.ends_with("_save.kvr")) ++n;
    }
    return n;
  };
  Workstation w(dir);
  w.open(basePath);
  ASSERT_TRUE(fs::exists(stem("_av.kvr")));
  EXPECT_EQ(backups("clinic"), 0);
  // A later save of the same run keeps copies of the base as it was before it.
  ASSERT_TRUE(SaveDatabase(*w.s, basePath, 1));
  // The count goes from 0 to 1, so the suppression of backups ended with the fold and did not stay
  // on for the session.
  EXPECT_EQ(backups("clinic"), 1);
  // The journal is kept beside the base under the same time stamp, so that the pair can be
  // restored together.
  EXPECT_TRUE(fs::exists(folder + "/clinic-15-12-2026 10_00_00_save.izm"));

  // Another base starts over: one of today is saved with copies, one of an earlier day is
  // folded without them and then saved with them.
  w.open(fresh);
  ASSERT_TRUE(SaveDatabase(*w.s, fresh, 1));
  EXPECT_EQ(backups("fresh"), 1);
  w.open(old2);
  ASSERT_TRUE(fs::exists(folder + "/old2_av.kvr"));
  EXPECT_EQ(backups("old2"), 0);
  // The last argument is 0 here and 1 in the saves above; both ways of saving leave a backup copy.
  ASSERT_TRUE(SaveDatabase(*w.s, old2, 0));
  EXPECT_EQ(backups("old2"), 1);
  EXPECT_TRUE(w.dialogs.shown.empty()) << w.dialogs.texts()[0];
}

// Runs once with a native base and once with a text import, since both ways of loading must drop
// the selection and the analysis of the base before.
TEST_F(LoadingTest, OpeningAnotherBaseSelectsAllItsRecordsAndStartsTheAnalysisOver) {
  const std::string other = folder + "/other.kvr", text = folder + "/import.txt";
  writeBase(basePath, kToday);
  writeBase(other, kToday);
  // The import is stored in CP1251. Its last two lines are the records, hence the 2 in the table
  // of cases.
  writeBytes(text,
             utf8ToCp1251("2,1,0,10,5,10\r\n5,1\r\n\"ФИО\",\"Вес\"\r\n0,\r\n\r\n\"Анна\",61\r\n\"Борис\",80.5\r\n"));
  const struct {
    std::string path;
    std::int32_t records;
  } cases[] = {{other, 3}, {text, 2}};
  for (const auto& c : cases) {
    Workstation w(dir);
    w.open(basePath);
    // A selection of one record made and analysed, the result sheet's margin set.
    Base& b = w.base();
    // Selects one record, number 2. Left in place, this would hide the other records of the next
    // base behind a selection made for this one.
    b.SelectionList(0) = 1;
    b.SelectionList(1) = 2;
    w.s->selection.SelectionRunFlag = 1;
    w.s->selection.ConditionPresent.redim(2);
    w.s->selection.ConditionPresent(1) = 1;
    rfa::RfaState& rfa = w.s->rfa;
    rfa.CriterionParam = 1;
    rfa.ExperimentCount = 1;
    rfa.CollectionOrder = {2};
    rfa.FitComplete = true;
    rfa.labels.Label6 = "n = 1";
    rfa.SheetTopMargin = 300;

    w.open(c.path);
    ASSERT_EQ(w.s->storage.paths.BasePath, c.path) << w.dialogs.texts()[0];
    ASSERT_EQ(w.base().RecordCount, c.records);
    EXPECT_EQ(w.base().SelectionList(0), c.records) << c.path;
    for (std::int32_t r = 1; r <= c.records; ++r) EXPECT_EQ(w.base().SelectionList(r), r) << c.path;
    // Comparing with a fresh SelectionState covers the whole selection at once, through its own
    // equality, instead of the few fields set above.
    EXPECT_EQ(w.s->selection, SelectionState{}) << c.path;
    EXPECT_EQ(w.s->rfa.CriterionParam, 0) << c.path;
    EXPECT_EQ(w.s->rfa.ExperimentCount, 0) << c.path;
    EXPECT_TRUE(w.s->rfa.CollectionOrder.empty()) << c.path;
    EXPECT_FALSE(w.s->rfa.FitComplete) << c.path;
    EXPECT_TRUE(w.s->rfa.labels.Label6.empty()) << c.path;
    EXPECT_EQ(w.s->rfa.SheetTopMargin, 300) << c.path;  // the sheet's options last for the run
  }
}

TEST_F(LoadingTest, ABaseWithoutANameIndexFileKeepsNoIndexOfTheBaseBefore) {
  const std::string indexed = folder + "/indexed.kvr", plain = folder + "/plain.kvr";
  writeBase(indexed, kToday);
  writeBase(plain, kToday);
  {
    Workstation w(dir);
    w.open(indexed);
    auto& x = w.s->names;
    x.NameIndex.redim(3);
    for (int i = 1; i <= 3; ++i) x.NameIndex(i) = i;
    x.NameIndexCount = 3;
    SaveAlphaIndex(*w.s, folder + "/indexed.abc");
  }
  Workstation w(dir);
  w.open(indexed);
  // Makes sure the index really was loaded. Without this, the zeros expected after the second base
  // would prove nothing.
  ASSERT_EQ(w.s->loadFlags.AutoSearchByName, 1);
  ASSERT_EQ(w.s->names.NameIndexCount, 3);
  w.open(plain);
  ASSERT_EQ(w.s->storage.ReadFailed, 0);
  EXPECT_EQ(w.s->loadFlags.AutoSearchByName, 0);
  EXPECT_EQ(w.s->names.NameIndexCount, 0);
  // Opening a base without an index must not create one either, or the next load would find an
  // index file nobody asked for.
  EXPECT_FALSE(fs::exists(folder + "/plain.abc"));
}

// Found by fuzzing the name index: a short or malformed ".abc" file stopped the opening.
TEST_F(LoadingTest, ADamagedNameIndexOpensTheBaseAsOneWithoutAnIndex) {
  const std::string base = folder + "/indexed.kvr";
  // In turn an empty file, a line that breaks off, text in place of numbers, and the number 99
  // although the base has 3 records. The load must drop the index, not the base.
  for (const char* bytes : {"", "3,3,1", "x,y\r\n", "3,99\r\n"}) {
    SCOPED_TRACE(bytes);
    writeBase(base, kToday);
    writeBytes(folder + "/indexed.abc", bytes);
    Workstation w(dir);
    w.open(base);
    EXPECT_EQ(w.s->storage.ReadFailed, 0);
    EXPECT_EQ(w.s->loadFlags.BaseOpened, 1);
    EXPECT_EQ(w.s->loadFlags.AutoSearchByName, 0);
    EXPECT_EQ(w.s->names.NameIndexCount, 0);
  }
}

// The result is built in three layers: the automatic copy, then the copy's journal, then the
// base's own journal. Record 1 shows the second layer, record 2 the first and record 3 the last.
TEST_F(LoadingTest, ADamagedBaseIsRestoredFromItsAutomaticCopy) {
  // The values 1, 2, 3 differ from the usual 10, 20, 30, so a 2 in record 2 can only stem from the
  // copy.
  writeBase(stem("_av.kvr"), kToday, {}, 1);  // 1, 2, 3
  writeBytes(stem("_av.izm"), "1,1,100\r\n");
  writeBase(basePath, kToday);
  damage(basePath);
  // Taken before the load, which replaces the base; the bytes must turn up unchanged in the file
  // set aside as _error.
  const std::string damaged = readBytes(basePath);
  writeBytes(stem(".izm"), "3,1,300\r\n");
  Workstation w(dir);
  w.open(basePath);
  EXPECT_TRUE(w.dialogs.shown.empty()) << w.dialogs.texts()[0];
  EXPECT_EQ(w.s->loadFlags.RecoveredFromAutosave, 1);
  Base& b = w.base();
  EXPECT_EQ(b.ValueTable(1, 1).asNumber(), 100);  // the copy's journal
  EXPECT_EQ(b.ValueTable(1, 2).asNumber(), 2);    // the copy
  EXPECT_EQ(b.ValueTable(1, 3).asNumber(), 300);  // the base's own journal on top
  const std::string error = stem(TimeStampString(kNow) + "_error.kvr");
  ASSERT_TRUE(fs::exists(error));
  EXPECT_EQ(readBytes(error), damaged);
  base_fixture::TestSession t;
  ReadDatabase(t.session, basePath);
  EXPECT_EQ(t.session.storage.ReadFailed, 0);
  // The 100 came from the copy's journal, so that journal was written into the restored file and
  // not just applied in memory.
  EXPECT_EQ(t.session.base.ValueTable(1, 1).asNumber(), 100);
  EXPECT_FALSE(w.hooks.called("recoveryNeeded"));
}

TEST_F(LoadingTest, ADamagedBaseWithoutASoundCopyOpensTheRecoveryWindow) {
  // Dated yesterday, the base would also be due for its daily fold. The check for _av.kvr below
  // shows that a damaged base is not copied as the automatic one.
  writeBase(basePath, kToday - 1);
  damage(basePath);
  const std::string damaged = readBytes(basePath);
  {
    Workstation w(dir);
    w.open(basePath);
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"!!! Отсутствует файл автоматического восстановления !!! "
                                                          "Воспользуйтесь восстановлением c резервных копий"});
    EXPECT_TRUE(w.hooks.called("recoveryNeeded"));
    EXPECT_FALSE(w.hooks.called("loadTargetChanged"));  // the load stopped
    EXPECT_FALSE(fs::exists(stem("_av.kvr")));
  }
  // A damaged copy is not written over the base either.
  writeBase(stem("_av.kvr"), kToday - 1);
  damage(stem("_av.kvr"));
  Workstation w(dir);
  w.open(basePath);
  EXPECT_TRUE(w.hooks.called("recoveryNeeded"));
  // The base keeps its bytes, and no _error file appears: the copy has to prove readable before
  // anything is moved or overwritten.
  EXPECT_EQ(readBytes(basePath), damaged);
  for (const auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find("_error"), std::string::npos) << e.path();
}

TEST_F(LoadingTest, MessagesOfPathsThatCannotBeLoaded) {
  {
    Workstation w(dir);
    w.s->storage.paths.BasePath.clear();
    LoadDatabase(*w.s);
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"НЕ УКАЗАН ПУТЬ к базе данных"});
  }
  {
    Workstation w(dir);
    // For a path that begins with two slashes, the message about the missing file also asks the
    // user to check the network.
    w.s->storage.paths.BasePath = "//server/share/clinic.kvr";
    LoadDatabase(*w.s);
    EXPECT_EQ(w.dialogs.texts(),
              std::vector<std::string>{"Не вижу файла базы данных (ПРОВЕРЬТЕ наличие доступа в сеть!)"});
  }
  {
    // Another extension is said, then read as a native base.
    const std::string other = folder + "/clinic.dat";
    writeBase(other, kToday);
    Workstation w(dir);
    w.open(other);
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"Этот файл - не файл базы данных системы КВЕРОН"});
    EXPECT_EQ(w.base().RecordCount, 3);
  }
  {
    // A missing file reads nothing; the base in memory is not written under its name.
    writeBase(basePath, kToday);
    Workstation w(dir);
    w.open(basePath);
    // Makes the base in memory look five days old, so a load that went on after the missing file
    // would start a fold and write these records as missing.kvr.
    w.s->header.LastChangeDate = kToday - 5;
    w.open(folder + "/missing.kvr");
    EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"Вы не сохранили базу данных"});
    EXPECT_FALSE(fs::exists(folder + "/missing.kvr"));
    EXPECT_FALSE(fs::exists(folder + "/missing_av.kvr"));
    EXPECT_EQ(w.base().RecordCount, 3);
  }
  {
    // A base folder this workstation may not write in.
    writeBase(basePath, kToday);
    Workstation w(dir);
    w.s->storage.paths.BasePath = basePath;
    // The paths are set while the folder can still be written, so that the refusal comes from
    // LoadDatabase and not from preparing the folders.
    SetBasePaths(*w.s);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    LoadDatabase(*w.s);
    // Given back before the checks, so that later steps and the clean-up of the folder do not
    // depend on their outcome.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    // Permission bits do not hold root back, so the refusal can be expected only for other users.
    if (::geteuid() != 0) {
      EXPECT_EQ(w.dialogs.texts(), std::vector<std::string>{"Нет доступа на запись в папку базы данных " + folder});
      EXPECT_EQ(w.base().RecordCount, 0);
    }
  }
}

// An opening bracket decides whether there is a value: without one the cell is empty, with one it
// is a number, and 0 if nothing usable follows. So "Приём" is empty, while "Приём [" and "[abc]"
// give 0. "nan" counts as unusable too, though C's number parsing would accept it.
TEST(StateValue, NumberInSquareBrackets) {
  struct Case {
    const char* text;
    bool empty;
    double value;
  };
  for (const Case& c :
       {Case{"Приём [1500]", false, 1500}, Case{"Приём [12.5] руб", false, 12.5}, Case{"Приём [", false, 0},
        Case{"Приём", true, 0}, Case{"[abc]", false, 0}, Case{"Скидка [-5]", false, -5}, Case{"Цена [7]ё", false, 7},
        Case{"Код [nan]", false, 0}, Case{"Доля [.25]", false, 0.25}, Case{"Объём [1e3]", false, 1000}}) {
    const Cell v = stateValueOf(c.text);
    EXPECT_EQ(v.isEmpty(), c.empty) << c.text;
    if (!c.empty) { EXPECT_EQ(v.asNumber(), c.value) << c.text; }
  }
}

// Types the password on the first wait.
struct TypingPump : EventPump {
  Session* s = nullptr;
  std::string typed;
  int pauses = 0;
  void pause(std::chrono::milliseconds) override {
    // Typing happens inside the wait, on the first pause only; later pauses just count. Setting
    // pauses back to 0 makes the pump type once more.
    if (++pauses == 1 && s) acceptTypedPassword(*s, typed);
  }
};

// The password is asked before anything is written. The base is dated yesterday, so a fold is due,
// and its traces on disk show whether it ran before or after the password.
TEST_F(LoadingTest, ABaseWithAPasswordWaitsForItBeforeWriting) {
  writeBase(basePath, kToday - 1, PasswordHashText("секрет"));
  const std::string before = readBytes(basePath);
  {
    // Nothing typed: the program ends and nothing is written.
    Workstation w(dir);
    // Keeps the wait short, because this case has to run into its end.
    w.s->loadFlags.passwordWait = std::chrono::milliseconds(30);
    w.open(basePath);
    EXPECT_TRUE(w.hooks.called("passwordRequested"));
    EXPECT_TRUE(w.hooks.called("passwordTimedOut"));
    EXPECT_FALSE(w.hooks.called("baseOpened"));
    EXPECT_TRUE(w.s->quitRequested());
    EXPECT_EQ(readBytes(basePath), before);
    EXPECT_FALSE(fs::exists(stem("_av.kvr")));
    EXPECT_EQ(w.s->loadFlags.BaseOpened, 0);
  }
  Workstation w(dir);
  TypingPump pump;
  pump.s = w.s.get();
  // A wrong password is treated like none: the wait runs out and the program is asked to end.
  pump.typed = "неверно";
  w.s->setEventPump(&pump);
  w.s->loadFlags.passwordWait = std::chrono::milliseconds(30);
  w.open(basePath);
  EXPECT_TRUE(w.s->quitRequested());

  Workstation ok(dir);
  TypingPump right;
  right.s = ok.s.get();
  right.typed = "секрет";
  ok.s->setEventPump(&right);
  ok.open(basePath);
  EXPECT_FALSE(ok.s->quitRequested());
  EXPECT_EQ(ok.s->loadFlags.PasswordTyped, 1);
  EXPECT_TRUE(ok.hooks.called("passwordAccepted"));
  EXPECT_FALSE(ok.hooks.called("passwordTimedOut"));
  EXPECT_TRUE(fs::exists(stem("_av.kvr")));  // the fold ran after the password
  EXPECT_EQ(lastChangeOnDisk(basePath), kToday);
  // A re-read after a save asks nothing.
  ok.hooks.calls.clear();
  // Loads the same base again in the same session. The recorded calls were cleared, so the check
  // speaks of this load alone.
  LoadDatabase(*ok.s);
  EXPECT_FALSE(ok.hooks.called("passwordRequested"));

  // Another base of the run asks for its own password.
  const std::string other = folder + "/other.kvr";
  writeBase(other, kToday, PasswordHashText("другой"));
  // The pump types its old password again, which is wrong for the second base. The acceptance
  // given for the first must not count here, so PasswordTyped has to be back at 0.
  right.pauses = 0;
  ok.s->loadFlags.passwordWait = std::chrono::milliseconds(30);
  ok.open(other);
  EXPECT_TRUE(ok.hooks.called("passwordRequested"));
  EXPECT_EQ(ok.s->loadFlags.PasswordTyped, 0);
  EXPECT_TRUE(ok.s->quitRequested());
}

TEST_F(LoadingTest, TheBaseDecidesWhetherJournalLinesAreCopiedOnThisComputer) {
  journalCopy = 1;
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.open(basePath);
  // Named by the base's name and folder (the first 8 hex digits of the SHA-256 of its path).
  const std::string prefix = dir.file("Fix") + "/clinic-";
  EXPECT_EQ(w.s->journal.localCopyPath.substr(0, prefix.size()), prefix);
  // Skips the 8 digits without checking their value, and shows that nothing but the extension
  // follows them.
  EXPECT_EQ(w.s->journal.localCopyPath.substr(prefix.size() + 8), ".izm");
  // The base is rewritten with the copy switched off and opened in the same session, so the path
  // left by the first opening has to be cleared.
  journalCopy = 0;
  writeBase(basePath, kToday);
  w.open(basePath);
  EXPECT_EQ(w.s->journal.localCopyPath, "");
}

TEST_F(LoadingTest, TheOpenCommand) {
  writeBase(basePath, kToday);
  Workstation w(dir);
  Session& s = *w.s;
  auto& o = s.programSettings.ProgramOptions;
  // Options from 40 on hold the list of recently opened bases; the base to be chosen starts in
  // second place.
  o(40) = txt("/a.kvr");
  o(41) = txt(basePath);
  o(42) = txt("/b.kvr");
  struct Card : CardPort {
    bool cardVisible() const override { return true; }
    void showValueLabel(int, const std::string&) override {}
    int datedTableColumns() const override { return 0; }
    void setDatedTableCell(int, int, const std::string&) override {}
    void showEditedValue(const std::string&) override {}
    void AVTO_DAT(int, int, std::int32_t) override {}
    void IX1717(int) override {}
  } card;
  s.setCard(&card);
  // Answers are queued and used up in order. An empty one stands for a cancelled dialog, after
  // which nothing may be loaded.
  w.dialogs.files.push_back({});  // cancelled
  EXPECT_FALSE(OpenOrUpdateDialog(s, "clinic.kvr"));
  ASSERT_EQ(w.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(w.dialogs.fileRequests[0].title, " Открыть (зарузить) базу данных");
  EXPECT_EQ(w.dialogs.fileRequests[0].filter, "( *.kvr)|*.kvr|All Files (*.*)|*.*");
  EXPECT_EQ(w.dialogs.fileRequests[0].fileName, "clinic.kvr");
  EXPECT_TRUE(w.hooks.called("openCommandStarted"));
  EXPECT_EQ(s.loadFlags.BaseLoaded, 0);

  w.dialogs.files.push_back({basePath, 1});
  EXPECT_TRUE(OpenOrUpdateDialog(s, ""));
  EXPECT_EQ(s.base.RecordCount, 3);
  // The chosen base goes first; its older place stays where it was.
  EXPECT_EQ(o(40).textView(), basePath);
  // The list moves down by one: "/a.kvr" from 40 to 41, the older entry of the chosen base from 41
  // to 42, "/b.kvr" from 42 to 43.
  EXPECT_EQ(o(41).textView(), "/a.kvr");
  EXPECT_EQ(o(42).textView(), basePath);
  EXPECT_EQ(o(43).textView(), "/b.kvr");
}

// A target of 5 gets the same caption as 2, so values beyond 0, 1 and 2 are answered too.
TEST_F(LoadingTest, LoadTargetCaption) {
  Workstation w(dir);
  for (auto [target, caption] : std::vector<std::pair<int, std::string>>{{1, "Загружать в АНКЕТУ"},
                                                                         {2, "Загружать в ТАБЛИЦУ"},
                                                                         {5, "Загружать в ТАБЛИЦУ"},
                                                                         {0, "Загружать в МЕНЮ"}}) {
    w.s->baseSettings.LoadTarget = static_cast<std::int16_t>(target);
    ShowLoadTarget(*w.s);
    EXPECT_EQ(w.hooks.loadTargetCaption, caption) << target;
  }
}

}  // namespace

namespace {

TEST_F(LoadingTest, TheFoldStopsWhenItsCopyCannotBeWritten) {
  writeBase(basePath, kToday - 1);
  writeBytes(stem(".izm"), "2,1,99\r\n");
  // A directory under the copy's name makes the write fail for root as well, which taking away
  // permissions would not.
  fs::create_directories(stem("_av.kvr"));  // in the copy's way
  Workstation w(dir);
  w.open(basePath);
  ASSERT_EQ(w.dialogs.texts().size(), 1u);
  EXPECT_EQ(w.dialogs.texts()[0], "Не удалось записать файл автоматического восстановления " + stem("_av.kvr"));
  // Date and journal stay as they were. Without a copy the fold must not empty the journal, and
  // the old date lets the next load try again.
  EXPECT_EQ(lastChangeOnDisk(basePath), kToday - 1);
  EXPECT_EQ(readBytes(stem(".izm")), "2,1,99\r\n");
  EXPECT_EQ(w.base().ValueTable(1, 2).asNumber(), 99);  // the base is open all the same
  EXPECT_EQ(w.hooks.loadTargetCaption, "Загружать в МЕНЮ");
}

TEST_F(LoadingTest, ARestoredBaseIsNotFoldedAtTheLoadThatRestoredIt) {
  // The copy is two days old and the base one day, so the date found on disk later tells which of
  // the two the file came from.
  writeBase(stem("_av.kvr"), kToday - 2, {}, 1);
  writeBytes(stem("_av.izm"), "1,1,100\r\n");
  const std::string copy = readBytes(stem("_av.kvr"));
  writeBase(basePath, kToday - 1);
  damage(basePath);
  writeBytes(stem(".izm"), "3,1,300\r\n");
  {
    Workstation w(dir);
    w.open(basePath);
    EXPECT_TRUE(w.dialogs.shown.empty()) << w.dialogs.texts()[0];
    EXPECT_EQ(w.s->loadFlags.RecoveredFromAutosave, 1);
    // The restored base carries an earlier date, yet it does not count as the first load of the
    // day. A fold now would replace the copy that has just served for the restoring.
    EXPECT_EQ(w.s->loadFlags.FirstLoadToday, 0);
    EXPECT_EQ(w.base().ValueTable(1, 3).asNumber(), 300);
    // The automatic copy and the journal are all that is left of the days before: kept.
    EXPECT_EQ(readBytes(stem("_av.kvr")), copy);
    EXPECT_EQ(readBytes(stem("_av.izm")), "1,1,100\r\n");
    EXPECT_EQ(readBytes(stem(".izm")), "3,1,300\r\n");
    // The date is the copy's, not the damaged base's and not today's: restoring does not count as
    // a change.
    EXPECT_EQ(lastChangeOnDisk(basePath), kToday - 2);
  }
  // The next load finds a sound base of an earlier day and folds it.
  Workstation next(dir);
  next.open(basePath);
  EXPECT_EQ(fs::file_size(stem(".izm")), 0u);
  EXPECT_EQ(lastChangeOnDisk(basePath), kToday);
  base_fixture::TestSession t;
  ReadDatabase(t.session, basePath);
  // The 300 was only in the journal until this second load, whose fold moved it into the file; the
  // 100 has been there since the restoring.
  EXPECT_EQ(t.session.base.ValueTable(1, 3).asNumber(), 300);
  EXPECT_EQ(t.session.base.ValueTable(1, 1).asNumber(), 100);
}

}  // namespace
