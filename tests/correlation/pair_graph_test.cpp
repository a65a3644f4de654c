/*
 * Exercises the graph of one X parameter against successive Y parameters, together with its result
 * table, axis frame and record browser. A fixture fills a small base, describes X, relates a Y to
 * it and draws; the session carries the results from step to step, so x() comes before y()
 * wherever both are used. Drawing goes to two recording canvases, whose stored lines and texts are
 * compared with coordinates worked out by hand. Curve numbers build up with successive related Y
 * parameters, which is why some tests relate the same one repeatedly.
 */
#include "correlation/pair_graph.h"

#include <gtest/gtest.h>

#include "correlation/analysis.h"
#include "correlation/frame.h"
#include "correlation/plot_frame.h"
#include "correlation_fixture.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/number_forms.h"

namespace correlation_pair_graph_test {

using correlation_test::CorrSession;
using Kind = services::RecordingCanvas::Kind;
namespace PT = model::ParamType;

// The two canvases use different units. pi0 has a fixed scale, 0 to 211 across and 115 down to
// -20, so greater values stand higher; pii is measured in twips and gets its scales in x().
struct GraphSession : CorrSession {
  services::RecordingCanvas pi0{4000, 2000};
  services::RecordingCanvas pii{14000, 14000};
  explicit GraphSession(int records, std::vector<std::int16_t> types = {PT::Number, PT::Number, PT::Number, PT::Date}) {
    base(records, types);
    correlation::applyLoadedOptions(s->windowOptions, true);
    s->shellState.SeriesColours = correlation::legendColours();
    pi0.setScale(0, 115, 211, -20);
  }
  void x(int p = 1) {
    const bool q = correlation::xKindOf(s->base, p) == correlation::XKind::Quality;
    correlation::setGraphScales(s->charts, q, pii.widthTwips(), pii.heightTwips());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(correlation::describeX(*s, p, true).run, correlation::XRun::Done);
    // Element 0 of FilledList is the record count and must not be 0 here. The step spreads 100
    // units over the records: at 100 twips a unit, 17 records are 10000 / 17 twips apart.
    s->correlation.ChartStepX = s->charts.ChartScaleX * 100 / s->base.FilledList(0);
  }
  // Relates p as the next curve, then empties both canvases so that what they hold belongs to this
  // drawing alone. relateY has to come first, because the drawing uses the pair it leaves in the
  // session. The check is an EXPECT because gtest's fatal assertions cannot be used in a function
  // that returns a value.
  correlation::PairGraph y(int p) {
    EXPECT_EQ(correlation::relateY(*s, p, true).run, correlation::YRun::Done);
    pi0.reset();
    pii.reset();
    return correlation::GRAFIC_21(*s, pi0, pii);
  }
};

TEST(CorrelationPairGraph, CaptionLegendPanelsAndTheRoundedR) {
  GraphSession f(4);
  f.values(1, {1, 2, 3, 4});
  f.values(2, {12.34567, 12.3, 12.5, 12.2});
  f.s->windowOptions.CorrelationSymbol = "";
  f.x();
  const auto g = f.y(2);
  EXPECT_EQ(g.curve, 1);
  const auto& pr = f.s->correlation.pair;
  ASSERT_TRUE(pr.CorrelationR);
  // Rounding the stored r once more must not change it, which shows that it is kept already
  // rounded to three decimals.
  EXPECT_DOUBLE_EQ(*pr.CorrelationR, stats::roundHalfEven(*pr.CorrelationR, 3));
  EXPECT_EQ(g.caption, "Rxy =" + pr.CorrelationText);
  EXPECT_EQ(g.legend, "P2   " + g.caption);
  EXPECT_EQ(g.panels.n, "n = 4");
  EXPECT_EQ(g.panels.meanX, " 2.5");
  EXPECT_EQ(g.panels.meanY, " 12.336");  // 12.3364175 cut to 7 characters
  EXPECT_EQ(g.panels.stdErrorY.substr(0, std::string("±").size()), "±");
  // The sign takes more than one byte in UTF-8, so its length is measured and the limit of 6
  // applies to the number alone.
  EXPECT_LE(g.panels.stdErrorY.size(), std::string("±").size() + 6);
}

TEST(CorrelationPairGraph, DashesForLoneValuesAndNoLabelsAtZeroOrTheLastRecord) {
  GraphSession f(5);
  f.values(1, {1, 2, 3, 4, 5});
  // Records 1..5 sorted as they stand; Y at 1, 3 (zero) and 5 only: no two neighbours.
  f.values(2, {4, std::nullopt, 0, std::nullopt, 8});
  f.x();
  f.y(2);
  const auto lines = f.pi0.ofKind(Kind::Line);
  // Each pair of neighbours gives a dash for its present value: 1 | 3 | 3 | 5.
  ASSERT_EQ(lines.size(), 4u);
  // Five records split the 210 units into 6 steps of 35, so record k stands at 35k. A dash reaches
  // half a step to either side: for record 1 from 17.5 to 52.5, and for record 5 it starts at
  // 157.5.
  const double step = 210.0 / 6;
  EXPECT_DOUBLE_EQ(lines[0].x1, step * 0.5);
  EXPECT_DOUBLE_EQ(lines[0].x2, step * 1.5);
  EXPECT_DOUBLE_EQ(lines[0].y1, lines[0].y2);
  EXPECT_DOUBLE_EQ(lines[3].x1, step * 4.5);
  const auto piiLines = f.pii.ofKind(Kind::Line);
  ASSERT_EQ(piiLines.size(), 4u);
  EXPECT_DOUBLE_EQ(piiLines[0].x2 - piiLines[0].x1, 100);
  // Record 1 is labelled; record 3 (zero) and the last record 5 are not.
  EXPECT_EQ(f.pi0.texts(), (std::vector<std::string>{"4", "(1)"}));
  EXPECT_EQ(f.s->correlation.RecordCursor, 4);
}

TEST(CorrelationPairGraph, CurvesTakeTheSeriesColoursAndFourAndEightAreRed) {
  GraphSession f(3);
  f.values(1, {1, 2, 3});
  f.values(2, {1, 3, 2});
  f.x();
  std::vector<std::uint32_t> colours;
  // Relating the same Y eight times raises the curve number from 1 to 8, so colours[k - 1] belongs
  // to curve k. The numbers are in 0xBBGGRR order, which makes 0x0000FF red.
  for (int k = 1; k <= 8; ++k) {
    f.y(2);
    colours.push_back(f.pii.ofKind(Kind::Line).front().colour);
  }
  EXPECT_EQ(colours[3], 0x0000FFu);
  EXPECT_EQ(colours[7], 0x0000FFu);
  EXPECT_EQ(colours[0], 0x00C000u);
}

TEST(CorrelationPairGraph, ReferenceCurveSkipsZeroCaptionsOnTheGraph) {
  GraphSession f(3);
  f.values(1, {0, 2, 5});
  f.x();
  f.pi0.reset();
  f.pii.reset();
  // Needs a described X but no Y. Three records give two segments; the last record has no caption
  // on either canvas, while the zero of the first is left out on pii alone.
  correlation::DrawXReferenceCurve(*f.s, f.pi0, f.pii);
  EXPECT_EQ(f.pi0.ofKind(Kind::Line).size(), 2u);
  EXPECT_EQ(f.pi0.texts(), (std::vector<std::string>{"0", "2"}));
  EXPECT_EQ(f.pii.texts(), (std::vector<std::string>{"2"}));
  // A date X is drawn like a number X.
  GraphSession d(3);
  d.values(4, {45000, 45003, 45001});
  d.x(4);
  correlation::DrawXReferenceCurve(*d.s, d.pi0, d.pii);
  EXPECT_EQ(d.pii.ofKind(Kind::Line).size(), 2u);
}

TEST(CorrelationPairGraph, TableColumnsCutBackPastFortyAndDatesShownAsDates) {
  GraphSession f(3);
  f.values(1, {1, 2, 3});
  f.values(2, {1.5, std::nullopt, 2});
  f.values(4, {45000, 45001, 45002});
  f.x();
  model::TextGrid grid;
  grid.resize(4, 2);
  int last = 1;
  f.s->stats.ParamY = 2;
  // The result is the column just filled. last is passed by reference and moves along, which is
  // why the next call fills column 3. Setting ParamY is enough; no pair has been computed here.
  EXPECT_EQ(correlation::FillPairResultColumn(*f.s, grid, last), 2);
  EXPECT_EQ(grid(0, 2), "P2");
  EXPECT_EQ(grid(1, 2), "1,5");
  EXPECT_EQ(grid(2, 2), "");
  f.s->stats.ParamY = 4;
  correlation::FillPairResultColumn(*f.s, grid, last);
  EXPECT_EQ(grid(1, 3), "15.03.2023");
  // The 41st result column: the table goes back to its first column and the new one is 1.
  last = 40;
  EXPECT_EQ(correlation::FillPairResultColumn(*f.s, grid, last), 1);
  EXPECT_EQ(grid.cols(), 2);
  EXPECT_EQ(last, 1);
  // A quality X adds nothing.
  GraphSession q(3, {PT::Quality, PT::Number});
  q.values(1, {1, 2, 1});
  q.x();
  int lastQ = 0;
  EXPECT_EQ(correlation::FillPairResultColumn(*q.s, grid, lastQ), -1);
}

TEST(CorrelationPairGraph, LevelStepsWrapAndRecomputeTheHalfWidths) {
  GraphSession f(12);
  f.values(1, {3.1, 1.2, 4.8, 2.2, 5.9, 7.4, 6.1, 8.8, 9.3, 10.5, 11.2, 12.7});
  f.values(2, {2.0, 1.5, 3.9, 2.8, 4.1, 6.6, 5.0, 7.7, 7.1, 9.9, 9.0, 12.1});
  f.x();
  // Before a pair: the half-width of X alone.
  f.s->stats.StudentColumn = 15;
  // The level columns run from 1 to 15 in a ring: a step up from 15 gives 1, whose level is 0.9,
  // and the step down from 1 gives 15 again.
  stats::stepStudentColumn(*f.s, 1);
  EXPECT_EQ(f.s->stats.StudentColumn, 1);
  EXPECT_FLOAT_EQ(f.s->stats.StudentLevel, 0.9f);
  auto texts = correlation::Panel3D21_Click(*f.s);
  EXPECT_EQ(texts.level, ".9");
  EXPECT_TRUE(texts.halfWidthY.empty());
  const auto& x = f.s->correlation.x;
  // t is looked up by level column and degrees of freedom, here 12 records - 1 = 11. With no pair
  // yet, the half-width is the one kept with the description of X.
  EXPECT_NEAR(x.HalfWidthX, stats::criticalTFor(f.s->statTables, 1, 11) * x.StdErrorX, 1e-9);
  stats::stepStudentColumn(*f.s, -1);
  EXPECT_EQ(f.s->stats.StudentColumn, 15);
  // After a pair: both half-widths at the new level, as the pair computes them.
  f.s->stats.StudentColumn = 10;
  f.y(2);
  stats::stepStudentColumn(*f.s, 1);
  // One step up from column 10 is column 11, level .02. Now that a pair exists, the half-widths
  // are read from it, and the text for Y is no longer empty.
  texts = correlation::Panel3D21_Click(*f.s);
  EXPECT_EQ(texts.level, ".02");
  const auto& pr = f.s->correlation.pair;
  const double t = stats::criticalTFor(f.s->statTables, 11, 11);
  EXPECT_NEAR(pr.HalfWidthX, t * pr.StdErrorX, 1e-9);
  EXPECT_NEAR(pr.HalfWidthY, t * pr.StdErrorY, 1e-9);
  EXPECT_EQ(texts.halfWidthY, "±" + stats::roundedText(pr.HalfWidthY, 4, ','));
}

// ---- the frame and the browser ----

TEST(CorrelationFrame, PlacementsAndTheRightAxisOfOneAndOfTwoCurves) {
  GraphSession f(3);
  f.values(1, {1, 2, 3});
  f.values(2, {1, 3, 2});
  f.x();
  f.pii.reset();
  const auto left = correlation::RAMKA(*f.s, f.pii, {true, true, false, false}, {1000, 300});
  // Scales 100 twips a unit; origin 2000, 2000.
  EXPECT_EQ(f.pii.ofKind(Kind::Line).size(), 6u);
  EXPECT_EQ(left.label31, (correlation::LabelPlace{100, 1500, std::nullopt}));
  // The label width of 1000 passed in keeps this label within the right edge: 14000 - 1000 - 100 =
  // 12900.
  EXPECT_EQ(left.label32, (correlation::LabelPlace{14000 - 1000 - 100, 1500, std::nullopt}));
  EXPECT_EQ(left.label2, (correlation::LabelPlace{0, 1900, 1400}));
  // The axis is 100 units of 100 twips, so it ends at 2000 + 10000 = 12000; the label stands 100
  // above that, as label2 does at the origin.
  EXPECT_EQ(left.label1, (correlation::LabelPlace{0, 11900, 1400}));
  EXPECT_EQ(left.laKrTop, 600);
  EXPECT_EQ(left.label9, (correlation::LabelPlace{12500 - 950, 12700 + 450, std::nullopt}));
  EXPECT_EQ(left.la10, (correlation::LabelPlace{2500, 13150, 9000}));
  EXPECT_EQ(left.la1, (correlation::LabelPlace{1500, 13150, 1000}));
  EXPECT_FALSE(left.rightLabelsShown);

  correlation::relateY(*f.s, 2, true);
  auto right = correlation::RAMKA(*f.s, f.pii, {false, false, true, false}, {});
  EXPECT_EQ(right.rightLabelsShown, true);
  EXPECT_EQ(right.label4, (correlation::LabelPlace{12700, 1900, std::nullopt}));
  EXPECT_EQ(right.label3, (correlation::LabelPlace{12700, 11900, std::nullopt}));
  EXPECT_EQ(f.pii.ofKind(Kind::Line).back().colour, 0u);
  // Relating a second Y is enough to change the frame: the right labels go and the last line turns
  // from black to white. pii is not reset in between, so back() picks the newest line.
  correlation::relateY(*f.s, 2, true);
  right = correlation::RAMKA(*f.s, f.pii, {false, false, true, false}, {});
  EXPECT_EQ(right.rightLabelsShown, false);
  EXPECT_EQ(f.pii.ofKind(Kind::Line).back().colour, 0xFFFFFFu);

  // A quality X clears the graph and draws no axis.
  GraphSession q(3, {PT::Quality, PT::Number});
  q.values(1, {1, 2, 1});
  q.x();
  q.pii.reset();
  const auto cleared = correlation::RAMKA(*q.s, q.pii, {true, true, false, false}, {});
  EXPECT_TRUE(cleared.cleared);
  EXPECT_EQ(q.pii.ops().size(), 1u);
  EXPECT_FALSE(cleared.label31);
}

TEST(CorrelationFrame, BrowserPositionsLabelsAndAnEmptyList) {
  GraphSession f(17);
  std::vector<std::optional<double>> xs(17), ys(17);
  for (int i = 0; i < 17; ++i) xs[static_cast<std::size_t>(i)] = i + 1;
  xs[16] = 17.5;
  ys[0] = 2;
  f.values(1, xs);
  f.values(2, ys);
  f.s->base.ValueTable(0, 17) = model::Cell::text("Сидоров");
  f.x();
  f.pi0.reset();
  auto step = correlation::HScr1_Change(*f.s, f.pi0, 17);
  ASSERT_TRUE(step.moved);
  EXPECT_EQ(step.position, 17);
  EXPECT_EQ(step.texts.record, " 17. Сидоров");
  EXPECT_EQ(step.texts.xValue, "17,5");
  EXPECT_FALSE(step.texts.yValue);  // no Y chosen yet
  // With 17 steps of 10000 / 17 twips the cursor for the last record lands at 2000 + 10000 =
  // 12000, the end of the axis.
  EXPECT_DOUBLE_EQ(step.cursorX, 2000 + f.s->correlation.ChartStepX * 17);
  const auto mark = f.pi0.ofKind(Kind::Line).at(0);
  EXPECT_DOUBLE_EQ(mark.y1, 90);
  EXPECT_DOUBLE_EQ(mark.y2, 98);
  // Past the end it stays at n; 0 shows the first record.
  EXPECT_EQ(correlation::HScr1_Change(*f.s, f.pi0, 40).position, 17);
  f.s->stats.ParamY = 2;
  step = correlation::HScr1_Change(*f.s, f.pi0, 0);
  EXPECT_EQ(step.position, 1);
  EXPECT_EQ(step.texts.yValue, "2");
  // Only record 1 was given a Y, so record 2 shows the no-data text instead of a number.
  EXPECT_EQ(correlation::HScr1_Change(*f.s, f.pi0, 2).texts.yValue, "н/д");
  // A date X shows its dates.
  GraphSession d(2);
  d.values(4, {45000, 45001});
  d.x(4);
  EXPECT_EQ(correlation::HScr1_Change(*d.s, d.pi0, 1).texts.xValue, "15.03.2023");
  // An empty list: nothing.
  f.s->base.FilledList(0) = 0;
  EXPECT_FALSE(correlation::HScr1_Change(*f.s, f.pi0, 1).moved);
}

}  // namespace correlation_pair_graph_test
