/*
 * Turns one column of the fit chart's table into a stored parameter. The refusals come before the
 * first change to the base, so a refused call leaves it as it was. After them the slot is claimed,
 * the values are copied by record number and the base is marked for saving.
 */
#include "rfa_views/forecast_write.h"

#include <cmath>
#include <string>

#include "model/base.h"
#include "model/session.h"
#include "rfa/fit_view_state.h"
#include "services/commits.h"
#include "services/settings_gate.h"
#include "services/structure_save.h"
#include "services/typed_values.h"

namespace rfa_views {

ForecastWrite WriteForecastParameter(model::Session& s) {
  ForecastWrite out;
  model::Base& b = s.base;
  if (!services::RequireSettingsRights(s)) return out;
  // The new cells are empty: mode 1 has nothing to ask, mode 2 refuses (and says so).
  services::WriteAttempt rights(s);
  if (!rights.allowed(model::Cell{})) return out;
  // With a capacity of 50, a count of 48 takes slot 49 and a count of 49 is refused.
  if (b.ParamCount + 1 >= b.ParamCapacity) {
    s.dialogs().message(std::string(kNoParamRoomMessage));
    return out;
  }
  const model::TextGrid& grid = s.fitViews.Grid2;
  const int p = b.ParamCount + 1;
  b.ParamCount = static_cast<std::int16_t>(p);
  b.ParamTypes(p) = model::ParamType::Number;
  b.ParamNames(p) = model::Cell::text("F " + s.fitViews.Grid2CriterionName);
  for (int row = 1; row < grid.rows(); ++row) {
    const auto record = services::parseSystemNumber(grid(row, 1), s.formats);
    const auto value = services::parseSystemNumber(grid(row, 4), s.formats);
    // An unusable row is skipped without giving up the others; NaN and infinity do not reach the
    // base.
    if (!record || !value || !std::isfinite(*value)) continue;
    const double r = std::nearbyint(*record);
    if (r < 1 || r > b.RecordCount || !b.ValueTable.inBounds(p, static_cast<long>(r))) continue;
    b.ValueTable(p, static_cast<long>(r)) = model::Cell::number(*value);
    ++out.values;
  }
  services::markStructureChanged(s);
  out.written = true;
  out.param = p;
  return out;
}

}  // namespace rfa_views
