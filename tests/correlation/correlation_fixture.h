#pragma once
// A session with the statistical tables built, a decimal comma and a small base described
// in the test: parameter types and values, every record selected and the base open.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace correlation_test {

struct CorrSession {
  testing_support::TempDir root;
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> s = std::make_unique<model::Session>(model::Paths(root.path().string()), &dialogs);

  CorrSession() {
    s->formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(s->statTables);
  }
  // records x types.size() parameters named "P1", "P2", ...
  void base(int records, const std::vector<std::int16_t>& types) {
    testing_support::BaseBuilder b;
    b.counts(records, static_cast<int>(types.size()), 3, 1).reserves(5, 2, 1);
    for (std::size_t i = 0; i < types.size(); ++i)
      b.param(static_cast<int>(i + 1), "P" + std::to_string(i + 1), types[i]);
    b.build(*s);
    s->loadFlags.BaseLoaded = 1;
  }
  // Values of parameter p for records 1, 2, ...; an empty optional leaves the cell empty.
  void values(int p, const std::vector<std::optional<double>>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i]) s->base.ValueTable(p, static_cast<long>(i + 1)) = model::Cell::number(*v[i]);
  }
  std::vector<std::int32_t> filled() const {
    std::vector<std::int32_t> out;
    for (int i = 1; i <= s->base.FilledList(0); ++i) out.push_back(s->base.FilledList(i));
    return out;
  }
};

}  // namespace correlation_test
