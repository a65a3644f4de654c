#pragma once
// Saving the base after its structure was changed in memory (its questionnaire, the order of
// its records or parameters). Such a change carries no journal lines, so the save reads in what
// the other workstations journaled, writes everything and empties the journal under its lock;
// the other workstations then find the journal emptied and read the base again.

namespace model {
class Session;
}

namespace services {

inline constexpr const char* kSavedText = "СОХРАНЕНО УСПЕШНО !";
// Where the program has no save-changes window, the offer in its place on closing a window or
// the program while the base holds such changes; its answers are those of that window.
inline constexpr const char* kSaveChangesOffer =
    "Сохранить изменения?\n\n"
    "Да - сохранить базу (ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ)\n"
    "Нет - ОТМЕНИТЬ ИЗМЕНЕНИЯ\n"
    "Отмена - продолжить без сохранения";

// Marks the base as changed in a way that no journal line carries (the table editor's save
// then saves in full, and closing the editors offers the full save).
void markStructureChanged(model::Session& s);
// True while the base holds such a change (every command that moves records or parameters
// marks it too).
bool structureChanged(const model::Session& s);

// The full save: "СОХРАНЕНО УСПЕШНО !" when it succeeded, the write failure otherwise (or,
// when another workstation saved in full first, the base is read again as the user was told).
bool SaveStructureChanges(model::Session& s);

enum class SaveChangesChoice { Saved, Discarded, Kept, Failed };

// In place of the save-changes window where the program shows none, the offer on closing the
// table editor, the questionnaire editor or the program (exiting), while structureChanged:
// Yes saves the base in full; No discards the changes: the base is read again from its file
// and journal, or, when the program ends, simply not saved; Cancel keeps them unsaved in
// memory. Nothing is asked when nothing is unsaved (Kept).
SaveChangesChoice OfferSaveChanges(model::Session& s, bool exiting);

}  // namespace services
