#pragma once
// The records with the card's current ID, docked at the card's right edge above the
// registration-order list: a row the user selects moves the card; a label opens the
// dynamics window of the ID's dated values.

#include "card/record_list_windows.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace card {

class nPOST : public platform::Form, public ListWindowView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "nPOST";
  explicit nPOST(model::Session& session);

  platform::FlexGrid& GR_P() { return *grP_; }
  platform::Label& Label5() { return *label5_; }
  platform::Label& Grafs() { return *grafs_; }
  platform::Label& NASTT() { return *nastt_; }

  // ---- ListWindowView ----
  services::Grid& grid() override { return *grP_; }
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
  SameIdList* logic();

  void layOutControls();

  platform::FlexGrid* grP_ = nullptr;
  platform::Panel* strip_ = nullptr;
  platform::Label* label5_ = nullptr;
  platform::Label* grafs_ = nullptr;
  platform::Label* nastt_ = nullptr;
};

}  // namespace card
