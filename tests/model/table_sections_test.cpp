/*
 * Writes the state table, chart range, parameter mark and forecast sections to bytes and reads
 * them back into a second session, then checks how chart ranges are computed from the settings or
 * the data. The reading session gets its array bounds, and for forecasts the header's count,
 * before the read. Exact bytes and line counts pin the file layout, so a writer and a reader
 * changed together still fail here if the stored format moves. Damaged or non-numeric input is fed
 * to the readers directly.
 */
#include <gtest/gtest.h>

#include "base_fixture.h"
#include "model/base_sections.h"
#include "model/item_text.h"

using namespace model;
using namespace base_fixture;

namespace {
// Counts CRLF terminators, not pieces of text: a last line without its CRLF would not be counted.
int lines(const std::string& s) {
  int n = 0;
  for (std::size_t i = s.find("\r\n"); i != std::string::npos; i = s.find("\r\n", i + 2)) ++n;
  return n;
}
}  // namespace

TEST(StateTableSection, RoundTripAndShape) {
  TestSession a, b;
  allocate(a.session, 0, 3, 2);
  a.base().StateExtras(1, 0) = txt("сорт");
  a.base().StateExtras(3, 2) = num(2.5);
  const std::string bytes = written(a.session, WriteStateTableSection);
  // Each line is a menu row from 0 to 2 with parameters 1 to 3 across, so (1,0) opens the first
  // line and (3,2) ends the third. Texts are quoted in Windows-1251, and empty cells leave only
  // their commas.
  EXPECT_EQ(bytes, "\"\xF1\xEE\xF0\xF2\",,\r\n,,\r\n,,2.5\r\n");
  allocate(b.session, 0, 3, 2);
  readAll(b.session, bytes, ReadStateTableSection);
  expectSameCell(b.base().StateExtras(1, 0), txt("сорт"), "(1,0)");
  expectSameCell(b.base().StateExtras(3, 2), num(2.5), "(3,2)");

  // Without menu rows: one line (row 0); more rows than the table holds: enlarged first.
  TestSession c;
  allocate(c.session, 0, 2, 0);
  EXPECT_EQ(written(c.session, WriteStateTableSection), ",\r\n");
  c.base().StateExtras(2, 0) = num(9);
  c.base().MenuRowCount = 40;  // beyond MenuRowCapacity
  // Rows 0 to 40 give 41 lines. The writer itself enlarges StateExtras, so writing changes the
  // session, and cells already set must survive the growth.
  const std::string grown = written(c.session, WriteStateTableSection);
  EXPECT_EQ(lines(grown), 41);
  EXPECT_EQ(c.base().StateExtras.upper2(), 40);
  expectSameCell(c.base().StateExtras(2, 0), num(9), "kept");
}

TEST(ChartRangeSection, SettingsRoundTripAndNonNumbersAreSkipped) {
  TestSession a, b;
  allocate(a.session, 0, 2, 0);
  a.base().ChartMinSetting(1) = 10;
  a.base().ChartMaxSetting(1) = 90.5f;
  const std::string bytes = written(a.session, WriteChartRangeSection);
  EXPECT_EQ(bytes, "10,90.5\r\n0,0\r\n");
  allocate(b.session, 0, 2, 0);
  readAll(b.session, bytes, ReadChartRangeSection);
  EXPECT_EQ(b.base().ChartMinSetting(1), 10);
  EXPECT_EQ(b.base().ChartMaxSetting(1), 90.5f);

  TestSession c;
  allocate(c.session, 0, 2, 0);
  // Each value is judged by itself: the empty item and the text on line one leave zeros, while on
  // line two the bad maximum does not discard the minimum of 5.
  readAll(c.session, ",\"abc\"\r\n\"5\",x\r\n", ReadChartRangeSection);
  EXPECT_EQ(c.base().ChartMinSetting(1), 0);
  EXPECT_EQ(c.base().ChartMaxSetting(1), 0);
  EXPECT_EQ(c.base().ChartMinSetting(2), 5);  // a text that reads as a number is taken
  EXPECT_EQ(c.base().ChartMaxSetting(2), 0);
}

TEST(ParamMarksSection, FourLinesPerMenuRow) {
  TestSession a, b;
  allocate(a.session, 0, 2, 1);
  // The indexes are parameter, line within the group of four, and menu row. Rows 0 and 1 therefore
  // give 2 * 4 = 8 lines.
  a.base().ParamMarks(1, 3, 1) = txt("м");
  a.base().ParamMarks(2, 0, 0) = num(1);
  a.base().ParamMarks(0, 0, 0) = num(7);  // parameter 0 is not stored
  const std::string bytes = written(a.session, WriteParamMarksSection);
  EXPECT_EQ(lines(bytes), 8);
  // The first line holds parameter 1, empty, and parameter 2, which is 1. Were parameter 0 stored,
  // its 7 would come first.
  EXPECT_EQ(bytes.substr(0, 5), ",1\r\n,");
  allocate(b.session, 0, 2, 1);
  readAll(b.session, bytes, ReadParamMarksSection);
  expectSameCell(b.base().ParamMarks(1, 3, 1), txt("м"), "(1,3,1)");
  expectSameCell(b.base().ParamMarks(2, 0, 0), num(1), "(2,0,0)");
  EXPECT_TRUE(b.base().ParamMarks(0, 0, 0).isEmpty());

  TestSession c;
  allocate(c.session, 0, 2, 0);
  EXPECT_EQ(lines(written(c.session, WriteParamMarksSection)), 4);
}

TEST(ForecastSection, StoreRoundTripsCellForCell) {
  TestSession a, b;
  allocate(a.session, 0, 1, 0);
  a.base().ForecastStore.redim(12, 10, 2);
  a.base().ForecastStore(0, 0, 0) = num(3);
  a.base().ForecastStore(12, 10, 2) = txt("адекватна");
  a.base().ForecastStore(5, 4, 1) = num(-1.5e-7);
  a.session.header.ForecastCount = num(2);
  const std::string bytes = written(a.session, WriteForecastSection);
  EXPECT_EQ(bytes.substr(0, 9), "12,10,2\r\n");
  // One line of bounds, then one line per cell: the bounds are inclusive, so 3 functions * 13
  // columns * 11 rows = 429 cells.
  EXPECT_EQ(lines(bytes), 1 + 3 * 13 * 11);

  allocate(b.session, 0, 1, 0);
  b.session.header.ForecastCount = num(2);
  readAll(b.session, bytes, ReadForecastSection);
  EXPECT_EQ(b.base().ForecastRows, 10);
  ASSERT_EQ(b.base().ForecastStore.upper1(), 12);
  ASSERT_EQ(b.base().ForecastStore.upper3(), 2);
  for (int f = 0; f <= 2; ++f)
    for (int c = 0; c <= 12; ++c)
      for (int r = 0; r <= 10; ++r)
        expectSameCell(b.base().ForecastStore(c, r, f), a.base().ForecastStore(c, r, f), "cell");
}

TEST(ForecastSection, CountFromTheHeaderAndDamagedBounds) {
  // The header's count rules the reader; the writer fills functions the store lacks.
  TestSession a;
  allocate(a.session, 0, 1, 0);
  a.base().ForecastStore.redim(1, 1, 0);
  a.session.header.ForecastCount = num(1);
  const std::string bytes = written(a.session, WriteForecastSection);
  // The store holds function 0 only, but a header count of 1 means functions 0 and 1: 2 * 2 * 2 =
  // 8 cell lines after the bounds.
  EXPECT_EQ(lines(bytes), 1 + 2 * 2 * 2);

  // Negative and fractional bounds must be refused. So must the last one: 100001 * 1001 * 2 is
  // over 200 million cells, with a single line of data behind it.
  for (const char* damaged : {"-1,0,1\r\n", "1.5,0,1\r\n", "0,-3,1\r\n", "100000,1000,1\r\n,\r\n"}) {
    TestSession s;
    allocate(s.session, 0, 1, 0);
    s.session.header.ForecastCount = num(1);
    ItemReader r(damaged);
    EXPECT_THROW(ReadForecastSection(s.session, r), ReadError) << damaged;
  }
}

TEST(ComputeChartRanges, SettingsOrData) {
  struct Case {
    float minSetting, maxSetting;
    std::vector<double> values;
    double expectedMin, expectedMax;
  };
  // Without settings, a value outside the range so far moves the bound to 5 % beyond that value.
  // With 100, 104, 120 the first gives 95 to 105, 104 lies inside, and 120 lifts the maximum to
  // 120 * 1.05 = 126. For -100 the margin goes outward as well, to -105.
  const Case cases[] = {
      {10, 90, {1, 500}, 10, 90},  // the user's bounds
      {0, 0, {100, 104, 120}, 95, 126},
      {0, 0, {100, 104}, 95, 105},       // within 5 % above: the bound stays
      {3, 0, {}, 3, 0},                  // no values: the maximum stays 0
      {0, 0, {0, 50}, 47.5, 52.5},       // zeros are skipped
      {0, 0, {-100, -50}, -105, -47.5},  // negative values widen the range too
  };
  for (const Case& c : cases) {
    TestSession s;
    allocate(s.session, static_cast<int>(c.values.size()), 2, 0);
    Base& b = s.base();
    b.ParamTypes(1) = ParamType::Number;
    b.ParamTypes(2) = ParamType::Quality;
    b.ChartMinSetting(1) = c.minSetting;
    b.ChartMaxSetting(1) = c.maxSetting;
    for (std::size_t i = 0; i < c.values.size(); ++i) b.ValueTable(1, static_cast<long>(i) + 1) = num(c.values[i]);
    // A marker value: it shows that a parameter of type Quality is not even reset.
    b.ChartMax(2) = 77;
    ComputeChartRanges(b);
    EXPECT_DOUBLE_EQ(b.ChartMin(1), c.expectedMin);
    EXPECT_DOUBLE_EQ(b.ChartMax(1), c.expectedMax);
    EXPECT_EQ(b.ChartMax(2), 77);  // other types are left alone
  }
}

// A large base's parameters are taken on several threads: each gets its own range, and
// those with bounds set or of other types keep theirs.
TEST(ComputeChartRanges, EveryParameterOfALargeBaseGetsItsOwnRange) {
  constexpr int kRecords = 60000;
  constexpr int kParams = 60;
  TestSession s;
  allocate(s.session, kRecords, kParams, 0);
  Base& b = s.base();
  for (int p = 1; p <= kParams; ++p) {
    b.ParamTypes(p) = p % 10 == 0 ? ParamType::Quality : ParamType::Number;
    for (int r = 1; r <= kRecords; ++r) b.ValueTable(p, r) = num(p);
    // One record per parameter holds a peak of 10 * p, each in a different record. Parameter 3
    // must get 0.95 * 3 = 2.85 and 10.5 * 3 = 31.5; a range mixed up with a neighbour's would
    // differ.
    b.ValueTable(p, kRecords / 2 + p) = num(10.0 * p);
    b.ChartMax(p) = -1;
  }
  // A maximum alone counts as a setting: the data of parameter 7 would give 73.5, yet 3 must
  // stand.
  b.ChartMaxSetting(7) = 3;
  ComputeChartRanges(b);
  for (int p = 1; p <= kParams; ++p) {
    if (p % 10 == 0) {
      EXPECT_EQ(b.ChartMax(p), -1) << p;
    } else if (p == 7) {
      EXPECT_EQ(b.ChartMax(p), 3) << p;
    } else {
      EXPECT_DOUBLE_EQ(b.ChartMin(p), 0.95 * p) << p;
      EXPECT_DOUBLE_EQ(b.ChartMax(p), 10.5 * p) << p;
    }
  }
}
