// The significance by n: the documented 100/50 against 100/35, N below 30, a typed "12,5",
// equal shares, both N = 1, n above N, and a t between the critical values of 0.3 and 0.2.

#include <gtest/gtest.h>

#include <cmath>

#include "model/session.h"
#include "services/stat_state.h"
#include "stat_tables/shares_by_n.h"
#include "stat_tables_fixture.h"

namespace shares_by_n_test {

using namespace stat_tables;
using stat_tables_test::TablesSession;

TEST(SharesByN, DocumentedCase) {
  TablesSession t;
  const SharesDisplay d = sharesSignificance(*t.s, {"100", "50", "100", "35"});
  EXPECT_EQ(d.P1, "50");
  EXPECT_EQ(d.M1, "5");
  EXPECT_EQ(d.P2, "35");
  EXPECT_EQ(d.M2, "4,76");
  EXPECT_EQ(d.level, "0,05");
  EXPECT_EQ(d.t, "2,17");
  EXPECT_EQ(t.s->stats.CompareRowCounter, 1);
  EXPECT_DOUBLE_EQ(t.s->stats.ComparisonTable(1, 1).asNumber(), 0.05);
  EXPECT_DOUBLE_EQ(t.s->stats.ComparisonTable(3, 1).asNumber(), 198);
  EXPECT_DOUBLE_EQ(t.s->stats.SharesN2, 100);
}

TEST(SharesByN, SmallGroupsTypedTextsAndNoResult) {
  TablesSession t;
  SharesDisplay d = sharesSignificance(*t.s, {"20", "10", "12,5", "3"});
  EXPECT_EQ(d.M1, "11,47");
  EXPECT_EQ(d.N2, "12");
  // Equal shares: no level.
  d = sharesSignificance(*t.s, {"40", "10", "40", "10"});
  EXPECT_EQ(d.level, "НЕТ");
  EXPECT_EQ(d.t, "");
  // Both N = 1, and n above N: nothing computed, nothing left of before.
  for (const SharesInput& in : {SharesInput{"1", "1", "1", "0"}, SharesInput{"10", "12", "10", "3"}}) {
    d = sharesSignificance(*t.s, in);
    EXPECT_EQ(d.P1, "");
    EXPECT_EQ(d.M1, "");
    EXPECT_EQ(d.level, "НЕТ");
    EXPECT_EQ(d.t, "");
    EXPECT_TRUE(t.s->stats.ComparisonTable(5, 1).isEmpty());
  }
  d = sharesSignificance(*t.s, {"abc", "5", "10", "3"});
  EXPECT_EQ(d.N1, "0");
  EXPECT_EQ(d.level, "НЕТ");
}

TEST(SharesByN, ReturnsTheSharesTheirErrorsAndTheDifference) {
  const auto share = [](double N, double n, double divisor) {
    const double P = 100 * n / N;
    return Share{P, std::sqrt(P * (100 - P) / divisor)};
  };
  const Share small = share(29, 10, 28), large = share(30, 10, 30);
  const struct {
    SharesInput in;
    SharesResult result;
  } cases[] = {
      // 15 points apart over an error of sqrt(25 + 22.75): t = 2.17, past 0.05 only.
      {{"100", "50", "100", "35"},
       {100, 50, 100, 35, Share{50, 5}, share(100, 35, 100), {198, 15 / std::sqrt(47.75), 0.05}}},
      // Below 30 cases the error divides by N - 1, from 30 on by N.
      {{"29", "10", "30", "10"},
       {29, 10, 30, 10, small, large, {57, (small.P - large.P) / std::hypot(small.M, large.M), std::nullopt}}},
      // n above N: no share, no t, but f as always.
      {{"10", "12", "10", "3"}, {10, 12, 10, 3, std::nullopt, share(10, 3, 9), {18, std::nullopt, std::nullopt}}},
  };
  for (const auto& c : cases) {
    TablesSession t;
    SharesResult r = sharesByN(*t.s, c.in);
    EXPECT_EQ(r.group1.has_value(), c.result.group1.has_value()) << c.in.N1;
    if (r.group1 && c.result.group1) {
      EXPECT_NEAR(r.group1->P, c.result.group1->P, 1e-12) << c.in.N1;
      EXPECT_NEAR(r.group1->M, c.result.group1->M, 1e-12) << c.in.N1;
    }
    ASSERT_TRUE(r.group2) << c.in.N1;
    EXPECT_NEAR(r.group2->P, c.result.group2->P, 1e-12) << c.in.N1;
    EXPECT_NEAR(r.group2->M, c.result.group2->M, 1e-12) << c.in.N1;
    if (r.difference.t && c.result.difference.t) {
      EXPECT_NEAR(*r.difference.t, *c.result.difference.t, 1e-12) << c.in.N1;
      r.difference.t = c.result.difference.t;
    }
    r.group1 = c.result.group1;
    r.group2 = c.result.group2;
    EXPECT_EQ(r, c.result) << c.in.N1;
  }
}

TEST(SharesByN, DostMTestsTheSharesOfTheCurrentRowAndWritesItsResult) {
  TablesSession t;
  services::StatState& st = t.s->stats;
  st.ComparisonTable.redim(12, 3);
  st.CompareRowCounter = 2;
  st.SharesN1 = st.SharesN2 = 100;
  const auto cell = [&](int field) -> model::Cell& { return st.ComparisonTable(field, 2); };
  cell(5) = model::Cell::number(50);
  cell(6) = model::Cell::number(5);
  cell(8) = model::Cell::number(35);
  cell(9) = model::Cell::number(std::sqrt(22.75));
  dostM(*t.s);
  EXPECT_EQ(cell(1).asNumber(), 0.05);
  EXPECT_NEAR(cell(2).asNumber(), 15 / std::sqrt(47.75), 1e-12);
  EXPECT_EQ(cell(3).asNumber(), 198);
  // A group without its error: f and no level, the t before left standing.
  cell(9) = model::Cell();
  dostM(*t.s);
  EXPECT_EQ(cell(1).asNumber(), -1);
  EXPECT_NEAR(cell(2).asNumber(), 15 / std::sqrt(47.75), 1e-12);
  EXPECT_EQ(cell(3).asNumber(), 198);
  EXPECT_TRUE(st.ComparisonTable(1, 1).isEmpty());  // other rows untouched
}

TEST(SharesByN, LevelQuarterUsesTheExactQuantile) {
  TablesSession t;
  EXPECT_NEAR(criticalT025(53), 1.1503, 1e-4);
  EXPECT_NEAR(criticalT025(10), 1.2213, 1e-4);
  // t = 1.2034 at df 998: above t(0.25) = 1.151 and below t(0.2) = 1.282.
  const SharesDisplay d = sharesSignificance(*t.s, {"500", "250", "500", "231"});
  EXPECT_EQ(d.t, "1,2");
  EXPECT_EQ(d.level, "0,25");
}

}  // namespace shares_by_n_test
