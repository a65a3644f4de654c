#pragma once
// A fit set straight into the state for the result views: experiments with their records,
// observed and calculated values, the shared experiment list in calculated order and the
// analysis' result table copied into the fit chart window's table.

#include <string>
#include <vector>

#include "rfa/fit_view_state.h"
#include "rfa/rfa_base.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace rfa_views_test {

struct Experiment {
  int record;
  double observed;
  double calculated;
};

class FitFixture {
 public:
  // Criterion parameter 1 (a number unless made a quality); parameter 2 a date.
  explicit FitFixture(int records = 20) : t(records) {
    // Room for a few more parameters than the analysis tests leave.
    testing_support::BaseBuilder().counts(records, 6, 5, 1).reserves(2, 4, 1).allocate(t.base());
    for (int p = 1; p <= 6; ++p) t.number(p, "P" + std::to_string(p));
    t.selectAll();
    t.date(2, "Дата");
  }

  void twoStates() { t.quality(1, "Исход", {"жив", "умер"}); }

  // The fit: the experiments in the order given (the shared list is sorted by calculated
  // value as the analysis leaves it), and its result table with "x<record>" in columns 6, 7.
  void fit(const std::vector<Experiment>& experiments) {
    model::Base& b = t.base();
    rfa::RfaState& st = t.rfa();
    st.CriterionParam = 1;
    st.FitComplete = true;
    st.ResultTableState = 3;
    st.RfaPalette = {7, 0, 2, 4, 0, 0};
    const bool quality = b.ParamTypes(1) == model::ParamType::Quality && b.StateCounts(1) == 2;
    st.QualityCriterionFlag = quality ? 1 : 0;
    st.ExperimentCount = static_cast<int>(experiments.size());
    st.CollectionOrder.clear();
    st.CriterionVector.clear();
    std::vector<Experiment> sorted = experiments;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Experiment& a, const Experiment& c) { return a.calculated < c.calculated; });
    b.ExperimentList.redim(b.RecordCount);
    b.ExperimentList(0) = st.ExperimentCount;
    for (std::size_t i = 0; i < experiments.size(); ++i) {
      const Experiment& e = experiments[i];
      b.ValueTable(1, e.record) = model::Cell::number(e.observed);
      b.CalculatedValues(e.record) = e.calculated;
      st.CollectionOrder.push_back(e.record);
      st.CriterionVector.push_back(e.observed);
    }
    model::TextGrid& grid = t.session->fitViews.Grid2;
    grid = {};
    grid.resize(static_cast<int>(sorted.size()) + 1, 8);
    const double q = st.QualityCriterionFlag;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      b.ExperimentList(row) = sorted[i].record;
      grid(row, 0) = std::to_string(row);
      grid(row, 1) = std::to_string(sorted[i].record);
      grid(row, 2) = " " + std::to_string(sorted[i].record) + " ";
      grid(row, 3) = stats::displayText(sorted[i].observed - q, ',');
      grid(row, 4) = stats::displayText(sorted[i].calculated - q, ',');
      grid(row, 6) = "x" + std::to_string(sorted[i].record);
      grid(row, 7) = "y" + std::to_string(sorted[i].record);
    }
  }
  void dates(const std::vector<std::pair<int, double>>& days) {
    for (const auto& [r, d] : days) t.base().ValueTable(2, r) = model::Cell::number(d);
  }
  model::Session& session() { return *t.session; }
  model::WindowOptions& options() { return t.session->windowOptions; }
  std::vector<std::int32_t> sharedList() {
    std::vector<std::int32_t> out;
    for (int i = 1; i <= t.rfa().ExperimentCount; ++i) out.push_back(t.base().ExperimentList(i));
    return out;
  }

  rfa_test::RfaBase t;
};

}  // namespace rfa_views_test
