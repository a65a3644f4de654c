/*
 * Computes the statistics of a parameter X over the selection and then, for a chosen Y, those of
 * the pairs, with correlation, regression line and result text. describeX has to run first: it
 * sets ParamX, leaves FilledList filtered and sorted by X, and starts the curve count that relateY
 * raises. relateY walks that same list and skips records without a Y. Results go into the
 * session's correlation state and the first elements of the history arrays, while captions are
 * returned to the caller. Both take their interval half-widths from halfWidth, which works through
 * shared fields of the session.
 */
#include "correlation/analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "correlation/frame.h"
#include "correlation/state.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "services/stat_state.h"
#include "services/value_format.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/describe.h"
#include "stats/moments.h"
#include "stats/number_forms.h"

namespace correlation {

namespace {

double valueOf(const model::Base& b, int p, std::int32_t r) { return b.ValueTable(p, r).asNumber(); }

// Numbers are rounded to three decimals by way of thousandths: 1.23456 becomes 1235, then 1.235.
std::string axisText(double v, bool date, const model::LocaleFormats& f) {
  if (date) return services::formatOwnDate(v);
  return stats::displayText(std::nearbyint(v * 1000) / 1000, f.decimalSeparator);
}

// Row 0 of the Student table holds the significance level of each column; a column outside the
// table reads as 0.
double studentLevel(const services::StatTables& t, int column) {
  return t.StudentTable.inBounds(0, column) ? t.StudentTable(0, column).asNumber() : 0;
}

std::string pointRounded(double v, int decimals) { return stats::pointText(stats::roundHalfEven(v, decimals)); }

// The correlation text and its numbers for r′ over n pairs (r′ in single precision).
void composeCorrelationText(model::Session& s, correlation::PairResults& pr, float r1, int n) {
  const model::WindowOptions& o = s.windowOptions;
  pr.CorrelationError.reset();
  pr.CorrelationT.reset();
  pr.DegreesOfFreedom.reset();
  pr.CorrelationP.reset();
  pr.CorrelationText.clear();
  const float rr = r1 * r1;
  const float rest = 1.0f - rr;
  // Two pairs give no error, t, f or p.
  if (n > 2) {
    // Up to 30 pairs the error is the root of (1 - r²)/(n - 2), above that (1 - r²)/√n. For r =
    // 0.6 this gives 0.2 at n = 18 and 0.064 at n = 100. With r of ±1 and a small n the error
    // stays at 0.
    double err = rest;
    if (n > 30) err = rest / std::sqrt(static_cast<double>(n));
    else if (rest > 0) err = std::sqrt(rest / static_cast<double>(n - 2));
    pr.CorrelationError = err;
    // At exactly ±1 the divisor of t would be 0, so t, f and p stay empty. The test is made in
    // single precision, so an r very close to 1 can count as 1.
    if (std::fabs(r1) != 1.0f) {
      // For r = 0.6 and n = 18: the root of 0.36 * 16 / 0.64 is 3.
      const double t = std::sqrt(static_cast<double>(rr) * (n - 2) / rest);
      pr.CorrelationT = t;
      pr.DegreesOfFreedom = n - 2;
      // The level is read at f itself: the highest column whose critical value t exceeds.
      for (int column = 15; column >= 1; --column) {
        const float critical = stats::criticalTFor(s.statTables, column, n - 2);
        if (critical > 0 && critical < t) {
          pr.CorrelationP = studentLevel(s.statTables, column);
          break;
        }
      }
    }
  }
  // Below the threshold just the text is withheld; the error, t, f and p computed above remain in
  // the results.
  const model::Cell& threshold = s.stats.CorrelationThreshold;
  if (!threshold.isEmpty() && std::fabs(r1) < threshold.asNumber()) return;

  std::string text = pointRounded(r1, o.ResultDecimals);
  if (o.ShowCorrelationError == 1 && pr.CorrelationError)
    text += " ±" + pointRounded(*pr.CorrelationError, o.ResultDecimals);
  // The verdict needs |r| above three errors: with an error of 0.15, an r of 0.6 passes and 0.4
  // does not.
  if (o.ShowCorrelationVerdict == 1 && pr.CorrelationError &&
      std::fabs(r1) > std::fabs(3.0f * static_cast<float>(*pr.CorrelationError)))
    text += " (дост. по ош.)";
  if (o.ShowCorrelationN == 1) text += "  n =" + stats::pointText(n);
  // t and f depend on p here: when t exceeds no critical value they are left out of the text, even
  // if their options are on.
  if (pr.CorrelationP) {
    if (o.ShowCorrelationP == 1) text += "  p <" + stats::pointText(*pr.CorrelationP);
    if (o.ShowCorrelationT == 1) text += "  t =" + pointRounded(*pr.CorrelationT, 3);
    if (o.ShowCorrelationF == 1) text += "  f =" + stats::pointText(*pr.DegreesOfFreedom);
  }
  pr.CorrelationText = std::move(text);
}

}  // namespace

// The index must be one of the history places; an array without an element 1 is left unchanged.
void setHistory(model::Base& b, int index, double v) {
  model::Vec<model::Cell>& h = b.AnalysisHistory[static_cast<std::size_t>(index)];
  if (h.inBounds(1)) h(1) = model::Cell::number(v);
}

// The arguments and the result pass through session fields that the next call overwrites, so the
// interval has to be read right after CriticalT.
double halfWidth(model::Session& s, double size, double se) {
  s.stats.TSampleSize = static_cast<float>(size);
  s.stats.TScale = se;
  stats::CriticalT(s);
  return s.stats.TInterval;
}

// The height is split into 140 units with the origin at 20: a height of 7000 gives a scale of 50
// and an origin of 1000. A quality X splits the width into 110 units instead of 140, with the
// origin at 5, and the returned label top is then 50 * 135 = 6750.
double setGraphScales(stats::ChartState& c, bool qualityX, double width, double height) {
  c.ChartScaleY = height / 140;
  c.ChartOriginY = std::nearbyint(c.ChartScaleY * 20);
  if (!qualityX) {
    c.ChartScaleX = width / 140;
    c.ChartOriginX = c.ChartScaleX * 20;
    return 90;
  }
  c.ChartScaleX = width / 110;
  c.ChartOriginX = c.ChartScaleX * 5;
  return c.ChartScaleY * 135;
}

XOutcome describeX(model::Session& s, int p, bool windowReady) {
  XOutcome out;
  if (!windowReady) {
    out.run = XRun::NotReady;
    return out;
  }
  model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  s.stats.ParamX = static_cast<std::int16_t>(p);
  cr.CurveCount = 0;
  // A refused parameter resets ParamX to 0, which makes relateY ignore any Y until a valid X is
  // chosen.
  if (p < 1 || xKindOf(b, p) == XKind::Refused) {
    s.stats.ParamX = 0;
    return out;
  }
  cr.AnalysisMode = 1;
  if (p > b.ParamCountV.asNumber()) return out;

  // The previous results move to element 2 before new ones are written to element 1. The arrays of
  // the pair results move here too, so choosing another Y overwrites element 1 without a shift.
  for (auto& h : b.AnalysisHistory)
    if (h.inBounds(2)) h(2) = h(1);
  // The selection is rebuilt before it is narrowed to records with a value of this X; otherwise
  // records dropped for the previous X would stay missing. Element 0 of FilledList is the count,
  // and the records start at 1.
  selection::ApplySelection(s);
  cr.x.AnalysisN = 0;
  stats::FilterSelectionByValue(b, p);
  const int n = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  if (n < 2) {
    out.run = XRun::NoData;
    return out;
  }

  // By X, records with equal X in selection order.
  std::vector<std::pair<double, std::int32_t>> keyed;
  keyed.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) keyed.emplace_back(valueOf(b, p, b.FilledList(i)), b.FilledList(i));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
  // The sorted order is written back because relateY reads its pairs from this list.
  for (int i = 1; i <= n; ++i) b.FilledList(i) = keyed[static_cast<std::size_t>(i - 1)].second;
  const stats::Spread spread = stats::spreadOf([&](auto&& take) {
    for (const auto& [v, r] : keyed) take(v);
  });
  cr.Pi0StepX = 210.0 / (n + 1);
  s.charts.GraphWorkValue = 0;

  correlation::OneParameterResults& x = cr.x;
  x.AnalysisN = n;
  cr.pair.EffectiveN = n;
  x.MeanX = spread.mean;
  setHistory(b, HistoryN, n);
  setHistory(b, HistoryMeanX, x.MeanX);
  x.MinX = keyed.front().first;
  x.MaxX = keyed.back().first;
  // The divisor here is n - 1 at any size, whereas relateY changes to n from 30 pairs on, so the
  // two deviations of X can differ for the same records.
  x.StdDevX = spread.deviation(n - 1);
  x.StdErrorX = x.StdDevX / std::sqrt(static_cast<double>(n));
  x.HalfWidthX = halfWidth(s, n, x.StdErrorX);
  setHistory(b, HistoryIntervalX, x.HalfWidthX);
  x.AxisLowX = x.MinX;
  // The axis ends one unit past the highest value: 20 to 69 gives an axis to 70 and 2 % per unit.
  // If all values are 5, the range is 1, not a zero divisor.
  x.AxisHighX = x.MaxX + 1;
  x.AxisPercentX = 100 / (x.AxisHighX - x.AxisLowX);

  const char sep = s.formats.decimalSeparator;
  const bool date = xKindOf(b, p) == XKind::Date;
  XCaptions& c = out.captions;
  c.n = "n = " + std::to_string(n);
  c.mean = stats::roundedText(x.MeanX, 4, sep);
  c.halfWidth = "±  " + stats::roundedText(x.HalfWidthX, 4, sep);
  c.stdError = "±  " + stats::roundedText(x.StdErrorX, 4, sep);
  c.stdDev = stats::roundedText(x.StdDevX, 4, sep);
  c.axisHigh = axisText(x.AxisHighX, date, s.formats);
  c.axisLow = axisText(x.AxisLowX, date, s.formats);
  out.run = XRun::Done;
  return out;
}

YOutcome relateY(model::Session& s, int p, bool windowReady) {
  YOutcome out;
  model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  s.stats.ParamY = static_cast<std::int16_t>(p);
  const int px = s.stats.ParamX;
  if (px < 1 || p < 1) return out;
  const XKind yKind = xKindOf(b, p);
  if (yKind != XKind::Number && yKind != XKind::Date) return out;
  const bool qualityX = xKindOf(b, px) == XKind::Quality;
  // For a quality X in this statistics mode the count is held at 1, so the limit on curves does
  // not apply.
  const bool heldAtOne = qualityX && s.windowOptions.GroupStatisticsMode == 1;
  if (cr.CurveCount >= kMaxCurves && !heldAtOne) {
    out.run = YRun::TooMany;
    return out;
  }
  // The curve is counted before its pairs are known; the branch for too few pairs takes it back.
  cr.CurveCount = static_cast<std::int16_t>(heldAtOne ? 1 : std::max(1, cr.CurveCount + 1));
  if (!windowReady) {
    out.run = YRun::NotReady;
    return out;
  }
  cr.AnalysisMode = 1;

  // The pairs: the records of the working list that have a value of Y, in its order.
  const int listed = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  // Two passes over the list, without copying the pairs (a large list is read twice
  // faster than it is copied).
  const auto forEachPair = [&](auto&& take) {
    for (int i = 1; i <= listed; ++i) {
      const std::int32_t r = b.FilledList(i);
      const model::Cell& y = b.ValueTable(p, r);
      // Only Y is tested, since describeX has already dropped the records without an X.
      if (stats::isPresent(y)) take(valueOf(b, px, r), y.asNumber());
    }
  };
  const stats::PairSpread spread = stats::pairSpreadOf(forEachPair);
  const int n = spread.x.n;
  if (n < 2) {
    cr.CurveCount = static_cast<std::int16_t>(cr.CurveCount - 1);
    out.run = YRun::NoData;
    return out;
  }

  correlation::PairResults& pr = cr.pair;
  pr.AnalysisN = n;
  pr.MeanX = spread.x.mean;
  pr.MeanY = spread.y.mean;
  setHistory(b, HistoryPairMeanX, pr.MeanX);
  setHistory(b, HistoryPairMeanY, pr.MeanY);
  pr.MinX = spread.x.low;
  pr.MaxX = spread.x.high;
  pr.MinY = spread.y.low;
  pr.MaxY = spread.y.high;
  // The deviations divide by n - 1 below 30 pairs and by n from 30 on; the standard errors
  // divide the deviation by the root of the number of pairs.
  pr.EffectiveN = n < 30 ? n - 1 : n;
  pr.StdDevX = spread.x.deviation(pr.EffectiveN);
  pr.StdDevY = spread.y.deviation(pr.EffectiveN);
  pr.StdErrorX = pr.StdDevX / std::sqrt(static_cast<double>(n));
  pr.StdErrorY = pr.StdDevY / std::sqrt(static_cast<double>(n));
  pr.HalfWidthX = halfWidth(s, n, pr.StdErrorX);
  setHistory(b, HistoryPairIntervalX, pr.HalfWidthX);
  pr.HalfWidthY = halfWidth(s, n, pr.StdErrorY);
  setHistory(b, HistoryPairIntervalY, pr.HalfWidthY);
  pr.PairCovariance = spread.covariance(n);
  cr.AnalysisN2 = n;

  // The block below may be skipped, and the results of the previous Y must not remain beside the
  // new means.
  pr.CorrelationR.reset();
  pr.RegressionSlope.reset();
  pr.RegressionIntercept.reset();
  pr.CorrelationErrorRounded.reset();
  pr.CorrelationError.reset();
  pr.CorrelationT.reset();
  pr.DegreesOfFreedom.reset();
  pr.CorrelationP.reset();
  pr.CorrelationText.clear();
  // X or Y constant over the pairs, or deviations past the largest double: no line and no
  // r; the curve is still drawn.
  if (pr.MinX != pr.MaxX && pr.MinY != pr.MaxY && spread.hasR()) {
    // r and the slope come from the spread itself, not from the stored covariance and deviations,
    // which are given different divisors from 30 pairs down to 2 and from EffectiveN.
    const double r = spread.r();
    pr.CorrelationR = r;
    pr.RegressionSlope = spread.slope();
    // The line passes through the point of means: a slope of 2 with means 3 and 10 gives an
    // intercept of 4.
    pr.RegressionIntercept = pr.MeanY - *pr.RegressionSlope * pr.MeanX;
    // This error keeps the n - 2 form at any size, unlike CorrelationError: for r = 0.6 and n =
    // 100 it is 0.081, not 0.064. Two pairs would divide by 0.
    if (n > 2) pr.CorrelationErrorRounded = stats::roundHalfEven(std::sqrt((1 - r * r) / (n - 2)), 3);
    composeCorrelationText(s, pr, static_cast<float>(r), n);
  }

  pr.AxisLowY = pr.MinY;
  pr.AxisHighY = pr.MaxY + 1;
  pr.AxisPercentY = 100 / (pr.AxisHighY - pr.AxisLowY);

  const bool dateY = yKind == XKind::Date;
  YCaptions& c = out.captions;
  // A date X is drawn like a number X, with its ends as dates.
  const XKind xKind = xKindOf(b, px);
  // The ends come from describeX's axis over all records with an X, not from the pairs, whose
  // range may be narrower. For other kinds of X these captions stay empty.
  if (xKind == XKind::Number || xKind == XKind::Date) {
    c.axisHighX = axisText(cr.x.AxisHighX, xKind == XKind::Date, s.formats);
    c.axisLowX = axisText(cr.x.AxisLowX, xKind == XKind::Date, s.formats);
  }
  c.axisHighY = axisText(pr.AxisHighY, dateY, s.formats);
  c.axisLowY = axisText(pr.AxisLowY, dateY, s.formats);
  out.run = YRun::Done;
  return out;
}

}  // namespace correlation
