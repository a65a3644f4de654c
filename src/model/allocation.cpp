/*
 * Sizes a base's arrays from its counts and reserves, grows them later and recounts how much of
 * them is in use. AllocateAll sets the capacities first, because its helpers read them, and then
 * dimensions everything afresh. The growing functions work the other way round: they extend the
 * arrays with their contents kept and raise the capacity last, so it never promises more than the
 * arrays hold. The memory checks only estimate and throw. Overflow and lack of memory both surface
 * as AllocationError.
 */
#include "model/allocation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

#include <unistd.h>

#include "model/base_arrays.h"
#include "model/storage_state.h"

namespace model {
namespace {

template <class T>
T checkedWidth(double value, const char* what) {
  // Rounds before the range check, so for 16 bits 32767.4 passes as 32767 and 32768 throws. The
  // condition is written negated so that NaN, which fails every comparison, throws too; casting
  // such a value would be undefined.
  const double r = std::nearbyint(value);
  if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
        r <= static_cast<double>(std::numeric_limits<T>::max())))
    throw AllocationError(std::string("overflow: ") + what);
  return static_cast<T>(r);
}

void allocAnalysisArrays(Base& b) {
  for (auto& history : b.AnalysisHistory) history.redim(2);
}

// Every array indexed by record number, so that allocating and growing treat the same ones.
template <class F>
void forEachRecordArray(Base& b, F&& f) {
  forEachBaseArray<ArrayAxis::Record>(b, [&](const auto&, auto& a) { f(a); });
}

// The scale keeps capacity divided by scale below 32000: 31999 gives 1, 32000 gives 2, and 100000
// gives 4, that is 25000 per unit.
double recordScrollScale(int capacity) { return capacity <= 31999 ? 1.0 : std::floor(capacity / 32000.0) + 1; }

void allocRecordArrays(Base& b) {
  const int n = b.RecordCapacity;
  forEachRecordArray(b, [n](auto& a) { a.redim(n); });
  b.RecordScrollScale = recordScrollScale(n);
}

// A per-parameter array sized by the capacities (or by ParamCount), every element empty.
template <class Entry, class Array>
void allocParamArray(const Entry& e, Array& a, const Base& b) {
  // Entries marked byParamCount get no room for the reserve; the others are sized by the capacity.
  const int n = e.byParamCount ? b.ParamCount : b.ParamCapacity;
  const int k = b.MenuRowCapacity;
  if constexpr (std::is_same_v<Array, ValueTableStore>) {
    a.redim(b.ParamCapacity, b.RecordCapacity);
  } else if constexpr (IsVec<Array>::value) {
    a.redim(n);
  } else if constexpr (IsMat<Array>::value) {
    a.redim(n, e.extent1);
  } else if constexpr (IsCube<Array>::value) {
    a.redim(e.extent1, e.extent2, n);  // the parameter is the last index
  } else if constexpr (IsRaggedCube<Array>::value) {
    a.redim(n, e.extent1, k);
  } else if constexpr (IsRaggedMat<Array>::owner == Owner::First) {
    a.redim(n, k);
  } else {
    // GrowMenuRows uses the same sum k + extent1 for these tables, so the two must change
    // together.
    a.redim(k + e.extent1, n);  // by menu row, then parameter
  }
}

void allocParamArrays(Base& b) {
  forEachBaseArray<ArrayAxis::Parameter>(b, [&b](const auto& e, auto& a) { allocParamArray(e, a, b); });
  b.UserPasswords.redim(b.MenuRowCapacity);
  b.ExperimentList.redim(b.ParamCapacity);
  b.ParamLengths(0) = 50;
}

// A table re-dimensioned to at least the given bounds, keeping its elements.
template <class Table>
void growTable(Table& a, int upper1, int upper2) {
  // Taking the larger bound on each axis keeps a table from shrinking on one while it grows on the
  // other: 10 by 5 asked for 8 by 7 becomes 10 by 7.
  if (a.upper1() < upper1 || a.upper2() < upper2)
    a.redimPreserve(std::max(upper1, a.upper1()), std::max(upper2, a.upper2()));
}

}  // namespace

void GrowMenuRows(Base& b, int newCapacity) {
  // Never shrinks: a smaller or equal capacity leaves everything as it is.
  if (newCapacity <= b.MenuRowCapacity) return;
  const auto k = checkedWidth<std::int16_t>(newCapacity, "MenuRowCapacity");
  const int p = b.ParamCapacity;
  try {
    // Every menu holds its own rows: growing them moves and fills nothing.
    forEachBaseArray<ArrayAxis::Parameter>(b, [&](const auto& e, auto& a) {
      using Array = std::remove_reference_t<decltype(a)>;
      if constexpr (IsRaggedCube<Array>::value) {
        if (a.upper1() < p || a.upper2() < e.extent1 || a.upper3() < k)
          a.redimPreserve(std::max(p, a.upper1()), std::max(e.extent1, a.upper2()), std::max<int>(k, a.upper3()));
      } else if constexpr (IsRaggedMat<Array>::value) {
        if constexpr (IsRaggedMat<Array>::owner == Owner::First) growTable(a, p, k);
        else growTable(a, k + e.extent1, p);
      }
    });
    // Sized by menu rows but handled outside the parameter arrays, here as in allocParamArrays.
    if (b.UserPasswords.upper() < k) b.UserPasswords.redimPreserve(k);
  } catch (const std::bad_alloc&) { throw AllocationError("out of memory"); }
  // Set only after every array has grown. If memory runs out midway, the old capacity still holds,
  // and a repeated call passes over the tables that are already large enough.
  b.MenuRowCapacity = k;
}

void AllocMenuPointArrays(Base& b) {
  const int pages = b.PageCount;
  const int p = b.ParamCapacity;
  forEachPageArray(b, [&](auto& a) {
    // Arrays with a second bound are indexed by parameter and page, the others by page alone.
    if constexpr (requires { a.upper2(); }) a.redim(p, pages);
    else a.redim(pages);
  });
  b.PagePositionColumns.redim(p);
  b.ParamValueAlignment.redim(p);
}

// Changes the arrays only; PageCount is left to the caller.
void resizePageArrays(Base& b, int lastPage) {
  const int p = b.ParamCapacity;
  forEachPageArray(b, [&](auto& a) {
    if constexpr (requires { a.upper2(); }) a.redimPreserve(p, lastPage);
    else a.redimPreserve(lastPage);
  });
}

// Swaps the two pages in every page array, so that all parts of a page move together. Page 0 may
// take part; equal or outside numbers do nothing.
void exchangePages(Base& b, int x, int y) {
  if (x == y || x < 0 || y < 0 || x > b.PageNames.upper() || y > b.PageNames.upper()) return;
  forEachPageArray(b, [&](auto& a) {
    if constexpr (requires { a.upper2(); }) {
      // Leaves only this array's turn; the other page arrays are still visited.
      if (x > a.upper2() || y > a.upper2()) return;
      for (int j = 0; j <= a.upper1(); ++j) std::swap(a(j, x), a(j, y));
    } else {
      if (a.inBounds(x) && a.inBounds(y)) std::swap(a(x), a(y));
    }
  });
}

namespace {

// The bytes the arrays of a base take with these capacities, roughly.
double arrayBytes(double records, double params, double rows, double pages) {
  // Computed in doubles, so large counts cannot overflow an integer. For 1000 records, 100
  // parameters, 20 rows and 5 pages it gives 1,287,200 bytes, of which 800,000 are the records'
  // values.
  return 8 * params * records + 64 * records + 8 * 13 * params * rows + 48 * params * pages + 8 * 11 * 21 * params +
         64 * params;
}

}  // namespace

void checkFitsInMemory(const Base& b, double memoryBytes) {
  // Built from count and reserve rather than from the capacities, so the check can run before
  // AllocateAll. The 1 stands for index 0, which the arrays also hold.
  const double records = b.RecordCount + b.RecordReserve.asNumber() + 1;
  const double params = b.ParamCount + b.ParamReserve.asNumber() + 1;
  const double rows = static_cast<double>(b.MenuRowCount) + b.MenuRowReserve + 1;
  const double pages = static_cast<double>(b.PageCount) + 1;
  const double bytes = arrayBytes(records, params, rows, pages);
  if (memoryBytes > 0) {
    if (bytes > memoryBytes) throw AllocationError("the base does not fit in memory");
    return;
  }
  // Without a given limit the physical memory is the limit. sysconf returns -1 when it cannot
  // tell, and then the check lets the base pass.
  const long pageCount = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pageCount > 0 && pageSize > 0 && bytes > static_cast<double>(pageCount) * static_cast<double>(pageSize))
    throw AllocationError("the base does not fit in memory");
}

void checkReservesBudget(const Base& b) {
  constexpr double kLeast = 1024.0 * 1024.0 * 1024.0;
  constexpr double kTimesTheContents = 32;
  // Measures the contents without reserves and allows 32 times that, but at least 1 GiB: contents
  // of 1,287,200 bytes get the full 1 GiB, contents of 100 MiB get 3200 MiB.
  const double contents = arrayBytes(b.RecordCount + 1.0, b.ParamCount + 1.0, b.MenuRowCount + 1.0, b.PageCount + 1.0);
  checkFitsInMemory(b, std::max(kLeast, kTimesTheContents * contents));
}

void AllocateAll(Base& b) {
  // Capacities first; a count plus reserve that does not fit its width fails the allocation.
  const double recordCapacity = static_cast<double>(b.RecordCount) + b.RecordReserve.asNumber();
  const double paramCapacity = static_cast<double>(b.ParamCount) + b.ParamReserve.asNumber();
  const double menuCapacity = static_cast<double>(b.MenuRowCount) + static_cast<double>(b.MenuRowReserve);
  // All three are converted before any is stored, so an overflow leaves the old capacities in
  // place.
  const auto records = checkedWidth<std::int32_t>(recordCapacity, "RecordCapacity");
  const auto params = checkedWidth<std::int16_t>(paramCapacity, "ParamCapacity");
  const auto menuRows = checkedWidth<std::int16_t>(menuCapacity, "MenuRowCapacity");
  // ParamCount is tested by itself because a reserve can hide a negative count: -3 with a reserve
  // of 10 gives a capacity of 7.
  if (records < 0 || params < 0 || menuRows < 0 || b.PageCount < 0 || b.ParamCount < 0)
    throw AllocationError("negative bound");
  b.RecordCapacity = records;
  b.ParamCapacity = params;
  b.MenuRowCapacity = menuRows;

  try {
    allocAnalysisArrays(b);
    allocRecordArrays(b);
    allocParamArrays(b);
    AllocMenuPointArrays(b);
    b.ParamCountV = Cell::number(b.ParamCount);
    b.RecordCountV = Cell::number(b.RecordCount);
    b.ListTableSettings.redim(1, kListTableKinds - 1, b.ParamCapacity);
    b.StatisticsSwitches.redim(10);
  } catch (const std::bad_alloc&) { throw AllocationError("out of memory"); }
  // Comes after the table is dimensioned, since the defaults are fitted to its bounds.
  SetDefaultListTables(b);
}

namespace {
// Gives the highest named index, not the number of names: names at 1, 2 and 5 give 5, so gaps stay
// inside the count. Without names it gives 0.
int highestNamedParameter(const Base& b) {
  for (int p = b.ParamNames.upper(); p >= 1; --p)
    if (b.ParamNames(p).length() > 0) return p;
  return 0;
}
}  // namespace

void recountStateCounts(Base& b) {
  const auto& names = b.StateNames;
  for (int p = 1; p <= b.ParamCount && p <= names.upper1() && p <= b.StateCounts.upper(); ++p) {
    std::int16_t count = 0;
    // Starts from the last row this menu holds, so short menus are not read beyond their end.
    // Names at rows 1 and 3 give a count of 3.
    for (int k = names.lastHeld(p); k >= 1; --k) {
      if (names(p, k).length() > 0) {
        count = static_cast<std::int16_t>(k);
        break;
      }
    }
    b.StateCounts(p) = count;
  }
}

void RecountParameters(Base& b) {
  b.ParamCount = static_cast<std::int16_t>(highestNamedParameter(b));
  b.ParamCountV = Cell::number(b.ParamCount);
}

// A base without any named parameter keeps its count here, where RecountParameters would set it to
// 0.
void RecountParametersIfNamed(Base& b) {
  const int p = highestNamedParameter(b);
  if (p > 0) b.ParamCount = static_cast<std::int16_t>(p);
}

void RecountRecords(Base& b, StorageState& storage) {
  std::int32_t last = 0;
  const int upper = b.ValueTable.recordUpper();
  const bool hasId = b.ValueTable.paramUpper() >= 1;
  // Searches from the end for a record with a name or a value in parameter 1, so blank records
  // before it still count. Record 0, where the what-if values live, is not examined.
  for (int r = upper; r >= 1; --r) {
    if (b.ValueTable(0, r).length() > 0 || (hasId && b.ValueTable(1, r).length() > 0)) {
      last = r;
      break;
    }
  }
  b.RecordCount = last;
  storage.SaveRange[1] = last;
}

void growRecordCapacity(Base& b, std::int32_t needed) {
  if (needed <= b.RecordCapacity) return;
  const double reserve = std::max(100.0, b.RecordReserve.asNumber());
  // Grows by at least 100 records, so that adding them one by one does not copy the arrays each
  // time: capacity 500 with a reserve of 20 becomes 600 when 501 are needed, and 900 when 900 are.
  const double target = std::max<double>(needed, b.RecordCapacity + reserve);
  const auto n = checkedWidth<std::int32_t>(target, "RecordCapacity");
  try {
    b.ValueTable.redimRecordsPreserve(n);
    forEachRecordArray(b, [n](auto& a) { a.redimPreserve(n); });
    // New rows have no record of the file yet.
    auto& fileRecord = b.fileNumbering.fileRecord;
    // The numbering is extended only while it is in use, with index 0 included in its size.
    if (b.fileNumbering.moved && fileRecord.size() < static_cast<std::size_t>(n) + 1)
      fileRecord.resize(static_cast<std::size_t>(n) + 1, 0);
  } catch (const std::bad_alloc&) { throw AllocationError("out of memory"); }
  b.RecordCapacity = n;
  b.RecordScrollScale = recordScrollScale(n);
}

void SetDefaultListTables(Base& b) {
  auto& t = b.ListTableSettings;
  const int upperColumn = t.upper3();
  auto set = [&](int kind, int column, float param, float width) {
    // A small base has fewer columns than the defaults name: with a parameter capacity of 2 the
    // columns end at 2, and the setting for column 3 is dropped.
    if (column > upperColumn) return;
    t(0, kind, column) = param;
    t(1, kind, column) = width;
  };
  for (int k = 0; k < kListTableKinds && k <= t.upper2(); ++k) {
    set(k, 0, b.ParamCount, 0);
    set(k, 1, 1, 1000);
    set(k, 2, 0, 2500);
    set(k, 3, b.RegDateColumn, 1000);
    for (int c = 4; c <= b.ParamCount; ++c) set(k, c, static_cast<float>(c), 500);
  }
}

}  // namespace model
