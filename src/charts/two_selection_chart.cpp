/*
 * Draws one bar per table row below the header row, putting names, sizes and values into label
 * slots and the shapes onto the canvas. The input table in the chart state is copied to the
 * window's grid, then the scale is set and the canvas cleared before the first shape. Later shapes
 * paint over earlier ones, so the grey share bars come first, then the green bars, then the
 * interval boxes. The group and total counts and the height scale are also left in the session.
 */
#include "charts/two_selection_chart.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_input.h"
#include "model/base.h"
#include "model/session.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace charts {
namespace {

using namespace rfa_views;  // the label slots, the chart's colours and cells

}  // namespace

TwoSelectionResult DrawTwoSelectionChart(model::Session& s, services::Canvas& canvas, rfa_views::LabelSlots& slots,
                                         const TwoSelectionBoxes& boxes, int groupFont, int valueFont) {
  stats::ChartState& c = s.charts;
  const model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  TwoSelectionResult r;

  const model::Mat<model::Cell>& t = c.ChartInputTable;
  TableToGrid(t, c.TwoSelectionGrid, sep);
  // Row 0 is the header, so a table of three rows gives two groups; an empty table gives 0, not
  // -1.
  const int G = std::max(0, c.TwoSelectionGrid.rows() - 1);
  slots.grow(G, rfa_views::PrepareSizedSlot);
  // The old texts go before the early returns below, so a redraw without groups or without a scale
  // shows no stale captions.
  slots.forEach([&](rfa_views::LabelSlot& k) {
    k.Hi.caption.clear();
    k.Ni.caption.clear();
    k.Gi.caption.clear();
    k.Hi.fontSize = valueFont;
    k.Gi.fontSize = groupFont;
  });
  canvas.setTwips();
  const rfa_views::BarScale sc =
      rfa_views::SetBarScale(c, canvas.widthTwips(), canvas.heightTwips(), 110, 140, 5, true);
  const auto Y = [&sc](double v) { return sc.sy * v; };
  canvas.clear();
  c.ChartGroupCount = G;
  c.ChartTotalCount = SumOfSizes(t, G);
  r.groups = G;
  r.title.visible = false;
  if (G < 1) return r;
  r.drawn = true;

  const double total = c.ChartTotalCount;
  // The groups share 100 horizontal units: two groups get 50 each.
  const double W = 100.0 / G;
  for (int g = 1; g <= G; ++g) {
    rfa_views::LabelSlot& l = slots[g];
    const double n = ChartNumber(t, g, 2);
    l.Gi.caption = ChartText(t, g, 1, sep);
    l.Gi.visible = true;
    l.Gi.left = sc.X(1 + (g - 1) * W);
    l.Gi.top = 122 * sc.sy;
    l.Gi.width = 95 * sc.sx / G;
    if (boxes.ChnN) {
      // Shares of no total read 0 %.
      l.Ni.caption = boxes.ChnN2 ? (total > 0 ? RoundedText(100 * n / total, 2, sep) : std::string("0")) + " %"
                                 : RoundedText(n, 15, sep);
      l.Ni.left = l.Gi.left;
      l.Ni.top = 134 * sc.sy;
      l.Ni.width = l.Gi.width;
    }
    l.Ni.visible = true;
  }
  r.title.text = ChartText(t, 0, 1, sep) + "  p " + ChartText(t, 1, 5, sep);
  r.title.visible = boxes.czagol;

  if (boxes.Chn && total > 0) {
    for (int g = 1; g <= G; ++g) {
      // Half a unit per per cent: a share of 60 % stands 30 units high, from 90 down to the
      // baseline at 120.
      const double share = 100 * ChartNumber(t, g, 2) / total;
      canvas.box(sc.X((g - 1) * W + 0.5), Y(120 - share / 2), sc.X(g * W - 0.5), Y(120), kChartLightGrey, true);
    }
  }

  double max = 0;
  double highestTop = 0;
  for (int g = 1; g <= G; ++g) {
    const double M = ChartNumber(t, g, 3), m = ChartNumber(t, g, 4), mt = ChartNumber(t, g, 7);
    if (M + m > max) max = M + m;
    highestTop = std::max(highestTop, M + mt);
  }
  // Raised so that no interval top stands more than 100 units above the baseline.
  if (max > 0) max = std::max(max, 0.9 * highestTop);
  // With a mean of 10, 1 in column 4 and 4 in column 7, max goes from 11 to 0.9 * 14 = 12.6, and
  // the interval top lands at 90 * 14 / 12.6 = 100.
  r.max = max;
  if (s.base.CorrelationRowMax.inBounds(1)) s.base.CorrelationRowMax(1) = model::Cell::number(max);
  // Without a scale the chart shows the names (and sizes) alone.
  if (max <= 0) {
    for (int g = 1; g <= G; ++g) slots[g].Hi.visible = false;
    return r;
  }

  const int decimals = o.ChartDecimals;
  for (int g = 1; g <= G; ++g) {
    rfa_views::LabelSlot& l = slots[g];
    const double M = ChartNumber(t, g, 3), mt = ChartNumber(t, g, 7);
    const double top = 90 * (M + mt) / max;
    l.Hi.left = sc.X(1 + (g - 1) * W);
    // The text starts 370 twips above the interval top, held at the picture's upper edge when the
    // interval reaches too high.
    l.Hi.top = std::max(0.0, (120 - top) * sc.sy - 370);
    l.Hi.caption = RoundedText(M, decimals, sep) + " ± " + RoundedText(mt, decimals, sep);
    l.Hi.visible = true;
  }
  for (int g = 1; g <= G; ++g) {
    const double M = ChartNumber(t, g, 3), mt = ChartNumber(t, g, 7);
    const double h = 90 * M / max;
    const double top = 90 * (M + mt) / max;
    // An interval that runs below zero is cut 10 units under the baseline.
    const double bottom = std::max(90 * (M - mt) / max, -10.0);
    const double x0 = (g - 1) * W;
    // The bar takes the middle two thirds of the group's strip and the interval box the middle
    // third: with W = 50, 8.3 to 41.7 and 16.7 to 33.3. Each outline follows its fill, which would
    // otherwise cover it.
    canvas.box(sc.X(x0 + W / 6), Y(120 - h), sc.X(x0 + 5 * W / 6), Y(120), kChartLightGreen, true);
    canvas.box(sc.X(x0 + W / 6), Y(120 - h), sc.X(x0 + 5 * W / 6), Y(120), kChartBlack, false);
    canvas.box(sc.X(x0 + 2 * W / 6), Y(120 - bottom), sc.X(x0 + 4 * W / 6), Y(120 - top), kChartLightCyan, true);
    canvas.box(sc.X(x0 + 2 * W / 6), Y(120 - bottom), sc.X(x0 + 4 * W / 6), Y(120 - top), kChartBlack, false);
  }
  return r;
}

}  // namespace charts
