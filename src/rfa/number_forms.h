#pragma once
// The number forms of the analysis's texts: rounding to decimals with halves to the even
// digit, the point form that joins numbers into captions, and the display form of cells.

#include <optional>
#include <string>

namespace rfa {

// x rounded to k decimals, a value exactly halfway going to the even digit; the decision is
// made on the exact binary value, so 2.675 (stored a little below) rounds to 2.67.
double roundHalfEven(double x, int k);

// The point form: a point as separator, one blank before a value that is not negative and
// no zero before the point below 1 (0.4 -> " .4", -0.25 -> "-.25", 3 -> " 3").
std::string pointForm(double x);
// An empty value is written as 0.
std::string pointForm(const std::optional<double>& x);

// The display form: the locale's separator, no blank, the leading zero kept.
std::string displayForm(double x, char decimalSeparator);

}  // namespace rfa
