#include "services/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using services::CanvasFont;
using services::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Each call keeps the font and line width in force when it was made, and a clear keeps only
// its colour, whether the ops are read after the drawing or while it goes on.
TEST(RecordingCanvas, EachOpKeepsTheFontAndWidthOfItsCallAndTheListFollowsLaterCalls) {
  const CanvasFont narrow{"Arial Narrow", 11, true, false};
  const CanvasFont big{"Arial", 14, false, true};
  RecordingCanvas canvas(9000, 6000);
  canvas.line(1, 2, 3, 4, 5);
  canvas.setFont(narrow);
  canvas.text(10, 20, "первый", 7);
  canvas.setLineWidth(3);
  canvas.box(1, 1, 2, 2, 8, true);
  canvas.setFont(narrow);
  canvas.text(11, 21, "второй", 9);

  const std::vector<RecordingCanvas::Op>& ops = canvas.ops();
  canvas.clearTo(0xFFu);
  canvas.setFont(big);
  canvas.setLineWidth(2);
  canvas.circle(5, 6, 7, 1);

  struct Expected {
    Kind kind;
    double x1, y1, x2, y2;
    std::uint32_t colour;
    std::string text;
    CanvasFont font;
    int lineWidth;
  };
  const Expected expected[] = {
      {Kind::Line, 1, 2, 3, 4, 5, "", CanvasFont{}, 1},     {Kind::Text, 10, 20, 10, 20, 7, "первый", narrow, 1},
      {Kind::FilledBox, 1, 1, 2, 2, 8, "", narrow, 3},      {Kind::Text, 11, 21, 11, 21, 9, "второй", narrow, 3},
      {Kind::Clear, 0, 0, 0, 0, 0xFF, "", CanvasFont{}, 1}, {Kind::Circle, 5, 6, 7, 7, 1, "", big, 2},
  };
  ASSERT_EQ(ops.size(), std::size(expected)) << "a list read before the last calls takes them too";
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(ops[i].kind, e.kind) << i;
    EXPECT_EQ(ops[i].x1, e.x1) << i;
    EXPECT_EQ(ops[i].y1, e.y1) << i;
    EXPECT_EQ(ops[i].x2, e.x2) << i;
    EXPECT_EQ(ops[i].y2, e.y2) << i;
    EXPECT_EQ(ops[i].colour, e.colour) << i;
    EXPECT_EQ(ops[i].text, e.text) << i;
    EXPECT_EQ(ops[i].font, e.font) << i;
    EXPECT_EQ(ops[i].lineWidth, e.lineWidth) << i;
  }
  EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"первый", "второй"}));
  ASSERT_EQ(canvas.ofKind(Kind::Text).size(), 2u);
  EXPECT_EQ(canvas.ofKind(Kind::Text)[1].font, narrow);

  // After a reset the next call is recorded in the font and width set before it.
  canvas.reset();
  EXPECT_TRUE(canvas.ops().empty());
  canvas.text(0, 0, "после", 0);
  ASSERT_EQ(canvas.ops().size(), 1u);
  EXPECT_EQ(canvas.ops()[0].font, big);
  EXPECT_EQ(canvas.ops()[0].lineWidth, 2);
}

// A drawing of many calls, read only at its end, keeps every call in order.
TEST(RecordingCanvas, AManyThousandCallDrawingReadsBackInOrder) {
  RecordingCanvas canvas(9000, 6000);
  constexpr int kCalls = 10000;
  for (int i = 0; i < kCalls; ++i) {
    if (i % 1000 == 0) canvas.setFont({"Arial", static_cast<double>(8 + i / 1000)});
    if (i % 3 == 0) canvas.text(i, -i, std::to_string(i), static_cast<std::uint32_t>(i));
    else canvas.line(i, -i, i + 1, -i - 1, static_cast<std::uint32_t>(i));
  }
  const auto& ops = canvas.ops();
  ASSERT_EQ(ops.size(), static_cast<std::size_t>(kCalls));
  for (int i = 0; i < kCalls; ++i) {
    const auto& op = ops[static_cast<std::size_t>(i)];
    ASSERT_EQ(op.kind, i % 3 == 0 ? Kind::Text : Kind::Line) << i;
    ASSERT_EQ(op.x1, i) << i;
    ASSERT_EQ(op.y1, -i) << i;
    ASSERT_EQ(op.colour, static_cast<std::uint32_t>(i)) << i;
    ASSERT_EQ(op.text, i % 3 == 0 ? std::to_string(i) : std::string()) << i;
    ASSERT_EQ(op.font.points, 8 + i / 1000) << i;
  }
  EXPECT_EQ(canvas.texts().size(), static_cast<std::size_t>((kCalls + 2) / 3));
}

}  // namespace
