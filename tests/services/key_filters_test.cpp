/*
 * Checks filters that receive a typed character code and return the code to insert, possibly a
 * different one, or kDropKey to swallow it. Codes are cp1251, so Cyrillic letters and guillemets
 * are single values. The card filter also carries state between calls, which alternates opening
 * and closing quotes. In mode 1 the card and settings filters edit the cell's text themselves, so
 * the result and the text have to be checked together.
 */
#include "services/key_filters.h"

#include <gtest/gtest.h>

#include "model/cp1251.h"

namespace {

using services::kDropKey;

// A Cyrillic literal is two bytes in UTF-8, so its single cp1251 code has to be looked up.
int code(const char* ch) { return model::ansiCode(ch); }

model::LocaleFormats withSeparator(char sep) {
  model::LocaleFormats f;
  f.decimalSeparator = sep;
  return f;
}

TEST(FilterNumberKey, BothSeparators) {
  for (char sep : {',', '.'}) {
    const auto f = withSeparator(sep);
    const std::string one(1, sep);
    // Point, comma and the letter ж all become the locale's separator, and are dropped once the
    // text already contains one.
    EXPECT_EQ(services::FilterNumberKey('.', "12", f), sep);
    EXPECT_EQ(services::FilterNumberKey(',', "12", f), sep);
    EXPECT_EQ(services::FilterNumberKey('.', "12" + one, f), kDropKey);
    EXPECT_EQ(services::FilterNumberKey(code("ж"), "", f), sep);
    EXPECT_EQ(services::FilterNumberKey(code("ж"), "1" + one + "5", f), kDropKey);
    for (int key : {13, 8, int{'0'}, int{'9'}}) EXPECT_EQ(services::FilterNumberKey(key, "1" + one, f), key);
    // The minus sign is passed at any position, even after another minus.
    EXPECT_EQ(services::FilterNumberKey('-', "-1" + one + "-", f), '-');
  }
}

TEST(FilterCardKey, TextModeAlternatesQuotesAcrossBoxes) {
  // One state serves both boxes. After two quotes in the first, the second starts with an opening
  // one again.
  model::ServiceState state;
  const auto f = withSeparator(',');
  std::string first, second, unused;
  for (int key : {'a', '"', 'b', '"'}) {
    const int kept = services::FilterCardKey(0, key, unused, state, f);
    if (kept != kDropKey) first += model::ansiChar(kept);
  }
  EXPECT_EQ(first, "a«b»");
  for (int key : {'"', 'c'}) second += model::ansiChar(services::FilterCardKey(0, key, unused, state, f));
  EXPECT_EQ(second, "«c");
  // The last quote given was an opening one, so the next is 187, the closing guillemet.
  EXPECT_EQ(services::AlternateQuote(state), 187);
  EXPECT_TRUE(unused.empty());
}

TEST(FilterCardKey, TextModeDrops) {
  model::ServiceState state;
  const auto f = withSeparator(',');
  std::string t;
  // The double quote, 34, is missing from this list because the card turns it into a guillemet.
  // Comma and line breaks pass here, unlike in the settings filter.
  for (int key : {1, 7, 9, 11, 12, 14, 31, 39, 92, 94, 96, 127, 159})
    EXPECT_EQ(services::FilterCardKey(0, key, t, state, f), kDropKey) << key;
  for (int key : {8, 10, 13, 44, int{'z'}, 160, code("Ё"), code("я")})
    EXPECT_EQ(services::FilterCardKey(0, key, t, state, f), key) << key;
  EXPECT_EQ(services::FilterCardKey(2, 9, t, state, f), 9) << "unknown mode leaves the key";
}

TEST(FilterSettingsKey, TextModeKeepsFilesAligned) {
  std::string t;
  const auto f = withSeparator(',');
  // Line breaks, comma and double quote are dropped here; this filter takes no state and does not
  // replace quotes.
  for (int key : {1, 9, 10, 13, 31, 34, 39, 44, 92, 94, 96, 127, 159})
    EXPECT_EQ(services::FilterSettingsKey(0, key, t, f), kDropKey) << key;
  for (int key : {8, 32, int{'.'}, code("ё"), 171}) EXPECT_EQ(services::FilterSettingsKey(0, key, t, f), key) << key;
}

TEST(NumberCellMode, KeepsTheText) {
  for (char sep : {',', '.'}) {
    const auto f = withSeparator(sep);
    model::ServiceState state;
    std::string text = "3";
    // The key is both returned and appended: "3" becomes "3" plus the separator.
    EXPECT_EQ(services::FilterSettingsKey(1, '?', text, f), sep);
    EXPECT_EQ(text, std::string("3") + sep);
    EXPECT_EQ(services::FilterCardKey(1, ' ', text, state, f), kDropKey);
    // Backspace is carried out on the text, so kDropKey here means the key is already handled, not
    // that nothing happened.
    EXPECT_EQ(services::FilterCardKey(1, 8, text, state, f), kDropKey);
    EXPECT_EQ(text, "3");
    EXPECT_EQ(services::FilterCardKey(1, '7', text, state, f), '7');
    EXPECT_EQ(services::FilterCardKey(1, 'x', text, state, f), kDropKey);
    EXPECT_EQ(text, "37");
    text.clear();
    // Backspace on an empty text must leave it empty.
    EXPECT_EQ(services::FilterSettingsKey(1, 8, text, f), kDropKey);
    EXPECT_EQ(text, "");
  }
  std::string cyr = "ая";
  EXPECT_EQ(services::FilterSettingsKey(1, 8, cyr, withSeparator(',')), kDropKey);
  EXPECT_EQ(cyr, "а") << "Backspace removes a character, not a byte";
}

TEST(FilterCodeKey, CapitalsByFlags) {
  struct Case {
    const char* key;
    // With first set, a letter typed into an empty text becomes a capital; with all set, any
    // letter does. Neither flag lowers a capital that was typed.
    int first, all;
    const char* text;
    const char* expected;  // nullptr: dropped
  };
  const Case cases[] = {{"и", 1, 0, "", "И"},      {"в", 1, 0, "И", "в"},    {"в", 1, 1, "И", "В"},
                        {"в", 0, 0, "", "в"},      {"ё", 1, 0, "", "Ё"},     {"ё", 0, 1, "А", "Ё"},
                        {"Ё", 0, 0, "", "Ё"},      {"q", 1, 0, "", "Q"},     {"Z", 0, 0, "x", "Z"},
                        {"/", 0, 0, "", "/"},      {"?", 0, 0, "", "?"},     {",", 1, 1, "", nullptr},
                        {"\"", 0, 0, "", nullptr}, {"_", 0, 0, "", nullptr}, {"«", 0, 0, "", nullptr}};
  for (const Case& c : cases) {
    // The text is what tells a first letter from a later one: with flags 1 and 0, и into nothing
    // gives И, but в after И stays small.
    const int kept = services::FilterCodeKey(code(c.key), c.first, c.all, c.text);
    if (c.expected) EXPECT_EQ(kept, code(c.expected)) << c.key;
    else EXPECT_EQ(kept, kDropKey) << c.key;
  }
  EXPECT_EQ(services::FilterCodeKey(8, 0, 0, ""), 8);
  EXPECT_EQ(services::FilterCodeKey(13, 0, 0, ""), 13);
}

TEST(TextCleaning, QuotesCommasAndFileNames) {
  EXPECT_EQ(services::FilterQuoteCommaKey('"'), kDropKey);
  EXPECT_EQ(services::FilterQuoteCommaKey(','), kDropKey);
  EXPECT_EQ(services::FilterQuoteCommaKey(';'), ';');
  std::string t = "a\"b/c\"";
  services::CleanText(t);
  EXPECT_EQ(t, "a-b-c-");
  // Every character other than a digit or an accepted letter becomes one dash. Ё is not accepted,
  // although я and Я are, so "12/Ё" ends in two dashes.
  EXPECT_EQ(services::ReplaceNonAlphanumeric("АБ 12/Ё"), "АБ-12--");
  // One dash per character, not per byte: € takes three bytes in UTF-8 but gives a single dash.
  EXPECT_EQ(services::ReplaceNonAlphanumeric("Zz9яЯ_.€"), "Zz9яЯ---");
}

}  // namespace
