// The entry of a new record on the card: starting it after the last record, the panel over
// the header with the proposed ID, the keys of the ID and name boxes, the commit, the
// automatic search list with its take-over icon, the registration date and the day calendar.
#include "card/new_records.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "card/value_editor.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/commits.h"
#include "services/key_filters.h"
#include "services/record_lists.h"
#include "services/typed_values.h"
#include "services/value_format.h"

namespace card {

namespace {

double stampOf(const model::LocalDateTime& t) {
  return model::dayNumber(t.year, t.month, t.day) + (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
}

std::string trimmed(std::string_view text) { return std::string(model::trimSpaces(text)); }

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The ID the lookup keys on: longer than 3 characters and not a date template still to be
// numbered.
bool lookUpWorthy(std::string_view id) { return model::charCount(id) > 3 && !endsWith(id, "..."); }

}  // namespace

std::string generalDateTimeText(double stamp, const model::LocaleFormats& formats) {
  const double day = std::floor(stamp);
  const long long seconds = std::llround((stamp - day) * 86400.0) % 86400;
  char time[24];
  std::snprintf(time, sizeof time, " %d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
  return services::formatShortDate(day, formats) + time;
}

std::optional<std::int32_t> dateOfText(const std::string& text, const model::LocaleFormats& formats) {
  // A time may follow the date after a blank.
  const std::string t = trimmed(text);
  const std::string date = t.substr(0, t.find(' '));
  if (const auto own = services::parseOwnDate(date)) return own;
  return services::parseSystemDate(date, formats);
}

NewRecordController::NewRecordController(model::Session& s, CardController& card, NewRecordView& view, CardHosts hosts)
    : s_(s), card_(card), view_(view), hosts_(hosts.withDefaults()) {}

bool NewRecordController::entering() const { return s_.work.CurrentRecord > s_.base.RecordCount; }

void NewRecordController::refreshToday() {
  // After midnight the numbers of the day count from the new day's first record.
  const model::LocalDateTime now = s_.now();
  s_.work.TodayDate = model::dayNumber(now.year, now.month, now.day);
  model::FindLastRecordBeforeToday(s_);
}

void NewRecordController::setBox(int index, const std::string& text) {
  boxText(index) = text;
  boxCaret(index) = model::charCount(text);
  // The box's Change puts the ID into the record being entered.
  if (index == NewBox::Id && s_.base.StoreBuffer.inBounds(s_.base.IdColumn))
    s_.base.StoreBuffer(s_.base.IdColumn) = model::Cell::text(text);
}

void NewRecordController::showPageListBySetting() {
  card_.view().setPageListVisible(s_.cardState.CardPageListShown != 0);
}

// ---- starting a new record ----

void NewRecordController::ComEndNew_Click() {
  auto& b = s_.base;
  auto& w = s_.work;
  // A value still waiting for its commit belongs to the record it was typed on.
  if (!card_.commitBeforeMove()) return;
  // The first value of the record entered last is no longer wanted: the move to the last
  // record must not open the value editor, which would take the keyboard from the name box.
  s_.cardState.FirstFieldEditPending = 0;
  card_.B_KOHEC();
  if (s_.work.CardEditState == 2) return;
  cutSameIdList();
  view_.hideUserCover();
  if (s_.programSettings.NoNewRecords == 1) return;
  w.CurrentRecord = b.RecordCount + 1;
  // The bar's step puts it back: a record being entered is not passed.
  card_.setScrollValue(card_.scrollValue() + 1);
  w.CurrentRecord = b.RecordCount + 1;
  card_.SCRolli1(w.CurrentRecord);
  if (!entering()) return;  // the slot could not be made (told)
  card_.view().setPageListVisible(s_.baseSettings.NewRecordOpensMenu != 0);
}

void NewRecordController::NEWnew() {
  auto& b = s_.base;
  auto& w = s_.work;
  w.NewRecordEntry = 1;
  // Only this entry's own ID lookup names the record whose fields the new one takes.
  w.CarryOverSource = 0;
  sameIdFound_ = 0;
  proposedId_.clear();
  OpenEditorOnKeyUp = 0;
  refreshToday();
  services::Grid& list = view_.AVTO_FIO();
  services::SetupListGrid(s_, services::ListTableKind::CardNameSearch, list);
  list.setRows(1);
  p_.idText.clear();
  p_.nameText.clear();
  p_.idCaret = p_.nameCaret = 0;
  p_.escapeHint = false;
  p_.iconPanelShown = p_.underlineShown = false;
  p_.regCalendarShown = false;
  if (b.StoreBuffer.inBounds(b.IdColumn)) b.StoreBuffer(b.IdColumn) = model::Cell();
  if (b.StoreBuffer.inBounds(0)) b.StoreBuffer(0) = model::Cell();
  const bool dateInBuffer = b.StoreBuffer.inBounds(b.RegDateColumn);
  if (dateInBuffer && b.StoreBuffer(b.RegDateColumn).isEmpty() && s_.header.AutoDateOn == 1 && entering()) {
    NewRecordStamp = stampOf(s_.now());
    b.StoreBuffer(b.RegDateColumn) = model::Cell::number(NewRecordStamp);
    ++p_.dateVersion;
    p_.dateText = services::formatOwnDate(NewRecordStamp);
    p_.chartDateText = p_.dateText;
  }
  p_.searchShown = w.CurrentRecord > 1;
  p_.headerShown = true;
  p_.userShown = false;
  card_.view().hideUnderline();
  AVTO_IST_REG();
  ++p_.dateVersion;
  p_.dateText = services::formatShortDate(s_.work.TodayDate, s_.formats);
  p_.datePanelShown = true;
  render();
}

void NewRecordController::AVTO_IST_REG() {
  auto& b = s_.base;
  auto& w = s_.work;
  const auto& h = s_.header;
  if (h.AutoIdOn == 1) {
    const model::Cell held = b.StoreBuffer.inBounds(b.IdColumn) ? b.StoreBuffer(b.IdColumn) : model::Cell();
    if (!held.isEmpty()) {
      setBox(NewBox::Id, model::cellText(held));
    } else if (h.IdByDate <= 0) {
      proposedId_ = std::to_string(b.RecordCount + 1);
      setBox(NewBox::Id, proposedId_);
    } else {
      const model::LocalDateTime now = s_.now();
      char text[32];
      std::snprintf(text, sizeof text, "%02d-%02d%02d...", now.year % 100, now.month, now.day);
      proposedId_ = text;
      setBox(NewBox::Id, proposedId_);
    }
    focus(NewBox::Name);
  } else {
    setBox(NewBox::Id, {});
    focus(NewBox::Id);
  }
  p_.dayCounterSet = false;
  if (w.DayCounterColumn > 0) {
    p_.dayCounterSet = true;
    if (s_.programSettings.CardTimerOn > 0) {
      // Numbered at the commit, when the records of the other workstations are known.
      ++p_.dayCounterVersion;
      p_.dayCounterText = "+";
    } else if (b.StoreBuffer.inBounds(w.DayCounterColumn)) {
      const std::int32_t n = w.CurrentRecord - s_.ids.DayFirstRecord;
      b.StoreBuffer(w.DayCounterColumn) = model::Cell::number(n);
      ++p_.dayCounterVersion;
      p_.dayCounterText = std::to_string(n);
    }
  }
  if (h.AutoDateOn == 1 && b.StoreBuffer.inBounds(b.RegDateColumn)) {
    b.StoreBuffer(b.RegDateColumn) = model::Cell::number(NewRecordStamp);
    ++p_.dateVersion;
    p_.dateText = generalDateTimeText(NewRecordStamp, s_.formats);
    p_.chartDateText = p_.dateText;
  }
}

void NewRecordController::showSearchPanel() {
  p_.searchShown = true;
  render();
}

services::Grid* NewRecordController::shownSearchList() { return p_.searchShown ? &view_.AVTO_FIO() : nullptr; }

void NewRecordController::hidePanel() {
  hosts_.lists->clearEntry();
  p_.headerShown = false;
  p_.searchShown = false;
  p_.regCalendarShown = false;
  p_.iconPanelShown = p_.underlineShown = false;
  s_.work.NewRecordEntry = 0;
  render();
}

// ---- the same-ID lookup ----

void NewRecordController::cutSameIdList() {
  sameIdFound_ = 0;
  hosts_.lists->clearSameIdList();
}

std::int32_t NewRecordController::lookUpId(const model::Cell& id) {
  auto& w = s_.work;
  w.CarryOverSource = 0;
  const std::string text = model::cellText(id);
  const std::vector<std::int32_t> found = model::FindRecordsById(s_, text);
  // The same-ID list, which lists the records found in the panel's search list too.
  hosts_.lists->fillForId(id);
  sameIdFound_ = static_cast<int>(found.size());
  if (found.empty()) return 0;
  w.CarryOverSource = found.back();
  return found.back();
}

// ---- the keys of the boxes ----

void NewRecordController::NewE_KeyDown(int index, int& keyCode) {
  auto& b = s_.base;
  const std::string id = b.StoreBuffer.inBounds(b.IdColumn) ? trimmed(model::cellText(b.StoreBuffer(b.IdColumn))) : "";
  const bool idEmpty = id.empty();
  const bool nameEmpty = trimmed(p_.nameText).empty();
  switch (keyCode) {
    case key::Enter:
    case key::Down:
      if (index == NewBox::Id) {
        cutSameIdList();
        s_.work.CarryOverSource = 0;
        if (lookUpWorthy(id)) {
          const std::int32_t r = lookUpId(b.StoreBuffer(b.IdColumn));
          if (r > 0 && b.ValueTable.inBounds(0, r)) {
            const std::string name = trimmed(model::cellText(b.ValueTable(0, r)));
            boxText(NewBox::Name) = name;
            boxCaret(NewBox::Name) = model::charCount(name);
            if (b.StoreBuffer.inBounds(0)) b.StoreBuffer(0) = model::Cell::text(name);
          }
        }
        focus(NewBox::Name);
        render();
      } else {
        commitFromNameBox();
      }
      return;
    case key::Escape:
      p_.nameText.clear();
      p_.nameCaret = 0;
      if (b.StoreBuffer.inBounds(0)) b.StoreBuffer(0) = model::Cell();
      [[fallthrough]];
    case key::Left:
      if (!p_.nameText.empty() && s_.cardState.CaretEditMode != 0) return;
      leaveEntry();
      return;
    case key::Up:
      if (index == NewBox::Name) {
        focus(NewBox::Id);
        render();
      }
      return;
    case key::Right: {
      if (idEmpty && s_.header.AutoIdOn == 0) {
        focus(NewBox::Id);
        render();
        return;
      }
      const std::string& text = boxText(index);
      const bool caretInside = boxCaret(index) < model::charCount(text);
      if (nameEmpty || s_.baseSettings.EditorKeyMode == 0 || (caretInside && s_.cardState.CaretEditMode == 1)) return;
      if (!LostFocsNEW()) return;
      ComEndNew_Click();
      return;
    }
    default: return;
  }
}

int NewRecordController::NewE_KeyPress(int index, int keyAscii) {
  const std::string before = boxText(index);
  int k = index == NewBox::Name ? services::FilterCodeKey(keyAscii, 1, s_.header.NameUpperCase, before)
                                : services::FilterCodeKey(keyAscii, 0, 0, before);
  if (sameIdFound_ == 0 && !before.empty() && index == NewBox::Name && s_.loadFlags.AutoSearchByName > 0) {
    std::string text = before;
    int searchKey = k;
    services::FindRecordsByNamePrefix(s_, searchKey, text, view_.AVTO_FIO());
  }
  if (keyAscii == key::Enter) k = 0;
  return k;
}

void NewRecordController::NewE_KeyUp(int index, int keyCode) {
  auto& b = s_.base;
  auto& c = s_.baseSettings;
  std::string& text = boxText(index);
  if (index == NewBox::Id && c.AutoSeparatorOn > 0 && c.AutoSeparatorPos > 0 &&
      model::charCount(text) == c.AutoSeparatorPos && keyCode != key::Delete && keyCode != key::Backspace) {
    text += c.AutoSeparatorText;
    boxCaret(index) = model::charCount(text);
  }
  const std::string kept(model::trimLeft(text));
  if (kept.size() != text.size()) {
    boxCaret(index) = std::max(0, boxCaret(index) - (model::charCount(text) - model::charCount(kept)));
    text = kept;
  }
  p_.escapeHint = !p_.nameText.empty();
  if (keyCode == key::Up || keyCode == key::Down) {
    render();
    return;
  }
  const int param = index == NewBox::Id ? b.IdColumn : 0;
  if (b.StoreBuffer.inBounds(param)) {
    const std::string value = trimmed(text);
    b.StoreBuffer(param) = value.empty() ? model::Cell() : model::Cell::text(value);
  }
  // The registration-order list shows the record being typed in its row.
  const auto stored = [&](int p) {
    return b.StoreBuffer.inBounds(p) ? model::cellText(b.StoreBuffer(p)) : std::string();
  };
  hosts_.lists->showEntry(stored(b.IdColumn), stored(0));
  render();
  if (index == NewBox::Name && OpenEditorOnKeyUp > 0) {
    OpenEditorOnKeyUp = 0;
    hosts_.editor->Lab2_Click(3);
  }
}

void NewRecordController::NewE_Change(int index, const std::string& text, int caret) {
  boxText(index) = text;
  boxCaret(index) = caret;
  auto& b = s_.base;
  if (index == NewBox::Id && b.StoreBuffer.inBounds(b.IdColumn))
    b.StoreBuffer(b.IdColumn) = text.empty() ? model::Cell() : model::Cell::text(text);
}

void NewRecordController::NewE_DblClick(int) { s_.cardState.CaretEditMode = 1; }

// ---- committing and leaving ----

bool NewRecordController::LostFocsNEW() {
  auto& b = s_.base;
  auto& w = s_.work;
  if (!entering()) return false;
  refreshToday();
  // A proposal the user left as it is takes the number the allocator hands out.
  if (!proposedId_.empty() && b.StoreBuffer.inBounds(b.IdColumn) &&
      trimmed(model::cellText(b.StoreBuffer(b.IdColumn))) == proposedId_)
    b.StoreBuffer(b.IdColumn) = model::Cell();
  const std::vector<model::Cell> typed = b.StoreBuffer.items();
  const std::int32_t countBefore = b.RecordCount;
  const std::string generation = s_.journal.generation;
  if (!services::commitNewRecord(s_)) {
    // Told by the gate. The panel keeps what was typed; a number handed out stays unused.
    if (s_.journal.generation == generation) b.RecordCount = countBefore;
    w.CurrentRecord = b.RecordCount + 1;
    for (int p = 0; p <= b.StoreBuffer.upper() && p < static_cast<int>(typed.size()); ++p)
      b.StoreBuffer(p) = typed[static_cast<std::size_t>(p)];
    w.NewRecordEntry = 1;
    render();
    return false;
  }
  const std::int32_t record = w.CurrentRecord;
  proposedId_.clear();
  card_.scrolli(record);
  hosts_.lists->refill();
  model::UpdateIdIndex(s_, record);
  if (b.ValueTable.inBounds(b.IdColumn, record)) hosts_.lists->fillForId(b.ValueTable(b.IdColumn, record));
  w.NewRecordEntry = 0;
  p_.headerShown = p_.searchShown = false;
  render();
  return true;
}

void NewRecordController::commitFromNameBox() {
  auto& b = s_.base;
  const bool idEmpty =
      !b.StoreBuffer.inBounds(b.IdColumn) || trimmed(model::cellText(b.StoreBuffer(b.IdColumn))).empty();
  if (idEmpty && s_.header.AutoIdOn == 0) {
    focus(NewBox::Id);
    render();
    return;
  }
  if (trimmed(p_.nameText).empty()) return;
  if (!LostFocsNEW()) return;
  card_.setPageCell(0, 1);
  p_.headerShown = p_.searchShown = false;
  render();
  showPageListBySetting();
  card_.SCRolli1(s_.work.CurrentRecord);
  s_.cardState.FirstFieldEditPending = 1;
  OpenEditorOnKeyUp = 1;
  hosts_.editor->Lab2_Click(3);
  showPageListBySetting();
}

void NewRecordController::leaveEntry() {
  auto& w = s_.work;
  hosts_.lists->clearEntry();
  w.NewRecordEntry = 0;
  w.CarryOverSource = 0;
  w.CurrentRecord = s_.base.RecordCount;
  p_.headerShown = p_.searchShown = false;
  p_.regCalendarShown = false;
  render();
  if (w.CurrentRecord >= 1) card_.scrolli(w.CurrentRecord);
  showPageListBySetting();
}

// ---- the automatic search list ----

std::int32_t NewRecordController::recordOfRow(int row) const {
  services::Grid& list = view_.AVTO_FIO();
  if (row < 1 || row >= list.rows()) return 0;
  const double n = std::nearbyint(model::leadingNumber(list.textMatrix(row, 0)));
  if (!(n >= 1) || n > s_.base.RecordCount) return 0;
  return static_cast<std::int32_t>(n);
}

void NewRecordController::AVTO_FIO_MouseMove(int row, int rowTop) {
  hoveredRow_ = row;
  p_.iconPanelShown = true;
  p_.iconPanelBorder = false;
  p_.underlineShown = row >= 1;
  p_.underlineTop = rowTop;
  p_.iconPanelTop = rowTop - 250;
  render();
}

void NewRecordController::ImNew_MouseMove() {
  p_.iconPanelBorder = true;
  render();
}

void NewRecordController::ImRoze_MouseMove() {
  card_.oochiss();
  p_.iconPanelBorder = false;
  render();
}

void NewRecordController::AVTO_FIO_Click(int row) {
  const std::int32_t r = recordOfRow(row);
  if (r < 1) return;
  // The earlier record is shown; the new entry is abandoned.
  s_.work.NewRecordEntry = 0;
  s_.work.CarryOverSource = 0;
  s_.work.CurrentRecord = r;
  card_.scrolli(r);
}

void NewRecordController::ImNew_Click() {
  auto& b = s_.base;
  const std::int32_t r = recordOfRow(hoveredRow_);
  if (r < 1 || !entering()) return;
  const model::Cell id = b.ValueTable(b.IdColumn, r);
  const model::Cell name = b.ValueTable(0, r);
  if (b.StoreBuffer.inBounds(b.IdColumn)) b.StoreBuffer(b.IdColumn) = id;
  if (b.StoreBuffer.inBounds(0)) b.StoreBuffer(0) = name;
  p_.idText = model::cellText(id);
  p_.idCaret = model::charCount(p_.idText);
  p_.nameText = trimmed(model::cellText(name));
  p_.nameCaret = model::charCount(p_.nameText);
  proposedId_.clear();
  // The person taken over brings the marked fields of their last record with this ID.
  lookUpId(id);
  commitFromNameBox();
}

void NewRecordController::ZakrP0_Click() {
  p_.searchShown = false;
  render();
}

// ---- the registration date ----

void NewRecordController::DA_TI_Click() {
  const auto day = dateOfText(p_.dateText, s_.formats);
  p_.regCalendarDay = day ? *day : s_.work.TodayDate;
  p_.regCalendarShown = true;
  render();
}

void NewRecordController::MV2_DateClick(std::int32_t d) {
  auto& b = s_.base;
  auto& w = s_.work;
  const int c = b.RegDateColumn;
  p_.regCalendarShown = false;
  if (!b.StoreBuffer.inBounds(c) || !b.DisplayBuffer.inBounds(c, 0)) {
    render();
    return;
  }
  const model::Cell day = model::Cell::number(d);
  if (entering()) {
    // The record being entered carries the date into its own journal line at the commit.
    b.StoreBuffer(c) = day;
    b.DisplayBuffer(c, 0) = day;
    ++p_.dateVersion;
    p_.dateText = services::formatOwnDate(d);
    render();
    return;
  }
  // An existing record: stored through the card's commit, with the rights and the journal.
  if (!card_.commitBeforeMove()) {
    render();
    return;
  }
  const auto column = w.CurrentColumn;
  const auto position = w.CardPosition;
  const auto row = w.EditRow;
  w.CurrentColumn = static_cast<std::int16_t>(c);
  w.CardPosition = 0;
  w.EditRow = 0;
  b.EditBuffer(c) = day;
  w.CardEditState = 2;
  const CommitOutcome outcome = card_.commitEdit(true);
  if (outcome == CommitOutcome::Failed) {
    // The date stays as stored; the pick is not kept waiting.
    b.EditBuffer(c) = b.DisplayBuffer(c, 0);
    w.CardEditState = 0;
  }
  w.CurrentColumn = column;
  w.CardPosition = position;
  w.EditRow = row;
  const model::Cell& stored = b.ValueTable.inBounds(c, w.CurrentRecord) ? b.ValueTable(c, w.CurrentRecord) : day;
  if (stored.isNumber()) {
    ++p_.dateVersion;
    p_.dateText = services::formatOwnDate(stored.asNumber());
  }
  render();
}

// ---- the day calendar ----

void NewRecordController::Kal_Click() {
  p_.focus = -1;
  p_.dayCalendarShown = !p_.dayCalendarShown;
  if (p_.dayCalendarShown && p_.dayCalendarDay == 0) p_.dayCalendarDay = s_.work.TodayDate;
  render();
}

void NewRecordController::MV1_DateClick(std::int32_t day) {
  auto& card = s_.cardState;
  card.CalendarPickedDate = day;
  p_.dayCalendarDay = day;
  int empty = 0;
  const model::DateRange range = model::FindRecordRangeByDates(s_, day, day, empty);
  card.CalendarDayFirst = range.first;
  card.CalendarDayLast = range.last;
  render();
  if (empty == 1 || range.first <= 0) return;
  // A day before every record still gives a range of one record: only a record of the day
  // moves the card.
  const auto& b = s_.base;
  if (!b.ValueTable.inBounds(b.RegDateColumn, range.first) ||
      std::floor(b.ValueTable(b.RegDateColumn, range.first).asNumber()) != day)
    return;
  s_.work.CurrentRecord = range.first;
  card_.scrolli(range.first);
}

// ---- the logged-in user ----

void NewRecordController::FFio_Click() {
  auto& card = s_.cardState;
  card.CurrentUser = 0;
  p_.userShown = false;
  card.UserLoggedIn = 0;
  p_.userIconShown = true;
  render();
  card_.users().VISIII();
}

void NewRecordController::showUser() {
  p_.userShown = true;
  p_.userIconShown = false;
  render();
}

void NewRecordController::hideUser() {
  p_.userShown = false;
  render();
}

}  // namespace card
