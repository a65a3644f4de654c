#pragma once
// The registration-order list docked below the same-ID list beside the card: the last
// records of the base, or the records of the current record's day. It follows the card, and
// a row the user selects moves the card.

#include "card/forms/record_list_form.h"
#include "platform/controls.h"

namespace card {

class APOISK : public RecordListForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "APOISK";
  explicit APOISK(model::Session& session);

  platform::FlexGrid& grA() { return *grid_; }
  platform::Label& Label5() { return *label5_; }
  platform::Label& NASTT() { return *nastt_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  // The grid and its settings strip follow every change of size, the first showing included.
  void onUnload() override;
  void gridFocusChanged() override;

 private:
  // The list's logic, kept by the card; nothing while there is no card.
  RegistrationList* logic();

  void layOutControls();

  platform::Panel* apoiskN_ = nullptr;
  platform::Label* label5_ = nullptr;
  platform::Label* nastt_ = nullptr;
};

}  // namespace card
