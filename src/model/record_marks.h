#pragma once
// The per-record marks that belong to their record and follow it when records change rows:
// the selection flags, the exclusion marks and the saved exclusions.

#include "model/base.h"

namespace model {

template <class F>
void forEachRecordMark(Base& b, F&& f) {
  f(b.SelectionFlags.items());
  f(b.ExclusionStatus.items());
  f(b.ExcludedMarks.items());
  f(b.SavedExclusions.items());
}

}  // namespace model
