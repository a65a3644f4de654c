#pragma once
// Means and sums of squared deviations in two passes. The first pass gives a provisional
// mean and the range; the second sums the deviations from that mean, scaled by a power of
// two near the largest of them, and corrects both the mean and the sum of squares by the
// deviations' own sum. Values large beside their spread (dates, years, offsets of 1e15)
// keep their digits, and values near 1e-300 or 1e200 neither under- nor overflow.

#include <algorithm>
#include <cmath>

namespace stats {

// Sums of one variable: Σ(x − mean)² = squares · scale².
struct Spread {
  int n = 0;
  double low = 0, high = 0;  // the least and the largest value
  double mean = 0;
  double scale = 1;    // a power of two
  double squares = 0;  // Σ((x − mean) / scale)²
  // √(Σ(x − mean)² / divisor), without forming the unscaled sum.
  double deviation(double divisor) const { return std::sqrt(squares / divisor) * scale; }
  // Σ(x − mean)² / divisor; infinite where it passes the largest double.
  double variance(double divisor) const { return squares / divisor * scale * scale; }
};

// Sums of two variables over their pairs, each scaled as Spread's.
struct PairSpread {
  Spread x, y;
  double products = 0;  // Σ((x − meanX) / x.scale · (y − meanY) / y.scale)
  // Pearson's r; none when either variable is constant over the pairs, or when values
  // beyond the largest double's half make the deviations overflow.
  bool hasR() const {
    return x.squares > 0 && y.squares > 0 && std::isfinite(x.squares) && std::isfinite(y.squares) &&
           std::isfinite(products);
  }
  // The scaled sums are at most 4n each: their product neither under- nor overflows.
  double r() const { return std::clamp(products / std::sqrt(x.squares * y.squares), -1.0, 1.0); }
  // Σ(x − meanX)(y − meanY) / divisor.
  double covariance(double divisor) const { return products / divisor * x.scale * y.scale; }
  // The slope of y on x.
  double slope() const { return products / x.squares * (y.scale / x.scale); }
};

namespace moments_detail {

struct Pass {
  int n = 0;
  double sum = 0, low = 0, high = 0;
  void add(double v) {
    if (n == 0) low = high = v;
    low = std::min(low, v);
    high = std::max(high, v);
    sum += v;
    ++n;
  }
  // The provisional mean, kept inside the range (the sum of values near the largest
  // double may overflow where their mean does not).
  double mean() const {
    const double m = std::isfinite(sum) ? sum / n : low / 2 + high / 2;
    return std::clamp(m, low, high);
  }
  // A power of two at or above the largest deviation from the mean m; 1 for a constant.
  double scale(double m) const {
    const double widest = std::max(high - m, m - low);
    if (!(widest > 0) || !std::isfinite(widest)) return 1;
    // Kept normal, so that its inverse is finite.
    return std::ldexp(1.0, std::max(std::ilogb(widest) + 1, -1020));
  }
};

// Finishes one variable from the scaled deviations' sum and sum of squares.
inline void finish(Spread& s, double deviations, double squares) {
  const double shift = deviations / s.n;
  s.mean += shift * s.scale;
  s.squares = std::max(0.0, squares - deviations * shift);
}

}  // namespace moments_detail

// forEach(take) calls take(x) for every value, the same values in the same order each time;
// it is called twice.
template <class ForEach>
Spread spreadOf(ForEach&& forEach) {
  moments_detail::Pass first;
  forEach([&](double v) { first.add(v); });
  Spread s;
  s.n = first.n;
  if (s.n == 0) return s;
  s.low = first.low;
  s.high = first.high;
  s.mean = first.mean();
  s.scale = first.scale(s.mean);
  const double m = s.mean, inverse = 1 / s.scale;
  // The deviations' sum in long double: sorted values take it through large partial sums.
  long double deviations = 0;
  double squares = 0;
  forEach([&](double v) {
    const double d = (v - m) * inverse;
    deviations += d;
    squares += d * d;
  });
  moments_detail::finish(s, static_cast<double>(deviations), squares);
  return s;
}

template <class Range>
Spread spreadOfValues(const Range& values) {
  return spreadOf([&](auto&& take) {
    for (double v : values) take(v);
  });
}

// forEachPair(take) calls take(x, y) for every pair, the same pairs each time; it is called
// twice.
template <class ForEachPair>
PairSpread pairSpreadOf(ForEachPair&& forEachPair) {
  moments_detail::Pass fx, fy;
  forEachPair([&](double x, double y) {
    fx.add(x);
    fy.add(y);
  });
  PairSpread s;
  s.x.n = s.y.n = fx.n;
  if (fx.n == 0) return s;
  s.x.low = fx.low;
  s.x.high = fx.high;
  s.y.low = fy.low;
  s.y.high = fy.high;
  s.x.mean = fx.mean();
  s.y.mean = fy.mean();
  s.x.scale = fx.scale(s.x.mean);
  s.y.scale = fy.scale(s.y.mean);
  const double mx = s.x.mean, my = s.y.mean, ix = 1 / s.x.scale, iy = 1 / s.y.scale;
  long double dx = 0, dy = 0;
  double sxx = 0, syy = 0, sxy = 0;
  forEachPair([&](double x, double y) {
    const double a = (x - mx) * ix, b = (y - my) * iy;
    dx += a;
    dy += b;
    sxx += a * a;
    syy += b * b;
    sxy += a * b;
  });
  s.products = sxy - static_cast<double>(dx * dy / fx.n);
  moments_detail::finish(s.x, static_cast<double>(dx), sxx);
  moments_detail::finish(s.y, static_cast<double>(dy), syy);
  return s;
}

}  // namespace stats
