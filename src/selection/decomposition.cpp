/*
 * Turns each marked quality parameter into two-state factors written into the free columns after
 * the last parameter. The columns needed are counted before anything is written, with the same
 * marked and present tests that later drive the copying, so the two passes must stay in step.
 * Which states count as present comes from SelectionCounts, so the result depends on the selection
 * counts last filled in.
 */
#include "selection/decomposition.h"

#include "model/cp1251.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "services/settings_gate.h"
#include "services/structure_save.h"

namespace selection {
namespace {

bool marked(const model::Base& b, int p) {
  return b.ParamTypes(p) == model::ParamType::Quality && b.ConditionMatrix.inBounds(MarkColumn, p) &&
         b.ConditionMatrix(MarkColumn, p).isNumber() && b.ConditionMatrix(MarkColumn, p).asNumber() == MarkedValue;
}

// A state needs both a name and a nonzero count among the selected records. SelectionCounts is
// indexed state first and parameter second, the reverse of StateNames.
bool present(const model::Base& b, int p, int k) {
  if (model::cellText(b.StateNames(p, k)).empty()) return false;
  if (!b.SelectionCounts.inBounds(k, p)) return false;
  const model::Cell& c = b.SelectionCounts(k, p);
  return !c.isEmpty() && c.asNumber() != 0;
}

int stateRows(const model::Base& b) { return std::min<int>(b.MenuRowCount, b.StateNames.upper2()); }

}  // namespace

int freeColumns(const model::Base& b) {
  // The smaller of the declared capacity and the value table's real extent applies, so each column
  // counted as free has storage behind it.
  return std::max(0, std::min<int>(b.ParamCapacity, b.ValueTable.paramUpper()) - b.ParamCount);
}

int decompositionColumnsNeeded(const model::Base& b) {
  int needed = 0;
  for (int p = 1; p <= b.ParamCount; ++p) {
    if (!marked(b, p)) continue;
    // One column for the heading, then one per present state: a parameter with three present
    // states needs 4.
    ++needed;
    for (int k = 1; k <= stateRows(b); ++k)
      if (present(b, p, k)) ++needed;
  }
  return needed;
}

std::string shortageText(int needed, int free) {
  return "Не хватает пустых столбцов: нужно " + std::to_string(needed) + ", свободно " + std::to_string(free);
}

int decomposeMarked(model::Session& s, WindowKind kind) {
  model::Base& b = s.base;
  const int needed = decompositionColumnsNeeded(b);
  const int free = freeColumns(b);
  if (needed > free) {
    s.dialogs().message(shortageText(needed, free));
    return -1;
  }
  if (needed > 0 && !services::RequireSettingsRights(s)) return -1;
  // ParamCount grows inside the loop, so the bound is fixed here and the appended columns are not
  // themselves visited.
  const int m = b.ParamCount;
  int appended = 0;
  for (int i = 1; i <= m; ++i) {
    if (!marked(b, i)) continue;
    const int rows = stateRows(b);
    // The heading: a copy of the parameter.
    const int h = ++b.ParamCount;
    const std::string name = model::upperText(model::cellText(b.ParamNames(i)));
    b.ParamNames(h) = model::Cell::text(kind == WindowKind::Main ? "==" + name + "==" : name);
    b.ParamTypes(h) = model::ParamType::Quality;
    for (int k = 1; k <= rows; ++k) b.StateNames(h, k) = b.StateNames(i, k);
    b.StateCounts(h) = b.StateCounts(i);
    const auto& source = b.ValueTable.column(i);
    auto& heading = b.ValueTable.column(h);
    for (std::size_t r = 1; r < source.size() && r < heading.size(); ++r) heading[r] = source[r];
    ++appended;
    for (int k = 1; k <= rows; ++k) {
      if (!present(b, i, k)) continue;
      const int q = ++b.ParamCount;
      b.ParamNames(q) = model::Cell::text(model::lowerText(model::cellText(b.StateNames(i, k))));
      b.ParamTypes(q) = model::ParamType::Quality;
      b.StateNames(q, 1) = model::Cell::text("НЕТ");
      b.StateNames(q, 2) = model::Cell::text("ЕСТЬ");
      b.StateCounts(q) = 2;
      for (int c = 1; c <= b.MenuRowCount && b.ConditionMatrix.inBounds(c, q); ++c)
        b.ConditionMatrix(c, q) = model::Cell::number(1);
      auto& column = b.ValueTable.column(q);
      const auto& values = b.ValueTable.column(i);
      for (int r = 1; r <= b.RecordCount && static_cast<std::size_t>(r) < column.size(); ++r) {
        const std::optional<long> state = stateOf(values[static_cast<std::size_t>(r)]);
        // The numbers follow the order of the state names set above. For k = 3, a cell holding 3
        // gives 2 (ЕСТЬ), while a cell holding 1 or an empty one gives 1 (НЕТ).
        column[static_cast<std::size_t>(r)] = model::Cell::number(state && *state == k ? 2 : 1);
      }
      ++appended;
    }
  }
  b.ParamCountV = model::Cell::number(b.ParamCount);
  if (appended > 0) {
    // Loops over states, such as stateRows, stop at MenuRowCount, so it must reach the second
    // state of the new factors.
    if (b.MenuRowCount < 2) b.MenuRowCount = 2;
    services::markStructureChanged(s);
  }
  if (kind == WindowKind::Main) s.dialogs().message(std::string(kDecompositionDone));
  return appended;
}

}  // namespace selection
