/*
 * Steps the popup list geometry of one card field and takes the two typed limits, changing the
 * session directly and having the card lay its lists out again so that a step shows at once. The
 * field is the one at CardPosition on CurrentCardPage, read afresh at each step. The steps write
 * no file themselves; the two save commands at the end do.
 */
#include "design/editor_list_geometry.h"

#include <cmath>

#include "design/card_settings_saves.h"
#include "design/setting_steps.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/card_state.h"

namespace design {
namespace {

// A limit typed into a box: a whole number from 1 to 32767, else refused.
std::optional<std::int16_t> typedLimit(const std::string& text) {
  // Rounding comes before the range test: with the default rounding mode a leading number of 0.5
  // becomes 0 and is refused, while 1.5 becomes 2. The negated test refuses NaN as well, and the
  // upper bound keeps the cast within int16.
  const double v = std::nearbyint(model::leadingNumber(text));
  if (!(v >= 1 && v <= 32767)) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

}  // namespace

EditorListGeometry::EditorListGeometry(model::Session& s, CardDesignHost& card) : s_(s), card_(card) {}

void EditorListGeometry::Form_Load() {
  m_.TCT88 = std::to_string(s_.baseSettings.PopupRowsPerColumn);
  m_.TxtDEL = std::to_string(s_.baseSettings.TextClearLimit);
}

void EditorListGeometry::openedFrom(bool textList) {
  if (textList) {
    s_.cardState.SettingsFromTextList = 1;
    card_.hideValueEditor();
  } else {
    s_.cardState.PopupSettingsOpen = 1;
  }
  m_.stateListGlyphs = !textList;
}

void EditorListGeometry::Form_Unload() { s_.cardState.SettingsFromTextList = 0; }

void EditorListGeometry::step(ListStep control, int index) {
  auto& b = s_.base;
  const auto& c = s_.baseSettings;
  const int k = s_.work.CardPosition, page = s_.work.CurrentCardPage;
  switch (control) {
    case ListStep::Width: {
      auto* width = positionSetting(b.PositionBoxWidth, k, page);
      auto* height = positionSetting(b.PositionBoxHeight, k, page);
      if (!width || !height) return;
      // A size below 1 means that the field has none of its own, so stepping starts from the
      // base's default.
      if (*width < 1) *width = c.PopupColumnWidth;
      if (*height < 1) *height = c.PopupColumnWidth;
      // Index 0 and 1 step the width, 2 and 3 the height; the even index subtracts. Index 3 turns
      // a height of 500 into 600.
      std::int16_t& v = index < 2 ? *width : *height;
      v = int16(v + (index % 2 == 0 ? -100 : 100));
      card_.relayOutStateList();
      card_.relayOutParagraphList();
      if (s_.cardState.SettingsFromTextList == 1) card_.hideValueEditor();
      return;
    }
    case ListStep::Font: {
      auto* v = positionSetting(b.PositionListFontSize, k, page);
      if (!v) return;
      if (*v < 1) *v = c.PopupFontSize;
      if (index == 0) *v += 1;
      else if (*v > 3) *v -= 1;
      card_.relayOutStateList();
      return;
    }
    case ListStep::Rows: {
      auto* v = positionSetting(b.PositionListRowHeight, k, page);
      if (!v) return;
      if (*v < 1) *v = c.PopupRowHeight;
      // Rows shrink only from above 50: 51 becomes 27, and the next step down leaves it there.
      if (index == 0) *v = int16(*v + 24);
      else if (*v > 50) *v = int16(*v - 24);
      card_.relayOutParagraphList();
      card_.relayOutStateList();
      return;
    }
    case ListStep::Shift: {
      auto* v = positionSetting(b.PositionBoxShift, k, page);
      // A shift may be zero or negative, so unlike the sizes it has no default to start from.
      if (!v) return;
      *v = int16(*v + (index == 0 ? -100 : 100));
      s_.cardState.PopupSettingsOpen = 1;
      card_.relayOutStateList();
      card_.relayOutParagraphList();
      return;
    }
  }
}

void EditorListGeometry::TCT88_KeyUp(const std::string& text) {
  // The state list divides by it: a limit below 1 is never taken.
  m_.TCT88 = text;
  if (const auto v = typedLimit(text)) s_.baseSettings.PopupRowsPerColumn = *v;
}

void EditorListGeometry::TxtDEL_KeyUp(const std::string& text) {
  m_.TxtDEL = text;
  if (const auto v = typedLimit(text)) s_.baseSettings.TextClearLimit = *v;
}

void EditorListGeometry::TCT88_LostFocus() {
  if (!typedLimit(m_.TCT88)) m_.TCT88 = std::to_string(s_.baseSettings.PopupRowsPerColumn);
}

void EditorListGeometry::TxtDEL_LostFocus() {
  if (!typedLimit(m_.TxtDEL)) m_.TxtDEL = std::to_string(s_.baseSettings.TextClearLimit);
}

void EditorListGeometry::Com1komp_Click() {
  if (writeCardSettings(s_, card_, true)) s_.dialogs().message(kSavedForThisComputer);
  else s_.dialogs().message(kSettingsFileNotWritten);
}

bool EditorListGeometry::savee_Click() {
  // A failed base save returns before this computer's file is written, and the false result keeps
  // the window open.
  if (!saveBaseForAll(s_)) return false;
  Com1komp_Click();
  s_.dialogs().message(kSavedForAll);
  return true;
}

}  // namespace design
