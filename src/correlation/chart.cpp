/*
 * Draws parameter X by itself on two pictures and fills the result table from it. The entry point
 * writes the name of X into the table's corner and then goes by the kind of X: a quality gets one
 * bar per occurring state, another kind a polyline through the records of FilledList, whose
 * element 0 is the record count. The axis factors are read from the session's correlation results,
 * so they must be computed beforehand; the chart step and the state counts are written back there.
 * The extra value column comes last, because it fills rows that the curve has made.
 */
#include "correlation/chart.h"

#include <algorithm>
#include <cmath>

#include "correlation/frame.h"
#include "correlation/state.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "services/value_format.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace correlation {

namespace {

constexpr std::uint32_t kBlack = 0x000000, kLightGrey = 0xC0C0C0, kDarkGrey = 0x808080, kWhite = 0xFFFFFF,
                        kBarGrey = 0xE0E0E0;

std::string stateName(const model::Base& b, int p, int state) {
  return b.StateNames.inBounds(p, state) ? model::cellText(b.StateNames(p, state), '.') : std::string();
}

void drawCurve(model::Session& s, services::Canvas& pi0, services::Canvas& pii, model::TextGrid& grid1) {
  model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  const stats::ChartState& ch = s.charts;
  const correlation::OneParameterResults& x = cr.x;
  const int p = s.stats.ParamX;
  const int n = b.FilledList(0);
  const char sep = s.formats.decimalSeparator;
  // n is at least 1 here, since the entry point returns on an empty list before anything divides
  // by it.
  cr.ChartStepX = ch.ChartScaleX * 100 / n;
  const services::CanvasFont small{"Liberation Sans", 8, false, false};
  pi0.setFont(small);
  pii.setFont(small);
  const double step = cr.Pi0StepX;
  // The height in percent of the axis: with a low end of 50 and a factor of 2, a value of 75 lands
  // at 50.
  auto yOf = [&](int i) { return x.AxisPercentX * (b.ValueTable(p, b.FilledList(i)).asNumber() - x.AxisLowX); };
  auto piiX = [&](int i) { return 20 * ch.ChartScaleX + cr.ChartStepX * i; };
  // Twips grow downward, so 100 percent lies at 20 scale units and 0 percent at 120.
  auto piiY = [&](double y) { return ch.ChartScaleY * (120 - y); };
  const bool values = s.windowOptions.LabelXValues == 1;
  const bool numbers = s.windowOptions.LabelXRecordNumbers == 1;
  // Each pass joins record i to record i + 1, so n records give n - 1 segments.
  for (int i = 1; i < n; ++i) {
    const double y = yOf(i);
    const double y1 = yOf(i + 1);
    pi0.line(step * i, y, step * (i + 1), y1, kBlack);
    pii.line(piiX(i), piiY(y), piiX(i + 1), piiY(y1), kBlack);
    if (values) {
      const double v = b.ValueTable(p, b.FilledList(i)).asNumber();
      const std::string t = stats::displayText(stats::roundHalfEven(v, 1), sep);
      pi0.text(step * i, y, t, kBlack);
      pii.text(piiX(i), piiY(y), t, kBlack);
    }
    if (numbers) {
      const std::string t = "(" + std::to_string(b.FilledList(i)) + ")";
      pi0.text(step * i, y - 3, t, kBlack);
      pii.text(piiX(i), 300 + piiY(y), t, kBlack);
    }
  }
  // The curve runs through the whole list, the table stops at kMaxResultRows; row 0 stays the
  // header.
  const int rows = std::min(n, kMaxResultRows);
  grid1.resize(rows + 1, std::max(grid1.cols(), 1));
  for (int i = 1; i <= rows; ++i) grid1(i, 0) = model::cellText(b.ValueTable(0, b.FilledList(i)), sep);
}

OneParameterChart drawBars(model::Session& s, services::Canvas& pi0, services::Canvas& pii, model::TextGrid& grid1,
                           bool percentsTicked) {
  OneParameterChart out;
  model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  const stats::ChartState& ch = s.charts;
  const int p = s.stats.ParamX;
  const int n = b.FilledList(0);
  const int states = b.MenuRowCount;
  const char sep = s.formats.decimalSeparator;
  model::Vec<std::int32_t>& counts = cr.StateCountsX;
  if (counts.upper() < states) counts.redim(states);
  // The counts live in the session and outlast the call, so those of an earlier X must be cleared.
  for (int k = 1; k <= states; ++k) counts(k) = 0;
  for (int i = 1; i <= n; ++i) {
    // In the default rounding mode nearbyint takes halves to the even side, so 2.5 counts as state
    // 2, where lround by itself would give 3.
    const long st = std::lround(std::nearbyint(b.ValueTable(p, b.FilledList(i)).asNumber()));
    if (st >= 1 && st <= states) ++counts(static_cast<int>(st));
  }
  // Empty states leave no gap between the bars: counts of 4, 0, 6 give shown = {1, 3} and two bars
  // 105 wide.
  std::vector<int> shown;
  for (int k = 1; k <= states; ++k)
    if (counts(k) > 0) shown.push_back(k);
  out.groupCount = static_cast<int>(shown.size());
  grid1.resize(static_cast<int>(shown.size()) + 1, 2);
  grid1(0, 1) = "<" + std::to_string(n) + ">";
  cr.ChartStepX = ch.ChartScaleX * 100 / n;
  if (shown.empty()) return out;
  const double g = out.groupCount;
  const double w = 210 / g;
  out.barWidth = w;
  pi0.setFont({"Liberation Sans", 10, false, false});
  const model::WindowOptions& o = s.windowOptions;
  for (int i = 1; i <= out.groupCount; ++i) {
    const int st = shown[static_cast<std::size_t>(i - 1)];
    const int c = counts(st);
    const double pc = 100.0 * c / n;
    const std::string name = stateName(b, p, st);
    grid1(i, 0) = name;
    grid1(i, 1) = std::to_string(c);
    const double l = (i - 1) * w, r = i * w;
    pi0.box(l, pc, r, 0, kLightGrey, true);
    // One scale unit stays free on either side of a bar: with four groups the second bar runs from
    // 26 to 49.
    const double left = ch.ChartOriginX + ch.ChartScaleX * (1 + (i - 1) * 100 / g);
    pii.box(left, ch.ChartScaleY * (120 - pc), ch.ChartOriginX + ch.ChartScaleX * (i * 100 / g - 1),
            ch.ChartScaleY * 120, kBarGrey, true);
    pi0.box(l, pc, r, 0, kDarkGrey, false);
    pi0.line(l, pc, r, pc, kWhite);
    pi0.line(r, pc, r, 0, kBlack);
    pi0.line(l, pc, l, 0, kWhite);
    const double width = ch.ChartScaleX * 95 / g;
    out.names.push_back({std::string(model::leftChars(name, o.GraphNameLength)), left, ch.ChartScaleY * 129, width});
    out.counts.push_back({std::to_string(c), left, ch.ChartScaleY * 123, width});
    std::string caption;
    const std::string percent = stats::displayText(stats::roundHalfEven(pc, 1), sep);
    if (o.ShowStateCounts == 1) caption = std::to_string(c) + (percentsTicked ? " (" + percent + "%)" : "");
    else if (percentsTicked) caption = percent + "%";
    if (!caption.empty()) pi0.text(l + w / 3, -1, caption, kBlack);
    pi0.text(l, -6, "  " + std::string(model::leftChars(name, o.StateNameLength)), kBlack);
  }
  return out;
}

}  // namespace

OneParameterChart DrawOneParameterChart(model::Session& s, services::Canvas& pi0, services::Canvas& pii,
                                        model::TextGrid& grid1, bool percentsTicked) {
  const model::Base& b = s.base;
  const int p = s.stats.ParamX;
  if (grid1.rows() < 1 || grid1.cols() < 1) grid1.resize(std::max(grid1.rows(), 2), std::max(grid1.cols(), 1));
  grid1(0, 0) = b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p), '.') : std::string();
  if (!b.FilledList.inBounds(0) || b.FilledList(0) < 1) return {};
  if (xKindOf(b, p) == XKind::Quality) return drawBars(s, pi0, pii, grid1, percentsTicked);
  drawCurve(s, pi0, pii, grid1);
  return {};
}

void FillXResultColumn(model::Session& s, model::TextGrid& grid1, int& lastResultColumn) {
  const model::Base& b = s.base;
  const int p = s.stats.ParamX;
  // A date X is tabulated like a number X, its values as dates.
  const XKind kind = xKindOf(b, p);
  if (kind != XKind::Number && kind != XKind::Date) return;
  // The counter is the index of the newest column, so it is raised first: from 1 to 2, with the
  // table widened to three columns.
  ++lastResultColumn;
  grid1.resize(std::max(grid1.rows(), 1), lastResultColumn + 1);
  grid1(0, lastResultColumn) = model::cellText(b.ParamNames(p), '.');
  const char sep = s.formats.decimalSeparator;
  const int listed = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  // Both limits are needed: the table may have fewer data rows than there are records, because of
  // the cap, or more rows than the list.
  for (int i = 1; i < grid1.rows() && i <= listed; ++i) {
    const model::Cell& c = b.ValueTable(p, b.FilledList(i));
    grid1(i, lastResultColumn) = kind == XKind::Date ? services::formatOwnDate(c.asNumber()) : model::cellText(c, sep);
  }
}

}  // namespace correlation
