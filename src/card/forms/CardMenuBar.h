#pragma once
// The card's small command icons and labels: the parameter editor, this computer's journal,
// the settings section of the card forms, the video links, the help, the forecast box and
// the settings of the search list's table. They forward their events to the card's
// CardMenu, and open the windows it names through the window registry.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "card/card_menu.h"
#include "card/card_view.h"
#include "model/session.h"
#include "platform/controls.h"

namespace card {

class CardMenuBar : public CardMenuWindows {
 public:
  using ControlLookup = std::function<QWidget*(const std::string&)>;

  CardMenuBar(QWidget& card, model::Session& session, CardController& controller, NewRecordController* entry,
              ControlLookup lookup, Forecast* forecast = nullptr);

  const std::map<std::string, QWidget*, std::less<>>& named() const { return named_; }
  CardMenu& menu() { return *menu_; }
  void applyLoadPresentation(const LoadPresentation& p);
  platform::CheckBox& Progn() { return *progn_; }

  // ---- CardMenuWindows ----
  void open(std::string_view window) override;
  void showFormByCode(int code) override;
  void openSettingsSection(int section) override;
  void openVideoLinks(int group) override;
  void placeForecast(int left, int top, bool shown) override;

 private:
  platform::Label* icon(QWidget* parent, const std::string& name, const std::string& glyph, const std::string& tip);

  model::Session& session_;
  std::unique_ptr<CardMenu> menu_;
  std::map<std::string, QWidget*, std::less<>> named_;
  platform::CheckBox* progn_ = nullptr;
};

}  // namespace card
