#pragma once
// The payment statistics window ("СТАТИСТИКА  ОПЛАТЫ по параметрам"): per parameter and per
// state the selected records with a value and what they paid, refilled from the last
// evaluation of the selection each time the window is activated; a copy of the table, two
// font arrows and the row click of the two-selection chart. STA_OTCHET is its twin with
// its own caption and settings, the "расчет" label shown and a free width.

#include <QPushButton>

#include "payments/payment_table.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace payments::forms {

class STA_STAT : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "STA_STAT";
  explicit STA_STAT(model::Session& session) : STA_STAT(session, ClassName, false) {}

  void RASHET77();
  void Mw12_Click(int index);
  void Grid1_Click();

  platform::FlexGrid& Grid1() { return *grid_; }
  platform::Label& Ldiap() { return *ldiap_; }
  platform::Label& RASHET() { return *rashet_; }
  platform::Label& Mw12(int index) { return *arrows_.at(static_cast<std::size_t>(index)); }
  QPushButton& CGr3() { return *copy_; }
  QPushButton& ComALL() { return *all_; }
  platform::Panel& NIZ_STA() { return *niz_; }

 protected:
  STA_STAT(model::Session& session, const char* className, bool report);
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;

 private:
  // The window's own settings: "STA_STAT", or the twin's.
  const char* settingsKey() const { return report_ ? kPaymentReportKey : kPaymentTableKey; }
  void applyFontSize(int size);

  bool report_;
  PaymentTable table_;
  platform::Clipboard clipboard_;
  int activated_ = 0;
  platform::FlexGrid* grid_ = nullptr;
  platform::Label* ldiap_ = nullptr;
  platform::Panel* niz_ = nullptr;
  platform::Label* rashet_ = nullptr;
  std::array<platform::Label*, 2> arrows_{};
  QPushButton* copy_ = nullptr;
  QPushButton* all_ = nullptr;
};

class STA_OTCHET : public STA_STAT {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "STA_OTCHET";
  explicit STA_OTCHET(model::Session& session) : STA_STAT(session, ClassName, true) {}
};

}  // namespace payments::forms
