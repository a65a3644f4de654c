// The graph of two number parameters: the frame without records, the ranks at 20 and 120
// units, the order of equal X, a Y missing inside the list, all X equal, the smallest X
// without a Y, a date X, the caption of the clicked pair, the statistics against an
// independent computation (below and from 30 pairs), and the history moved on once per
// analysis.

#include <gtest/gtest.h>

#include <cmath>

#include "charts/pair_graph.h"
#include "correlation/analysis.h"
#include "correlation/state.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"
#include "stat_charts_fixture.h"
#include "stats/chart_state.h"

namespace pair_graph_test {

using charts::DrawPairGraph;
using charts::PairGraph;
using charts::PairGraphRequest;
using charts::PairGraphStage;
using services::RecordingCanvas;
using Kind = services::RecordingCanvas::Kind;
using stat_charts_test::ChartsSession;

// A picture of 14000 x 7000 twips: 100 twips a horizontal unit, 50 a vertical one.
constexpr double kWidth = 14000, kHeight = 7000;

struct PairGraphs : ::testing::Test {
  ChartsSession t;
  RecordingCanvas pii{kWidth, kHeight};
  model::Session& s() { return *t.s; }

  PairGraph draw(std::optional<std::pair<int, int>> clicked = std::nullopt) {
    pii.reset();
    PairGraphRequest r;
    r.clickedPair = clicked;
    return DrawPairGraph(s(), pii, r);
  }
  // A base of the values of parameters px and py (the others empty), graphed.
  PairGraph graph(const std::vector<std::optional<double>>& x, const std::vector<std::optional<double>>& y, int px = 1,
                  int py = 2) {
    t.base(static_cast<int>(std::max(x.size(), y.size())));
    t.values(px, x);
    t.values(py, y);
    pair(px, py);
    return draw();
  }
  void pair(int x, int y) {
    s().stats.ParamX = static_cast<std::int16_t>(x);
    s().stats.ParamY = static_cast<std::int16_t>(y);
  }
  std::vector<RecordingCanvas::Op> lines(std::uint32_t colour) const {
    std::vector<RecordingCanvas::Op> out;
    for (const auto& op : pii.ofKind(Kind::Line))
      if (op.colour == colour) out.push_back(op);
    return out;
  }
  std::vector<int> filled() {
    std::vector<int> out;
    for (int i = 1; i <= s().base.FilledList(0); ++i) out.push_back(s().base.FilledList(i));
    return out;
  }
  double history(int index, int element) {
    return s().base.AnalysisHistory[static_cast<std::size_t>(index)](element).asNumber();
  }
};

const std::uint32_t kRed = services::paletteColour(4);
constexpr std::uint32_t kBlack = 0;

TEST_F(PairGraphs, WithoutRecordsOnlyTheFrameAndTheNamesShow) {
  t.base(3);
  t.values(2, {1, 2, 3});
  pair(1, 2);
  const PairGraph g = draw();
  EXPECT_EQ(g.statistics.stage, PairGraphStage::NoRecords);
  EXPECT_EQ(g.captions.label31, "X");
  EXPECT_EQ(g.captions.label32, "Y");
  // The design captions, whatever an earlier graph showed.
  EXPECT_EQ(g.captions.label2, "Max ");
  EXPECT_EQ(g.captions.label1, "Min ");
  EXPECT_EQ(g.captions.label4, " Max");
  EXPECT_EQ(g.captions.label3, " Min");
  EXPECT_EQ(g.captions.la10, "Max ");
  EXPECT_EQ(g.captions.label9, "");
  EXPECT_TRUE(pii.ofKind(Kind::Line).empty());
  // Three axes with two ticks each, as rectangles between their ends.
  EXPECT_EQ(pii.ofKind(Kind::Box).size(), 9u);
  EXPECT_EQ(s().base.SelectionFlags(1), 1);
}

TEST_F(PairGraphs, TwoRecordsStandAtTheEndsOfTheAxis) {
  const PairGraph g = graph({5, 3}, {10, 20});
  const auto red = lines(kRed);
  ASSERT_EQ(red.size(), 1u);
  // Rank 1 (X 3, the smallest) at 20 units and the bottom, rank 2 at 120 units and the top.
  EXPECT_DOUBLE_EQ(red[0].x1, 2000);
  EXPECT_DOUBLE_EQ(red[0].y1, 120 * 50);
  EXPECT_DOUBLE_EQ(red[0].x2, 12000);
  EXPECT_DOUBLE_EQ(red[0].y2, 20 * 50);
  EXPECT_EQ(filled(), (std::vector<int>{2, 1}));
  EXPECT_EQ(g.captions.label2, "5");
  EXPECT_EQ(g.captions.label1, "3");
  EXPECT_EQ(g.captions.label4, "20");
  EXPECT_EQ(g.captions.label3, "10");
  EXPECT_EQ(g.captions.la10, "n");
  EXPECT_EQ(g.captions.label9, "2");
  // Y falls as X rises: the black curve goes down.
  const auto black = lines(kBlack);
  ASSERT_EQ(black.size(), 1u);
  EXPECT_DOUBLE_EQ(black[0].y1, 20 * 50);
  EXPECT_DOUBLE_EQ(black[0].y2, 120 * 50);
}

TEST_F(PairGraphs, EqualXKeepTheirSelectionOrder) {
  graph({2, 2, 1}, {10, 30, 20});
  EXPECT_EQ(filled(), (std::vector<int>{3, 1, 2}));
  // The curve of Y joins c (20), a (10), b (30) in that order.
  const auto black = lines(kBlack);
  ASSERT_EQ(black.size(), 2u);
  EXPECT_DOUBLE_EQ(black[0].y1, 50 * (120 - 50));
  EXPECT_DOUBLE_EQ(black[0].y2, 50 * 120);
  EXPECT_DOUBLE_EQ(black[1].y2, 50 * 20);
}

TEST_F(PairGraphs, AMissingYBreaksTheCurveAndAnUnjoinedYHasNoMark) {
  const PairGraph g = graph({1, 2, 3, 4}, {5, 6, std::nullopt, 7});
  const auto black = lines(kBlack);
  ASSERT_EQ(black.size(), 1u);
  EXPECT_DOUBLE_EQ(black[0].x1, 2000);
  EXPECT_NEAR(black[0].x2, 2000 + 10000.0 / 3, 1e-3);
  EXPECT_EQ(lines(kRed).size(), 3u);
  // n counts every record with an X.
  EXPECT_EQ(g.captions.label9, "4");
  EXPECT_EQ(g.statistics.pairs, 3);
}

TEST_F(PairGraphs, ATextThatIsNoNumberIsMissingAsInTheStatisticsTables) {
  t.base(4);
  t.values(1, {1, std::nullopt, 3, 4});
  t.values(2, {5, 6, std::nullopt, 8});
  model::Base& b = s().base;
  b.ValueTable(1, 2) = model::Cell::text("нет");  // no X: the record leaves the graph
  b.ValueTable(2, 3) = model::Cell::text("?");    // no Y: the record has no pair
  b.ValueTable(2, 4) = model::Cell::text("8,5");  // a text that reads as a number counts
  pair(1, 2);
  const PairGraph g = draw();
  EXPECT_EQ(filled(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(g.captions.label9, "3");
  EXPECT_EQ(g.statistics.n, 3);
  EXPECT_EQ(g.statistics.pairs, 2);
  EXPECT_DOUBLE_EQ(g.statistics.minX, 1);
  EXPECT_DOUBLE_EQ(g.statistics.pairMeanY, (5 + 8.5) / 2);
}

TEST_F(PairGraphs, AllXEqualLieOnTheBottomLine) {
  t.base(3);
  t.values(1, {4, 4, 4});
  t.values(2, {1, 2, 3});
  pair(1, 2);
  s().correlation.x.AxisPercentX = 77;
  const PairGraph g = draw();
  for (const auto& op : lines(kRed)) {
    EXPECT_DOUBLE_EQ(op.y1, 120 * 50);
    EXPECT_DOUBLE_EQ(op.y2, 120 * 50);
  }
  EXPECT_EQ(g.captions.label2, g.captions.label1);
  EXPECT_FALSE(g.statistics.valueScaleX);
  EXPECT_DOUBLE_EQ(s().correlation.x.AxisPercentX, 77);
  // X the same for every pair: r stays as it was.
  EXPECT_FALSE(g.statistics.r);
}

TEST_F(PairGraphs, TheLowerXCaptionIsTheCurvesLowestPoint) {
  const PairGraph g = graph({1, 2, 3}, {std::nullopt, 5, 6});
  EXPECT_EQ(g.captions.label1, "1");
  EXPECT_DOUBLE_EQ(g.statistics.pairMinX, 2);
}

TEST_F(PairGraphs, ADateXDrawsNoRankAxisButCountsItsRecords) {
  const PairGraph g = graph({45000, 45010, 45005}, {1, 2, 3}, 3, 2);
  EXPECT_FALSE(g.places.label9);
  EXPECT_FALSE(g.places.la10);
  EXPECT_FALSE(g.places.la1);
  EXPECT_TRUE(g.places.label4);
  EXPECT_EQ(pii.ofKind(Kind::Box).size(), 6u);
  EXPECT_EQ(g.captions.la10, "n");
  EXPECT_EQ(g.captions.label9, "3");
}

TEST_F(PairGraphs, TheCaptionNamesTheClickedCellOnlyForItsPair) {
  t.base(3);
  t.values(1, {1, 2, 3});
  t.values(2, {1, 3, 2});
  s().windowOptions.CorrelationSymbol = "Rxy";
  s().stats.PairGraphCaption = "0.52";
  pair(1, 2);
  EXPECT_EQ(draw(std::pair{1, 2}).captions.laKr, "Rxy =0.52");
  // Another pair left by the correlation analysis: no caption of another pair's cell.
  pair(2, 1);
  EXPECT_EQ(draw(std::pair{1, 2}).captions.laKr, "");
  EXPECT_EQ(draw().captions.laKr, "");
}

TEST_F(PairGraphs, StatisticsAgreeWithAnIndependentComputation) {
  const PairGraph g = graph({3, 1, 4, 1.5, 5, 9, 2.6}, {2, 7, 1, 8, std::nullopt, 2, 8});
  const correlation::CorrelationResults& cr = s().correlation;
  EXPECT_EQ(g.statistics.stage, PairGraphStage::Complete);
  EXPECT_EQ(cr.x.AnalysisN, 7);
  EXPECT_NEAR(cr.x.MeanX, 3.7285714, 1e-6);
  EXPECT_NEAR(cr.x.StdErrorX, 1.0199707, 1e-6);
  EXPECT_EQ(cr.AnalysisN2, 6);
  EXPECT_NEAR(cr.pair.MeanX, 3.5166667, 1e-6);
  EXPECT_NEAR(cr.pair.MeanY, 4.6666667, 1e-6);
  EXPECT_NEAR(cr.pair.StdErrorX, 1.1805131, 1e-6);
  EXPECT_NEAR(cr.pair.StdErrorY, 1.3581033, 1e-6);
  EXPECT_NEAR(cr.pair.PairCovariance, -5.1111111, 1e-6);
  EXPECT_DOUBLE_EQ(*cr.pair.CorrelationR, -0.638);
  EXPECT_DOUBLE_EQ(*cr.pair.CorrelationErrorRounded, 0.385);
  EXPECT_NEAR(cr.Pi0StepX, 210.0 / 8, 1e-12);
  // The half-widths at p 0.05 with n - 1 degrees of freedom: t(6) = 2.4469, t(5) = 2.5706.
  EXPECT_NEAR(history(correlation::HistoryIntervalX, 1), 2.4469 * 1.0199707, 2e-4);
  EXPECT_NEAR(history(correlation::HistoryPairIntervalX, 1), 2.5706 * 1.1805131, 2e-4);
  EXPECT_NEAR(history(correlation::HistoryPairIntervalY, 1), 2.5706 * 1.3581033, 2e-4);
  EXPECT_DOUBLE_EQ(history(correlation::HistoryN, 1), 7);
  EXPECT_NEAR(history(correlation::HistoryPairMeanY, 1), 4.6666667, 1e-6);
}

TEST_F(PairGraphs, FromThirtyPairsTheDeviationsDivideByTheirCount) {
  t.base(30);
  std::vector<std::optional<double>> x, y;
  for (int i = 1; i <= 30; ++i) {
    x.push_back(i);
    y.push_back((i * 7) % 11 + 0.5 * i);
  }
  t.values(1, x);
  t.values(2, y);
  pair(1, 2);
  draw();
  const correlation::CorrelationResults& cr = s().correlation;
  EXPECT_NEAR(cr.x.StdErrorX, 1.5802602, 1e-6);
  EXPECT_NEAR(cr.pair.StdErrorY, 0.9321868, 1e-6);
  EXPECT_DOUBLE_EQ(cr.pair.EffectiveN, 30);
  EXPECT_DOUBLE_EQ(*cr.pair.CorrelationR, 0.791);
  EXPECT_DOUBLE_EQ(*cr.pair.CorrelationErrorRounded, 0.116);
}

TEST_F(PairGraphs, EarlyStopsLeaveWhatTheyReached) {
  struct Case {
    std::vector<std::optional<double>> x, y;
    PairGraphStage stage;
  };
  const Case cases[] = {
      {{5, std::nullopt}, {1, 2}, PairGraphStage::OneRecord},
      {{5, 6}, {std::nullopt, std::nullopt}, PairGraphStage::NoPairs},
      {{5, 6}, {std::nullopt, 2}, PairGraphStage::OnePair},
  };
  for (const Case& c : cases) {
    ChartsSession fresh;
    fresh.base(2);
    fresh.values(1, c.x);
    fresh.values(2, c.y);
    fresh.s->stats.ParamX = 1;
    fresh.s->stats.ParamY = 2;
    RecordingCanvas picture(kWidth, kHeight);
    const PairGraph g = DrawPairGraph(*fresh.s, picture, {});
    EXPECT_EQ(g.statistics.stage, c.stage);
    // The scales of Y keep their design captions.
    EXPECT_EQ(g.captions.label4, " Max");
    EXPECT_EQ(g.captions.label9, "");
  }
}

TEST_F(PairGraphs, OnlyAnAnalysisMovesTheHistoryOnAndARedrawChangesNoResult) {
  t.base(3);
  t.values(1, {1, 2, 3});
  t.values(2, {2, 1, 3});
  for (auto& h : s().base.AnalysisHistory) h(1) = model::Cell::number(-1);
  pair(1, 2);
  PairGraph g = draw();
  EXPECT_DOUBLE_EQ(history(correlation::HistoryN, 2), -1);
  EXPECT_DOUBLE_EQ(history(correlation::HistoryN, 1), 3);
  // The six tables the graph does not write keep their element 1 as element 2 now is.
  EXPECT_DOUBLE_EQ(history(10, 2), -1);
  EXPECT_DOUBLE_EQ(history(10, 1), -1);

  // A resize draws the same records at the new size, whatever the base and the pair are now,
  // and leaves the history and the results alone.
  t.values(1, {9, 9, 9});
  pair(2, 1);
  s().correlation.x.MeanX = 42;
  RecordingCanvas wider(28000, 7000);
  charts::RedrawPairGraph(s(), wider, g, 2085);
  const auto red = wider.ofKind(Kind::Line);
  ASSERT_EQ(red.size(), 4u);
  EXPECT_DOUBLE_EQ(red[0].x1, 4000);
  EXPECT_DOUBLE_EQ(red[1].x2, 24000);
  EXPECT_DOUBLE_EQ(s().charts.ChartScaleX, 200);
  EXPECT_EQ(g.places.label32->left, 28000 - 2085 - 100);
  EXPECT_DOUBLE_EQ(history(correlation::HistoryN, 2), -1);
  EXPECT_DOUBLE_EQ(s().correlation.x.MeanX, 42);
  EXPECT_EQ(s().base.FilledList(1), 1);

  // The next analysis moves the first one into element 2.
  pair(1, 2);
  draw();
  EXPECT_DOUBLE_EQ(history(correlation::HistoryN, 2), 3);
}

}  // namespace pair_graph_test
