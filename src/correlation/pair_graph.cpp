/*
 * Draws X and Y over the working list on two canvases at once, builds the texts that go with a
 * pair, adds Y's column to the result table and recomputes half-widths at the current level. The
 * functions meet in the session: FilledList holds the record order with its count in element 0,
 * CorrelationResults the steps, statistics and curve count, ChartState the scales of the larger
 * picture. Both canvases show the same points, pi0 in percentages and pii in scaled coordinates.
 * Axis factors, means and standard errors are only read here, so the analysis must have filled
 * them first.
 */
#include "correlation/pair_graph.h"

#include <algorithm>
#include <cmath>

#include "correlation/analysis.h"
#include "correlation/frame.h"
#include "correlation/state.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "services/value_format.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace correlation {

namespace {

constexpr std::uint32_t kBlack = 0x000000;

// A name stored as a number is written with a point, whatever decimal separator the display uses.
std::string nameOf(const model::Base& b, int p) {
  return b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p), '.') : std::string();
}

// A cell in the result table: a date as dd.mm.yy, anything else in its display form.
std::string tableText(const model::Session& s, const model::Cell& c, bool date) {
  if (date && stats::isPresent(c)) return services::formatOwnDate(c.asNumber());
  return model::cellText(c, s.formats.decimalSeparator);
}

}  // namespace

void DrawXReferenceCurve(model::Session& s, services::Canvas& pi0, services::Canvas& pii) {
  const model::Base& b = s.base;
  const int px = s.stats.ParamX;
  const XKind kind = xKindOf(b, px);
  if (kind != XKind::Number && kind != XKind::Date) return;
  const correlation::CorrelationResults& cr = s.correlation;
  const stats::ChartState& ch = s.charts;
  const correlation::OneParameterResults& x = cr.x;
  const int n = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  const bool values = s.windowOptions.LabelXValues == 1;
  const char sep = s.formats.decimalSeparator;
  auto valueAt = [&](int i) { return b.ValueTable(px, b.FilledList(i)).asNumber(); };
  // AxisLowX maps to 0 percent: with a low end of 10 and a factor of 2, the value 35 lands at 50.
  auto pctOf = [&](double v) { return x.AxisPercentX * (v - x.AxisLowX); };
  auto piiX = [&](int i) { return 20 * ch.ChartScaleX + cr.ChartStepX * i; };
  // The larger picture counts downwards, so the percentage is subtracted: 0 percent falls at 120
  // scale units and 100 percent at 20, the same span the browser's cursor covers.
  auto piiY = [&](double pct) { return ch.ChartScaleY * (120 - pct); };
  // Each pass joins point i to point i + 1, so the loop ends at n - 1; a list of one record, or
  // none, draws nothing.
  for (int i = 1; i < n; ++i) {
    const double v = valueAt(i);
    const double y = pctOf(v), y1 = pctOf(valueAt(i + 1));
    pi0.line(cr.Pi0StepX * i, y, cr.Pi0StepX * (i + 1), y1, kBlack);
    pii.line(piiX(i), piiY(y), piiX(i + 1), piiY(y1), kBlack);
    if (values) {
      const std::string t = stats::displayText(stats::roundHalfEven(v, 1), sep);
      pi0.text(cr.Pi0StepX * i, y, t, kBlack);
      if (v != 0) pii.text(piiX(i), piiY(y), t, kBlack);
    }
  }
}

PairGraph GRAFIC_21(model::Session& s, services::Canvas& pi0, services::Canvas& pii) {
  PairGraph out;
  model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  correlation::PairResults& pr = cr.pair;
  const stats::ChartState& ch = s.charts;
  const int py = s.stats.ParamY;
  // The clamp keeps the colour index below within 1..10 even when the count is 0 or past the
  // limit.
  const int k = std::clamp<int>(cr.CurveCount, 1, kMaxCurves);
  out.curve = k;

  // The rounded r is what every later reader of it sees.
  if (pr.CorrelationR) pr.CorrelationR = stats::roundHalfEven(*pr.CorrelationR, 3);
  const std::string& symbol = s.windowOptions.CorrelationSymbol;
  // The caption takes the ready CorrelationText, not the number rounded above, so changing that
  // rounding does not change this text.
  out.caption = (symbol.empty() ? std::string("Rxy") : symbol) + " =" + pr.CorrelationText;
  out.legend = nameOf(b, py) + "   " + out.caption;

  PairPanels& p = out.panels;
  p.n = "n =" + stats::pointText(pr.AnalysisN);
  p.meanX = stats::cutAmongDecimals(stats::pointText(pr.MeanX), 7);
  p.halfWidthX = "±" + stats::cutAmongDecimals(stats::pointText(pr.HalfWidthX), 7);
  p.stdErrorX = "±" + stats::cutAmongDecimals(stats::pointText(pr.StdErrorX), 6);
  p.meanY = stats::cutAmongDecimals(stats::pointText(pr.MeanY), 7);
  p.stdDevY = stats::cutAmongDecimals(stats::pointText(pr.StdDevY), 7);
  p.halfWidthY = "±" + stats::cutAmongDecimals(stats::pointText(pr.HalfWidthY), 7);
  p.stdErrorY = "±" + stats::cutAmongDecimals(stats::pointText(pr.StdErrorY), 6);

  const std::uint32_t colour = s.shellState.SeriesColours[static_cast<std::size_t>(k)];
  const int n = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  const bool values = s.windowOptions.LabelYValues == 1;
  const bool numbers = s.windowOptions.LabelYRecordNumbers == 1;
  const char sep = s.formats.decimalSeparator;
  auto pctOf = [&](double v) { return pr.AxisPercentY * (v - pr.AxisLowY); };
  auto pi0X = [&](double i) { return cr.Pi0StepX * i; };
  auto piiX = [&](double i) { return 20 * ch.ChartScaleX + cr.ChartStepX * i; };
  auto piiY = [&](double pct) { return ch.ChartScaleY * (120 - pct); };
  for (int i = 1; i < n; ++i) {
    const std::int32_t a = b.FilledList(i), c = b.FilledList(i + 1);
    // RecordCursor is shared with the record browser. The loop leaves it at FilledList(n - 1), and
    // Dvig describes that record until HScr1_Change moves it.
    cr.RecordCursor = a;
    const model::Cell& ya = b.ValueTable(py, a);
    const model::Cell& yc = b.ValueTable(py, c);
    const bool hasA = stats::isPresent(ya), hasC = stats::isPresent(yc);
    // The 0 for a missing value is only a filler: the has flags keep it out of the lines and
    // dashes, and the test for zero below keeps it out of the captions.
    const double va = hasA ? ya.asNumber() : 0, vc = hasC ? yc.asNumber() : 0;
    if (hasA && hasC) {
      pi0.line(pi0X(i), pctOf(va), pi0X(i + 1), pctOf(vc), colour);
      pii.line(piiX(i), piiY(pctOf(va)), piiX(i + 1), piiY(pctOf(vc)), colour);
    } else {
      // A value beside a missing one: a short level dash at its own height.
      auto dash = [&](int pos, double v) {
        // On pi0 the dash spans half a step to each side of the point; on pii it is a fixed 50 to
        // each side, whatever the step.
        pi0.line(pi0X(pos - 0.5), pctOf(v), pi0X(pos + 0.5), pctOf(v), colour);
        pii.line(piiX(pos) - 50, piiY(pctOf(v)), piiX(pos) + 50, piiY(pctOf(v)), colour);
      };
      // A value at position 5 between two gaps is dashed twice in the same place, at i = 4 as the
      // second point and at i = 5 as the first. The last position is reached only as i + 1.
      if (hasA) dash(i, va);
      if (hasC) dash(i + 1, vc);
    }
    // A real zero goes without captions too, although its line or dash is drawn.
    if (va != 0) {
      if (values) {
        const std::string t = stats::displayText(stats::roundHalfEven(va, 1), sep);
        pi0.text(pi0X(i), pctOf(va), t, colour);
        pii.text(piiX(i), piiY(pctOf(va)), t, colour);
      }
      if (numbers) {
        const std::string t = "(" + std::to_string(a) + ")";
        // The record number goes under the value text. The offsets have opposite signs because pi0
        // takes a percentage, while on pii a larger coordinate is lower.
        pi0.text(pi0X(i), pctOf(va) - 3, t, colour);
        pii.text(piiX(i), piiY(pctOf(va)) + 200, t, colour);
      }
    }
  }
  return out;
}

void Command3D8_Click(model::TextGrid& grid1, int& lastResultColumn) {
  // The counter drops to 0 however many columns remain; FillPairResultColumn sets it from the
  // table's real width when it next adds one. Column 0 is never removed.
  lastResultColumn = 0;
  if (grid1.cols() > 1) grid1.resize(grid1.rows(), grid1.cols() - 1);
}

int FillPairResultColumn(model::Session& s, model::TextGrid& grid1, int& lastResultColumn) {
  const model::Base& b = s.base;
  const XKind xKind = xKindOf(b, s.stats.ParamX);
  if (xKind != XKind::Number && xKind != XKind::Date) return -1;
  ++lastResultColumn;
  // With the counter at 40 the next call reaches 41, cuts the table back to column 0 and then puts
  // Y into column 1, which is also the index returned.
  if (lastResultColumn > kMaxResultColumns) {
    Command3D8_Click(grid1, lastResultColumn);
    lastResultColumn = 1;
    grid1.resize(grid1.rows(), 1);
  }
  grid1.resize(std::max(grid1.rows(), 1), grid1.cols() + 1);
  const int col = grid1.cols() - 1;
  lastResultColumn = col;
  const int py = s.stats.ParamY;
  grid1(0, col) = nameOf(b, py);
  const bool dateY = xKindOf(b, py) == XKind::Date;
  const int listed = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  // No rows are added for records, so the shorter of the table and the working list ends the fill.
  for (int i = 1; i < grid1.rows() && i <= listed; ++i)
    grid1(i, col) = tableText(s, b.ValueTable(py, b.FilledList(i)), dateY);
  return col;
}

LevelTexts Panel3D21_Click(model::Session& s) {
  LevelTexts out;
  out.level = levelLabel(s.stats.StudentLevel);
  correlation::CorrelationResults& cr = s.correlation;
  const char sep = s.formats.decimalSeparator;
  auto shown = [&](double v) { return "±" + stats::roundedText(v, 4, sep); };
  // The pair is used only once a curve is counted and it has records; otherwise X alone is. With
  // neither, only the level text is filled. Each new half-width goes to the results, the history
  // and the text together, so that the three agree.
  if (cr.CurveCount > 0 && cr.pair.AnalysisN > 0) {
    correlation::PairResults& pr = cr.pair;
    pr.HalfWidthX = halfWidth(s, pr.AnalysisN, pr.StdErrorX);
    pr.HalfWidthY = halfWidth(s, pr.AnalysisN, pr.StdErrorY);
    setHistory(s.base, HistoryPairIntervalX, pr.HalfWidthX);
    setHistory(s.base, HistoryPairIntervalY, pr.HalfWidthY);
    out.halfWidthX = shown(pr.HalfWidthX);
    out.halfWidthY = shown(pr.HalfWidthY);
  } else if (cr.x.AnalysisN > 0) {
    cr.x.HalfWidthX = halfWidth(s, cr.x.AnalysisN, cr.x.StdErrorX);
    setHistory(s.base, HistoryIntervalX, cr.x.HalfWidthX);
    out.halfWidthX = shown(cr.x.HalfWidthX);
  }
  return out;
}

}  // namespace correlation
