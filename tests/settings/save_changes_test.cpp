// The save-changes dialog's choices on a base opened from its folder: the full save and the
// base read again, the failing save, the network save by the state of the structure, the
// discard, the keep, the table editor's pending line, and the clean-ups behind "+".

#include <gtest/gtest.h>

#include <cerrno>

#include "model/base_copies.h"
#include "model/program_settings.h"
#include "services/structure_save.h"
#include "settings_fixture.h"

namespace {

using namespace settings_test;
using settings::DialogEnd;

struct SaveChangesTest : SettingsTest {
  std::unique_ptr<Workstation> w;
  void SetUp() override {
    SettingsTest::SetUp();
    w = opened();
    w->dialog->Form_Load();
  }
  // A change of the structure that no journal line carries.
  void renameParameter(const std::string& name) {
    w->b().ParamNames(1) = txt(name);
    services::markStructureChanged(*w->s);
  }
  // A record edit journaled as the card does it.
  void journalValue(std::int32_t record, double value) {
    std::string line;
    model::appendNumberTriple(line, record, 1, value);
    ASSERT_TRUE(model::AppendChange(*w->s, line));
    w->b().ValueTable(1, record) = num(value);
  }
  std::uintmax_t sizeOf(const std::string& suffix) { return fs::file_size(companion(suffix)); }
};

TEST_F(SaveChangesTest, SaveWritesTheWholeBaseEmptiesItsJournalAndReadsItAgain) {
  renameParameter("Итого");
  journalValue(2, 25);
  const std::string generation = w->s->journal.generation;
  EXPECT_EQ(w->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  EXPECT_EQ(w->texts(), std::vector<std::string>{model::kReloadEverywhereText});
  EXPECT_EQ(w->host.calls, (std::vector<std::string>{"pending", "follow"}));
  // Both companions exist and are empty; the other workstations find a new generation.
  EXPECT_EQ(sizeOf(".izm"), 0u);
  EXPECT_EQ(sizeOf(".ind"), 0u);
  EXPECT_NE(w->s->journal.generation, generation);
  EXPECT_FALSE(services::structureChanged(*w->s));
  auto disk = onDisk();
  EXPECT_EQ(disk->base.ParamNames(1).textView(), "Итого");
  EXPECT_EQ(disk->base.ValueTable(1, 2).asNumber(), 25);
  // The base in memory is the one read again.
  EXPECT_EQ(w->b().ParamNames(1).textView(), "Итого");
  EXPECT_EQ(w->b().ValueTable(1, 2).asNumber(), 25);
  EXPECT_TRUE(fs::exists(model::Paths(root).programFolder() + "/kveron.ust"));
}

TEST_F(SaveChangesTest, AFailingSaveSaysSoAndKeepsTheChangesAndTheDialog) {
  renameParameter("Итого");
  const std::string before = readBytes(basePath);
  w->s->storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_EQ(w->dialog->SOXP_Click(0), DialogEnd::Stays);
  EXPECT_EQ(w->texts(), (std::vector<std::string>{model::kReloadEverywhereText, model::kBaseWriteErrorText}));
  EXPECT_EQ(readBytes(basePath), before);
  EXPECT_EQ(w->b().ParamNames(1).textView(), "Итого");
  EXPECT_TRUE(services::structureChanged(*w->s));
  EXPECT_EQ(w->host.calls, std::vector<std::string>{"pending"});
  // Another choice is still open: the network save fails the same way.
  w->dialogs.shown.clear();
  EXPECT_EQ(w->dialog->SOXP_Click(3), DialogEnd::Stays);
  EXPECT_EQ(w->texts().back(), model::kBaseWriteErrorText);
}

TEST_F(SaveChangesTest, TheNetworkSaveKeepsTheJournalUnlessTheStructureWasChanged) {
  journalValue(2, 25);
  w->s->baseSettings.LoadTarget = 2;
  EXPECT_EQ(w->dialog->SOXP_Click(3), DialogEnd::ClosesWithCard);
  EXPECT_TRUE(w->texts().empty());
  EXPECT_GT(sizeOf(".izm"), 0u) << "the lines stay for the other workstations";
  EXPECT_EQ(onDisk()->baseSettings.LoadTarget, 2);

  // After a change of the structure the old lines would land in the wrong cells: full save.
  renameParameter("Итого");
  EXPECT_EQ(w->dialog->SOXP_Click(3), DialogEnd::ClosesWithCard);
  EXPECT_EQ(w->texts(), std::vector<std::string>{model::kReloadEverywhereText});
  EXPECT_EQ(sizeOf(".izm"), 0u);
  auto disk = onDisk();
  EXPECT_EQ(disk->base.ParamNames(1).textView(), "Итого");
  EXPECT_EQ(disk->base.ValueTable(1, 2).asNumber(), 25);
  EXPECT_FALSE(services::structureChanged(*w->s));
}

TEST_F(SaveChangesTest, TheTablesPendingLineIsWrittenBeforeEverySaveAndRead) {
  // The table editor's typed cell reaches the journal when the dialog asks for it.
  w->host.onPending = [this] { journalValue(3, 33); };
  renameParameter("Итого");
  ASSERT_EQ(w->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  EXPECT_EQ(onDisk()->base.ValueTable(1, 3).asNumber(), 33);

  // Discarding reads the base again, with the typed line, without the structure change.
  w->host.calls.clear();
  w->host.onPending = [this] { journalValue(1, 11); };
  renameParameter("Другое");
  EXPECT_EQ(w->dialog->SOXP_Click(1), DialogEnd::ClosesWithCard);
  EXPECT_EQ(w->host.calls, (std::vector<std::string>{"pending", "follow"}));
  EXPECT_EQ(w->b().ParamNames(1).textView(), "Итого");
  EXPECT_EQ(w->b().ValueTable(1, 1).asNumber(), 11);
  EXPECT_FALSE(services::structureChanged(*w->s));
}

TEST_F(SaveChangesTest, KeepingLeavesTheChangesInMemoryUntilTheProgramEnds) {
  renameParameter("Итого");
  const std::string before = readBytes(basePath);
  EXPECT_EQ(w->dialog->SOXP_Click(4), DialogEnd::ClosesWithCard);
  EXPECT_EQ(readBytes(basePath), before);
  EXPECT_EQ(w->b().ParamNames(1).textView(), "Итого");
  EXPECT_TRUE(services::structureChanged(*w->s));
  EXPECT_TRUE(w->host.calls.empty());
  // Closing without a choice changes nothing either.
  w->dialog->UnlA_A_Click();
  EXPECT_TRUE(services::structureChanged(*w->s));
  // While the program ends nothing unsaved is offered again.
  w->s->shellState.exiting = true;
  w->dialog->UnlA_A_Click();
  EXPECT_FALSE(services::structureChanged(*w->s));
  EXPECT_EQ(readBytes(basePath), before);
}

TEST_F(SaveChangesTest, NoBaseOpenedInThisRunSaysSoAndClosesTheDialogAlone) {
  Workstation fresh(root);
  model::SetBasePaths(*fresh.s);
  fresh.dialog->Form_Load();
  const std::string before = readBytes(basePath);
  for (int choice : {0, 1, 3, 4}) {
    SCOPED_TRACE(choice);
    fresh.dialogs.shown.clear();
    EXPECT_EQ(fresh.dialog->SOXP_Click(choice), DialogEnd::Closes);
    EXPECT_EQ(fresh.texts(), std::vector<std::string>{settings::kNoBaseText});
  }
  EXPECT_TRUE(fresh.host.calls.empty());
  EXPECT_EQ(readBytes(basePath), before);
}

TEST_F(SaveChangesTest, PlusShowsTheExtendedPartAndMinusHidesItAgain) {
  const settings::SaveChangesView& v = w->dialog->view();
  EXPECT_FALSE(v.extended);
  EXPECT_EQ(v.Cplas, "+");
  w->dialog->Cplas_Click();
  EXPECT_TRUE(v.extended);
  EXPECT_EQ(v.Cplas, "-");
  w->dialog->Cplas_Click();
  EXPECT_FALSE(v.extended);
  EXPECT_EQ(v.Cplas, "+");
  // Each opening starts short.
  w->dialog->Cplas_Click();
  w->dialog->Form_Load();
  EXPECT_FALSE(v.extended);
}

TEST_F(SaveChangesTest, TheBackupSwitchShowsAndSetsTheBasesSetting) {
  w->s->baseSettings.NoSaveBackup = 0;
  w->dialog->Form_Load();
  EXPECT_FALSE(w->dialog->view().Ck1);
  EXPECT_EQ(w->dialog->view().Ck1Caption,
            std::string(settings::kNoBackupCaption) + " в папку - " + w->s->storage.paths.BackupFolder);
  w->dialog->Ck1_MouseUp(true);
  EXPECT_EQ(w->s->baseSettings.NoSaveBackup, 1);
  ASSERT_EQ(w->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  EXPECT_EQ(onDisk()->baseSettings.NoSaveBackup, 1);
  w->dialog->Form_Load();
  EXPECT_TRUE(w->dialog->view().Ck1);
}

TEST_F(SaveChangesTest, TheCleanUpsDropTrailingParametersAndMenuRows) {
  model::Base& b = w->b();
  b.MenuRowCount = 6;
  b.StateNames(1, 4) = txt("Четвёртый");  // beyond parameter 2's two states
  b.ParamCount = 4;
  w->dialog->UDAL_PUNKT_Click();
  EXPECT_EQ(b.MenuRowCount, 4);
  b.StateNames(1, 4) = txt("");
  w->dialog->UDAL_PUNKT_Click();
  EXPECT_EQ(b.MenuRowCount, 2);
  w->dialog->Command1_Click();
  EXPECT_EQ(b.ParamCount, 2);
  EXPECT_EQ(w->texts(), (std::vector<std::string>{settings::kMenuRowsDroppedText, settings::kMenuRowsDroppedText,
                                                  settings::kParamsDroppedText}));
  // A base without any state keeps one menu row.
  for (int p = 0; p <= b.ParamCapacity; ++p)
    for (int k = 0; k <= b.MenuRowCapacity; ++k) b.StateNames(p, k) = txt("");
  w->dialog->UDAL_PUNKT_Click();
  EXPECT_EQ(b.MenuRowCount, 1);
}

}  // namespace

namespace {

// The question names what the base holds that its file does not, and nothing once saved.
TEST_F(SaveChangesTest, TheQuestionNamesWhatIsUnsaved) {
  EXPECT_TRUE(settings::unsavedParts(*w->s).empty());
  renameParameter("Итого");
  w->b().PageNames(0) = "Приём";
  EXPECT_EQ(settings::unsavedParts(*w->s),
            (std::vector<std::string>{"анкета (параметры, их типы и подпункты)", "страницы карточки"}));
  EXPECT_EQ(settings::saveQuestionText(*w->s),
            "Не сохранены в файле базы: анкета (параметры, их типы и подпункты), страницы карточки.\n"
            "Они записываются в базу только кнопкой SAVE.");
  EXPECT_EQ(w->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  EXPECT_TRUE(settings::unsavedParts(*w->s).empty());
}

}  // namespace
