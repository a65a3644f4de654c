/*
 * Swaps, inserts, clears, copies and pastes whole parameters, and moves or deletes single menu
 * states, in every array of the base that is indexed by them. Swapping is the basic step: an
 * insertion carries an empty parameter down from the reserve by neighbouring swaps, then corrects
 * the card pages and the settings that name parameters by number. Swaps and clears also update the
 * file numbering, so that each parameter keeps or loses its link to the saved data. Copy and paste
 * meet in a buffer and a set of part switches held in the session's service state.
 */
#include "services/structure_editing.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "model/allocation.h"
#include "model/base_arrays.h"
#include "model/file_numbering.h"
#include "model/session.h"
#include "services/card_pages.h"

namespace services {

namespace {

template <class T>
void swapEntries(model::Vec<T>& a, int i, int j) {
  // Arrays may have different bounds, so one that lacks either index is left as it is; the swap
  // helpers below follow the same rule.
  if (a.inBounds(i) && a.inBounds(j)) std::swap(a(i), a(j));
}

// Rows of a (parameter, menu row) table.
template <class Table>
void swapRows(Table& a, int i, int j) {
  if (a.inBounds(i, 0) && a.inBounds(j, 0)) a.swapFirst(i, j);
}

// Columns of a (menu row, parameter) table.
template <class Table>
void swapCols(Table& a, int i, int j) {
  if (a.inBounds(0, i) && a.inBounds(0, j)) a.swapSecond(i, j);
}

// Everything of two first indices of a cube.
template <class T>
void swapCubeFirst(model::RaggedCube<T>& a, int i, int j) {
  if (a.inBounds(i, 0, 0) && a.inBounds(j, 0, 0)) a.swapFirst(i, j);
}

// The entries of a last index of a cube.
template <class T>
void swapCubeLast(model::Cube<T>& a, int i, int j) {
  if (!a.inBounds(0, 0, i) || !a.inBounds(0, 0, j)) return;
  for (int f = 0; f <= a.upper1(); ++f)
    for (int d = 0; d <= a.upper2(); ++d) std::swap(a(f, d, i), a(f, d, j));
}

void clearRow(model::RaggedMat<model::Cell>& a, int p) {
  if (a.inBounds(p, 0)) a.clearOwner(p);
}

// Every card-page entry (and every position of the current page) naming a parameter
// moves to the parameter's new number.
template <class Renumber>
void renumberPageEntries(model::Base& base, Renumber renumber) {
  // 0 marks an unused position, never parameter 0.
  for (auto& entry : base.PageColumns.items())
    if (entry != 0) entry = static_cast<std::int16_t>(renumber(entry));
  for (auto& entry : base.PagePositionColumns.items()) {
    // These entries are cells and may be empty or hold text. Only whole numbers follow a
    // parameter: 5 becomes its new number, while 5.5 stays as it is.
    if (!entry.isNumber()) continue;
    const double v = entry.asNumber();
    if (v == 0) continue;
    const int r = renumber(static_cast<int>(v));
    if (v == static_cast<int>(v) && r != static_cast<int>(v)) entry = model::Cell::number(r);
  }
}

// Everything of two parameters but their card-page entries.
void swapParameterData(model::Session& session, int a, int b) {
  model::Base& base = session.base;
  model::beginRenumbering(base);
  auto& fileParam = base.fileNumbering.fileParam;
  // The file numbers travel with the parameters, so each still finds its own data in the base file
  // after the move.
  if (static_cast<std::size_t>(std::max(a, b)) < fileParam.size()) std::swap(fileParam[a], fileParam[b]);
  // Every per-parameter array of the base; the value-table column moves whole, record 0
  // keeping its own entries, and the marks move only where the base keeps them.
  const bool marksKept = session.header.ParamMarksPresent == 1;
  // The container's type decides which index is the parameter: the first of a Mat or RaggedCube,
  // the last of a Cube, and for a RaggedMat the first or second depending on its owner. A
  // container of a new kind would fall into the last branch and be swapped by its second index.
  model::forEachBaseArray<model::ArrayAxis::Parameter>(base, [&](const auto&, auto& table) {
    using Table = std::remove_reference_t<decltype(table)>;
    if constexpr (std::is_same_v<Table, model::ValueTableStore>) {
      if (a <= table.paramUpper() && b <= table.paramUpper()) {
        table.swapColumns(a, b);
        // The column swap carried record 0 along, so exchanging that one pair again puts it back.
        if (table.recordUpper() >= 0) table(a, 0).swap(table(b, 0));
      }
    } else if constexpr (model::IsVec<Table>::value) {
      swapEntries(table, a, b);
    } else if constexpr (model::IsMat<Table>::value) {
      swapRows(table, a, b);
    } else if constexpr (model::IsCube<Table>::value) {
      swapCubeLast(table, a, b);
    } else if constexpr (model::IsRaggedCube<Table>::value) {
      if (marksKept) swapCubeFirst(table, a, b);
    } else if constexpr (model::IsRaggedMat<Table>::owner == model::Owner::First) {
      swapRows(table, a, b);
    } else {
      swapCols(table, a, b);
    }
  });
}

bool validParam(const model::Base& base, int j) {
  // Numbers above ParamCount pass up to the capacity, because the empty parameters of the reserve
  // are swapped and cleared too.
  return j >= 0 && j <= base.ParamCapacity && base.ParamTypes.inBounds(j);
}

void recountStates(model::Base& base, int p) {
  const auto& names = base.StateNames;
  if (!base.StateCounts.inBounds(p) || !names.inBounds(p, 0)) return;
  int last = 0;
  // The count is the number of the last state with a name, gaps included: names at 1 and 3 with 2
  // empty give 3, and no names give 0.
  for (int k = names.lastHeld(p); k >= 1; --k) {
    if (names(p, k).length() > 0) {
      last = k;
      break;
    }
  }
  base.StateCounts(p) = static_cast<std::int16_t>(last);
}

bool isState(const model::Cell& c, int k) { return c.isNumber() && !c.isEmpty() && c.asNumber() == k; }

}  // namespace

void SwapParameters(model::Session& session, int j1, int j2) {
  model::Base& base = session.base;
  if (j1 == j2 || !validParam(base, j1) || !validParam(base, j2)) return;
  swapParameterData(session, j1, j2);
  // Only the card pages are renumbered here. Settings and forecast functions that name either
  // parameter change through RenumberParameterSettings, which the caller runs with the same
  // mapping.
  renumberPageEntries(base, [j1, j2](int e) { return e == j1 ? j2 : e == j2 ? j1 : e; });
}

bool InsertEmptyParameter(model::Session& session, int q, int type) {
  model::Base& base = session.base;
  // The first swap below reaches one slot beyond the new count, so that slot must exist: with
  // capacity 20, a count of 18 passes and uses slot 20, while 19 is refused.
  if (base.ParamCount + 1 >= base.ParamCapacity) {
    session.dialogs().message(kAddEmptyParametersText, model::Buttons::Ok);
    return false;
  }
  if (q < 1) q = 1;
  base.ParamCount = static_cast<std::int16_t>(base.ParamCount + 1);
  const int last = base.ParamCount;
  // A place beyond the end becomes the end, so no gap can arise between the old parameters and the
  // new one.
  if (q > last) q = last;
  // The empty parameter from the end of the reserve travels down to q; the card pages are
  // renumbered once for the whole move.
  for (int j = last; j >= q; --j) swapParameterData(session, j + 1, j);
  renumberPageEntries(base, [q, last](int e) {
    if (e >= q && e <= last) return e + 1;
    if (e == last + 1) return q;
    return e;
  });
  // Here only numbers of parameters that existed before the insertion move. In the example 3 and 4
  // become 4 and 5, while 5, which was still reserve, stays.
  RenumberParameterSettings(session, [q, last](int e) { return e >= q && e < last ? e + 1 : e; });
  // Must follow the raised ParamCount, since values are cleared only within the count, and precede
  // the type, which clearing resets to 0.
  ClearParameter(session, q);
  base.ParamTypes(q) = static_cast<std::int16_t>(type);
  return true;
}

void RenumberParameterSettings(model::Session& session, const std::function<int(int)>& renumber) {
  model::BaseSettings& bs = session.baseSettings;
  for (std::int16_t* column : {&bs.ResponsibleColumn, &bs.ViewLockColumn, &bs.ArchiveNumberColumn, &bs.DayCounterColumn,
                               &bs.PaymentParam, &bs.PaymentTypeColumn})
    if (*column >= 1) *column = static_cast<std::int16_t>(renumber(*column));
  // The stored forecast functions name their criterion and factors by number.
  model::Cube<model::Cell>& store = session.base.ForecastStore;
  const auto follow = [&renumber](model::Cell& c) {
    if (!c.isNumber()) return;
    const double e = c.asNumber();
    // The upper limit keeps the conversion to int in range; fractions and numbers below 1 are not
    // parameter numbers.
    if (e >= 1 && e == std::floor(e) && e <= 32767) c = model::Cell::number(renumber(static_cast<int>(e)));
  };
  for (int k = 1; k <= store.upper3(); ++k) {
    if (store.upper2() < 2) break;
    follow(store(0, 2, k));
    // Entry (0, 0, k) holds the number of factors of function k and entries (1, 0, k) onward their
    // parameters, so the count itself must not be renumbered.
    const model::Cell& m = store(0, 0, k);
    const int factors = m.isNumber() ? static_cast<int>(std::min(m.asNumber(), 32767.0)) : 0;
    for (int g = 1; g <= factors && g <= store.upper1(); ++g) follow(store(g, 0, k));
  }
}

void RecountParametersKeepingValues(model::Base& b) {
  const int before = b.ParamCount;
  model::RecountParameters(b);
  // Searches down from the old count for a parameter that the recount dropped although a record
  // still has a value in it. If the count falls from 10 to 7 and parameter 9 has values, it is set
  // back to 9, which also keeps 8. A recount that does not lower the count leaves nothing to
  // search.
  for (int p = std::min<int>(before, b.ValueTable.paramUpper()); p > b.ParamCount; --p) {
    const model::CellColumn& column = b.ValueTable.column(p);
    // Record 0 holds no record's value.
    if (column.size() < 2 ||
        std::none_of(column.begin() + 1, column.end(), [](const model::Cell& c) { return c.length() > 0; }))
      continue;
    b.ParamCount = static_cast<std::int16_t>(p);
    b.ParamCountV = model::Cell::number(b.ParamCount);
    return;
  }
}

void ClearParameter(model::Session& session, int j) {
  model::Base& base = session.base;
  if (!validParam(base, j)) return;
  // The parameter is another one now: what the file and the journal hold of the old one no
  // longer reaches it.
  model::beginRenumbering(base);
  // -1 cuts the link to the saved column, so the old parameter's data is not taken for the new
  // one's.
  if (static_cast<std::size_t>(j) < base.fileNumbering.fileParam.size()) base.fileNumbering.fileParam[j] = -1;
  base.ParamLengths(j) = 2;
  base.ParamTypes(j) = 0;
  base.ParamNames(j).clear();
  base.ParamFullNames(j).clear();
  base.StateCounts(j) = 0;
  clearRow(base.StateNames, j);
  clearRow(base.StateFullNames, j);
  // A state value belongs to its state text and goes with it.
  clearRow(base.StateValues, j);
  clearRow(base.StateExtras, j);
  // Values beyond ParamCount are left here; ClearParameterSlot clears them for reserve parameters
  // as well.
  if (j <= base.ParamCount && j <= base.ValueTable.paramUpper())
    for (model::Cell& c : base.ValueTable.column(j)) c.clear();
  if (session.header.ParamMarksPresent == 1 && base.ParamMarks.inBounds(j, 0, 0)) base.ParamMarks.clearFirst(j);
  // Parameter 0 is kept out because 0 in a page entry means an unused position. On each page the
  // first position naming the parameter is taken out and the scan of that page ends.
  for (int page = 0; j >= 1 && page <= base.PageColumns.upper2(); ++page) {
    for (int d = 0; d <= base.PageColumns.upper1(); ++d) {
      if (base.PageColumns(d, page) == j) {
        takeOutPagePosition(base, page, d);
        break;
      }
    }
  }
}

void ClearParameterSlot(model::Session& session, int j) {
  ClearParameter(session, j);
  model::Base& base = session.base;
  if (j >= 1 && j <= base.ValueTable.paramUpper())
    for (model::Cell& c : base.ValueTable.column(j)) c.clear();
}

void CopyParameter(model::Session& session, int j) {
  model::Base& base = session.base;
  model::ParamCopy& buf = session.serviceState.ParamCopyBuffer;
  const auto& parts = session.serviceState.CopyParamParts;
  const std::size_t menuSize = static_cast<std::size_t>(std::max<int>(base.MenuRowCount, 0)) + 1;
  // The lists are emptied before any check, so a refused number or a part switched off leaves no
  // texts or values of an earlier copy. The extra element lets states and records be used as
  // indexes directly, from 1.
  buf.menuTexts.assign(menuSize, {});
  buf.fullMenuTexts.assign(menuSize, {});
  buf.values.assign(static_cast<std::size_t>(std::max(base.RecordCapacity, 0)) + 1, {});
  if (!validParam(base, j)) return;
  if (parts[1] == 1) {
    buf.type = base.ParamTypes(j);
    buf.name = base.ParamNames(j);
    buf.fullName = base.ParamFullNames(j);
    buf.length = base.ParamLengths(j);
    buf.chartMin = base.ChartMinSetting(j);
    buf.chartMax = base.ChartMaxSetting(j);
  }
  if (parts[2] == 1) {
    const model::Base& from = base;
    for (int k = 1; k <= base.MenuRowCount && base.StateNames.inBounds(j, k); ++k) {
      buf.menuTexts[static_cast<std::size_t>(k)] = from.StateNames(j, k);
      buf.fullMenuTexts[static_cast<std::size_t>(k)] = from.StateFullNames(j, k);
    }
  }
  if (parts[3] == 1 && j <= base.ValueTable.paramUpper()) {
    const auto& column = base.ValueTable.column(j);
    for (std::size_t r = 1; r < column.size() && r < buf.values.size(); ++r)
      if (!column[r].isEmpty()) buf.values[r] = column[r];
  }
}

void PasteParameter(model::Session& session, int j) {
  model::Base& base = session.base;
  const model::ParamCopy& buf = session.serviceState.ParamCopyBuffer;
  const auto& parts = session.serviceState.CopyParamParts;
  if (!validParam(base, j)) return;
  // A place beyond the copied list reads as empty, so pasting into a longer menu or more records
  // blanks the rest instead of leaving old entries mixed with new ones.
  auto entry = [](const std::vector<model::Cell>& list, std::size_t i) {
    return i < list.size() ? list[i] : model::Cell{};
  };
  if (parts[1] == 1) {
    base.ParamTypes(j) = buf.type;
    base.ParamNames(j) = buf.name;
    base.ParamFullNames(j) = buf.fullName;
    base.ParamLengths(j) = buf.length;
    base.ChartMinSetting(j) = buf.chartMin;
    base.ChartMaxSetting(j) = buf.chartMax;
  }
  if (parts[2] == 1) {
    for (int k = 1; k <= base.MenuRowCount && base.StateNames.inBounds(j, k); ++k) {
      base.StateNames.set(j, k, entry(buf.menuTexts, static_cast<std::size_t>(k)));
      base.StateFullNames.set(j, k, entry(buf.fullMenuTexts, static_cast<std::size_t>(k)));
    }
    // The last state follows the pasted menu, so every pasted state can be shown.
    recountStates(base, j);
  }
  if (parts[3] == 1 && j <= base.ValueTable.paramUpper()) {
    auto& column = base.ValueTable.column(j);
    // Values land by record number, and record 0 is left alone.
    for (std::size_t r = 1; r < column.size(); ++r) column[r] = entry(buf.values, r);
  }
}

bool MoveQualityState(model::Session& session, int p, int step, int k, bool recodeRecords) {
  model::Base& base = session.base;
  // The two states trade places and those between them stay: k = 2 with step 3 exchanges 2 and 5,
  // leaving 3 and 4.
  const int k2 = k + step;
  if (!validParam(base, p) || k < 1 || k2 < 1 || k > base.StateNames.upper2() || k2 > base.StateNames.upper2())
    return false;
  if (k == k2) return true;
  for (auto* a : {&base.StateNames, &base.StateFullNames, &base.StateValues, &base.StateExtras})
    if (a->inBounds(p, k) && a->inBounds(p, k2)) std::swap((*a)(p, k), (*a)(p, k2));
  if (base.ParamMarks.inBounds(p, 0, k) && base.ParamMarks.inBounds(p, 0, k2))
    for (int m = 0; m <= base.ParamMarks.upper2(); ++m) std::swap(base.ParamMarks(p, m, k), base.ParamMarks(p, m, k2));
  // The proposed state and a user's password follow their state.
  if (base.DefaultStates.inBounds(p)) {
    auto& d = base.DefaultStates(p);
    if (d == k) d = static_cast<std::int16_t>(k2);
    else if (d == k2) d = static_cast<std::int16_t>(k);
  }
  if (p == session.baseSettings.ResponsibleColumn) swapEntries(base.UserPasswords, k, k2);
  // Without recoding, the records keep their numbers and so now show the other state's text.
  if (recodeRecords && p <= base.ValueTable.paramUpper()) {
    auto& column = base.ValueTable.column(p);
    for (std::size_t r = 1; r < column.size(); ++r) {
      // Each value is tested once, so a 3 just turned into 2 is not turned back; two separate
      // passes would merge both states into one.
      if (isState(column[r], k2)) column[r] = model::Cell::number(k);
      else if (isState(column[r], k)) column[r] = model::Cell::number(k2);
    }
  }
  recountStates(base, p);
  return true;
}

bool DeleteQualityState(model::Session& session, int p, int k, bool recodeRecords) {
  model::Base& base = session.base;
  if (!validParam(base, p) || k < 1 || k > base.StateNames.upper2()) return false;
  // The state is emptied in place and later ones keep their numbers, so records holding them stay
  // right. Deleting 2 of 4 named states leaves the count at 4; deleting the fourth lowers it to 3.
  for (auto* a : {&base.StateNames, &base.StateFullNames, &base.StateValues, &base.StateExtras})
    if (a->inBounds(p, k)) (*a)(p, k).clear();
  if (base.ParamMarks.inBounds(p, 0, k))
    for (int m = 0; m <= base.ParamMarks.upper2(); ++m) base.ParamMarks(p, m, k).clear();
  if (base.DefaultStates.inBounds(p) && base.DefaultStates(p) == k) base.DefaultStates(p) = 0;
  if (p == session.baseSettings.ResponsibleColumn && base.UserPasswords.inBounds(k)) base.UserPasswords(k).clear();
  if (recodeRecords && p <= base.ValueTable.paramUpper()) {
    auto& column = base.ValueTable.column(p);
    // Records that held the state become empty; with recoding off they keep a number that no
    // longer has a text.
    for (std::size_t r = 1; r < column.size(); ++r)
      if (isState(column[r], k)) column[r].clear();
  }
  recountStates(base, p);
  return true;
}

}  // namespace services
