#pragma once
// The card's settings menu and its users' controls: the settings icon NNastr, the menu Pmenu
// with its link panels, the settings-password panel Roxr, the users panel IIII with the
// login and the password change, the cover PRL_IND, the lock toggle and the rights-mode
// switch. The controls are children of the card window; they forward their events to the
// menu's and the users' logic and draw what those show.

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/card_settings_menu.h"
#include "design/users_and_locks.h"
#include "platform/controls.h"

namespace model {
class Session;
}

namespace card {

class CardSettingsPanels : public design::SettingsMenuView,
                           public design::SettingsMenuWindows,
                           public design::UsersView {
 public:
  using ControlLookup = std::function<QWidget*(const std::string&)>;

  // lookup finds the card's own controls that these share (FFio, PicIIII, PicNewE, starrt,
  // HScroll1, Progn).
  CardSettingsPanels(QWidget& card, model::Session& session, CardController& controller, NewRecordEntry& userLabel,
                     ControlLookup lookup);
  ~CardSettingsPanels() override;

  const std::map<std::string, QWidget*, std::less<>>& named() const { return named_; }
  // The panels these controls place and size themselves, which the card's layout leaves alone.
  static bool placesItself(std::string_view name);
  design::CardSettingsMenu& menu() { return *menu_; }
  design::UsersAndLocks& users() { return *users_; }
  void setSettingsIconVisible(bool shown);

  platform::Label& Men1(int i) { return *men1_.at(static_cast<std::size_t>(i)); }
  platform::Label& link(const std::string& name) { return *links_.at(name); }
  platform::CheckBox& option(const std::string& name) { return *options_.at(name); }
  platform::TextBox& box(const std::string& name) { return *boxes_.at(name); }
  platform::ListBox& VIIII() { return *viiii_; }

  // ---- design::SettingsMenuView ----
  void render(const design::SettingsMenuPanel& p) override;
  void hideNewRecordHeaderAndHint() override;

  // ---- design::SettingsMenuWindows ----
  void load(std::string_view window) override;
  void show(std::string_view window) override;
  std::optional<services::TwipsRect> rect(std::string_view window) const override;
  void place(std::string_view window, const services::TwipsRect& r) override;
  void settingsWindow(const design::SettingsWindowRequest& r) override;
  void documentWindow() override;
  void documentWindowPage(int page) override;

  // ---- design::UsersView ----
  void render(const design::UsersPanel& p) override;

 private:
  platform::Label* label(QWidget* parent, const std::string& name, const std::string& caption, double size,
                         bool bold = false);
  // A small picture command of the card.
  platform::Label* icon(const std::string& name, const std::string& glyph, double size, const std::string& tip,
                        std::function<void()> click);
  platform::Label* linkLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                             int width, std::function<void()> click);
  platform::Panel* panel(const std::string& name, std::uint32_t back);
  platform::TextBox* passwordBox(QWidget* parent, const std::string& name);
  platform::CheckBox* optionBox(QWidget* parent, const std::string& name, const std::string& caption, int top,
                                int height, std::function<void(int)> mouseUp);
  void buildMenu();
  void buildUsers();
  void setBoxText(platform::TextBox& box, const std::string& text);

  QWidget& card_;
  model::Session& session_;
  ControlLookup lookup_;
  std::unique_ptr<design::UsersAndLocks> users_;
  std::unique_ptr<design::CardSettingsMenu> menu_;
  std::map<std::string, QWidget*, std::less<>> named_;
  std::map<std::string, platform::Label*, std::less<>> links_;
  std::map<std::string, platform::CheckBox*, std::less<>> options_;
  std::map<std::string, platform::TextBox*, std::less<>> boxes_;
  std::array<platform::Label*, 8> men1_{};
  platform::Label* nnastr_ = nullptr;
  platform::Panel* pmenu_ = nullptr;
  platform::Panel* roxr_ = nullptr;
  platform::Panel* iiii_ = nullptr;
  platform::Panel* cover_ = nullptr;
  platform::ListBox* viiii_ = nullptr;
  std::vector<QWidget*> oldPassword_, newPassword_;
  bool rendering_ = false;
  int passwordFocus_ = 0;
  int usersFocus_ = 0;
  int usersListSize_ = -1;
};

}  // namespace card
