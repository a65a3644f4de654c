/*
 * Draws the result sheet: clearing sets the user scale on which the later coordinates rest, GISTO
 * turns the layout's slots into bars with their texts, and the sheet's prints go to their own
 * places. The view class only forwards to these functions with its session and canvas. Since y
 * grows downwards, a bar for a positive weight has a negative height, and the sign of H decides on
 * which side its texts stand.
 */
#include "rfa/weight_chart_drawing.h"

#include <algorithm>

#include "model/base.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "rfa/rfa_window.h"
#include "rfa/state.h"
#include "rfa/weight_chart.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

void useFont(services::Canvas& c, double points, bool bold) {
  services::CanvasFont f;
  f.name = kSheetFontName;
  f.points = typeSize(points);
  f.bold = bold;
  c.setFont(f);
}

std::uint32_t foreColour(const model::Session& s) { return paletteColour(s.rfa.RfaPalette[1]); }

std::uint32_t barColour(const model::Session& s, int g) {
  const auto& colours = s.rfa.FactorColours;
  if (g >= 0 && static_cast<std::size_t>(g) < colours.size())
    return paletteColour(colours[static_cast<std::size_t>(g)]);
  // Factors beyond the loaded colours take turns through these ten, so g = 11 starts again with
  // the first; the + 10 keeps the index from going negative for g = 0.
  static constexpr int cycle[10] = {4, 1, 2, 5, 9, 10, 2, 1, 4, 8};
  return paletteColour(cycle[(g - 1 + 10) % 10]);
}

}  // namespace

double typeSize(double points) { return std::max(1.0, points); }

SheetScale sheetScale(const model::Session& s) {
  SheetScale scale;
  // Margins widen the range of y, so the same coordinates are drawn closer together; a top margin
  // of 10 makes the top edge -50.
  scale.top = -40.0 - s.rfa.SheetTopMargin;
  scale.bottom = 130.0 + s.rfa.SheetBottomMargin;
  return scale;
}

void clearSheet(const model::Session& s, services::Canvas& canvas) {
  canvas.clear();
  const SheetScale scale = sheetScale(s);
  canvas.setScale(scale.left, scale.top, scale.right, scale.bottom);
  useFont(canvas, 8, false);
}

void GISTO(const model::Session& s, services::Canvas& c) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  const model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  const std::uint32_t fore = foreColour(s);
  const std::uint32_t light = paletteColour(7);
  const WeightChartLayout layout = weightChartLayout(s);
  // The decimals options are steps from 3: -1 gives two decimals, and -5 stops at none.
  const int valueDecimals = std::max(0, 3 + o.BarValueDecimals);
  const int percentDecimals = std::max(0, static_cast<int>(3 + o.BarPercentDecimals));
  double lastHeight = 0;

  for (int g = 1; g <= static_cast<int>(layout.bars.size()); ++g) {
    const std::optional<WeightBar>& slot = layout.bars[static_cast<std::size_t>(g - 1)];
    // Reset before the slot is tested, so that an empty last slot does not leave an earlier bar's
    // height for the "+ Const" text.
    lastHeight = 0;
    if (!slot) continue;  // a factor without a weight (a date) keeps its place empty
    const WeightBar& bar = *slot;
    const double xc = bar.centre, half = bar.halfWidth, H = bar.height;
    lastHeight = H;
    const int p = b.TermTable(g, 2);

    // The body is painted first and the bevel strips over it; the other order would cover them.
    c.box(xc - half, 50 + H, xc + half, 50, barColour(s, g), true);
    if (H > 0) {
      c.box(xc - half, 50, xc + half, 50, light, true);
      c.box(xc - half + 0.5, 50 + H - 0.5, xc + half, 50 + H, kBevelDark, true);
    } else {
      c.box(xc - half, 50 + H, xc + half, 49.7 + H, light, true);
      c.box(xc - half + 0.1, 50, xc + half, 50, kBevelDark, true);
    }
    c.box(xc - half + 0.2, 50 + H, xc - half, 50, light, true);
    c.box(xc + half - 0.2, 50 + H, xc + half, 50, kBevelDark, true);

    const double x = xc - half - 0.3;
    useFont(c, 12 + o.BarValueFontStep, o.BarValueBold != 0);
    if (st.BarValuesOff < 1) {
      std::optional<double> value;
      // A quality factor shows its first-power coefficient and a number its weight; other types
      // show no value.
      if (b.ParamTypes(p) == model::ParamType::Quality && b.CoefficientTable.inBounds(g, 1))
        value = b.CoefficientTable(g, 1);
      else if (b.ParamTypes(p) == model::ParamType::Number) value = st.FactorWeight(g).asNumber();
      if (value) {
        // Value, name and percent stand 7 units apart, away from the base line: with H = -50 and
        // no font steps at y = -5, -12 and -19.
        const double y = H >= 0 ? 51 + H : 45 + H - o.BarValueFontStep / 4.0;
        c.text(x, y, stats::displayText(stats::roundHalfEven(*value, valueDecimals), sep), fore);
      }
    }

    useFont(c, 12 + o.BarNameFontStep, o.FactorNamesBold != 0);
    const std::string name = model::cellText(b.ParamNames(p));
    const std::string shown(model::trimSpaces(model::leftChars(name, std::max<int>(1, o.FactorNameLength))));
    const double nameY = (H >= 0 ? 58 + H : 38 + H) - o.BarNameFontStep / 7.0;
    if (!shown.empty()) c.text(x, nameY, shown, fore);

    useFont(c, 12 + o.BarPercentFontStep, o.BarPercentBold != 0);
    if (st.BarPercentOff == 0) {
      const double y = H >= 0 ? 65 + H : 31 + H - o.BarPercentFontStep / 4.0;
      c.text(x, y, stats::displayText(stats::roundHalfEven(bar.percent, percentDecimals), sep) + "%", fore);
    }
  }

  // Drawn after the bars so that the base line lies over their edges.
  c.box(layout.baseFrom, 50, layout.baseTo, 50, paletteColour(0), true);
  useFont(c, 12, false);
  if (o.ConstMarkOn == 1) {
    const double constant = b.CoefficientTable.inBounds(0, 1) ? b.CoefficientTable(0, 1) : 0.0;
    const std::string text = stats::displayText(stats::roundHalfEven(constant, valueDecimals), sep);
    // The constant goes to the side of the base line that the last bar leaves free: under it when
    // that bar points up.
    const bool below = lastHeight < 0;
    c.text(layout.baseTo, below ? 51 : 40, "+ Const", fore);
    c.text(layout.baseTo, below ? 55 : 44, text, fore);
  }
}

void drawSheetPrints(const model::Session& s, services::Canvas& canvas, const std::vector<SheetPrint>& prints) {
  const std::uint32_t fore = foreColour(s);
  for (const SheetPrint& p : prints) {
    useFont(canvas, p.fontSize, false);
    if (!p.text.empty()) canvas.text(p.x, p.y, p.text, fore);
  }
}

// The qualifier is needed because the member of the same name hides the free function.
void CanvasSheetView::clearSheet() { rfa::clearSheet(s_, canvas_); }

void CanvasSheetView::drawWeightChart() { GISTO(s_, canvas_); }

void CanvasSheetView::printSheet(const std::vector<SheetPrint>& prints) { drawSheetPrints(s_, canvas_, prints); }

}  // namespace rfa
