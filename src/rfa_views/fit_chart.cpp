/*
 * Draws the fit's observed and calculated values as a chart and brings the table of the same
 * experiments into the same order. DrawFitChart first fixes the order, by date or by calculated
 * value, and passes it to RefreshFitTable; after that, index i means the same experiment in the
 * order, the values and the places, and stands in table row i + 1. Shapes and most texts go
 * straight to the canvas, while captions and zone labels return in the result for the window to
 * place. The chart scale and the classification bounds stay behind in the session.
 */
#include "rfa_views/fit_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "rfa/classification_bounds.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "services/card_pages.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa_views {
namespace {

constexpr std::uint32_t kWhite = 15;
constexpr std::uint32_t kLightGreen = 10;
constexpr std::uint32_t kLightRed = 12;

// A number cell's finite number; nothing for any other cell.
std::optional<double> finiteNumberIn(const model::Cell& c) {
  const std::optional<double> v = c.numberValue();
  return v && std::isfinite(*v) ? v : std::nullopt;
}

// An index outside the table reads as an empty cell. That cell is static because the function
// returns a reference, which must stay valid after the call.
const model::Cell& cellAt(const model::Base& b, int p, int r) {
  static const model::Cell empty;
  return b.ValueTable.inBounds(p, r) ? b.ValueTable(p, r) : empty;
}

double calculatedOf(const model::Base& b, std::int32_t r) {
  // A record without a calculated value counts as 0, both in the sorting and in the chart.
  return b.CalculatedValues.inBounds(r) ? b.CalculatedValues(r) : 0.0;
}

std::optional<double> dateOf(const model::Session& s, std::int32_t r) {
  const int d = s.windowOptions.FitDateParam;
  if (d < 1) return std::nullopt;
  return finiteNumberIn(cellAt(s.base, d, r));
}

std::string dayMonth(const model::Session& s, std::int32_t r) {
  const int d = s.windowOptions.FitDateParam;
  // An empty text tells the callers to leave the label or cell out.
  if (d < 1) return {};
  return services::DateAxisLabel(2, cellAt(s.base, d, r), "", s.formats);
}

// The experiments of the fit in its own (calculated) order.
std::vector<std::int32_t> fitExperiments(const model::Session& s) {
  const model::Base& b = s.base;
  const int n = std::max(0, s.rfa.ExperimentCount);
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(n));
  // The loop also ends where the list does, so the result can be shorter than ExperimentCount;
  // callers take their count from its size.
  for (int i = 1; i <= n && b.ExperimentList.inBounds(i); ++i) out.push_back(b.ExperimentList(i));
  return out;
}

bool twoStateCriterion(const model::Session& s) {
  const model::Base& b = s.base;
  const int c = s.rfa.CriterionParam;
  // The bounds tests come first so that a criterion of 0 or one outside the tables gives false
  // instead of a bad read.
  return b.ParamTypes.inBounds(c) && b.ParamTypes(c) == model::ParamType::Quality && b.StateCounts.inBounds(c) &&
         b.StateCounts(c) == 2;
}

std::string displayText(const model::Session& s, double v) { return stats::displayText(v, s.formats.decimalSeparator); }

// The grid must be sized before this call; the callers make sure of at least 8 columns.
void writeFitTableHeading(model::TextGrid& grid) {
  for (std::size_t c = 0; c < kFitTableHeadings.size(); ++c)
    grid(0, static_cast<int>(c)) = std::string(kFitTableHeadings[c]);
}

// The record of a table row (its column 1), as the refresh reads it.
std::optional<std::int32_t> rowRecord(const model::TextGrid& table, int row) {
  const std::string& text = table(row, 1);
  char* end = nullptr;
  // strtol skips leading blanks and stops at the first character that is no digit, so " 17" reads
  // as 17. An end pointer still at the start means there was no number.
  const long r = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

// Tells whether the table can stay as it is. A false answer costs only a rebuild by
// reorderFitTable, so doubtful cases may answer false.
bool rowsInOrder(const model::TextGrid& table, const std::vector<std::int32_t>& order) {
  const int n = static_cast<int>(order.size());
  if (table.rows() != n + 1 || table.cols() < 8) return false;
  // Each record once, in its own row: the first row of a record is the one the refresh takes.
  std::int32_t largest = 0;
  for (const std::int32_t r : order) {
    // Records index the bit vector below, so a negative one must leave here.
    if (r < 0) return false;
    largest = std::max(largest, r);
  }
  // Limits the bit vector to about 12.5 MB; larger record numbers go to the rebuild, which uses a
  // hash map instead.
  if (largest > 100'000'000) return false;
  std::vector<bool> seen(static_cast<std::size_t>(largest) + 1, false);
  for (int i = 1; i <= n; ++i) {
    const std::int32_t r = order[static_cast<std::size_t>(i - 1)];
    // With the order 5, 3 the rows must read 5, 3. An order of 5, 5 fails at its second row, even
    // if both rows read 5.
    if (seen[static_cast<std::size_t>(r)] || rowRecord(table, i) != r) return false;
    seen[static_cast<std::size_t>(r)] = true;
  }
  return true;
}

void reorderFitTable(model::TextGrid& grid, const std::vector<std::int32_t>& order) {
  const int n = static_cast<int>(order.size());
  model::TextGrid old = std::move(grid);
  // A moved-from grid has no promised content, so it is emptied before it gets its new size.
  grid = {};
  grid.resize(n + 1, std::max(8, old.cols()));
  writeFitTableHeading(grid);

  // Each old row by the record in its column 1.
  std::unordered_map<std::int32_t, int> rowOf;
  rowOf.reserve(static_cast<std::size_t>(std::max(old.rows(), 0)));
  // try_emplace keeps the first row found for a record; later rows with the same record are
  // dropped.
  for (int row = 1; row < old.rows(); ++row)
    if (const auto r = rowRecord(old, row)) rowOf.try_emplace(*r, row);
  // The old row of each new one, and how many new rows take each old one: its texts move
  // into the last of them.
  std::vector<int> source(static_cast<std::size_t>(n) + 1, 0);
  std::vector<int> uses(static_cast<std::size_t>(std::max(old.rows(), 0)), 0);
  for (int i = 1; i <= n; ++i)
    if (const auto it = rowOf.find(order[static_cast<std::size_t>(i - 1)]); it != rowOf.end()) {
      source[static_cast<std::size_t>(i)] = it->second;
      ++uses[static_cast<std::size_t>(it->second)];
    }
  // Source 0 would be the heading row, so it can mark a record that the old table lacked; such a
  // row gets no old texts.
  for (int i = 1; i <= n; ++i)
    if (const int from = source[static_cast<std::size_t>(i)]; from > 0) {
      // If two new rows take old row 4, its count goes from 2 to 1 and the texts are copied, then
      // to 0 and they are moved. Moving at the first use would leave the second row without them.
      const bool last = --uses[static_cast<std::size_t>(from)] == 0;
      for (int col = 0; col < old.cols(); ++col) grid(i, col) = last ? std::move(old(from, col)) : old(from, col);
    }
}

}  // namespace

// Sort keys are fetched once, before sorting, and the sort is stable, so experiments with equal
// keys keep the order of ExperimentList.
std::vector<std::int32_t> OrderFitExperiments(const model::Session& s, bool byDate) {
  std::vector<std::int32_t> order = fitExperiments(s);
  if (byDate) {
    std::vector<std::pair<std::optional<double>, std::int32_t>> keyed;
    keyed.reserve(order.size());
    for (const std::int32_t r : order) keyed.emplace_back(dateOf(s, r), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      // Experiments without a date come before the dated ones and are equal among themselves,
      // which keeps this a valid ordering for the sort: none, 12, 10 becomes none, 10, 12.
      if (!a.first || !b.first) return !a.first && b.first.has_value();
      return *a.first < *b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
  } else {
    std::vector<std::pair<double, std::int32_t>> keyed;
    keyed.reserve(order.size());
    for (const std::int32_t r : order) keyed.emplace_back(calculatedOf(s.base, r), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
  }
  return order;
}

void RefreshFitTable(model::Session& s, const std::vector<std::int32_t>& order) {
  model::TextGrid& grid = s.fitViews.Grid2;
  const int n = static_cast<int>(order.size());
  rfa::RfaState& st = s.rfa;
  // At state 0 or below the grid gets only its size and headings, and the state stays unchanged.
  if (st.ResultTableState <= 0) {
    grid.resize(n + 1, std::max(8, grid.cols()));
    writeFitTableHeading(grid);
    return;
  }
  st.ResultTableState = 3;
  if (rowsInOrder(grid, order)) {
    // Every row stands where the order puts it already: the table keeps its rows, and its
    // header row is written anew as a new table's would be.
    for (int col = 0; col < grid.cols(); ++col) grid(0, col).clear();
    writeFitTableHeading(grid);
  } else {
    reorderFitTable(grid, order);
  }
  const model::Base& b = s.base;
  const int c = st.CriterionParam;
  // The states 1 and 2 of a two-state criterion are shown as 0 and 1. An observed 2 against a
  // calculated 1.83 is written as 1 and 0.83; the difference, 0.17, needs no shift because it
  // would cancel out.
  const double q2 = twoStateCriterion(s) ? 1 : 0;
  if (s.windowOptions.FitDateParam <= 0) return;
  for (int i = 1; i <= n; ++i) {
    const std::int32_t r = order[static_cast<std::size_t>(i - 1)];
    grid(i, 0) = std::to_string(i);
    grid(i, 1) = std::to_string(r);
    const std::string date = dayMonth(s, r);
    if (!date.empty()) grid(i, 2) = " " + date;
    const std::optional<double> e = finiteNumberIn(cellAt(b, c, r));
    const double f = calculatedOf(b, r);
    // Without an observed number, columns 3 and 5 keep the texts that came with the row.
    if (e) grid(i, 3) = displayText(s, *e - q2);
    grid(i, 4) = displayText(s, stats::roundHalfEven(f - q2, 7));
    if (e) grid(i, 5) = displayText(s, stats::roundHalfEven(*e - f, 7));
  }
}

// Besides drawing, this call rewrites the fit table, the chart scale and the stored bounds, so it
// changes the session even if the caller ignores the result.
FitChartResult DrawFitChart(model::Session& s, services::Canvas& canvas) {
  FitChartResult out;
  model::WindowOptions& o = s.windowOptions;
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  // Date order needs a date parameter. The option is switched off before returning, so the next
  // call draws by calculated value; the order, the table and the canvas are still untouched here.
  if (o.FitByDateOn == 1 && o.FitDateParam < 1) {
    s.dialogs().message(std::string(kNoDateParamMessage));
    o.FitByDateOn = 0;
    out.dateParamMissing = true;
    return out;
  }
  const bool byDate = o.FitByDateOn >= 1;
  out.order = OrderFitExperiments(s, byDate);
  RefreshFitTable(s, out.order);
  const std::vector<std::int32_t>& order = out.order;
  const int n = static_cast<int>(order.size());
  const int c = st.CriterionParam;
  const bool quality = b.ParamTypes.inBounds(c) && b.ParamTypes(c) == model::ParamType::Quality;
  const bool number = b.ParamTypes.inBounds(c) && b.ParamTypes(c) == model::ParamType::Number;
  // Subtracted only from printed values; the positions use the values as stored.
  const double q = st.QualityCriterionFlag;
  const std::string criterionName = b.ParamNames.inBounds(c) ? model::cellText(b.ParamNames(c)) : std::string();

  out.labels["LabBec"] = {std::string(kFitChartTitle) + criterionName + " >", 200, 0, -1, true};

  // The grid: 140 units across, 120 down, from 2 and 5 units in.
  const double W = canvas.widthTwips();
  const double H = canvas.heightTwips();
  stats::ChartState& scale = s.charts;
  scale.ChartScaleY = H / 120;
  scale.ChartScaleX = W / 140;
  scale.ChartOriginY = stats::roundHalfEven(5 * scale.ChartScaleY, 0);
  scale.ChartOriginX = static_cast<float>(2 * scale.ChartScaleX);
  // X and Y turn grid units into twips. On a canvas 14000 wide and 12000 high a unit is 100 twips
  // both ways, so X(10) is 1200 and Y(10) is 1500.
  const auto X = [&](double u) { return scale.ChartOriginX + scale.ChartScaleX * u; };
  const auto Y = [&](double v) { return scale.ChartOriginY + scale.ChartScaleY * v; };
  const auto colour = [](std::uint32_t code) { return services::paletteColour(static_cast<int>(code)); };
  const auto rfaColour = [&](std::size_t i) { return colour(st.RfaPalette[i]); };

  canvas.setTwips();
  canvas.clear();
  // These labels start hidden, and the classification block at the end shows only those it fills.
  for (const char* name :
       {"VVVe", "NNNi", "M03", "M37", "M710", "mve", "Mni", "M03Pr", "M37Pr", "M710Pr", "LKpMIN", "LKpMAX"})
    out.labels[name].visible = false;

  // The value range; equal values all stand at mid height.
  std::vector<std::optional<double>> E(static_cast<std::size_t>(n));
  std::vector<double> C(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    E[static_cast<std::size_t>(i)] = finiteNumberIn(cellAt(b, c, order[static_cast<std::size_t>(i)]));
    C[static_cast<std::size_t>(i)] = calculatedOf(b, order[static_cast<std::size_t>(i)]);
  }
  double low = 0, high = 0;
  if (n > 0) {
    // Starting from a calculated value instead of 0 keeps the range tight when all values lie far
    // from zero.
    low = high = C[0];
    for (int i = 0; i < n; ++i) {
      for (const std::optional<double> v :
           {E[static_cast<std::size_t>(i)], std::optional<double>(C[static_cast<std::size_t>(i)])}) {
        if (!v) continue;
        low = std::min(low, *v);
        high = std::max(high, *v);
      }
    }
  }
  out.low = low;
  out.high = high;
  const bool flat = !(high > low);
  // The lowest value stands at 90 and the highest at 10, since y grows downwards. For a range of 2
  // to 6, k is -20 and the value 4 stands at 50.
  const double k = flat ? 0 : -80 / (high - low);
  const auto y = [&](double w) { return flat ? 50.0 : 90 + k * (w - low); };

  // Places: by record, or by date from the first date on.
  const double recordStep = n > 0 ? (quality ? 100.0 : 120.0) / n : 0;
  out.places.assign(static_cast<std::size_t>(n), 0);
  if (byDate) {
    std::vector<std::optional<double>> dates(static_cast<std::size_t>(n));
    std::optional<double> dmin, dmax;
    for (int i = 0; i < n; ++i)
      if (const auto d = dates[static_cast<std::size_t>(i)] = dateOf(s, order[static_cast<std::size_t>(i)])) {
        dmin = dmin ? std::min(*dmin, *d) : *d;
        dmax = dmax ? std::max(*dmax, *d) : *d;
      }
    // dmin and dmax are set together, so testing one covers both.
    const double span = dmin ? std::fabs(*dmax - *dmin) : 0;
    // If all dates are equal the step is 0 and the points share place 10, as do experiments
    // without a date. For a number criterion, dates 100, 110 and 140 give a step of 3 and the
    // places 10, 40 and 130.
    const double step = span > 0 ? (number ? 120.0 : 100.0) / span : 0;
    for (int i = 0; i < n; ++i) {
      const std::optional<double>& d = dates[static_cast<std::size_t>(i)];
      out.places[static_cast<std::size_t>(i)] = d ? 10 + std::fabs(*d - *dmin) * step : 10;
    }
  } else {
    // Fifty experiments of a quality criterion stand 2 units apart, from 8.5 to 106.5, which is
    // also where the zone strip ends.
    for (int i = 0; i < n; ++i) out.places[static_cast<std::size_t>(i)] = 6.5 + (i + 1) * recordStep;
  }
  const std::vector<double>& u = out.places;

  // Legend.
  double fontPoints = 0;  // the size set last; a font is set only when it changes
  const auto font = [&](double points) {
    if (points == fontPoints) return;
    fontPoints = points;
    canvas.setFont({"Arial Narrow", points});
  };
  font(11);
  canvas.box(X(0), Y(32), X(2), Y(30), colour(0), false);
  canvas.text(X(2.5), Y(28.5), "- опыт", colour(0));
  canvas.box(X(0), Y(36), X(2), Y(34), colour(2), true);
  canvas.text(X(2.5), Y(32.5), "- расчет", colour(0));
  font(8);

  // Takes v in grid units, already passed through y, and makes a mark one unit wide and high
  // around the point.
  const auto square = [&](double uu, double v, std::uint32_t col, bool fill) {
    canvas.box(X(uu - 0.5), Y(v + 0.5), X(uu + 0.5), Y(v - 0.5), col, fill);
  };
  const bool forecastShown = o.FitForecastHidden < 1;
  const bool experimentShown = o.FitExperimentHidden < 1;
  const auto round2 = [](double v) { return stats::roundHalfEven(v, 2); };
  const std::uint32_t black = rfaColour(1);
  const std::uint32_t green = rfaColour(2);
  int dateLabels = 0;
  // Every point once, in the order the pairs of neighbours draw them: its residual, the
  // calculated line on to the next point, the calculated square, the observed square; the
  // value and number labels stand at every point but the last.
  for (int i = 0; n >= 2 && i < n; ++i) {
    const auto ia = static_cast<std::size_t>(i);
    // The last point has no neighbour to draw a line to, so this test also keeps the index ia + 1
    // inside the arrays.
    const bool labelled = i + 1 < n;
    const std::int32_t a = order[ia];
    // Drawn before the squares so that they cover its ends.
    if (forecastShown && experimentShown && E[ia]) canvas.line(X(u[ia]), Y(y(C[ia])), X(u[ia]), Y(y(*E[ia])), black);
    if (forecastShown) {
      if (labelled) canvas.line(X(u[ia]), Y(y(C[ia])), X(u[ia + 1]), Y(y(C[ia + 1])), green);
      square(u[ia], y(C[ia]), green, true);
      font(8);
      if (labelled && o.FitForecastValuesOn == 1)
        canvas.text(X(u[ia]), Y(y(C[ia]) + 1), displayText(s, round2(C[ia] - q)), green);
      // The record number moves 200 twips down when the value text already stands at the point.
      if (labelled && o.FitForecastNumbersOn == 1)
        canvas.text(X(u[ia]) + 20, Y(y(C[ia]) + 1) + 200 * o.FitForecastValuesOn, "(" + std::to_string(a) + ")", green);
    }
    if (experimentShown && E[ia]) {
      // The white fill hides the lines underneath, and the outline drawn over it leaves a hollow
      // square.
      square(u[ia], y(*E[ia]), colour(kWhite), true);
      square(u[ia], y(*E[ia]), black, false);
      font(8);
      if (labelled && o.FitExperimentValuesOn == 1)
        canvas.text(X(u[ia]), Y(y(*E[ia]) + 1), displayText(s, *E[ia] - q), black);
      if (labelled && o.FitExperimentNumbersOn == 1)
        canvas.text(X(u[ia]) + 20, Y(y(*E[ia]) + 1) + 200 * o.FitExperimentValuesOn, "(" + std::to_string(a) + ")",
                    black);
    }
    if (labelled && !quality && o.FitDateLabelsOn == 1) {
      const std::string date = dayMonth(s, a);
      if (!date.empty()) {
        font(10);
        // Printed dates alternate between two heights so that neighbours are less likely to
        // overlap; experiments without a date do not count.
        const double t = dateLabels % 2 == 0 ? 200 : 0;
        ++dateLabels;
        // Dates in the first half stand near the bottom edge and the rest near the top. With ten
        // experiments the first four go to the bottom.
        canvas.text(X(u[ia] - 0.5), i + 1 < n / 2.0 ? t + H - 500 : t + 400, date, colour(0));
      }
    }
  }
  if (!quality && n >= 2) {
    const auto last = static_cast<std::size_t>(n - 1);
    font(12);
    const double calculatedTop = Y(y(C[last]) + 1);
    canvas.text(X(u[last]), calculatedTop, displayText(s, round2(C[last])), green);
    if (E[last]) {
      // The observed value stands on a line of its own where the two would print over each
      // other (a last experiment forecast almost exactly).
      double observedTop = Y(y(*E[last]) + 0.5);
      // Measured after font(12) because the height depends on the font in use. With a line of 240
      // and the calculated text at 5000, an observed text at 5100 moves to 5240 and one at 4900 to
      // 4760.
      const double line = canvas.textHeight();
      if (std::fabs(observedTop - calculatedTop) < line)
        observedTop = observedTop >= calculatedTop ? calculatedTop + line : calculatedTop - line;
      canvas.text(X(u[last]), observedTop, displayText(s, *E[last]), black);
    }
    const std::string date = dayMonth(s, order[last]);
    if (!date.empty()) canvas.text(X(u[last]) + 200, 400, date, colour(0));
  }

  // The classification bounds of a two-state criterion, always from the calculated order.
  s.fitViews.bounds = {};
  const std::optional<rfa::ClassificationScan> scan =
      twoStateCriterion(s) ? rfa::ScanClassificationBounds(s) : std::nullopt;
  // Stored even when there are too few points to draw the zones; without a scan the bounds stay
  // empty.
  if (scan) s.fitViews.bounds = scan->bounds;
  if (scan && n >= 2) {
    const rfa::FitBounds& bounds = scan->bounds;
    // The step uses the scan's own count and 100 units, which matches the spacing of a quality
    // criterion's points in calculated order.
    const double step = 100.0 / scan->n;
    const int L = scan->lowerCount, U = scan->upperStart, m = scan->n;
    const std::uint32_t boundColour = rfaColour(4);
    const std::string lowerText =
        bounds.FitLowerBound ? stats::displaySingleText(*bounds.FitLowerBound, s.formats.decimalSeparator) : "-";
    const std::string upperText =
        bounds.FitUpperBound ? stats::displaySingleText(*bounds.FitUpperBound, s.formats.decimalSeparator) : "-";
    const std::string state1 = b.StateNames.inBounds(c, 1) ? model::cellText(b.StateNames(c, 1)) : "";
    const std::string state2 = b.StateNames.inBounds(c, 2) ? model::cellText(b.StateNames(c, 2)) : "";
    if (scan->lowerValue) {
      const double v = y(*scan->lowerValue);
      // A box of no height serves as the horizontal line at the bound.
      canvas.box(X(10), Y(v), X(118), Y(v), boundColour, true);
      out.labels["VVVe"] = {lowerText, X(120), Y(v - 2), -1, true};
      canvas.box(X(115), Y(y(scan->firstValue)), X(117), Y(v), colour(kLightGreen), true);
      canvas.box(X(115), Y(y(scan->firstValue)), X(117), Y(v), colour(0), false);
      out.labels["Mni"] = {state1, X(60), Y(y(scan->firstValue) + 3), -1, true};
    }
    if (scan->upperValue) {
      const double v = y(*scan->upperValue);
      canvas.box(X(10), Y(v), X(118), Y(v), boundColour, true);
      out.labels["NNNi"] = {upperText, X(120), Y(v - 2), -1, true};
      canvas.box(X(115), Y(y(scan->lastValue)), X(117), Y(v), colour(kLightGreen), true);
      canvas.box(X(115), Y(y(scan->lastValue)), X(117), Y(v), colour(0), false);
    }
    out.labels["mve"] = {state2, X(120) - 700, Y(y(scan->lastValue) - 8), -1, true};
    if (o.ShowAuthors == 1) {
      font(8);
      canvas.text(W - 3000, H - 200, st.AuthorsLineText, colour(0));
    }
    const std::string sep(1, s.formats.decimalSeparator);
    // The axis marks follow the shifted states: 1.00 stands at the stored value 2 and 0.00 at 1.
    out.labels["LKpMAX"] = {"1" + sep + "00", X(120), Y(y(2) + 0.5) - 200, -1, true};
    out.labels["LKpMIN"] = {"0" + sep + "00", X(120), Y(y(1) + 0.5) - 200, -1, true};

    // The zone strip along the bottom.
    if (scan->lowerValue) canvas.box(X(6.5), Y(97), X(6.5 + L * step), Y(100), colour(kLightGreen), true);
    // The upper zone ends at 6.5 + 100, the place of the last experiment.
    if (scan->upperValue) canvas.box(X(6.5 + U * step), Y(97), X(106.5), Y(100), colour(kLightGreen), true);
    if (scan->lowerValue) canvas.box(X(6.5), Y(97), X(6.5 + L * step), Y(100), colour(0), false);
    if (scan->upperValue) canvas.box(X(6.5 + U * step), Y(97), X(106.5), Y(100), colour(0), false);

    const auto share = [&](int count) { return displayText(s, stats::roundHalfEven(100.0 * count / m, 1)) + "%"; };
    const double top = Y(101);
    // Each share stands 2 units left of its zone's middle. With 50 experiments and L = 18 the zone
    // runs from 6.5 to 42.5, its middle is 24.5 and the text starts at 22.5.
    const double leftLow = X(L * step / 2 + 4.5);
    const double leftMid = X(((U - L) / 2.0 + L) * step + 4.5);
    const double leftHigh = X(((m - U) / 2.0 + U) * step + 4.5);
    out.labels["M03"] = {share(L), leftLow, top, -1, true};
    // L is the size of the lower zone and U the position, counted from 1, where the upper one
    // starts. For 50 experiments, L = 18 and U = 31 leave 12 between them, and the shares are 36,
    // 24 and 40 percent.
    out.labels["M37"] = {share(U - L - 1), leftMid, top, -1, true};
    out.labels["M710"] = {share(m - U + 1), leftHigh, top, -1, true};
    out.labels["M03Pr"] = {"<" + lowerText + "  " + state1 + "  100%", leftLow - 500, top + 300, 2000, true};
    out.labels["M37Pr"] = {lowerText + "..." + upperText + "  неопределено", leftMid - 900, top + 300, -1, true};
    out.labels["M710Pr"] = {">" + upperText + "  " + state2 + "  100%", leftHigh - 700, top + 300, -1, true};
    // True only if at least one experiment lies between the zones. Where a bound is absent, the
    // red stretch on the value axis runs on to the first or last calculated value.
    if (U - L > 1) {
      const double from = y(scan->lowerValue.value_or(scan->firstValue));
      const double to = y(scan->upperValue.value_or(scan->lastValue));
      canvas.box(X(115), Y(from), X(117), Y(to), colour(kLightRed), true);
      canvas.box(X(115), Y(from), X(117), Y(to), colour(0), false);
      canvas.box(X(6.5 + L * step), Y(97), X(6.5 + U * step), Y(100), colour(kLightRed), true);
      canvas.box(X(6.5 + L * step), Y(97), X(6.5 + U * step), Y(100), colour(0), false);
    }
  }
  if (s.charts.GraphWorkValue == 0) s.charts.GraphWorkValue = 1;
  return out;
}

}  // namespace rfa_views
