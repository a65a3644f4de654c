// The chart of two selections: the scale from M + m (raised where an interval's top would
// stand more than 100 units up), bars and interval boxes, sizes and shares, the labels, the
// title by its own box, and the charts of no total and of no scale. The picture is 11000 x
// 14000 twips: 100 twips to a unit both ways, the origin 5 units in. The expected figures
// are those of bench/charts_reference.py.

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/two_selection_chart.h"

namespace two_selection_chart_test {

using namespace charts;
using namespace charts_test;

struct TwoSelections : ChartSession {
  services::RecordingCanvas canvas{11000, 14000};
  rfa_views::LabelSlots slots;
  TwoSelectionBoxes boxes;
  TwoSelections() { s->windowOptions.ChartDecimals = 2; }
  TwoSelectionResult draw(const Row& one, const Row& two) {
    layoutB(one, two);
    canvas.reset();
    return DrawTwoSelectionChart(*s, canvas, slots, boxes, 8, 10);
  }
  std::vector<Op> bars() const { return opsOf(canvas, Kind::FilledBox, kGreen); }
  std::vector<Op> intervals() const { return opsOf(canvas, Kind::FilledBox, kCyan); }
};

TEST(TwoSelectionChart, BarsIntervalsAndLabels) {
  struct Case {
    const char* what;
    Row one, two;
    double max, bar1, bar2, low1, top1, low2, top2;
  };
  const Case cases[] = {
      // Intervals that fit: the scale is the larger M + m.
      {"fitting", {"30", "10", "2", "2"}, {"10", "5", "1", "1"}, 12, 75, 37.5, 60, 90, 30, 45},
      // The worked example of M 10 and 5, m 2 and 1, m·t 4 and 2 would put the first top
      // 105 units up: the scale is raised so that it stands at 100.
      {"raised",
       {"30", "10", "2", "4"},
       {"10", "5", "1", "2"},
       12.6,
       900 / 12.6,
       450 / 12.6,
       540 / 12.6,
       100,
       270 / 12.6,
       630 / 12.6},
      // An interval far below zero ends 10 units under the baseline.
      {"bottom", {"30", "2", "1", "10"}, {"10", "1", "1", "1"}, 10.8, 180 / 10.8, 90 / 10.8, -10, 100, 0, 180 / 10.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoSelections t;
    const TwoSelectionResult r = t.draw(c.one, c.two);
    EXPECT_NEAR(r.max, c.max, 1e-9);
    ASSERT_EQ(t.bars().size(), 2u);
    EXPECT_NEAR(unitsHigh(t.bars()[0], 100), c.bar1, 1e-9);
    EXPECT_NEAR(unitsHigh(t.bars()[1], 100), c.bar2, 1e-9);
    ASSERT_EQ(t.intervals().size(), 2u);
    EXPECT_NEAR(t.intervals()[0].y1, 100 * (120 - c.low1), 1e-9);
    EXPECT_NEAR(t.intervals()[0].y2, 100 * (120 - c.top1), 1e-9);
    EXPECT_NEAR(t.intervals()[1].y1, 100 * (120 - c.low2), 1e-9);
    EXPECT_NEAR(t.intervals()[1].y2, 100 * (120 - c.top2), 1e-9);
    // The second bar's slot starts 50 units in, after the origin of 5.
    EXPECT_NEAR(t.bars()[1].x1, 500 + 100 * (50 + 50.0 / 6), 1e-9);
    EXPECT_NEAR(t.slots[1].Hi.top, (120 - c.top1) * 100 - 370, 1e-9);
  }
  TwoSelections t;
  t.s->windowOptions.ChartDecimals = 0;
  t.draw({"30", "10", "2", "4"}, {"10", "5", "1", "2"});
  EXPECT_EQ(t.slots[1].Hi.caption, "10 ± 4");
  EXPECT_EQ(t.slots[2].Hi.caption, "5 ± 2");
  EXPECT_EQ(t.slots[1].Gi.caption, "выборка 1");
  EXPECT_DOUBLE_EQ(t.slots[1].Gi.top, 122 * 100);
  EXPECT_DOUBLE_EQ(t.slots[2].Gi.left, 500 + 100 * 51);
  EXPECT_DOUBLE_EQ(t.slots[1].Gi.width, 95 * 100 / 2.0);
  EXPECT_TRUE(t.slots[1].Gi.visible && t.slots[1].Ni.visible && t.slots[1].Hi.visible);
  EXPECT_EQ(t.slots[1].Ni.caption, "");
  EXPECT_DOUBLE_EQ(t.slots[1].Hi.fontSize, 10);
  EXPECT_DOUBLE_EQ(t.slots[1].Gi.fontSize, 8);
}

TEST(TwoSelectionChart, SizesSharesAndTitle) {
  TwoSelections t;
  t.boxes = {true, true, true, false};
  TwoSelectionResult r = t.draw({"30", "10", "2", "4"}, {"10", "5", "1", "2"});
  EXPECT_EQ(t.slots[1].Ni.caption, "75 %");
  EXPECT_EQ(t.slots[2].Ni.caption, "25 %");
  EXPECT_DOUBLE_EQ(t.slots[2].Ni.top, 134 * 100);
  const auto shares = opsOf(t.canvas, Kind::FilledBox, kGrey);
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_NEAR(unitsHigh(shares[0], 100), 37.5, 1e-9);
  EXPECT_NEAR(unitsHigh(shares[1], 100), 12.5, 1e-9);
  // The title follows its own box "заголовок".
  EXPECT_EQ(r.title.text, "Вес  p < 0.05");
  EXPECT_FALSE(r.title.visible.value_or(true));
  t.boxes.czagol = true;
  r = t.draw({"30", "10", "2", "4"}, {"10", "5", "1", "2"});
  EXPECT_TRUE(r.title.visible.value_or(false));
  t.boxes.ChnN2 = false;
  t.draw({"30", "10", "2", "4"}, {"10", "5", "1", "2"});
  EXPECT_EQ(t.slots[1].Ni.caption, "30");
}

TEST(TwoSelectionChart, NoTotalAndNoScale) {
  TwoSelections t;
  t.boxes = {true, true, true, false};
  // No sizes: no share boxes, and shares of 0 %.
  t.draw({"", "10", "2", "4"}, {"", "5", "1", "2"});
  EXPECT_EQ(t.c.ChartTotalCount, 0);
  EXPECT_TRUE(opsOf(t.canvas, Kind::FilledBox, kGrey).empty());
  EXPECT_EQ(t.slots[1].Ni.caption, "0 %");
  EXPECT_EQ(t.bars().size(), 2u);
  // No positive M + m: the names alone.
  const TwoSelectionResult r = t.draw({"5", "0", "0", "0"}, {"5", "-2", "1", "1"});
  EXPECT_DOUBLE_EQ(r.max, 0);
  EXPECT_TRUE(t.bars().empty());
  EXPECT_TRUE(t.slots[1].Gi.visible);
  EXPECT_FALSE(t.slots[1].Hi.visible);
  // Before any hand-over: an empty picture.
  TwoSelections fresh;
  rfa_views::LabelSlots slots;
  EXPECT_FALSE(DrawTwoSelectionChart(*fresh.s, fresh.canvas, slots, {}, 8, 10).drawn);
  EXPECT_EQ(fresh.canvas.ops().size(), 1u);
}

}  // namespace two_selection_chart_test
