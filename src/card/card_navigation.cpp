// Moving the card from record to record: the one entry for every window (scrolli), showing
// a record in its fixed order of steps (SCRolli1), the record bar's steps and drag, the
// first, last, previous-day and next-day buttons, the record-number box, the journal
// refresh button and the start panel.
#include <cmath>

#include "card/card_controller.h"
#include "model/allocation.h"
#include "model/form_settings.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/record_buffers.h"

namespace card {

namespace {
constexpr int kScrollLimit = 30000;
}

double CardController::dayOf(std::int32_t record) const {
  const auto& b = s_.base;
  if (!b.ValueTable.inBounds(b.RegDateColumn, record)) return 0;
  return std::floor(b.ValueTable(b.RegDateColumn, record).asNumber());
}

int CardController::scrollPositionOf(std::int32_t r) {
  const std::int32_t capacity = s_.base.RecordCapacity;
  // The bar holds at most 30000 steps: above that, the first and last 15000 records keep
  // their own step and the middle is mapped proportionally.
  const int max = std::max(1, std::min<int>(capacity, kScrollLimit));
  if (max != scrollMax_) {
    scrollMax_ = max;
    view_.setScrollMax(max);
  }
  double v = r;
  if (capacity >= kScrollLimit) {
    if (r < 15000) v = r;
    else if (r > capacity - 15000) v = kScrollLimit - (capacity - r);
    else v = std::nearbyint(static_cast<double>(kScrollLimit) * r / capacity);
  }
  return static_cast<int>(std::clamp(v, 1.0, static_cast<double>(max)));
}

void CardController::setScrollValue(int value) {
  value = std::clamp(value, 1, std::max(1, scrollMax_));
  if (value == scrollValue_) return;
  scrollValue_ = value;
  view_.showScrollValue(value);
  HScroll1_Change();
}

void CardController::scrolli(std::int32_t r) {
  if (r < 1) return;
  if (!commitBeforeMove()) {
    // The card stays: the bar goes back to the record it shows.
    ScrollByCode = 1;
    setScrollValue(s_.cardState.LastScrollValue);
    ScrollByCode = 0;
    return;
  }
  s_.work.CurrentRecord = r;
  ScrollByCode = 1;
  setScrollValue(scrollPositionOf(r));
  ScrollByCode = 0;
  SCRolli1(r);
}

void CardController::loadBuffers(std::int32_t record) {
  services::LoadRecordBuffers(s_, record);
  bufferRecord_ = record;
  s_.work.CardEditState = 0;
  redisplayDeferred_ = false;
}

void CardController::SCRolli1(std::int32_t r) {
  auto& b = s_.base;
  auto& w = s_.work;
  auto& card = s_.cardState;
  for (const char* window : {"KACH_Pic", "KACH_Pic_2"})
    if (hosts_.windows->isVisible(window)) hosts_.windows->hide(window);
  card.LastScrollValue = scrollValue_;
  card.PageLastPosition.redim(b.PageCount);
  if (hosts_.windows->isVisible("APOISK") && card.RegListClosed <= 0) hosts_.lists->followRecord(r);
  view_.setRegDateText(". . .");
  // The slot after the last record is where a new record is entered: the per-record
  // arrays must hold it before anything reads or writes it.
  if (r > b.RecordCount && r > b.RecordCapacity) {
    try {
      model::growRecordCapacity(b, r);
    } catch (const model::AllocationError&) {
      s_.dialogs().message("Не хватает памяти для новой записи - перезагрузите базу");
      w.CurrentRecord = bufferRecord_;
      return;
    }
  }
  loadBuffers(w.CurrentRecord);
  ankI();
  if (r > b.RecordCount) {
    setPageCell(0, gridCol_);
    hosts_.newRecord->NEWnew();
  } else {
    if (hosts_.newRecord->panelVisible()) {
      hosts_.newRecord->hidePanel();
      gridShown_ = card.CardPageListShown != 0;
      view_.setPageListVisible(gridShown_);
    }
    if (s_.header.CardFormEnabled != 0 && b.ValueTable.inBounds(b.IdColumn, r))
      hosts_.lists->fillForId(b.ValueTable(b.IdColumn, r));
    ANK_ANK_GRAF_GIX();
  }
  hosts_.users->indPRL();
  hosts_.events->recordShown(r);
}

void CardController::HScroll1_userChange(int value) {
  scrollValue_ = std::clamp(value, 1, std::max(1, scrollMax_));
  HScroll1_Change();
}

void CardController::HScroll1_Change() {
  auto& b = s_.base;
  auto& w = s_.work;
  auto& card = s_.cardState;
  if (card.KeepEditorOpen != 0) hosts_.windows->show("KACH");
  else hosts_.windows->hide("KACH");
  hosts_.editor->UKAZ0();
  if (card.PopupSettingsOpen == 1) hosts_.editor->DDDEAKT();
  view_.setDatePanelVisible(false);
  if (ScrollByCode > 0) {
    ScrollByCode = 0;
    return;
  }
  // The edit of the record being left is stored first; when it cannot be, the bar goes
  // back and the card stays.
  if (w.CardEditState == 2 && !commitBeforeMove()) {
    ScrollByCode = 1;
    setScrollValue(card.LastScrollValue);
    ScrollByCode = 0;
    return;
  }
  if (scrollValue_ < card.LastScrollValue) {
    w.CurrentRecord = std::max(1, w.CurrentRecord - 1);
  } else if (w.CurrentRecord > b.RecordCount) {
    // The bar does not move past a record being entered.
    ScrollByCode = 1;
    setScrollValue(card.LastScrollValue);
    ScrollByCode = 0;
    return;
  } else if (w.CurrentRecord < b.RecordCount) {
    w.CurrentRecord += 1;
  } else if (s_.programSettings.NoNewRecords != 1) {
    hosts_.newRecord->ComEndNew_Click();
    return;
  }
  SCRolli1(w.CurrentRecord);
  card.ListClickMark = 0;
  if (hosts_.forecast->visible()) hosts_.forecast->FillForecastModelList();
}

void CardController::HScroll1_Scroll(int value) {
  auto& b = s_.base;
  auto& w = s_.work;
  ScrollByCode = 1;
  scrollValue_ = std::clamp(value, 1, std::max(1, scrollMax_));
  if (b.RecordCapacity >= kScrollLimit) {
    w.CurrentRecord =
        static_cast<std::int32_t>(std::trunc(static_cast<double>(scrollValue_) / scrollMax_ * b.RecordCapacity));
    if (w.CurrentRecord < 4) w.CurrentRecord = 1;
  } else {
    w.CurrentRecord = scrollValue_;
  }
  if (w.CurrentRecord > b.RecordCount) w.CurrentRecord = b.RecordCount;
  scrolli(w.CurrentRecord);
  ScrollByCode = 0;
  if (hosts_.forecast->visible()) hosts_.forecast->FillForecastModelList();
}

void CardController::LLeb_Click() {
  auto& w = s_.work;
  auto& card = s_.cardState;
  if (w.CurrentRecord < 2) return;
  if (!commitBeforeMove()) return;
  w.CurrentRecord = 1;
  card.LastScrollValue = 1;
  if (card.EdgeJumpDone == 1) {
    setPageCell(0, 1);
    loadBuffers(1);
    MenuGr_GotFocus();
  }
  scrolli(1);
  setPageCell(0, 1);
  MenuGr_GotFocus();
  card.EdgeJumpDone = 1;
}

void CardController::CLeva_Click() {
  auto& w = s_.work;
  const std::int32_t current = w.CurrentRecord;
  std::int32_t i = current - 1;
  const double previous = dayOf(current - 1);
  const auto& b = s_.base;
  const bool dated =
      b.ValueTable.inBounds(b.RegDateColumn, current) && !b.ValueTable(b.RegDateColumn, current).isEmpty();
  if (dated && dayOf(current) != previous) {
    // The first record of its day: to the first record of the day before.
    while (i >= 0 && dayOf(i) == previous) --i;
    if (i < 0) return;
  } else {
    // To the first record of this day.
    while (dayOf(i) == previous) {
      --i;
      if (i < 1) return;
    }
    hosts_.lists->scrollToTop();
  }
  w.CurrentRecord = i + 1;
  scrolli(w.CurrentRecord);
  s_.cardState.LastScrollValue = scrollValue_;
}

void CardController::Prava_Click() {
  auto& w = s_.work;
  const std::int32_t count = s_.base.RecordCount;
  if (w.CurrentRecord >= count) return;
  const double day = dayOf(w.CurrentRecord);
  std::int32_t i = w.CurrentRecord;
  while (i < count && dayOf(i) == day) ++i;
  w.CurrentRecord = i;
  scrolli(i);
  s_.cardState.LastScrollValue = scrollValue_;
}

void CardController::CKon_Click() { B_KOHEC(); }

void CardController::Numtxt_KeyUp(int keyCode, const std::string& text) {
  if (keyCode != 13) return;
  auto& w = s_.work;
  const double n = std::nearbyint(model::leadingNumber(text));
  if (!(n >= 1)) return;
  // Only records that exist, and the slot of a new one when new records may be added.
  const double last = s_.base.RecordCount + (s_.programSettings.NoNewRecords == 1 ? 0 : 1);
  if (n > last) {
    view_.setRecordNumberText(std::to_string(w.CurrentRecord));
    return;
  }
  w.CurrentRecord = static_cast<std::int32_t>(n);
  scrolli(w.CurrentRecord);
}

void CardController::Command1_Click() { IZM_Schit(); }

void CardController::Comma_Click() {
  view_.setStartPanelVisible(false);
  if (s_.base.RecordCount == 0) hosts_.newRecord->ComEndNew_Click();
}

void CardController::pookaz_MouseUp(int checked) {
  s_.baseSettings.HideCardStartHint = static_cast<std::int16_t>(checked);
  saveCardSettings();
  Comma_Click();
}

}  // namespace card
