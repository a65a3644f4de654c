/*
 * Places widgets in twips and puts the card's colours and drawings on controls and the clipboard.
 * The placing functions read the geometry through the twips helpers, let the services work out the
 * new one and write it back. HideForm and RestoreForm belong together through the session's
 * placement state and its resize flag. CardColourPairs supplies the pairs that ApplyColourPair
 * sets on a control.
 */
#include "platform/placement_ui.h"

#include <QWidget>
#include <cmath>

#include "model/card_colours.h"
#include "model/session.h"
#include "platform/clipboard.h"
#include "platform/control_events.h"
#include "platform/draw_box.h"
#include "platform/form.h"
#include "platform/units.h"

namespace platform {

// As -1 means "leave it", a position of exactly -1 twip cannot be asked for.
void MoveControl(QWidget& w, int left, int top, int width, int height) {
  if (left != -1) setTwipsLeft(w, left);
  if (top != -1) setTwipsTop(w, top);
  if (width != -1) setTwipsWidth(w, width);
  if (height != -1) setTwipsHeight(w, height);
}

void CenterOverForm(const QWidget& owner, QWidget& control) {
  const auto p = services::centerOverFormPosition(twipsWidth(owner), twipsHeight(owner), twipsWidth(control),
                                                  twipsHeight(control));
  setTwipsLeft(control, p.left);
  setTwipsTop(control, p.top);
}

// Takes all rectangles first, lays them out, then writes them back. Each of the eight pointers is
// dereferenced, so none may be null.
void DrawFormFrame(const QWidget& target, const std::array<QWidget*, 8>& pieces, int s, int k) {
  const services::TwipsRect t{twipsLeft(target), twipsTop(target), twipsWidth(target), twipsHeight(target)};
  std::array<services::TwipsRect, 8> p{};
  for (std::size_t i = 0; i < 8; ++i) {
    const QWidget& w = *pieces[i];
    p[i] = {twipsLeft(w), twipsTop(w), twipsWidth(w), twipsHeight(w)};
  }
  services::layFormFrame(t, p, s, k);
  for (std::size_t i = 0; i < 8; ++i) { setTwipsGeometry(*pieces[i], p[i].left, p[i].top, p[i].width, p[i].height); }
}

void HideForm(model::Session& session, QWidget& window) {
  services::PlacementState& state = windowsOf(session).placement;
  std::uint8_t& suspended = session.windowOptions.ResizeSuspended;
  suspended = 1;
  // Read before the move below overwrites it, and held to 16 bits: a left of 40000 is kept as
  // 32767.
  state.HiddenFormLeft = static_cast<std::int16_t>(std::clamp(twipsLeft(window), -32768, 32767));
  setTwipsLeft(window, services::HiddenLeft);
  suspended = 0;
  window.hide();
}

void RestoreForm(model::Session& session, QWidget& window) {
  const services::PlacementState& state = windowsOf(session).placement;
  std::uint8_t& suspended = session.windowOptions.ResizeSuspended;
  suspended = 1;
  const int left = twipsLeft(window);
  // The service decides from the present left and the remembered one; when it returns the present
  // left, the window is not moved.
  const int restored = services::restoredLeft(left, state);
  if (restored != left) setTwipsLeft(window, restored);
  suspended = 0;
}

// Pair 1 takes entry 0, pair 5 entry 4; other numbers reuse what was applied last. An empty entry
// leaves the control's colour alone but also clears the remembered one, so a later pair 0 does not
// bring an older colour back.
void ApplyColourPair(AppliedColours& applied, const ColourPairs& pairs, int pair, QWidget& control) {
  if (pair >= 1 && pair <= 5) {
    applied.AppliedBackColour = pairs.back[static_cast<std::size_t>(pair - 1)];
    applied.AppliedForeColour = pairs.fore[static_cast<std::size_t>(pair - 1)];
  }
  if (applied.AppliedBackColour) setBackColour(control, *applied.AppliedBackColour);
  if (applied.AppliedForeColour) {
    // The text colour is also the border colour of the controls that draw one.
    setForeColour(control, *applied.AppliedForeColour);
    control.setProperty("borderColour", static_cast<qulonglong>(*applied.AppliedForeColour));
  }
}

ColourPairs CardColourPairs(const model::Session& s) {
  const auto& c = s.baseSettings;
  // Both lists must keep the same order: position i in each makes up pair i + 1.
  const model::Cell* backs[] = {&c.MenuBackColour, &c.CardBackColour, &c.InputBackColour, &c.DataBackColour,
                                &c.MarkerBackColour};
  const model::Cell* fores[] = {&c.MenuForeColour, &c.CardForeColour, &c.InputForeColour, &c.DataForeColour,
                                &c.MarkerForeColour};
  ColourPairs pairs;
  for (std::size_t i = 0; i < 5; ++i) {
    pairs.back[i] = model::colourNumber(*backs[i]);
    pairs.fore[i] = model::colourNumber(*fores[i]);
  }
  return pairs;
}

QImage CopyPictureBitmap(const DrawBox& box) {
  const int w = twipsToPixels(static_cast<int>(pixelsToTwips(box.width())));
  const int h = twipsToPixels(static_cast<int>(pixelsToTwips(box.height())));
  if (w <= 0 || h <= 0) return {};
  // The size in the box's pixels, taken in the canvas's device pixels.
  const QImage& image = box.image();
  const double ratio = image.devicePixelRatio();
  // With a device pixel ratio of 1.5, a box 200 pixels wide is copied as 300 image pixels.
  return image.copy(0, 0, static_cast<int>(std::lround(w * ratio)), static_cast<int>(std::lround(h * ratio)));
}

void CopyPictureToClipboard(const DrawBox& box, Clipboard& clipboard) {
  // Cleared even when the drawing turns out empty and no picture follows.
  clipboard.clear();
  const QImage picture = CopyPictureBitmap(box);
  if (!picture.isNull()) clipboard.setImage(picture);
}

}  // namespace platform
