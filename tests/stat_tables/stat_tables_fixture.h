#pragma once
// A session over a temporary program root with the statistical tables built and a decimal
// comma, and a small base described in the test: parameter types, names and values, every
// record selected and the base counted as open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace stat_tables_test {

inline const model::LocalDateTime kExportTime{2026, 12, 16, 7, 40, 5};

struct TablesSession {
  testing_support::TempDir root;
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> s =
      std::make_unique<model::Session>(model::Paths(root.path().string()), &dialogs, [] { return kExportTime; });

  TablesSession() {
    s->formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(s->statTables);
  }
  // records x types.size() parameters named "P1", "P2", ...; every record selected.
  void base(int records, const std::vector<std::int16_t>& types, int menuRows = 3) {
    testing_support::BaseBuilder b;
    b.counts(records, static_cast<int>(types.size()), menuRows, 1).reserves(5, 2, 1);
    for (std::size_t i = 0; i < types.size(); ++i)
      b.param(static_cast<int>(i + 1), "P" + std::to_string(i + 1), types[i]);
    b.build(*s);
    selectAll();
    s->loadFlags.BaseLoaded = 1;
  }
  void selectAll() {
    model::Base& b = s->base;
    b.SelectionList(0) = b.RecordCount;
    for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
  }
  void numbers(int p, const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
      s->base.ValueTable(p, static_cast<long>(i + 1)) = model::Cell::number(values[i]);
  }
  void texts(int p, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!values[i].empty()) s->base.ValueTable(p, static_cast<long>(i + 1)) = model::Cell::text(values[i]);
  }
};

}  // namespace stat_tables_test
