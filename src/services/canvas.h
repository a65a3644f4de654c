#pragma once
// What the drawing procedures need of a picture: a user scale given by its top-left and
// bottom-right corners (or twips from the top left), lines, boxes and filled boxes in one
// colour (&HBBGGRR), text at a point in the current font, and clearing to white. The
// windows' picture boxes implement it; tests record the calls (recording_canvas.h).

#include <cstdint>
#include <string>

namespace services {

struct CanvasFont {
  std::string name = "Liberation Sans";
  double points = 8;
  bool bold = false;
  bool italic = false;

  bool operator==(const CanvasFont&) const = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // The picture's inner size in twips.
  virtual double widthTwips() const = 0;
  virtual double heightTwips() const = 0;

  // Paints the picture white.
  virtual void clear() = 0;
  // Paints the picture in a colour, which later clears keep until set again.
  virtual void clearTo(std::uint32_t /*colour*/) { clear(); }
  // User coordinates: (left, top) is the top left corner and (right, bottom) the bottom right.
  virtual void setScale(double left, double top, double right, double bottom) = 0;
  // Twips from the top left corner.
  virtual void setTwips() = 0;

  virtual void setLineWidth(int pixels) = 0;
  virtual void line(double x1, double y1, double x2, double y2, std::uint32_t colour) = 0;
  // A rectangle between two corners, filled with the colour when fill is set.
  virtual void box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) = 0;
  // A circle around (x, y), its radius in horizontal units.
  virtual void circle(double x, double y, double radius, std::uint32_t colour) {
    box(x - radius, y - radius, x + radius, y + radius, colour, false);
  }

  virtual void setFont(const CanvasFont& font) = 0;
  // Text with its top left corner at (x, y).
  virtual void text(double x, double y, const std::string& text, std::uint32_t colour) = 0;
  // The size of a text in the current font, in the current units (absolute values).
  virtual double textWidth(const std::string& text) const = 0;
  virtual double textHeight() const = 0;
};

}  // namespace services
