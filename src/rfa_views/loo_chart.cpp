/*
 * Draws the leave-one-out chart onto a canvas, with the experiments along the horizontal axis and
 * their observed, calculated and left-out values as heights. DrawLooChart takes the experiments
 * from the session, sorts them by date if asked, finds the value range from the table, gives each
 * experiment a place and then draws neighbouring points in pairs. RowsByRecord tells it which
 * table row belongs to an experiment. The order, places and range go back in the result, and the
 * session's shared chart scale is reset on the way.
 */
#include "rfa_views/loo_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "model/base.h"
#include "model/session.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "rfa/text_grid_view.h"
#include "services/card_pages.h"
#include "services/stat_state.h"
#include "services/typed_values.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"
#include "stats/table_texts.h"

namespace rfa_views {
namespace {

// The first row of each record of a table (its column 1), 0 for none.
class RowsByRecord {
 public:
  // Collects the record and row pairs first and files them afterwards, because the choice of store
  // needs the spread of the numbers. A row whose column 1 is not a number is passed over.
  RowsByRecord(const model::TextGrid& table, const model::LocaleFormats& formats) {
    std::vector<std::pair<std::int32_t, int>> found;
    found.reserve(static_cast<std::size_t>(std::max(0, table.rows() - 1)));
    std::int32_t lowest = 0, highest = 0;
    for (int row = 1; row < table.rows(); ++row)
      if (const auto r = services::parseSystemNumber(table(row, 1), formats)) {
        const double n = std::nearbyint(*r);
        // Written as a negated test so that NaN fails it as well; the cast below is defined only
        // for values that fit.
        if (!(n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())) continue;
        const auto record = static_cast<std::int32_t>(n);
        lowest = found.empty() ? record : std::min(lowest, record);
        highest = found.empty() ? record : std::max(highest, record);
        found.emplace_back(record, row);
      }
    // Records of a base lie close together: a row for each number from the lowest; a table
    // of scattered numbers keeps a map.
    const std::int64_t span = found.empty() ? 0 : static_cast<std::int64_t>(highest) - lowest + 1;
    // With 50 rows found, a span of up to 4 · 50 + 1024 = 1224 numbers uses the vector, so its
    // size stays bound to the row count. With none found the span is 0, both stores stay empty and
    // find returns 0.
    if (span <= 4 * static_cast<std::int64_t>(found.size()) + 1024) {
      first_ = lowest;
      rows_.assign(static_cast<std::size_t>(span), 0);
      // Row 0 is the header and is never filed, so 0 can mark a free slot. Testing for it keeps
      // the first row of a repeated record, as emplace does in the map.
      for (const auto& [record, row] : found)
        if (int& slot = rows_[static_cast<std::size_t>(record - lowest)]; slot == 0) slot = row;
    } else {
      for (const auto& [record, row] : found) scattered_.emplace(record, row);
    }
  }
  int find(std::int32_t record) const {
    if (!rows_.empty()) {
      const std::int64_t k = static_cast<std::int64_t>(record) - first_;
      return k >= 0 && k < static_cast<std::int64_t>(rows_.size()) ? rows_[static_cast<std::size_t>(k)] : 0;
    }
    const auto it = scattered_.find(record);
    return it == scattered_.end() ? 0 : it->second;
  }

 private:
  std::int32_t first_ = 0;
  std::vector<int> rows_;
  std::unordered_map<std::int32_t, int> scattered_;
};

}  // namespace

// The order is filled before the checks that can end the call, so the caller gets it even when
// nothing is drawn. A table that is too small, or has an empty cell (1, 7), returns with the
// canvas untouched.
LooChartResult DrawLooChart(model::Session& s, model::TextGrid& table, services::Canvas& canvas) {
  LooChartResult out;
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  const model::WindowOptions& o = s.windowOptions;
  const rfa::FitViewState& v = s.fitViews;
  const int dateParam = o.FitDateParam;
  const auto dateOf = [&](std::int32_t r) -> std::optional<double> {
    if (dateParam < 1 || !b.ValueTable.inBounds(dateParam, r)) return std::nullopt;
    return b.ValueTable(dateParam, r).numberValue();
  };

  // The experiments: by date, or in the fit's order.
  const int n = std::max(0, st.ExperimentCount);
  for (int i = 1; i <= n && b.ExperimentList.inBounds(i); ++i) out.order.push_back(b.ExperimentList(i));
  const bool byDate = o.LooByDateOn == 1 && dateParam > 0;
  if (byDate)
    std::stable_sort(out.order.begin(), out.order.end(), [&](std::int32_t x, std::int32_t y) {
      const auto dx = dateOf(x), dy = dateOf(y);
      // Experiments without a date come before dated ones and are equal among themselves, which
      // keeps this the strict weak ordering that std::stable_sort requires. Equal dates stay in
      // the fit's order.
      if (!dx || !dy) return !dx && dy.has_value();
      return *dx < *dy;
    });

  if (table.rows() < 2 || table.cols() < 8 || table(1, 7).empty()) return out;
  if (st.CriterionParam < 1) {
    s.dialogs().message(std::string(kNoCriterionMessage));
    out.drawing = LooDrawing::NoCriterion;
    return out;
  }
  out.drawing = LooDrawing::Drawn;
  const int c = st.CriterionParam;
  // Added to the range and to the left-out forecasts, but not to the observed or calculated
  // values. With q = 1 a table range of 0 to 1 becomes 1 to 2, and a forecast of 0.3 is drawn as
  // 1.3.
  const double q = st.QualityCriterionFlag == 1 ? 1 : 0;

  // Each experiment's own row, by its record: its first row.
  const RowsByRecord rowOf(table, s.formats);
  const auto tableNumber = [&](int row, int col) { return services::parseSystemNumber(table(row, col), s.formats); };

  const model::WindowOptions& w = o;
  const stats::MeanTextHidden hidden{w.MeanTextHideN, w.MeanTextHideSd, w.MeanTextHideM, st.MeanTextHideT,
                                     st.MeanTextHideCi};
  {
    rfa::TextGridView grid(table);
    stats::MeanErrorText(s, grid, 7, hidden);
  }
  const double zoom = o.LooZoomOutY, shiftY = o.LooShiftY;
  const double top = -120 - zoom - shiftY;
  // With zoom and shifts at 0 the window is -5..110 by -120..18. The highest value of the range
  // stands at -100 and the lowest at 0, which leaves 20 units above for titles and 18 below for
  // the legend.
  canvas.setScale(v.LooShiftX - 5 + v.LooZoomInX, top, v.LooShiftX + 110 - v.LooZoomInX, 18 + zoom - shiftY);
  stats::ChartState& scale = s.charts;
  scale.ChartScaleX = scale.ChartScaleY = 1;
  scale.ChartOriginX = scale.ChartOriginY = 0;
  canvas.clear();
  const auto font = [&](double points) { canvas.setFont({"Arial Narrow", points}); };
  font(8);
  const auto colour = [](int code) { return services::paletteColour(code); };
  const auto display = [&](double x) { return stats::displayText(x, s.formats.decimalSeparator); };

  // The value range over the rows whose forecast stands.
  std::optional<double> lowest = tableNumber(1, 3), highest = lowest;
  for (int row = 1; row < table.rows(); ++row) {
    if (table(row, 4) == "-") continue;
    for (const int col : {3, 4, 6})
      if (const auto x = tableNumber(row, col)) {
        lowest = lowest ? std::min(*lowest, *x) : *x;
        highest = highest ? std::max(*highest, *x) : *x;
      }
  }
  out.lowest = lowest.value_or(0) + q;
  out.highest = highest.value_or(0) + q;
  // Equal bounds, or no numbers at all, would make the divisor 0, so values then lie on the middle
  // line at -50. A range of 2 to 6 gives f = -25: 3 stands at -25 and 6 at -100, as up is
  // negative.
  const bool flat = !(out.highest > out.lowest);
  const double f = flat ? 0 : -100 / (out.highest - out.lowest);
  const auto y = [&](double x) { return flat ? -50.0 : f * (x - out.lowest); };

  // Places: evenly over 100 units, or each at its own date.
  const int m = static_cast<int>(out.order.size());
  out.places.assign(static_cast<std::size_t>(m), 0);
  if (byDate) {
    std::optional<double> dmin, dmax;
    for (const std::int32_t r : out.order)
      if (const auto d = dateOf(r)) {
        dmin = dmin ? std::min(*dmin, *d) : *d;
        dmax = dmax ? std::max(*dmax, *d) : *d;
      }
    const double span = dmin ? *dmax - *dmin : 0;
    for (int i = 0; i < m; ++i) {
      const auto d = dateOf(out.order[static_cast<std::size_t>(i)]);
      // Dates 100, 150 and 200 give places 0, 50 and 100. An experiment without a date stands at
      // 0, and so does each one when the dates do not differ.
      out.places[static_cast<std::size_t>(i)] = d && span > 0 ? (*d - *dmin) * 100 / span : 0;
    }
  } else {
    // With 20 rows below the header the step is 5: the first place is 11.5 and the twentieth
    // 106.5, still inside the unshifted right edge at 110.
    const double step = 100.0 / std::max(1, table.rows() - 1);
    for (int i = 0; i < m; ++i) out.places[static_cast<std::size_t>(i)] = 6.5 + (i + 1) * step;
  }

  // The pairs of neighbouring points; a row marked "-" repeats the values before it.
  struct Point {
    double e = 0, c = 0, f = 0;
  };
  const Point none;  // what stands before the first experiment
  const auto pointOf = [&](std::size_t i, const Point& before) {
    const std::int32_t r = out.order[i];
    const int row = rowOf.find(r);
    // A record without a row is treated like a marked one: returning the point before it draws a
    // level stretch. At the start of the order that point is all zeros.
    if (row == 0 || table(row, 7) == "-") return before;
    Point p;
    p.e = b.ValueTable.inBounds(c, r) ? b.ValueTable(c, r).numberValue().value_or(0) : 0;
    p.c = b.CalculatedValues.inBounds(r) ? b.CalculatedValues(r) : 0;
    p.f = (b.LeaveOneOutByRecord.inBounds(r) ? b.LeaveOneOutByRecord(r).numberValue().value_or(0) : 0) + q;
    return p;
  };
  const bool quality = b.ParamTypes.inBounds(c) && b.ParamTypes(c) == model::ParamType::Quality;
  int dateLabels = 0;
  const std::uint32_t black = colour(st.RfaPalette[1]);
  // Each pair's second point is drawn again, identically, as the first point of the next
  // pair, which paints over whatever came between: only the last pair draws its second point.
  double pairFont = 0;
  const auto numbered = [&] {
    return (o.LooExperimentHidden != 1 && o.LooExperimentNumbersOn == 1) ||
           (o.LooCalculatedHidden != 1 && o.LooCalculatedNumbersOn == 1) ||
           (o.LooForecastHidden != 1 && o.LooForecastNumbersOn == 1);
  }();
  // The second point of a pair is the first of the next.
  Point z = m > 0 ? pointOf(0, none) : none;
  for (int k = 0; k + 1 < m; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool lastPair = k + 2 == m;
    const Point a = z;
    z = pointOf(i + 1, a);
    const double x1 = out.places[i], x2 = out.places[i + 1];
    const std::string r = numbered ? std::to_string(out.order[i]) : std::string();
    // A date label leaves the font at 10, so the next pair has to set it back to 8; otherwise the
    // call is saved.
    if (pairFont != 8) font(pairFont = 8);
    if (o.LooExperimentHidden != 1) {
      canvas.box(x1 - 0.2, y(a.e) + 0.3, x1 + 0.2, y(a.e) - 0.3, black, false);
      if (lastPair) canvas.box(x2 - 0.2, y(z.e) + 0.3, x2 + 0.2, y(z.e) - 0.3, black, false);
      if (o.LooExperimentValuesOn == 1) canvas.text(x1 - 0.5, y(a.e) + 0.5, display(a.e), black);
      if (o.LooExperimentNumbersOn == 1) canvas.text(x1 - 0.5, y(a.e) + 3, r, black);
    }
    const auto series = [&](double from, double to, std::uint32_t col, std::int16_t values, std::int16_t numbers) {
      canvas.box(x1 - 0.1, y(from) + 0.2, x1 + 0.1, y(from) - 0.2, col, true);
      if (lastPair) canvas.box(x2 - 0.1, y(to) + 0.2, x2 + 0.1, y(to) - 0.2, col, true);
      canvas.line(x1, y(from), x2, y(to), col);
      if (values == 1) canvas.text(x1 - 0.5, y(from) + 0.5, display(stats::roundHalfEven(from, 3)), col);
      if (numbers == 1) canvas.text(x1 - 0.5, y(from) + 3, r, col);
    };
    if (o.LooCalculatedHidden != 1) series(a.c, z.c, colour(2), o.LooCalculatedValuesOn, o.LooCalculatedNumbersOn);
    if (o.LooForecastHidden != 1) series(a.f, z.f, colour(4), o.LooForecastValuesOn, o.LooForecastNumbersOn);
    if (!quality && o.LooDateLabelsOn == 1 && dateParam >= 1) {
      const std::string date = b.ValueTable.inBounds(dateParam, out.order[i])
                                   ? services::DateAxisLabel(2, b.ValueTable(dateParam, out.order[i]), "", s.formats)
                                   : std::string();
      if (!date.empty()) {
        font(pairFont = 10);
        // Labels alternate between two heights, which helps to keep close neighbours apart: the
        // first stands at top + 16, the second at top + 14. Dates that are empty are not counted,
        // so the alternation holds across a gap.
        const double offset = dateLabels++ % 2 == 0 ? 2 : 0;
        canvas.text(x1 - 0.5, top + 14 + offset, date, colour(0));
      }
    }
  }

  const std::string name = b.ParamNames.inBounds(c) ? model::cellText(b.ParamNames(c)) : std::string();
  font(13);
  // Titles are placed from top and the legend from the lower edge, 18 + zoom - shiftY, so both
  // keep their distance from the window's edges when the view is zoomed or shifted.
  canvas.text(8, top + 1, std::string(kLooTitle) + name + " >" + " по схеме < минус 1 >", colour(0));
  font(10);
  canvas.text(10, top + 6, std::string(kLooStudentPrefix) + s.stats.MeanErrorResult, colour(0));
  // The last state is written near the upper end as 1 and the first near the lower end as 0. The
  // count is checked before it serves as an index.
  if (quality && b.StateCounts.inBounds(c) && b.StateNames.inBounds(c, b.StateCounts(c))) {
    font(13);
    canvas.text(0, top + 12, model::cellText(b.StateNames(c, b.StateCounts(c))) + "  =  1  ", colour(0));
    canvas.text(0, zoom - shiftY + 4, model::cellText(b.StateNames(c, 1)) + "  =  0", colour(0));
  }
  if (o.ShowAuthors == 1) {
    font(10);
    canvas.text(80, zoom - shiftY + 12, st.AuthorsLineText, colour(0));
  }
  font(11);
  const double Y = zoom - shiftY + 10;
  canvas.box(20, Y, 22, Y + 2, colour(0), false);
  canvas.text(22.5, Y - 1, "- опыт", colour(0));
  canvas.box(30, Y, 32, Y + 2, colour(2), true);
  canvas.text(32.5, Y - 1, "- расчет", colour(0));
  canvas.box(41, Y, 43, Y + 2, colour(4), true);
  canvas.text(44, Y - 1, "- прогноз (-1)", colour(0));
  return out;
}

}  // namespace rfa_views
