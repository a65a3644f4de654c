// The table editor's commands that move records or parameters, on a base shared by two
// workstations: until the full save every line journalled names the file's records and
// parameters, the other workstation's lines land on their own records, and the full save (or
// its refusal) leaves every value on the record it was typed for.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fake_surface.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "model/named_sets_file.h"
#include "services/commits.h"
#include "services/structure_save.h"
#include "support/temp_dir.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace {

using table::Control;
using table_test::num;
using table_test::txt;

// Parameter 3 of the table's base holds texts, parameter 2 numbers.
constexpr int kNote = 3;
constexpr int kSum = 2;

struct Renumbering : ::testing::Test {
  std::unique_ptr<table_test::TableBase> t, other;
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::unique_ptr<table::TableEditor> editor;

  Renumbering() {
    t = std::make_unique<table_test::TableBase>(5, 6, 100, 4);
    const char* names[] = {"Яковлев", "Борисов", "Андреев", "Волков", "Гусев"};
    for (int r = 1; r <= 5; ++r) {
      b().ValueTable(0, r) = txt(names[r - 1]);
      for (int p = 1; p <= 6; ++p) b().ValueTable(p, r) = model::Cell();
    }
    s().baseSettings.NoSaveBackup = 1;
    model::SetBasePaths(s());
    EXPECT_TRUE(model::SaveDatabase(s(), s().storage.paths.BasePath, 1));
    model::LoadDatabase(s());
    other = open();
    neighbours.saveWindowBuilt = false;
    editor = std::make_unique<table::TableEditor>(s(), ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
    t->dialogs.shown.clear();
  }
  model::Session& s() { return t->session; }
  model::Base& b() { return t->base(); }

  // Another workstation on the same base, as it reads the base now.
  std::unique_ptr<table_test::TableBase> open() {
    auto w = std::make_unique<table_test::TableBase>(1, 1);
    w->session.storage.paths.BasePath = s().storage.paths.BasePath;
    model::SetBasePaths(w->session);
    model::LoadDatabase(w->session);
    return w;
  }
  // What a workstation holds for the record of that name.
  static std::string valueOf(model::Session& w, const std::string& name, int p) {
    for (std::int32_t r = 1; r <= w.base.RecordCount; ++r)
      if (model::cellText(w.base.ValueTable(0, r)) == name) return model::cellText(w.base.ValueTable(p, r));
    return "(no record " + name + ")";
  }
  std::string journal() { return model::cp1251ToUtf8(testing_support::readBytes(s().journal.journalPath)); }
  std::string rowName(std::int32_t r) { return model::cellText(b().ValueTable(0, r)); }
};

TEST_F(Renumbering, NotesTypedAfterASortStayOnTheirRecordsAndTheFullSaveKeepsTheOthersLines) {
  editor->UpStr_Click();
  ASSERT_EQ(rowName(1), "Андреев");
  ASSERT_TRUE(services::writeCell(s(), kNote, 1, txt("аллергия")));
  // The line names Андреев as the file does: record 3.
  EXPECT_EQ(journal(), "3,3,\"аллергия\"\r\n");
  // The other workstation writes to its record 5 (Гусев) meanwhile and sees the note where it belongs.
  ASSERT_TRUE(model::AppendChange(other->session, "5,3,\"звонок\""));
  model::replayJournal(other->session);
  EXPECT_EQ(valueOf(other->session, "Андреев", kNote), "аллергия");
  // This workstation replays the other's line onto Гусев's row.
  model::replayJournal(s());
  EXPECT_EQ(valueOf(s(), "Гусев", kNote), "звонок");
  EXPECT_EQ(valueOf(s(), "Яковлев", kNote), "");

  // Closing the table offers the full save; Yes writes the sorted base with both notes.
  t->dialogs.answers = {model::Answer::Yes};
  editor->Form_Unload();
  ASSERT_FALSE(t->dialogs.shown.empty());
  EXPECT_EQ(t->dialogs.shown[0].text, services::kSaveChangesOffer);
  EXPECT_EQ(journal(), "");
  auto next = open();
  EXPECT_EQ(model::cellText(next->base().ValueTable(0, 1)), "Андреев");
  EXPECT_EQ(valueOf(next->session, "Андреев", kNote), "аллергия");
  EXPECT_EQ(valueOf(next->session, "Гусев", kNote), "звонок");
  EXPECT_EQ(valueOf(next->session, "Яковлев", kNote), "");
  // The other workstation is told to read the base again and then has the same.
  other->dialogs.shown.clear();
  model::replayJournal(other->session);
  EXPECT_EQ(other->dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  EXPECT_EQ(valueOf(other->session, "Андреев", kNote), "аллергия");
}

TEST_F(Renumbering, RefusingTheSaveKeepsTheSortOutOfTheFileAndTheNoteOnItsRecord) {
  editor->UpStr_Click();
  ASSERT_TRUE(services::writeCell(s(), kNote, 1, txt("аллергия")));
  t->dialogs.answers = {model::Answer::No};
  editor->Form_Unload();
  // The base is read again as the file and the journal hold it.
  EXPECT_EQ(rowName(1), "Яковлев");
  EXPECT_EQ(model::cellText(b().ValueTable(kNote, 3)), "аллергия");
  EXPECT_FALSE(b().fileNumbering.moved);
  EXPECT_EQ(s().storage.TableStructureEdited, 0);
  auto next = open();
  EXPECT_EQ(model::cellText(next->base().ValueTable(0, 1)), "Яковлев");
  EXPECT_EQ(valueOf(next->session, "Андреев", kNote), "аллергия");
}

TEST_F(Renumbering, CancelKeepsTheChangesUnsavedAndASaveInPlaceThenSavesInFull) {
  editor->UpStr_Click();
  t->dialogs.answers = {model::Answer::Cancel};
  editor->Form_Unload();
  EXPECT_EQ(rowName(1), "Андреев");
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  // The other workstation journals for its record 1 (Яковлев, row 5 here), then this one saves
  // a setting: that save is the full save, which maps the other's line.
  ASSERT_TRUE(model::AppendChange(other->session, "1,2,7"));
  s().baseSettings.LoadTarget = 2;
  ASSERT_TRUE(model::saveSettingsChange(s()));
  EXPECT_EQ(journal(), "");
  EXPECT_FALSE(b().fileNumbering.moved);
  auto next = open();
  EXPECT_EQ(model::cellText(next->base().ValueTable(0, 1)), "Андреев");
  EXPECT_EQ(valueOf(next->session, "Яковлев", kSum), "7");
  EXPECT_EQ(next->session.baseSettings.LoadTarget, 2);
}

TEST_F(Renumbering, AFullSaveThatCannotWriteTheFileLeavesTheJournalAsItWas) {
  editor->UpStr_Click();
  ASSERT_TRUE(services::writeCell(s(), kNote, 1, txt("аллергия")));
  ASSERT_TRUE(model::AppendChange(other->session, "5,3,\"звонок\""));
  // The base file cannot be replaced: a folder stands in its place.
  const std::string base = s().storage.paths.BasePath;
  const std::string bytes = testing_support::readBytes(base);
  std::filesystem::remove(base);
  std::filesystem::create_directories(base + "/in-the-way");
  EXPECT_FALSE(model::SaveDatabase(s(), base, 1));
  EXPECT_EQ(journal(), "3,3,\"аллергия\"\r\n5,3,\"звонок\"\r\n");
  EXPECT_TRUE(b().fileNumbering.moved);
  std::filesystem::remove_all(base);
  testing_support::writeBytes(base, bytes);
  auto next = open();
  EXPECT_EQ(model::cellText(next->base().ValueTable(0, 1)), "Яковлев");
  EXPECT_EQ(valueOf(next->session, "Андреев", kNote), "аллергия");
  EXPECT_EQ(valueOf(next->session, "Гусев", kNote), "звонок");
}

TEST_F(Renumbering, AnInsertedColumnWaitsForTheFullSaveAndTheMovedOnesJournalUnderTheirFileNumbers) {
  editor->La01_Click(kSum);
  editor->VsSt_Click();
  ASSERT_EQ(s().storage.TableStructureEdited, 1);
  // The numbers moved to parameter 3; the inserted parameter 2 has no place in the file.
  ASSERT_TRUE(services::writeCell(s(), kSum + 1, 1, num(5)));
  EXPECT_EQ(journal(), "1,2,5\r\n");
  b().ParamTypes(kSum) = model::ParamType::Number;
  ASSERT_TRUE(services::writeCell(s(), kSum, 1, num(2)));
  EXPECT_EQ(journal(), "1,2,5\r\n");
  // The other workstation's line for its parameter 3 (the notes) lands on slot 4 here.
  ASSERT_TRUE(model::AppendChange(other->session, "2,3,\"звонок\""));
  model::replayJournal(s());
  EXPECT_EQ(model::cellText(b().ValueTable(kNote + 1, 2)), "звонок");
  EXPECT_EQ(model::cellText(b().ValueTable(kNote, 2)), "");

  t->dialogs.answers = {model::Answer::Yes};
  editor->Form_Unload();
  auto next = open();
  EXPECT_EQ(model::cellText(next->base().ValueTable(kSum, 1)), "2");
  EXPECT_EQ(model::cellText(next->base().ValueTable(kSum + 1, 1)), "5");
  EXPECT_EQ(model::cellText(next->base().ValueTable(kNote + 1, 2)), "звонок");
}

TEST_F(Renumbering, RowsDeletedWithoutTheSaveTakeTheOthersLinesAndNewRecordsToTheirPlaces) {
  editor->UdStr_Click();
  ui.texts[Control::Tekst1] = "2";
  ui.texts[Control::Tekst2] = "2";
  t->dialogs.answers = {model::Answer::Yes, model::Answer::Cancel};
  editor->Komanda1_Click();
  ASSERT_EQ(b().RecordCount, 4);
  ASSERT_EQ(rowName(2), "Андреев");
  // The other workstation writes to Гусев (its record 5), to the deleted Борисов (2), and
  // makes a new record.
  ASSERT_TRUE(model::AppendChange(other->session, "5,3,\"звонок\",2,3,\"потеряно\""));
  ASSERT_TRUE(model::AllocateRecordNumber(other->session));
  const std::int32_t made = other->session.work.CurrentRecord;
  ASSERT_EQ(made, 6);
  ASSERT_TRUE(model::AppendChange(other->session, "6,0,\"Дьяков\""));
  model::replayJournal(s());
  EXPECT_EQ(rowName(4), "Гусев");
  EXPECT_EQ(model::cellText(b().ValueTable(kNote, 4)), "звонок");
  EXPECT_EQ(rowName(5), "Дьяков");
  // A record this workstation makes now comes after it, under the allocator's next number.
  ASSERT_TRUE(model::AllocateRecordNumber(s()));
  EXPECT_EQ(s().work.CurrentRecord, 6);
  ASSERT_TRUE(services::writeCell(s(), 0, 6, txt("Егоров")));
  EXPECT_NE(journal().find("7,0,\"Егоров\""), std::string::npos);

  editor->Label13_Click();
  auto next = open();
  EXPECT_EQ(next->base().RecordCount, 6);
  const char* expected[] = {"Яковлев", "Андреев", "Волков", "Гусев", "Дьяков", "Егоров"};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(model::cellText(next->base().ValueTable(0, r)), expected[r - 1]);
  EXPECT_EQ(valueOf(next->session, "Гусев", kNote), "звонок");
}

TEST_F(Renumbering, TheNamedSetsFollowTheirRecordsIntoTheFullSave) {
  const std::string sets = model::namedSetsPath(s());
  testing_support::writeBytes(sets, model::utf8ToCp1251("\"А\",3,0\r\n\"Б\",2,1\r\n\"Я\",1,0\r\n"));
  editor->UpStr_Click();
  editor->UdStr_Click();
  ui.texts[Control::Tekst1] = "2";
  ui.texts[Control::Tekst2] = "2";
  t->dialogs.answers = {model::Answer::Yes, model::Answer::Cancel};
  editor->Komanda1_Click();
  ASSERT_EQ(rowName(4), "Яковлев");
  // Until the full save the file names the records as the base file does.
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(sets)), "\"А\",3,0\r\n\"Б\",2,1\r\n\"Я\",1,0\r\n");
  editor->Label13_Click();
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(sets)), "\"А\",1,0\r\n\"Я\",4,0\r\n");
}

}  // namespace
