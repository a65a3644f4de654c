/*
 * Drives the table window: a data grid of records by parameters, a record-name grid laid over its
 * first column, a row-number grid and a grid of state names below. The base is read through the
 * session, and the window is touched through TableSurface. Three scroll states and the shown row
 * and column counts decide what is visible: a scroll change stores the first record or parameter
 * in the session's table state, then the fills copy texts into the grids. Resizing computes the
 * column area and rows first, then runs the same scroll handlers. Edited lines wait in two pending
 * slots, written when the window is left or closed.
 */
#include "table/table_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "model/form_settings.h"
#include "model/twips.h"
#include "services/structure_save.h"
#include "table/state.h"
#include "table/table_display.h"
#include "table/table_geometry.h"

namespace table {

namespace {

// One key serves loading, saving and the geometry map, so Form_Unload compares the window with the
// entry that firstLayout wrote.
constexpr const char* kKey = "TEXBASE";
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kLightGrey = 0xE0E0E0;

// Stored geometry is 16-bit. Clamping keeps a large value at the limit where a plain cast would
// wrap: 40000 becomes 32767, not -25536.
std::int16_t twips16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

// The arrays are tested against the capacities, not the counts in use, because the grid can also
// show reserve columns and records up to capacity. With ParamCapacity 50, a ParamTypes.upper() of
// 49 is enough to refuse.
bool tableCanOpen(const model::Session& session) {
  const model::Base& b = session.base;
  return b.ParamCapacity >= 1 && b.RecordCapacity >= 1 && b.ValueTable.paramUpper() >= b.ParamCapacity &&
         b.ValueTable.recordUpper() >= b.RecordCapacity && b.ParamTypes.upper() >= b.ParamCapacity &&
         b.StateNames.upper1() >= b.ParamCapacity;
}

// The pending lines point at the editor's own slots until setPendingLines replaces them. Both
// slots report to afterSlotWrite, and their callbacks capture this, so the editor must stay at one
// address while the slots can write.
TableEditor::TableEditor(model::Session& session, TableSurface& surface, TableNeighbours& neighbours)
    : s_(session),
      ui_(surface),
      neighbours_(neighbours),
      nameLine_(&nameSlot_),
      cellLine_(&cellSlot_),
      gateWriter_(session),
      cellSlot_(session, gateWriter_),
      nameSlot_(session, gateWriter_) {
  cellSlot_.onWritten([this](int p, std::int32_t r) { afterSlotWrite(p, r); });
  nameSlot_.onWritten([this](int p, std::int32_t r) { afterSlotWrite(p, r); });
}

void TableEditor::setSlotWriter(SlotWriter& writer) {
  cellSlot_.setWriter(writer);
  nameSlot_.setWriter(writer);
}

// The pointers are stored as given, so the lines must live as long as they are set here.
// writePendingLines skips a null one.
void TableEditor::setPendingLines(PendingLine* name, PendingLine* cell) {
  nameLine_ = name;
  cellLine_ = cell;
}

// The cast lets the const reader share the switch in scrollOf, which changes nothing itself. Any
// control other than the three bars throws.
const ScrollState& TableEditor::scroll(Control bar) const { return const_cast<TableEditor*>(this)->scrollOf(bar); }

ScrollState& TableEditor::scrollOf(Control bar) {
  switch (bar) {
    case Control::HScroll1: return hscroll1_;
    case Control::HScroll2: return hscroll2_;
    case Control::VScroll1: return vscroll1_;
    default: throw std::invalid_argument("not a scroll bar of the table");
  }
}

void TableEditor::mirror(Control bar) {
  const ScrollState& st = scrollOf(bar);
  ui_.showScroll(bar, st.min, st.max, st.value, st.largeChange);
}

// Changes the range without running the bar's change handler, even when the clamp moves the value.
// A caller that needs the grids refilled does it itself, as HScroll2_Change does by calling
// HScroll1_Change afterwards. A max below min is raised to min, so the clamp always has a valid
// range.
void TableEditor::setScrollMax(Control bar, int max) {
  ScrollState& st = scrollOf(bar);
  st.max = std::max(max, st.min);
  st.value = std::clamp(st.value, st.min, st.max);
  mirror(bar);
}

// The way for commands to move a bar: the value is clamped, shown, then passed to the bar's
// handler. The comparison comes after the clamp, so asking for 120 on a bar already at its max of
// 100 does nothing.
void TableEditor::setScrollValue(Control bar, int value) {
  ScrollState& st = scrollOf(bar);
  value = std::clamp(value, st.min, st.max);
  if (value == st.value) return;  // an unchanged value raises no change
  st.value = value;
  mirror(bar);
  switch (bar) {
    case Control::HScroll1: HScroll1_Change(value); break;
    case Control::HScroll2: HScroll2_Change(value); break;
    case Control::VScroll1: VScroll1_Change(value); break;
    default: break;
  }
}

void TableEditor::saveSettings() { model::SaveFormSettings(s_, kKey, &ui_.placed(), 1); }

void TableEditor::writePendingLines() {
  settleTypedDate();
  // The name first: a new record's name takes its number before its cells are written.
  if (nameLine_ && nameLine_->pending()) nameLine_->write();
  if (cellLine_ && cellLine_->pending()) cellLine_->write();
}

// Any one of the three signs counts as leaving the program. Form_Unload hands the answer to both
// forms of the save offer.
bool TableEditor::closingForExit() const { return s_.unloadingForms() || s_.quitRequested() || s_.shellState.exiting; }

// ---- the window's events ----

void TableEditor::Form_Load() {
  const model::Base& b = s_.base;
  const bool icons = s_.baseSettings.HideSettingsIcons != 1;
  for (Control c : {Control::NNastr, Control::Menus, Control::Image24, Control::Image15}) ui_.setVisible(c, icons);
  ui_.setCaption(Control::LabKR, std::to_string(b.RecordCount));
  ui_.setVisible(Control::Met65, false);
  // The sub-dialogs are panels shown by their own commands.
  for (Control c :
       {Control::PicT1, Control::PicRedAnk, Control::PicANK, Control::Pic_ctolb, Control::SSPanel2, Control::Pic_Forex})
    ui_.setVisible(c, false);
  const std::string picture = s_.paths().programFolderSlash() + "vortela.jpg";
  // With the error code, a file that cannot be examined counts as no picture instead of throwing.
  // FON0 is shown just when the picture also loads.
  std::error_code ec;
  if (std::filesystem::is_regular_file(picture, ec) && ui_.loadBackground(picture)) ui_.setVisible(Control::FON0, true);

  // The grids: the data grid's name column is fixed from the start, so that names are typed
  // only in the record-name grid over it.
  services::Grid& g1 = ui_.grid(Control::Grid1);
  g1.setFixedRows(1);
  g1.setFixedCols(1);
  services::Grid& g2 = ui_.grid(Control::Grid2);
  g2.setFixedRows(1);
  g2.setFixedCols(1);
  ui_.grid(Control::Grid8).setCols(1);
  ui_.grid(Control::Grid8).setFixedCols(0);
  ui_.grid(Control::Grid5).setCols(1);
  ui_.grid(Control::Grid5).setFixedCols(0);

  // The minimum of 1 keeps at least one data column in the grid, whatever count is asked for.
  hscroll2_.min = 1;
  hscroll2_.max = columnCountMax(b.ParamCapacity);
  // The labels start as the parameters in use, capped at kMaxShownColumns, plus two spare.
  // HScroll2_Change creates more when a wider layout needs them.
  columnsAtLoad_ = std::min<int>(b.ParamCount, kMaxShownColumns);
  labelCount_ = columnsAtLoad_ + 2;
  ui_.createColumnLabels(labelCount_);

  // The window opens in data mode.
  mode_ = TableMode::Data;
  ui_.setVisible(Control::PicRedAnk, false);
  ui_.setEnabled(Control::Grid1, true);
  ui_.setGridColours(Control::Grid1, kWhite, kBlack);
  ui_.setGridColours(Control::Grid2, kLightGrey, kBlack);

  // While this flag is up, Form_Resize skips the normal layout, so a resize raised by applying the
  // stored place does not lay out a half-prepared window.
  loading_ = true;
  model::LoadFormSettings(s_, kKey, &ui_.placed(), 1);
  jVt10();
  loading_ = false;
  // The window opens with the stored column count, within the scroll bar's range.
  hscroll2_.value = openingColumnCount(s_.windowOptions.TableColumnCountSetting, b.ParamCapacity);
  // The count is set directly and just mirrored: no columns are laid out yet. The first layout
  // passes this value to HScroll2_Change, once columnArea_ is known.
  mirror(Control::HScroll2);

  // Built and laid out out of sight; the first layout brings it back.
  loadLeft_ = ui_.window().left;
  // The wanted left edge was put aside in loadLeft_ before this move. layOutNormal moves the
  // window back to it and then zeroes it, so later layouts do not shift the window again.
  ui_.setWindowLeft(services::HiddenLeft);
  neighbours_.loadGallery();
}

void TableEditor::Form_Activate() {
  ui_.setWindowCaption("     " + s_.storage.paths.BasePath);
  Image13_Click();
  // From here on a step that fails leaves the rest to run.
  try {
    moveGrid1Cell(1, 1);
    ui_.setGridColours(Control::Grid5, std::nullopt, kWhite);
  } catch (const std::exception&) {}
  FillTableCells();
  FillRecordNames();
  FillColumnHeaders();
  services::Grid& g1 = ui_.grid(Control::Grid1);
  try {
    // The heading row may stand taller than a line for a heading of several lines: the rows
    // are put back to the height of one.
    headingHeight_ = g1.rowHeight(0);
    // These sizes are what Grid1_MouseUp and Grid2_MouseUp put back after a drag, so they are
    // measured once the headings are filled.
    rowHeight_ = std::min(headingHeight_, kHeadingRowHeight);
    columnWidth_ = g1.cols() > 1 ? g1.colWidth(1) : columnWidth_;
    nameColumnWidth_ = g1.colWidth(0);
  } catch (const std::exception&) {}
  ui_.setVisible(Control::PicT1, false);
  const table::TableState& t = s_.table;
  // Zero means no cell was saved. The pair is a position in the grid, not a record and parameter,
  // and moveGrid1Cell ignores it if the grid is now smaller.
  if (t.SavedGridCol > 0 && t.SavedGridRow > 0) moveGrid1Cell(t.SavedGridRow, t.SavedGridCol);
  ui_.setFocus(Control::VScroll1);
}

void TableEditor::Form_Deactivate() {
  table::TableState& t = s_.table;
  // The request is cleared before the gallery is shown, so the next deactivation takes the
  // ordinary path. This branch returns early: no recount is made and the grid cell is not saved.
  if (t.GalleryOpenPending == 1) {
    t.GalleryOpenPending = 0;
    // The lines are written before another window works on the base.
    writePendingLines();
    neighbours_.showGallery();
    return;
  }
  if (s_.storage.TableStructureEdited > 0) recountStates();
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  t.SavedGridCol = static_cast<std::int16_t>(g1.col());
  t.SavedGridRow = static_cast<std::int16_t>(g1.row());
  writePendingLines();
}

// Sets a parameter's state count to the position of its last non-empty name, searching downwards.
// Gaps inside the list are counted: with names "a", "" and "c" the count is 3, so the third state
// stays reachable.
void TableEditor::recountStates() {
  model::Base& b = s_.base;
  const auto& names = b.StateNames;
  for (int p = 1; p <= b.ParamCount && b.StateCounts.inBounds(p); ++p) {
    for (int k = names.lastHeld(p); k >= 1; --k) {
      if (names.inBounds(p, k) && names(p, k).length() > 0) {
        b.StateCounts(p) = static_cast<std::int16_t>(k);
        break;
      }
    }
  }
}

// The order matters: the pending lines are written and the failed ones retried before
// structureChanged is asked, so the save offer is made on the base as it stands after those
// writes.
void TableEditor::Form_Unload() {
  const WindowPlace w = ui_.window();
  const auto it = s_.windowOptions.geometry.find(kKey);
  const model::FormGeometry g = it != s_.windowOptions.geometry.end() ? it->second : model::FormGeometry{};
  // The window is clamped by twips16 before comparing, as the stored values were. Otherwise a
  // window beyond the 16-bit range would look moved at every closing.
  if (twips16(w.left) != g.FormLeft || twips16(w.top) != g.FormTop || twips16(w.height) != g.FormHeight ||
      twips16(w.width) != g.FormWidth)
    saveSettings();
  writePendingLines();
  retryFailedLines();
  neighbours_.closePictureWindow();
  // Changes that no journal line carries reach the file only by a full save, offered here.
  if (services::structureChanged(s_) && !neighbours_.showSaveChanges(closingForExit()))
    services::OfferSaveChanges(s_, closingForExit());
}

void TableEditor::Form_Resize() {
  WindowPlace w = ui_.window();
  if (w.outerWidth() > model::kMaxTwips) {
    // The frame is subtracted so that the outer width lands on the limit. The local copy is
    // changed too, because the layout below takes its width from it.
    w.width = model::kMaxTwips - w.frameWidth;
    ui_.setWindowWidth(w.width);
  }
  if (w.maximised) {
    layOutMaximised(w.outerWidth(), w.outerHeight());
  } else if (w.innerWidth != 0 && !loading_) {
    layOutNormal(w.outerWidth(), w.outerHeight());
  }
}

// A value of -1 given to place leaves that side as it is, which lets left, top, width and height
// be set in separate calls. ImNIZ is placed before Grid2, whose height is measured down to it.
void TableEditor::layOutMaximised(int width, int height) {
  ui_.place(Control::VScroll1, width - 700, -1, -1, -1);
  ui_.place(Control::FON0, 0, 0, width, height);
  ui_.place(Control::Image7, width - 900, -1, -1, -1);
  ui_.place(Control::LabKA7, width - 1800, -1, -1, -1);
  ui_.place(Control::LabKR, width - 1800, -1, -1, -1);
  // The absolute value keeps the width from going negative in a narrow window: 12000 gives 500.
  ui_.place(Control::HScroll1, -1, -1, std::abs(width - 12500), -1);
  ui_.place(Control::ComKon, width - 3700, -1, -1, -1);
  ui_.place(Control::ImNIZ, 0, height - 1600, width, 800);
  ui_.place(Control::Fon20, 0, 0, width, height);
  IZMheight_Click();
  // With Grid1 2900 high the state grid starts at 3700. In a window 12000 high ImNIZ stands at
  // 10400, which leaves Grid2 a height of 6700.
  const int grid2Top = ui_.bounds(Control::Grid1).height + 800;
  ui_.place(Control::Grid2, -1, grid2Top, -1, ui_.bounds(Control::ImNIZ).top - grid2Top);
  const int grid1Width = width - 1400;
  ui_.place(Control::Grid1, -1, -1, grid1Width, -1);
  ui_.place(Control::Grid2, -1, -1, std::abs(grid1Width - 750), -1);
  // HScroll2_Change divides this area among the columns, so it must be set first. A width of 16000
  // gives a grid of 14600 and an area of 12800. The grid widths set above are provisional, since
  // that call replaces them with fitted ones.
  columnArea_ = grid1Width - 1800;
  HScroll2_Change(hscroll2_.value);
  LayoutTableRows();
}

void TableEditor::layOutNormal(int width, int height) {
  model::Base& b = s_.base;
  services::Grid& g1 = ui_.grid(Control::Grid1);
  services::Grid& g2 = ui_.grid(Control::Grid2);
  services::Grid& g5 = ui_.grid(Control::Grid5);
  services::Grid& g8 = ui_.grid(Control::Grid8);

  ui_.place(Control::Pic_ctolb, 0, 0, -1, -1);
  ui_.setGridFontSize(Control::Grid5, 8);
  ui_.place(Control::FON0, 0, 0, width, height);
  const int grid1Width = width - 1400;
  ui_.place(Control::Grid1, -1, -1, grid1Width, -1);
  ui_.place(Control::VScroll1, width - 700, -1, -1, -1);
  ui_.place(Control::Grid2, -1, -1, std::abs(grid1Width - 750), -1);
  g1.setColWidth(0, kNameColumnWidth);
  g1.setTextMatrix(0, 0, "Наименование");
  columnArea_ = grid1Width - 1800;
  ui_.place(Control::ZAL20, -1, -1, static_cast<int>(std::fabs(columnArea_)), -1);
  ui_.place(Control::Grid1, kGridLeft, -1, -1, -1);
  // A setting below 1 means no usable stored count, and ten columns are taken instead.
  if (s_.windowOptions.TableColumnCountSetting < 1) s_.windowOptions.TableColumnCountSetting = 10;
  setScrollMax(Control::VScroll1, recordScrollMax(b.RecordCapacity, shownRows_));
  g5.setColAlignment(0, services::GridAlign::CenterCenter);
  g5.setFixedAlignment(0, services::GridAlign::CenterCenter);
  // One row is added for the heading, and a negative MenuRowCount counts as no states, so the grid
  // keeps its fixed row.
  g2.setRows(std::max<int>(b.MenuRowCount, 0) + 1);
  g2.setColWidth(0, StateNumberColumnWidth);
  g8.setTextMatrix(0, 0, kRecordNamesHeading);
  g2.setFixedAlignment(0, services::GridAlign::CenterCenter);
  for (int k = 1; k < g2.rows(); ++k) g2.setTextMatrix(k, 0, std::to_string(k));
  shownRows_ = 10;
  ui_.place(Control::Image7, width - 900, -1, -1, -1);
  ui_.place(Control::LabKA7, width - 1800, -1, -1, -1);
  ui_.place(Control::LabKR, width - 1800, -1, -1, -1);
  ui_.setCaption(Control::LabKA7, std::to_string(b.ParamCount));
  ui_.place(Control::HScroll1, -1, -1, std::abs(width - 12500), -1);
  ui_.place(Control::ComKon, width - 3700, -1, -1, -1);
  ui_.place(Control::CKon, width - 3000, -1, -1, -1);
  // The flag lives in the session's table state, so opening the window again in the same run does
  // not repeat this step.
  if (s_.table.FirstLayoutDone == 0) firstLayout();
  IZMheight_Click();
  const int nameWidth = g1.colWidth(0) + 50;
  g8.setColWidth(0, nameWidth);
  ui_.place(Control::Grid8, -1, -1, nameWidth, -1);
  ui_.place(Control::ImNIZ, 0, height - 1600, width, 800);
  ui_.place(Control::Fon20, 0, 0, width, height);
  rowBlocks_ = rowBlocksForHeight(height);
  // Rows come in blocks of ten, so two blocks give 20 rows. The count must be settled before
  // LayoutTableRows sizes the grids and before CKon_Click works out where the last records begin.
  shownRows_ = 10 * rowBlocks_;
  LayoutTableRows();
  HScroll2_Change(hscroll2_.value);
  CKon_Click();
  // HScroll2_Change has just made Grid2 visible, so hiding it has to come after that call.
  ui_.setVisible(Control::Grid2, false);
  ui_.setVisible(Control::PicT1, false);
  if (loadLeft_ > 1) {
    ui_.setWindowLeft(loadLeft_);
    loadLeft_ = 0;
  }
  const services::TwipsRect g2Box = ui_.bounds(Control::Grid2);
  const int grid2Height = ui_.bounds(Control::ImNIZ).top - g2Box.top;
  ui_.place(Control::Grid2, -1, -1, -1, grid2Height);
  ui_.place(Control::PicT1, 2120, g2Box.top, width - 2830, grid2Height);
  ui_.place(Control::Text1, 50, 400, width - 6400, grid2Height - 500);
  ui_.showWindow();
  const WindowPlace after = ui_.window();
  // A window still at a negative left is brought to the screen edge. A maximised one is exempt,
  // since its frame may normally lie outside the screen.
  if (!after.maximised && after.left < 0) ui_.setWindowLeft(0);
}

void TableEditor::firstLayout() {
  // Once per run: the shared geometry takes this window's, as does the card's rectangle.
  const WindowPlace w = ui_.window();
  model::FormGeometry& g = s_.windowOptions.geometry[kKey];
  // Both brace lists are positional and their orders differ: left, top, height, width here, but
  // top, left, width, height for the card below. Swapping them would still compile.
  g = {twips16(w.left), twips16(w.top), twips16(w.height), twips16(w.width)};
  s_.windowOptions.lastGeometry = g;
  model::TwipRect& card = s_.baseSettings.CardWindowRect;
  card = {twips16(w.top), twips16(w.left), twips16(w.width), twips16(w.height)};
  // Still out of sight here: the file keeps Left 1 until the closing saves the real place.
  if (loadLeft_ > 1) saveSettings();
  s_.table.FirstLayoutDone = 1;
}

// ---- the column and row windows ----

void TableEditor::HScroll2_Change(int value) {
  ui_.setVisible(Control::Grid2, false);
  // A nested call returns here while the columns are being rebuilt. The flag drops before the
  // scroll handlers are called at the end, when the grids already have their new size.
  if (columnLayoutBusy_) return;
  columnLayoutBusy_ = true;
  const model::Base& b = s_.base;
  hscroll2_.value = std::clamp(value, hscroll2_.min, hscroll2_.max);
  const int n = hscroll2_.value;
  shownColumns_ = n;
  hscroll1_.largeChange = n;
  setScrollMax(Control::HScroll1, firstParamMax(b.ParamCapacity, n));
  ui_.setCaption(Control::Label7, std::to_string(n));
  services::Grid& g1 = ui_.grid(Control::Grid1);
  services::Grid& g2 = ui_.grid(Control::Grid2);
  // One column more than the data columns, because column 0 holds the names, or the state numbers
  // in Grid2.
  g1.setCols(n + 1);
  ui_.grid(Control::Grid8).setCols(1);
  g2.setCols(n + 1);
  const ColumnLayout l = layOutColumns(columnArea_, n);
  columnPitch_ = l.pitch;
  columnWidth_ = l.columnWidth;
  // Labels grow by at least ten at a time, so widening step by step does not recreate them each
  // time. With 12 labels, 13 columns give 22 and 40 columns give 40.
  if (labelCount_ < n) {
    labelCount_ = std::max(labelCount_ + 10, n);
    ui_.createColumnLabels(labelCount_);
  }
  for (int i = 1; i <= n; ++i) {
    g1.setColWidth(i, l.columnWidth);
    g2.setColWidth(i, l.columnWidth);
    // labelLeft is indexed from 1 like the grid columns, so the layout must supply at least n + 1
    // entries.
    ui_.placeColumnLabel(i, l.labelLeft[static_cast<std::size_t>(i)], kColumnLabelTop, l.labelWidth,
                         kColumnLabelHeight);
  }
  ui_.place(Control::Grid1, -1, -1, l.grid1Width, -1);
  ui_.place(Control::ZAL20, -1, -1, l.labelStripWidth, -1);
  ui_.place(Control::Grid2, -1, -1, l.grid2Width, -1);
  // Showing more columns can lower the furthest start, so the first parameter is pulled back
  // before the headings are filled from it.
  s_.table.TableFirstParam = std::min(s_.table.TableFirstParam, firstParamMax(b.ParamCapacity, n));
  for (int i = 1; i <= n; ++i) {
    // Plain numbers go in first. FillColumnHeaders then overwrites those whose parameter lies in
    // the base, and a column beyond it keeps its number.
    ui_.setColumnLabelCaption(i, std::to_string(i));
    ui_.setColumnLabelVisible(i, true);
  }
  for (int i = n + 1; i <= labelCount_; ++i) ui_.setColumnLabelVisible(i, false);
  FillColumnHeaders();
  columnLayoutBusy_ = false;
  HScroll1_Change(hscroll1_.value);
  VScroll1_Change(vscroll1_.value);
  // Saved just when the count differs from the setting, so a repeated layout at the same count
  // does not write the settings.
  if (n != s_.windowOptions.TableColumnCountSetting) {
    s_.windowOptions.TableColumnCountSetting = static_cast<std::int16_t>(n);
    saveSettings();
  }
  const services::TwipsRect g8 = ui_.bounds(Control::Grid8);
  ui_.place(Control::ZAL20, g8.left + g8.width, kColumnLabelTop, -1, kColumnLabelHeight);
  ui_.setVisible(Control::Grid1, true);
  ui_.setVisible(Control::Grid2, true);
}

// Marks are kept by grid column. After scrolling, the same column shows another parameter, so the
// scroll handlers drop the marks before moving.
void TableEditor::clearMarks() {
  chosenColumn_ = 0;
  chosenParam_ = 0;
  markedColumn_ = 0;
  ui_.setHighlight(Control::Grid1, false);
  ui_.setHighlight(Control::Grid2, false);
}

// There is one kept cell for the whole editor, so keep and restore pairs must not be nested.
// Image13_Click restores from the same pair.
void TableEditor::keepGridCell() {
  const services::Grid& g1 = ui_.grid(Control::Grid1);
  keptCol_ = g1.col();
  keptRow_ = g1.row();
}

void TableEditor::restoreGridCell() { moveGrid1Cell(keptRow_, keptCol_); }

// A position outside the data cells is ignored and the current cell stays, so callers may pass
// saved or kept positions without checking them against the grid.
void TableEditor::moveGrid1Cell(int row, int col) {
  services::Grid& g1 = ui_.grid(Control::Grid1);
  // Without data rows (a low window) or columns there is no cell to go to.
  if (row < 1 || col < 1 || row >= g1.rows() || col >= g1.cols()) return;
  g1.setRow(row);
  g1.setCol(col);
}

void TableEditor::HScroll1_Change(int value) {
  clearMarks();
  hscroll1_.value = std::clamp(value, hscroll1_.min, hscroll1_.max);
  // The bar holds an offset, not a number: column c shows parameter TableFirstParam + c, so 0 puts
  // parameter 1 in the first column and 20 puts parameter 23 in the third.
  s_.table.TableFirstParam = std::min(hscroll1_.value, firstParamMax(s_.base.ParamCapacity, shownColumns_));
  FillStateGrid();
  keepGridCell();
  FillColumnHeaders();
  FillTableCells();
  restoreGridCell();
  ui_.setHighlight(Control::Grid2, false);
}

void TableEditor::VScroll1_Change(int value) {
  clearMarks();
  vscroll1_.value = std::clamp(value, vscroll1_.min, vscroll1_.max);
  // This is an offset as well: at 40 the first data row shows record 41.
  s_.table.TableFirstRecord = vscroll1_.value;
  keepGridCell();
  FillTableCells();
  FillRecordNames();
  restoreGridCell();
  ui_.setHighlight(Control::Grid2, false);
}

// Moves just the stored first record, with no refill and no change to the bar's state. The cells
// follow at the next VScroll1_Change or other fill.
void TableEditor::VScroll1_Scroll(int value) { s_.table.TableFirstRecord = value; }

void TableEditor::wheelRows(int rows) {
  // The sum is taken in 64 bits so that a large step cannot overflow before the clamp. From 5 with
  // a minimum of 0, a step of -8 gives -3 and ends at 0.
  const std::int64_t target = static_cast<std::int64_t>(vscroll1_.value) + rows;
  setScrollValue(Control::VScroll1, static_cast<int>(std::clamp<std::int64_t>(target, vscroll1_.min, vscroll1_.max)));
}

// ---- the fills ----

void TableEditor::FillTableCells() {
  ui_.setHighlight(Control::Grid8, false);
  services::Grid& g1 = ui_.grid(Control::Grid1);
  // The grid may hold fewer columns or rows than the shown counts while a layout is under way, so
  // both limits apply. The one taken off is the heading column or row.
  const int cols = std::min(shownColumns_, g1.cols() - 1);
  const int rows = std::min(shownRows_, g1.rows() - 1);
  const std::int32_t first = s_.table.TableFirstRecord;
  std::string text;
  for (int c = 1; c <= cols; ++c) {
    // Columns form the outer loop so that this lookup is made once per column, not for every cell.
    const ColumnTexts texts(s_, static_cast<long>(s_.table.TableFirstParam) + c);
    for (int r = 1; r <= rows; ++r) {
      texts.text(static_cast<long>(first) + r, text);
      g1.setTextMatrix(r, c, text);
    }
  }
}

void TableEditor::FillRecordNames() {
  services::Grid& g1 = ui_.grid(Control::Grid1);
  services::Grid& g8 = ui_.grid(Control::Grid8);
  services::Grid& g5 = ui_.grid(Control::Grid5);
  const std::int32_t first = s_.table.TableFirstRecord;
  // Each grid is checked against its own row count. Past the end of the base the names are empty,
  // which clears old ones, while Grid5 still gets its number.
  for (int r = 1; r <= shownRows_; ++r) {
    const long n = static_cast<long>(first) + r;
    const std::string name = recordNameText(s_, n);
    if (r < g1.rows()) g1.setTextMatrix(r, 0, name);
    if (r < g8.rows()) g8.setTextMatrix(r, 0, name);
    if (r < g5.rows()) g5.setTextMatrix(r, 0, std::to_string(n));
  }
}

void TableEditor::FillColumnHeaders() {
  const model::Base& b = s_.base;
  services::Grid& g1 = ui_.grid(Control::Grid1);
  services::Grid& g2 = ui_.grid(Control::Grid2);
  const int cols = std::min(shownColumns_, g1.cols() - 1);
  // A type the heads do not name takes the word of the column before it.
  std::string_view word;
  for (int c = 1; c <= cols; ++c) {
    const long p = static_cast<long>(s_.table.TableFirstParam) + c;
    if (!b.ParamTypes.inBounds(p)) continue;  // beyond the base: the old head stays
    const int type = b.ParamTypes(p);
    if (const auto align = columnAlignment(type)) g1.setColAlignment(c, *align);
    // The word is carried from column to column and starts empty, so an unnamed type in the first
    // shown column gets no word.
    if (const auto w = typeWord(type)) word = *w;
    if (c <= labelCount_) ui_.setColumnLabelCaption(c, columnLabelCaption(p, word, p > b.ParamCount, shownColumns_));
  }
  for (int c = 1; c <= cols; ++c) {
    const long p = static_cast<long>(s_.table.TableFirstParam) + c;
    if (!b.ParamNames.inBounds(p)) continue;
    const std::string name = model::cellText(b.ParamNames(p), s_.formats.decimalSeparator);
    g1.setTextMatrix(0, c, name);
    if (c < g2.cols()) g2.setTextMatrix(0, c, name);
  }
}

void TableEditor::FillStateGrid() {
  const model::Base& b = s_.base;
  services::Grid& g2 = ui_.grid(Control::Grid2);
  ui_.setHighlight(Control::Grid2, false);
  const int rows = b.MenuRowCount;
  // The grid is enlarged here but not shrunk. layOutNormal sets its exact row count.
  if (g2.rows() < rows + 1) g2.setRows(rows + 1);
  const int cols = std::min(shownColumns_, g2.cols() - 1);
  for (int c = 1; c <= cols; ++c) {
    const long p = static_cast<long>(s_.table.TableFirstParam) + c;
    for (int k = 1; k <= rows; ++k) {
      // Empty text is written where no state name is held. Otherwise the states of the parameter
      // shown there before would remain after scrolling.
      g2.setTextMatrix(k, c,
                       b.StateNames.inBounds(p, k) ? model::cellText(b.StateNames(p, k), s_.formats.decimalSeparator)
                                                   : std::string());
    }
  }
}

// Refills all the shown texts at the present scroll position and puts the current cell back, for
// use when the base has changed but the view has not.
void TableEditor::RefreshVisible() {
  keepGridCell();
  FillTableCells();
  FillRecordNames();
  FillColumnHeaders();
  FillStateGrid();
  restoreGridCell();
}

// ---- rows ----

void TableEditor::placeRowControls(int grid2Top, int height) {
  ui_.place(Control::Grid2, -1, grid2Top, -1, height);
  const WindowPlace w = ui_.window();
  ui_.place(Control::PicT1, 2120, grid2Top, w.outerWidth() - 2830, height);
  ui_.place(Control::Text1, 50, 400, w.outerWidth() - 6400, height - 500);
}

void TableEditor::LayoutTableRows() {
  const int r = shownRows_;
  const WindowPlace w = ui_.window();
  // The scroll bar is placed as if at least ten rows were shown, while the grids use the real
  // count, so a low window does not pull the bar up.
  const RowLayout l = layOutRows(std::max(r, 10));
  RowLayout rows = layOutRows(r);
  // A heading of several lines takes the rows' spare height first, then lengthens the grids.
  const int extra = dataGridHeightFor(rows.grid1Height, r) - rows.grid1Height;
  // The same extra height goes to Grid1 and to the top of Grid2, so the gap between them stays the
  // same under a tall heading.
  rows.grid1Height += extra;
  rows.grid2Top += extra;
  ui_.place(Control::VScroll1, -1, l.recordScrollTop, -1, -1);
  const services::TwipsRect v = ui_.bounds(Control::VScroll1);
  ui_.place(Control::CN0, v.left, v.top - 500, -1, -1);
  ui_.place(Control::CKon, v.left, v.top + v.height, -1, -1);
  ui_.place(Control::Grid1, -1, -1, -1, rows.grid1Height);
  const int grid2Height = std::abs(ui_.bounds(Control::ImNIZ).top - rows.grid2Top);
  placeRowControls(rows.grid2Top, grid2Height);
  ui_.place(Control::PicRedAnk, ui_.bounds(Control::PicANK).left, rows.grid2Top, -1, grid2Height);
  ui_.place(Control::PicANK, -1, rows.grid2Top, -1, -1);
  ui_.place(Control::Grid5, -1, -1, -1, rows.grid1Height);
  // The row counts must be set before the fills, which stop at the rows a grid has.
  for (Control g : {Control::Grid1, Control::Grid8, Control::Grid5}) ui_.grid(g).setRows(r + 1);
  FillRecordNames();
  FillTableCells();
  ui_.place(Control::PicRedAnk, -1, -1, -1, w.outerHeight() - rows.grid2Top - bottomStrip_ - 150);
  setScrollMax(Control::VScroll1, recordScrollMax(s_.base.RecordCapacity, r));
  vscroll1_.largeChange = std::max(r, 1);
  mirror(Control::VScroll1);
  ui_.place(Control::Grid8, -1, -1, -1, rows.grid1Height);
  moveGrid1Cell(1, 1);
  cellChange();
}

void TableEditor::ToggleTableRows() {
  const WindowPlace w = ui_.window();
  // The fixed sizes of the two layouts: rows, grid height, state grid top, panel top and row
  // scroll bar top.
  struct Fixed {
    int rows, grid1Height, grid2Top, panelTop, scrollTop;
  };
  // Twenty rows turn into ten, and any other count, such as 10 or 30, turns into twenty.
  Fixed f = shownRows_ == 20 ? Fixed{10, 2900, 3700, 3800, 750} : Fixed{20, 5475, 6300, 6300, 3160};
  const int extra = dataGridHeightFor(f.grid1Height, f.rows) - f.grid1Height;
  f.grid1Height += extra;
  f.grid2Top += extra;
  f.panelTop += extra;
  ui_.place(Control::Grid1, -1, -1, -1, f.grid1Height);
  ui_.place(Control::Grid5, -1, -1, -1, f.grid1Height);
  const int grid2Top = f.grid2Top;
  ui_.place(Control::PicRedAnk, -1, f.panelTop, -1, -1);
  ui_.place(Control::PicANK, -1, f.panelTop, -1, -1);
  shownRows_ = f.rows;
  for (Control g : {Control::Grid1, Control::Grid8, Control::Grid5}) ui_.grid(g).setRows(f.rows + 1);
  // Going from twenty rows to ten keeps the first ten names in place, so the names are refilled
  // just when rows were added.
  if (f.rows == 20) FillRecordNames();
  FillTableCells();
  ui_.place(Control::VScroll1, -1, f.scrollTop, -1, -1);
  // Measured from the panel's new top, so the panel must already have been moved above.
  const int height = w.outerHeight() - ui_.bounds(Control::PicRedAnk).top - bottomStrip_ - 150;
  ui_.place(Control::PicRedAnk, -1, -1, -1, height);
  placeRowControls(grid2Top, height);
  setScrollMax(Control::VScroll1, recordScrollMax(s_.base.RecordCapacity, shownRows_));
  vscroll1_.largeChange = shownRows_;
  mirror(Control::VScroll1);
  ui_.place(Control::Grid8, -1, -1, -1, ui_.bounds(Control::Grid1).height);
  const services::TwipsRect v = ui_.bounds(Control::VScroll1);
  ui_.place(Control::CN0, v.left, v.top - 500, -1, -1);
  ui_.place(Control::CKon, v.left, v.top + v.height, -1, -1);
  moveGrid1Cell(1, 1);
  cellChange();
}

// Uses the grid's real row heights, so a heading of several lines is counted. The constants stand
// in when the grid has no heading row or no data row to measure.
int TableEditor::dataGridHeightFor(int layoutHeight, int shownRows) {
  services::Grid& g1 = ui_.grid(Control::Grid1);
  const int heading = g1.rows() > 0 ? g1.rowHeight(0) : kHeadingRowHeight;
  const int row = g1.rows() > 1 ? g1.rowHeight(1) : kGridRowHeight;
  return dataGridHeight(layoutHeight, heading, row, shownRows);
}

void TableEditor::Image1600_Click() {
  rowBlocks_ = nextRowCountBlocks(rowBlocks_, ui_.window().outerHeight());
  shownRows_ = 10 * rowBlocks_;
  LayoutTableRows();
}

void TableEditor::CoHH_Click(int index) {
  rowBlocks_ = fewerOrMoreBlocks(rowBlocks_, index, ui_.window().outerHeight());
  shownRows_ = 10 * rowBlocks_;
  LayoutTableRows();
  const services::TwipsRect g2 = ui_.bounds(Control::Grid2);
  // LayoutTableRows ends with its own height for this panel, so it is matched to the state grid
  // afterwards.
  ui_.place(Control::PicRedAnk, -1, g2.top, -1, g2.height);
}

void TableEditor::IZMheight_Click() {
  bottomStrip_ = kBottomStrip;
  // The top of the bottom strip. The controls listed below share it, and the rest sit a fixed 150
  // to 300 lower.
  const int k = ui_.window().outerHeight() - kBottomStrip;
  const services::TwipsRect red = ui_.bounds(Control::PicRedAnk);
  ui_.place(Control::PicRedAnk, -1, -1, -1, std::abs(k - red.top - 150));
  for (Control c :
       {Control::Label3, Control::Image24, Control::Image10, Control::Image7, Control::LabKA7, Control::NNastr,
        Control::Image15, Control::Image16, Control::Image1600, Control::ComKon, Control::ComN, Control::CoHH0,
        Control::CoHH1, Control::Label7, Control::Command5, Control::HScroll1})
    ui_.place(c, -1, k, -1, -1);
  ui_.placeQuickCounts(k);
  ui_.place(Control::ComCol, -1, k + 150, -1, -1);
  ui_.place(Control::HScroll2, -1, k + 250, -1, -1);
  ui_.place(Control::F2_12, -1, k + 250, -1, -1);
  ui_.place(Control::LabKR, -1, k + 300, -1, -1);
}

// ---- view commands ----

void TableEditor::CN0_Click() { setScrollValue(Control::VScroll1, 0); }

void TableEditor::CKon_Click() {
  setScrollValue(Control::VScroll1, lastRecordsPosition(s_.base.RecordCount, shownRows_, vscroll1_.max));
}

void TableEditor::ComN_Click() { setScrollValue(Control::HScroll1, 0); }

void TableEditor::ComKon_Click() {
  setScrollValue(Control::HScroll1, lastParamsPosition(s_.base.ParamCount, shownColumns_, hscroll1_.max));
}

void TableEditor::Command5_Click() {
  setScrollValue(Control::HScroll2, allColumnsCount(s_.base.ParamCount, s_.base.ParamCapacity));
  // setScrollValue does nothing when the count is already the wanted one, so the refill is asked
  // for separately.
  HScroll1_Change(hscroll1_.value);
}

void TableEditor::ComCol_Click() {
  std::int16_t& shown = s_.windowOptions.ColumnCountControlsShown;
  // Switches between 0 and 1, and any other stored value is brought back to one of the two.
  shown = shown < 1 ? 1 : 0;
  jVt10();
  saveSettings();
}

void TableEditor::jVt10() {
  const bool on = s_.windowOptions.ColumnCountControlsShown != 0;
  ui_.setQuickCountsVisible(on);
  for (Control c : {Control::HScroll2, Control::Command5, Control::Label7}) ui_.setVisible(c, on);
}

void TableEditor::Label5_Click(int index) {
  // The index counts from 1, while the array counts from 0. An index outside the list is ignored.
  if (index < 1 || index > static_cast<int>(kQuickColumnCounts.size())) return;
  setScrollValue(Control::HScroll2,
                 quickColumnCount(kQuickColumnCounts[static_cast<std::size_t>(index - 1)], s_.base.ParamCapacity));
}

void TableEditor::LNaim_Click(int index) {
  std::int16_t& extra = s_.windowOptions.NameGridExtraWidth;
  const int nameColumn = ui_.grid(Control::Grid1).colWidth(0);
  // The setting is 16-bit, so the new extra width is clamped before the cast. The grid's width is
  // then computed from the stored value, which keeps both in step.
  extra = static_cast<std::int16_t>(std::clamp(nameGridExtraAfter(extra, index, nameColumn), -32768, 32767));
  const int width = kNameGridBaseWidth + extra;
  ui_.place(Control::Grid8, -1, -1, width, -1);
  ui_.grid(Control::Grid8).setColWidth(0, width - 200);
  saveSettings();
}

// The row is turned into a record number by the scroll offset: first record 40 and row 3 give
// record 43.
void TableEditor::Image8_Click() { s_.work.CurrentRecord = s_.table.TableFirstRecord + ui_.grid(Control::Grid1).row(); }

void TableEditor::Grid5_Click() { ui_.setHighlight(Control::Grid1, false); }
void TableEditor::Image12_Click() { ui_.setVisible(Control::Pic_ctolb, false); }
void TableEditor::Image17_Click() { ui_.setVisible(Control::Pic_ctolb, false); }
void TableEditor::Image14_Click() { ui_.setVisible(Control::SSPanel2, false); }
void TableEditor::I17_Click() { ui_.setVisible(Control::Pic_Forex, false); }
void TableEditor::Image7_Click() { ui_.closeWindow(); }
void TableEditor::eexxiit_Click() { ui_.closeWindow(); }
void TableEditor::CopTab_Click() { s_.dialogs().message("Настройка - Система - ЭКСПОРТ ДАННЫХ"); }
void TableEditor::cprav_Click() { neighbours_.showHelpWindow(); }
void TableEditor::INFtab_Click() { neighbours_.showHelpTopic("TAB"); }

void TableEditor::ImNIZ_MouseMove() {
  ui_.setBold(Control::F2_12, false);
  ui_.setFramed(Control::Image24, false);
  ui_.setFramed(Control::Image15, false);
}

void TableEditor::Grid1_MouseDown(double x, double y) {
  pressX_ = x - 20;
  pressY_ = y - 20;
}

// Undoes a drag of the grid lines, judged by where the button went down, since the release may be
// elsewhere. A press in the name column resets the row heights, one in the heading resets the
// column widths, and one in the corner does both.
void TableEditor::Grid1_MouseUp() {
  services::Grid& g = ui_.grid(Control::Grid1);
  if (pressX_ < g.colWidth(0))
    for (int r = 0; r < g.rows(); ++r) g.setRowHeight(r, r == 0 ? headingHeight_ : rowHeight_);
  if (pressY_ < headingHeight_) {
    g.setColWidth(0, nameColumnWidth_);
    for (int c = 1; c < g.cols(); ++c) g.setColWidth(c, columnWidth_);
  }
}

// Unlike Grid1, this goes by the release point, and the heading row gets the same height as the
// others.
void TableEditor::Grid2_MouseUp(double x, double y) {
  services::Grid& g = ui_.grid(Control::Grid2);
  if (x < g.colWidth(0))
    for (int r = 0; r < g.rows(); ++r) g.setRowHeight(r, rowHeight_);
  if (y < rowHeight_) {
    g.setColWidth(0, StateNumberColumnWidth);
    for (int c = 1; c < g.cols(); ++c) g.setColWidth(c, columnWidth_);
  }
}

void TableEditor::Image13_Click() {
  ui_.setVisible(Control::PicRedAnk, false);
  // In data mode already, nothing but the panel is touched, so Form_Activate can call this each
  // time without moving the current cell.
  if (mode_ == TableMode::Data) return;
  ui_.setEnabled(Control::Grid1, true);
  mode_ = TableMode::Data;
  ui_.grid(Control::Grid2).setFixedRows(1);
  ui_.setVisible(Control::SSPanel3, false);
  ui_.setGridColours(Control::Grid1, kWhite, kBlack);
  ui_.setGridColours(Control::Grid2, kLightGrey, kBlack);
  ui_.setFocus(Control::Grid1);
  restoreGridCell();
  // The highlights go off last, after the focus and the cell have been moved.
  ui_.setHighlight(Control::Grid1, false);
  ui_.setHighlight(Control::Grid2, false);
}

// Drops the marked column but keeps chosenColumn_ and chosenParam_, which clearMarks would reset
// too.
void TableEditor::HL() {
  ui_.setHighlight(Control::Grid1, false);
  ui_.setHighlight(Control::Grid2, false);
  markedColumn_ = 0;
}

}  // namespace table
