#pragma once
// The reserves of empty parameters, records and state rows that the next load of the base
// allocates beyond the used part, as the questionnaire editor and the reserves window set
// them, and the two saves that put them into the base file. A reserve is taken only when
// the next load can allocate it: a negative one, or one that carries a capacity beyond its
// width or beyond this computer's memory, is refused where it is typed.

#include <optional>
#include <string>
#include <string_view>

namespace model {
class Session;
struct Base;
class Cell;
}  // namespace model

namespace services {

enum class Reserve { Params, Records, MenuRows };

// Why the next load could not allocate this reserve, or nothing when it can.
std::optional<std::string> reserveRefusal(const model::Base& b, Reserve kind, double value);

// A key released in a reserve box: the number at the start of text (0 when none) becomes
// the reserve when it can be allocated; returns whether it did.
bool setReserveFromText(model::Base& b, Reserve kind, std::string_view text);
// The box's text after it loses the focus: the reserve as it stands. Tells the user when the
// text was refused.
std::string reserveShownOnLeaving(model::Session& s, Reserve kind, std::string_view text);
// The reserve as its box shows it.
std::string reserveText(const model::Base& b, Reserve kind);

// "Save and Exit" of the reserves window: the base written in full with the new reserves,
// the journal and the allocator emptied (and created when missing). False when a reserve
// is refused or the save failed (the user is told).
bool SaveReservesInFull(model::Session& s);

// The capacity increase of the questionnaire editor: the typed reserves of parameters and
// state rows are saved with the base and the base is read again, so the capacities become
// the counts plus the typed reserves; then the reserves the next save writes return to 20
// and 100. A structure change made before is saved in full. False, with nothing saved or
// read, when a typed reserve is refused or the save fails.
bool IncreaseCapacity(model::Session& s, std::string_view paramText, std::string_view stateText);

}  // namespace services
