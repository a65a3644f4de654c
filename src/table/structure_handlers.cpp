// The table editor's structure and row commands: columns inserted, deleted, copied and
// pasted; rows deleted with the offer of a full save; the parameter reserve enlarged; a
// questionnaire installed; a run of cells moved between rows; the sorts and the line-break
// removal; repeated names marked; states decomposed as factors; the dated import. Each
// change that no journal line carries marks the base as changed, so that it is saved in full.

#include <algorithm>

#include "model/allocation.h"
#include "model/alpha_index.h"
#include "model/base_copies.h"
#include "model/base_loading.h"
#include "services/clipboard_tables.h"
#include "services/new_bases.h"
#include "services/stat_state.h"
#include "services/structure_editing.h"
#include "table/dated_import.h"
#include "table/record_rows.h"
#include "table/repeated_names.h"
#include "table/row_sorting.h"
#include "table/state.h"
#include "table/table_editor.h"
#include "table/table_geometry.h"

namespace table {

namespace {

constexpr const char* kMarkColumnText = "Выделите столбец кнопкой над столбцом";
constexpr const char* kMarkInsertText = "Обозначте место вставки нового столбца кнопкой выделения столбца";
constexpr const char* kMarkCopyText = "Обозначте копируемый столбец кнопкой выделения столбца";
constexpr const char* kMarkPasteText = "Обозначте место вставки копии столбца кнопкой выделения столбца";
constexpr const char* kCopyFirstText = "Сначала сделайте копию";

// The clipboard as the surface reads it.
class SurfaceClipboard : public services::TextClipboard {
 public:
  // Holds a reference, so the surface must outlive the adapter. Clearing and setting do nothing: a
  // service given this object can read the clipboard but not change it.
  explicit SurfaceClipboard(const TableSurface& ui) : ui_(ui) {}
  void clear() override {}
  void setText(const std::string&) override {}
  std::string text() const override { return ui_.clipboardText(); }

 private:
  const TableSurface& ui_;
};

// The destructor puts the pointer back, so a handler may return early at any point after creating
// one. Its scope decides how long the pointer stays busy.
struct BusyPointer {
  model::ShellHooks& shell;
  explicit BusyPointer(model::ShellHooks& h) : shell(h) { shell.setBusyPointer(true); }
  ~BusyPointer() { shell.setBusyPointer(false); }
};

std::string numberText(long n) { return std::to_string(n); }

}  // namespace

// ---- helpers ----

bool TableEditor::markedOrSay(const char* message) {
  // Both values are needed: the mark shows that a column was chosen, and commandParam_ must be at
  // least 1 because parameter 0 holds the record names, which the column commands must not touch.
  if (markedColumn_ != 0 && commandParam_ >= 1) return true;
  s_.dialogs().message(message);
  return false;
}

// Must run before a command that changes the numbers of parameters or records, because journal
// lines refer to the old ones. It writes this window's own lines, then takes in the journal. False
// means a line is still unwritten and nothing may be renumbered. After true, the base may have
// other counts and the marks may be gone, so callers test their column or range again.
bool TableEditor::beforeRenumbering() {
  writePendingLines();
  // A line still pending after the attempt was not written; if the renumbering went ahead, it
  // would later name the wrong cell or record.
  if ((nameLine_ && nameLine_->pending()) || (cellLine_ && cellLine_->pending())) return false;
  const std::int32_t records = s_.base.RecordCount;
  const std::int16_t params = s_.base.ParamCount;
  model::replayJournal(s_);
  // The counts were kept before the replay because it changes the base in place. If either
  // differs, the marks, scroll ranges and grids no longer fit and are rebuilt; if both are equal,
  // the marked column stays valid.
  if (s_.base.RecordCount != records || s_.base.ParamCount != params) afterBaseRead();
  return true;
}

// Call after every change that has no journal line. The flag stays at 1 until a full save
// succeeds; Komanda1_Click and Komanda2_Click clear it after theirs.
void TableEditor::structureChanged() {
  s_.storage.TableStructureEdited = 1;
  ui_.setCaption(Control::LabKA7, numberText(s_.base.ParamCount));
  ui_.setCaption(Control::LabKR, numberText(s_.base.RecordCount));
}

void TableEditor::refillAll() {
  FillTableCells();
  FillRecordNames();
  FillColumnHeaders();
  FillStateGrid();
}

// Brings the window into line with a base whose sizes or numbering may have changed. What was
// bound to the old numbers goes first: marks, the command's parameter, the copied row cells and
// the state list. The scroll ranges then follow the new capacities, and the grids are filled last,
// since they depend on the first parameter and record set here.
void TableEditor::afterBaseRead() {
  const model::Base& b = s_.base;
  clearMarks();
  commandParam_ = 0;
  rowCopyBuffer_.reset();
  stateList_.clear();
  hscroll2_.max = columnCountMax(b.ParamCapacity);
  setScrollMax(Control::HScroll2, hscroll2_.max);
  setScrollMax(Control::HScroll1, firstParamMax(b.ParamCapacity, shownColumns_));
  setScrollMax(Control::VScroll1, recordScrollMax(b.RecordCapacity, shownRows_));
  // A first parameter beyond the new range is pulled back, from 90 to 40 if 40 is now the highest;
  // a lower one stays where the user left it.
  s_.table.TableFirstParam = std::min(s_.table.TableFirstParam, firstParamMax(b.ParamCapacity, shownColumns_));
  // Taken from the scroll bar after its maximum was set above, so that grid and bar agree on the
  // first record.
  s_.table.TableFirstRecord = vscroll1_.value;
  refillAll();
  ui_.setCaption(Control::LabKA7, numberText(b.ParamCount));
  ui_.setCaption(Control::LabKR, numberText(b.RecordCount));
}

// With TableFirstParam 10, grid column 3 is parameter 13. The result changes when the table
// scrolls, so take it before anything that may move the first parameter.
int TableEditor::currentGridParam() const { return s_.table.TableFirstParam + ui_.grid(Control::Grid1).col(); }

// ---- columns ----

void TableEditor::VsSt_Click() {
  if (!designRights_.require(s_)) return;
  model::Base& b = s_.base;
  // Insertion uses up one empty slot at the end; with none left the command ends here, before
  // asking for a mark.
  if (b.ParamCount >= b.ParamCapacity) return;
  if (!markedOrSay(kMarkInsertText)) return;
  BusyPointer busy(s_.shell());
  if (!beforeRenumbering()) return;
  if (markedColumn_ == 0) return;  // the base was read again
  if (!insertEmptyParameter(s_, commandParam_)) return;
  structureChanged();
  // The record names are not filled again: an inserted column moves parameters, and the records
  // keep their rows.
  FillTableCells();
  FillColumnHeaders();
  FillStateGrid();
  HL();
}

void TableEditor::OpSt_Click() {
  if (!designRights_.require(s_)) return;
  if (!markedOrSay(kMarkColumnText)) return;
  // Both ends of the range start at the marked column, so confirming without typing deletes just
  // that one. The deletion itself is done by Command4_Click, which reads these boxes afresh.
  ui_.setText(Control::Text5, numberText(commandParam_));
  ui_.setText(Control::Text6, numberText(commandParam_));
  ui_.setVisible(Control::SSPanel2, true);
}

void TableEditor::Command4_Click() {
  if (!designRights_.require(s_)) return;
  const auto first = wholeNumber(ui_.text(Control::Text5));
  const auto last = wholeNumber(ui_.text(Control::Text6));
  const model::Base& b = s_.base;
  // Tested here so that the user gets the allowed range in a message before any journal work
  // begins.
  if (!first || !last || *first < 1 || *first > *last || *last > b.ParamCount) {
    s_.dialogs().message(kParameterRangeText + numberText(b.ParamCount));
    return;
  }
  BusyPointer busy(s_.shell());
  if (!beforeRenumbering()) return;
  // Checks the range again, because the replay may have lowered ParamCount since the test above.
  // On failure the panel stays open with the typed numbers.
  if (!deleteParameterRange(s_, *first, *last)) return;
  structureChanged();
  FillTableCells();
  FillColumnHeaders();
  FillStateGrid();
  HL();
  ui_.setVisible(Control::SSPanel2, false);
}

void TableEditor::K_T_Click() {
  if (!designRights_.require(s_)) return;
  if (!markedOrSay(kMarkCopyText)) return;
  PANEL();
}

// Shows which parameter is about to be copied; a number outside the names gives an empty caption.
// The copy waits for CopKar_Click, which uses commandParam_ as it is then, and a reread of the
// base in between sets that to 0, so the panel just closes.
void TableEditor::PANEL() {
  const model::Base& b = s_.base;
  ui_.setCaption(Control::Label37,
                 b.ParamNames.inBounds(commandParam_) ? model::cellText(b.ParamNames(commandParam_)) : std::string());
  ui_.setVisible(Control::CopPan, true);
}

void TableEditor::CopKar_Click() {
  // The choices travel through the shared service state, so they must be set before CopyParameter,
  // which is passed no more than the session and the number.
  auto& parts = s_.serviceState.CopyParamParts;
  parts[1] = ui_.checked(Control::Vibch1) ? 1 : 0;
  parts[2] = ui_.checked(Control::Vibch2) ? 1 : 0;
  parts[3] = ui_.checked(Control::Vibch3) ? 1 : 0;
  // The parameter the panel names is the one copied.
  if (commandParam_ >= 1) services::CopyParameter(s_, commandParam_);
  ui_.setVisible(Control::CopPan, false);
}

void TableEditor::UdCop_Click() { ui_.setVisible(Control::CopPan, false); }

void TableEditor::VpCop_Click() {
  if (!designRights_.require(s_)) return;
  if (!markedOrSay(kMarkPasteText)) return;
  const model::ParamCopy& copy = s_.serviceState.ParamCopyBuffer;
  // The copy may hold just some of the parts ticked in the panel, so either values or menu texts
  // are enough to paste; it counts as missing when both are empty.
  if (copy.values.empty() && copy.menuTexts.empty()) {
    s_.dialogs().message(kCopyFirstText);
    return;
  }
  // An edit still waiting for its journal line is settled before the paste changes the parameter
  // under it.
  writePendingLines();
  services::PasteParameter(s_, commandParam_);
  structureChanged();
  FillTableCells();
  FillColumnHeaders();
  FillStateGrid();
}

// ---- rows ----

void TableEditor::UdStr_Click() {
  if (!designRights_.require(s_)) return;
  ui_.setVisible(Control::SSPanel5, true);
}
void TableEditor::Izobrazhenie1_Click() { ui_.setVisible(Control::SSPanel5, false); }

void TableEditor::Komanda1_Click() {
  if (!designRights_.require(s_)) return;
  const auto first = wholeNumber(ui_.text(Control::Tekst1));
  const auto last = wholeNumber(ui_.text(Control::Tekst2));
  // Reads RecordCount at each call, so the same test gives a fresh answer after the journal has
  // been replayed.
  const auto inRange = [this](const std::optional<int>& n) { return n && *n >= 1 && *n <= s_.base.RecordCount; };
  if (!inRange(first) || !inRange(last) || *first > *last) return;
  const std::string question = "Удалить записи с " + numberText(*first) + " по " + numberText(*last) + " ?";
  if (s_.dialogs().message(question, model::Buttons::YesNo, "Удаление записей") != model::Answer::Yes) return;
  {
    // The inner block ends the busy pointer before the save below begins.
    BusyPointer busy(s_.shell());
    if (!beforeRenumbering()) return;
    // What the other workstations wrote may have changed the records.
    if (!inRange(first) || !inRange(last)) return;
    if (!removeRecordRange(s_, *first, *last)) return;
    // The indexes refer to records by number, so they are rebuilt as soon as the later records
    // have moved down and before anything is shown.
    rebuildRecordIndexes(s_);
    structureChanged();
    // Runs the scroll handler with the position the bar already has, because the rows under it now
    // hold other records.
    VScroll1_Change(vscroll1_.value);
  }
  // The records are renumbered: the base is saved in full, which empties the journal and
  // makes the other workstations read it again.
  if (model::SaveAfterDelete(s_)) {
    // Cleared only once the save has succeeded; otherwise the mark set by structureChanged stays
    // and the deletion still awaits a full save.
    s_.storage.TableStructureEdited = 0;
    afterBaseRead();
  }
}

void TableEditor::DobSt_Click() {
  if (!designRights_.require(s_)) return;
  ui_.setVisible(Control::SSPanel6, true);
}
void TableEditor::Izobrazhenie2_Click() { ui_.setVisible(Control::SSPanel6, false); }

void TableEditor::Komanda2_Click() {
  if (!designRights_.require(s_)) return;
  const auto reserve = readParameterReserve(s_, ui_.text(Control::Tekst14));
  if (!reserve) {
    s_.dialogs().message(kReserveText);
    return;
  }
  writePendingLines();
  model::Base& b = s_.base;
  // Kept because the new reserve has to stand in the base while it is being saved; it is put back
  // if the save does not happen.
  const model::Cell kept = b.ParamReserve;
  b.ParamReserve = model::Cell::number(*reserve);
  {
    BusyPointer busy(s_.shell());
    const services::SaveAsOutcome out = services::SaveAsDialog(s_);
    if (!out.baseSaved) {
      // Nothing was saved: the base in memory stays as it is.
      b.ParamReserve = kept;
      return;
    }
    // Read again, the base's arrays take the new reserve.
    model::LoadDatabase(s_);
    // The typed reserve served this one save and read. From here ParamReserve is 20, whatever was
    // typed.
    s_.base.ParamReserve = model::Cell::number(20);
    s_.storage.TableStructureEdited = 0;
    afterBaseRead();
  }
  ui_.setVisible(Control::SSPanel6, false);
}

void TableEditor::UKA_Click() {
  if (!designRights_.require(s_)) return;
  writePendingLines();
  SurfaceClipboard clipboard(ui_);
  services::InstallCardFromClipboard(s_, clipboard);
  // Runs without asking whether a card was installed, so the window fits the base in either case.
  afterBaseRead();
}

void TableEditor::PerD_Click() {
  if (!designRights_.require(s_)) return;
  ui_.setVisible(Control::Panel3D4, true);
}
void TableEditor::Image11_Click() { ui_.setVisible(Control::Panel3D4, false); }

void TableEditor::Command6_Click() {
  // Copying changes nothing in the base, so it asks for no rights. A box without a whole number
  // ends the command silently.
  const auto record = wholeNumber(ui_.text(Control::Text8));
  const auto first = wholeNumber(ui_.text(Control::Text9));
  const auto last = wholeNumber(ui_.text(Control::Text10));
  if (!record || !first || !last) return;
  // The buffer is made at first use and lasts until afterBaseRead drops it. Each copy replaces its
  // own positions and leaves the rest, so copying 1..3 and then 7..9 gathers both runs.
  if (!rowCopyBuffer_) rowCopyBuffer_ = std::make_unique<RowCopyBuffer>();
  copyRowCells(s_, *rowCopyBuffer_, *record, *first, *last);
}

void TableEditor::Command9_Click() {
  if (!designRights_.require(s_)) return;
  const auto record = wholeNumber(ui_.text(Control::Text8));
  const auto first = wholeNumber(ui_.text(Control::Text9));
  const auto last = wholeNumber(ui_.text(Control::Text10));
  const auto target = wholeNumber(ui_.text(Control::Text11));
  if (!rowCopyBuffer_) rowCopyBuffer_ = std::make_unique<RowCopyBuffer>();
  writePendingLines();
  // The four numbers are tested before the call because their values are taken in its arguments. A
  // refused write has changed no cell, so the message is all that is needed.
  if (!record || !first || !last || !target || !writeRowCells(s_, *rowCopyBuffer_, *record, *first, *last, *target)) {
    s_.dialogs().message(kRowCellsText);
    return;
  }
  // Parameter 0 is the record's name, and a run reaches it only when it starts there, since the
  // targets go upwards.
  if (*target == 0) model::noteNameChange(s_, *record);
  structureChanged();
  FillTableCells();
  FillRecordNames();
}

void TableEditor::UpStr_Click() {
  if (!designRights_.require(s_)) return;
  BusyPointer busy(s_.shell());
  if (!beforeRenumbering()) return;
  // The records change their numbers here, so the journal had to be taken in first; lines replayed
  // after the sort would hit other records.
  sortRowsByName(s_);
  structureChanged();
  FillTableCells();
  FillRecordNames();
}

void TableEditor::UpStPar_Click() {
  if (!designRights_.require(s_)) return;
  BusyPointer busy(s_.shell());
  // Taken before the replay, which may lower TableFirstParam: column 3 would turn from parameter
  // 13 into 8 if the first parameter went from 10 to 5. The sort follows the grid's current
  // column, not the marked one.
  const int c = currentGridParam();
  if (!beforeRenumbering()) return;
  sortRowsByParameter(s_, c);
  structureChanged();
  FillTableCells();
  FillRecordNames();
}

void TableEditor::Uti1_Click() {
  if (!designRights_.require(s_)) return;
  writePendingLines();
  // The records keep their places, so writing the pending lines is enough and no replay is needed.
  removeLineBreaks(s_.base, s_.base.RecordCount);
  structureChanged();
  FillTableCells();
}

void TableEditor::PomPovt_Click() {
  if (!designRights_.require(s_)) return;
  writePendingLines();
  const std::vector<std::int32_t> marked = markRepeatedNames(s_.base);
  // Each record whose name was marked is reported one by one. With no repeats the list is empty
  // and the base is not marked as changed.
  for (const std::int32_t r : marked) model::noteNameChange(s_, r);
  if (!marked.empty()) structureChanged();
  FillTableCells();
  FillRecordNames();
}

// ---- decomposition ----

void TableEditor::RppF_Click() {
  if (!designRights_.require(s_)) return;
  if (!markedOrSay(kMarkColumnText)) return;
  model::Base& b = s_.base;
  const int p = commandParam_;
  ui_.setCaption(Control::Label21, model::cellText(b.ParamReserve));
  // A numeric parameter has no states to split, so the list is hidden and the panel is not opened.
  if (typeOf(p) == model::ParamType::Number) {
    ui_.setVisible(Control::List2, false);
    s_.dialogs().message(kNotQualityColumnText);
    return;
  }
  ui_.setVisible(Control::Panel4, true);
  s_.stats.ParamX = static_cast<std::int16_t>(p);
  // Entry i of stateList_ is row i of List2. The selection loops here, in List2_Click and in
  // RAZLO_Click rely on that match, so the two must be filled together.
  stateList_ = decompositionList(b, p);
  std::vector<std::string> texts;
  for (const StateEntry& e : stateList_) texts.push_back(e.text);
  // While this is set, List2_Click ignores selection events. Without it, restoring states 1 and 3
  // could write the selection back after the first, with 3 still unselected.
  stateListFilling_ = true;
  ui_.setListItems(Control::List2, texts);
  for (std::size_t i = 0; i < stateList_.size(); ++i)
    if (stateList_[i].allowed) ui_.setListSelected(Control::List2, static_cast<int>(i), true);
  stateListFilling_ = false;
  ui_.setVisible(Control::List2, true);
}

void TableEditor::List2_Click() {
  if (!designRights_.require(s_)) return;
  if (stateListFilling_ || commandParam_ < 1) return;
  // Built anew from the whole list at each click, one flag per entry, so the base receives the
  // complete selection and not just the row clicked.
  std::vector<bool> selected;
  for (std::size_t i = 0; i < stateList_.size(); ++i)
    selected.push_back(ui_.listSelected(Control::List2, static_cast<int>(i)));
  writeListSelection(s_.base, commandParam_, stateList_, selected);
}

void TableEditor::RAZLO_Click() {
  if (!designRights_.require(s_)) return;
  writePendingLines();
  const Decomposition d = decomposeStates(s_, commandParam_, stateList_);
  // Nothing was decomposed, so the selection, the mark of change and the panel stay as they are.
  if (!d.done) return;
  // The selection is cleared on the screen alone; the guard keeps List2_Click from writing the
  // empty selection to the base.
  stateListFilling_ = true;
  for (std::size_t i = 0; i < stateList_.size(); ++i) ui_.setListSelected(Control::List2, static_cast<int>(i), false);
  stateListFilling_ = false;
  structureChanged();
  const model::Base& b = s_.base;
  // Scrolls to the end of the filled parameters: 30 of 50 gives 27, so that 27..30 come into view,
  // while a full base of 50 gives 46. The clamp keeps the result within the scroll bar's range.
  const int first = b.ParamCount > 4 && b.ParamCount < b.ParamCapacity ? b.ParamCount - 3 : b.ParamCapacity - 4;
  setScrollValue(Control::HScroll1, std::clamp(first, hscroll1_.min, hscroll1_.max));
  FillColumnHeaders();
  FillTableCells();
  ui_.setVisible(Control::Panel4, false);
}

void TableEditor::Command7_Click() {
  if (!designRights_.require(s_)) return;
  // The reserves window takes the password given here.
  services::SettingsPasswordAccepted accepted(s_);
  // The acceptance above is a named local so that it lasts through this call; a temporary would be
  // gone before the window opened.
  neighbours_.showReserves();
}
void TableEditor::Image1_Click() { ui_.setVisible(Control::Panel4, false); }

// ---- the dated import ----

void TableEditor::Dob_Forex_Click() {
  if (!designRights_.require(s_)) return;
  ui_.setVisible(Control::Pic_Forex, true);
}

void TableEditor::Vipo_Click() {
  // First stage of the import: the clipboard's table goes into Grid4. Command2_Click, Date5_Click
  // and Cnd5_Click then work on that grid, and Lab77_Click appends its contents to the base as
  // parameters.
  showDatedTable(s_, ui_.grid(Control::Grid4), ui_.clipboardText(), ui_.text(Control::ColSt));
}

void TableEditor::Command2_Click() {
  replaceInValues(ui_.grid(Control::Grid4), ui_.text(Control::Tsimv1), ui_.text(Control::Tsimv2));
}

void TableEditor::Date5_Click() { datesWithDots(ui_.grid(Control::Grid4)); }

void TableEditor::Cnd5_Click() {
  cleanDatedTable(ui_.grid(Control::Grid4));
  // Prepares the replacement boxes for decimal commas, so that a following Command2_Click turns
  // 3,5 into 3.5.
  ui_.setText(Control::Tsimv1, ",");
  ui_.setText(Control::Tsimv2, ".");
}

void TableEditor::Lab77_Click() {
  if (!designRights_.require(s_)) return;
  writePendingLines();
  const DatedImport d = appendDatedParameters(s_, ui_.grid(Control::Grid4), ui_.text(Control::Tnazv));
  // When nothing was appended, the base is not marked as changed and the grids keep their
  // contents.
  if (!d.done) return;
  structureChanged();
  FillColumnHeaders();
  FillTableCells();
  // The count is told after the import is in place and shown; unread cells do not undo it.
  if (d.unreadCells > 0)
    s_.dialogs().message("Не прочитаны как числа и оставлены пустыми ячеек: " + numberText(d.unreadCells));
}

}  // namespace table
