#include "table/sub_items.h"

#include "model/allocation.h"
#include "model/session.h"
#include "services/structure_editing.h"

namespace table {

namespace {

bool isQuality(const model::Base& b, int p) {
  return b.ParamTypes.inBounds(p) && b.ParamTypes(p) == model::ParamType::Quality;
}

bool inMenu(const model::Base& b, int p, int k) { return p >= 1 && b.StateNames.inBounds(p, k) && k <= b.MenuRowCount; }

}  // namespace

void addMenuRow(model::Base& b) {
  model::GrowMenuRows(b, b.MenuRowCapacity + 1);
  ++b.MenuRowCount;
}

std::optional<int> deleteSubItem(model::Session& s, int p, int k) {
  model::Base& b = s.base;
  if (k < 1 || !inMenu(b, p, k)) return std::nullopt;
  const bool recode = isQuality(b, p);
  // The deleted state travels to the last row, each later one moving up a row with the
  // records that hold it; then the last row is emptied, with the records that held it.
  for (int j = k + 1; j <= b.MenuRowCount; ++j) services::MoveQualityState(s, p, -1, j, recode);
  services::DeleteQualityState(s, p, b.MenuRowCount, recode);
  return k;
}

std::optional<int> moveSubItemUp(model::Session& s, int p, int k) {
  model::Base& b = s.base;
  if (k < 2 || !inMenu(b, p, k)) return std::nullopt;
  services::MoveQualityState(s, p, -1, k, isQuality(b, p));
  return k - 1;
}

std::optional<int> moveSubItemDown(model::Session& s, int p, int k) {
  model::Base& b = s.base;
  if (k < 1 || k >= b.MenuRowCount - 1 || !inMenu(b, p, k)) return std::nullopt;
  services::MoveQualityState(s, p, +1, k, isQuality(b, p));
  return k + 1;
}

std::optional<int> insertSubItem(model::Session& s, int p, int k) {
  model::Base& b = s.base;
  if (k < 1 || !inMenu(b, p, k)) return std::nullopt;
  if (b.StateNames(p, b.MenuRowCount).length() > 0) addMenuRow(b);
  const bool recode = isQuality(b, p);
  // The empty last row travels up to row k, every state from k on moving down a row with
  // the records that hold it.
  for (int j = b.MenuRowCount - 1; j >= k; --j) services::MoveQualityState(s, p, +1, j, recode);
  // Records that held the number of the empty last row held no state: they stay without one.
  services::DeleteQualityState(s, p, k, recode);
  return k;
}

}  // namespace table
