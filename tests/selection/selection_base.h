#pragma once
// A small base for the selection tests: parameters of every kind a condition reads, values
// set by (parameter, record), and the selection read back as a list of record numbers.

#include <initializer_list>
#include <string>
#include <vector>

#include "model/base_fixture.h"
#include "selection/evaluation.h"

namespace selection_test {

using base_fixture::num;
using base_fixture::txt;

// Parameters of the base.
constexpr int kWeight = 1;     // number
constexpr int kVisit = 2;      // date
constexpr int kGroup = 3;      // quality, states 1..3
constexpr int kDiagnosis = 4;  // text
constexpr int kDoctor = 5;     // text
constexpr int kPressure = 6;   // dynamic number
constexpr int kHeight = 7;     // number

// SelectionList(1..SelectionList(0)).
inline std::vector<int> selectedRecords(const model::Base& b) {
  return {b.SelectionList.items().begin() + 1, b.SelectionList.items().begin() + 1 + b.SelectionList(0)};
}

struct SelectionBase : base_fixture::TestSession {
  explicit SelectionBase(int records, int menuRows = 5) {
    base_fixture::allocate(session, records, 7, menuRows);
    model::Base& b = base();
    const std::int16_t types[] = {model::ParamType::Number, model::ParamType::Date, model::ParamType::Quality,
                                  model::ParamType::Text,   model::ParamType::Text, model::ParamType::DynamicNumber,
                                  model::ParamType::Number};
    const char* names[] = {"Вес", "Приём", "Группа", "Диагноз", "Врач", "Давление", "Рост"};
    for (int p = 1; p <= 7; ++p) {
      b.ParamTypes(p) = types[p - 1];
      b.ParamNames(p) = txt(names[p - 1]);
    }
    const char* states[] = {"Первая", "Вторая", "Третья"};
    for (int k = 1; k <= 3; ++k) b.StateNames(kGroup, k) = txt(states[k - 1]);
    b.StateCounts(kGroup) = 3;
    session.formats.decimalSeparator = ',';
  }

  // Values of parameter p for records 1, 2, ...
  void column(int p, std::initializer_list<model::Cell> values) {
    int r = 1;
    for (const model::Cell& v : values) base().ValueTable(p, r++) = v;
  }
  model::Cell& condition(int column, int p) { return base().ConditionMatrix(column, p); }

  std::vector<int> selected() const { return selectedRecords(session.base); }
  std::vector<int> apply() {
    selection::ApplySelection(session);
    return selected();
  }
  std::vector<int> run() {
    selection::RunSelection(session);
    return selected();
  }
};

}  // namespace selection_test
