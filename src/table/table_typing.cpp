// The table editor's typing: the current cell, the keys of the data grid, the in-cell text
// box, the record-name grid and its box, and the pending journal lines they leave.

#include <algorithm>
#include <cmath>

#include "model/allocation.h"
#include "model/alpha_index.h"
#include "model/cp1251.h"
#include "model/record_ids.h"
#include "services/card_state.h"
#include "services/commits.h"
#include "services/key_filters.h"
#include "services/picture_state.h"
#include "services/value_format.h"
#include "table/state.h"
#include "table/table_display.h"
#include "table/table_editor.h"
#include "table/table_geometry.h"

namespace table {

namespace {

constexpr const char* kNameMissingText = "Сначала заполняется наименование записи - это 1-й столбец наименований";
constexpr const char* kDynamicText = "Динамические данные в табличном режиме не редактируются";
constexpr const char* kRowBeyondText = "Сначала заполняется ИМЯ записи - 1 СТОЛБЕЦ";
constexpr const char* kNoGapsText = "Заполняйте наименования без пустых пропусков";
constexpr const char* kLinesFailedText =
    "Изменения таблицы не записаны в базу.\nПовторить запись? (Отмена - изменения будут отменены)";
constexpr const char* kLinesFailedTitle = "ОШИБКА ЗАПИСИ В БАЗУ";
// The refusal says how the record gets its ID.
const std::string kNoIdText =
    std::string(
        "Нельзя создать галерею для ячейки записи\nБЕЗ № ID (№ идентификации)\n в медицине без № истории болезни\n\n") +
    model::kWriteRecordIdText;
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kButtonFace = 0x8000000F;
constexpr int kLongestName = 80;

bool isArrow(int code) { return code >= 37 && code <= 40; }
bool isFunctionKey2To12(int code) { return code >= 113 && code <= 123; }

model::Cell textCell(const std::string& text) { return text.empty() ? model::Cell() : model::Cell::text(text); }

}  // namespace

int TableEditor::typeOf(long param) const {
  const model::Base& b = s_.base;
  return b.ParamTypes.inBounds(param) ? b.ParamTypes(param) : -1;
}

TypingContext TableEditor::typingContext(int param) const {
  const model::Base& b = s_.base;
  TypingContext ctx;
  ctx.formats = s_.formats;
  if (typeOf(param) == model::ParamType::Quality) {
    for (int k = 1; k <= b.MenuRowCount && b.StateNames.inBounds(param, k); ++k)
      ctx.states.push_back(model::cellText(b.StateNames(param, k), s_.formats.decimalSeparator));
    ctx.stateCount = b.StateCounts.inBounds(param) ? b.StateCounts(param) : 0;
  }
  ctx.stateGridTop = std::max(1, ui_.grid(Control::Grid2).topRow());
  return ctx;
}

// The grid shows what the base holds for a cell that is in view.
void TableEditor::showStoredCell(int param, std::int32_t record) {
  const int row = record - s_.table.TableFirstRecord;
  if (row < 1 || row > shownRows_) return;
  if (param == 0) {
    const std::string name = recordNameText(s_, record);
    for (Control g : {Control::Grid1, Control::Grid8})
      if (row < ui_.grid(g).rows()) ui_.grid(g).setTextMatrix(row, 0, name);
    return;
  }
  const int col = param - s_.table.TableFirstParam;
  services::Grid& g1 = ui_.grid(Control::Grid1);
  if (col < 1 || col > shownColumns_ || row >= g1.rows() || col >= g1.cols()) return;
  g1.setTextMatrix(row, col, cellDisplayText(s_, param, record));
}

void TableEditor::markCell(int param, std::int32_t record, const model::Cell& before) {
  cellSlot_.mark(param, record, before);
  // A value typed into a spare column makes the column a parameter of the base. The file
  // has no such parameter, so the value waits in memory for the full save that closing
  // offers, instead of a line that could never be written.
  adoptSpareColumn(param, false);
}

void TableEditor::afterSlotWrite(int param, std::int32_t record) {
  // The ID index follows a record's new ID at once, so the card's searches find it.
  const bool isRecord = record >= 1 && record <= s_.base.RecordCount;
  if (param == s_.base.IdColumn && isRecord) model::UpdateIdIndex(s_, record);
  // And the name index a typed or changed name, so the search by name finds it as it is now.
  if (param == 0 && isRecord) {
    model::noteNameChange(s_, record);
    model::keepNameIndexCurrent(s_);
  }
  showStoredCell(param, record);
}

void TableEditor::retryFailedLines() {
  for (;;) {
    PendingLine* left[] = {nameLine_, cellLine_};
    bool failed = false;
    for (PendingLine* line : left) failed = failed || (line && line->pending());
    if (!failed) return;
    const model::Answer a =
        s_.dialogs().message(kLinesFailedText, model::Buttons::RetryCancel, kLinesFailedTitle, model::Icon::Warning);
    if (a != model::Answer::Retry) {
      for (PendingLine* line : left)
        if (line && line->pending()) line->discard();
      return;
    }
    writePendingLines();
  }
}

// ---- the current cell ----

void TableEditor::jiRET() {
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  model::WorkState& w = s_.work;
  cellParam_ = s_.table.TableFirstParam + g1.col();
  w.TableEditColumn = static_cast<std::int16_t>(std::clamp(cellParam_, -32768, 32767));
  w.TableEditRecord = s_.table.TableFirstRecord + g1.row();
  w.CurrentColumn = w.TableEditColumn;
  w.CurrentRecord = w.TableEditRecord;
  s_.table.SavedGridCol = static_cast<std::int16_t>(g1.col());
  s_.table.SavedGridRow = static_cast<std::int16_t>(g1.row());
  s_.gallery.GalleryParameter = w.TableEditColumn;
  s_.gallery.GalleryRecord = w.TableEditRecord;
}

void TableEditor::settleTypedDate() {
  if (!typed_) return;
  const int p = s_.work.TableEditColumn;
  const std::int32_t r = s_.work.TableEditRecord;
  if (typeOf(p) != model::ParamType::Date || !cellSlot_.pendingFor(p, r) || !s_.base.ValueTable.inBounds(p, r)) return;
  typed_ = false;
  // The same typed text gives the same value however the cell is left.
  const auto checked = checkTypedDate(typedText_);
  if (!checked) return;
  s_.base.ValueTable(p, r) = checked->day ? model::Cell::number(*checked->day) : model::Cell();
  typedText_ = checked->text;
  showStoredCell(p, r);
}

void TableEditor::cellChange() {
  writePendingLines();
  ui_.setHighlight(Control::Grid2, false);
  jiRET();
  ui_.setVisible(Control::SSPanel3, false);
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  const model::WorkState& w = s_.work;
  cellTextAtEntry_ = g1.rows() > g1.row() && g1.cols() > g1.col() ? g1.textMatrix(g1.row(), g1.col()) : "";
  entryValue_ = s_.base.ValueTable.inBounds(w.TableEditColumn, w.TableEditRecord)
                    ? s_.base.ValueTable(w.TableEditColumn, w.TableEditRecord)
                    : model::Cell();
  typedText_ = cellTextAtEntry_;
  typed_ = false;
  entryParam_ = cellParam_;
  entryRecord_ = w.TableEditRecord;
  const int type = typeOf(cellParam_);
  if (type == model::ParamType::Picture || type == model::ParamType::Text) {
    ui_.setVisible(Control::Grid2, false);
    const std::string name = s_.base.ParamNames.inBounds(cellParam_)
                                 ? model::cellText(s_.base.ParamNames(cellParam_), s_.formats.decimalSeparator)
                                 : std::string();
    ui_.setCaption(Control::LTxt2,
                   std::to_string(w.TableEditRecord) + " - " + std::to_string(cellParam_) + ". " + name);
    ui_.setVisible(Control::PicT1, true);
  } else {
    ui_.setVisible(Control::PicT1, false);
    ui_.setVisible(Control::Grid2, true);
  }
  if (ui_.visible(Control::PicRedAnk)) {
    ui_.setVisible(Control::Grid2, true);
    ui_.setVisible(Control::PicT1, false);
  } else if (ui_.visible(Control::Grid1)) {
    ui_.setFocus(Control::Grid1);
  }
}

void TableEditor::Grid1_Click() {
  const services::Grid& current = ui_.grid(Control::Grid1);
  if (s_.table.TableFirstParam + current.col() != entryParam_ ||
      s_.table.TableFirstRecord + current.row() != entryRecord_)
    cellChange();
  chosenColumn_ = 0;
  chosenParam_ = 0;
  ui_.setHighlight(Control::Grid1, false);
  jiRET();
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  ui_.setText(Control::Text1, g1.textMatrix(g1.row(), g1.col()));
  ui_.setVisible(Control::F2_12, true);
}

void TableEditor::Grid1_GotFocus() { jiRET(); }

void TableEditor::Grid1_LostFocus() {
  ui_.setVisible(Control::F2_12, false);
  writePendingLines();
  markedColumn_ = 0;
}

// ---- keys of the data grid ----

void TableEditor::Grid1_KeyDown(int keyCode, int) {
  services::Grid& g1 = ui_.grid(Control::Grid1);
  cellParam_ = s_.table.TableFirstParam + g1.col();
  lastGridKeyCode_ = keyCode;
  if (keyCode >= 116 && keyCode <= 121) {
    F2_12_Click();
    return;
  }
  if (isArrow(keyCode) && typeOf(cellParam_) == model::ParamType::Date) CheckTypedDate();
  const int c = g1.col(), r = g1.row();
  switch (keyCode) {
    case 13: {
      const int type = typeOf(s_.work.TableEditColumn);
      if (type == model::ParamType::Text) openTextBox(c, r);
      else if (type == model::ParamType::Picture) openPictureWindow(c, r);
      return;
    }
    case 33:
      setScrollValue(Control::VScroll1, pageUpPosition(vscroll1_.value, shownRows_));
      moveGrid1Cell(1, c);
      cellChange();
      return;
    case 34:
      setScrollValue(Control::VScroll1, pageDownPosition(vscroll1_.value, vscroll1_.max, shownRows_));
      moveGrid1Cell(shownRows_, c);
      cellChange();
      return;
    case 37:
      if (c == 1 && hscroll1_.value < 1) {
        // The first parameter's left is the record names.
        services::Grid& g8 = ui_.grid(Control::Grid8);
        if (r < g8.rows()) g8.setRow(r);
        ui_.setFocus(Control::Grid8);
        return;
      }
      if (c == 1) {
        setScrollValue(Control::HScroll1, hscroll1_.value - 1);
        moveGrid1Cell(r, 1);
      }
      ui_.setHighlight(Control::Grid2, false);
      cellChange();
      return;
    case 38:
      if (r == 1) {
        if (vscroll1_.value > 0) setScrollValue(Control::VScroll1, vscroll1_.value - 1);
        moveGrid1Cell(1, c);
      }
      cellChange();
      return;
    case 39:
      if (c == shownColumns_) {
        if (hscroll1_.value < hscroll1_.max) setScrollValue(Control::HScroll1, hscroll1_.value + 1);
        moveGrid1Cell(r, shownColumns_);
      }
      ui_.setHighlight(Control::Grid2, false);
      cellChange();
      return;
    case 40:
      if (r == shownRows_) {
        if (vscroll1_.value == vscroll1_.max) endOfTable();
        setScrollValue(Control::VScroll1, vscroll1_.value + 1);
        moveGrid1Cell(shownRows_, c);
      }
      cellChange();
      return;
    case 46: deleteCell(r); return;
    default: return;
  }
}

void TableEditor::endOfTable() {
  model::Base& b = s_.base;
  try {
    model::growRecordCapacity(b, b.RecordCapacity + 1);
  } catch (const model::AllocationError&) {
    s_.dialogs().message("Недостаточно памяти для новой строки таблицы");
    return;
  }
  setScrollMax(Control::VScroll1, recordScrollMax(b.RecordCapacity, shownRows_));
}

void TableEditor::deleteCell(int row) {
  model::Base& b = s_.base;
  model::WorkState& w = s_.work;
  if (typeOf(cellParam_) >= 10) {
    s_.dialogs().message(kDynamicText);
    return;
  }
  const std::int32_t record = s_.table.TableFirstRecord + row;
  // A row that is no record yet has nothing to clear, and a line for it would make a record
  // number nobody was given.
  if (record > b.RecordCount || !b.ValueTable.inBounds(cellParam_, record)) return;
  w.CurrentColumn = static_cast<std::int16_t>(cellParam_);
  w.CurrentRecord = record;
  const model::Cell before = b.ValueTable(cellParam_, record);
  b.ValueTable(cellParam_, record).clear();
  if (services::CommitTableCell(s_, before)) {
    // The cleared line carries what was typed into the cell before.
    cellSlot_.forget(cellParam_, record);
    typedText_.clear();
  } else {
    b.ValueTable(cellParam_, record) = before;
  }
  showStoredCell(cellParam_, record);
}

void TableEditor::openTextBox(int col, int row) {
  s_.table.SavedGridCol = static_cast<std::int16_t>(col);
  s_.table.SavedGridRow = static_cast<std::int16_t>(row);
  const model::WorkState& w = s_.work;
  editStartValue_ = s_.base.ValueTable.inBounds(w.TableEditColumn, w.TableEditRecord)
                        ? s_.base.ValueTable(w.TableEditColumn, w.TableEditRecord)
                        : model::Cell();
  editStartRow_ = row;
  ui_.setText(Control::Text1, ui_.grid(Control::Grid1).textMatrix(row, col));
  ui_.setVisible(Control::Grid2, false);
  ui_.setVisible(Control::PicT1, true);
  ui_.setFocus(Control::Text1);
}

void TableEditor::openPictureWindow(int col, int row) {
  s_.table.SavedGridCol = static_cast<std::int16_t>(col);
  s_.table.SavedGridRow = static_cast<std::int16_t>(row);
  model::WorkState& w = s_.work;
  const model::Base& b = s_.base;
  w.CurrentColumn = w.TableEditColumn;
  w.CurrentRecord = w.TableEditRecord;
  w.CardPosition = w.TableEditColumn;
  s_.cardState.SubEditorOpen = 1;
  const std::string id = b.ValueTable.inBounds(1, w.TableEditRecord)
                             ? model::cellText(b.ValueTable(1, w.TableEditRecord), s_.formats.decimalSeparator)
                             : std::string();
  // One picture per cell, named by the record's ID made fit for a file name as the card's
  // pictures are; a record without an ID has none.
  std::string file;
  if (!id.empty()) {
    const std::string name = services::FileSafeId(id) + "-" + std::to_string(w.CurrentColumn);
    if (services::fileInFolder(s_.storage.paths.PictureFolder, name)) file = s_.storage.paths.PictureFolder + name;
  }
  neighbours_.openPictureWindow(w.TableEditRecord, w.TableEditColumn, file);
  moveGrid1Cell(row, col);
  jiRET();
}

void TableEditor::CheckTypedDate() {
  const int p = cellParam_;
  const std::int32_t r = s_.table.TableFirstRecord + ui_.grid(Control::Grid1).row();
  // Only a cell typed into since it became current is read: a date shown with a two-digit
  // year is not read back.
  if (!typed_ || !cellSlot_.pendingFor(p, r) || !s_.base.ValueTable.inBounds(p, r)) return;
  const auto checked = checkTypedDate(typedText_);
  if (!checked) return;
  typed_ = false;
  s_.base.ValueTable(p, r) = checked->day ? model::Cell::number(*checked->day) : model::Cell();
  typedText_ = checked->text;
  showStoredCell(p, r);
  if (!checked->day) s_.dialogs().message(kWrongDateText);
}

void TableEditor::Grid1_KeyPress(int& key) {
  if (lastGridKeyCode_ == 13) return;  // Enter is the KeyDown's
  model::Base& b = s_.base;
  services::Grid& g1 = ui_.grid(Control::Grid1);
  const int row = g1.row(), col = g1.col();
  const std::int32_t r = s_.table.TableFirstRecord + row;
  if (!b.ValueTable.inBounds(0, r)) return;
  if (col > 0 && b.ValueTable(0, r).length() < 1) {
    s_.dialogs().message(kNameMissingText);
    services::Grid& g8 = ui_.grid(Control::Grid8);
    if (row < g8.rows()) {
      g8.setRow(row);
      g8.setCol(0);
    }
    ui_.setFocus(Control::Grid8);
    Grid8_Click();
    key = 0;
    return;
  }
  const int p = s_.table.TableFirstParam + col;
  const int type = typeOf(p);
  if (type >= 10) {
    s_.dialogs().message(kDynamicText);
    key = 0;
    return;
  }
  cellParam_ = p;
  if (!b.ValueTable.inBounds(p, r)) return;
  if (r > b.RecordCount) {
    // Only the allocator makes records: the name's line makes this row one.
    s_.dialogs().message(kRowBeyondText);
    key = 0;
    return;
  }
  model::Cell& value = b.ValueTable(p, r);
  const std::string text = g1.textMatrix(row, col);

  if (key == kKeyEscape) {
    // The typing in this cell is undone. A cell back to what it held owes no line, and the
    // next key types it over again; a line owed from before (a write that failed) stays.
    g1.setTextMatrix(row, col, cellTextAtEntry_);
    if (const model::Cell* was = cellSlot_.before(p, r)) {
      value = entryValue_;
      const bool back = model::unchanged(value, *was);
      if (back) cellSlot_.forget(p, r);
    }
    typedText_ = cellTextAtEntry_;
    typed_ = false;
    return;
  }
  if (key == kKeyEnter) {
    // Ctrl+M: the longer ways of entering the value.
    if (value.length() == 0) return;
    markCell(p, r, value);
    switch (type) {
      case model::ParamType::Quality:
        if (ui_.visible(Control::Grid2)) {
          services::Grid& g2 = ui_.grid(Control::Grid2);
          keepGridCell();
          const double k = value.asNumber();
          int stateRow = static_cast<int>(std::nearbyint(k));
          if (!value.isNumber() || k < 1 || k > b.MenuRowCount) {
            stateRow = 0;
            ui_.setText(Control::Text1, "");
          }
          if (stateRow < g2.rows()) g2.setRow(stateRow);
          if (keptCol_ < g2.cols()) g2.setCol(keptCol_);
          ui_.setFocus(Control::Grid2);
        }
        break;
      case model::ParamType::Number:
      case model::ParamType::Text:
        ui_.setText(Control::Text1, model::cellText(value, s_.formats.decimalSeparator));
        if (type == model::ParamType::Text) ui_.setCaretToEnd(Control::Text1);
        ui_.setVisible(Control::PicT1, true);
        ui_.setFocus(Control::Text1);
        break;
      case model::ParamType::Date: ui_.setText(Control::Text1, text); break;
      default: break;
    }
    return;
  }

  const model::Cell before = value;
  // The first key of an edit types the cell over, as in a spreadsheet; the keys after it
  // go on with what was typed. Backspace always takes off the last character.
  const bool goesOn = cellSlot_.pendingFor(p, r) || key == kKeyBackspace;
  const KeyOutcome o = goesOn ? typeKey(type, text, value, key, typingContext(p))
                              : typeKey(type, {}, model::Cell(), key, typingContext(p));
  if (!o.marks) return;  // a digit beyond the states in use: nothing typed, the mark as it was
  markCell(p, r, before);
  value = o.value;
  g1.setTextMatrix(row, col, o.text);
  key = o.key;
  typedText_ = o.text;
  typed_ = true;
  if (o.toTextBox) ui_.setText(Control::Text1, o.text);
  if (o.foundState) {
    services::Grid& g2 = ui_.grid(Control::Grid2);
    const int k = *o.foundState;
    if (k > 0 && k < g2.rows() && col < g2.cols()) {
      g2.setRow(k);
      g2.setCol(col);
      g2.setRowSel(k);
      g2.setColSel(col);
      ui_.setHighlight(Control::Grid2, true);
      g2.setTopRow(stateGridTopFor(k, g2.rows()));
    } else {
      ui_.setHighlight(Control::Grid2, false);
    }
  }
}

void TableEditor::Grid1_KeyUp(int keyCode) {
  const int type = typeOf(s_.work.TableEditColumn);
  if (type != model::ParamType::Picture && type != model::ParamType::Text) return;
  if (isArrow(keyCode)) {
    const services::Grid& g1 = ui_.grid(Control::Grid1);
    ui_.setText(Control::Text1, g1.textMatrix(g1.row(), g1.col()));
  } else if (keyCode == 13 && type == model::ParamType::Picture) {
    neighbours_.showPictureWindow();
  }
}

void TableEditor::F2_12_Click() {
  neighbours_.hideGallery();
  jiRET();
  const model::Base& b = s_.base;
  const std::int32_t r = s_.gallery.GalleryRecord;
  const std::string id =
      b.ValueTable.inBounds(1, r) ? model::cellText(b.ValueTable(1, r), s_.formats.decimalSeparator) : std::string();
  if (model::charCount(id) < 1) {
    s_.dialogs().message(kNoIdText);
    return;
  }
  neighbours_.hideCardEditor();
  ui_.setVisible(Control::F2_12, false);
  s_.table.GalleryOpenPending = 1;
  neighbours_.fillGallery();
  ui_.setHighlight(Control::Grid1, true);
}

// ---- the in-cell text box ----

void TableEditor::Text1_KeyDown(int keyCode) {
  if (s_.table.SavedGridCol == 0) return;
  if (keyCode != 27 && !isFunctionKey2To12(keyCode)) return;
  services::Grid& g1 = ui_.grid(Control::Grid1);
  const std::string text = ui_.text(Control::Text1);
  g1.setTextMatrix(g1.row(), g1.col(), model::trimSpaces(text).empty() ? std::string() : text);
  ui_.setFocus(Control::Grid1);  // the box's LostFocus ends the editing
}

void TableEditor::Text1_KeyPress(int& key) {
  static constexpr int kPointKeys[] = {32, 44, 60, 62, 193, 222, 225, 254};
  if (typeOf(cellParam_) == model::ParamType::Number &&
      std::find(std::begin(kPointKeys), std::end(kPointKeys), key) != std::end(kPointKeys))
    key = '.';
  const model::WorkState& w = s_.work;
  if (key == kKeyEscape) {
    services::Grid& g1 = ui_.grid(Control::Grid1);
    g1.setTextMatrix(g1.row(), g1.col(), ui_.text(Control::Text1));
    ui_.setFocus(Control::Grid1);
    return;
  }
  if (s_.base.ValueTable.inBounds(w.TableEditColumn, w.TableEditRecord) && w.TableEditRecord <= s_.base.RecordCount)
    markCell(w.TableEditColumn, w.TableEditRecord, s_.base.ValueTable(w.TableEditColumn, w.TableEditRecord));
}

void TableEditor::Text1_KeyUp() {
  const model::WorkState& w = s_.work;
  model::Base& b = s_.base;
  if (!b.ValueTable.inBounds(w.TableEditColumn, w.TableEditRecord)) return;
  const std::string text = ui_.text(Control::Text1);
  model::Cell& value = b.ValueTable(w.TableEditColumn, w.TableEditRecord);
  // A key that changed nothing leaves a number as the number it was.
  if (text == model::cellText(value, s_.formats.decimalSeparator)) return;
  value = textCell(text);
  services::Grid& g1 = ui_.grid(Control::Grid1);
  g1.setTextMatrix(g1.row(), g1.col(), text);
}

void TableEditor::Text1_LostFocus() {
  const model::WorkState& w = s_.work;
  model::Base& b = s_.base;
  if (b.ValueTable.inBounds(w.TableEditColumn, w.TableEditRecord)) {
    const std::string text = ui_.text(Control::Text1);
    model::Cell& value = b.ValueTable(w.TableEditColumn, w.TableEditRecord);
    if (model::trimSpaces(text).empty()) value.clear();
    else if (text != model::cellText(value, s_.formats.decimalSeparator)) value = model::Cell::text(text);
  }
  writePendingLines();
  FillColumnHeaders();
  FillTableCells();
  ui_.setVisible(Control::PicT1, false);
}

// ---- the record-name box ----

void TableEditor::Text14_KeyPress(int& key) {
  model::Base& b = s_.base;
  services::Grid& g8 = ui_.grid(Control::Grid8);
  if (key == kKeyEscape) {
    const std::int32_t n = s_.table.TableFirstRecord + g8.row();
    if (b.ValueTable.inBounds(0, n)) b.ValueTable(0, n) = editStartValue_;
    const std::string old = model::cellText(editStartValue_, s_.formats.decimalSeparator);
    ui_.setText(Control::Text14, old);
    g8.setTextMatrix(g8.row(), 0, old);
    ui_.setVisible(Control::SSPanel1, false);
    ui_.setFocus(Control::Grid8);
    key = 0;
    return;
  }
  if (key != kKeyEnter) return;
  if (editStartRow_ >= 1 && editStartRow_ < g8.rows()) g8.setRow(editStartRow_);
  const std::int32_t n = s_.table.TableFirstRecord + g8.row();
  const std::string text = ui_.text(Control::Text14);
  if (b.ValueTable.inBounds(0, n)) {
    // Only a name that changed is owed a line.
    if (text != model::cellText(editStartValue_, s_.formats.decimalSeparator)) nameSlot_.mark(n, editStartValue_);
    b.ValueTable(0, n) = textCell(text);
  }
  g8.setTextMatrix(g8.row(), 0, text);
  Z_INDIK_T();
  ui_.setVisible(Control::SSPanel1, false);
  if (editStartRow_ >= 1 && editStartRow_ < g8.rows()) g8.setRow(editStartRow_);
  ui_.setFocus(Control::Grid8);
  key = 0;
}

// ---- the record-name grid ----

void TableEditor::setNameRecord() {
  model::WorkState& w = s_.work;
  w.TableEditColumn = 0;
  w.CurrentColumn = 0;
  w.TableEditRecord = s_.table.TableFirstRecord + ui_.grid(Control::Grid8).row();
  w.CurrentRecord = w.TableEditRecord;
}

void TableEditor::Z_INDIK_T() {
  if (!nameSlot_.pending()) return;
  nameSlot_.write();
  ui_.setCaption(Control::LabKR, std::to_string(s_.base.RecordCount));
  // A new record may have been stored under another number than its row.
  FillRecordNames();
}

void TableEditor::Grid8_GotFocus() {
  const int width = s_.windowOptions.NameGridExtraWidth + kNameGridBaseWidth;
  ui_.place(Control::Grid8, -1, -1, width, -1);
  ui_.grid(Control::Grid8).setColWidth(0, width - 200);
  ui_.setVisible(Control::LNaim0, true);
  ui_.setVisible(Control::LNaim1, true);
  ui_.setGridColours(Control::Grid8, kWhite, kBlack);
  // A name whose line could not be written is tried again rather than forgotten.
  Z_INDIK_T();
  setNameRecord();
}

void TableEditor::Grid8_Click() {
  ui_.setHighlight(Control::Grid1, false);
  setNameRecord();
}

void TableEditor::Grid8_LostFocus() {
  const int width = ui_.grid(Control::Grid1).colWidth(0) + 50;
  ui_.place(Control::Grid8, -1, -1, width, -1);
  ui_.grid(Control::Grid8).setColWidth(0, width - 10);
  ui_.setVisible(Control::LNaim0, false);
  ui_.setVisible(Control::LNaim1, false);
  ui_.setGridColours(Control::Grid8, kButtonFace, kBlack);
  Z_INDIK_T();
}

void TableEditor::Grid8_RowColChange() {
  Z_INDIK_T();
  setNameRecord();
}

void TableEditor::Grid8_KeyDown(int keyCode) {
  services::Grid& g8 = ui_.grid(Control::Grid8);
  const int r = g8.row();
  switch (keyCode) {
    case 13: {
      const std::int32_t n = s_.table.TableFirstRecord + r;
      editStartValue_ = s_.base.ValueTable.inBounds(0, n) ? s_.base.ValueTable(0, n) : model::Cell();
      editStartRow_ = r;
      ui_.setText(Control::Text14, g8.textMatrix(r, 0));
      ui_.place(Control::SSPanel1, -1, ui_.bounds(Control::Grid8).top - 50 + r * 243, -1, -1);
      ui_.setVisible(Control::SSPanel1, true);
      ui_.setFocus(Control::Text14);
      return;
    }
    case 39:
      Z_INDIK_T();
      FillRecordNames();
      moveGrid1Cell(r, 1);
      ui_.setFocus(Control::Grid1);
      jiRET();
      return;
    case 38:
      Z_INDIK_T();
      if (r == 1) {
        if (vscroll1_.value > 0) setScrollValue(Control::VScroll1, vscroll1_.value - 1);
        else VScroll1_Change(vscroll1_.value);
        setNameRecord();
      }
      return;
    case 40:
      Z_INDIK_T();
      if (r == shownRows_) {
        if (vscroll1_.value >= vscroll1_.max) endOfTable();
        setScrollValue(Control::VScroll1, vscroll1_.value + 1);
        if (shownRows_ < g8.rows()) g8.setRow(shownRows_);
        setNameRecord();
      }
      return;
    default: return;
  }
}

void TableEditor::Grid8_KeyPress(int& key) {
  model::Base& b = s_.base;
  services::Grid& g8 = ui_.grid(Control::Grid8);
  const int r = g8.row();
  const std::int32_t n = s_.table.TableFirstRecord + r;
  const int k = key;
  key = 0;  // the grid types nothing itself
  if (k == ',' || k == kKeyEnter || k == kKeyEscape || !b.ValueTable.inBounds(0, n)) return;
  const std::string text = g8.textMatrix(r, 0);
  std::string name;
  if (k == kKeyBackspace) {
    const int count = model::charCount(text);
    name = std::string(model::leftChars(text, count >= kLongestName ? kLongestName - 1 : std::max(0, count - 1)));
  } else {
    // Records are made without gaps: a name only on a record or the first free row.
    if (n > b.RecordCount + 1) {
      s_.dialogs().message(kNoGapsText);
      return;
    }
    name = text + model::ansiChar(k);
  }
  if (name == text) return;
  g8.setTextMatrix(r, 0, name);
  nameSlot_.mark(n, b.ValueTable(0, n));
  b.ValueTable(0, n) = textCell(name);
}

}  // namespace table
