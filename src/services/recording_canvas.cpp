#include "services/recording_canvas.h"

#include <cmath>

namespace services {

void RecordingCanvas::clear() {
  Op op;
  op.kind = Kind::Clear;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::clearTo(std::uint32_t colour) {
  Op op;
  op.kind = Kind::Clear;
  op.colour = colour;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::circle(double x, double y, double radius, std::uint32_t colour) {
  ops_.push_back({Kind::Circle, x, y, radius, radius, colour, {}, font_, lineWidth_});
}

void RecordingCanvas::setScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

void RecordingCanvas::setTwips() { setScale(0, 0, width_, height_); }

void RecordingCanvas::line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  ops_.push_back({Kind::Line, x1, y1, x2, y2, colour, {}, font_, lineWidth_});
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) {
  ops_.push_back({fill ? Kind::FilledBox : Kind::Box, x1, y1, x2, y2, colour, {}, font_, lineWidth_});
}

void RecordingCanvas::text(double x, double y, const std::string& t, std::uint32_t colour) {
  ops_.push_back({Kind::Text, x, y, x, y, colour, t, font_, lineWidth_});
}

double RecordingCanvas::textWidth(const std::string& t) const {
  // Characters, not bytes: the texts are UTF-8.
  double chars = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++chars;
  return std::abs(chars * charTwips_ * unitsX());
}

double RecordingCanvas::textHeight() const {
  return std::abs(lineTwips_ * unitsY());
}

std::vector<RecordingCanvas::Op> RecordingCanvas::ofKind(Kind kind) const {
  std::vector<Op> out;
  for (const Op& op : ops_)
    if (op.kind == kind) out.push_back(op);
  return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
  std::vector<std::string> out;
  for (const Op& op : ops_)
    if (op.kind == Kind::Text) out.push_back(op.text);
  return out;
}

}  // namespace services
