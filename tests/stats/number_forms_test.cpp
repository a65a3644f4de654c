/*
 * Checks that shortening a number's text to a length removes decimals only, never digits of the
 * whole part or an exponent.
 */
#include "stats/number_forms.h"

#include <gtest/gtest.h>

namespace {

TEST(CutAmongDecimals, TheWholePartAndAnExponentStayWhole) {
  struct Case {
    const char* text;
    std::size_t length;
    const char* cut;
  };
  // A point left at the end goes too: " 12.5" cut to 4 would be " 12." and becomes " 12".
  for (const Case& c :
       {Case{" 12.34567", 7, " 12.345"}, Case{" .01234", 6, " .0123"}, Case{" 1234567.8", 7, " 1234567"},
        Case{" 12345678.9", 7, " 12345678"}, Case{" 12345.67", 7, " 12345"}, Case{" 1.5E+20", 6, " 1.5E+20"},
        Case{"-3", 6, "-3"}, Case{"-1.23456789", 8, "-1.23456"}, Case{" 123456789", 7, " 123456789"},
        Case{" 1.5e-07", 4, " 1.5e-07"}, Case{" 12.5", 7, " 12.5"}, Case{" 12.5", 4, " 12"}, Case{" 123.5", 4, " 123"},
        Case{"", 3, ""}})
    EXPECT_EQ(stats::cutAmongDecimals(c.text, c.length), c.cut) << c.text << " to " << c.length;
}

}  // namespace
