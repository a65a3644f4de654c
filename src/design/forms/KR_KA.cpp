/*
 * Builds the reserves window and ties its two text boxes to the base of the session. The
 * constructor lays out the labels and installs the handlers, and loading fills in the counts and
 * reserves once the rights check has passed. Typed text goes to the reserve services as keys are
 * released, so the save step is given just the session and reads nothing from the boxes. Both
 * boxes follow the same pattern, one for the parameter reserve and one for the record reserve.
 */
#include "design/forms/KR_KA.h"

#include "services/reserves.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "services/settings_gate.h"

namespace design {

KR_KA::KR_KA(model::Session& session) : Form(session, ClassName) {
  setCaption("СВОБОДНЫЙ РЕЗЕРВ");
  setBorderStyle(BorderStyle::FixedSingle);
  platform::setTwipsGeometry(*this, 2000, 2000, 9600, 5200);
  addLabel("Label15",
           "Объем зарезервированного места для новых параметров (пунктов анкеты) и новых записей с момента загрузки "
           "базы",
           120, 120, 9200, 480)
      ->setFont(platform::makeFont("Arial", 9, true));
  addLabel("Label17", "НЕТ НИКАКИХ ОГРАНИЧЕНИЙ на объем данных в этой форме", 120, 660, 9200, 260);
  addLabel("Label25", "Заполненных параметров (столбцов):", 120, 1080, 6000, 260);
  addLabel("LabKA", "", 6300, 1080, 1200, 260);
  addLabel("Label26",
           "+ пустых столбцов для добавления новых параметров (пунктов анкеты): если пункты анкеты добавлять не нужно "
           "то можно поставить 0",
           120, 1400, 6000, 480);
  text22_ = new platform::TextBox(this);
  platform::setTwipsGeometry(*text22_, 6300, 1420, 1200, 315);
  addLabel("Label28", "Записей (заполненных строк базы данных):", 120, 2040, 6000, 260);
  addLabel("LabKR_", "", 6300, 2040, 1200, 260);
  addLabel("Label29",
           "+ зарезервировано место для новых записей ЗА ДЕНЬ после загрузки базы - установите удвоенное максимальное "
           "количество добавляемых записей за  день = MAX новых за день x 2 :",
           120, 2360, 6000, 720);
  text33_ = new platform::TextBox(this);
  platform::setTwipsGeometry(*text33_, 6300, 2400, 1200, 315);
  addLabel("Label18", "за зарузку базы (день)", 7600, 2430, 1800, 260);
  platform::Label* save = addLabel("Label16", "Save and Exit", 120, 3500, 2400, 400);
  save->setFont(platform::makeFont("Arial", 10));
  save->onClick = [this] { Label16_Click(); };
  // The local pointer is captured by value because the handler runs long after the constructor has
  // returned.
  save->onHover = [save](bool entered) { save->setFont(platform::makeFont("Arial", 10, entered)); };
  platform::Label* close = addLabel("ImSave", "X", 9000, 3500, 400, 400);
  close->setAlignment(2);
  close->setBorder(true);
  close->onClick = [this] { ImSave_Click(); };

  // Each key release passes the whole current text, so the service also receives half-typed and
  // empty values on the way to the final number.
  text22_->keys.onKeyUp = [this](int&, int) {
    services::setReserveFromText(this->session().base, services::Reserve::Params, text22_->text());
  };
  text33_->keys.onKeyUp = [this](int&, int) {
    services::setReserveFromText(this->session().base, services::Reserve::Records, text33_->text());
  };
  // The service gets the text as the user left it and returns what the box should show. That
  // string is worked out before the box is written, and the guard lives to the end of the handler,
  // so it covers the write.
  text22_->onLostFocus = [this] {
    const std::string shown =
        services::reserveShownOnLeaving(this->session(), services::Reserve::Params, text22_->text());
    platform::Silently quiet(*text22_);
    text22_->setText(shown);
  };
  text33_->onLostFocus = [this] {
    const std::string shown =
        services::reserveShownOnLeaving(this->session(), services::Reserve::Records, text33_->text());
    platform::Silently quiet(*text33_);
    text33_->setText(shown);
  };
}

platform::Label* KR_KA::addLabel(const std::string& name, const std::string& caption, int left, int top, int width,
                                 int height) {
  auto* l = new platform::Label(this);
  l->setCaption(caption);
  l->setWordWrap(true);
  l->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*l, left, top, width, height);
  // The name is the key for later lookups with at(), which throws on an unknown name, so "LabKA"
  // and "LabKR_" must match the names used in onLoad. A repeated name would replace the earlier
  // pointer.
  labels_[name] = l;
  return l;
}

void KR_KA::onLoad() {
  // The refusal returns before any caption or box is filled, so a refused window shows no figures
  // of the base.
  if (!services::RequireSettingsRights(session())) {
    refuseLoad();
    return;
  }
  const model::Base& b = session().base;
  labels_.at("LabKA")->setCaption(std::to_string(b.ParamCount));
  labels_.at("LabKR_")->setCaption(std::to_string(b.RecordCount));
  platform::Silently q22(*text22_), q33(*text33_);
  text22_->setText(services::reserveText(b, services::Reserve::Params));
  text33_->setText(services::reserveText(b, services::Reserve::Records));
}

void KR_KA::Label16_Click() {
  // The window stays open when the save reports false, which leaves the typed values in view.
  if (services::SaveReservesInFull(session())) Unload();
}

}  // namespace design
