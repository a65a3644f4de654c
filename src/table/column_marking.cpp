// The table editor's column commands: marking a column with its label, the menu "столбцы"
// with its type ticks, the column panel, the type conversions, and the saves of the base
// from the table window.

#include <algorithm>

#include "model/allocation.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "services/new_bases.h"
#include "services/structure_editing.h"
#include "services/structure_save.h"
#include "table/state.h"
#include "table/table_editor.h"

namespace table {

namespace {

constexpr const char* kMarkColumnText = "Выделите столбец кнопкой над столбцом";

// The item of the menu "столбцы" ticked for a type; empty for none.
const char* tickFor(int type) {
  switch (type) {
    case model::ParamType::Quality: return "KVO";
    case model::ParamType::Number: return "HI";
    case model::ParamType::Text: return "Stro";
    case model::ParamType::Text2: return "Li";
    case model::ParamType::Date: return "DDTT";
    default: return "";
  }
}

}  // namespace

void TableEditor::La01_Click(int index) {
  if (index < 1 || index > shownColumns_) return;
  ui_.setVisible(Control::Pic_ctolb, true);
  markedColumn_ = index;
  chosenColumn_ = index;
  chosenParam_ = s_.table.TableFirstParam + index;
  videl();
  cellParam_ = stateGridParam();
  OPER_Click();
  ui_.setVisible(Control::F2_12, false);
}

void TableEditor::videl() {
  const int c = markedColumn_;
  services::Grid& g1 = ui_.grid(Control::Grid1);
  services::Grid& g2 = ui_.grid(Control::Grid2);
  if (c < 1) return;
  if (c < g1.cols() && g1.rows() > 1) {
    ui_.setHighlight(Control::Grid1, true);
    g1.setRow(1);
    g1.setCol(c);
    g1.setRowSel(std::min(shownRows_, g1.rows() - 1));
    g1.setColSel(c);
  }
  if (c < g2.cols()) {
    g2.setCol(c);
    ui_.setHighlight(Control::Grid2, true);
    if (g2.rows() > 1) {
      g2.setRow(1);
      g2.setRowSel(std::min<int>(s_.base.MenuRowCount, g2.rows() - 1));
    }
    g2.setCol(c);
    g2.setColSel(c);
  }
}

void TableEditor::OPER_Click() {
  if (chosenColumn_ == 0 || chosenParam_ == 0) {
    s_.dialogs().message(kMarkColumnText);
    return;
  }
  markedColumn_ = chosenColumn_;
  cellParam_ = chosenParam_;
  // Every column command takes the column marked with its label.
  commandParam_ = s_.table.TableFirstParam + markedColumn_;
  typeTick_ = tickFor(typeOf(commandParam_));
}

void TableEditor::LMenuCT_Click(int index) {
  if (!ui_.highlighted(Control::Grid1) || markedColumn_ == 0) {
    s_.dialogs().message(kMarkColumnText);
    return;
  }
  switch (index) {
    case 0: convertMarked(ColumnKind::Number); return;
    case 1: convertMarked(ColumnKind::Quality); return;
    case 2: convertMarked(ColumnKind::Date); return;
    case 3: convertMarked(ColumnKind::Text); return;
    case 4: convertMarked(ColumnKind::Picture); return;
    case 5: VsSt_Click(); return;
    case 6: OpSt_Click(); return;
    case 7: K_T_Click(); return;
    case 8: VpCop_Click(); return;
    case 9: RppF_Click(); return;
    default: return;
  }
}

void TableEditor::Image15_Click() { ui_.setVisible(Control::Pic_ctolb, !ui_.visible(Control::Pic_ctolb)); }
void TableEditor::ShowColumnPanel() { ui_.setVisible(Control::Pic_ctolb, true); }
void TableEditor::OPERst_Click() { Image15_Click(); }

void TableEditor::HI_Click() { convertMarked(ColumnKind::Number); }
void TableEditor::KVO_Click() { convertMarked(ColumnKind::Quality); }
void TableEditor::DDTT_Click() { convertMarked(ColumnKind::Date); }
void TableEditor::Stro_Click() { convertMarked(ColumnKind::Text); }
void TableEditor::pikart_Click() { convertMarked(ColumnKind::Picture); }

void TableEditor::convertMarked(ColumnKind kind) {
  if (!designRights_.require(s_)) return;
  // Without a marked column there is nothing to convert: never the record names.
  if (markedColumn_ == 0 || commandParam_ < 1) {
    s_.dialogs().message(kMarkColumnText);
    return;
  }
  // A typed line still owed is written with the value as typed, before the column changes.
  writePendingLines();
  if (!convertColumn(s_, commandParam_, kind)) return;
  s_.storage.TableStructureEdited = 1;
  FillColumnHeaders();
  FillTableCells();
  HL();
}

// ---- saving ----

void TableEditor::Label13_Click() {
  Image13_Click();
  writePendingLines();
  model::Base& b = s_.base;
  // After a change that no journal line carries, the old lines would land in the wrong cells
  // at the next read: the save then writes everything and empties the journal.
  const int mode = s_.storage.TableStructureEdited > 0 ? 1 : 0;
  if (!model::SaveDatabase(s_, s_.storage.paths.BasePath, mode)) {
    // Another workstation saved the base in full meanwhile (the user was told): it is read again.
    if (model::readAgainIfStale(s_)) afterBaseRead();
    else s_.dialogs().message(model::kBaseWriteErrorText);
    return;
  }
  if (mode == 1) s_.storage.TableStructureEdited = 0;
  s_.dialogs().message(services::kSavedText);
  ui_.setCaption(Control::LabKA7, std::to_string(b.ParamCount));
  ui_.setCaption(Control::LabKR, std::to_string(b.RecordCount));
}

void TableEditor::sohrkak_Click() {
  writePendingLines();
  model::Base& b = s_.base;
  services::RecountParametersKeepingValues(b);
  model::RecountRecords(b, s_.storage);
  s_.storage.LastRecordToSave = b.RecordCount;
  const services::SaveAsOutcome out = services::SaveAsDialog(s_);
  if (out.baseSaved) s_.storage.TableStructureEdited = 0;
}

}  // namespace table
