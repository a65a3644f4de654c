#pragma once
// Reading what the user typed as a number or a date, the way the system's own conversions
// read it: a number with the locale's decimal separator, a date in the locale's order with
// its date separator. A year of one or two digits falls in
// 1930..2029 ("12.2.45" is 12 February 1945, "1.2.03" 1 February 2003). Shared by every
// window that takes typed numbers and dates.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/locale_formats.h"

namespace services {

// The year a typed year of one or two digits stands for.
int fullYear(int typedYear);

// The day number (day 0 = 30.12.1899) of a date of the calendar, years 100..9999; nullopt
// for a day or a month that does not exist.
std::optional<std::int32_t> calendarDate(int year, int month, int day);
// The day number of a date given by its three fields in an order, a year below 100 by the
// typed-year rule; nullopt when it is no date of the calendar.
std::optional<std::int32_t> dateOfFields(int first, int second, int third, model::DateOrder order);

// The day number of a date typed in the locale's short date form: three groups of digits in
// the locale's order, separated by the locale's date separator, blanks around ignored.
// Nullopt when the text is no date of the calendar.
std::optional<std::int32_t> parseSystemDate(std::string_view text, const model::LocaleFormats& formats);
// The same for the program's own day.month.year, whatever the locale.
std::optional<std::int32_t> parseOwnDate(std::string_view text);

// A typed number with the locale's decimal separator; nullopt when the text is no number.
std::optional<double> parseSystemNumber(std::string_view text, const model::LocaleFormats& formats);

}  // namespace services
