/*
 * Converts between calendar dates and day numbers counted from 30 December 1899, so that 1 January
 * 1900 is day 2, and reads the system's local time. The two conversions are inverses for real
 * dates; dayNumber does not check its arguments, which is what isCalendarDate is for.
 */
#include "model/clock.h"

#include <chrono>
#include <ctime>

namespace model {

std::int32_t dayNumber(int year, int month, int day) {
  using namespace std::chrono;
  const sys_days d = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                    std::chrono::day{static_cast<unsigned>(day)}};
  const sys_days epoch = year_month_day{std::chrono::year{1899}, December, std::chrono::day{30}};
  return static_cast<std::int32_t>((d - epoch).count());
}

bool isCalendarDate(int year, int month, int day) {
  using namespace std::chrono;
  // The ranges are tested first because the chrono types keep only small numbers and would not
  // hold an outsized one faithfully. The ok call then settles the month's length: 29 February 1900
  // is refused.
  if (year < static_cast<int>(year::min()) || year > static_cast<int>(year::max()) || month < 1 || month > 12 ||
      day < 1 || day > 31)
    return false;
  return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
      .ok();
}

void dateOfDay(std::int32_t n, int& year, int& month, int& day) {
  using namespace std::chrono;
  const sys_days epoch = year_month_day{std::chrono::year{1899}, December, std::chrono::day{30}};
  const year_month_day ymd{epoch + days{n}};
  year = static_cast<int>(ymd.year());
  month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  day = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

LocalDateTime systemNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The C library counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace model
