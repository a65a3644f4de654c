/*
 * Checks the t lookup, the chi-square level text, the factorial and the number formatting that the
 * statistics share. CriticalT takes its input from the session's StatState and writes its results
 * back there, so each test fills the fields it needs, calls it and reads TCritical and TInterval.
 * TSampleSize is both input and output: it goes in as a size and comes out as degrees of freedom.
 * The number helpers get their input as arguments and are checked by their return values, the
 * rounding also against an exact reference.
 */
#include "services/stat_state.h"
#include "stats/critical_values.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "stats/number_forms.h"
#include "stats_session.h"

namespace {

using stats_test::statsSession;
using stats_test::studentSingle;

TEST(CriticalT, TableRowsAndInterpolation) {
  auto s = statsSession();
  // The argument is a table row, not degrees of freedom: rows 1 to 50 match them, while 51, 52 and
  // 53 hold 100, 1000 and 10000. A size of 76 has 75 degrees of freedom, halfway from 50 to 100,
  // and 551 has 550, which is 450 of the 900 steps from 100 to 1000.
  const auto T = [&s](int row) { return s->statTables.StudentTable(row, 10).asNumber(); };
  const struct {
    float size;
    float critical;
  } cases[] = {
      {11, static_cast<float>(2.228138852)},
      {2, static_cast<float>(12.70620474)},
      {51, static_cast<float>(T(50))},
      {101, static_cast<float>(T(51))},
      {1001, static_cast<float>(T(52))},
      {10001, 1.96f},
      {76, static_cast<float>((T(50) + T(51)) / 2)},
      {551, static_cast<float>(T(51) - (T(51) - T(52)) * 450 / 900)},
      {20001, 1.96f},  // beyond the row of infinity, its value
      {5000001, 1.96f},
  };
  for (const auto& c : cases) {
    s->stats.StudentColumn = 10;
    s->stats.TSampleSize = c.size;
    s->stats.TScale = 2;
    stats::CriticalT(*s);
    EXPECT_EQ(s->stats.TCritical, c.critical) << c.size;
    // The interval is the single-precision critical value times TScale, widened to double before
    // the multiplication.
    EXPECT_EQ(s->stats.TInterval, static_cast<double>(c.critical) * 2) << c.size;
    EXPECT_EQ(s->stats.TSampleSize, c.size - 1) << "the size becomes the degrees of freedom";
  }
  // Another level: column 12 (p 0.01) at 30 degrees of freedom.
  s->stats.StudentColumn = 12;
  s->stats.TSampleSize = 31;
  s->stats.TScale = 1;
  stats::CriticalT(*s);
  EXPECT_EQ(s->stats.TCritical, studentSingle(*s, 30, 12));
}

TEST(CriticalT, NoValueWithoutDegreesOfFreedomOrScale) {
  auto s = statsSession();
  const struct {
    float size;
    double scale;
    int column;
  } cases[] = {{0, 1, 10}, {-3, 1, 10}, {5, 0, 10}, {1, 1, 10}, {5, 1, 0}, {5, 1, 16}};
  // Sizes 0, -3 and 1 leave no positive degrees of freedom, the third case has no scale, and
  // columns 0 and 16 lie outside the 15 level columns.
  for (const auto& c : cases) {
    // Nonzero leftovers show that the call writes the zeros itself.
    s->stats.TCritical = 9;
    s->stats.TInterval = 9;
    s->stats.TSampleSize = c.size;
    s->stats.TScale = c.scale;
    s->stats.StudentColumn = static_cast<std::int16_t>(c.column);
    stats::CriticalT(*s);
    EXPECT_EQ(s->stats.TCritical, 0) << c.size << " " << c.column;
    EXPECT_EQ(s->stats.TInterval, 0) << c.size << " " << c.column;
    if (c.column == 10) { EXPECT_EQ(s->stats.TSampleSize, c.size) << "a size without a value is kept"; }
  }
}

TEST(CriticalT, ASecondCallWithoutResetUsesOneDegreeLess) {
  auto s = statsSession();
  s->stats.TSampleSize = 11;
  s->stats.TScale = 1;
  stats::CriticalT(*s);
  // The first call turned 11 into 10; this one takes that 10 for a size and leaves 9. A caller
  // must therefore set TSampleSize again before each call.
  stats::CriticalT(*s);
  EXPECT_EQ(s->stats.TSampleSize, 9);
  EXPECT_EQ(s->stats.TCritical, studentSingle(*s, 9, 10));
}

TEST(ChiSquarePText, LevelOfTheLastThresholdReached) {
  auto s = statsSession();
  const struct {
    double x;
    const char* text;
  } cases[] = {{3.841, " p(xi2) < 0.05"}, {3.8409, " p(xi2) < 0.1"}, {0, " p(xi2) > 0.5 "},
               {-2, " p(xi2) > 0.5 "},    {0.455, " p(xi2) < 0.5"},  {12, " p(xi2) < 0.001"},
               {10.8, " p(xi2) < 0.001"}, {6.7, " p(xi2) < 0.01"}};
  // A threshold belongs to its own level: 3.841 gives 0.05, while 3.8409 still has 0.1. The text
  // is both returned and stored in the session.
  for (const auto& c : cases) {
    EXPECT_EQ(stats::ChiSquarePText(*s, c.x), c.text) << c.x;
    EXPECT_EQ(s->stats.ChiSquareLevelText, c.text) << c.x;
  }
}

TEST(Factorial, OfTheWholePart) {
  const std::pair<double, double> cases[] = {{0, 1}, {1, 1}, {1.9, 1}, {-4, 1}, {5, 120}, {5.7, 120}, {10, 3628800}};
  for (auto [x, f] : cases) EXPECT_EQ(stats::Factorial(x), f) << x;
  EXPECT_TRUE(std::isfinite(stats::Factorial(170)));
  // 170! is about 7.3e306 and still fits a double, 171! does not.
  EXPECT_EQ(stats::Factorial(171), std::numeric_limits<double>::infinity());
  EXPECT_EQ(stats::Factorial(1e12), std::numeric_limits<double>::infinity());
}

// Every value rounds as its exact decimal expansion does: values near a half at the
// decimals, whole numbers, and values across the magnitudes.
TEST(NumberForms, RoundingAgreesWithTheExactDecimalOfTheBinaryValue) {
  const auto exact = [](double v, int decimals) {
    char text[400];
    // to_chars writes no terminator, so one byte of the buffer is held back for it.
    const auto end = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, decimals);
    *end.ptr = '\0';
    return std::strtod(text, nullptr);
  };
  std::uint64_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 below then gives a
    // fraction from 0 up to but not including 1.
    return seed >> 11;
  };
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(next() % 12);
    const double magnitude = std::pow(10.0, static_cast<double>(next() % 24) - 8);
    double v = (static_cast<double>(next()) / 0x1p53 - 0.5) * magnitude;
    // Three in four next to a half at the decimals, on it or one step either side.
    if (i % 4 >= 1) v = (std::nearbyint(v * std::pow(10.0, decimals)) + 0.5) / std::pow(10.0, decimals);
    if (i % 4 == 2) v = std::nextafter(v, 0.0);
    if (i % 4 == 3) v = std::nextafter(v, HUGE_VAL);
    // Multiples of 16 are also multiples of 4, so whole numbers replace plain draws and not the
    // values next to a half.
    if (i % 16 == 0) v = std::nearbyint(v);
    ASSERT_EQ(stats::roundHalfEven(v, decimals), exact(v, decimals)) << std::hexfloat << v << " " << decimals;
    // The comparison above takes -0.0 and 0.0 as equal, so the sign needs its own check.
    ASSERT_EQ(std::signbit(stats::roundHalfEven(v, decimals)), std::signbit(exact(v, decimals))) << v;
  }
}

TEST(NumberForms, RoundingAndTexts) {
  EXPECT_EQ(stats::roundHalfEven(2.5, 0), 2);
  EXPECT_EQ(stats::roundHalfEven(3.5, 0), 4);
  EXPECT_EQ(stats::roundHalfEven(-2.5, 0), -2);
  EXPECT_EQ(stats::roundHalfEven(1.2345, 3), 1.234);  // the binary value lies below the half
  EXPECT_EQ(stats::roundHalfEven(2.228138852, 4), 2.2281);
  EXPECT_EQ(stats::roundHalfEven(1e300, 4), 1e300);
  EXPECT_EQ(stats::roundHalfEven(2.675, 2), 2.67);  // 2.67499999... in binary
  EXPECT_EQ(stats::roundHalfEven(123456.78915, 4), 123456.7891);
  EXPECT_EQ(stats::roundHalfEven(0.125, 2), 0.12);  // an exact half goes to even
  EXPECT_EQ(stats::roundedText(3.14159, 2, ','), "3,14");
  EXPECT_EQ(stats::displayText(0.5, ','), "0,5");
  EXPECT_EQ(stats::displayText(-12.25, '.'), "-12.25");
  // The single form stops at seven significant digits, which keeps the digits a float adds on
  // widening out of the text.
  EXPECT_EQ(stats::displaySingleText(static_cast<float>(2.228138852), ','), "2,228139");
  EXPECT_EQ(stats::displaySingleText(1.96f, '.'), "1.96");
  // The point form drops a zero before the point and holds the sign's place with a blank when the
  // number is not negative.
  EXPECT_EQ(stats::pointText(0.4), " .4");
  EXPECT_EQ(stats::pointText(-0.25), "-.25");
  EXPECT_EQ(stats::pointText(5), " 5");
  EXPECT_EQ(stats::pointText(0), " 0");
}

TEST(NumberForms, AFigureThatIsNoNumberHasNoText) {
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(stats::displayText(v, ','), "") << v;
    EXPECT_EQ(stats::roundedText(v, 3, ','), "") << v;
    EXPECT_EQ(stats::pointText(v), "") << v;
    EXPECT_EQ(stats::displaySingleText(static_cast<float>(v), ','), "") << v;
  }
}

}  // namespace
