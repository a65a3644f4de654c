#pragma once
// A canvas that keeps every drawing call in user coordinates, for tests of the drawings.
// Text is measured at a fixed width per character, so placements can be checked exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "services/canvas.h"

namespace services {

class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Clear, Line, Box, FilledBox, Text, Circle };
  struct Op {
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = 0;
    std::string text;
    CanvasFont font;
    int lineWidth = 1;
  };

  // The picture's size in twips; text is charTwips wide per character and lineTwips high.
  RecordingCanvas(double widthTwips, double heightTwips, double charTwips = 90, double lineTwips = 195)
      : width_(widthTwips),
        height_(heightTwips),
        charTwips_(charTwips),
        lineTwips_(lineTwips),
        right_(widthTwips),
        bottom_(heightTwips) {}

  double widthTwips() const override { return width_; }
  double heightTwips() const override { return height_; }
  void clear() override;
  // A clear in a colour: its colour kept with the Clear op.
  void clearTo(std::uint32_t colour) override;
  void circle(double x, double y, double radius, std::uint32_t colour) override;
  void setScale(double left, double top, double right, double bottom) override;
  void setTwips() override;
  void setLineWidth(int pixels) override { lineWidth_ = pixels; }
  void line(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
  void box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) override;
  void setFont(const CanvasFont& font) override { font_ = font; }
  void text(double x, double y, const std::string& text, std::uint32_t colour) override;
  double textWidth(const std::string& text) const override;
  double textHeight() const override;

  const std::vector<Op>& ops() const { return ops_; }
  void reset() { ops_.clear(); }
  std::vector<Op> ofKind(Kind kind) const;
  // The texts drawn, in order.
  std::vector<std::string> texts() const;

 private:
  // Units per twip along each axis.
  double unitsX() const { return (right_ - left_) / width_; }
  double unitsY() const { return (bottom_ - top_) / height_; }

  double width_, height_, charTwips_, lineTwips_;
  double left_ = 0, top_ = 0, right_, bottom_;
  int lineWidth_ = 1;
  CanvasFont font_;
  std::vector<Op> ops_;
};

}  // namespace services
