/*
 * Turns chosen states of one parameter into parameters of their own, whose cells hold 1 or 2. The
 * choice lives in ConditionMatrix, where 2 marks a state as allowed and 1 as not:
 * decompositionList() reads the marks for the list and writeListSelection() writes them back.
 * decomposeStates() picks its states from the marks, not from the entries it is given, so a new
 * list selection counts only once it has been written.
 */
#include "table/factor_decomposition.h"

#include "model/cp1251.h"
#include "model/session.h"

namespace table {

namespace {

// A mark that is out of bounds, empty or no number counts as not allowed.
bool allowed(const model::Base& b, int s, int p) {
  return b.ConditionMatrix.inBounds(s, p) && b.ConditionMatrix(s, p).isNumber() && !b.ConditionMatrix(s, p).isEmpty() &&
         b.ConditionMatrix(s, p).asNumber() == 2;
}

void setMark(model::Base& b, int s, int p, int mark) {
  if (b.ConditionMatrix.inBounds(s, p)) b.ConditionMatrix(s, p) = model::Cell::number(mark);
}

// Takes the next spare parameter; false (and the shortage said) when there is none.
bool nextParameter(model::Session& s) {
  model::Base& b = s.base;
  if (b.ParamCount >= b.ParamCapacity || b.ParamCount + 1 > b.ValueTable.paramUpper()) {
    s.dialogs().message(kMoreEmptyItemsText);
    return false;
  }
  // On success ParamCount is itself the number of the parameter just taken; the callers read it
  // from there.
  b.ParamCount = static_cast<std::int16_t>(b.ParamCount + 1);
  return true;
}

}  // namespace

std::vector<StateEntry> decompositionList(const model::Base& b, int p) {
  std::vector<StateEntry> out;
  for (int k = 1; k <= b.MenuRowCount && b.StateNames.inBounds(p, k); ++k) {
    const std::string text = model::cellText(b.StateNames(p, k));
    if (text.empty()) continue;
    // The index order differs between the tables: StateNames takes the parameter first,
    // SelectionCounts and ConditionMatrix the state.
    const double count = b.SelectionCounts.inBounds(k, p) ? b.SelectionCounts(k, p).asNumber() : 0;
    StateEntry e;
    e.state = k;
    e.allowed = allowed(b, k, p);
    e.text = count != 0 ? " " + std::string(model::leftChars(text, 10)) + "   " +
                              model::cellText(model::Cell::number(count)) + " "
                        : " " + text + " ";
    out.push_back(std::move(e));
  }
  return out;
}

void writeListSelection(model::Base& b, int p, const std::vector<StateEntry>& entries,
                        const std::vector<bool>& selected) {
  // Entries beyond the end of selected count as not selected. States without a text have no entry,
  // so their marks stay.
  for (std::size_t i = 0; i < entries.size(); ++i)
    setMark(b, entries[i].state, p, i < selected.size() && selected[i] ? 2 : 1);
}

Decomposition decomposeStates(model::Session& s, int p, const std::vector<StateEntry>& entries) {
  model::Base& b = s.base;
  Decomposition out;
  if (p <= 0 || !b.ParamTypes.inBounds(p)) return out;
  if (b.ParamTypes(p) == model::ParamType::Number) {
    s.dialogs().message(kNumberItemText);
    return out;
  }
  b.ParamCountV = model::Cell::number(b.ParamCount);
  // Gathered over all menu rows, so an allowed state without a text is decomposed as well.
  std::vector<int> states;
  for (int k = 1; k <= b.MenuRowCount; ++k)
    if (allowed(b, k, p)) states.push_back(k);
  if (states.empty()) {
    s.dialogs().message(
        " В окне < Выбрать данные для анализа >  "
        " выделите подпункты, которые желаете разложить,"
        " как самостоятельные факторы (новые пункты анкеты)"
        " для рассмотрения их в схеме факторного анализа");
    return out;
  }
  out.done = true;
  if (nextParameter(s)) {
    b.ParamNames(b.ParamCount) = model::Cell::text("=== " + model::cellText(b.ParamNames(p)) + " ===");
    ++out.appended;
  }
  auto& source = b.ValueTable.column(p);
  for (const int k : states) {
    // A shortage ends the loop but keeps the parameters already appended.
    if (!nextParameter(s)) break;
    const int q = b.ParamCount;
    b.ParamNames(q) = b.StateNames(p, k);
    b.ParamTypes(q) = model::ParamType::Quality;
    // The new parameter starts with none of its own states allowed.
    for (int i = 1; i <= b.MenuRowCount; ++i) setMark(b, i, q, 1);
    if (b.StateNames.inBounds(q, 2)) {
      b.StateNames(q, 1) = model::Cell::text("НЕТ");
      b.StateNames(q, 2) = model::Cell::text("ЕСТЬ");
    }
    auto& column = b.ValueTable.column(q);
    for (std::int32_t r = 1; r <= b.RecordCount && static_cast<std::size_t>(r) < column.size(); ++r) {
      const model::Cell& v = source[static_cast<std::size_t>(r)];
      // An empty cell stays empty instead of becoming "НЕТ". For k = 3 the cells 3, 1 and empty
      // give 2, 1 and empty; a cell that holds no number gives 1.
      if (v.isEmpty()) column[static_cast<std::size_t>(r)].clear();
      else column[static_cast<std::size_t>(r)] = model::Cell::number(v.isNumber() && v.asNumber() == k ? 2 : 1);
    }
    ++out.appended;
  }
  b.ParamCountV = model::Cell::number(b.ParamCount);
  // No state of p stays allowed in the selection.
  for (const StateEntry& e : entries) setMark(b, e.state, p, 1);
  // Also clears decomposed states that the entries do not list, such as those without a text.
  for (const int k : states) setMark(b, k, p, 1);
  return out;
}

}  // namespace table
