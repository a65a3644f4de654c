// The one path by which the card stores an edited value: into the record whose values the
// card shows, journal first, under the edit rights; the card then shows what is stored.
// Nothing is written for a slot that no record was allocated for, and a value that could not
// be journalled stays the pending edit.
#include <cmath>

#include "card/card_controller.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/commits.h"
#include "services/value_format.h"

namespace card {

void CardController::redisplayShownValue() {
  const auto& b = s_.base;
  const auto& w = s_.work;
  const int c = w.CurrentColumn;
  if (w.CardPosition < 1 || !b.DisplayBuffer.inBounds(c, w.EditRow)) return;
  const std::string shown = services::formatValueText(s_, b.DisplayBuffer(c, w.EditRow), c);
  const int kind = b.PageKinds.inBounds(w.CurrentCardPage) ? b.PageKinds(w.CurrentCardPage) : 0;
  if (kind == static_cast<int>(PageKind::Card)) {
    view_.setValueText(w.CardPosition, shown);
  } else if (kind == static_cast<int>(PageKind::Charts) && w.EditRow < hosts_.charts->tableColumns()) {
    hosts_.charts->setCell(w.CardPosition, w.EditRow + 1, shown);
    hosts_.charts->showEditedValue(shown);
  }
}

CommitOutcome CardController::storeEdit(bool rightsCheck) {
  auto& b = s_.base;
  auto& w = s_.work;
  const int c = w.CurrentColumn;
  // The edit belongs to the record shown, whatever a caller set as the next record.
  const std::int32_t record = bufferRecord_;

  if (c < 0 || c > b.ParamCount || !b.EditBuffer.inBounds(c) || !b.DisplayBuffer.inBounds(c, w.EditRow)) {
    w.CardEditState = 0;
    return CommitOutcome::Unchanged;
  }
  const model::Cell shown = b.DisplayBuffer(c, w.EditRow);
  if (model::unchanged(b.EditBuffer(c), shown)) {
    w.CardEditState = 0;
    return CommitOutcome::Unchanged;
  }
  // A slot with no record allocated yet (the new record being entered) is never written:
  // another workstation may take that number.
  if (record < 1 || record > b.RecordCount) {
    b.EditBuffer(c) = shown;
    w.CardEditState = 0;
    redisplayShownValue();
    return CommitOutcome::NotAllowed;
  }

  const model::Cell typed = b.EditBuffer(c);
  const model::Cell shownSummary = b.DisplayBuffer(c, 0);
  const model::Cell stored = b.StoreBuffer.inBounds(c) ? b.StoreBuffer(c) : model::Cell();
  const model::Cell cellBefore = b.ValueTable(c, record);
  const std::int16_t rights = w.EditRightsMode;
  const std::string generation = s_.journal.generation;
  const bool written =
      services::CommitCardEdit(s_, {.param = c,
                                    .record = record,
                                    .slot = w.EditRow,
                                    .rights = rightsCheck ? services::Rights::Checked : services::Rights::Unchecked});

  if (!written &&
      (s_.journal.generation != generation || !b.EditBuffer.inBounds(c) || !b.DisplayBuffer.inBounds(c, w.EditRow))) {
    // Another workstation saved the base in full meanwhile: it was read again, and its
    // records may have new numbers, so the value is not carried over to it.
    afterBaseReadAgain();
    return CommitOutcome::Failed;
  }
  if (!written) {
    // Told once by the journal's gate; the typed value stays where it was typed and waits to
    // be committed again, while the buffers keep what the cell holds.
    b.DisplayBuffer(c, w.EditRow) = typed;
    redisplayShownValue();
    b.DisplayBuffer(c, w.EditRow) = shown;
    b.DisplayBuffer(c, 0) = shownSummary;
    if (b.StoreBuffer.inBounds(c)) b.StoreBuffer(c) = stored;
    b.EditBuffer(c) = typed;
    w.CardEditState = 2;
    return CommitOutcome::Failed;
  }
  const bool cellKept = b.ValueTable(c, record).identical(cellBefore);
  if (cellKept && model::unchanged(b.EditBuffer(c), shown) && !model::unchanged(typed, cellBefore)) {
    // Declined or refused: the card shows the value that stays stored.
    b.DisplayBuffer(c, w.EditRow) = shown;
    b.DisplayBuffer(c, 0) = shownSummary;
    redisplayShownValue();
    return rightsCheck && rights == 2 ? CommitOutcome::Refused : CommitOutcome::Declined;
  }
  // An edited ID is found under its new value from now on.
  if (c == b.IdColumn) model::UpdateIdIndex(s_, record);
  hosts_.editor->valueStored(c, cellBefore, record);
  hosts_.events->valueCommitted(c, w.EditRow, record);
  return CommitOutcome::Committed;
}

CommitOutcome CardController::commitEdit(bool rightsCheck) {
  const CommitOutcome outcome = storeEdit(rightsCheck);
  if (outcome != CommitOutcome::Failed && redisplayDeferred_ && s_.work.CardEditState != 2) {
    redisplayDeferred_ = false;
    SCRolli1(s_.work.CurrentRecord);
  }
  return outcome;
}

bool CardController::commitBeforeMove() {
  if (s_.work.CardEditState != 2) return true;
  switch (storeEdit(true)) {
    case CommitOutcome::Refused:
    case CommitOutcome::Failed:
      // The move stops: the card stays on the record it shows.
      s_.work.CurrentRecord = bufferRecord_;
      return false;
    default: return true;
  }
}

void CardController::editSettled() {
  if (!redisplayDeferred_ || s_.work.CardEditState == 2) return;
  redisplayDeferred_ = false;
  SCRolli1(s_.work.CurrentRecord);
}

}  // namespace card
