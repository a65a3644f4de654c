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
#include "rfa/terms.h"
#include "support/recording_dialogs.h"

namespace rfa_test {

class RfaBase {
 public:
  explicit RfaBase(int records, int params = 6, int menuRows = 5) {
    session = std::make_unique<model::Session>(model::Paths("/nonexistent"), &dialogs);
    session->formats.decimalSeparator = ',';
    session->formats.dateSeparator = '.';
    model::Base& b = base();
    b.RecordCount = records;
    b.RecordReserve = model::Cell::number(2);
    b.ParamCount = static_cast<std::int16_t>(params);
    b.ParamReserve = model::Cell::number(2);
    b.MenuRowCount = static_cast<std::int16_t>(menuRows);
    b.MenuRowReserve = 1;
    b.PageCount = 1;
    model::AllocateAll(b);
    for (int p = 1; p <= params; ++p) number(p, "P" + std::to_string(p));
    selectAll();
  }

  model::Base& base() { return session->base; }
  model::RfaState& rfa() { return session->rfa; }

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
    for (std::size_t i = 0; i < v.size(); ++i) base().ValueTable(p, static_cast<int>(i) + 1) = model::Cell::number(v[i]);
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
    rfa().CriterionCaption = model::cellText(base().ParamNames(criterion));
  }

  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;

 private:
  void define(int p, std::int16_t type, const std::string& name) {
    base().ParamTypes(p) = type;
    base().ParamNames(p) = model::Cell::text(name);
  }
};

}  // namespace rfa_test
