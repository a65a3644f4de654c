#pragma once
// The transfer window: a range of records by registration dates written into a transfer file,
// the smoothing of the dates, and the import through this computer's journal window. The
// window binds its controls to exchange/transfer_window.h.

#include <QPushButton>
#include <array>
#include <memory>

#include "exchange/transfer_window.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"

namespace exchange {

class DIAP : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "DIAP";
  explicit DIAP(model::Session& session);
  ~DIAP() override;

  TransferWindow& transfer() { return transfer_; }
  platform::TextBox& dTKR(int i) { return *dTKR_.at(static_cast<std::size_t>(i)); }
  platform::TextBox& iTKR(int i) { return *iTKR_.at(static_cast<std::size_t>(i)); }
  platform::Calendar& MV() { return *mv_; }
  platform::Label& LCLear() { return *lclear_; }
  QPushButton& SOXP(int i) { return *soxp_.at(static_cast<std::size_t>(i)); }

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  class View;

  std::unique_ptr<View> view_;
  TransferWindow transfer_;
  std::array<platform::TextBox*, 2> dTKR_{}, iTKR_{};
  platform::Calendar* mv_ = nullptr;
  platform::Label* lclear_ = nullptr;
  std::array<QPushButton*, 2> soxp_{};
};

}  // namespace exchange
