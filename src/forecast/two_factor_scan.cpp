/*
 * Samples the function under study over a grid of two factors' ranges, finds its largest and
 * smallest value and draws it as slanted curves. runScan walks the same grid twice: the first pass
 * finds the extremes, the second needs them for the vertical scale, so no curve can be drawn
 * earlier. initScanSteps fills the step boxes that runScan reads through steps(), and
 * toggleScanColours changes the setting from which scanBackground takes the colour.
 */
#include "forecast/two_factor_scan.h"

#include <cmath>

#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "forecast/state.h"
#include "model/session.h"
#include "rfa/state.h"
#include "services/card_pages.h"
#include "stats/number_forms.h"

namespace forecast {

namespace {

// Fractions are cut, so 40.9 gives 40, while 0.5 is below 1 and gives the fallback. With a
// fallback of at least 1 the result is never 0, which lets runScan divide by it.
int steps(const model::Cell& c, int fallback) {
  const auto v = c.readNumber();
  if (!v || !std::isfinite(*v) || *v < 1 || *v > 100000) return fallback;
  return static_cast<int>(std::floor(*v));
}

std::string fiveDecimals(double v, char sep) { return stats::displayText(std::floor(v * 100000) / 100000, sep); }

}  // namespace

// Line index 0 is factor 1. A parameter without a name entry still gets its blank line, so the
// positions keep matching the factor numbers.
std::vector<std::string> scanFactorLines(const model::Session& s) {
  const FunctionUnderStudy f = functionUnderStudy(s);
  std::vector<std::string> lines;
  for (int g = 1; g <= f.factorCount(); ++g) {
    const int p = f.params[static_cast<std::size_t>(g)];
    lines.push_back(" " + (s.base.ParamNames.inBounds(p) ? model::cellText(s.base.ParamNames(p)) : std::string()));
  }
  return lines;
}

void initScanSteps(model::Session& s) {
  auto& st = s.forecast;
  // Unreadable text counts as 0 and is replaced too. A negative number stays in the box, and
  // steps() then uses the fallback without changing it.
  if (st.ScanStepsX.readNumber().value_or(0) == 0) st.ScanStepsX = model::Cell::number(40);
  if (st.ScanStepsZ.readNumber().value_or(0) == 0) st.ScanStepsZ = model::Cell::number(100);
}

std::optional<ScanResult> runScan(const model::Session& s, int gx, int gz, services::Canvas& picture) {
  const FunctionUnderStudy f = functionUnderStudy(s);
  const int m = f.factorCount();
  if (gx < 1 || gx > m || gz < 1 || gz > m) return std::nullopt;
  picture.clearTo(scanBackground(s));
  ScanResult out;
  out.nx = steps(s.forecast.ScanStepsX, 40);
  out.nz = steps(s.forecast.ScanStepsZ, 100);
  const int nx = out.nx, nz = out.nz;
  const int px = f.params[static_cast<std::size_t>(gx)], pz = f.params[static_cast<std::size_t>(gz)];
  const double xmin = f.pmin[static_cast<std::size_t>(gx)].value_or(0);
  const double xmax = f.pmax[static_cast<std::size_t>(gx)].value_or(xmin);
  const double zmin = f.pmin[static_cast<std::size_t>(gz)].value_or(0);
  const double zmax = f.pmax[static_cast<std::size_t>(gz)].value_or(zmin);

  // Every other factor at its working value; the terms of those factors are one sum.
  const auto& working = s.rfa.FactorWorkingValues;
  std::vector<double> value(static_cast<std::size_t>(m) + 1, 0.0);
  for (int g = 1; g <= m; ++g) {
    const int p = f.params[static_cast<std::size_t>(g)];
    value[static_cast<std::size_t>(g)] = working.inBounds(p) ? working(p).readNumber().value_or(0) : 0;
  }
  double rest = 0;
  std::vector<int> xs, zs;  // the factors that take x and z (OZ first, so x wins when both)
  for (int g = 1; g <= m; ++g) {
    const int p = f.params[static_cast<std::size_t>(g)];
    // Factors are matched by parameter, not by number, so several factors on one parameter move
    // together. When gx and gz share a parameter, zs stays empty and nothing varies along z.
    if (p == px) xs.push_back(g);
    else if (p == pz) zs.push_back(g);
    else rest += f.partial(g, value[static_cast<std::size_t>(g)]);
  }
  const auto F = [&](double x, double z) {
    double v = rest;
    for (const int g : xs) v += f.partial(g, x);
    for (const int g : zs) v += f.partial(g, z);
    return v;
  };
  const auto xAt = [&](int i) { return xmin + i * (xmax - xmin) / nx; };
  const auto zAt = [&](int j) { return zmin + j * (zmax - zmin) / nz; };
  // Each row of z is shifted left to give the slant: point (nx, 0) lies at 210, point (0, nz) at
  // -125.
  const auto position = [&](int i, int j) { return 210.0 * i / nx - 125.0 * j / nz; };

  double threshold = 0;
  const auto progress = [&](int j) {
    if (j <= threshold) return;
    threshold += nz / 20.0;
    picture.box(57.5, 4.1, 58 + 160.0 * j / nz, 5.1, services::paletteColour(1), true);
  };

  for (int j = 0; j <= nz; ++j) {
    progress(j);
    const double z = zAt(j);
    for (int i = 0; i <= nx; ++i) {
      const double x = xAt(i);
      const double v = F(x, z);
      // The first point seeds both extremes, so the initial zeros never take part. Strict
      // comparisons keep the first of equal points.
      if ((i == 0 && j == 0) || v > out.max.value) out.max = {v, x, z, i, j};
      if ((i == 0 && j == 0) || v < out.min.value) out.min = {v, x, z, i, j};
    }
  }
  const char sep = s.formats.decimalSeparator;
  out.MM1 = fiveDecimals(out.max.x, sep);
  out.MM2 = fiveDecimals(out.max.z, sep);
  out.MM3 = fiveDecimals(out.min.x, sep);
  out.MM4 = fiveDecimals(out.min.z, sep);
  // Equal extremes would make the scale below divide by zero. The points and the four texts are
  // already filled by now.
  if (out.max.value == out.min.value) return out;

  out.drawn = true;
  // The minimum lands at height 10 and the maximum at 90: with extremes -2 and 6 the scale is 10,
  // and the value 1 lies at 40.
  const double scale = 80 / (out.max.value - out.min.value);
  const auto height = [&](double v) { return 10 + scale * (v - out.min.value); };
  const std::uint32_t blue = services::paletteColour(9), red = services::paletteColour(12);
  for (int j = 0; j <= nz; ++j) {
    progress(j);
    const double z = zAt(j);
    double previous = height(F(xAt(0), z));
    for (int i = 1; i <= nx; ++i) {
      const double h = height(F(xAt(i), z));
      // The colour changes with each quarter of the x range: for nx = 40, segments 1-10 are blue,
      // 11-20 red, 21-30 blue, 31-40 red.
      const std::uint32_t colour = 4 * i <= nx ? blue : 2 * i <= nx ? red : 4 * i <= 3 * nx ? blue : red;
      picture.line(position(i - 1, j), previous, position(i, j), h, colour);
      previous = h;
    }
  }
  const std::uint32_t grey = services::paletteColour(7), black = services::paletteColour(0);
  // The markers use the same position() as the curves, and their heights 90 and 10 are what
  // height() gives for the extremes.
  const double atMax = position(out.max.i, out.max.j), atMin = position(out.min.i, out.min.j);
  picture.line(atMax, 82, atMax, 97, grey);
  picture.line(atMax, 90, atMax + 32, 90, grey);
  picture.box(atMax, 90, atMax, 90, black, true);
  picture.line(atMin, 3, atMin, 17, grey);
  picture.line(atMin, 10, atMin + 32, 10, grey);
  picture.box(atMin, 10, atMin, 10, black, true);
  return out;
}

std::uint32_t scanBackground(const model::Session& s) {
  return s.baseSettings.ChartColourShift == 9 ? services::paletteColour(0) : services::paletteColour(15);
}

bool toggleScanColours(model::Session& s) {
  auto& shift = s.baseSettings.ChartColourShift;
  shift = shift == 9 ? 0 : 9;
  return shift == 9;
}

}  // namespace forecast
