/*
 * Changes the menu of states of one quality parameter and keeps the parameter's column of
 * ConditionMatrix in step with it. A command takes the parameter from CurrentColumn and the
 * position from ScratchIndex, makes its checks, and only then lets the design functions alter the
 * menu. Conditions are moved after the menu change has succeeded, so a refusal leaves both as they
 * were. A finished change marks the structure for saving and zeroes ScratchIndex, so the next
 * positional command needs a new choice.
 */
#include "selection/state_menus.h"

#include <algorithm>

#include "design/state_menu_editor.h"
#include "model/session.h"
#include "services/structure_save.h"

namespace selection {
namespace {

// The range is tested first, so ParamTypes is not read for a p of 0 or beyond ParamCount.
bool isQuality(const model::Base& b, int p) {
  return p >= 1 && p <= b.ParamCount && b.ParamTypes(p) == model::ParamType::Quality;
}

// Empty text counts as blank too, since all_of holds for an empty range.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

// The state columns of p's conditions follow the states: column k takes column k + 1 for
// k = from..last - 1 and the last empties (a state deleted at from), or the reverse (a state
// inserted at from).
void shiftConditionsDown(model::Base& b, int p, int from) {
  const int last = std::min<int>(b.ConditionMatrix.upper1(), b.MenuRowCapacity);
  if (from < 1 || from > last) return;
  // Ascending order reads each cell before it is overwritten: with from 2 and last 4, row 2 takes
  // 3, row 3 takes 4, and row 4 is emptied below.
  for (int k = from; k < last; ++k) b.ConditionMatrix(k, p) = b.ConditionMatrix(k + 1, p);
  b.ConditionMatrix(last, p) = model::Cell{};
}
void shiftConditionsUp(model::Base& b, int p, int from) {
  const int last = std::min<int>(b.ConditionMatrix.upper1(), b.MenuRowCapacity);
  if (from < 1 || from > last) return;
  // Descending for the same reason; ascending would copy the condition at from into every later
  // row.
  for (int k = last; k > from; --k) b.ConditionMatrix(k, p) = b.ConditionMatrix(k - 1, p);
  b.ConditionMatrix(from, p) = model::Cell{};
}

}  // namespace

void StateMenuPanel::tell(std::string_view text) { s_.dialogs().message(std::string(text)); }

int StateMenuPanel::chosenPosition(std::string_view refusal) {
  const int k = s_.work.ScratchIndex;
  if (k == 0) tell(refusal);
  return k;
}

bool StateMenuPanel::allowed() { return rights_.require(s_); }

bool StateMenuPanel::DEL() {
  model::Base& b = s_.base;
  const int p = s_.work.CurrentColumn;
  const int k = chosenPosition(kChoosePosition);
  if (k == 0 || !isQuality(b, p) || !allowed()) return false;
  if (!design::DeleteMenuState(s_, p, k)) return false;
  shiftConditionsDown(b, p, k);
  services::markStructureChanged(s_);
  // Row k now holds the state that followed, so a kept position would let a second DEL remove that
  // one unasked.
  s_.work.ScratchIndex = 0;
  return true;
}

bool StateMenuPanel::INS() { return chosenPosition(kChooseInsertPosition) != 0; }

bool StateMenuPanel::mayGrow(int p) {
  const model::Base& b = s_.base;
  if (kind_ == WindowKind::Main && focused_ == 0) {
    tell(kFocusAStateListFirst);
    return false;
  }
  if (!isQuality(b, p)) return false;
  // Growth must leave a row spare: with a capacity of 20, a count of 18 may grow to 19, while 19
  // is refused.
  if (b.StateCounts(p) > b.MenuRowCapacity - 2) {
    tell(kNoFreeStateRows);
    return false;
  }
  return true;
}

bool StateMenuPanel::INSERT(const std::string& name) {
  model::Base& b = s_.base;
  const int p = s_.work.CurrentColumn;
  if (!mayGrow(p)) return false;
  const int k = chosenPosition(kChooseInsertPosition);
  if (k == 0) return false;
  if (blank(name)) {
    tell(kNameTheState);
    return false;
  }
  // The rights are asked for last, after position and name have passed, and before the menu is
  // touched.
  if (!allowed() || !design::InsertMenuState(s_, p, k)) return false;
  design::WriteStateText(s_, p, k, false, name);
  shiftConditionsUp(b, p, k);
  services::markStructureChanged(s_);
  s_.work.ScratchIndex = 0;
  return true;
}

// Needs no chosen position and shifts no conditions, because the existing states keep their
// numbers.
bool StateMenuPanel::APPEND(const std::string& name) {
  model::Base& b = s_.base;
  const int p = s_.work.CurrentColumn;
  if (!mayGrow(p)) return false;
  if (blank(name)) {
    tell(kNameTheState);
    return false;
  }
  if (!allowed()) return false;
  design::WriteStateText(s_, p, b.StateCounts(p) + 1, false, name);
  services::markStructureChanged(s_);
  s_.work.ScratchIndex = 0;
  return true;
}

bool StateMenuPanel::move(int step) {
  model::Base& b = s_.base;
  const int p = s_.work.CurrentColumn;
  const int k = chosenPosition(kChoosePosition);
  if (k == 0) return false;
  // Within the parameter's own states: DOWN at its last state would leave that state
  // beyond its count.
  const bool acts = step < 0 ? k > 1 : k < b.StateCounts(p);
  if (!acts || !isQuality(b, p)) {
    s_.work.ScratchIndex = 0;
    return false;
  }
  // A refusal here keeps the chosen position, unlike a move past either end, which clears it.
  if (!allowed()) return false;
  if (!design::MoveMenuState(s_, p, k, step)) {
    s_.work.ScratchIndex = 0;
    return false;
  }
  // The condition travels with its state: UP at 3 swaps rows 3 and 2.
  std::swap(b.ConditionMatrix(k, p), b.ConditionMatrix(k + step, p));
  services::markStructureChanged(s_);
  s_.work.ScratchIndex = 0;
  return true;
}

}  // namespace selection
