#pragma once
// "Скорректировать параметры для АНКЕТНОЙ ФОРМЫ": the window the main window's card command
// opens for a base whose parameters 1 and 2 are not a text ID and a registration date. It
// adds the two parameters in front of the base's own, or retypes parameters 1 and 2 and
// opens the card, each past the settings password.

#include <QPushButton>

#include "platform/controls.h"
#include "platform/form.h"

namespace design {

class ANKstart : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "ANKstart";
  explicit ANKstart(model::Session& session);

  void CAnk_Click();
  void CKorr_Click();
  void UnlA_A_Click() { Unload(); }
  QPushButton& CAnk() { return *cAnk_; }
  QPushButton& CKorr() { return *cKorr_; }

 private:
  QPushButton* cAnk_ = nullptr;
  QPushButton* cKorr_ = nullptr;
};

}  // namespace design
