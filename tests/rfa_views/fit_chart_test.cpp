/*
 * Checks the chart of observed against calculated values by drawing on a recording canvas and
 * reading back the operations, the returned order, places and labels, and the session. A fixture
 * puts a finished fit into the session, the test sets window options, and DrawFitChart does the
 * rest. The draw also changes the session: it stores the chart scale, reorders the result table by
 * date and can switch an option off. Repeated draws on one fixture therefore build on each other,
 * and the canvas is reset where its operations are counted afresh.
 */
#include "rfa/fit_view_state.h"
#include "rfa_views/fit_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fit_chart_fixture.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "stats/chart_state.h"

namespace fit_chart_test {

using rfa_views_test::FitFixture;
using services::RecordingCanvas;
using Kind = services::RecordingCanvas::Kind;

// 1400 x 1200 twips: a unit is 10 twips across and 10 down, the origin 20 and 50 twips in.
RecordingCanvas picture() { return RecordingCanvas(1400, 1200); }
// Turns recorded twips back into chart units with the scale and origin above: 485 twips across is
// 46.5 units.
double unitX(double twips) { return (twips - 20) / 10; }
double unitY(double twips) { return (twips - 50) / 10; }

// Series are told apart by colour alone, so the count also takes in the legend's box of the same
// colour.
int count(const RecordingCanvas& c, Kind kind, std::uint32_t colour) {
  const auto ops = c.ofKind(kind);
  return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const auto& op) { return op.colour == colour; }));
}

TEST(FitChart, OrdersACopyByCalculatedValueAndPlacesTheExperimentsByRecord) {
  FitFixture f;
  f.fit({{11, 4, 5}, {12, 2, 1}, {13, 3, 3}});
  // The fixture leaves this list sorted by calculated value. Unsorting it proves that the chart
  // orders the experiments itself, and the later check that it does so on a copy.
  f.t.base().ExperimentList(1) = 11;  // the shared list as the analysis might hold it
  f.t.base().ExperimentList(2) = 12;
  f.t.base().ExperimentList(3) = 13;
  RecordingCanvas canvas = picture();
  const rfa_views::FitChartResult r = rfa_views::DrawFitChart(f.session(), canvas);
  EXPECT_EQ(r.order, (std::vector<std::int32_t>{12, 13, 11}));
  // A number criterion spreads over 120 units: with three experiments the step is 40 and the first
  // place 6.5 + 40 = 46.5.
  EXPECT_EQ(r.places, (std::vector<double>{46.5, 86.5, 126.5}));
  EXPECT_EQ(f.sharedList(), (std::vector<std::int32_t>{11, 12, 13}));
  EXPECT_EQ(r.labels.at("LabBec").caption,
            "Соответствие расчетных (зел) и опытных (черн) значений прогноза по критерию < P1 >");
  // The range covers observed and calculated values together; here both ends, 1 and 5, are
  // calculated ones.
  EXPECT_DOUBLE_EQ(r.low, 1);
  EXPECT_DOUBLE_EQ(r.high, 5);
  EXPECT_DOUBLE_EQ(f.session().charts.ChartScaleX, 10);
  EXPECT_DOUBLE_EQ(f.session().charts.ChartOriginY, 50);
  EXPECT_EQ(f.session().charts.GraphWorkValue, 1);
  // The last experiment's values are printed whatever the options, in size 12.
  const auto texts = canvas.ofKind(Kind::Text);
  const auto big = std::count_if(texts.begin(), texts.end(), [](const auto& op) { return op.font.points == 12; });
  EXPECT_EQ(big, 2);
}

TEST(FitChart, TheLastValuesStandOnLinesOfTheirOwnWhenTheForecastAlmostMeetsTheObservation) {
  FitFixture f;
  // On a scale from 10 to 90 the last pair, 90 and 89.82, is about 0.2% of the height apart, so
  // labels set at their own heights would overlap.
  f.fit({{1, 10, 12}, {2, 50, 48}, {3, 90, 89.82}});
  RecordingCanvas canvas = picture();
  rfa_views::DrawFitChart(f.session(), canvas);
  std::vector<RecordingCanvas::Op> last;
  for (const auto& op : canvas.ofKind(Kind::Text))
    if (op.font.points == 12) last.push_back(op);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_GE(std::abs(last[0].y1 - last[1].y1), canvas.textHeight() - 1e-9);
}

TEST(FitChart, ByDatePlacesEachExperimentAtItsOwnDateWithUndatedOnesFirst) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}, {3, 3, 3}, {4, 1, 2}, {5, 2, 2.5}});
  f.dates({{1, 45010}, {2, 45000}, {3, 45010}, {5, 45005}});  // record 4 has no date
  f.options().FitDateParam = 2;
  f.options().FitByDateOn = 1;
  RecordingCanvas canvas = picture();
  const rfa_views::FitChartResult r = rfa_views::DrawFitChart(f.session(), canvas);
  // Equal dates keep the calculated order (3 before 1).
  EXPECT_EQ(r.order, (std::vector<std::int32_t>{4, 2, 5, 3, 1}));
  // Places are 10 + 120 * (days since the first date) / (days in all): 45005 lies halfway between
  // 45000 and 45010 and gives 70. The undated record shares the first place.
  EXPECT_EQ(r.places, (std::vector<double>{10, 10, 70, 130, 130}));
  // The table follows, whole rows, with the dates in column 2.
  const model::TextGrid& g = f.session().fitViews.Grid2;
  // Columns 6 and 7 carry the record number from the fixture, which shows that a row moves as a
  // whole.
  EXPECT_EQ(g(1, 1), "4");
  EXPECT_EQ(g(2, 1), "2");
  EXPECT_EQ(g(2, 2), " 15.3");
  EXPECT_EQ(g(2, 6), "x2");
  EXPECT_EQ(g(2, 7), "y2");
  EXPECT_EQ(g(5, 6), "x1");
  // Observed minus calculated, 4 - 5. The fixture leaves this column empty, so the chart fills it.
  EXPECT_EQ(g(5, 5), "-1");

  // A two-state criterion by date spreads over 100 units.
  FitFixture q;
  q.twoStates();
  q.fit({{1, 1, 1.2}, {2, 2, 1.8}});
  q.dates({{1, 45000}, {2, 45004}});
  q.options().FitDateParam = 2;
  q.options().FitByDateOn = 1;
  RecordingCanvas c2 = picture();
  EXPECT_EQ(rfa_views::DrawFitChart(q.session(), c2).places, (std::vector<double>{10, 110}));

  // All on one day: all at the first place.
  q.dates({{1, 45000}, {2, 45000}});
  // The span of dates is 0 here, so the places must not be worked out by dividing by it.
  EXPECT_EQ(rfa_views::DrawFitChart(q.session(), c2).places, (std::vector<double>{10, 10}));
}

TEST(FitChart, ByDateWithoutADateParameterSaysSoAndSwitchesTheModeOff) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}});
  // Parameter 2 is a date, but the chart does not pick it by itself: FitDateParam has to name it.
  f.options().FitByDateOn = 1;
  RecordingCanvas canvas = picture();
  const rfa_views::FitChartResult r = rfa_views::DrawFitChart(f.session(), canvas);
  EXPECT_TRUE(r.dateParamMissing);
  EXPECT_EQ(f.options().FitByDateOn, 0);
  EXPECT_EQ(f.t.dialogs.texts(), (std::vector<std::string>{"Не задан параметр даты операции - ЗАДАЙТЕ"}));
  EXPECT_TRUE(canvas.ops().empty());
  // The first call switched the mode off, so this one draws in calculated order without asking
  // again.
  EXPECT_FALSE(rfa_views::DrawFitChart(f.session(), canvas).dateParamMissing);
}

TEST(FitChart, AQualityCriterionStepsBy100OverNAndPrintsTheStatesFromZero) {
  FitFixture f;
  f.twoStates();
  f.fit({{1, 1, 1.2}, {2, 2, 1.7}, {3, 1, 1.4}, {4, 2, 1.9}});
  f.options().FitExperimentValuesOn = 1;
  f.options().FitForecastValuesOn = 1;
  f.options().FitDateLabelsOn = 1;
  f.options().FitDateParam = 2;
  f.dates({{1, 45000}, {2, 45001}, {3, 45002}, {4, 45003}});
  RecordingCanvas canvas = picture();
  const rfa_views::FitChartResult r = rfa_views::DrawFitChart(f.session(), canvas);
  // Two states spread over 100 units instead of 120: a step of 25 and a first place of 6.5 + 25.
  EXPECT_EQ(r.places, (std::vector<double>{31.5, 56.5, 81.5, 106.5}));
  const std::vector<std::string> texts = canvas.texts();
  // Observed 1, 1, 2 printed as 0, 0, 1; calculated 1.2 as 0,2; no dates, no last labels.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0,2"), texts.end());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 2);
  // Records 2 and 4 were both observed in state 2. Only one 1 appears because the last experiment
  // in order, record 4, gets no values.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1"), 1);
  // Day 45000 would print as 15.3; the date labels stay away although their option is on.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "15.3"), texts.end());
  // The table prints the same: states from 0.
  EXPECT_EQ(f.session().fitViews.Grid2(1, 3), "0");
  EXPECT_EQ(f.session().fitViews.Grid2(1, 4), "0,2");
}

TEST(FitChart, TheSeriesOptionsHideOrLabelThePoints) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}, {3, 3, 3}});
  f.options().FitForecastHidden = 1;
  RecordingCanvas canvas = picture();
  rfa_views::DrawFitChart(f.session(), canvas);
  const std::uint32_t green = services::paletteColour(2);
  EXPECT_EQ(count(canvas, Kind::Line, green), 0);
  EXPECT_EQ(count(canvas, Kind::FilledBox, green), 1);  // the legend only
  // A residual line joins a forecast to its observation, so it goes when the forecast is hidden.
  EXPECT_EQ(canvas.ofKind(Kind::Line).size(), 0u);      // no residual lines either
  const auto texts = canvas.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end());  // the last calculated value

  f.options().FitForecastHidden = 0;
  f.options().FitForecastValuesOn = 1;
  f.options().FitForecastNumbersOn = 1;
  canvas.reset();
  rfa_views::DrawFitChart(f.session(), canvas);
  const auto ops = canvas.ofKind(Kind::Text);
  const auto value = std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.text == "1"; });
  const auto number = std::find_if(ops.begin(), ops.end(), [](const auto& op) { return op.text == "(2)"; });
  ASSERT_NE(value, ops.end());
  ASSERT_NE(number, ops.end());
  // Record 2 has the calculated value 1, and the number in brackets is the record, not its place
  // in the order. It stands 2 units right of the value and 20 below.
  EXPECT_DOUBLE_EQ(number->x1, value->x1 + 20);
  EXPECT_DOUBLE_EQ(number->y1, value->y1 + 200);
}

TEST(FitChart, DegenerateFitsStillDraw) {
  // One experiment: title and legend only.
  FitFixture one;
  one.fit({{1, 4, 5}});
  RecordingCanvas canvas = picture();
  const rfa_views::FitChartResult r = rfa_views::DrawFitChart(one.session(), canvas);
  EXPECT_EQ(r.order.size(), 1u);
  // The title is a label, not canvas text, so only the legend's two texts are recorded.
  EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"- опыт", "- расчет"}));
  EXPECT_EQ(one.session().fitViews.Grid2.rows(), 2);

  // High = low: every value at mid height.
  FitFixture flat;
  flat.fit({{1, 3, 3}, {2, 3, 3}, {3, 3, 3}});
  canvas.reset();
  rfa_views::DrawFitChart(flat.session(), canvas);
  // High equals low, so scaling by their difference is impossible. The condition on x keeps the
  // points, the first of them at 46.5, and passes over green boxes at the left edge.
  for (const auto& op : canvas.ofKind(Kind::FilledBox))
    if (op.colour == services::paletteColour(2) && unitX(op.x1) > 5) { EXPECT_DOUBLE_EQ(unitY(op.y1), 50.5); }
}

TEST(FitChart, DrawsTheBoundsAndZonesOfATwoStateCriterion) {
  FitFixture f;
  f.twoStates();
  // In calculated order state 2 first appears fourth and state 1 last appears fifth. The lower
  // bound is the third value, 1.25, and the upper one the sixth, 1.55, both printed less 1. That
  // leaves 3, 2 and 5 of the ten experiments in the zones: 30%, 20% and 50%.
  const std::vector<double> states{1, 1, 1, 2, 1, 2, 2, 2, 2, 2};
  std::vector<rfa_views_test::Experiment> experiments;
  for (int i = 0; i < 10; ++i) experiments.push_back({i + 1, states[static_cast<std::size_t>(i)], 1.05 + 0.1 * i});
  f.fit(experiments);
  RecordingCanvas canvas = picture();
  const rfa_views::FitChartResult r = rfa_views::DrawFitChart(f.session(), canvas);
  const auto& l = r.labels;
  EXPECT_EQ(l.at("M03").caption, "30%");
  EXPECT_EQ(l.at("M37").caption, "20%");
  EXPECT_EQ(l.at("M710").caption, "50%");
  EXPECT_EQ(l.at("VVVe").caption, "0,25");
  EXPECT_EQ(l.at("NNNi").caption, "0,55");
  EXPECT_EQ(l.at("M03Pr").caption, "<0,25  жив  100%");
  EXPECT_EQ(l.at("M37Pr").caption, "0,25...0,55  неопределено");
  EXPECT_EQ(l.at("M710Pr").caption, ">0,55  умер  100%");
  EXPECT_EQ(l.at("Mni").caption, "жив");
  EXPECT_EQ(l.at("mve").caption, "умер");
  for (const char* name : {"VVVe", "NNNi", "M03", "M37", "M710", "mve", "Mni", "LKpMIN", "LKpMAX"})
    EXPECT_TRUE(l.at(name).visible) << name;
  // The caption sits at the middle of its zone: three experiments at a step of 10, halved.
  EXPECT_DOUBLE_EQ(unitX(l.at("M03").left), 3 * 10 / 2 + 4.5);
  EXPECT_EQ(*f.session().fitViews.bounds.FitLowerBound, 0.25f);
  EXPECT_EQ(count(canvas, Kind::FilledBox, services::paletteColour(12)), 2);  // the undetermined zone
  EXPECT_EQ(count(canvas, Kind::FilledBox, services::paletteColour(10)), 4);

  // By date the bounds stay those of the calculated order.
  f.options().FitDateParam = 2;
  f.options().FitByDateOn = 1;
  // Later records get earlier dates, which reverses the order. Bounds taken from the date order
  // would come out differently.
  for (int rec = 1; rec <= 10; ++rec) f.t.base().ValueTable(2, rec) = model::Cell::number(45100 - rec);
  canvas.reset();
  const rfa_views::FitChartResult d = rfa_views::DrawFitChart(f.session(), canvas);
  EXPECT_EQ(d.order.front(), 10);
  EXPECT_EQ(d.labels.at("VVVe").caption, "0,25");
  EXPECT_EQ(d.labels.at("M37").caption, "20%");

  // The first experiment already in state 2: no lower bound, line, label or zone box.
  FitFixture g;
  g.twoStates();
  // Only the fourth experiment follows the last state 1, so the upper zone has 25%, and the three
  // before it are undetermined. The lower share is still captioned, as 0%.
  g.fit({{1, 2, 1.1}, {2, 1, 1.2}, {3, 1, 1.3}, {4, 2, 1.4}});
  canvas.reset();
  const rfa_views::FitChartResult n = rfa_views::DrawFitChart(g.session(), canvas);
  EXPECT_FALSE(n.labels.at("VVVe").visible);
  EXPECT_FALSE(n.labels.at("Mni").visible);
  EXPECT_TRUE(n.labels.at("NNNi").visible);
  EXPECT_EQ(n.labels.at("M03").caption, "0%");
  EXPECT_EQ(n.labels.at("M37").caption, "75%");
  EXPECT_EQ(n.labels.at("M710").caption, "25%");
  EXPECT_FALSE(g.session().fitViews.bounds.FitLowerBound);
}

}  // namespace fit_chart_test
