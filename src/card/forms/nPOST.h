#pragma once
// The records with the card's current ID, docked at the card's right edge above the
// registration-order list: a row the user selects moves the card; a label opens the
// dynamics window of the ID's dated values.

#include "card/forms/record_list_form.h"
#include "platform/controls.h"

namespace card {

class nPOST : public RecordListForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "nPOST";
  explicit nPOST(model::Session& session);

  platform::FlexGrid& GR_P() { return *grid_; }
  platform::Label& Grafs() { return *grafs_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  // The grid and its settings strip follow every change of size, the first showing included.
  void onResize() override;
  void onUnload() override;
  void gridFocusChanged() override;
  ListControlsLayout controlsLayout() const override;

 private:
  SameIdList* logic();

  platform::Label* grafs_ = nullptr;
};

}  // namespace card
