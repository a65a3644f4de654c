/*
 * These tests check the gate in front of the settings: first the bare password check on stored
 * hashes, then the dialog that asks for the password. The second test plays its answers from a
 * queue in the recording dialogs and counts every dialog shown, the question as well as the
 * message after it.
 */
#include <gtest/gtest.h>

#include "model/password_hash.h"
#include "model/session.h"
#include "services/settings_gate.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RecordingDialogs;

TEST(SettingsGate, OpensFreelyWithoutAPasswordAndOnlyToTheRightOneWithIt) {
  const std::string stored = model::PasswordHashText("ключ");
  const std::string unlock = model::PasswordHashText("второй");
  // An empty settings hash opens to whatever is typed. With an unlock hash set, either password
  // opens, and case matters.
  struct Case {
    std::string settings, unlock, typed;
    bool opens;
  } cases[] = {
      {"", "", "", true},
      {"", "", "что угодно", true},
      {stored, "", "ключ", true},
      {stored, "", "Ключ", false},
      {stored, "", "", false},
      {stored, unlock, "второй", true},
      {stored, unlock, "ключ", true},
      {stored, unlock, "третий", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(services::settingsPasswordAccepts(c.settings, c.unlock, c.typed), c.opens) << c.typed;
}

TEST(SettingsGate, AsksOnlyWhenAPasswordIsSetAndTellsAWrongOne) {
  testing_support::TempDir dir;
  RecordingDialogs dialogs;
  model::Session s(model::Paths(dir.path().string()), &dialogs);

  EXPECT_TRUE(services::RequireSettingsRights(s));
  EXPECT_TRUE(dialogs.shown.empty());

  s.header.SettingsPassword = model::PasswordHashText("ключ");
  // The three answers are used in order. A cancel shows the question alone (1 in all), a wrong
  // password the question and a message (3), the right one just the question (4), so index 2 is
  // the message.
  dialogs.inputs = {std::nullopt, std::string("не тот"), std::string("ключ")};
  EXPECT_FALSE(services::RequireSettingsRights(s));  // cancelled: nothing said
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(services::RequireSettingsRights(s));  // wrong: told
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[2].text, "Неверный пароль");
  EXPECT_TRUE(services::RequireSettingsRights(s));
  EXPECT_EQ(dialogs.shown.size(), 4u);
}

}  // namespace
