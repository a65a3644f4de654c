#pragma once
// The list geometry window "Настройка меню параметра": width, font, row height and
// horizontal place of the value editor's lists at one card field, the two limits of the
// base, and the saves. The window binds its controls to design/editor_list_geometry.h.

#include <map>
#include <string>

#include "design/editor_list_geometry.h"
#include "design/forms/CardDesignHooks.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace design {

class NstMenu : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "NstMenu";
  explicit NstMenu(model::Session& session);

  EditorListGeometry& geometry() { return geometry_; }
  // Shown by the value editor with its right edge at right and its top at top.
  void openFrom(int right, int top, bool fromTextList);

  platform::Label& control(const std::string& name) { return *labels_.at(name); }
  platform::TextBox& TCT88() { return *tct88_; }
  platform::TextBox& TxtDEL() { return *txtDel_; }

 protected:
  void onLoad() override;
  void onUnload() override;

 private:
  void build();
  void render();

  CurrentCard card_;
  EditorListGeometry geometry_;
  std::map<std::string, platform::Label*> labels_;
  platform::TextBox* tct88_ = nullptr;
  platform::TextBox* txtDel_ = nullptr;
};

}  // namespace design
