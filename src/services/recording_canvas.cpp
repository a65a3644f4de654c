/*
 * Every drawing call ends in record(), which appends one compact entry to the last chunk and
 * refers to its text and style by index. Setting the font or line width only marks a style as
 * pending, and setting the scale affects nothing but later text measurements. The readers rebuild
 * full calls from these entries, so texts_ and styles_ must live as long as the records that point
 * into them.
 */
#include "services/recording_canvas.h"

#include <cmath>

namespace services {

namespace {
constexpr std::uint32_t kNoText = 0xFFFFFFFFu;
constexpr std::size_t kChunk = 2048;
}  // namespace

void RecordingCanvas::record(Kind kind, double x1, double y1, double x2, double y2, std::uint32_t colour,
                             const std::string* text) {
  if (stylePending_) {
    // Stored only when something is drawn, so setting a font and then a width costs one entry.
    // Only the last style is compared: switching from one font to another and back stores three.
    if (styles_.empty() || !(styles_.back().font == font_) || styles_.back().lineWidth != lineWidth_)
      styles_.push_back({font_, lineWidth_});
    stylePending_ = false;
  }
  std::uint32_t textIndex = kNoText;
  if (text != nullptr) {
    textIndex = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(*text);
  }
  // A full chunk is left alone and a new one begun: 5000 calls make chunks of 2048, 2048 and 904.
  if (records_.empty() || records_.back().size() == kChunk) records_.emplace_back().reserve(kChunk);
  // styles_ is never empty here: stylePending_ is true at the start and after reset(), so the
  // first record always adds a style.
  const Record& r = records_.back().emplace_back(
      Record{x1, y1, x2, y2, colour, textIndex, static_cast<std::uint32_t>(styles_.size() - 1), kind});
  if (spelledOut_) ops_.push_back(spelledOut(r));
}

RecordingCanvas::Op RecordingCanvas::spelledOut(const Record& r) const {
  if (r.kind == Kind::Clear) {
    // A clear draws nothing in a font: it keeps only its colour.
    Op op;
    op.kind = Kind::Clear;
    op.colour = r.colour;
    return op;
  }
  const Style& style = styles_[r.style];
  return {r.kind,     r.x1,           r.y1, r.x2, r.y2, r.colour, r.text == kNoText ? std::string() : texts_[r.text],
          style.font, style.lineWidth};
}

void RecordingCanvas::clear() { record(Kind::Clear, 0, 0, 0, 0, 0); }

void RecordingCanvas::clearTo(std::uint32_t colour) { record(Kind::Clear, 0, 0, 0, 0, colour); }

void RecordingCanvas::circle(double x, double y, double radius, std::uint32_t colour) {
  // The radius fills both x2 and y2; they are not a corner.
  record(Kind::Circle, x, y, radius, radius, colour);
}

void RecordingCanvas::setScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

void RecordingCanvas::setTwips() { setScale(0, 0, width_, height_); }

void RecordingCanvas::setLineWidth(int pixels) {
  lineWidth_ = pixels;
  stylePending_ = true;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  record(Kind::Line, x1, y1, x2, y2, colour);
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) {
  record(fill ? Kind::FilledBox : Kind::Box, x1, y1, x2, y2, colour);
}

void RecordingCanvas::setFont(const CanvasFont& font) {
  font_ = font;
  stylePending_ = true;
}

void RecordingCanvas::text(double x, double y, const std::string& t, std::uint32_t colour) {
  record(Kind::Text, x, y, x, y, colour, &t);
}

double RecordingCanvas::textWidth(const std::string& t) const {
  // Characters, not bytes: the texts are UTF-8.
  double chars = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++chars;
  // The scale may run backwards, which makes the units negative. With 9000 twips scaled 0 to 100,
  // two characters of 90 twips measure 180 / 90 = 2 units.
  return std::abs(chars * charTwips_ * unitsX());
}

double RecordingCanvas::textHeight() const { return std::abs(lineTwips_ * unitsY()); }

// The reference stays bound to ops_, which grows with later calls, so references to single
// elements may not outlive the next drawing call.
const std::vector<RecordingCanvas::Op>& RecordingCanvas::ops() const {
  if (!spelledOut_) {
    for (const auto& chunk : records_)
      for (const Record& r : chunk) ops_.push_back(spelledOut(r));
    spelledOut_ = true;
  }
  return ops_;
}

void RecordingCanvas::reset() {
  records_.clear();
  texts_.clear();
  // The font and line width in use stay: the next call is recorded with them.
  styles_.clear();
  // Without this the next record would take its style index from an empty styles_.
  stylePending_ = true;
  ops_.clear();
}

// Works from the records, so it does not switch on the spelling out that ops() starts.
std::vector<RecordingCanvas::Op> RecordingCanvas::ofKind(Kind kind) const {
  std::vector<Op> out;
  for (const auto& chunk : records_)
    for (const Record& r : chunk)
      if (r.kind == kind) out.push_back(spelledOut(r));
  return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
  std::vector<std::string> out;
  for (const auto& chunk : records_)
    for (const Record& r : chunk)
      if (r.kind == Kind::Text) out.push_back(texts_[r.text]);
  return out;
}

}  // namespace services
