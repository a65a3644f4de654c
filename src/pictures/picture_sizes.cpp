/*
 * Gives access to the stored width, height and offsets of a card position and steps them by 200
 * twips. The accessors hand out pointers into the session's arrays, so step and Lcls_Click write
 * straight into the layout that PictureEditor::NEW_ZNACH reads. After a step the replace callback
 * is run to place the editor anew. The two text boxes feed base settings instead, and accept just
 * whole numbers that fit an int16.
 */
#include "pictures/picture_sizes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/cp1251.h"
#include "model/session.h"
#include "services/card_state.h"

namespace pictures {
namespace {

// The pointer is the live cell, not a copy. Callers must test it for nullptr, which stands for a
// position or page outside the array.
template <class T>
T* cell(model::Mat<T>& m, int position, int page) {
  return m.inBounds(position, page) ? &m(position, page) : nullptr;
}

// Limits before the cast, so stepping 32700 up by 200 stops at 32767 instead of wrapping to a
// negative size.
std::int16_t int16(double v) { return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); }

// A limit typed into a box: a whole number 0..32767, else not taken.
std::optional<std::int16_t> typedLimit(const std::string& text) {
  const std::string digits(model::trimSpaces(text));
  // Five digits at most keep stoi from overflowing. "40000" passes here and is refused by the
  // range check, while "-5" already fails on its sign.
  if (digits.empty() || digits.size() > 5 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int v = std::stoi(digits);
  if (v > 32767) return std::nullopt;
  return static_cast<std::int16_t>(v);
}

}  // namespace

std::int16_t* editorWidthSetting(model::Session& s, int position, int page) {
  return cell(s.base.PositionBoxHeight, position, page);
}
std::int16_t* editorHeightSetting(model::Session& s, int position, int page) {
  return cell(s.base.PositionListRowHeight, position, page);
}
float* editorTopOffset(model::Session& s, int position, int page) {
  return cell(s.base.PositionListFontSize, position, page);
}
std::int16_t* editorLeftOffset(model::Session& s, int position, int page) {
  return cell(s.base.PositionBoxShift, position, page);
}
std::int16_t* stateListWidthSetting(model::Session& s, int position, int page) {
  return cell(s.base.PositionBoxWidth, position, page);
}

PictureSizeSettings::PictureSizeSettings(model::Session& s, std::function<void()> replace,
                                         std::function<int()> editorHeight)
    : s_(s), replace_(std::move(replace)), editorHeight_(std::move(editorHeight)) {}

void PictureSizeSettings::Form_Load() {
  m_.TCT88 = std::to_string(s_.baseSettings.PopupRowsPerColumn);
  m_.TxtDEL = std::to_string(s_.baseSettings.TextClearLimit);
}

void PictureSizeSettings::Form_Unload() { s_.cardState.SettingsFromTextList = 0; }

// Even indexes mean -200 and odd ones +200, except for Height, which tests the index itself. A
// missing cell returns before anything is replaced.
void PictureSizeSettings::step(SizeStep control, int index) {
  const int p = s_.work.CardPosition, g = s_.work.CurrentCardPage;
  const double by = index % 2 == 0 ? -200 : 200;
  switch (control) {
    case SizeStep::Width: {
      std::int16_t* list = stateListWidthSetting(s_, p, g);
      std::int16_t* width = editorWidthSetting(s_, p, g);
      if (!list || !width) return;
      // Unset widths start from the common column width, and both are filled in whichever one is
      // stepped. With both at 0 and PopupColumnWidth at 2000, index 3 leaves the list at 2000 and
      // the editor at 2200.
      if (*list < 1) *list = s_.baseSettings.PopupColumnWidth;
      if (*width < 1) *width = s_.baseSettings.PopupColumnWidth;
      std::int16_t& v = index < 2 ? *list : *width;
      v = int16(v + by);
      break;
    }
    case SizeStep::Height: {
      std::int16_t* v = editorHeightSetting(s_, p, g);
      if (!v) return;
      // An unset height starts from the editor's present one, so the first step changes what the
      // user sees: 5200 becomes 5400 with index 0.
      if (*v < 1) *v = int16(editorHeight_ ? editorHeight_() : 0);
      if (index == 0) *v = int16(*v + 200);
      else if (*v > 50) *v = int16(*v - 200);
      break;
    }
    case SizeStep::Vertical: {
      float* v = editorTopOffset(s_, p, g);
      if (!v) return;
      *v = static_cast<float>(*v + by);
      break;
    }
    case SizeStep::Horizontal: {
      // The left offset never drops below 0, so 100 stepped left gives 0. The vertical offset has
      // no such floor, and a negative value raises the window.
      std::int16_t* v = editorLeftOffset(s_, p, g);
      if (!v) return;
      *v = int16(std::max(0.0, *v + by));
      break;
    }
  }
  if (replace_) replace_();
}

// Zero is what NEW_ZNACH reads as unset, so clearing the cells restores the defaults at the next
// placement. The top offset is cleared apart because it is a float.
void PictureSizeSettings::Lcls_Click() {
  const int p = s_.work.CardPosition, g = s_.work.CurrentCardPage;
  for (std::int16_t* v : {stateListWidthSetting(s_, p, g), editorWidthSetting(s_, p, g), editorHeightSetting(s_, p, g),
                          editorLeftOffset(s_, p, g)})
    if (v) *v = 0;
  if (float* v = editorTopOffset(s_, p, g)) *v = 0;
  s_.dialogs().message(kDefaultsSet);
}

// The box keeps what was typed, but the setting changes only for a valid number: after "12",
// typing "12a" leaves 12 in force, and so does an empty box.
void PictureSizeSettings::TCT88_KeyUp(const std::string& text) {
  m_.TCT88 = text;
  if (const auto v = typedLimit(text)) s_.baseSettings.PopupRowsPerColumn = *v;
}

void PictureSizeSettings::TxtDEL_KeyUp(const std::string& text) {
  m_.TxtDEL = text;
  if (const auto v = typedLimit(text)) s_.baseSettings.TextClearLimit = *v;
}

}  // namespace pictures
