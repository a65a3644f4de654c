#pragma once
// The one gate before every window that changes the base's structure, its settings or its
// passwords: the card's settings menu, the questionnaire editor, the reserves window, the
// table editor's design commands and the settings window ask for the settings password
// here when the base has one.

#include <optional>
#include <string>
#include <string_view>

namespace model {
class Session;
}

namespace services {

// True when typed opens the settings: it matches the base's settings password (stored
// form; empty = none, which opens to anything), or this computer's second settings code
// when one is set. Both compared in constant time.
bool settingsPasswordAccepts(std::string_view settingsPassword, std::string_view unlockCode, std::string_view typed);

// True when the base has no settings password: the design windows open freely.
bool settingsOpenFreely(const model::Session& s);

// Asks for the settings password when the base has one; true when the window may open. A
// cancelled prompt refuses without a word, a wrong password is told and refused.
bool RequireSettingsRights(model::Session& s);

// While one lives, the gate lets what the wrapped code opens pass without asking again: the
// settings password was accepted for this very action (the card's settings menu opening a
// window it leads to). One at a time, on the user-interface thread.
class SettingsPasswordAccepted {
 public:
  explicit SettingsPasswordAccepted(const model::Session& s);
  ~SettingsPasswordAccepted();
  SettingsPasswordAccepted(const SettingsPasswordAccepted&) = delete;
  SettingsPasswordAccepted& operator=(const SettingsPasswordAccepted&) = delete;

 private:
  const model::Session* previous_;
};

// The settings password kept for one window's design commands: the first of them asks, the
// later ones pass while the window lives, until the base's settings password is changed.
class SettingsRightsKept {
 public:
  // True when the command may run (RequireSettingsRights at the first one).
  bool require(model::Session& s);

 private:
  // The stored settings password that was accepted.
  std::optional<std::string> accepted_;
};

// Sets this computer's second settings code (empty = none), kept hashed in the program ini
// file. False when the file could not be written; the code then holds for this run only.
bool SetSecondSettingsCode(model::Session& s, std::string_view code);

}  // namespace services
