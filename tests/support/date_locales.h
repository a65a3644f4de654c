#pragma once
// The date forms of the locales the date tests run through: the short date's order and
// separator as each locale's pattern gives them (dd.MM.yyyy, M/d/yy, dd.MM.yy, yyyy-MM-dd).

#include <array>
#include <string_view>

#include "model/locale_formats.h"

namespace testing_support {

struct DateLocale {
  std::string_view name;
  model::LocaleFormats formats;
  // 18 July 2025 in the locale's short date with a four-digit year.
  std::string_view july18;
};

inline model::LocaleFormats dateFormats(std::string_view pattern) {
  model::LocaleFormats f;
  const model::DatePattern read = model::datePatternOf(pattern);
  f.dateOrder = read.order;
  f.dateSeparator = read.separator;
  return f;
}

inline const std::array<DateLocale, 4>& dateLocales() {
  static const std::array<DateLocale, 4> locales = {{
      {"ru_RU", dateFormats("dd.MM.yyyy"), "18.07.2025"},
      {"en_US", dateFormats("M/d/yy"), "07/18/2025"},
      {"de_DE", dateFormats("dd.MM.yy"), "18.07.2025"},
      {"sv_SE", dateFormats("yyyy-MM-dd"), "2025-07-18"},
  }};
  return locales;
}

}  // namespace testing_support
