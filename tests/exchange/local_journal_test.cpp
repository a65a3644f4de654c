/*
 * Tests the logic of the local journal window without a screen: JournalWindow works on a view made
 * of a fake grid and plain fields, and the tests read there what it listed, coloured or hid.
 * Typically a test writes a journal file, has it listed by Form_Load or FixLoad_Click, and then
 * compares it with the base or appends a row to it. Transfer files take the same path through
 * Import77. The base has three records at the start, and the answers of the dialogs are queued
 * before the call that asks.
 */
#include "exchange/local_journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/records_out_fixture.h"
#include "exchange/transfer_file.h"
#include "model/base_companions.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "support/fake_grid.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;
using testing_support::writeBytes;

// Records what the window asks of its view. The flags start opposite to what a successful
// Form_Load leaves, grid hidden and panel shown, so a call that is not made is noticed.
struct FakeJournalView : exchange::JournalView {
  testing_support::FakeGrid g{1, 1};
  bool gridShown = false, panelShown = true;
  std::string title, caption;
  int closed = 0;
  services::Grid& grid() override { return g; }
  void showGrid(bool on) override { gridShown = on; }
  void setTitle(const std::string& t) override { title = t; }
  void setWindowCaption(const std::string& t) override { caption = t; }
  void showSettingsPanel(bool on) override { panelShown = on; }
  bool settingsPanelShown() const override { return panelShown; }
  void closeWindow() override { ++closed; }
};

class LocalJournalWindow : public records_out_fixture::RecordsBase {
 protected:
  // Declared before the window that works on it, so it is destroyed after it.
  FakeJournalView view;
  std::unique_ptr<exchange::JournalWindow> w;
  void SetUp() override {
    RecordsBase::SetUp();
    // Made after the base fixture is set up, because it needs the session.
    w = std::make_unique<exchange::JournalWindow>(s(), view);
  }
  std::string local() { return model::localJournalPath(s()); }
  // Replaces the journal with the given text, converted to the cp1251 the window reads. The folder
  // is made first, as it need not exist yet.
  void writeJournal(const std::string& utf8) {
    fs::create_directories(s().paths().fixFolder());
    writeBytes(local(), model::utf8ToCp1251(utf8));
  }
  // The cells of one column from top to bottom, without the heading in row 0.
  std::vector<std::string> column(int col) {
    std::vector<std::string> out;
    for (int r = 1; r < view.g.rows(); ++r) out.push_back(view.g.textMatrix(r, col));
    return out;
  }
  // Gives 0 for a cell whose background was not set, so 0u in a check means left uncoloured.
  std::uint32_t colour(int row, int col) {
    const auto it = view.g.back.find({row, col});
    return it == view.g.back.end() ? 0 : it->second;
  }
};

TEST_F(LocalJournalWindow, ListsTheRecordsWhoseNameWasWrittenHereWithTheirLaterValues) {
  // Record 2 edited only; record 4 made here and edited twice; record 9 lies above RecordCount
  // (a record the restored base lost).
  writeJournal("2,3,5\r\n4,0,\"Кузнецов\",4,1,\"44/100\",4,3,1\r\n4,3,2\r\n 9, 0,\"Лосев\", 9, 2,45000\r\n 4, 1,\r\n");
  // The triples are read across the line ends: the second line holds three of them. The last value
  // of a cell wins, so parameter 3 of record 4 goes from 1 to 2 and its ID ends empty. Blanks
  // before a number do no harm.
  w->Form_Load();
  EXPECT_EQ(view.title, exchange::kJournalCaption);
  EXPECT_FALSE(view.panelShown);
  EXPECT_TRUE(view.gridShown);
  // Parameter p stands in column p + 2: the name (0) in column 2, the ID (1) in 3, the date (2) in
  // 4 and the send state (3) in 5.
  EXPECT_EQ(view.g.cols(), 3 + 10);
  EXPECT_EQ(view.g.textMatrix(0, 2), "ФИО");
  EXPECT_EQ(view.g.textMatrix(0, 5), "Отправка");
  EXPECT_EQ(view.g.colWidth(2), 3000);
  // Column 0 is the running number in the list, column 1 the record number. Record 2 is left out
  // as its name was not written here.
  EXPECT_THAT(column(0), ElementsAre("1", "2"));
  EXPECT_THAT(column(1), ElementsAre("4", "9"));
  EXPECT_THAT(column(2), ElementsAre("Кузнецов", "Лосев"));
  EXPECT_THAT(column(3), ElementsAre("", ""));  // the ID was emptied afterwards
  EXPECT_THAT(column(5), ElementsAre("2", ""));
  // Dates are stored as day numbers; 45000 is 15 March 2023.
  EXPECT_EQ(view.g.textMatrix(2, 4), "15.03.2023");
  EXPECT_TRUE(a->dialogs.shown.empty());
}

// A name written as "" (a name emptied, or a record made without one) is no name.
TEST_F(LocalJournalWindow, ARecordWhoseNameIsAnEmptyTextIsNotListed) {
  // Record 5 is named first and emptied later, and the later value decides, so record 4 alone is
  // left.
  writeJournal("3,0,\"\",3,1,\"1/1\"\r\n4,0,\"Кузнецов\"\r\n5,0,\"Лосев\"\r\n5,0,\"\"\r\n");
  w->Form_Load();
  EXPECT_THAT(column(1), ElementsAre("4"));
  EXPECT_THAT(column(2), ElementsAre("Кузнецов"));
}

// The two cases look different: with no file the grid stays hidden, with a readable journal that
// names nobody the grid appears with its heading row alone.
TEST_F(LocalJournalWindow, AJournalOfEditsOnlyListsNothingAndAMissingOneSaysNothing) {
  w->Form_Load();
  EXPECT_FALSE(view.gridShown);
  EXPECT_TRUE(a->dialogs.shown.empty());
  writeJournal("1,3,5\r\n2,1,\"x\"\r\n");
  w->FixLoad_Click();
  EXPECT_TRUE(view.gridShown);
  EXPECT_EQ(view.g.rows(), 1);
}

// One bad triple refuses the whole journal: the first case begins with a good triple, and still
// nothing is listed.
TEST_F(LocalJournalWindow, DamagedJournalsCannotBeRead) {
  for (const char* bytes : {"1,0,\"a\"\r\n1,0\r\n",     // cut inside a triple
                            "x,0,\"a\"\r\n",            // no record number
                            "1,999999,\"a\"\r\n",       // a parameter beyond the capacity
                            "99999999999,0,\"a\"\r\n",  // a record beyond the replay's bound
                            "1,0,\"a\r\n"}) {           // a text without its end
    writeJournal(bytes);
    // Cleared in each round, so that exactly one message per journal is checked.
    a->dialogs.shown.clear();
    w->Form_Load();
    EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kCannotReadText)) << bytes;
    EXPECT_FALSE(view.gridShown) << bytes;
  }
}

TEST_F(LocalJournalWindow, CompareColoursTheCellsThatDiffer) {
  writeJournal("1,0,\"Иванов\",1,1,\"12/999\",1,2," +
               std::to_string(static_cast<int>(records_out_fixture::day(2020, 3, 5))) + "\r\n7,0,\"Новый\"\r\n");
  w->Form_Load();
  w->LKnop_Click(0);
  // Column 0 sums up its row: it takes the differ colour as soon as one cell differs, and the
  // compared colour when they agree, as the second journal shows.
  EXPECT_EQ(colour(1, 0), exchange::kDifferColour);
  EXPECT_EQ(colour(1, 2), 0u);                       // the same name
  EXPECT_EQ(colour(1, 3), exchange::kDifferColour);  // another ID
  EXPECT_EQ(colour(1, 4), 0u);                       // the same date
  EXPECT_EQ(colour(1, 5), 0u);                       // empty both
  EXPECT_EQ(colour(2, 2), exchange::kDifferColour);  // record 7 is not in the base
  writeJournal("1,0,\"Иванов\",1,1,\"12/345\",1,2," +
               std::to_string(static_cast<int>(records_out_fixture::day(2020, 3, 5))) + "\r\n");
  w->FixLoad_Click();
  // Compared again after the reload, now with the ID 12/345 that record 1 has in the base.
  w->LKnop_Click(0);
  EXPECT_EQ(colour(1, 0), exchange::kComparedColour);
}

TEST_F(LocalJournalWindow, ArchivesGetNamesOfTheirOwnAndAnEmptyJournalIsSaid) {
  w->Form_Load();
  // With no journal there is nothing to archive: the result is an empty path and the user is told.
  EXPECT_EQ(w->archive(), "");
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kEmptyJournalText));
  writeJournal("1,0,\"a\"\r\n");
  const std::string first = w->archive();
  writeJournal("2,0,\"b\"\r\n");
  const std::string second = w->archive();
  EXPECT_NE(first, second);  // the same second
  EXPECT_EQ(readBytes(first), "1,0,\"a\"\r\n");
  EXPECT_EQ(readBytes(second), "2,0,\"b\"\r\n");
  // "-2.arx" is six characters long. The number keeps the second archive from overwriting the
  // first when both get the same time in their names.
  EXPECT_EQ(second.substr(second.size() - 6), "-2.arx");
  // Archiving moves the journal away, so the next entries start a new one.
  EXPECT_FALSE(fs::exists(local()));
  EXPECT_EQ(a->dialogs.texts().back(), exchange::archivedText(second));
  EXPECT_FALSE(view.gridShown);

  // An archive is listed again through the open dialog.
  a->dialogs.files.push_back({first, 1});
  w->LKnop_Click(2);
  EXPECT_THAT(column(1), ElementsAre("1"));
}

TEST_F(LocalJournalWindow, AppendingARowMakesOneNewRecordAndASecondClickAsks) {
  writeJournal("9,0,\"Лосев\",9,1,\"45/678\",9,3,-1\r\n");
  w->Form_Load();
  // The row to append is the grid's current row; row 0 is the heading.
  view.g.setRow(1);
  // Returns the number of the new record, or 0 when none was made. The journal's own number 9 is
  // not kept: the base has three records, so this one becomes 4.
  const std::int32_t made = w->appendCurrentRow();
  ASSERT_EQ(made, 4);
  EXPECT_EQ(s().base.RecordCount, 4);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 4)), "Лосев");
  EXPECT_EQ(model::cellText(s().base.ValueTable(1, 4)), "45/678");
  EXPECT_EQ(s().base.ValueTable(3, 4).asNumber(), -1);
  // The colour marks the row as appended already; appending it once more is possible but has to be
  // confirmed.
  EXPECT_EQ(colour(1, 1), exchange::kAppendedColour);

  a->dialogs.answers.push_back(model::Answer::No);
  EXPECT_EQ(w->appendCurrentRow(), 0);
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kAppendAgainQuestion));
  a->dialogs.answers.push_back(model::Answer::Yes);
  EXPECT_EQ(w->appendCurrentRow(), 5);

  // Another workstation reads the appended records from the journal.
  auto b = open();
  EXPECT_EQ(b->s->base.RecordCount, 5);
  EXPECT_EQ(model::cellText(b->s->base.ValueTable(0, 5)), "Лосев");

  // Refused as the card refuses new records.
  s().programSettings.NoNewRecords = 1;
  // Yes is queued so that the refusal can come only from NoNewRecords and not from the answer.
  a->dialogs.answers.push_back(model::Answer::Yes);
  EXPECT_EQ(w->appendCurrentRow(), 0);
  EXPECT_EQ(s().base.RecordCount, 5);
}

TEST_F(LocalJournalWindow, AnImportedFileIsComparedByIdAndAppended) {
  auto b = open();
  // Set in the other workstation's memory, so this base still has the former values and the
  // comparison finds a difference.
  b->s->base.ValueTable(0, 1) = txt("Иванов");
  b->s->base.ValueTable(3, 1) = num(8);
  b->s->base.ValueTable(1, 2) = txt("99/999");
  const std::string path = dir.file("from-b.txt");
  ASSERT_TRUE(exchange::writeTransferFile(*b->s, path, {2, 1}, exchange::TransferLayout::OneLine));

  w->Form_Load();
  a->dialogs.files.push_back({path, 1});
  w->Import77();
  EXPECT_EQ(view.caption, exchange::kImportListCaption + path);
  EXPECT_EQ(view.title, exchange::kImportListCaption + path);
  // The number shown is that of the record with the same ID in this base, not the one in the file.
  // 99/999 is record 2 over there but unknown here, hence 0. The rows keep the order written, 2
  // before 1.
  EXPECT_THAT(column(1), ElementsAre("0", "1"));
  EXPECT_THAT(column(3), ElementsAre("99/999", "12/345"));
  w->compare();
  // 99/999 is no ID of this base: the whole row; 12/345 is record 1, whose number differs.
  for (int col = 0; col < view.g.cols(); ++col) EXPECT_EQ(colour(1, col), exchange::kDifferColour) << col;
  EXPECT_EQ(colour(2, 3), 0u);
  EXPECT_EQ(colour(2, 5), exchange::kDifferColour);

  view.g.setRow(1);
  EXPECT_EQ(w->appendCurrentRow(), 4);
  EXPECT_EQ(model::cellText(s().base.ValueTable(1, 4)), "99/999");
}

TEST_F(LocalJournalWindow, AnImportWithoutAFileOrOfAnotherStructureListsNothing) {
  w->Form_Load();
  // No file is queued, so the dialog ends without a name.
  w->Import77();
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kNoFileGivenText));
  const std::string path = dir.file("wide.txt");
  // The first line gives the number of records and the highest parameter number. Here that is 7,
  // with eight values from 0 to 7, while this base ends at parameter 3.
  writeBytes(path, "1,7\r\n1,1,\"a\",1,2,3,4,5,6,7\r\n");
  a->dialogs.shown.clear();
  a->dialogs.files.push_back({path, 1});
  w->Import77();
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::unsuitableFileText(path)));
  EXPECT_FALSE(view.gridShown);
  // The list is left as it was, with the heading alone.
  EXPECT_EQ(view.g.rows(), 1);
}

TEST_F(LocalJournalWindow, TheSelectionIsWrittenAsATransferFileNeverOverTheJournal) {
  w->Form_Load();
  model::Base& b = s().base;
  // A flag of 0 means selected: record 2, flagged 1, is left out, and records 1 and 3 are written.
  for (std::int32_t r = 1; r <= 3; ++r) b.SelectionFlags(r) = r == 2 ? 1 : 0;
  const std::string path = dir.file("sel.txt");
  a->dialogs.files.push_back({path, 1});
  EXPECT_EQ(w->SaVVe_Click(), path);
  std::string error;
  const auto t = exchange::readTransferFile(path, 3, error);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->records.size(), 2u);
  EXPECT_EQ(t->records[1].record, 3);
  EXPECT_EQ(readBytes(path).substr(0, 10), "2,3\r\n1,1\r\n");  // seq and record on a line of their own

  writeJournal("1,0,\"a\"\r\n");
  a->dialogs.files.push_back({local(), 1});
  // The journal's own path is refused with an empty result, and its bytes stay as they were.
  EXPECT_EQ(w->SaVVe_Click(), "");
  EXPECT_EQ(readBytes(local()), "1,0,\"a\"\r\n");
}

// The second base has the same file name in another folder. The first base's journal lies directly
// in the fix folder, so the file name of the base alone would not keep the two apart.
TEST_F(LocalJournalWindow, TwoBasesOfOneNameKeepJournalCopiesOfTheirOwn) {
  const std::string own = model::localJournalPath(s());
  const std::string otherFolder = dir.file("Other");
  fs::create_directories(otherFolder);
  fs::copy_file(basePath, otherFolder + "/clinic.kvr");
  loading_fixture::Workstation other(dir);
  other.open(otherFolder + "/clinic.kvr");
  EXPECT_NE(model::localJournalPath(*other.s), own);
  EXPECT_EQ(fs::path(own).parent_path(), fs::path(s().paths().fixFolder()));
}

}  // namespace
