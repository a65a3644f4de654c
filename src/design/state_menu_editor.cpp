/*
 * Edits the state texts of parameter p, held in StateNames(p, k) with states counted from 1.
 * Inserting and deleting are chains of exchanges between neighbouring states, closed by one
 * services::DeleteQualityState; the recode flag passed along tells whether p is a quality
 * parameter. Insertions, deletions, pastes and written texts then recompute StateCounts(p) from
 * the texts. Bad p or k is refused before anything changes.
 */
#include "design/state_menu_editor.h"

#include <algorithm>
#include <utility>

#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/structure_editing.h"

namespace design {

namespace {

bool isQuality(const model::Base& b, int p) {
  return b.ParamTypes.inBounds(p) && b.ParamTypes(p) == model::ParamType::Quality;
}

bool validParam(const model::Base& b, int p) { return p >= 1 && p <= b.ParamCapacity && b.StateNames.inBounds(p, 0); }

// The last row of p that holds a short text.
int lastFilledRow(const model::Base& b, int p) {
  // Searches from the bottom, so gaps count: texts in rows 1, 2 and 5 give 5, and a menu without
  // texts gives 0.
  for (int k = b.StateNames.lastHeld(p); k >= 1; --k)
    if (b.StateNames(p, k).length() > 0) return k;
  return 0;
}

// MenuRowCount reaches the last filled row of p, so the next save keeps it.
void keepFilledRows(model::Base& b, int p) {
  const int last = std::min<int>(lastFilledRow(b, p), b.MenuRowCapacity);
  // MenuRowCount is shared by the parameters, so it is raised but not lowered: a short menu must
  // not cut a longer one.
  if (last > b.MenuRowCount) b.MenuRowCount = static_cast<std::int16_t>(last);
}

void recount(model::Base& b, int p) { b.StateCounts(p) = static_cast<std::int16_t>(lastFilledRow(b, p)); }

}  // namespace

bool MoveMenuState(model::Session& s, int p, int k, int step) {
  model::Base& b = s.base;
  const int k2 = k + step;
  if (!validParam(b, p) || (step != 1 && step != -1) || k < 1 || k2 < 1 || k > b.MenuRowCount || k2 > b.MenuRowCount)
    return false;
  return services::MoveQualityState(s, p, step, k, isQuality(b, p));
}

bool InsertMenuState(model::Session& s, int p, int k) {
  model::Base& b = s.base;
  if (!validParam(b, p) || k < 1 || k > b.MenuRowCount) return false;
  // The last row must be empty because the exchanges carry it to k, where it is deleted. With
  // capacity 5 and k = 3 they are 4-5, then 3-4: old 3 and 4 land in 4 and 5.
  if (b.StateCounts(p) >= b.MenuRowCapacity || std::as_const(b.StateNames)(p, b.MenuRowCapacity).length() > 0)
    return false;
  const bool recode = isQuality(b, p);
  // The empty last row travels up to k; every state from k on moves a row down with its records.
  for (int j = b.MenuRowCapacity - 1; j >= k; --j) services::MoveQualityState(s, p, +1, j, recode);
  services::DeleteQualityState(s, p, k, recode);
  recount(b, p);
  keepFilledRows(b, p);
  return true;
}

bool DeleteMenuState(model::Session& s, int p, int k) {
  model::Base& b = s.base;
  // A k beyond MenuRowCount would skip the loop and still delete the last row's state.
  if (!validParam(b, p) || k < 1 || k > b.MenuRowCount) return false;
  const bool recode = isQuality(b, p);
  // With MenuRowCount 5 and k = 2, the exchanges 3-2, 4-3 and 5-4 bring the deleted state to row
  // 5, which is then emptied.
  for (int j = k + 1; j <= b.MenuRowCount; ++j) services::MoveQualityState(s, p, -1, j, recode);
  services::DeleteQualityState(s, p, b.MenuRowCount, recode);
  recount(b, p);
  return true;
}

bool PasteStateColumn(model::Session& s, const services::TextClipboard& clipboard, int p) {
  model::Base& b = s.base;
  if (!validParam(b, p)) return false;
  const bool stored =
      services::ReadClipboardColumn(s.dialogs(), clipboard, b.MenuRowCapacity, [&](int k, const std::string& text) {
        if (b.StateNames.inBounds(p, k)) b.StateNames(p, k) = model::Cell::text(text);
      });
  if (!stored) return false;
  recount(b, p);
  keepFilledRows(b, p);
  return true;
}

void WriteStateText(model::Session& s, int p, int k, bool fullNames, const std::string& text) {
  model::Base& b = s.base;
  // The limit is the capacity, so a short text written below the present menu lengthens it.
  if (!validParam(b, p) || k < 1 || k > b.MenuRowCapacity) return;
  model::RaggedMat<model::Cell>& texts = fullNames ? b.StateFullNames : b.StateNames;
  texts(p, k) = model::Cell::text(text);
  recount(b, p);
  keepFilledRows(b, p);
}

void CycleDefaultState(model::Session& s, int p) {
  model::Base& b = s.base;
  if (!b.DefaultStates.inBounds(p) || !b.StateCounts.inBounds(p)) return;
  std::int16_t& d = b.DefaultStates(p);
  // A value at or above the count, such as one left from a longer menu, returns to 0.
  d = d < b.StateCounts(p) ? static_cast<std::int16_t>(d + 1) : std::int16_t{0};
}

std::string DefaultStateCaption(const model::Session& s, int p) {
  const model::Base& b = s.base;
  if (!b.DefaultStates.inBounds(p) || b.DefaultStates(p) < 1) return kNoDefaultStateText;
  const int k = b.DefaultStates(p);
  return b.StateNames.inBounds(p, k) ? std::string(b.StateNames(p, k).textView()) : std::string();
}

}  // namespace design
