/*
 * Keeps the state of both selection windows and answers their events. Handlers change the
 * session's options, conditions or CellParamList and then rebuild the view v_, whose serial
 * counters rise when a part of it is filled anew. FLOAD works out the grid from the window's size
 * and Pg paints the cells into it, so FLOAD goes first whenever the size or mode changes. The main
 * window is prepared by load, painted and shown by the first activate, and reset by unload.
 * Geometry changed by resize waits in pendingWrite_ until flushSettings, unload or another save
 * writes it.
 */
#include "selection/selection_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/clock.h"
#include "model/number_text.h"
#include "model/file_ops.h"
#include "model/session.h"
#include "model/twips.h"
#include "selection/evaluation.h"

namespace selection {
namespace {

// Int of a division: rounding down, also below zero.
int intDiv(int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); }

// The number-to-text form that puts a blank before a number that is not negative.
std::string strNumber(std::int64_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

}  // namespace

SelectionWindow::SelectionWindow(model::Session& s, WindowKind kind, SelectionFrame& frame, ControlSizes sizes)
    : s_(s), kind_(kind), frame_(frame), sizes_(sizes) {}

// The main window's mode is an option of the session; the old window's is its own member, so the
// two do not affect each other.
bool SelectionWindow::markedOnlyMode() const {
  return kind_ == WindowKind::Main ? s_.windowOptions.MarkedOnlyMode == 1 : oldMarkedOnly_;
}

int SelectionWindow::todayDay() const {
  const model::LocalDateTime now = s_.now();
  return model::dayNumber(now.year, now.month, now.day);
}

model::FormGeometry SelectionWindow::ownGeometry() const {
  const auto& g = s_.windowOptions.geometry;
  // A stored entry counts only with a positive width. Otherwise the frame's present place and size
  // stand in.
  if (const auto it = g.find(std::string(key())); it != g.end() && it->second.FormWidth > 0) return it->second;
  model::FormGeometry own;
  // Converting a double outside the range of int16_t is undefined, so each value is clamped first.
  // The position may be negative, the size may not.
  own.FormLeft = static_cast<std::int16_t>(std::clamp(frame_.Left(), -32768.0, 32767.0));
  own.FormTop = static_cast<std::int16_t>(std::clamp(frame_.Top(), -32768.0, 32767.0));
  own.FormHeight = static_cast<std::int16_t>(std::clamp(frame_.Height(), 0.0, 32767.0));
  own.FormWidth = static_cast<std::int16_t>(std::clamp(frame_.Width(), 0.0, 32767.0));
  return own;
}

void SelectionWindow::save(int takeGeometry) {
  model::SaveFormSettings(s_, key(), &frame_, takeGeometry);
  // The write has just been made, so a later flushSettings has nothing left to do.
  pendingWrite_ = false;
}

void SelectionWindow::flushSettings() {
  if (pendingWrite_) save(1);
}

// ---- loading ----

void SelectionWindow::fillParamList() {
  const model::Base& b = s_.base;
  v_.FGr7Items.clear();
  for (int p = 1; p <= b.ParamCount; ++p) v_.FGr7Items.push_back(paramListItem(b, p));
  // Starts with nothing selected; VIBOR sets the entries of the marked parameters afterwards.
  v_.FGr7Selected.assign(v_.FGr7Items.size(), false);
  ++v_.FGr7Serial;
}

void SelectionWindow::setupGrid3() {
  const model::Base& b = s_.base;
  // One pair of texts per parameter, blank until VIBO_Click fills in the count and the missing
  // number.
  v_.grid3.assign(static_cast<std::size_t>(std::max<int>(b.ParamCount, 0)), {});
  ++v_.grid3Serial;
}

void SelectionWindow::load() {
  ensureCellParamList(s_);
  model::WindowOptions& o = s_.windowOptions;
  if (kind_ == WindowKind::Main) {
    fillParamList();
    // Comes before FLOAD, which takes the cell sizes and the window geometry from the options.
    model::LoadFormSettings(s_, key(), &frame_, 1);
    // The main window stays hidden here; activate paints the cells and then shows it.
    v_.visible = false;
    v_.NextCellToCreate = 2;
    FLOAD();
    setupGrid3();
    v_.caption = std::string(kMainCaption) + s_.storage.paths.BasePath;
    return;
  }
  // The old window: twenty cells, placed once.
  v_.GridColumns = 5;
  v_.GridRows = 4;
  v_.VisibleCellCount = paintedCellCount(s_.base, kind_, kOldWindowCells);
  v_.CellArrayTop = kOldWindowCells;
  v_.NextCellToCreate = kOldWindowCells + 1;
  v_.cellPos.clear();
  // Five cells to a row: cell 7 is the second of the second row, at left 2040 and top 1800.
  for (int k = 1; k <= kOldWindowCells; ++k) v_.cellPos.push_back({((k - 1) % 5) * (2025 + 15), ((k - 1) / 5) * 1800});
  ++v_.layoutSerial;
  v_.stateListHeight = 1590;
  ++v_.listHeightSerial;
  model::LoadFormSettings(s_, key(), &frame_, 1);
  v_.startPanel = o.StartPanelOff != 1;
  v_.startPanelCheck = o.StartPanelOff == 1;
  setupGrid3();
  v_.caption = std::string(kMainCaption) + s_.storage.paths.BasePath;
  Pg();
  v_.VScroll1 = {std::max(0, s_.base.ParamCapacity - kOldWindowCells), 1, 1, 0, true};
  // Goes through the change handler so that the bar's value also reaches CellParamList(0), and the
  // cells are painted from that offset.
  VScroll1_Change(v_.VScroll1.value);
  v_.visible = true;
}

// ---- the grid ----

void SelectionWindow::FLOAD() {
  model::WindowOptions& o = s_.windowOptions;
  // The defaults are written back into the options. They also keep the divisions below from a zero
  // divisor.
  if (o.CellWidth < 1) o.CellWidth = kDefaultCellWidth;
  if (o.CellHeight < 1) o.CellHeight = kDefaultCellHeight;
  const model::FormGeometry g = ownGeometry();
  // A form 12000 wide with cells of 2000 gives (12000 - 1800) / 2000 = 5.1, so 5 columns.
  int cols = intDiv(g.FormWidth - 1800, o.CellWidth);
  int rows = intDiv(g.FormHeight - 1000, o.CellHeight);
  // The boxes show the computed numbers, taken before the fallback: a window too small for one
  // cell can show 0 while the grid uses 7 columns or 4 rows.
  v_.TCol = std::to_string(cols);
  v_.TRow = std::to_string(rows);
  if (cols < 1) cols = 7;
  if (rows < 1) rows = 4;
  v_.GridColumns = cols;
  v_.GridRows = rows;
  v_.cellWidth = o.CellWidth;
  v_.cellHeight = o.CellHeight;
  v_.around.VScroll1Top = static_cast<int>(frame_.Height()) - sizes_.VScroll1Height - 2000;

  const int capacity = std::max<int>(s_.base.ParamCapacity, 0);
  const long long cells = static_cast<long long>(cols) * rows;
  // Controls exist for the cells a painting can use, never more than the base has parameters.
  v_.CellArrayTop = static_cast<int>(std::min<long long>(cells + 2, std::max(capacity, 1)));
  // A grid of 7 by 4 over 20 parameters shows 20 cells, not 28.
  v_.VisibleCellCount = static_cast<int>(std::min<long long>(cells, capacity));
  // A size of 2 or less leaves the list font alone. The serial rises only when the size differs,
  // so a mere relayout does not ask for the font again.
  if (o.ListFontSize > 2) {
    o.ListFontSize = static_cast<std::int16_t>(std::clamp<int>(o.ListFontSize, kMinListFont, kMaxListFont));
    if (v_.listFontSize != o.ListFontSize) {
      v_.listFontSize = o.ListFontSize;
      ++v_.listFontSerial;
    }
  }
  if (v_.NextCellToCreate <= v_.CellArrayTop) v_.NextCellToCreate = v_.CellArrayTop + 1;
  // The largest offset still fills the last page: with 100 parameters and 28 cells it is 72, and
  // the cells show 73 to 100.
  const int max = std::max(0, capacity - v_.VisibleCellCount);
  v_.VScroll1.max = v_.GScroll1.max = max;
  v_.VScroll1.smallChange = v_.GScroll1.smallChange = cols;
  v_.GScroll1.largeChange = std::max(1, v_.VisibleCellCount);
  // A larger grid shortens the range, so the old values are pulled back into it.
  v_.VScroll1.value = std::min(v_.VScroll1.value, max);
  v_.GScroll1.value = std::min(v_.GScroll1.value, max);
  v_.cellPos.clear();
  for (int k = 1; k <= v_.VisibleCellCount; ++k) {
    // Cells run row by row: with 5 columns cell 7 has c = 1 and r = 1. Rows stand 200 closer than
    // the cell height, columns 50 further apart than the width.
    const int c = (k - 1) % cols, r = (k - 1) / cols;
    v_.cellPos.push_back({200 + c * (o.CellWidth + 50), 200 + r * (o.CellHeight - 200)});
  }
  ++v_.layoutSerial;
}

void SelectionWindow::Pg() {
  CellDisplay d;
  d.kind = kind_;
  d.markedOnly = markedOnlyMode();
  d.columns = v_.GridColumns;
  d.windowHeight = static_cast<int>(frame_.Height());
  // The old window keeps no separate flag for its box: a list height of 1390, set by
  // SSCheck1_MouseUp, means that it is ticked.
  d.oldShowMissing = v_.stateListHeight == 1390;
  const int grid = kind_ == WindowKind::Main ? v_.GridColumns * v_.GridRows : kOldWindowCells;
  v_.page = paintCells(s_, d, grid, markedCount_);
  // The count is carried from one painting to the next, because paintCells can only find it when a
  // zero follows the marked parameters on the page.
  markedCount_ = v_.page.markedCount;
  if (kind_ == WindowKind::Main) v_.VScroll1.visible = v_.page.vscrollVisible;
  v_.cleared = false;
  ++v_.paintSerial;
}

void SelectionWindow::cle() {
  // Drops the models until the next Pg, which resets the cleared flag.
  v_.page.cells.clear();
  v_.cleared = true;
  ++v_.paintSerial;
}

void SelectionWindow::hhh() {
  // The height follows ShowCounts in the main window only. The old window's height is set by its
  // own box and must stay, since Pg reads the box from it.
  if (kind_ == WindowKind::Main) v_.stateListHeight = s_.windowOptions.ShowCounts > 0 ? 1390 : 1590;
  ++v_.listHeightSerial;
}

void SelectionWindow::VIBOR() {
  // Rebuilds CellParamList for both windows; only the main one also selects items in its parameter
  // list.
  const std::vector<int> marked = rebuildMarkedList(s_);
  if (kind_ != WindowKind::Main) return;
  for (int p : marked)
    if (p >= 1 && static_cast<std::size_t>(p) <= v_.FGr7Selected.size())
      v_.FGr7Selected[static_cast<std::size_t>(p - 1)] = true;
  ++v_.FGr7Serial;
}

void SelectionWindow::kluh() { s_.dialogs().message(std::string(kPressSelect)); }

// ---- resizing, activation, leaving ----

void SelectionWindow::placeAround() {
  const int W = static_cast<int>(frame_.Width());
  const int H = static_cast<int>(frame_.Height());
  const int B = H - 1500;
  // The places hang on one another, from VIBO to Label10, SSCheck1, GScroll1 and then the two
  // captions, so the order of assignment matters. A width of 15000 puts VIBO at 10000, Label10 at
  // 6500 and SSCheck1 at 6600.
  AroundGrid& a = v_.around;
  a.ImN = {-1, B};
  a.VIBOiskl = {-1, B};
  a.Image7 = {W - 800, B};
  a.LVIDE = {-1, B + 150};
  a.texKach = {-1, B - 200};
  a.VIBO = {W - 5000, B - 150};
  a.Label10 = {a.VIBO.left - 3500, a.VIBO.top};
  a.SSCheck1 = {a.Label10.left + 100, a.Label10.top + 350};
  a.CNo = {a.Label10.left + 2800, a.Label10.top + 350};
  a.GScroll1 = {a.SSCheck1.left - sizes_.GScroll1Width - 400, B};
  // "All param-s" and "Selected param-s" stand 150 twips further left than designed, where
  // the second caption has its whole width at its font.
  a.ComALL = {a.GScroll1.left - 2350, B};
  a.Labvib = {a.GScroll1.left - 1350, B};
  a.ClsOGR = {W - 3000, B};
  a.OOCHIS = {W - 2000, H - 1500};
  // Starts right of the last column, so FLOAD must have set GridColumns and the cell width before.
  a.FGr7 = {(s_.windowOptions.CellWidth + 50) * v_.GridColumns + 300, 200};
  // In a window narrower than the grid the difference is negative; the absolute value keeps the
  // width from going below zero.
  a.FGr7Width = std::abs(W - a.FGr7.left - 400);
  a.FGr7Height = std::abs(H - 1850);
  a.INFORMi = {W - sizes_.INFORMiWidth - 300, H - sizes_.INFORMiHeight - 1700};
  v_.FGr7Height = a.FGr7Height;
}

void SelectionWindow::resize() {
  model::WindowOptions& o = s_.windowOptions;
  // A minimized frame is passed over, so its size does not reach the stored geometry.
  if (frame_.minimized()) return;
  if (kind_ == WindowKind::Old && frame_.maximized()) return;
  if (frame_.Width() > model::kMaxTwips) frame_.setWidth(model::kMaxTwips);
  if (kind_ == WindowKind::Old) {
    v_.background = frame_.backgroundExists();
    return;
  }
  v_.around.PicNastrTop = static_cast<int>(frame_.Height()) - 6000;
  if (o.ResizeSuspended == 1) return;
  // With a settings file present, resizes before the first activation leave the stored geometry
  // and the grid alone. Without a file there is nothing to keep, and the frame's size is taken at
  // once.
  const bool fileMissing = !model::fileExists(model::formSettingsPath(s_, key()));
  if (fileMissing || activated_ == 1) {
    cle();
    // The file follows the window once the resize settles (flushSettings); the layout
    // already takes the window's new size.
    model::FormGeometry g;
    // A left edge beyond the screen's left side is stored as 1.
    g.FormLeft = frame_.Left() < 0 ? std::int16_t{1} : static_cast<std::int16_t>(std::lround(frame_.Left()));
    g.FormTop = static_cast<std::int16_t>(std::lround(frame_.Top()));
    g.FormHeight = static_cast<std::int16_t>(std::lround(frame_.Height()));
    g.FormWidth = static_cast<std::int16_t>(std::lround(frame_.Width()));
    // Must be stored before FLOAD, which reads this entry through ownGeometry to count columns and
    // rows.
    o.geometry[std::string(key())] = g;
    pendingWrite_ = true;
    FLOAD();
    Pg();
  }
  v_.background = frame_.backgroundExists() && o.ShowBackground == 1;
  hhh();
  placeAround();
  if (activated_ == 1) v_.visible = true;
}

void SelectionWindow::setTodayBoundsIfEmpty() {
  model::Base& b = s_.base;
  // The second index is the parameter, so this touches the bounds of parameter 2 only, and only
  // when the matrix reaches that far.
  if (b.ConditionMatrix.upper2() < 2 || b.ConditionMatrix.upper1() < HighBoundColumn) return;
  const int today = todayDay();
  for (int c : {LowBoundColumn, HighBoundColumn}) {
    model::Cell& cell = b.ConditionMatrix(c, 2);
    // A number below 1 counts as no bound. A bound held as text, or a day already set, is kept.
    if (cell.isEmpty() || (cell.isNumber() && cell.asNumber() < 1)) cell = model::Cell::number(today);
  }
}

void SelectionWindow::activate() {
  if (kind_ == WindowKind::Old) {
    v_.focusVIBO = true;
    return;
  }
  // The set-up below runs once; later activations change nothing until unload resets the flag.
  if (activated_ == 1) return;
  if (s_.windowOptions.SetTodayBounds > 0) setTodayBoundsIfEmpty();
  // Comes before either branch, because markedOnly paints straight from the list rebuilt here.
  VIBOR();
  if (s_.windowOptions.MarkedOnlyMode == 1) {
    markedOnly();
  } else {
    FLOAD();
    ensureCellParamList(s_);
    // Offset 0 makes cell 1 show parameter 1, wherever the last session of the window had
    // scrolled.
    s_.selection.CellParamList[0] = 0;
    Pg();
  }
  activated_ = 1;
  v_.visible = true;
}

void SelectionWindow::warnIfChanged() {
  if (s_.selection.ConditionsChanged != 1) return;
  // Cleared first: the focus change of the box itself must not warn again.
  s_.selection.ConditionsChanged = 0;
  s_.dialogs().message(std::string(kNotRunWarning));
}

void SelectionWindow::deactivate() {
  // Leaving the window for another (a command of the main window, the card) is never
  // stopped by a message: the reminder waits in the window's own count label.
  if (kind_ != WindowKind::Main || s_.selection.ConditionsChanged != 1) return;
  // With the flag cleared, unload does not repeat the reminder in a message box.
  s_.selection.ConditionsChanged = 0;
  v_.Label10 = std::string(kNotRunWarning);
}

void SelectionWindow::unload() {
  if (kind_ != WindowKind::Main) return;
  const model::FormGeometry own = ownGeometry();
  // The frame has fractions while the stored values are whole twips, so both sides are compared as
  // rounded numbers.
  const bool moved = static_cast<int>(std::lround(frame_.Left())) != own.FormLeft ||
                     static_cast<int>(std::lround(frame_.Top())) != own.FormTop ||
                     static_cast<int>(std::lround(frame_.Height())) != own.FormHeight ||
                     static_cast<int>(std::lround(frame_.Width())) != own.FormWidth;
  if (moved || pendingWrite_) save(1);
  // Lets the next activate set the window up again.
  activated_ = 0;
  warnIfChanged();
}

// ---- ВЫБРАТЬ ----

void SelectionWindow::VIBO_Click() {
  // The run is about to apply the conditions, so no reminder is due on leaving the window.
  if (kind_ == WindowKind::Main) s_.selection.ConditionsChanged = 0;
  v_.Label10.clear();
  v_.busy = true;
  runSelectionCommand(s_);
  v_.busy = false;
  // Painted after the run, so that the captions and state rows take the new counts and sums.
  Pg();
  const model::Base& b = s_.base;
  const std::int32_t n = b.SelectionList(0);
  v_.Label10 = (kind_ == WindowKind::Main ? "в выборке n = " : "в выборке опытов:  ") + strNumber(n);
  // Emptied first, so a parameter beyond the width of SelectionCounts shows blanks and not the
  // last run's numbers.
  v_.grid3.assign(static_cast<std::size_t>(std::max<int>(b.ParamCount, 0)), {});
  for (int p = 1; p <= b.ParamCount && p <= b.SelectionCounts.upper2(); ++p) {
    const model::Cell& c = b.SelectionCounts(0, p);
    auto& row = v_.grid3[static_cast<std::size_t>(p - 1)];
    if (!c.isEmpty()) row.first = model::formatDisplayNumber(c.asNumber(), '.');
    // With 120 records and a count of 113 the row gets "113" and "7". Nothing missing leaves the
    // second text blank.
    const std::int64_t missing = n - static_cast<std::int64_t>(c.asNumber());
    if (missing != 0) row.second = std::to_string(missing);
  }
  ++v_.grid3Serial;
}

// ---- modes, scrolling, paging ----

void SelectionWindow::afterModeChange(int fgr7HeightCut) {
  FLOAD();
  Pg();
  // A window 9000 high with a cut of 1900 gives a list of 7100; with the list's top at 200, OOCHIS
  // moves to 7400.
  v_.FGr7Height = static_cast<int>(frame_.Height()) - fgr7HeightCut;
  v_.OOCHISTop = v_.around.FGr7.top + v_.FGr7Height + 100;
}

void SelectionWindow::allParameters(bool fromMenu) {
  if (kind_ == WindowKind::Old) {
    oldMarkedOnly_ = false;
    Pg();
    v_.VScroll1.visible = true;
    return;
  }
  s_.windowOptions.MarkedOnlyMode = 0;
  // Saved after the mode is set, so the file holds the new mode.
  save(1);
  afterModeChange(sizes_.VScroll1Height + (fromMenu ? 2500 : 2800));
}

void SelectionWindow::markedOnly() {
  if (kind_ == WindowKind::Old) {
    oldMarkedOnly_ = true;
    Pg();
    v_.VScroll1.visible = false;
    return;
  }
  // The marked list is used as it stands; activate runs VIBOR beforehand to bring it up to date.
  s_.windowOptions.MarkedOnlyMode = 1;
  save(1);
  afterModeChange(1900);
}

void SelectionWindow::VScroll1_Change(int value) {
  ensureCellParamList(s_);
  v_.VScroll1.value = value;
  // The offset is what paintCells reads, so it has to be stored before Pg: a value of 20 makes
  // cell 1 show parameter 21.
  s_.selection.CellParamList[0] = static_cast<std::int16_t>(value);
  Pg();
  // The second bar is set directly and not through GScroll1_Change, which would call back into
  // this handler.
  if (kind_ == WindowKind::Main) v_.GScroll1.value = value;
}

void SelectionWindow::GScroll1_Change(int value) {
  if (scrollBarFocused_) return;
  v_.GScroll1.value = value;
  // Moving this bar in marked-only mode returns to all parameters and starts from the top.
  // allParameters has set the mode to 0, so the nested call takes the path below and ends there.
  if (s_.windowOptions.MarkedOnlyMode == 1) {
    allParameters(true);
    GScroll1_Change(0);
    return;
  }
  VScroll1_Change(value);
}

void SelectionWindow::pageBack() {
  ensureCellParamList(s_);
  auto& offset = s_.selection.CellParamList[0];
  // The step is one parameter, and the offset does not go below 0.
  if (offset <= 0) return;
  --offset;
  Pg();
}

void SelectionWindow::pageForward() {
  ensureCellParamList(s_);
  auto& offset = s_.selection.CellParamList[0];
  if (s_.base.ParamCount / 10.0 - 1 < offset) return;
  ++offset;
  Pg();
}

// ---- display switches and the settings panel ----

void SelectionWindow::SSCheck1_MouseUp(int value) {
  if (kind_ == WindowKind::Old) {
    v_.stateListHeight = value ? 1390 : 1590;
    ++v_.listHeightSerial;
    // Runs the whole selection again. The Pg inside it reads the height set above as the state of
    // the box.
    VIBO_Click();
    return;
  }
  s_.windowOptions.ShowCounts = static_cast<std::int16_t>(value);
  Pg();
  save(0);
}

void SelectionWindow::CNo_Click(int value) {
  s_.windowOptions.ShowStateNumbers = static_cast<std::int16_t>(value);
  Pg();
  save(1);
}

void SelectionWindow::ImN_Click() {
  const model::WindowOptions& o = s_.windowOptions;
  v_.ChFon = o.ShowBackground != 0;
  v_.ChTekDate = o.SetTodayBounds != 0;
  // Eleven boxes, 0 to 10. Where StatisticsSwitches is shorter, the remaining boxes stay off.
  v_.Chek.assign(11, 0);
  const auto& sw = s_.base.StatisticsSwitches;
  for (int k = 0; k <= 10 && k <= sw.upper(); ++k) v_.Chek[static_cast<std::size_t>(k)] = sw(k).asNumber() != 0;
  // The boxes are filled before the panel is toggled, so it opens with the present settings.
  v_.settingsPanel = !v_.settingsPanel;
}

void SelectionWindow::NASTR_2x2_Click() { v_.settingsPanel = !v_.settingsPanel; }
void SelectionWindow::Izak3_Click() { v_.settingsPanel = false; }

// Unlike Izak3_Click, this way of closing the panel also writes the settings.
void SelectionWindow::NNEsc_Click() {
  v_.settingsPanel = false;
  save(1);
}

void SelectionWindow::cellSizeStep(std::int16_t& size, int fallback, int low, int high, int sign) {
  // The size is a reference into the options, so resize and FLOAD see the new value at once. An
  // unset size starts from the fallback: a step up from 0 gives fallback + 50, kept between low
  // and high.
  const int current = size < 1 ? fallback : size;
  size = static_cast<std::int16_t>(std::clamp(current + 50 * sign, low, high));
  resize();
  // Saves the new size and repaints, which also ends marked-only mode.
  allParameters(true);
}

void SelectionWindow::cellWidthStep(int sign) {
  cellSizeStep(s_.windowOptions.CellWidth, kDefaultCellWidth, kMinCellWidth, kMaxCellWidth, sign);
}

void SelectionWindow::cellHeightStep(int sign) {
  cellSizeStep(s_.windowOptions.CellHeight, kDefaultCellHeight, kMinCellHeight, kMaxCellHeight, sign);
}

void SelectionWindow::Mw12_Click(int i) {
  model::WindowOptions& o = s_.windowOptions;
  int current = o.ListFontSize;
  // No size has been chosen yet, so the step starts from the font size the list was designed with.
  if (current <= 1) current = frame_.listDesignFontSize();
  // Button 0 enlarges the font by one, any other index reduces it.
  o.ListFontSize = static_cast<std::int16_t>(std::clamp(current + (i == 0 ? 1 : -1), kMinListFont, kMaxListFont));
  v_.listFontSize = o.ListFontSize;
  ++v_.listFontSerial;
  save(1);
  allParameters(true);
}

void SelectionWindow::ChFon_MouseUp(int value) {
  s_.windowOptions.ShowBackground = static_cast<std::int16_t>(value);
  v_.background = value != 0 && frame_.backgroundExists();
  // Recomputes the background from the option, so the option has to be stored first.
  resize();
  save(1);
}

void SelectionWindow::gridBoxKeyUp(bool columns, const std::string& text) {
  // Unreadable text counts as 0, and the clamp keeps the cast to int in range. The number is only
  // stored here: the next Pg uses it, and the next FLOAD replaces it with one worked out from the
  // window's size.
  const double v = model::parseNumberPointOrComma(text).value_or(0);
  const int n = static_cast<int>(std::nearbyint(std::clamp(v, -1e6, 1e6)));
  (columns ? v_.GridColumns : v_.GridRows) = n;
}

void SelectionWindow::statisticsSwitch(int element, int value) {
  auto& sw = s_.base.StatisticsSwitches;
  // An older or shorter array is widened to 0..10 before the write, keeping its values. An element
  // outside that range is ignored.
  if (sw.upper() < 10) sw.redimPreserve(10);
  if (element < 0 || element > 10) return;
  sw(element) = model::Cell::integer(value);
}

bool SelectionWindow::VVibor_Click() {
  // Exactly 10000 records are still allowed; the caller goes on only when the result is true.
  if (s_.base.SelectionList(0) > 10000) {
    s_.dialogs().message(std::string(kTooManyForList));
    return false;
  }
  return true;
}

void SelectionWindow::L_OK_Click() { v_.startPanel = false; }

void SelectionWindow::VIB2pook_MouseUp(int value) {
  // Applies to the next load of the old window. The panel now on screen stays until L_OK_Click
  // closes it.
  s_.windowOptions.StartPanelOff = static_cast<std::int16_t>(value);
  v_.startPanelCheck = value != 0;
  save(1);
}

}  // namespace selection
