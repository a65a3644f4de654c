#pragma once
// The short number texts of the forecasting windows: a point-form text cut to a length among
// its decimals only, so that the whole part and an exponent form always stay whole.

#include <algorithm>
#include <string>

namespace forecast {

inline std::string cutAmongDecimals(std::string text, std::size_t length) {
  if (text.find_first_of("Ee") != std::string::npos) return text;
  const std::size_t point = text.find('.');
  const std::size_t keep = point == std::string::npos ? text.size() : std::max(length, point);
  if (text.size() > keep) text.resize(keep);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace forecast
