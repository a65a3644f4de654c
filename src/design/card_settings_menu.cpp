/*
 * Drives the settings menu of the record card: opening it behind a password where one is required,
 * its entries and links, and its option boxes. The handlers change the panel state p_, which
 * render() then puts on the screen, so state must be set before rendering. NNastr_Click decides
 * between closing, asking for the password and opening; NNastr2 does the actual switch, and
 * Toxr_KeyUp reaches it once the password fits. An action waiting for the password is held in
 * afterPassword_. The option handlers store the value, redraw and then save it.
 */
#include "design/card_settings_menu.h"

#include <utility>

#include "design/users_and_locks.h"
#include "model/base_loading.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/form_settings.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/settings_gate.h"

namespace design {

namespace {

constexpr const char* kCardKey = "A_A";
constexpr const char* kAppearance = "NASTR07";
constexpr const char* kFieldLayout = "NASTR_PANEL3";
constexpr const char* kReserves = "KR_KA";
constexpr int kDocumentExcelPage = 1;

}  // namespace

CardSettingsMenu::CardSettingsMenu(model::Session& s, card::CardController& card, SettingsMenuWindows& windows,
                                   SettingsMenuView& view, UsersAndLocks* users)
    : s_(s), card_(card), windows_(windows), view_(view), users_(users) {}

// Read anew on each call, so the windows and panels are placed by where the card stands now.
services::TwipsRect CardSettingsMenu::cardRect() const {
  const card::WindowGeometry g = card_.view().windowGeometry();
  return {g.left, g.top, g.width, g.height};
}

// ---- opening and closing ----

void CardSettingsMenu::NNastr_Click() {
  p_.noTimeInRegDate = s_.baseSettings.NoTimeInRegDate;
  // An open menu is closed without asking for the password; NNastr2 below sees menuShown and
  // switches it off.
  if (p_.menuShown) {
    p_.passwordShown = false;
  } else if (p_.passwordShown) {
    // A second click gives up the password request.
    p_.passwordShown = false;
    // The waiting action goes with the request, otherwise a password typed later would still run
    // it.
    afterPassword_ = {};
    render();
    return;
  } else if (!services::settingsOpenFreely(s_)) {
    // Opening stops here; Toxr_KeyUp carries on when the password is accepted.
    p_.passwordShown = true;
    p_.passwordText.clear();
    // A counter, so that each new request differs from the last even when nothing else in the
    // state has changed.
    ++p_.passwordFocus;
    render();
    return;
  }
  NNastr2();
}

void CardSettingsMenu::NNastr_ClickThen(std::function<void()> next) {
  // Must be read before the click, because the click closes an open menu and the fact would be
  // lost.
  const bool wasShown = p_.menuShown;
  afterPassword_ = {};
  NNastr_Click();
  if (p_.passwordShown) {
    // Kept until Toxr_KeyUp accepts the password; cancelling the request drops it.
    afterPassword_ = std::move(next);
    return;
  }
  if (!next) return;
  // The menu was open behind its password already, or opened freely.
  if (wasShown || p_.menuShown) {
    // The object lives to the end of this block, so the action runs while the password counts as
    // accepted.
    services::SettingsPasswordAccepted accepted(s_);
    next();
    return;
  }
  next();
}

// Switches the menu: shown becomes hidden and hidden becomes shown. The password is not checked
// here, so callers must have settled that already.
void CardSettingsMenu::NNastr2() {
  const services::TwipsRect card = cardRect();
  p_.picPrint = true;
  // Measured back from the card's right and bottom edges: a card 15000 wide and 9000 high puts the
  // panel at 12000 and 3300.
  p_.pictAllLeft = card.width - 3000;
  p_.pictAllTop = card.height - 5700;
  p_.newRecordOpensMenu = s_.baseSettings.NewRecordOpensMenu;
  readPrintOptions();
  if (p_.menuShown) {
    p_.picId = p_.picPrint = p_.picOform = p_.picMenu = false;
    p_.picParol = p_.picOforml = p_.pictAll = false;
    p_.listSettingsPanels = false;
    p_.menuShown = false;
    render();
    return;
  }
  p_.picId = p_.picPrint = p_.picMenu = p_.picOform = true;
  p_.picParol = p_.picOforml = p_.pictAll = true;
  p_.listSettingsPanels = true;
  view_.hideNewRecordHeaderAndHint();
  card_.view().setPageListVisible(s_.cardState.CardPageListShown != 0);
  // Set before vvvis, which fills in the remaining boxes only for a shown menu and then renders.
  p_.menuShown = true;
  vvvis();
}

// Copies the settings into the panel state without drawing; NNastr2 renders afterwards on both of
// its ways out.
void CardSettingsMenu::readPrintOptions() {
  const auto& c = s_.baseSettings;
  p_.printImmediately = c.PrintImmediately;
  p_.excelPrintMode = c.ExcelPrintMode;
  p_.ownFormatPrintMode = c.OwnFormatPrintMode;
  p_.showDocList = c.ShowDocList;
  p_.printFirstDoc = c.PrintFirstDoc;
}

void CardSettingsMenu::vvvis() {
  if (!p_.menuShown) {
    render();
    return;
  }
  s_.cardState.TrackWindowGeometry = 1;
  p_.oldWindows = s_.programSettings.OldWindowsMode;
  p_.hideForecast = s_.baseSettings.HideForecastButton;
  render();
}

void CardSettingsMenu::closeMenu() {
  // The check matters because NNastr_Click is a switch: on a closed menu it would open it or ask
  // for the password.
  if (p_.menuShown) NNastr_Click();
}

// ---- the settings password ----

void CardSettingsMenu::Toxr_KeyUp(const std::string& text) {
  p_.passwordText = text;
  if (!p_.passwordShown) return;
  // The whole text is tried after every key, against both the password in the header and the
  // second code. A text that does not fit yet gives no message; the request simply stays open.
  if (!services::settingsPasswordAccepts(s_.header.SettingsPassword, s_.programSettings.SecondSettingsCode, text))
    return;
  p_.passwordShown = false;
  p_.passwordText.clear();
  NNastr2();
  // The member is emptied before the action runs, so it cannot run twice, and an action that sets
  // a new waiting one does not lose it.
  if (std::function<void()> next = std::exchange(afterPassword_, {})) {
    services::SettingsPasswordAccepted accepted(s_);
    next();
  }
}

// Gives up the request along with the action waiting behind it.
void CardSettingsMenu::Roxr_Click() {
  p_.passwordShown = false;
  afterPassword_ = {};
  p_.passwordText.clear();
  render();
}

// ---- the entries ----

void CardSettingsMenu::showAppearance() {
  s_.cardState.TrackWindowGeometry = 1;
  s_.windowOptions.ResizeSuspended = 0;
  // Loaded before its rectangle is asked for, as the place is worked out from the window's own
  // size.
  windows_.load(kAppearance);
  if (const auto r = windows_.rect(kAppearance)) {
    const services::TwipsRect card = cardRect();
    // Puts the window inside the card's lower right corner, 200 from the right edge and 1000 from
    // the bottom. With the card at left 1000 and 15000 wide, a window 5000 wide gets left 10800.
    windows_.place(kAppearance, {card.left + card.width - r->width - 200, card.top + card.height - r->height - 1000,
                                 r->width, r->height});
  }
  windows_.show(kAppearance);
}

void CardSettingsMenu::adjustFields() {
  windows_.load(kAppearance);
  windows_.show(kFieldLayout);
  if (const auto r = windows_.rect(kAppearance)) {
    const services::TwipsRect card = cardRect();
    // Here the window goes just outside the card, against its right edge, and keeps its own top
    // and size.
    windows_.place(kAppearance, {card.left + card.width, r->top, r->width, r->height});
  }
  // The mode must be on before MenuGr_Sel, so that the page is laid out with it. It is not
  // switched off here.
  s_.cardState.FieldAdjustMode = model::Cell::number(1);
  card_.MenuGr_Sel();
}

void CardSettingsMenu::hideUserCover() {
  // The users part is a pointer that may be null, in which case there is no cover to hide.
  if (users_) users_->hideCover();
}

void CardSettingsMenu::Men1_Click(int index) {
  auto& shell = s_.shellState;
  // Cleared for every entry, so the 4000 set by entry 7 does not carry over to the next window.
  shell.SettingsWindowOffset = 0;
  switch (index) {
    case 2: windows_.settingsWindow({.section = 3, .byFormCode = true}); break;
    case 3: showAppearance(); break;
    case 4: adjustFields(); break;
    case 5: {
      const auto& c = s_.baseSettings;
      // Either column below 3 brings the message, but the settings window opens all the same.
      if (c.ResponsibleColumn < 3 || c.ViewLockColumn < 3) s_.dialogs().message(kUserParamsMissing);
      hideUserCover();
      windows_.settingsWindow({.section = 4, .byFormCode = true});
      break;
    }
    case 6: windows_.documentWindow(); break;
    case 7:
      // Set before the window is opened, so the offset is already in place when the request is
      // made.
      shell.SettingsWindowOffset = 4000;
      windows_.settingsWindow({.width = 4100, .byFormCode = true});
      break;
    default: break;
  }
  // An index without an entry still ends here and closes the menu.
  closeMenu();
}

// ---- the links ----

void CardSettingsMenu::Label1_Click() {
  // The menu is closed before the window is asked for; Men1_Click does it the other way round.
  closeMenu();
  windows_.settingsWindow({.throughMainWindow = true, .section = 3});
}

void CardSettingsMenu::Label10_Click() {
  closeMenu();
  windows_.settingsWindow({.throughMainWindow = true, .section = 2, .byFormCode = true});
}

void CardSettingsMenu::Label3_Click() {
  closeMenu();
  s_.shellState.SettingsWindowOffset = 0;
  adjustFields();
}

void CardSettingsMenu::Label9_Click() {
  closeMenu();
  s_.shellState.SettingsWindowOffset = 0;
  showAppearance();
}

void CardSettingsMenu::Label5_Click() {
  // Unlike the links above, this one leaves the menu open.
  windows_.settingsWindow({.throughMainWindow = true, .section = 4, .highlightIdFrame = true});
  hideUserCover();
}

void CardSettingsMenu::Label17_Click() {
  windows_.settingsWindow({.throughMainWindow = true, .section = 0, .highlightIdFrame = true});
  hideUserCover();
}

void CardSettingsMenu::Label18_Click() {
  windows_.settingsWindow({.throughMainWindow = true, .section = 2});
  hideUserCover();
}

void CardSettingsMenu::LabID_Click() {
  windows_.settingsWindow({.throughMainWindow = true, .section = 2, .highlightIdFrame = true});
}

void CardSettingsMenu::Label14_Click() { windows_.show(kReserves); }

void CardSettingsMenu::Label7_Click() {
  NNastr_Click();
  windows_.documentWindowPage(kDocumentExcelPage);
}

// ---- the options ----

void CardSettingsMenu::saveCardOptions() {
  // The card's options without its place and size.
  model::SaveFormSettings(s_, kCardKey, &card_.view().placedWindow(), 0);
}

// Differs from saveCardOptions only in the last argument: 1 includes the card's place and size, 0
// leaves them out.
void CardSettingsMenu::saveCardOptionsWithPlace() {
  model::SaveFormSettings(s_, kCardKey, &card_.view().placedWindow(), 1);
}

void CardSettingsMenu::CotklD_MouseUp(int value) {
  s_.baseSettings.NoTimeInRegDate = static_cast<std::int16_t>(value);
  p_.noTimeInRegDate = value;
  render();
  // The outcome of the write picks the message, so the user hears of a failure as well as of a
  // success.
  if (model::saveSettingsChange(s_)) s_.dialogs().message(kSettingsSavedText);
  else s_.dialogs().message(model::kBaseWriteErrorText);
}

void CardSettingsMenu::ChMenu_MouseUp(int value) {
  s_.baseSettings.NewRecordOpensMenu = static_cast<std::int16_t>(value);
  p_.newRecordOpensMenu = value;
  render();
  saveCardOptions();
}

void CardSettingsMenu::windo_MouseUp(int value) {
  auto& ps = s_.programSettings;
  ps.OldWindowsMode = static_cast<std::int16_t>(value);
  // The stored setting is one higher than the box: 0 is kept as 1 and 1 as 2, while OldWindowsMode
  // keeps the box's value unchanged.
  ps.OldWindowsSetting = static_cast<std::int16_t>(value + 1);
  p_.oldWindows = value;
  render();
  model::SaveProgramSettings(s_);
}

void CardSettingsMenu::Ypr_MouseUp(int value) {
  s_.baseSettings.HideForecastButton = static_cast<std::int16_t>(value);
  p_.hideForecast = value;
  // The setting says "hide" and the card's box says "show", so the value is turned round: 1 gives
  // false.
  p_.forecastBox = value != 1;
  render();
  saveCardOptions();
}

void CardSettingsMenu::Czast_MouseUp(int value) {
  // Stored before ZZas is called, because the background is worked out from this setting.
  s_.baseSettings.HideCardPicture = static_cast<std::int16_t>(value);
  card_.appearance().showPicture(value != 1);
  card_.appearance().ZZas();
  saveCardOptionsWithPlace();
  render();
}

// The setting and its box are passed by reference and must belong to the same option. Both are
// changed before the redraw and the save, and withPlace decides whether the card's place and size
// are written too.
void CardSettingsMenu::setPrintOption(std::int16_t& setting, int& box, int value, bool withPlace) {
  setting = static_cast<std::int16_t>(value);
  box = value;
  render();
  if (withPlace) saveCardOptionsWithPlace();
  else saveCardOptions();
}

void CardSettingsMenu::Принт2_MouseUp(int value) {
  setPrintOption(s_.baseSettings.PrintImmediately, p_.printImmediately, value, true);
}

void CardSettingsMenu::EXCL2_MouseUp(int value) {
  setPrintOption(s_.baseSettings.ExcelPrintMode, p_.excelPrintMode, value, true);
}

void CardSettingsMenu::EEXX2_MouseUp(int value) {
  setPrintOption(s_.baseSettings.OwnFormatPrintMode, p_.ownFormatPrintMode, value, true);
}

void CardSettingsMenu::UbrDoc1_MouseUp(int value) {
  // Set before setPrintOption, which does the rendering; later it would miss that redraw.
  p_.documentsPanel = value != 0;
  setPrintOption(s_.baseSettings.ShowDocList, p_.showDocList, value, false);
}

void CardSettingsMenu::Print1_MouseUp(int value) {
  setPrintOption(s_.baseSettings.PrintFirstDoc, p_.printFirstDoc, value, false);
}

}  // namespace design
