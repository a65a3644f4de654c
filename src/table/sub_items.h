#pragma once
// The operations of the questionnaire mode on the menu of states of one parameter: delete,
// move up, move down, and insert an empty state at a row. A quality parameter's records are
// renumbered with their states; the states of any other parameter are only texts to pick,
// and its records keep their values. A state travels with everything kept for it (its full
// text, value, marks and extras). Nothing here is journalled.

#include <optional>

namespace model {
struct Base;
class Session;
}  // namespace model

namespace table {

// One more menu row: MenuRowCount and MenuRowCapacity each grow by one, every per-menu-row
// array keeping its contents. Throws model::AllocationError.
void addMenuRow(model::Base& base);

// Each takes the state k of parameter p and returns the row the state grid then goes to, or
// nullopt when the operation does not apply there (nothing changed): delete needs k >= 1,
// up k >= 2, down 1 <= k < MenuRowCount - 1, insert k >= 1; k above MenuRowCount never
// applies. Inserting while the last menu row of p holds a text first adds a menu row, so
// that no state is pushed out of the menu.
std::optional<int> deleteSubItem(model::Session& s, int p, int k);
std::optional<int> moveSubItemUp(model::Session& s, int p, int k);
std::optional<int> moveSubItemDown(model::Session& s, int p, int k);
std::optional<int> insertSubItem(model::Session& s, int p, int k);

}  // namespace table
