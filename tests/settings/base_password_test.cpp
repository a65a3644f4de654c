// The base's password: the digits that count, the prompt during the opening (its changes, its
// matches, its end) and the settings box that sets it.

#include <gtest/gtest.h>

#include "model/locale_formats.h"
#include "model/password_hash.h"
#include "settings_fixture.h"

namespace {

using namespace settings_test;
using settings::PromptStep;

// Takes the base's password from plain text to the opening of a base: first the helpers for digits
// and seconds, then whole openings through a Workstation with scripted typing, then the settings
// box checked against a PasswordPrompt. The opening tests store a hash of the digits in the base
// file, feed the box's successive texts, and read back the recorded steps and events, the quit
// request and the file's bytes. The box and the prompt must agree on which digits count, so the
// last test types each password it sets into a prompt.
TEST(PasswordDigits, TheLeadingDigitsCountWithoutTheirLeadingZeros) {
  struct Case {
    const char* typed;
    const char* digits;
  };
  // The digits are read from the first character on and stop at the first other one: "12.5" gives
  // 12, while a letter or a blank in front gives an empty text. A text of zeros alone keeps one
  // zero, so "00" gives "0" and stays distinct from a text without digits.
  for (const Case& c : {Case{"12", "12"}, Case{"0012", "12"}, Case{"12abc", "12"}, Case{"00", "0"}, Case{"0", "0"},
                        Case{"007", "7"}, Case{"abc", ""}, Case{"a12", ""}, Case{" 12", ""}, Case{"", ""},
                        Case{"1234567", "1234567"}, Case{"12.5", "12"}}) {
    EXPECT_EQ(settings::passwordDigits(c.typed), c.digits) << c.typed;
  }
}

TEST(PasswordDigits, TheSecondsLeftShowOneDecimalWithTheLocalesSeparator) {
  model::LocaleFormats f;
  f.decimalSeparator = ',';
  EXPECT_EQ(settings::secondsLeftText(f, 6.94), "6,9");
  EXPECT_EQ(settings::secondsLeftText(f, 7), "7,0");
  f.decimalSeparator = '.';
  // A time already past shows as zero, never with a minus sign: -0.2 gives "0.0". A remaining 0.05
  // still shows as "0.1".
  EXPECT_EQ(settings::secondsLeftText(f, 0.05), "0.1");
  EXPECT_EQ(settings::secondsLeftText(f, -0.2), "0.0");
}

// What each typing does at the opening of a base whose password is 12.
TEST_F(SettingsTest, ThePromptOpensTheBaseOnTheNumberTypedWithinSevenChanges) {
  struct Case {
    const char* name;
    std::vector<std::string> typing;
    bool opens;
    std::size_t changes;
  };
  // Each string is the whole text of the box after one change, not a key. Typing stops at
  // acceptance, so "digits then letters" counts 2 changes: "12" opens the base and "12a" is never
  // fed.
  const std::vector<Case> cases{
      {"typed", {"1", "12"}, true, 2},
      {"leading zeros", {"0", "00", "001", "0012"}, true, 4},
      {"digits then letters", {"1", "12", "12a"}, true, 2},
      {"a letter first", {"a", "a1", "a12"}, false, 3},
      {"a wrong number", {"1", "13"}, false, 2},
      {"corrected", {"1", "13", "1", "12"}, true, 4},
      // A deletion is a change: three digits, one deleted, four more is the eighth change.
      {"eighth change", {"9", "98", "987", "98", "981", "9812", "98123", "981234"}, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The base is dated a day back so that a successful opening has a daily fold to write; with
    // today's date the comparison of bytes below could not tell an opened base from a refused one.
    writeBase(model::PasswordHashText("12"), kToday - 1);
    const std::string before = readBytes(basePath);
    Workstation w(root);
    w.open(basePath, c.typing);
    EXPECT_EQ(w.typed.asked, 1);
    ASSERT_EQ(w.typed.steps.size(), c.changes);
    // A wrong number below the eighth change leaves the last step at Waiting: the prompt itself
    // refuses nothing, and it is the time running out that ends the program.
    EXPECT_EQ(w.typed.steps.back(),
              c.opens ? PromptStep::Accepted : (c.changes == 8 ? PromptStep::Ended : PromptStep::Waiting));
    EXPECT_EQ(w.s->quitRequested(), !c.opens);
    EXPECT_EQ(w.s->loadFlags.BaseOpened, c.opens ? 1 : 0);
    // Nothing is written before the password: neither the daily fold nor its copy.
    EXPECT_EQ(readBytes(basePath) == before, !c.opens);
    EXPECT_EQ(fs::exists(companion("_av.kvr")), c.opens);
    // All cases share one folder, so the copy left by a case that opened would make the next
    // refused case look as if it had written one.
    fs::remove(companion("_av.kvr"));
  }
}

TEST_F(SettingsTest, TheEighthChangeEndsTheWaitAtOnceAsTheTimeOutDoes) {
  writeBase(model::PasswordHashText("1234567"));
  Workstation w(root);
  std::vector<std::string> typing;
  // The right number never appears: the seventh text is "1234560" and the eighth has eight digits,
  // so only the count of changes can end this prompt.
  for (const char* t : {"1", "12", "123", "1234", "12345", "123456", "1234560", "12345678"}) typing.push_back(t);
  w.s->loadFlags.passwordWait = std::chrono::milliseconds(60000);
  w.typed.typing.assign(typing.begin(), typing.end());
  w.s->storage.paths.BasePath = basePath;
  model::OpenDatabase(*w.s);
  // The wait of a minute went no further than the eighth change.
  EXPECT_EQ(w.typed.pausesAfterTyping, 0);
  EXPECT_EQ(w.typed.steps.back(), PromptStep::Ended);
  // The eighth change reports the same event as a wait that ran out, so a listener sees a single
  // way of failing.
  EXPECT_EQ(w.typed.events, (std::vector<std::string>{"requested", "timed out"}));
  EXPECT_TRUE(w.s->quitRequested());
  EXPECT_EQ(w.s->loadFlags.PasswordTyped, 0);
}

TEST_F(SettingsTest, SevenDigitsTypedWithoutACorrectionOpenTheBase) {
  writeBase(model::PasswordHashText("1234567"));
  Workstation w(root);
  // Seven is both the longest password and the last change that can still be accepted, so a
  // seven-digit password leaves no room for a correction.
  w.open(basePath, {"1", "12", "123", "1234", "12345", "123456", "1234567"});
  EXPECT_EQ(w.typed.steps.back(), PromptStep::Accepted);
  EXPECT_EQ(w.typed.events, (std::vector<std::string>{"requested", "accepted"}));
  EXPECT_FALSE(w.s->quitRequested());
  EXPECT_EQ(w.s->loadFlags.PasswordTyped, 1);
}

TEST_F(SettingsTest, NothingTypedEndsTheProgramWhenTheTimeRunsOutAndWritesNothing) {
  writeBase(model::PasswordHashText("12"), kToday - 1);
  const std::string before = readBytes(basePath);
  Workstation w(root);
  w.open(basePath);
  EXPECT_EQ(w.typed.events, (std::vector<std::string>{"requested", "timed out"}));
  EXPECT_TRUE(w.s->quitRequested());
  EXPECT_EQ(readBytes(basePath), before);
  EXPECT_FALSE(fs::exists(companion("_av.kvr")));
  // The .izm companion may exist after a refused opening, but it must be empty.
  EXPECT_FALSE(fs::exists(companion(".izm")) && fs::file_size(companion(".izm")) > 0);
}

TEST_F(SettingsTest, TwoProtectedBasesOfOneRunEachAskForTheirOwnPassword) {
  writeBase(model::PasswordHashText("12"));
  const std::string other = folder + "/other.kvr";
  fs::copy_file(basePath, other);
  {
    // The second base starts as a copy, so it opens with 12 before it gets 345. The block ends
    // this workstation before the one under test opens the file.
    Workstation setter(root);
    setter.open(other, {"12"});
    ASSERT_EQ(setter.s->loadFlags.BaseOpened, 1);
    ASSERT_EQ(settings::setBasePasswordFromText(*setter.s, "345"), settings::BasePasswordChange::Set);
    ASSERT_TRUE(model::SaveDatabase(*setter.s, other, 1));
  }
  Workstation w(root);
  w.open(basePath, {"12"});
  ASSERT_EQ(w.typed.steps.back(), PromptStep::Accepted);
  // Only the steps are cleared, so the list below holds the second prompt alone, while the count
  // of prompts goes on to 2.
  w.typed.steps.clear();
  // The first base's 12 is typed first: it must be left Waiting, which shows that an acceptance
  // does not carry over to another base.
  w.open(other, {"12", "34", "345"});
  EXPECT_EQ(w.typed.asked, 2);
  EXPECT_EQ(w.typed.steps, (std::vector<PromptStep>{PromptStep::Waiting, PromptStep::Waiting, PromptStep::Accepted}));
  EXPECT_EQ(w.s->storage.paths.BasePath, other);
  EXPECT_FALSE(w.s->quitRequested());
}

// The settings box: what it sets, what it refuses, and what the prompt then takes.
TEST_F(SettingsTest, TheSettingsBoxSetsOnlyPasswordsThePromptCanTake) {
  struct Case {
    const char* text;
    settings::BasePasswordChange result;
    const char* message;
    const char* opensWith;  // null: no password afterwards, or the one before kept
  };
  using C = settings::BasePasswordChange;
  // The lone "5" removes the password while "05" sets 5, so a one-digit password needs a zero in
  // front. The limit of seven applies after leading zeros are dropped: "0001234567" passes with
  // ten characters, "12345678" does not. Zeros alone are refused at either length tried.
  for (const Case& c : {Case{"", C::Removed, nullptr, nullptr}, Case{"5", C::Removed, nullptr, nullptr},
                        Case{"05", C::Set, nullptr, "5"}, Case{"1234567", C::Set, nullptr, "1234567"},
                        Case{"0001234567", C::Set, nullptr, "1234567"}, Case{"42 кабинет", C::Set, nullptr, "42"},
                        Case{"12345678", C::TooLong, settings::kBasePasswordTooLongText, "99"},
                        Case{"00", C::NotDigits, settings::kBasePasswordDigitsText, "99"},
                        Case{"0000000", C::NotDigits, settings::kBasePasswordDigitsText, "99"},
                        Case{"пароль", C::NotDigits, settings::kBasePasswordDigitsText, "99"}}) {
    SCOPED_TRACE(c.text);
    testing_support::RecordingDialogs dialogs;
    model::Session s(model::Paths("/nonexistent-root"), &dialogs);
    // A password is in force beforehand, so a refused text can be told from a removal: after a
    // refusal the prompt must still take 99, after a removal the code is empty.
    s.baseSettings.BasePasswordCode = model::PasswordHashText("99");
    EXPECT_EQ(settings::setBasePasswordFromText(s, c.text), c.result);
    EXPECT_EQ(dialogs.texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (c.opensWith == nullptr) {
      EXPECT_TRUE(s.baseSettings.BasePasswordCode.empty());
      continue;
    }
    EXPECT_TRUE(model::isPasswordHashText(s.baseSettings.BasePasswordCode));
    settings::PasswordPrompt prompt(s);
    prompt.Form_Load();
    EXPECT_EQ(prompt.TPAROL_Change(std::string("00") + c.opensWith), PromptStep::Accepted);
    EXPECT_EQ(s.loadFlags.PasswordTyped, 1);
    // Any other text, a letter first in particular, is refused.
    settings::PasswordPrompt again(s);
    again.Form_Load();
    EXPECT_EQ(again.TPAROL_Change("x"), PromptStep::Waiting);
    EXPECT_EQ(again.TPAROL_Change(""), PromptStep::Waiting);
  }
}

}  // namespace
