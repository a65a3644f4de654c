#include "stats/number_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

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
  // Most values lie far from a half at the decimals: their product with the power of ten,
  // off by less than the margin below, then rounds as the exact product does, and the
  // quotient of two exact doubles is the double nearest the rounded decimal, as the exact
  // conversion gives it.
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (decimals < static_cast<int>(std::size(kPowers))) {
    const double scale = kPowers[decimals];
    const double scaled = v * scale;
    if (std::fabs(scaled) < 0x1p52) {
      const double whole = model::roundToWhole(scaled);
      if (0.5 - std::fabs(scaled - whole) > std::fabs(scaled) * 0x1p-50) return whole / scale;
    }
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
  if (!std::isfinite(v)) return {};
  return model::formatDisplayNumber(v, decimalSeparator);
}

std::string displaySingleText(float v, char decimalSeparator) {
  if (!std::isfinite(v)) return {};
  // The shortest decimal of the single value at 7 digits, shown as that decimal.
  const auto decimal = model::parseNumber(model::formatFileSingle(v));
  return model::formatDisplayNumber(decimal.value_or(static_cast<double>(v)), decimalSeparator);
}

std::string roundedText(double v, int decimals, char decimalSeparator) {
  return displayText(roundHalfEven(v, decimals), decimalSeparator);
}

std::string pointText(double v) {
  if (!std::isfinite(v)) return {};
  std::string out = v < 0 ? "" : " ";
  model::appendFileNumber(out, v);
  return out;
}

std::string cutAmongDecimals(std::string_view text, std::size_t length) {
  if (text.size() <= length || text.find_first_of("Ee") != std::string_view::npos) return std::string(text);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, std::max(length, point)));
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

}  // namespace stats
