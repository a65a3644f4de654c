/*
 * Groups the records of the working list by the state of a quality X, finds the mean, spread and
 * confidence interval of a Y in each shown state, and draws and tabulates them. GRAFIC_22 drives
 * this: it computes the statistics, then paints the grey share bars and the coloured bars over
 * them. Its interval mode rewrites the table from the current statistics. Its other mode adds one
 * column of means per call and draws the earlier Ys again from the table's texts and the column
 * maxima kept in the base, so the two must stay in step.
 */
#include "correlation/state_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "correlation/analysis.h"
#include "correlation/frame.h"
#include "correlation/state.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace correlation {

namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kLightGrey = 0xC0C0C0, kGrey = 0x808080,
                        kPaleGrey = 0xE0E0E0, kLightGreen = 0x00FF00, kLightCyan = 0xFFFF00;

std::string stateName(const model::Base& b, int p, int state) {
  return b.StateNames.inBounds(p, state) ? model::cellText(b.StateNames(p, state), '.') : std::string();
}

double rowMax(const model::Base& b, int j) {
  return b.CorrelationRowMax.inBounds(j) ? b.CorrelationRowMax(j).asNumber() : 0;
}
void setRowMax(model::Base& b, int j, double v) {
  if (b.CorrelationRowMax.inBounds(j)) b.CorrelationRowMax(j) = model::Cell::number(v);
}

// The largest multiple of 0.001 not above v, in the point form.
std::string flooredText(double v) { return stats::pointText(std::floor(v * 1000 + 1e-9) / 1000); }

// Reads a mean back from its table text, where the decimal separator may be a comma. An empty text
// gives 0.
double parsed(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  return std::strtod(t.c_str(), nullptr);
}

// Places the bar slots of g shown states, g above 0, on both pictures. The window's picture is 210
// units wide; the graph's 100 units become twips through ChartOriginX and ChartScaleX. With 4
// states a slot takes 52.5 and 25 units. y() counts down from the top, so 0 lies at 120 scale
// units and 100 at 20.
struct Slots {
  const model::Session& s;
  int g;
  double w() const { return 210.0 / g; }
  double u() const { return 100.0 / g; }
  double x(double u) const { return s.charts.ChartOriginX + s.charts.ChartScaleX * u; }
  double y(double v) const { return s.charts.ChartScaleY * (120 - v); }
};

// The outline is the state's share of the working list, with or without a value of Y; ris7 then
// fills the share that has Y. Of 50 listed records, 20 in the state and 15 of them with Y give an
// outline at 40 and a filled bar at 30.
void DrawStateFrequencyBackground(const model::Session& s, const StateStatistics& st, services::Canvas& pi0,
                                  services::Canvas& pii) {
  if (s.windowOptions.ShowStateBars != 1 || st.listed < 1) return;
  const Slots sl{s, static_cast<int>(st.shown.size())};
  const model::Vec<std::int32_t>& counts = s.correlation.StateCountsX;
  for (int r = 1; r <= sl.g; ++r) {
    const int k = st.shown[static_cast<std::size_t>(r - 1)];
    const double p = 100.0 * counts(k) / st.listed;
    pi0.box((r - 1) * sl.w(), p, r * sl.w(), 0, kLightGrey, false);
    pii.box(sl.x((r - 1) * sl.u() + 1), sl.y(p), sl.x(r * sl.u() - 1), sl.y(0), kPaleGrey, true);
  }
}

// The bar of the records with Y in state r, its caption and the state's name under it.
StateLabel ris7(const model::Session& s, const StateStatistics& st, int r, int yColumnCount, bool percentsTicked,
                services::Canvas& pi0) {
  const model::WindowOptions& o = s.windowOptions;
  const Slots sl{s, static_cast<int>(st.shown.size())};
  const int k = st.shown[static_cast<std::size_t>(r - 1)];
  const StateStats& x = st.states[static_cast<std::size_t>(k)];
  const double w = sl.w();
  const char sep = s.formats.decimalSeparator;
  if (o.ShowStateBars == 1 && st.listed > 0) {
    const double p = 100.0 * x.n / st.listed;
    const double l = (r - 1) * w, rt = r * w;
    pi0.box(l, p, rt, 0, kLightGrey, true);
    pi0.box(l, p, rt, 0, kGrey, false);
    pi0.line(l, p, rt, p, kWhite);
    pi0.line(rt, p, rt, 0, kBlack);
    pi0.line(l, p, l, 0, kWhite);
  }
  pi0.setFont({"Liberation Sans", 10, false, false});
  StateLabel label;
  label.left = sl.x(1 + (r - 1) * sl.u());
  label.top = s.charts.ChartScaleY * 123;
  label.width = s.charts.ChartScaleX * 95 / sl.g;
  if (yColumnCount < 2 || o.GroupStatisticsMode == 1) {
    // The percentage is taken from the records in the shown states, including those without Y,
    // while the bar's height is taken from the whole working list. An n of 12 with a countTotal of
    // 32 gives 37.5.
    const std::string pct =
        stats::displayText(stats::roundHalfEven(st.countTotal > 0 ? 100.0 * x.n / st.countTotal : 0, 1), sep);
    std::string caption;
    if (o.ShowStateCounts == 1) caption = std::to_string(x.n) + (percentsTicked ? " (" + pct + "%)" : "");
    else if (percentsTicked) caption = pct + "%";
    if (!caption.empty()) pi0.text((r - 1) * w + w / 3, -1, caption, kBlack);
    label.text = caption;
  } else {
    label.shown = false;
  }
  pi0.text((r - 1) * w, -6,
           "  " + std::string(model::leftChars(stateName(s.base, s.stats.ParamX, k), o.StateNameLength)), kBlack);
  return label;
}

// The rows of the shown states with their full names in column 0 (the rows the X drawing made).
void stateRows(const model::Session& s, const std::vector<int>& shown, model::TextGrid& grid1, int cols) {
  grid1.resize(static_cast<int>(shown.size()) + 1, cols);
  for (std::size_t i = 0; i < shown.size(); ++i)
    grid1(static_cast<int>(i) + 1, 0) = stateName(s.base, s.stats.ParamX, shown[i]);
}

}  // namespace

// States without records are left out, so bar and state numbers differ: counts of 5, 0 and 3 for
// states 1 to 3 give 1 and 3, and bar 2 stands for state 3. These are the counts of X alone, so a
// shown state can still have no value of Y.
std::vector<int> shownStates(const model::Session& s) {
  std::vector<int> out;
  const model::Vec<std::int32_t>& counts = s.correlation.StateCountsX;
  for (int k = 1; k <= s.base.MenuRowCount && counts.inBounds(k); ++k)
    if (counts(k) > 0) out.push_back(k);
  return out;
}

StateStatistics computeStateStatistics(model::Session& s, int py) {
  StateStatistics st;
  const model::Base& b = s.base;
  const int px = s.stats.ParamX;
  const int rows = b.MenuRowCount;
  // One entry more than the menu has rows makes a state number its own index. Entry 0 collects
  // records of state 0, which is not shown.
  st.states.assign(static_cast<std::size_t>(std::max(0, rows) + 1), StateStats{});
  st.shown = shownStates(s);
  st.listed = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  for (int k : st.shown) st.countTotal += s.correlation.StateCountsX(k);
  // The records that take part: a state within the menu and a value of Y; the list is read
  // twice rather than copied.
  const auto forEach = [&](auto&& take) {
    for (int i = 1; i <= st.listed; ++i) {
      const std::int32_t r = b.FilledList(i);
      const model::Cell& y = b.ValueTable(py, r);
      if (!stats::isPresent(y)) continue;
      // The state number comes from a numeric cell and is rounded to a whole one. A number outside
      // 0 to rows would index past the states, so that record is skipped.
      const long k = std::lround(b.ValueTable(px, r).asNumber());
      if (k < 0 || k > rows) continue;
      take(st.states[static_cast<std::size_t>(k)], y.asNumber());
    }
  };
  forEach([](StateStats& x, double y) {
    ++x.n;
    x.sum += y;
  });
  for (StateStats& x : st.states)
    if (x.n > 0) x.M = x.sum / x.n;
  // The second pass also sums the deviations, which correct the mean and the sum of squares
  // for what the first pass's sum lost.
  std::vector<long double> deviations(st.states.size(), 0.0L);
  forEach([&](StateStats& x, double y) {
    x.D += (x.M - y) * (x.M - y);
    // The reference points into st.states, so its distance from the start is the state's index;
    // the vector must not be resized during a pass.
    deviations[static_cast<std::size_t>(&x - st.states.data())] += y - x.M;
  });
  for (int k = 1; k <= rows; ++k) {
    StateStats& x = st.states[static_cast<std::size_t>(k)];
    if (x.n > 0) {
      // In exact arithmetic the deviations sum to 0, so their average is the rounding error left
      // in M. Moving the mean by it lowers the sum of squares by n times its square, and the floor
      // of 0 keeps a negative value from the square root.
      const double shift = static_cast<double>(deviations[static_cast<std::size_t>(k)] / x.n);
      x.M += shift;
      x.D = std::max(0.0, x.D - shift * shift * x.n);
    }
    // One record has no spread to estimate, so sd, m, halfWidth and t stay empty. For the values
    // 2, 4 and 9 the mean is 5, the squares sum to 26, D becomes 13, sd about 3.606 and m about
    // 2.082.
    if (x.n < 2) continue;
    x.D /= x.n - 1;
    x.sd = std::sqrt(x.D);
    x.m = *x.sd / std::sqrt(static_cast<double>(x.n));
    x.halfWidth = halfWidth(s, x.n, *x.m);
    x.t = stats::criticalTFor(s.statTables, s.stats.StudentColumn, x.n - 1);
  }
  return st;
}

void FillFullStatisticsTable(const model::Session& s, const StateStatistics* st, model::TextGrid& grid1) {
  const std::vector<int> shown = st ? st->shown : shownStates(s);
  stateRows(s, shown, grid1, 8);
  const char* headers[] = {"группы", "n", "M", "m", "±Дг", "t", "D", "с.к.о."};
  for (int c = 0; c < 8; ++c) grid1(0, c) = headers[c];
  const char sep = s.formats.decimalSeparator;
  for (int r = 1; r < grid1.rows(); ++r) {
    for (int c = 1; c < 8; ++c) grid1(r, c).clear();
    if (st == nullptr) continue;
    const StateStats& x = st->ofBar(r);
    // An absent value is written as a rounded 0, so a state with one record shows 0 for m, the
    // interval and t, while its sd cell stays empty.
    auto rounded = [&](const std::optional<double>& v) { return stats::roundedText(v.value_or(0), 3, sep); };
    grid1(r, 1) = std::to_string(x.n);
    grid1(r, 2) = stats::roundedText(x.M, 3, sep);
    grid1(r, 3) = rounded(x.m);
    grid1(r, 4) = rounded(x.halfWidth);
    grid1(r, 5) = rounded(x.t);
    grid1(r, 6) = stats::displayText(x.D, sep);
    grid1(r, 7) = x.sd ? stats::displayText(*x.sd, sep) : std::string();
  }
}

// The columns hold the interval's lower end and its full length, which stack into a floating bar:
// M of 5 with a half-width of 1.5 gives 3.5 and 3. Without a half-width they are M and 0.
void FillExcelChartTable(const model::Session& s, const StateStatistics* st, model::TextGrid& grid1) {
  const std::vector<int> shown = st ? st->shown : shownStates(s);
  stateRows(s, shown, grid1, 3);
  grid1(0, 0) = "группы  p =" + levelPointText(s.stats.StudentLevel);
  grid1(0, 1) = "M-Дг";
  grid1(0, 2) = "2Дг";
  const char sep = s.formats.decimalSeparator;
  for (int r = 1; r < grid1.rows(); ++r) {
    grid1(r, 1).clear();
    grid1(r, 2).clear();
    if (st == nullptr) continue;
    const StateStats& x = st->ofBar(r);
    const double hw = x.halfWidth.value_or(0);
    grid1(r, 1) = stats::displayText(x.M - hw, sep);
    grid1(r, 2) = stats::displayText(2 * hw, sep);
  }
}

// Needs the counts of the current X, and grid1 as the X drawing or the previous call left it. With
// no shown state it returns an empty drawing, with st filled and the table untouched.
StateDrawing GRAFIC_22(model::Session& s, services::Canvas& pi0, services::Canvas& pii, model::TextGrid& grid1,
                       StateTable table, bool percentsTicked, StateStatistics& st) {
  StateDrawing out;
  model::Base& b = s.base;
  const model::WindowOptions& o = s.windowOptions;
  const int py = s.stats.ParamY;
  const bool intervals = o.GroupStatisticsMode == 1;
  const char sep = s.formats.decimalSeparator;

  pi0.box(0, -10, 210, 100, kWhite, true);
  st = computeStateStatistics(s, py);
  const int g = static_cast<int>(st.shown.size());
  if (g < 1) return out;
  DrawStateFrequencyBackground(s, st, pi0, pii);
  // The other mode appends a column for this Y, so grid1 may hold only the names, n and the means
  // of earlier Ys at this point.
  if (intervals) grid1.resize(std::max(grid1.rows(), g + 1), 3);
  else grid1.resize(std::max(grid1.rows(), g + 1), grid1.cols() + 1);
  // Taken before a table is written, because the full table widens grid1 to 8 columns. In the
  // interval mode j is therefore 2, and entry 2 of the maxima holds the largest mean.
  const int cols = grid1.cols();
  const int j = cols - 1;
  setRowMax(b, j, 0);
  for (int r = 1; r <= g; ++r)
    if (st.ofBar(r).M > rowMax(b, j)) setRowMax(b, j, st.ofBar(r).M);

  const auto fillTable = [&] {
    if (table == StateTable::Full) FillFullStatisticsTable(s, &st, grid1);
    else FillExcelChartTable(s, &st, grid1);
  };
  const std::string yName = b.ParamNames.inBounds(py) ? model::cellText(b.ParamNames(py), '.') : std::string();
  const Slots sl{s, g};
  const double w = sl.w(), u = sl.u();
  if (intervals) {
    fillTable();
  } else {
    grid1(0, j) = yName;
    grid1(0, 1) = "n<" + std::to_string(cols - 2) + ">";
  }

  if (intervals) {
    // Entry 1 holds the highest upper end of an interval. It is scaled to 80, which leaves room
    // for the labels up to 95. With a maximum of 20, a mean of 15 and a half-width of 3, the bar
    // reaches 60 and the band runs from 48 to 72.
    setRowMax(b, 1, 0);
    for (int r = 1; r <= g; ++r) {
      const StateStats& x = st.ofBar(r);
      if (x.M + x.halfWidth.value_or(0) > rowMax(b, 1)) setRowMax(b, 1, x.M + x.halfWidth.value_or(0));
      out.pri.push_back(ris7(s, st, r, 0, percentsTicked, pi0));
    }
    const double a = rowMax(b, 1), top = rowMax(b, 2);
    for (int r = 1; r <= g; ++r) {
      const int k = st.shown[static_cast<std::size_t>(r - 1)];
      const StateStats& x = st.ofBar(r);
      const double hw = x.halfWidth.value_or(0);
      double up = 0;
      if (a > 0) {
        const double h = 80 * x.M / a;
        up = 80 * (x.M + hw) / a;
        const double lo = std::max(-10.0, 80 * (x.M - hw) / a);
        const double l = (r - 1) * w, lu = (r - 1) * u;
        pi0.box(l + w / 6, 0, l + 5 * w / 6, h, kLightGreen, true);
        pi0.box(l + w / 6, 0, l + 5 * w / 6, h, kBlack, false);
        pii.box(sl.x(lu + u / 6), sl.y(0), sl.x(lu + 5 * u / 6), sl.y(h), kLightGreen, true);
        pii.box(sl.x(lu + u / 6), sl.y(0), sl.x(lu + 5 * u / 6), sl.y(h), kBlack, false);
        // Drawn after the mean's bar, which takes the middle two thirds of the slot, so that the
        // narrower band stays visible over it.
        pi0.box(l + 2 * w / 6, lo, l + 4 * w / 6, up, kLightCyan, true);
        pi0.box(l + 2 * w / 6, lo, l + 4 * w / 6, up, kBlack, false);
        pii.box(sl.x(lu + 2 * u / 6), sl.y(lo), sl.x(lu + 4 * u / 6), sl.y(up), kLightCyan, true);
        pii.box(sl.x(lu + 2 * u / 6), sl.y(lo), sl.x(lu + 4 * u / 6), sl.y(up), kBlack, false);
      }
      // The percentage of the largest mean only when that mean is above 0.
      const bool percent = o.LabelGroupPercents == 1 && top > 0;
      const std::string pct = percent ? stats::displayText(stats::roundHalfEven(100 * x.M / top, 1), sep) + "%" : "";
      // The label is cut downwards to thousandths, not rounded: 12.3456 gives 12.345, so its last
      // digit can differ from the table's.
      const std::string mean = flooredText(x.M);
      const std::string band = " ±" + flooredText(hw);
      pii.setFont({"Liberation Sans", 12, true, false});
      const double px = sl.x(1 + (r - 1) * u), y0 = sl.y(up);
      if (percent) pii.text(px, y0 - 1500, pct, kBlack);
      pii.text(px, y0 - 1000, mean, kBlack);
      pii.text(px, y0 - 500, band, kBlack);
      const double x0 = (r - 1) * w + 2 * w / 6;
      if (percent) pi0.text(x0, up + 15, pct, kBlack);
      pi0.text(x0, up + 10, mean, kBlack);
      pi0.text(x0, up + 5, band, kBlack);
      const std::string name = stateName(b, s.stats.ParamX, k);
      out.lgi.push_back({name, (r - 1) * w, r * w});
      out.gi.push_back({std::string(model::leftChars(name, o.GraphNameLength)), sl.x(1 + (r - 1) * u),
                        s.charts.ChartScaleY * 129, s.charts.ChartScaleX * 95 / g, true});
    }
    fillTable();
    return out;
  }

  const int yColumns = cols - 2;
  for (int r = 1; r <= g; ++r) {
    const StateStats& x = st.ofBar(r);
    // This text is also data: the drawing below reads the means back from it, now and on later
    // calls, because the picture was painted white and the earlier Ys must be drawn again.
    grid1(r, j) = stats::displayText(x.M, sep);
    grid1(r, 1) = std::to_string(x.n);
    out.pri.push_back(ris7(s, st, r, yColumns, percentsTicked, pi0));
  }
  pi0.setFont({"Liberation Sans", 8, false, false});
  pii.setFont({"Liberation Sans", 8, true, false});
  for (int r = 1; r <= g; ++r) {
    for (int c = 2; c <= cols - 1; ++c) {
      const double top = rowMax(b, c);
      // A column whose largest mean is not above 0 draws nothing; a negative mean goes down
      // from 0 and stops at -10.
      if (!(top > 0)) continue;
      const double v = parsed(grid1(r, c));
      // Heights are relative to the largest mean of the same column, so they compare states within
      // one Y, not one Y with another. A mean of 12 under a maximum of 16 gives 60.
      const double h = std::max(-10.0, 80 * v / top);
      const std::uint32_t colour = s.shellState.SeriesColours[static_cast<std::size_t>(std::clamp(c - 1, 0, 10))];
      // The slot is cut into cols parts, with one left empty at either end. With 3 states and 2 Ys
      // the slot is 70 wide and a part 17.5, so the bars run from 17.5 to 35 and from 35 to 52.5.
      const double l = (r - 1) * w + (c - 1) * w / cols, rt = (r - 1) * w + c * w / cols;
      pi0.box(l, 0, rt, h, colour, true);
      pi0.box(l, 0, rt, h, kBlack, false);
      const double lu = (r - 1) * u + (c - 1) * u / cols, ru = (r - 1) * u + c * u / cols;
      pii.box(sl.x(lu), sl.y(0), sl.x(ru), sl.y(h), colour, true);
      pii.box(sl.x(lu), sl.y(0), sl.x(ru), sl.y(h), kBlack, false);
      const std::string value = stats::displayText(stats::roundHalfEven(v, 1), sep);
      const std::string pct = stats::displayText(stats::roundHalfEven(100 * v / top, 1), sep) + "%";
      const double cx = sl.x(lu) - (c == 2 ? 400 : 0);
      if (o.LabelGroupValues == 1) {
        pi0.text(l, h + 5, value, kBlack);
        pii.text(cx, sl.y(h) - 400, value, kBlack);
      }
      if (o.LabelGroupPercents == 1) {
        pi0.text(l, h + 10, pct, kBlack);
        pii.text(cx, sl.y(h) - 800, pct, kBlack);
      }
    }
  }
  for (int r = 1; r <= g; ++r) {
    const int k = st.shown[static_cast<std::size_t>(r - 1)];
    const std::string name = stateName(b, s.stats.ParamX, k);
    out.lgi.push_back({name, (r - 1) * w, r * w});
    out.gi.push_back({std::string(model::leftChars(name, o.GraphNameLength)), sl.x(1 + (r - 1) * u),
                      s.charts.ChartScaleY * 129, s.charts.ChartScaleX * 95 / g, true});
  }
  return out;
}

}  // namespace correlation
