/*
 * Keeps a list of selected and excluded records and writes each switch straight to
 * ExclusionStatus, which the evaluation reads. The list is a snapshot: later changes update a
 * row's excluded flag, but rows are added or dropped only by fill after a reset.
 */
#include "selection/exclusion.h"

#include "model/cell.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "services/new_bases.h"

namespace selection {

bool ExclusionList::fill() {
  if (filled_) return false;
  const model::Base& b = s_.base;
  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(std::max(0, b.SelectionList(0))));
  const char sep = s_.formats.decimalSeparator;
  for (int r = 1; r <= b.RecordCount; ++r) {
    // ApplySelection gives an excluded record flag 1 as well, so its ExcludedMarks entry tells it
    // from a record that failed a condition.
    if (b.SelectionFlags(r) != 0 && b.ExcludedMarks(r) != 1) continue;
    rows_.push_back({r, model::cellText(b.ValueTable(0, r), sep), b.ExclusionStatus(r) == ExcludedStatus});
  }
  filled_ = true;
  return true;
}

bool ExclusionList::toggle(int row) {
  if (row < 1 || row > static_cast<int>(rows_.size())) {
    s_.dialogs().message(std::string(kNotInSelection));
    return false;
  }
  ExclusionRow& listed = rows_[static_cast<std::size_t>(row - 1)];
  std::int32_t& status = s_.base.ExclusionStatus(listed.record);
  status = status != 0 ? 0 : ExcludedStatus;
  listed.excluded = status == ExcludedStatus;
  // This also empties SelectionCounts and SelectionSums, which stay empty until
  // CountSelectionStates runs.
  ApplySelection(s_);
  return true;
}

void ExclusionList::clearAll() {
  model::Base& b = s_.base;
  for (int r = 1; r <= b.RecordCount; ++r)
    if (b.ExclusionStatus(r) == ExcludedStatus) b.ExclusionStatus(r) = 0;
  for (ExclusionRow& row : rows_) row.excluded = false;
}

bool ExclusionList::save() {
  // The marks must be brought up to date before the dialog, since it may write the base.
  markSavedExclusions(s_);
  return services::SaveAsDialog(s_).baseSaved;
}

void markSavedExclusions(model::Session& s) {
  model::Base& b = s.base;
  int marked = 0;
  for (int r = 1; r <= b.RecordCount; ++r) {
    if (b.ExclusionStatus(r) == ExcludedStatus) {
      b.SavedExclusions(r) = model::Cell::number(1);
      ++marked;
    } else {
      b.SavedExclusions(r) = model::Cell{};
    }
  }
  b.SavedExclusions(0) = model::Cell::number(marked);
}

}  // namespace selection
