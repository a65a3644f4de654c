/*
 * Builds a small fixed window with a masked password box and a label for the seconds left. Each
 * change of the box goes to prompt_, and its answer alone decides whether the window stays open;
 * the countdown is pushed in from outside through setSecondsLeft().
 */
#include "settings/forms/PATROL.h"

#include "platform/fonts.h"

namespace settings {

PATROL::PATROL(model::Session& session) : Form(session, ClassName), prompt_(session) {
  setBorderStyle(BorderStyle::FixedToolWindow);
  platform::setTwipsGeometry(*this, 4000, 3000, 3900, 1500);
  auto* label = new platform::Label(this);
  label->setCaption("Пароль:");
  label->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*label, 150, 180, 1100, 330);
  tparol_ = new platform::TextBox(this);
  tparol_->setObjectName(QStringLiteral("TPAROL"));
  tparol_->setEchoMode(QLineEdit::Password);
  tparol_->setFont(platform::makeFont("Arial", 10));
  platform::setTwipsGeometry(*tparol_, 1300, 150, 2300, 390);
  mtime_ = new platform::Label(this);
  mtime_->setObjectName(QStringLiteral("Mtime"));
  mtime_->setFont(platform::makeFont("Arial", 9));
  mtime_->setAlignment(1);
  platform::setTwipsGeometry(*mtime_, 1300, 660, 2300, 300);
  tparol_->onChange = [this] { TPAROL_Change(); };
}

void PATROL::onLoad() {
  // Nothing else of the program takes input while the base waits for its password.
  setWindowModality(Qt::ApplicationModal);
  setCaption(session().storage.paths.BaseName);
  prompt_.Form_Load();
}

void PATROL::setSecondsLeft(double seconds) { mtime_->setCaption(secondsLeftText(session().formats, seconds)); }

// Runs on each edit, so no Enter key or button is needed. Any step other than Waiting closes the
// window, and the window itself keeps no result.
void PATROL::TPAROL_Change() {
  if (prompt_.TPAROL_Change(tparol_->text()) != PromptStep::Waiting) Unload();
}

}  // namespace settings
