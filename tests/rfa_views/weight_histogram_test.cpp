// The histograms of a fit's weight function, full and simple: bars in proportion to the
// weights with the largest at 70 units, their value, name and share labels above or below
// them, the colour modes, the axis and the constant, the count labels and bars, the
// criterion's range boxes, the label slots growing with the terms, the table of another
// chart and the picture before any fit. The picture is 11000 x 24000 twips: 100 twips to a
// unit both ways, the origin 5 units in. The expected figures are those of
// bench/charts_reference.py.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "rfa/state.h"
#include "rfa_views/weight_histogram.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "stats/chart_state.h"
#include "support/base_builder.h"
#include "support/temp_dir.h"

namespace weight_histogram_test {

using rfa_views::LabelSlots;
using services::RecordingCanvas;
using Kind = RecordingCanvas::Kind;
using Op = RecordingCanvas::Op;

struct Term {
  std::string name;
  std::string weight;  // empty: a power term without weight
};

struct WeightHistogramChart {
  testing_support::TempDir root;
  std::unique_ptr<model::Session> s = std::make_unique<model::Session>(model::Paths(root.path().string()));
  RecordingCanvas canvas{11000, 24000};
  LabelSlots slots;
  rfa_views::WeightChartBoxes boxes;

  WeightHistogramChart() {
    s->formats.decimalSeparator = ',';
    testing_support::BaseBuilder()
        .counts(4, 2, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Исход", model::ParamType::Quality)
        .states(1, {"жив", "умер"})
        .param(2, "Рост", model::ParamType::Number)
        .build(*s);
    rfa::RfaState& st = s->rfa;
    st.CriterionParam = 2;
    st.CriterionMax = 10;
    st.CriterionRangeCaption = "Рост  ( 0 ... 10 ) >";
    st.FisherLineText = "Ф И Ш Е Р:  функция НЕ АДЕКВАТНА";
    st.StudentLineText = "Стьюдент:  n = 8";
    s->base.CoefficientTable(0, 1) = 1.25;
    s->windowOptions.ChartDecimals = 2;
    s->windowOptions.WeightValueFontSize = 10;
    s->windowOptions.WeightShareFontSize = 10;
    s->charts.WeightNameFontSize = 10;
    slots.grow(30, rfa_views::PrepareSizedSlot);
  }
  // The weight table a fit leaves: rows 0..T + 1, columns 0..15.
  void terms(const std::vector<Term>& ts, int experiments = 8) {
    model::Mat<model::Cell>& t = s->charts.ChartInputTable;
    t.redim(static_cast<int>(ts.size()) + 1, 15);
    for (std::size_t k = 0; k < ts.size(); ++k) {
      const int r = static_cast<int>(k) + 1;
      if (!ts[k].name.empty()) t(r, 1) = model::Cell::text(ts[k].name);
      if (!ts[k].weight.empty()) t(r, 3) = model::Cell::number(std::stod(ts[k].weight));
    }
    s->charts.ChartTotalCount = experiments;
  }
  rfa_views::WeightChartResult draw() {
    canvas.reset();
    return rfa_views::DrawWeightChart(*s, canvas, slots, boxes, 4000, 300);
  }
  rfa_views::WeightChartResult drawSimple(const std::string& ratio = " F/Fкр =  2.5 /  1.2") {
    canvas.reset();
    return rfa_views::DrawSimpleWeightChart(*s, canvas, slots, boxes, ratio);
  }
  std::vector<Op> bars(std::uint32_t colour) const {
    std::vector<Op> out;
    for (const Op& op : canvas.ofKind(Kind::FilledBox))
      if (op.colour == colour) out.push_back(op);
    return out;
  }
  std::vector<Op> weightBars() const {
    std::vector<Op> out;
    for (const Op& op : canvas.ofKind(Kind::FilledBox))
      if (op.colour == rfa_views::kWeightGreen || op.colour == rfa_views::kWeightRed) out.push_back(op);
    return out;
  }
};

double unitsHigh(const Op& op) { return std::abs(op.y2 - op.y1) / 100; }

TEST(WeightHistogramChart, TheLargestWeightIsSeventyUnitsAndTheLabelsStandBesideTheBars) {
  WeightHistogramChart t;
  t.terms({{"Рост", "2"}, {"Вес", "-4"}, {"Пол", "1"}});
  const rfa_views::WeightChartResult r = t.draw();
  EXPECT_TRUE(r.drawn);
  EXPECT_EQ(t.s->charts.ChartGroupCount, 3);
  EXPECT_DOUBLE_EQ(r.wmax, 4);
  const auto bars = t.weightBars();
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_NEAR(unitsHigh(bars[0]), 35, 1e-6);
  EXPECT_NEAR(unitsHigh(bars[1]), 70, 1e-6);
  EXPECT_NEAR(bars[1].y1, 100 * 190, 1e-6);  // hanging below the axis
  EXPECT_NEAR(unitsHigh(bars[2]), 17.5, 1e-6);
  EXPECT_NEAR(bars[0].x1, 500 + 100 * (100 / 3.0 / 6), 1e-6);
  const rfa_views::LabelSlot& up = t.slots[1];
  const rfa_views::LabelSlot& down = t.slots[2];
  EXPECT_EQ(up.Hi.caption, "2");
  EXPECT_EQ(up.HiP.caption, "50 %");
  EXPECT_EQ(up.Hi0.caption, "Рост");
  EXPECT_EQ(down.Hi.caption, "-4");
  EXPECT_EQ(down.HiP.caption, "-100 %");
  // Above a bar: value, name and share 500 twips apart; below one: under its end.
  EXPECT_DOUBLE_EQ(up.Hi.top, 100 * 85 - 350 - 14 * 10);
  EXPECT_DOUBLE_EQ(up.Hi0.top, 100 * 85 - 350 - 14 * 10 - 500);
  EXPECT_DOUBLE_EQ(up.HiP.top, 100 * 85 - 350 - 14 * 10 - 1000);
  EXPECT_DOUBLE_EQ(down.Hi.top, 100 * 190 + 150);
  EXPECT_DOUBLE_EQ(down.Hi0.top, 100 * 190 + 400 + 15 * 10);
  EXPECT_DOUBLE_EQ(down.HiP.top, 100 * 190 + 800 + 15 * 10);
  EXPECT_DOUBLE_EQ(up.Hi.left, 500 + 100 * 1);
  EXPECT_TRUE(up.Hi.visible && up.Hi0.visible && up.HiP.visible);
  // The axis and the constant.
  const auto axis = t.bars(services::paletteColour(0));
  ASSERT_EQ(axis.size(), 1u);
  EXPECT_EQ(axis[0].x1, 1000);
  EXPECT_EQ(axis[0].x2, 10000);
  EXPECT_EQ(axis[0].y1, 12000);
  EXPECT_EQ(axis[0].y2, 12000);
  EXPECT_EQ(r.LConst.text, "+ Const 1,25");
  EXPECT_EQ(r.LConst.left, 10000);
  EXPECT_EQ(r.LConst.top, 12000 - 300);
  EXPECT_EQ(r.Tzag.text, "Весовая функция регр-факторного анализа по критерию < Рост  ( 0 ... 10 ) >");
  EXPECT_EQ(r.TAdec.text, "Ф И Ш Е Р:  функция НЕ АДЕКВАТНА");
  EXPECT_EQ(r.Tu2.text, "Рост ( max = 10 )");
  EXPECT_EQ(r.Tu1.text, "Рост ( min = 0 )");
  EXPECT_FALSE(r.TxtAutor.visible.value_or(true));
}

// Another criterion chosen in the list after the fit: both charts still name the criterion
// the fit's range and bars belong to.
TEST(WeightHistogramChart, TheChartsNameTheCriterionOfTheFitNotTheOneChosenSince) {
  WeightHistogramChart t;
  t.terms({{"Рост", "2"}});
  t.s->rfa.FittedCriterion = 2;
  t.s->rfa.CriterionParam = 1;  // Исход, chosen after the fit on Рост
  const rfa_views::WeightChartResult full = t.draw();
  EXPECT_EQ(full.Tu2.text, "Рост ( max = 10 )");
  EXPECT_EQ(full.Tu1.text, "Рост ( min = 0 )");
  const rfa_views::WeightChartResult simple = t.drawSimple();
  EXPECT_EQ(simple.Tzag.text, "Регрессионный анализ по критерию < Рост >");
  EXPECT_FALSE(simple.Tu2.text);
}

TEST(WeightHistogramChart, PowerTermsAllZeroAndNameBoxes) {
  WeightHistogramChart t;
  t.boxes.PDP1 = true;
  t.boxes.PDPox = true;
  t.boxes.PDP0 = true;
  t.terms({{"Рост", "3"}, {"Вес", "-1.5"}, {"", ""}});
  t.draw();
  // A power term: no name, value 0, share 0 %, a bar of no height.
  EXPECT_EQ(t.slots[3].Hi.caption, " 0");
  EXPECT_EQ(t.slots[3].HiP.caption, " 0 %");
  EXPECT_NEAR(unitsHigh(t.weightBars()[2]), 0, 1e-9);
  // Names before the values; the name boxes at the axis, above it for a negative weight.
  EXPECT_EQ(t.slots[2].Hi.caption, "Вес -1,5");
  EXPECT_EQ(t.slots[1].HiP.caption, "Рост 100 %");
  EXPECT_DOUBLE_EQ(t.slots[1].Gi.top, 100 * 125);
  EXPECT_DOUBLE_EQ(t.slots[2].Gi.top, 100 * 100);
  EXPECT_TRUE(t.slots[2].Gi.visible);
  t.boxes.PDPox = false;
  t.draw();
  EXPECT_DOUBLE_EQ(t.slots[2].Gi.top, 100 * 222);

  // Every weight 0 or empty: no bars, every label below the axis, every share 0 %.
  t.boxes = {};
  t.terms({{"Рост", "0"}, {"Вес", ""}});
  t.draw();
  EXPECT_TRUE(t.weightBars().empty());
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(t.slots[k].HiP.caption, "0 %");
    EXPECT_DOUBLE_EQ(t.slots[k].Hi.top, 100 * 120 + 150);
  }
}

TEST(WeightHistogramChart, ColourModes) {
  struct Case {
    int mode;
    std::vector<std::uint32_t> colours;
  };
  const std::uint32_t G = rfa_views::kWeightGreen, R = rfa_views::kWeightRed;
  const Case cases[] = {{0, {G, G, G}}, {1, {G, R, R}}, {2, {R, R, G}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    WeightHistogramChart t;
    t.s->windowOptions.WeightBarColourMode = static_cast<std::int16_t>(c.mode);
    t.terms({{"a", "1"}, {"b", "0"}, {"c", "-1"}});
    t.draw();
    const auto bars = t.weightBars();
    ASSERT_EQ(bars.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(bars[k].colour, c.colours[k]) << k;
  }
  // Another mode keeps the colour of the last bar drawn.
  WeightHistogramChart t;
  t.s->windowOptions.WeightBarColourMode = 1;
  t.terms({{"a", "1"}, {"b", "-1"}});
  t.draw();
  t.s->windowOptions.WeightBarColourMode = 7;
  t.draw();
  EXPECT_EQ(t.weightBars()[0].colour, R);
}

TEST(WeightHistogramChart, CountsSlotsQualityCriterionAndOtherTables) {
  WeightHistogramChart t;
  // Counts of the weight table are empty: "0" and "0 %", grey bars of no height.
  t.boxes.ChnN = true;
  t.boxes.Chn = true;
  t.terms({{"a", "1"}});
  t.draw();
  EXPECT_EQ(t.slots[1].Ni.caption, "0");
  EXPECT_DOUBLE_EQ(t.slots[1].Ni.top, 100 * 134);
  EXPECT_NEAR(unitsHigh(t.bars(services::paletteColour(7)).at(0)), 0, 1e-9);
  t.boxes.ChnN2 = true;
  t.s->charts.ChartTotalCount = 0;
  t.draw();
  EXPECT_EQ(t.slots[1].Ni.caption, "0 %");
  EXPECT_TRUE(t.bars(services::paletteColour(7)).empty());

  // More terms than slots: slots up to 20 more, and the shared count with them; a later
  // chart of fewer terms hides every label beyond them.
  t.boxes = {};
  std::vector<Term> many;
  for (int k = 1; k <= 35; ++k) many.push_back({"f" + std::to_string(k), std::to_string(k)});
  t.terms(many);
  t.draw();
  EXPECT_EQ(t.slots.count(), 55);
  EXPECT_EQ(t.s->shellState.ChartLabelCount, 55);
  EXPECT_EQ(t.slots[35].HiP.caption, "100 %");
  t.terms({{"a", "1"}, {"b", "2"}});
  t.draw();
  for (int k = 3; k <= 55; ++k) EXPECT_FALSE(t.slots[k].Hi.visible || t.slots[k].Hi0.visible || t.slots[k].HiP.visible);

  // A quality criterion: its last state counts as 1, its first as 0.
  t.s->rfa.CriterionParam = 1;
  rfa_views::WeightChartResult r = t.draw();
  EXPECT_EQ(r.Tu2.text, "умер ( =  1 )");
  EXPECT_EQ(r.Tu1.text, "жив ( =  0 )");

  // The authors at the picture's bottom right.
  t.s->windowOptions.ShowAuthors = 1;
  t.s->rfa.AuthorsLineText = "Авторы";
  r = t.draw();
  EXPECT_EQ(r.TxtAutor.text, "Авторы");
  EXPECT_EQ(r.TxtAutor.left, 11000 - 4000 - 300);
  EXPECT_EQ(r.TxtAutor.top, 24000 - 300 + 50);

  // Another chart's producer refilled the table: its groups are drawn.
  model::Mat<model::Cell>& in = t.s->charts.ChartInputTable;
  in.redim(2, 7);
  in(1, 1) = model::Cell::text("выборка 1");
  in(1, 3) = model::Cell::number(10);
  in(2, 3) = model::Cell::number(5);
  t.draw();
  EXPECT_EQ(t.s->charts.ChartGroupCount, 1);
  EXPECT_EQ(t.slots[1].Hi0.caption, "выборка 1");
  EXPECT_NEAR(unitsHigh(t.weightBars().at(0)), 70, 1e-9);
}

TEST(WeightHistogramChart, BeforeAnyFitThePictureIsEmpty) {
  WeightHistogramChart t;
  const rfa_views::WeightChartResult r = t.draw();
  EXPECT_FALSE(r.drawn);
  EXPECT_EQ(t.canvas.ops().size(), 1u);
  EXPECT_FALSE(r.LConst.visible.value_or(true));
  const rfa_views::WeightChartResult simple = t.drawSimple();
  EXPECT_FALSE(simple.drawn);
}

TEST(SimpleWeightChart, GreenBarsOneLabelEachAndTheAdequacyLine) {
  WeightHistogramChart t;
  t.s->charts.SimpleChartValueFont = 11;
  t.s->charts.SimpleChartNameFont = 9;
  t.terms({{"Рост", "2"}, {"Вес", "-4"}, {"", ""}});
  rfa_views::WeightChartResult r = t.drawSimple();
  const auto green = t.bars(services::paletteColour(10));
  ASSERT_EQ(green.size(), 3u);
  EXPECT_NEAR(unitsHigh(green[1]), 70, 1e-6);
  EXPECT_NEAR(green[1].y1, 100 * 190, 1e-6);
  // The label of a negative weight 50 twips under its bar's end.
  EXPECT_DOUBLE_EQ(t.slots[2].Hi.top, 100 * 190 + 50);
  EXPECT_DOUBLE_EQ(t.slots[1].Hi.top, 100 * 85 - 350 - 14 * 11);
  EXPECT_EQ(t.slots[2].Hi.caption, "-4   -100 %");
  EXPECT_EQ(t.slots[1].Hi.caption, "2   50 %");
  EXPECT_EQ(t.slots[3].Hi.caption, "0   0 %");
  EXPECT_DOUBLE_EQ(t.slots[1].Hi.fontSize, 11);
  EXPECT_DOUBLE_EQ(t.slots[1].Gi.fontSize, 9);
  // No axis, no constant.
  EXPECT_TRUE(t.bars(services::paletteColour(0)).empty());
  EXPECT_EQ(r.Tzag.text, "Регрессионный анализ по критерию < Рост >");
  // The adequacy line as the fit found it.
  EXPECT_EQ(r.TAdec.text, "Ф И Ш Е Р:  функция НЕ АДЕКВАТНА");
  t.s->rfa.AdequacyVerdict = 1;
  r = t.drawSimple();
  EXPECT_EQ(r.TAdec.text, "Функция адекватна реальной зависимости  F/Fкр =  2.5 /  1.2");
  EXPECT_FALSE(r.Tu2.text);  // a number criterion's range is not written
  EXPECT_DOUBLE_EQ(*r.Tu2.top, 100 * 20);
  EXPECT_DOUBLE_EQ(*r.Tu1.top, 100 * 210);
  t.s->rfa.CriterionParam = 1;
  r = t.drawSimple();
  EXPECT_EQ(r.Tu2.text, "умер");
  EXPECT_EQ(r.Tu1.text, "жив");

  // Every weight 0: no bars, labels under the axis.
  t.terms({{"a", "0"}});
  t.drawSimple();
  EXPECT_TRUE(t.bars(services::paletteColour(10)).empty());
  EXPECT_EQ(t.slots[1].Hi.caption, "0   0 %");
  // More terms than slots get theirs.
  std::vector<Term> many(40, {"x", "1"});
  t.terms(many);
  t.drawSimple();
  EXPECT_GE(t.slots.count(), 40);
  EXPECT_TRUE(t.slots[40].Hi.visible);
}

}  // namespace weight_histogram_test
