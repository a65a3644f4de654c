/*
 * Handles the digit password of a base, both where it is typed to open the base and where it is
 * set or removed. Both ways reduce the typed text with passwordDigits first, so the stored hash
 * and the later attempt are made from the same digits.
 */
#include "settings/base_password.h"

#include <cstdio>

#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/locale_formats.h"
#include "model/password_hash.h"
#include "model/session.h"

namespace settings {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string passwordDigits(std::string_view typed) {
  std::size_t end = 0;
  while (end < typed.size() && isDigit(typed[end])) ++end;
  if (end == 0) return {};
  // Stopping one short of the end keeps the last digit, so a text of zeros does not become empty.
  std::size_t start = 0;
  while (start + 1 < end && typed[start] == '0') ++start;
  return std::string(typed.substr(start, end - start));
}

std::string secondsLeftText(const model::LocaleFormats& formats, double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", seconds < 0 ? 0.0 : seconds);
  std::string text(buffer);
  for (char& c : text)
    if (c == '.') c = formats.decimalSeparator;
  return text;
}

void PasswordPrompt::Form_Load() {
  changes_ = 0;
  s_.loadFlags.PasswordTyped = 0;
}

PromptStep PasswordPrompt::TPAROL_Change(std::string_view text) {
  // The counter rises before the test: changes 1 to 7 are checked, and change 8 ends the wait
  // without looking at its text.
  if (++changes_ > kPromptChanges) {
    model::endPasswordWait(s_);
    return PromptStep::Ended;
  }
  // A text without a leading digit is no number: it matches nothing, not even a password 0.
  const std::string digits = passwordDigits(text);
  if (digits.empty() || !model::acceptTypedPassword(s_, digits)) return PromptStep::Waiting;
  return PromptStep::Accepted;
}

BasePasswordChange storeBasePassword(model::Session& s, std::string_view text) {
  std::string& stored = s.baseSettings.BasePasswordCode;
  // A single typed digit counts as removal too: 5 clears the password.
  if (model::charCount(text) < 2) {
    stored.clear();
    return BasePasswordChange::Removed;
  }
  const std::string digits = passwordDigits(text);
  if (digits.empty() || digits == "0") return BasePasswordChange::NotDigits;
  // The limit applies after the leading zeros are gone: 0001234567 has 7 digits and passes.
  if (digits.size() > static_cast<std::size_t>(kBasePasswordMaxDigits)) return BasePasswordChange::TooLong;
  stored = model::PasswordHashText(digits);
  return BasePasswordChange::Set;
}

const char* basePasswordRefusal(BasePasswordChange change) {
  switch (change) {
    case BasePasswordChange::NotDigits: return kBasePasswordDigitsText;
    case BasePasswordChange::TooLong: return kBasePasswordTooLongText;
    default: return "";
  }
}

BasePasswordChange setBasePasswordFromText(model::Session& s, std::string_view text) {
  const BasePasswordChange change = storeBasePassword(s, text);
  if (const char* refusal = basePasswordRefusal(change); *refusal) s.dialogs().message(refusal);
  return change;
}

}  // namespace settings
