#pragma once
// The registration-order list docked below the same-ID list beside the card: the last
// records of the base, or the records of the current record's day. It follows the card, and
// a row the user selects moves the card.

#include "card/record_list_windows.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace card {

class APOISK : public platform::Form, public ListWindowView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "APOISK";
  explicit APOISK(model::Session& session);

  platform::FlexGrid& grA() { return *grA_; }
  platform::Label& Label5() { return *label5_; }
  platform::Label& NASTT() { return *nastt_; }

  // ---- ListWindowView ----
  services::Grid& grid() override { return *grA_; }
  void silently(const std::function<void()>& change) override;
  void setCaption(const std::string& caption) override { Form::setCaption(caption); }
  bool windowVisible() const override { return isVisible(); }
  void setSelectionColours(std::uint32_t back, std::uint32_t fore) override;
  void showFormByCode(int code) override;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  // The grid and its settings strip follow every change of size, the first showing included.
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list's logic, kept by the card; nothing while there is no card.
  RegistrationList* logic();

  void layOutControls();

  platform::FlexGrid* grA_ = nullptr;
  platform::Panel* apoiskN_ = nullptr;
  platform::Label* label5_ = nullptr;
  platform::Label* nastt_ = nullptr;
};

}  // namespace card
