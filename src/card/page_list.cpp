// The page list beside the card and the pages it selects: the page laid out and filled,
// the header of the record, the list's narrow side columns that step back a record or open
// the page's first value, its underline and its show/hide toggle.
#include <cmath>

#include "card/card_controller.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/card_state.h"

namespace card {
namespace {

// Equal to the row height menu_lev uses for the list's total height; if one changes alone, the
// underline lands on the wrong row.
constexpr int kPageRowHeight = 282;

int pageKindOf(const model::Base& b, int page) { return b.PageKinds.inBounds(page) ? b.PageKinds(page) : 0; }

std::string paramName(const model::Base& b, const model::Cell& position) {
  const int p = static_cast<int>(std::nearbyint(position.asNumber()));
  return b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
}

}  // namespace

// ---- the page ----

void CardController::ANK_FORMA() {
  // The label must be measured at the page's font first, since the free function takes its height
  // as an input and cannot ask the view.
  const double font = pageFontSize(s_, s_.work.CurrentCardPage);
  const int height = view_.nameLabelHeight(font);
  const PageLayout layout = card::ANK_FORMA(s_, metrics_, height);
  // The first pair is position 3. Its font is kept for the adjustment mode in MenuGr_Sel, with the
  // page's font standing in when the page lists nothing.
  lastPositionThreeFont_ = layout.pairs.empty() ? layout.fontSize : layout.pairs.front().nameFontSize;
  view_.applyPageLayout(layout);
}

void CardController::ank_date_opl() {
  for (const PositionText& t : card::ank_date_opl(s_)) view_.setValueText(t.position, t.text);
}

void CardController::ANK_ANK_GRAF_GIX() {
  switch (pageKindOf(s_.base, s_.work.CurrentCardPage)) {
    case static_cast<int>(PageKind::Card): ank_date_opl(); break;
    case static_cast<int>(PageKind::Charts): hosts_.charts->TABLICA_GRAF(); break;
    default: break;
  }
}

void CardController::ankI() { view_.showHeader(card::ankI(s_)); }

void CardController::menu_lev() {
  const PageListTexts texts = card::menu_lev(s_);
  keepPageTexts(texts);
  view_.setPageRows(texts);
}

// A page whose text is unset keeps the one stored earlier; resizing preserves the entries that
// remain and adds empty ones.
void CardController::keepPageTexts(const PageListTexts& texts) {
  pageTexts_.resize(texts.rows.size());
  for (std::size_t i = 0; i < texts.rows.size(); ++i)
    if (texts.rows[i]) pageTexts_[i] = *texts.rows[i];
}

// ---- the page list's current cell ----

void CardController::setPageCell(int row, int col) {
  // Row equals page number, from 0 to PageCount, and the column is one of three: 0 steps back a
  // record, 1 selects the page, 2 opens its first value.
  gridRow_ = std::clamp(row, 0, std::max<int>(s_.base.PageCount, 0));
  gridCol_ = std::clamp(col, 0, 2);
  view_.showPageCell(gridRow_, gridCol_);
  // This selects the page as well, unless PageSwitchLock is 1; under the lock the call merely
  // moves the cell.
  MenuGr_SelChange();
}

// Like setPageCell, but the view is not told to show the cell.
void CardController::MenuGr_userCell(int row, int col) {
  gridRow_ = std::clamp(row, 0, std::max<int>(s_.base.PageCount, 0));
  gridCol_ = std::clamp(col, 0, 2);
  MenuGr_SelChange();
}

void CardController::MenuGr_SelChange() {
  // MenuGr_Sel moves the cell itself while handling the side columns. Without this guard that move
  // would come back here and select a page in the middle of the step.
  if (s_.cardState.PageSwitchLock == 1) return;
  hosts_.editor->UKAZ0();
  MenuGr_Sel();
}

// Columns 0 and 2 are commands: they put the cell back in column 1 under the lock and return.
// Column 1 runs the page change, in which the edit is stored, the page number set, the positions
// built, the page laid out and its values filled, in that order.
void CardController::MenuGr_Sel() {
  auto& b = s_.base;
  auto& w = s_.work;
  auto& card = s_.cardState;
  if (gridCol_ == 0) {
    // The narrow left column: the previous record.
    card.PageSwitchLock = 1;
    setPageCell(gridRow_, 1);
    // Record 1 is the lowest, so at the first record the scroll value stays as it is.
    if (scrollValue_ > 1) setScrollValue(scrollValue_ - 1);
    if (gridVisible()) view_.focusPageList();
    // Cleared here too, so that the list selects pages again at the first record, where
    // no move follows to clear it.
    card.PageSwitchLock = 0;
    return;
  }
  if (gridCol_ == 2) {
    // The narrow right column: the page's first value.
    card.PageSwitchLock = 1;
    setPageCell(gridRow_, 1);
    // The lock kept the cell move from selecting a page, so the value opened belongs to the page
    // already shown.
    const int page = w.CurrentCardPage;
    switch (pageKindOf(b, page)) {
      case static_cast<int>(PageKind::Card):
        if (card.PageLastPosition.inBounds(page) && card.PageLastPosition(page) < 1) card.PageLastPosition(page) = 1;
        hosts_.editor->Lab2_Click(3);
        break;
      case static_cast<int>(PageKind::Charts): hosts_.charts->editFirstValue(); break;
      default: break;
    }
    card.PageSwitchLock = 0;
    return;
  }

  // Another page: an edit in progress is stored first; when it cannot be, the list goes
  // back to the page shown.
  if (!commitBeforeMove()) {
    gridRow_ = std::clamp<int>(w.CurrentCardPage, 0, std::max<int>(b.PageCount, 0));
    // The view is called directly, because setPageCell would select the page again and so try the
    // failed commit once more.
    view_.showPageCell(gridRow_, gridCol_);
    return;
  }
  Ochis();
  // Set before the layout and the value texts, which both take their page from CurrentCardPage.
  w.CurrentCardPage = static_cast<std::int16_t>(gridRow_);
  const int page = w.CurrentCardPage;
  hosts_.documents->pageSelected(page);
  const int kind = pageKindOf(b, page);
  // Built as a card page whatever the kind; a charts page builds its positions again below,
  // numbered from 1.
  buildPagePositions(s_, page, static_cast<int>(PageKind::Card));
  view_.setCurrentPageName(gridRow_ < static_cast<int>(pageTexts_.size()) ? pageTexts_[gridRow_] : std::string());
  view_.hidePositions(3, b.ParamCount);
  if (kind == static_cast<int>(PageKind::Card)) {
    ANK_FORMA();
    hosts_.charts->showArea(false);
    view_.setCardAreaVisible(s_.baseSettings.HideMiniBackground != 1);
  } else if (kind == static_cast<int>(PageKind::Charts)) {
    view_.setDatePanelVisible(false);
    buildPagePositions(s_, page, kind);
    hosts_.charts->PicC_Click();
    view_.setCardAreaVisible(s_.baseSettings.HideMiniBackground != 1);
    hosts_.charts->showArea(true);
    hosts_.charts->clear();
    const int count = s_.serviceState.PagePositionCount;
    // The table has one row more than the page has parameters, since the first one takes two rows.
    // A count of 3 gives four rows: parameter 1, the time row, parameter 2, parameter 3. The time
    // row is named just when parameter 1 is a dynamic date.
    std::vector<std::string> rowNames(static_cast<std::size_t>(count + 1));
    if (count >= 1) {
      rowNames[0] = paramName(b, b.PagePositionColumns(1));
      const int first = static_cast<int>(std::nearbyint(b.PagePositionColumns(1).asNumber()));
      if (count >= 1 && b.ParamTypes.inBounds(first) && b.ParamTypes(first) == model::ParamType::DynamicDate)
        rowNames[1] = "время";
      for (int j = 2; j <= count; ++j) rowNames[static_cast<std::size_t>(j)] = paramName(b, b.PagePositionColumns(j));
    }
    const int ownFont = b.PageFontSize.inBounds(page) ? b.PageFontSize(page) : 0;
    hosts_.charts->prepareTable(count + 1, rowNames, ownFont > 1 ? ownFont : 0);
    hosts_.charts->pageSelected();
    // A true result means the charts page was refused. The flag is reset and the method returns,
    // so the values, the adjustment mode and the event for the selected page are skipped.
    if (hosts_.charts->TABLICA_GRAF()) ChartPageRefused = 1;
    if (ChartPageRefused == 1) {
      ChartPageRefused = 0;
      return;
    }
  }
  // A card page gets its texts here, after its labels were placed; a page of another kind than
  // card or charts gets none.
  ANK_ANK_GRAF_GIX();
  if (card.FieldAdjustMode.asNumber() == 1) {
    w.CurrentCardPage = static_cast<std::int16_t>(gridRow_);
    hosts_.appearance->showAdjustedPage(
        gridRow_ < static_cast<int>(pageTexts_.size()) ? pageTexts_[gridRow_] : std::string(), lastPositionThreeFont_,
        kind == 0 ? 0 : 2);
  }
  hosts_.events->pageSelected(page, kind);
}

// ---- the list's events ----

void CardController::MenuGr_Click() {
  view_.setClickedPageName(gridRow_ < static_cast<int>(pageTexts_.size()) ? pageTexts_[gridRow_] : std::string());
}

void CardController::MenuGr_GotFocus() {
  // The focus coming back to the list while its charts page stands refused (the refusal's
  // message closing, the card activated again) is no new selection of the page.
  if (gridRow_ == s_.work.CurrentCardPage && pageKindOf(s_.base, gridRow_) == static_cast<int>(PageKind::Charts) &&
      hosts_.charts->refused()) {
    gridCol_ = 1;
    view_.showPageCell(gridRow_, gridCol_);
    return;
  }
  // The cell move already selects the page when the lock is off. The direct call to MenuGr_Sel
  // does not test the lock, so the page is selected in either case.
  setPageCell(gridRow_, 1);
  MenuGr_Sel();
  auto& card = s_.cardState;
  if (card.FirstFieldEditPending == 1) {
    // Cleared before the editor opens, so the request is served once and a later return of the
    // focus does not repeat it.
    card.FirstFieldEditPending = 0;
    hosts_.editor->Lab2_Click(3);
  }
}

void CardController::MenuGr_LostFocus() {}

void CardController::podcherk(double y) {
  // Rows count from 1 here, one above the page number: y = 600 gives 600 / 282, so 2 whole rows
  // and HoverRow 3, which is page 2. Its underline lies 2 * 282 + 240 = 804 below the list's top.
  HoverRow = static_cast<int>(std::floor(y / kPageRowHeight)) + 1;
  const int rows = s_.base.PageCount + 1;
  if (HoverRow > rows || HoverRow == UnderlinedRow) return;
  const TwipsRect grid = controls_["MenuGr"];
  underlineTop_ = grid.top + (HoverRow - 1) * kPageRowHeight + 240;
  underlineShown_ = true;
  UnderlinedRow = HoverRow;
}

void CardController::MenuGr_MouseMove(double y) {
  podcherk(y);
  const int rows = s_.base.PageCount + 1;
  // Above the list y is negative and HoverRow falls below 1, which would give an invalid index
  // into the page texts.
  if (HoverRow > rows || HoverRow < 1 || !underlineShown_) return;
  const std::size_t row = static_cast<std::size_t>(HoverRow - 1);
  const std::string text = row < pageTexts_.size() ? pageTexts_[row] : std::string();
  // The length is an estimate of 100 twips a character plus 100. The blanks added by menu_lev
  // count too, so a four-letter card page name gives 700.
  view_.showUnderline(200, underlineTop_, 100 * model::charCount(text) + 100);
}

void CardController::Pic_menu_MouseMove() {
  underlineShown_ = false;
  view_.hideUnderline();
}

void CardController::LMenu_Click() { setPageListShown(!gridVisible()); }

void CardController::BOK_lev() {
  hosts_.editor->UKAZ0();
  if (gridVisible()) view_.focusPageList();
  // Going through setPageCell selects the current row's page again, and not just its cell, as long
  // as the lock is off.
  setPageCell(gridRow_, 1);
}

}  // namespace card
