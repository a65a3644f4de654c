/*
 * These tests feed typed text to the date and number readers together with a locale's formats, and
 * compare the result with a day number or value, or with no value when the text is refused. The
 * locale decides the separators and the order of day, month and year.
 */
#include "services/typed_values.h"

#include <gtest/gtest.h>

#include "model/clock.h"
#include "support/date_locales.h"

namespace {

TEST(TypedValues, DatesAreReadDayMonthYearWithTwoDigitYearsIn1930To2029) {
  const model::LocaleFormats f{',', '.'};
  struct Case {
    const char* text;
    std::optional<std::int32_t> day;
  };
  // The two-digit window turns between 29 and 30: "1.1.29" is in 2029 and "1.1.30" in 1930. Outer
  // blanks are accepted, and 29 February is refused for 1900, which was no leap year.
  const Case cases[] = {
      {"1.2.03", 37653},         {"01.02.2003", 37653},     {" 12.2.45 ", 16480},     {"2.3.45", 16498},
      {"1.1.29", 47119},         {"1.1.30", 10959},         {"29.2.2000", 36585},     {"29.2.1900", std::nullopt},
      {"31.4.03", std::nullopt}, {"1.13.03", std::nullopt}, {"0.1.03", std::nullopt}, {"1.2", std::nullopt},
      {"1.2.3.4", std::nullopt}, {"a.b.c", std::nullopt},   {"1..03", std::nullopt},  {"", std::nullopt},
      {"1/2/03", std::nullopt},  // only the locale's separator
  };
  for (const Case& c : cases) EXPECT_EQ(services::parseSystemDate(c.text, f), c.day) << c.text;
}

TEST(TypedValues, DatesAreReadInTheLocalesOrder) {
  const auto& locales = testing_support::dateLocales();
  // The locales are picked by position, so the order of the shared list matters here.
  const model::LocaleFormats& us = locales[1].formats;
  const model::LocaleFormats& swedish = locales[3].formats;
  const std::int32_t july18 = model::dayNumber(2025, 7, 18);
  struct Case {
    const model::LocaleFormats* formats;
    const char* text;
    std::optional<std::int32_t> day;
  };
  // A text in another order is refused, not reinterpreted: 18 can't be a month. A year written as
  // 0025 isn't widened to 2025 either.
  const Case cases[] = {
      {&us, "7/18/25", july18},
      {&us, "07/18/2025", july18},
      {&us, "18/7/25", std::nullopt},
      {&us, "2/29/2023", std::nullopt},
      {&swedish, "2025-07-18", july18},
      {&swedish, "25-7-18", july18},
      {&swedish, "18-07-2025", std::nullopt},
      {&swedish, "0025-07-18", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(services::parseSystemDate(c.text, *c.formats), c.day) << c.text;
}

// The first character of the formats is the decimal separator. A lone minus sign is no number.
TEST(TypedValues, NumbersTakeTheLocalesSeparator) {
  EXPECT_EQ(services::parseSystemNumber("1,2", {',', '.'}), 1.2);
  EXPECT_EQ(services::parseSystemNumber("1.2", {'.', '.'}), 1.2);
  EXPECT_EQ(services::parseSystemNumber("-5", {',', '.'}), -5);
  EXPECT_FALSE(services::parseSystemNumber("1.2", {',', '.'}));
  EXPECT_FALSE(services::parseSystemNumber("-", {',', '.'}));
}

}  // namespace
