/*
 * Builds the text grids that two result windows show, reading the session and changing nothing in
 * it. The calculation table is a copy of the stored result, with a headings-only grid in its place
 * before one exists. The data sample is put together afresh at each call from the selection list,
 * the term table and the value table, with one shade per row for the window to apply.
 */
#include "rfa_views/fit_tables.h"

#include <algorithm>
#include <string>

#include "model/base.h"
#include "model/session.h"
#include "rfa/result_tables.h"
#include "rfa/state.h"
#include "services/value_format.h"
#include "stats/number_forms.h"

namespace rfa_views {

model::TextGrid CalculationTable(const model::Session& s) {
  if (s.rfa.FANGr1.rows() > 0) return s.rfa.FANGr1;
  model::TextGrid t;
  t.resize(1, 10);
  for (std::size_t c = 0; c < rfa::kCalculationTableHeadings.size(); ++c)
    t(0, static_cast<int>(c)) = std::string(rfa::kCalculationTableHeadings[c]);
  return t;
}

DataSample BuildDataSample(const model::Session& s) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  DataSample out;
  const int rows = b.SelectionList.inBounds(0) ? std::max(0, b.SelectionList(0)) : 0;
  const int m = std::max(0, st.FactorCount);
  // Row 0 is the header; column 0 names the record, column 1 is the criterion and the factors
  // follow, so 3 factors give 5 columns.
  out.grid.resize(rows + 1, m + 2);
  out.shades.assign(static_cast<std::size_t>(rows) + 1, SampleShade::Unchanged);
  model::TextGrid& g = out.grid;
  g(0, 0) = "оп-" + stats::pointText(rows) + " факт-" + stats::pointText(m + 1);
  const auto name = [&](int p) { return b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string(); };
  std::vector<int> params{st.CriterionParam};
  // A term outside the table yields parameter 0 instead of being skipped, so column k + 1 keeps
  // belonging to term k.
  for (int k = 1; k <= m; ++k) params.push_back(b.TermTable.inBounds(k, 2) ? b.TermTable(k, 2) : 0);
  for (std::size_t j = 0; j < params.size(); ++j) g(0, static_cast<int>(j) + 1) = name(params[j]);
  static const model::Cell empty;
  // SelectionList holds its count at 0 and the records from 1; a list shorter than its count
  // leaves the last rows unfilled.
  for (int k = 1; k <= rows && b.SelectionList.inBounds(k); ++k) {
    const std::int32_t r = b.SelectionList(k);
    const std::int32_t flag = b.SelectionFlags.inBounds(r) ? b.SelectionFlags(r) : -1;
    out.shades[static_cast<std::size_t>(k)] =
        flag == 0 ? SampleShade::Window : (flag == 1 || flag == 2 ? SampleShade::Grey : SampleShade::Unchanged);
    g(k, 0) = stats::pointText(k) + " " +
              (b.ValueTable.inBounds(0, r) ? model::cellText(b.ValueTable(0, r), s.formats.decimalSeparator)
                                           : std::string()) +
              " (" + std::to_string(r) + ")";
    for (std::size_t j = 0; j < params.size(); ++j) {
      const int p = params[j];
      const model::Cell& v = b.ValueTable.inBounds(p, r) ? b.ValueTable(p, r) : empty;
      g(k, static_cast<int>(j) + 1) = services::formatValueText(s, v, p);
    }
  }
  return out;
}

}  // namespace rfa_views
