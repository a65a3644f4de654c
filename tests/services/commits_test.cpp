/*
 * Drives the commit entries of the card, the value editor, the table and an import, then checks
 * three things: the value in memory, the line appended to the journal and the dialogs shown. The
 * fixture builds a 20-record base in a temporary folder, and its helpers put the session into the
 * state that a finished edit leaves behind. A commit reads its address and typed value from that
 * state, so a test sets the state first, commits, and then compares the journal text byte for
 * byte. Later tests replay the journal into a second session or let two sessions share one base
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/base_file.h"
#include "model/alpha_index.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "model/session.h"
#include "services/commits.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

using namespace model;
using services::commitNewRecord;
using services::commitNewTableRow;
using services::CommitTableCell;
using services::commitTableEdit;
using services::ValueForm;
using services::WriteAttempt;
using services::writeCell;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// The card's commits at the address the card's fields name, as the card passes it.
bool CommitCardEdit(Session& s) {
  // The column comes from CurrentColumn here, while the editor's wrapper below takes CommitColumn.
  // A test that sets the wrong one of the two commits a different cell.
  const auto& w = s.work;
  return services::CommitCardEdit(s, {.param = w.CurrentColumn, .record = w.CurrentRecord, .slot = w.EditRow});
}
// Has the same signature as the card's wrapper, so both fit the function pointer in the
// failed-append test.
bool CommitEditorValue(Session& s) {
  const auto& w = s.work;
  return services::CommitEditorValue(s, {.param = w.CommitColumn, .record = w.CurrentRecord, .slot = w.EditRow});
}

// Stands in for the card's window and records what a commit asks it to show. Its dated table
// reports five columns, which is the limit the chart page test relies on when a slot falls outside
// the table.
struct FakeCard : CardPort {
  bool cardVisible() const override { return true; }
  void showValueLabel(int position, const std::string& text) override { labels[position] = text; }
  int datedTableColumns() const override { return 5; }
  void setDatedTableCell(int row, int col, const std::string& text) override { cells[{row, col}] = text; }
  void showEditedValue(const std::string& text) override { edited = text; }
  void AVTO_DAT(int p, int, std::int32_t) override { dated.push_back(p); }
  void IX1717(int slot) override { headed.push_back(slot); }
  std::map<int, std::string> labels;
  std::map<std::pair<int, int>, std::string> cells;
  std::string edited;
  // Kept in call order with repeats, so a test sees a second or missing call and not just the last
  // one.
  std::vector<int> dated, headed;
};

// Members are built in declaration order and destroyed in reverse. The session takes the folder's
// path and a pointer to the dialogs, so both must stay declared above it. The card stands above it
// too, because SetUp hands the session its address.
struct CommitFixture : ::testing::Test {
  TempDir dir;
  RecordingDialogs dialogs;
  FakeCard card;
  Session s{Paths(dir.path().string()), &dialogs};

  void SetUp() override {
    // The type list starts at parameter 2: 2 is a date, 3 a number, 4 a time and 5 a text. The
    // tests choose parameters by these kinds. The reserve leaves room past the 20 records, which
    // lets records such as 21 and 30 be written.
    testing_support::BaseBuilder()
        .counts(20, 5, 3, 1)
        .recordReserve(100)
        .menuRowReserve(10)
        .types(2, {ParamType::Date, ParamType::Number, ParamType::Time, ParamType::Text})
        .build(s);
    s.storage.RecordsAtLoad = 20;
    // A locale whose decimal separator is a comma: stored numbers keep their point.
    s.formats.decimalSeparator = ',';
    // Both journal paths name one file. A test that redirects the journal has to change both and
    // put both back.
    s.journal.journalPath = s.journal.baseFolderJournalPath = dir.file("b.izm");
    s.journal.lockPath = dir.file("b.lck");
    s.journal.allocatorPath = dir.file("b.ind");
    // The default address is record 12, parameter 3, shown at position 2. That is why the expected
    // journal lines begin with 12,3 and the card's label is looked up under 2.
    s.work.CurrentRecord = 12;
    s.work.CurrentColumn = 3;
    s.work.CardPosition = 2;
    s.setCard(&card);
  }
  // The value editor's second parameter typed over what record 12 holds.
  void editSecond(int p, Cell stored, Cell typed) {
    // DisplayBuffer is left alone here, unlike in edit() below. A test that depends on the shown
    // value must set it itself.
    s.work.CurrentRecord = 12;
    s.work.CommitColumn = static_cast<std::int16_t>(p);
    s.work.CardEditState = 2;
    s.base.ValueTable(p, 12) = std::move(stored);
    s.base.EditBuffer(p) = std::move(typed);
  }
  // Puts the shown value both in slot 0 of the display buffer and in the table, so the card and
  // the base agree before the commit. A test that wants them to differ changes the table after
  // this call. The cells are taken by value, so a cell of the same table may be passed as the
  // shown one.
  void edit(int p, Cell shown, Cell typed) {
    s.work.CurrentColumn = static_cast<std::int16_t>(p);
    s.base.DisplayBuffer(p, 0) = shown;
    s.base.ValueTable(p, 12) = shown;
    s.base.EditBuffer(p) = std::move(typed);
    s.work.CardEditState = 2;
  }
  // The journal is stored in cp1251, so it is converted before being compared with the UTF-8
  // literals of the tests.
  std::string journal() { return cp1251ToUtf8(readBytes(dir.file("b.izm"))); }
};

}  // namespace

TEST_F(CommitFixture, WritesOnlyWhatChanged) {
  // Stored and typed are both 7, so the edit ends (the state returns to 0) without a line in the
  // journal.
  edit(3, Cell::number(7), Cell::number(7));  // retyped
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(s.work.CardEditState, 0);
  EXPECT_EQ(journal(), "");

  edit(3, Cell(), Cell::number(0));  // 0 typed into an empty field
  EXPECT_TRUE(CommitCardEdit(s));
  edit(3, Cell::number(2.5), Cell());  // cleared
  EXPECT_TRUE(CommitCardEdit(s));
  edit(5, Cell(), Cell::text("он сказал \"да\""));
  EXPECT_TRUE(CommitCardEdit(s));
  // A cleared value has its own line form, with spaces before both numbers and nothing after the
  // last comma. The double quotes typed inside the text became single ones, since double quotes
  // delimit the field.
  EXPECT_EQ(journal(), "12,3,0\r\n 12, 3,\r\n12,5,\"он сказал 'да'\"\r\n");
  // The table holds the same replaced quotes as the journal, so memory matches what a replay would
  // read.
  EXPECT_EQ(s.base.ValueTable(5, 12).textView(), "он сказал 'да'");
  EXPECT_TRUE(s.base.ValueTable(3, 12).isEmpty());
  EXPECT_FALSE(card.labels[2].empty());  // the committed value is shown at its position
}

TEST_F(CommitFixture, NamesWrittenOnTheCardOrAppendedTakeTheirPlaceInTheNameIndex) {
  // Three-digit numbers make text order equal to record order: record 1 is Имя101 and record 12 is
  // Имя112.
  for (int r = 1; r <= 20; ++r) s.base.ValueTable(0, r) = Cell::text("Имя" + std::to_string(100 + r));
  s.loadFlags.AutoSearchByName = 1;
  // The starting index is built by reporting every name by hand. After the commits below nothing
  // is reported by the test, so the index can be right only if the commits reported their names
  // themselves.
  for (int r = 1; r <= 20; ++r) noteNameChange(s, r);
  keepNameIndexCurrent(s);
  ASSERT_EQ(s.names.NameIndexCount, 20);

  edit(0, s.base.ValueTable(0, 12), Cell::text("Ягода"));  // the card's name edited
  ASSERT_TRUE(CommitCardEdit(s));
  s.base.StoreBuffer(0) = Cell::text("Арбуз");  // a new record of the card
  ASSERT_TRUE(commitNewRecord(s));
  WriteAttempt attempt(s);  // a record appended from a table
  ASSERT_GT(services::commitAppendedRecord(s, attempt, {{0, Cell::text("Банан")}}), 0);

  keepNameIndexCurrent(s);
  std::vector<std::string> names;
  // The index holds record numbers in name order, counted from 1, so reading names through it
  // gives the sorted list.
  for (int i = 1; i <= s.names.NameIndexCount; ++i)
    names.push_back(cellText(s.base.ValueTable(0, s.names.NameIndex(i))));
  // 20 names plus two added records make 22. The edited name replaces its old entry, so Имя112
  // must be gone and not listed beside Ягода.
  ASSERT_EQ(names.size(), 22u);
  EXPECT_EQ(names.front(), "Арбуз");
  EXPECT_EQ(names[1], "Банан");
  EXPECT_EQ(names.back(), "Ягода");
  EXPECT_EQ(std::count(names.begin(), names.end(), "Имя112"), 0);
}

TEST_F(CommitFixture, EditRights) {
  // Mode 1 asks before a filled value is changed; mode 2, set further down, refuses the change
  // outright.
  s.work.EditRightsMode = 1;
  edit(3, Cell(), Cell::number(4));  // an empty old value: no question
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_TRUE(dialogs.shown.empty());
  // Answers are queued before the commit that raises the question.
  dialogs.answers.push_back(Answer::No);
  edit(3, Cell::number(4), Cell::number(5));
  // A declined change still returns true: the edit is settled, not failed. The typed 5 is replaced
  // by 4 in the edit buffer, and the journal keeps its single earlier line.
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(dialogs.texts().back(), "Подтвердите изменение данных");
  EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 4);
  EXPECT_EQ(s.base.EditBuffer(3).asNumber(), 4);
  EXPECT_EQ(journal(), "12,3,4\r\n");

  // Declined while another workstation's change (9) reached the cell after the card showed
  // 4: the card's old value is not written over it.
  dialogs.answers.push_back(Answer::No);
  edit(3, Cell::number(4), Cell::number(5));
  // Set after edit(), so the card still shows 4 while the table already holds 9.
  s.base.ValueTable(3, 12) = Cell::number(9);
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 9);
  EXPECT_EQ(journal(), "12,3,4\r\n");
  // Brings the table back to 4 so that the refusal below is checked against a known value.
  s.base.ValueTable(3, 12) = Cell::number(4);

  s.work.EditRightsMode = 2;
  edit(3, Cell::number(4), Cell::number(6));
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(dialogs.shown.back().title, "Запрет изменений");
  EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 4);
  EXPECT_EQ(journal(), "12,3,4\r\n");
}

// A line that could not be written leaves the cell, and the same value committed again once
// the disk is back is written then, not taken as unchanged.
TEST_F(CommitFixture, AFailedAppendLeavesTheCellAndTheSameValueCommittedAgainIsWritten) {
  // One way of committing: edit prepares the state, commit runs the entry, and line is the exact
  // journal text expected once the write succeeds.
  struct Case {
    const char* entry;
    std::function<void()> edit;
    bool (*commit)(Session&);
    const char* line;
  };
  // Both cases change parameter 3 of record 12 from 1 to 2, so the checks in the loop can be
  // shared. The expected lines differ only in quoting.
  const Case cases[] = {
      {"card edit", [&] { edit(3, Cell::number(1), Cell::number(2)); }, CommitCardEdit, "12,3,2\r\n"},
      {"second parameter",
       [&] {
         editSecond(3, Cell::number(1), Cell::number(2));
         // The shown value has to be 1 as well, because editSecond() does not fill the display
         // buffer.
         s.base.DisplayBuffer(3, 0) = Cell::number(1);
       },
       CommitEditorValue, "12,3,\"2\"\r\n"},
  };
  const std::string journalPath = s.journal.journalPath;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Each case starts without a journal, so the comparison at the end sees its own line alone.
    std::filesystem::remove(journalPath);
    dialogs.shown.clear();
    c.edit();
    // The folder "missing" does not exist, so the file cannot be created and the append fails.
    s.journal.journalPath = s.journal.baseFolderJournalPath = dir.file("missing/b.izm");
    EXPECT_FALSE(c.commit(s));
    EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 1);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
    s.journal.journalPath = s.journal.baseFolderJournalPath = journalPath;
    // The edit is not prepared again. The typed value and the edit state must therefore have
    // survived the failed attempt, and the table must still hold 1, or the second commit would
    // find nothing to write.
    EXPECT_TRUE(c.commit(s));
    EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 2);
    EXPECT_EQ(journal(), c.line);
  }
}

TEST_F(CommitFixture, EditorValueIsQuotedAndRaisesTheCount) {
  // Record 30 lies past the 20 records in use but inside the reserve, so the commit succeeds and
  // moves the count to 30.
  s.work.CurrentRecord = 30;
  s.work.CommitColumn = 3;
  s.base.EditBuffer(3) = Cell::number(1500);
  EXPECT_TRUE(CommitEditorValue(s));
  // This entry quotes even a number; the card writes the same kind of value bare.
  EXPECT_EQ(journal(), "30,3,\"1500\"\r\n");
  EXPECT_EQ(s.base.RecordCount, 30);
}

TEST_F(CommitFixture, TableCellIsJournaledAsItStands) {
  // The table editor has already changed the cell by the time of the commit. The new value is
  // therefore read from the table, and the argument carries the old one, for use when the change
  // is turned down.
  s.base.ValueTable(3, 12) = Cell::number(2.5);
  EXPECT_TRUE(CommitTableCell(s, Cell()));
  s.base.ValueTable(3, 12).clear();
  EXPECT_TRUE(CommitTableCell(s, Cell()));
  EXPECT_EQ(journal(), "12,3,2.5\r\n 12, 3,\r\n");
}

TEST_F(CommitFixture, NonIntegerNumbersKeepTheirPointThroughEveryCommit) {
  auto& b = s.base;
  auto& w = s.work;
  // Remembers where each value was written, so that one loop at the end can look up all of them in
  // the replayed base.
  struct Case {
    const char* entry;
    int param;
    std::int32_t record;
    double value;
  };
  std::vector<Case> cases;
  // Takes the commit's result as an argument, so the commit runs before the case is stored.
  auto check = [&](const char* entry, bool ok, int param, std::int32_t record, double value) {
    EXPECT_TRUE(ok) << entry;
    cases.push_back({entry, param, record, value});
  };
  // The card: a number unquoted, a time quoted.
  w.CurrentRecord = 12;
  edit(3, Cell::number(1), Cell::number(12.5));
  check("card number", CommitCardEdit(s), 3, 12, 12.5);
  edit(4, Cell(), Cell::number(0.75));
  check("card time", CommitCardEdit(s), 4, 12, 0.75);
  // The value editor's second parameter: always quoted.
  w.CurrentRecord = 13;
  // The editor's address is parameter 3 of record 13. Each step uses a cell of its own, so no
  // later line overwrites an earlier value on replay.
  w.CommitColumn = 3;
  w.CardEditState = 2;
  b.EditBuffer(3) = Cell::number(1500.25);
  check("editor value", CommitEditorValue(s), 3, 13, 1500.25);
  // The table editor.
  w.CurrentColumn = 3;
  w.CurrentRecord = 14;
  b.ValueTable(3, 14) = Cell::number(2.5);
  check("table Delete", CommitTableCell(s, Cell()), 3, 14, 2.5);
  w.TableEditColumn = 3;
  w.TableEditRecord = 15;
  b.ValueTable(3, 15) = Cell::number(0.125);
  check("table cell", commitTableEdit(s, Cell()), 3, 15, 0.125);
  w.TableEditColumn = 2;
  // Record 21 is one past the last record, which is where a new table row goes.
  w.TableEditRecord = 21;
  b.ValueTable(2, 21) = Cell::number(46000.5);
  check("table new row", commitNewTableRow(s), 2, 21, 46000.5);
  // The card's new record.
  b.StoreBuffer(0) = Cell::text("Новая");
  b.StoreBuffer(3) = Cell::number(7.5);
  // Committed in a statement of its own because the commit sets CurrentRecord. Function arguments
  // are evaluated in no fixed order, so calling it inside check() could pass the old record
  // number.
  const bool stored = commitNewRecord(s);
  check("new record", stored, 3, w.CurrentRecord, 7.5);
  // An import.
  check("import", writeCell(s, 4, 16, Cell::number(3.25), ValueForm::Quoted), 4, 16, 3.25);
  // A decimal comma would turn 12.5 into 12,5. The search cannot hit an address by mistake, since
  // nothing here writes parameter 5 of record 12.
  EXPECT_EQ(journal().find("12,5"), std::string::npos) << journal();

  // Another workstation, with a locale of its own, replays them all as numbers.
  RecordingDialogs quiet;
  Session other{Paths(dir.path().string()), &quiet};
  testing_support::BaseBuilder().counts(20, 5, 3).recordReserve(100).menuRowReserve(10).allocate(other.base);
  // The second base is only allocated, so it gets its parameter types from the first before the
  // replay.
  for (int p = 1; p <= 5; ++p) other.base.ParamTypes(p) = b.ParamTypes(p);
  ASSERT_EQ(ApplyChanges(other, dir.file("b.izm")), ReplayResult::Applied);
  for (const Case& c : cases) {
    const Cell& cell = other.base.ValueTable(c.param, c.record);
    // The kind is checked as well as the value: numbers journaled in quotes must come back as
    // numbers, not as text.
    EXPECT_TRUE(cell.isNumber()) << c.entry << ": " << cellText(cell);
    EXPECT_EQ(cell.asNumber(), c.value) << c.entry;
  }
}

TEST_F(CommitFixture, ReadOnlyRightsRefuseEveryEntryOnceAndKeepTheOldValues) {
  auto& b = s.base;
  auto& w = s.work;
  w.EditRightsMode = 2;
  const std::vector<std::string> refusal{"Измененять данные запрещено"};
  // Expects exactly one dialog since the last call and then clears the list. It has to follow each
  // refused entry, or the next check would count two.
  auto refused = [&](const char* entry) {
    EXPECT_EQ(dialogs.texts(), refusal) << entry;
    EXPECT_EQ(dialogs.shown.back().title, "Запрет изменений") << entry;
    dialogs.shown.clear();
  };

  editSecond(3, Cell::number(4), Cell::number(5));
  EXPECT_TRUE(CommitEditorValue(s));
  EXPECT_EQ(b.ValueTable(3, 12).asNumber(), 4);
  // The typed 5 is gone from the edit buffer, which shows the displayed value again.
  EXPECT_EQ(b.EditBuffer(3).asNumber(), b.DisplayBuffer(3, 0).asNumber());
  refused("editor value");

  w.CurrentColumn = 3;
  b.ValueTable(3, 12).clear();  // emptied by Delete in the table
  // The cell was emptied before the commit, so a refusal has to put back the old value, 4, which
  // is passed in.
  EXPECT_TRUE(CommitTableCell(s, Cell::number(4)));
  EXPECT_EQ(b.ValueTable(3, 12).asNumber(), 4);
  refused("table Delete");

  w.TableEditColumn = 5;
  w.TableEditRecord = 12;
  b.ValueTable(5, 12) = Cell::text("набрано");
  EXPECT_TRUE(commitTableEdit(s, Cell::text("было")));
  EXPECT_EQ(b.ValueTable(5, 12).textView(), "было");
  refused("table cell");

  w.TableEditRecord = 21;
  b.ValueTable(5, 21) = Cell::text("новая строка");
  // A refused new row returns false, while the refused edits above return true. There is no old
  // value to restore, so the cell is emptied.
  EXPECT_FALSE(commitNewTableRow(s));
  EXPECT_TRUE(b.ValueTable(5, 21).isEmpty());
  refused("table new row");

  b.StoreBuffer(0) = Cell::text("Новая");
  EXPECT_FALSE(commitNewRecord(s));
  refused("new record");

  // One attempt object spans the whole import. Both writes fail, yet the refusal is shown once.
  WriteAttempt import(s);
  EXPECT_FALSE(import.write(5, 1, Cell::text("a")));
  EXPECT_FALSE(import.write(5, 2, Cell::text("b")));
  refused("import");

  EXPECT_EQ(journal(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.ind")));  // no record number taken
  EXPECT_EQ(b.RecordCount, 20);
}

TEST_F(CommitFixture, ConfirmedRightsAskBeforeAFilledValueChangesOncePerAttempt) {
  auto& b = s.base;
  auto& w = s.work;
  w.EditRightsMode = 1;
  // A new record and a new row change nothing filled: no question.
  b.StoreBuffer(0) = Cell::text("Новая");
  EXPECT_TRUE(commitNewRecord(s));
  w.TableEditColumn = 5;
  w.TableEditRecord = 22;
  b.ValueTable(5, 22) = Cell::text("строка");
  EXPECT_TRUE(commitNewTableRow(s));
  // Covers both commits above: had either asked, its dialog would still be in the list.
  EXPECT_TRUE(dialogs.shown.empty());

  // The editor's second parameter over a filled cell: declined, kept.
  dialogs.answers.push_back(Answer::No);
  editSecond(3, Cell::number(4), Cell::number(5));
  EXPECT_TRUE(CommitEditorValue(s));
  EXPECT_EQ(b.ValueTable(3, 12).asNumber(), 4);
  // The whole list is compared, so this also proves that the question was asked once.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Подтвердите изменение данных"});

  // A table cell whose old value was filled: asked once, when its line would be written.
  dialogs.answers.push_back(Answer::No);
  w.TableEditRecord = 12;
  b.ValueTable(5, 12) = Cell::text("набрано");
  // The cell already holds the typed text, so declining has to restore the old one from the
  // argument.
  EXPECT_TRUE(commitTableEdit(s, Cell::text("было")));
  EXPECT_EQ(b.ValueTable(5, 12).textView(), "было");

  // An import of many cells asks once; empty cells are written without asking.
  dialogs.shown.clear();
  // The answer is remembered by the attempt: cell 3 is empty and raises no question, cell 1 asks,
  // and cell 2 goes through on the same answer, which makes one dialog in all.
  WriteAttempt import(s);
  EXPECT_TRUE(import.write(5, 3, Cell::text("в пустую")));
  EXPECT_TRUE(dialogs.shown.empty());
  b.ValueTable(5, 1) = Cell::text("старое");
  b.ValueTable(5, 2) = Cell::text("старое");
  EXPECT_TRUE(import.write(5, 1, Cell::text("новое")));
  EXPECT_TRUE(import.write(5, 2, Cell::text("новое")));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(b.ValueTable(5, 2).textView(), "новое");
}

TEST_F(CommitFixture, CellsOutsideTheBaseAreRefusedWithoutEndingTheProgram) {
  auto& w = s.work;
  struct Case {
    std::int16_t column;
    std::int32_t record;
    std::int16_t slot;
  };
  // In turn: a record past the reserve, a negative record, a parameter past the last, a negative
  // parameter, and a valid cell with a slot far past the buffer.
  for (const Case c : {Case{3, 100000, 0}, Case{3, -1, 0}, Case{99, 12, 0}, Case{-3, 12, 0}, Case{3, 12, 500}}) {
    const std::string at = std::to_string(c.column) + "," + std::to_string(c.record) + "," + std::to_string(c.slot);
    // Every address field gets the same bad values, since the entries read different ones.
    w.CurrentColumn = w.CommitColumn = w.TableEditColumn = c.column;
    w.CurrentRecord = w.TableEditRecord = c.record;
    w.EditRow = c.slot;
    w.CardEditState = 2;
    EXPECT_NO_THROW(EXPECT_FALSE(CommitCardEdit(s)) << at);
    EXPECT_NO_THROW(EXPECT_FALSE(CommitEditorValue(s)) << at);
    // Without its slot the last case is simply 3,12, a valid cell that these entries would accept.
    if (c.slot != 0) continue;  // the table has no slots
    EXPECT_NO_THROW(EXPECT_FALSE(CommitTableCell(s, Cell())) << at);
    EXPECT_NO_THROW(EXPECT_FALSE(commitTableEdit(s, Cell())) << at);
    EXPECT_NO_THROW(EXPECT_FALSE(writeCell(s, c.column, c.record, Cell::number(1))) << at);
  }
  EXPECT_EQ(journal(), "");
}

TEST_F(CommitFixture, AChartsPageCommitDatesHeadsAndWidensItsSlots) {
  auto& b = s.base;
  auto& w = s.work;
  // Parameter 1 supplies the dates and parameter 3 the values of the page; the page's column
  // setting below points at parameter 1.
  b.ParamTypes(1) = ParamType::DynamicDate;
  b.ParamTypes(3) = ParamType::DynamicNumber;
  b.PageKinds(1) = 2;
  b.PagePositionColumns(1) = Cell::number(1);
  w.CurrentCardPage = 1;
  w.CurrentRecord = 12;
  w.CurrentColumn = 3;
  // The edit goes to slot 4, leaving slots 2 and 3 empty between it and the 2.5 in slot 1.
  w.EditRow = 4;
  b.DisplayBuffer(3, 1) = Cell::number(2.5);
  b.DisplayBuffer(3, 4) = Cell();
  b.EditBuffer(3) = Cell::number(3.5);
  w.CardEditState = 2;
  ASSERT_TRUE(CommitCardEdit(s));
  // The slot's value, packed with the others and the summary, is journaled quoted.
  EXPECT_EQ(b.DisplayBuffer(3, 4).asNumber(), 3.5);
  const std::string packed = cellText(b.ValueTable(3, 12));
  // Numbers are packed with a point, and a TAB ends each field. On the card the same value appears
  // with a comma.
  EXPECT_NE(packed.find("2.5\t"), std::string::npos) << packed;
  EXPECT_NE(packed.find("3.5\t"), std::string::npos) << packed;
  EXPECT_EQ(journal(), "12,3,\"" + packed + "\"\r\n");
  // Row 2 is the card position, and a slot is shown one column to the right of its number: slot 4
  // in column 5, the summary of slot 0 in column 1.
  EXPECT_EQ(card.cells.at({2, 5}), "3,5");  // the slot's column, with the locale's comma
  EXPECT_EQ(card.cells.count({2, 1}), 1u);  // the summary
  EXPECT_EQ(card.edited, "3,5");
  EXPECT_EQ(card.dated, std::vector<int>{1});
  EXPECT_EQ(card.headed, std::vector<int>{4});
  EXPECT_EQ(b.DisplayBuffer.upper2(), 20);  // wide enough already

  // The last slot edited: the buffer gets one more, keeping its values.
  w.EditRow = 20;
  b.EditBuffer(3) = Cell::number(9);
  w.CardEditState = 2;
  ASSERT_TRUE(CommitCardEdit(s));
  // Slot 20 was the upper bound, so the buffer grows to 21. The 2.5 checked next shows that
  // resizing kept the existing contents.
  EXPECT_EQ(b.DisplayBuffer.upper2(), 21);
  EXPECT_EQ(b.DisplayBuffer(3, 1).asNumber(), 2.5);
  EXPECT_EQ(b.DisplayBuffer(3, 20).asNumber(), 9);
  EXPECT_EQ(card.cells.count({2, 21}), 0u);  // beyond the table's five columns
  EXPECT_EQ(card.headed, (std::vector<int>{4, 20}));
}

// Two workstations on one base folder: the other's full save empties the allocator while
// this card enters a record.
TEST(CommitSharedBase, ANewRecordAfterAnotherFullSaveTakesANumberOfTheBaseAsItIsNow) {
  TempDir dir;
  const std::string path = dir.file("clinic.kvr");
  {
    RecordingDialogs quiet;
    Session maker{Paths(dir.path().string()), &quiet};
    testing_support::BaseBuilder()
        .counts(3, 1, 1)
        .reserves(100, 5, 10)
        .param(1, "Сумма", ParamType::Number)
        .names({"Имя1", "Имя2", "Имя3"})
        .build(maker);
    // The maker never loaded a base, so the save state that loading would have set is filled in by
    // hand.
    maker.storage.BaseOpenForSave = Cell::number(1);
    maker.storage.SavedRecordCount = maker.storage.LastRecordToSave = 3;
    maker.storage.SaveRange = {1, 3};
    maker.baseSettings.NoSaveBackup = 1;
    const LocalDateTime now = maker.now();
    maker.header.LastChangeDate = dayNumber(now.year, now.month, now.day);
    ASSERT_TRUE(SaveDatabase(maker, path, 2));
  }
  RecordingDialogs da, db;
  Session a{Paths(dir.path().string()), &da}, b{Paths(dir.path().string()), &db};
  // Both sessions load the file before either writes, so both believe that record 4 is the next
  // free one. The base path must be set before SetBasePaths and the load.
  for (Session* w : {&a, &b}) {
    w->programSettings.BaseExtension = "kvr";
    w->programSettings.BaseExtensionDot = ".kvr";
    w->storage.paths.BasePath = path;
    SetBasePaths(*w);
    LoadDatabase(*w);
    ASSERT_EQ(w->base.RecordCount, 3);
  }
  b.base.StoreBuffer(0) = Cell::text("Запись B");
  ASSERT_TRUE(commitNewRecord(b));
  ASSERT_EQ(b.work.CurrentRecord, 4);
  b.baseSettings.NoSaveBackup = 1;
  // The full save moves record 4 into the base file while the other session still holds three
  // records.
  ASSERT_TRUE(SaveDatabase(b, path, 1));

  a.base.StoreBuffer(0) = Cell::text("Запись A");
  a.base.StoreBuffer(1) = Cell::number(12.5);
  // The commit has to notice the newer base, load it and only then take a number. The dialog
  // reports the reload, record 4 arrives from the other session, and the new record becomes 5. The
  // values typed before the reload must survive it.
  ASSERT_TRUE(commitNewRecord(a));
  EXPECT_EQ(da.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  EXPECT_EQ(a.work.CurrentRecord, 5);
  EXPECT_EQ(cellText(a.base.ValueTable(0, 4)), "Запись B");
  EXPECT_EQ(cellText(a.base.ValueTable(0, 5)), "Запись A");
  EXPECT_EQ(a.base.ValueTable(1, 5).asNumber(), 12.5);
  // A new record is one line holding all its filled parameters, text quoted and number bare. The
  // other session's line is no longer in the journal after its full save.
  EXPECT_EQ(cp1251ToUtf8(readBytes(dir.file("clinic.izm"))), "5,0,\"Запись A\",5,1,12.5\r\n");
}
