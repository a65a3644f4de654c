// The significance by n: the documented 100/50 against 100/35, N below 30, a typed "12,5",
// equal shares, both N = 1, n above N, and a t between the critical values of 0.3 and 0.2.

#include <gtest/gtest.h>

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
