#pragma once
// The number texts of the statistics and regression texts: the display form (the locale's
// decimal separator, no added blanks), the point form (a point, a blank before a value that
// is not negative, no zero before the point: " .4"), and rounding to k decimals with halves
// going to the even digit. A value that is not finite (a figure that could not be
// computed) has no text: every form gives an empty one.

#include <cstddef>
#include <string>
#include <string_view>

namespace stats {

// v rounded to `decimals` decimals, a half to the even neighbour (on the binary value).
double roundHalfEven(double v, int decimals);

// Display form of a double, and of a single-precision value (7 significant digits).
std::string displayText(double v, char decimalSeparator);
std::string displaySingleText(float v, char decimalSeparator);
// Display form of v rounded to `decimals` decimals.
std::string roundedText(double v, int decimals, char decimalSeparator);

// Point form: " 12.5", "-3", " .4".
std::string pointText(double v);

// A point-form text cut to `length` characters among its decimals only: the whole part and an
// exponent form stay whole, and a point left last goes (" 12.34567" to 7: " 12.345").
std::string cutAmongDecimals(std::string_view text, std::size_t length);

}  // namespace stats
