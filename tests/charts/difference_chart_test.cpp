// The significance chart of group differences: the scale and its margin (and its raise
// where an interval would leave the picture), bars, intervals as boxes or I-beams, shares,
// sizes and labels, the print style, the refusals, the change of p level, the grid's edits
// and empty groups, and the picture-height steps. The picture is 10500 x 14500 twips, so
// one logical unit is 100 twips both ways. The expected figures are those of
// bench/charts_reference.py.

#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixture.h"
#include "charts/bar_frame.h"
#include "charts/difference_chart.h"
#include "services/stat_state.h"
#include "stats/critical_values.h"
#include "stats/number_forms.h"

namespace difference_chart_test {

using namespace charts;
using namespace charts_test;

struct DiffChart : ChartSession {
  services::RecordingCanvas canvas{10500, 14500};
  rfa_views::LabelSlots slots;
  int valueFont = 8;
  DiffChart() {
    slots.design().Ni.height = 285;
    slots.design().Gi.height = 450;
    slots.grow(2, [this](rfa_views::LabelSlot& k) { PrepareDiffSlot(*s, k); });
    s->windowOptions.ChartDecimals = 2;
    s->windowOptions.DiffChartBoxInterval = 1;
  }
  DiffChartResult draw(bool printStyle = false) {
    canvas.reset();
    return DrawDifferenceChart(*s, canvas, slots, valueFont, printStyle);
  }
  std::vector<Op> bars() const { return opsOf(canvas, Kind::FilledBox, kGreen); }
  std::vector<Op> intervals() const { return opsOf(canvas, Kind::FilledBox, kCyan); }
};

TEST(DifferenceChart, TheMarginGoesOnTheFirstHighestGroupAndEqualGroupsDrawAlike) {
  DiffChart t;
  t.s->windowOptions.ChartSizeAdjust = 20;
  t.layoutA({{"A", "5", "10", "2", "1", "2", "2"}, {"B", "5", "10", "2", "1", "2", "2"}});
  const DiffChartResult r = t.draw();
  EXPECT_EQ(r.outcome, DiffChartOutcome::Drawn);
  EXPECT_DOUBLE_EQ(r.max, 32);
  ASSERT_EQ(t.bars().size(), 2u);
  for (const Op& bar : t.bars()) EXPECT_NEAR(charts_test::unitsHigh(bar, 100), 21.875, 1e-9);
  // The first bar's slot: 50 units wide, the bar over its middle two thirds.
  EXPECT_NEAR(t.bars()[0].x1, 5000.0 / 6, 1e-9);
  EXPECT_NEAR(t.bars()[0].x2, 25000.0 / 6, 1e-9);
  ASSERT_EQ(t.intervals().size(), 2u);
  EXPECT_NEAR(t.intervals()[0].y1, 100 * (120 - 17.5), 1e-9);   // M - m·t = 8
  EXPECT_NEAR(t.intervals()[0].y2, 100 * (120 - 26.25), 1e-9);  // M + m·t = 12
  // The labels: names just above the sizes at the picture's foot, the value above the
  // interval and "± m·t" under it.
  const rfa_views::LabelSlot& a = t.slots[1];
  EXPECT_EQ(a.Ni.top, 14500 - 285 - 20);
  EXPECT_EQ(a.Gi.top, a.Ni.top - 450 - 20);
  EXPECT_EQ(a.Gi.left, 100);
  EXPECT_EQ(t.slots[2].Gi.left, 5100);
  EXPECT_DOUBLE_EQ(a.Gi.width, 100 * 95 / 2.0);
  EXPECT_EQ(a.Hi.caption, "10");
  EXPECT_EQ(a.Hi0.caption, "± 2");
  EXPECT_DOUBLE_EQ(a.Hi.height, 8 * 10 + 240);
  EXPECT_DOUBLE_EQ(a.Hi.width, 100 * 100 / 4.0);
  EXPECT_DOUBLE_EQ(a.Hi.top, 100 * (120 - 26.25) - 700 + 3 * 8);
  EXPECT_DOUBLE_EQ(a.Hi0.top, a.Hi.top + a.Hi.height + 3 * 8);
  EXPECT_TRUE(a.Hi.visible && a.Hi0.visible && a.Gi.visible);
  EXPECT_FALSE(a.Ni.visible);
  EXPECT_EQ(r.title.text, "Вес  p = 0,05  по параметру  < Группа > ");
}

TEST(DifferenceChart, ScaleTopsAndBottomsFollowTheGroups) {
  struct Case {
    const char* what;
    Row group;
    int adjust;
    double max, bar, top, bottom;
  };
  const Case cases[] = {
      // Without a margin the highest M + t reaches 70 units.
      {"no margin", {"A", "5", "10", "2", "1", "2", "2"}, 0, 12, 70 * 10 / 12.0, 70, 70 * 8 / 12.0},
      // m·t above t would put the interval's top 116.7 units up: the scale is raised so
      // that it stands at 100.
      {"raised", {"A", "5", "10", "6", "3", "2", "10"}, 0, 14, 50, 100, 0},
      // A margin large enough leaves it alone.
      {"margin", {"A", "5", "10", "6", "3", "2", "10"}, 20, 32, 70 * 10 / 32.0, 70 * 20 / 32.0, 0},
      // An interval far below zero ends 10 units under the baseline.
      {"bottom", {"A", "5", "2", "6", "3", "2", "6"}, 0, 5.6, 25, 100, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiffChart t;
    t.s->windowOptions.ChartSizeAdjust = static_cast<std::int16_t>(c.adjust);
    t.layoutA({c.group});
    const DiffChartResult r = t.draw();
    EXPECT_NEAR(r.max, c.max, 1e-9);
    ASSERT_EQ(t.bars().size(), 1u);
    EXPECT_NEAR(unitsHigh(t.bars()[0], 100), c.bar, 1e-9);
    ASSERT_EQ(t.intervals().size(), 1u);
    EXPECT_NEAR(t.intervals()[0].y2, 100 * (120 - c.top), 1e-9);
    EXPECT_NEAR(t.intervals()[0].y1, 100 * (120 - c.bottom), 1e-9);
    EXPECT_GE(t.slots[1].Hi.top, 0);
  }
}

TEST(DifferenceChart, SizesSharesPrintStyleAndIBeam) {
  DiffChart t;
  t.s->windowOptions.DiffChartShowN = 1;
  t.s->windowOptions.DiffChartNPercent = 1;
  t.s->windowOptions.DiffChartNBars = 1;
  t.layoutA({{"A", "3", "10", "2", "1", "2", "2"}, {"B", "1", "5", "2", "1", "2", "2"}});
  t.draw();
  EXPECT_EQ(t.slots[1].Ni.caption, "75 %");
  EXPECT_EQ(t.slots[2].Ni.caption, "25 %");
  EXPECT_TRUE(t.slots[1].Ni.visible);
  const auto shares = opsOf(t.canvas, Kind::FilledBox, kGrey);
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_NEAR(unitsHigh(shares[0], 100), 37.5, 1e-9);
  EXPECT_NEAR(unitsHigh(shares[1], 100), 12.5, 1e-9);
  EXPECT_NEAR(shares[0].x1, 50, 1e-9);  // half a unit inside the slot
  EXPECT_NEAR(shares[0].x2, 4950, 1e-9);

  // A group holding the whole sample has a share box 50 units high.
  t.layoutA({{"A", "4", "10", "2", "1", "2", "2"}, {"B", "", "", "", "", "", ""}});
  t.draw();
  EXPECT_NEAR(unitsHigh(opsOf(t.canvas, Kind::FilledBox, kGrey)[0], 100), 50, 1e-9);

  // Print style: the bars outlined only, the intervals white.
  t.draw(true);
  EXPECT_TRUE(t.bars().empty());
  EXPECT_EQ(opsOf(t.canvas, Kind::FilledBox, kWhite).size(), 2u);
  EXPECT_TRUE(t.intervals().empty());
  EXPECT_EQ(opsOf(t.canvas, Kind::Box, kBlack).size(), 4u);

  // The I-beam: black at the bottom, red at the top and up the middle.
  t.s->windowOptions.DiffChartBoxInterval = 0;
  t.draw();
  EXPECT_TRUE(t.intervals().empty());
  const auto red = opsOf(t.canvas, Kind::Line, kRed);
  const auto black = opsOf(t.canvas, Kind::Line, kBlack);
  ASSERT_EQ(red.size(), 4u);
  ASSERT_EQ(black.size(), 2u);
  const double max = 12;  // the first group's M + t, no margin
  EXPECT_NEAR(black[0].y1, 100 * (120 - 70 * 8 / max), 1e-9);
  EXPECT_NEAR(red[0].y1, 100 * (120 - 70 * 12 / max), 1e-9);
  EXPECT_NEAR(red[1].x1, 100 * 25, 1e-9);
  EXPECT_NEAR(red[1].x2, red[1].x1, 1e-9);
}

TEST(DifferenceChart, RefusalsAndTheChartBeforeAnyHandOver) {
  DiffChart t;
  // Opened alone before any hand-over: an empty picture, nothing said.
  DiffChartResult r = t.draw();
  EXPECT_EQ(r.outcome, DiffChartOutcome::Empty);
  EXPECT_FALSE(r.message);
  EXPECT_EQ(t.canvas.ops().size(), 1u);

  t.layoutA({{"A", "", "", "", "", "", ""}, {"B", "", "", "", "", "", ""}});
  r = t.draw();
  EXPECT_EQ(r.outcome, DiffChartOutcome::NoRecords);
  EXPECT_EQ(r.message, "В выборке 0 опытов");
  EXPECT_EQ(t.canvas.ops().size(), 1u);
  EXPECT_FALSE(t.slots[1].Gi.visible);

  // No positive M + t: said once drawn, the names and shares drawn and no bar.
  t.s->windowOptions.DiffChartNBars = 1;
  t.layoutA({{"A", "4", "-5", "1", "1", "2", "2"}, {"B", "2", "-3", "1", "1", "2", "2"}});
  r = t.draw();
  EXPECT_EQ(r.outcome, DiffChartOutcome::NoStatistics);
  EXPECT_EQ(r.message, "Статистики нет");
  EXPECT_TRUE(t.slots[1].Gi.visible);
  EXPECT_EQ(t.slots[2].Gi.caption, "B");
  EXPECT_FALSE(t.slots[1].Hi.visible);
  EXPECT_EQ(opsOf(t.canvas, Kind::FilledBox, kGrey).size(), 2u);
  EXPECT_TRUE(t.bars().empty());
  EXPECT_TRUE(r.title.visible.value_or(false));
}

TEST(DifferenceChart, TheGridIsTheSourceOfEveryDrawing) {
  DiffChart t;
  t.layoutA({{"A", "5", "10", "2", "1", "2", "2"}, {"B", "5", "5", "2", "1", "2", "2"}});
  t.draw();
  const double first = unitsHigh(t.bars()[1], 100);
  // The user's edit of a mean, typed with a point, and of a name.
  t.c.DiffChartGrid(2, 3) = "2.5";
  t.c.DiffChartGrid(2, 1) = "Б";
  t.draw();
  EXPECT_DOUBLE_EQ(t.c.ChartInputTable(2, 3).asNumber(), 2.5);
  EXPECT_NEAR(unitsHigh(t.bars()[1], 100), first / 2, 1e-9);
  EXPECT_EQ(t.slots[2].Gi.caption, "Б");

  // "убрать пустые": a group without a mean goes, the chart has one bar fewer.
  t.layoutA(
      {{"A", "5", "10", "2", "1", "2", "2"}, {"B", "1", "", "", "", "", ""}, {"C", "5", "4", "2", "1", "2", "2"}});
  RemoveEmptyGroups(t.c.DiffChartGrid);
  t.draw();
  EXPECT_EQ(t.c.ChartGroupCount, 2);
  EXPECT_EQ(t.c.DiffChartGrid(2, 1), "C");
  EXPECT_EQ(t.bars().size(), 2u);
  // With every mean there, nothing goes.
  RemoveEmptyGroups(t.c.DiffChartGrid);
  EXPECT_EQ(t.c.DiffChartGrid.rows(), 3);

  // More groups than label slots: each gets its slot before the drawing.
  t.layoutA({{"A", "1", "1", "", "", "", ""}, {"B", "1", "1"}, {"C", "1", "1"}, {"D", "1", "1"}, {"E", "1", "1"}});
  t.draw();
  EXPECT_EQ(t.slots.count(), 5);
  EXPECT_EQ(t.slots[5].Gi.caption, "E");
}

TEST(DifferenceChart, OptionsHideAndStyleTheLabels) {
  DiffChart t;
  model::WindowOptions& o = t.s->windowOptions;
  o.DiffChartHideNames = 1;
  o.DiffChartHideValues = 1;
  o.DiffChartHideTitle = 1;
  o.DiffChartSlide = 1;
  o.DiffChartTitleFont = 0;
  o.DiffChartGroupFont = 5;
  t.valueFont = 6;
  t.layoutA({{"A", "5", "10", "2", "1", "2", "2"}});
  const DiffChartResult r = t.draw();
  EXPECT_FALSE(t.slots[1].Gi.visible);
  EXPECT_FALSE(t.slots[1].Hi.visible);
  EXPECT_FALSE(r.title.visible.value_or(true));
  EXPECT_EQ(t.slots[1].Gi.backColour, 0x00FFFFu);  // yellow
  EXPECT_TRUE(t.slots[1].Hi.opaque && t.slots[1].Ni.opaque);
  // A title font below 1 becomes 10; the fonts of names and values do not go below 8.
  EXPECT_EQ(o.DiffChartTitleFont, 10);
  EXPECT_DOUBLE_EQ(r.titleHeight, (10 / 100.0 + 1) * 500);
  EXPECT_EQ(o.DiffChartGroupFont, 8);
  EXPECT_EQ(t.valueFont, 8);
  EXPECT_DOUBLE_EQ(t.slots[1].Gi.fontSize, 8);
}

TEST(DifferenceChart, PLevelStepsGiveEveryGroupItsCriticalT) {
  DiffChart t;
  const services::StatTables& tables = t.s->statTables;
  t.layoutA({{"A", "60", "10", "4", "0,5", "", ""},
             {"B", "1", "7", "", "", "", ""},
             {"C", "5", "3", "1", "0,4472", "2,776", "1,2414"}});

  StepStudentLevel(*t.s, -1);
  EXPECT_EQ(t.s->stats.StudentColumn, 9);
  EXPECT_FLOAT_EQ(t.s->stats.StudentLevel, 0.1f);
  EXPECT_EQ(t.c.DiffChartGrid(0, 6), "t=0,1");
  // 60 records: 59 degrees of freedom, between the table's rows of 50 and 100.
  const float t60 = stats::criticalTFor(tables, 9, 59);
  EXPECT_NEAR(t60, 1.6731, 5e-4);
  EXPECT_FLOAT_EQ(static_cast<float>(t.c.ChartInputTable(1, 6).asNumber()), t60);
  EXPECT_NEAR(t.c.ChartInputTable(1, 7).asNumber(), 0.5 * t60, 1e-6);
  EXPECT_EQ(t.c.DiffChartGrid(1, 6), stats::displaySingleText(t60, ','));
  // A group of one value has no critical t.
  EXPECT_TRUE(t.c.ChartInputTable(2, 6).isEmpty());
  EXPECT_TRUE(t.c.ChartInputTable(2, 7).isEmpty());
  EXPECT_EQ(t.c.DiffChartGrid(2, 6), "");

  // Back at 0.05 the t of the group table comes back.
  StepStudentLevel(*t.s, 1);
  EXPECT_EQ(t.s->stats.StudentColumn, 10);
  EXPECT_EQ(stats::roundedText(t.c.ChartInputTable(3, 6).asNumber(), 3, ','), "2,776");

  // The columns go round at both ends.
  t.s->stats.StudentColumn = 15;
  StepStudentLevel(*t.s, 1);
  EXPECT_EQ(t.s->stats.StudentColumn, 1);
  EXPECT_FLOAT_EQ(t.s->stats.StudentLevel, 0.9f);
  t.s->stats.StudentColumn = 1;
  StepStudentLevel(*t.s, -1);
  EXPECT_EQ(t.s->stats.StudentColumn, 15);
  EXPECT_FLOAT_EQ(t.s->stats.StudentLevel, 0.001f);
}

TEST(DifferenceChart, PictureHeightStepsAndLayout) {
  ChartSession t;
  std::int16_t& h = t.s->windowOptions.DiffChartPictureHeight;
  h = 300;
  EXPECT_TRUE(LargerPicture(*t.s, 11000));
  EXPECT_EQ(h, 4510);
  h = 4700;
  SmallerPicture(*t.s);
  EXPECT_EQ(h, 300);
  h = 5000;
  SmallerPicture(*t.s);
  EXPECT_EQ(h, 4700);
  // Less than 2200 twips would stay for the grid and the panel.
  h = 9000;
  EXPECT_FALSE(LargerPicture(*t.s, 11000));
  EXPECT_EQ(h, 9000);

  // The table unticked: the picture takes all but 2200 twips and the grid goes.
  EXPECT_TRUE(ShowTableStep(*t.s, 11000, false));
  EXPECT_EQ(h, 11000 - 2200);
  EXPECT_EQ(t.s->windowOptions.DiffChartHideTable, 1);
  DiffChartLayout l = LayOutDiffChart(*t.s, 14400, 11000);
  EXPECT_FALSE(l.gridVisible);
  EXPECT_EQ(l.picture, (services::TwipsRect{300, 0, 13800, 8800}));
  EXPECT_TRUE(ShowTableStep(*t.s, 11000, true));
  EXPECT_EQ(h, 11000 - 5200);
  l = LayOutDiffChart(*t.s, 14400, 11000);
  EXPECT_TRUE(l.gridVisible);
  EXPECT_EQ(l.grid, (services::TwipsRect{500, 6100, 13200, 2700}));
  EXPECT_EQ(l.title, (services::TwipsRect{100, 0, 13600, 0}));

  // A height never set is the window's less 4000.
  h = 0;
  EXPECT_EQ(LayOutDiffChart(*t.s, 14400, 11000).picture.height, 7000);
}

}  // namespace difference_chart_test
