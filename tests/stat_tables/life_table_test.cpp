// The life table: which interval a time belongs to, the counts and truncated probabilities,
// the rows of the interval survival and its error, both wordings, the decimals, the interval
// box and its refusals, the bound on the number of intervals and the records it reads.

#include <gtest/gtest.h>

#include "model/base.h"
#include "stat_tables/life_table.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"

namespace life_table_test {

using namespace stat_tables;
using model::ParamType::Number;
using model::ParamType::Quality;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

// Parameter 1 the time, 2 the status.
struct LifeTable : TablesSession {
  // The builder resizes this grid; it starts as a single cell.
  FakeGrid grid{1, 1};
  // The two lists run in parallel, element i holding the time and the status of record i + 1. The
  // third parameter is a quality one, which gives the tests something the builder has to refuse.
  void times(const std::vector<double>& t, const std::vector<double>& status, int interval = 12) {
    base(static_cast<int>(t.size()), {Number, Number, Quality});
    numbers(1, t);
    numbers(2, status);
    s->windowOptions.SurvivalInterval = static_cast<std::int16_t>(interval);
    s->windowOptions.StatDecimals = 3;
    s->windowOptions.SurvivalMedicalOn = 1;
  }
  LifeTableOutcome build(int T = 1, int S = 2) { return buildLifeTable(*s, grid, T, S); }
  std::string at(int r, int c) const { return grid.textMatrix(r, c); }
  std::vector<std::string> column(int c) const {
    std::vector<std::string> out;
    for (int r = 0; r < grid.rows(); ++r) out.push_back(at(r, c));
    return out;
  }
};

TEST(LifeTable, TimesFallIntoTheirIntervalsAndTheLastPartialIntervalIsCounted) {
  LifeTable t;
  // An event on the first upper bound, a time 0, a withdrawal past the last whole interval,
  // a status 2 inside the first interval, an event in the second.
  t.times({12, 0, 30, 5, 20}, {1, 1, 0, 2, 1});
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  ASSERT_EQ(t.grid.rows(), 16);
  ASSERT_EQ(t.grid.cols(), 5);  // three intervals and the empty last column
  EXPECT_EQ(t.at(0, 0), "период наблюдения");
  using Col = std::vector<std::string>;
  // Of the 4 at the start one has its event, so q = 1 / 4 and P = 0,75. The record with status 2
  // counts neither as event nor as withdrawal, yet it is gone from the next interval, which starts
  // with 2.
  EXPECT_EQ(t.column(1),
            (Col{" 0 - 12", "1", "0", "0", "0", "", "4", "4", "", "0,25", "", "0,75", "0,75", "75", "", ""}));
  // Row 2 carries the events of the earlier intervals, here 1. The survival up to this point is
  // the product 0,75 * 0,5 = 0,375.
  EXPECT_EQ(t.column(2),
            (Col{" 12 - 24", "1", "1", "0", "0", "", "2", "2", "", "0,5", "", "0,5", "0,375", "37,5", "", ""}));
  // The withdrawal at 30 counts as half a record at risk: 1 - 1 / 2 = 0,5. With no event P is 1,
  // so the survival stays at 0,375.
  EXPECT_EQ(t.column(3),
            (Col{" 24 - 36", "0", "2", "1", "0", "", "1", "0,5", "", "0", "", "1", "0,375", "37,5", "", ""}));
  EXPECT_EQ(t.column(4), Col(16, ""));
  EXPECT_EQ(t.grid.colWidth(0), kLifeTableHeaderWidth);
  EXPECT_EQ(t.grid.colWidth(3), kLifeTableIntervalWidth);
  EXPECT_EQ(t.grid.fixedAlignment(2), services::GridAlign::CenterCenter);
}

TEST(LifeTable, TruncationsAreMadeOnWholeThousandths) {
  LifeTable t;
  // Interval 1: d = 2 of n' = 3, q = 0,666 and P = 0,334, never 0,333.
  t.times({1, 1, 10}, {1, 1, 1}, 5);
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  // Only q is truncated, from 0,6667 to 0,666; P is then 1 - 0,666 = 0,334 and the percentage 33,4
  // follows from that, so the two probabilities still add up to 1.
  EXPECT_EQ(t.at(9, 1), "0,666");
  EXPECT_EQ(t.at(11, 1), "0,334");
  EXPECT_EQ(t.at(12, 1), "0,334");
  EXPECT_EQ(t.at(13, 1), "33,4");
  // Interval 2: the one record left has its event: q = 1, P = 0.
  EXPECT_EQ(t.at(12, 2), "0");
}

TEST(LifeTable, NegativeTimesAndAnEmptySelectionGiveNoInterval) {
  LifeTable t;
  t.times({-3, -1}, {1, 0});
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  // The two columns are the headings and the empty last one, which is there even without an
  // interval.
  EXPECT_EQ(t.grid.cols(), 2);
  EXPECT_EQ(t.at(0, 1), "");
  // The times 7 and 8 would fill an interval if they were read. An empty list therefore means no
  // records here; the builder does not fall back on the whole base.
  t.s->base.SelectionList(0) = 0;
  t.numbers(1, {7, 8});
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  EXPECT_EQ(t.grid.cols(), 2);
  EXPECT_EQ(t.at(6, 0), "жили в начале этапа");
}

TEST(LifeTable, TheIntervalSurvivalAndItsErrorNeedTwentyAtRiskAndMoreThanFiveEachWay) {
  struct Case {
    int events, survivors;
    bool shown;
  };
  // The four cases are one that meets the conditions, one with just 5 events, one with just 5
  // survivors, and one with 6 + 13 = 19 at risk.
  for (const Case c : {Case{6, 14, true}, Case{5, 15, false}, Case{15, 5, false}, Case{6, 13, false}}) {
    LifeTable t;
    std::vector<double> times, status;
    for (int i = 0; i < c.events; ++i) times.push_back(5), status.push_back(1);
    // The survivors have their event in the second interval, so they are all at risk in the first
    // and none withdraws from it.
    for (int i = 0; i < c.survivors; ++i) times.push_back(15), status.push_back(1);
    t.times(times, status, 10);
    ASSERT_EQ(t.build(), LifeTableOutcome::Built);
    const int n = c.events + c.survivors;
    EXPECT_EQ(t.at(6, 1), std::to_string(n));
    EXPECT_EQ(!t.at(14, 1).empty(), c.shown) << c.events << " " << c.survivors;
    EXPECT_EQ(!t.at(15, 1).empty(), c.shown);
    if (c.events == 6 && c.survivors == 14) {
      // The interval survival is 14 / 20 = 70 percent, and its error is the square root of 105.
      EXPECT_EQ(t.at(14, 1), "70");
      EXPECT_EQ(t.at(15, 1), "10,247");  // sqrt(30 * 70 / 20)
    }
  }
}

TEST(LifeTable, TheWordingsDifferInTheirOwnRowsAndTheDecimalsOnlyInTheRoundedRows) {
  LifeTable t;
  t.times({1, 2, 3, 13, 14, 30}, {1, 0, 1, 1, 0, 1}, 12);
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  // The copy is needed because the second build writes into the same grid.
  const FakeGrid medical = t.grid;
  t.s->windowOptions.SurvivalMedicalOn = 0;
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  EXPECT_EQ(t.at(1, 0), "колиество сбоев");
  EXPECT_EQ(t.at(13, 0), "б е з о т к а з н о с т ь");
  for (int r = 0; r < 16; ++r) {
    // These are the rows whose headings depend on the wording. The others share their heading, and
    // the numbers must be equal in all rows.
    const bool differs = r == 1 || r == 2 || r == 6 || r == 7 || r == 9 || (r >= 11 && r <= 14);
    EXPECT_EQ(medical.textMatrix(r, 0) != t.at(r, 0), differs) << r;
    for (int c = 1; c < t.grid.cols(); ++c) EXPECT_EQ(medical.textMatrix(r, c), t.at(r, c));
  }
}

TEST(LifeTable, TheDecimalsChangeOnlyTheRoundedRows) {
  LifeTable t;
  std::vector<double> times(20, 15), status(20, 0);
  // Seven records have their event at 5 and the other 13 withdraw at 15, in the second interval.
  // The first thus has 20 at risk, 7 events and 13 survivors, enough for the error to be shown.
  for (int i = 0; i < 7; ++i) times[static_cast<std::size_t>(i)] = 5, status[static_cast<std::size_t>(i)] = 1;
  t.times(times, status, 10);
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  const FakeGrid three = t.grid;
  EXPECT_EQ(three.textMatrix(15, 1), "10,665");  // sqrt(35 * 65 / 20)
  t.s->windowOptions.StatDecimals = 1;
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  EXPECT_EQ(t.at(15, 1), "10,7");
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < t.grid.cols(); ++c)
      if (r < 13) { EXPECT_EQ(three.textMatrix(r, c), t.at(r, c)) << r << "," << c; }
}

TEST(LifeTable, TheIntervalBoxAcceptsWholeNumbersFromOneTo32767) {
  // An empty optional stands for a refused text.
  struct Case {
    const char* text;
    std::optional<int> interval;
  };
  // Halves go to the even number, so 12.5 gives 12 and 13.5 gives 14. Reading stops at the first
  // character that is not part of a number, so "12,9" is 12 and "5дней" is 5. The range is tested
  // after rounding, which is why 0.4 is refused as 0.
  for (const Case c :
       {Case{"12", 12}, Case{" 7", 7}, Case{"12.5", 12}, Case{"13.5", 14}, Case{"12,9", 12}, Case{"5дней", 5},
        Case{"0", std::nullopt}, Case{"0.4", std::nullopt}, Case{"-3", std::nullopt}, Case{"abc", std::nullopt},
        Case{"", std::nullopt}, Case{"40000", std::nullopt}, Case{"32767", 32767}})
    EXPECT_EQ(readSurvivalInterval(c.text), c.interval) << c.text;

  LifeTable t;
  t.times({1}, {1}, 9);
  // A refused text shows the message and leaves the stored 9 in place.
  EXPECT_FALSE(takeSurvivalInterval(*t.s, "abc"));
  EXPECT_EQ(t.s->windowOptions.SurvivalInterval, 9);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{std::string(kIntervalMessage)});
  EXPECT_TRUE(takeSurvivalInterval(*t.s, "24"));
  EXPECT_EQ(t.s->windowOptions.SurvivalInterval, 24);
}

TEST(LifeTable, MoreThanTenThousandIntervalsAreRefusedAndTheGridKeepsItsTable) {
  LifeTable t;
  // With an interval of 1 the time 10000 falls on the upper bound of interval 10000, the last one
  // allowed.
  t.times({10000, 5}, {1, 0}, 1);
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  EXPECT_EQ(t.grid.cols(), kMaxLifeTableIntervals + 2);
  EXPECT_EQ(t.at(0, kMaxLifeTableIntervals), " 9999 - 10000");
  EXPECT_EQ(t.at(1, kMaxLifeTableIntervals), "1");
  // Only the first record changes. Half a unit more needs interval 10001, so the build is refused
  // before the grid is touched and its columns stay.
  t.numbers(1, {10000.5});
  EXPECT_EQ(t.build(), LifeTableOutcome::TooManyIntervals);
  EXPECT_EQ(t.grid.cols(), kMaxLifeTableIntervals + 2);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{std::string(kTooManyIntervalsMessage)});
}

TEST(LifeTable, OnlyNumberParametersAreTakenAndTheGridStaysAsItWas) {
  LifeTable t;
  t.times({1, 2}, {1, 1});
  // This text would be overwritten by the first heading, so finding it later shows that the types
  // are checked before anything is written.
  t.grid.setTextMatrix(0, 0, "before");
  EXPECT_EQ(t.build(1, 3), LifeTableOutcome::NotNumbers);
  EXPECT_EQ(t.build(0, 2), LifeTableOutcome::NotNumbers);  // nothing picked: the record name
  EXPECT_EQ(t.at(0, 0), "before");
  // Each refused build shows the message once, hence two of them.
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>(2, std::string(kBothNumbersMessage)));
}

TEST(LifeTable, TheRecordsAreTheSelectionListNotTheSelectionFlags) {
  LifeTable t;
  t.times({5, 6, 7, 8}, {1, 1, 1, 1});
  model::Base& b = t.s->base;
  b.SelectionList(0) = 2;
  b.SelectionList(1) = 3;
  b.SelectionList(2) = 1;
  // The flags contradict the list on purpose of the check: they mark record 2 as selected, with 0,
  // and the listed 3 and 1 as not. Going by the flags could not give the 2 records expected below.
  for (int r = 1; r <= 4; ++r) b.SelectionFlags(r) = r == 2 ? 0 : 1;
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  EXPECT_EQ(t.at(6, 1), "2");
  EXPECT_EQ(t.at(1, 1), "2");
  // A value that does not read as a number counts as missing.
  t.s->base.ValueTable(1, 3) = model::Cell::text("семь");
  ASSERT_EQ(t.build(), LifeTableOutcome::Built);
  EXPECT_EQ(t.at(6, 1), "1");
}

}  // namespace life_table_test
