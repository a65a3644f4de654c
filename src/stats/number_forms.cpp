#include "stats/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "model/number_text.h"

namespace stats {

double roundHalfEven(double v, int decimals) {
  if (!std::isfinite(v)) return v;
  if (decimals < 0 || decimals > 30) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52) return v;
    return std::nearbyint(scaled) / scale;
  }
  // The exact binary value rounded to the decimals, a half to even (2.675 is 2.67499... and
  // goes down): the fixed-point conversion of the standard library is exact.
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, decimals);
  if (end.ec != std::errc()) return v;
  *end.ptr = '\0';
  return std::strtod(text, nullptr);
}

std::string displayText(double v, char decimalSeparator) {
  return model::formatDisplayNumber(v, decimalSeparator);
}

std::string displaySingleText(float v, char decimalSeparator) {
  // The shortest decimal of the single value at 7 digits, shown as that decimal.
  const auto decimal = model::parseNumber(model::formatFileSingle(v));
  return model::formatDisplayNumber(decimal.value_or(static_cast<double>(v)), decimalSeparator);
}

std::string roundedText(double v, int decimals, char decimalSeparator) {
  return displayText(roundHalfEven(v, decimals), decimalSeparator);
}

std::string pointText(double v) {
  std::string out = v < 0 ? "" : " ";
  model::appendFileNumber(out, v);
  return out;
}

}  // namespace stats
