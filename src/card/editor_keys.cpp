// The keys of the value editor's box: moves between positions and records, Delete, Escape,
// the filters of each type, taking the typed value; dates with the calendar; long texts.
#include <cmath>

#include "card/value_editor.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/key_filters.h"
#include "services/typed_values.h"
#include "services/value_format.h"

namespace card {
namespace {

// Short texts move at once on Enter, Down and Up; a longer one keeps the caret inside.
constexpr int kShortText = 80;
// A text longer than this opens with the caret at its start.
constexpr int kLongText = 1000;
constexpr int kDefaultClearLimit = 30;
// The calendar panel R_DATE.
constexpr int kCalendarWidth = 3405;
constexpr int kCalendarHeight = 4365;

bool isQuality(int t) { return t == model::ParamType::Quality || t == model::ParamType::DynamicQuality; }
bool isNumber(int t) { return t == model::ParamType::Number || t == model::ParamType::DynamicNumber; }
bool isDate(int t) { return t == model::ParamType::Date || t == model::ParamType::DynamicDate; }

}  // namespace

// ---- dates ----

std::optional<std::int32_t> readTypedDate(const std::string& text, const model::LocaleFormats& formats,
                                          int currentYear) {
  // Day, month and year as groups of digits between separators or blanks, in the locale's
  // order; day and month alone are of the current year.
  std::vector<int> parts;
  std::string digits;
  const auto flush = [&] {
    if (digits.empty()) return true;
    if (digits.size() > 4) return false;
    parts.push_back(std::stoi(digits));
    digits.clear();
    return true;
  };
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') {
      digits += ch;
    } else if (ch == formats.dateSeparator || ch == ' ' || ch == '.' || ch == '/' || ch == '-') {
      if (!flush()) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!flush()) return std::nullopt;
  if (parts.size() == 3) return services::dateOfFields(parts[0], parts[1], parts[2], formats.dateOrder);
  if (parts.size() != 2) return std::nullopt;
  const bool monthFirst = formats.dateOrder != model::DateOrder::DayMonthYear;
  return services::calendarDate(currentYear, monthFirst ? parts[0] : parts[1], monthFirst ? parts[1] : parts[0]);
}

void ValueEditorController::prepareDate() {
  const model::Cell& edit = editCell();
  const auto day = edit.isEmpty() ? std::nullopt : services::numericValue(edit, s_.formats);
  const model::LocalDateTime now = s_.now();
  if (day) {
    setBox(services::formatShortDate(*day, s_.formats), 0);
    m_.calendarDay = static_cast<std::int32_t>(std::floor(*day));
  } else {
    setBox("", 0);
    m_.calendarDay = model::dayNumber(now.year, now.month, now.day);
  }
  setBoxCaretEnd();
  m_.states.shown = false;
  m_.calendarShown = false;
  Tex2_lab2_AKTIV();
  m_.box = TwipsRect{0, 0, m_.window.width, m_.window.height};
  // The calendar opens beside the card at the height of the date, as a state list does, so
  // that it hides none of the values below the date.
  const TwipsRect card = views_.cardRect();
  TwipsRect calendar{card.left + card.width, m_.window.top - 200, kCalendarWidth, kCalendarHeight};
  if (calendar.top + calendar.height > card.top + card.height) calendar.top = card.top + card.height - calendar.height;
  if (calendar.top < 0) calendar.top = 0;
  m_.calendarRect = calendar;
  m_.calendarShown = true;
}

void ValueEditorController::MENU_Date0() {
  auto& card = s_.cardState;
  card.PageSwitchLock = 1;
  const model::LocalDateTime now = s_.now();
  m_.calendarDay = model::dayNumber(now.year, now.month, now.day);
  card.PageSwitchLock = 0;
  render();
}

void ValueEditorController::MV_DateClick(std::int32_t day) {
  m_.calendarDay = day;
  setBox(services::formatShortDate(day, s_.formats), 0);
  setBoxCaretEnd();
  editCell() = model::Cell::number(static_cast<float>(day));
  SkipNextFocusRebuild = 1;
  s_.work.CardEditState = 2;
  render();
  giveBoxFocus();
}

// ---- key down ----

void ValueEditorController::moveToPosition(int position) {
  if (!azap_UX()) return;
  s_.work.CardPosition = static_cast<std::int16_t>(position);
  NEW_ZNACH();
}

void ValueEditorController::commitInPlace() {
  // The last key's release may not have come yet: the box's text is what is stored.
  takeTypedValue();
  if (s_.work.CardEditState == 2) commit();
}

bool ValueEditorController::Text2_KeyDown(int keyCode, int shift) {
  bool handled = false;
  auto& w = s_.work;
  auto& card = s_.cardState;
  const int t = type();
  const int length = model::charCount(m_.text.text);
  const int caret = m_.text.caret;
  const int count = s_.serviceState.PagePositionCount;
  const bool keyModeRecords = s_.baseSettings.EditorKeyMode == 1;
  switch (keyCode) {
    case key::F3:
      if (t == model::ParamType::Text) ToggleTextExpansion();
      break;
    case key::Enter:
    case key::Down:
      if (card.TextExpanded == 1) break;
      if (caret >= length || length < kShortText) {
        if (w.CardPosition < count) {
          moveToPosition(w.CardPosition + 1);
          handled = true;
        } else if (keyCode == key::Enter) {
          // Enter on the last value of a page stores it where it is; it types no line.
          commitInPlace();
          handled = true;
        }
      }
      break;
    case key::Tab:
      // Tab goes on to the next value (Shift+Tab back), storing the one left; it never
      // types a tab into the value.
      handled = true;
      if ((shift & 1) != 0) {
        if (w.CardPosition > 1) moveToPosition(w.CardPosition - 1);
        else commitInPlace();
      } else if (w.CardPosition < count) {
        moveToPosition(w.CardPosition + 1);
      } else {
        commitInPlace();
      }
      break;
    case key::Up:
      if (length < kShortText) {
        if (w.CardPosition > 1) moveToPosition(w.CardPosition - 1);
      } else {
        if (w.CardPosition > 1 && caret == 0) moveToPosition(w.CardPosition - 1);
        if (w.CardPosition > 1 && m_.text.caret < kShortText) m_.text.caret = 0;
      }
      break;
    case key::Left:
      if (card.CaretEditMode == 1) break;
      if (!keyModeRecords) {
        if (pageKind() >= 2 && caret == 0) previousSlot();
        break;
      }
      if (card_.scrollValue() > 1) {
        if (w.CardEditState == 2 && commit() == CommitOutcome::Failed) break;
        moveRecord(card_.scrollValue() - 1);
      }
      break;
    case key::Right:
      if (card.CaretEditMode == 1) break;
      if (!keyModeRecords) {
        if (pageKind() >= 2 && caret >= length) nextSlot();
        break;
      }
      if (w.CardEditState == 2 && commit() == CommitOutcome::Failed) break;
      if (!(s_.programSettings.NoNewRecords == 1 && card_.bufferRecord() == s_.base.RecordCount))
        moveRecord(card_.scrollValue() + 1);
      break;
    case key::PageDown:
    case key::PageUp: {
      // The next or the previous record, the value typed stored first; the editor follows
      // onto the same value there. PageDown stops at the last record.
      const bool down = keyCode == key::PageDown;
      const std::int32_t shown = card_.bufferRecord();
      if (down ? shown >= s_.base.RecordCount : shown <= 1) break;
      takeTypedValue();
      if (w.CardEditState == 2 && commit() == CommitOutcome::Failed) break;
      moveRecord(card_.scrollValue() + (down ? 1 : -1));
      if (m_.shown) giveBoxFocus();
      handled = true;
      break;
    }
    case key::Space:
      if (t == model::ParamType::Quality) setBox(std::string(model::trimSpaces(m_.text.text)), m_.text.caret);
      break;
    case key::Delete: deleteKey(); break;
    default:
      if (keyCode >= key::F5 && keyCode <= key::F10) {
        neighbours_->ShowRecordGallery(w.CurrentRecord, w.CurrentColumn);
        hideEditor();
        m_.paragraphs.shown = false;
        m_.card.editFrame.reset();
      }
      break;
  }
  render();
  return handled;
}

// ---- the dated slots of the charts page ----

void ValueEditorController::previousSlot() {
  if (!azap_UX()) return;
  dynamics::ChartsPage& table = card_.charts();
  // The first dated column is the table's column 2.
  if (table.tableCol() <= 2) return;
  table.setTableCol(table.tableCol() - 1);
  s_.cardState.DynamicSlot = static_cast<std::int16_t>(s_.cardState.DynamicSlot - 1);
  NEW_ZNACH();
}

void ValueEditorController::nextSlot() {
  if (!azap_UX()) return;
  const auto& b = s_.base;
  auto& card = s_.cardState;
  dynamics::ChartsPage& table = card_.charts();
  // Only a dated slot leads on: the slot after it is the next one, or the new one.
  const int jd =
      b.PagePositionColumns.inBounds(1) ? static_cast<int>(std::nearbyint(b.PagePositionColumns(1).asNumber())) : -1;
  if (!b.DisplayBuffer.inBounds(jd, card.DynamicSlot) || b.DisplayBuffer(jd, card.DynamicSlot).isEmpty()) return;
  // The table grows by a column when the next slot has none yet.
  if (table.tableCol() + 1 >= table.tableColumns()) table.setTableColumns(table.tableColumns() + 1);
  table.setTableCol(table.tableCol() + 1);
  card.DynamicSlot = static_cast<std::int16_t>(card.DynamicSlot + 1);
  NEW_ZNACH();
}

void ValueEditorController::moveRecord(int scrollValue) {
  dynamics::ChartsPage& table = card_.charts();
  const bool charts = pageKind() == 2;
  const int col = table.tableCol();
  card_.setScrollValue(scrollValue);
  if (!onRecordShown()) return;
  if (charts) {
    // The record shown fills the table anew, which leaves its current cell in the name
    // column: the editor stays on the slot it was on, as far as the record has it.
    table.setTableCol(std::min(col, table.tableColumns() - 1));
    if (table.tableCol() < 2) return;
    s_.cardState.DynamicSlot = static_cast<std::int16_t>(table.tableCol() - 1);
  }
  NEW_ZNACH();
  showEditor();
}

void ValueEditorController::deleteKey() {
  auto& card = s_.cardState;
  card.TypedPrefix.clear();
  const int t = type();
  const int limit = s_.baseSettings.TextClearLimit > 0 ? s_.baseSettings.TextClearLimit : kDefaultClearLimit;
  // A long static text loses one character, as the box does by itself.
  if (t == model::ParamType::Text && model::charCount(m_.text.text) > limit) return;
  editCell() = model::Cell();
  setBox("", 0);
  if (t == model::ParamType::Quality) LLLL(0);
  if (isDate(t)) MENU_Date0();
  s_.work.CardEditState = 2;
  commit();
}

// ---- key press ----

int ValueEditorController::Text2_KeyPress(int c) {
  auto& card = s_.cardState;
  auto& w = s_.work;
  if (c == key::Enter) return c;
  card.TypedPrefix += model::ansiChar(c);
  if (c == key::Escape) {
    // The value shown comes back: into the buffer, the box, the card's label and the list.
    editCell() = shownCell();
    setBox(boxTextOf(shownCell()), model::charCount(boxTextOf(shownCell())));
    const std::string shown = services::formatValueText(s_, shownCell(), param());
    if (onCardPage()) card_.showValueLabel(w.CardPosition, shown);
    else if (pageKind() == 2) card_.showEditedValue(shown);
    if (isQuality(type())) LLLL(static_cast<int>(std::nearbyint(shownCell().asNumber())));
    w.CardEditState = 0;
    card_.editSettled();
    render();
    return 0;
  }
  const int t = type();
  if (isQuality(t)) {
    if (c >= '0' && c <= '9') {
      // A digit chooses a state by its number.
      const int n = s_.base.StateCounts(param());
      const int d = c - '0';
      std::string joined = m_.text.text + static_cast<char>(c);
      long long m = 0;
      for (const char ch : joined) {
        if (ch < '0' || ch > '9') break;
        m = m * 10 + (ch - '0');
        if (m > 100000) break;
      }
      if (m > n || m <= 0) {
        if (d > n || d < 1) return 0;
        m = d;
      }
      const int state = static_cast<int>(m);
      const int link = linkOf(param(), state);
      if (link > 0 && s_.baseSettings.PriceMode > 0 && automaticEntry() && paymentType() < 1) {
        s_.dialogs().message("Предварительно З А Д А Й Т Е  ВИД ОПЛАТЫ");
        return 0;
      }
      setBox(std::to_string(state), model::charCount(std::to_string(state)));
      editCell() = model::Cell::number(state);
      showStateText(state);
      LLLL(state);
      RrMenu(state);
      render();
      return 0;
    }
    if (s_.baseSettings.PriceMode > 0) {
      vibOPL();
      return c;
    }
    chooseStateByLetters(c);
    return 0;
  }
  if (isNumber(t)) return services::FilterNumberKey(c, m_.text.text, s_.formats);
  if (t == model::ParamType::Text || t == model::ParamType::DynamicText) {
    if (c == '"') return services::AlternateQuote(s_.serviceState);
    return c;
  }
  if (isDate(t)) {
    if (c == key::Backspace || (c >= '0' && c <= '9')) return c;
    return static_cast<unsigned char>(s_.formats.dateSeparator);
  }
  return c;
}

// ---- key up ----

void ValueEditorController::Text2_KeyUp(int keyCode, int) {
  const int t = type();
  switch (keyCode) {
    case key::Escape:
    case key::PageUp:
    case key::PageDown:
      if (param() == 0 && s_.baseSettings.EditorKeyMode == 0)
        m_.text.caret = std::min(1, model::charCount(m_.text.text));
      break;
    case key::Left:
    case key::Right:
      if (s_.baseSettings.EditorKeyMode == 1) setBoxCaretEnd();
      break;
    case key::Up:
    case key::Down:
      if (isQuality(t) || isNumber(t) || isDate(t)) {
        m_.text.caret = 0;
        m_.text.selLength = model::charCount(m_.text.text);
      } else if (CaretPlacementPending == 1) {
        CaretPlacementPending = 0;
        if (model::charCount(model::cellText(editCell())) > kLongText) m_.text.caret = 0;
        else setBoxCaretEnd();
      }
      break;
    default: takeTypedValue(); break;
  }
  render();
}

void ValueEditorController::takeTypedValue() {
  auto& b = s_.base;
  const int p = param();
  if (p < 0 || !b.EditBuffer.inBounds(p)) return;
  s_.work.CardEditState = 2;
  m_.card.controlText = m_.text.text;
  const std::string_view trimmed = model::trimSpaces(m_.text.text);
  if (trimmed.empty()) {
    editCell() = model::Cell();
    return;
  }
  const int t = type();
  if (isQuality(t)) return;
  if (isNumber(t)) {
    if (const auto v = model::parseNumber(m_.text.text, s_.formats.decimalSeparator))
      editCell() = model::Cell::number(*v);
    return;
  }
  if (isDate(t)) {
    if (const auto day = readTypedDate(m_.text.text, s_.formats, s_.now().year))
      editCell() = model::Cell::number(static_cast<float>(*day));
    return;
  }
  editCell() = model::Cell::text(m_.text.text);
}

// ---- long texts ----

void ValueEditorController::ToggleTextExpansion() {
  auto& card = s_.cardState;
  if (m_.expandArrow != "5") {
    card.TextExpanded = 0;
    m_.card.backdrop.reset();
    m_.expandArrow = "5";
    m_.calendarShown = false;
    m_.states.shown = false;
    Tex2_lab2_AKTIV();
    m_.box = TwipsRect{0, 0, m_.window.width, std::abs(m_.window.height - 400)};
    m_.boxLeftAligned = true;
  } else {
    card.TextExpanded = 1;
    const TwipsRect cardRect = views_.cardRect();
    m_.window.top = cardRect.top + 1200;
    m_.window.height = cardRect.height - 2500;
    const TwipsRect frame = m_.card.editFrame.value_or(TwipsRect{});
    m_.card.backdrop = TwipsRect{frame.left - 150, 600, frame.width + 200, m_.window.height + 300};
    m_.box.height = m_.window.height - 400;
    m_.expandArrow = "6";
  }
  render();
}

}  // namespace card
