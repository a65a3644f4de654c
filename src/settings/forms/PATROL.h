#pragma once
// The base password prompt: the box PATROL.TPAROL, whose every change is checked against the
// base's password, and the seconds left of the wait (Mtime). Application-modal while the
// opening of the base waits for it; its caption is the base's name.

#include "platform/controls.h"
#include "platform/form.h"
#include "settings/base_password.h"

namespace settings {

class PATROL : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "PATROL";
  explicit PATROL(model::Session& session);

  platform::TextBox& TPAROL() { return *tparol_; }
  platform::Label& Mtime() { return *mtime_; }
  PasswordPrompt& prompt() { return prompt_; }
  // The wait shows the seconds left.
  void setSecondsLeft(double seconds);

 protected:
  void onLoad() override;

 private:
  void TPAROL_Change();

  PasswordPrompt prompt_;
  platform::TextBox* tparol_ = nullptr;
  platform::Label* mtime_ = nullptr;
};

}  // namespace settings
