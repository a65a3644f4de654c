#pragma once
// Creating the base's arrays from the counts and reserves, and the recounts that find the
// used part of the base before a full save.

#include <stdexcept>

#include "model/base.h"
#include "model/base_arrays.h"

namespace model {

struct StorageState;

// A capacity that does not fit its width, or memory that cannot be had.
class AllocationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Computes the capacities from the counts and reserves and re-dimensions every array,
// discarding all contents; then fills the list-table defaults. Throws AllocationError.
void AllocateAll(Base& base);

// Throws AllocationError when the arrays that the counts and reserves ask for would not fit
// in this computer's memory (or in memoryBytes, when given): a damaged count read from a file
// is a failed read, not an allocation of gigabytes.
void checkFitsInMemory(const Base& base, double memoryBytes = 0);

// Throws AllocationError when the arrays that the counts and reserves ask for exceed what the
// base's own records, parameters, menu rows and pages fill many times over, with never less
// than 1 GiB for reserves: a header that asks for more is damaged, whatever the computer holds,
// and no reserve is taken that the next load would refuse.
void checkReservesBudget(const Base& base);

// Raises MenuRowCapacity to at least newCapacity, growing every per-menu-row array (the
// state texts, full texts and values, the users' passwords, the marks and extras, the
// selection's conditions and counts) and keeping every element; it never shrinks. Throws
// AllocationError when the capacity does not fit its width or memory cannot be had.
void GrowMenuRows(Base& base, int newCapacity);
// The card-page arrays by PageCount and ParamCapacity.
void AllocMenuPointArrays(Base& base);

// Calls f with every per-page array of the card pages: the per-page lists (Vec, by page)
// and the by-position tables (Mat, by position and page).
template <class F>
void forEachPageArray(Base& b, F&& f) {
  forEachBaseArray<ArrayAxis::Page>(b, [&](const auto&, auto& a) { f(a); });
}
// Every card-page array for pages 0..lastPage, keeping the pages that stay (the by-position
// tables keep positions 0..ParamCapacity).
void resizePageArrays(Base& base, int lastPage);
// Pages a and b exchange everything they hold: name, kind, list, cells, chart and blank
// settings and the layout of their positions. A page outside the arrays changes nothing.
void exchangePages(Base& base, int a, int b);

// ParamCount = the highest parameter with a name (0 when none); ParamCountV follows.
void RecountParameters(Base& base);
// The same, but a base without named parameters keeps its ParamCount; ParamCountV is left.
void RecountParametersIfNamed(Base& base);
// StateCounts(p) = the last menu row of parameter p with a state text (0 when none), for
// every parameter 1..ParamCount.
void recountStateCounts(Base& base);
// RecordCount = the highest record with a name or an ID (0 when none); the last record to
// write (the second element of SaveRange) follows.
void RecountRecords(Base& base, StorageState& storage);

// Raises the capacity of every per-record array to at least `needed` (by the record reserve
// at least), keeping every element. Throws AllocationError when memory cannot be had.
void growRecordCapacity(Base& base, std::int32_t needed);

// The default columns of every list-table kind.
void SetDefaultListTables(Base& base);

}  // namespace model
