/*
 * Narrows the selection to the records a fit can use and counts them. The list passes through one
 * filter per parameter, the criterion first, each reading the output of the one before; the
 * survivors are then checked for cells that read as numbers. The final list feeds the experiment
 * list, the flags, the state split and the counts per parameter, so they all describe the same
 * records.
 */
#include "rfa/experiments.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/number_text.h"
#include "model/session.h"
#include "rfa/state.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace rfa {

std::optional<double> experimentTextValue(const model::Cell& cell) {
  if (cell.isText()) return model::parseNumberPointOrComma(cell.textView());
  return std::nullopt;
}

void CollectExperiments(model::Session& s) {
  model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  b.ExperimentList.redim(b.RecordCount);
  st.ExperimentFlags.redim(b.RecordCapacity);
  st.ExperimentValueCounts.redim(b.ParamCapacity);
  st.ExperimentCount = 0;
  st.CriterionFirstStateCount = 0;
  st.CriterionOtherStatesCount = 0;

  // The selected records with a value of the criterion and of every factor, in selection
  // order; then those whose values read as numbers.
  const int c = st.CriterionParam;
  model::Vec<std::int32_t> filled, next;
  stats::FilterListByValue(b, c >= 1 ? c : -1, b.SelectionList, filled);
  std::vector<int> params{c};
  for (int g = 1; g <= st.FactorCount && g <= b.TermTable.upper1(); ++g) {
    const int p = b.TermTable(g, 2);
    stats::FilterListByValue(b, p, filled, next);
    std::swap(filled, next);
    params.push_back(p);
  }
  std::vector<std::int32_t> list;
  // Element 0 of these lists holds the count, so the records start at 1.
  for (int i = 1; i <= filled(0); ++i) {
    const std::int32_t r = filled(i);
    if (r < 1 || r > b.RecordCount) continue;
    // A filled cell may still hold a text that is no number. FitWeightFunction dereferences
    // experimentValue without a test and relies on this check of the criterion and every factor.
    if (std::all_of(params.begin(), params.end(),
                    [&](int p) { return experimentValue(b.ValueTable(p, r)).has_value(); }))
      list.push_back(r);
  }

  const int n = static_cast<int>(list.size());
  b.ExperimentList(0) = n;
  for (int i = 1; i <= n; ++i) b.ExperimentList(i) = list[static_cast<std::size_t>(i - 1)];
  st.ExperimentCount = n;
  st.labels.Label6 = "n =" + stats::pointText(n);

  const bool quality = c >= 1 && c <= b.ParamCount && b.ParamTypes(c) == model::ParamType::Quality;
  if (quality) {
    const auto& criterion = b.ValueTable.column(c);
    for (const std::int32_t r : list) {
      const double y = *experimentValue(criterion[static_cast<std::size_t>(r)]);
      // A value below 1 enters neither count, so the two need not add up to ExperimentCount.
      if (y == 1) ++st.CriterionFirstStateCount;
      else if (y > 1) ++st.CriterionOtherStatesCount;
    }
    st.labels.Label7 =
        stats::pointText(st.CriterionOtherStatesCount) + " + " + std::to_string(st.CriterionFirstStateCount);
  }
  st.labels.Label7Visible = quality;

  for (const std::int32_t r : list) st.ExperimentFlags(r) = 1;
  for (int p = 1; p <= b.ParamCount; ++p) {
    const auto& column = b.ValueTable.column(p);
    std::int32_t count = 0;
    // Any filled cell counts here, texts that are no numbers included.
    for (const std::int32_t r : list) count += column[static_cast<std::size_t>(r)].isEmpty() ? 0 : 1;
    st.ExperimentValueCounts(p) = count;
  }
}

}  // namespace rfa
