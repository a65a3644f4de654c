// The questionnaire mode: the toggle, the state grid typed in place and through the name box,
// the operations on the menus of states, and the state grid as a menu of states in data mode.

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_surface.h"
#include "model/cp1251.h"
#include "support/temp_dir.h"
#include "table/state.h"
#include "table/sub_items.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace {

using table::Control;
using table_test::num;
using table_test::txt;

using table_test::kDate, table_test::kNumber, table_test::kQuality, table_test::kText;

// One table window over the base.
struct Table {
  table_test::TableBase t{30, 12, 100, 18, 6};
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::unique_ptr<table::TableEditor> editor;

  Table() {
    model::Session& s = t.session;
    const std::string folder = t.dir.path().string();
    s.journal.journalPath = s.journal.baseFolderJournalPath = folder + "/baza.izm";
    s.journal.lockPath = folder + "/baza.lck";
    s.journal.allocatorPath = folder + "/baza.ind";
    s.storage.RecordsAtLoad = b().RecordCount;
    // States A, B, C, D on rows 1..4 of a quality and a number parameter, MenuRowCount 6,
    // and records 1..5 holding 1, 2, 3, 4 and nothing.
    for (int p : {kQuality, kNumber}) {
      for (int k = 1; k <= 6; ++k) b().StateNames(p, k) = model::Cell();
      const char* texts[] = {"A", "B", "C", "D"};
      for (int k = 1; k <= 4; ++k) {
        b().StateNames(p, k) = txt(texts[k - 1]);
        b().StateFullNames(p, k) = txt(std::string("полное ") + texts[k - 1]);
      }
      b().StateCounts(p) = 4;
      for (int r = 1; r <= 4; ++r) b().ValueTable(p, r) = num(r);
      b().ValueTable(p, 5) = model::Cell();
    }
    editor = std::make_unique<table::TableEditor>(s, ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
    editor->CN0_Click();  // grid row r shows record r, column c parameter c
  }
  model::Session& s() { return t.session; }
  model::Base& b() { return t.base(); }
  testing_support::FakeGrid& grid(Control g) { return ui.grids[g]; }
  void stateCell(int row, int col) {
    grid(Control::Grid2).setRow(row);
    grid(Control::Grid2).setCol(col);
    editor->Grid2_RowColChange();
  }
  std::vector<std::string> texts(int p) {
    std::vector<std::string> out;
    for (int k = 1; k <= b().MenuRowCount; ++k) out.push_back(model::cellText(b().StateNames(p, k)));
    return out;
  }
  std::vector<std::string> values(int p) {
    std::vector<std::string> out;
    for (int r = 1; r <= 5; ++r) out.push_back(model::cellText(b().ValueTable(p, r)));
    return out;
  }
  void typeInStateGrid(const std::string& keys) {
    for (std::size_t pos = 0; pos < keys.size();) {
      int k = model::cp1251CodeOf(model::decodeUtf8(keys, pos));
      editor->Grid2_KeyPress(k);
      editor->Grid2_KeyUp(0);
    }
  }
  std::string journal() {
    std::error_code ec;
    if (!std::filesystem::exists(s().journal.journalPath, ec)) return {};
    return model::cp1251ToUtf8(testing_support::readBytes(s().journal.journalPath));
  }
};

struct QuestionnaireTest : ::testing::Test, Table {};

TEST_F(QuestionnaireTest, TheToggleEntersAndLeavesAndReturnsToTheKeptCell) {
  grid(Control::Grid1).setRow(3);
  grid(Control::Grid1).setCol(4);
  ui.setVisible(Control::Grid2, false);
  editor->Image24_Click();
  EXPECT_EQ(editor->mode(), table::TableMode::Questionnaire);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_TRUE(ui.visible(Control::PicRedAnk));
  EXPECT_TRUE(ui.visible(Control::Grid2));
  EXPECT_NE(ui.focus, Control::Grid2);  // a hidden grid is shown without the focus
  EXPECT_FALSE(ui.enabled[Control::Grid1]);
  EXPECT_EQ(grid(Control::Grid2).fixedRows(), 0);
  EXPECT_EQ(ui.colours[Control::Grid1].first, 0xE0E0E0u);
  EXPECT_EQ(ui.colours[Control::Grid1].second, 0x808080u);
  EXPECT_EQ(ui.colours[Control::Grid2].first, 0xFFFFFFu);
  grid(Control::Grid1).setRow(1);
  grid(Control::Grid1).setCol(1);
  ui.setVisible(Control::SSPanel3, true);  // the name box open
  editor->Image24_Click();
  EXPECT_EQ(editor->mode(), table::TableMode::Data);
  EXPECT_FALSE(ui.visible(Control::SSPanel3));
  EXPECT_FALSE(ui.visible(Control::PicRedAnk));
  EXPECT_FALSE(ui.visible(Control::Grid2));
  EXPECT_TRUE(ui.enabled[Control::Grid1]);
  EXPECT_EQ(grid(Control::Grid2).fixedRows(), 1);
  EXPECT_EQ(grid(Control::Grid1).row(), 3);
  EXPECT_EQ(grid(Control::Grid1).col(), 4);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  // Entered while the grid is shown, the grid takes the focus.
  ui.setVisible(Control::Grid2, true);
  editor->Image24_Click();
  EXPECT_EQ(ui.focus, Control::Grid2);
}

TEST_F(QuestionnaireTest, TheMenuItemsChooseTheDirectionAndTheEntryAlwaysEnters) {
  editor->RedTD_Click();  // in data mode: takes the way out, stays in data mode
  EXPECT_EQ(editor->mode(), table::TableMode::Data);
  editor->reda_Click();
  EXPECT_EQ(editor->mode(), table::TableMode::Questionnaire);
  editor->openInQuestionnaireMode();
  EXPECT_EQ(editor->mode(), table::TableMode::Questionnaire);
  EXPECT_TRUE(ui.visible(Control::PicRedAnk));
  // Activation goes back to data mode.
  editor->Form_Activate();
  EXPECT_EQ(editor->mode(), table::TableMode::Data);
}

TEST_F(QuestionnaireTest, TheFourOperationsOnAQualityParameter) {
  struct Case {
    void (table::TableEditor::*op)();
    int row;
    std::vector<std::string> texts, values;
    int rowAfter;
  };
  const Case cases[] = {
      {&table::TableEditor::Image2_Click, 2, {"A", "C", "D", "", "", ""}, {"1", "", "2", "3", ""}, 2},
      {&table::TableEditor::Image6_Click, 2, {"A", "", "B", "C", "D", ""}, {"1", "3", "4", "5", ""}, 2},
      {&table::TableEditor::Image3_Click, 3, {"A", "C", "B", "D", "", ""}, {"1", "3", "2", "4", ""}, 2},
      {&table::TableEditor::Image5_Click, 2, {"A", "C", "B", "D", "", ""}, {"1", "3", "2", "4", ""}, 3},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    // A fresh start for each case.
    Table fresh;
    fresh.editor->Image24_Click();
    fresh.stateCell(c.row, kQuality);
    ((*fresh.editor).*c.op)();
    EXPECT_EQ(fresh.texts(kQuality), c.texts);
    EXPECT_EQ(fresh.values(kQuality), c.values);
    EXPECT_EQ(fresh.grid(Control::Grid2).row(), c.rowAfter);
    EXPECT_EQ(fresh.grid(Control::Grid2).textMatrix(2, kQuality), c.texts[1]);  // refilled
    EXPECT_EQ(fresh.grid(Control::Grid1).textMatrix(2, kQuality),
              c.values[1].empty() ? "" : c.texts[std::stoul(c.values[1]) - 1]);
    EXPECT_EQ(fresh.ui.focus, Control::Grid2);
  }
}

TEST_F(QuestionnaireTest, TheFullTextsTravelWithTheirStates) {
  editor->Image24_Click();
  stateCell(3, kQuality);
  editor->Image3_Click();
  EXPECT_EQ(model::cellText(b().StateFullNames(kQuality, 2)), "полное C");
  EXPECT_EQ(model::cellText(b().StateFullNames(kQuality, 3)), "полное B");
}

TEST_F(QuestionnaireTest, OperationsOutsideTheirRowsDoNothing) {
  editor->Image24_Click();
  const auto before = texts(kQuality);
  const std::vector<std::pair<void (table::TableEditor::*)(), int>> refused = {
      {&table::TableEditor::Image3_Click, 1},  // the first state cannot move up
      {&table::TableEditor::Image5_Click, 5},  // nor the one on row MenuRowCount - 1 down
      {&table::TableEditor::Image2_Click, 0},  // row 0 holds the parameter's name
      {&table::TableEditor::Image3_Click, 0}, {&table::TableEditor::Image5_Click, 0},
      {&table::TableEditor::Image6_Click, 0},
  };
  for (const auto& [op, row] : refused) {
    stateCell(row, kQuality);
    ui.focus = Control::Menus;
    ((*editor).*op)();
    EXPECT_EQ(texts(kQuality), before) << row;
    EXPECT_EQ(values(kQuality), (std::vector<std::string>{"1", "2", "3", "4", ""})) << row;
    EXPECT_EQ(ui.focus, Control::Menus) << row;  // nothing rewritten
  }
  EXPECT_EQ(model::cellText(b().ParamNames(kQuality)), "Пар1");
}

TEST_F(QuestionnaireTest, ANumberParameterMovesItsTextsOnly) {
  editor->Image24_Click();
  for (auto op : {&table::TableEditor::Image2_Click, &table::TableEditor::Image6_Click,
                  &table::TableEditor::Image3_Click, &table::TableEditor::Image5_Click}) {
    stateCell(2, kNumber);
    ((*editor).*op)();
    EXPECT_EQ(values(kNumber), (std::vector<std::string>{"1", "2", "3", "4", ""}));
  }
  // B deleted, an empty state inserted at 2, moved up, then C moved down.
  EXPECT_EQ(texts(kNumber), (std::vector<std::string>{"", "C", "A", "D", "", ""}));
}

TEST_F(QuestionnaireTest, InsertingIntoAFullMenuAddsARowFirst) {
  for (int k = 1; k <= 6; ++k) b().StateNames(kQuality, k) = txt("S" + std::to_string(k));
  b().ValueTable(kQuality, 5) = num(6);
  editor->Image24_Click();
  stateCell(2, kQuality);
  editor->Image6_Click();
  EXPECT_EQ(b().MenuRowCount, 7);
  EXPECT_EQ(texts(kQuality), (std::vector<std::string>{"S1", "", "S2", "S3", "S4", "S5", "S6"}));
  EXPECT_EQ(values(kQuality), (std::vector<std::string>{"1", "3", "4", "5", "7"}));
}

TEST_F(QuestionnaireTest, DownOnTheLastRowAddsARowAndKeepsThePasswordsAndConditions) {
  b().UserPasswords(3) = txt("секрет");
  b().ConditionMatrix(2, kQuality) = num(2);
  b().ConditionMatrix(b().MenuRowCapacity + 10, kQuality) = num(1);
  const int capacity = b().MenuRowCapacity;
  editor->Image24_Click();
  testing_support::FakeGrid& g2 = grid(Control::Grid2);
  stateCell(g2.rows() - 1, kQuality);
  int down = 40;
  editor->Grid2_KeyDown(down, 0);
  EXPECT_EQ(b().MenuRowCount, 7);
  EXPECT_EQ(b().MenuRowCapacity, capacity + 1);
  EXPECT_EQ(g2.rows(), 8);
  EXPECT_EQ(b().UserPasswords.upper(), capacity + 1);
  EXPECT_EQ(model::cellText(b().UserPasswords(3)), "секрет");
  EXPECT_EQ(b().ConditionMatrix(2, kQuality).asNumber(), 2);
  EXPECT_EQ(b().ConditionMatrix.upper1(), capacity + 11);
  EXPECT_EQ(b().ConditionMatrix(capacity + 10, kQuality).asNumber(), 1);
  EXPECT_GE(b().SelectionCounts.upper1(), capacity + 1);
  EXPECT_EQ(texts(kQuality), (std::vector<std::string>{"A", "B", "C", "D", "", "", ""}));
  EXPECT_EQ(down, 40);  // the grid then moves onto the new row
  // Elsewhere Down only moves.
  stateCell(2, kQuality);
  editor->Grid2_KeyDown(down, 0);
  EXPECT_EQ(b().MenuRowCount, 7);
}

TEST_F(QuestionnaireTest, GrowingTheMenuRowsNeverShrinks) {
  const int capacity = b().MenuRowCapacity;
  model::GrowMenuRows(b(), capacity - 3);
  EXPECT_EQ(b().MenuRowCapacity, capacity);
  EXPECT_EQ(b().StateNames.upper2(), capacity);
}

TEST_F(QuestionnaireTest, LeftAndRightAtTheEdgeColumnsMoveTheColumnWindow) {
  editor->Image24_Click();
  stateCell(3, 1);
  int left = 37;
  editor->Grid2_KeyDown(left, 0);  // the first parameter is shown: the window stays
  EXPECT_EQ(s().table.TableFirstParam, 0);
  EXPECT_EQ(grid(Control::Grid2).col(), 1);
  EXPECT_EQ(grid(Control::Grid2).row(), 3);
  const int n = editor->shownColumns();
  stateCell(4, n);
  int right = 39;
  editor->Grid2_KeyDown(right, 0);
  EXPECT_EQ(s().table.TableFirstParam, 1);
  EXPECT_EQ(grid(Control::Grid2).col(), n);
  EXPECT_EQ(grid(Control::Grid2).row(), 4);
  stateCell(4, 1);
  left = 37;
  editor->Grid2_KeyDown(left, 0);
  EXPECT_EQ(s().table.TableFirstParam, 0);
}

TEST_F(QuestionnaireTest, InDataModeTheArrowsWalkTheColumn) {
  for (auto [in, out] : {std::pair{37, 38}, {39, 40}, {38, 38}}) {
    int code = in;
    editor->Grid2_KeyDown(code, 0);
    EXPECT_EQ(code, out);
  }
}

TEST_F(QuestionnaireTest, TypingIntoTheStateGrid) {
  editor->Image24_Click();
  b().ParamNames(kText) = model::Cell();
  grid(Control::Grid2).setTextMatrix(0, kText, "");
  stateCell(0, kText);
  int a = 0xC0;  // А
  editor->Grid2_KeyPress(a);
  EXPECT_EQ(model::cellText(b().ParamNames(kText)), "А");
  typeInStateGrid("б");
  EXPECT_EQ(model::cellText(b().ParamNames(kText)), "Аб");
  EXPECT_EQ(grid(Control::Grid2).textMatrix(0, kText), "Аб");
  int backspace = 8;
  editor->Grid2_KeyPress(backspace);
  EXPECT_EQ(model::cellText(b().ParamNames(kText)), "А");
  typeInStateGrid("\"x.");  // a double quote is an apostrophe; the separator is not taken
  EXPECT_EQ(model::cellText(b().ParamNames(kText)), "А'x");
  stateCell(2, kText);
  typeInStateGrid("Z");
  EXPECT_EQ(model::cellText(b().StateNames(kText, 2)), "П3С2Z");
  // A text of 80 characters or more loses all past the 79th with Backspace.
  b().StateNames(kText, 3) = txt(std::string(85, 'q'));
  grid(Control::Grid2).setTextMatrix(3, kText, std::string(85, 'q'));
  stateCell(3, kText);
  backspace = 8;
  editor->Grid2_KeyPress(backspace);
  EXPECT_EQ(model::cellText(b().StateNames(kText, 3)), std::string(79, 'q'));
  // Escape changes nothing.
  int escape = 27;
  editor->Grid2_KeyPress(escape);
  EXPECT_EQ(model::cellText(b().StateNames(kText, 3)), std::string(79, 'q'));
  EXPECT_TRUE(s().journal.journalPath.empty() || journal().empty());
}

TEST_F(QuestionnaireTest, TheFirstLetterInAReserveColumnMakesANewNumberParameter) {
  editor->Image24_Click();
  const int col = 14;  // two places beyond the last parameter, 12
  ASSERT_LE(col, editor->shownColumns() + 10);
  editor->HScroll1_Change(4);  // columns 1.. show parameters 5..
  stateCell(0, col - 4);
  typeInStateGrid("N");
  EXPECT_EQ(b().ParamCount, 14);
  EXPECT_EQ(b().ParamTypes(14), model::ParamType::Number);
  EXPECT_EQ(ui.labels[col - 4].caption, " 14  число");
  EXPECT_EQ(model::cellText(b().ParamNames(13)), "");
  typeInStateGrid("o");  // a second letter changes nothing more
  EXPECT_EQ(b().ParamCount, 14);
}

TEST_F(QuestionnaireTest, TheNameBox) {
  editor->Image24_Click();
  stateCell(3, kText);
  int enter = 13;
  editor->Grid2_KeyPress(enter);
  EXPECT_TRUE(ui.visible(Control::SSPanel3));
  EXPECT_EQ(ui.focus, Control::Text3);
  EXPECT_EQ(ui.texts[Control::Text3], "П3С3");
  EXPECT_EQ(model::cellText(b().StateNames(kText, 3)), "П3С3");
  struct Case {
    std::string typed, stored;
  };
  const Case cases[] = {
      {"a, b", "a  b"},
      {"\"x\"", "'x'"},
      {std::string(90, 'w'), std::string(80, 'w')},
  };
  for (const Case& c : cases) {
    editor->Grid2_KeyPress(enter = 13);
    ui.texts[Control::Text3] = c.typed;
    int key = 13;
    editor->Text3_KeyPress(key);
    EXPECT_EQ(model::cellText(b().StateNames(kText, 3)), c.stored);
    EXPECT_EQ(grid(Control::Grid2).textMatrix(3, kText), c.stored);
    EXPECT_FALSE(ui.visible(Control::SSPanel3));
    EXPECT_EQ(ui.focus, Control::Grid2);
  }
  // Escape puts back the name the box opened with.
  editor->Grid2_KeyPress(enter = 13);
  ui.texts[Control::Text3] = "другое";
  int escape = 27;
  editor->Text3_KeyPress(escape);
  EXPECT_EQ(model::cellText(b().StateNames(kText, 3)), std::string(80, 'w'));
  // Row 0 renames the parameter and leaves its states.
  stateCell(0, kText);
  editor->Grid2_KeyPress(enter = 13);
  ui.texts[Control::Text3] = "Имя";
  editor->Text3_KeyPress(enter = 13);
  EXPECT_EQ(model::cellText(b().ParamNames(kText)), "Имя");
  EXPECT_EQ(model::cellText(b().StateNames(kText, 1)), "П3С1");
  // Leaving the box otherwise keeps the name.
  editor->Grid2_KeyPress(enter = 13);
  ui.texts[Control::Text3] = "брошено";
  editor->Text3_LostFocus();
  EXPECT_FALSE(ui.visible(Control::SSPanel3));
  EXPECT_EQ(model::cellText(b().ParamNames(kText)), "Имя");
}

TEST_F(QuestionnaireTest, TheNameBoxLiesOverTheCell) {
  editor->Image24_Click();
  ui.boxes[Control::Grid2].top = 6000;
  testing_support::FakeGrid& g2 = grid(Control::Grid2);
  for (int r = 0; r < g2.rows(); ++r) g2.setRowHeight(r, 250);
  g2.setTopRow(0);
  stateCell(2, 3);
  editor->GA_text();
  const int width = static_cast<int>(editor->columnArea() / editor->shownColumns());
  EXPECT_EQ(ui.boxes[Control::Text3].width, width);
  EXPECT_EQ(ui.boxes[Control::SSPanel3].width, width + 150);
  ui.boxes[Control::Grid2].left = 1762;
  editor->GA_text();
  EXPECT_EQ(ui.boxes[Control::SSPanel3].left, 1762 - 40 + g2.colWidth(0) + g2.colWidth(1) + g2.colWidth(2));
  EXPECT_EQ(ui.boxes[Control::SSPanel3].top, 6000 - 80 + 500);
}

TEST_F(QuestionnaireTest, WriteChosenStateWritesTheStateAndItsLineAtOnce) {
  grid(Control::Grid1).setRow(2);
  grid(Control::Grid1).setCol(kQuality);
  editor->cellChange();
  stateCell(3, kQuality);
  editor->Grid2_Click();
  EXPECT_EQ(b().ValueTable(kQuality, 2).asNumber(), 3);
  EXPECT_EQ(grid(Control::Grid1).textMatrix(2, kQuality), "C");
  EXPECT_EQ(journal(), "2,1,3\r\n");
  EXPECT_EQ(s().table.TableCellPending, 0);
  EXPECT_EQ(ui.texts[Control::Text1], "C");
  EXPECT_EQ(ui.focus, Control::Grid1);
  EXPECT_TRUE(t.dialogs.shown.empty());
  // Leaving the cell owes nothing more.
  grid(Control::Grid1).setRow(3);
  editor->cellChange();
  EXPECT_EQ(journal(), "2,1,3\r\n");
}

TEST_F(QuestionnaireTest, WriteChosenStateRefusesWithItsMessages) {
  struct Case {
    int dataRow, dataCol, stateRow, stateCol;
    const char* text;  // null: no message
  };
  const Case cases[] = {
      {2, kQuality, 3, kNumber,
       "Несоответствие столбца анкеты столбцу выбранной для записи ячейки в таблице базы данных"},
      {2, kNumber, 3, kNumber, "Этот столбец числовой, наберите числовое значение непосредственно в ячейке таблицы"},
      {2, kDate, 3, kDate, "Этот столбец - ДАТА , наберайте значение даты ЧЕРЕЗ ПРОБЕЛЫ в ячейке таблицы"},
      {2, kQuality, 5, kQuality, "Нельзя вписать пустой подпункт"},
      {2, kText, 2, kText, nullptr},
  };
  for (const Case& c : cases) {
    t.dialogs.shown.clear();
    grid(Control::Grid1).setRow(c.dataRow);
    grid(Control::Grid1).setCol(c.dataCol);
    editor->cellChange();
    const model::Cell before = b().ValueTable(c.dataCol, 2);
    stateCell(c.stateRow, c.stateCol);
    editor->Grid2_Click();
    if (c.text) EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{c.text});
    else EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_TRUE(b().ValueTable(c.dataCol, 2) == before);
  }
  // A row that is no record yet: its name comes first.
  t.dialogs.shown.clear();
  editor->VScroll1_Change(25);
  const int row = 31 - s().table.TableFirstRecord;
  grid(Control::Grid1).setRow(row);
  grid(Control::Grid1).setCol(kQuality);
  editor->cellChange();
  stateCell(2, kQuality);
  editor->Grid2_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"СНАЧАЛА заполняется НАИМЕНОВАНИЕ"});
  EXPECT_TRUE(b().ValueTable(kQuality, 31).isEmpty());
  EXPECT_EQ(journal(), "");
}

TEST_F(QuestionnaireTest, EnterInDataModeShowsTheStoredValueAgain) {
  grid(Control::Grid1).setRow(2);
  grid(Control::Grid1).setCol(kQuality);
  editor->cellChange();
  grid(Control::Grid1).setTextMatrix(2, kQuality, "аб");
  stateCell(1, kQuality);
  int enter = 13;
  editor->Grid2_KeyPress(enter);
  EXPECT_EQ(grid(Control::Grid1).textMatrix(2, kQuality), "B");
  EXPECT_EQ(ui.focus, Control::Grid1);
}

TEST_F(QuestionnaireTest, LeavingTheStateGridClearsTheMark) {
  editor->La01_Click(2);
  EXPECT_EQ(editor->markedColumn(), 2);
  editor->Grid2_LostFocus();
  EXPECT_EQ(editor->markedColumn(), 0);
}

TEST_F(QuestionnaireTest, NewStateFromTheCellsText) {
  grid(Control::Grid1).setRow(2);
  grid(Control::Grid1).setCol(kQuality);
  editor->cellChange();
  grid(Control::Grid1).setTextMatrix(2, kQuality, "Новый");
  b().ValueTable(kQuality, 2) = model::Cell();
  t.dialogs.answers.push_back(model::Answer::Cancel);
  editor->vpi();
  EXPECT_EQ(t.dialogs.shown.back().title, "изменение анкеты");
  EXPECT_EQ(t.dialogs.shown.back().text, " В параметре нет качества\r\rНовый\r\r  дописать подпункт(ДА)");
  EXPECT_TRUE(b().ValueTable(kQuality, 2).isEmpty());
  t.dialogs.answers.push_back(model::Answer::Ok);
  editor->vpi();
  EXPECT_EQ(model::cellText(b().StateNames(kQuality, 5)), "Новый");
  EXPECT_EQ(b().ValueTable(kQuality, 2).asNumber(), 5);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  // With no empty row left, the menu grows by a row.
  b().StateNames(kQuality, 6) = txt("F");
  grid(Control::Grid1).setRow(3);
  editor->cellChange();
  grid(Control::Grid1).setTextMatrix(3, kQuality, "Ещё");
  b().ValueTable(kQuality, 3) = txt("Ещё");
  t.dialogs.answers.push_back(model::Answer::Ok);
  editor->vpi();
  EXPECT_EQ(b().MenuRowCount, 7);
  EXPECT_EQ(model::cellText(b().StateNames(kQuality, 7)), "Ещё");
  EXPECT_EQ(b().ValueTable(kQuality, 3).asNumber(), 7);
  grid(Control::Grid1).setRow(4);
  editor->cellChange();
  EXPECT_EQ(journal(), "2,1,5\r\n3,1,7\r\n");
}

}  // namespace
