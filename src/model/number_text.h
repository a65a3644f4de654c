#pragma once
// Number texts: the file form of numbers (a point, no leading zero, at most 15 or 7
// significant digits, the exponent form for very large and very small magnitudes), the
// display form of a number converted to text, and the test for a valid number.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace model {

// x rounded to a whole number as the rounding mode rounds (a half to even by default), as
// std::nearbyint gives it, for |x| below 2^52, without a library call: added to 2^52 of its
// sign, x keeps no fraction, and taking 2^52 away again is exact; a zero keeps x's sign.
inline double roundToWhole(double x) {
  const double big = std::copysign(0x1p52, x);
  return std::copysign((x + big) - big, x);
}

// File form of a double: 0.5 -> ".5", -0.25 -> "-.25", 3.0 -> "3", 1e16 -> "1E+16",
// 1.5e-7 -> "1.5E-07".
std::string formatFileNumber(double value);
// File form of a single-precision value (7 significant digits).
std::string formatFileSingle(float value);
void appendFileNumber(std::string& out, double value);
void appendFileSingle(std::string& out, float value);

// A number converted to text for display: the given decimal separator and a leading zero
// (0.5 -> "0,5" with a comma), 15 significant digits, the same exponent form.
std::string formatDisplayNumber(double value, char decimalSeparator);
void appendDisplayNumber(std::string& out, double value, char decimalSeparator);

// A valid number: optional blanks, an optional sign, digits with at most one decimal
// separator (at least one digit in all), an optional exponent (E or D, optional sign,
// digits), optional blanks. Anything else is not a number.
std::optional<double> parseNumber(std::string_view text, char decimalSeparator = '.');
// The same test, accepting a point or a comma as the separator.
std::optional<double> parseNumberPointOrComma(std::string_view text);

}  // namespace model
