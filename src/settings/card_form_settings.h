#pragma once
// The card form section of the settings window: how the card creates, names and finds
// records. Its switches are rows of the settings controls; here are the ones with rules of
// their own: the day-counter parameter, the key mode of the value editor, and the search by
// name with its alphabetical index.

#include <cstdint>
#include <string>
#include <string_view>

namespace model {
class Session;
}

namespace settings {

inline constexpr const char* kBuildingIndexText =
    "СОЗДАЮ  МАССИВ  АВТОПОИСКА - дождитесь окончания операции создания массива";
inline constexpr const char* kDeletingIndexText = "УДАЛЯЮ  МАССИВ  АВТОПОИСКА";

// The user chose list index k in Compunkt: the day-counter parameter (0 = none); a chosen
// parameter becomes a number parameter. Only a user's click calls this: the selection the
// window's load makes changes no type.
void chooseDayCounter(model::Session& s, int k);
// The name Lp(3) shows for the day-counter parameter.
std::string dayCounterName(const model::Session& s);

// The two labels of the key modes: back and text colour (&HBBGGRR) of label 0 and 1.
struct KeyModeColours {
  std::uint32_t back[2];
  std::uint32_t fore[2];
};
KeyModeColours LRED77(const model::Session& s);
// LRedakt(index) clicked.
void chooseEditorKeyMode(model::Session& s, int index);

// The name a record is indexed under: capitals, without surrounding blanks.
std::string normalisedName(std::string_view name);

// AVTO_FIOO: the names rewritten in their normalised form through the write gate, as one
// attempt, then the index of the names that begin with a capital from "А" to "Я" (two
// characters at least) sorted by their Windows-1251 codes (equal names keep the order of
// their records), and its file written. In the read-only rights mode, or when the rewrite
// is refused or fails, nothing is built. False when nothing was built or the file could not
// be written (told).
bool buildNameIndex(model::Session& s);

// ChAV_FIO: checked builds the index, cleared deletes its file (the index in memory stays);
// the search by name follows the box either way.
void switchNameSearch(model::Session& s, int value);

}  // namespace settings
