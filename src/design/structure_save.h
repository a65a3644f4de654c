#pragma once
// Saving the base after its questionnaire was changed in memory. Such a change carries no
// journal lines, and the lines already journaled name parameters and states by their old
// numbers, so the save reads in what the other workstations journaled, writes everything and
// empties the journal under its lock; the other workstations then find the journal emptied
// and read the base again.

namespace model {
class Session;
}

namespace design {

inline constexpr const char* kSavedText = "СОХРАНЕНО УСПЕШНО !";
inline constexpr const char* kSaveChangesQuestion = "Сохранить изменения?";

// Marks the base as changed in a way that no journal line carries (the table editor's save
// and the closing of the questionnaire editor then save in full).
void markStructureChanged(model::Session& s);
bool structureChanged(const model::Session& s);

// The full save: "СОХРАНЕНО УСПЕШНО !" when it succeeded, the write failure otherwise (or,
// when another workstation saved in full first, the base is read again as the user was told).
bool SaveStructureChanges(model::Session& s);

// The question on closing a window that changed the structure: Yes saves in full, No keeps
// the changes in memory for a later save.
bool OfferStructureSave(model::Session& s);

}  // namespace design
