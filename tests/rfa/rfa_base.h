#pragma once
// A small base for the analysis tests: parameters with their types, names and states,
// values per record, the whole base as the selection, and a function set up as the
// window's function list does it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/allocation.h"
#include "model/session.h"
#include "rfa/state.h"
#include "rfa/terms.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"

namespace rfa_test {

class RfaBase {
 public:
  explicit RfaBase(int records, int params = 6, int menuRows = 5) {
    session = std::make_unique<model::Session>(model::Paths("/nonexistent"), &dialogs);
    session->formats.decimalSeparator = ',';
    session->formats.dateSeparator = '.';
    testing_support::BaseBuilder().counts(records, params, menuRows, 1).reserves(2, 2, 1).allocate(base());
    stats::BuildStatisticalTables(session->statTables);
    for (int p = 1; p <= params; ++p) number(p, "P" + std::to_string(p));
    selectAll();
  }

  model::Base& base() { return session->base; }
  rfa::RfaState& rfa() { return session->rfa; }

  void number(int p, const std::string& name) { define(p, model::ParamType::Number, name); }
  void date(int p, const std::string& name) { define(p, model::ParamType::Date, name); }
  void quality(int p, const std::string& name, const std::vector<std::string>& states) {
    define(p, model::ParamType::Quality, name);
    for (std::size_t k = 0; k < states.size(); ++k)
      base().StateNames(p, static_cast<int>(k) + 1) = model::Cell::text(states[k]);
    base().StateCounts(p) = static_cast<std::int16_t>(states.size());
  }

  // Values of parameter p for records 1, 2, ...
  void values(int p, const std::vector<double>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      base().ValueTable(p, static_cast<int>(i) + 1) = model::Cell::number(v[i]);
  }
  void name(int r, const std::string& text) { base().ValueTable(0, r) = model::Cell::text(text); }

  // Every record, as a base just read.
  void selectAll() {
    model::Base& b = base();
    b.SelectionList(0) = b.RecordCount;
    for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
  }
  void select(const std::vector<int>& records) {
    model::Base& b = base();
    b.SelectionList(0) = static_cast<int>(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) b.SelectionList(static_cast<int>(i) + 1) = records[i];
  }

  // The criterion and the factors (parameter, degree) in function-list order.
  void function(int criterion, const std::vector<std::pair<int, int>>& factors) {
    std::vector<rfa::FunctionListRow> rows;
    for (const auto& [p, d] : factors) rows.push_back({std::to_string(d), std::to_string(p)});
    rfa::AAKK(*session, rows);
    rfa().FactorCount = static_cast<int>(factors.size());
    rfa().CriterionParam = criterion;
    if (base().ParamNames.inBounds(criterion)) rfa().CriterionCaption = model::cellText(base().ParamNames(criterion));
  }

  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;

 private:
  void define(int p, std::int16_t type, const std::string& name) {
    base().ParamTypes(p) = type;
    base().ParamNames(p) = model::Cell::text(name);
  }
};

// Criterion 1 over U = 2 (degree 3), V = 3 and W = 4 (degree 2) on twelve records: the
// fixture of bench/rfa_reference.py.
inline void setThreeFactorFixture(RfaBase& t) {
  t.values(1, {10.2, 12.5, 11.1, 14.8, 13.3, 18.9, 12.0, 15.5, 14.1, 13.9, 16.2, 17.7});
  t.values(2, {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 0.5, 1.2, 2.2, 3.3, 0.8});
  t.values(3, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8});
  t.values(4, {0.2, 0.9, 0.4, 0.7, 0.1, 0.6, 0.3, 0.8, 0.5, 1.0, 0.05, 0.45});
  t.function(1, {{2, 3}, {3, 1}, {4, 2}});
}

}  // namespace rfa_test
