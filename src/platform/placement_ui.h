#pragma once
// Placing windows and controls in twips, applying the card's colour pairs, and copying a
// drawing to the clipboard as a picture.

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>

#include "services/placement.h"

class QWidget;

namespace model {
struct Session;
}

namespace platform {

class DrawBox;
class Clipboard;

// Sets each of left, top, width and height that is not -1.
void MoveControl(QWidget& widget, int left, int top, int width, int height);
// Centres control over owner (its outer size), a little above the middle, never above 800.
void CenterOverForm(const QWidget& owner, QWidget& control);
// Lays the eight frame pieces around target (see services::layFormFrame); k = 0 when the
// target is the window holding the pieces, 1 when it is a control inside it.
void DrawFormFrame(const QWidget& target, const std::array<QWidget*, 8>& pieces, int frameWidth, int k);
// Moves a window off-screen and hides it, remembering its left in the window registry;
// RestoreForm brings it back (without showing it). The resize handlers see the window
// options' ResizeSuspended = 1 meanwhile.
void HideForm(model::Session& session, QWidget& window);
void RestoreForm(model::Session& session, QWidget& window);

// The last pair applied, re-applied for a pair outside 1..5.
struct AppliedColours {
  std::optional<std::uint32_t> AppliedBackColour, AppliedForeColour;
};
// The five pairs: back and text colour, each empty or a colour number.
struct ColourPairs {
  std::array<std::optional<std::uint32_t>, 5> back, fore;
};
void ApplyColourPair(AppliedColours& applied, const ColourPairs& pairs, int pair, QWidget& control);
// The card's pairs as the base sets them: 1 menu, 2 card ("анкета"), 3 entry, 4 data, 5 markers.
ColourPairs CardColourPairs(const model::Session& s);

// The drawing area of the box as a picture, and that picture alone on the clipboard.
QImage CopyPictureBitmap(const DrawBox& box);
void CopyPictureToClipboard(const DrawBox& box, Clipboard& clipboard);

}  // namespace platform
