/*
 * Drives the table window through its event methods against a fake surface, and checks the grids,
 * the scroll positions, the session state and the settings file. A window goes through load,
 * resize and activate before it is used, and deactivate or unload writes what is still pending.
 * The first shown record and parameter live in the session, so grid row r shows record
 * TableFirstRecord + r, and columns follow the same rule. Most tests start with open(), while
 * those about the opening itself call the steps one at a time.
 */
#include "table/state.h"
#include "table/table_editor.h"

#include <gtest/gtest.h>

#include "fake_surface.h"
#include "model/form_settings.h"
#include "support/temp_dir.h"
#include "table_base.h"

namespace {

using table::Control;
using table_test::num;
using table_test::txt;

// The base has 30 records and 12 parameters, with reserves that raise the capacities to 130 and
// 30. Both fake lines log into one list, so a test can check which was written first; that list is
// declared before them because they are built with it.
struct TableEditorTest : ::testing::Test {
  table_test::TableBase t{30, 12};
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::vector<std::string> lines;
  table_test::FakeLine nameLine{"name", lines};
  table_test::FakeLine cellLine{"cell", lines};
  std::unique_ptr<table::TableEditor> editor;

  model::Session& s() { return t.session; }
  testing_support::FakeGrid& grid(Control g) { return ui.grids[g]; }

  // Loads the window, lays it out as the first showing does, and activates it.
  void open() {
    editor = std::make_unique<table::TableEditor>(s(), ui, neighbours);
    // The pending lines are handed over before the load, so they are in place for each later
    // event.
    editor->setPendingLines(&nameLine, &cellLine);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
  }
  void writeSettings(const std::string& text) { testing_support::writeBytes(t.settingsPath(), text); }
};

TEST_F(TableEditorTest, OpensWithTheStoredColumnsAndTheLastRecords) {
  // The first line holds left, top, height and width. The second starts with the column count, the
  // extra width of the name grid and the switch for the column count controls; the commas fill it
  // up to thirty fields.
  writeSettings("1500,900,12000,15000\r\n7,300,1" + std::string(27, ',') + "\r\n" + std::string(29, ',') + "\r\n");
  open();
  EXPECT_EQ(editor->shownColumns(), 7);
  // The extra column is the name column 0, just as the 31 rows further down include the head row.
  EXPECT_EQ(grid(Control::Grid1).cols(), 8);
  // 12000 twips high: three blocks of ten rows.
  EXPECT_EQ(editor->shownRows(), 30);
  EXPECT_EQ(grid(Control::Grid1).rows(), 31);
  // The last records: 30 records, position 30 - 12 + 1 = 19.
  EXPECT_EQ(s().table.TableFirstRecord, 19);
  // With position 19 the last record, number 30, stands on row 11, so free rows follow below it
  // for new records.
  EXPECT_EQ(grid(Control::Grid8).textMatrix(11, 0), "Запись 30");
  EXPECT_EQ(grid(Control::Grid5).textMatrix(12, 0), "31");  // a free row keeps its number
  EXPECT_EQ(grid(Control::Grid8).textMatrix(12, 0), "");
  EXPECT_EQ(grid(Control::Grid1).textMatrix(0, 3), "Пар3");
  EXPECT_EQ(ui.labels[2].caption, " 2  число");
  EXPECT_TRUE(ui.quickCountsShown);
  EXPECT_TRUE(ui.visible(Control::HScroll2));
  EXPECT_EQ(ui.win.geo.left, 1500);  // back from out of sight
  EXPECT_TRUE(ui.windowShown);
  EXPECT_FALSE(ui.visible(Control::Grid2));
  EXPECT_EQ(neighbours.log, std::vector<std::string>{"GALLERY load"});
}

TEST_F(TableEditorTest, TheSettingsFileKeepsLeftOneWhileTheWindowWaitsOutOfSight) {
  writeSettings("1500,900,12000,15000\r\n25,300,1" + std::string(27, ',') + "\r\n" + std::string(29, ',') + "\r\n");
  editor = std::make_unique<table::TableEditor>(s(), ui, neighbours);
  editor->Form_Load();
  // The window loads far to the left and takes its stored place only on activation, so the layout
  // steps in between happen out of sight.
  EXPECT_EQ(ui.win.geo.left, -30000);
  EXPECT_EQ(s().windowOptions.NameGridExtraWidth, 300);
  editor->Form_Resize();
  // The first layout wrote the file while the window stood at -30000.
  const std::string atLayout = testing_support::readBytes(t.settingsPath());
  // The left edge is stored as 1 instead of -30000; otherwise the next opening would place the
  // window where nobody sees it.
  EXPECT_EQ(atLayout.substr(0, atLayout.find('\r')), "1,900,12000,15000");
  EXPECT_EQ(atLayout.substr(atLayout.find('\n') + 1, 9), "25,300,1,");
  EXPECT_EQ(s().table.FirstLayoutDone, 1);
  editor->Form_Activate();
  ui.win.geo.left = 2100;
  editor->Form_Unload();
  const std::string atClose = testing_support::readBytes(t.settingsPath());
  EXPECT_EQ(atClose.substr(0, atClose.find('\r')), "2100,900,12000,15000");

  // Read back by the next opening: the column count, the name grid's extra width, the controls.
  s().windowOptions = {};
  table_test::FakeSurface again;
  table::TableEditor reopened(s(), again, neighbours);
  reopened.Form_Load();
  EXPECT_EQ(s().windowOptions.TableColumnCountSetting, 25);
  EXPECT_EQ(s().windowOptions.NameGridExtraWidth, 300);
  EXPECT_EQ(s().windowOptions.ColumnCountControlsShown, 1);
  EXPECT_EQ(reopened.scroll(Control::HScroll2).value, 25);
}

TEST_F(TableEditorTest, AReopenedWindowDoesNotRecordItsFirstLayoutAgain) {
  writeSettings("1500,900,12000,15000\r\n10,0,0" + std::string(27, ',') + "\r\n" + std::string(29, ',') + "\r\n");
  open();
  editor->Form_Unload();
  // With the file gone and the stored rectangle zeroed, a second recording of the layout would
  // show up in either place. The session remembers that the first layout was done, even for a new
  // editor.
  std::filesystem::remove(t.settingsPath());
  s().baseSettings.CardWindowRect = {};
  table_test::FakeSurface again;
  table::TableEditor reopened(s(), again, neighbours);
  again.win.geo.left = 1500;
  reopened.Form_Load();  // no file: the window keeps its place and the defaults
  reopened.Form_Resize();
  EXPECT_FALSE(std::filesystem::exists(t.settingsPath()));
  EXPECT_EQ(s().baseSettings.CardWindowRect.width, 0);
  EXPECT_EQ(again.win.geo.left, 1500);
}

TEST_F(TableEditorTest, ActivationRefillsFromTheBaseAndReturnsToDataMode) {
  open();
  // The changes go straight into the base behind the window's back, so only a refill on activation
  // can bring them into the grids.
  s().table.TableCellPending = 0;
  s().base.ValueTable(2, 25) = num(4.5);
  s().base.ValueTable(0, 25) = txt("Переименована");
  s().base.ParamNames(3) = txt("Новое имя");
  grid(Control::Grid1).setRow(5);
  grid(Control::Grid1).setCol(4);
  editor->Form_Deactivate();
  EXPECT_EQ(s().table.SavedGridRow, 5);
  EXPECT_EQ(s().table.SavedGridCol, 4);
  // Moves the grid away from the cell kept at deactivation, so that row 5 and column 4 afterwards
  // must come from the session.
  grid(Control::Grid1).setRow(1);
  ui.setVisible(Control::PicRedAnk, true);
  ui.setVisible(Control::PicT1, true);
  editor->Form_Activate();
  // The window starts at record 19, so record 25 stands on row 6.
  const int row = 25 - s().table.TableFirstRecord;
  EXPECT_EQ(grid(Control::Grid1).textMatrix(row, 2), "4,5");
  EXPECT_EQ(grid(Control::Grid8).textMatrix(row, 0), "Переименована");
  EXPECT_EQ(grid(Control::Grid1).textMatrix(0, 3), "Новое имя");
  EXPECT_EQ(editor->mode(), table::TableMode::Data);
  EXPECT_FALSE(ui.visible(Control::PicRedAnk));
  EXPECT_FALSE(ui.visible(Control::PicT1));
  EXPECT_EQ(grid(Control::Grid1).row(), 5);  // back to the kept cell
  EXPECT_EQ(grid(Control::Grid1).col(), 4);
  EXPECT_EQ(ui.focus, Control::VScroll1);
  EXPECT_EQ(ui.windowCaption, "     " + s().storage.paths.BasePath);
}

// Activation puts the current cell back, and this must not count as leaving a cell: the line stays
// pending and unwritten.
TEST_F(TableEditorTest, ActivationMovesTheCellWithoutWritingAPendingLine) {
  open();
  lines.clear();
  cellLine.isPending = true;
  editor->Form_Activate();
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(cellLine.isPending);
}

TEST_F(TableEditorTest, DeactivationWritesThePendingLinesOnce) {
  open();
  lines.clear();
  nameLine.isPending = true;
  cellLine.isPending = true;
  editor->Form_Deactivate();
  EXPECT_EQ(lines, (std::vector<std::string>{"name", "cell"}));
  // The first call left nothing pending, so a repeated deactivation must not write the same lines
  // again.
  editor->Form_Deactivate();
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(TableEditorTest, DeactivationWithTheGalleryPendingShowsItAfterWritingTheLines) {
  open();
  lines.clear();
  neighbours.log.clear();
  cellLine.isPending = true;
  s().table.GalleryOpenPending = 1;
  editor->Form_Deactivate();
  EXPECT_EQ(lines, std::vector<std::string>{"cell"});
  EXPECT_EQ(neighbours.log, std::vector<std::string>{"GALLERY show"});
  // The request is used up once the gallery is shown, so the next deactivation does not show it
  // again.
  EXPECT_EQ(s().table.GalleryOpenPending, 0);
}

TEST_F(TableEditorTest, DeactivationAfterAStructureChangeRecountsTheStates) {
  open();
  // State 6 stays unnamed, yet the count becomes 7: it is the number of the last named state and
  // not the number of names. For parameter 2, clearing states 3 to 5 leaves 2.
  s().base.StateNames(1, 7) = txt("новый");
  s().base.StateNames(2, 3) = {};
  s().base.StateNames(2, 4) = {};
  s().base.StateNames(2, 5) = {};
  editor->Form_Deactivate();
  EXPECT_EQ(s().base.StateCounts(1), 5);  // not recounted without the flag
  s().storage.TableStructureEdited = 1;
  editor->Form_Deactivate();
  EXPECT_EQ(s().base.StateCounts(1), 7);
  EXPECT_EQ(s().base.StateCounts(2), 2);
}

TEST_F(TableEditorTest, ClosingWritesTheNameLineThenTheCellLineAndOffersTheSaveWhenFlagged) {
  open();
  lines.clear();
  neighbours.log.clear();
  nameLine.isPending = true;
  cellLine.isPending = true;
  editor->Form_Unload();
  EXPECT_EQ(lines, (std::vector<std::string>{"name", "cell"}));
  EXPECT_TRUE(neighbours.log.empty());

  // Flags 1 and 2 both lead to the offer to save, and 0 does not. The loop ends with 2, so the
  // flag is still raised for the closing at the program's end.
  for (const auto& [flag, offered] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}}) {
    neighbours.log.clear();
    s().storage.TableStructureEdited = static_cast<std::int16_t>(flag);
    editor->Form_Unload();
    EXPECT_EQ(neighbours.log, offered ? std::vector<std::string>{"TEXsave"} : std::vector<std::string>{})
        << "flag " << flag;
  }
  // At the program's end the dialog waits for its answer.
  neighbours.log.clear();
  s().requestQuit();
  editor->Form_Unload();
  EXPECT_EQ(neighbours.log, std::vector<std::string>{"TEXsave modal"});
}

TEST_F(TableEditorTest, ClosingSavesTheSettingsOnlyWhenTheWindowMoved) {
  open();
  editor->Form_Unload();  // moved from -30000 since the first layout
  ASSERT_TRUE(std::filesystem::exists(t.settingsPath()));
  // Removing the file makes a write visible. The second closing finds the window where it was last
  // recorded and writes nothing, while the changed height brings the file back.
  std::filesystem::remove(t.settingsPath());
  editor->Form_Unload();
  EXPECT_FALSE(std::filesystem::exists(t.settingsPath()));
  ui.win.geo.height = 11000;
  editor->Form_Unload();
  EXPECT_TRUE(std::filesystem::exists(t.settingsPath()));
}

TEST_F(TableEditorTest, TheColumnCountLaysOutLabelsAndStoresTheCount) {
  open();
  editor->HScroll2_Change(25);
  EXPECT_EQ(ui.labels[4].caption, "4 д");
  EXPECT_EQ(ui.labels[5].caption, "5 P");
  EXPECT_EQ(ui.labels[20].caption, "20 к");  // a reserve column
  EXPECT_EQ(ui.visibleLabels().size(), 25u);
  EXPECT_EQ(s().windowOptions.TableColumnCountSetting, 25);
  EXPECT_TRUE(std::filesystem::exists(t.settingsPath()));
  editor->HScroll2_Change(10);
  EXPECT_EQ(ui.visibleLabels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(ui.labels[4].caption, " 4  дата");
  EXPECT_EQ(ui.labels[5].caption, " 5  PIC");
  EXPECT_TRUE(ui.visible(Control::Grid2));  // a column layout shows the state grid
  // The column area of a 15000 wide window: 15000 - 1400 - 1800.
  EXPECT_EQ(editor->columnWidth(), 1178);
  EXPECT_EQ(grid(Control::Grid1).colWidth(4), 1178);
  // The scroll range ends at the capacity less the shown columns, 30 - 10 = 20, and a page is one
  // screen of columns.
  EXPECT_EQ(ui.scrolls[Control::HScroll1].max, 20);
  EXPECT_EQ(ui.scrolls[Control::HScroll1].largeChange, 10);
}

TEST_F(TableEditorTest, AColumnCountArrivingDuringTheLayoutIsIgnored) {
  // A refill that the layout causes changes the count again: that change does nothing.
  struct Reentrant : table_test::FakeSurface {
    table::TableEditor* editor = nullptr;
    void setColumnLabelCaption(int i, const std::string& caption) override {
      FakeSurface::setColumnLabelCaption(i, caption);
      // The pointer is cleared before the call, so the nested change is made once and cannot
      // trigger itself again.
      if (editor && i == 1) std::exchange(editor, nullptr)->HScroll2_Change(3);
    }
  } reentrant;
  table::TableEditor e(s(), reentrant, neighbours);
  e.Form_Load();
  e.Form_Resize();
  // Set only after the first layout, so that the nested call falls into the change to 6 columns
  // and not into the opening.
  reentrant.editor = &e;
  e.HScroll2_Change(6);
  EXPECT_EQ(e.shownColumns(), 6);
  EXPECT_EQ(reentrant.visibleLabels().size(), 6u);
}

TEST_F(TableEditorTest, TheColumnWindowStopsAtTheLastParameterSlots) {
  open();  // capacity 30, 10 columns
  editor->HScroll1_Change(5);
  // Position 5 puts parameter 6 in the first column, so column 2 shows parameter 7.
  EXPECT_EQ(grid(Control::Grid1).textMatrix(0, 2), "Пар7");
  editor->HScroll1_Change(20);
  EXPECT_EQ(s().table.TableFirstParam, 20);
  EXPECT_EQ(ui.labels[1].caption, " 21");  // a reserve column
  // Position 25 would need slots up to 35, but the capacity is 30, so the window stays at 20.
  editor->HScroll1_Change(25);
  EXPECT_EQ(s().table.TableFirstParam, 20);
  editor->ComN_Click();
  EXPECT_EQ(s().table.TableFirstParam, 0);
  editor->ComKon_Click();
  EXPECT_EQ(s().table.TableFirstParam, 2);  // 12 parameters less 10 columns
  EXPECT_EQ(ui.scrolls[Control::HScroll1].value, 2);
}

TEST_F(TableEditorTest, MovingEitherWindowClearsTheColumnMarksAndKeepsTheCell) {
  open();
  grid(Control::Grid1).setRow(3);
  grid(Control::Grid1).setCol(2);
  // Marks are tied to columns on the screen and would point at other data after a move, so they
  // are dropped, while the current cell keeps its row and column.
  ui.highlight[Control::Grid1] = true;
  editor->VScroll1_Change(4);
  EXPECT_EQ(s().table.TableFirstRecord, 4);
  EXPECT_EQ(grid(Control::Grid8).textMatrix(1, 0), "Запись 5");
  EXPECT_FALSE(ui.highlight[Control::Grid1]);
  EXPECT_EQ(grid(Control::Grid1).row(), 3);
  EXPECT_EQ(grid(Control::Grid1).col(), 2);
  editor->CN0_Click();
  EXPECT_EQ(s().table.TableFirstRecord, 0);
  EXPECT_EQ(grid(Control::Grid5).textMatrix(1, 0), "1");
}

TEST(TableEditorRows, ALargeBaseScrollsARecordAStepAndTheWheelByRows) {
  table_test::TableBase t(39900, 4, 100, 2, 2);  // capacity 40000, beyond a 16-bit scroll range
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours n;
  table::TableEditor e(t.session, ui, n);
  e.Form_Load();
  e.Form_Resize();
  const int rows = e.shownRows();
  ASSERT_GE(rows, 11);
  // The base holds 39900 records and 100 spare rows, and the range is the capacity less one
  // screen.
  EXPECT_EQ(e.scroll(Control::VScroll1).max, 40000 - rows);
  // Last records: the last one on the eleventh row, in view.
  EXPECT_EQ(e.scroll(Control::VScroll1).value, 39889);
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(11, 0), "Запись 39900");
  // The scroll event only moves the position, which spares a refill at each step of a drag; the
  // change event that follows fills the grids.
  e.VScroll1_Scroll(1000);
  EXPECT_EQ(t.session.table.TableFirstRecord, 1000);
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(1, 0), "Запись 39890");  // dragging does not refill
  e.VScroll1_Change(1000);
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(1, 0), "Запись 1001");
  // The wheel: rows up and down, within the range.
  e.wheelRows(-3);
  EXPECT_EQ(e.scroll(Control::VScroll1).value, 997);
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(1, 0), "Запись 998");
  e.wheelRows(5);
  EXPECT_EQ(t.session.table.TableFirstRecord, 1002);
  e.wheelRows(-5000);
  EXPECT_EQ(e.scroll(Control::VScroll1).value, 0);
  // A step far beyond the range must stop at its end, as the step of -5000 before it stops at 0.
  e.wheelRows(1 << 30);
  EXPECT_EQ(e.scroll(Control::VScroll1).value, 40000 - rows);
  // Past the last record: numbers, no names.
  EXPECT_EQ(ui.grids[Control::Grid5].textMatrix(1, 0), std::to_string(40001 - rows));
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(1, 0), "");
  // Down on the last row moves one record.
  e.VScroll1_Change(20000);
  ui.grids[Control::Grid1].setRow(rows);
  // Key 40 is the down arrow. On the last row the cell cannot go lower, so the window moves
  // instead and the row shows record 20001 + rows.
  e.Grid1_KeyDown(40, 0);
  EXPECT_EQ(t.session.table.TableFirstRecord, 20001);
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(rows, 0), "Запись " + std::to_string(20001 + rows));
}

TEST_F(TableEditorTest, RowCountsFollowTheIconAndTheButtons) {
  open();  // 12000 high: 30 rows
  const auto rowsAfter = [&](auto click) {
    click();
    return editor->shownRows();
  };
  // The icon adds a block of ten rows and starts again at 10 when the next block does not fit,
  // while the button used below stays at 30.
  EXPECT_EQ(rowsAfter([&] { editor->Image1600_Click(); }), 10);  // 40 rows would not fit
  EXPECT_EQ(rowsAfter([&] { editor->Image1600_Click(); }), 20);
  EXPECT_EQ(rowsAfter([&] { editor->CoHH_Click(1); }), 30);
  EXPECT_EQ(rowsAfter([&] { editor->CoHH_Click(1); }), 30);
  EXPECT_EQ(grid(Control::Grid1).rows(), 31);
  // The state grid follows the data grid: 800 above it plus its height of 8150 gives the top of
  // 8950.
  EXPECT_EQ(ui.bounds(Control::Grid1).height, 8150);
  EXPECT_EQ(ui.bounds(Control::VScroll1).top, 6150);
  EXPECT_EQ(ui.bounds(Control::Grid2).top, 8950);
  EXPECT_EQ(rowsAfter([&] { editor->CoHH_Click(0); }), 20);
  // This switch goes between one block and two, from 20 rows to 10 and back.
  EXPECT_EQ(rowsAfter([&] { editor->ToggleTableRows(); }), 10);
  EXPECT_EQ(ui.bounds(Control::Grid1).height, 2900);
  EXPECT_EQ(rowsAfter([&] { editor->ToggleTableRows(); }), 20);
  EXPECT_EQ(grid(Control::Grid8).rows(), 21);
  // The switch sets the rows, not the blocks: one block fewer than the two before it.
  EXPECT_EQ(rowsAfter([&] { editor->CoHH_Click(0); }), 10);
  EXPECT_EQ(ui.scrolls[Control::VScroll1].largeChange, 10);
}

// Changing the row count moves the current cell to row 1, column 1. The pending line is written on
// the way, and the edit position must then name the new cell, which is the record after
// TableFirstRecord.
TEST_F(TableEditorTest, ARowLayoutLeavesThePendingCellForRowOne) {
  open();
  grid(Control::Grid1).setRow(4);
  grid(Control::Grid1).setCol(3);
  lines.clear();
  cellLine.isPending = true;
  editor->Image1600_Click();
  EXPECT_EQ(lines, std::vector<std::string>{"cell"});
  EXPECT_EQ(s().work.TableEditRecord, s().table.TableFirstRecord + 1);
  EXPECT_EQ(s().work.TableEditColumn, 1);
  EXPECT_EQ(s().work.CurrentRecord, s().work.TableEditRecord);
}

TEST_F(TableEditorTest, AWindowTooLowForRowsShowsNoneAndStillWorks) {
  ui.win.geo.height = 4000;
  open();
  // Only the head row is left. The calls that follow have no data row to work with and must
  // neither fail nor make rows appear.
  EXPECT_EQ(editor->shownRows(), 0);
  EXPECT_EQ(grid(Control::Grid1).rows(), 1);
  editor->CKon_Click();
  editor->VScroll1_Change(3);
  editor->Form_Deactivate();
  editor->RefreshVisible();
  editor->CoHH_Click(1);  // 5150 would be needed for the first block
  EXPECT_EQ(editor->shownRows(), 0);
  ui.win.geo.height = 5200;
  editor->CoHH_Click(1);
  EXPECT_EQ(editor->shownRows(), 10);
}

TEST_F(TableEditorTest, JumpsToTheFirstAndLastRecordsStayInTheScrollRange) {
  open();
  EXPECT_EQ(editor->scroll(Control::VScroll1).value, 19);
  editor->CN0_Click();
  EXPECT_EQ(editor->scroll(Control::VScroll1).value, 0);
  // The scroll range was set from the capacity of 130 and ends at 100 with 30 rows. The last
  // record asks for 500 - 11 = 489, which is cut to that end; with 8 records the result is
  // negative and becomes 0.
  s().base.RecordCount = 500;  // more records than the capacity the scroll bar knows
  editor->CKon_Click();
  EXPECT_EQ(editor->scroll(Control::VScroll1).value, editor->scroll(Control::VScroll1).max);
  s().base.RecordCount = 8;
  editor->CKon_Click();
  EXPECT_EQ(editor->scroll(Control::VScroll1).value, 0);
}

TEST_F(TableEditorTest, QuickCountsAllColumnsAndTheControlsSwitch) {
  open();
  // The quick count asks for 50 columns and gets 30, the capacity, whereas the button for all
  // columns goes by the 12 parameters in use.
  editor->Label5_Click(10);  // "50" with ParamCapacity 30
  EXPECT_EQ(editor->shownColumns(), 30);
  editor->Label5_Click(2);
  EXPECT_EQ(editor->shownColumns(), 2);
  editor->Command5_Click();
  EXPECT_EQ(editor->shownColumns(), 12);
  EXPECT_EQ(ui.captions[Control::Label7], "12");
  const bool before = ui.quickCountsShown;
  std::filesystem::remove(t.settingsPath());
  editor->ComCol_Click();
  EXPECT_NE(ui.quickCountsShown, before);
  EXPECT_EQ(ui.visible(Control::HScroll2), ui.quickCountsShown);
  EXPECT_TRUE(std::filesystem::exists(t.settingsPath()));
  editor->ComCol_Click();
  EXPECT_EQ(ui.quickCountsShown, before);
}

TEST_F(TableEditorTest, TheSizeLockPutsDraggedSizesBack) {
  open();
  services::Grid& g1 = grid(Control::Grid1);
  const int column = g1.colWidth(2), name = g1.colWidth(0), row = g1.rowHeight(0);
  g1.setColWidth(2, 3000);
  g1.setColWidth(0, 200);
  g1.setRowHeight(4, 900);
  // The place of the press decides what is put back. In the head row a drag changes column widths,
  // so only these are restored and the row height stays at 900 until a press in the name column.
  editor->Grid1_MouseDown(5000, 100);  // in the head row
  editor->Grid1_MouseUp();
  EXPECT_EQ(g1.colWidth(2), column);
  EXPECT_EQ(g1.colWidth(0), name);
  EXPECT_EQ(g1.rowHeight(4), 900);
  editor->Grid1_MouseDown(100, 3000);  // in the name column
  editor->Grid1_MouseUp();
  EXPECT_EQ(g1.rowHeight(4), row);
  services::Grid& g2 = grid(Control::Grid2);
  g2.setColWidth(0, 1000);
  g2.setColWidth(3, 50);
  editor->Grid2_MouseUp(4000, 100);
  // The number column of the state grid has its fixed width, while the others follow the column
  // width of the data grid.
  EXPECT_EQ(g2.colWidth(0), 351);
  EXPECT_EQ(g2.colWidth(3), column);
}

TEST_F(TableEditorTest, TheNameGridWidensAndNarrowsWithinItsBound) {
  open();
  editor->LNaim_Click(1);
  EXPECT_EQ(s().windowOptions.NameGridExtraWidth, 100);
  EXPECT_EQ(ui.bounds(Control::Grid8).width, 4100);
  EXPECT_EQ(grid(Control::Grid8).colWidth(0), 3900);
  // Thirty steps of 100 down from 100 would reach -2900, but the narrowing stops at -2600, which
  // leaves 1400 of the basic width of 4000.
  for (int i = 0; i < 30; ++i) editor->LNaim_Click(0);
  EXPECT_EQ(s().windowOptions.NameGridExtraWidth, -2600);
}

TEST_F(TableEditorTest, SmallCommands) {
  open();
  grid(Control::Grid1).setRow(4);
  s().table.TableFirstRecord = 100;
  editor->Image8_Click();
  EXPECT_EQ(s().work.CurrentRecord, 104);
  ui.highlight[Control::Grid1] = true;
  editor->Grid5_Click();
  EXPECT_FALSE(ui.highlight[Control::Grid1]);
  // Pairs each panel with a method that closes it; the panel is shown again before each call, so
  // two methods for the same panel are tested separately.
  for (auto [panel, close] : std::vector<std::pair<Control, void (table::TableEditor::*)()>>{
           {Control::Pic_ctolb, &table::TableEditor::Image12_Click},
           {Control::Pic_ctolb, &table::TableEditor::Image17_Click},
           {Control::SSPanel2, &table::TableEditor::Image14_Click},
           {Control::Pic_Forex, &table::TableEditor::I17_Click}}) {
    ui.setVisible(panel, true);
    (editor.get()->*close)();
    EXPECT_FALSE(ui.visible(panel));
  }
  editor->Image7_Click();
  editor->eexxiit_Click();
  EXPECT_EQ(ui.closeRequests, 2);
  editor->CopTab_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"Настройка - Система - ЭКСПОРТ ДАННЫХ"});
  neighbours.log.clear();
  editor->cprav_Click();
  editor->INFtab_Click();
  EXPECT_EQ(neighbours.log, (std::vector<std::string>{"HELPP", "Info2 TAB"}));
}

TEST_F(TableEditorTest, RefreshVisibleKeepsThePositionAndTheCell) {
  open();
  editor->VScroll1_Change(5);
  editor->HScroll1_Change(1);
  grid(Control::Grid1).setRow(2);
  grid(Control::Grid1).setCol(3);
  s().base.ParamTypes(3) = model::ParamType::Number;  // parameter 3 becomes a number column
  s().base.ParamNames(3) = txt("Сумма");
  s().base.ValueTable(3, 7) = num(12);
  editor->RefreshVisible();
  // The window starts after record 5 and parameter 1, so row 2, column 2 is record 7 of parameter
  // 3. That column was a text column, so its label and values must take the new type.
  EXPECT_EQ(grid(Control::Grid1).textMatrix(2, 2), "12");
  EXPECT_EQ(grid(Control::Grid1).textMatrix(0, 2), "Сумма");
  EXPECT_EQ(ui.labels[2].caption, " 3  число");
  EXPECT_EQ(s().table.TableFirstRecord, 5);
  EXPECT_EQ(grid(Control::Grid1).row(), 2);
  EXPECT_EQ(grid(Control::Grid1).col(), 3);
}

TEST_F(TableEditorTest, TheLayoutGoesByTheWindowsOuterHeightFrameIncluded) {
  // The rows of ten that the outer height holds, the bottom band at its foot, and the state
  // grid from below the data grid down to the band.
  struct Case {
    int inner, frame;
    int rows, bandTop, stateGridHeight;
  };
  // The band stands 1600 above the outer bottom: 11000 + 400 - 1600 = 9800. An inner height of
  // 10500 holds only 20 rows without a frame, but the 400 of the frame makes room for 30.
  for (const Case& c : {Case{11000, 0, 30, 9400, 450}, Case{11000, 400, 30, 9800, 850}, Case{10500, 0, 20, 8900, 2600},
                        Case{10500, 400, 30, 9300, 350}}) {
    SCOPED_TRACE(std::to_string(c.inner) + " + " + std::to_string(c.frame));
    ui.win.geo.height = c.inner;
    ui.win.geo.frameHeight = c.frame;
    // The window opens only in the first round, after its size is set; later rounds resize the
    // same window.
    if (!editor) open();
    editor->Form_Resize();
    EXPECT_EQ(editor->shownRows(), c.rows);
    EXPECT_EQ(ui.bounds(Control::ImNIZ).top, c.bandTop);
    const services::TwipsRect g2 = ui.bounds(Control::Grid2);
    EXPECT_EQ(g2.top, ui.bounds(Control::Grid1).height + 800);  // the data grid's bottom
    EXPECT_EQ(g2.height, c.stateGridHeight);
    EXPECT_EQ(g2.top + g2.height, c.bandTop);
  }
  // The width likewise, its borders included.
  ui.win.geo.frameWidth = 30;
  editor->Form_Resize();
  EXPECT_DOUBLE_EQ(editor->columnArea(), 15000 + 30 - 1400 - 1800);
}

TEST_F(TableEditorTest, AWindowWiderThan32000IsNarrowedFirst) {
  open();
  ui.win.geo.width = 40000;
  editor->Form_Resize();
  EXPECT_EQ(ui.win.geo.width, 32000);
  EXPECT_DOUBLE_EQ(editor->columnArea(), 32000 - 1400 - 1800);
  // Minimised: nothing is laid out.
  ui.win.geo.innerWidth = 0;
  ui.win.geo.height = 6000;
  editor->Form_Resize();
  EXPECT_EQ(editor->shownRows(), 30);
}

TEST_F(TableEditorTest, AMaximisedResizeKeepsTheScrollPosition) {
  open();
  editor->VScroll1_Change(3);
  ui.win.geo.maximised = true;
  ui.win.geo.width = 20000;
  editor->Form_Resize();
  // With the window maximised the position stays at 3. After the normal resize it is 30 - 11 = 19,
  // as at the opening.
  EXPECT_EQ(s().table.TableFirstRecord, 3);
  EXPECT_TRUE(ui.visible(Control::Grid2));
  // A normal resize scrolls to the last records again.
  ui.win.geo.maximised = false;
  editor->Form_Resize();
  EXPECT_EQ(s().table.TableFirstRecord, 19);
}

}  // namespace
