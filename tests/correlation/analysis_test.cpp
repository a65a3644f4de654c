/*
 * Checks the statistics of one parameter X and of the pairs X, Y. Each test writes columns into
 * its own session, calls describeX and then relateY on it, and reads the results from the
 * session's state and the returned captions. The order matters: relateY works on the X of the
 * preceding describeX, so changed X data needs a new describeX first. Expected figures are
 * literals, formulas worked out again in the test, or exact reference cases. References such as x
 * and p are bound to the session's state, so after another run they show that run.
 */
#include "correlation/analysis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "correlation/state.h"
#include "correlation_fixture.h"
#include "correlation/frame.h"
#include "services/stat_state.h"
#include "stats/critical_values.h"
#include "support/exact_reference.h"
#include "support/strd_file.h"

namespace correlation_analysis_test {

using correlation::XRun;
using correlation::YRun;
using correlation_test::CorrSession;
namespace PT = model::ParamType;

TEST(CorrelationX, TwoValuesAllEqualAndTooFew) {
  CorrSession f;
  f.base(4, {PT::Number, PT::Number, PT::Number});
  // The two empty records are left out: of 4 records n is 2, the mean is (2 + 5) / 2 = 3.5 and the
  // squared deviations add up to 2.25 + 2.25 = 4.5.
  f.values(1, {2, std::nullopt, 5, std::nullopt});
  f.values(2, {4, 4, 4, 4});
  f.values(3, {7});
  auto out = correlation::describeX(*f.s, 1, true);
  ASSERT_EQ(out.run, XRun::Done);
  const auto& x = f.s->correlation.x;
  EXPECT_EQ(x.AnalysisN, 2);
  EXPECT_DOUBLE_EQ(x.MeanX, 3.5);
  EXPECT_DOUBLE_EQ(x.StdDevX, std::sqrt(4.5));  // divides by n - 1 = 1
  // t for one degree of freedom at p 0.05.
  EXPECT_NEAR(x.HalfWidthX, stats::criticalTFor(f.s->statTables, 10, 1) * x.StdErrorX, 1e-6);
  EXPECT_NEAR(stats::criticalTFor(f.s->statTables, 10, 1), 12.706, 1e-3);
  EXPECT_EQ(out.captions.n, "n = 2");
  EXPECT_EQ(f.s->stats.ParamX, 1);

  out = correlation::describeX(*f.s, 2, true);
  ASSERT_EQ(out.run, XRun::Done);
  // With no spread the error and the half-width are 0, yet the run still counts as done and not as
  // lacking data.
  EXPECT_EQ(x.StdErrorX, 0);
  EXPECT_EQ(x.HalfWidthX, 0);
  EXPECT_EQ(out.captions.halfWidth, "±  0");
  EXPECT_EQ(x.AxisLowX, 4);
  // The high end of the axis is the largest value plus 1, here 4 + 1, so the axis keeps a length
  // even when all values are equal.
  EXPECT_EQ(x.AxisHighX, 5);
  EXPECT_EQ(x.AxisPercentX, 100);
  EXPECT_EQ(out.captions.axisLow, "4");
  EXPECT_EQ(out.captions.axisHigh, "5");

  // One value: no data, the previous statistics stay.
  EXPECT_EQ(correlation::describeX(*f.s, 3, true).run, XRun::NoData);
  // 4 is still the mean of parameter 2: the failed run on parameter 3, whose one value is 7, left
  // it alone.
  EXPECT_EQ(x.MeanX, 4);
  // Before the window is ready nothing is computed; parameter 0 ends the run.
  EXPECT_EQ(correlation::describeX(*f.s, 1, false).run, XRun::NotReady);
  EXPECT_EQ(correlation::describeX(*f.s, 0, true).run, XRun::Ended);
  // The ended run also clears the chosen parameter, which the earlier runs had set.
  EXPECT_EQ(f.s->stats.ParamX, 0);
}

TEST(CorrelationX, SortKeepsTiesInSelectionOrderAndShiftsTheHistory) {
  CorrSession f;
  f.base(4, {PT::Number});
  f.values(1, {3, 2, 2, 1});
  ASSERT_EQ(correlation::describeX(*f.s, 1, true).run, XRun::Done);
  // The list holds record numbers in ascending order of value: record 4 has 1, records 2 and 3
  // both have 2 and keep their order, record 1 has 3.
  EXPECT_EQ(f.filled(), (std::vector<std::int32_t>{4, 2, 3, 1}));
  const auto& h = f.s->base.AnalysisHistory;
  EXPECT_EQ(h[correlation::HistoryN](1).asNumber(), 4);
  EXPECT_EQ(h[correlation::HistoryMeanX](1).asNumber(), 2);
  f.values(1, {5, 5, 5, 5});
  correlation::describeX(*f.s, 1, true);
  // Entry 1 is the newest run. The mean 2 of the first run has moved to entry 2, and h, being a
  // reference, shows the shift without being fetched again.
  EXPECT_EQ(h[correlation::HistoryMeanX](1).asNumber(), 5);
  EXPECT_EQ(h[correlation::HistoryMeanX](2).asNumber(), 2);
}

TEST(CorrelationX, TwentyFiveValuesAndMoreThanAThousand) {
  CorrSession f;
  f.base(1002, {PT::Number, PT::Number});
  std::vector<std::optional<double>> v;
  // The 25 values add up to 204, hence the mean 8.16. The other 977 records of this column stay
  // empty and must not count.
  for (int i = 1; i <= 25; ++i) v.push_back(static_cast<double>(i * i % 17));
  f.values(1, v);
  auto out = correlation::describeX(*f.s, 1, true);
  ASSERT_EQ(out.run, XRun::Done);
  const auto& x = f.s->correlation.x;
  // statistics.mean / stdev of the same values.
  EXPECT_NEAR(x.MeanX, 8.16, 1e-12);
  EXPECT_NEAR(x.StdDevX, 5.71314274283428, 1e-12);
  EXPECT_NEAR(x.StdErrorX, 1.142628548566856, 1e-12);
  // The tolerance is wide because 2.0639 is itself rounded to four decimals.
  EXPECT_NEAR(x.HalfWidthX, 2.0639 * x.StdErrorX, 1e-3);  // t(24 df, 0.05) = 2.0639
  EXPECT_EQ(out.captions.n, "n = 25");
  EXPECT_EQ(out.captions.mean, "8,16");
  EXPECT_EQ(out.captions.stdDev, "5,7131");

  v.clear();
  for (int i = 1; i <= 1002; ++i) v.push_back(static_cast<double>(i % 7));
  f.values(2, v);
  correlation::describeX(*f.s, 2, true);
  EXPECT_EQ(x.AnalysisN, 1002);
  // n = 1002 gives 1001 degrees of freedom; the critical value must still be available that far
  // out.
  EXPECT_NEAR(x.HalfWidthX, stats::criticalTFor(f.s->statTables, 10, 1001) * x.StdErrorX, 1e-9);
}

TEST(CorrelationX, DateEndsReadAsDates) {
  CorrSession f;
  f.base(3, {PT::Date});
  // The values are deliberately unsorted. The axis ends one day after the latest date, so 45010,
  // the 25th, gives the 26th.
  f.values(1, {45000, 45010, 45005});  // 15.03.23 .. 25.03.23
  auto out = correlation::describeX(*f.s, 1, true);
  ASSERT_EQ(out.run, XRun::Done);
  EXPECT_EQ(out.captions.axisLow, "15.03.2023");
  EXPECT_EQ(out.captions.axisHigh, "26.03.2023");
}

// x, y of twelve records and what statistics.correlation / linear_regression give for them.
const std::vector<std::optional<double>> kX = {3.1, 1.2, 4.8, 2.2, 5.9, 7.4, 6.1, 8.8, 9.3, 10.5, 11.2, 12.7};
const std::vector<std::optional<double>> kY = {2.0, 1.5, 3.9, 2.8, 4.1, 6.6, 5.0, 7.7, 7.1, 9.9, 9.0, 12.1};

// Column numbers matter to the tests below: 1 to 3 are numbers, 4 is a quality, 5 a text and 6 a
// date. The options are applied in the constructor, so a test sets its own afterwards. pair() runs
// describeX on column 1 before every relateY, which also starts the curve count again from 0.
struct PairSession : CorrSession {
  explicit PairSession(int records = 12) {
    base(records, {PT::Number, PT::Number, PT::Number, PT::Quality, PT::Text, PT::Date});
    correlation::applyLoadedOptions(s->windowOptions, true);
  }
  correlation::YOutcome pair(int y) {
    correlation::describeX(*s, 1, true);
    return correlation::relateY(*s, y, true);
  }
};

TEST(CorrelationPair, PearsonAndRegressionAgainstIndependentValues) {
  PairSession f;
  f.values(1, kX);
  f.values(2, kY);
  ASSERT_EQ(f.pair(2).run, YRun::Done);
  const auto& p = f.s->correlation.pair;
  ASSERT_TRUE(p.CorrelationR);
  EXPECT_NEAR(*p.CorrelationR, 0.9753042840958436, 1e-12);
  EXPECT_NEAR(*p.RegressionSlope, 0.8780324949922101, 1e-12);
  EXPECT_NEAR(*p.RegressionIntercept, -0.11269196527932301, 1e-12);
  EXPECT_EQ(p.AnalysisN, 12);
  // EffectiveN is the divisor of the deviation, not the number of pairs: 12 - 1 = 11.
  EXPECT_EQ(p.EffectiveN, 11);
  EXPECT_NEAR(p.StdDevX, 3.6898714767795795, 1e-12);  // stdev, divisor n - 1 below 30 pairs
  EXPECT_NEAR(p.StdErrorX, 3.6898714767795795 / std::sqrt(12.0), 1e-12);
  EXPECT_NEAR(p.HalfWidthX, stats::criticalTFor(f.s->statTables, 10, 11) * p.StdErrorX, 1e-9);
  // The error is sqrt((1 - r²) / (n - 2)) = sqrt(0.04878 / 10), and t below is r divided by it,
  // 0.9753 / 0.06984. Both tolerances are looser than that of r because the error is worked out
  // from r in single precision.
  EXPECT_NEAR(*p.CorrelationError, 0.06984379244019759, 1e-6);
  EXPECT_NEAR(*p.CorrelationT, 13.964079698720958, 1e-4);
  EXPECT_EQ(*p.DegreesOfFreedom, 10);
  EXPECT_NEAR(*p.CorrelationP, 0.001, 1e-12);
  // The zero before the decimal point is dropped and a space stands where a minus sign would go;
  // compare "-1" for a negative r.
  EXPECT_EQ(p.CorrelationText, " .975");
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
  EXPECT_EQ(f.s->correlation.AnalysisN2, 12);
  EXPECT_EQ(p.AxisLowY, 1.5);
  // Largest Y plus 1: 12.1 + 1.
  EXPECT_EQ(p.AxisHighY, 13.1);
}

TEST(CorrelationPair, TheTextWithEveryOption) {
  // r' = .85 over 12 pairs: x = 1..12 and y chosen so that r is .85 to single precision.
  PairSession f;
  std::vector<std::optional<double>> x, y;
  // y = .85 u + sqrt(1 - .85²) v with u, v centred, orthogonal and of length 1.
  double u[12], v[12], mean = 0, dot = 0, nu = 0, nv = 0;
  for (int i = 0; i < 12; ++i) {
    u[i] = i - 5.5;
    // 7 and 12 have no common factor, so v takes each of 0..11 once, in a scrambled order.
    v[i] = (i * 7) % 12;
    mean += v[i] / 12;
  }
  // The commas keep both statements inside the loop: v is centred and the squared length of u is
  // summed.
  for (int i = 0; i < 12; ++i) v[i] -= mean, nu += u[i] * u[i];
  for (int i = 0; i < 12; ++i) dot += u[i] * v[i];
  // Subtracting the projection on u makes v orthogonal to it; without this r would not come out as
  // .85.
  for (int i = 0; i < 12; ++i) v[i] -= dot / nu * u[i], nv += v[i] * v[i];
  for (int i = 0; i < 12; ++i) {
    // Shifting x by 10 and y by 20 leaves r unchanged.
    x.push_back(u[i] + 10);
    y.push_back(0.85 * u[i] / std::sqrt(nu) + std::sqrt(1 - 0.85 * 0.85) * v[i] / std::sqrt(nv) + 20);
  }
  f.values(1, x);
  f.values(2, y);
  auto& o = f.s->windowOptions;
  o.ResultDecimals = 3;
  o.ShowCorrelationError = o.ShowCorrelationVerdict = o.ShowCorrelationN = 1;
  o.ShowCorrelationP = o.ShowCorrelationT = o.ShowCorrelationF = 1;
  ASSERT_EQ(f.pair(2).run, YRun::Done);
  // Error: sqrt((1 - .7225) / 10) = .1666, shown as .167; t = .85 / .1666 = 5.103. With three
  // decimals asked for, r still reads .85, without a trailing zero.
  EXPECT_EQ(f.s->correlation.pair.CorrelationText, " .85 ± .167 (дост. по ош.)  n = 12  p < .001  t = 5.103  f = 10");

  // A threshold above |r| empties the text and keeps the numbers; 0.001 keeps it.
  f.s->stats.CorrelationThreshold = model::Cell::number(0.9);
  f.pair(2);
  EXPECT_EQ(f.s->correlation.pair.CorrelationText, "");
  EXPECT_NEAR(*f.s->correlation.pair.CorrelationR, 0.85, 1e-12);
  f.s->stats.CorrelationThreshold = model::Cell::number(0.001);
  f.pair(2);
  EXPECT_NE(f.s->correlation.pair.CorrelationText, "");
}

TEST(CorrelationPair, DivisorAndErrorByThePairCount) {
  struct Case {
    int n;
    double divisor;
    bool rootOfN;  // the error of r divides by the root of n
  };
  // The two rules switch at different counts: the divisor becomes n from 30 pairs on, the error of
  // r changes its formula only above 30. The cases 29, 30 and 31 pin both edges.
  for (const Case c : {Case{29, 28, false}, Case{30, 30, false}, Case{31, 31, true}}) {
    PairSession f(c.n);
    std::vector<std::optional<double>> x, y;
    for (int i = 1; i <= c.n; ++i) {
      x.push_back(i);
      y.push_back(i % 5 + 0.1 * i);
    }
    f.values(1, x);
    f.values(2, y);
    ASSERT_EQ(f.pair(2).run, YRun::Done) << c.n;
    const auto& p = f.s->correlation.pair;
    EXPECT_EQ(p.EffectiveN, c.divisor) << c.n;
    // r is rounded to single precision first, to follow the tested error.
    const double r = static_cast<float>(*p.CorrelationR);
    const double expected = c.rootOfN ? (1 - r * r) / std::sqrt(c.n) : std::sqrt((1 - r * r) / (c.n - 2));
    EXPECT_NEAR(*p.CorrelationError, expected, 1e-6) << c.n;
    // The rounded error keeps the n - 2 formula in all three cases, even at 31 pairs, and takes r
    // in full precision, to three decimals.
    EXPECT_NEAR(*p.CorrelationErrorRounded,
                std::round(std::sqrt((1 - *p.CorrelationR * *p.CorrelationR) / (c.n - 2)) * 1000) / 1000, 1e-12);
  }
}

TEST(CorrelationPair, LevelIsReadAtTheDegreesOfFreedom) {
  // A weak correlation whose t stays below the level-0.9 value gives no p, t or f.
  PairSession f(40);
  std::vector<std::optional<double>> x, y;
  for (int i = 1; i <= 40; ++i) {
    x.push_back(i);
    // The parabola is symmetric about the middle of x, so it adds nothing to r; only the small
    // term 0.01 i correlates.
    y.push_back((i - 20.5) * (i - 20.5) + 0.01 * i);
  }
  f.values(1, x);
  f.values(2, y);
  auto& o = f.s->windowOptions;
  o.ShowCorrelationP = o.ShowCorrelationT = o.ShowCorrelationF = 1;
  ASSERT_EQ(f.pair(2).run, YRun::Done);
  const auto& p = f.s->correlation.pair;
  ASSERT_TRUE(p.CorrelationT);
  // Column 1 is the level 0.9, and 38 is 40 - 2.
  EXPECT_LT(*p.CorrelationT, stats::criticalTFor(f.s->statTables, 1, 38));
  EXPECT_FALSE(p.CorrelationP);
  EXPECT_EQ(p.CorrelationText.find("p <"), std::string::npos);
  EXPECT_EQ(p.CorrelationText.find("t ="), std::string::npos);

  // For 81 degrees of freedom the level comes from the value for 81, not that for 31.
  PairSession g(83);
  x.clear();
  y.clear();
  for (int i = 1; i <= 83; ++i) {
    x.push_back(i);
    // 83 is prime, so the first term takes each remainder once in scrambled order, and 0.25 i adds
    // a moderate trend.
    y.push_back((i * 37) % 83 + 0.25 * i);
  }
  g.values(1, x);
  g.values(2, y);
  ASSERT_EQ(g.pair(2).run, YRun::Done);
  const auto& q = g.s->correlation.pair;
  EXPECT_EQ(*q.DegreesOfFreedom, 81);
  int column = 0;
  // Searches from the strictest level down and stops at the first critical value that t exceeds.
  // Row 0 of the table then gives the p of that column.
  for (int c = 15; c >= 1 && column == 0; --c)
    if (stats::criticalTFor(g.s->statTables, c, 81) < *q.CorrelationT) column = c;
  ASSERT_GT(column, 0);
  EXPECT_EQ(*q.CorrelationP, g.s->statTables.StudentTable(0, column).asNumber());
}

TEST(CorrelationPair, PerfectConstantAndTwoPairs) {
  PairSession f;
  f.values(1, {1, 2, 3, 4});
  f.values(2, {3, 5, 7, 9});  // r = 1
  f.values(3, {6, 6, 6, 6});  // constant Y
  auto& o = f.s->windowOptions;
  o.ShowCorrelationVerdict = o.ShowCorrelationP = o.ShowCorrelationT = o.ShowCorrelationF = 1;
  ASSERT_EQ(f.pair(2).run, YRun::Done);
  const auto& p = f.s->correlation.pair;
  EXPECT_NEAR(*p.CorrelationR, 1, 1e-12);
  // With r = 1 the error is 0 and t would be a division by it, so t stays empty, and p, t and f
  // drop out of the text although they are switched on.
  EXPECT_FALSE(p.CorrelationT);
  EXPECT_EQ(p.CorrelationText, " 1 (дост. по ош.)");

  // Called without a new describeX, so this is the second curve of the same X. A constant Y has no
  // spread, so r is undefined; slope and error stay empty with it.
  ASSERT_EQ(correlation::relateY(*f.s, 3, true).run, YRun::Done);
  EXPECT_FALSE(p.CorrelationR);
  EXPECT_FALSE(p.RegressionSlope);
  EXPECT_FALSE(p.CorrelationError);
  EXPECT_EQ(p.CorrelationText, "");
  EXPECT_EQ(f.s->correlation.CurveCount, 2);

  // Two pairs: r, but no error, t, p or f.
  PairSession g;
  g.values(1, {1, 2});
  g.values(2, {5, 3});
  ASSERT_EQ(g.pair(2).run, YRun::Done);
  EXPECT_NEAR(*g.s->correlation.pair.CorrelationR, -1, 1e-12);
  // The error would divide by n - 2 = 0.
  EXPECT_FALSE(g.s->correlation.pair.CorrelationError);
  EXPECT_FALSE(g.s->correlation.pair.CorrelationP);
  EXPECT_EQ(g.s->correlation.pair.CorrelationText, "-1");
}

TEST(CorrelationPair, CurveCountLimitsAndRollBacks) {
  PairSession f;
  f.values(1, kX);
  f.values(2, kY);
  f.values(3, {1});  // one pair only
  correlation::describeX(*f.s, 1, true);
  EXPECT_EQ(correlation::relateY(*f.s, 3, true).run, YRun::NoData);
  // A pair without enough data does not use up one of the curves.
  EXPECT_EQ(f.s->correlation.CurveCount, 0);
  // Quality, text: nothing happens.
  EXPECT_EQ(correlation::relateY(*f.s, 4, true).run, YRun::Ignored);
  EXPECT_EQ(correlation::relateY(*f.s, 5, true).run, YRun::Ignored);
  // An ignored parameter is still recorded as the chosen Y.
  EXPECT_EQ(f.s->stats.ParamY, 5);
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(correlation::relateY(*f.s, 2, true).run, YRun::Done);
  EXPECT_EQ(f.s->correlation.CurveCount, 10);
  // The eleventh curve is refused and the count stays at 10, not 11.
  EXPECT_EQ(correlation::relateY(*f.s, 2, true).run, YRun::TooMany);
  EXPECT_EQ(f.s->correlation.CurveCount, 10);
  // A new X starts a new set.
  correlation::describeX(*f.s, 1, true);
  EXPECT_EQ(f.s->correlation.CurveCount, 0);

  // A quality X with statistics by states holds the count at 1.
  f.values(4, {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2});
  f.s->windowOptions.GroupStatisticsMode = 1;
  correlation::describeX(*f.s, 4, true);
  // Twelve runs go past the limit of 10, yet none is refused, because the count does not grow.
  for (int i = 1; i <= 12; ++i) ASSERT_EQ(correlation::relateY(*f.s, 2, true).run, YRun::Done);
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
}

TEST(CorrelationPair, DateYEndsAndAxisCaptions) {
  PairSession f;
  f.values(1, {1, 2, 3});
  f.values(6, {45000, 45002, 45001});
  auto out = f.pair(6);
  ASSERT_EQ(out.run, YRun::Done);
  const auto& p = f.s->correlation.pair;
  EXPECT_EQ(p.AxisLowY, 45000);
  // The latest date is 45002, so the axis ends at 45003, the 18th; in the same way X, with a
  // largest value of 3, ends at 4.
  EXPECT_EQ(p.AxisHighY, 45003);
  EXPECT_EQ(out.captions.axisLowY, "15.03.2023");
  EXPECT_EQ(out.captions.axisHighY, "18.03.2023");
  EXPECT_EQ(out.captions.axisHighX, "4");
  EXPECT_EQ(out.captions.axisLowX, "1");
}

}  // namespace correlation_analysis_test

namespace correlation_analysis_test {

// Values offset by 1e15 or near 1e-300 and 1e200: the window's deviation and r agree with
// the exact ones (tests/exact_reference.py).
TEST(CorrelationPair, HardValuesGiveTheExactDeviationAndR) {
  using testing_support::logRelativeError;
  for (const auto& c : testing_support::referenceCases("pair ")) {
    const std::vector<double> x = c.numbers("x"), y = c.numbers("y");
    PairSession f(static_cast<int>(x.size()));
    f.values(1, {x.begin(), x.end()});
    f.values(2, {y.begin(), y.end()});
    ASSERT_EQ(f.pair(2).run, YRun::Done) << c.name;
    const auto& p = f.s->correlation.pair;
    // A reference case without an r demands that the code gives none either.
    ASSERT_EQ(p.CorrelationR.has_value(), c.value("r").has_value()) << c.name;
    if (p.CorrelationR) { EXPECT_GE(logRelativeError(*p.CorrelationR, *c.value("r")), 14) << c.name; }
  }
  {
    // Deviations past the largest double: no r rather than NaN.
    PairSession f(3);
    // The mean is about 5.7e307, so the first deviation is about -2.3e308, beyond the largest
    // double of about 1.8e308.
    f.values(1, {-1.7e308, 1.7e308, 1.7e308});
    f.values(2, {1, 2, 4});
    ASSERT_EQ(f.pair(2).run, YRun::Done);
    EXPECT_FALSE(f.s->correlation.pair.CorrelationR);
    EXPECT_EQ(f.s->correlation.pair.CorrelationText, "");
  }
  for (const auto& c : testing_support::referenceCases("moments ")) {
    const std::vector<double> v = c.numbers("values");
    CorrSession f;
    f.base(static_cast<int>(v.size()), {PT::Number});
    f.values(1, {v.begin(), v.end()});
    ASSERT_EQ(correlation::describeX(*f.s, 1, true).run, XRun::Done) << c.name;
    // The mean must agree to about 15 significant digits, the deviation to about 14.
    EXPECT_GE(logRelativeError(f.s->correlation.x.MeanX, *c.value("mean")), 15) << c.name;
    EXPECT_GE(logRelativeError(f.s->correlation.x.StdDevX, *c.value("sd")), 14) << c.name;
  }
}

}  // namespace correlation_analysis_test
