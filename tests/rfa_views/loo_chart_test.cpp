/*
 * Draws the leave-one-out chart on a recording canvas and checks the recorded lines, boxes and
 * texts, the returned order, places and range, and the session values left behind. A test first
 * fits records through FitFixture, then lets looTable turn that fit into a table of forecasts, and
 * then calls DrawLooChart. The fit must come first, because looTable reads its grid and calculated
 * values. Forecasts live in two places, the table's text cells and the base's values per record,
 * and looTable fills both alike.
 */
#include "rfa/fit_view_state.h"
#include "rfa_views/loo_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fit_chart_fixture.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"

namespace loo_chart_test {

using rfa_views_test::Experiment;
using rfa_views_test::FitFixture;
using Kind = services::RecordingCanvas::Kind;

// The leave-one-out table of the fixture's fit: the forecasts given per record, "-" where
// none is (columns 6 and 7).
model::TextGrid looTable(FitFixture& f, const std::vector<std::pair<int, double>>& forecasts) {
  model::TextGrid t = f.session().fitViews.Grid2;
  model::Base& b = f.t.base();
  // Subtracted from each stored forecast, but not from the difference in column 7, where forecast
  // and calculated value are on the same uncoded scale.
  const double q = f.t.rfa().QualityCriterionFlag;
  t(0, 4) = "прогноз";
  t(0, 7) = "d2";
  for (int row = 1; row < t.rows(); ++row) {
    const int r = std::stoi(t(row, 1));
    t(row, 6) = "-";
    t(row, 7) = "-";
    // Cleared first, so a record missing from the forecasts has an empty value in the base to
    // match its "-" in the table.
    b.LeaveOneOutByRecord(r).clear();
    for (const auto& [rec, v] : forecasts)
      if (rec == r) {
        t(row, 6) = stats::displayText(v - q, ',');
        t(row, 7) = stats::displayText(v - b.CalculatedValues(r), ',');
        b.LeaveOneOutByRecord(r) = model::Cell::number(v - q);
      }
  }
  return t;
}

TEST(LooChart, DrawsNothingBeforeTheLeaveOneOutOrWithoutACriterion) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}});
  model::TextGrid t = f.session().fitViews.Grid2;
  // One empty difference cell in the first row is enough for the chart to report NoTable.
  t(1, 7).clear();
  services::RecordingCanvas canvas(1000, 1000);
  EXPECT_EQ(rfa_views::DrawLooChart(f.session(), t, canvas).drawing, rfa_views::LooDrawing::NoTable);
  EXPECT_TRUE(canvas.ops().empty());

  t = looTable(f, {{1, 4.5}, {2, 1.5}});
  f.t.rfa().CriterionParam = 0;
  EXPECT_EQ(rfa_views::DrawLooChart(f.session(), t, canvas).drawing, rfa_views::LooDrawing::NoCriterion);
  // Exactly one text after both calls: the absent table is reported by the result alone, the
  // absent criterion by a dialog too.
  EXPECT_EQ(f.t.dialogs.texts(), (std::vector<std::string>{"НЕ ЗАДАН КРИТЕРИЙ - ПОЛУЧИТЕ ФУНКЦИЮ ЗАНОВО"}));
  EXPECT_TRUE(canvas.ops().empty());
}

TEST(LooChart, PrintsTheStudentLineOfTheDifferencesAndKeepsTheCalculatedCaption) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}, {3, 3, 3}, {4, 6, 6.5}});
  // Differences 0.5, -0.25, 1 and 0.75 (forecast minus calculated).
  model::TextGrid t = looTable(f, {{1, 5.5}, {2, 0.75}, {3, 4}, {4, 7.25}});
  services::RecordingCanvas canvas(1000, 1000);
  ASSERT_EQ(rfa_views::DrawLooChart(f.session(), t, canvas).drawing, rfa_views::LooDrawing::Drawn);
  // The squares are of the differences themselves, not of their deviations from the mean 0.5:
  // 1.875 / 3 = 0.625, whose root is about 0.79. The mean error divides it by the root of the 4
  // records, giving about 0.395.
  const double sd = std::sqrt((0.25 + 0.0625 + 1 + 0.5625) / 3);
  EXPECT_NEAR(f.session().stats.MeanErrorM, sd / 2, 1e-12);
  const std::vector<std::string> texts = canvas.texts();
  const std::string student = "С т ь ю д е н т ( расчёт - <прогноз-1> ):  " + f.session().stats.MeanErrorResult;
  EXPECT_NE(std::find(texts.begin(), texts.end(), student), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "НЕЗАВИСИМАЯ ОШИБКА весовой функция прогноза по критерию < P1 > по схеме < минус 1 >"),
            texts.end());
  EXPECT_EQ(t(0, 4), "прогноз");
  // looTable wrote "d2" here; the drawing replaces it in the caller's table, while the caption in
  // column 4 stays.
  EXPECT_EQ(t(0, 7).substr(0, 2), "m ");
}

TEST(LooChart, ARowWithoutAForecastRepeatsThePointBeforeItFromItsOwnRow) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}, {3, 3, 3}});
  // Records in calculated order: 2, 3, 1; record 3 has no forecast.
  model::TextGrid t = looTable(f, {{1, 5.5}, {2, 1.5}});
  // The table's rows in another order than the chart's: values still go with their records.
  std::swap(t(1, 1), t(3, 1));
  // Column 1 was swapped above, so the whole row moves and each forecast stays beside its record
  // number.
  for (int col = 2; col < 8; ++col) std::swap(t(1, col), t(3, col));
  // With the experiment and forecast series hidden, the only lines left are the two joining the
  // three calculated points.
  f.options().LooExperimentHidden = 1;
  f.options().LooForecastHidden = 1;
  services::RecordingCanvas canvas(1000, 1000);
  const rfa_views::LooChartResult r = rfa_views::DrawLooChart(f.session(), t, canvas);
  EXPECT_EQ(r.order, (std::vector<std::int32_t>{2, 3, 1}));
  const auto lines = canvas.ofKind(Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  // Record 3 stands at record 2's calculated value (1), then record 1 at 5.
  EXPECT_DOUBLE_EQ(lines[0].y1, lines[0].y2);
  // Heights grow towards negative y: the lowest value lies at 0 and the highest at -100.
  const double f100 = -100 / (r.highest - r.lowest);
  EXPECT_DOUBLE_EQ(lines[1].y2, f100 * (5 - r.lowest));
}

TEST(LooChart, CodesOnlyATwoStateCriterionAndNamesItsStates) {
  FitFixture f;
  f.twoStates();
  f.fit({{1, 1, 1.2}, {2, 2, 1.7}, {3, 1, 1.4}});
  model::TextGrid t = looTable(f, {{1, 1.3}, {2, 1.6}, {3, 1.5}});
  services::RecordingCanvas canvas(1000, 1000);
  const rfa_views::LooChartResult r = rfa_views::DrawLooChart(f.session(), t, canvas);
  // The scale spans the states 1 and 2, though the texts below name them 0 and 1.
  EXPECT_DOUBLE_EQ(r.lowest, 1);
  EXPECT_DOUBLE_EQ(r.highest, 2);
  const auto texts = canvas.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "умер  =  1  "), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "жив  =  0"), texts.end());
  // The red series stands at the forecasts as states: record 1 at 1.3.
  const auto boxes = canvas.ofKind(Kind::FilledBox);
  // The first red box belongs to record 1, which has the smallest calculated value, 1.2.
  const auto red =
      std::find_if(boxes.begin(), boxes.end(), [](const auto& op) { return op.colour == services::paletteColour(4); });
  ASSERT_NE(red, boxes.end());
  // The range is 1, so 1.3 lies at -30, and the box edge 0.2 from it at -29.8.
  EXPECT_NEAR(red->y1, -100 * (1.3 - 1) + 0.2, 1e-9);

  // Three states: the values stay uncoded.
  FitFixture g;
  g.t.quality(1, "Ст", {"I", "II", "III"});
  g.fit({{1, 1, 1.2}, {2, 3, 2.7}, {3, 2, 2.1}});
  model::TextGrid u = looTable(g, {{1, 1.3}, {2, 2.6}, {3, 2.0}});
  const rfa_views::LooChartResult s3 = rfa_views::DrawLooChart(g.session(), u, canvas);
  EXPECT_DOUBLE_EQ(s3.lowest, 1);
  EXPECT_DOUBLE_EQ(s3.highest, 3);
}

TEST(LooChart, ByDatePlacesEachExperimentAtItsOwnDateAndTheTextsFollowTheTopEdge) {
  FitFixture f;
  f.fit({{1, 4, 5}, {2, 2, 1}, {3, 3, 3}});
  f.dates({{1, 45000}, {2, 45010}, {3, 45005}});
  f.options().FitDateParam = 2;
  f.options().LooByDateOn = 1;
  f.options().LooDateLabelsOn = 1;
  model::TextGrid t = looTable(f, {{1, 5.5}, {2, 1.5}, {3, 3.5}});
  services::RecordingCanvas canvas(1000, 1000);
  const rfa_views::LooChartResult r = rfa_views::DrawLooChart(f.session(), t, canvas);
  EXPECT_EQ(r.order, (std::vector<std::int32_t>{1, 3, 2}));
  // Places are shares of the date span: 45005 is 5 of 10 days after the first, so 50.
  EXPECT_EQ(r.places, (std::vector<double>{0, 50, 100}));
  const auto texts = canvas.ofKind(Kind::Text);
  const auto at = [&](const std::string& prefix) {
    return std::find_if(texts.begin(), texts.end(), [&](const auto& op) { return op.text.rfind(prefix, 0) == 0; });
  };
  ASSERT_NE(at("НЕЗАВИСИМАЯ"), texts.end());
  EXPECT_DOUBLE_EQ(at("НЕЗАВИСИМАЯ")->y1, -119);
  EXPECT_DOUBLE_EQ(at("С т ь ю")->y1, -114);
  // Day 45000 is 15 March in the usual serial day count, hence the label's day and month.
  ASSERT_NE(at("15.3"), texts.end());
  EXPECT_DOUBLE_EQ(at("15.3")->y1, -104);  // the first date label two units lower

  // Zoomed out by 10 and shifted by 3: still the same distance from the top edge.
  f.options().LooZoomOutY = 10;
  f.options().LooShiftY = 3;
  // Empties the record, so the search below meets the second chart's title and not the first one's
  // at -119.
  canvas.reset();
  rfa_views::DrawLooChart(f.session(), t, canvas);
  const auto texts2 = canvas.ofKind(Kind::Text);
  const auto title =
      std::find_if(texts2.begin(), texts2.end(), [](const auto& op) { return op.text.rfind("НЕЗАВИСИМАЯ", 0) == 0; });
  // Zoom and shift both move the title up: -119 - 10 - 3 = -132.
  EXPECT_DOUBLE_EQ(title->y1, -119 - 10 - 3);
}

}  // namespace loo_chart_test
