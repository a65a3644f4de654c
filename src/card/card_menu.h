#pragma once
// The card's small commands beside its page list and record bar: the forecast window placed
// against the card, the icons that open the parameter editor, this computer's journal, the
// settings section of the card forms, the video links and the help, the logout label, the
// settings of the search list's table, and the short messages.

#include <string>
#include <string_view>

#include "card/card_controller.h"
#include "card/card_hosts.h"

namespace model {
class Session;
}

namespace card {

class NewRecordController;

inline constexpr const char* kTextCellsOnly = "Только для текстовых ячеек";

// What the commands open; each does nothing by default.
class CardMenuWindows {
 public:
  virtual ~CardMenuWindows() = default;
  // Creates the window when needed and shows it.
  virtual void open(std::string_view /*window*/) {}
  virtual void showFormByCode(int /*code*/) {}
  // The main window's settings command, then the settings window's section.
  virtual void openSettingsSection(int /*section*/) {}
  // The video window with a group of its links.
  virtual void openVideoLinks(int /*group*/) {}
  // The forecast window at a place, shown or hidden.
  virtual void placeForecast(int /*left*/, int /*top*/, bool /*shown*/) {}
};

class CardMenu {
 public:
  CardMenu(model::Session& s, CardController& card, CardMenuWindows& windows, CardHosts hosts = {},
           NewRecordController* newRecord = nullptr)
      : s_(s), card_(card), windows_(windows), hosts_(hosts.withDefaults()), newRecord_(newRecord) {}

  void Progn_Click(bool checked);
  void RED_A_Click() { windows_.open("ANKET"); }
  void ImCtat_Click() { windows_.open("FIX_TABL2"); }
  // Form code 1 names no window: nothing opens, nothing is said.
  void Image28_Click() { windows_.showFormByCode(1); }
  void Image15_Click() { windows_.openSettingsSection(3); }
  void MEFO_Click() { Image15_Click(); }
  void LVIDE_Click();
  void LCprav_Click() { windows_.open("HELPP"); }
  void LMaxText_Click();
  void LabZZ_Click();
  void NASTT_Click();
  // The text the box TT1 takes on a click.
  std::string TT1_Click() const;
  // The mouse over one of the icons: the icons are no longer at rest.
  void iconMouseMove();

 private:
  model::Session& s_;
  CardController& card_;
  CardMenuWindows& windows_;
  CardHosts hosts_;
  NewRecordController* newRecord_;
};

}  // namespace card
