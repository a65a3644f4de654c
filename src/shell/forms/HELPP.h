#pragma once
// The short help of the card and the table editor ("С П Р А В К А"): cell types and how to
// fill them, dynamic parameters, galleries and the editors. Label9 opens the settings window
// through the main window.

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace shell {

class HELPP : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "HELPP";
  explicit HELPP(model::Session& session);

  // Opens the settings window: the main window's command A_KVERON.LLLLN_Click.
  void Label9_Click();

  platform::Panel& starrt00() { return *starrt00_; }
  platform::Label& Label9() { return *label9_; }
  platform::ImageBox& Unld() { return *unld_; }

 private:
  void setLabel9Bold(bool bold);

  platform::Panel* starrt00_ = nullptr;
  platform::Label* label9_ = nullptr;
  platform::ImageBox* unld_ = nullptr;
};

}  // namespace shell
