/*
 * Turns the numbers of the last fit into the texts and chart inputs that the result windows show.
 * FillResultTables walks the terms once and writes shared cells into the calculation table and the
 * histogram grid together, so both describe the same fit. OP_PROG_FAN sorts the experiments and
 * leaves the order in the session and the base as well as in the grid. Values are rounded only on
 * their way into a table; the stored coefficients stay as fitted.
 */
#include "rfa/result_tables.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "model/base.h"
#include "model/session.h"
#include "rfa/sheet_texts.h"
#include "rfa/state.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

std::string name(const model::Base& b, int p) { return model::cellText(b.ParamNames(p)); }

// The caption of both term tables: the criterion, F against its critical value and n.
std::string tableCaption(const model::Session& s) {
  const rfa::RfaState& st = s.rfa;
  return st.CriterionCaption + " ( F/Fкр=" + stats::pointText(roundedOrZero(st.AdequacyF, 3)) + " / " +
         stats::pointText(roundedOrZero(st.AdequacyFCritical, 3)) + "  n=" + stats::pointText(st.ExperimentCount) +
         " )";
}

}  // namespace

void FillResultTables(model::Session& s) {
  const model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  const char sep = s.formats.decimalSeparator;
  const auto display = [sep](double v) { return stats::displayText(v, sep); };
  const int m = st.FactorCount;
  const int T = st.TermCount;

  model::TextGrid& calc = st.FANGr1;
  // Emptied before sizing, because the loop skips cells: a power term gets nothing in columns 2, 3
  // and 6 to 9, and text of an earlier fit must not show there.
  calc = {};
  // Row 0 holds the headings, rows 1..T the terms and row T + 1 the constant. The histogram has
  // one row less, since it gets no constant.
  calc.resize(T + 2, 10);
  for (int c = 1; c < 10; ++c) calc(0, c) = std::string(kCalculationTableHeadings[static_cast<std::size_t>(c)]);
  calc(0, 0) = tableCaption(s);
  stats::ChartState& chart = s.charts;
  model::TextGrid& histogram = chart.WeightGrid;
  histogram = {};
  histogram.resize(T + 1, 8);
  histogram(0, 0) = calc(0, 0);
  chart.WeightChartCaption = st.CriterionCaption;
  chart.ChartTotalCount = st.ExperimentCount;
  chart.ChartInputTable.redim(T + 1, 15);

  for (int k = 1; k <= T; ++k) {
    const int d = b.TermTable(k, 1);
    const int p = b.TermTable(k, 2);
    for (model::TextGrid* grid : {&calc, &histogram}) {
      (*grid)(k, 0) = stats::pointText(k) + " (" + std::to_string(p) + ")";
      (*grid)(k, 1) = d == 1 ? name(b, p) : stats::pointText(d) + "ст[" + name(b, p) + "]";
      (*grid)(k, 4) = display(stats::roundHalfEven(b.CoefficientTable(k, d), 7));
      (*grid)(k, 5) = std::to_string(d);
    }
    // Rows 1..m are the factors themselves; a later row is a higher power of one of them and has
    // no weight, range or optimum of its own.
    if (k > m) continue;
    const auto type = b.ParamTypes(p);
    const bool quality = type == model::ParamType::Quality;
    const bool number = type == model::ParamType::Number;
    if (quality || number) {
      // One state step of a quality factor moves a degree-1 function by its coefficient, so the
      // coefficient serves as the weight. A factor that is neither quality nor number leaves its
      // weight cells empty.
      const double weight = stats::roundHalfEven(quality ? b.CoefficientTable(k, 1) : st.FactorWeight(k).asNumber(), 3);
      calc(k, 2) = display(weight);
      histogram(k, 3) = display(weight);
      chart.ChartInputTable(k, 3) = model::Cell::number(weight);
    }
    chart.ChartInputTable(k, 1) = model::Cell::text(name(b, p));
    calc(k, 3) = display(stats::roundHalfEven(b.FactorFmax(k).asNumber() - b.FactorFmin(k).asNumber(), 3));
    for (model::TextGrid* grid : {&calc, &histogram}) {
      (*grid)(k, 6) = display(stats::roundHalfEven(b.FactorXatFmin(k).asNumber(), 3));
      (*grid)(k, 7) = display(stats::roundHalfEven(b.FactorXatFmax(k).asNumber(), 3));
    }
    if (number) {
      calc(k, 8) = display(stats::roundHalfEven(b.FactorPmin(k).asNumber(), 3));
      calc(k, 9) = display(stats::roundHalfEven(b.FactorPmax(k).asNumber(), 3));
    } else if (quality) {
      // Quality states count from 1 in the base and from 0 in the table: states 1 and 2 appear as
      // 0 and 1.
      calc(k, 8) = display(b.FactorPmin(k).asNumber() - 1);
      calc(k, 9) = display(b.FactorPmax(k).asNumber() - 1);
    }
  }

  // Must follow the loop, which fills the factor rows of the input.
  chart.WeightChartInput = chart.ChartInputTable;
  chart.WeightTotalCount = chart.ChartTotalCount;

  // The value of a degree-1 function with every quality factor in its first state and every
  // number factor at 0.
  double constant = b.CoefficientTable(0, 1);
  // The first state has the value 1, so each quality coefficient enters once: a constant of 10
  // with quality coefficients 2 and -0.5 gives 11.5. Number factors at 0 add nothing.
  for (int g = 1; g <= m; ++g)
    if (b.ParamTypes(b.TermTable(g, 2)) == model::ParamType::Quality) constant += b.CoefficientTable(g, 1);
  calc(T + 1, 1) = "< const >";
  calc(T + 1, 2) = display(stats::roundHalfEven(constant, 3));
  // The coefficient column keeps the fitted constant without the quality shift; only the weight
  // column shows the shifted one.
  calc(T + 1, 4) = display(stats::roundHalfEven(b.CoefficientTable(0, 1), 5));
}

void OP_PROG_FAN(model::Session& s) {
  model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  const int n = st.ExperimentCount;
  model::TextGrid& grid = st.Grid2;
  grid.resize(n + 1, static_cast<int>(kExperimentTableHeadings.size()));
  for (std::size_t c = 0; c < kExperimentTableHeadings.size(); ++c)
    grid(0, static_cast<int>(c)) = std::string(kExperimentTableHeadings[c]);
  if (st.ResultTableState <= 0) return;
  st.ResultTableState = 3;

  // Positions in CollectionOrder are sorted, not experiment numbers, because CriterionVector is
  // read by the same position. With order {7, 3, 9} and calculated values 5, 2, 5 the positions
  // become {1, 0, 2}, so the rows show experiments 3, 7, 9.
  const auto& order = st.CollectionOrder;
  std::vector<std::int32_t> positions(order.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::stable_sort(positions.begin(), positions.end(), [&](std::int32_t a, std::int32_t c) {
    return b.CalculatedValues(order[static_cast<std::size_t>(a)]) <
           b.CalculatedValues(order[static_cast<std::size_t>(c)]);
  });
  // A filler at index 0 lets table row k read ResultOrder[k]; the example above is stored as {0,
  // 1, 0, 2}.
  st.ResultOrder.assign(1, 0);
  st.ResultOrder.insert(st.ResultOrder.end(), positions.begin(), positions.end());

  const char sep = s.formats.decimalSeparator;
  const double q = st.QualityCriterionFlag;
  for (int k = 1; k <= n; ++k) {
    const auto e = static_cast<std::size_t>(st.ResultOrder[static_cast<std::size_t>(k)]);
    const std::int32_t r = order[e];
    b.ExperimentList(k) = r;
    const double y = st.CriterionVector[e];
    const double f = b.CalculatedValues(r);
    grid(k, 0) = std::to_string(k);
    grid(k, 1) = std::to_string(r);
    grid(k, 2) = " " + std::to_string(r) + " " + model::cellText(b.ValueTable(0, r), sep);
    // The same q comes off the experimental and the calculated value, so their difference does not
    // depend on it: y = 2, f = 1.8 and q = 1 show 1, 0.8 and 0.2.
    grid(k, 3) = stats::displayText(y - q, sep);
    grid(k, 4) = stats::displayText(stats::roundHalfEven(f - q, 7), sep);
    grid(k, 5) = stats::displayText(stats::roundHalfEven(y - f, 7), sep);
    // The rows may now stand for other experiments, so earlier leave-one-out results must not
    // remain beside them.
    grid(k, 6).clear();
    grid(k, 7).clear();
  }
}

}  // namespace rfa
