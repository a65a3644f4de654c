#include "stats/number_forms.h"

#include <cmath>

#include "model/number_text.h"

namespace stats {

double roundHalfEven(double v, int decimals) {
  if (!std::isfinite(v)) return v;
  const double scale = std::pow(10.0, decimals);
  const double scaled = v * scale;
  // Too large to carry the decimals: the value is already whole at that scale.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52) return v;
  return std::nearbyint(scaled) / scale;  // the default rounding takes a half to even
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
