#pragma once
// The calculation table of the last fit ("Таблица расчета"): one row per term and the
// constant, its copy, and the data sample it opens; and the data sample window ("Выборка
// данных"), every record of the selection with the criterion and the factors, rebuilt at
// every activation.

#include <QPushButton>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "rfa/result_handover.h"

namespace rfa_views::forms {

class FAN_TABL : public platform::Form, public rfa::CalculationFollower {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FAN_TABL";
  explicit FAN_TABL(model::Session& session);

  platform::FlexGrid& FANGr1() { return *grid_; }
  // The table of the calculation just made.
  void afterCalculation() override;
  void VVibor_Click();
  void FAN_KOP_Click();

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::Panel* pic1_ = nullptr;
  platform::FlexGrid* grid_ = nullptr;
  platform::Clipboard clipboard_;
  std::int16_t loading_ = 0;
};

class FAN_VIBORKA : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FAN_VIBORKA";
  explicit FAN_VIBORKA(model::Session& session);

  platform::FlexGrid& FGVVV() { return *grid_; }
  void CCop2_Click();

 protected:
  void onActivate(bool first) override;
  void onResize() override;

 private:
  platform::Panel* pNiz_ = nullptr;
  platform::FlexGrid* grid_ = nullptr;
  platform::Clipboard clipboard_;
};

}  // namespace rfa_views::forms
