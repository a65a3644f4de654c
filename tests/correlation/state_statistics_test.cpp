#include "correlation/state_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "correlation/analysis.h"
#include "correlation/chart.h"
#include "correlation/frame.h"
#include "correlation_fixture.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/number_forms.h"
#include "support/exact_reference.h"
#include "support/strd_file.h"

namespace correlation_state_statistics_test {

using correlation_test::CorrSession;
using Kind = services::RecordingCanvas::Kind;
using correlation::StateTable;
namespace PT = model::ParamType;

// A quality X (parameter 1, four states named "Alpha", "Beta", ...) and number Y (2, 3, 4).
struct StateSession : CorrSession {
  services::RecordingCanvas pi0{4000, 2000};
  services::RecordingCanvas pii{11000, 14000};
  model::TextGrid grid;
  correlation::StateStatistics st;
  explicit StateSession(int records) {
    base(records, {PT::Quality, PT::Number, PT::Number, PT::Number});
    correlation::applyLoadedOptions(s->windowOptions, true);
    s->shellState.SeriesColours = correlation::legendColours();
    s->base.MenuRowCount = 4;
    s->base.StateNames.redim(4, 4);
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (int k = 1; k <= 4; ++k) s->base.StateNames(1, k) = model::Cell::text(names[k - 1]);
    s->correlation.StateCountsX.redim(4);
    pi0.setScale(0, 115, 211, -20);
  }
  void x() {
    correlation::setGraphScales(s->charts, true, pii.widthTwips(), pii.heightTwips());
    ASSERT_EQ(correlation::describeX(*s, 1, true).run, correlation::XRun::Done);
    grid = model::TextGrid();
    grid.resize(2, 1);
    correlation::DrawOneParameterChart(*s, pi0, pii, grid, false);
  }
  correlation::StateDrawing y(int p, StateTable table = StateTable::Full, bool percents = false) {
    correlation::relateY(*s, p, true);
    pi0.reset();
    pii.reset();
    return correlation::GRAFIC_22(*s, pi0, pii, grid, table, percents, st);
  }
};

TEST(CorrelationStates, StatisticsPerStateAgainstIndependentValues) {
  StateSession f(9);
  // States 1, 3, 4 occupied (2 empty), and a state 6 beyond the menu.
  f.values(1, {3, 1, 3, 3, 4, 1, 4, 6, 1});
  f.values(2, {2, 5, 4, 6, 7, std::nullopt, 7, 9, 8});
  f.x();
  f.y(2);
  EXPECT_EQ(f.st.shown, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(f.st.listed, 9);      // the record of state 6 stays in N0
  EXPECT_EQ(f.st.countTotal, 8);  // but not in the shown states
  // pandas groupby(x).agg(count, mean, var, std, sem) of the same values.
  const auto& s3 = f.st.states[3];
  EXPECT_EQ(s3.n, 3);
  EXPECT_DOUBLE_EQ(s3.M, 4);
  EXPECT_DOUBLE_EQ(s3.D, 4);
  EXPECT_DOUBLE_EQ(*s3.sd, 2);
  EXPECT_DOUBLE_EQ(*s3.m, 2 / std::sqrt(3.0));
  // scipy.stats.t.ppf(0.975, 2) = 4.302652729911275
  EXPECT_NEAR(*s3.halfWidth, 4.3027 * 2 / std::sqrt(3.0), 1e-3);
  const auto& s1 = f.st.states[1];  // 5 and 8 (the third record has no Y)
  EXPECT_EQ(s1.n, 2);
  EXPECT_DOUBLE_EQ(s1.M, 6.5);
  EXPECT_DOUBLE_EQ(s1.D, 4.5);
  // All Y equal in state 4: no interval.
  const auto& s4 = f.st.states[4];
  EXPECT_EQ(s4.n, 2);
  EXPECT_DOUBLE_EQ(*s4.halfWidth, 0);
  EXPECT_EQ(f.st.states[2].n, 0);
}

// Values offset by 1e15: each state's mean and deviation agree with the exact ones
// (tests/exact_reference.py).
TEST(CorrelationStates, ValuesFarFromZeroKeepTheirStateMeanAndDeviation) {
  const auto cases = testing_support::referenceCases("moments offset");
  ASSERT_EQ(cases.size(), 1u);
  const std::vector<double> v = cases[0].numbers("values");
  StateSession f(static_cast<int>(v.size()));
  f.values(1, std::vector<std::optional<double>>(v.size(), 2.0));
  f.values(2, {v.begin(), v.end()});
  f.x();
  f.y(2);
  const auto& s2 = f.st.states[2];
  ASSERT_EQ(s2.n, static_cast<int>(v.size()));
  EXPECT_GE(testing_support::logRelativeError(s2.M, *cases[0].value("mean")), 15);
  ASSERT_TRUE(s2.sd);
  EXPECT_GE(testing_support::logRelativeError(*s2.sd, *cases[0].value("sd")), 14);
}

TEST(CorrelationStates, LoneValuesEmptyStatesAndALevelChange) {
  StateSession f(4);
  f.values(1, {1, 2, 2, 3});
  f.values(2, {5, 2, 4, std::nullopt});
  f.x();
  f.y(2);
  const auto& one = f.st.states[1];
  EXPECT_EQ(one.n, 1);
  EXPECT_DOUBLE_EQ(one.D, 0);
  EXPECT_FALSE(one.sd);
  EXPECT_FALSE(one.halfWidth);
  EXPECT_EQ(f.st.states[3].n, 0);  // a state without Y
  const double at05 = *f.st.states[2].halfWidth;
  f.s->stats.StudentColumn = 12;
  f.y(2);
  EXPECT_NEAR(*f.st.states[2].halfWidth, stats::criticalTFor(f.s->statTables, 12, 1) * *f.st.states[2].m, 1e-9);
  EXPECT_GT(*f.st.states[2].halfWidth, at05);
  // The full table: 8 columns, t at the level, a lone value's columns.
  ASSERT_EQ(f.grid.cols(), 8);
  EXPECT_EQ(f.grid(0, 5), "t");
  EXPECT_EQ(f.grid(1, 0), "Alpha");
  EXPECT_EQ(f.grid(1, 1), "1");
  EXPECT_EQ(f.grid(1, 3), "0");
  EXPECT_EQ(f.grid(1, 4), "0");
  EXPECT_EQ(f.grid(1, 5), "0");
  EXPECT_EQ(f.grid(1, 6), "0");
  EXPECT_EQ(f.grid(1, 7), "");
  EXPECT_EQ(f.grid(2, 5), stats::roundedText(stats::criticalTFor(f.s->statTables, 12, 1), 3, ','));
  // The spreadsheet table: the level in the header, M - Дг and 2Дг.
  f.s->stats.StudentLevel = 0.05f;
  correlation::FillExcelChartTable(*f.s, &f.st, f.grid);
  ASSERT_EQ(f.grid.cols(), 3);
  EXPECT_EQ(f.grid(0, 0), "группы  p = .05");
  EXPECT_EQ(f.grid(1, 1), "5");
  EXPECT_EQ(f.grid(1, 2), "0");
  // Before any Y: headers and names, the statistics empty.
  correlation::FillFullStatisticsTable(*f.s, nullptr, f.grid);
  EXPECT_EQ(f.grid(0, 2), "M");
  EXPECT_EQ(f.grid(3, 0), "Gamma");
  EXPECT_EQ(f.grid(3, 1), "");
}

TEST(CorrelationStates, IntervalModeBoxesCaptionsAndFloor) {
  StateSession f(6);
  f.values(1, {1, 1, 2, 2, 3, 3});
  // State 1: mean 1.5; state 2: mean 8; state 3: an interval reaching the top and far below 0.
  f.values(2, {1.25, 1.75, 7, 9, -30, 20});
  f.x();
  const auto d = f.y(2);
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
  const auto texts = f.pi0.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), " 1.5"), texts.end());
  const auto filled = f.pi0.ofKind(Kind::FilledBox);
  // Every interval box is light cyan; the tallest reaches 80, the lowest stops at -10.
  double top = 0, bottom = 100;
  for (const auto& b : filled)
    if (b.colour == 0xFFFF00u) {
      top = std::max({top, b.y1, b.y2});
      bottom = std::min({bottom, b.y1, b.y2});
    }
  EXPECT_DOUBLE_EQ(top, 80);
  EXPECT_DOUBLE_EQ(bottom, -10);
  ASSERT_EQ(d.gi.size(), 3u);
  EXPECT_EQ(d.gi[0].text, "Alpha");
  EXPECT_DOUBLE_EQ(d.lgi[1].left, 70);
  EXPECT_DOUBLE_EQ(d.lgi[1].right, 140);

  // Half-width 0.25 around 1.5 (t of one degree of freedom at level 0.5 is 1): " ± .25".
  StateSession g(2);
  g.values(1, {1, 1});
  g.values(2, {1.25, 1.75});
  g.s->stats.StudentColumn = 5;
  g.x();
  g.y(2);
  const auto t2 = g.pi0.texts();
  EXPECT_NE(std::find(t2.begin(), t2.end(), " 1.5"), t2.end());
  EXPECT_NE(std::find(t2.begin(), t2.end(), " ± .25"), t2.end());

  // No mean above 0: no bars, and no percentage caption.
  StateSession n(2);
  n.values(1, {1, 2});
  n.values(2, {-1, -2});
  n.s->windowOptions.LabelGroupPercents = 1;
  n.x();
  n.y(2);
  for (const auto& b : n.pi0.ofKind(Kind::FilledBox)) EXPECT_NE(b.colour, 0x00FF00u);
  for (const std::string& t : n.pi0.texts()) EXPECT_EQ(t.find('%'), std::string::npos) << t;
}

TEST(CorrelationStates, MultiParameterModeColumnsColoursAndNegativeMeans) {
  StateSession f(4);
  f.s->windowOptions.GroupStatisticsMode = 0;
  f.values(1, {1, 1, 2, 2});
  f.values(2, {2, 4, 6, 8});
  f.values(3, {-1, 0, 3, 5});
  f.values(4, {-2, -3, -1, -1});
  f.x();
  auto d = f.y(2);
  EXPECT_EQ(f.grid(0, 1), "n<1>");
  EXPECT_EQ(f.grid(0, 2), "P2");
  EXPECT_EQ(f.grid(1, 2), "3");
  EXPECT_TRUE(d.pri[0].shown);
  d = f.y(3);
  EXPECT_EQ(f.grid(0, 1), "n<2>");
  EXPECT_FALSE(d.pri[0].shown);  // the count captions go from the second Y on
  // The second Y's mean -0.5 is drawn down from 0 in its own colour.
  bool down = false;
  for (const auto& b : f.pi0.ofKind(Kind::FilledBox))
    if (b.colour == f.s->shellState.SeriesColours[2] && std::min(b.y1, b.y2) < 0) down = true;
  EXPECT_TRUE(down);
  // A third Y whose means are all negative draws nothing; its sub-slot would be the third.
  f.y(4);
  for (const auto& b : f.pi0.ofKind(Kind::FilledBox)) EXPECT_NE(b.colour, f.s->shellState.SeriesColours[3]);
  // The first Y's bars stand in sub-slot 1 of 5 in each slot of width 105.
  bool subSlot = false;
  for (const auto& b : f.pi0.ofKind(Kind::FilledBox))
    if (b.colour == f.s->shellState.SeriesColours[1] && std::fabs(std::min(b.x1, b.x2) - 105.0 / 5) < 1e-9)
      subSlot = true;
  EXPECT_TRUE(subSlot);
}

TEST(CorrelationStates, StateBarsCaptionsAndNames) {
  StateSession f(8);
  // State 1 holds 4 records of 8, two of them with Y; state 2 the other four.
  f.values(1, {1, 1, 1, 1, 2, 2, 2, 2});
  f.values(2, {1, 2, std::nullopt, std::nullopt, 3, 4, 5, 6});
  f.s->base.StateNames(1, 1) = model::Cell::text("Длинное имя");
  f.x();
  f.y(2, StateTable::Full, true);
  const auto boxes = f.pi0.ofKind(Kind::Box);
  // The background share bar of state 1 reaches 50, its bar of records with Y 25.
  bool background = false;
  for (const auto& b : boxes)
    if (b.colour == 0xC0C0C0u && std::max(b.y1, b.y2) == 50) background = true;
  EXPECT_TRUE(background);
  bool withY = false;
  for (const auto& b : f.pi0.ofKind(Kind::FilledBox))
    if (b.colour == 0xC0C0C0u && std::max(b.y1, b.y2) == 25) withY = true;
  EXPECT_TRUE(withY);
  const auto texts = f.pi0.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2 (25%)"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "  Длинн"), texts.end());
  // Without the bars the captions and names stay.
  f.s->windowOptions.ShowStateBars = 0;
  f.y(2, StateTable::Full, true);
  for (const auto& b : f.pi0.ofKind(Kind::FilledBox)) EXPECT_NE(b.colour, 0xC0C0C0u);
  const auto again = f.pi0.texts();
  EXPECT_NE(std::find(again.begin(), again.end(), "2 (25%)"), again.end());
}

}  // namespace correlation_state_statistics_test
