#pragma once
// A session with the statistical tables built, for the statistics engine's tests.

#include <memory>

#include "model/session.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"

namespace stats_test {

inline std::unique_ptr<model::Session> statsSession(char decimalSeparator = ',') {
  auto s = std::make_unique<model::Session>(model::Paths("/nonexistent"));
  s->formats.decimalSeparator = decimalSeparator;
  stats::BuildStatisticalTables(s->statTables);
  return s;
}

// StudentTable(row, column) as the single-precision value the critical t is kept in.
inline float studentSingle(const model::Session& s, int row, int column) {
  return static_cast<float>(s.statTables.StudentTable(row, column).asNumber());
}

}  // namespace stats_test
