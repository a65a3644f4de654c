/*
 * Changes the parameter layout and single rows of the loaded base, with each change checked in
 * full before its first write. Parameters move by swaps of slots, freed slots are cleared, and
 * settings that refer to parameters by number are then renumbered by the same shift. Typed text
 * comes in through wholeNumber, and row cells pass through a RowCopyBuffer that the caller owns.
 */
#include "table/structure_commands.h"

#include <cmath>
#include <limits>

#include "model/allocation.h"
#include "model/number_text.h"
#include "model/session.h"
#include "services/structure_editing.h"

namespace table {

std::optional<int> wholeNumber(const std::string& text) {
  const auto v = model::parseNumber(text, '.');
  // The range test precedes the cast, which is undefined for a value int cannot hold; NaN already
  // fails the comparison with its own floor.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*v);
}

bool insertEmptyParameter(model::Session& s, int p) {
  model::Base& b = s.base;
  if (b.ParamCount >= b.ParamCapacity || p < 1 || p > b.ParamCapacity) return false;
  // The empty slot at the end travels down to p.
  for (int j = b.ParamCapacity - 1; j >= p; --j) services::SwapParameters(s, j + 1, j);
  b.ParamCount = static_cast<std::int16_t>(b.ParamCount + 1);
  b.ParamCountV = model::Cell::number(b.ParamCount);
  services::ClearParameterSlot(s, p);
  services::RenumberParameterSettings(s, [p](int e) { return e >= p ? e + 1 : e; });
  return true;
}

bool deleteParameterRange(model::Session& s, int first, int last) {
  model::Base& b = s.base;
  if (first < 1 || first > last || last > b.ParamCount) return false;
  const int n = last - first + 1;
  // Deleting 3..4 gives n = 2: parameter 5 swaps with 3, 6 with 4 and so on, until the deleted
  // ones stand in the last two slots.
  for (int j = last + 1; j <= b.ParamCapacity; ++j) services::SwapParameters(s, j - n, j);
  for (int j = b.ParamCapacity - n + 1; j <= b.ParamCapacity; ++j) services::ClearParameterSlot(s, j);
  b.ParamCount = static_cast<std::int16_t>(b.ParamCount - n);
  // For the same 3..4, a setting that names 5 now names 3, and one that names 3 or 4 becomes 0.
  services::RenumberParameterSettings(s, [first, last, n](int e) { return e > last ? e - n : e >= first ? 0 : e; });
  model::RecountParametersIfNamed(b);
  b.ParamCountV = model::Cell::number(b.ParamCount);
  return true;
}

std::optional<int> readParameterReserve(const model::Session& s, const std::string& text) {
  const auto v = wholeNumber(text);
  // With 100 parameters the largest reserve accepted is 32667, since the sum must fit a 16-bit
  // count.
  if (!v || *v < 0 || s.base.ParamCount + static_cast<long>(*v) > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return v;
}

void copyRowCells(const model::Session& s, RowCopyBuffer& buffer, std::int32_t record, int first, int last) {
  const model::Base& b = s.base;
  for (int k = first; k <= last; ++k) {
    if (k < 0 || k >= static_cast<int>(buffer.cells.size()) || !b.ValueTable.inBounds(k, record) || record < 1)
      continue;
    buffer.cells[static_cast<std::size_t>(k)] = b.ValueTable(k, record);
  }
}

bool writeRowCells(model::Session& s, const RowCopyBuffer& buffer, std::int32_t record, int first, int last,
                   int target) {
  model::Base& b = s.base;
  const int n = static_cast<int>(buffer.cells.size());
  // The record must be one of the base's: a row beyond them is given its number by the
  // allocator alone.
  if (first < 0 || last < first || last >= n || record < 1 || record > b.RecordCount || target < 0 ||
      static_cast<long>(target) + (last - first) > std::min<int>(b.ParamCapacity, b.ValueTable.paramUpper()))
    return false;
  // Positions 2..4 with target 7 land in parameters 7, 8 and 9.
  for (int k = first, j = target; k <= last; ++k, ++j)
    b.ValueTable(j, record) = buffer.cells[static_cast<std::size_t>(k)];
  return true;
}

}  // namespace table
