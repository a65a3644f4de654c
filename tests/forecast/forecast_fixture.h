/*
 * Turns plain descriptions of forecast functions into the cells of the session's ForecastStore and
 * keeps what the forecast logic writes to its list in memory. A test stores its functions first,
 * then puts the record's values in the display buffer, then calls the forecast code and reads the
 * list's cells or the returned result. The stored functions, their count and the display buffer
 * all live in the session, so each call builds on what earlier ones left there.
 */
#pragma once
// A small base for the forecasting tests: the analysis fixture's base, stored functions
// written cell by cell, the card's display buffer, and a grid that records what the forecast
// logic writes.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forecast/forecast_list.h"
#include "forecast/forecast_store.h"
#include "model/session.h"
#include "rfa/rfa_base.h"

namespace forecast_test {

using model::Cell;

// A coefficient that is nullopt, or missing past the end of the vector, is stored as an empty
// cell, which is not the same input as a stored 0.
struct StoredFactor {
  int param = 0;
  std::vector<std::optional<double>> coefficients;  // degrees 1..D
  std::string name;
  double pmin = 0, pmax = 0;
};

struct StoredFunction {
  std::string name = "Y";
  int criterion = 1;
  double constant = 0;
  int degree = 1;
  int flag = 0;
  std::optional<double> upper, lower;
  std::string upperName, lowerName;
  std::vector<StoredFactor> factors;
};

inline StoredFunction numberFunction(const std::string& name, double constant, std::vector<StoredFactor> factors = {},
                                     int criterion = 1) {
  StoredFunction f;
  f.name = name;
  f.constant = constant;
  f.factors = std::move(factors);
  f.criterion = criterion;
  return f;
}

inline StoredFunction qualityFunction(double upper, double lower, const std::string& upperName,
                                      const std::string& lowerName, std::vector<StoredFactor> factors) {
  StoredFunction f;
  f.flag = 1;
  f.upper = upper;
  f.lower = lower;
  f.upperName = upperName;
  f.lowerName = lowerName;
  f.factors = std::move(factors);
  return f;
}

// Writes function k of the store (growing it), as an append leaves it.
inline void storeFunction(model::Session& s, int k, const StoredFunction& f) {
  model::Base& b = s.base;
  // A function's own column runs down to row 10, where the lower bound is kept, so the store needs
  // at least that many rows.
  if (b.ForecastRows < 10) b.ForecastRows = 10;
  auto& store = b.ForecastStore;
  // Rewriting function 1 of 2 keeps K at 2, so the later function survives.
  const int K = std::max(k, store.upper3());
  // After the coefficients each factor needs three more rows for name, Pmin and Pmax: a degree of
  // 8 needs row 11, more than the minimum of 10.
  store.redimPreserve(b.ParamCapacity, std::max<int>(b.ForecastRows, f.degree + 3), K);
  store(0, 0, k) = Cell::number(static_cast<double>(f.factors.size()));
  store(0, 1, k) = Cell::number(f.constant);
  store(0, 2, k) = Cell::number(f.criterion);
  store(0, 3, k) = Cell::text(f.name);
  store(0, 4, k) = Cell::number(f.degree);
  store(0, 6, k) = f.upperName.empty() ? Cell() : Cell::text(f.upperName);
  store(0, 7, k) = f.lowerName.empty() ? Cell() : Cell::text(f.lowerName);
  store(0, 8, k) = Cell::number(f.flag);
  // A bound that is not set leaves its cell as it was, while an empty name clears its cell.
  if (f.upper) store(0, 9, k) = Cell::number(*f.upper);
  if (f.lower) store(0, 10, k) = Cell::number(*f.lower);
  for (std::size_t i = 0; i < f.factors.size(); ++i) {
    const int g = static_cast<int>(i) + 1;
    const StoredFactor& x = f.factors[i];
    store(g, 0, k) = Cell::number(x.param);
    for (int d = 1; d <= f.degree; ++d) {
      const auto& c = d <= static_cast<int>(x.coefficients.size()) ? x.coefficients[static_cast<std::size_t>(d - 1)]
                                                                   : std::optional<double>();
      store(g, d, k) = c ? Cell::number(*c) : Cell();
    }
    store(g, f.degree + 1, k) = Cell::text(x.name);
    store(g, f.degree + 2, k) = Cell::number(x.pmin);
    store(g, f.degree + 3, k) = Cell::number(x.pmax);
  }
  s.header.ForecastCount = Cell::number(K);
}

// The card's record as its display buffer holds it.
inline void display(model::Session& s, int p, std::optional<double> v, int slot = 0) {
  // nullopt empties the cell, which is how a test makes a record lack the value.
  s.base.DisplayBuffer(p, slot) = v ? Cell::number(*v) : Cell();
}

class RecordingList : public forecast::ForecastListView {
 public:
  void setRows(int rows) override {
    rows_ = rows;
    // Row indices start at 0, so setRows(3) keeps rows 0 to 2. The iterator comes from erase
    // because the erased one is no longer valid.
    for (auto it = cells.begin(); it != cells.end();) it = it->first.first >= rows ? cells.erase(it) : std::next(it);
  }
  int rows() const override { return rows_; }
  void setCell(int row, int col, const std::string& text) override { cells[{row, col}] = text; }
  int currentRow() const override { return row; }
  void setCurrentRow(int r) override { row = r; }
  void setLID(const std::string& text) override { LID = text; }
  void setKind(const std::string& text) override { kind = text; }
  void showInEditor() override { ++editorShows; }
  bool cardVisible() const override { return card; }
  void layOutCard() override { ++cardLayouts; }

  // A cell never written reads the same as one written with an empty text; look at cells itself to
  // tell them apart.
  std::string cell(int r, int c) const {
    const auto it = cells.find({r, c});
    return it == cells.end() ? std::string() : it->second;
  }

  std::map<std::pair<int, int>, std::string> cells;
  int rows_ = 1;
  int row = 0;
  std::string LID, kind;
  int editorShows = 0;
  bool card = false;
  int cardLayouts = 0;
};

}  // namespace forecast_test
