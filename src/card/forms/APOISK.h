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

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  // The grid and its settings strip follow every change of size, the first showing included.
  void onResize() override;
  void onUnload() override;
  void gridFocusChanged() override;
  ListControlsLayout controlsLayout() const override;

 private:
  // The list's logic, kept by the card; nothing while there is no card.
  RegistrationList* logic();
};

}  // namespace card
