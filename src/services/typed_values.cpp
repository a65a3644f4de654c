#include "services/typed_values.h"

#include <vector>

#include "model/clock.h"
#include "model/cp1251.h"
#include "model/number_text.h"

namespace services {

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// The groups of digits between separators; nullopt when a group is empty or holds another
// character, or is too long to be part of a date.
std::optional<std::vector<int>> digitGroups(std::string_view text, char separator) {
  std::vector<int> groups;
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
    groups.push_back(g.size() <= 2 && groups.size() == 2 ? fullYear(v) : v);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return groups;
}

}  // namespace

int fullYear(int typedYear) { return typedYear < 30 ? 2000 + typedYear : 1900 + typedYear; }

std::optional<std::int32_t> parseSystemDate(std::string_view text, const model::LocaleFormats& formats) {
  const std::string_view t = model::trimSpaces(text);
  const auto groups = digitGroups(t, formats.dateSeparator);
  if (!groups || groups->size() != 3) return std::nullopt;
  const int d = (*groups)[0], m = (*groups)[1], y = (*groups)[2];
  if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
  return model::dayNumber(y, m, d);
}

std::optional<double> parseSystemNumber(std::string_view text, const model::LocaleFormats& formats) {
  return model::parseNumber(text, formats.decimalSeparator);
}

}  // namespace services
