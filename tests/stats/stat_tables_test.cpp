/*
 * Checks the Student, Fisher and median rank tables against published rows and against quantiles
 * computed with Boost.Math. The tests share one set of tables, built on first use, and the rebuild
 * test makes a second set to compare with it. In the Student and Fisher tables, row 0 and column 0
 * hold the headings that the other cells are looked up by; the short Fisher table has them in row
 * 1 and column 1. A few cells follow the published tables and not the exact rounding, and these
 * are written out as exceptions.
 */
#include "services/stat_state.h"
#include "stats/stat_tables.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <sstream>
#include <vector>

#include "stats/stat_table_generator.h"

namespace {

namespace bm = boost::math;
using services::StatTables;

// The static is filled on the first call and constant from then on, so no test can disturb the
// tables for another.
const StatTables& tables() {
  static const StatTables t = [] {
    StatTables built;
    stats::BuildStatisticalTables(built);
    return built;
  }();
  return t;
}

std::vector<double> numbers(const char* text) {
  std::vector<double> out;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');) out.push_back(std::stod(item));
  return out;
}

// Ties go to the even digit under the default rounding mode, as nearbyint does it.
double round(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(v * scale) / scale;
}

TEST(StatTables, CellsTheAnalysesRelyOn) {
  const StatTables& t = tables();
  EXPECT_EQ(t.StudentTable(1, 10).asNumber(), 12.70620474);
  EXPECT_EQ(t.StudentTable(10, 10).asNumber(), 2.228138852);
  EXPECT_EQ(t.StudentTable(0, 10).asNumber(), 0.05);
  // Column 0 holds the degrees of freedom; the row of 10000 serves as infinity, which is why its
  // 0.05 value is 1.96.
  EXPECT_EQ(t.StudentTable(53, 0).asNumber(), 10000);
  EXPECT_EQ(t.StudentTable(53, 10).asNumber(), 1.96);
  EXPECT_EQ(t.StudentTable(1, 5).asNumber(), 1);
  EXPECT_EQ(t.StudentTable(0, 0).asNumber(), 0);
  // An empty cell also reads as 0, as row 54 shows below, so isEmpty is what tells a stored 0 from
  // no value.
  EXPECT_FALSE(t.StudentTable(0, 0).isEmpty());
  EXPECT_TRUE(t.StudentTable(54, 1).isEmpty());
  EXPECT_TRUE(t.StudentTable(1, 16).isEmpty());
  EXPECT_EQ(t.StudentTable(54, 1).asNumber(), 0);
  // The array is larger than its 53 rows and 15 levels, and the cells beyond them stay empty.
  EXPECT_EQ(t.StudentTable.upper1(), 100);
  EXPECT_EQ(t.StudentTable.upper2(), 17);

  // The order is row for k2, column for k1, then level: 0 for 0.05 and 1 for 0.01.
  EXPECT_EQ(t.FisherTable(0, 11, 0).asNumber(), 12);
  EXPECT_EQ(t.FisherTable(31, 0, 1).asNumber(), 40);
  EXPECT_EQ(t.FisherTable(34, 1, 0).asNumber(), 3.8415);
  EXPECT_EQ(t.FisherTable(1, 19, 0).asNumber(), 254.3144);
  EXPECT_EQ(t.FisherTable(34, 19, 0).asNumber(), 1.12);
  EXPECT_EQ(t.FisherTable(34, 19, 1).asNumber(), 1.3);
  EXPECT_TRUE(t.FisherTable(5, 5, 2).isEmpty());
  for (int L : {0, 1}) {
    // In the headings 200 stands for infinity.
    EXPECT_EQ(t.FisherTable(0, 19, L).asNumber(), 200);
    EXPECT_EQ(t.FisherTable(34, 0, L).asNumber(), 200);
  }

  EXPECT_EQ(t.ShortFisherTable(1, 8).asNumber(), 12);
  // This table has its own marks for infinity, 2000 for k1 and 240 for k2.
  EXPECT_EQ(t.ShortFisherTable(1, 10).asNumber(), 2000);
  EXPECT_EQ(t.ShortFisherTable(30, 1).asNumber(), 240);
  EXPECT_EQ(t.ShortFisherTable(30, 10).asNumber(), 1.0);
  EXPECT_EQ(t.ShortFisherTable(1, 1).asNumber(), 0);
  EXPECT_FALSE(t.ShortFisherTable(1, 1).isEmpty());
  EXPECT_TRUE(t.ShortFisherTable(0, 5).isEmpty());
  EXPECT_TRUE(t.ShortFisherTable(5, 0).isEmpty());
}

TEST(StatTables, TellingRowsAsPublished) {
  const StatTables& t = tables();
  const struct {
    int row;
    const char* values;
  } student[] = {
      {1,
       "0.1584,0.3249,0.5095,0.7265,1,1.3764,1.9626,3.0777,6.313751515,12.70620474,31.8205,"
       "63.65674116,127.32,318.31,636.62"},
      {10,
       "0.1289,0.2602,0.3966,0.5415,0.6998,0.8791,1.0931,1.3722,1.812461123,2.228138852,2.7638,"
       "3.169272667,3.5814,4.1437,4.5869"},
      {50,
       "0.1263,0.2547,0.3875,0.5278,0.6794,0.8489,1.0473,1.2987,1.6759,2.0086,2.4033,2.6778,"
       "2.937,3.2614,3.496"},
      {51,
       "0.126,0.254,0.3864,0.5261,0.677,0.8452,1.0418,1.2901,1.6602,1.984,2.3642,2.6259,2.8707,"
       "3.1737,3.3905"},
      {53,
       "0.1257,0.2534,0.3853,0.5244,0.6745,0.8416,1.0364,1.2816,1.6449,1.96,2.3263,2.5758,2.807,"
       "3.0902,3.2905"},
  };
  for (const auto& r : student) {
    const auto v = numbers(r.values);
    // The strings leave out the heading, so column 1 is item 0.
    for (int c = 1; c <= 15; ++c) EXPECT_EQ(t.StudentTable(r.row, c).asNumber(), v[c - 1]) << r.row << "," << c;
  }
  const struct {
    int level, row;
    const char* values;
  } fisher[] = {
      {0, 1,
       "161.4476,199.5,215.7073,224.5832,230.1619,233.986,236.7684,238.8827,240.5433,241.8817,"
       "243.906,245.9499,248.0131,249.0518,250.0951,251.1432,252.1957,253.2529,254.3144"},
      {0, 10,
       "4.9646,4.1028,3.7083,3.478,3.3258,3.2172,3.1355,3.0717,3.0204,2.9782,2.913,2.845,2.774,"
       "2.7372,2.6996,2.6609,2.6211,2.5801,2.5379"},
      {0, 34,
       "3.8415,2.9957,2.6049,2.3719,2.2141,2.0986,2.0096,1.9384,1.8799,1.8307,1.7522,1.6664,"
       "1.5705,1.5173,1.4591,1.394,1.318,1.2214,1.12"},
      {1, 1,
       "4052.181,4999.5,5403.352,5624.583,5763.65,5858.986,5928.356,5981.07,6022.473,6055.847,"
       "6106.321,6157.285,6208.73,6234.631,6260.649,6286.782,6313.03,6339.391,6365.864"},
      {1, 34,
       "6.635,4.605,3.782,3.319,3.017,2.802,2.639,2.511,2.407,2.321,2.185,2.039,1.878,1.791,1.696,"
       "1.592,1.473,1.325,1.3"},
  };
  for (const auto& r : fisher) {
    const auto v = numbers(r.values);
    for (int c = 1; c <= 19; ++c)
      EXPECT_EQ(t.FisherTable(r.row, c, r.level).asNumber(), v[c - 1]) << r.level << "," << r.row << "," << c;
  }
  const auto k10 = numbers("5.0,4.1,3.7,3.5,3.3,3.2,2.9,2.7,2.5");
  const auto kInf = numbers("3.8,3.0,2.6,2.4,2.2,2.1,1.8,1.5,1.0");
  // Row 1 is the heading, so row 11 holds k2 = 10 and row 30 the 240 that stands for infinity.
  // Values start in column 2, hence c - 2.
  for (int c = 2; c <= 10; ++c) {
    EXPECT_EQ(t.ShortFisherTable(11, c).asNumber(), k10[c - 2]) << c;
    EXPECT_EQ(t.ShortFisherTable(30, c).asNumber(), kInf[c - 2]) << c;
  }
}

// Every cell against the exact quantile at the decimals its table carries. The published
// cells that differ from the exact rounding are the listed exceptions.
TEST(StatTables, EveryCellIsTheExactQuantileAtItsDecimals) {
  const StatTables& t = tables();
  for (int c = 1; c <= 15; ++c) EXPECT_EQ(t.StudentTable(0, c).asNumber(), stats::kStudentLevels[c - 1]);
  for (int r = 1; r <= 53; ++r) {
    const int df = r <= 50 ? r : stats::kStudentHighDf[r - 51];
    EXPECT_EQ(t.StudentTable(r, 0).asNumber(), df);
    for (int c = 1; c <= 15; ++c) {
      const double p = stats::kStudentLevels[c - 1];
      // The levels are two-sided, so half of p lies in the upper tail. The complement asks for
      // that tail directly and avoids the rounding of 1 - p / 2.
      const double exact = df == 10000 ? bm::quantile(bm::complement(bm::normal(), p / 2))
                                       : bm::quantile(bm::complement(bm::students_t(df), p / 2));
      const double cell = t.StudentTable(r, c).asNumber();
      // Up to 30 degrees of freedom the columns for 0.1, 0.05 and 0.01 carry up to nine decimals.
      // They are checked within 1e-8, as their last digit need not be the exact rounding.
      const bool fine = df <= 30 && (c == 9 || c == 10 || c == 12);
      // The exceptions come first, because these cells would fail the four-decimal rule at the
      // end.
      if (r == 53 && c == 2) {
        EXPECT_EQ(cell, 0.2534);  // the published value; exactly 0.25335
      } else if (r == 1 && c >= 13) {
        EXPECT_EQ(cell, round(exact, 2)) << c;  // published with two decimals
      } else if (fine) {
        EXPECT_NEAR(cell, exact, 1e-8) << r << "," << c;
        EXPECT_EQ(cell, round(cell, 9)) << "at most nine decimals";
      } else {
        EXPECT_EQ(cell, round(exact, 4)) << r << "," << c;
      }
    }
  }

  const auto fisherExact = [](int k1, int k2, double p) {
    // With infinite k1 the F ratio becomes k2 over a chi-square variable, so its upper quantile
    // needs the lower one of chi-square. With infinite k2 it is chi-square over k1, and the upper
    // quantile applies.
    if (k1 == 200) return k2 / bm::quantile(bm::chi_squared(k2), p);
    if (k2 == 200) return bm::quantile(bm::complement(bm::chi_squared(k1), p)) / k1;
    return bm::quantile(bm::complement(bm::fisher_f(k1, k2), p));
  };
  for (int L : {0, 1}) {
    for (int c = 1; c <= 19; ++c) EXPECT_EQ(t.FisherTable(0, c, L).asNumber(), stats::kFisherK1[c - 1]);
    for (int r = 1; r <= 34; ++r) {
      EXPECT_EQ(t.FisherTable(r, 0, L).asNumber(), stats::kFisherK2[r - 1]);
      for (int c = 1; c <= 19; ++c) {
        if (r == 34 && c == 19) continue;  // the published corner, checked above
        const double exact = fisherExact(stats::kFisherK1[c - 1], stats::kFisherK2[r - 1], stats::kFisherLevels[L]);
        // The 0.05 table has four decimals, the 0.01 table three.
        EXPECT_EQ(t.FisherTable(r, c, L).asNumber(), round(exact, L == 0 ? 4 : 3)) << L << "," << r << "," << c;
      }
    }
  }

  for (int c = 2; c <= 10; ++c) EXPECT_EQ(t.ShortFisherTable(1, c).asNumber(), stats::kShortFisherK1[c - 2]);
  for (int r = 2; r <= 30; ++r) {
    const int k2 = stats::kShortFisherK2[r - 2];
    EXPECT_EQ(t.ShortFisherTable(r, 1).asNumber(), k2);
    for (int c = 2; c <= 10; ++c) {
      const int k1 = stats::kShortFisherK1[c - 2];
      // With both degrees of freedom infinite F is exactly 1, and none of the conditions below
      // applies to that corner. Otherwise the marks 2000 and 240 are translated to the 200 that
      // fisherExact takes for infinity.
      double exact = 1;
      if (k1 == 2000 && k2 != 240) exact = fisherExact(200, k2, 0.05);
      if (k2 == 240 && k1 != 2000) exact = fisherExact(k1, 200, 0.05);
      if (k1 != 2000 && k2 != 240) exact = fisherExact(k1, k2, 0.05);
      EXPECT_EQ(t.ShortFisherTable(r, c).asNumber(), round(exact, 1)) << r << "," << c;
    }
  }
}

// The built-in lists must match the generator's output character for character, so a change to
// either needs the same change in the other.
TEST(StatTables, BuiltInListsAreWhatTheGeneratorWrites) {
  EXPECT_EQ(stats::GenerateStudentTableList(), stats::kStudentTableList);
  EXPECT_EQ(stats::GenerateShortFisherTableList(), stats::kShortFisherTableList);
  EXPECT_EQ(stats::GenerateFisherTableList(0), stats::kFisherTableLists[0]);
  EXPECT_EQ(stats::GenerateFisherTableList(1), stats::kFisherTableLists[1]);
}

TEST(StatTables, ASecondBuildGivesTheSameTables) {
  StatTables again;
  stats::BuildStatisticalTables(again);
  // Building over filled tables must leave nothing doubled or shifted.
  stats::BuildStatisticalTables(again);
  const StatTables& t = tables();
  // The whole storage is compared, empty cells included, so a value written outside the used range
  // would show as well.
  for (std::size_t i = 0; i < t.StudentTable.items().size(); ++i)
    EXPECT_TRUE(t.StudentTable.items()[i].identical(again.StudentTable.items()[i]));
  for (std::size_t i = 0; i < t.FisherTable.items().size(); ++i)
    EXPECT_TRUE(t.FisherTable.items()[i].identical(again.FisherTable.items()[i]));
  EXPECT_EQ(again.MedianRankTable.items(), t.MedianRankTable.items());
}

// The ranks of the median's interval: the largest k whose interval (k, n + 1 - k) covers
// the median with at least 95% probability.
int exactMedianRank(int n) {
  // Stays 0 when even k = 1 covers too little: for n = 5 that is 1 - 2 / 32 = 0.9375, while n = 6
  // gives 1 - 2 / 64 = 0.969 and so rank 1. Coverage falls as k grows, so the last hit is the
  // largest rank.
  int best = 0;
  for (int k = 1; k <= n / 2; ++k)
    if (1 - 2 * bm::cdf(bm::binomial(n, 0.5), k - 1) >= 0.95) best = k;
  return best;
}

TEST(StatTables, MedianRanks) {
  const StatTables& t = tables();
  ASSERT_EQ(t.MedianRankTable.upper(), 100);
  ASSERT_EQ(t.MedianRankTableSmall.upper(), 50);
  // Rank 0 means that there is no interval for so few values.
  for (int n = 0; n <= 5; ++n) {
    EXPECT_EQ(t.MedianRankTable(n), 0) << n;
    EXPECT_EQ(t.MedianRankTableSmall(n), 0) << n;
  }
  // The published table, by runs of n.
  const struct {
    int from, to, rank;
  } runs[] = {{6, 7, 1},    {8, 8, 2},    {9, 11, 2},   {12, 14, 3},  {15, 16, 4},  {17, 19, 5},  {20, 22, 6},
              {23, 24, 7},  {25, 27, 8},  {28, 29, 9},  {30, 32, 10}, {33, 34, 11}, {35, 36, 12}, {37, 39, 13},
              {40, 41, 14}, {42, 43, 15}, {44, 46, 16}, {47, 48, 17}, {49, 50, 18}, {51, 53, 19}, {54, 55, 20},
              {56, 57, 21}, {58, 60, 22}, {61, 62, 23}, {63, 64, 24}, {65, 66, 25}, {67, 69, 26}, {70, 71, 27},
              {72, 73, 28}, {74, 76, 29}, {77, 78, 30}, {79, 80, 31}, {81, 82, 32}, {83, 85, 33}, {86, 87, 34},
              {88, 89, 35}, {90, 91, 36}, {92, 93, 37}, {94, 96, 38}, {97, 98, 39}, {99, 100, 40}};
  for (const auto& run : runs)
    for (int n = run.from; n <= run.to; ++n) {
      EXPECT_EQ(t.MedianRankTable(n), run.rank) << n;
      // The tables differ at n = 8 alone. Rank 2 covers 1 - 18 / 256 = 0.93 there, short of 95%,
      // so the small table has 1 while the other has 2.
      if (n <= 50) { EXPECT_EQ(t.MedianRankTableSmall(n), n == 8 ? 1 : run.rank) << n; }
    }
  for (int n = 6; n <= 100; ++n) {
    if (n <= 50) { EXPECT_EQ(t.MedianRankTableSmall(n), exactMedianRank(n)) << n; }
    // n = 8 is skipped because the 2 in this table is not the exact rank.
    if (n != 8) { EXPECT_EQ(t.MedianRankTable(n), exactMedianRank(n)) << n; }
  }
}

}  // namespace
