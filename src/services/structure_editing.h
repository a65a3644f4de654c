#pragma once
// Editing the parameter list and the menus of states in memory: inserting, exchanging,
// clearing, copying and pasting whole parameters, moving and deleting states. A parameter
// travels with everything kept for it: its value-table column (moved, never copied cell by
// cell), its description and states, its settings, its selection conditions, its marks,
// its documents-table entries and its entries in the card pages. Nothing here writes the
// journal: a structure change reaches the file with the next full save.

#include <algorithm>
#include <functional>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace services {

inline constexpr const char* kAddEmptyParametersText = "Добавьте пустых параметров в конец анкеты";

// Opens an empty parameter of the given type at position q, moving the parameters from q
// on one number up (their card-page entries follow). Refused with a message when the
// reserve of parameters is used up; returns whether it was inserted.
bool InsertEmptyParameter(model::Session& session, int q, int type);
// Exchanges two parameters with everything that belongs to them.
void SwapParameters(model::Session& session, int j1, int j2);
// The base settings that name a parameter by its number (the responsible user's and the
// view-lock parameter, the archive number, the day counter, the payment and its type), and
// the criterion and factors of every stored forecast function, follow their parameters when
// parameters move: each number e >= 1 becomes renumber(e), 0 when the parameter was deleted.
void RenumberParameterSettings(model::Session& session, const std::function<int(int)>& renumber);
// Empties parameter j: its description, states and values, and takes it out of every
// card page it is shown on; its chart bounds and other settings stay.
void ClearParameter(model::Session& session, int j);
// Empties slot j as ClearParameter does, and its values wherever the slot lies: a spare slot
// beyond the parameters in use that moves into place brings nothing of what it held.
void ClearParameterSlot(model::Session& session, int j);

// The count of parameters for a full save: up to the last named one (RecountParameters),
// but never below a parameter that holds a value in some record, so that a column typed
// into before it was named is saved with its values.
void RecountParametersKeepingValues(model::Base& base);

// Copies parameter j into the copy buffer, and pastes the buffer onto parameter j, by the
// parts chosen in CopyParamParts (1 description, 2 menu texts, 3 values).
void CopyParameter(model::Session& session, int j);
void PasteParameter(model::Session& session, int j);

// Exchanges state k and k + step of parameter p with every per-state entry (texts, full
// texts, values, extras, marks, the proposed state, the users' passwords when p is the
// users' parameter) and recodes every record; false when a state lies outside
// the menu. Without recodeRecords the records keep their values (a parameter whose states
// are texts to pick, not numbers stored in the records).
bool MoveQualityState(model::Session& session, int p, int step, int k, bool recodeRecords = true);
// Empties state k of parameter p with every per-state entry (a proposed state k becomes
// none, a user's password goes with its user) and empties every record's
// value k (unless recodeRecords is false); the states above keep their numbers.
bool DeleteQualityState(model::Session& session, int p, int k, bool recodeRecords = true);

inline void SwapValues(model::Cell& a, model::Cell& b) noexcept { a.swap(b); }

// The questionnaire editor brackets each structure edit with these; nothing is needed.
inline void BeginStructureEdit() {}
inline void EndStructureEdit() {}

// Re-dimensions a three-dimensional table to 0..b1, 0..b2, 0..b3, keeping every element
// whose indices lie inside both the old and the new bounds.
template <class T>
void ResizeArray3D(model::Cube<T>& table, int b1, int b2, int b3) {
  model::Cube<T> resized(b1, b2, b3);
  const int n1 = std::min(b1, table.upper1()), n2 = std::min(b2, table.upper2()), n3 = std::min(b3, table.upper3());
  for (int i = 0; i <= n1; ++i)
    for (int j = 0; j <= n2; ++j)
      for (int k = 0; k <= n3; ++k) resized(i, j, k) = std::move(table(i, j, k));
  table = std::move(resized);
}

}  // namespace services
