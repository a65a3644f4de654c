#pragma once
// Local date and time, and day numbers (day 0 = 30 December 1899).

#include <cstdint>
#include <functional>

namespace model {

struct LocalDateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

// The day number of a calendar date (day 0 = 30.12.1899; negative before it).
std::int32_t dayNumber(int year, int month, int day);
// Whether year, month and day name a day of the calendar: 29 February only in a leap year.
bool isCalendarDate(int year, int month, int day);
// The calendar date of a day number.
void dateOfDay(std::int32_t dayNumber, int& year, int& month, int& day);

// The current local time; tests replace it with a fixed one.
using Clock = std::function<LocalDateTime()>;
LocalDateTime systemNow();

}  // namespace model
