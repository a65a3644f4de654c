/*
 * Turns the clicks of a layout window into changes of the settings in the session's base and
 * baseSettings, and has the card show them. What a command acts on comes from s_.work: the current
 * page, and the position and column that VIS_CTR stores when a field is chosen, also by way of the
 * list M4_Click fills and VIIII_MouseUp reads. What the window displays is gathered in m_, and the
 * returned LayoutAfter tells it what to do next. Form_Load comes before Form_Activate, which
 * replaces the stored page font size with the one the card uses.
 */
#include "design/page_layout_editor.h"

#include <cmath>

#include "design/card_settings_saves.h"
#include "design/setting_steps.h"
#include "services/card_state.h"
#include "services/structure_save.h"
#include "model/cp1251.h"
#include "model/exit_copies.h"
#include "model/number_text.h"
#include "model/session.h"

namespace design {
namespace {

// Rounds down, so a size of 8.5 is shown as "8".
std::string wholeText(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

// The order is that of the values 0, 1 and 2 in ParamValueAlignment, which index this table
// directly.
constexpr const char* kAlignments[] = {"слева", "справа", "по центру"};

constexpr const char* kSaveBeforeQuitQuestion =
    "После сброса настроек программа будет закрыта. В базе есть несохранённые изменения."
    "\n\nСохранить изменения?";

}  // namespace

// Only references are kept, so the session and the card must outlive the editor.
PageLayoutEditor::PageLayoutEditor(model::Session& s, CardDesignHost& card) : s_(s), card_(card) {}

int PageLayoutEditor::page() const { return s_.work.CurrentCardPage; }

// Kind 2 marks a charts page; a page outside the array counts as an ordinary one.
bool PageLayoutEditor::chartsPage() const {
  const auto& b = s_.base;
  return b.PageKinds.inBounds(page()) && b.PageKinds(page()) == 2;
}

// ---- the window's events ----

void PageLayoutEditor::Form_Load() {
  const auto& b = s_.base;
  // Starting from a fresh model also brings back the warning and the hint and empties the field's
  // boxes until VIS_CTR fills them.
  m_ = {};
  m_.Me2 = std::to_string(s_.baseSettings.CardFontSize);
  m_.Me3 = std::to_string(b.PageFontSize.inBounds(page()) ? b.PageFontSize(page()) : 0);
  m_.Jirni = s_.baseSettings.CardBoldAll != 0 ? 1 : 0;
  m_.opt = chartsPage() ? 2 : 0;
}

void PageLayoutEditor::Form_Activate() {
  if (chartsPage()) {
    m_.Me3 = model::formatFileNumber(card_.datedTableFontSize());
    m_.spacingCaptionShown = false;
  } else {
    // Position 3 is the first a page lists, so its name font stands for the page's size here and
    // in the Mw2 step.
    m_.Me3 = model::formatFileNumber(card_.nameFontSize(3));
    m_.spacingCaptionShown = true;
  }
  s_.cardState.FieldSettingsOpen = 1;
}

void PageLayoutEditor::Form_Unload() { s_.cardState.FieldSettingsOpen = 0; }

// Ends the adjusting of fields and asks the window to close. FieldSettingsOpen is not touched
// here; Form_Unload clears it. savee_Click finishes through this method too.
LayoutAfter PageLayoutEditor::jmgg4_Click() {
  s_.cardState.FieldAdjustMode = model::Cell::number(0);
  return LayoutAfter::Close;
}

// ---- the step commands ----

LayoutAfter PageLayoutEditor::step(LayoutStep control, int index) {
  // The field commands use the position and column stored last by VIS_CTR. Many settings hold 0
  // until they are first changed, so several cases put a starting value in place of a too small
  // one before stepping; otherwise the first click would jump to a size of 1 or less.
  auto& b = s_.base;
  auto& c = s_.baseSettings;
  const int p = page();
  const int k = s_.work.CardPosition;
  const int col = s_.work.CurrentColumn;
  // The step of index 0 first, then that of index 1.
  const auto by = [index](double first, double second) { return index == 0 ? first : second; };
  switch (control) {
    case LayoutStep::Mw121: {
      double v = c.CardHeaderFontSize + by(1, -1);
      // The result is tested, not the stored value: a step down from 1 gives 0 and so returns to
      // the card's own header size.
      if (v < 1) v = card_.headerFontSize();
      c.CardHeaderFontSize = static_cast<float>(v);
      // The second argument grows with the font size, 260 for size 12 and 390 for size 18.
      card_.setHeaderFont(v, int16(v * 260 / 12));
      return LayoutAfter::Nothing;
    }
    case LayoutStep::Mw122: {
      double v = c.CardHeaderTop + by(10, -10);
      if (v < 1) v = card_.headerTop();
      c.CardHeaderTop = static_cast<float>(v);
      // The second top lies below the header: with a top of 100 and a header height of 260 it is
      // 500.
      card_.setHeaderTops(int16(v), int16(v + card_.headerHeight() + 140));
      return LayoutAfter::Nothing;
    }
    case LayoutStep::Mw12:
      // Raised to 1 before the step, so an unset 0 goes to 1.1 or 0.9, and repeated steps down end
      // no lower than 0.9.
      if (c.CardLayoutScale < 1.0f) c.CardLayoutScale = 1.0f;
      c.CardLayoutScale = static_cast<float>(c.CardLayoutScale + by(0.1, -0.1));
      card_.relayout();
      return LayoutAfter::Nothing;
    case LayoutStep::Mw0:
      if (c.CardFontSize <= 0) c.CardFontSize = int16(card_.nameFontSize(2));
      c.CardFontSize = int16(c.CardFontSize + by(1, -1));
      m_.Me2 = std::to_string(c.CardFontSize);
      card_.relayout();
      return LayoutAfter::Nothing;
    case LayoutStep::Shir:
      c.CardMenuWidth = int16(c.CardMenuWidth + by(50, -50));
      card_.resize();
      card_.relayout();
      // The commands that resize the card return ToFront, so that the window is raised again
      // afterwards.
      return LayoutAfter::ToFront;
    case LayoutStep::Chis:
    case LayoutStep::Dat:
    case LayoutStep::Kach:
    case LayoutStep::Stro: {
      // TypeValueWidths: quality, number, date, text.
      const std::size_t i = control == LayoutStep::Kach   ? 0
                            : control == LayoutStep::Chis ? 1
                            : control == LayoutStep::Dat  ? 2
                                                          : 3;
      std::int16_t v = int16(c.TypeValueWidths[i] + by(1, -1));
      // Only the width of numbers is kept from going negative: a step down from 0 stores 1, where
      // the other types would store -1.
      if (control == LayoutStep::Chis) v = static_cast<std::int16_t>(std::abs(static_cast<int>(v)));
      c.TypeValueWidths[i] = v;
      card_.relayout();
      return LayoutAfter::Nothing;
    }
    case LayoutStep::Mw2: {
      if (!b.PageFontSize.inBounds(p)) return LayoutAfter::Nothing;
      // The step starts from the size the card uses now, not from the stored one, which may be 0.
      // On a charts page that is the dated table's font.
      const double current = chartsPage() ? card_.datedTableFontSize() : card_.nameFontSize(3);
      b.PageFontSize(p) = int16(current + by(1, -1));
      card_.relayout();
      m_.Me3 = std::to_string(b.PageFontSize(p));
      // The size for every page stays blank until Mw0 is stepped or the window loads again.
      m_.Me2.clear();
      return LayoutAfter::Nothing;
    }
    case LayoutStep::Mw1:
      if (chartsPage()) {
        if (!b.PageChartFontSize.inBounds(p)) return LayoutAfter::Nothing;
        b.PageChartFontSize(p) = static_cast<float>(card_.chartFontSize() + by(1, -1));
      } else {
        if (!b.PageLineSpacing.inBounds(p)) return LayoutAfter::Nothing;
        float v = static_cast<float>(b.PageLineSpacing(p) + by(0.1, -0.1));
        // Spacing under 0.5 becomes single: an unset 0 stepped up gives 0.1 and is stored as 1,
        // and so is 0.5 stepped down to 0.4.
        if (v < 0.5f) v = 1.0f;
        b.PageLineSpacing(p) = v;
      }
      card_.relayout();
      // Unlike the other steps, this one also has the card save its settings at once.
      card_.saveCardSettings(true);
      return LayoutAfter::Nothing;
    case LayoutStep::ShirAnk:
      if (!b.PageWidth.inBounds(p)) return LayoutAfter::Nothing;
      // An unset width starts from the room beside the page menu: a card 12000 wide with a menu of
      // 2000 gives 9800, and the step makes it 9850 or 9750.
      if (b.PageWidth(p) < 1) b.PageWidth(p) = int16(card_.cardWidth() - c.CardMenuWidth - 200);
      b.PageWidth(p) = int16(b.PageWidth(p) + by(50, -50));
      card_.relayout();
      return LayoutAfter::Nothing;
    case LayoutStep::Shr1:
    case LayoutStep::Shr2: {
      auto* v = positionSetting(control == LayoutStep::Shr1 ? b.PositionNameFontSize : b.PositionValueFontSize, k, p);
      if (!v) return LayoutAfter::Nothing;
      // An unset size, of the name or of the value, starts from the name font at position 2.
      // Fractions are dropped before the step, so 8.5 goes to 9 or 7.
      if (*v < 1) *v = static_cast<float>(card_.nameFontSize(2));
      *v = static_cast<float>(std::floor(*v) + by(1, -1));
      card_.resize();
      card_.relayout();
      (control == LayoutStep::Shr1 ? m_.Me6 : m_.Me7) = wholeText(*v);
      return LayoutAfter::ToFront;
    }
    case LayoutStep::HHH2: {
      auto* v = positionSetting(b.PositionLines, k, p);
      if (!v) return LayoutAfter::Nothing;
      // An unset 0 counts as 2, so the first click gives 3 or 1.
      if (*v < 1) *v = 2;
      *v = int16(*v + by(1, -1));
      card_.relayout();
      return LayoutAfter::Nothing;
    }
    case LayoutStep::Raz1: {
      // Kept by parameter and not by position and page, so the width goes with the parameter to
      // whichever page shows it. Unset, it starts at 50 and goes to 52 or 48.
      if (!b.ValueLabelWidths.inBounds(col)) return LayoutAfter::Nothing;
      float& v = b.ValueLabelWidths(col);
      if (v < 1) v = 50;
      v = static_cast<float>(v + by(2, -2));
      card_.relayout();
      return LayoutAfter::Nothing;
    }
    case LayoutStep::He22:
    case LayoutStep::He2: {
      auto* v = positionSetting(b.PositionValueHeight, k, p);
      if (!v) return LayoutAfter::Nothing;
      if (*v < 1) *v = int16(card_.labelHeight(2));
      if (control == LayoutStep::He22) {
        *v = int16(*v + by(200, -200));
        // The large step is passed straight to the label of this position, without a new layout of
        // the page; the small one below goes through relayout.
        card_.setValueHeight(k, *v);
      } else {
        // Two up glyphs (indices 0 and 2) and two down glyphs (1 and 3).
        *v = int16(*v + (index % 2 == 0 ? 60 : -60));
        card_.relayout();
      }
      return LayoutAfter::Nothing;
    }
    case LayoutStep::Dvig:
    case LayoutStep::HHH3: {
      auto* v = positionSetting(control == LayoutStep::Dvig ? b.PositionShift : b.PositionTopGap, k, p);
      if (!v) return LayoutAfter::Nothing;
      // A negative value counts as 0 before the step, so -60 stepped up gives 60.
      if (*v < 0) *v = 0;
      *v = int16(*v + by(60, -60));
      card_.relayout();
      return LayoutAfter::Nothing;
    }
  }
  return LayoutAfter::Nothing;
}

// ---- the other commands ----

void PageLayoutEditor::opt_Click(int index) {
  auto& b = s_.base;
  // Only the two kinds the window offers are accepted; another index changes neither the page nor
  // the model.
  if (index != 0 && index != 2) return;
  if (b.PageKinds.inBounds(page())) b.PageKinds(page()) = static_cast<std::int16_t>(index);
  m_.opt = index;
  card_.relayout();
}

void PageLayoutEditor::Me4_Click() {
  auto& b = s_.base;
  const int col = s_.work.CurrentColumn;
  if (!b.ParamValueAlignment.inBounds(col)) return;
  std::int16_t& a = b.ParamValueAlignment(col);
  a = static_cast<std::int16_t>(a + 1);
  // Must come before the table is indexed. It closes the cycle 0, 1, 2, 0 and also brings a stored
  // value outside that range, such as 7, back to 0.
  if (a > 2 || a < 0) a = 0;
  m_.Me4 = kAlignments[a];
  card_.relayout();
}

void PageLayoutEditor::Jind_Click(int value) {
  if (auto* v = positionSetting(s_.base.PositionBold, s_.work.CardPosition, page()))
    *v = static_cast<std::int16_t>(value);
  m_.Jind = value;
  card_.relayout();
}

LayoutAfter PageLayoutEditor::Jirni_MouseUp(int value) {
  s_.baseSettings.CardBoldAll = static_cast<std::int16_t>(value);
  m_.Jirni = value;
  card_.resize();
  return LayoutAfter::ToFront;
}

void PageLayoutEditor::cveet_Click() {
  auto& shift = s_.baseSettings.ChartColourShift;
  // Switches between two states: a shift below 9 becomes 9, and 9 or more becomes 0.
  shift = shift < 9 ? 9 : 0;
}

// Resets the page's own three settings and leaves those of its fields alone, which clearPage
// resets as well. With 0 stored, ShirAnk works its starting width out afresh.
void PageLayoutEditor::Mcls2_Click() {
  auto& b = s_.base;
  const int p = page();
  if (b.PageFontSize.inBounds(p)) b.PageFontSize(p) = 0;
  if (b.PageLineSpacing.inBounds(p)) b.PageLineSpacing(p) = 0;
  if (b.PageWidth.inBounds(p)) b.PageWidth(p) = 0;
  card_.relayout();
}

// Zeroes the layout settings of one page and of every position on it, but leaves its kind and its
// list of parameters. It does not refresh the card; the callers do that, Mcl1_Click once after all
// the pages.
void PageLayoutEditor::clearPage(int p) {
  auto& b = s_.base;
  // The arrays are grouped by element type, because a braced list in a range-for needs pointers of
  // a single type.
  for (auto* v : {&b.PageSpareValue, &b.PageColumnCount, &b.PageLineSpacing})
    if (v->inBounds(p)) (*v)(p) = 0;
  if (b.PageFontSize.inBounds(p)) b.PageFontSize(p) = 0;
  if (b.PageWidth.inBounds(p)) b.PageWidth(p) = 0;
  for (int k = 0; k <= b.ParamCapacity; ++k) {
    for (auto* m : {&b.PositionValueHeight, &b.PositionLines, &b.PositionBold, &b.PositionTopGap, &b.PositionShift,
                    &b.PositionBoxWidth, &b.PositionBoxHeight, &b.PositionListRowHeight, &b.PositionBoxShift})
      if (auto* v = positionSetting(*m, k, p)) *v = 0;
    for (auto* m : {&b.PositionNameFontSize, &b.PositionValueFontSize, &b.PositionListFontSize})
      if (auto* v = positionSetting(*m, k, p)) *v = 0;
  }
}

void PageLayoutEditor::CLEA_Click() {
  clearPage(page());
  card_.selectPage(page());
}

void PageLayoutEditor::Mcl1_Click() {
  auto& b = s_.base;
  s_.baseSettings.CardLayoutScale = 1;
  for (int p = 0; p <= b.PageCount; ++p) clearPage(p);
  // Value widths and alignments belong to parameters, not pages, so clearPage does not reach them
  // and they are reset here.
  for (int j = 0; j <= b.ParamCapacity; ++j) {
    if (b.ValueLabelWidths.inBounds(j)) b.ValueLabelWidths(j) = 0;
    if (b.ParamValueAlignment.inBounds(j)) b.ParamValueAlignment(j) = 0;
  }
  card_.relayout();
}

// ---- choosing the field ----

void PageLayoutEditor::VIS_CTR(int position) {
  auto& b = s_.base;
  auto& w = s_.work;
  m_.warningShown = false;
  m_.hintShown = false;
  // The position and column go into the shared work state, where step, Me4_Click and Jind_Click
  // look them up. A position outside PagePositionColumns leaves the former column in place.
  w.CardPosition = static_cast<std::int16_t>(position);
  if (b.PagePositionColumns.inBounds(position))
    w.CurrentColumn = static_cast<std::int16_t>(std::nearbyint(b.PagePositionColumns(position).asNumber()));
  m_.M4 = card_.nameText(position);
  m_.Me6 = wholeText(card_.nameFontSize(position));
  m_.Me7 = wholeText(card_.valueFontSize(position));
  const auto* bold = positionSetting(b.PositionBold, position, page());
  m_.Jind = bold && *bold != 0 ? 1 : 0;
  const int col = w.CurrentColumn;
  const int a = b.ParamValueAlignment.inBounds(col) ? b.ParamValueAlignment(col) : 0;
  // A stored alignment outside 0 to 2 is shown as the first one; the value itself stays until
  // Me4_Click changes it.
  m_.Me4 = kAlignments[a >= 0 && a <= 2 ? a : 0];
}

void PageLayoutEditor::M4_Click() {
  const auto& b = s_.base;
  const int p = page();
  m_.fieldList.clear();
  for (int k = 3; k <= b.ParamCount; ++k) {
    const int c = b.PageColumns.inBounds(k, p) ? b.PageColumns(k, p) : 0;
    // The list ends at the first empty or invalid place instead of skipping it. Row i therefore
    // always stands for position i + 3, which VIIII_MouseUp relies on.
    if (c < 1 || c > b.ParamCount) break;
    const int column =
        b.PagePositionColumns.inBounds(k) ? static_cast<int>(std::nearbyint(b.PagePositionColumns(k).asNumber())) : c;
    const std::string name = b.ParamNames.inBounds(column) ? model::cellText(b.ParamNames(column)) : std::string();
    m_.fieldList.push_back(std::to_string(column) + ". " + name);
  }
  m_.fieldListShown = true;
}

void PageLayoutEditor::VIIII_MouseUp(int index) {
  m_.fieldListShown = false;
  if (index < 0 || index >= static_cast<int>(m_.fieldList.size())) return;
  // Row 0 is position 3, the first place a page lists. An index outside the list has only closed
  // it.
  VIS_CTR(index + 3);
}

void PageLayoutEditor::showAdjustedPage(const std::string& pageText, double fontSize, int pageKind) {
  m_.M3 = pageText;
  m_.Me3 = model::formatFileNumber(fontSize);
  m_.opt = pageKind == 2 ? 2 : 0;
}

// ---- saving and the reset ----

LayoutAfter PageLayoutEditor::Com1komp_Click() {
  s_.windowOptions.FormSettingsFrozen = 0;
  s_.cardState.CardLayoutSavedMark = 1;
  // If the file cannot be written, the card stays loaded and the window open. Otherwise the card
  // is unloaded and loaded again, and the window is asked to reopen over it.
  if (!writeCardSettings(s_, card_, false)) {
    s_.dialogs().message(kSettingsFileNotWritten);
    return LayoutAfter::Nothing;
  }
  s_.dialogs().message(kSavedForThisComputer);
  card_.unloadCard();
  card_.reloadCard();
  return LayoutAfter::ReopenOverCard;
}

LayoutAfter PageLayoutEditor::savee_Click() {
  s_.windowOptions.FormSettingsFrozen = 0;
  // The base is saved first: if that fails, neither the saved mark nor this computer's file is
  // touched and the window stays open.
  if (!saveBaseForAll(s_)) return LayoutAfter::Nothing;
  s_.cardState.CardLayoutSavedMark = 1;
  // The base holds the settings now; this computer's file follows when it can.
  writeCardSettings(s_, card_, false);
  s_.dialogs().message(kSavedForAll);
  card_.unloadCard();
  return jmgg4_Click();
}

LayoutAfter PageLayoutEditor::ComSBROS_Click() {
  // The program ends after the reset: what the base holds unsaved is offered for saving first,
  // and a save that fails keeps the program running.
  if (services::structureChanged(s_)) {
    const model::Answer a =
        s_.dialogs().message(kSaveBeforeQuitQuestion, model::Buttons::YesNoCancel, {}, model::Icon::Question);
    // Cancel gives up the reset, No goes on without saving, and Yes goes on only if the save
    // succeeds.
    if (a == model::Answer::Cancel) return LayoutAfter::Nothing;
    if (a == model::Answer::Yes && !services::SaveStructureChanges(s_)) return LayoutAfter::Nothing;
  }
  // Done only after the question is settled, so giving up leaves the settings file as it was.
  resetCardSettingsFile(s_);
  s_.dialogs().message(resetMessage());
  model::QuitProgram(s_);
  return LayoutAfter::ProgramEnds;
}

}  // namespace design
