#include "rfa/number_forms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/number_text.h"

namespace rfa {

double roundHalfEven(double x, int k) {
  if (!std::isfinite(x) || std::fabs(x) >= 1e15) return x;
  // printf rounds the exact binary value, ties to even; reading the digits back gives the
  // double nearest to the rounded decimal.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", k, x);
  const double r = std::strtod(buf, nullptr);
  return r == 0 ? 0.0 : r;  // no negative zero in texts
}

std::string pointForm(double x) {
  if (x == 0) x = 0;  // -0 reads as 0
  std::string text = model::formatFileNumber(x);
  return x >= 0 ? " " + text : text;
}

std::string pointForm(const std::optional<double>& x) { return pointForm(x ? *x : 0.0); }

std::string displayForm(double x, char decimalSeparator) {
  return model::formatDisplayNumber(x == 0 ? 0.0 : x, decimalSeparator);
}

}  // namespace rfa
