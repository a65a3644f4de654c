#pragma once
// A session for the pair graph, the survival chart and the calculators: a temporary program
// root, the statistical tables built, a decimal comma, recorded dialogs, and a small base of
// number parameters with every record selected.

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

namespace stat_charts_test {

struct ChartsSession {
  testing_support::TempDir root;
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> s = std::make_unique<model::Session>(model::Paths(root.path().string()), &dialogs);

  ChartsSession() {
    s->formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(s->statTables);
  }
  // `records` records of number parameters "X" (1) and "Y" (2) and a date "D" (3), every
  // record selected, named "a", "b", ...
  void base(int records) {
    testing_support::BaseBuilder()
        .counts(records, 3, 2, 1)
        .reserves(5, 2, 1)
        .param(1, "X", model::ParamType::Number)
        .param(2, "Y", model::ParamType::Number)
        .param(3, "D", model::ParamType::Date)
        .build(*s);
    model::Base& b = s->base;
    b.SelectionList(0) = records;
    for (int r = 1; r <= records; ++r) {
      b.SelectionList(r) = r;
      b.ValueTable(0, r) = model::Cell::text(std::string(1, static_cast<char>('a' + (r - 1) % 26)));
    }
    s->loadFlags.BaseLoaded = 1;
  }
  // Parameter p of records 1, 2, ...; an empty value leaves its cell empty.
  void values(int p, const std::vector<std::optional<double>>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i]) s->base.ValueTable(p, static_cast<long>(i + 1)) = model::Cell::number(*v[i]);
  }
};

}  // namespace stat_charts_test
