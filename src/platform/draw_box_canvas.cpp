/*
 * Passes the canvas interface's drawing calls on to a DrawBox and reports the box's size in twips,
 * whatever user scale is set. Both clears set the back colour before Cls, since Cls paints with
 * the colour held at that moment. Font and scale stay on the box between calls.
 */
#include "platform/draw_box_canvas.h"

#include <cmath>

#include "platform/units.h"

namespace platform {

double DrawBoxCanvas::widthTwips() const { return pixelsToTwips(box_.width()); }
double DrawBoxCanvas::heightTwips() const { return pixelsToTwips(box_.height()); }

void DrawBoxCanvas::clear() {
  box_.setBackColor(0xFFFFFF);
  box_.Cls();
}

void DrawBoxCanvas::clearTo(std::uint32_t colour) {
  box_.setBackColor(colour);
  box_.Cls();
}

void DrawBoxCanvas::circle(double x, double y, double radius, std::uint32_t colour) {
  box_.Circle(x, y, radius, colour);
}

void DrawBoxCanvas::setScale(double left, double top, double right, double bottom) {
  box_.Scale(left, top, right, bottom);
}

void DrawBoxCanvas::line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  box_.Line(x1, y1, x2, y2, colour);
}

void DrawBoxCanvas::box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) {
  box_.Box(x1, y1, x2, y2, colour, fill);
}

void DrawBoxCanvas::setFont(const services::CanvasFont& font) {
  box_.setFontName(font.name);
  box_.setFontSize(font.points);
  box_.setFontBold(font.bold);
  box_.setFontItalic(font.italic);
}

// Print takes its colour and position from the box's state. The fore colour is put back
// afterwards; the position is not.
void DrawBoxCanvas::text(double x, double y, const std::string& text, std::uint32_t colour) {
  const std::uint32_t fore = box_.ForeColor();
  box_.setForeColor(colour);
  box_.CurrentX = x;
  box_.CurrentY = y;
  box_.Print(text, false);
  box_.setForeColor(fore);
}

// The magnitude, so that a caller gets a length whichever sign the scale gives.
double DrawBoxCanvas::textWidth(const std::string& text) const { return std::abs(box_.TextWidth(text)); }
double DrawBoxCanvas::textHeight() const { return std::abs(box_.TextHeight()); }

}  // namespace platform
