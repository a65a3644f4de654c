#pragma once
// The comparison of two selections made one after the other in the older selection window:
// "1 выборка" keeps, in ComparisonTable, the counts of every state of every quality
// parameter and the size, mean and standard error of every number parameter over the
// current selection; "2 выборка" adds the same over the new selection and tests each row:
// the shares of a state by chi-square, the means by Student's t. Rows are keyed by their
// parameter and state, so a change of parameters or menus between the presses is refused
// instead of comparing rows that no longer match.

#include <string>
#include <string_view>
#include <vector>

#include "services/grid.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace selection {

inline constexpr std::string_view kComparisonKey = "SelectionComparison";
inline constexpr std::string_view kComparisonCaption = "достоверность разности групп";
inline constexpr std::string_view kComparisonChanged = "Параметры или состояния изменились - повторите 1 выборку";

// Columns of ComparisonTable that the comparison writes, and the two that key its rows.
namespace ComparisonColumn {
constexpr int Level = 1, Statistic = 2, DifferenceError = 3;
constexpr int N1 = 4, X1 = 5, M1 = 6, N2 = 7, X2 = 8, M2 = 9;
constexpr int KeyParam = 10, KeyState = 11;
constexpr int Last = 12;
}  // namespace ComparisonColumn

// One row of the comparison: a quality parameter's own row (state 0), one of its states
// (1..StateCounts), or a number parameter (state -1).
struct ComparisonRow {
  int param = 0;
  int state = 0;
  bool operator==(const ComparisonRow&) const = default;
};
inline constexpr int kNumberRow = -1;

// The rows in their order: parameters 1..ParamCount, a quality parameter with its states, a
// number parameter alone, other types none.
std::vector<ComparisonRow> comparisonRows(const model::Base& b);

// "1 выборка": false, after "нажмите кнопку <ВЫБРАТЬ>", while the current conditions were
// not run. The table is made anew with one row per comparison row.
bool keepFirstSelection(model::Session& s);
// "2 выборка": false after the same message, or after kComparisonChanged when the rows of
// the table are not those of the base now (no first selection kept, parameters or states
// changed). Each row's results and second-selection cells are emptied before they are
// written.
bool compareSecondSelection(model::Session& s);

// The comparison window's grid before its cells are written (payments::vibst writes them):
// 10 columns, one row per row of ComparisonTable, the headers, and in column 0 the labels
// of the rows (" p.  name", the states "     -  name"). Columns 6 and 9 take each
// selection's part of the difference's error there, which the bar chart of the two
// selections draws.
void layoutComparisonGrid(const model::Session& s, services::Grid& grid);

}  // namespace selection
