/*
 * Checks the Gregorian leap-year rule and the bounds of month and day: 1900 and 2100 have no 29
 * February, 2000 and 2400 do.
 */
#include "model/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarDate, TheTwentyNinthOfFebruaryOnlyInALeapYear) {
  struct Case {
    int year, month, day;
    bool date;
  };
  // Day 257 would pass as day 1 if it were cut to eight bits; year 100000 is refused although its
  // month and day are fine.
  for (const Case& c :
       {Case{2024, 2, 29, true}, Case{2023, 2, 29, false}, Case{2000, 2, 29, true}, Case{1900, 2, 29, false},
        Case{2100, 2, 29, false}, Case{2400, 2, 29, true}, Case{2023, 2, 28, true}, Case{2024, 2, 30, false},
        Case{2024, 4, 31, false}, Case{2024, 12, 31, true}, Case{2024, 1, 32, false}, Case{2024, 13, 1, false},
        Case{2024, 0, 1, false}, Case{2024, 1, 0, false}, Case{2024, -1, 1, false}, Case{2024, 1, 256 + 1, false},
        Case{100000, 1, 1, false}})
    EXPECT_EQ(model::isCalendarDate(c.year, c.month, c.day), c.date) << c.day << "." << c.month << "." << c.year;
}

}  // namespace
