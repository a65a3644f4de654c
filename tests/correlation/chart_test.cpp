/*
 * Draws the chart of one parameter X on canvases that record what is drawn, then reads back lines,
 * boxes, captions and the result grid. A test puts values into the base, draws through the fixture
 * and compares with coordinates worked out by hand. Numbers give a line through the records sorted
 * by value, a quality gives bars for the states that occur. The X column is filled after a draw,
 * into the grid that draw has laid out.
 */
#include "correlation/chart.h"

#include <gtest/gtest.h>

#include "correlation/analysis.h"
#include "correlation/frame.h"
#include "correlation_fixture.h"
#include "services/recording_canvas.h"
#include "stats/chart_state.h"

namespace correlation_chart_test {

using correlation_test::CorrSession;
using Kind = services::RecordingCanvas::Kind;
namespace PT = model::ParamType;

struct ChartSession : CorrSession {
  services::RecordingCanvas pi0{4000, 2000};
  services::RecordingCanvas pii{14000, 14000};
  model::TextGrid grid;
  explicit ChartSession(int records, std::int16_t type = PT::Number) {
    base(records, {type});
    correlation::applyLoadedOptions(s->windowOptions, true);
    // Y runs from 115 at the top to -20 at the bottom, so heights of 0 to 100 lie inside the
    // picture.
    pi0.setScale(0, 115, 211, -20);
    grid.resize(2, 1);
  }
  // Repeats the whole sequence on each call, so values and options may change between draws. The
  // scales depend on the kind of X and the size of pii, and must be set before drawing.
  correlation::OneParameterChart draw(bool percents = false) {
    correlation::describeX(*s, 1, true);
    correlation::setGraphScales(s->charts, correlation::xKindOf(s->base, 1) == correlation::XKind::Quality,
                                pii.widthTwips(), pii.heightTwips());
    return correlation::DrawOneParameterChart(*s, pi0, pii, grid, percents);
  }
};

TEST(CorrelationChart, TwoPointsOneSegmentAndCaptionsAtTheFirst) {
  ChartSession f(2);
  f.values(1, {5, 2});
  f.s->base.ValueTable(0, 1) = model::Cell::text("Иванов");
  f.s->base.ValueTable(0, 2) = model::Cell::text("Петров");
  f.draw();
  const auto lines = f.pi0.ofKind(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  // Two records cut the width of 210 into three steps of 70. Record 2 holds the smaller value and
  // so comes first, at height 0.
  EXPECT_DOUBLE_EQ(lines[0].x1, 70);
  EXPECT_DOUBLE_EQ(lines[0].x2, 140);
  EXPECT_DOUBLE_EQ(lines[0].y1, 0);
  // The last point at 100 (M - m) / (M - m + 1).
  EXPECT_DOUBLE_EQ(lines[0].y2, 100.0 * 3 / 4);
  ASSERT_EQ(f.pii.ofKind(Kind::Line).size(), 1u);
  EXPECT_DOUBLE_EQ(f.pii.ofKind(Kind::Line)[0].x1, 20 * 100 + 100 * 100 / 2.0);
  EXPECT_DOUBLE_EQ(f.pii.ofKind(Kind::Line)[0].y1, 120 * 100);
  EXPECT_EQ(f.pi0.texts(), (std::vector<std::string>{"2", "(2)"}));
  EXPECT_EQ(f.grid.rows(), 3);
  EXPECT_EQ(f.grid(0, 0), "P1");
  EXPECT_EQ(f.grid(1, 0), "Петров");
  EXPECT_EQ(f.grid(2, 0), "Иванов");

  // The X column: the values in the table's order, unrounded, in the display form.
  f.values(1, {5.25, 2});
  f.draw();
  int last = 0;
  correlation::FillXResultColumn(*f.s, f.grid, last);
  EXPECT_EQ(last, 1);
  ASSERT_EQ(f.grid.cols(), 2);
  EXPECT_EQ(f.grid(0, 1), "P1");
  EXPECT_EQ(f.grid(1, 1), "2");
  EXPECT_EQ(f.grid(2, 1), "5,25");
}

TEST(CorrelationChart, DateXColumnShowsDatesAndAQualityXHasNone) {
  ChartSession d(2, PT::Date);
  d.values(1, {45001, 45000});
  d.draw();
  int last = 0;
  correlation::FillXResultColumn(*d.s, d.grid, last);
  EXPECT_EQ(last, 1);
  // Rows follow the sorted order: 45000, from record 2, stands above 45001.
  EXPECT_EQ(d.grid(1, 1), "15.03.2023");
  EXPECT_EQ(d.grid(2, 1), "16.03.2023");

  ChartSession q(2, PT::Quality);
  q.values(1, {1, 2});
  q.draw();
  last = 0;
  const int cols = q.grid.cols();
  correlation::FillXResultColumn(*q.s, q.grid, last);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(q.grid.cols(), cols);
}

TEST(CorrelationChart, FlatLineAndTheTableLimit) {
  ChartSession f(16001);
  std::vector<std::optional<double>> v(16001, 7.0);
  f.values(1, v);
  f.s->windowOptions.LabelXValues = 0;
  f.s->windowOptions.LabelXRecordNumbers = 0;
  f.draw();
  const auto lines = f.pi0.ofKind(Kind::Line);
  // All 16001 points are joined, but the grid stops at 16000 rows, its header included.
  ASSERT_EQ(lines.size(), 16000u);
  for (const auto& l : {lines.front(), lines.back()}) {
    // With M = m = 7 the height is 100 * 0 / (0 + 1) = 0; the added 1 prevents a division by zero.
    EXPECT_EQ(l.y1, 0);
    EXPECT_EQ(l.y2, 0);
  }
  EXPECT_TRUE(f.pi0.texts().empty());
  EXPECT_EQ(f.grid.rows(), 16000);
}

TEST(CorrelationChart, BarsForTheStatesThatOccur) {
  ChartSession f(4, PT::Quality);
  f.s->base.StateNames(1, 1) = model::Cell::text("Первый");
  f.s->base.StateNames(1, 3) = model::Cell::text("Третий");
  f.values(1, {1, 3, 3, 1});
  f.s->base.MenuRowCount = 3;
  const auto out = f.draw(true);
  EXPECT_EQ(out.groupCount, 2);
  // State 2 has no records and takes no place: 210 / 2 bars = 105. Each bar holds 2 of 4 records,
  // hence the height of 50.
  EXPECT_DOUBLE_EQ(out.barWidth, 105);
  const auto filled = f.pi0.ofKind(Kind::FilledBox);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_DOUBLE_EQ(filled[1].x1, 105);
  EXPECT_DOUBLE_EQ(filled[1].y1, 50);
  EXPECT_EQ(filled[0].colour, 0xC0C0C0u);
  EXPECT_EQ(f.pii.ofKind(Kind::FilledBox)[0].colour, 0xE0E0E0u);
  EXPECT_EQ(f.grid(0, 1), "<4>");
  EXPECT_EQ(f.grid(2, 0), "Третий");
  EXPECT_EQ(f.grid(2, 1), "2");
  // Names are cut to the default 5 letters, after two leading spaces.
  EXPECT_EQ(f.pi0.texts(), (std::vector<std::string>{"2 (50%)", "  Первы", "2 (50%)", "  Трети"}));
  EXPECT_EQ(out.names[1].text, "Третий");
  f.s->windowOptions.ShowStateCounts = 0;
  // Without this the captions of the first draw could mix with those of the second.
  f.pi0.reset();
  f.draw(false);
  EXPECT_EQ(f.pi0.texts(), (std::vector<std::string>{"  Первы", "  Трети"}));

  // One state: one bar over the whole width.
  ChartSession g(3, PT::Quality);
  g.values(1, {2, 2, 2});
  g.s->base.MenuRowCount = 3;
  g.draw();
  const auto one = g.pi0.ofKind(Kind::FilledBox);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(one[0].x2, 210);
  EXPECT_DOUBLE_EQ(one[0].y1, 100);
  const auto bar = g.pii.ofKind(Kind::FilledBox)[0];
  // On pii the single bar keeps one scale unit free at each end of the 100.
  EXPECT_DOUBLE_EQ(bar.x1, g.s->charts.ChartOriginX + g.s->charts.ChartScaleX);
  EXPECT_DOUBLE_EQ(bar.x2, g.s->charts.ChartOriginX + 99 * g.s->charts.ChartScaleX);
}

}  // namespace correlation_chart_test
