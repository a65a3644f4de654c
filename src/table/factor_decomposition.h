#pragma once
// Decomposing the states of a quality parameter as factors: after the last parameter come a
// heading parameter and, for each state allowed in the current selection, a quality
// parameter "НЕТ"/"ЕСТЬ" that says whether the record is in that state. The decomposition
// panel's list shows the states with their counts in the selection, and its selection is
// the states allowed.

#include <string>
#include <vector>

namespace model {
struct Base;
class Session;
}  // namespace model

namespace table {

inline constexpr const char* kNotQualityColumnText = " Этот столбец не задан как качественный (числовой или дата)";
inline constexpr const char* kNumberItemText = " Этот пункт числовой ";
inline constexpr const char* kMoreEmptyItemsText = "Нужно увеличить колич пустых пунктов анкеты в настройках";

// An entry of the state list: the state it stands for and its text.
struct StateEntry {
  int state = 0;
  std::string text;
  bool allowed = false;  // the state is allowed in the selection
};

// The list of the states of p that have a text, in state order: " " + the text + " " when
// no record of the selection is in the state, else " " + its first ten characters + three
// blanks + the count + " ".
std::vector<StateEntry> decompositionList(const model::Base& base, int p);

// The list's selection becomes the allowed states of p (2 selected, 1 not).
void writeListSelection(model::Base& base, int p, const std::vector<StateEntry>& entries,
                        const std::vector<bool>& selected);

struct Decomposition {
  bool done = false;  // parameters were appended (or the shortage was told)
  int appended = 0;   // the heading included
};

// Appends the heading and one parameter per allowed state of p, with the messages of the
// refusals and of a shortage of empty parameters; the allowed states of p are cleared.
Decomposition decomposeStates(model::Session& s, int p, const std::vector<StateEntry>& entries);

}  // namespace table
