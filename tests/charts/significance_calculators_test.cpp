// The 2 x 2 calculator: the control test against independent values, an N typed over an n0,
// the counts of the last comparison when boxes are empty, Fisher's p on typed boxes and for
// N = 171, the refusals, the shares 0 and 1, Clear; and the by-n calculation both
// calculators run (the documented examples, groups of 1, f below 1, texts read as leading
// numbers, a row of the comparison table).

#include <gtest/gtest.h>

#include "charts/significance_calculators.h"
#include "services/stat_state.h"
#include "stat_charts_fixture.h"
#include "stat_tables/shares_by_n.h"

namespace significance_calculators_test {

using charts::ShareBoxes;
using stat_charts_test::ChartsSession;

struct ShareCalculator : ::testing::Test {
  ChartsSession t;
  ShareBoxes boxes;
  model::Session& s() { return *t.s; }
  services::ProportionTestValues& shared() { return s().stats.ProportionTestValues; }
  void typed(const std::string& N1, const std::string& a, const std::string& b, const std::string& N2,
             const std::string& c, const std::string& d) {
    boxes.T_N1D = N1;
    boxes.T_n11D = a;
    boxes.T_n12D = b;
    boxes.T_N2D = N2;
    boxes.T_n21D = c;
    boxes.T_n22D = d;
  }
};

TEST_F(ShareCalculator, TheControlTestGivesThePublishedNumbers) {
  s().stats.PLevelPrefix = "   p < ";
  charts::ControlTest(s(), boxes);
  EXPECT_EQ(boxes.T_N1D, "10");
  EXPECT_EQ(boxes.T_N2D, "14");
  EXPECT_EQ(boxes.T_P1, "0,9");
  EXPECT_EQ(boxes.T_P2, "0,2143");
  EXPECT_EQ(boxes.T_P1D, "0,01");
  EXPECT_EQ(boxes.T_P2D, "0,0129513");
  EXPECT_EQ(boxes.TSd_12, "0,1515");
  EXPECT_EQ(boxes.T_t, "4,5263");
  // The level is found at once, in the column of 0.001; the text leaves the engine's prefix out.
  EXPECT_EQ(boxes.T_p, " p < 0,001   t = 4,5263   t(0,001) = 3,7921     dM = 0,6857     m(2) = 0,1515  f = 22");
  EXPECT_EQ(s().stats.TestDf, 22);
  EXPECT_EQ(s().stats.StudentDfRow, 22);
  EXPECT_DOUBLE_EQ(s().stats.TTestLevel, 0.001);
  // Fisher's two-sided exact p (the probability of the table alone is 0.0013).
  EXPECT_EQ(boxes.T_pFish, "0,0028");
  EXPECT_NEAR(shared().ExactProbability, 0.0027595, 1e-7);
  EXPECT_EQ(boxes.T_pXi, "10,9714");
  EXPECT_EQ(boxes.T_pXi2, "10,9714");
  EXPECT_EQ(boxes.T_pXi1, " p(xi2) < 0.001");
  EXPECT_EQ(boxes.T_pXi22, " p(xi2) < 0.001");
  EXPECT_NEAR(s().stats.ChiSquareValue, 10.9714, 1e-4);
  // The counts are now the shared ones.
  EXPECT_DOUBLE_EQ(shared().GroupSize2, 14);
  EXPECT_DOUBLE_EQ(shared().Without2, 11);
}

TEST_F(ShareCalculator, ATypedNWinsOverATypedN0) {
  typed("10", "7", "4", "", "5", "5");
  charts::ShareTest(s(), boxes);
  EXPECT_EQ(boxes.T_n11D, "6");
  EXPECT_EQ(boxes.T_N2D, "10");
  EXPECT_EQ(boxes.T_P1, "0,4");
  EXPECT_DOUBLE_EQ(shared().Without1, 6);
}

TEST_F(ShareCalculator, EmptyBoxesTakeTheCountsOfTheLastComparison) {
  shared().GroupSize1 = 20;
  shared().Without1 = 12;
  shared().With1 = 8;
  shared().GroupSize2 = 10;
  shared().Without2 = 3;
  shared().With2 = 7;
  // One row without N and n0: that row's N and n0 are the shared ones, and shown.
  typed("", "", "8", "10", "", "5");
  charts::ShareTest(s(), boxes);
  EXPECT_EQ(boxes.T_N1D, "20");
  EXPECT_EQ(boxes.T_n11D, "12");
  EXPECT_EQ(boxes.T_P1, "0,4");
  EXPECT_EQ(boxes.T_n21D, "5");
  // Every count box empty: the shared table (20: 12 + 8, 10: 5 + 5 now).
  ShareBoxes empty;
  charts::FisherTest(s(), empty);
  EXPECT_EQ(empty.T_N1D, "20");
  EXPECT_EQ(empty.T_n22D, "5");
  EXPECT_EQ(empty.T_pFish, "0,7055");
}

TEST_F(ShareCalculator, FisherWorksOnTheTypedBoxesOfAnySize) {
  shared().With1 = 50;
  typed("", "3", "1", "", "1", "3");
  charts::FisherTest(s(), boxes);
  EXPECT_EQ(boxes.T_pFish, "0,4857");
  // 171 records: no factorial limit any more.
  typed("85", "", "5", "86", "", "16");
  charts::FisherTest(s(), boxes);
  EXPECT_EQ(boxes.T_pFish, "0,0181");
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(ShareCalculator, ImpossibleCountsAreRefused) {
  charts::ControlTest(s(), boxes);
  const double t0 = shared().ShareT;
  const std::string text = s().stats.CompareResultText;
  struct Case {
    const char* what;
    std::vector<std::string> counts;  // N1, a, b, N2, c, d
  };
  const Case cases[] = {
      {"a group of one", {"1", "", "1", "10", "", "5"}},
      {"a negative count", {"10", "", "-1", "10", "", "5"}},
      {"n1 above N", {"5", "", "7", "10", "", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.dialogs.shown.clear();
    typed(c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4], c.counts[5]);
    boxes.T_t = "old";
    charts::ShareTest(s(), boxes);
    ASSERT_EQ(t.dialogs.texts(), std::vector<std::string>{std::string(charts::kShareCountsRefusal)});
    EXPECT_EQ(boxes.T_t, "");
    EXPECT_EQ(boxes.T_p, "");
    EXPECT_EQ(boxes.T_P1, "");
    EXPECT_DOUBLE_EQ(shared().ShareT, t0);
    EXPECT_EQ(s().stats.CompareResultText, text);
  }
  // Fisher's test takes a group of one, not a negative count.
  t.dialogs.shown.clear();
  typed("1", "", "1", "10", "", "5");
  charts::FisherTest(s(), boxes);
  EXPECT_TRUE(t.dialogs.shown.empty());
  typed("10", "", "-1", "10", "", "5");
  charts::FisherTest(s(), boxes);
  EXPECT_EQ(boxes.T_pFish, "");
  EXPECT_EQ(t.dialogs.shown.size(), 1u);
}

TEST_F(ShareCalculator, SharesOfZeroAndOneGiveNoT) {
  typed("5", "", "0", "6", "", "6");
  charts::ShareTest(s(), boxes);
  EXPECT_EQ(boxes.TSd_12, "0");
  EXPECT_EQ(boxes.T_t, "");
  EXPECT_EQ(boxes.T_p, "");
  // The pooled chi-square has nothing to say; the one from the margins computes (11 / 5.45).
  boxes.T_pXi2 = "kept";
  charts::ChiSquareFromPooledShare(s(), boxes);
  EXPECT_EQ(boxes.T_pXi2, "kept");
  charts::ChiSquareFromMargins(s(), boxes);
  EXPECT_EQ(boxes.T_pXi, "11");
  // A row or column with no records: neither chi-square shows a value.
  typed("0", "", "0", "6", "", "3");
  charts::ChiSquareFromMargins(s(), boxes);
  charts::ChiSquareFromPooledShare(s(), boxes);
  EXPECT_EQ(boxes.T_pXi, "");
  EXPECT_EQ(boxes.T_pXi2, "");
}

TEST_F(ShareCalculator, ClearLeavesFisherAndChiSquare) {
  charts::ControlTest(s(), boxes);
  charts::ClearShareBoxes(boxes);
  EXPECT_EQ(boxes.T_n12D, "");
  EXPECT_EQ(boxes.T_p, "");
  EXPECT_EQ(boxes.T_pFish, "0,0028");
  EXPECT_EQ(boxes.T_pXi22, " p(xi2) < 0.001");
}

TEST(BoxNumbers, AreTheLeadingNumberWithAPoint) {
  EXPECT_DOUBLE_EQ(charts::boxNumber(" 12.5 кг"), 12.5);
  EXPECT_DOUBLE_EQ(charts::boxNumber("12,5"), 12);
  EXPECT_DOUBLE_EQ(charts::boxNumber("1 0"), 10);
  EXPECT_DOUBLE_EQ(charts::boxNumber("нет"), 0);
}

// ---- the calculation by n ----

struct SharesByNCalculator : ::testing::Test {
  ChartsSession t;
  model::Session& s() { return *t.s; }
  double field(int f) { return s().stats.ComparisonTable(f, 1).asNumber(); }
};

TEST_F(SharesByNCalculator, TheDocumentedGroups) {
  stat_tables::SharesDisplay d = stat_tables::sharesSignificance(s(), {"40", "10", "50", "25"});
  EXPECT_EQ(d.P1, "25");
  EXPECT_EQ(d.M1, "6,84");
  EXPECT_EQ(d.P2, "50");
  EXPECT_EQ(d.M2, "7,07");
  EXPECT_EQ(d.t, "2,54");
  EXPECT_DOUBLE_EQ(field(3), 88);
  // df 88 reads the row of 100: t(0.02) = 2.364 < 2.54 < t(0.01) = 2.626.
  EXPECT_EQ(d.level, "0,02");
  d = stat_tables::sharesSignificance(s(), {"20", "5", "20", "5"});
  EXPECT_EQ(d.M1, "9,93");
  EXPECT_EQ(d.level, "НЕТ");
  EXPECT_DOUBLE_EQ(field(1), -1);
  // The level search is the calculator's own: the shared level stays.
  EXPECT_FLOAT_EQ(s().stats.StudentLevel, 0.05f);
}

TEST_F(SharesByNCalculator, GroupsTooSmallGiveNoLevel) {
  for (const stat_tables::SharesInput& in :
       {stat_tables::SharesInput{"1", "1", "40", "10"}, stat_tables::SharesInput{"1", "0", "1", "1"}}) {
    stat_tables::sharesSignificance(s(), {"40", "10", "50", "25"});
    const stat_tables::SharesDisplay d = stat_tables::sharesSignificance(s(), in);
    EXPECT_EQ(d.P1, "");
    EXPECT_EQ(d.M1, "");
    EXPECT_EQ(d.level, "НЕТ");
    EXPECT_EQ(d.t, "");
    EXPECT_DOUBLE_EQ(field(1), -1);
    EXPECT_TRUE(s().stats.ComparisonTable(5, 1).isEmpty());
  }
}

TEST_F(SharesByNCalculator, TextsAreReadAsTheirLeadingNumbers) {
  const stat_tables::SharesDisplay d = stat_tables::sharesSignificance(s(), {"40 чел.", "10,7", "abc", "25"});
  EXPECT_EQ(d.N1, "40");
  EXPECT_EQ(d.n1, "10");
  EXPECT_EQ(d.N2, "0");
  EXPECT_EQ(d.level, "НЕТ");
}

TEST_F(SharesByNCalculator, TheRowTestWorksOnTheCurrentRowOfTheTable) {
  services::StatState& st = s().stats;
  st.ComparisonTable.redim(12, 3);
  st.CompareRowCounter = 3;
  st.SharesN1 = 100;
  st.SharesN2 = 100;
  const double values[] = {0, 0, 0, 0, 0, 50, 5, 0, 35, 4.7697};
  for (int f = 5; f <= 9; ++f)
    if (f != 7) st.ComparisonTable(f, 3) = model::Cell::number(values[f]);
  stat_tables::dostM(s());
  EXPECT_DOUBLE_EQ(st.ComparisonTable(1, 3).asNumber(), 0.05);
  EXPECT_NEAR(st.ComparisonTable(2, 3).asNumber(), 2.1707, 1e-4);
  EXPECT_DOUBLE_EQ(st.ComparisonTable(3, 3).asNumber(), 198);
}

}  // namespace significance_calculators_test
