#pragma once
// The settings of the card's record lists: the parameters a list shows, in order, added
// from the list of parameters and removed from the table of columns; the widths dragged on
// the list itself. The settings belong to the base; the save button writes the base.

#include <cstdint>

#include "card/list_table_settings.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace card {

class FrmPoTab : public platform::Form, public ListTableSettingsView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FrmPoTab";
  explicit FrmPoTab(model::Session& session);

  ListTableSettings& settings() { return settings_; }
  platform::ListBox& LTex() { return *lTex_; }
  platform::FlexGrid& table() { return *table_; }
  platform::Label& LNabA() { return *lNabA_; }
  platform::Label& control(const std::string& name) { return *controls_.at(name); }

  // ---- ListTableSettingsView ----
  services::Grid& FlexGrTex() override { return *table_; }
  void setParameterList(const std::vector<std::string>& items) override;
  void setKindName(const std::string& text) override { lNabA_->setCaption(text); }
  services::Grid* listGrid(int kind) override;
  void close() override;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  // Changes of the configured list made by code are no selection of its user.
  void quietly(const std::function<void()>& change);
  platform::Label* button(const std::string& name, const std::string& caption, int left, int width);

  ListTableSettings settings_;
  platform::ListBox* lTex_ = nullptr;
  platform::FlexGrid* table_ = nullptr;
  platform::Label* lNabA_ = nullptr;
  std::map<std::string, platform::Label*> controls_;
  bool closing_ = false;
};

}  // namespace card
