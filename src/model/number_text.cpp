#include "model/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace model {
namespace {

// printf's %.{digits}G, then the program's own form: upper-case exponent with a sign and at
// least two digits (as %G gives), no "-0".
template <class T>
void appendGeneral(std::string& out, T value, int digits, bool leadingZero, char separator) {
  if (value == 0 || std::isnan(value)) {
    out.push_back('0');
    return;
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  if (text == "inf" || text == "-inf") {
    // Infinity cannot be stored; write the largest magnitude that still reads back as a
    // number (the largest value rounded to the digits written would read as too large).
    std::string largest;
    appendGeneral(largest, std::numeric_limits<T>::max(), digits, leadingZero, '.');
    const std::size_t e = largest.find('E');
    if (e != std::string::npos && e > 0 && !std::isfinite(static_cast<T>(std::strtod(largest.c_str(), nullptr))))
      --largest[e - 1];  // the last digit is never 0 here: no borrow
    if (value < 0) out.push_back('-');
    for (const char c : largest) out.push_back(c == '.' ? separator : c);
    return;
  }
  std::size_t i = 0;
  if (text[0] == '-') {
    out.push_back('-');
    i = 1;
  }
  if (!leadingZero && text.size() > i + 1 && text[i] == '0' && text[i + 1] == '.') ++i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      out.push_back(separator);
    } else if (c == 'e') {
      out.push_back('E');
    } else {
      out.push_back(c);
    }
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The common form of stored numbers: an optional "-", digits with at most one point, an
// optional exponent with E or e; from_chars reads it as it stands. Anything else (blanks,
// "+", a comma, D exponents, overflow) takes the general path.
// The value goes to out, not into an optional: a double and a flag assembled in memory
// and read back as one cost a stall on every number read.
bool parseSimple(std::string_view text, double& out) {
  if (text.empty()) return false;
  // Whole numbers of up to 15 digits, most of a base's cells, are exact as doubles.
  {
    const std::size_t start = text[0] == '-' ? 1 : 0;
    const std::size_t n = text.size() - start;
    if (n > 0 && n <= 15) {
      std::int64_t v = 0;
      std::size_t i = start;
      for (; i < text.size() && isDigit(text[i]); ++i) v = v * 10 + (text[i] - '0');
      if (i == text.size()) {
        out = static_cast<double>(start ? -v : v);
        return true;
      }
      // Up to 14 digits with one point: the digits as a whole number and the power of ten
      // are both exact doubles, so their quotient is the correctly rounded value.
      if (text[i] == '.' && i + 1 < text.size()) {
        std::size_t j = i + 1;
        for (; j < text.size() && isDigit(text[j]); ++j) v = v * 10 + (text[j] - '0');
        if (j == text.size()) {
          static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
          const double x = static_cast<double>(v) / kPowers[j - i - 1];
          out = start ? -x : x;
          return true;
        }
      }
    }
  }
  const char first = text[0];
  if (!(isDigit(first) || first == '.' || first == '-')) return false;
  for (const char c : text)
    if (!(isDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

std::optional<double> parseWith(std::string_view text, char sep, bool either) {
  if (sep == '.') {
    double v = 0;
    if (parseSimple(text, v)) return v;
  }
  std::size_t a = 0;
  std::size_t b = text.size();
  while (a < b && text[a] == ' ') ++a;
  while (b > a && text[b - 1] == ' ') --b;
  if (a == b) return std::nullopt;
  std::string norm;
  norm.reserve(b - a);
  std::size_t i = a;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') norm.push_back('-');
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < b; ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      norm.push_back(c);
      ++digits;
    } else if (!point && (c == sep || (either && (c == '.' || c == ',')))) {
      point = true;
      norm.push_back('.');
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < b) {
    const char c = text[i];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return std::nullopt;
    ++i;
    norm.push_back('e');
    if (i < b && (text[i] == '+' || text[i] == '-')) norm.push_back(text[i++]);
    int expDigits = 0;
    for (; i < b && isDigit(text[i]); ++i, ++expDigits) norm.push_back(text[i]);
    if (expDigits == 0 || i != b) return std::nullopt;
  }
  double value = 0;
  const char* first = norm.data();
  const char* last = norm.data() + norm.size();
  const auto res = std::from_chars(first, last, value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small underflows to 0; too large is not a storable number.
    const double v = std::strtod(norm.c_str(), nullptr);
    if (std::isfinite(v)) return v;
    return std::nullopt;
  }
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number's text as it is made, in a buffer of its own, given to the caller's string at once.
struct NumberText {
  char text[48];
  int size = 0;
  void put(char c) { text[size++] = c; }
  void put(const char* from, int count) {
    std::memcpy(text + size, from, static_cast<std::size_t>(count));
    size += count;
  }
  void zeros(int count) {
    std::memset(text + size, '0', static_cast<std::size_t>(count));
    size += count;
  }
};

// A value below 1E+11 that is exactly the double nearest to k / 10^d for some d of 1..7
// below 1E+08 (the tables' rounded figures) or of 1..4 above (amounts, measurements): there
// a value's rounding step is below 10^-d, so the decimals of two such fractions lie further
// apart than it, and k / 10^d less its trailing zeros is the shortest form that reads back as
// the value, the one the general path finds (below 1E-04 in the exponent form). The product
// with 10^d stays below 1E+15, off the whole k by far less than a half, so one division tells.
bool shortDecimal(NumberText& out, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e11)) return false;
  const bool seven = magnitude < 1e8;
  const double scale = seven ? 1e7 : 1e4;
  const double k = roundToWhole(magnitude * scale);
  if (k / scale != magnitude) return false;
  auto digits = static_cast<std::uint64_t>(k);
  int decimals = seven ? 7 : 4;
  while (digits % 10 == 0) {  // not all zeros: the value is not whole
    digits /= 10;
    --decimals;
  }
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, digits);
  const auto len = static_cast<int>(res.ptr - buf);
  if (value < 0) out.put('-');
  if (len > decimals) {
    out.put(buf, len - decimals);
    out.put('.');
    out.put(buf + (len - decimals), decimals);
  } else if (decimals - len < 4) {
    out.put('.');
    out.zeros(decimals - len);
    out.put(buf, len);
  } else {  // E-05 to E-07
    out.put(buf[0]);
    if (len > 1) {
      out.put('.');
      out.put(buf + 1, len - 1);
    }
    out.put("E-0", 3);
    out.put(static_cast<char>('0' + decimals - len + 1));
  }
  return true;
}

// The file form of the values most cells hold, without the general formatting: whole
// numbers below 1E+15, short decimals as above, and values whose shortest exact form has at
// most 15 significant digits and an exponent from -4 to 14 (where %.15G gives those same
// digits in fixed notation). False, with nothing written, when the value needs the general
// path.
bool fastFileNumber(NumberText& out, double value) {
  if (!(std::fabs(value) < 1e15)) return false;
  if (value == std::trunc(value)) {
    const auto res = std::to_chars(out.text, out.text + sizeof out.text, static_cast<long long>(value));
    out.size = static_cast<int>(res.ptr - out.text);
    return true;
  }
  if (shortDecimal(out, value)) return true;
  if (std::fabs(value) < 1e-4) return false;  // the exponent form
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (res.ec != std::errc()) return false;
  // d[.ddd]e±XX
  const char* p = buf;
  const char* end = res.ptr;
  const bool negative = *p == '-';
  if (negative) ++p;
  char digits[24];
  int n = 0;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') {
      if (n == 17) return false;
      digits[n++] = *p;
    }
  if (p == end || n > 15) return false;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  if (exponent < -4 || exponent > 14) return false;
  if (negative) out.put('-');
  if (exponent < 0) {
    out.put('.');
    out.zeros(-exponent - 1);
    out.put(digits, n);
    return true;
  }
  const int whole = exponent + 1;  // fewer than n: the value is not whole
  out.put(digits, whole);
  out.put('.');
  out.put(digits + whole, n - whole);
  return true;
}

}  // namespace

void appendFileNumber(std::string& out, double value) {
  NumberText text;
  if (fastFileNumber(text, value)) {
    out.append(text.text, static_cast<std::size_t>(text.size));
    return;
  }
  appendGeneral(out, value, 15, false, '.');
}

void appendFileSingle(std::string& out, float value) { appendGeneral(out, value, 7, false, '.'); }

std::string formatFileNumber(double value) {
  std::string out;
  appendFileNumber(out, value);
  return out;
}

std::string formatFileSingle(float value) {
  std::string out;
  appendFileSingle(out, value);
  return out;
}

void appendDisplayNumber(std::string& out, double value, char decimalSeparator) {
  NumberText text;
  if (fastFileNumber(text, value)) {
    // The same digits as the file form; the display form has a zero before a leading point.
    char* const first = text.text;
    char* const point = std::find(first, first + text.size, '.');
    if (point != first + text.size) {
      *point = decimalSeparator;
      if (point == first || point[-1] == '-') {
        std::memmove(point + 1, point, static_cast<std::size_t>(first + text.size - point));
        *point = '0';
        ++text.size;
      }
    }
    out.append(first, static_cast<std::size_t>(text.size));
    return;
  }
  appendGeneral(out, value, 15, true, decimalSeparator);
}

std::string formatDisplayNumber(double value, char decimalSeparator) {
  std::string out;
  appendDisplayNumber(out, value, decimalSeparator);
  return out;
}

std::optional<double> parseNumber(std::string_view text, char decimalSeparator) {
  return parseWith(text, decimalSeparator, false);
}

std::optional<double> parseNumberPointOrComma(std::string_view text) { return parseWith(text, '.', true); }

}  // namespace model
