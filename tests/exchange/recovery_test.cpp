/*
 * Checks how a damaged base is replaced by its backup copy, how a full save follows a data-only
 * read, and how the copy settings are stored. The fixture copies the base file into a copies
 * folder first and only then changes the open base, so the copy and the session differ in a known
 * way. Tests click the window's handlers and compare file bytes, dialog texts and session
 * settings. Further workstations open the same base to show what others see after a recovery or a
 * save.
 */
#include "exchange/recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/data_only_file.h"
#include "exchange/records_out_fixture.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/file_ops.h"
#include "model/journal.h"
#include "model/program_settings.h"
#include "model/cp1251.h"
#include "services/commits.h"
#include "services/structure_save.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;
using testing_support::writeBytes;

// Keeps the last value given to each control, so tests read the end state and not the calls; only
// showOpenBase is counted. The two enabled flags start true, so a false one proves that the window
// switched it off.
struct FakeRecoveryView : exchange::RecoveryView {
  bool exitCopy = false, startCopy = false, noBackup = false, noBackupEnabled = true, folderEnabled = true;
  std::string keepDays, folder;
  std::uint32_t folderColour = 0;
  int openBase = 0;
  void setExitCopy(bool on) override { exitCopy = on; }
  void setStartCopy(bool on) override { startCopy = on; }
  void setNoSaveBackup(bool on) override { noBackup = on; }
  void enableNoSaveBackup(bool on) override { noBackupEnabled = on; }
  void setKeepDays(const std::string& t) override { keepDays = t; }
  void setFolder(const std::string& t) override { folder = t; }
  void enableFolder(bool on) override { folderEnabled = on; }
  void setFolderColour(std::uint32_t c) override { folderColour = c; }
  void showOpenBase() override { ++openBase; }
};

// A copies folder beside the base folder holding a start copy of the base with a record
// more, and the open base with a line in its journal.
class Recovery : public records_out_fixture::RecordsBase {
 protected:
  // Declared before w, so the view outlives the window that was built with it.
  FakeRecoveryView view;
  std::unique_ptr<exchange::RecoveryWindow> w;
  std::string copies = dir.file("Copies");
  void SetUp() override {
    RecordsBase::SetUp();
    fs::create_directories(copies);
    // The copy's name is the base's name plus "_start"; CVVOST_Click(0) looks for this one and
    // CVVOST_Click(1) for "_exit", which is not made here.
    fs::copy_file(basePath, copies + "/clinic_start.kvr");
    s().programSettings.BackupFolder = copies;
    // Written after the copy was taken: the copy keeps "Иванов" for record 1, while the session
    // and the journal hold "Испорчено".
    ASSERT_TRUE(services::writeCell(s(), 0, 1, txt("Испорчено")));
    // Filled by hand so that a restore can be seen to empty it, and a failed one to keep it.
    writeBytes(stem(".ind"), "3,");
    w = std::make_unique<exchange::RecoveryWindow>(s(), view);
  }
  std::vector<std::string> baseFolderFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; without the sort, two listings of an unchanged
    // folder could compare unequal.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Recovery, RestoresTheOpenBaseFromItsCopyKeepingTheDamagedFilesAndOpensIt) {
  // Read before the click, which replaces the file at basePath.
  const std::string damaged = readBytes(basePath);
  ASSERT_TRUE(w->CVVOST_Click(0));
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kErrorCopiesText));
  EXPECT_EQ(readBytes(basePath), readBytes(copies + "/clinic_start.kvr"));
  EXPECT_EQ(readBytes(stem(".izm")), "");
  EXPECT_EQ(readBytes(stem(".ind")), "");
  // The error copies: clinic-15-12-2026 10_00_00_error.kvr with its journal and allocator.
  const std::string error = folder + "/clinic" + model::TimeStampString(loading_fixture::kNow) + "_error.kvr";
  // Each extension is added after the full error name, so the base itself ends in
  // "_error.kvr.kvr".
  EXPECT_EQ(readBytes(error + ".kvr"), damaged);
  EXPECT_EQ(readBytes(error + ".izm"), model::utf8ToCp1251("1,0,\"Испорчено\"\r\n"));
  EXPECT_EQ(readBytes(error + ".ind"), "3,");
  // The restored base is the one in memory: nothing older can be saved over it.
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
  // "Иванов" instead of "Испорчено" shows that memory was read again from the copy and that the
  // old journal line was not applied to it.
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "Иванов");
}

TEST_F(Recovery, AMissingCopyMovesNothing) {
  const auto before = baseFolderFiles();
  // Index 1 asks for the exit copy, which the fixture never makes.
  EXPECT_FALSE(w->CVVOST_Click(1));
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::noCopyText(copies + "/clinic_exit.kvr")));
  EXPECT_EQ(baseFolderFiles(), before);
  s().programSettings.BackupFolder.clear();
  // With no copies folder set, the restore is refused as well, before any file is moved.
  EXPECT_FALSE(w->CVVOST_Click(0));
  EXPECT_EQ(baseFolderFiles(), before);
}

TEST_F(Recovery, TheFailingBaseIsRecoveredNotTheAutoLoadOne) {
  const std::string other = dir.file("Other");
  fs::create_directories(other);
  fs::copy_file(basePath, other + "/city.kvr");
  s().programSettings.AutoloadBasePath = other + "/city.kvr";
  fs::copy_file(basePath, copies + "/branch_start.kvr");
  const std::string failing = folder + "/branch.kvr";
  writeBytes(failing, "damaged");
  w->setFailingBase(failing);
  EXPECT_EQ(w->recoveryTarget(), failing);
  ASSERT_TRUE(w->CVVOST_Click(0));
  EXPECT_EQ(readBytes(failing), readBytes(copies + "/branch_start.kvr"));
  // Both files were copied from basePath, so equal bytes show that the auto-load base was left
  // alone.
  EXPECT_EQ(readBytes(other + "/city.kvr"), readBytes(copies + "/clinic_start.kvr"));
  EXPECT_EQ(s().storage.paths.BasePath, failing);

  // Without a failing or open base the auto-load base is the one.
  s().storage.BaseOpenForSave = model::Cell();
  // Nothing in the test withdraws the path given to setFailingBase; the recovery has to drop it,
  // or this would still return branch.kvr.
  EXPECT_EQ(w->recoveryTarget(), other + "/city.kvr");
}

TEST_F(Recovery, AFailingCopyPutsTheDamagedFilesBack) {
  fs::remove(copies + "/clinic_start.kvr");
  fs::create_directory(copies + "/clinic_start.kvr");  // exists, but cannot be copied
  const std::string damaged = readBytes(basePath);
  EXPECT_FALSE(w->CVVOST_Click(0));
  EXPECT_EQ(readBytes(basePath), damaged);
  EXPECT_EQ(readBytes(stem(".izm")), model::utf8ToCp1251("1,0,\"Испорчено\"\r\n"));
  // The files set aside went back under their own names, so no "_error" name may remain.
  for (const auto& name : baseFolderFiles()) EXPECT_EQ(name.find("_error"), std::string::npos) << name;
}

TEST_F(Recovery, ARecoveryByOneWorkstationIsSeenByAnother) {
  // Opened before the recovery, so b holds the base as it was until it opens it again.
  auto b = open();
  ASSERT_TRUE(w->CVVOST_Click(0));
  // b may not save its older memory over the restored base: it is told to read it again.
  b->s->base.ValueTable(0, 2) = txt("Старая память");
  b->s->baseSettings.NoSaveBackup = 1;
  // The refusal is what protects the restored file; the next line confirms that its bytes are
  // still those of the copy.
  EXPECT_FALSE(model::SaveDatabase(*b->s, basePath, 1));
  EXPECT_EQ(readBytes(basePath), readBytes(copies + "/clinic_start.kvr"));
  // At its next opening b reads the restored base.
  auto c = open();
  EXPECT_EQ(model::cellText(c->s->base.ValueTable(0, 1)), "Иванов");
}

TEST_F(Recovery, SaveArxSavesInFullAfterADataOnlyReadAndSaysOkOnlyOnSuccess) {
  const std::string data = dir.file("d.ddd");
  writeBytes(data, model::utf8ToCp1251("1\r\n1,\"Новое\",,,\r\n"));
  ASSERT_EQ(exchange::readDataOnlyFile(s(), data), exchange::DataOnlyRead::Read);
  EXPECT_TRUE(w->SaveArx());
  EXPECT_THAT(a->dialogs.texts(), ElementsAre("OK"));
  EXPECT_EQ(journal(), "");  // the full save took the journal in
  EXPECT_FALSE(services::structureChanged(s()));
  auto b = open();
  EXPECT_EQ(model::cellText(b->s->base.ValueTable(0, 1)), "Новое");

  // A save that fails says so, never "OK".
  a->dialogs.shown.clear();
  // With the base folder gone the save has nowhere to write. The dialogs were cleared just before,
  // so an "OK" from this save would show up in the list.
  fs::remove_all(folder);
  EXPECT_FALSE(w->SaveArx());
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(model::kBaseWriteErrorText));
}

TEST_F(Recovery, TheCopySettingsAreKeptAsTyped) {
  s().windowOptions.BackupKeepDays = 3;
  s().programSettings.ExitCopyOn = 1;
  w->Form_Load();
  EXPECT_TRUE(view.exitCopy);
  EXPECT_EQ(view.keepDays, "3");
  // 0 and 100 fall outside the accepted range and "x" is no number; each leaves the stored 3
  // untouched.
  for (const char* text : {"0", "100", "x"}) {
    w->Tdni_KeyUp(text);
    EXPECT_EQ(s().windowOptions.BackupKeepDays, 3) << text;
  }
  w->Tdni_KeyUp("7");
  EXPECT_EQ(s().windowOptions.BackupKeepDays, 7);
  // The comma is the decimal separator that open() sets, so this is 2.5; rounding halves up would
  // give 3.
  w->Tdni_KeyUp("2,5");
  EXPECT_EQ(s().windowOptions.BackupKeepDays, 2);  // a half to the even one

  // Typed key by key: every folder that exists on the way is stored.
  const std::string target = copies + "/usb";
  fs::create_directories(target);
  std::string typed;
  std::vector<std::string> stored;
  for (char c : target) {
    typed += c;
    w->Tarx_KeyUp(typed);
    // Records only changes: a prefix that is no folder, such as "/tm" on the way to "/tmp", leaves
    // the last found folder stored and adds nothing.
    if (stored.empty() || stored.back() != s().programSettings.BackupFolder)
      stored.push_back(s().programSettings.BackupFolder);
  }
  EXPECT_EQ(s().programSettings.BackupFolder, target);
  EXPECT_EQ(view.folderColour, exchange::kFolderFoundColour);
  EXPECT_GT(stored.size(), 2u);  // "/", "/tmp", ... on the way
  // A missing folder changes only the colour; the setting keeps the last folder that existed.
  w->Tarx_KeyUp(target + "/none");
  EXPECT_EQ(view.folderColour, exchange::kFolderMissingColour);
  EXPECT_EQ(s().programSettings.BackupFolder, target);

  w->Cotklu_Click();
  EXPECT_EQ(s().programSettings.BackupFolder, "");
  // Activation fills an empty copies folder with the base's own folder, so the cleared setting
  // does not stay empty.
  w->Form_Activate();
  EXPECT_EQ(s().programSettings.BackupFolder, s().storage.paths.BaseFolder);
  EXPECT_TRUE(view.noBackupEnabled);
  s().storage.BaseOpenForSave = model::Cell();
  w->Form_Activate();
  // The no-backup switch is enabled only while a base is open.
  EXPECT_FALSE(view.noBackupEnabled);
}

TEST_F(Recovery, OpenNeedsTheCopiesFolder) {
  s().programSettings.BackupFolder = dir.file("none");
  w->VVV11_Click();
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kNoRecoveryFolderText));
  // Zero calls: the missing folder is reported before the open dialog is reached.
  EXPECT_EQ(view.openBase, 0);
  s().programSettings.BackupFolder = copies;
  a->dialogs.shown.clear();
  w->VVV11_Click();  // the dialog cancelled: the current base is read again
  EXPECT_EQ(view.openBase, 1);
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
}

}  // namespace
