// The edits of the conditions in the cells of the selection windows: what each control
// writes into ConditionMatrix and ConditionTexts, the typed bounds and dates, the
// calendar, the marks, the clearing commands and the reminders to press ВЫБРАТЬ.

#include <algorithm>

#include "model/cp1251.h"
#include "model/session.h"
#include "selection/condition_editing.h"
#include "selection/evaluation.h"
#include "selection/selection_window.h"
#include "services/key_filters.h"
#include "services/typed_values.h"
#include "services/value_format.h"

namespace selection {
namespace {

using model::Cell;

// The type is tested before the number is read, so text and empty cells count as unmarked.
bool isMarked(const Cell& c) { return c.isNumber() && !c.isEmpty() && c.asNumber() == MarkedValue; }

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): three Cyrillic letters take
// six bytes but count as 3.
std::size_t charCount(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The matrix is addressed by column first and parameter second. Null tells the caller that the
// parameter or column does not exist, and the edit is then dropped. The pointer refers into the
// matrix, so it must not be kept across a redim.
Cell* conditionCell(model::Base& b, int column, int p) {
  if (p < 1 || p > b.ParamCount || p > b.ConditionMatrix.upper2() || column > b.ConditionMatrix.upper1())
    return nullptr;
  return &b.ConditionMatrix(column, p);
}

}  // namespace

// Brings the accepted separators to one and parses with a copy of the formats that expects it,
// leaving the caller's formats unchanged. With the joiner '.', "1/2/2024" and "1-2-2024" both
// become "1.2.2024". Text the parser refuses gives no value.
std::optional<std::int32_t> typedDateDay(std::string_view typed, char joiner, const model::LocaleFormats& f) {
  std::string d(typed);
  for (char& c : d)
    if (c == ' ' || c == '.' || c == '/' || c == '-') c = joiner;
  model::LocaleFormats parse = f;
  parse.dateSeparator = joiner;
  return services::parseSystemDate(d, parse);
}

// ---- the parameter of an edit ----

int SelectionWindow::cellParamOf(int cell) const { return cellParam(s_, markedOnlyMode(), cell); }

// Cells count from 1 and the vector from 0. Null means the cell is not on the current page;
// callers then store the condition and skip the restyling.
CellModel* SelectionWindow::cellModel(int cell) {
  if (cell < 1 || static_cast<std::size_t>(cell) > v_.page.cells.size()) return nullptr;
  return &v_.page.cells[static_cast<std::size_t>(cell - 1)];
}

// Queues a cell once, however many edits touch it.
void SelectionWindow::restyle(int cell) {
  if (std::find(v_.restyled.begin(), v_.restyled.end(), cell) == v_.restyled.end()) v_.restyled.push_back(cell);
}

// ---- state lists ----

void SelectionWindow::List1_Click(int cell, const std::vector<std::pair<int, bool>>& rows) {
  // The whole event is ignored while the guard is set, so neither conditions nor flags change.
  if (listGuard_) return;
  const int p = cellParamOf(cell);
  model::Base& b = s_.base;
  int highest = 0;
  for (const auto& [state, selected] : rows) {
    // For a state list the matrix column is the state number. Rows (1, on), (2, off), (3, on)
    // write the allowed value to columns 1 and 3, empty column 2 and leave 3 in ScratchIndex; with
    // nothing selected it becomes 0.
    Cell* c = conditionCell(b, state, p);
    if (!c || state < 1) continue;
    *c = selected ? Cell::integer(StateAllowedValue) : Cell();
    if (selected) highest = state;
  }
  s_.work.ScratchIndex = static_cast<std::int16_t>(highest);
  s_.selection.SelectionRunFlag = 0;
  if (p >= 1 && p <= b.ParamCount) s_.work.CurrentColumn = static_cast<std::int16_t>(p);
  emptyLabel10();
  // The main window selects again at once, after all rows are stored.
  if (kind_ == WindowKind::Main) VIBOR();
}

void SelectionWindow::List1_GotFocus(int cell) {
  if (kind_ != WindowKind::Main) return;
  const int p = cellParamOf(cell);
  if (p >= 1 && p <= s_.base.ParamCount) s_.work.CurrentColumn = static_cast<std::int16_t>(p);
}

void SelectionWindow::List1_MouseUp(int /*cell*/) {
  if (kind_ == WindowKind::Main) s_.selection.ConditionsChanged = 1;
}

// Returns true when the key turned the page, which tells boundKeyUp to stop before it treats the
// key as an edit of the bound.
bool SelectionWindow::cellKeyUp(int /*cell*/, int key) {
  if (key == 33) {
    pageBack();
    return true;
  }
  if (key == 34) {
    pageForward();
    return true;
  }
  return false;
}

// ---- operator labels ----

void SelectionWindow::operatorLabel_Click(int cell, int label) {
  const int p = cellParamOf(cell);
  // Labels 4 and 5 belong to the low bound, the others to the high one. Labels 4 and 7 make the
  // bound strict; the rest empty the cell, so 4 followed by 5 returns the low bound to non-strict.
  // The selection is not run here.
  const bool low = label == 4 || label == 5;
  Cell* c = conditionCell(s_.base, low ? StrictLowColumn : StrictHighColumn, p);
  if (!c) return;
  const bool strict = label == 4 || label == 7;
  *c = strict ? Cell::integer(StrictValue) : Cell();
  if (CellModel* m = cellModel(cell)) {
    (low ? m->strictLow : m->strictHigh) = strict;
    restyle(cell);
  }
}

// ---- bound boxes ----

int SelectionWindow::boundKeyPress(int cell, int /*box*/, int key, const std::string& text) {
  const int p = cellParamOf(cell);
  // Keys are filtered for numeric parameters alone; for other types, or a cell without a
  // parameter, the key passes unchanged.
  if (p < 1 || p > s_.base.ParamCount || s_.base.ParamTypes(p) != model::ParamType::Number) return key;
  return services::FilterNumberKey(key, text, s_.formats);
}

// Stores the bound as it is typed. Numbers are parsed at each key, while a date stays raw text
// until acceptTypedDate turns it into a day number.
void SelectionWindow::boundKeyUp(int cell, int box, int key, const std::string& text) {
  if (kind_ == WindowKind::Main) s_.selection.ConditionsChanged = 1;
  if (cellKeyUp(cell, key)) return;
  const int p = cellParamOf(cell);
  Cell* c = conditionCell(s_.base, box == 1 ? LowBoundColumn : HighBoundColumn, p);
  if (!c) return;
  // An emptied box removes the bound; it does not store zero.
  if (text.empty()) {
    *c = Cell();
    return;
  }
  switch (s_.base.ParamTypes(p)) {
    case model::ParamType::Number:
      // Unreadable text is kept as text and shown in dark red in the main window, and a later
      // valid number turns the box black again. In other windows the last valid number stays in
      // the matrix.
      if (const auto v = services::parseSystemNumber(text, s_.formats)) {
        *c = Cell::number(*v);
        if (kind_ == WindowKind::Main) v_.boxTexts.push_back({cell, box, std::nullopt, kBlack, std::nullopt});
      } else if (kind_ == WindowKind::Main) {
        *c = Cell::text(text);
        v_.boxTexts.push_back({cell, box, std::nullopt, kDarkRed, std::nullopt});
      }
      break;
    case model::ParamType::Date: *c = Cell::text(text); break;
    default: break;
  }
}

// Opens the calendar for one box and remembers cell and box, which calendarPick later uses as its
// target. The calendar starts at the typed date, or today when the text is not a date. The old
// window shows it for any parameter, others for dates alone.
void SelectionWindow::boundClick(int cell, int box, const std::string& text) {
  const int p = cellParamOf(cell);
  s_.selection.SelectionRunFlag = 0;
  if (box == 1) emptyLabel10();
  v_.boxTexts.push_back({cell, box, std::nullopt, std::nullopt, kBrightWhite});
  CalendarState& cal = v_.calendar;
  cal.cell = cell;
  cal.box = box;
  const auto day = typedDateDay(model::trimSpaces(text), s_.formats.dateSeparator, s_.formats);
  cal.day = day ? *day : model::dayNumber(s_.now().year, s_.now().month, s_.now().day);
  const bool date = p >= 1 && p <= s_.base.ParamCount && s_.base.ParamTypes(p) == model::ParamType::Date;
  cal.visible = kind_ == WindowKind::Old ? true : date;
}

// The bound is emptied before the text is examined, so short or unreadable text leaves no bound
// rather than the former one. A readable date is stored as its day number and written back to the
// box in the short format.
void SelectionWindow::acceptTypedDate(int cell, int box, const std::string& text, bool writeSettings) {
  const int p = cellParamOf(cell);
  if (p < 1 || p > s_.base.ParamCount || s_.base.ParamTypes(p) != model::ParamType::Date) return;
  Cell* c = conditionCell(s_.base, box == 1 ? LowBoundColumn : HighBoundColumn, p);
  if (!c) return;
  *c = Cell();
  const std::string t(model::trimSpaces(text));
  // Fewer than four characters are not tried as a date; the box keeps what was typed.
  if (charCount(t) < 4) return;
  const char joiner = kind_ == WindowKind::Main ? s_.formats.dateSeparator : '.';
  const auto day = typedDateDay(t, joiner, s_.formats);
  if (!day) {
    v_.boxTexts.push_back({cell, box, std::string(), std::nullopt, std::nullopt});
    return;
  }
  *c = Cell::number(*day);
  v_.boxTexts.push_back({cell, box, services::formatShortDate(*day, s_.formats), std::nullopt, std::nullopt});
  // Reached after a successful parse alone. Parameter 2 is the one that ClsOGR_Click fills with
  // today's date.
  if (writeSettings && s_.windowOptions.SetTodayBounds == 1 && p == 2) save(1);
}

void SelectionWindow::boundLostFocus(int cell, int box, const std::string& text) {
  acceptTypedDate(cell, box, text, kind_ == WindowKind::Main);
}

// ---- the calendar ----

void SelectionWindow::calendarPick(double day, const std::string& highText) {
  // A zero cell or box means that no bound box has opened the calendar, so the pick just closes
  // it. Otherwise the day is formatted and sent through acceptTypedDate, so picked and typed dates
  // are stored in the same way.
  CalendarState& cal = v_.calendar;
  if (cal.box == 0 || cal.cell == 0) {
    cal.visible = false;
    return;
  }
  const std::string text = services::formatShortDate(day, s_.formats);
  v_.boxTexts.push_back({cal.cell, cal.box, text, std::nullopt, std::nullopt});
  acceptTypedDate(cal.cell, cal.box, text, kind_ == WindowKind::Main);
  // After a low bound is picked, the focus moves on to the high box if that is still empty.
  if (kind_ == WindowKind::Main && cal.box == 1 && highText.empty()) v_.focusBox = {cal.cell, 2};
  cal.visible = false;
}

void SelectionWindow::calendarMouseUp() {
  if (kind_ == WindowKind::Main) s_.selection.ConditionsChanged = 1;
}

void SelectionWindow::La77_Click() { v_.calendar.visible = false; }

// ---- fragments ----

void SelectionWindow::fragmentChange(int cell, const std::string& text) {
  const int p = cellParamOf(cell);
  model::Base& b = s_.base;
  if (p < 1 || p > b.ParamCount || p > b.ConditionTexts.upper()) return;
  // Empty text becomes an empty cell, so clearing the box removes the condition.
  b.ConditionTexts(p) = text.empty() ? Cell() : Cell::text(text);
  if (CellModel* m = cellModel(cell)) m->fragment = text;
}

void SelectionWindow::fragmentKeyUp(int /*cell*/) {
  if (kind_ == WindowKind::Main) s_.selection.ConditionsChanged = 1;
}

// ---- marks ----

void SelectionWindow::Label1_Click(int cell) {
  const int p = cellParamOf(cell);
  Cell* mark = conditionCell(s_.base, MarkColumn, p);
  if (!mark) return;
  // The new state comes from the stored mark and not from the label's colour.
  const bool nowMarked = !isMarked(*mark);
  *mark = Cell::integer(nowMarked ? MarkedValue : 0);
  if (CellModel* m = cellModel(cell)) {
    if (kind_ == WindowKind::Main) {
      m->nameBack = nowMarked ? kDarkRed : kLightCyan;
      m->nameFore = nowMarked ? kBrightWhite : kBlack;
    } else {
      m->nameBack = nowMarked ? kLightGreen : kLightCyan;
    }
    restyle(cell);
  }
  // The old window ends here with a new selection. Otherwise the parameter list is brought into
  // line, and FGr7_MouseUp2 writes the same mark again, selects, and refills the cells when
  // marked-only mode is on.
  if (kind_ == WindowKind::Old) {
    VIBOR();
    return;
  }
  if (static_cast<std::size_t>(p) <= v_.FGr7Selected.size()) {
    v_.FGr7Selected[static_cast<std::size_t>(p - 1)] = nowMarked;
    ++v_.FGr7Serial;
  }
  FGr7_MouseUp2(p - 1, nowMarked, s_.windowOptions.MarkedOnlyMode == 1);
}

// A click in the parameter list asks for a refill in either mode, unlike a click on a cell's
// label.
void SelectionWindow::FGr7_MouseUp(int row, bool selected) { FGr7_MouseUp2(row, selected, true); }

// Rows count from 0 and parameters from 1, so row 4 marks parameter 5. The mark must be stored
// before VIBOR and the refill.
void SelectionWindow::FGr7_MouseUp2(int row, bool selected, bool refill) {
  const int q = row + 1;
  Cell* mark = conditionCell(s_.base, MarkColumn, q);
  if (!mark) return;
  *mark = Cell::integer(selected ? MarkedValue : 0);
  if (static_cast<std::size_t>(q) <= v_.FGr7Selected.size()) v_.FGr7Selected[static_cast<std::size_t>(row)] = selected;
  VIBOR();
  if (!refill) return;
  if (s_.windowOptions.MarkedOnlyMode == 1) markedOnly();
  else allParameters(true);
}

// ---- clearing ----

void SelectionWindow::ClsOGR_Click() {
  // Clears the conditions and lifts the exclusions. The old window loses its marks too and redraws
  // through Pg; the other branch keeps the marks and ends with a new selection.
  model::Base& b = s_.base;
  if (kind_ == WindowKind::Old) {
    emptyLabel10();
    b.ConditionMatrix.redim(b.ConditionMatrix.upper1(), b.ConditionMatrix.upper2());
    for (int r = 1; r <= b.RecordCount; ++r) {
      if (r <= b.SelectionFlags.upper()) b.SelectionFlags(r) = 0;
      if (r <= b.ExclusionStatus.upper()) b.ExclusionStatus(r) = 0;
    }
    Pg();
    return;
  }
  s_.selection.ConditionsChanged = 0;
  // The matrix may cover fewer parameters than the base has. The marks are copied out first
  // because the redim empties every column, and are put back after it.
  const int params = std::min<int>(b.ParamCount, b.ConditionMatrix.upper2());
  std::vector<Cell> marks;
  for (int p = 1; p <= params; ++p) marks.push_back(b.ConditionMatrix(MarkColumn, p));
  for (int p = 0; p <= b.ConditionTexts.upper(); ++p) b.ConditionTexts(p) = Cell();
  emptyLabel10();
  b.ConditionMatrix.redim(b.ConditionMatrix.upper1(), b.ConditionMatrix.upper2());
  for (int p = 1; p <= params; ++p) b.ConditionMatrix(MarkColumn, p) = marks[static_cast<std::size_t>(p - 1)];
  // The exclusions held in memory are lifted too; those saved in the base return at its
  // next reading.
  for (int r = 1; r <= b.RecordCount; ++r) {
    // Each array is checked against its own upper bound, as it may be shorter than the record
    // count.
    if (r <= b.SelectionFlags.upper()) b.SelectionFlags(r) = 0;
    if (r <= b.ExclusionStatus.upper()) b.ExclusionStatus(r) = 0;
  }
  // With this option on, clearing leaves parameter 2 limited to the current day, both bounds being
  // today. It must follow the redim, which would erase the values, and precede the selection.
  if (s_.windowOptions.SetTodayBounds > 0 && b.ConditionMatrix.upper2() >= 2) {
    const int today = model::dayNumber(s_.now().year, s_.now().month, s_.now().day);
    b.ConditionMatrix(LowBoundColumn, 2) = Cell::number(today);
    b.ConditionMatrix(HighBoundColumn, 2) = Cell::number(today);
  }
  VIBO_Click();
}

// Removes the marks and leaves bounds, states and fragments in force; in the old window it clears
// as ClsOGR_Click does.
void SelectionWindow::OOCHIS_Click() {
  if (kind_ == WindowKind::Old) {
    ClsOGR_Click();
    return;
  }
  model::Base& b = s_.base;
  emptyLabel10();
  // The list must exist before the loop, which zeroes just the entries it finds.
  ensureCellParamList(s_);
  auto& list = s_.selection.CellParamList;
  for (int p = 1; p <= b.ParamCount; ++p) {
    if (static_cast<std::size_t>(p) <= v_.FGr7Selected.size()) v_.FGr7Selected[static_cast<std::size_t>(p - 1)] = false;
    if (Cell* m = conditionCell(b, MarkColumn, p)) *m = Cell::integer(0);
    if (static_cast<std::size_t>(p) < list.size()) list[static_cast<std::size_t>(p)] = 0;
  }
  ++v_.FGr7Serial;
  // The mode is switched off before the page is refilled and the settings are saved, so that both
  // see the new value.
  s_.windowOptions.MarkedOnlyMode = 0;
  allParameters(true);
  save(1);
}

}  // namespace selection
