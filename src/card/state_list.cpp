// The state list of a quality parameter, the price links of states and the price panel.
#include <algorithm>
#include <cmath>

#include "card/value_editor.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/commits.h"
#include "services/placement.h"
#include "services/value_format.h"

namespace card {
namespace {

constexpr int kDefaultRowsPerColumn = 40;

// Reads one per-position setting by value, and gives 0 when the position or page lies outside the
// matrix. listGeometry and layOutPricePanel treat 0 and 1 as "not set", so a missing entry ends in
// the base-wide default instead of an out-of-range read.
template <class M>
auto positionSetting(const M& m, int position, int page) -> std::remove_cvref_t<decltype(m(0, 0))> {
  return m.inBounds(position, page) ? m(position, page) : 0;
}

// Rounds before the cast: a state held as 2.9999 is state 3, where a bare cast would give 2.
int stateOf(const model::Cell& c) { return static_cast<int>(std::nearbyint(c.asNumber())); }

}  // namespace

// ---- geometry of the lists ----

void ValueEditorController::listGeometry(int& w, double& f, int& h, bool forTemplates) const {
  const auto& b = s_.base;
  const auto& c = s_.baseSettings;
  const int k = s_.work.CardPosition, page = s_.work.CurrentCardPage;
  // The templates' list takes its width from the position's box height setting.
  w = forTemplates ? positionSetting(b.PositionBoxHeight, k, page) : positionSetting(b.PositionBoxWidth, k, page);
  // A position's setting of 0 or 1 means none of its own, for width, font size and row height
  // alike; the popup settings of the base then apply. These may be 0 themselves, which the callers
  // replace with fixed numbers.
  if (w <= 1) w = c.PopupColumnWidth;
  f = positionSetting(b.PositionListFontSize, k, page);
  if (f <= 1) f = c.PopupFontSize;
  h = positionSetting(b.PositionListRowHeight, k, page);
  if (h <= 1) h = c.PopupRowHeight;
}

// Sizes the list to MenuRowCount items, whatever the parameter, and lays them out column by
// column. Texts and visibility are left to kach_zap, which must therefore call this before it
// touches the items.
void ValueEditorController::widds() {
  const auto& b = s_.base;
  int w = 0, h = 0;
  double f = 0;
  listGeometry(w, f, h, false);
  // The three fields keep the settings before the fixed fallbacks below are applied, so a 0 can
  // remain in them. That is why kach_zap tests ListColumnWidth and ListRowHeight for 0 again and
  // must use the same 6100 and 310.
  ListColumnWidth = w;
  ListFontSize = f;
  ListRowHeight = h;
  m_.states.width = w;
  if (f == 0) f = 13;
  if (h == 0) h = 310;
  if (w == 0) w = 6100;
  const int rows = s_.baseSettings.PopupRowsPerColumn > 0 ? s_.baseSettings.PopupRowsPerColumn : kDefaultRowsPerColumn;
  const int count = std::max<int>(b.MenuRowCount, 0);
  m_.states.items.resize(static_cast<std::size_t>(count));
  m_.states.fontSize = f;
  for (int i = 1; i <= count; ++i) {
    // Rounds up, so a column is filled before the next begins. With 40 rows, item 40 gives 79 / 40
    // = 1 and row 40; item 41 gives 80 / 40 = 2 and row 1. At width 6100 and row height 310, item
    // 41 has left = 250 + 6150 = 6400 and top = 100 + 310 = 410.
    const int column = (i + rows - 1) / rows;
    const int row = i - (column - 1) * rows;
    const int left = 250 + (column - 1) * (w + 50);
    ListItem& item = m_.states.items[static_cast<std::size_t>(i - 1)];
    item.number = std::to_string(i);
    item.numberRect = TwipsRect{left, 100 + row * h, 500, h - 20};
    item.textRect = TwipsRect{left + 600, 100 + row * h, w - 800, h - 20};
  }
  m_.window.width = w;
}

// Opens the state list for the parameter being edited: geometry first, then the texts, then the
// window's place by page kind, and last the mark and the box from the edit cell. The list stays
// hidden until its size and place are set.
void ValueEditorController::kach_zap() {
  const auto& b = s_.base;
  const auto& w = s_.work;
  const int p = param();
  const int n = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
  m_.states.shown = false;
  m_.calendarShown = false;
  widds();
  for (int i = 1; i <= static_cast<int>(m_.states.items.size()); ++i) {
    ListItem& item = m_.states.items[static_cast<std::size_t>(i - 1)];
    // Items past the parameter's state count are hidden and emptied, since they may still carry
    // the texts of a parameter with more states.
    item.shown = i <= n;
    item.text = i <= n && b.StateNames.inBounds(p, i) ? " " + model::cellText(b.StateNames(p, i)) : std::string();
  }
  const int rows = s_.baseSettings.PopupRowsPerColumn > 0 ? s_.baseSettings.PopupRowsPerColumn : kDefaultRowsPerColumn;
  const TwipsRect card = views_.cardRect();
  const int colWidth = ListColumnWidth == 0 ? 6100 : ListColumnWidth;
  switch (pageKind()) {
    case 0: {
      const TwipsRect l = views_.valueLabelRect(w.CardPosition);
      m_.card.editFrame.reset();
      m_.card.listFrame = TwipsRect{l.left - 100, l.top - 20, l.width + 200, l.height + 56};
      setPair(w.CardPosition, kPairEntering);
      // The label's rectangle is relative to the card, so the card's own top is added to get the
      // window's place.
      m_.window.top = l.top + card.top - 200;
      m_.window.left = card.left + card.width + positionSetting(b.PositionBoxShift, w.CardPosition, w.CurrentCardPage);
      // Whole columns, by integer division: 45 states at 40 rows and width 6100 give (1 + 1) *
      // 6350 = 12700.
      m_.states.width = (n / rows + 1) * (colWidth + 250);
      m_.window.width = m_.states.width;
      break;
    }
    case 2: {
      // Beside the table's current cell, which a panel with the state's text covers; the
      // window keeps its one-column width.
      dynamics::ChartsPage& table = card_.charts();
      // The row is set before the column and the cell are asked for, so the list opens beside the
      // row of the current card position. If the cell has no rectangle, the window keeps its
      // former place.
      table.setTableRow(w.CardPosition);
      const int col = table.tableCol();
      if (const auto cell = table.cellRect(w.CardPosition, col)) {
        table.showCellPanel(*cell, table.cellText(w.CardPosition, col), table.cellFontSize());
        m_.window.top = card.top + cell->top - 200;
        m_.window.left = card.left + cell->left + cell->width + 200;
      }
      break;
    }
    default: break;
  }
  if (n > 0) {
    const int h = ListRowHeight == 0 ? 310 : ListRowHeight;
    // A list shorter than one column is as high as its states: 5 states at 310 give 2050, and 2250
    // with the 200 added below. From a full column on, the height depends on the rows per column
    // and no longer on the count.
    m_.states.height = n < rows ? n * h + 500 : (rows + 1) * h + 350;
  } else {
    m_.states.height = s_.baseSettings.PopupRowHeight;
  }
  m_.states.height += 200;
  m_.window.height = m_.states.height + 3;
  // A list that would end below the card opens at the top of the screen.
  if (m_.window.top + m_.window.height > card.top + card.height) m_.window.top = 0;
  m_.states.shown = true;
  LLLL(stateOf(editCell()));
  setBox(boxTextOf(editCell()), model::charCount(boxTextOf(editCell())));
  layListFrame(m_.states.frame, m_.states.frameShown, m_.window);
  render();
}

// The pieces are laid from 0,0 because the frame is drawn inside the window; only the window's
// width and height matter here, not its place.
void ValueEditorController::layListFrame(std::array<TwipsRect, 8>& pieces, bool& shown, const TwipsRect& window) const {
  const auto& c = s_.baseSettings;
  if (c.MenuFrameOn == 1)
    services::layFormFrame(TwipsRect{0, 0, window.width, window.height}, pieces, c.MenuFrameWidth, 0);
  shown = c.MenuFrameOn != 0;
}

// Marks the row of a state. A number outside 1..item count, such as that of a cell without a
// state, removes the mark.
void ValueEditorController::LLLL(int value) {
  m_.states.marked = value >= 1 && value <= static_cast<int>(m_.states.items.size()) ? value : 0;
  render();
}

void ValueEditorController::stateHover(int state) {
  // Without this check each mouse move within one row would render the list again.
  if (state == m_.states.hovered) return;
  m_.states.hovered = state;
  render();
}

void ValueEditorController::showStateText(int state) {
  const auto& b = s_.base;
  const int p = param();
  const std::string text = b.StateNames.inBounds(p, state) ? model::cellText(b.StateNames(p, state)) : std::string();
  if (onCardPage()) card_.showValueLabel(s_.work.CardPosition, text);
  else if (pageKind() == 2) card_.showEditedValue(text);
}

// A state with a price link goes through NEW_ZN_Price_2, which does its own commit; other states,
// and all of them while PriceMode is off, are committed here. Both paths can end without storing,
// so the mark is taken from the edit cell afterwards and not from the click.
void ValueEditorController::stateClick(int state) {
  auto& w = s_.work;
  const int p = param();
  ChosenState = static_cast<std::int16_t>(state);
  if (linkOf(p, state) > 0 && s_.baseSettings.PriceMode > 0) {
    w.CommitColumn = static_cast<std::int16_t>(linkOf(p, state));
    NEW_ZN_Price_2();
  } else {
    editCell() = model::Cell::number(state);
    w.CardEditState = 2;
    commit();
  }
  // The mark shows the state that is stored now.
  LLLL(stateOf(editCell()));
}

// ---- price links ----

int ValueEditorController::linkOf(int p, int state) const {
  const auto& b = s_.base;
  if (!b.StateValues.inBounds(p, state)) return 0;
  // StateValues holds the number of the linked parameter. With ParamCount 10 and p = 4, a value of
  // 7 gives link 7, while 2, 4 and 11 give 0. Callers take 0 as "no price".
  const double v = b.StateValues(p, state).asNumber();
  if (!(v > 0)) return 0;
  const int link = static_cast<int>(v);
  // A link names a priced item among the base's own parameters; the record's name, ID and
  // registration date are never a price.
  if (link < 3 || link > b.ParamCount || link == p) return 0;
  return link;
}

bool ValueEditorController::automaticEntry() const {
  return s_.baseSettings.AutoPaymentEntry > 0 && s_.baseSettings.PaymentTypeColumn > 1;
}

// Read from the stored table, so a payment type typed but not yet stored does not count. Callers
// treat a result below 1 as not chosen.
std::int32_t ValueEditorController::paymentType() const {
  const auto& b = s_.base;
  const int column = s_.baseSettings.PaymentTypeColumn;
  const std::int32_t record = card_.bufferRecord();
  if (!b.ValueTable.inBounds(column, record)) return 0;
  return static_cast<std::int32_t>(b.ValueTable(column, record).asNumber());
}

// Writes a value into another parameter of the same record while the state's own edit is under
// way. It leaves CommitColumn at the linked parameter, even when the commit fails; callers that
// need another column must set it afterwards.
bool ValueEditorController::storeLinked(int linked, const model::Cell& value) {
  auto& b = s_.base;
  auto& w = s_.work;
  const std::int32_t record = card_.bufferRecord();
  if (linked < 1 || linked > b.ParamCount || !b.EditBuffer.inBounds(linked)) return false;
  // Only a record that exists is written, and nothing at all while the base is read-only.
  if (record < 1 || record > b.RecordCount || w.EditRightsMode == 2) return false;
  w.CommitColumn = static_cast<std::int16_t>(linked);
  b.EditBuffer(linked) = value;
  // The commit of the linked value works on the shared edit state, so the state's mark is saved
  // here and put back whether or not the commit succeeds.
  const std::int16_t pending = w.CardEditState;
  const bool ok = services::CommitEditorValue(s_, {.param = linked, .record = record, .slot = 0});
  // The edit of the state itself stays as it was.
  w.CardEditState = pending;
  // The linked parameter may stand at several positions of the page, or at none, so every position
  // is compared and each match gets the newly formatted text.
  if (ok && b.PagePositionColumns.upper() >= 1) {
    for (int k = 1; k <= std::min<int>(s_.serviceState.PagePositionCount, b.PagePositionColumns.upper()); ++k) {
      if (std::nearbyint(b.PagePositionColumns(k).asNumber()) == linked && b.DisplayBuffer.inBounds(linked, 0))
        card_.showValueLabel(k, services::formatValueText(s_, b.DisplayBuffer(linked, 0), linked));
    }
  }
  return ok;
}

// Keeps the linked prices in step after a state has been stored: before is the old value, the new
// one is read from the table. For a change from a state linked to 5 to one linked to 7, parameter
// 5 is emptied and parameter 7 gets its price. If both link to the same item, nothing is emptied
// first.
void ValueEditorController::valueStored(int p, const model::Cell& before, std::int32_t record) {
  auto& b = s_.base;
  if (s_.baseSettings.PriceMode <= 0 || !b.ParamTypes.inBounds(p) || b.ParamTypes(p) != model::ParamType::Quality)
    return;
  if (!b.ValueTable.inBounds(p, record)) return;
  const int oldState = stateOf(before);
  const int newState = stateOf(b.ValueTable(p, record));
  if (oldState == newState) return;
  const int oldLink = linkOf(p, oldState);
  const int newLink = linkOf(p, newState);
  // The state is stored: the price of the item it left goes, the new item's price comes.
  if (oldLink > 0 && oldLink != newLink) storeLinked(oldLink, model::Cell());
  if (newLink > 0) {
    // Must follow the clearing above, which leaves CommitColumn at the old link; layOutPricePanel
    // takes its parameter from this field.
    s_.work.CommitColumn = static_cast<std::int16_t>(newLink);
    if (automaticEntry()) {
      const std::int32_t pay = paymentType();
      if (pay >= 1) {
        // The prices of an item are the state names of the linked parameter, numbered by payment
        // type: type 2 takes its second name. A type beyond the count stores an empty value, so no
        // stale price remains.
        const model::Cell price = b.StateNames.inBounds(newLink, pay) && pay <= b.StateCounts(newLink)
                                      ? model::Cell::text(model::cellText(b.StateNames(newLink, pay)))
                                      : model::Cell();
        storeLinked(newLink, price);
      }
    }
  }
}

void ValueEditorController::RrMenu(int state) {
  if (s_.baseSettings.PriceMode <= 0) return;
  const int link = linkOf(param(), state);
  if (link <= 0) return;
  s_.work.CommitColumn = static_cast<std::int16_t>(link);
  NEW_ZNACH_Price();
}

void ValueEditorController::NEW_ZN_Price_2() {
  auto& w = s_.work;
  const int chosen = ChosenState;
  // Checked before the edit cell is touched: on refusal the old state is still there, and
  // stateClick marks it again.
  if (automaticEntry() && paymentType() < 1) {
    s_.dialogs().message("Предварительно З А Д А Й Т Е  ВИД ОПЛАТЫ");
    return;
  }
  // The state first, under the rights; its price follows once it is stored.
  editCell() = model::Cell::number(chosen);
  w.CardEditState = 2;
  const CommitOutcome outcome = commit();
  // Unchanged passes too, so that choosing the state already stored still opens the price panel.
  if (outcome != CommitOutcome::Committed && outcome != CommitOutcome::Unchanged) return;
  if (!automaticEntry()) {
    LLLL(chosen);
    layOutPricePanel();
    m_.card.prices.shown = true;
  }
  render();
}

void ValueEditorController::NEW_ZNACH_Price() {
  // A typed state's price is entered when the state is stored.
  if (automaticEntry()) m_.card.prices.shown = false;
  else layOutPricePanel();
  render();
}

void ValueEditorController::layOutPricePanel() {
  const auto& b = s_.base;
  // The caller must have set CommitColumn to the linked parameter. One without states gives a
  // panel with a title and no items.
  const int n = s_.work.CommitColumn;
  PricePanel& panel = m_.card.prices;
  const TwipsRect card = views_.cardRect();
  panel.rect.width = 7500;
  panel.rect.left = card.width - 7500 - 1000;
  // The panel starts 8500 before the card's right edge and ends 500 before it. For a card 15000
  // wide, left is 6500 and the width 8000, which replaces the 7500 set first.
  panel.rect.width = card.width - panel.rect.left - 500;
  const int count = b.StateCounts.inBounds(n) ? std::max<int>(b.StateCounts(n), 0) : 0;
  panel.items.assign(static_cast<std::size_t>(count), ListItem{});
  for (int i = 1; i <= count; ++i) {
    ListItem& item = panel.items[static_cast<std::size_t>(i - 1)];
    const int top = 500 + (i - 1) * 350;
    item.number = " " + std::to_string(i) + ".";
    item.numberRect = TwipsRect{700, top, 550, 300};
    item.textRect = TwipsRect{1300, top, 6200, 300};
    item.text = " " + (b.StateNames.inBounds(n, i) ? model::cellText(b.StateNames(n, i)) : std::string());
    item.shown = true;
  }
  panel.title = b.ParamNames.inBounds(n) ? model::cellText(b.ParamNames(n)) : std::string();
  int h = positionSetting(b.PositionListRowHeight, s_.work.CardPosition, s_.work.CurrentCardPage);
  if (h < 2) h = s_.baseSettings.PopupRowHeight;
  panel.titleWidth = panel.rect.width - 200;
  panel.rect.height = 1500 + count * h;
  panel.rect.top = views_.valueLabelRect(s_.work.CardPosition).top + 500;
}

// Takes the first state whose name begins with the typed prefix, letter case included; an empty
// prefix matches the first state. The state goes into the edit cell only, with no commit here.
// Without a match the cell, the prefix, the label and the price panel are cleared.
void ValueEditorController::vibOPL() {
  auto& b = s_.base;
  auto& w = s_.work;
  auto& card = s_.cardState;
  const int p = param();
  const std::string& prefix = card.TypedPrefix;
  const int n = model::charCount(prefix);
  const int count = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
  for (int k = 1; k <= count; ++k) {
    if (!b.StateNames.inBounds(p, k)) break;
    const std::string name = model::cellText(b.StateNames(p, k));
    if (model::leftChars(name, n) != prefix) continue;
    if (linkOf(p, k) > 0 && automaticEntry() && paymentType() < 1) {
      s_.dialogs().message("Предварительно З А Д А Й Т Е  ВИД ОПЛАТЫ");
      return;
    }
    editCell() = model::Cell::number(k);
    LLLL(k);
    RrMenu(k);
    if (onCardPage()) card_.showValueLabel(w.CardPosition, name);
    render();
    return;
  }
  w.CommitColumn = 0;
  card.TypedPrefix.clear();
  editCell() = model::Cell();
  if (onCardPage()) card_.showValueLabel(w.CardPosition, "");
  m_.card.prices.shown = false;
  render();
}

void ValueEditorController::chooseStateByLetters(int c) {
  const auto& b = s_.base;
  const int p = param();
  // The box holds the letters typed so far, or the number of the state chosen before.
  const std::string& box = m_.text.text;
  const bool number = !box.empty() && box.find_first_not_of("0123456789") == std::string::npos;
  // A number in the box stands for a chosen state, so typing starts afresh: "12" followed by a
  // letter leaves just that letter, and Backspace leaves an empty box. The copy is needed because
  // box refers to the very text that setBox replaces.
  std::string typed = number ? std::string() : box;
  if (c == key::Backspace) typed = std::string(model::leftChars(typed, std::max(0, model::charCount(typed) - 1)));
  else typed += model::ansiChar(c);
  setBox(typed, model::charCount(typed));
  const std::string wanted = model::lowerText(model::trimSpaces(typed));
  if (!wanted.empty()) {
    // Both sides are cut to the same count of characters and lower-cased, so case is ignored here,
    // unlike in vibOPL. The lowest matching state wins, and the box keeps the letters so that the
    // next one narrows the choice.
    const int n = model::charCount(wanted);
    const int count = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
    int found = 0;
    for (int k = 1; k <= count && found == 0 && b.StateNames.inBounds(p, k); ++k)
      if (model::lowerText(model::leftChars(model::cellText(b.StateNames(p, k)), n)) == wanted) found = k;
    if (found > 0) {
      editCell() = model::Cell::number(found);
      showStateText(found);
      LLLL(found);
      RrMenu(found);
    } else {
      // The edit cell keeps its former value; only the box is flagged.
      m_.text.unmatched = true;
    }
  }
  render();
}

}  // namespace card
