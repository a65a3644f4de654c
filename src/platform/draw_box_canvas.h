/*
 * Adapts a DrawBox to services::Canvas, so that drawing code written against the interface paints
 * on a widget. It holds no drawing state of its own: scale, pen width, font and colours live in
 * the box, so two adapters over one box share them.
 */
#pragma once
// A picture box as the drawing procedures' canvas.

#include "platform/draw_box.h"
#include "services/canvas.h"

namespace platform {

class DrawBoxCanvas : public services::Canvas {
 public:
  explicit DrawBoxCanvas(DrawBox& box) : box_(box) {}

  double widthTwips() const override;
  double heightTwips() const override;
  void clear() override;
  void clearTo(std::uint32_t colour) override;
  void circle(double x, double y, double radius, std::uint32_t colour) override;
  void setScale(double left, double top, double right, double bottom) override;
  void setTwips() override { box_.ScaleTwips(); }
  void setLineWidth(int pixels) override { box_.setDrawWidth(pixels); }
  void line(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
  void box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) override;
  void setFont(const services::CanvasFont& font) override;
  void text(double x, double y, const std::string& text, std::uint32_t colour) override;
  double textWidth(const std::string& text) const override;
  double textHeight() const override;

 private:
  // Not owned: the box must outlive this object.
  DrawBox& box_;
};

}  // namespace platform
