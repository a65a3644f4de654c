#pragma once
// The experiment set: the records of the current selection that hold a value of the
// criterion and of every factor, with their count, the split of a quality criterion's
// states and the number of experiments that hold a value of each parameter.

#include <optional>

#include "model/cell.h"

namespace model {
class Session;
}

namespace rfa {

// The value of a cell that is not a number, as experimentValue reads it.
std::optional<double> experimentTextValue(const model::Cell& cell);

// A cell as the fit reads it: a number (a quality state's number, a date's day number), or a
// text that reads as a number with a point or a comma; nullopt for an empty cell, an empty
// text and any other text, which cannot take part in a fit. Inline: the fit reads every
// experiment's cells with it.
inline std::optional<double> experimentValue(const model::Cell& cell) {
  if (cell.isNumber()) return cell.asNumber();
  return experimentTextValue(cell);
}

// CollectExperiments: ExperimentList (elements 1..n in the order of SelectionList),
// ExperimentCount, ExperimentFlags, ExperimentValueCounts, the state counts of a quality
// criterion and the captions of Label6 ("n = 25") and Label7. It counts over the selection
// as it stands; it does not evaluate it.
void CollectExperiments(model::Session& s);

}  // namespace rfa
