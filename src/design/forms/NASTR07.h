#pragma once
// The appearance window "Настройка оформления анкетной формы": the ten colour slots of the
// card's five colour pairs, the background picture, the mini-background, the label
// backgrounds, the frames, the fonts and the Excel-template options of the card, and the
// saves. The window binds its controls to design/card_appearance.h.

#include <array>
#include <map>
#include <string>

#include "design/card_appearance.h"
#include "design/forms/CardDesignHooks.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace design {

class NASTR07 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "NASTR07";
  explicit NASTR07(model::Session& session);

  AppearanceEditor& editor() { return editor_; }
  // The background picture chosen with this window's dialog (also for the card's settings menu).
  Q_INVOKABLE void CmZast_Click() { editor_.CmZast_Click(); }
  // The colour labels show the pairs as the card is painted.
  void showColours(const CardSkin& skin);

  platform::Label& LabCvet(int i) { return *labCvet_.at(static_cast<std::size_t>(i)); }
  platform::Label& control(const std::string& name) { return *labels_.at(name); }
  platform::CheckBox& box(AppearanceBox b) { return *boxes_.at(static_cast<std::size_t>(b)); }
  platform::TextBox& TWram0() { return *twram0_; }
  platform::TextBox& TfonA() { return *tfonA_; }
  platform::ComboBox& ComboFont() { return *comboFont_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onUnload() override;

 private:
  void build();
  void render();
  void after(AppearanceAfter what);

  CurrentCard card_;
  AppearanceEditor editor_;
  std::array<platform::Label*, 11> labCvet_{};
  std::map<std::string, platform::Label*> labels_;
  std::array<platform::CheckBox*, 9> boxes_{};
  platform::TextBox* twram0_ = nullptr;
  platform::TextBox* twramM_ = nullptr;
  platform::TextBox* tfonA_ = nullptr;
  platform::TextBox* tfonB_ = nullptr;
  platform::ComboBox* comboFont_ = nullptr;
};

}  // namespace design
