#pragma once
// The record card's settings menu: the panel of entries and links that lead to the design
// windows and the settings window, behind the settings password, and the card options it
// switches and stores at once, each at its own level (the base file, the card's settings
// file of this computer, the program settings).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "card/card_controller.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace design {

class UsersAndLocks;

// What the settings window is asked to show.
struct SettingsWindowRequest {
  bool throughMainWindow = false;  // the main window's settings command first (narrow window)
  int section = -1;                // the section to show; -1 = none
  bool highlightIdFrame = false;   // the frame around the ID numbering settings
  int width = 0;                   // the window's width (its section list alone); 0 keeps it
  bool byFormCode = false;         // shown through its form code
};

// The windows the menu opens, by class name.
class SettingsMenuWindows {
 public:
  virtual ~SettingsMenuWindows() = default;
  // Created when needed, not shown.
  virtual void load(std::string_view /*window*/) {}
  // Created when needed and shown without modality.
  virtual void show(std::string_view /*window*/) {}
  virtual std::optional<services::TwipsRect> rect(std::string_view /*window*/) const { return std::nullopt; }
  virtual void place(std::string_view /*window*/, const services::TwipsRect& /*r*/) {}
  // The settings window; nothing appears while it is not built.
  virtual void settingsWindow(const SettingsWindowRequest& /*r*/) {}
  // The document window; nothing appears while it is not built.
  virtual void documentWindow() {}
  // The document window opened at one of its pages (1 = the Excel page) with its settings shown.
  virtual void documentWindowPage(int /*page*/) {}
};

// Everything the menu's panels show.
struct SettingsMenuPanel {
  bool menuShown = false;      // Pmenu
  bool passwordShown = false;  // Roxr
  std::string passwordText;    // Toxr
  int passwordFocus = 0;       // raised each time Toxr takes the focus
  bool picMenu = false, pictAll = false, picPrint = false, picId = false;
  bool picParol = false, picOform = false, picOforml = false;
  bool listSettingsPanels = false;  // nPOST_N and APOISK_N of the docked lists
  int pictAllLeft = 0, pictAllTop = 0;
  // The option boxes.
  int noTimeInRegDate = 0;          // CotklD
  int newRecordOpensMenu = 0;       // ChMenu
  int oldWindows = 0;               // windo and WWin
  int hideForecast = 0;             // Ypr
  std::optional<bool> forecastBox;  // the card's Progn, once Ypr set it
  // The print options of the documents.
  int printImmediately = 0;            // Принт2
  int excelPrintMode = 0;              // EXCL2
  int ownFormatPrintMode = 0;          // EEXX2
  int showDocList = 0;                 // UbrDoc1
  int printFirstDoc = 0;               // Print1
  std::optional<bool> documentsPanel;  // the card's PicNiz, once UbrDoc1 set it
};

class SettingsMenuView {
 public:
  virtual ~SettingsMenuView() = default;
  virtual void render(const SettingsMenuPanel& p) = 0;
  // The card's new-record header and its start hint are put away while the menu is open.
  virtual void hideNewRecordHeaderAndHint() {}
};

inline constexpr const char* kSettingsSavedText = "OK - СОХРАНЕНО УСПЕШНО !";
inline constexpr const char* kUserParamsMissing =
    "В анкете должны быть два параметра-пункта (если таких нет - то создайте их (лучше в конце анкеты)) - "
    "<СПИСОК ИСПОЛНИТЕЛЕЙ> и ПАРАМЕТР <ЗАПРЕТ ПРОСМОТРА> и задайте их в меню анкетной формы ввода рядом";

class CardSettingsMenu {
 public:
  CardSettingsMenu(model::Session& s, card::CardController& card, SettingsMenuWindows& windows, SettingsMenuView& view,
                   UsersAndLocks* users = nullptr);

  const SettingsMenuPanel& panel() const { return p_; }

  // The settings icon: opens or closes the menu, asking for the settings password first.
  // Every command that opens the menu comes through here.
  void NNastr_Click();
  // The same, and then next (a window the menu leads to), once the password is accepted: a
  // window opened by next asks for no password again. A cancelled password drops next.
  void NNastr_ClickThen(std::function<void()> next);
  // Opens or closes the menu without a password (after the correct one).
  void NNastr2();
  void vvvis();

  // ---- the settings password ----
  void Toxr_KeyUp(const std::string& text);
  void Roxr_Click();
  void Label16_Click() { Roxr_Click(); }

  // ---- the entries and links ----
  void Men1_Click(int index);
  void Label1_Click();
  void Image3_Click() { Label1_Click(); }
  void Label10_Click();
  void Label3_Click();
  void Label9_Click();
  void Label5_Click();
  void Label17_Click();
  void Label18_Click();
  void LabID_Click();
  void Label14_Click();
  void uuu_Click() { NNastr_Click(); }

  // ---- the options, with the box's value after the release ----
  void CotklD_MouseUp(int value);
  void ChMenu_MouseUp(int value);
  void windo_MouseUp(int value);
  void WWin_MouseUp(int value) { windo_MouseUp(value); }
  void Ypr_MouseUp(int value);
  // The card's own box that hides its background picture.
  void Czast_MouseUp(int value);
  // The print options, kept in the card's settings file of this computer.
  void Принт2_MouseUp(int value);
  void EXCL2_MouseUp(int value);
  void EEXX2_MouseUp(int value);
  void UbrDoc1_MouseUp(int value);
  void Print1_MouseUp(int value);
  // The print settings: the menu closes and the document window shows its Excel page.
  void Label7_Click();

 private:
  void render() { view_.render(p_); }
  void closeMenu();
  services::TwipsRect cardRect() const;
  // The appearance window in the card's lower right corner.
  void showAppearance();
  // The page layout window; the appearance window waits beside the card.
  void adjustFields();
  void hideUserCover();
  void saveCardOptions();
  void saveCardOptionsWithPlace();
  void readPrintOptions();
  void setPrintOption(std::int16_t& setting, int& box, int value, bool withPlace);

  model::Session& s_;
  card::CardController& card_;
  SettingsMenuWindows& windows_;
  SettingsMenuView& view_;
  UsersAndLocks* users_;
  SettingsMenuPanel p_;
  std::function<void()> afterPassword_;  // waits for the settings password
};

}  // namespace design
