/*
 * Samples one factor's partial function at 101 evenly spaced points and draws it with markers at
 * its highest and lowest values. Two passes are needed: the first finds the extremes, which set
 * the vertical scale the second draws with while it collects the table. The DynamicsDrawing
 * returned keeps the unscaled values, so dynamicsTableTexts and dynamicsExtremeTexts can switch
 * between absolute and relative display without drawing again.
 */
#include "forecast/factor_dynamics.h"

#include <cmath>

#include "forecast/function_under_study.h"
#include "model/session.h"
#include "rfa/state.h"
#include "services/card_pages.h"
#include "stats/number_forms.h"

namespace forecast {

namespace {

std::string shortName(const model::Session& s, int p) {
  return s.base.ParamNames.inBounds(p) ? model::cellText(s.base.ParamNames(p)) : std::string();
}

constexpr std::uint32_t kRed = 0x0000FFu;  // RGB 255, 0, 0
constexpr int kPoints = 100;               // steps over the range
// 100 steps of 2.1 units fill the chart's 210 units, so this and kPoints must change together.
constexpr double kUnitsPerStep = 2.1;      // chart units per step

}  // namespace

std::vector<std::string> dynamicsFactorLines(const model::Session& s) {
  const FunctionUnderStudy f = functionUnderStudy(s);
  std::vector<std::string> lines;
  // Factors count from 1 in params, so entry 0 is not listed.
  for (int g = 1; g <= f.factorCount(); ++g)
    lines.push_back(" " + shortName(s, f.params[static_cast<std::size_t>(g)]) + " ");
  return lines;
}

std::string dynamicsShortText(double v) {
  std::string text = stats::cutAmongDecimals(stats::pointText(v), 7);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string dynamicsAdequacyCaption(const model::Session& s) {
  if (s.windowOptions.ShowMeanErrorM == 1) return "Ф:   " + s.rfa.labels.Label5;
  return "Ф";
}

std::optional<DynamicsDrawing> drawFactorDynamics(const model::Session& s, int g, services::Canvas& chart) {
  const FunctionUnderStudy f = functionUnderStudy(s);
  if (g < 1 || g > f.factorCount()) return std::nullopt;
  const auto gi = static_cast<std::size_t>(g);
  DynamicsDrawing d;
  d.factorLine = " " + shortName(s, f.params[gi]) + " ";
  d.title = "Динамика параметра   < " + d.factorLine + " >" + "  по критерию   < " + shortName(s, f.criterion) + " >";
  chart.box(0, 10, 210, 90, services::paletteColour(15), true);
  chart.line(0, 10, 210, 10, services::paletteColour(0));
  // A missing minimum reads as 0 and a missing maximum as the minimum, which makes the range a
  // single point and step 0.
  d.pmin = f.pmin[gi].value_or(0);
  d.pmax = f.pmax[gi].value_or(d.pmin);
  const double step = (d.pmax - d.pmin) / kPoints;
  const auto xAt = [&d, step](int k) { return d.pmin + k * step; };
  for (int k = 0; k <= kPoints; ++k) {
    const double x = xAt(k);
    const double v = f.partial(g, x);
    // Point 0 seeds both extremes; otherwise a function negative throughout would keep the initial
    // 0 as its maximum. The strict comparisons keep the leftmost of equal extremes.
    if (k == 0 || v > d.fmax) {
      d.fmax = v;
      d.xAtFmax = x;
    }
    if (k == 0 || v < d.fmin) {
      d.fmin = v;
      d.xAtFmin = x;
    }
  }
  // Maps fmin to height 10 and fmax to 90: with extremes 2 and 6 the scale is 20 and the value 3
  // lands at 30. A constant function gets scale 0, which avoids the division by zero and draws it
  // along the base line.
  const double scale = d.fmax != d.fmin ? 80 / (d.fmax - d.fmin) : 0;
  const auto height = [&d, scale](double v) { return 10 + scale * (v - d.fmin); };
  double previous = 0;
  for (int k = 0; k <= kPoints; ++k) {
    const double x = xAt(k);
    const double v = f.partial(g, x);
    const double h = height(v);
    // A segment needs two points, so drawing starts at k = 1. The vertical dropped to the base
    // line belongs to point k - 1, so the last point gets none.
    if (k >= 1) {
      chart.line(kUnitsPerStep * (k - 1), previous, kUnitsPerStep * k, h, kRed);
      chart.line(kUnitsPerStep * (k - 1), previous, kUnitsPerStep * (k - 1), 10, services::paletteColour(8));
    }
    // k = 0, 10, ..., 100 gives the eleven table rows, both ends of the range included.
    if (k % 10 == 0) d.table.emplace_back(x, v);
    previous = h;
  }
  // A factor that does not vary over the experiments has its markers at the left.
  const auto centre = [&d, step](double x) { return step != 0 ? kUnitsPerStep * (x - d.pmin) / step : 0.0; };
  const std::uint32_t marker = services::paletteColour(12);
  // The markers are 4 units wide and 3 high, centred on heights 90 and 10, where the scale puts
  // the extremes. With pmin 0 and pmax 50 the step is 0.5, so an extreme at x = 20 is centred at
  // 2.1 * 20 / 0.5 = 84.
  chart.box(centre(d.xAtFmax) - 2, 88.5, centre(d.xAtFmax) + 2, 91.5, marker, true);
  chart.box(centre(d.xAtFmin) - 2, 8.5, centre(d.xAtFmin) + 2, 11.5, marker, true);
  d.pmaxText = dynamicsShortText(d.pmax);
  d.pminText = dynamicsShortText(d.pmin);
  d.xAtFmaxText = dynamicsShortText(d.xAtFmax);
  d.xAtFminText = dynamicsShortText(d.xAtFmin);
  const char sep = s.formats.decimalSeparator;
  d.fmaxText = stats::displayText(d.fmax, sep);
  d.fminText = stats::displayText(d.fmin, sep);
  return d;
}

std::vector<std::vector<std::string>> dynamicsTableTexts(const model::Session& s, const DynamicsDrawing& d,
                                                         bool relative) {
  const char sep = s.formats.decimalSeparator;
  std::vector<std::vector<std::string>> rows{{std::string(), d.factorLine}};
  // fmin comes from all 101 points, so a relative value is never negative, but no row need be 0
  // when the minimum falls between table points.
  for (const auto& [x, v] : d.table)
    rows.push_back({stats::displayText(x, sep), stats::displayText(relative ? v - d.fmin : v, sep)});
  return rows;
}

std::pair<std::string, std::string> dynamicsExtremeTexts(const DynamicsDrawing& d, bool relative,
                                                         const std::pair<std::string, std::string>& shown) {
  if (!relative) return {d.fmaxText, d.fminText};
  if (d.fmax == 0 || d.fmin == 0) return shown;
  // Extremes 5 and 2 give a difference of 3 over "0"; extremes -2 and -5 give "0" over minus 3.
  // With opposite signs neither branch applies and the absolute texts stay.
  if (d.fmax > 0 && d.fmin > 0) return {dynamicsShortText(d.fmax - d.fmin), "0"};
  if (d.fmax < 0 && d.fmin < 0) return {"0", "-" + dynamicsShortText(std::fabs(d.fmin - d.fmax))};
  return {d.fmaxText, d.fminText};
}

}  // namespace forecast
