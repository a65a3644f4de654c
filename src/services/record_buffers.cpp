/*
 * Turns the stored cells of one record into what the card shows. LoadRecordBuffers walks the
 * parameters, keeps each stored cell as it is, and sends static types through shownValue and
 * dynamic ones through unpackDynamicValue, whose slots fill DisplayBuffer and whose extremes set
 * the chart bounds. RecordDisplayValue takes the same two routes for a single cell, so a change to
 * one must be made in the other.
 */
#include "services/record_buffers.h"

#include <algorithm>
#include <cmath>

#include "model/session.h"
#include "services/dynamic_values.h"
#include "services/value_format.h"

namespace services {

namespace {

constexpr int kDefaultSlots = 20;

// DisplayBuffer with slots 0..upper, keeping its contents.
void growSlots(model::Mat<model::Cell>& buffer, int upper) {
  // Never shrinks: rows filled earlier may already use the higher slots.
  if (upper <= buffer.upper2()) return;
  model::Mat<model::Cell> grown(buffer.upper1(), upper);
  for (int p = 0; p <= buffer.upper1(); ++p)
    for (int k = 0; k <= buffer.upper2(); ++k) grown(p, k) = std::move(buffer(p, k));
  buffer = std::move(grown);
}

// A maximum setting other than 0 takes over both bounds, replacing the extremes of the values; 0
// means no setting.
void setChartRange(model::Base& base, int j, const DynamicSlots& slots) {
  if (!base.ChartMax.inBounds(j) || !base.ChartMin.inBounds(j)) return;
  if (slots.hasNumber) {
    base.ChartMax(j) = slots.maximum;
    base.ChartMin(j) = slots.minimum;
  }
  const float setMax = base.ChartMaxSetting.inBounds(j) ? base.ChartMaxSetting(j) : 0.0f;
  if (setMax != 0) {
    base.ChartMax(j) = setMax;
    base.ChartMin(j) = base.ChartMinSetting.inBounds(j) ? base.ChartMinSetting(j) : 0.0f;
  } else {
    // A twentieth of the largest value's size above it and below the smallest, so that
    // negative values lie inside the bounds as positive ones do.
    base.ChartMax(j) = base.ChartMax(j) + 0.05 * std::fabs(base.ChartMax(j));
    // ChartMax is already widened here: values from 20 to 100 give 105 above and 20 - 5.25 = 14.75
    // below.
    base.ChartMin(j) = base.ChartMin(j) - 0.05 * std::fabs(base.ChartMax(j));
  }
}

// The value the card shows in slot 0 for a stored value of a parameter of a static type.
model::Cell shownValue(const model::Session& session, int type, const model::Cell& v) {
  switch (type) {
    case model::ParamType::Quality:
    case model::ParamType::Number:
    case model::ParamType::Date:
    case model::ParamType::Time:
      // A stored value that cannot be read as a number is shown as an empty cell.
      if (auto num = numericValue(v, session.formats)) return model::Cell::number(*num);
      return {};
    // The second text kind and type 16 are shown like a text.
    case model::ParamType::Picture:
    case model::ParamType::Text:
    case model::ParamType::Text2:
    case model::ParamType::ShownAsText: return v;
    default: return {};
  }
}

}  // namespace

model::Cell RecordDisplayValue(const model::Session& session, int param, int record) {
  const model::Base& base = session.base;
  if (!base.ValueTable.inBounds(param, record) || !base.ParamTypes.inBounds(param)) return {};
  const model::Cell& v = base.ValueTable(param, record);
  if (v.isEmpty()) return {};
  const int type = base.ParamTypes(param);
  if (!isDynamicType(type)) return shownValue(session, type, v);
  // Packed dynamic values are read with a point, whatever decimal separator the session uses.
  DynamicSlots slots = unpackDynamicValue(model::cellText(v, '.'), type);
  return slots.slots.empty() ? model::Cell() : std::move(slots.slots[0]);
}

void LoadRecordBuffers(model::Session& session, int record) {
  model::Base& base = session.base;
  const int count = base.ParamCount;
  base.DisplayBuffer.redim(count, kDefaultSlots);
  base.EditBuffer.redim(count);
  base.StoreBuffer.redim(count);
  for (int j = 0; j <= count; ++j) {
    if (!base.ValueTable.inBounds(j, record) || !base.ParamTypes.inBounds(j)) continue;
    const model::Cell& v = base.ValueTable(j, record);
    if (v.isEmpty()) continue;
    base.StoreBuffer(j) = v;
    const int type = base.ParamTypes(j);
    if (isDynamicType(type)) {
      DynamicSlots slots = unpackDynamicValue(model::cellText(v, '.'), type, base.DisplayBuffer.upper2());
      // Must come before the slots are written. 25 slots raise the upper bound from 20 to 24 for
      // every parameter; no slots give -1, which changes nothing.
      growSlots(base.DisplayBuffer, static_cast<int>(slots.slots.size()) - 1);
      for (std::size_t k = 0; k < slots.slots.size(); ++k)
        base.DisplayBuffer(j, static_cast<long>(k)) = std::move(slots.slots[k]);
      setChartRange(base, j, slots);
    } else {
      base.DisplayBuffer(j, 0) = shownValue(session, type, v);
    }
  }
}

}  // namespace services
