#pragma once
// The copy of a chart: the picture with the labels that stand on it, the size of the box in
// pixels (its twips over 15), as an image and as an SVG drawing made from what was drawn and
// from the labels' texts, both on the clipboard at once.

#include <QByteArray>
#include <QImage>

namespace platform {

class Clipboard;
class DrawBox;

// The picture as the user sees it, the visible labels and text boxes on it included.
QImage ChartImage(DrawBox& box);
// The same as an SVG drawing: every primitive drawn since the last Cls and every visible
// label's text in its font, colour and alignment.
QByteArray ChartSvg(const DrawBox& box);
// Both on the clipboard (the image, and the SVG as "image/svg+xml"); what was there is gone.
void CopyChartToClipboard(DrawBox& box, Clipboard& clipboard);

}  // namespace platform
