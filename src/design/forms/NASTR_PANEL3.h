#pragma once
// The card page layout window "настройки полей (в формах меню) ": three stacked sections for
// every page, the page shown and one field of it, each setting stepped by arrow buttons while
// the card lays the page out again, and the saves for this computer or for every user. The
// window binds its controls to design/page_layout_editor.h.

#include <map>
#include <memory>
#include <string>

#include "design/forms/CardDesignHooks.h"
#include "design/page_layout_editor.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace design {

class NASTR_PANEL3 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "NASTR_PANEL3";
  explicit NASTR_PANEL3(model::Session& session);

  PageLayoutEditor& editor() { return editor_; }
  // The card's public procedures that reach this window.
  void VIS_CTR(int position);
  void showAdjustedPage(const std::string& pageText, double fontSize, int pageKind);

  // The controls, by their names (a step button as "Mw0(1)"), for the tests.
  platform::Label& control(const std::string& name) { return *labels_.at(name); }
  platform::ListBox& VIIII() { return *viiii_; }
  platform::CheckBox& Jirni() { return *jirni_; }
  platform::CheckBox& Jind() { return *jind_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void build();
  void render();
  void after(LayoutAfter what);
  void steps(const std::string& name, LayoutStep step, std::initializer_list<const char*> glyphs, int left, int top);

  CurrentCard card_;
  PageLayoutEditor editor_;
  std::map<std::string, platform::Label*> labels_;
  platform::Panel* pic75_ = nullptr;
  platform::Panel* stroka_ = nullptr;
  platform::ListBox* viiii_ = nullptr;
  platform::CheckBox* jirni_ = nullptr;
  platform::CheckBox* jind_ = nullptr;
  platform::OptionButton* opt0_ = nullptr;
  platform::OptionButton* opt2_ = nullptr;
};

}  // namespace design
