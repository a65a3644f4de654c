/*
 * Analyses two parameters over the selected records and draws them as two curves over the records
 * ordered by X. DrawPairGraph runs the whole path: orderByX sorts the record list,
 * pairGraphStatistics computes as far as the data allow, paintPairGraph draws, and the results go
 * into the session and the captions. RedrawPairGraph repeats only the painting from a kept
 * PairGraph. The stage in the statistics decides how far each step goes. The chart scales in the
 * shared chart state must be set before RAMKA, which reads them from there.
 */
#include "charts/pair_graph.h"

#include <algorithm>
#include <cmath>

#include "correlation/analysis.h"
#include "correlation/state.h"
#include "model/session.h"
#include "services/card_pages.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace charts {

namespace {

// Half the length of a tick mark in twips; it reaches this far to both sides of its axis.
constexpr double kTick = 70;
constexpr std::uint32_t kBlack = 0x000000;

// A place in twips as a 16-bit control property takes it, a half going to the even value.
int twips16(double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -32768.0, 32767.0))); }

PairLabelPlace place(double left, double top, std::optional<double> width = std::nullopt) {
  PairLabelPlace p{twips16(left), twips16(top), std::nullopt};
  if (width) p.width = twips16(*width);
  return p;
}

// A frame line: the outline of the rectangle between its ends, which keeps both end points.
void frameLine(services::Canvas& c, double x1, double y1, double x2, double y2) {
  c.box(x1, y1, x2, y2, kBlack, false);
}

// Parameters count from 1, so 0 or a number above ParamCount means that none is chosen.
bool hasParam(const model::Base& b, int p) { return p >= 1 && p <= b.ParamCount && b.ParamTypes.inBounds(p); }

std::string paramName(const model::Base& b, int p) {
  return p >= 0 && b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
}

// A scale caption: the value to three decimals in the display form.
std::string scaleText(double v, char sep) { return stats::displayText(std::nearbyint(1000 * v) / 1000, sep); }

// The critical t at StudentColumn for `size` values (size - 1 degrees of freedom) times se.
double halfWidth(model::Session& s, double size, double se) {
  // The calculation takes its input from the session and leaves its result there, so each call
  // overwrites the values of the one before. The result must be read at once.
  s.stats.TSampleSize = static_cast<float>(size);
  s.stats.TScale = se;
  stats::CriticalT(s);
  return s.stats.TInterval;
}

// Writes the current value, which stands in element 1; a history too short to have that element is
// left alone.
void writeHistory(model::Base& b, int index, double v) {
  model::Vec<model::Cell>& h = b.AnalysisHistory[static_cast<std::size_t>(index)];
  if (h.inBounds(1)) h(1) = model::Cell::number(v);
}

// Divides by count - 1 below 30 values and by count from 30 on: squares of 8 over 3 values give
// the root of 8 / 2, which is 2. A count of 1 would divide by zero, so callers return before this
// with fewer than two values.
double deviation(double squares, double count) { return std::sqrt(squares / (count < 30 ? count - 1 : count)); }

}  // namespace

// Draws the chosen parts of the frame and returns the label places that go with them; a label of a
// part not drawn gets no place. With a picture 14000 twips wide the scale is 100, so the plot runs
// from 2000 to 12000, with the left axis at 1500 and the right one at 12500.
PairFramePlaces RAMKA(const stats::ChartState& c, services::Canvas& pii, const PairFrameParts& parts, bool numberX,
                      int label32Width) {
  PairFramePlaces out;
  const double sx = c.ChartScaleX, sy = c.ChartScaleY, ox = c.ChartOriginX, oy = c.ChartOriginY;
  const double a = ox * 3 / 4;  // the left axis, at 15 units
  out.laKr = place(1000, 0, 7000.0);
  if (parts.leftAxis) {
    out.label31 = place(100, oy - 500);
    out.label32 = place(pii.widthTwips() - label32Width - 100, oy - 500);
    // Heights grow downwards, so label2 at the origin's height stands at the top and carries the
    // maximum, while label1 at 120 units carries the minimum.
    out.label2 = place(0, oy - 100, a - 200);
    out.label1 = place(0, 120 * sy - 100, a - 200);
    frameLine(pii, a, oy, a, 120 * sy);
    frameLine(pii, a - kTick, 120 * sy, a + kTick, 120 * sy);
    frameLine(pii, a - kTick, oy, a + kTick, oy);
  }
  // The axis of record ranks is drawn only when X is a number parameter; otherwise its three
  // labels stay without a place.
  if (parts.bottomAxis && numberX) {
    const double y = 125 * sy;
    out.label9 = place(125 * sx - 950, y + 250);
    out.la10 = place(ox + 500, y + 250, 100 * sx - 1000);
    out.la1 = place(ox - 500, y + 250, 1000.0);
    frameLine(pii, ox, y, 120 * sx, y);
    frameLine(pii, ox, y - kTick, ox, y + kTick);
    frameLine(pii, 120 * sx, y - kTick, 120 * sx, y + kTick);
  }
  if (parts.rightAxis) {
    const double x = 125 * sx;
    out.label4 = place(x + 200, oy - 100);
    out.label3 = place(x + 200, 120 * sy - 100);
    frameLine(pii, x, oy, x, 120 * sy);
    frameLine(pii, x - kTick, oy, x + kTick, oy);
    frameLine(pii, x - kTick, 120 * sy, x + kTick, 120 * sy);
  }
  if (parts.topLine) frameLine(pii, ox, oy, 120 * sx, oy);
  return out;
}

// Collects the records with a readable X in rising order and rewrites FilledList to match, so
// later users of the list see the new order too. If records 4, 7 and 9 have X of 5, a text and 2,
// the list becomes a count of 2 followed by 9 and 4. With no valid X parameter the list is left
// untouched.
std::vector<PairPoint> orderByX(model::Base& b, int px, int py) {
  std::vector<PairPoint> points;
  if (!hasParam(b, px) || !b.FilledList.inBounds(0)) return points;
  // Element 0 holds the count; limiting it to the list's upper bound keeps the loop inside the
  // list.
  const int n = std::clamp(b.FilledList(0), 0, b.FilledList.upper());
  std::vector<std::pair<double, std::int32_t>> keyed;
  keyed.reserve(static_cast<std::size_t>(n));
  // A text that does not read as a number is a missing value, as the statistics tables
  // count it: its record leaves the list.
  for (int i = 1; i <= n; ++i) {
    const std::int32_t r = b.FilledList(i);
    if (const std::optional<double> x = b.ValueTable(px, r).readNumber()) keyed.emplace_back(*x, r);
  }
  // Equal X keep their order in the list, which decides the joins of the curve of Y.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  const bool withY = hasParam(b, py);
  points.reserve(keyed.size());
  b.FilledList(0) = static_cast<std::int32_t>(keyed.size());
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    const auto& [x, r] = keyed[i];
    b.FilledList(static_cast<int>(i) + 1) = r;
    PairPoint p{x, std::nullopt};
    // A record without a readable Y stays in the list with an empty y. It keeps its rank on the
    // curve of X and leaves a gap in the curve of Y.
    if (withY) p.y = b.ValueTable(py, r).readNumber();
    points.push_back(p);
  }
  return points;
}

// Computes in stages and returns at the first one the data cannot pass. The stage is set before
// each such return, so it tells which fields hold a result: the mean of X needs one record, its
// spread two, the pair means one pair, and the correlation two pairs.
PairGraphStatistics pairGraphStatistics(std::span<const PairPoint> points) {
  PairGraphStatistics st;
  st.n = static_cast<int>(points.size());
  if (st.n == 0) return st;
  double sum = 0;
  for (const PairPoint& p : points) sum += p.x;
  st.meanX = sum / st.n;
  st.stage = PairGraphStage::OneRecord;
  if (st.n < 2) return st;
  st.minX = st.maxX = points.front().x;
  double squares = 0;
  for (const PairPoint& p : points) {
    st.minX = std::min(st.minX, p.x);
    st.maxX = std::max(st.maxX, p.x);
    squares += (st.meanX - p.x) * (st.meanX - p.x);
  }
  st.sdX = deviation(squares, st.n);
  st.seX = st.sdX / std::sqrt(static_cast<double>(st.n));
  // The scale spreads the range of X over 100 units: values from 2 to 7 give 20 units for each
  // step of 1. With all X equal it stays empty, which avoids a division by zero.
  if (st.maxX != st.minX) st.valueScaleX = 100 / (st.maxX - st.minX);

  double sx = 0, sy = 0;
  for (const PairPoint& p : points)
    if (p.y) {
      ++st.pairs;
      sx += p.x;
      sy += *p.y;
    }
  st.stage = PairGraphStage::NoPairs;
  if (st.pairs == 0) return st;
  st.pairMeanX = sx / st.pairs;
  st.pairMeanY = sy / st.pairs;
  bool first = true;
  double sxx = 0, syy = 0, sxy = 0;
  for (const PairPoint& p : points) {
    if (!p.y) continue;
    // The limits start from the first complete pair, not the first record, since records without Y
    // must not widen the range of the pairs.
    if (first) {
      st.pairMinX = st.pairMaxX = p.x;
      st.pairMinY = st.pairMaxY = *p.y;
      first = false;
    }
    st.pairMinX = std::min(st.pairMinX, p.x);
    st.pairMaxX = std::max(st.pairMaxX, p.x);
    st.pairMinY = std::min(st.pairMinY, *p.y);
    st.pairMaxY = std::max(st.pairMaxY, *p.y);
    const double dx = p.x - st.pairMeanX, dy = *p.y - st.pairMeanY;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  st.stage = PairGraphStage::OnePair;
  if (st.pairs < 2) return st;
  const double N = st.pairs;
  st.divisor = N < 30 ? N - 1 : N;
  st.pairSdX = deviation(sxx, N);
  st.pairSdY = deviation(syy, N);
  st.pairSeX = st.pairSdX / std::sqrt(N);
  st.pairSeY = st.pairSdY / std::sqrt(N);
  st.covariance = sxy / N;
  // r from the deviations about the pair means (the same value as from the raw sums, without
  // their cancellation); none when X or Y is the same for every pair.
  if (st.pairMinX != st.pairMaxX && st.pairMinY != st.pairMaxY) {
    // Rounding can push the quotient slightly past 1, which would make 1 - rho * rho negative and
    // its root not a number; the clamp prevents that.
    const double rho = std::clamp(sxy / (std::sqrt(sxx) * std::sqrt(syy)), -1.0, 1.0);
    st.r = stats::roundHalfEven(rho, 3);
    st.rError = 0.0;
    // The error comes from the unrounded rho: 0.6 over 18 pairs gives the root of 0.64 / 16, which
    // is 0.2. With two pairs N - 2 is zero, so the error keeps the 0 set above.
    if (st.pairs > 2) st.rError = stats::roundHalfEven(std::sqrt((1 - rho * rho) / (N - 2)), 3);
  }
  if (st.pairMaxY != st.pairMinY) st.valueScaleY = 100 / (st.pairMaxY - st.pairMinY);
  st.stage = PairGraphStage::Complete;
  return st;
}

namespace {

// The chart scales of the picture: 140 units each way, the plotting area from 20 to 120.
void setPairScales(stats::ChartState& c, const services::Canvas& pii) {
  // A picture of 14000 by 7000 twips gives scales of 100 and 50 twips a unit, and so an origin at
  // 2000 and 1000.
  c.ChartScaleY = pii.heightTwips() / 140;
  c.ChartScaleX = pii.widthTwips() / 140;
  c.ChartOriginY = std::nearbyint(c.ChartScaleY * 20);
  c.ChartOriginX = static_cast<float>(c.ChartScaleX * 20);
}

// The picture cleared, the frame, and the curves of the graph's records at the chart scales.
void paintPairGraph(stats::ChartState& c, services::Canvas& pii, PairGraph& g, int label32Width) {
  setPairScales(c, pii);
  pii.setTwips();
  pii.clear();
  g.places = RAMKA(c, pii, {true, true, true, false}, g.numberX, label32Width);
  const PairGraphStatistics& st = g.statistics;
  const std::vector<PairPoint>& points = g.points;
  const int n = st.n;
  // Fewer than two records leave just the frame, as a curve needs two points and the step below
  // divides by n - 1.
  if (n < 2) return;
  const double sx = c.ChartScaleX, sy = c.ChartScaleY;
  // Ranks 1..n from 20 to 120 units.
  const double step = sx * 100 / (n - 1);
  g.stepX = step;
  // Ranks count from 1. With 5 records and a scale of 100 the step is 2500, so rank 1 stands at
  // 2000, rank 3 at 7000 and rank 5 at 12000.
  const auto rankX = [&](int i) { return static_cast<float>(sx * 20 + step * (i - 1)); };
  // Without a scale, when all X are equal, 0 makes the curve a level line at the minimum's height.
  const double scaleX = st.valueScaleX.value_or(0);
  // The minimum lies at 120 units and the maximum at 20. For X from 2 to 7 the scale is 20, so 4.5
  // falls at 120 - 50 = 70, halfway up.
  const auto curveX = [&](const PairPoint& p) { return static_cast<float>(sy * (120 - scaleX * (p.x - st.minX))); };
  const std::uint32_t red = services::paletteColour(4);
  for (int i = 1; i < n; ++i)
    pii.line(rankX(i), curveX(points[static_cast<std::size_t>(i - 1)]), rankX(i + 1),
             curveX(points[static_cast<std::size_t>(i)]), red);
  if (st.stage != PairGraphStage::Complete) return;
  // The curve of Y joins neighbouring ranks that both have a Y.
  const double scaleY = st.valueScaleY.value_or(0);
  const auto curveY = [&](double y) { return static_cast<float>(sy * (120 - scaleY * (y - st.pairMinY))); };
  for (int i = 1; i < n; ++i) {
    const PairPoint& p = points[static_cast<std::size_t>(i - 1)];
    const PairPoint& q = points[static_cast<std::size_t>(i)];
    // A missing Y breaks the curve on both sides, so a Y whose two neighbours are missing leaves
    // no mark.
    if (p.y && q.y) pii.line(rankX(i), curveY(*p.y), rankX(i + 1), curveY(*q.y), kBlack);
  }
}

}  // namespace

// Draws the pair held in ParamX and ParamY and publishes its results stage by stage. An early
// return leaves the fields of later stages unwritten in the session and their captions unset in
// the result.
PairGraph DrawPairGraph(model::Session& s, services::Canvas& pii, const PairGraphRequest& request) {
  PairGraph out;
  model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  const char sep = s.formats.decimalSeparator;
  const int px = s.stats.ParamX, py = s.stats.ParamY;
  out.numberX = hasParam(b, px) && b.ParamTypes(px) == model::ParamType::Number;

  PairGraphCaptions& cap = out.captions;
  cap.label31 = paramName(b, px);
  cap.label32 = paramName(b, py);
  // The clicked cell's caption is shown only while the parameters still form the pair that was
  // clicked.
  if (request.clickedPair && *request.clickedPair == std::pair{px, py})
    cap.laKr = s.windowOptions.CorrelationSymbol + " =" + s.stats.PairGraphCaption;

  cr.AnalysisMode = 1;
  for (auto& h : b.AnalysisHistory)
    if (h.inBounds(2)) h(2) = h(1);

  if (hasParam(b, px)) stats::FilterSelectionByValue(b, px);
  out.points = orderByX(b, px, py);
  const PairGraphStatistics& st = out.statistics = pairGraphStatistics(out.points);
  const int n = st.n;
  // Dividing by n + 1 keeps this defined for an empty selection; 20 records give 210 / 21 = 10.
  cr.Pi0StepX = 210.0 / (n + 1);
  s.charts.GraphWorkValue = 0;
  cr.x.AnalysisN = n;
  // After the ordering, the entry at n is the record with the largest X.
  if (n >= 1) cr.RecordCursor = b.FilledList(n);
  // Painting comes before the stage checks below, so the picture is cleared and framed even when
  // there are no records.
  paintPairGraph(s.charts, pii, out, request.label32Width);
  if (n >= 2) cr.ChartStepX = out.stepX;
  if (st.stage == PairGraphStage::NoRecords) return out;

  correlation::OneParameterResults& x = cr.x;
  x.MeanX = st.meanX;
  writeHistory(b, correlation::HistoryN, n);
  writeHistory(b, correlation::HistoryMeanX, st.meanX);
  if (st.stage == PairGraphStage::OneRecord) return out;

  x.MinX = st.minX;
  x.MaxX = st.maxX;
  x.StdDevX = st.sdX;
  x.StdErrorX = st.seX;
  x.HalfWidthX = halfWidth(s, n, st.seX);
  writeHistory(b, correlation::HistoryIntervalX, x.HalfWidthX);
  x.AxisLowX = st.minX;
  x.AxisHighX = st.maxX;
  if (st.valueScaleX) x.AxisPercentX = *st.valueScaleX;
  cap.label2 = scaleText(st.maxX, sep);
  cap.label1 = scaleText(st.minX, sep);

  correlation::PairResults& pr = cr.pair;
  // The lower limit of Y starts at 0 and gets its real value only once two pairs exist.
  pr.AxisLowY = 0;
  if (st.stage == PairGraphStage::NoPairs) return out;
  pr.MeanX = st.pairMeanX;
  pr.MeanY = st.pairMeanY;
  writeHistory(b, correlation::HistoryPairMeanX, st.pairMeanX);
  writeHistory(b, correlation::HistoryPairMeanY, st.pairMeanY);
  pr.MinX = st.pairMinX;
  pr.MaxX = st.pairMaxX;
  pr.MinY = st.pairMinY;
  pr.MaxY = st.pairMaxY;
  if (st.stage == PairGraphStage::OnePair) return out;

  pr.AnalysisN = st.pairs;
  pr.EffectiveN = st.divisor;
  pr.StdDevX = st.pairSdX;
  pr.StdDevY = st.pairSdY;
  pr.StdErrorX = st.pairSeX;
  pr.StdErrorY = st.pairSeY;
  pr.HalfWidthX = halfWidth(s, st.pairs, st.pairSeX);
  pr.HalfWidthY = halfWidth(s, st.pairs, st.pairSeY);
  writeHistory(b, correlation::HistoryPairIntervalX, pr.HalfWidthX);
  writeHistory(b, correlation::HistoryPairIntervalY, pr.HalfWidthY);
  pr.PairCovariance = st.covariance;
  if (st.r) {
    pr.CorrelationR = st.r;
    pr.CorrelationErrorRounded = st.rError;
  }
  cr.AnalysisN2 = st.pairs;
  pr.AxisLowY = st.pairMinY;
  pr.AxisHighY = st.pairMaxY;
  if (st.valueScaleY) pr.AxisPercentY = *st.valueScaleY;

  cap.label4 = scaleText(st.pairMaxY, sep);
  cap.label3 = scaleText(st.pairMinY, sep);
  cap.la10 = std::string(1, 'n');
  // This is the number of records with a readable X, the last rank on the axis, which can be
  // larger than the number of pairs.
  cap.label9 = std::to_string(n);
  return out;
}

// Repaints the kept records at the picture's present size. Nothing is analysed, so the histories,
// the record list and the statistics stay as they are; only the scales, the label places and the
// step change.
void RedrawPairGraph(model::Session& s, services::Canvas& pii, PairGraph& last, int label32Width) {
  paintPairGraph(s.charts, pii, last, label32Width);
  if (last.statistics.n >= 2) s.correlation.ChartStepX = last.stepX;
}

}  // namespace charts
