/*
 * Checks the character and number text functions on fixed examples. The first tests turn CP1251
 * bytes into UTF-8 and back, then count, cut and change case by characters rather than bytes. The
 * number tests go both ways: a value into its file or display form, and text back into a value, or
 * into nothing when it is no number.
 */
#include <gtest/gtest.h>

#include "model/cp1251.h"
#include "model/number_text.h"

using namespace model;

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = cp1251ToUtf8(all);
  EXPECT_EQ(charCount(utf8), 256);
  EXPECT_EQ(utf8ToCp1251(utf8), all);
}

TEST(Cp1251, KnownLetters) {
  EXPECT_EQ(cp1251ToUtf8("\xC0\xFF\xA8\xB8\xB9"), "АяЁё№");
  // The expected literal is split before the 5 because a hex escape takes in the hex digits that
  // follow it: \xB95 would be one escape instead of № and 5.
  EXPECT_EQ(utf8ToCp1251("Приём №5"),
            "\xCF\xF0\xE8\xB8\xEC \xB9"
            "5");
  // CP1251 gives byte 0x98 no character; mapping it to U+0098 lets the round trip of all 256 bytes
  // hold.
  EXPECT_EQ(codePointOfCp1251(0x98), U'\u0098');
  EXPECT_EQ(cp1251CodeOf(U'€'), 0x88);
  // A character the code page lacks, and broken UTF-8, become '?'.
  EXPECT_EQ(utf8ToCp1251("a\xE2\x98\x83z"), "a?z");
  EXPECT_EQ(utf8ToCp1251("a\xC3"), "a?");
}

TEST(Chars, CountAndPartsByCharacters) {
  const std::string s = "Abв№Гд";
  EXPECT_EQ(charCount(s), 6);
  EXPECT_EQ(leftChars(s, 3), "Abв");
  EXPECT_EQ(rightChars(s, 2), "Гд");
  // Positions start at 1: characters 3 and 4 are в and №. A start past the end gives an empty
  // text.
  EXPECT_EQ(midChars(s, 3, 2), "в№");
  EXPECT_EQ(midChars(s, 5), "Гд");
  EXPECT_EQ(midChars(s, 9), "");
  EXPECT_EQ(leftChars(s, 10), s);
  EXPECT_EQ(rightChars(s, 0), "");
  EXPECT_EQ(ansiCode("Яz"), 223);
  EXPECT_EQ(ansiCode("z"), 'z');
  EXPECT_EQ(ansiCode(""), -1);
  EXPECT_EQ(ansiChar(192), "А");
  EXPECT_EQ(ansiChar(0xB8), "ё");
}

TEST(Chars, CaseCoversTheCodePageLetters) {
  EXPECT_EQ(upperText("абвёїґ abc №1"), "АБВЁЇҐ ABC №1");
  EXPECT_EQ(lowerText("ЖЁЪ ЎЄ XY"), "жёъ ўє xy");
  // Only letters change; invalid and longer sequences stay byte for byte, and a letter
  // after an invalid lead byte is still lowered.
  const std::pair<std::string, std::string> lowered[] = {
      {"\xD0", "\xD0"},
      {"\xC0\x90\xD0\x90", "\xC0\x90\xD0\xB0"},
      {"\xE0\xD0\x90", "\xE0\xD0\xB0"},
      {"\x90Ж", "\x90ж"},
      {"€Ґ№ЁЯ", "€ґ№ёя"},
      {"Ё\xD0", "ё\xD0"},
  };
  for (const auto& [text, lower] : lowered) EXPECT_EQ(lowerText(text), lower) << text;
  std::string out = "x";
  appendLowerText(out, "AБ");
  EXPECT_EQ(out, "xaб");
  EXPECT_EQ(trimSpaces("  a b  "), "a b");
  EXPECT_EQ(trimLeft("   "), "");
  EXPECT_EQ(trimRight(" x "), " x");
}

struct NumberCase {
  double value;
  const char* file;
  const char* display;  // with a comma separator
};

TEST(NumberText, FileAndDisplayForms) {
  // The file form uses a point and drops a zero before it; the display form keeps that zero and
  // uses the given separator. 1/3 is rounded to 15 significant digits, and 1e14 is still written
  // out while 1e16 takes an exponent.
  const NumberCase cases[] = {
      {0.5, ".5", "0,5"},
      {-0.25, "-.25", "-0,25"},
      {3.0, "3", "3"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {1e16, "1E+16", "1E+16"},
      {1.5e-7, "1.5E-07", "1,5E-07"},
      {123456.789, "123456.789", "123456,789"},
      {1.0 / 3, ".333333333333333", "0,333333333333333"},
      {100000000000000, "100000000000000", "100000000000000"},
      {-12, "-12", "-12"},
      {2.5, "2.5", "2,5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatFileNumber(c.value), c.file) << c.value;
    EXPECT_EQ(formatDisplayNumber(c.value, ','), c.display) << c.value;
  }
  EXPECT_EQ(formatFileSingle(0.1f), ".1");
  EXPECT_EQ(formatFileSingle(1000.5f), "1000.5");
  // Singles keep 7 significant digits, so 1.2345678 becomes 1.234568.
  EXPECT_EQ(formatFileSingle(12345678.0f), "1.234568E+07");
}

TEST(NumberText, ValidNumbers) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The whole text must be a number, apart from spaces around it. The letter d marks an exponent
  // like E, so 2d3 is 2 * 1000.
  const Case cases[] = {
      {"12", 12},
      {" -3.5 ", -3.5},
      {".5", 0.5},
      {"5.", 5},
      {"+7", 7},
      {"1E+16", 1e16},
      {"1.5E-07", 1.5e-7},
      {"2d3", 2000},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e", std::nullopt},
      {"1e999", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << c.text;
  EXPECT_EQ(parseNumber("1,5", ','), 1.5);
  EXPECT_EQ(parseNumberPointOrComma("1,5"), 1.5);
  EXPECT_EQ(parseNumberPointOrComma("1.5"), 1.5);
}
