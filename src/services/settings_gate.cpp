/*
 * Decides whether a design window may open, checking a typed password against the base's settings
 * password and then the second code of the program settings. A per-thread session pointer lets
 * code inside an accepted action through without a prompt, and a window can keep the stored
 * password it was accepted for.
 */
#include "services/settings_gate.h"

#include "model/password_hash.h"
#include "model/program_settings.h"
#include "model/session.h"

namespace services {

namespace {

constexpr const char* kPrompt = "Пароль на настройки";
constexpr const char* kWrong = "Неверный пароль";

// The session whose settings password was accepted for the action now running.
thread_local const model::Session* acceptedFor = nullptr;

}  // namespace

SettingsPasswordAccepted::SettingsPasswordAccepted(const model::Session& s) : previous_(acceptedFor) {
  // The previous pointer is restored on destruction, so a nested scope hands back the outer
  // acceptance when it ends.
  acceptedFor = &s;
}

SettingsPasswordAccepted::~SettingsPasswordAccepted() { acceptedFor = previous_; }

bool settingsPasswordAccepts(std::string_view settingsPassword, std::string_view unlockCode, std::string_view typed) {
  if (settingsPassword.empty()) return true;
  if (model::passwordMatches(settingsPassword, typed)) return true;
  return !unlockCode.empty() && model::passwordMatches(unlockCode, typed);
}

bool settingsOpenFreely(const model::Session& s) { return s.header.SettingsPassword.empty(); }

bool RequireSettingsRights(model::Session& s) {
  if (settingsOpenFreely(s) || acceptedFor == &s) return true;
  const auto typed = s.dialogs().password(kPrompt, kPrompt);
  if (!typed) return false;
  if (settingsPasswordAccepts(s.header.SettingsPassword, s.programSettings.SecondSettingsCode, *typed)) return true;
  s.dialogs().message(kWrong, model::Buttons::Ok, kPrompt, model::Icon::Stop);
  return false;
}

bool SettingsRightsKept::require(model::Session& s) {
  if (settingsOpenFreely(s)) return true;
  // Comparing with the stored password, not a flag, makes a changed password ask again; before the
  // first acceptance the optional is empty and equals no string.
  if (accepted_ == s.header.SettingsPassword) return true;
  if (!RequireSettingsRights(s)) return false;
  accepted_ = s.header.SettingsPassword;
  return true;
}

bool SetSecondSettingsCode(model::Session& s, std::string_view code) {
  s.programSettings.SecondSettingsCode = model::PasswordHashText(code);
  try {
    model::SaveProgramIni(s);
  } catch (const std::exception&) { return false; }
  return true;
}

}  // namespace services
