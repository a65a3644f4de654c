#pragma once
// The controls of the settings window's sections and strip, one row each: the setting it
// edits, where that setting is kept, and what follows a change. Settings of this computer
// are written to their files at once; settings of the base change in memory and reach the
// base file with its next full save (the save-changes dialog offers it when the window
// closes). The window shows what these functions say and passes every change through them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/base_password.h"

namespace model {
class Session;
}

namespace settings {

enum class ControlKind { Check, Text, List };
// Where the setting lasts.
enum class Kept {
  ProgramSettings,  // this computer's "kveron.ust", written at once
  ProgramIni,       // this computer's "vortela.ini", written at once
  MainWindowFile,   // the main window's settings file, written at once
  ThisWindowFile,   // the settings window's own settings file
  Base,             // the base file, at its next full save
  IndexFile,        // the existence of the base's alphabetical index
};

struct ControlRow {
  const char* name;
  // The section whose panel holds the control; -1 for the strip.
  int section;
  ControlKind kind;
  Kept kept;
};

std::span<const ControlRow> settingsControlRows();
const ControlRow* settingsControlRow(std::string_view name);

// What a change asks of the windows besides the stored value.
// The changed control's own box needs nothing; the others:
inline constexpr unsigned NoEffect = 0;
// The controls show their settings again (another setting followed, or the change was
// refused and the box is to show the setting as it stands).
inline constexpr unsigned Refill = 1u << 0;
inline constexpr unsigned MainCaption = 1u << 1;  // the main window's caption
inline constexpr unsigned CardIcons = 1u << 2;    // the card's settings icons
inline constexpr unsigned TableIcons = 1u << 3;   // the main window's table entries
inline constexpr unsigned JsonIcon = 1u << 4;     // the card's JSON export icon and its frame
inline constexpr unsigned Relayout = 1u << 5;     // this window laid out again, its file written
inline constexpr unsigned DayCounter = 1u << 6;   // the day-counter label and list show or hide

// What the controls show.
int checkValue(const model::Session& s, std::string_view name);
// A password box always shows nothing.
std::string textValue(const model::Session& s, std::string_view name);
int listIndex(const model::Session& s, std::string_view name);
std::vector<std::string> listItems(const model::Session& s, std::string_view name);

// The user changed a control: its setting takes the value and is kept where its row says.
unsigned setCheck(model::Session& s, std::string_view name, int value);
unsigned setText(model::Session& s, std::string_view name, std::string_view text);
unsigned setList(model::Session& s, std::string_view name, int index);
// A double-click in a path box puts the open base's path (or folder) in it.
unsigned pathBoxDoubleClick(model::Session& s, std::string_view name);

// ---- the number boxes ----
// The number the text begins with (0 when none), rounded half to even; nothing when it lies
// outside [low, high], which leaves the setting as it is.
std::optional<std::int32_t> boxNumber(std::string_view text, std::int32_t low, std::int32_t high);

// ---- the base password ----
inline constexpr const char* kBasePasswordTooLong = kBasePasswordTooLongText;
inline constexpr const char* kBasePasswordDigits = kBasePasswordDigitsText;
// The box's text as the base password: fewer than 2 characters remove it; otherwise its
// leading digits without leading zeros are the password (1 to 7 of them). Returns the
// refusal, or an empty text when the password was set or removed.
std::string setBasePasswordFromBox(model::Session& s, std::string_view text);

// ---- the users of the protection section ----
// The users' list: "k. state k" for each state of the users' parameter, and which of them
// have a password.
struct UserList {
  bool shown = false;
  std::vector<std::string> items;
  std::vector<bool> selected;
};
UserList userList(const model::Session& s);
// The users' parameter chosen in VIIII: a parameter that is no quality parameter is told
// and the choice goes back. Returns whether it was taken.
bool chooseUsersParameter(model::Session& s, int index);
// A click on user item index of VIIII_2: told, and that user's password removed.
void removeUserPassword(model::Session& s, int index);
// CCom: every user's password removed.
void removeAllUserPasswords(model::Session& s);

// ---- clearing every record of the base ----
inline constexpr const char* kDataClearedText = "Данные очищены - Перезагрузите систему";
// Asks first; refused in the read-only rights mode; a backup copy of the base, its journal
// and its allocator is written before anything is emptied (without one nothing is cleared);
// then every value is emptied and the base saved in full, which empties the journal and the
// allocator under their lock. The program then ends. Returns whether the records were cleared.
bool ClearAllData(model::Session& s);

// The fill procedure's steps on the settings that the controls cannot show as they stand:
// a view-lock parameter beyond the parameters becomes -1.
void prepareFill(model::Session& s);

// The file writers' failure as the user reads it.
std::string fileWriteFailure(const std::string& path);

}  // namespace settings
