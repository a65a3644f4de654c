#include "rfa/leave_one_out.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/base.h"
#include "model/session.h"
#include "rfa/fit.h"
#include "rfa/normal_equations.h"
#include "rfa/scaled_system.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

// The hat values stand for a refit only where the systems are far from singular: the full
// fit's and the one without the record must keep every scaled pivot above this, and no
// diagonal element may lose most of its size to the record, so that rounding cannot move a
// pivot across the rank tolerance or the forecast by more than the last digits.
constexpr double kSafePivot = 1e-6;
constexpr double kSafeDiagonalShare = 1e-4;
constexpr double kSafeLeverageGap = 1e-3;

std::size_t at(int r, int c, int cols) {
  return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
}

}  // namespace

LeaveOneOutForecasts leaveOneOutForecasts(const model::Session& s, LeaveOneOutMethod method) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  LeaveOneOutForecasts out;
  if (!st.FitComplete || !st.ScaledSystem) return out;
  const int n = st.ExperimentCount;
  const int T = st.TermCount;
  const int N = T + 1;
  // The fit's own scaled system, its inverse and its coefficients.
  const ScaledFit& system = *st.ScaledSystem;
  const ScaledColumns& Z = system.Z;
  std::vector<double> scaledRow(static_cast<std::size_t>(N));
  double* const x = scaledRow.data();
  const auto takeRow = [&](int e) {
    for (int k = 0; k < N; ++k) x[k] = Z.at(e, k);
  };
  const std::vector<double>& y = st.CriterionVector;
  out.forecast.assign(static_cast<std::size_t>(n) + 1, std::nullopt);

  // Refusals known before any refit: too few experiments left, or a quality criterion
  // whose record holds the only experiment of one of its two states.
  const bool tooFew = n - 1 <= T;
  std::map<double, int> states;
  const bool quality = b.ParamTypes(st.CriterionParam) == model::ParamType::Quality;
  if (quality)
    for (const double v : y) ++states[v];
  const auto losesState = [&](int e) {
    return quality && states.size() == 2 && states.at(y[static_cast<std::size_t>(e)]) == 1;
  };

  // Each forecast comes from the fit's own factorisation: the fit less the residual scaled by
  // the record's leverage h over 1 - h. It stands for the refit where the system without the
  // record is far from singular. Leaving a record out scales the smallest eigenvalue of X'X
  // brought to a unit diagonal by no less than 1 - h, so that the bound of that eigenvalue
  // taken once from the inverse settles most rows; the others take the elimination of their
  // own system, and a refit where even that is near singular.
  const bool fast = method == LeaveOneOutMethod::Fastest && st.ScaledPivotMin >= kSafePivot;
  const std::vector<double>& inverse = st.NormalMatrix;
  std::vector<double> A, r;
  double eigenvalueBound = 0;
  // Per experiment: the leverage h = z' Inv z, and whether leaving it out keeps every
  // diagonal element of Z'Z above its share.
  std::vector<double> leverage;
  std::vector<double> diagonalMargin;
  if (fast) {
    const std::vector<double> diagonal = columnSquares(Z);
    // 1 / the largest row sum of the scaled inverse D^1/2 Inv D^1/2.
    double rowSumMax = 0;
    for (int i = 0; i < N; ++i) {
      double sum = 0;
      for (int j = 0; j < N; ++j)
        sum += std::fabs(inverse[at(i, j, N)]) *
               std::sqrt(diagonal[static_cast<std::size_t>(i)] * diagonal[static_cast<std::size_t>(j)]);
      rowSumMax = std::fmax(rowSumMax, sum);
    }
    if (rowSumMax > 0 && std::isfinite(rowSumMax)) eigenvalueBound = 1 / rowSumMax;
    leverage = leverages(Z, inverse);
    // The least of (d_i - z_i²) - share d_i over the row's terms, which is not negative
    // exactly where every d_i - z_i² reaches share d_i.
    // Block by block, the block's margins kept at hand while every column passes.
    diagonalMargin.assign(static_cast<std::size_t>(n), INFINITY);
    for (int first = 0; first < n; first += ScaledColumns::kBlock) {
      const int last = std::min(n, first + ScaledColumns::kBlock);
      double* margin = diagonalMargin.data();
      for (int i = 0; i < N; ++i) {
        const double* z = Z.column(i);
        const double d = diagonal[static_cast<std::size_t>(i)], least = kSafeDiagonalShare * d;
        for (int e = first; e < last; ++e) margin[e] = std::min(margin[e], (d - z[e] * z[e]) - least);
      }
    }
  }
  // The shown fit's own values, whatever the coefficient table holds by now.
  const std::vector<double>& fitted = system.fitted;
  // The forecasts of the rows that the bound settles, in one pass down the experiments (the
  // table's rows come in another order); NaN where the row takes the closer test below.
  std::vector<double> settled;
  if (fast) {
    settled.assign(static_cast<std::size_t>(n), NAN);
    for (int e = 0; e < n; ++e) {
      const auto i = static_cast<std::size_t>(e);
      const double h = leverage[i];
      if (diagonalMargin[i] >= 0 && 1 - h >= kSafeLeverageGap && (1 - h) * eigenvalueBound >= kSafePivot)
        settled[i] = fitted[i] - h * (y[i] - fitted[i]) / (1 - h);
    }
  }
  std::vector<double> reduced, rhs;

  constexpr int kAhead = 16;  // the rows reach the experiments in no order: ask ahead
  for (int row = 1; row <= n; ++row) {
    const int e = st.ResultOrder[static_cast<std::size_t>(row)];
    if (fast && row + kAhead <= n)
      __builtin_prefetch(settled.data() + st.ResultOrder[static_cast<std::size_t>(row + kAhead)]);
    if (tooFew || losesState(e)) {
      if (out.message.empty()) out.message = std::string(tooFew ? kTooFewExperimentsMessage : kOneStateMessage);
      continue;
    }
    if (fast) {
      if (const double quick = settled[static_cast<std::size_t>(e)]; !std::isnan(quick)) {
        out.forecast[static_cast<std::size_t>(row)] = quick;
        continue;
      }
      const double h = leverage[static_cast<std::size_t>(e)];
      // A leverage near 1 leaves 1 - h with few digits, however well the system is scaled.
      bool safe = diagonalMargin[static_cast<std::size_t>(e)] >= 0 && 1 - h >= kSafeLeverageGap;
      if (safe && !((1 - h) * eigenvalueBound >= kSafePivot)) {
        if (A.empty()) scaledNormalEquations(Z, A, r);
        takeRow(e);
        reduced = A;
        for (int i = 0; i < N; ++i)
          for (int j = 0; j < N; ++j) reduced[at(i, j, N)] -= x[i] * x[j];
        safe = scaledPivotMin(reduced, N) >= kSafePivot;
      }
      if (safe) {
        const double f = fitted[static_cast<std::size_t>(e)];
        const double residual = y[static_cast<std::size_t>(e)] - f;
        out.forecast[static_cast<std::size_t>(row)] = f - h * residual / (1 - h);
        continue;
      }
    }
    ++out.refits;
    scaledNormalEquations(Z, reduced, rhs, e);
    if (scaledPivotMin(reduced, N) < kRankTolerance || !invertNormalMatrix(reduced, N)) {
      if (out.message.empty()) out.message = std::string(kSingularMessage);
      continue;
    }
    takeRow(e);
    out.forecast[static_cast<std::size_t>(row)] = scaledValue(x, correctedSolution(Z, reduced, rhs, e));
  }
  return out;
}

void GRAF3_Click(model::Session& s, LeaveOneOutView& view, LeaveOneOutMethod method) {
  model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  if (!st.FitComplete) return;
  view.setBusy(true);
  const LeaveOneOutForecasts forecasts = leaveOneOutForecasts(s, method);
  const char sep = s.formats.decimalSeparator;
  const double q = st.QualityCriterionFlag;
  const int n = st.ExperimentCount;
  // Each row's record and the full fit's value there, in a pass of their own: the rows go by
  // calculated value and reach the records in no order, and the loads of a short loop
  // overlap where those of the texts' loop would wait one by one.
  std::vector<std::int32_t> records(static_cast<std::size_t>(n) + 1);
  std::vector<double> calculated(static_cast<std::size_t>(n) + 1);
  for (int row = 1; row <= n; ++row) {
    const std::int32_t rec =
        st.CollectionOrder[static_cast<std::size_t>(st.ResultOrder[static_cast<std::size_t>(row)])];
    records[static_cast<std::size_t>(row)] = rec;
    calculated[static_cast<std::size_t>(row)] = b.CalculatedValues(rec);
  }
  double sum = 0;
  int k = 0;
  // The grids' rows stand far apart: each row's cells are asked for some rows ahead, so that
  // they come in while the texts are made.
  constexpr int kAhead = 8;
  for (int row = 1; row <= n; ++row) {
    if (row + kAhead <= n)
      for (model::TextGrid* grid : {&st.Grid2, &st.Grid22}) {
        __builtin_prefetch(&(*grid)(row + kAhead, 6), 1);
        // The last byte of the other cell, where a line may begin.
        __builtin_prefetch(reinterpret_cast<const char*>(&(*grid)(row + kAhead, 7)) + sizeof(std::string) - 1, 1);
      }
    const auto& forecast = forecasts.forecast[static_cast<std::size_t>(row)];
    std::string& shown = st.Grid2(row, 6);
    std::string& shift = st.Grid2(row, 7);
    shown = shift = "-";
    if (forecast) {
      const double v = *forecast - q;
      const double column6 = stats::roundHalfEven(v, 7);
      const double column7 =
          stats::roundHalfEven(column6 - stats::roundHalfEven(calculated[static_cast<std::size_t>(row)] - q, 7), 7);
      shown = stats::displayText(column6, sep);
      shift = stats::displayText(column7, sep);
      b.LeaveOneOutByExperiment(row) = model::Cell::number(v);
      sum += column7 * column7;
      ++k;
    } else {
      b.LeaveOneOutByExperiment(row).clear();
    }
    st.Grid22(row, 6) = shown;
    st.Grid22(row, 7) = shift;
  }
  // The records' own copies, again in a short loop of their own.
  for (int row = 1; row <= n; ++row) {
    model::Cell& cell = b.LeaveOneOutByRecord(records[static_cast<std::size_t>(row)]);
    if (const auto& forecast = forecasts.forecast[static_cast<std::size_t>(row)])
      cell = model::Cell::number(*forecast - q);
    else cell.clear();
  }
  st.Grid22(0, 7) =
      k > 0 ? "m2 = " + stats::displayText(stats::roundHalfEven(std::sqrt(sum / k) / std::sqrt(k), 3), sep) : "m2 = -";
  view.setBusy(false);
  if (!forecasts.message.empty()) s.dialogs().message(forecasts.message);
  view.showMinusOneChart(st.Grid22);
}

}  // namespace rfa
