// A value the card stores by itself, not through its editor (the lock toggle): the same
// journal-first write as an edit, then the buffers and the page show it.
#include <cmath>

#include "card/card_controller.h"
#include "model/session.h"
#include "services/commits.h"
#include "services/value_format.h"

namespace card {

CommitOutcome CardController::commitValue(int param, const model::Cell& value, bool rightsCheck) {
  auto& b = s_.base;
  auto& w = s_.work;
  const std::int32_t record = bufferRecord_;
  if (param < 0 || param > b.ParamCount || record < 1 || record > b.RecordCount ||
      !b.ValueTable.inBounds(param, record))
    return CommitOutcome::NotAllowed;
  if (model::unchanged(value, b.ValueTable(param, record))) return CommitOutcome::Unchanged;

  const std::int16_t rights = w.EditRightsMode;
  const std::string generation = s_.journal.generation;
  const bool written = services::writeCell(s_, param, record, value, services::ValueForm::ByType,
                                           rightsCheck ? services::Rights::Checked : services::Rights::Unchecked);
  if (!written) {
    if (s_.journal.generation != generation) {
      afterBaseReadAgain();
      return CommitOutcome::Failed;
    }
    if (rightsCheck && rights == 2) return CommitOutcome::Refused;
    if (rightsCheck && rights == 1) return CommitOutcome::Declined;
    return CommitOutcome::Failed;
  }

  const model::Cell stored = b.ValueTable(param, record);
  if (b.StoreBuffer.inBounds(param)) b.StoreBuffer(param) = stored;
  if (b.DisplayBuffer.inBounds(param, 0)) b.DisplayBuffer(param, 0) = stored;
  // An edit of this very parameter that waits for its commit keeps what was typed.
  const bool editing = w.CardEditState == 2 && w.CurrentColumn == param;
  if (!editing && b.EditBuffer.inBounds(param)) b.EditBuffer(param) = stored;
  const int kind = b.PageKinds.inBounds(w.CurrentCardPage) ? b.PageKinds(w.CurrentCardPage) : 0;
  if (kind == static_cast<int>(PageKind::Card) && !editing) {
    const std::string shown = services::formatValueText(s_, stored, param);
    for (int k = 3; k <= s_.serviceState.PagePositionCount && b.PagePositionColumns.inBounds(k); ++k)
      if (std::nearbyint(b.PagePositionColumns(k).asNumber()) == param) view_.setValueText(k, shown);
  }
  hosts_.events->valueCommitted(param, 0, record);
  return CommitOutcome::Committed;
}

}  // namespace card
