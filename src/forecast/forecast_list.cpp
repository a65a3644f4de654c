/*
 * Keeps the grid of forecast functions in step with the store, with row k standing for function k
 * and CurrentForecast holding the choice. GRIID sizes the grid and writes the names, and
 * FillForecastModelList fills in results only for rows the grid already has. Appending ends in the
 * same selection as a click, while deleting rebuilds the whole grid because later functions have
 * moved down.
 */
#include "forecast/forecast_list.h"

#include "forecast/forecast_store.h"
#include "forecast/state.h"
#include "model/session.h"
#include "stats/number_forms.h"

namespace forecast {

namespace {

// Column 2 is written only for a quality criterion, so callers that need it blank otherwise clear
// it first. The kind is passed on even when the grid has no row k.
void evaluateRow(model::Session& s, ForecastListView& view, int k) {
  const ForecastOutcome out = ShowForecastModel(s, k);
  if (k < view.rows()) {
    view.setCell(k, 1, out.forecastText);
    if (out.qualityText) view.setCell(k, 2, *out.qualityText);
  }
  if (out.kind) view.setKind(*out.kind);
}

// The function of the grid's current row; the message at the header row.
int chosenRow(model::Session& s, const ForecastListView& view) {
  const int row = view.currentRow();
  if (row >= 1 && row <= ForecastCount(s)) return row;
  s.dialogs().message(kNoFunctionMessage);
  return 0;
}

}  // namespace

void GRIID(model::Session& s, ForecastListView& view) {
  const int k = ForecastCount(s);
  view.setRows(1 + k);
  for (int f = 1; f <= k; ++f) {
    view.setCell(f, 0, functionName(s, f));
    view.setCell(f, 1, {});
    view.setCell(f, 2, {});
  }
}

void FillForecastModelList(model::Session& s, ForecastListView& view) {
  const int k = ForecastCount(s);
  for (int f = 1; f <= k; ++f) {
    // The loop moves the shared choice along, so CurrentForecast ends at the last function.
    s.forecast.CurrentForecast = f;
    if (f < view.rows()) {
      view.setCell(f, 1, {});
      view.setCell(f, 2, {});
    }
    evaluateRow(s, view, f);
  }
  view.setLID(std::to_string(s.work.CurrentRecord));
}

void selectFunction(model::Session& s, ForecastListView& view) {
  const int row = chosenRow(s, view);
  if (row == 0) return;
  // Must precede showInEditor, which shows the function CurrentForecast names.
  s.forecast.CurrentForecast = row;
  view.showInEditor();
  if (!view.cardVisible()) return;
  model::Base& b = s.base;
  const int m = storeWhole(storeCell(s, 0, Row::FactorCount, row));
  // At least two entries, because the fixed ones below are written even when the base has fewer
  // parameters.
  b.PagePositionColumns.redim(std::max<int>(b.ParamCount, 2));
  b.PagePositionColumns(1) = model::Cell::number(1);
  b.PagePositionColumns(2) = model::Cell::number(0);
  // Factors follow the two fixed entries: three factors, one of them no longer in the base, end
  // with count 4. The loop also stops at the array's upper bound.
  int count = 2;
  // A factor whose parameter the base no longer holds has no place on the card.
  for (int g = 1; g <= m && count < b.PagePositionColumns.upper(); ++g) {
    const int p = storeWhole(storeCell(s, g, 0, row));
    if (p < 1 || p > b.ParamCount) continue;
    b.PagePositionColumns(++count) = model::Cell::number(p);
  }
  s.serviceState.PagePositionCount = static_cast<std::int16_t>(count);
  view.layOutCard();
  const ForecastOutcome out = ShowForecastModel(s, row);
  if (out.kind) view.setKind(*out.kind);
  if (out.qualityText) view.setCell(row, 2, *out.qualityText);
  // Here column 1 takes the number F even for a quality criterion, where evaluateRow writes the
  // verdict; 2.345 is cut to two places.
  view.setCell(row, 1,
               out.F ? stats::displayText(stats::roundHalfEven(*out.F, 2), s.formats.decimalSeparator)
                     : std::string(kIncomplete));
}

void DOP_PROGN_Click(model::Session& s, ForecastListView& view) {
  const int k = appendFit(s);
  if (k == 0) return;
  view.setRows(k + 1);
  view.setCell(k, 0, functionName(s, k));
  view.setCell(k, 1, {});
  view.setCell(k, 2, {});
  view.setCurrentRow(k);
  selectFunction(s, view);
}

void K8_Click(model::Session& s, ForecastListView& view) {
  const int row = chosenRow(s, view);
  if (row == 0) return;
  s.forecast.CurrentForecast = row;
  deleteFunction(s, row);
  // Deleting function 3 of 3 moves the choice to 2, and deleting the only one leaves 0. Deleting 2
  // of 3 keeps 2, which is now the former function 3.
  if (s.forecast.CurrentForecast > ForecastCount(s)) s.forecast.CurrentForecast = ForecastCount(s);
  GRIID(s, view);
}

}  // namespace forecast
