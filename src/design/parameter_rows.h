#pragma once
// The questionnaire's row commands over whole parameters: moving one up or down, inserting
// empty ones, deleting a range. Each parameter travels with its names, type, states, values
// and every setting kept for it, and the base settings that name a parameter by its number
// follow it. Nothing is journaled: the change reaches the file with the next full save.

namespace model {
class Session;
}

namespace design {

// Exchanges parameters p and p + step (step -1 or +1); false when either is outside
// 1..ParamCapacity.
bool MoveParameterRow(model::Session& s, int p, int step);

// Inserts c empty parameters before parameter p. Refused (false, nothing changed) when c is
// below 1, when p lies outside 1..ParamCapacity - c, or when ParamCount + c would reach
// ParamCapacity: one spare slot always stays.
bool InsertParameterRows(model::Session& s, int p, int c);

// Deletes parameters f..l with their values; the later ones move down and the last slots
// are left empty. Refused unless 1 <= f <= l <= ParamCount.
bool DeleteParameterRows(model::Session& s, int f, int l);

}  // namespace design
