#include "design/leading_parameters.h"

#include <algorithm>
#include <vector>

#include "model/session.h"
#include "services/structure_editing.h"
#include "services/structure_save.h"

namespace design {

namespace {

bool onAPage(const model::Base& b, int param) {
  for (int page = 0; page <= b.PageColumns.upper2(); ++page)
    for (int k = 3; k <= b.PageColumns.upper1(); ++k)
      if (b.PageColumns(k, page) == param) return true;
  return false;
}

// Parameters that stand on no card page go first on page 0, in their order, the page's own
// list moving down behind them: the card reaches every parameter. A page lists positions 3 to
// ParamCount, as many as the base file keeps.
void putFirstOnPageZero(model::Base& b, const std::vector<int>& params) {
  std::vector<int> missing;
  for (int p : params)
    if (p >= 1 && p <= b.ParamCount && !onAPage(b, p)) missing.push_back(p);
  if (missing.empty() || b.PageColumns.upper2() < 0) return;
  const int last = std::min<int>(b.ParamCount, b.PageColumns.upper1());
  std::vector<std::int16_t> list;
  for (int p : missing) list.push_back(static_cast<std::int16_t>(p));
  for (int k = 3; k <= last && b.PageColumns(k, 0) != 0; ++k) list.push_back(b.PageColumns(k, 0));
  for (int k = 3; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k - 3);
    b.PageColumns(k, 0) = i < list.size() ? list[i] : std::int16_t{0};
  }
}

}  // namespace

bool AddLeadingParameters(model::Session& s) {
  model::Base& b = s.base;
  // Both insertions must succeed, or the base's own parameters 1 and 2 would be renamed.
  if (b.ParamCount + 2 >= b.ParamCapacity) {
    s.dialogs().message(services::kAddEmptyParametersText);
    return false;
  }
  if (!services::InsertEmptyParameter(s, 1, model::ParamType::Date)) return false;
  if (!services::InsertEmptyParameter(s, 1, model::ParamType::Text)) return false;
  s.header.CardFormEnabled = 1;
  b.ParamNames(1) = model::Cell::text(kIdParamName);
  b.ParamNames(2) = model::Cell::text(kRegDateParamName);
  b.ParamTypes(1) = model::ParamType::Text;
  b.ParamTypes(2) = model::ParamType::Date;
  // A base made from a table lists its first two parameters on no page (they were meant to
  // be the ID and the date): now that they are parameters 3 and 4, the card shows them.
  putFirstOnPageZero(b, {3, 4});
  services::markStructureChanged(s);
  return true;
}

void CorrectLeadingTypes(model::Session& s) {
  model::Base& b = s.base;
  if (b.ParamTypes.inBounds(1)) b.ParamTypes(1) = model::ParamType::Text;
  if (b.ParamTypes.inBounds(2)) b.ParamTypes(2) = model::ParamType::Date;
  s.header.CardFormEnabled = 1;
  services::markStructureChanged(s);
}

}  // namespace design
