#pragma once
// The separators and the date order of the user's locale, used only to display and to parse
// what is typed (files and the journal always use a point). Set from the locale at start;
// tests pin them.

#include <string>
#include <string_view>

namespace model {

// The order of the day, the month and the year in a date.
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct LocaleFormats {
  // The separator the locale writes in a number (DecimalSeparator).
  char decimalSeparator = ',';
  // The separator the locale's number check accepts (NumberInputSeparator), and the one the
  // card puts in place of a typed "," or "." (IsNumericSeparator).
  char numberInputSeparator = ',';
  char isNumericSeparator = ',';
  // The separator of the point-only number reader (ValSeparator): always a point.
  char valSeparator = '.';
  // The separator and the order of the locale's short date.
  char dateSeparator = '.';
  DateOrder dateOrder = DateOrder::DayMonthYear;
  // What the locale puts between groups of three digits of a whole number (a no-break
  // space for Russian).
  std::string groupSeparator = "\xC2\xA0";
};

// A date separator that a date can be read back with: ".", "-" or "/"; any other gives ".".
inline char readableDateSeparator(char c) { return c == '.' || c == '-' || c == '/' ? c : '.'; }

// The order and the separator of a short date pattern ("M/d/yy", "dd.MM.yyyy",
// "yyyy-MM-dd"): the order of its fields and the separator after the first; a separator no
// date can be read with (a blank, a letter) gives ".". A pattern without fields gives the
// day first and no separator ('\0').
struct DatePattern {
  DateOrder order = DateOrder::DayMonthYear;
  char separator = '\0';
};
inline DatePattern datePatternOf(std::string_view pattern) {
  DatePattern form;
  const std::size_t first = pattern.find_first_of("dMy");
  if (first == std::string_view::npos) return form;
  form.order = pattern[first] == 'M'   ? DateOrder::MonthDayYear
               : pattern[first] == 'y' ? DateOrder::YearMonthDay
                                       : DateOrder::DayMonthYear;
  const std::size_t after = pattern.find_first_not_of(pattern[first], first);
  form.separator = readableDateSeparator(after == std::string_view::npos ? '.' : pattern[after]);
  return form;
}

}  // namespace model
