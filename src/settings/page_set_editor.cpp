/*
 * Edits the pages of the card: their names, order and kinds, and which parameter stands at which
 * position. Changes go straight into the arrays of the session's base, while m_ holds the texts
 * and colours to be drawn; SC3_Change refills the name boxes from the base and Grid4ris the
 * positions. load() must run first, since it sizes the page arrays and both lists. T3_Click then
 * chooses a page, without which the page and position buttons do nothing, and Grid4_Click selects
 * a position. An open card is kept in step through the host.
 */
#include "settings/page_set_editor.h"

#include <algorithm>

#include "model/allocation.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "model/type_names.h"
#include "services/card_pages.h"
#include "services/key_filters.h"

namespace settings {

namespace {

constexpr int kSparePages = 40;
constexpr int kScrollSpan = 30;
constexpr int kEscape = 27, kUp = 38, kDown = 40;
constexpr std::uint32_t kKindOn = 0x0000C0u, kKindOnText = 0xFFFFFFu;
constexpr std::uint32_t kKindOff = 0xC0C0C0u, kKindOffText = 0x404040u;

// A parameter number outside the array gives an empty name, which fillGrid3 treats as a row
// without a parameter.
std::string nameOf(const model::Base& b, int p) {
  return b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
}

// Out of range gives type 0, which is below 10 and so counts as a questionnaire type, not a table
// one.
int typeOf(const model::Base& b, int p) { return b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : 0; }

}  // namespace

PageSetEditor::PageSetEditor(model::Session& s, PageSetHost& host) : s_(s), host_(host) { m_.boxBack.fill(kBoxBack); }

// The highest page index, not the number of pages; page 0 exists as well.
int PageSetEditor::capacity() const { return s_.base.PageNames.upper(); }

std::optional<int> PageSetEditor::chosenPage() const {
  // Callers get no page at all before a box is chosen, so that page 0 is not mistaken for a
  // choice.
  if (!chosen_) return std::nullopt;
  return page();
}

int PageSetEditor::kindOf(int p) const {
  const auto& kinds = s_.base.PageKinds;
  return kinds.inBounds(p) ? kinds(p) : 0;
}

// ---- the fill at load ----

void PageSetEditor::load() {
  model::Base& b = s_.base;
  // Leaves room for 40 pages beyond those in use, so new ones can be named without resizing: 10
  // pages ask for 50. A negative count is taken as 0.
  model::resizePageArrays(b, std::max<int>(b.PageCount, 0) + kSparePages);
  // Row 0 is the heading, so there is at least one row even with no parameters. The checks below
  // guard rows 1 and 2, which are fixed; positions that can be edited start at row 3.
  const int rows = std::max<int>(b.ParamCapacity, 0) + 1;
  m_.grid4.assign(static_cast<std::size_t>(rows), {});
  m_.grid4Shade.assign(static_cast<std::size_t>(rows), kHighlightText);
  m_.grid4[0] = {"", "", ""};
  if (rows > 1) m_.grid4[1] = {"1", "N - ID", std::to_string(b.IdColumn)};
  if (rows > 2) m_.grid4[2] = {"2", "Наим. опыта (ФИО)", "0"};
  fillGrid3();
  m_.hideMenu = s_.baseSettings.HideSinglePageMenu;
  m_.hintOff = s_.windowOptions.SettingsHintOff;
  m_.hintShown = m_.hintOff != 1;
  // With a highest page index of 50 the bar runs from 0 to 20; with 30 or less it does not scroll.
  m_.scrollMax = std::max(capacity() - kScrollSpan, 0);
  chosen_.reset();
  selected_ = 0;
  // Comes last because it clamps to scrollMax and reads the resized page names.
  SC3_Change(0);
}

// Writes into the base, not just the display: a parameter without a full name takes its short
// name. Full names already present are kept.
void fillMissingFullNames(model::Base& b) {
  for (int p = 1; p <= b.ParamCount; ++p)
    if (b.ParamFullNames.inBounds(p) && b.ParamFullNames(p).isEmpty() && b.ParamNames.inBounds(p))
      b.ParamFullNames(p) = b.ParamNames(p);
}

void PageSetEditor::fillGrid3() {
  model::Base& b = s_.base;
  const int rows = std::max<int>(b.ParamCapacity, 0) + 1;
  m_.grid3.assign(static_cast<std::size_t>(rows), {});
  m_.grid3[0][1] = "АНКЕТА параметров";
  fillMissingFullNames(b);
  for (int p = 1; p <= b.ParamCount && p < rows; ++p) {
    auto& row = m_.grid3[static_cast<std::size_t>(p)];
    row[0] = std::to_string(p);
    const std::string name = nameOf(b, p);
    // A nameless parameter keeps its number in the list but gets no text, so row numbers still
    // equal parameter numbers.
    if (name.empty()) continue;
    // Types below 10 are listed under the questionnaire word, 10 and above under the table word.
    const int t = typeOf(b, p);
    // The word begins with a Latin "A", as the questionnaire's words of this grid always had.
    row[1] = std::string(t < 10 ? "AНКЕТА   " : "ТАБЛИЦА   ") + name + "  ( " +
             std::string(model::typeWord(model::TypeNames, t)) + " )";
  }
}

// ---- the boxes ----

void PageSetEditor::SC3_Change(int value) {
  const model::Base& b = s_.base;
  // Box i shows page scrollValue + i: at scroll value 5, box 3 shows page 8. Boxes past the last
  // page are emptied. The choice of a box is left as it is.
  m_.scrollValue = std::clamp(value, 0, m_.scrollMax);
  for (int i = 0; i < kPageBoxes; ++i) {
    const int p = m_.scrollValue + i;
    m_.boxText[static_cast<std::size_t>(i)] = b.PageNames.inBounds(p) ? b.PageNames(p) : std::string();
  }
}

void PageSetEditor::T3_Click(int box) {
  if (box < 0 || box >= kPageBoxes) return;
  const model::Base& b = s_.base;
  m_.kindLabelsShown = true;
  // Pages are named without gaps: a box opens only when the page before it has a name. At scroll
  // value 5, box 3 needs a name on page 7. A refusal leaves the former choice standing.
  const int before = m_.scrollValue + box - 1;
  if (box > 0 && (!b.PageNames.inBounds(before) || b.PageNames(before).empty())) {
    s_.dialogs().message(kPagesInOrderText);
    return;
  }
  m_.grid4TopRow = 3;
  // The selected position belonged to the page shown before; 0 makes the position buttons refuse
  // until a new row is clicked.
  selected_ = 0;
  m_.grid4Marked.reset();
  // Set before GIXDIN, the name lookup and Grid4ris, which all work on page().
  chosen_ = box;
  m_.grid4[0][1] = m_.boxText[static_cast<std::size_t>(box)];
  GIXDIN();
  // Keeps the name as it was at the moment of choice, for Escape in T3_KeyUp to bring back.
  editText_ = b.PageNames.inBounds(page()) ? b.PageNames(page()) : std::string();
  // Resets the colour of all boxes first, so that just the new one ends up marked.
  COL3();
  m_.boxBack[static_cast<std::size_t>(box)] = kChosenBack;
  Grid4ris(1);
}

int PageSetEditor::T3_KeyPress(int /*box*/, int key) {
  std::string text;
  return services::FilterSettingsKey(0, key, text, s_.formats);
}

void PageSetEditor::T3_KeyUp(int box, int key, const std::string& text) {
  // Only the chosen box names its page: a box the focus reached without a choice names nothing.
  if (!chosen_ || box != *chosen_) {
    // Refilling from the base drops whatever was typed into a box that is not chosen.
    SC3_Change(m_.scrollValue);
    return;
  }
  model::Base& b = s_.base;
  if (!b.PageNames.inBounds(page())) return;
  // The name follows the text at each key released, so Escape has to write the remembered name
  // back to the base as well as to the box.
  if (key == kEscape) {
    b.PageNames(page()) = editText_;
    m_.boxText[static_cast<std::size_t>(box)] = editText_;
  } else {
    b.PageNames(page()) = text;
    m_.boxText[static_cast<std::size_t>(box)] = text;
  }
  m_.grid4[0][1] = m_.boxText[static_cast<std::size_t>(box)];
}

void PageSetEditor::T3_KeyDown(int box, int key) {
  if (box < 0 || box >= kPageBoxes) return;
  const int current = page();
  if (key == kUp) {
    if (current <= 0) return;
    // Up scrolls while the box is in the upper part and pages remain above: the box number stays
    // and the page changes. At scroll value 4, box 3 goes from page 7 to page 6. Otherwise the
    // focus moves up one box.
    if (box < 16 && m_.scrollValue > 0) {
      SC3_Change(m_.scrollValue - 1);
      T3_Click(box);
    } else if (box > 0) {
      host_.focusBox(box - 1);
      T3_Click(box - 1);
    }
  } else if (key == kDown) {
    if (current >= capacity()) return;
    // Down moves the focus until box 15, then scrolls under it: at scroll value 4, box 15 goes
    // from page 19 to page 20. Once the bar is at its end the focus moves on through the remaining
    // boxes.
    if (box >= 15 && m_.scrollValue < m_.scrollMax) {
      SC3_Change(m_.scrollValue + 1);
      T3_Click(box);
    } else if (box + 1 < kPageBoxes) {
      host_.focusBox(box + 1);
      T3_Click(box + 1);
    }
  }
}

// ---- the lists ----

void PageSetEditor::Grid3_Click(int row) {
  model::Base& b = s_.base;
  if (!chosen_) {
    s_.dialogs().message(kChoosePageText);
    return;
  }
  // Rows below the questionnaire hold no parameter.
  if (row < 1 || row > b.ParamCount) return;
  const int pg = page();
  if (pg > b.PageColumns.upper2()) return;
  const int t = typeOf(b, row);
  int j = 0;
  // Looks for the first free position from 3 on. With 3 and 4 taken and 5 holding 0, j becomes 5;
  // when none is free j stays 0 and nothing is placed.
  for (int k = 3; k <= b.ParamCount && k <= b.PageColumns.upper1(); ++k) {
    if (b.PageColumns(k, pg) < 1) {
      j = k;
      break;
    }
  }
  if (j > 0) {
    // Table types depend on the position. The first one, 3, accepts only the dynamic date and
    // turns the page into kind 2; later positions refuse another dynamic date and type 13.
    // Questionnaire types go anywhere.
    if (t >= 10) {
      if (j == 3) {
        if (t != model::ParamType::DynamicDate) {
          s_.dialogs().message(kFirstDynamicDateText);
          return;
        }
        b.PageKinds(pg) = 2;
        GIXDIN();
      } else if (t == model::ParamType::DynamicDate) {
        s_.dialogs().message(kOwnDynamicDateText);
        return;
      } else if (t == 13) {
        s_.dialogs().message(kDynamicPictureText);
        return;
      }
    }
    // Grid3 rows equal parameter numbers, so the clicked row is stored directly.
    b.PageColumns(j, pg) = static_cast<std::int16_t>(row);
  }
  Grid4ris(1);
}

void PageSetEditor::Grid4ris(int mode) {
  const model::Base& b = s_.base;
  const int rows = static_cast<int>(m_.grid4.size());
  // Mode 1 also rebuilds the third column of Grid3, which tells where a parameter stands. It is
  // cleared first, or parameters taken off the page would keep their old number.
  if (mode == 1)
    for (int p = 1; p < static_cast<int>(m_.grid3.size()); ++p) m_.grid3[static_cast<std::size_t>(p)][2].clear();
  const int pg = page();
  for (int j = 3; j < rows; ++j) {
    m_.grid4Shade[static_cast<std::size_t>(j)] = j == selected_ ? kBoxBack : kHighlightText;
    auto& row = m_.grid4[static_cast<std::size_t>(j)];
    // A position outside the array reads as 0, the mark of an empty position, and its row is
    // blanked.
    const int p = b.PageColumns.inBounds(j, pg) ? b.PageColumns(j, pg) : 0;
    if (p < 1) {
      row = {"", "", ""};
      continue;
    }
    const std::string word(model::leftChars(model::typeWord(model::CardTypeNames, typeOf(b, p)), 12));
    row = {std::to_string(j), word + "   " + nameOf(b, p), std::to_string(p)};
    // A parameter standing at two positions shows the later one, as the loop overwrites the first.
    if (mode == 1 && p < static_cast<int>(m_.grid3.size()))
      m_.grid3[static_cast<std::size_t>(p)][2] = std::to_string(j);
  }
}

void PageSetEditor::Grid4_Click(int row, int col) {
  // Any row can be selected, but the position buttons act from row 3 on. The shading follows at
  // the next Grid4ris.
  selected_ = row;
  m_.grid4Marked = std::make_pair(row, col);
}

// ---- the positions ----

void PageSetEditor::Komanda15_Click() {
  model::Base& b = s_.base;
  const int pg = page();
  if (!chosen_ || selected_ < 3 || pg > b.PageColumns.upper2()) return;
  // Opens an empty position at the selected one. Copying runs from the end down so that no value
  // is overwritten before it has moved: 5, 8, 2, 0 at positions 4 to 7 become 0, 5, 8, 2 with 4
  // selected. Whatever stood last drops out.
  for (int k = b.PageColumns.upper1(); k > selected_; --k) b.PageColumns(k, pg) = b.PageColumns(k - 1, pg);
  b.PageColumns(selected_, pg) = 0;
  Grid4ris(1);
}

void PageSetEditor::Komanda17_Click() {
  model::Base& b = s_.base;
  const int pg = page();
  if (!chosen_ || selected_ < 3 || pg > b.PageColumns.upper2()) return;
  const int last = b.PageColumns.upper1();
  // Removes the selected position and closes the gap, here from the front: 5, 8, 2, 0 at positions
  // 4 to 7 become 8, 2, 0, 0 with 4 selected. The last place is zeroed, or its value would stand
  // twice.
  for (int k = selected_; k < last; ++k) b.PageColumns(k, pg) = b.PageColumns(k + 1, pg);
  b.PageColumns(last, pg) = 0;
  Grid4ris(1);
}

void PageSetEditor::Komanda14_Click() {
  model::Base& b = s_.base;
  const int pg = page();
  if (!chosen_ || selected_ < 3 || pg > b.PageColumns.upper2() || selected_ >= b.PageColumns.upper1()) return;
  std::swap(b.PageColumns(selected_, pg), b.PageColumns(selected_ + 1, pg));
  // The selection moves with the parameter, so repeated clicks carry it further down. The last
  // position has no neighbour below and is refused above.
  ++selected_;
  Grid4ris(1);
}

void PageSetEditor::Komanda3_Click() {
  model::Base& b = s_.base;
  const int pg = page();
  // Position 3 is the first that can be edited, so nothing moves above it.
  if (!chosen_ || selected_ <= 3 || pg > b.PageColumns.upper2() || selected_ > b.PageColumns.upper1()) return;
  std::swap(b.PageColumns(selected_ - 1, pg), b.PageColumns(selected_, pg));
  --selected_;
  Grid4ris(1);
}

void PageSetEditor::Komanda18_Click() {
  model::Base& b = s_.base;
  const int pg = page();
  if (!chosen_ || pg > b.PageColumns.upper2()) return;
  // Clears the parameters of the page; its name and kind are not touched.
  for (int k = 1; k <= b.PageColumns.upper1(); ++k) b.PageColumns(k, pg) = 0;
  Grid4ris(1);
  selected_ = 0;
}

// ---- the pages ----

void PageSetEditor::perest_GIX(int step, int pg) { model::exchangePages(s_.base, pg, pg + step); }

void PageSetEditor::Komanda20_Click() {
  if (!chosen_) return;
  const int c = page();
  // Makes room at the chosen page by swapping neighbours from the end: with page 2 chosen and 5
  // the highest, the pairs 4-5, 3-4 and 2-3 are exchanged. Pages 2 to 4 move to 3 to 5, and the
  // former page 5 lands on 2, where it is cleared.
  for (int k = capacity() - 1; k >= c; --k) perest_GIX(1, k);
  services::ClearCardPage(s_.base, c);
  if (s_.base.PageKinds.inBounds(c)) s_.base.PageKinds(c) = 0;
  SC3_Change(m_.scrollValue);
}

void PageSetEditor::Komanda19_Click() {
  if (!chosen_) return;
  const int c = page();
  // The reverse walk: with page 2 chosen and 5 the highest, the pairs 2-3, 3-4 and 4-5 are
  // exchanged, so the chosen page travels to the end and is cleared there while the others move
  // up.
  for (int k = c + 1; k <= capacity(); ++k) perest_GIX(-1, k);
  services::ClearCardPage(s_.base, capacity());
  if (s_.base.PageKinds.inBounds(capacity())) s_.base.PageKinds(capacity()) = 0;
  SC3_Change(m_.scrollValue);
}

void PageSetEditor::Komanda21_Click() {
  if (!chosen_) return;
  const int c = page();
  if (c < capacity()) perest_GIX(1, c);
  // Refills the boxes before the key step, because T3_Click takes the page heading from the box
  // text. The Down step then makes the choice follow the moved page.
  SC3_Change(m_.scrollValue);
  T3_KeyDown(*chosen_, kDown);
}

void PageSetEditor::Komanda22_Click() {
  if (!chosen_) return;
  const int c = page();
  // Page 0 has nothing above it and stays. The Up step below keeps the choice on the page that
  // moved.
  if (c > 0) perest_GIX(-1, c);
  SC3_Change(m_.scrollValue);
  T3_KeyDown(*chosen_, kUp);
}

// ---- the kinds and switches ----

void PageSetEditor::COL3() { m_.boxBack.fill(kBoxBack); }

void PageSetEditor::GIXDIN() {
  // Two labels show the kind: 0 lights the first, any other value the second, and the remaining
  // one is greyed.
  const int i = kindOf(page()) != 0 ? 1 : 0;
  m_.kindBack[static_cast<std::size_t>(i)] = kKindOn;
  m_.kindFore[static_cast<std::size_t>(i)] = kKindOnText;
  m_.kindBack[static_cast<std::size_t>(1 - i)] = kKindOff;
  m_.kindFore[static_cast<std::size_t>(1 - i)] = kKindOffText;
}

void PageSetEditor::setKind(int kind, bool onlyVisibleCard) {
  model::Base& b = s_.base;
  const int pg = page();
  if (!b.PageKinds.inBounds(pg)) return;
  b.PageKinds(pg) = static_cast<std::int16_t>(kind);
  GIXDIN();
  // The base is already changed here; only the card's redraw depends on these tests. It is laid
  // out again if it is open, visible where that is asked for, and showing this very page.
  if (!host_.cardOpen() || (onlyVisibleCard && !host_.cardVisible())) return;
  if (host_.cardPage() == pg) host_.relayoutCardPage();
}

void PageSetEditor::LabAnkDin_MouseUp(int index) {
  if (index != 0 && index != 1) return;
  // Label 0 stands for kind 0 and label 1 for kind 2. A card that is open but hidden is laid out
  // again too.
  setKind(2 * index, false);
}

void PageSetEditor::Check1_MouseUp(int value) {
  // The switch sets both the hint and the page's kind, and redraws the card only if it is visible.
  m_.hintShown = value != 0;
  setKind(value != 0 ? 2 : 0, true);
}

void PageSetEditor::CVisMenu_MouseUp(int value) {
  s_.baseSettings.HideSinglePageMenu = static_cast<std::int16_t>(value);
  m_.hideMenu = value;
  // The value 1 hides the page list; an open card follows at once, otherwise the setting just
  // waits in the base settings.
  if (host_.cardOpen()) host_.showCardPageList(value != 1);
}

void PageSetEditor::p2ookaz_MouseUp(int value) {
  // Stored before saveMainSettings() so that the save includes the new value. As in load(), 1
  // means the hint is off.
  s_.windowOptions.SettingsHintOff = static_cast<std::int16_t>(value);
  m_.hintOff = value;
  host_.saveMainSettings();
  m_.hintShown = value != 1;
}

}  // namespace settings
