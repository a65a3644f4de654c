#include "card/record_list_windows.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "card/card_controller.h"
#include "model/card_colours.h"
#include "model/clock.h"
#include "model/form_settings.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/card_state.h"
#include "services/record_lists.h"

namespace card {
namespace {

constexpr int kListTableSettingsCode = 21;
constexpr int kDynamicsCode = 23;
constexpr std::array<const char*, 5> kMarkedWindows{"FrmPoTab", "ANKET", "NASTR_NAUKA", "NASTR07", "NASTR_PANEL3"};
constexpr std::array<const char*, 12> kMonths{"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                              "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// A grid step that fails (a row the grid lacks) is passed over, as the lists ignore such failures.
template <class F>
void tryStep(F&& step) {
  try {
    step();
  } catch (const std::exception&) {}
}

// The record a user's row names, when the card may show it: one that exists, or the slot
// after the last where a new record is entered; 0 otherwise (an empty or a stale row).
std::int32_t selectableRecord(const model::Session& s, std::int32_t r) { return r <= s.base.RecordCount + 1 ? r : 0; }

std::int32_t recordOfRow(const services::Grid& g, int row) {
  if (row < 0 || row >= g.rows()) return 0;
  const double n = std::nearbyint(model::leadingNumber(g.textMatrix(row, 0)));
  if (!(n >= 1) || n > 2147483647.0) return 0;
  return static_cast<std::int32_t>(n);
}

void markerColours(model::Session& s, ListWindowView& view) {
  const auto& c = s.baseSettings;
  view.setSelectionColours(model::colourNumber(c.MarkerBackColour).value_or(0x40C0u),
                           model::colourNumber(c.MarkerForeColour).value_or(0xFFFFFFu));
}

void saveCardGeometry(model::Session& s, CardController& card) {
  model::SaveFormSettings(s, "A_A", &card.view().placedWindow(), 1);
}

constexpr int kStripHeight = 360;

// The same-ID grid leaves the window's lower 830 twips (its caption and the strip) free.
int sameIdGridHeight(int height) { return std::abs(height - 830); }

ListControlsLayout controlsBelow(int gridHeight, int scaleWidth, int scaleHeight, int iconFromRight) {
  const int width = std::max(0, scaleWidth);
  const int grid = std::clamp(gridHeight, 0, std::max(0, scaleHeight - kStripHeight));
  ListControlsLayout l;
  l.grid = {0, 0, width, grid};
  l.strip = {0, grid, width, std::max(kStripHeight, scaleHeight - grid)};
  l.settingsIcon = {std::max(0, width - iconFromRight), 20, 400, 320};
  return l;
}

std::string dayCaption(double day) {
  int y = 0, m = 0, d = 0;
  model::dateOfDay(static_cast<std::int32_t>(day), y, m, d);
  return std::string(50, ' ') + std::to_string(d) + "." + kMonths[static_cast<std::size_t>(std::clamp(m, 1, 12) - 1)] +
         "." + std::to_string(y);
}

}  // namespace

ListControlsLayout registrationListControls(int scaleWidth, int scaleHeight) {
  return controlsBelow(scaleHeight - kStripHeight, scaleWidth, scaleHeight, 500);
}

ListControlsLayout sameIdListControls(int height, int scaleWidth, int scaleHeight) {
  return controlsBelow(sameIdGridHeight(height), scaleWidth, scaleHeight, 540);
}

void bringMarkedWindowsForward(model::Session& s, CompanionWindows& windows) {
  const auto marks = s.cardState.WindowOpenMarks();
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i] == 1) windows.bringToFront(kMarkedWindows[i]);
}

// ---- the registration-order list ----

RegistrationList::RegistrationList(model::Session& s, CardController& card, CardHosts hosts)
    : s_(s), card_(card), hosts_(hosts.withDefaults()) {}

bool RegistrationList::dayMode() const { return s_.header.ListDayMode == 1; }

void RegistrationList::setTop(int row) {
  services::Grid& g = view_->grid();
  tryStep([&] { g.setTopRow(std::clamp(row, g.fixedRows(), std::max(g.fixedRows(), g.rows() - 1))); });
}

void RegistrationList::CPICOK() {
  if (!view_) return;
  auto& b = s_.base;
  auto& w = s_.work;
  services::Grid& g = view_->grid();
  // Every row is written anew: none holds a typed entry any more.
  entryRow_ = 0;
  entrySaved_.clear();
  const auto reserve = static_cast<std::int32_t>(std::max(100.0, b.RecordReserve.asNumber()));
  view_->silently([&] {
    if (!dayMode()) {
      // The list grows with the base: the last 200 records at most.
      w.ListLength = std::min<std::int32_t>(b.RecordCount, 200);
      ListRowOffset = b.RecordCount - w.ListLength;
      int row = 1;
      tryStep([&] {
        g.setRows(1);
        services::ListRecordsInGrid(s_, ListRowOffset + 1, b.RecordCount, row, services::ListTableKind::RecordList, g);
        // Empty rows behind the last record, the one of a record being entered among them.
        g.setRows(w.ListLength + reserve);
      });
      iiROW = ListRowOffset;
      if (w.ListLength > VisibleRows) setTop(w.ListLength - VisibleRows + 1);
      return;
    }
    const auto dayOf = [&](std::int32_t r) {
      if (!b.ValueTable.inBounds(b.RegDateColumn, r)) return 0.0;
      return std::floor(b.ValueTable(b.RegDateColumn, r).asNumber());
    };
    const std::int32_t current = std::max<std::int32_t>(w.CurrentRecord, 1);
    const double d = dayOf(current);
    std::int32_t first = current;
    while (first > 1 && dayOf(first - 1) == d) --first;
    // The day runs no further than the last record: slots nobody allocated are no records of
    // it, even while they and the record being entered have no date.
    std::int32_t last = current;
    while (last < b.RecordCount && dayOf(last + 1) == d) ++last;
    view_->setCaption(dayCaption(d));
    ListRowOffset = first - 1;
    iiROW = current - first + 1;
    int row = 1;
    tryStep([&] {
      g.setRows(1);
      services::ListRecordsInGrid(s_, first, std::min(last, b.RecordCount), row, services::ListTableKind::RecordList,
                                  g);
    });
    // The last day of the base; the record being entered (past the last) belongs to it too.
    if (last >= b.RecordCount) {
      // Today's records still to come get rows of their own.
      tryStep([&] { g.setRows(std::max(b.RecordCapacity - first, row)); });
      setTop(iiROW < 20 ? 1 : iiROW - 9);
      tryStep([&] { g.setRow(iiROW); });
    } else {
      tryStep([&] { g.setRows(last - first + 2); });
      setTop(1);
      tryStep([&] { g.setRow(1); });
    }
  });
}

void RegistrationList::s_AKT_POISK() {
  if (!view_) return;
  auto& card = s_.cardState;
  const std::int32_t current = s_.work.CurrentRecord;
  services::Grid& g = view_->grid();
  card.PageSwitchLock = 1;
  view_->silently([&] {
    tryStep([&] { g.setCol(std::min(2, g.cols() - 1)); });
    if (dayMode()) {
      if (iiROW != 0) iiROW = current - ListRowOffset;
      // A record outside the listed day: the list shows its day.
      if (iiROW < 1 || iiROW > g.rows() - 1) CPICOK();
      if (current - ListRowOffset >= 0) tryStep([&] { g.setRow(iiROW); });
      if (g.topRow() > g.row() && g.row() > 0) setTop(g.row());
      return;
    }
    iiROW = current - ListRowOffset;
    if (iiROW >= 0) {
      tryStep([&] { g.setRow(iiROW); });
      if (g.row() > g.topRow() + VisibleRows) setTop(g.row() - VisibleRows);
    } else {
      // A record before the listed ones: no record row is marked.
      tryStep([&] { g.setRow(0); });
    }
    if (g.topRow() > g.row() && g.row() > 0) setTop(g.row());
  });
  card.PageSwitchLock = 0;
}

void RegistrationList::TOP_ROW() {
  if (!view_) return;
  const auto& b = s_.base;
  services::Grid& g = view_->grid();
  view_->silently([&] {
    const int row = g.row();
    const int top = g.topRow();
    if (row < VisibleRows) setTop(0);
    else if (row + ListRowOffset > b.RecordCapacity) setTop(b.RecordCapacity - ListRowOffset - VisibleRows);
    else if (row + ListRowOffset > b.RecordCount) setTop(row - VisibleRows);
    else if (row - top < 1) setTop(row - VisibleRows);
    else if (row - top > VisibleRows) setTop(row - VisibleRows + 2);
  });
}

void RegistrationList::showEntry(const std::string& id, const std::string& name) {
  if (!view_) return;
  const auto& b = s_.base;
  services::Grid& g = view_->grid();
  const int row = entryRow_ > 0 ? entryRow_ : g.row();
  if (row < 1 || row >= g.rows()) return;
  if (entryRow_ == 0) {
    // Only a row behind the stored records belongs to the record being entered.
    const std::int32_t r = recordOfRow(g, row);
    if (r >= 1 && r <= b.RecordCount) return;
    entrySaved_.clear();
    for (int c = 0; c < g.cols(); ++c) entrySaved_.push_back(g.textMatrix(row, c));
    entryRow_ = row;
  }
  view_->silently([&] {
    tryStep([&] {
      // No record number yet: a click on the row moves nothing.
      g.setTextMatrix(row, 0, "");
      for (int c = 1; c < g.cols(); ++c) {
        const double p = b.ListTableSettings.inBounds(0, services::ListTableKind::RecordList, c)
                             ? std::nearbyint(b.ListTableSettings(0, services::ListTableKind::RecordList, c))
                             : -1;
        if (p == 0) g.setTextMatrix(row, c, name);
        else if (p == b.IdColumn) g.setTextMatrix(row, c, id);
      }
    });
  });
}

void RegistrationList::clearEntry() {
  if (!view_ || entryRow_ == 0) return;
  services::Grid& g = view_->grid();
  const int row = entryRow_;
  entryRow_ = 0;
  view_->silently([&] {
    tryStep([&] {
      if (row >= g.rows()) return;
      for (int c = 0; c < g.cols() && c < static_cast<int>(entrySaved_.size()); ++c)
        g.setTextMatrix(row, c, entrySaved_[static_cast<std::size_t>(c)]);
    });
  });
  entrySaved_.clear();
}

void RegistrationList::grA_userSelect(int row, bool click) {
  if (!view_) return;
  auto& card = s_.cardState;
  if (click) card.ListClickMark = 1;
  services::Grid& g = view_->grid();
  view_->silently([&] {
    tryStep([&] { g.setCol(std::min(2, g.cols() - 1)); });
    if (row == 0 && !dayMode() && g.rows() > 1) {
      row = 1;
      tryStep([&] { g.setRow(1); });
    }
  });
  const std::int32_t r = selectableRecord(s_, recordOfRow(g, row));
  if (r < 1) {
    if (recordOfRow(g, row) >= 1) s_AKT_POISK();  // a stale row: the card's record marked again
    return;
  }
  // The card's navigation stores a pending edit first; when it cannot, the card stays and
  // the list goes back to the record the card shows.
  card_.scrolli(r);
  if (s_.work.CurrentRecord != r) s_AKT_POISK();
  if (hosts_.forecast->visible() && card.ListClickMark == 1) hosts_.forecast->FillForecastModelList();
}

void RegistrationList::grA_focusChanged() {
  if (view_) markerColours(s_, *view_);
}

void RegistrationList::Form_Load() {
  if (!view_) return;
  services::Grid& g = view_->grid();
  view_->setCaption(kCaption);
  view_->silently([&] {
    services::SetupListGrid(s_, services::ListTableKind::RecordList, g);
    if (dayMode()) tryStep([&] { g.setRows(400); });
  });
}

void RegistrationList::Form_Activate() { bringMarkedWindowsForward(s_, *hosts_.windows); }

ListWindowResize RegistrationList::Form_Resize(int width, int height, bool minimised, int gridHeight, int cellHeight) {
  ListWindowResize out;
  if (minimised || resizing_) {
    out.ignored = true;
    return out;
  }
  auto& c = s_.baseSettings;
  out.width = std::min(width, model::kMaxTwips);
  if (s_.cardState.TrackWindowGeometry == 1) {
    c.ListWindowSize.width = static_cast<std::int16_t>(out.width);
    saveCardGeometry(s_, card_);
    resizing_ = true;
    card_.Form_Resize();
    resizing_ = false;
  }
  out.settingsIconLeft = out.width - 500;
  c.ListWindowSize.width = static_cast<std::int16_t>(out.width);
  out.settingsPanelTop = height - 2000;
  VisibleRows = cellHeight > 0 ? static_cast<int>(std::nearbyint(static_cast<double>(gridHeight) / cellHeight - 7)) : 0;
  if (VisibleRows > s_.base.RecordCount) VisibleRows = s_.base.RecordCount;
  return out;
}

void RegistrationList::Form_Unload() { s_.cardState.RegListClosed = 1; }

void RegistrationList::Label5_Click() {
  if (view_) tryStep([&] { view_->grid().setRowHeight(0, 200); });
  // The settings open once the card's settings password is accepted, and ask for it once.
  card_.view().requestSettingsMenuThen([this] { NASTT_Click(); });
}

void RegistrationList::NASTT_Click() {
  s_.cardState.ListTableKind = services::ListTableKind::RecordList;
  if (view_) view_->showFormByCode(kListTableSettingsCode);
}

// ---- the records with the same ID ----

SameIdList::SameIdList(model::Session& s, CardController& card, CardHosts hosts)
    : s_(s), card_(card), hosts_(hosts.withDefaults()) {}

void SameIdList::clear() {
  if (!view_) return;
  view_->silently([&] { tryStep([&] { view_->grid().setRows(1); }); });
}

void SameIdList::markCardRecord() {
  services::Grid& g = view_->grid();
  view_->silently([&] {
    for (int row = 1; row < g.rows(); ++row) {
      if (recordOfRow(g, row) == s_.work.CurrentRecord) {
        tryStep([&] { g.setRow(row); });
        break;
      }
    }
  });
}

void SameIdList::nPOSTupleniya(const model::Cell& id) {
  auto& w = s_.work;
  // Only the entry of a new record takes over the fields of a record found here; the records
  // merely shown never become the source.
  const bool entering = w.CurrentRecord > s_.base.RecordCount;
  if (entering) w.CarryOverSource = 0;
  const std::vector<std::int32_t> found = model::FindRecordsById(s_, model::cellText(id));
  if (entering && !found.empty()) w.CarryOverSource = found.back();
  if (view_) {
    services::Grid& g = view_->grid();
    view_->silently([&] {
      tryStep([&] { g.setRows(1); });
      for (const std::int32_t r : found) {
        tryStep([&] {
          int row = g.rows();
          services::ListRecordsInGrid(s_, r, r, row, services::ListTableKind::RecordsOfId, g);
        });
      }
      tryStep([&] { g.setCol(std::min(2, g.cols() - 1)); });
    });
    markCardRecord();
  }
  // The new-record panel, while it is shown, lists the same records in its search list, in
  // the list's order (also when the list's window is closed).
  services::Grid* list = searchList_ ? searchList_() : nullptr;
  if (!list) return;
  tryStep([&] { list->setRows(1); });
  for (const std::int32_t r : found) {
    tryStep([&] {
      int row = list->rows();
      services::ListRecordsInGrid(s_, r, r, row, services::ListTableKind::CardNameSearch, *list);
    });
  }
}

void SameIdList::GR_P_userSelect(int row) {
  if (!view_) return;
  const std::int32_t r = selectableRecord(s_, recordOfRow(view_->grid(), row));
  if (r < 1) {
    if (recordOfRow(view_->grid(), row) >= 1) markCardRecord();
    return;
  }
  // The card shows the chosen record and leaves this list, its rows and its selection, alone.
  movingCard_ = true;
  card_.scrolli(r);
  movingCard_ = false;
  // The card refused the move (a pending edit it could not store): the row of the record it
  // shows is marked again.
  if (s_.work.CurrentRecord != r) markCardRecord();
}

void SameIdList::GR_P_focusChanged() {
  if (view_) markerColours(s_, *view_);
}

void SameIdList::Form_Load() {
  if (!view_) return;
  view_->setCaption(kCaption);
  view_->silently([&] {
    tryStep([&] { view_->grid().setRows(1); });
    services::SetupListGrid(s_, services::ListTableKind::RecordsOfId, view_->grid());
  });
}

void SameIdList::Form_Activate() {
  bringMarkedWindowsForward(s_, *hosts_.windows);
  SameIdListActivated = 1;
}

ListWindowResize SameIdList::Form_Resize(int width, int height, bool minimised) {
  ListWindowResize out;
  if (minimised || resizing_) {
    out.ignored = true;
    return out;
  }
  out.width = std::min(width, model::kMaxTwips);
  if (SameIdListActivated == 1) {
    auto& size = s_.baseSettings.ListWindowSize;
    size.width = static_cast<std::int16_t>(out.width);
    size.height = static_cast<std::int16_t>(std::clamp(height, 0, 32767));
    saveCardGeometry(s_, card_);
    resizing_ = true;
    card_.Form_Resize();
    resizing_ = false;
  }
  out.gridHeight = sameIdGridHeight(height);
  out.settingsIconLeft = out.width - 540;
  out.settingsPanelTop = height - 2000;
  return out;
}

void SameIdList::Form_Unload() { s_.cardState.SameIdListClosed = 1; }

void SameIdList::Grafs_Click() {
  if (view_) view_->showFormByCode(kDynamicsCode);
}

std::vector<std::int32_t> SameIdList::listedRecords() const {
  std::vector<std::int32_t> records;
  if (!view_) return records;
  const services::Grid& g = view_->grid();
  for (int row = 1; row < g.rows(); ++row) records.push_back(recordOfRow(g, row));
  return records;
}

void SameIdList::Label5_Click() {
  card_.view().requestSettingsMenuThen([this] { NASTT_Click(); });
}

void SameIdList::NASTT_Click() {
  s_.cardState.ListTableKind = services::ListTableKind::RecordsOfId;
  if (view_) view_->showFormByCode(kListTableSettingsCode);
}

// ---- both lists for the card ----

CardRecordLists::CardRecordLists(model::Session& s, CardController& card, ViewLookup views, CardHosts hosts)
    : s_(s), views_(std::move(views)), reg_(s, card, hosts), same_(s, card, hosts) {}

bool CardRecordLists::bind(std::string_view window) {
  ListWindowView* view = views_ ? views_(window) : nullptr;
  if (window == "APOISK") reg_.setView(view);
  else same_.setView(view);
  return view != nullptr;
}

void CardRecordLists::followRecord(std::int32_t) {
  if (!bind("APOISK") || s_.cardState.RegListClosed == 1) return;
  reg_.s_AKT_POISK();
  reg_.TOP_ROW();
}

void CardRecordLists::refill() {
  if (!bind("APOISK")) return;
  reg_.CPICOK();
  // The rows may have moved under the card's record: it is marked again.
  if (s_.cardState.RegListClosed != 1 && s_.work.CurrentRecord >= 1) reg_.s_AKT_POISK();
}

void CardRecordLists::scrollToTop() {
  ListWindowView* v = views_ ? views_("APOISK") : nullptr;
  if (!v) return;
  v->silently([&] { tryStep([&] { v->grid().setTopRow(1); }); });
}

void CardRecordLists::clearSameIdList() {
  bind("nPOST");
  same_.clear();
}

void CardRecordLists::fillForId(const model::Cell& id) {
  if (same_.movingCard()) return;
  bind("nPOST");
  same_.nPOSTupleniya(id);
}

void CardRecordLists::showEntry(const std::string& id, const std::string& name) {
  if (!bind("APOISK") || s_.cardState.RegListClosed == 1) return;
  reg_.showEntry(id, name);
}

void CardRecordLists::clearEntry() {
  if (bind("APOISK")) reg_.clearEntry();
}

}  // namespace card
