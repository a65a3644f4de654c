#pragma once
// The current selection: the conditions set on parameters (ConditionMatrix, ConditionTexts)
// evaluated over every record into SelectionList, SelectionFlags and ExcludedMarks, and the
// counts of values and states (SelectionCounts) and payment sums (SelectionSums) over the
// selected records. Every analysis, report and chart works on the result. Nothing here shows
// a message or touches a window.

#include <cstdint>
#include <optional>

#include "model/cell.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace selection {

// Columns of ConditionMatrix (column, parameter).
constexpr int MarkColumn = 0;         // MarkedValue = shown as a selected parameter; no condition
constexpr int LowBoundColumn = 1;     // number and date parameters: the low bound
constexpr int HighBoundColumn = 2;    // the high bound
constexpr int StrictLowColumn = 9;    // non-empty: the low bound is strict
constexpr int StrictHighColumn = 10;  // non-empty: the high bound is strict
// Quality parameters: column s non-empty = state s is allowed.

// Values the selection windows write into the matrix.
constexpr int MarkedValue = 5;
constexpr int StateAllowedValue = 2;
constexpr int StrictValue = 1;

// ExclusionStatus of a record excluded from every calculation.
constexpr std::int32_t ExcludedStatus = 5;

// Whether parameter p has a condition of ConditionMatrix: a quality or dynamic parameter
// when one of its state columns 1..MenuRowCount is non-empty, a number or date parameter
// when one of its bounds is set (the strictness marks only qualify the bounds).
bool hasMatrixCondition(const model::Base& b, int p);

// The state a quality cell stands for: its value as a whole number (halves to even), also
// when held as a numeric text; nullopt for an empty cell or a text that is no number.
std::optional<long> stateOf(const model::Cell& c);

// Evaluates the conditions over records 1..RecordCount: writes SelectionList (ascending),
// SelectionFlags (0 = selected), ExcludedMarks (1 = passed every condition but excluded),
// ConditionPresent, and re-creates SelectionCounts and SelectionSums empty.
void ApplySelection(model::Session& s);

// Fills SelectionCounts and, while ShowPayments is on, SelectionSums from SelectionList.
// Runs after ApplySelection, which empties them.
void CountSelectionStates(model::Session& s);

// ApplySelection, then CountSelectionStates.
void RunSelection(model::Session& s);

// What the selection windows' ВЫБРАТЬ does besides repainting: marks the selection as run,
// resets the analysed parameter and runs the selection.
void runSelectionCommand(model::Session& s);

}  // namespace selection
