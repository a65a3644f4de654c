#include <gtest/gtest.h>

#include "model/clock.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "support/base_builder.h"

using namespace model;

namespace {

struct IdsFixture : ::testing::Test {
  Session s{Paths("/tmp/vortela-unused"), nullptr, [] { return LocalDateTime{2024, 3, 15, 10, 0, 0}; }};
  void allocate(int records) {
    testing_support::BaseBuilder().counts(records, 3, 0).recordReserve(100).menuRowReserve(10).allocate(s.base);
  }
  void setId(int r, Cell id) { s.base.ValueTable(1, r) = std::move(id); }
  void setDate(int r, double day) { s.base.ValueTable(2, r) = Cell::number(day); }
};

}  // namespace

TEST(IdIndexKey, ReadsTheLastThreeCharactersBackwards) {
  const std::pair<const char*, int> cases[] = {
      {"24-0315007", 700}, {"7007", 700}, {"5", 5},    {"12", 21},   {"ABC", 0},
      {"12x", 0},          {"", 0},       {"x10", 1},  {"999", 999}, {"5.2", 2},  // "2.5" rounds to even
      {"Ф19", 91},         {"1-", -1},                                            // reads as -1: outside the buckets
      {"2026-100", 1},     {"0", 0},      {"1 2", 21}, {"Ж", 0},
  };
  for (const auto& [id, key] : cases) EXPECT_EQ(IdIndexKey(id), key) << id;
}

TEST_F(IdsFixture, ProposedIds) {
  allocate(10);
  s.header.IdByDate = 0;
  EXPECT_EQ(NewRecordId(s).asNumber(), 10);
  s.header.IdByDate = 1;
  s.ids.DayFirstRecord = 9;
  s.work.CurrentRecord = 10;  // the first record of the day
  EXPECT_EQ(NewRecordId(s).textView(), "24-0315001");
  s.work.CurrentRecord = 1009;
  EXPECT_EQ(NewRecordId(s).textView(), "24-03151000");
}

TEST_F(IdsFixture, LastRecordBeforeToday) {
  allocate(5);
  s.work.TodayDate = 45366;
  for (int r = 1; r <= 5; ++r) setDate(r, 45366);
  FindLastRecordBeforeToday(s);
  EXPECT_EQ(s.ids.DayFirstRecord, 0);  // all of today
  setDate(1, 45365);
  setDate(2, 45365.7);
  FindLastRecordBeforeToday(s);
  EXPECT_EQ(s.ids.DayFirstRecord, 2);
  // A record without a date does not end the count of today's records.
  s.base.ValueTable(2, 5).clear();
  FindLastRecordBeforeToday(s);
  EXPECT_EQ(s.ids.DayFirstRecord, 2);
}

TEST_F(IdsFixture, IndexBucketsAndSearch) {
  allocate(9);
  setId(1, Cell::number(7007));
  setId(2, Cell::text("24-0314007"));
  setId(3, Cell::text("24-0315007"));
  setId(4, Cell::number(1));
  setId(6, Cell::text("24-0315007"));
  BuildIdIndex(s);
  EXPECT_EQ(s.ids.IdIndex[700], (std::vector<std::int32_t>{1, 2, 3, 6}));
  EXPECT_EQ(s.ids.IdIndexCount(0), 0);  // empty IDs are not indexed
  EXPECT_EQ(FindRecordsById(s, "24-0315007"), (std::vector<std::int32_t>{3, 6}));
  EXPECT_EQ(FindRecordsById(s, "7007"), (std::vector<std::int32_t>{1}));

  // An edited ID is found under its new value and no longer under the old one.
  setId(4, Cell::number(2));
  UpdateIdIndex(s, 4);
  EXPECT_EQ(s.ids.IdIndex[1], (std::vector<std::int32_t>{4}));
  EXPECT_EQ(s.ids.IdIndex[2], (std::vector<std::int32_t>{4}));
  EXPECT_EQ(FindRecordsById(s, "2"), (std::vector<std::int32_t>{4}));
  EXPECT_TRUE(FindRecordsById(s, "1").empty());
  // Indexed twice, found once.
  UpdateIdIndex(s, 4);
  EXPECT_EQ(FindRecordsById(s, "2"), (std::vector<std::int32_t>{4}));
}

TEST_F(IdsFixture, RangesByDates) {
  allocate(6);
  const double days[] = {100, 100.5, 101, 101.25, 103, 103};
  for (int r = 1; r <= 6; ++r) setDate(r, days[r - 1]);
  int empty = 0;
  DateRange d = FindRecordRangeByDates(s, 101, 101, empty);
  EXPECT_EQ(d.first, 3);
  EXPECT_EQ(d.last, 4);
  EXPECT_EQ(empty, 0);
  d = FindRecordRangeByDates(s, 100, 100, empty);
  EXPECT_EQ(d.first, 1);
  EXPECT_EQ(d.last, 2);                            // a time fraction belongs to its day
  d = FindRecordRangeByDates(s, 102, 102, empty);  // a day without records
  EXPECT_LT(d.last, d.first);
  EXPECT_EQ(empty, 1);
  // A day before every record: no record is of that day, though the first stays record 1.
  empty = 0;
  d = FindRecordRangeByDates(s, 50, 50, empty);
  EXPECT_EQ(d.first, 1);
  EXPECT_EQ(d.last, 1);
  EXPECT_EQ(empty, 1);
  empty = 0;
  d = FindRecordRangeByDates(s, 104, 104, empty);  // and a day after every record
  EXPECT_LT(d.last, d.first);
  EXPECT_EQ(empty, 1);

  allocate(0);
  empty = 7;
  d = FindRecordRangeByDates(s, 1, 1, empty);
  EXPECT_EQ(d.first, 1);
  EXPECT_EQ(d.last, 1);
  EXPECT_EQ(empty, 7);
}
