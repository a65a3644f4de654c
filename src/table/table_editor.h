#pragma once
// The table editor's window logic: its load, activation, deactivation, layout and closing,
// the column window (how many columns, from which parameter), the row window (how many rows,
// from which record), the fills of the visible grids from the base, and the small view
// commands around them. It works on the window through a TableSurface, so that it runs
// without a display in the tests.

#include <cstdint>
#include <memory>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "model/cell.h"
#include "model/session.h"
#include "services/settings_gate.h"
#include "table/cell_slots.h"
#include "table/cell_typing.h"
#include "table/column_conversions.h"
#include "table/factor_decomposition.h"
#include "table/structure_commands.h"
#include "table/table_surface.h"

namespace table {

enum class TableMode { Data, Questionnaire };

// Whether a base is open with its arrays: the table never opens without one.
bool tableCanOpen(const model::Session& session);

// A scroll bar's range and value as the logic holds them.
struct ScrollState {
  int min = 0;
  int max = 0;
  int value = 0;
  int largeChange = 1;
};

class TableEditor {
 public:
  TableEditor(model::Session& session, TableSurface& surface, TableNeighbours& neighbours);

  // The record name's and the data cell's pending lines (either may be null); by default the
  // editor's own slots.
  void setPendingLines(PendingLine* name, PendingLine* cell);
  // How the editor's slots write; by default through the write gate.
  void setSlotWriter(SlotWriter& writer);
  CellSlot& cellSlot() { return cellSlot_; }
  NameSlot& nameSlot() { return nameSlot_; }

  // ---- the window's events ----
  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_Resize();
  void Form_Unload();

  // ---- the column and row windows ----
  void HScroll2_Change(int value);
  void HScroll1_Change(int value);
  void VScroll1_Change(int value);
  void VScroll1_Scroll(int value);
  // The mouse wheel over the grids: the record window moves by rows (down when positive), as
  // the row scroll bar moves it.
  void wheelRows(int rows);

  // ---- the fills of the visible part ----
  void FillTableCells();
  void FillRecordNames();
  void FillColumnHeaders();
  void FillStateGrid();
  // Cells, names, numbers and headers refilled from the base, the scroll positions and the
  // current cell kept (after a column operation).
  void RefreshVisible();

  // ---- rows ----
  void LayoutTableRows();
  void ToggleTableRows();
  void Image1600_Click();
  void CoHH_Click(int index);
  void IZMheight_Click();

  // ---- view commands ----
  void CN0_Click();
  void CKon_Click();
  void ComN_Click();
  void ComKon_Click();
  void Command5_Click();
  void ComCol_Click();
  void jVt10();
  void Label5_Click(int index);  // 1..10
  void LNaim_Click(int index);   // 0 narrower, 1 wider
  void Image8_Click();
  void Grid5_Click();
  void Image12_Click();
  void Image17_Click();
  void Image14_Click();
  void I17_Click();
  void Image7_Click();
  void CopTab_Click();
  void cprav_Click();
  void INFtab_Click();
  void eexxiit_Click();
  void ImNIZ_MouseMove();
  // The size lock: a dragged row height or column width goes back when the mouse is let go.
  void Grid1_MouseDown(double x, double y);
  void Grid1_MouseUp();
  void Grid2_MouseUp(double x, double y);

  // Leaves the questionnaire mode (data mode: the data grid enabled, black on white).
  void Image13_Click();
  // Highlights off in the data and state grids; no column marked.
  void HL();
  // The grid's current cell becomes the current cell of the base.
  void jiRET();
  // The data grid moved its current cell: the line of the cell left is written, and the new
  // cell becomes current.
  void cellChange();

  // ---- typing into the data grid ----
  void Grid1_Click();
  void Grid1_DblClick() {}
  void Grid1_GotFocus();
  void Grid1_LostFocus();
  // Keys arrive as KeyDown, the grid's own move, KeyPress (the character by reference), KeyUp.
  void Grid1_KeyDown(int keyCode, int shift);
  void Grid1_KeyPress(int& keyAscii);
  void Grid1_KeyUp(int keyCode);
  // The date typed into the current cell, read when an arrow key leaves it.
  void CheckTypedDate();
  // The gallery of the current cell's record.
  void F2_12_Click();

  // ---- the in-cell text box Text1 and the record-name box Text14 ----
  void Text1_KeyDown(int keyCode);
  void Text1_KeyPress(int& keyAscii);
  void Text1_KeyUp();
  void Text1_LostFocus();
  void Text14_KeyPress(int& keyAscii);

  // ---- the record-name grid ----
  void Grid8_GotFocus();
  void Grid8_Click();
  void Grid8_KeyDown(int keyCode);
  void Grid8_KeyPress(int& keyAscii);
  void Grid8_LostFocus();
  void Grid8_RowColChange();
  // Writes a typed record name's line (a new record on the first free row).
  void Z_INDIK_T();

  // ---- questionnaire mode and the state grid ----
  // Enters the questionnaire mode, or leaves it when its panel is shown.
  void Image24_Click();
  // The questionnaire mode, whichever mode the window is in (the windows that open the
  // table for the questionnaire).
  void openInQuestionnaireMode();
  void Grid2_Click();
  void Grid2_RowColChange();
  // The key code by reference: in data mode Left and Right walk the column's states.
  void Grid2_KeyDown(int& keyCode, int shift);
  void Grid2_KeyPress(int& keyAscii);
  void Grid2_KeyUp(int keyCode);
  void Grid2_LostFocus();
  // Delete, move up, move down, insert an empty state at the state grid's cell.
  void Image2_Click();
  void Image3_Click();
  void Image5_Click();
  void Image6_Click();
  // The state of the state grid's row into the data grid's cell of the same column.
  void WriteChosenState();
  // The name box over the state grid's current cell.
  void GA_text();
  // A click on the names row (row 0) of the data grid or of the state grid in data mode: the
  // name box over that column's name.
  void namesRowClick(Control grid, int col);
  void Text3_KeyPress(int& keyAscii);
  void Text3_LostFocus();
  // The current cell's text as a new state of its parameter.
  void vpi();

  // ---- column marking, the column menus, conversions, saving ----
  void La01_Click(int index);
  // The menu "столбцы" opens: the chosen column is checked and its type ticked.
  void OPER_Click();
  void LMenuCT_Click(int index);
  void videl();
  void Image15_Click();
  void ShowColumnPanel();
  void OPERst_Click();
  void HI_Click();
  void KVO_Click();
  void DDTT_Click();
  void Stro_Click();
  void pikart_Click();
  void reda_Click();
  void RedTD_Click();
  // "Save and Exit": data mode, then the base saved in place.
  void Label13_Click();
  void sohrkak_Click();
  void Image10_Click() { sohrkak_Click(); }
  void sohr_Click() {}
  // ---- structure and row commands ----
  // Insert an empty column; the column-deletion panel and its command; the copy panel, its
  // copy and the paste of the copy.
  void VsSt_Click();
  void OpSt_Click();
  void Command4_Click();
  void K_T_Click();
  void PANEL();
  void CopKar_Click();
  void VpCop_Click();
  // The row-deletion panel and its command Комманда1 (the window's Cyrillic control names
  // are spelled in Latin letters, which every tool reads).
  void UdStr_Click();
  void Komanda1_Click();
  // The parameter-reserve panel and its command Комманда2.
  void DobSt_Click();
  void Komanda2_Click();
  // A questionnaire installed from the clipboard.
  void UKA_Click();
  // The row-cells panel: copy and write.
  void PerD_Click();
  void Command6_Click();
  void Command9_Click();
  // The sorts and the line-break removal.
  void UpStr_Click();
  void UpStPar_Click();
  void Uti1_Click();
  // Repeated names marked.
  void PomPovt_Click();
  // The decomposition panel: opening, its list, the decomposition, the reserves window.
  void RppF_Click();
  void List2_Click();
  void RAZLO_Click();
  void Command7_Click();
  void Image1_Click();
  void NNastr_Click() { Command7_Click(); }
  // The dated import panel and its four steps, "All".
  void Dob_Forex_Click();
  void Vipo_Click();
  void Command2_Click();
  void Date5_Click();
  void Cnd5_Click();
  void Lab77_Click();
  // The panels' close icons (Изображение1, Изображение2, Image11, UdCop).
  void Izobrazhenie1_Click();
  void Izobrazhenie2_Click();
  void Image11_Click();
  void UdCop_Click();

  int commandParam() const { return commandParam_; }
  int chosenColumn() const { return chosenColumn_; }
  // The type item of the menu "столбцы" ticked for the chosen column (HI, KVO, DDTT, Stro,
  // Li), empty for none.
  std::string_view typeTick() const { return typeTick_; }

  // ---- state ----
  int shownColumns() const { return shownColumns_; }
  int shownRows() const { return shownRows_; }
  int rowBlocks() const { return rowBlocks_; }
  double columnArea() const { return columnArea_; }
  int columnWidth() const { return columnWidth_; }
  int labelCount() const { return labelCount_; }
  TableMode mode() const { return mode_; }
  // ---- around a save or a read of the base made by another window ----
  // Before the base is saved or read again: the lines the typing left pending are written.
  void beforeBaseSave() { writePendingLines(); }
  // The base was read again: the table shows it as it is now.
  void followBaseRead() { afterBaseRead(); }

  int markedColumn() const { return markedColumn_; }
  bool loading() const { return loading_; }
  const ScrollState& scroll(Control bar) const;

 private:
  // The data grid's height for the rows shown, from the layout's height and the grid's rows.
  int dataGridHeightFor(int layoutHeight, int shownRows);
  ScrollState& scrollOf(Control bar);
  void mirror(Control bar);
  // Sets a scroll bar's value as a user's move would: its change event runs when the value
  // changed.
  void setScrollValue(Control bar, int value);
  void setScrollMax(Control bar, int max);
  void clearMarks();
  void keepGridCell();
  void restoreGridCell();
  // Moves the data grid's current cell where it exists.
  void moveGrid1Cell(int row, int col);
  void saveSettings();
  void writePendingLines();
  // At closing: while a line still cannot be written, the user chooses to try again or to
  // give the change up.
  void retryFailedLines();
  void firstLayout();
  void layOutMaximised(int width, int height);
  void layOutNormal(int width, int height);
  void placeRowControls(int grid2Top, int height);
  void recountStates();
  bool closingForExit() const;

  // The questionnaire mode's helpers.
  void enterQuestionnaireMode();
  void leaveQuestionnaireMode();
  int stateGridParam() const;
  void runSubItem(std::optional<int> (*operation)(model::Session&, int, int));
  void afterSubItem(std::optional<int> row, int col);
  void setStateGridName(int param, int row, const std::string& name);
  // The name box opened on a parameter's name (row 0) or a state's text, and closed.
  void openNameBox(int param, int row);
  void closeNameBox();
  // A spare column beyond ParamCount that gets a name or a value becomes the last parameter
  // (a number when asked); the spare columns before it become unnamed parameters.
  void adoptSpareColumn(int param, bool asNumber);
  std::string stateGridName(int param, int row) const;
  void convertMarked(ColumnKind kind);

  // The structure commands' helpers.
  // A column command's target: false, with the message, when no column is marked.
  bool markedOrSay(const char* message);
  // Before records or parameters are renumbered: the typed lines written, the lines of the
  // other workstations read in while the numbers still mean what they meant to them. False,
  // and nothing is to be renumbered, while a typed line could not be written: it names a
  // row that the renumbering would give to another record.
  bool beforeRenumbering();
  // After a change that no journal line carries.
  void structureChanged();
  void refillAll();
  // After the base was read again: marks gone, the windows kept within the new capacities.
  void afterBaseRead();
  int currentGridParam() const;

  // Typing helpers.
  int typeOf(long param) const;
  TypingContext typingContext(int param) const;
  void showStoredCell(int param, std::int32_t record);
  // A key changed cell (param, record), which held before until then: its line is owed.
  void markCell(int param, std::int32_t record, const model::Cell& before);
  void afterSlotWrite(int param, std::int32_t record);
  // A typed date cell that is left otherwise than by an arrow: read without a message.
  void settleTypedDate();
  void endOfTable();
  void deleteCell(int row);
  void openTextBox(int col, int row);
  void openPictureWindow(int col, int row);
  void enterNameColumn();
  void setNameRecord();

  model::Session& s_;
  TableSurface& ui_;
  TableNeighbours& neighbours_;
  PendingLine* nameLine_ = nullptr;
  PendingLine* cellLine_ = nullptr;

  ScrollState hscroll1_, hscroll2_{1, 1, 1, 1}, vscroll1_;
  int shownColumns_ = 1;
  int shownRows_ = 10;
  int rowBlocks_ = 1;
  double columnArea_ = 0;
  double columnPitch_ = 0;
  int columnWidth_ = 0;
  int rowHeight_ = 0;
  int headingHeight_ = 0;  // the data grid's heading row, at the window's activation
  int nameColumnWidth_ = 0;
  int labelCount_ = 0;
  int columnsAtLoad_ = 0;
  bool columnLayoutBusy_ = false;
  int keptCol_ = 1, keptRow_ = 1;
  int markedColumn_ = 0, chosenColumn_ = 0;
  std::int32_t chosenParam_ = 0;
  std::int32_t cellParam_ = 0;
  TableMode mode_ = TableMode::Data;
  bool loading_ = false;
  int loadLeft_ = 0;
  int bottomStrip_ = 0;
  double pressX_ = 0, pressY_ = 0;

  // The settings password the design commands of this window were given.
  services::SettingsRightsKept designRights_;
  GateWriter gateWriter_;
  CellSlot cellSlot_;
  NameSlot nameSlot_;
  // The current cell's text and value when it became current, and its text as typed since.
  std::string cellTextAtEntry_;
  model::Cell entryValue_;
  // The cell (parameter, record) the last cell change took; a cell made current silently
  // (the marking of a column) is taken at its click.
  int entryParam_ = -1;
  std::int32_t entryRecord_ = -1;
  std::string typedText_;
  bool typed_ = false;
  int lastGridKeyCode_ = 0;
  // The text box's cell, or the name box's name and row, when the box was opened.
  model::Cell editStartValue_;
  int editStartRow_ = 0;
  // The column commands' parameter; the name box's text when it was opened; the ticked type.
  std::int32_t commandParam_ = 0;
  std::string nameBoxStartText_;
  int nameBoxParam_ = 0, nameBoxRow_ = 0;
  std::string typeTick_;
  // The row-cells panel's buffer, the decomposition list and its filling.
  std::unique_ptr<RowCopyBuffer> rowCopyBuffer_;
  std::vector<StateEntry> stateList_;
  bool stateListFilling_ = false;
};

}  // namespace table
