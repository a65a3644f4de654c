#pragma once
// The search window of the card: a text typed into the box, then a click on the field to
// search in lists the records found, newest first; a click on a result moves the card.

#include "card/record_search.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/placement_ui.h"

namespace card {

class APOISK_OTD : public platform::Form, public SearchView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "APOISK_OTD";
  explicit APOISK_OTD(model::Session& session);

  platform::FlexGrid& grP() override { return *grP_; }
  platform::ListBox& ListPoisk() { return *listPoisk_; }
  platform::TextBox& TPoisk() { return *tPoisk_; }
  platform::Label& control(const std::string& name) { return *controls_.at(name); }
  // The card's POIS image: the window shows with the focus in its box.
  void POIS_Click();

  // ---- SearchView ----
  void setSelectionColours(std::uint32_t back, std::uint32_t fore) override;
  void focusSearchBox() override;
  void showFormByCode(int code) override;

 protected:
  void onLoad() override;
  void onDeactivate() override;
  void onResize() override;

 private:
  RecordSearch* logic();
  platform::Label* icon(const std::string& name, const std::string& caption, int left, int width);

  platform::FlexGrid* grP_ = nullptr;
  platform::Panel* picp_ = nullptr;
  platform::ListBox* listPoisk_ = nullptr;
  platform::Panel* iskat_ = nullptr;
  platform::TextBox* tPoisk_ = nullptr;
  std::map<std::string, platform::Label*> controls_;
  platform::AppliedColours gridColours_;
};

}  // namespace card
