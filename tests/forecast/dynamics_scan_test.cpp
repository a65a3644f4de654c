#include <gtest/gtest.h>

#include <algorithm>

#include "forecast/factor_dynamics.h"
#include "forecast/function_under_study.h"
#include "forecast/two_factor_scan.h"
#include "forecast_fixture.h"
#include "rfa/fit.h"
#include "rfa/state.h"
#include "services/recording_canvas.h"

namespace forecast_test {
namespace {

using Kind = services::RecordingCanvas::Kind;

class FunctionStudied : public ::testing::Test {
 protected:
  FunctionStudied() : t(12, 4) { s().rfa.FactorWorkingValues.redim(s().base.ParamCapacity); }
  model::Session& s() { return *t.session; }
  void study(std::vector<StoredFactor> factors) {
    StoredFunction f = numberFunction("P1", 0, std::move(factors));
    f.degree = 3;
    storeFunction(s(), 1, f);
    forecast::studyStoredFunction(s(), 1);
  }
  std::vector<services::RecordingCanvas::Op> lines(std::uint32_t colour) const {
    std::vector<services::RecordingCanvas::Op> out;
    for (const auto& op : canvas.ofKind(Kind::Line))
      if (op.colour == colour) out.push_back(op);
    return out;
  }
  rfa_test::RfaBase t;
  services::RecordingCanvas canvas{3000, 2000};
};

using FactorDynamics = FunctionStudied;

TEST_F(FactorDynamics, ElevenPointsAgainstAnEvenlySpacedPolynomial) {
  // f = 2x - 1.5x^2 + 0.25x^3 over 0.5..4.5: the points of numpy.linspace(0.5, 4.5, 101) and
  // numpy.polyval([0.25, -1.5, 2, 0], x) at every tenth one.
  study({{2, {2.0, -1.5, 0.25}, "X", 0.5, 4.5}});
  const model::Cell working = s().rfa.FactorWorkingValues(2);
  const auto d = forecast::drawFactorDynamics(s(), 1, canvas);
  ASSERT_TRUE(d);
  const double xs[] = {0.5, 0.9, 1.3, 1.7, 2.1, 2.5, 2.9, 3.3000000000000003, 3.7, 4.1, 4.5};
  const double fs[] = {0.65625,
                       0.7672500000000001,
                       0.61425,
                       0.2932500000000002,
                       -0.09974999999999974,
                       -0.46875,
                       -0.7177500000000001,
                       -0.7507500000000001,
                       -0.47174999999999984,
                       0.21524999999999903,
                       1.40625};
  ASSERT_EQ(d->table.size(), 11u);
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_DOUBLE_EQ(d->table[i].first, xs[i]) << i;
    EXPECT_NEAR(d->table[i].second, fs[i], 1e-13) << i;
  }
  EXPECT_DOUBLE_EQ(d->fmax, 1.40625);
  EXPECT_DOUBLE_EQ(d->xAtFmax, 4.5);
  EXPECT_NEAR(d->fmin, -0.7696139999999997, 1e-13);
  EXPECT_NEAR(d->xAtFmin, 3.14, 1e-12);
  EXPECT_EQ(d->pminText, " .5");
  EXPECT_EQ(d->pmaxText, " 4.5");
  EXPECT_EQ(d->title, "Динамика параметра   <  P2  >  по критерию   < P1 >");
  // 100 red segments and 100 grey drops; the extremes span the heights 10..90.
  const auto red = lines(0x0000FFu);
  ASSERT_EQ(red.size(), 100u);
  EXPECT_EQ(lines(0x808080u).size(), 100u);
  double lo = 1e9, hi = -1e9;
  for (const auto& op : red) lo = std::min({lo, op.y1, op.y2}), hi = std::max({hi, op.y1, op.y2});
  EXPECT_NEAR(lo, 10, 1e-9);
  EXPECT_NEAR(hi, 90, 1e-9);
  EXPECT_EQ(s().rfa.FactorWorkingValues(2), working);
  const auto rows = forecast::dynamicsTableTexts(s(), *d);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0][1], " P2 ");
  EXPECT_EQ(rows[1][0], "0,5");
}

TEST_F(FactorDynamics, StraightLinesFlatLinesAndASingleValue) {
  study({{2, {-2.0}, "X", 1, 3}, {3, {0.0, 0.0}, "Z", 2, 6}, {4, {1.0}, "W", 5, 5}});
  auto d = forecast::drawFactorDynamics(s(), 1, canvas);  // degree 1: extremes at the ends
  EXPECT_EQ(d->xAtFmax, 1);
  EXPECT_EQ(d->xAtFmin, 3);
  canvas.reset();
  d = forecast::drawFactorDynamics(s(), 2, canvas);  // all zeros: flat at 10, both at Pmin
  EXPECT_EQ(d->fmax, 0);
  EXPECT_EQ(d->fmin, 0);
  EXPECT_EQ(d->xAtFmax, 2);
  EXPECT_EQ(d->xAtFmin, 2);
  for (const auto& op : lines(0x0000FFu)) EXPECT_EQ(op.y2, 10);
  canvas.reset();
  d = forecast::drawFactorDynamics(s(), 3, canvas);  // Pmin = Pmax: every point at that x
  ASSERT_TRUE(d);
  for (const auto& [x, f] : d->table) EXPECT_EQ(x, 5);
  const auto markers = canvas.ofKind(Kind::FilledBox);
  ASSERT_FALSE(markers.empty());
  EXPECT_EQ(markers.back().x1, -2);  // at the left
  EXPECT_FALSE(forecast::drawFactorDynamics(s(), 4, canvas));
}

// The extremes' texts with "изменение" checked: relative to the extreme nearest zero when both
// lie on one side of it, the plain values across zero, the texts shown kept at an extreme of 0.
TEST(FactorDynamicsExtremes, RelativeToTheExtremeNearestZero) {
  struct Case {
    double fmax, fmin;
    std::pair<std::string, std::string> relative;
  };
  const std::pair<std::string, std::string> shown{"было1", "было2"};
  for (const Case& c : {Case{5, 2, {" 3", "0"}}, Case{-2, -5, {"0", "- 3"}}, Case{4, -1, {"max", "min"}},
                        Case{0, 0, shown}, Case{3, 0, shown}}) {
    SCOPED_TRACE(c.fmax);
    forecast::DynamicsDrawing d;
    d.fmax = c.fmax;
    d.fmin = c.fmin;
    d.fmaxText = "max";
    d.fminText = "min";
    EXPECT_EQ(forecast::dynamicsExtremeTexts(d, true, shown), c.relative);
    EXPECT_EQ(forecast::dynamicsExtremeTexts(d, false, shown), (std::pair<std::string, std::string>{"max", "min"}));
  }
}

TEST_F(FactorDynamics, TheAdequacyCaptionOnce) {
  s().rfa.labels.Label5 = " F/Fкр = 1.2 / 3";
  EXPECT_EQ(forecast::dynamicsAdequacyCaption(s()), "Ф");
  s().windowOptions.ShowMeanErrorM = 1;
  forecast::dynamicsAdequacyCaption(s());
  EXPECT_EQ(forecast::dynamicsAdequacyCaption(s()), "Ф:    F/Fкр = 1.2 / 3");
}

using TwoFactorScan = FunctionStudied;

TEST_F(TwoFactorScan, GridColoursAndTheExtremes) {
  forecast::initScanSteps(s());
  study({{2, {1.0}, "X", 0, 4}, {3, {1.0}, "Z", 0, 10}, {4, {5.0}, "W", 0, 1}});
  s().rfa.FactorWorkingValues(4) = model::Cell::number(2);
  const auto before = s().rfa.FactorWorkingValues;
  const auto r = forecast::runScan(s(), 1, 2, canvas);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->nx, 40);
  EXPECT_EQ(r->nz, 100);
  EXPECT_TRUE(r->drawn);
  EXPECT_EQ(r->max.i, 40);
  EXPECT_EQ(r->max.j, 100);
  EXPECT_EQ(r->max.value, 14 + 10);  // the other factor at its working value
  EXPECT_EQ(r->MM1, "4");
  EXPECT_EQ(r->MM2, "10");
  EXPECT_EQ(r->MM3, "0");
  const auto blue = lines(0xFF0000u), red = lines(0x0000FFu);
  EXPECT_EQ(blue.size() + red.size(), 40u * 101u);
  // Row 0: segments up to NX/4 blue, to NX/2 red, to 3NX/4 blue, then red.
  std::vector<std::uint32_t> row0;
  for (const auto& op : canvas.ofKind(Kind::Line))
    if (op.y1 >= 0 && op.x2 > 0 && op.x1 >= 0 && row0.size() < 40) row0.push_back(op.colour);
  ASSERT_EQ(row0.size(), 40u);
  for (int i = 1; i <= 40; ++i) {
    const bool isBlue = i <= 10 || (i > 20 && i <= 30);
    EXPECT_EQ(row0[static_cast<std::size_t>(i - 1)], isBlue ? 0xFF0000u : 0x0000FFu) << i;
  }
  EXPECT_EQ(s().rfa.FactorWorkingValues, before);
  // The progress bar in this scan and in the next.
  const auto bars = [this] {
    int n = 0;
    for (const auto& op : canvas.ofKind(Kind::FilledBox)) n += op.colour == 0x800000u;
    return n;
  };
  EXPECT_EQ(bars(), 20);
  canvas.reset();
  forecast::runScan(s(), 1, 2, canvas);
  EXPECT_EQ(bars(), 20);
}

TEST_F(TwoFactorScan, TiesFlatFunctionsAndOneFactorOnBothAxes) {
  forecast::initScanSteps(s());
  study({{2, {1.0}, "X", 0, 4}, {3, {0.0}, "Z", 0, 10}});
  // F = x: the largest value first at i = 40 of row 0 (numpy.argmax over the rows in order).
  auto r = forecast::runScan(s(), 1, 2, canvas);
  EXPECT_EQ(r->max.i, 40);
  EXPECT_EQ(r->max.j, 0);
  EXPECT_EQ(r->min.i, 0);
  EXPECT_EQ(r->min.j, 0);
  // OX = OZ: every row the same curve.
  canvas.reset();
  r = forecast::runScan(s(), 1, 1, canvas);
  const auto all = canvas.ofKind(Kind::Line);
  for (int j = 1; j <= 100; ++j)
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(all[static_cast<std::size_t>(j * 40 + i)].y2, all[static_cast<std::size_t>(i)].y2);
  // A function that does not depend on the two factors draws nothing.
  s().base.ForecastStore(1, 1, 1) = model::Cell::number(0);
  forecast::studyStoredFunction(s(), 1);
  canvas.reset();
  r = forecast::runScan(s(), 1, 2, canvas);
  EXPECT_FALSE(r->drawn);
  EXPECT_TRUE(canvas.ofKind(Kind::Line).empty());
  EXPECT_EQ(r->MM1, "0");
  EXPECT_EQ(r->MM2, "0");
}

TEST_F(TwoFactorScan, ListsTheFactorsOfTheFunctionOnlyAndTogglesTheColours) {
  rfa_test::setThreeFactorFixture(t);
  ASSERT_EQ(rfa::FitWeightFunction(s()).outcome, rfa::FitOutcome::Ok);
  EXPECT_EQ(forecast::scanFactorLines(s()), (std::vector<std::string>{" P2", " P3", " P4"}));
  s().rfa.FactorCount = 1;  // the term rows of the larger fit stay behind
  EXPECT_EQ(forecast::scanFactorLines(s()), std::vector<std::string>{" P2"});
  s().baseSettings.ChartColourShift = 9;
  EXPECT_FALSE(forecast::toggleScanColours(s()));
  EXPECT_EQ(s().baseSettings.ChartColourShift, 0);
  EXPECT_TRUE(forecast::toggleScanColours(s()));
  EXPECT_EQ(s().baseSettings.ChartColourShift, 9);
}

}  // namespace
}  // namespace forecast_test
