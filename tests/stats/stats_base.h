#pragma once
// A base of records whose parameter 1 is a number, 2 a text and 3 a quality, with every
// record selected, in a session with the statistical tables built.

#include <memory>
#include <vector>

#include "model/allocation.h"
#include "stats_session.h"
#include "support/base_builder.h"

namespace stats_test {

struct StatsBase {
  std::unique_ptr<model::Session> session = statsSession(',');
  model::Base& base() { return session->base; }

  explicit StatsBase(int records, int params = 3) {
    model::Base& b = session->base;
    testing_support::BaseBuilder().counts(records, params, 3, 1).reserves(0, 2, 1).allocate(b);
    for (int p = 1; p <= params; ++p) b.ParamTypes(p) = model::ParamType::Number;
    b.ParamTypes(2) = model::ParamType::Text;
    b.ParamTypes(3) = model::ParamType::Quality;
    selectAll();
  }
  void selectAll() {
    model::Base& b = session->base;
    b.SelectionList(0) = b.RecordCount;
    for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
  }
  // Values of a parameter for records 1, 2, ...
  void numbers(int p, const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
      base().ValueTable(p, static_cast<long>(i + 1)) = model::Cell::number(values[i]);
  }
  std::vector<std::int32_t> filled() {
    const auto& f = base().FilledList.items();
    return {f.begin() + 1, f.begin() + 1 + f[0]};
  }
};

}  // namespace stats_test
