/*
 * Checks the comparison of two groups, by shares or by means, and the texts it leaves for display.
 * SignificanceText takes a SignificanceArgs that is input and output at once, and writes the t
 * test, the variance test and Fisher's exact test to the session's StatState. It finds the
 * strictest level that t reaches in the Student table, and the current tab and window options
 * decide whether that level is shown. Paths that end early leave older texts in place, so tests
 * that reuse a session plant a text first or check only what the call writes.
 */
#include "services/stat_state.h"
#include "stats/significance.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/hypergeometric.hpp>
#include <cmath>

#include "stats/number_forms.h"
#include "stats_session.h"

namespace {

using stats::SignificanceArgs;
using stats::SignificanceMode::Means;
using stats::SignificanceMode::Proportions;
using stats_test::statsSession;

// Here x1 and x2 are the numbers of records with the attribute, not shares. The fields a and d
// stay unset because this mode fills them with the errors.
SignificanceArgs proportions(double n1, double x1, double n2, double x2) {
  SignificanceArgs a;
  a.mode = Proportions;
  a.n1 = n1, a.x1 = x1, a.n2 = n2, a.x2 = x2;
  return a;
}

// In this mode a and d are input: the standard errors of the two means.
SignificanceArgs means(double n1, double mean1, double error1, double n2, double mean2, double error2) {
  SignificanceArgs a;
  a.mode = Means;
  a.n1 = n1, a.x1 = mean1, a.a = error1, a.n2 = n2, a.x2 = mean2, a.d = error2;
  return a;
}

TEST(SignificanceText, GroupsBelowTwoRecordsOnlyClearTheChiSquare) {
  auto s = statsSession();
  s->stats.TestDf = 77;
  s->stats.CompareResultText = "before";
  for (int mode : {Proportions, Means}) {
    // One record in either group is enough to stop: the first case has it in group 1, the second
    // in group 2.
    SignificanceArgs a = mode == Proportions ? proportions(1, 1, 10, 3) : means(10, 1, 1, 1, 2, 1);
    a.chiSquare = 5;
    a.chiSquareLevel = "  p(X2) < 0.05";
    stats::SignificanceText(*s, a);
    EXPECT_FALSE(a.chiSquare.has_value());
    EXPECT_EQ(a.chiSquareLevel, "");
    EXPECT_EQ(s->stats.TestDf, 77);
    EXPECT_EQ(s->stats.CompareResultText, "before");
  }
}

TEST(SignificanceText, ProportionsWithASignificantDifference) {
  auto s = statsSession(',');
  s->stats.StudentLevel = 0.05f;
  SignificanceArgs a = proportions(20, 2, 20, 12);
  stats::SignificanceText(*s, a);
  const services::StatState& st = s->stats;
  EXPECT_EQ(st.TestDf, 38);
  EXPECT_EQ(st.StudentDfRow, 38);
  // The shares are 0.1 and 0.6, so dM is 0.5. Their variances 0.09 / 19 and 0.24 / 19 add up to
  // 0.01737, whose root is 0.1318, and 0.5 / 0.1318 gives t = 3.7939. That exceeds 3.5657, the
  // critical value for 0.001 at 38 degrees of freedom.
  EXPECT_EQ(st.CompareResultText,
            " p(n) < 0,001   t = 3,7939   t(0,001) = 3,5657     dM = 0,5     m(2) = 0,1318  f = 38");
  EXPECT_DOUBLE_EQ(st.TTestValues[1], 0.5 / std::sqrt(0.09 / 19 + 0.24 / 19));
  EXPECT_EQ(st.TTestValues[2], 3.5657);
  EXPECT_EQ(st.TTestLevel, 0.001);
  // The errors go back to the caller in percent, hence 10 * 90 and not 0.1 * 0.9.
  EXPECT_NEAR(a.a, std::sqrt(10.0 * 90 / 19), 1e-12);
  EXPECT_NEAR(a.d, std::sqrt(60.0 * 40 / 19), 1e-12);
  // 40 * (2 * 8 - 18 * 12)^2 / (20 * 20 * 14 * 26) = 10.989, kept to three decimals.
  EXPECT_EQ(a.chiSquare, 10.989) << "Pearson's chi-square without continuity correction";
  EXPECT_EQ(a.chiSquareLevel, "  p(X2) < 0.001");
  EXPECT_EQ(st.StudentLevel, 0.05f) << "the caller's level stays";

  const services::ProportionTestValues& v = st.ProportionTestValues;
  EXPECT_EQ(v.GroupSize1, 20);
  EXPECT_EQ(v.Without1, 18);
  EXPECT_EQ(v.With1, 2);
  EXPECT_EQ(v.GroupSize2, 20);
  EXPECT_EQ(v.Without2, 8);
  EXPECT_EQ(v.With2, 12);
  EXPECT_DOUBLE_EQ(v.ShareVariance1, 0.09 / 19);
  EXPECT_DOUBLE_EQ(v.ShareDifference, 0.5);
  // The table goes in group by group, with the attribute before without it.
  EXPECT_DOUBLE_EQ(v.ExactProbability, stats::FisherExactP(2, 18, 12, 8));
  EXPECT_EQ(st.FisherExactText, "p(nF) Fisher = " + stats::roundedText(v.ExactProbability, 9, ','));
}

TEST(SignificanceText, ProportionsWithoutALevel) {
  auto s = statsSession('.');
  {
    // Equal shares: t = 0 reaches no level, the earlier text stays; chi-square 0.
    s->stats.CompareResultText = "before";
    SignificanceArgs a = proportions(10, 3, 10, 3);
    stats::SignificanceText(*s, a);
    EXPECT_EQ(s->stats.CompareResultText, "before");
    EXPECT_EQ(a.chiSquare, 0.0);
    EXPECT_EQ(a.chiSquareLevel, "");
    EXPECT_EQ(s->stats.FisherExactText, "p(nF) Fisher = 1");
  }
  {
    // No variation in either group: no error, no chi-square.
    SignificanceArgs a = proportions(10, 0, 10, 10);
    stats::SignificanceText(*s, a);
    EXPECT_EQ(s->stats.CompareResultText, " - ");
    EXPECT_EQ(a.a, 0);
    EXPECT_EQ(a.d, 0);
    EXPECT_FALSE(a.chiSquare.has_value());
    // Of the C(20, 10) = 184756 arrangements only the observed one and its mirror image are this
    // extreme.
    EXPECT_DOUBLE_EQ(s->stats.ProportionTestValues.ExactProbability, 2.0 / 184756);
  }
  // A chi-square below 3.841 shows its level only with "все данные".
  for (std::int16_t all : {0, 1}) {
    s->windowOptions.ShowAllData = all;
    SignificanceArgs a = proportions(20, 5, 20, 8);
    stats::SignificanceText(*s, a);
    // 40 * (5 * 12 - 15 * 8)^2 / (20 * 20 * 13 * 27) = 1.026. The number is returned with either
    // setting; the option affects its level text alone.
    EXPECT_EQ(a.chiSquare, 1.026);
    EXPECT_EQ(a.chiSquareLevel, all ? "  p(X2) < 0.5" : "") << all;
  }
}

TEST(SignificanceText, FisherExactIsTheTwoSidedP) {
  // The tea-tasting table: (1 + 16 + 16 + 1) / 70.
  EXPECT_DOUBLE_EQ(stats::FisherExactP(3, 1, 1, 3), 34.0 / 70);
  EXPECT_DOUBLE_EQ(stats::FisherExactP(1, 3, 3, 1), 34.0 / 70);
  // Only one table has these margins.
  EXPECT_EQ(stats::FisherExactP(0, 0, 4, 5), 1);
  // The even table is the most probable one for its margins, so no table is left out of the sum.
  EXPECT_EQ(stats::FisherExactP(5, 5, 5, 5), 1);

  // Against the hypergeometric probabilities of every table with the same margins,
  // summed where they are not above the observed one.
  const struct {
    long a, b, c, d;
  } cases[] = {{2, 18, 12, 8},           {1, 9, 11, 3},      {0, 10, 10, 0},       {7, 12, 0, 15},
               {10, 90, 25, 45},         {60, 40, 35, 36},   {500, 480, 430, 520}, {1200, 800, 1100, 950},
               {3000, 2500, 2800, 3100}, {2, 3000, 9, 2900}, {4000, 1, 3990, 15}};
  for (const auto& c : cases) {
    const unsigned r = static_cast<unsigned>(c.a + c.b), total = static_cast<unsigned>(c.a + c.b + c.c + c.d);
    const boost::math::hypergeometric_distribution<double> h(static_cast<unsigned>(c.a + c.c), r, total);
    // The cell x can't fall below what the second group is too small to take, nor exceed the first
    // group or the total with the attribute.
    const unsigned lo = static_cast<unsigned>(std::max(0L, c.a + c.c - (c.c + c.d)));
    const unsigned hi = static_cast<unsigned>(std::min(c.a + c.b, c.a + c.c));
    // The slack keeps tables that are exactly as probable as the observed one, such as its mirror
    // image, from dropping out through rounding.
    const double observed = boost::math::pdf(h, static_cast<unsigned>(c.a)) * (1 + 1e-7);
    double p = 0;
    for (unsigned x = lo; x <= hi; ++x) {
      const double px = boost::math::pdf(h, x);
      if (px <= observed) p += px;
    }
    p = std::min(p, 1.0);
    // The ratio is compared, not the difference, because p can be tiny and an absolute tolerance
    // would then accept nearly anything.
    EXPECT_NEAR(stats::FisherExactP(c.a, c.b, c.c, c.d) / p, 1, 1e-12) << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
}

TEST(SignificanceText, AnExactProbabilityBelowTheLastDecimalIsWrittenAsBelowIt) {
  auto s = statsSession(',');
  SignificanceArgs a = proportions(100, 0, 100, 100);  // p = 2 / C(200, 100), about 2.2e-59
  stats::SignificanceText(*s, a);
  EXPECT_GT(s->stats.ProportionTestValues.ExactProbability, 0);
  EXPECT_EQ(s->stats.FisherExactText, "p(nF) Fisher < 0,000000001");
  SignificanceArgs b = proportions(30, 0, 30, 15);  // a small p that nine decimals still show
  stats::SignificanceText(*s, b);
  const double p = s->stats.ProportionTestValues.ExactProbability;
  // Under half of the ninth decimal the text would take the "<" form, so the expectation below
  // holds only from here up.
  ASSERT_GE(p, 0.5e-9);
  EXPECT_EQ(s->stats.FisherExactText, "p(nF) Fisher = " + stats::roundedText(p, 9, ','));
}

TEST(SignificanceText, LargeTablesHaveAnExactProbabilityToo) {
  auto s = statsSession('.');
  SignificanceArgs a = proportions(100, 40, 71, 20);
  stats::SignificanceText(*s, a);
  // rfind with position 0 tests for a prefix, so the digits are left open.
  EXPECT_EQ(s->stats.FisherExactText.rfind("p(nF) Fisher = ", 0), 0u) << s->stats.FisherExactText;
  SignificanceArgs big = proportions(6000, 3000, 5000, 2600);
  stats::SignificanceText(*s, big);
  EXPECT_DOUBLE_EQ(s->stats.ProportionTestValues.ExactProbability, stats::FisherExactP(3000, 3000, 2600, 2400));
  // Twelve of ten would leave -2 records without the attribute, so there is no table to compute
  // and the text is a dash.
  SignificanceArgs odd = proportions(10, 12, 10, 3);  // more with the attribute than records
  stats::SignificanceText(*s, odd);
  EXPECT_EQ(s->stats.FisherExactText, " -  ");
}

TEST(SignificanceText, MeansWithTheirLevelAndVarianceTest) {
  auto s = statsSession(',');
  SignificanceArgs a = means(25, 10, 0.5, 30, 12, 0.6);
  stats::SignificanceText(*s, a);
  const services::StatState& st = s->stats;
  EXPECT_EQ(st.TestDf, 53);
  // There is no interpolation here, unlike in CriticalT: the next tabulated row above is used
  // whole.
  EXPECT_EQ(st.StudentDfRow, 51) << "53 degrees of freedom use the row of 100";
  EXPECT_DOUBLE_EQ(a.combinedError, std::sqrt(0.61));
  // t = 2 / 0.781 = 2.5607 passes 2.3642 for 0.02 but not 2.6259 for 0.01 in the same row.
  EXPECT_EQ(st.TTestLevel, 0.02);
  EXPECT_EQ(st.TTestValues[2], 2.3642);
  EXPECT_EQ(a.criticalT, 2.3642);
  const std::string tail = "   t = 2,5607   t(0,02) = 2,3642     dM = 2     m(2) = 0,781  f = 53";
  EXPECT_EQ(st.CompareResultP, "< 0,02");
  EXPECT_EQ(st.CompareResultText2, "< 0,02" + tail);
  EXPECT_EQ(st.CompareResultText, "0,02" + tail) << "no tab sets a prefix";
  EXPECT_DOUBLE_EQ(st.ProportionTestValues.SquaredError1, 0.25);
  EXPECT_DOUBLE_EQ(st.ProportionTestValues.SquaredError2, 0.36);
  // The variances 25 * 0.25 and 30 * 0.36 differ by 1.728 with 29 and 24 degrees of
  // freedom: below F(24, 24) = 1.9838.
  EXPECT_DOUBLE_EQ(st.ProportionTestValues.ErrorRatio, 10.8 / 6.25);
  // Two blanks mean that the variances were compared without a significant result; equal variances
  // give an empty text instead.
  EXPECT_EQ(st.VarianceTestLevel, "  ");
  EXPECT_EQ(st.VarianceTestText, "  ");
}

TEST(SignificanceText, VarianceRatioOfTheVariancesNotOfTheErrors) {
  auto s = statsSession(',');
  {
    // The squared errors 0.25 and 0.09 differ by 2.78, but the variances 2.5 and 3.6 only
    // by 1.44 (39 and 9 degrees of freedom), which is not significant.
    SignificanceArgs a = means(10, 5, 0.5, 40, 5.2, 0.3);
    stats::SignificanceText(*s, a);
    // A variance is the group size times the squared error, 10 * 0.25 and 40 * 0.09, and the
    // larger one is the numerator whichever group it comes from.
    EXPECT_DOUBLE_EQ(s->stats.ProportionTestValues.ErrorRatio, 3.6 / 2.5);
    EXPECT_EQ(s->stats.VarianceTestLevel, "  ");
  }
  {
    SignificanceArgs a = means(21, 5, 1, 21, 5, 2);
    stats::SignificanceText(*s, a);
    EXPECT_EQ(s->stats.VarianceTestLevel, "p(FD) < 0.01 ");
    EXPECT_EQ(s->stats.VarianceTestText, "p(FD) < 0.01     4  > 2,938 k1=20 k2=20");
  }
  {
    // 11 degrees of freedom take the column of 10, 250 the row of infinity.
    SignificanceArgs a = means(12, 5, 3, 251, 5, 0.1);
    // 12 * 9 = 108 and 251 * 0.01 = 2.51 give the ratio 43.0279. The text states the real degrees
    // of freedom, not those of the table cell used.
    stats::SignificanceText(*s, a);
    EXPECT_EQ(s->stats.VarianceTestText, "p(FD) < 0.01     43,0279  > 2,321 k1=11 k2=250");
  }
  {
    // Equal variances: both texts empty.
    SignificanceArgs a = means(20, 5, 0.4, 20, 6, 0.4);
    stats::SignificanceText(*s, a);
    EXPECT_EQ(s->stats.ProportionTestValues.ErrorRatio, 1);
    EXPECT_EQ(s->stats.VarianceTestLevel, "");
    EXPECT_EQ(s->stats.VarianceTestText, "");
  }
  {
    // A zero error ends before the variance test: its texts stay.
    s->stats.VarianceTestLevel = "kept";
    SignificanceArgs a = means(20, 5, 0, 20, 6, 0.4);
    stats::SignificanceText(*s, a);
    EXPECT_EQ(s->stats.VarianceTestLevel, "kept");
  }
}

TEST(SignificanceText, TabsShowLevelsAbove005OnlyOnRequest) {
  auto s = statsSession('.');
  // t = 1.8 with 38 degrees of freedom reaches p 0.1 only.
  const auto run = [&s] {
    SignificanceArgs a = means(20, 0, 0.5, 20, 0.9, 0);
    a.d = 1e-300;  // nearly no error in the second group
    stats::SignificanceText(*s, a);
    return a;
  };
  s->stats.StatTableTab = 3;
  s->stats.PLevelPrefix.clear();
  s->stats.CompareResultText2 = "before";
  SignificanceArgs a = run();
  EXPECT_EQ(s->stats.TTestLevel, 0.1);
  EXPECT_EQ(s->stats.TTestValues[2], s->statTables.StudentTable(38, 9).asNumber());
  EXPECT_EQ(a.criticalT, s->statTables.StudentTable(38, 9).asNumber());
  // The level is still found and stored in TTestLevel; just the display texts are held back.
  // CompareResultText is emptied while CompareResultText2 keeps its old content.
  EXPECT_EQ(s->stats.CompareResultP, "");
  EXPECT_EQ(s->stats.CompareResultText, "");
  EXPECT_EQ(s->stats.CompareResultText2, "before");
  EXPECT_EQ(s->stats.PLevelPrefix, "");

  s->windowOptions.ShowAllPLevels = 1;
  run();
  EXPECT_EQ(s->stats.CompareResultP, "< 0.1");
  EXPECT_EQ(s->stats.CompareResultText.rfind("< 0.1   t = 1.8   t(0.1) = ", 0), 0u) << s->stats.CompareResultText;

  // ShowAllPLevels is still set from the step above, so this tab evidently does not go by it.
  s->stats.StatTableTab = 4;
  run();
  EXPECT_EQ(s->stats.CompareResultText, "") << "the two-selections tab asks for \"все данные\"";
  s->windowOptions.ShowAllData = 1;
  run();
  // On this tab the text starts with its own "p" prefix, while CompareResultText2 begins with the
  // level in both cases.
  EXPECT_EQ(s->stats.CompareResultText.rfind("   p < 0.1   t = 1.8", 0), 0u) << s->stats.CompareResultText;
  EXPECT_EQ(s->stats.CompareResultText2.rfind("< 0.1   t = 1.8", 0), 0u);

  // No level at all: no critical t.
  SignificanceArgs none = means(20, 1, 0.5, 20, 1, 0.5);
  // An old critical value shows that the call clears it when t reaches no level.
  none.criticalT = 3;
  stats::SignificanceText(*s, none);
  EXPECT_FALSE(none.criticalT.has_value());
  EXPECT_EQ(s->stats.CompareResultText, "");
}

TEST(SignificanceText, AnotherModeOnlySetsTheDegreesOfFreedom) {
  auto s = statsSession();
  s->stats.CompareResultText = "before";
  SignificanceArgs a = means(10, 1, 1, 12, 5, 1);
  a.mode = 2;
  stats::SignificanceText(*s, a);
  // 10 + 12 - 2 = 20 is set before the mode is looked at, and nothing after it applies to this
  // mode.
  EXPECT_EQ(s->stats.TestDf, 20);
  EXPECT_EQ(s->stats.CompareResultText, "before");
}

}  // namespace
