#pragma once
// The per-record marks that belong to their record and follow it when records change rows:
// the selection flags, the exclusion marks, the saved exclusions and the record's place in the
// base file (kept from the first move on: see beginRenumbering).

#include "model/base.h"

namespace model {

template <class F>
void forEachRecordMark(Base& b, F&& f) {
  f(b.SelectionFlags.items());
  f(b.ExclusionStatus.items());
  f(b.ExcludedMarks.items());
  f(b.SavedExclusions.items());
  f(b.fileNumbering.fileRecord);
}

}  // namespace model
