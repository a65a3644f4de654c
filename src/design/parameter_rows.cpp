/*
 * Rearranges parameter slots by pairwise swaps, then renumbers the settings that refer to them
 * through a lambda from old number to new. The range checks come before the first change, so a
 * false return leaves the session as it was.
 */
#include "design/parameter_rows.h"

#include "model/session.h"
#include "services/structure_editing.h"

namespace design {

bool MoveParameterRow(model::Session& s, int p, int step) {
  const model::Base& b = s.base;
  const int q = p + step;
  if ((step != 1 && step != -1) || p < 1 || q < 1 || p > b.ParamCapacity || q > b.ParamCapacity) return false;
  services::SwapParameters(s, p, q);
  services::RenumberParameterSettings(s, [p, q](int e) { return e == p ? q : e == q ? p : e; });
  return true;
}

bool InsertParameterRows(model::Session& s, int p, int c) {
  model::Base& b = s.base;
  if (c < 1 || p < 1 || p > b.ParamCapacity - c) return false;
  if (b.ParamCount + c >= b.ParamCapacity) return false;
  services::BeginStructureEdit();
  // The last c slots, which are spare, travel down to p..p + c - 1.
  for (int j = b.ParamCapacity - c; j >= p; --j) services::SwapParameters(s, j, j + c);
  for (int j = p; j < p + c; ++j) services::ClearParameterSlot(s, j);
  // An insertion past ParamCount only shifts spare slots, so the count stays.
  if (p <= b.ParamCount) b.ParamCount = static_cast<std::int16_t>(b.ParamCount + c);
  services::RenumberParameterSettings(s, [p, c](int e) { return e >= p ? e + c : e; });
  services::EndStructureEdit();
  return true;
}

bool DeleteParameterRows(model::Session& s, int f, int l) {
  model::Base& b = s.base;
  if (f < 1 || f > l || l > b.ParamCount) return false;
  const int c = l - f + 1;
  services::BeginStructureEdit();
  // With capacity 6, f = 2 and l = 3, the swaps 2-4, 3-5 and 4-6 bring 4..6 down to 2..4 and leave
  // the deleted pair in 5 and 6 for clearing.
  for (int j = l + 1; j <= b.ParamCapacity; ++j) services::SwapParameters(s, j - c, j);
  for (int j = b.ParamCapacity - c + 1; j <= b.ParamCapacity; ++j) services::ClearParameterSlot(s, j);
  b.ParamCount = static_cast<std::int16_t>(b.ParamCount - c);
  // Settings that named a deleted parameter become 0.
  services::RenumberParameterSettings(s, [f, l, c](int e) { return e > l ? e - c : e >= f ? 0 : e; });
  services::EndStructureEdit();
  return true;
}

}  // namespace design
