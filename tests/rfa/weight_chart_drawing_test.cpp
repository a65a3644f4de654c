// The factor-weight chart and the sheet's texts on a recording canvas.
#include "rfa/weight_chart_drawing.h"

#include <gtest/gtest.h>

#include "model/base.h"
#include "rfa/rfa_window.h"
#include "rfa_base.h"
#include "services/recording_canvas.h"

namespace rfa_test {
namespace {

using Kind = services::RecordingCanvas::Kind;

// Two factors with the weights 4 and -2 as a fit leaves them; factor 2 is of two states.
struct WeightChartDrawing : RfaBase, testing::Test {
  WeightChartDrawing() : RfaBase(4) {
    quality(3, "Пол", {"м", "ж"});
    base().ParamNames(2) = model::Cell::text("  Возраст");
    rfa::applyLoadDefaults(*session, 8);
    function(1, {{2, 1}, {3, 1}});
    rfa().FactorWeight.redim(6);
    rfa().FactorWeight(1) = model::Cell::number(4);
    rfa().FactorWeight(2) = model::Cell::number(-2);
    rfa().FactorWeightMax = 4;
    base().CoefficientTable(0, 1) = 7.25;
    base().CoefficientTable(2, 1) = -2.0456;
    session->windowOptions.FactorNameLength = 3;
  }
  std::vector<services::RecordingCanvas::Op> draw() {
    canvas.reset();
    rfa::GISTO(*session, canvas);
    return canvas.ops();
  }
  std::vector<services::RecordingCanvas::Op> textsAt(double x) {
    std::vector<services::RecordingCanvas::Op> out;
    for (const auto& op : canvas.ofKind(Kind::Text))
      if (std::abs(op.x1 - x) < 1e-9) out.push_back(op);
    return out;
  }
  services::RecordingCanvas canvas{10000, 1200};
};

TEST_F(WeightChartDrawing, TwoBarsWithBevelsTextsAndBaseLine) {
  draw();
  const auto boxes = canvas.ofKind(Kind::FilledBox);
  ASSERT_EQ(boxes.size(), 2u * 5u + 1u);
  // Bar 1 upwards from the base line to y = 0, red; its light top and dark foot.
  EXPECT_NEAR(boxes[0].x1, 40.75 - 14.175, 1e-9);
  EXPECT_NEAR(boxes[0].x2, 40.75 + 14.175, 1e-9);
  EXPECT_DOUBLE_EQ(boxes[0].y1, 0);
  EXPECT_DOUBLE_EQ(boxes[0].y2, 50);
  EXPECT_EQ(boxes[0].colour, rfa::paletteColour(4));
  EXPECT_NEAR(boxes[1].y2, -0.3, 1e-9);
  EXPECT_EQ(boxes[1].colour, rfa::paletteColour(7));
  EXPECT_EQ(boxes[2].colour, rfa::kBevelDark);
  EXPECT_NEAR(boxes[2].x1, 40.75 - 14.175 + 0.1, 1e-9);
  // Bar 2 downwards to y = 75, blue, dark at its end.
  EXPECT_NEAR(boxes[5].x1, 72.25 - 14.175, 1e-9);
  EXPECT_DOUBLE_EQ(boxes[5].y1, 75);
  EXPECT_EQ(boxes[5].colour, rfa::paletteColour(1));
  EXPECT_DOUBLE_EQ(boxes[7].y1, 74.5);
  EXPECT_EQ(boxes[7].colour, rfa::kBevelDark);
  // The base line.
  EXPECT_DOUBLE_EQ(boxes.back().x1, 19);
  EXPECT_DOUBLE_EQ(boxes.back().x2, 94);
  EXPECT_DOUBLE_EQ(boxes.back().y1, 50);
  EXPECT_EQ(boxes.back().colour, 0u);

  // Texts: the number factor's weight, the quality factor's coefficient, the names' first
  // three characters trimmed, the percents.
  EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"4", "В", "100%", "-2,046", "Пол", "-50%"}));
  const auto first = textsAt(40.75 - 14.175 - 0.3);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_DOUBLE_EQ(first[0].y1, -5);
  EXPECT_DOUBLE_EQ(first[1].y1, -12);
  EXPECT_DOUBLE_EQ(first[2].y1, -19);
  EXPECT_EQ(first[0].font.name, rfa::kSheetFontName);
  EXPECT_DOUBLE_EQ(first[0].font.points, 12);
  const auto second = textsAt(72.25 - 14.175 - 0.3);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_DOUBLE_EQ(second[0].y1, 76);
  EXPECT_DOUBLE_EQ(second[1].y1, 83);
  EXPECT_DOUBLE_EQ(second[2].y1, 90);
}

TEST_F(WeightChartDrawing, OptionsChangeTextsFontsAndTheConstMark) {
  model::WindowOptions& o = session->windowOptions;
  o.BarValueFontStep = 4;
  o.BarNameFontStep = -14;  // below a point: kept at one
  o.FactorNamesBold = 1;
  o.BarValueDecimals = -2;
  o.BarPercentDecimals = 1;
  o.ConstMarkOn = 1;
  draw();
  const auto first = textsAt(40.75 - 14.175 - 0.3);
  EXPECT_DOUBLE_EQ(first[0].font.points, 16);
  EXPECT_DOUBLE_EQ(first[0].y1, 45 - 50 - 1);
  EXPECT_DOUBLE_EQ(first[1].font.points, 1);
  EXPECT_TRUE(first[1].font.bold);
  EXPECT_EQ(canvas.texts()[3], "-2");
  EXPECT_EQ(canvas.texts()[5], "-50%");
  // The last bar points down: the mark above the line.
  const auto constant = textsAt(94);
  ASSERT_EQ(constant.size(), 2u);
  EXPECT_EQ(constant[0].text, "+ Const");
  EXPECT_DOUBLE_EQ(constant[0].y1, 40);
  EXPECT_EQ(constant[1].text, "7,2");
  EXPECT_DOUBLE_EQ(constant[1].y1, 44);
  // Both weights positive: the mark below.
  rfa().FactorWeight(2) = model::Cell::number(2);
  base().CoefficientTable(2, 1) = 2;
  draw();
  const auto below = textsAt(94);
  EXPECT_DOUBLE_EQ(below[0].y1, 51);
  EXPECT_DOUBLE_EQ(below[1].y1, 55);

  rfa().BarValuesOff = 1;
  rfa().BarPercentOff = 1;
  o.ConstMarkOn = 0;
  draw();
  EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"В", "Пол"}));
  EXPECT_EQ(canvas.ofKind(Kind::FilledBox).size(), 11u);
}

TEST_F(WeightChartDrawing, OneFactorAndADateFactorsEmptySlot) {
  function(1, {{2, 1}});
  draw();
  const auto boxes = canvas.ofKind(Kind::FilledBox);
  EXPECT_NEAR(boxes[0].x1, 28.15, 1e-9);
  EXPECT_NEAR(boxes[0].x2, 84.85, 1e-9);
  EXPECT_DOUBLE_EQ(boxes.back().x1, 12);
  EXPECT_DOUBLE_EQ(boxes.back().x2, 101);

  // A date factor has no weight: its slot stays empty and the others are drawn, with no message.
  date(4, "Дата");
  function(1, {{2, 1}, {4, 1}});
  rfa().FactorWeight(2) = model::Cell();
  draw();
  EXPECT_EQ(canvas.ofKind(Kind::FilledBox).size(), 6u);
  EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"4", "В", "100%"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WeightChartDrawing, SheetScaleAndPrints) {
  EXPECT_DOUBLE_EQ(rfa::sheetScale(*session).top, -40);
  rfa().SheetTopMargin = -10;
  rfa().SheetBottomMargin = 5;
  const rfa::SheetScale scale = rfa::sheetScale(*session);
  EXPECT_DOUBLE_EQ(scale.top, -30);
  EXPECT_DOUBLE_EQ(scale.bottom, 135);
  EXPECT_DOUBLE_EQ(scale.left, -1);
  EXPECT_DOUBLE_EQ(scale.right, 117);

  rfa::drawSheetPrints(*session, canvas, {{"Fisher", 1, 125.5, 10}, {"", 40, -20, 13}, {"Title", 1, -30, -3}});
  const auto texts = canvas.ofKind(Kind::Text);
  ASSERT_EQ(texts.size(), 2u);  // an empty text prints nothing
  EXPECT_DOUBLE_EQ(texts[0].y1, 125.5);
  EXPECT_DOUBLE_EQ(texts[0].font.points, 10);
  EXPECT_DOUBLE_EQ(texts[1].font.points, 1);
}

}  // namespace
}  // namespace rfa_test
