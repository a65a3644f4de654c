/*
 * Keeps each forecast function as one page of a three-dimensional store and evaluates it as a
 * constant plus a separate polynomial for each factor. appendFit copies the fit's coefficients,
 * names and bounds into a new last page, so evaluation needs the store and the card's display
 * buffer but not the fit. Appending and deleting change the header's count together with the
 * store's third dimension, then mark the structure as changed. ShowForecastModel reads back the
 * same row layout, so a change of layout must be made on both sides.
 */
#include "forecast/forecast_store.h"

#include <algorithm>
#include <cmath>

#include "model/number_text.h"
#include "model/session.h"
#include "rfa/classification_bounds.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "services/card_state.h"
#include "services/structure_editing.h"
#include "services/structure_save.h"
#include "stats/number_forms.h"

namespace forecast {

namespace {

// storeCell returns a reference, so its fallback must outlive the call.
const model::Cell kEmpty;

model::Cell number(double v) { return model::Cell::number(v); }
model::Cell textOrEmpty(const std::string& t) { return t.empty() ? model::Cell() : model::Cell::text(t); }

}  // namespace

// A header item that is no number, not finite or negative counts as 0. The cap comes before the
// cast to int: a header of 5 over a store of 3 pages gives 3.
int ForecastCount(const model::Session& s) {
  const double k = s.header.ForecastCount.isNumber() ? s.header.ForecastCount.asNumber() : 0;
  if (!std::isfinite(k) || k < 0) return 0;
  // Never more functions than the store holds.
  return static_cast<int>(
      std::max(0.0, std::min(std::nearbyint(k), static_cast<double>(s.base.ForecastStore.upper3()))));
}

const model::Cell& storeCell(const model::Session& s, int column, int row, int k) {
  const auto& store = s.base.ForecastStore;
  return store.inBounds(column, row, k) ? store(column, row, k) : kEmpty;
}

std::optional<double> numberAt(const model::Vec<model::Cell>& v, int i) {
  return v.inBounds(i) ? v(i).readNumber() : std::nullopt;
}

// Values beyond 32767 in size also give 0. For callers 0 means nothing there: a loop up to it does
// not run, and as a parameter number it fails the p >= 1 test.
int storeWhole(const model::Cell& c) {
  const auto v = c.readNumber();
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 32767) return 0;
  return static_cast<int>(std::nearbyint(*v));
}

std::string adequacyText(const std::optional<double>& f, const std::optional<double>& fCritical) {
  if (!f || !fCritical) return {};
  return stats::pointText(stats::roundHalfEven(*f, 3)) + " / " + stats::pointText(stats::roundHalfEven(*fCritical, 3));
}

// With 12 menu rows and 10 forecast rows the result is 15; with 5 menu rows and none yet it is 10.
// D + 3 is the last row appendFit writes in a factor's column. The cap at 32767 keeps the
// narrowing cast in range.
void raiseForecastRows(model::Base& b, int degree) {
  int rows = b.ForecastRows;
  if (rows < b.MenuRowCount + 3) rows = b.MenuRowCount < 8 ? 10 : b.MenuRowCount + 3;
  rows = std::max(rows, degree + 3);
  b.ForecastRows = static_cast<std::int16_t>(std::min(rows, 32767));
}

int appendFit(model::Session& s) {
  model::Base& b = s.base;
  const rfa::RfaState& fit = s.rfa;
  const int m = fit.FactorCount;
  const int D = b.CoefficientTable.upper2();
  // Everything is checked before the first change, so a refusal leaves store and header alone. m
  // may not exceed ParamCapacity, which is the store's last column.
  if (!fit.FitComplete || fit.Outcome != rfa::FitOutcome::Ok || m < 1 || D < 1 || b.CoefficientTable.upper1() < m ||
      m > b.ParamCapacity) {
    s.dialogs().message(kNoFitMessage);
    return 0;
  }
  const int k = ForecastCount(s) + 1;
  // Must come before the store is sized, as ForecastRows becomes its second dimension.
  raiseForecastRows(b, D);
  // The first function starts a fresh store; later ones enlarge the existing one, whose pages are
  // still needed.
  if (k == 1) b.ForecastStore.redim(b.ParamCapacity, b.ForecastRows, 1);
  else services::ResizeArray3D(b.ForecastStore, b.ParamCapacity, b.ForecastRows, k);
  s.header.ForecastCount = number(k);
  auto& store = b.ForecastStore;
  const auto name = [&b](int p) { return b.ParamNames.inBounds(p) ? b.ParamNames(p) : model::Cell(); };

  store(0, Row::FactorCount, k) = number(m);
  store(0, Row::Constant, k) = number(b.CoefficientTable(0, 1));
  store(0, Row::Criterion, k) = number(fit.CriterionParam);
  store(0, Row::Name, k) = name(fit.CriterionParam);
  store(0, Row::Degree, k) = number(D);
  store(0, Row::Adequacy, k) = textOrEmpty(adequacyText(fit.AdequacyF, fit.AdequacyFCritical));
  const rfa::FitBounds bounds = rfa::FitClassificationBounds(s);
  store(0, Row::UpperName, k) = textOrEmpty(bounds.FitUpperStateName.value_or(std::string()));
  store(0, Row::LowerName, k) = textOrEmpty(bounds.FitLowerStateName.value_or(std::string()));
  store(0, Row::QualityFlag, k) = number(fit.QualityCriterionFlag);
  // A bound the fit does not give stays empty, which the forecast reads as 0.
  if (bounds.FitUpperBound) store(0, Row::UpperBound, k) = number(*bounds.FitUpperBound);
  if (bounds.FitLowerBound) store(0, Row::LowerBound, k) = number(*bounds.FitLowerBound);
  for (int g = 1; g <= m; ++g) {
    // Row 0 takes the parameter number from the table's column 0, and the rows after it the
    // coefficients. For D = 2 these are rows 0 to 2, followed by the name in 3, the smallest value
    // in 4 and the largest in 5.
    for (int d = 0; d <= D; ++d) store(g, d, k) = number(b.CoefficientTable(g, d));
    store(g, D + 1, k) = name(static_cast<int>(b.CoefficientTable(g, 0)));
    store(g, D + 2, k) = number(numberAt(b.FactorPmin, g).value_or(0));
    store(g, D + 3, k) = number(numberAt(b.FactorPmax, g).value_or(0));
  }
  services::markStructureChanged(s);
  return k;
}

bool deleteFunction(model::Session& s, int j) {
  const int k = ForecastCount(s);
  if (j < 1 || j > k) return false;
  auto& store = s.base.ForecastStore;
  // Ascending order matters, since each page is moved out before it is overwritten. Deleting 2 of
  // 4 moves 3 to 2 and 4 to 3, and the resize then cuts off page 4.
  for (int f = j; f < k; ++f)
    for (int c = 0; c <= store.upper1(); ++c)
      for (int r = 0; r <= store.upper2(); ++r) store(c, r, f) = std::move(store(c, r, f + 1));
  services::ResizeArray3D(store, store.upper1(), store.upper2(), k - 1);
  s.header.ForecastCount = number(k - 1);
  services::markStructureChanged(s);
  return true;
}

std::string functionName(const model::Session& s, int k) { return model::cellText(storeCell(s, 0, Row::Name, k)); }

// Starts from the constant and adds c * x^d for each factor and degree. With constant 1,
// coefficients 2 and 0.5 and x = 4 the sum is 1 + 8 + 8 = 17.
ForecastOutcome ShowForecastModel(const model::Session& s, int k) {
  const model::Base& b = s.base;
  ForecastOutcome out;
  const auto cell = [&s, k](int column, int row) -> const model::Cell& { return storeCell(s, column, row, k); };
  double F = cell(0, Row::Constant).readNumber().value_or(0);
  const int m = storeWhole(cell(0, Row::FactorCount));
  const int D = storeWhole(cell(0, Row::Degree));
  for (int g = 1; g <= m; ++g) {
    const int p = storeWhole(cell(g, 0));
    // A factor whose parameter the base no longer holds has no value on any record.
    std::optional<double> x;
    if (p >= 1 && p <= b.ParamCount && b.ParamTypes.inBounds(p)) {
      // Parameters of type 10 and above are read from the card's current dynamic slot, all others
      // from slot 0.
      const int slot = b.ParamTypes(p) >= 10 ? s.cardState.DynamicSlot : 0;
      if (b.DisplayBuffer.inBounds(p, slot)) {
        const model::Cell& v = b.DisplayBuffer(p, slot);
        if (v.isNumber() && !v.isEmpty()) x = v.asNumber();
      }
    }
    // One missing value ends the evaluation: F and kind stay empty, so callers leave the kind box
    // as it is.
    if (!x) {
      out.forecastText = kNoValue;
      return out;
    }
    for (int d = 1; d <= D; ++d) {
      const auto c = cell(g, d).readNumber();
      // The first missing coefficient ends this factor's terms; higher degrees are not looked at.
      if (!c) break;
      F += *c * std::pow(*x, d);
    }
  }
  // A flag of 1 lowers F by one before it is compared and shown, so 1.4 becomes 0.4; an empty flag
  // subtracts nothing.
  F -= cell(0, Row::QualityFlag).readNumber().value_or(0);
  out.F = F;
  const char sep = s.formats.decimalSeparator;
  // An empty flag also differs from 1.0, so such a function is treated as numeric.
  if (cell(0, Row::QualityFlag).readNumber() != 1.0) {
    out.kind = kNumberKind;
    out.forecastText = stats::displayText(stats::roundHalfEven(F, 2), sep);
    return out;
  }
  out.kind = kQualityKind;
  out.forecastText = kUndecided;
  // Both comparisons are strict, so F equal to a bound stays undecided. With bounds 0.1 and -0.1,
  // F = 0.4 gives the upper name and 0.1 gives neither. If both bounds are empty they read as 0,
  // and only F = 0 is undecided.
  if (F > cell(0, Row::UpperBound).readNumber().value_or(0))
    out.forecastText = model::cellText(cell(0, Row::UpperName));
  if (F < cell(0, Row::LowerBound).readNumber().value_or(0))
    out.forecastText = model::cellText(cell(0, Row::LowerName));
  out.qualityText = stats::displayText(stats::roundHalfEven(F, 3), sep);
  return out;
}

}  // namespace forecast
