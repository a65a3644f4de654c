/*
 * Builds a fixed window of explanatory captions with two command buttons and a close label, and
 * prepares a base for the card form in one of two ways. Both commands must get through the
 * settings gate before they touch the parameters. The add command unloads this window, offers the
 * save dialog and leaves the card until that dialog has been destroyed; the retype command loads
 * the card straight away. The queued step after the dialog works on the session alone, since this
 * window has been unloaded by then.
 */
#include "design/forms/ANKstart.h"

#include "design/leading_parameters.h"
#include "model/session.h"
#include "platform/fonts.h"
#include "services/settings_gate.h"
#include "settings/forms/TEXsave.h"
#include "shell/main_window.h"

namespace design {

namespace {

// The parent owns the label through Qt, so callers keep the pointer only when they have more to
// set on it. The bold flag also picks the size: 12 points when set, 9 otherwise.
platform::Label* addCaption(QWidget* parent, const char* text, int left, int top, int width, int height,
                            bool bold = false) {
  auto* l = new platform::Label(parent);
  l->setCaption(text);
  l->setWordWrap(true);
  l->setFont(platform::makeFont("Arial", bold ? 12 : 9, bold));
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

// The card the user asked for, once the base has its ID and date parameters.
void showCardOfCardBase(model::Session& s) {
  // What happened in the save dialog is read from the session: with a quit requested or no base
  // open there is nothing to show a card for, so this test comes before the base is used.
  if (s.quitRequested() || s.loadFlags.BaseOpened == 0) return;
  // A base that is assigned another card window is left alone.
  if (shell::CardWindowFor(s.base) != "A_A") return;
  if (platform::Form* card = platform::windowsOf(s).load("A_A")) card->Show();
}

}  // namespace

ANKstart::ANKstart(model::Session& session) : Form(session, ClassName) {
  setCaption("Скорректировать параметры для АНКЕТНОЙ ФОРМЫ");
  setBorderStyle(BorderStyle::FixedSingle);
  platform::setTwipsGeometry(*this, 2000, 1500, 9000, 6600);
  addCaption(this, "АНКЕТНАЯ ФОРМА", 240, 120, 6000, 360, true);
  addCaption(this, "для ведения - регистрации данных", 240, 480, 6000, 260);
  addCaption(this, "0 столбец (или 1 параметр в редакторе анкеты) - наименование записи данных (ФИО, ...) ", 240, 900,
             8400, 260);
  addCaption(this, "1 столбец базы (2 в редакторе анкете) - ID идентификационный № - тип параметра <ТЕКСТ>", 240, 1200,
             8400, 260);
  addCaption(this, "2 столбец базы (3 в анк.)- ДАТА регистрации (ставится автоматически) - тип параметра <ДАТА>", 240,
             1500, 8400, 260);
  addCaption(this,
             "В начало анкеты будут добавлены два новых параметра: 1 - текст (регистрационный № или ID), 2 - дата "
             "(ставится автоматически при создании записи). После этого базу нужно сохранить. НЕ ЗАБУДЬТЕ СОХРАНИТЬ "
             "БАЗУ (желательно под другим именем)",
             240, 1950, 8400, 900);
  cAnk_ = new QPushButton(QStringLiteral("Д О Б А В И Т Ь"), this);
  cAnk_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*cAnk_, 240, 3100, 3600, 1200);
  connect(cAnk_, &QPushButton::clicked, this, [this] { CAnk_Click(); });
  cKorr_ =
      new QPushButton(QStringLiteral("СКОРРЕКТИРОВАТЬ \nтипы параметров 1(текст) и 2(дата) \nи открыть анкету"), this);
  cKorr_->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*cKorr_, 4200, 3100, 4400, 1200);
  connect(cKorr_, &QPushButton::clicked, this, [this] { CKorr_Click(); });
  auto* close = addCaption(this, "X", 8400, 120, 360, 360, true);
  close->setAlignment(2);
  close->setBorder(true);
  close->onClick = [this] { UnlA_A_Click(); };
}

void ANKstart::CAnk_Click() {
  model::Session& s = session();
  // The window only shows what the card needs; changing the parameters is a design command.
  if (!services::RequireSettingsRights(s)) return;
  if (!AddLeadingParameters(s)) return;  // told; nothing changed
  // Taken before Unload, so that the steps after it go through local references to the session and
  // the registry and not through this window.
  platform::WindowRegistry& windows = registry();
  Unload();
  s.dialogs().message(kSaveAfterAddText);
  settings::TEXsave::offer(s);
  // The save-changes dialog closes the card with it: the card opens when the dialog is gone
  // (after the event that closed it), over the base the choice left in memory.
  platform::Form* dialog = windows.find(settings::TEXsave::ClassName);
  platform::Form* main = windows.find("A_KVERON");
  // With no dialog to wait for, or no main window to receive the signal, the card is shown at
  // once.
  if (dialog == nullptr || main == nullptr) {
    showCardOfCardBase(s);
    return;
  }
  // The main window is the receiver because it outlasts this one; if it goes first, Qt drops the
  // connection and the lambda does not run. The queued type makes the lambda wait for the event
  // loop, when the dialog's destructor has finished.
  connect(
      dialog, &QObject::destroyed, main, [&s] { showCardOfCardBase(s); }, Qt::QueuedConnection);
}

void ANKstart::CKorr_Click() {
  // A refusal at the gate leaves the parameter types as they are and opens no card.
  if (!services::RequireSettingsRights(session())) return;
  CorrectLeadingTypes(session());
  if (platform::Form* card = registry().load("A_A")) card->Show();
}

}  // namespace design
