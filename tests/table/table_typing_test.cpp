// Typing into the table: the cells by type, the keys of the data grid, the in-cell text box,
// the record names, and the journal lines they leave, on a base whose journal is real files.

#include <gtest/gtest.h>

#include <cstring>

#include "fake_surface.h"
#include "model/alpha_index.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "model/record_ids.h"
#include "services/card_state.h"
#include "services/picture_state.h"
#include "services/record_lists.h"
#include "support/fake_grid.h"
#include "support/temp_dir.h"
#include "table/state.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace {

using table::Control;
using table_test::num;
using table_test::txt;

using table_test::kDate, table_test::kNumber, table_test::kPicture, table_test::kQuality, table_test::kText;
constexpr int kDynamic = 6;

// The key code of the key that types character k: digits, Latin capitals and the blank have
// their own, the other keys none the table acts on.
int keyCodeOf(int k) {
  if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') || k == ' ') return k;
  if (k >= 'a' && k <= 'z') return k - 32;
  return 0;
}

// One workstation with the table open over a base whose journal lies in folder.
struct TypingStation {
  table_test::TableBase t{30, 12};
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::unique_ptr<table::TableEditor> editor;

  explicit TypingStation(const std::string& folder) {
    model::Session& s = t.session;
    s.journal.journalPath = s.journal.baseFolderJournalPath = folder + "/baza.izm";
    s.journal.lockPath = folder + "/baza.lck";
    s.journal.allocatorPath = folder + "/baza.ind";
    s.storage.RecordsAtLoad = t.base().RecordCount;
    model::Base& b = t.base();
    // A quality parameter whose second state is empty, the others named.
    b.StateNames(kQuality, 1) = txt("Абрикос");
    b.StateNames(kQuality, 2) = txt("абв");
    b.StateNames(kQuality, 3) = txt("Яблоко");
    b.StateCounts(kQuality) = 5;
    editor = std::make_unique<table::TableEditor>(s, ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
    editor->CN0_Click();  // grid row r shows record r
  }
  model::Session& s() { return t.session; }
  model::Base& b() { return t.base(); }
  testing_support::FakeGrid& grid(Control g) { return ui.grids[g]; }

  // The user clicks cell (row, col) of the data grid: the grid moves, then Click.
  void click(int row, int col) {
    grid(Control::Grid1).setRow(row);
    grid(Control::Grid1).setCol(col);
    editor->cellChange();
    editor->Grid1_Click();
  }
  // Characters typed into the data grid (UTF-8), as KeyDown and KeyPress.
  void type(const std::string& keys) {
    for (std::size_t pos = 0; pos < keys.size();) {
      int k = model::cp1251CodeOf(model::decodeUtf8(keys, pos));
      editor->Grid1_KeyDown(keyCodeOf(k), 0);
      editor->Grid1_KeyPress(k);
    }
  }
  // A key of the data grid: KeyDown, the grid's own move at the edges of what it shows, the
  // cell change that move raises, KeyUp.
  void press(int code) {
    testing_support::FakeGrid& g = grid(Control::Grid1);
    editor->Grid1_KeyDown(code, 0);
    const int row = g.row(), col = g.col();
    if (code == 40 && row + 1 < g.rows()) g.setRow(row + 1);
    if (code == 38 && row > 1) g.setRow(row - 1);
    if (code == 39 && col + 1 < g.cols()) g.setCol(col + 1);
    if (code == 37 && col > 1) g.setCol(col - 1);
    if (g.row() != row || g.col() != col) editor->cellChange();
    editor->Grid1_KeyUp(code);
  }
  std::string shown(int row, int col) { return grid(Control::Grid1).textMatrix(row, col); }
  std::string journal() { return model::cp1251ToUtf8(testing_support::readBytes(s().journal.journalPath)); }
  bool poll() { return model::ApplyChanges(s(), s().journal.journalPath) != model::ReplayResult::Failed; }
};

// The record-name grid of a station takes the focus on the row of record, scrolled so that the
// free rows after the last record are in view.
void enterNamesAt(TypingStation& st, int record) {
  st.editor->VScroll1_Change(record > 30 ? 10 : 0);
  st.grid(Control::Grid8).setRow(record - st.s().table.TableFirstRecord);
  st.editor->Grid8_GotFocus();
}

// The station searches by the start of a name with its alphabetical index in use, built from
// the names it holds.
void useNameIndex(TypingStation& st) {
  model::Session& s = st.s();
  s.loadFlags.AutoSearchByName = 1;
  for (int r = 1; r <= s.base.RecordCount; ++r) model::noteNameChange(s, r);
  model::keepNameIndexCurrent(s);
}

// The records the search by name lists once text (Cyrillic letters) is typed into an empty box.
std::vector<std::string> searchNames(TypingStation& st, const std::string& text) {
  testing_support::FakeGrid g(1, 1);
  std::string typed;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    int code = model::cp1251CodeOf(model::decodeUtf8(text, pos));
    std::string box = typed;
    services::FindRecordsByNamePrefix(st.s(), code, box, g);
    typed += text.substr(at, pos - at);
  }
  std::vector<std::string> out;
  for (int row = 1; row < g.rows(); ++row) out.push_back(g.textMatrix(row, 0));
  return out;
}

struct TypingTest : ::testing::Test {
  testing_support::TempDir dir;
  TypingStation a{dir.path().string()};
  model::Base& b() { return a.b(); }
  // 12 typed into row 2 while the journal cannot be written; returns the journal's path.
  std::string typeWithoutAJournal() {
    const std::string path = a.s().journal.journalPath;
    a.s().journal.journalPath = a.s().journal.baseFolderJournalPath = dir.file("none/baza.izm");
    a.click(2, kNumber);
    a.type("12");
    a.click(3, kNumber);
    return path;
  }
};

TEST_F(TypingTest, AValueOfEachTypeReachesTheJournalOnceWhenTheCellIsLeft) {
  struct Case {
    int col;
    const char* keys;
    const char* line;
  };
  const Case cases[] = {
      {kNumber, "12", "2,2,12"},
      {kNumber, "1,2", "2,2,1.2"},
      {kNumber, "-5", "2,2,-5"},
      {kQuality, "аб", "2,1,1"},
      {kText, "a\"b,c", "2,3,\"a'b,c\""},
      {kDate, "1.2.03", "2,4,37653"},
      {kPicture, "ф.jpg", "2,5,\"ф.jpg\""},
  };
  int row = 2;
  for (const Case& c : cases) {
    std::filesystem::remove(a.s().journal.journalPath);
    a.click(row, c.col);
    a.type(c.keys);
    EXPECT_EQ(a.s().table.TableCellPending, 1) << c.keys;
    EXPECT_EQ(a.journal(), "") << c.keys;
    a.click(row + 1, c.col + 1);  // leaving writes the line
    EXPECT_EQ(a.journal(), std::to_string(row) + std::string(c.line).substr(1) + "\r\n") << c.keys;
    EXPECT_EQ(a.s().table.TableCellPending, 0) << c.keys;
    row += 2;
  }
  EXPECT_EQ(b().ValueTable(kText, 10).textView(), "a'b,c");  // apostrophes in the cell too
}

TEST_F(TypingTest, TypingTheNumberKeys) {
  a.click(2, kNumber);
  a.type("12");
  EXPECT_EQ(b().ValueTable(kNumber, 2).asNumber(), 12);
  a.press(46);  // Delete journals at once
  a.type("-");
  EXPECT_EQ(a.shown(2, kNumber), "-");
  a.type("5");
  EXPECT_EQ(b().ValueTable(kNumber, 2).asNumber(), -5);
  int backspace = table::kKeyBackspace;
  a.editor->Grid1_KeyPress(backspace);
  EXPECT_EQ(a.shown(2, kNumber), "-");
  a.click(4, kNumber);
  a.type("12");
  backspace = table::kKeyBackspace;
  a.editor->Grid1_KeyPress(backspace);
  EXPECT_EQ(a.shown(4, kNumber), "1");
  EXPECT_EQ(b().ValueTable(kNumber, 4).textView(), "1");  // as text
  EXPECT_EQ(a.ui.texts[Control::Text1], "1");
  // A text in a number cell travels quoted, so no character of it can break the line.
  a.click(5, kNumber);
  EXPECT_EQ(a.journal(), " 2, 2,\r\n2,2,\"-\"\r\n4,2,\"1\"\r\n");
}

TEST_F(TypingTest, ANewIdIsFoundByItsRecordAtOnce) {
  b().IdColumn = kText;
  model::BuildIdIndex(a.s());
  a.click(2, kText);
  a.type("X-17");
  EXPECT_TRUE(model::FindRecordsById(a.s(), "X-17").empty());
  a.click(3, kText);
  EXPECT_EQ(model::FindRecordsById(a.s(), "X-17"), std::vector<std::int32_t>{2});
}

TEST_F(TypingTest, DigitsPickTheStatesFromTheStateGridsTopRow) {
  for (int k = 1; k <= 5; ++k) b().StateNames(7, k) = txt("С" + std::to_string(k));
  b().StateCounts(7) = 5;
  a.grid(Control::Grid2).setTopRow(2);
  a.click(2, 7);
  a.type("3");
  EXPECT_EQ(b().ValueTable(7, 2).asNumber(), 4);
  EXPECT_EQ(a.shown(2, 7), "С4");
  // A digit beyond the states in use keeps the pending mark as it was.
  a.type("9");
  EXPECT_EQ(a.s().table.TableCellPending, 1);
  EXPECT_EQ(b().ValueTable(7, 2).asNumber(), 4);
  a.click(3, 7);
  a.type("9");
  EXPECT_EQ(a.s().table.TableCellPending, 0);
  a.click(4, 7);
  EXPECT_EQ(a.journal(), "2,7,4\r\n");
}

TEST_F(TypingTest, TheStateSearch) {
  a.click(2, kQuality);
  a.type("аб");
  EXPECT_EQ(b().ValueTable(kQuality, 2).asNumber(), 1);
  EXPECT_EQ(a.shown(2, kQuality), "аб");
  EXPECT_EQ(a.grid(Control::Grid2).row(), 1);
  // "Я" would be state 3, behind the empty state 2... which is not empty here: state 2 is
  // "абв". Empty it: the search stops there.
  b().StateNames(kQuality, 2) = txt("");
  a.click(3, kQuality);
  a.type("я");
  EXPECT_TRUE(b().ValueTable(kQuality, 3).isEmpty());
  // A cell holding a state that is typed over with letters matching none is emptied.
  b().ValueTable(kQuality, 4) = num(3);
  a.click(4, kQuality);
  a.type("ж");
  EXPECT_TRUE(b().ValueTable(kQuality, 4).isEmpty());
  a.click(5, kQuality);
  EXPECT_EQ(a.journal(), "2,1,1\r\n 4, 1,\r\n");
}

TEST_F(TypingTest, ADateGivesTheSameDayHoweverTheCellIsLeft) {
  a.click(2, kDate);
  a.type("01.02.20");
  EXPECT_EQ(b().ValueTable(kDate, 2).asNumber(), 43862);
  a.type("03");
  EXPECT_TRUE(b().ValueTable(kDate, 2).isEmpty());
  a.press(39);  // an arrow reads the typed date
  EXPECT_EQ(b().ValueTable(kDate, 2).asNumber(), 37653);
  EXPECT_EQ(a.shown(2, kDate), "01.02.2003");

  a.click(3, kDate);
  a.type("01.02.2003");
  a.click(5, kText);  // by mouse
  EXPECT_EQ(b().ValueTable(kDate, 3).asNumber(), 37653);
  EXPECT_EQ(a.journal(), "2,4,37653\r\n3,4,37653\r\n");

  a.click(4, kDate);
  a.type("12 2 45");
  a.press(40);
  EXPECT_EQ(b().ValueTable(kDate, 4).asNumber(), 16480);
  EXPECT_TRUE(a.t.dialogs.texts().empty());

  // A date cell only passed over keeps its value, though its text has a two-digit year.
  b().ValueTable(kDate, 6) = num(10000);  // 1927
  a.editor->RefreshVisible();
  a.click(6, kDate);
  a.press(40);
  EXPECT_EQ(b().ValueTable(kDate, 6).asNumber(), 10000);

  a.click(7, kDate);
  a.type("abc");
  a.press(38);
  EXPECT_TRUE(b().ValueTable(kDate, 7).isEmpty());
  EXPECT_EQ(a.t.dialogs.texts(), std::vector<std::string>{table::kWrongDateText});
}

TEST_F(TypingTest, RefusedTyping) {
  // A record without a name: to the name column.
  b().ValueTable(0, 5) = model::Cell();
  a.editor->RefreshVisible();
  a.click(5, kNumber);
  a.type("1");
  EXPECT_TRUE(b().ValueTable(kNumber, 5).isEmpty());
  EXPECT_EQ(a.ui.focus, Control::Grid8);
  EXPECT_EQ(a.s().work.TableEditColumn, 0);
  // A dynamic parameter.
  a.click(2, kDynamic);
  int key = '1';
  a.editor->Grid1_KeyPress(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(a.s().table.TableCellPending, 0);
  // A named row beyond the records: never made a record here.
  b().ValueTable(0, 31) = txt("Без номера");
  a.editor->VScroll1_Change(10);
  a.click(21, kNumber);
  a.type("1");
  EXPECT_EQ(b().RecordCount, 30);
  EXPECT_TRUE(b().ValueTable(kNumber, 31).isEmpty());
  EXPECT_EQ(a.s().table.TableCellPending, 0);
  EXPECT_EQ(a.t.dialogs.texts(),
            (std::vector<std::string>{"Сначала заполняется наименование записи - это 1-й столбец наименований",
                                      "Динамические данные в табличном режиме не редактируются",
                                      "Сначала заполняется ИМЯ записи - 1 СТОЛБЕЦ"}));
  EXPECT_EQ(a.journal(), "");
}

TEST_F(TypingTest, EscapeUndoesTheTypingInTheCellAndTheNextKeyTypesItOver) {
  b().ValueTable(kNumber, 2) = num(7);
  a.editor->RefreshVisible();
  a.click(2, kNumber);
  a.type("12");
  int esc = table::kKeyEscape;
  a.editor->Grid1_KeyPress(esc);
  EXPECT_EQ(b().ValueTable(kNumber, 2).asNumber(), 7);
  EXPECT_EQ(a.shown(2, kNumber), "7");
  EXPECT_EQ(a.s().table.TableCellPending, 0);  // nothing changed, nothing owed
  // The next key types the cell over again.
  a.type("5");
  EXPECT_EQ(a.shown(2, kNumber), "5");
  a.click(3, kNumber);
  EXPECT_EQ(a.journal(), "2,2,5\r\n");
}

// The first key of an edit types the cell over, whatever it held; the keys after it go on,
// the state search and the date rule reading the new text alone.
TEST_F(TypingTest, TheFirstKeyTypesTheCellOver) {
  struct Case {
    int col;
    model::Cell held;
    const char* keys;
    const char* shown;
    const char* line;
  };
  const Case cases[] = {
      {kNumber, num(1021), "1025", "1025", "2,2,1025"},
      {kQuality, num(1), "я", "я", "2,1,3"},
      {kDate, num(43862), "1.2.03", "01.02.03", "2,4,37653"},
      {kText, txt("старый"), "new", "new", "2,3,\"new\""},
  };
  b().StateNames(kQuality, 2) = txt("абв");
  int row = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::filesystem::remove(a.s().journal.journalPath);
    b().ValueTable(c.col, row) = c.held;
    a.editor->RefreshVisible();
    a.click(row, c.col);
    a.type(c.keys);
    EXPECT_EQ(a.shown(row, c.col), c.shown);
    a.click(row + 1, c.col);
    EXPECT_EQ(a.journal(), std::to_string(row) + std::string(c.line).substr(1) + "\r\n");
    row += 2;
  }
  // Backspace as the first key takes the last character off what the cell holds.
  b().ValueTable(kNumber, 20) = num(345);
  a.editor->RefreshVisible();
  a.click(20, kNumber);
  int backspace = table::kKeyBackspace;
  a.editor->Grid1_KeyPress(backspace);
  EXPECT_EQ(a.shown(20, kNumber), "34");
}

// A cell the marking of its column made current is taken when it is clicked: its state grid
// shows, and Escape gives back its own value.
TEST_F(TypingTest, ACellMadeCurrentByMarkingIsTakenAtItsClick) {
  b().ValueTable(kQuality, 1) = num(3);
  a.editor->RefreshVisible();
  a.click(2, kText);
  EXPECT_FALSE(a.ui.visible(Control::Grid2));
  a.editor->La01_Click(kQuality);
  a.editor->Grid1_Click();  // on the cell the marking made current, row 1
  EXPECT_TRUE(a.ui.visible(Control::Grid2));
  EXPECT_FALSE(a.ui.visible(Control::PicT1));
  a.type("а");
  int esc = table::kKeyEscape;
  a.editor->Grid1_KeyPress(esc);
  EXPECT_EQ(a.shown(1, kQuality), "Яблоко");
  EXPECT_EQ(b().ValueTable(kQuality, 1).asNumber(), 3);
}

TEST_F(TypingTest, DownAtTheEndOfTheTableAddsAnEmptyRowAndNoRecord) {
  model::Base& base = b();
  const std::int32_t capacity = base.RecordCapacity;
  base.ValueTable(kNumber, capacity) = num(5);
  base.ExclusionStatus(capacity) = 3;
  a.editor->CKon_Click();
  a.editor->VScroll1_Change(a.editor->scroll(Control::VScroll1).max);
  const int last = a.editor->shownRows();
  a.click(last, kNumber);
  ASSERT_EQ(a.s().table.TableFirstRecord + last, capacity);
  a.press(40);
  EXPECT_GT(base.RecordCapacity, capacity);
  EXPECT_GE(base.ExclusionStatus.upper(), capacity + 1);
  EXPECT_GE(base.SelectionFlags.upper(), capacity + 1);
  EXPECT_EQ(base.ExclusionStatus(capacity), 3);
  EXPECT_EQ(base.ValueTable(kNumber, capacity).asNumber(), 5);
  EXPECT_TRUE(base.ValueTable(kNumber, capacity + 1).isEmpty());
  EXPECT_EQ(base.RecordCount, 30);
  // The grid moved on to the new row.
  EXPECT_EQ(a.s().work.TableEditRecord, capacity + 1);
}

TEST_F(TypingTest, DeleteJournalsTheClearedFormAtOnceOnRecordsOnly) {
  b().ValueTable(3, 12) = txt("текст");
  a.editor->RefreshVisible();
  a.click(12, 3);
  a.press(46);
  EXPECT_EQ(a.journal(), " 12, 3,\r\n");
  EXPECT_TRUE(b().ValueTable(3, 12).isEmpty());
  EXPECT_EQ(a.shown(12, 3), "");
  a.editor->VScroll1_Change(10);
  a.click(21, 3);
  a.press(46);
  EXPECT_EQ(a.journal(), " 12, 3,\r\n");
  a.click(2, kDynamic);
  a.press(46);
  EXPECT_EQ(a.t.dialogs.texts(), std::vector<std::string>{"Динамические данные в табличном режиме не редактируются"});
}

TEST_F(TypingTest, TheTextBoxWritesOneLineWhenEscapeEndsIt) {
  a.click(2, kText);
  EXPECT_TRUE(a.ui.visible(Control::PicT1));
  EXPECT_EQ(a.ui.captions[Control::LTxt2], "2 - 3. Пар3");
  a.press(13);
  EXPECT_EQ(a.ui.focus, Control::Text1);
  for (const char* typed : {"a", "ab", "abc"}) {
    int k = typed[std::strlen(typed) - 1];
    a.editor->Text1_KeyPress(k);
    a.ui.texts[Control::Text1] = typed;
    a.editor->Text1_KeyUp();
  }
  EXPECT_EQ(b().ValueTable(kText, 2).textView(), "abc");
  a.editor->Text1_KeyDown(27);
  EXPECT_EQ(a.ui.focus, Control::Grid1);
  a.editor->Text1_LostFocus();  // the focus moving to the grid
  EXPECT_FALSE(a.ui.visible(Control::PicT1));
  int esc = 27;
  a.editor->Text1_KeyPress(esc);
  a.click(3, kNumber);
  EXPECT_EQ(a.journal(), "2,3,\"abc\"\r\n");
}

TEST_F(TypingTest, ThePointKeysOfANumberInTheTextBox) {
  a.click(2, kNumber);
  a.type("1");
  int ctrlM = 13;
  a.editor->Grid1_KeyPress(ctrlM);
  EXPECT_EQ(a.ui.focus, Control::Text1);
  EXPECT_EQ(a.ui.texts[Control::Text1], "1");
  int k = 225;  // б
  a.editor->Text1_KeyPress(k);
  EXPECT_EQ(k, '.');

  // A number only passed through the box stays the number it was, and owes no line.
  b().ValueTable(kNumber, 6) = num(12.5);
  a.editor->RefreshVisible();
  a.click(6, kNumber);
  ctrlM = 13;
  a.editor->Grid1_KeyPress(ctrlM);
  EXPECT_EQ(a.ui.texts[Control::Text1], "12,5");
  a.editor->Text1_KeyUp();
  a.editor->Text1_LostFocus();
  EXPECT_TRUE(b().ValueTable(kNumber, 6).isNumber());
  a.click(7, kNumber);
  EXPECT_EQ(a.journal().find("6,2"), std::string::npos);
}

TEST_F(TypingTest, TheKeysAtTheEdgesOfTheShownWindowMoveIt) {
  testing_support::FakeGrid& g = a.grid(Control::Grid1);
  const int rows = a.editor->shownRows();
  a.editor->VScroll1_Change(25);
  a.click(5, kNumber);
  a.press(33);  // PageUp: 25 - rows, at least 0
  EXPECT_EQ(a.editor->scroll(Control::VScroll1).value, std::max(0, 25 - rows));
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), kNumber);
  a.press(34);  // PageDown
  EXPECT_EQ(g.row(), rows);
  a.press(38);
  EXPECT_EQ(g.row(), rows - 1);  // inside the grid: the grid's own move
  a.editor->VScroll1_Change(0);
  a.click(1, 1);
  a.press(38);  // the top of the table: stays
  EXPECT_EQ(a.s().table.TableFirstRecord, 0);
  EXPECT_EQ(g.row(), 1);
  a.press(37);  // left of the first parameter: the record names
  EXPECT_EQ(a.ui.focus, Control::Grid8);
  const int shown = a.editor->shownColumns();
  a.click(2, shown);
  a.press(39);  // right of the last shown column: one parameter on
  EXPECT_EQ(a.s().table.TableFirstParam, 1);
  EXPECT_EQ(g.col(), shown);
  EXPECT_EQ(a.s().work.TableEditColumn, shown + 1);
}

TEST_F(TypingTest, EnterOpensThePictureWindowOnceAndFunctionKeysTheGallery) {
  a.s().storage.paths.PictureFolder = "/base/PIC/";
  b().ValueTable(1, 2) = txt("12/7");
  a.click(2, kPicture);
  a.neighbours.log.clear();
  a.press(13);
  EXPECT_EQ(a.neighbours.log, (std::vector<std::string>{"KACH_PicT 2 5 " + a.s().storage.paths.PictureFolder + "12-7-5",
                                                        "KACH_PicT show"}));
  EXPECT_EQ(a.s().cardState.SubEditorOpen, 1);
  // Without an ID there is no picture file to show; an ID of one character names its own,
  // and an ID that tries to leave the folder names a file inside it.
  a.click(3, kPicture);
  a.neighbours.log.clear();
  a.press(13);
  EXPECT_EQ(a.neighbours.log.front(), "KACH_PicT 3 5 ");
  for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{{"7", "7-5"}, {"../x", "-.-x-5"}}) {
    b().ValueTable(1, 3) = txt(id);
    a.click(3, kPicture);
    a.neighbours.log.clear();
    a.press(13);
    EXPECT_EQ(a.neighbours.log.front(), "KACH_PicT 3 5 " + a.s().storage.paths.PictureFolder + name) << id;
  }
  b().ValueTable(1, 3) = model::Cell();

  a.neighbours.log.clear();
  a.press(118);  // F7
  EXPECT_EQ(
      a.t.dialogs.texts(),
      std::vector<std::string>{std::string(
          "Нельзя создать галерею для ячейки записи\nБЕЗ № ID (№ идентификации)\n в медицине без № истории болезни\n\nВпишите записи № ID: на карточке - в поле ID (параметр 1), в таблице - в 1-й столбец")});
  a.click(2, kNumber);
  a.press(118);
  EXPECT_EQ(a.s().gallery.GalleryRecord, 2);
  EXPECT_EQ(a.s().table.GalleryOpenPending, 1);
  EXPECT_EQ(a.neighbours.log, (std::vector<std::string>{"GALLERY hide", "GALLERY hide", "KACH hide", "GALLERY fill"}));
}

struct NameTest : TypingTest {
  // The record-name grid takes the focus on the row of record.
  void enterNames(int record) { enterNamesAt(a, record); }
  void typeName(const std::string& keys) {
    for (std::size_t pos = 0; pos < keys.size();) {
      int k = model::cp1251CodeOf(model::decodeUtf8(keys, pos));
      a.editor->Grid8_KeyDown(k);
      a.editor->Grid8_KeyPress(k);
    }
  }
  std::string allocator() { return testing_support::readBytes(a.s().journal.allocatorPath); }
};

TEST_F(NameTest, EnterInTheNameBoxOnTheFirstFreeRowStoresTheNameUnderTheAllocatedNumber) {
  enterNames(31);
  a.editor->Grid8_KeyDown(13);
  EXPECT_TRUE(a.ui.visible(Control::SSPanel1));
  EXPECT_EQ(a.ui.focus, Control::Text14);
  // Meanwhile another workstation took record 31.
  testing_support::writeBytes(a.s().journal.allocatorPath, ",");
  a.ui.texts[Control::Text14] = "Новая";
  int enter = 13;
  a.editor->Text14_KeyPress(enter);
  EXPECT_EQ(a.journal(), "32,0,\"Новая\"\r\n");
  EXPECT_EQ(b().ValueTable(0, 32).textView(), "Новая");
  EXPECT_TRUE(b().ValueTable(0, 31).isEmpty());
  EXPECT_EQ(b().RecordCount, 32);
  EXPECT_EQ(a.ui.captions[Control::LabKR], "32");
  EXPECT_EQ(a.grid(Control::Grid8).textMatrix(32 - a.s().table.TableFirstRecord, 0), "Новая");
  EXPECT_EQ(a.grid(Control::Grid8).textMatrix(31 - a.s().table.TableFirstRecord, 0), "");
  EXPECT_FALSE(a.ui.visible(Control::SSPanel1));
  EXPECT_EQ(a.s().table.NameEditPending, 0);
}

TEST_F(NameTest, ANewNameIsNotWrittenOverARowTheAllocatedNumberAlreadyHolds) {
  b().ValueTable(0, 32) = txt("Чужая");  // a line of another program took 32 without its allocator
  enterNames(31);
  testing_support::writeBytes(a.s().journal.allocatorPath, ",");
  typeName("Моя");
  a.editor->Grid8_LostFocus();
  EXPECT_EQ(a.t.dialogs.texts(),
            std::vector<std::string>{
                "Номер новой записи 32 уже занят в базе: обновите таблицу и наберите наименование снова"});
  EXPECT_EQ(a.journal(), "");
  EXPECT_EQ(b().ValueTable(0, 32).textView(), "Чужая");
  EXPECT_EQ(b().ValueTable(0, 31).textView(), "Моя");
  EXPECT_EQ(a.s().table.NameEditPending, 0);  // not tried again under yet another number
}

TEST_F(NameTest, KeysThatChangeNoNameAllocateNothing) {
  enterNames(31);
  a.editor->Grid8_KeyDown(16);  // Shift
  a.editor->Grid8_LostFocus();
  enterNames(31);
  a.editor->Grid8_KeyDown(13);
  a.ui.texts[Control::Text14] = "";
  int esc = 27;
  a.editor->Text14_KeyPress(esc);
  a.editor->Grid8_KeyDown(13);
  int enter = 13;
  a.editor->Text14_KeyPress(enter);  // an unchanged empty name
  a.editor->Grid8_LostFocus();
  EXPECT_FALSE(std::filesystem::exists(a.s().journal.allocatorPath));
  EXPECT_EQ(a.journal(), "");
  EXPECT_EQ(b().RecordCount, 30);
}

TEST_F(NameTest, TypingANameAndLeavingTheRowWritesItsLineBeforeTheMove) {
  enterNames(2);
  typeName("а,б");  // the comma is ignored
  EXPECT_EQ(b().ValueTable(0, 2).textView(), "Запись 2аб");
  EXPECT_EQ(a.s().table.NameEditPending, 1);
  a.editor->Grid8_KeyDown(39);
  EXPECT_EQ(a.journal(), "2,0,\"Запись 2аб\"\r\n");
  EXPECT_EQ(a.ui.focus, Control::Grid1);
  EXPECT_EQ(a.s().work.TableEditRecord, 2);
  EXPECT_EQ(a.s().work.TableEditColumn, 1);

  // Typing below the first free row is refused; on the first free row it makes the record.
  enterNames(33);
  typeName("x");
  EXPECT_EQ(a.t.dialogs.texts(), std::vector<std::string>{"Заполняйте наименования без пустых пропусков"});
  enterNames(31);
  typeName("Нов");
  int backspace = table::kKeyBackspace;
  a.editor->Grid8_KeyPress(backspace);
  a.editor->Grid8_LostFocus();
  EXPECT_EQ(b().RecordCount, 31);
  EXPECT_EQ(allocator(), ",");
  EXPECT_EQ(a.journal(), "2,0,\"Запись 2аб\"\r\n31,0,\"Но\"\r\n");
}

TEST_F(NameTest, ClosingWithANameAndACellPendingWritesEachForItsOwnRecord) {
  a.click(4, kNumber);
  a.type("7");
  enterNames(31);
  typeName("Z");
  a.editor->Form_Unload();
  EXPECT_EQ(a.journal(), "31,0,\"Z\"\r\n4,2,7\r\n");
}

TEST_F(NameTest, ATypedNameIsFoundByTheNameSearchAtOnceAndByAnotherWorkstationAfterItsReplay) {
  TypingStation other{dir.path().string()};
  useNameIndex(a);
  useNameIndex(other);
  auto nameBox = [&](int record, const std::string& name) {
    enterNames(record);
    a.editor->Grid8_KeyDown(13);
    a.ui.texts[Control::Text14] = name;
    int enter = 13;
    a.editor->Text14_KeyPress(enter);
  };
  nameBox(31, "Арбуз");  // a new record
  nameBox(2, "Яшма");    // a record renamed
  enterNames(4);
  for (int i = 0; i < 8; ++i) {
    int backspace = table::kKeyBackspace;
    a.editor->Grid8_KeyPress(backspace);
  }
  typeName("Юла");  // typed in the grid, written when the row is left
  a.editor->Grid8_LostFocus();
  ASSERT_EQ(a.journal(), "31,0,\"Арбуз\"\r\n2,0,\"Яшма\"\r\n4,0,\"Юла\"\r\n");

  for (TypingStation* st : {&a, &other}) {
    if (st == &other) { ASSERT_TRUE(other.poll()); }
    EXPECT_EQ(searchNames(*st, "Ар"), std::vector<std::string>{"31"});
    EXPECT_EQ(searchNames(*st, "Яш"), std::vector<std::string>{"2"});
    EXPECT_EQ(searchNames(*st, "Юл"), std::vector<std::string>{"4"});
    // The old names are searched no more, and nothing stops the list at their old places.
    const std::vector<std::string> kin = searchNames(*st, "Запись");
    EXPECT_EQ(kin.size(), 28u);
    for (const char* gone : {"2", "4", "31"}) EXPECT_EQ(std::count(kin.begin(), kin.end(), gone), 0) << gone;
  }
}

TEST_F(TypingTest, ALineThatStillFailsAtClosingIsTriedAgainOrGivenUp) {
  // A writer whose first attempts fail, then the write gate.
  struct Flaky : table::SlotWriter {
    explicit Flaky(model::Session& s) : gate(s) {}
    bool writeCell(const model::Cell& before) override { return failures-- <= 0 && gate.writeCell(before); }
    bool writeNewRow() override { return failures-- <= 0 && gate.writeNewRow(); }
    table::GateWriter gate;
    int failures = 0;
  } flaky(a.s());
  a.editor->setSlotWriter(flaky);
  const std::string question =
      "Изменения таблицы не записаны в базу.\nПовторить запись? (Отмена - изменения будут отменены)";

  // Tried again on the user's word: written then, once.
  a.click(2, kNumber);
  a.type("12");
  flaky.failures = 2;
  a.t.dialogs.answers = {model::Answer::Retry, model::Answer::Retry};
  a.editor->Form_Unload();
  EXPECT_EQ(a.t.dialogs.texts(), (std::vector<std::string>{question, question}));
  EXPECT_EQ(a.journal(), "2,2,12\r\n");
  EXPECT_EQ(a.s().table.TableCellPending, 0);

  // Given up: the cell and the name hold again what the journal holds.
  a.t.dialogs.shown.clear();
  a.click(3, kNumber);
  a.type("5");
  enterNamesAt(a, 4);
  int k = 'X';
  a.editor->Grid8_KeyPress(k);
  flaky.failures = 100;
  a.t.dialogs.answers = {model::Answer::Cancel};
  a.editor->Form_Unload();
  EXPECT_EQ(a.t.dialogs.texts(), std::vector<std::string>{question});
  EXPECT_TRUE(b().ValueTable(kNumber, 3).isEmpty());
  EXPECT_EQ(b().ValueTable(0, 4).textView(), "Запись 4");
  EXPECT_EQ(a.s().table.TableCellPending, 0);
  EXPECT_EQ(a.s().table.NameEditPending, 0);
  EXPECT_EQ(a.journal(), "2,2,12\r\n");
}

TEST_F(TypingTest, AFailedAppendIsToldOnceAndTheCellStaysPending) {
  const std::string path = typeWithoutAJournal();
  EXPECT_EQ(a.t.dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  EXPECT_EQ(a.s().table.TableCellPending, 1);
  EXPECT_EQ(a.shown(2, kNumber), "12");  // the value kept in memory is what the cell shows
  a.s().journal.journalPath = a.s().journal.baseFolderJournalPath = path;
  a.editor->Grid1_LostFocus();
  EXPECT_EQ(a.journal(), "2,2,12\r\n");
  EXPECT_EQ(a.s().table.TableCellPending, 0);
}

TEST_F(TypingTest, ACellThatCouldNotBeWrittenKeepsTheRowsFromBeingRenumbered) {
  const std::string path = typeWithoutAJournal();
  ASSERT_EQ(a.s().table.TableCellPending, 1);
  // Its line names row 2: a sort now would hand that row to another record.
  a.editor->UpStr_Click();
  EXPECT_FALSE(a.s().base.fileNumbering.moved);
  EXPECT_EQ(a.s().storage.TableStructureEdited, 0);
  a.s().journal.journalPath = a.s().journal.baseFolderJournalPath = path;
  a.editor->UpStr_Click();
  EXPECT_EQ(a.journal(), "2,2,12\r\n");
  EXPECT_TRUE(a.s().base.fileNumbering.moved);
}

TEST_F(TypingTest, TwoWorkstationsTypingAtOnceShareEveryChangeOnce) {
  TypingStation other{dir.path().string()};
  a.click(2, kNumber);
  a.type("11");
  other.click(3, kNumber);
  other.type("22");
  a.click(3, kText);
  a.type("a");
  other.click(2, kText);
  other.type("b");
  a.click(5, kNumber);
  other.click(5, kNumber);
  // Each names a new record on the first free row.
  enterNamesAt(a, 31);
  int k = 'A';
  a.editor->Grid8_KeyPress(k);
  enterNamesAt(other, 31);
  k = 'B';
  other.editor->Grid8_KeyPress(k);
  a.editor->Grid8_LostFocus();
  other.editor->Grid8_LostFocus();

  const std::string journal = a.journal();
  for (const char* line :
       {"2,2,11\r\n", "3,2,22\r\n", "3,3,\"a\"\r\n", "2,3,\"b\"\r\n", "31,0,\"A\"\r\n", "32,0,\"B\"\r\n"}) {
    const auto at = journal.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    EXPECT_EQ(journal.find(line, at + 1), std::string::npos) << line;
  }
  ASSERT_TRUE(a.poll());
  ASSERT_TRUE(other.poll());
  a.editor->CN0_Click();
  other.editor->CN0_Click();
  a.editor->RefreshVisible();
  other.editor->RefreshVisible();
  for (int r = 1; r <= 32; ++r)
    for (int p = 0; p <= 3; ++p)
      EXPECT_TRUE(model::unchanged(a.b().ValueTable(p, r), other.b().ValueTable(p, r))) << r << "," << p;
  EXPECT_EQ(a.b().RecordCount, 32);
  EXPECT_EQ(other.b().RecordCount, 32);
  for (int r = 1; r <= 10; ++r)
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(a.shown(r, c), other.shown(r, c)) << r << "," << c;
}

}  // namespace
