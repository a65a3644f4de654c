#include "services/typed_values.h"

#include <vector>

#include "model/clock.h"
#include "model/cp1251.h"
#include "model/number_text.h"

namespace services {

namespace {

// A group of digits between separators: its value and how many digits it has.
struct DigitGroup {
  int value = 0;
  std::size_t digits = 0;
};

// The groups of digits between separators; nullopt when a group is empty or holds another
// character, or is too long to be part of a date.
std::optional<std::vector<DigitGroup>> digitGroups(std::string_view text, char separator) {
  std::vector<DigitGroup> groups;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    const std::string_view g = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (g.empty() || g.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : g) {
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + (c - '0');
    }
    groups.push_back({v, g.size()});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return groups;
}

std::optional<std::int32_t> groupsDate(std::string_view text, char separator, model::DateOrder order) {
  const std::string_view t = model::trimSpaces(text);
  const auto groups = digitGroups(t, separator);
  if (!groups || groups->size() != 3) return std::nullopt;
  const auto& g = *groups;
  // The year is written with one or two digits (the typed-year rule) or with three or four.
  const DigitGroup& year = order == model::DateOrder::YearMonthDay ? g[0] : g[2];
  if (year.digits > 2 && year.value < 100) return std::nullopt;
  return dateOfFields(g[0].value, g[1].value, g[2].value, order);
}

}  // namespace

int fullYear(int typedYear) { return typedYear < 30 ? 2000 + typedYear : 1900 + typedYear; }

std::optional<std::int32_t> calendarDate(int y, int m, int d) {
  if (y < 100 || y > 9999 || !model::isCalendarDate(y, m, d)) return std::nullopt;
  return model::dayNumber(y, m, d);
}

std::optional<std::int32_t> dateOfFields(int first, int second, int third, model::DateOrder order) {
  const auto year = [](int v) { return v < 100 ? fullYear(v) : v; };
  switch (order) {
    case model::DateOrder::MonthDayYear: return calendarDate(year(third), first, second);
    case model::DateOrder::YearMonthDay: return calendarDate(year(first), second, third);
    case model::DateOrder::DayMonthYear: break;
  }
  return calendarDate(year(third), second, first);
}

std::optional<std::int32_t> parseSystemDate(std::string_view text, const model::LocaleFormats& formats) {
  return groupsDate(text, formats.dateSeparator, formats.dateOrder);
}

std::optional<std::int32_t> parseOwnDate(std::string_view text) {
  return groupsDate(text, '.', model::DateOrder::DayMonthYear);
}

std::optional<double> parseSystemNumber(std::string_view text, const model::LocaleFormats& formats) {
  return model::parseNumber(text, formats.decimalSeparator);
}

}  // namespace services
