#pragma once
// Reading what the user typed as a number or a date, the way the system's own conversions
// read it: a number with the locale's decimal separator, a date as day, month and year in
// that order with the locale's date separator. A year of one or two digits falls in
// 1930..2029 ("12.2.45" is 12 February 1945, "1.2.03" 1 February 2003). Shared by every
// window that takes typed numbers and dates.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/locale_formats.h"

namespace services {

// The year a typed year of one or two digits stands for.
int fullYear(int typedYear);

// The day number (day 0 = 30.12.1899) of a typed date: three groups of digits, day, month
// and year, separated by the locale's date separator, blanks around ignored. Nullopt when
// the text is no date of the calendar.
std::optional<std::int32_t> parseSystemDate(std::string_view text, const model::LocaleFormats& formats);

// A typed number with the locale's decimal separator; nullopt when the text is no number.
std::optional<double> parseSystemNumber(std::string_view text, const model::LocaleFormats& formats);

}  // namespace services
