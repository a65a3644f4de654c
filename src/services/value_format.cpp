/*
 * Turns stored cells into the text a user sees, chosen by the type of their parameter, and makes
 * names from record data fit for file paths. FormatValue and formatValueText switch on the same
 * types; the first hands quality, date and time values to the second, and both read numbers
 * through numericValue. The dd.mm.yyyy text of formatOwnDate has a fixed layout, which the
 * short-year forms then cut by position.
 */
#include "services/value_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"

namespace services {

namespace {

std::string twoDigits(int n) {
  n = std::abs(n) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

std::string qualityText(const model::Base& base, double value, int p) {
  if (value < 0 || value > base.MenuRowCount) return std::string(kNotQuality);
  const double k = std::nearbyint(value);  // a half goes to the even neighbour
  // A state above the parameter's last one has no text of its own.
  if (p >= base.StateCounts.upper() + 1 || k > base.StateCounts(p)) return std::string(kNotQuality);
  if (!base.StateNames.inBounds(p, static_cast<long>(k))) return std::string(kNotQuality);
  std::string text = model::cellText(base.StateNames(p, static_cast<long>(k)));
  // A trailing "[number]" gives the state its value and is not shown.
  if (auto cut = text.rfind('['); cut != std::string::npos) text.erase(cut);
  return text;
}

bool isKeptFileChar(char32_t c) {
  if (c == ' ' || c == '-' || c == '_' || c == '.') return true;
  if (c >= '0' && c <= '9') return true;
  // Letters of the code page: every character that has another case (Latin, Cyrillic, Ё).
  return model::cp1251CodeOf(c) >= 0 && (model::upperChar(c) != c || model::lowerChar(c) != c);
}

}  // namespace

std::optional<double> numericValue(const model::Cell& value, const model::LocaleFormats& formats) {
  if (value.isEmpty()) return std::nullopt;
  if (value.isNumber()) return value.asNumber();
  return model::parseNumber(value.textView(), formats.decimalSeparator);
}

// Number types come back as a number cell even when the value was stored as text; text types come
// back unchanged. An empty value or a parameter out of bounds gives an empty cell, not a marker.
model::Cell FormatValue(const model::Session& session, const model::Cell& value, int p) {
  const model::Base& base = session.base;
  if (value.length() == 0) return {};
  if (!base.ParamTypes.inBounds(p)) return {};
  switch (base.ParamTypes(p)) {
    case model::ParamType::Number:
    case model::ParamType::DynamicNumber: {
      const auto num = numericValue(value, session.formats);
      return num ? model::Cell::number(*num) : model::Cell::text(kNotNumber);
    }
    case model::ParamType::Picture:
    case model::ParamType::Text:
    case model::ParamType::Text2:
    case model::ParamType::DynamicText:
    case model::ParamType::ShownAsText: return value;
    case model::ParamType::Quality:
    case model::ParamType::DynamicQuality:
    case model::ParamType::Date:
    case model::ParamType::Time:
    case model::ParamType::DynamicDate: return model::Cell::text(formatValueText(session, value, p));
    default: return {};
  }
}

std::string formatValueText(const model::Session& session, const model::Cell& value, int p) {
  // The display text made directly: grids show thousands of values at a time.
  const model::Base& base = session.base;
  // Empty and the empty text show nothing; every number has a text.
  if (value.isEmpty() || (value.isText() && value.textView().empty())) return {};
  if (!base.ParamTypes.inBounds(p)) return {};
  const char separator = session.formats.decimalSeparator;
  const auto num = numericValue(value, session.formats);
  switch (base.ParamTypes(p)) {
    case model::ParamType::Quality:
    case model::ParamType::DynamicQuality: return num ? qualityText(base, *num, p) : std::string(kNotQuality);
    case model::ParamType::Number:
    case model::ParamType::DynamicNumber:
      return num ? model::formatDisplayNumber(*num, separator) : std::string(kNotNumber);
    case model::ParamType::Picture:
    case model::ParamType::Text:
    case model::ParamType::Text2:
    case model::ParamType::DynamicText:
    case model::ParamType::ShownAsText: return model::cellText(value, separator);
    case model::ParamType::Date:
      // Both bounds are exclusive: 45000 shows as 15.03.2023, while 1000 and 100000 give kNotDate.
      return num && *num > 1000 && *num < 100000 ? formatOwnDate(*num) : std::string(kNotDate);
    case model::ParamType::Time: return num ? FormatTime(*num) : std::string(kNotTime);
    case model::ParamType::DynamicDate: return num ? FormatDynamicDate(*num) : std::string(kNotDate);
    default: return {};
  }
}

std::string FormatTime(double slot) {
  // Slots count from 1, so slot 7 becomes 6: 6 / 4 + 9 = 10 hours and 6 % 4 * 15 = 30 minutes,
  // "10:30". Hours do not wrap at midnight: slot 61 gives "24:00".
  const double t = std::nearbyint(slot - 1);
  // The negated test also refuses NaN, which fails every comparison; the upper limit keeps the
  // cast in range.
  if (!(t >= 0) || t > 1e9) return {};
  const auto n = static_cast<long long>(t);
  return std::to_string(n / 4 + 9) + ":" + twoDigits(static_cast<int>(n % 4) * 15);
}

namespace {

std::string fourDigits(int year) {
  char text[8];
  // The clamp holds the year to four digits, which keeps the positions withoutCentury relies on.
  std::snprintf(text, sizeof text, "%04d", std::clamp(year, 0, 9999));
  return text;
}

}  // namespace

std::string formatShortDate(double dayNumber, const model::LocaleFormats& formats) {
  int y = 0, m = 0, d = 0;
  // floor puts -0.5 on day -1, not day 0. The number must be finite and its floor must fit 32
  // bits.
  model::dateOfDay(static_cast<std::int32_t>(std::floor(dayNumber)), y, m, d);
  const char sep = formats.dateSeparator;
  switch (formats.dateOrder) {
    case model::DateOrder::MonthDayYear: return twoDigits(m) + sep + twoDigits(d) + sep + fourDigits(y);
    case model::DateOrder::YearMonthDay: return fourDigits(y) + sep + twoDigits(m) + sep + twoDigits(d);
    case model::DateOrder::DayMonthYear: break;
  }
  return twoDigits(d) + sep + twoDigits(m) + sep + fourDigits(y);
}

std::string formatOwnDate(double dayNumber) {
  int y = 0, m = 0, d = 0;
  model::dateOfDay(static_cast<std::int32_t>(std::floor(dayNumber)), y, m, d);
  return twoDigits(d) + '.' + twoDigits(m) + '.' + fourDigits(y);
}

std::string FormatDynamicDate(double dayNumber) {
  if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 3e6) return std::string(kNotDate);
  // Before day 0 the fraction still counts forward from midnight of the whole day.
  const double whole = std::trunc(dayNumber);
  const double fraction = std::fabs(dayNumber - whole);
  long long seconds = std::llround(fraction * 86400.0);
  int day = static_cast<int>(whole);
  // Rounding can fill a whole day: 2.999999 gives 86400 seconds, shown as 00:00 of day 3. Below
  // zero the carry steps away from zero, because the whole part was truncated toward it.
  if (seconds >= 86400) {
    seconds -= 86400;
    day += dayNumber < 0 ? -1 : 1;
  }
  return formatOwnDate(day) + "  " + twoDigits(static_cast<int>(seconds / 3600)) + ":" +
         twoDigits(static_cast<int>(seconds / 60 % 60));
}

namespace {

// "dd.mm.yyyy" and what follows it with the century left out, and the leading zeros of the day
// and the month too when asked.
std::string withoutCentury(std::string own, bool leadingZeros) {
  // Text of another shape, such as the kNotDate marker from FormatDynamicDate, passes through
  // unchanged.
  if (own.size() < 10 || own[2] != '.' || own[5] != '.') return own;
  own.erase(6, 2);
  if (!leadingZeros) {
    // The month's zero goes first, since erasing the day's would shift the month: 07.08.25 becomes
    // 07.8.25, then 7.8.25.
    if (own[3] == '0') own.erase(3, 1);
    if (own[0] == '0') own.erase(0, 1);
  }
  return own;
}

}  // namespace

std::string formatShortYearDate(double dayNumber) { return withoutCentury(formatOwnDate(dayNumber), true); }

std::string formatShortYearDynamicDate(double dayNumber) { return withoutCentury(FormatDynamicDate(dayNumber), false); }

// "1.2.03" has six characters and gives 2; "1.2.3" has five and gives 0.
int CountDateSeparators(std::string_view text) {
  if (model::charCount(text) < 6) return 0;
  int n = 0;
  for (char c : text)
    if (c == '.' || c == '-' || c == '/') ++n;
  return n;
}

std::string SlashToDash(std::string& text) {
  for (char& c : text)
    if (c == '/') c = '-';
  return text;
}

// Different IDs can give the same name: "a/b" and "a:b" both become "a-b". An empty id gives an
// empty name, which fileInFolder refuses.
std::string FileSafeId(std::string_view id) {
  std::string out;
  std::size_t pos = 0;
  while (pos < id.size()) {
    const char32_t c = model::decodeUtf8(id, pos);
    if (isKeptFileChar(c) && !(out.empty() && c == '.')) model::appendUtf8(out, c);
    else out += '-';
  }
  return out;
}

namespace {

// The path resolved (symbolic links followed), when it lies inside the folder resolved.
std::optional<std::filesystem::path> resolvedInside(const std::string& folder, const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // weakly_canonical resolves the part that exists and only normalises the rest, so a file not yet
  // written can be tested.
  const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return std::nullopt;
  fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return std::nullopt;
  // Compared by path components, not as strings: for folder /a/b the path /a/bc gives ../bc and is
  // refused. The folder itself (".") does not count as inside.
  const fs::path rel = target.lexically_relative(root);
  if (rel.empty() || rel == "." || *rel.begin() == "..") return std::nullopt;
  return target;
}

}  // namespace

bool isPathInsideFolder(const std::string& folder, const std::string& path) {
  return resolvedInside(folder, path).has_value();
}

// An absolute name replaces the folder when the two are joined, so the check runs on the joined
// path and refuses it if it leads outside.
std::optional<std::string> fileInFolder(const std::string& folder, std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Each path resolved once: an export makes thousands of these.
  const auto target = resolvedInside(folder, std::filesystem::path(folder) / std::filesystem::path(std::string(name)));
  if (!target) return std::nullopt;
  return target->string();
}

}  // namespace services
