#pragma once
// The base's password of digits: the digits that count in a typed text, the prompt that takes
// them while the base is opened, and the settings box that sets or removes the password.

#include <string>
#include <string_view>

namespace model {
class Session;
struct LocaleFormats;
}  // namespace model

namespace settings {

// The settings box refuses passwords the prompt could not take.
inline constexpr const char* kBasePasswordTooLongText = "Пароль на базу - не более 7 цифр";
inline constexpr const char* kBasePasswordDigitsText = "Пароль на базу задаётся цифрами";
inline constexpr int kBasePasswordMaxDigits = 7;
// The prompt takes this many changes of its text; the next one ends the wait.
inline constexpr int kPromptChanges = 7;

// The digits that count in a typed password: its leading digits without their leading zeros
// ("0012" is "12", "00" is "0"); empty when the text does not begin with a digit.
std::string passwordDigits(std::string_view typed);

// The seconds left of the wait as the prompt shows them: one decimal, the locale's separator.
std::string secondsLeftText(const model::LocaleFormats& formats, double seconds);

enum class PromptStep {
  Waiting,   // no match yet
  Accepted,  // the base's password: the opening goes on
  Ended,     // one change too many: the wait ends unaccepted
};

// The prompt's logic: it counts the changes of its text and checks each text against the
// base's password.
class PasswordPrompt {
 public:
  explicit PasswordPrompt(model::Session& s) : s_(s) {}

  // The counter and PasswordTyped start at 0.
  void Form_Load();
  PromptStep TPAROL_Change(std::string_view text);
  int changes() const { return changes_; }

 private:
  model::Session& s_;
  int changes_ = 0;
};

enum class BasePasswordChange { Removed, Set, TooLong, NotDigits };

// The settings box's text after an edit: fewer than 2 characters removes the base's
// password; otherwise its leading digits (without leading zeros) become the password, kept in
// its stored form. More than kBasePasswordMaxDigits digits, no leading digit, or only zeros
// (which would match any text) are refused with a message and change nothing.
BasePasswordChange setBasePasswordFromText(model::Session& s, std::string_view text);
// The same without the message.
BasePasswordChange storeBasePassword(model::Session& s, std::string_view text);
// The message of a refused change; empty for one that was made.
const char* basePasswordRefusal(BasePasswordChange change);

}  // namespace settings
