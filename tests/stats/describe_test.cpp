/*
 * Checks how a parameter's values are filtered, sorted and summarised for the current selection.
 * The filters read ValueTable, indexed by parameter and then record, and write record numbers to a
 * list whose element 0 is the count. DescribeParameter builds FilledList from SelectionList,
 * returns the counts and optional figures, and leaves the median, its two intervals and the t
 * results in the session's StatState. Since that state outlives a call, several tests plant old
 * values or run twice on one base to see what is replaced and what is kept.
 */
#include "services/stat_state.h"
#include "stats/describe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "stats_base.h"

namespace {

using model::Cell;
using stats_test::StatsBase;
using testing::ElementsAre;

TEST(FilterListByValue, KeepsTheRecordsWithAValueInOrder) {
  StatsBase b(6);
  b.base().ValueTable(1, 1) = Cell::number(0);  // a stored 0 is a value
  b.base().ValueTable(1, 3) = Cell::text("");   // an empty text is none
  b.base().ValueTable(1, 4) = Cell::text("x");
  b.base().ValueTable(1, 6) = Cell::number(-2);
  model::Vec<std::int32_t> in(6);
  // Element 0 is the number of entries, and the record numbers start at element 1. Record 5 is not
  // in the list and has no value either.
  in(0) = 5;
  const std::int32_t order[] = {6, 4, 3, 2, 1};
  for (int i = 0; i < 5; ++i) in(i + 1) = order[i];
  model::Vec<std::int32_t> out(6);
  stats::FilterListByValue(b.base(), 1, in, out);
  EXPECT_EQ(out(0), 3);
  EXPECT_THAT(std::vector<std::int32_t>(out.items().begin() + 1, out.items().begin() + 4), ElementsAre(6, 4, 1));
  EXPECT_EQ(in(1), 6) << "the input list is not changed";

  // The output still holds three records from the call above, so the 0 shows that the count is
  // rewritten.
  stats::FilterListByValue(b.base(), 99, in, out);
  EXPECT_EQ(out(0), 0) << "a parameter outside the base has no values";
}

TEST(FilterSelectionByValue, FlagsTheSelectedRecordsWithoutAValue) {
  StatsBase b(5);
  b.numbers(1, {1, 2});
  b.base().ValueTable(1, 5) = Cell::number(5);
  // Records 3 and 4 have no value. They are flagged with 1 and left out of the filled list, which
  // keeps 1, 2 and 5.
  stats::FilterSelectionByValue(b.base(), 1);
  EXPECT_THAT(b.filled(), ElementsAre(1, 2, 5));
  EXPECT_THAT(std::vector<std::int32_t>(b.base().SelectionFlags.items().begin() + 1,
                                        b.base().SelectionFlags.items().begin() + 6),
              ElementsAre(0, 0, 1, 1, 0));
  EXPECT_EQ(b.base().SelectionList(0), 5) << "the selection itself stays";
}

TEST(DescribeParameter, OneToFive) {
  StatsBase b(5);
  b.numbers(1, {4, 1, 5, 3, 2});
  const stats::ParameterDescription d = stats::DescribeParameter(*b.session, 1);
  const services::StatState& st = b.session->stats;
  EXPECT_EQ(d.nSelected, 5);
  EXPECT_EQ(d.nFilled, 5);
  EXPECT_EQ(d.mean, 3);
  // The squared deviations 1, 4, 4, 0 and 1 add up to 10, and the divisor is n - 1 = 4.
  EXPECT_DOUBLE_EQ(*d.variance, 2.5);
  EXPECT_NEAR(*d.sd, 1.5811388, 1e-7);
  EXPECT_NEAR(*d.se, 0.7071068, 1e-7);
  EXPECT_EQ(d.median, 3);
  EXPECT_EQ(st.Median.asNumber(), 3);
  EXPECT_EQ(st.TCritical, static_cast<float>(2.776445105));
  // TInterval is the half-width, critical t times standard error: 2.7764 * 0.7071 = 1.963, so the
  // interval runs from 3 - 1.963 to 3 + 1.963.
  EXPECT_NEAR(*d.mean - st.TInterval, 1.037, 5e-4);
  EXPECT_NEAR(*d.mean + st.TInterval, 4.963, 5e-4);
  // The t lookup has turned the size 5 into its degrees of freedom.
  EXPECT_EQ(st.TSampleSize, 4);
  EXPECT_EQ(st.MedianIntervalA, "") << "no interval below 6 values";
  EXPECT_EQ(st.MedianIntervalB, "");
  EXPECT_THAT(b.filled(), ElementsAre(2, 5, 4, 1, 3)) << "sorted by value";
}

TEST(DescribeParameter, SmallSamples) {
  {
    StatsBase b(3);
    b.numbers(1, {3, 1, 2});
    const auto d = stats::DescribeParameter(*b.session, 1);
    EXPECT_EQ(d.median, 2);
    EXPECT_EQ(d.mean, 2);
    EXPECT_EQ(d.variance, 1);
    EXPECT_EQ(d.sd, 1);
    EXPECT_DOUBLE_EQ(*d.se, 1 / std::sqrt(3.0));
    EXPECT_THAT(b.filled(), ElementsAre(2, 3, 1));
  }
  {
    StatsBase b(4);
    b.numbers(1, {1, 2, 3, 4});
    const auto d = stats::DescribeParameter(*b.session, 1);
    // An even count takes the mean of the two middle values, here 2 and 3.
    EXPECT_EQ(d.median, 2.5);
    EXPECT_EQ(b.session->stats.MedianIntervalA, "");
  }
  {
    // One value: the counts only.
    StatsBase b(4);
    b.numbers(1, {7});
    // Leftovers of an earlier parameter must not survive when there are too few values to compute
    // anything.
    b.session->stats.TCritical = 3;
    b.session->stats.MedianIntervalA = "old";
    const auto d = stats::DescribeParameter(*b.session, 1);
    EXPECT_EQ(d.nSelected, 4);
    EXPECT_EQ(d.nFilled, 1);
    EXPECT_FALSE(d.mean || d.variance || d.sd || d.se || d.median);
    EXPECT_EQ(b.session->stats.TCritical, 0);
    EXPECT_EQ(b.session->stats.MedianIntervalA, "");
    EXPECT_TRUE(b.session->stats.Median.isEmpty());
  }
}

// Gives 1 to n, so that a value equals its rank once sorted and an interval text can be read as a
// pair of ranks.
std::vector<double> upTo(int n) {
  std::vector<double> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 1.0);
  return v;
}

// An interval runs from rank k to rank n + 1 - k. For n = 8 the first interval has k = 2 and ends
// at 7, the second has k = 1 and ends at 8. The two ranks come from different sources, so they may
// differ by one, as they also do from 51 values on.
TEST(DescribeParameter, MedianIntervals) {
  const struct {
    int n;
    const char* a;
    const char* b;
  } cases[] = {
      {6, " 1...6", " 1...6"},       {8, " 2...7", " 1...8"},       {12, " 3...10", " 3...10"},
      {50, " 18...33", " 18...33"},  {51, " 19...33", " 18...34"},  // k2 from the approximation
      {100, " 40...61", " 39...62"}, {101, " 41...61", " 40...62"},
  };
  for (const auto& c : cases) {
    StatsBase b(c.n);
    auto values = upTo(c.n);
    // Record 1 gets the largest value, so the ranks come out right only if the values are sorted
    // first.
    std::reverse(values.begin(), values.end());
    b.numbers(1, values);
    stats::DescribeParameter(*b.session, 1);
    EXPECT_EQ(b.session->stats.MedianIntervalA, c.a) << c.n;
    EXPECT_EQ(b.session->stats.MedianIntervalB, c.b) << c.n;
  }
}

TEST(DescribeParameter, BothBoundsInTheDisplayForm) {
  StatsBase b(6);
  b.numbers(1, {12.5, 13, 13.5, 14, 14.25, 14.5});
  stats::DescribeParameter(*b.session, 1);
  // Six values have rank 1, so the bounds are the smallest and the largest value. The blank in
  // front is the place of the first bound's sign, which a minus takes over below; the second bound
  // has no such place.
  EXPECT_EQ(b.session->stats.MedianIntervalA, " 12,5...14,5");
  b.numbers(1, {-1.5, -0.5, 0.5, 1.5, 2.5, 3.5});
  stats::DescribeParameter(*b.session, 1);
  EXPECT_EQ(b.session->stats.MedianIntervalB, "-1,5...3,5");
  b.session->formats.decimalSeparator = '.';
  // The same data is described again, so the changed separator alone accounts for the new text.
  stats::DescribeParameter(*b.session, 1);
  EXPECT_EQ(b.session->stats.MedianIntervalB, "-1.5...3.5");
}

TEST(DescribeParameter, TiesKeepTheSelectionOrder) {
  StatsBase b(5);
  b.numbers(1, {2, 1, 2, 1, 1.5});
  stats::DescribeParameter(*b.session, 1);
  // Records 2 and 4 share the value 1 and records 1 and 3 the value 2; within each pair the
  // earlier selected record comes first.
  EXPECT_THAT(b.filled(), ElementsAre(2, 4, 5, 1, 3));
}

TEST(DescribeParameter, ALongListKeepsTheSelectionOrderOfTies) {
  // Few distinct values, negatives and both zeros, selected in a shuffled order: the
  // filled list is the selection stably sorted by value, however long it is.
  constexpr int n = 5000;
  StatsBase b(n);
  std::mt19937 rng(11);
  std::vector<double> values(n);
  // -0.0 and 0.0 compare equal, so they count as ties. A sort that told them apart by their sign
  // bit would break the expected order.
  const double kinds[] = {-1e300, -2.5, -0.0, 0.0, 1e-300, 3.25, 3.25, 7, 1e300};
  for (double& v : values) v = kinds[rng() % std::size(kinds)];
  b.numbers(1, values);
  std::vector<std::int32_t> order(n);
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), rng);
  // The values stay with their records and only the order of selection is shuffled, so ties must
  // follow SelectionList and not the record number.
  for (int i = 0; i < n; ++i) b.base().SelectionList(i + 1) = order[static_cast<std::size_t>(i)];
  stats::DescribeParameter(*b.session, 1);
  std::stable_sort(order.begin(), order.end(), [&values](std::int32_t x, std::int32_t y) {
    return values[static_cast<std::size_t>(x - 1)] < values[static_cast<std::size_t>(y - 1)];
  });
  EXPECT_EQ(b.filled(), order);
}

TEST(DescribeParameter, AHundredThousandValuesGetTheirMedianAndIntervals) {
  constexpr int n = 100000;
  StatsBase b(n);
  auto values = upTo(n);
  std::shuffle(values.begin(), values.end(), std::mt19937(7));
  b.numbers(1, values);
  const auto d = stats::DescribeParameter(*b.session, 1);
  EXPECT_EQ(d.nFilled, n);
  EXPECT_EQ(d.median, 50000.5);
  EXPECT_EQ(d.mean, 50000.5);
  // The ranks lie about 1.96 * sqrt(100000) / 2 = 310 from the middle: 50000 - 310 = 49690, and
  // 100001 - 49690 = 50311. The second interval is one rank wider at each end.
  EXPECT_EQ(b.session->stats.MedianIntervalA, " 49690...50311");
  EXPECT_EQ(b.session->stats.MedianIntervalB, " 49689...50312");
  EXPECT_EQ(b.session->stats.TCritical, 1.96f);
  const auto f = b.filled();
  EXPECT_TRUE(std::is_sorted(f.begin(), f.end(), [&values](int x, int y) { return values[x - 1] < values[y - 1]; }));
}

// A caller that shows no median from kLargeSample values on: below it everything is as the
// median of every sample gives it; from it on the values are not sorted, FilledList keeps
// the selection's order and the median and its intervals stay empty, while the mean and
// its spread are those of every sample.
TEST(DescribeParameter, ALargeSampleNeedNotBeSortedForItsMedian) {
  // The last size that is still sorted and the first that is not, so a shift of the boundary by
  // one shows.
  for (const int n : {stats::kLargeSample - 1, stats::kLargeSample}) {
    StatsBase b(n + 1);
    std::vector<double> values(static_cast<std::size_t>(n));
    // The stride scatters the values over the records, which makes a sorted list differ from the
    // selection's order. The large offset beside a small spread would reveal digits lost in the
    // variance.
    for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = 1e6 + (i * 7919 % n) / 8.0;
    b.numbers(1, values);
    // The extra record holds a text that is no number: it counts as selected but not as filled.
    b.base().ValueTable(1, n + 1) = Cell::text("нет");
    const auto every = stats::DescribeParameter(*b.session, 1);
    const std::vector<std::int32_t> sorted = b.filled();
    // This has to be a copy, because the next call overwrites the same state.
    const services::StatState kept = b.session->stats;
    const auto small = stats::DescribeParameter(*b.session, 1, {stats::MedianOf::SmallSample});
    const services::StatState& st = b.session->stats;
    EXPECT_EQ(small.nFilled, n);
    EXPECT_EQ(small.nSelected, n + 1);
    ASSERT_TRUE(small.mean && small.variance && small.sd && small.se);
    // The tolerance is relative, since adding the values in another order may change the last
    // digits.
    EXPECT_NEAR(*small.mean, *every.mean, 1e-12 * *every.mean) << n;
    EXPECT_NEAR(*small.variance, *every.variance, 1e-12 * *every.variance) << n;
    EXPECT_NEAR(*small.sd, *every.sd, 1e-12 * *every.sd) << n;
    EXPECT_EQ(st.TCritical, kept.TCritical) << n;
    if (n < stats::kLargeSample) {
      EXPECT_EQ(small.median, every.median);
      EXPECT_EQ(st.MedianIntervalA, kept.MedianIntervalA);
      EXPECT_EQ(st.MedianIntervalB, kept.MedianIntervalB);
      EXPECT_FALSE(st.MedianIntervalB.empty());
      EXPECT_EQ(b.filled(), sorted);
    } else {
      EXPECT_FALSE(small.median);
      EXPECT_TRUE(st.Median.isEmpty());
      EXPECT_EQ(st.MedianIntervalA, "");
      EXPECT_EQ(st.MedianIntervalB, "");
      std::vector<std::int32_t> inOrder(static_cast<std::size_t>(n));
      std::iota(inOrder.begin(), inOrder.end(), 1);
      EXPECT_EQ(b.filled(), inOrder);
    }
  }
}

TEST(DescribeParameter, TextParameterSumsItsLeadingNumbers) {
  StatsBase b(4);
  b.base().ValueTable(2, 1) = Cell::text("120 руб.");
  b.base().ValueTable(2, 2) = Cell::text("оплачено");
  b.base().ValueTable(2, 4) = Cell::text(" 30.5");
  b.base().ParamSumBuffer(2) = Cell::number(1);
  // The buffer starts at 1 and each call adds 120 + 0 + 30.5 = 150.5 to it. DescribeParameter does
  // not reset it, so whoever wants a fresh sum must clear it first.
  for (double expected : {151.5, 302.0}) {
    const auto d = stats::DescribeParameter(*b.session, 2);
    EXPECT_EQ(b.base().ParamSumBuffer(2).asNumber(), expected);
    EXPECT_EQ(d.nSelected, 4);
    // The text without a leading number adds nothing to the sum but still counts as filled; only
    // record 3 is empty.
    EXPECT_EQ(d.nFilled, 3);
    EXPECT_FALSE(d.mean || d.median);
    EXPECT_EQ(b.session->stats.TCritical, 0);
  }
  b.base().ValueTable(3, 1) = Cell::number(1);
  b.base().ValueTable(3, 2) = Cell::number(2);
  const auto q = stats::DescribeParameter(*b.session, 3);
  EXPECT_EQ(q.nFilled, 2);
  EXPECT_FALSE(q.mean) << "a quality parameter gives the counts only";
}

TEST(DescribeParameter, ATextThatIsNoNumberIsLeftOut) {
  StatsBase b(4);
  b.numbers(1, {1, 2, 3});
  b.base().ValueTable(1, 4) = Cell::text("нет");
  const auto d = stats::DescribeParameter(*b.session, 1);
  // In a numeric parameter such a text is dropped from the count and the list, unlike in a text
  // parameter, where it counts as filled.
  EXPECT_EQ(d.nFilled, 3);
  EXPECT_EQ(d.mean, 2);
  EXPECT_THAT(b.filled(), ElementsAre(1, 2, 3));
}

}  // namespace
