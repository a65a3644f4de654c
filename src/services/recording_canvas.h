#pragma once
// A canvas that keeps every drawing call in user coordinates, for tests of the drawings.
// Text is measured at a fixed width per character, so placements can be checked exactly.
//
// A chart of a large analysis records hundreds of thousands of calls, so they are kept
// compactly (the texts and fonts apart, each font once per change) and spelled out as Ops
// only when they are read: ops() spells out the calls so far and, from then on, every call
// recorded after them as it comes.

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
  void setLineWidth(int pixels) override;
  void line(double x1, double y1, double x2, double y2, std::uint32_t colour) override;
  void box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) override;
  void setFont(const CanvasFont& font) override;
  void text(double x, double y, const std::string& text, std::uint32_t colour) override;
  double textWidth(const std::string& text) const override;
  double textHeight() const override;

  // Every call recorded, in order.
  const std::vector<Op>& ops() const;
  void reset();
  std::vector<Op> ofKind(Kind kind) const;
  // The texts drawn, in order.
  std::vector<std::string> texts() const;

 private:
  // One call as recorded: its text and its font and line width by their places in texts_
  // and styles_.
  struct Record {
    double x1, y1, x2, y2;
    std::uint32_t colour;
    std::uint32_t text;
    std::uint32_t style;
    Kind kind;
  };
  struct Style {
    CanvasFont font;
    int lineWidth = 1;
  };

  // Units per twip along each axis.
  double unitsX() const { return (right_ - left_) / width_; }
  double unitsY() const { return (bottom_ - top_) / height_; }
  void record(Kind kind, double x1, double y1, double x2, double y2, std::uint32_t colour,
              const std::string* text = nullptr);
  Op spelledOut(const Record& r) const;

  double width_, height_, charTwips_, lineTwips_;
  double left_ = 0, top_ = 0, right_, bottom_;
  int lineWidth_ = 1;
  CanvasFont font_;
  // The font or line width last set is not among styles_ yet.
  bool stylePending_ = true;
  // In chunks of a fixed size: growing never moves the records made, and a chunk is small
  // enough for the heap to hand its memory out again to the next canvas.
  std::vector<std::vector<Record>> records_;
  std::vector<std::string> texts_;
  std::vector<Style> styles_;
  // The calls spelled out, once ops() was asked for.
  mutable std::vector<Op> ops_;
  mutable bool spelledOut_ = false;
};

}  // namespace services
