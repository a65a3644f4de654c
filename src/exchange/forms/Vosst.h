#pragma once
// The copies and recovery window: the safety copies' settings, recovery of a base from its
// start or exit copy, opening and saving the base, and the data-only file. The window binds its
// controls to exchange/recovery.h and exchange/data_only_file.h.

#include <QPushButton>
#include <array>
#include <memory>

#include "exchange/recovery.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace exchange {

class Vosst : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "Vosst";
  explicit Vosst(model::Session& session);
  ~Vosst() override;

  RecoveryWindow& recovery() { return recovery_; }
  // The base whose opening failed; its recovery comes first.
  void setFailingBase(const std::string& path) { recovery_.setFailingBase(path); }
  void SaveArx() { recovery_.SaveArx(); }
  platform::TextBox& Tarx() { return *tarx_; }
  platform::TextBox& Tdni() { return *tdni_; }
  platform::CheckBox& CvkllUSB() { return *cvkllUSB_; }
  platform::CheckBox& ARX_KOPIYA() { return *arxKopiya_; }
  platform::CheckBox& Ck1() { return *ck1_; }
  QPushButton& CVVOST(int i) { return *cvvost_.at(static_cast<std::size_t>(i)); }
  QPushButton& VVV11(int i) { return *vvv11_.at(static_cast<std::size_t>(i)); }
  QPushButton& Csavve() { return *csavve_; }
  QPushButton& ssave() { return *ssave_; }
  QPushButton& Cotkr() { return *cotkr_; }
  QPushButton& CArxcop() { return *carxcop_; }
  QPushButton& Cotklu() { return *cotklu_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;

 private:
  class View;

  std::unique_ptr<View> view_;
  RecoveryWindow recovery_;
  platform::TextBox *tarx_ = nullptr, *tdni_ = nullptr;
  platform::CheckBox *cvkllUSB_ = nullptr, *arxKopiya_ = nullptr, *ck1_ = nullptr;
  std::array<QPushButton*, 2> cvvost_{}, vvv11_{};
  QPushButton *csavve_ = nullptr, *ssave_ = nullptr, *cotkr_ = nullptr, *carxcop_ = nullptr, *cotklu_ = nullptr;
  bool placing_ = false;
};

}  // namespace exchange
