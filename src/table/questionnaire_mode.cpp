// The table editor's questionnaire mode: the state grid as the questionnaire itself (names
// in row 0, state texts below, typed in place or in the name box), its operations on the
// menus of states, and the state grid as a menu of states in data mode.

#include <algorithm>

#include "model/allocation.h"
#include "model/cp1251.h"
#include "services/commits.h"
#include "table/state.h"
#include "table/sub_items.h"
#include "table/table_display.h"
#include "table/table_editor.h"

namespace table {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kLightGrey = 0xE0E0E0, kGreyText = 0x808080;
constexpr std::uint32_t kInactiveCaption = 0x80000003;
// The decimal separator of the program's number conversion: not taken into a name.
constexpr int kValSeparator = '.';
constexpr int kLongestName = 80;

constexpr const char* kColumnMismatchText =
    "Несоответствие столбца анкеты столбцу выбранной для записи ячейки в таблице базы данных";
constexpr const char* kNumberColumnText =
    "Этот столбец числовой, наберите числовое значение непосредственно в ячейке таблицы";
constexpr const char* kDateColumnText = "Этот столбец - ДАТА , наберайте значение даты ЧЕРЕЗ ПРОБЕЛЫ в ячейке таблицы";
constexpr const char* kEmptyStateText = "Нельзя вписать пустой подпункт";
constexpr const char* kMenuRowFailedText = "Недостаточно памяти для нового подпункта";

model::Cell textCell(const std::string& text) { return text.empty() ? model::Cell() : model::Cell::text(text); }

// A typed name: every double quote an apostrophe.
std::string withApostrophes(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

}  // namespace

// ---- the mode ----

int TableEditor::stateGridParam() const {
  return s_.table.TableFirstParam + const_cast<TableEditor*>(this)->ui_.grid(Control::Grid2).col();
}

void TableEditor::Image24_Click() {
  // Entering the questionnaire mode needs the settings password; leaving it never does.
  if (!ui_.visible(Control::PicRedAnk) && !designRights_.require(s_)) return;
  s_.storage.TableStructureEdited = 1;
  ui_.setVisible(Control::PicT1, false);
  if (ui_.visible(Control::PicRedAnk)) leaveQuestionnaireMode();
  else enterQuestionnaireMode();
}

void TableEditor::openInQuestionnaireMode() { reda_Click(); }

void TableEditor::reda_Click() {
  ui_.setVisible(Control::PicRedAnk, false);
  Image24_Click();
}

void TableEditor::RedTD_Click() {
  ui_.setVisible(Control::PicRedAnk, true);
  Image24_Click();
}

void TableEditor::leaveQuestionnaireMode() {
  // The return to data mode, the state grid hidden until the next column layout shows it.
  ui_.setVisible(Control::Grid2, false);
  mode_ = TableMode::Questionnaire;
  Image13_Click();
  ui_.setHighlight(Control::Grid1, true);
}

void TableEditor::enterQuestionnaireMode() {
  mode_ = TableMode::Questionnaire;
  services::Grid& g2 = ui_.grid(Control::Grid2);
  g2.setFixedRows(0);
  ui_.setEnabled(Control::Grid1, false);
  ui_.setGridColours(Control::Grid2, kWhite, kBlack);
  ui_.setGridColours(Control::Grid1, kLightGrey, kGreyText);
  keepGridCell();
  // The grid shows the menus as they are now.
  FillStateGrid();
  FillColumnHeaders();
  if (g2.cols() > 1 && g2.col() < 1) g2.setCol(1);
  // A grid that was hidden is shown below without the focus.
  if (ui_.visible(Control::Grid2)) ui_.setFocus(Control::Grid2);
  ui_.setHighlight(Control::Grid2, false);
  ui_.setVisible(Control::Grid2, true);
  ui_.setVisible(Control::PicRedAnk, true);
  ui_.setHighlight(Control::Grid1, false);
}

// ---- the state grid's events ----

void TableEditor::Grid2_Click() {
  cellParam_ = stateGridParam();
  if (mode_ == TableMode::Data) WriteChosenState();
}

void TableEditor::Grid2_RowColChange() {
  if (!columnLayoutBusy_) cellParam_ = stateGridParam();
}

void TableEditor::Grid2_LostFocus() {
  ui_.setGridColours(Control::Grid8, kInactiveCaption, kBlack);
  markedColumn_ = 0;
}

void TableEditor::Grid2_KeyDown(int& keyCode, int) {
  services::Grid& g2 = ui_.grid(Control::Grid2);
  if (mode_ == TableMode::Data) {
    // The arrows walk the states of the column and never leave it.
    if (keyCode == 37) keyCode = 38;
    else if (keyCode == 39) keyCode = 40;
    return;
  }
  const int row = g2.row();
  switch (keyCode) {
    case 40:
      if (row == g2.rows() - 1) {
        try {
          addMenuRow(s_.base);
        } catch (const model::AllocationError&) {
          s_.dialogs().message(kMenuRowFailedText);
          return;
        }
        g2.setRows(g2.rows() + 1);
        g2.setTextMatrix(g2.rows() - 1, 0, std::to_string(g2.rows() - 1));
        s_.storage.TableStructureEdited = 1;
      }
      return;
    case 37:
      if (g2.col() != 1) return;
      if (hscroll1_.value > 0) setScrollValue(Control::HScroll1, hscroll1_.value - 1);
      else HScroll1_Change(hscroll1_.value);
      g2.setRow(std::min(row, g2.rows() - 1));
      g2.setCol(1);
      keyCode = 0;  // the cell stays in the first column
      return;
    case 39:
      if (g2.col() != shownColumns_) return;
      if (hscroll1_.value < hscroll1_.max) setScrollValue(Control::HScroll1, hscroll1_.value + 1);
      else HScroll1_Change(hscroll1_.value);
      g2.setRow(std::min(row, g2.rows() - 1));
      if (shownColumns_ < g2.cols()) g2.setCol(shownColumns_);
      keyCode = 0;
      return;
    default: return;
  }
}

std::string TableEditor::stateGridName(int p, int row) const {
  const model::Base& b = s_.base;
  const model::Cell* c = row == 0 ? (b.ParamNames.inBounds(p) ? &b.ParamNames(p) : nullptr)
                                  : (b.StateNames.inBounds(p, row) ? &b.StateNames(p, row) : nullptr);
  return c ? model::cellText(*c, s_.formats.decimalSeparator) : std::string();
}

void TableEditor::setStateGridName(int p, int row, const std::string& name) {
  model::Base& b = s_.base;
  if (row == 0 && b.ParamNames.inBounds(p)) b.ParamNames(p) = textCell(name);
  else if (row > 0 && b.StateNames.inBounds(p, row)) b.StateNames(p, row) = textCell(name);
  else return;
  services::Grid& g2 = ui_.grid(Control::Grid2);
  const int col = p - s_.table.TableFirstParam;
  if (row < g2.rows() && col >= 1 && col < g2.cols()) g2.setTextMatrix(row, col, name);
  if (row == 0 && col >= 1 && col < ui_.grid(Control::Grid1).cols())
    ui_.grid(Control::Grid1).setTextMatrix(0, col, name);
  s_.storage.TableStructureEdited = 1;
}

void TableEditor::Grid2_KeyPress(int& key) {
  services::Grid& g2 = ui_.grid(Control::Grid2);
  const int k = key;
  key = 0;  // the grid types nothing itself
  if (mode_ == TableMode::Data) {
    if (k != kKeyEnter) return;
    const services::Grid& g1 = ui_.grid(Control::Grid1);
    if (g2.col() == g1.col()) {
      const std::int32_t r = s_.table.TableFirstRecord + g1.row();
      const model::Base& b = s_.base;
      if (b.ValueTable.inBounds(cellParam_, r) && !b.ValueTable(cellParam_, r).isEmpty()) {
        const int type = typeOf(cellParam_);
        services::Grid& cells = ui_.grid(Control::Grid1);
        if (type == model::ParamType::Quality)
          cells.setTextMatrix(g1.row(), g1.col(), cellDisplayText(s_, cellParam_, r));
        else if (type == model::ParamType::Number)
          cells.setTextMatrix(g1.row(), g1.col(),
                              model::cellText(b.ValueTable(cellParam_, r), s_.formats.decimalSeparator));
      }
    }
    ui_.setFocus(Control::Grid1);
    return;
  }
  const int p = stateGridParam();
  const int j = g2.row();
  if (k == kValSeparator || k == kKeyEscape) return;
  if (k == kKeyEnter) {
    GA_text();
    openNameBox(p, j);
    return;
  }
  const std::string text = g2.textMatrix(j, g2.col());
  std::string name;
  if (k == kKeyBackspace) {
    const int count = model::charCount(text);
    name = std::string(model::leftChars(text, count >= kLongestName ? kLongestName - 1 : std::max(0, count - 1)));
  } else {
    // Control characters would travel into the base file's items.
    if (k < 32) return;
    name = text + model::ansiChar(k == '"' ? '\'' : k);
  }
  setStateGridName(p, j, name);
}

void TableEditor::Grid2_KeyUp(int) {
  const services::Grid& g2 = ui_.grid(Control::Grid2);
  if (g2.row() != 0 || model::charCount(g2.textMatrix(0, g2.col())) != 1) return;
  // The first letter of a reserve column's name makes it the last parameter, a number.
  adoptSpareColumn(cellParam_, true);
}

void TableEditor::adoptSpareColumn(int p, bool asNumber) {
  model::Base& b = s_.base;
  if (p <= b.ParamCount || !b.ParamTypes.inBounds(p)) return;
  b.ParamCount = static_cast<std::int16_t>(p);
  b.ParamCountV = model::Cell::number(b.ParamCount);
  if (asNumber) b.ParamTypes(p) = model::ParamType::Number;
  // No journal line carries a parameter the file does not have: the full save does.
  s_.storage.TableStructureEdited = 1;
  const int col = p - s_.table.TableFirstParam;
  if (const auto word = typeWord(b.ParamTypes(p)); word && col >= 1 && col <= labelCount_ && col <= shownColumns_)
    ui_.setColumnLabelCaption(col, columnLabelCaption(p, *word, false, shownColumns_));
  ui_.setCaption(Control::LabKA7, std::to_string(b.ParamCount));
}

// ---- the name box ----

void TableEditor::GA_text() {
  const services::Grid& g2 = ui_.grid(Control::Grid2);
  const int n = std::max(shownColumns_, 1);
  const int width = static_cast<int>(columnArea_ / n);
  // The top of the current row inside the grid: the fixed rows, then the rows from the top.
  int rowTop = 0;
  for (int r = 0; r < g2.fixedRows() && r < g2.rows(); ++r) rowTop += g2.rowHeight(r);
  for (int r = std::max(g2.topRow(), g2.fixedRows()); r < g2.row() && r < g2.rows(); ++r) rowTop += g2.rowHeight(r);
  // Over the cell's column as the grid lays its columns out.
  const services::TwipsRect grid = ui_.bounds(Control::Grid2);
  int left = grid.left;
  for (int c = 0; c < g2.col() && c < g2.cols(); ++c) left += g2.colWidth(c);
  ui_.place(Control::Text3, -1, -1, width, -1);
  ui_.place(Control::SSPanel3, left - 40, grid.top - 80 + rowTop, width + 150, -1);
}

void TableEditor::openNameBox(int param, int row) {
  nameBoxParam_ = param;
  nameBoxRow_ = row;
  nameBoxStartText_ = stateGridName(param, row);
  ui_.setText(Control::Text3, nameBoxStartText_);
  ui_.setVisible(Control::SSPanel3, true);
  ui_.setFocus(Control::Text3);
}

void TableEditor::namesRowClick(Control grid, int col) {
  // In data mode the names row is a header that the grids' typing never reaches: a click on
  // a column's name edits that name in the name box, never a record's cell.
  if (mode_ != TableMode::Data || col < 1 || col > shownColumns_) return;
  const int p = s_.table.TableFirstParam + col;
  if (!s_.base.ParamNames.inBounds(p) || !designRights_.require(s_)) return;
  const services::Grid& g = ui_.grid(grid);
  if (col >= g.cols()) return;
  const services::TwipsRect box = ui_.bounds(grid);
  int left = box.left;
  for (int c = 0; c < col; ++c) left += g.colWidth(c);
  const int width = g.colWidth(col);
  ui_.place(Control::Text3, -1, -1, std::max(width, 600), -1);
  ui_.place(Control::SSPanel3, left - 40, box.top - 40, std::max(width, 600) + 150, -1);
  openNameBox(p, 0);
}

void TableEditor::closeNameBox() {
  ui_.setFocus(mode_ == TableMode::Data ? Control::Grid1 : Control::Grid2);
  ui_.setVisible(Control::SSPanel3, false);
}

void TableEditor::Text3_KeyPress(int& key) {
  const int p = nameBoxParam_, j = nameBoxRow_;
  if (key == kKeyEscape) {
    key = 0;
    if (stateGridName(p, j) != nameBoxStartText_) setStateGridName(p, j, nameBoxStartText_);
    ui_.setText(Control::Text3, nameBoxStartText_);
    closeNameBox();
    return;
  }
  if (key != kKeyEnter) return;
  key = 0;
  // Commas and double quotes would break the base file's items.
  std::string text = withApostrophes(ui_.text(Control::Text3));
  std::replace(text.begin(), text.end(), ',', ' ');
  text = std::string(model::leftChars(text, kLongestName));
  setStateGridName(p, j, text);
  // A spare column that gets a name becomes the base's last parameter, a number, as the
  // first letter typed into its name does.
  if (j == 0 && !text.empty()) adoptSpareColumn(p, true);
  closeNameBox();
}

void TableEditor::Text3_LostFocus() { ui_.setVisible(Control::SSPanel3, false); }

// ---- the operations on the menu of states ----

void TableEditor::afterSubItem(std::optional<int> row, int col) {
  if (!row) return;
  s_.storage.TableStructureEdited = 1;
  ui_.setFocus(Control::Grid2);
  FillStateGrid();
  FillTableCells();
  FillRecordNames();
  services::Grid& g2 = ui_.grid(Control::Grid2);
  if (*row < g2.rows()) g2.setRow(*row);
  if (col < g2.cols()) g2.setCol(col);
}

void TableEditor::runSubItem(std::optional<int> (*operation)(model::Session&, int, int)) {
  const services::Grid& g2 = ui_.grid(Control::Grid2);
  const int k = g2.row(), c = g2.col();
  cellParam_ = stateGridParam();
  std::optional<int> row;
  try {
    row = operation(s_, cellParam_, k);
  } catch (const model::AllocationError&) {
    // Only an insertion into a full menu grows it.
    s_.dialogs().message(kMenuRowFailedText);
    return;
  }
  afterSubItem(row, c);
}

void TableEditor::Image2_Click() { runSubItem(&deleteSubItem); }
void TableEditor::Image3_Click() { runSubItem(&moveSubItemUp); }
void TableEditor::Image5_Click() { runSubItem(&moveSubItemDown); }
void TableEditor::Image6_Click() { runSubItem(&insertSubItem); }

// ---- the state grid as a menu of states ----

void TableEditor::WriteChosenState() {
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  const services::Grid& g2 = ui_.grid(Control::Grid2);
  const int p = cellParam_, k = g2.row();
  const std::int32_t r = s_.table.TableFirstRecord + g1.row();
  if (g1.col() != g2.col()) {
    s_.dialogs().message(kColumnMismatchText);
    return;
  }
  const int type = typeOf(p);
  if (type == model::ParamType::Number) {
    s_.dialogs().message(kNumberColumnText);
    return;
  }
  if (type == model::ParamType::Date) {
    s_.dialogs().message(kDateColumnText);
    return;
  }
  model::Base& b = s_.base;
  if (type == model::ParamType::Quality) {
    if (r > b.RecordCount) {
      // Records are made through their names.
      s_.dialogs().message(kNameFirstText);
    } else if (!b.StateNames.inBounds(p, k) || k < 1 || model::trimSpaces(stateGridName(p, k)).empty()) {
      s_.dialogs().message(kEmptyStateText);
      return;
    } else {
      // A line the current cell still owes goes first; then the state's line at once.
      writePendingLines();
      model::WorkState& w = s_.work;
      w.TableEditColumn = static_cast<std::int16_t>(p);
      w.TableEditRecord = r;
      if (services::writeCell(s_, p, r, model::Cell::number(k))) {
        cellSlot_.forget(p, r);
        afterSlotWrite(p, r);
        ui_.grid(Control::Grid1).setTextMatrix(g1.row(), g1.col(), stateGridName(p, k));
      }
    }
  }
  ui_.setText(Control::Text1, g1.textMatrix(g1.row(), g1.col()));
  ui_.setFocus(Control::Grid1);
}

void TableEditor::vpi() {
  model::Base& b = s_.base;
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  const std::int32_t r = s_.table.TableFirstRecord + g1.row();
  const int p = cellParam_;
  // Only the allocator makes records: a row that is none yet takes no value.
  if (!b.ValueTable.inBounds(p, r) || p < 1 || r > b.RecordCount) return;
  model::Cell& cell = b.ValueTable(p, r);
  const std::string text = g1.textMatrix(g1.row(), g1.col());
  const model::Cell before = cell;
  if (model::trimSpaces(text).empty()) {
    if (!cell.isEmpty()) markCell(p, r, before);
    cell.clear();
    return;
  }
  if (cell.isNumber() && !cell.isEmpty() && cell.asNumber() > 0 && cell.asNumber() < b.MenuRowCount + 1) {
    const int k = static_cast<int>(cell.asNumber());
    ui_.grid(Control::Grid1).setTextMatrix(g1.row(), g1.col(), stateGridName(p, k));
    return;
  }
  const std::string question = " В параметре нет качества\r\r" + text + "\r\r  дописать подпункт(ДА)";
  if (s_.dialogs().message(question, model::Buttons::OkCancel, "изменение анкеты") != model::Answer::Ok) return;
  int k = 0;
  for (int j = 1; j <= b.MenuRowCount && b.StateNames.inBounds(p, j); ++j) {
    if (b.StateNames(p, j).length() == 0) {
      k = j;
      break;
    }
  }
  if (k == 0) {
    try {
      addMenuRow(b);
    } catch (const model::AllocationError&) {
      s_.dialogs().message(kMenuRowFailedText);
      return;
    }
    k = b.MenuRowCount;
  }
  b.StateNames(p, k) = model::Cell::text(withApostrophes(text));
  if (b.StateCounts.inBounds(p) && b.StateCounts(p) < k) b.StateCounts(p) = static_cast<std::int16_t>(k);
  // The cell now holds the new state; its line follows when it is left.
  markCell(p, r, before);
  b.ValueTable(p, r) = model::Cell::number(k);
  s_.storage.TableStructureEdited = 1;
  FillStateGrid();
}

}  // namespace table
