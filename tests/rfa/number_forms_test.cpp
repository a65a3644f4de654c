// Rounding halves to even and the point form of the captions.
#include <gtest/gtest.h>

#include <cmath>

#include "rfa/number_forms.h"

namespace {

// Checks rounding and the text forms of numbers from tables of cases. A tie goes to the even digit
// only when the binary value is an exact half: 0.125 gives 0.12, while 2.675 is stored slightly
// below the half and gives 2.67.
TEST(NumberForms, RoundHalvesToEvenOnTheBinaryValue) {
  const struct {
    double x;
    int k;
    double expected;
  } cases[] = {{2.5, 0, 2},     {3.5, 0, 4},      {0.125, 2, 0.12}, {0.375, 2, 0.38},  {2.675, 2, 2.67},
               {1.2345, 3, 1.234}, {49.38, 2, 49.38}, {-0.0004, 3, 0}, {-1.25, 1, -1.2}, {123456.78915, 4, 123456.7891}};
  for (const auto& c : cases) EXPECT_EQ(rfa::roundHalfEven(c.x, c.k), c.expected) << c.x << " to " << c.k;
  // Equality treats -0 and 0 alike, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(rfa::roundHalfEven(-0.0004, 3)));
}

TEST(NumberForms, PointFormHasABlankForNonNegativesAndNoLeadingZero) {
  const struct {
    double x;
    const char* text;
  } cases[] = {{0.4, " .4"}, {-0.25, "-.25"}, {3, " 3"}, {0, " 0"}, {-0.0, " 0"}, {2.5, " 2.5"}, {1234.5, " 1234.5"},
               {1e16, " 1E+16"}};
  for (const auto& c : cases) EXPECT_EQ(rfa::pointForm(c.x), c.text) << c.x;
  // A missing number reads as zero.
  EXPECT_EQ(rfa::pointForm(std::optional<double>{}), " 0");
  EXPECT_EQ(rfa::displayForm(0.5, ','), "0,5");
}

}  // namespace
