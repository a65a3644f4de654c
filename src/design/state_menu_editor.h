#pragma once
// The menu of states of one parameter as the questionnaire editor changes it: states moved,
// inserted and deleted with the records that hold them, a column of texts pasted from the
// clipboard, the proposed state stepped through. Only a quality parameter's records hold
// state numbers; the other kinds keep their values. The state count always follows the last
// filled row, and MenuRowCount is raised to the last filled row, so the base file keeps
// every state.

#include <string>

namespace model {
class Session;
}
namespace services {
class TextClipboard;
}

namespace design {

inline constexpr const char* kNoDefaultStateText = "не задано";

// Exchanges state k and k + step (step -1 or +1), both within 1..MenuRowCount.
bool MoveMenuState(model::Session& s, int p, int k, int step);
// Inserts an empty state at row k (1..MenuRowCount); the states from k on move down a row
// with their records. Refused when the states already fill MenuRowCapacity.
bool InsertMenuState(model::Session& s, int p, int k);
// Deletes state k (1..MenuRowCount): its records are emptied and the later states move up.
// A row beyond MenuRowCount touches nothing.
bool DeleteMenuState(model::Session& s, int p, int k);
// Asks, then writes the clipboard's lines into the short texts of rows 1..n. More lines than
// MenuRowCapacity: "Увеличте количество строк" and nothing written.
bool PasteStateColumn(model::Session& s, const services::TextClipboard& clipboard, int p);
// Writes text into state k of p (short texts, or the full texts with fullNames), then
// follows it with the state count and MenuRowCount.
void WriteStateText(model::Session& s, int p, int k, bool fullNames, const std::string& text);
// The next proposed state: 0, 1, ..., StateCounts(p), 0.
void CycleDefaultState(model::Session& s, int p);
// "не задано", or the text of the proposed state.
std::string DefaultStateCaption(const model::Session& s, int p);

}  // namespace design
