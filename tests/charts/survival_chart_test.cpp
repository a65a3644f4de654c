// The survival chart: the product-limit levels against an independent computation, equal
// times, the step curve of one record with and without the drop to 0 %, the markers, an
// empty name ending a group, the curves off, the life-table curve falling to 0 %, the time
// axis with no time and with an interval of 0, the level labels and the header, the
// comparison boxes, twelve groups on white and six on black, the burnt-in captions and the
// typed axis caption.

#include <gtest/gtest.h>

#include <tuple>

#include "charts/survival_chart.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"
#include "stat_tables/survival_state.h"
#include "stats/number_forms.h"
#include "stat_charts_fixture.h"
#include "support/fake_grid.h"

namespace survival_chart_test {

using charts::SurvivalChart;
using charts::SurvivalRecord;
using charts::SurvivalStep;
using services::RecordingCanvas;
using Kind = services::RecordingCanvas::Kind;
using Entry = std::tuple<std::string, double, double>;  // name, time, status

// The grid of groups as the statistics tables fill it.
testing_support::FakeGrid groupGrid(const std::vector<std::vector<Entry>>& groups) {
  std::size_t rows = 0;
  for (const auto& g : groups) rows = std::max(rows, g.size());
  testing_support::FakeGrid grid(static_cast<int>(rows) + 1, static_cast<int>(groups.size()) * 3 + 1);
  for (std::size_t k = 0; k < groups.size(); ++k)
    for (std::size_t i = 0; i < groups[k].size(); ++i) {
      const auto& [name, time, status] = groups[k][i];
      const int r = static_cast<int>(i) + 1, c = static_cast<int>(k) * 3 + 1;
      grid.setTextMatrix(r, c, name);
      grid.setTextMatrix(r, c + 1, stats::displayText(time, ','));
      grid.setTextMatrix(r, c + 2, stats::displayText(status, ','));
    }
  return grid;
}

std::vector<SurvivalRecord> records(const std::vector<std::pair<double, double>>& timesAndStatuses) {
  std::vector<SurvivalRecord> out;
  for (const auto& [t, st] : timesAndStatuses) out.push_back({"r", t, st});
  return out;
}

// A window of 18210 x 14115 twips (frame units 1) over a picture of 13000 x 14000 (plot
// units 100): time 0 at x 2000, 100 % at y 1000 and 0 % at y 11000.
struct SurvivalCharts : ::testing::Test {
  stat_charts_test::ChartsSession t;
  RecordingCanvas pii{13000, 14000};
  charts::SurvivalChartSwitches on;

  model::Session& s() { return *t.s; }
  SurvivalChart draw(const std::vector<std::vector<Entry>>& groups) {
    testing_support::FakeGrid grid = groupGrid(groups);
    stat_tables::SurvivalState& sv = s().survival;
    sv.KaplanMeierRowCount = grid.rows() - 1;
    sv.KaplanMeierMaxTime = 0;
    for (const auto& g : groups)
      for (const auto& e : g) sv.KaplanMeierMaxTime = std::max(sv.KaplanMeierMaxTime, std::get<1>(e));
    pii.reset();
    return charts::DrawSurvivalChart(s(), pii, &grid, {18210, 14115, 13000, 14000}, on);
  }
  void options(int kaplanMeier, int survival, int interval = 12) {
    model::WindowOptions& o = s().windowOptions;
    o.KaplanMeierOn = static_cast<std::int16_t>(kaplanMeier);
    o.SurvivalOn = static_cast<std::int16_t>(survival);
    o.SurvivalInterval = static_cast<std::int16_t>(interval);
  }
  std::vector<RecordingCanvas::Op> ops(Kind kind, std::uint32_t colour) const {
    std::vector<RecordingCanvas::Op> out;
    for (const auto& op : pii.ofKind(kind))
      if (op.colour == colour) out.push_back(op);
    return out;
  }
};

const std::uint32_t kFirstGroup = services::paletteColour(3);
const std::uint32_t kSecondGroup = services::paletteColour(4);

TEST(ProductLimit, MatchesTheEstimateOfCensoredRecords) {
  // Statuses 1, 0, 1, 0 at times 1..4: 3/4 after the first event, then 3/4 x 1/2.
  const auto steps = charts::productLimitSteps(records({{1, 1}, {2, 0}, {3, 1}, {4, 0}}));
  ASSERT_EQ(steps.size(), 4u);
  const double level[] = {100, 75, 75, 37.5};
  const double after[] = {75, 75, 37.5, 37.5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(steps[static_cast<std::size_t>(i)].level, level[i]) << i;
    EXPECT_DOUBLE_EQ(steps[static_cast<std::size_t>(i)].levelAfter, after[i]) << i;
  }
  EXPECT_FALSE(steps[1].event);
  // Without censoring every record takes 100/n percentage points: 2 counts as an event.
  const auto equal = charts::productLimitSteps(records({{1, 1}, {2, 2}, {3, 1}, {5, 1}}));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(equal[static_cast<std::size_t>(i)].levelAfter, 75 - 25 * i, 1e-9);
}

TEST(ProductLimit, AtEqualTimesEventsComeFirst) {
  // The record not followed up to time 2 was still at risk when the event of time 2 came.
  const auto steps = charts::productLimitSteps(records({{2, 0}, {2, 1}, {4, 1}}));
  EXPECT_TRUE(steps[0].event);
  EXPECT_NEAR(steps[0].levelAfter, 200.0 / 3, 1e-9);
  EXPECT_NEAR(steps[1].levelAfter, 200.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(steps[2].levelAfter, 0);
  // Two events at one time: two drops one level apart.
  const auto twice = charts::productLimitSteps(records({{3, 1}, {3, 1}, {6, 1}}));
  EXPECT_NEAR(twice[0].levelAfter, 200.0 / 3, 1e-9);
  EXPECT_NEAR(twice[1].levelAfter, 100.0 / 3, 1e-9);
}

TEST(SurvivalChartGroups, AGroupEndsAtItsFirstRowWithoutAName) {
  testing_support::FakeGrid grid = groupGrid({{{"a", 1, 1}, {"", 2, 1}, {"c", 3, 0}}, {{"d", 4, 1}}});
  const auto groups = charts::readSurvivalGroups(&grid, 3, ',');
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].size(), 1u);
  EXPECT_EQ(groups[1].size(), 1u);
  EXPECT_DOUBLE_EQ(groups[1][0].time, 4);
  EXPECT_EQ(charts::lastSurvivalGroup(1), -1);
  EXPECT_EQ(charts::lastSurvivalGroup(7), 1);
  EXPECT_TRUE(charts::readSurvivalGroups(nullptr, 3, ',').empty());
  // A row count beyond the grid reads what the grid has.
  EXPECT_EQ(charts::readSurvivalGroups(&grid, 50, ',')[0].size(), 1u);
}

TEST_F(SurvivalCharts, OneRecordDropsToZeroOnlyWhenAsked) {
  options(1, 0);
  for (const int toZero : {0, 1}) {
    s().survival.KaplanMeierToZero = static_cast<std::int16_t>(toZero);
    draw({{{"a", 5, 1}}});
    const double kx = 10000.0 / 6;
    const auto lines = ops(Kind::Line, kFirstGroup);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + toZero));
    EXPECT_DOUBLE_EQ(lines[0].x1, 2000);
    EXPECT_DOUBLE_EQ(lines[0].y1, 1000);
    EXPECT_DOUBLE_EQ(lines[0].x2, 2000 + 5 * kx);
    if (toZero == 1) { EXPECT_DOUBLE_EQ(lines[1].y2, 11000); }
    // The marker at the end of the level: filled, then outlined.
    const auto filled = ops(Kind::FilledBox, kFirstGroup);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_DOUBLE_EQ(filled[0].x1, 2000 + 5 * kx - 30);
    EXPECT_DOUBLE_EQ(filled[0].y1, 1000 - 30);
  }
}

TEST_F(SurvivalCharts, CensoredRecordsAreHollowAndDoNotStep) {
  options(1, 0);
  s().survival.KaplanMeierToZero = 1;
  draw({{{"a", 1, 1}, {"b", 2, 0}, {"c", 3, 1}, {"d", 4, 0}}});
  // Markers: the events solid in the curve's colour, the others filled white.
  const auto solid = ops(Kind::FilledBox, kFirstGroup);
  ASSERT_EQ(solid.size(), 2u);
  EXPECT_DOUBLE_EQ(solid[0].y1 + 30, 1000);         // the first event at 100 %
  EXPECT_DOUBLE_EQ(solid[1].y1 + 30, 1000 + 2500);  // the second at 75 %
  EXPECT_EQ(ops(Kind::Box, kFirstGroup).size(), 4u);
  // Four levels and the two drops of the events, to 75 % and 37.5 %.
  const auto lines = ops(Kind::Line, kFirstGroup);
  std::vector<double> drops;
  for (const auto& l : lines)
    if (l.x1 == l.x2) drops.push_back(l.y2);
  EXPECT_EQ(drops, (std::vector<double>{3500, 7250}));
}

TEST_F(SurvivalCharts, WithTheCurvesOffEveryGroupStillHasItsCaption) {
  options(0, 1, 1);
  stat_tables::SurvivalState& sv = s().survival;
  sv.SurvivalGroupCount = 1;
  sv.SurvivalGroupMaxTime[1] = 3;
  sv.SurvivalCurves[1][1] = "100";
  sv.SurvivalCurves[1][2] = "50";
  sv.SurvivalCurves[1][3] = "0";
  const SurvivalChart c = draw({{{"a", 1, 1}, {"b", 3, 1}}, {{"c", 2, 1}}, {{"d", 2, 0}}});
  EXPECT_TRUE(ops(Kind::FilledBox, kFirstGroup).empty());
  EXPECT_TRUE(ops(Kind::Line, kSecondGroup).empty());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(c.captions[static_cast<std::size_t>(k)].visible) << k;
  EXPECT_FALSE(c.captions[3].visible);
  // The life-table curve: 100 %, 50 %, then a fall to 0 % that is drawn at 0 %.
  const auto levels = ops(Kind::Box, kFirstGroup);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_DOUBLE_EQ(levels[0].y1, 1000);
  EXPECT_DOUBLE_EQ(levels[1].y1, 6000);
  EXPECT_DOUBLE_EQ(levels[2].y1, 11000);
}

TEST_F(SurvivalCharts, EachLifeTableCurveStartsAtOneHundredPercent) {
  options(0, 1, 1);
  stat_tables::SurvivalState& sv = s().survival;
  sv.SurvivalGroupCount = 2;
  sv.SurvivalGroupMaxTime[1] = 1;
  sv.SurvivalCurves[1][1] = "20";
  sv.SurvivalGroupMaxTime[2] = 2;
  sv.SurvivalCurves[2][2] = "60";  // nobody at risk in its first interval
  s().windowOptions.SurvivalDataLabelsOn = 1;
  s().windowOptions.SurvivalPercentOn = 1;
  s().windowOptions.SurvivalPercentSignOn = 1;
  draw({{{"a", 1, 1}}, {{"b", 2, 1}}});
  const auto second = ops(Kind::Box, kSecondGroup);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_DOUBLE_EQ(second[0].y1, 1000);
  EXPECT_DOUBLE_EQ(second[1].y1, 5000);
  const auto labels = ops(Kind::Text, kSecondGroup);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "100%");
  EXPECT_EQ(labels[1].text, "60%");
  // On the fraction scale the labels are shares with the table's decimals.
  s().windowOptions.SurvivalPercentOn = 0;
  s().windowOptions.StatDecimals = 2;
  draw({{{"a", 1, 1}}, {{"b", 2, 1}}});
  EXPECT_EQ(ops(Kind::Text, kSecondGroup)[1].text, "0,6");
}

TEST_F(SurvivalCharts, TheTimeAxisFollowsTheInterval) {
  options(1, 1, 12);
  // No time at all: the ticks 0 and 12, and 100 plot units for each unit of time.
  SurvivalChart c = draw({});
  EXPECT_DOUBLE_EQ(c.frame.kx, 100 * 100);
  std::vector<std::string> texts = pii.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "24"), texts.end());
  // An interval of 0 draws the tick of 0 alone and no life-table curve.
  options(1, 1, 0);
  s().survival.SurvivalGroupCount = 1;
  s().survival.SurvivalGroupMaxTime[1] = 30;
  c = draw({{{"a", 30, 1}}});
  int ticks = 0;
  for (const auto& op : pii.ofKind(Kind::Line))
    if (op.x1 == op.x2 && op.y1 == 11000 && op.y2 == 11100) ++ticks;
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(ops(Kind::Box, kFirstGroup).size() == 1u);  // the marker's outline alone
}

TEST_F(SurvivalCharts, LevelLabelsAndTheHeader) {
  options(1, 0);
  model::WindowOptions& o = s().windowOptions;
  struct Case {
    int percent, pLabel;
    std::string header, top, tenth, bottom;
  };
  const Case cases[] = {
      {1, 1, " p %", "100", " 10", "  0"},
      {1, 0, "    %", "100", " 10", "  0"},
      {0, 1, "   p", "1", "0,1", "0"},
      {0, 0, "     ", "1", "0,1", "0"},
  };
  for (const Case& c : cases) {
    o.SurvivalPercentOn = static_cast<std::int16_t>(c.percent);
    o.SurvivalPLabelOn = static_cast<std::int16_t>(c.pLabel);
    draw({});
    const std::vector<std::string> texts = pii.texts();
    const auto header = std::find(texts.begin(), texts.end(), c.header);
    ASSERT_NE(header, texts.end()) << c.header;
    EXPECT_EQ(*(header + 1), c.top);
    EXPECT_EQ(*(header + 10), c.tenth);
    EXPECT_EQ(*(header + 11), c.bottom);
  }
}

TEST_F(SurvivalCharts, TheComparisonBoxesShowTheirTexts) {
  options(1, 0);
  s().survival.KaplanMeierComparisonText = " 0,05   t = 2,1";
  s().stats.VarianceTestText = "  F = 1,2  ";
  SurvivalChart c = draw({{{"a", 1, 1}}, {{"b", 2, 1}}});
  EXPECT_TRUE(c.txp.visible);
  EXPECT_EQ(*c.txp.text, "p(c) <  0,05   t = 2,1");
  EXPECT_TRUE(c.txpFD.visible);
  EXPECT_EQ(*c.txpFD.text, "F = 1,2");
  s().survival.KaplanMeierComparisonText = "  ";
  s().stats.VarianceTestText.clear();
  on.dark = true;
  c = draw({});
  EXPECT_FALSE(c.txp.visible);
  EXPECT_FALSE(c.txpFD.visible);
  EXPECT_EQ(c.txp.back, 0x000000u);
  EXPECT_EQ(c.txp.fore, 0xFFFFFFu);
}

TEST_F(SurvivalCharts, ColoursGoRoundBeyondThePalette) {
  options(1, 0);
  std::vector<std::vector<Entry>> groups;
  for (int k = 0; k < 12; ++k) groups.push_back({{"r" + std::to_string(k), 1.0 + k, 1}});
  SurvivalChart c = draw(groups);
  ASSERT_EQ(c.captions.size(), 12u);
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(c.captions[static_cast<std::size_t>(k)].visible);
    EXPECT_EQ(c.captions[static_cast<std::size_t>(k)].fore, services::paletteColour(3 + k)) << k;
  }
  groups.resize(6);
  on.dark = true;
  on.captions = false;
  c = draw(groups);
  EXPECT_EQ(c.captions[5].fore, services::paletteColour(11));
  EXPECT_EQ(c.captions[4].fore, services::paletteColour(15));
  EXPECT_FALSE(c.captions[0].visible);  // without "подп.граф"
  EXPECT_EQ(pii.ops().front().colour, 0x000000u);
}

TEST_F(SurvivalCharts, TheCopyCarriesTheCaptionsAndTheTypedCaptionClearsItsPatch) {
  options(1, 0);
  on.dark = true;
  const SurvivalChart c = draw({{{"a", 1, 1}}, {{"b", 2, 1}}});
  pii.reset();
  const std::vector<std::string> captions = {"первый", "второй"};
  charts::BurnInSurvivalCaptions(pii, c.frame, captions);
  const auto texts = pii.ofKind(Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "второй");
  EXPECT_EQ(texts[1].colour, services::paletteColour(12));
  EXPECT_DOUBLE_EQ(texts[1].y1, 600 - 1500);
  EXPECT_EQ(texts[0].font.points, 14);
  pii.reset();
  const charts::SurvivalTextBox box = charts::TypeSurvivalAxisCaption(pii, c.frame, "Месяцы");
  const auto patch = pii.ofKind(Kind::FilledBox);
  ASSERT_EQ(patch.size(), 2u);
  EXPECT_EQ(patch[0].colour, 0x000000u);
  // The printed caption is cleared whole: "Время наблюдения" at (8000, 14000 + 600 - 1700 x 1.4115).
  EXPECT_DOUBLE_EQ(patch[1].x1, 8000);
  EXPECT_NEAR(patch[1].y1, 14600 - 1700 * 1.4115, 1e-9);
  EXPECT_NEAR(patch[1].x2, 8000 + 16 * 90 * 14500.0 / 13000, 1e-6);
  EXPECT_EQ(patch[1].colour, 0x000000u);
  EXPECT_EQ(pii.texts(), std::vector<std::string>{"Месяцы"});
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.fore, services::paletteColour(7));
}

}  // namespace survival_chart_test
