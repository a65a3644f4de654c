/*
 * Drives the card's settings menu through its click and key handlers and reads the outcome from
 * what the workstation records: the last panel the menu showed, the log of the windows it opened
 * and the dialogs. Each test writes a base before it calls station(). Where an option must
 * survive, a second station() is made after the click, so the value comes from the files and not
 * from the first session. forgetCardSettings() then separates what the base file holds from what
 * this computer's card file holds.
 */
#include <gtest/gtest.h>

#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/form_settings.h"
#include "model/program_settings.h"
#include "services/card_state.h"
#include "services/settings_gate.h"
#include "users_fixture.h"

using namespace users_test;

namespace {

struct Menu : UsersBaseTest {};

TEST_F(Menu, WithASettingsPasswordTheIconAsksAndASecondClickGivesUp) {
  // The fourth argument is the settings password. The bases written here with two arguments open
  // the menu at the first click.
  writeUsersBase("", "", "", "админ");
  auto a = station();
  auto& m = *a->menu;
  m.NNastr_Click();
  EXPECT_TRUE(a->menuView.last.passwordShown);
  EXPECT_FALSE(a->menuView.last.menuShown);
  // Kept as a number to compare with later: the second request must raise it, which shows that the
  // focus is asked for anew and not left over from the first request.
  const int focus = a->menuView.last.passwordFocus;
  m.NNastr_Click();
  EXPECT_FALSE(a->menuView.last.passwordShown);
  EXPECT_FALSE(a->menuView.last.menuShown);

  m.NNastr_Click();
  EXPECT_GT(a->menuView.last.passwordFocus, focus);
  m.Toxr_KeyUp("адми");
  // Neither the beginning of the password nor the password with a trailing space opens the menu,
  // so the text is compared whole and untrimmed.
  m.Toxr_KeyUp("админ ");
  EXPECT_FALSE(a->menuView.last.menuShown);
  EXPECT_TRUE(a->w->dialogs.shown.empty());  // a wrong text says nothing
  // The handler gets the whole text of the box at each key, so the menu opens on the key that
  // completes the password, with no confirming step.
  m.Toxr_KeyUp("админ");
  EXPECT_TRUE(a->menuView.last.menuShown);
  EXPECT_FALSE(a->menuView.last.passwordShown);
  EXPECT_TRUE(a->menuView.last.passwordText.empty());
  EXPECT_TRUE(a->menuView.last.pictAll);
  EXPECT_TRUE(a->menuView.last.listSettingsPanels);
  // Two password requests and one opening of the menu have passed by now, and the count is still
  // 1.
  EXPECT_EQ(a->menuView.hints, 1);
  // The icon closes the open menu without asking.
  m.NNastr_Click();
  EXPECT_FALSE(a->menuView.last.menuShown);
  EXPECT_FALSE(a->menuView.last.pictAll);
  EXPECT_FALSE(a->menuView.last.passwordShown);
}

TEST_F(Menu, ThisComputersSecondCodeOpensTheMenuAndTheGateAndIsKeptHashed) {
  writeUsersBase("", "", "", "админ");
  auto a = station();
  ASSERT_TRUE(services::SetSecondSettingsCode(a->s(), "запасной"));
  EXPECT_TRUE(model::isPasswordHashText(a->s().programSettings.SecondSettingsCode));
  // The base still has its own password; the menu accepts this computer's code in its place.
  a->menu->NNastr_Click();
  a->menu->Toxr_KeyUp("запасной");
  EXPECT_TRUE(a->menuView.last.menuShown);

  // Read again on this computer: still hashed, and the gate of the design windows takes it.
  auto b = station();
  model::LoadProgramIni(b->s());
  // Equal texts show that a stored hash is taken as it is. If it were hashed once more at reading,
  // the code the user knows would no longer match.
  EXPECT_EQ(b->s().programSettings.SecondSettingsCode, a->s().programSettings.SecondSettingsCode);
  // The gate asks through the dialogs, so the answer has to be queued before the call.
  b->w->dialogs.inputs = {std::string("запасной")};
  EXPECT_TRUE(services::RequireSettingsRights(b->s()));
}

TEST_F(Menu, ACodeAnOlderVersionKeptInPlainTextIsHashedAtReading) {
  writeUsersBase("", "", "", "админ");
  auto a = station();
  // The field is assigned directly because SetSecondSettingsCode would store a hash, and the plain
  // text would never reach the file.
  a->s().programSettings.SecondSettingsCode = "открыто";  // as an older version wrote it
  model::SaveProgramIni(a->s());
  model::LoadProgramIni(a->s());
  const std::string& read = a->s().programSettings.SecondSettingsCode;
  EXPECT_TRUE(model::isPasswordHashText(read));
  // Looking like a hash is not enough: the converted text must still match the words the user
  // types, or the reading would lock the user out.
  EXPECT_TRUE(model::passwordMatches(read, "открыто"));
}

TEST_F(Menu, TheEntriesOpenTheirWindowsAndCloseTheMenu) {
  writeUsersBase("", "");
  auto a = station();
  auto& m = *a->menu;
  auto& windows = a->menuWindows;
  // Entries 0 and 1 close the menu but leave the window log empty, which is checked once after
  // both.
  for (int i : {0, 1}) {
    m.NNastr_Click();
    ASSERT_TRUE(a->menuView.last.menuShown);
    m.Men1_Click(i);
    EXPECT_FALSE(a->menuView.last.menuShown);
  }
  EXPECT_TRUE(windows.log.empty());

  m.NNastr_Click();
  m.Men1_Click(3);
  // A copy of the card's place, from which the expected corners are computed. For a card at left
  // 100, top 200, 15000 wide and 11000 high, the window belongs at left 100 + 15000 - 6200 = 8900
  // and top 200 + 11000 - 6000 = 5200.
  const card::WindowGeometry g = a->w->view.geometry;
  ASSERT_TRUE(windows.rects.count("NASTR07"));
  EXPECT_EQ(windows.rects["NASTR07"].left, g.left + g.width - 6000 - 200);
  EXPECT_EQ(windows.rects["NASTR07"].top, g.top + g.height - 5000 - 1000);
  EXPECT_EQ(windows.log.back(), "show NASTR07");
  EXPECT_FALSE(a->menuView.last.menuShown);

  m.NNastr_Click();
  m.Men1_Click(4);
  // Entry 4 shows the same window as entry 3 but starts it at the card's right edge, 15100 for the
  // card in the example above, so it doesn't cover the card.
  EXPECT_EQ(windows.rects["NASTR07"].left, g.left + g.width);
  EXPECT_EQ(a->s().cardState.FieldAdjustMode.asNumber(), 1);
  // Searched for in the whole log, because this entry shows more than one window and the order is
  // not part of the rule.
  EXPECT_NE(std::find(windows.log.begin(), windows.log.end(), "show NASTR_PANEL3"), windows.log.end());

  m.NNastr_Click();
  m.Men1_Click(7);
  ASSERT_FALSE(windows.settings.empty());
  EXPECT_EQ(windows.settings.back().width, 4100);
  EXPECT_EQ(a->s().shellState.SettingsWindowOffset, 4000);

  m.NNastr_Click();
  m.Label14_Click();
  EXPECT_EQ(windows.log.back(), "show KR_KA");
  EXPECT_TRUE(a->menuView.last.menuShown);  // the reserves link leaves the menu open
  // No click on the icon comes before this one: the menu is still open, and the icon would close
  // it.
  m.Men1_Click(6);
  EXPECT_EQ(windows.log.back(), "documents");
}

TEST_F(Menu, ThePasswordsEntryWarnsWhenTheUsersOrTheLockParameterIsMissing) {
  // writeBase() is used in place of writeUsersBase(), so the entry finds the user parameters
  // missing.
  writeBase();
  auto a = station();
  a->menu->NNastr_Click();
  a->menu->Men1_Click(5);
  ASSERT_EQ(a->w->dialogs.shown.size(), 1u);
  EXPECT_EQ(a->w->dialogs.shown[0].text, design::kUserParamsMissing);
  // The warning doesn't stop the entry: the settings window still opens, at section 4, and the
  // menu closes.
  ASSERT_EQ(a->menuWindows.settings.size(), 1u);
  EXPECT_EQ(a->menuWindows.settings[0].section, 4);
  EXPECT_FALSE(a->menuView.last.menuShown);
}

TEST_F(Menu, EachOptionIsStoredAtOnceAtItsOwnLevelAndShownAtEveryOpening) {
  writeUsersBase("", "");
  auto a = station();
  auto& m = *a->menu;
  m.NNastr_Click();
  m.CotklD_MouseUp(1);
  EXPECT_EQ(a->w->dialogs.texts(), std::vector<std::string>{"OK - СОХРАНЕНО УСПЕШНО !"});
  m.ChMenu_MouseUp(1);
  m.Ypr_MouseUp(1);
  // The option means "hide", so storing 1 turns the forecast box off at once.
  EXPECT_EQ(a->menuView.last.forecastBox, false);
  m.windo_MouseUp(1);
  // A ticked box is stored as 2 in the setting, while the mode that LoadProgramSettings works out
  // from it, and the menu shows, is 1. The two fields must not be compared with each other.
  EXPECT_EQ(a->s().programSettings.OldWindowsSetting, 2);

  // Another workstation on this computer: the base file has the date option, the card's
  // file of this computer the two card options, the program settings the old-windows one.
  auto b = station();
  EXPECT_EQ(b->s().baseSettings.NoTimeInRegDate, 1);
  EXPECT_EQ(b->s().baseSettings.NewRecordOpensMenu, 1);
  EXPECT_EQ(b->s().baseSettings.HideForecastButton, 1);
  model::LoadProgramSettings(b->s());
  EXPECT_EQ(b->s().programSettings.OldWindowsMode, 1);
  b->menu->NNastr_Click();
  EXPECT_EQ(b->menuView.last.noTimeInRegDate, 1);
  EXPECT_EQ(b->menuView.last.newRecordOpensMenu, 1);
  EXPECT_EQ(b->menuView.last.oldWindows, 1);
  EXPECT_EQ(b->menuView.last.hideForecast, 1);
  // The card's file does not hold the base-level option.
  forgetCardSettings();
  auto c = station();
  EXPECT_EQ(c->s().baseSettings.NoTimeInRegDate, 1);
  // With the card's file gone this option falls back to 0, while the date option above keeps its 1
  // from the base.
  EXPECT_EQ(c->s().baseSettings.HideForecastButton, 0);
}

TEST_F(Menu, EachPrintOptionIsStoredAtOnceInThisComputersCardFile) {
  using Settings = model::BaseSettings;
  // Pointers to members let one body run over all the options: the handler to call, the setting it
  // must change and the panel field that must show it.
  struct Case {
    const char* box;
    void (design::CardSettingsMenu::*mouseUp)(int);
    std::int16_t Settings::*setting;
    int design::SettingsMenuPanel::*shown;
    bool withPlace;  // the card's place and size are stored with it
  };
  const Case cases[] = {
      {"Принт2", &design::CardSettingsMenu::Принт2_MouseUp, &Settings::PrintImmediately,
       &design::SettingsMenuPanel::printImmediately, true},
      {"EXCL2", &design::CardSettingsMenu::EXCL2_MouseUp, &Settings::ExcelPrintMode,
       &design::SettingsMenuPanel::excelPrintMode, true},
      {"EEXX2", &design::CardSettingsMenu::EEXX2_MouseUp, &Settings::OwnFormatPrintMode,
       &design::SettingsMenuPanel::ownFormatPrintMode, true},
      {"UbrDoc1", &design::CardSettingsMenu::UbrDoc1_MouseUp, &Settings::ShowDocList,
       &design::SettingsMenuPanel::showDocList, false},
      {"Print1", &design::CardSettingsMenu::Print1_MouseUp, &Settings::PrintFirstDoc,
       &design::SettingsMenuPanel::printFirstDoc, false},
  };
  // Every option is on in the base; each case switches one off.
  const int value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // The base is rewritten with every option at 1 on each pass, so nothing a former case switched
    // off carries over.
    writeBase([&](model::Session& s) {
      for (const Case& on : cases) s.baseSettings.*on.setting = 1;
    });
    forgetCardSettings();
    {
      auto a = station();
      a->menu->NNastr_Click();
      // The menu has to show 1 first, or the 0 after the click would prove nothing.
      EXPECT_EQ(a->menuView.last.*c.shown, 1);
      a->w->view.geometry.top = 4321;  // the card moved since its file was written
      (a->menu.get()->*c.mouseUp)(value);
      EXPECT_EQ(a->s().baseSettings.*c.setting, value);
      EXPECT_EQ(a->menuView.last.*c.shown, value);
      EXPECT_TRUE(a->menuView.last.menuShown);
    }
    // The next opening of the card on this computer reads it back and the menu shows it.
    auto b = station();
    EXPECT_EQ(b->s().baseSettings.*c.setting, value);
    // Comparing two booleans checks both directions: the moved top must come back for the cases
    // stored with the place, and must not for the other two.
    EXPECT_EQ(b->w->view.geometry.top == 4321, c.withPlace);
    b->menu->NNastr_Click();
    EXPECT_EQ(b->menuView.last.*c.shown, value);
    b.reset();
    // The base file is not written by the click: without this computer's file the base's value stands.
    forgetCardSettings();
    auto fresh = station();
    // The base says 1 and the click stored 0, so reading anything but 0 shows that the click left
    // the base file alone.
    EXPECT_NE(fresh->s().baseSettings.*c.setting, value);
  }
}

TEST_F(Menu, TheDocumentsListBoxShowsOrHidesTheDocumentsPanel) {
  writeUsersBase("", "");
  auto a = station();
  a->menu->NNastr_Click();
  // The optional stays empty until the box is clicked: opening the menu by itself gives the
  // documents panel no order to show or hide.
  EXPECT_FALSE(a->menuView.last.documentsPanel.has_value());
  a->menu->UbrDoc1_MouseUp(1);
  EXPECT_EQ(a->menuView.last.documentsPanel, true);
  a->menu->UbrDoc1_MouseUp(0);
  EXPECT_EQ(a->menuView.last.documentsPanel, false);
}

TEST_F(Menu, WithNeitherPrintModeTheCardLoadsWithItsOwnFormatAndTheMenuShowsIt) {
  struct Case {
    std::int16_t own, excel;
    int ownShown, excelShown;
  };
  // Own format is switched on only when both modes are off: 0 and 0 load as 1 and 0, while 0 and 1
  // or 1 and 1 stay as stored.
  for (const Case& c : {Case{0, 0, 1, 0}, Case{0, 1, 0, 1}, Case{1, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.own) + " " + std::to_string(c.excel));
    writeBase([&](model::Session& s) {
      s.baseSettings.OwnFormatPrintMode = c.own;
      s.baseSettings.ExcelPrintMode = c.excel;
      s.baseSettings.PrintImmediately = 1;
      s.baseSettings.ShowDocList = 1;
    });
    forgetCardSettings();
    auto a = station();
    // Read before the menu is opened, so the correction is known to come from loading the card and
    // not from showing the menu.
    EXPECT_EQ(a->s().baseSettings.OwnFormatPrintMode, c.ownShown);
    a->menu->NNastr_Click();
    EXPECT_EQ(a->menuView.last.ownFormatPrintMode, c.ownShown);
    EXPECT_EQ(a->menuView.last.excelPrintMode, c.excelShown);
    EXPECT_EQ(a->menuView.last.printImmediately, 1);
    EXPECT_EQ(a->menuView.last.showDocList, 1);
  }
}

TEST_F(Menu, ThePrintSettingsLinkClosesTheMenuAndOpensTheDocumentsExcelPage) {
  writeUsersBase("", "");
  auto a = station();
  a->menu->NNastr_Click();
  ASSERT_TRUE(a->menuView.last.picPrint);
  a->menu->Label7_Click();
  EXPECT_FALSE(a->menuView.last.menuShown);
  EXPECT_FALSE(a->menuView.last.picPrint);
  // Compared as the whole log: the link opens one window, and at page 1, whereas entry 6 of the
  // menu logs plain "documents".
  EXPECT_EQ(a->menuWindows.log, std::vector<std::string>{"documents page 1"});
}

TEST_F(Menu, AFailedSaveOfTheDateOptionIsToldAsAFailure) {
  writeUsersBase("", "");
  auto a = station();
  // Changed only after the station has opened the base normally. The folder doesn't exist, so the
  // save is what fails.
  a->s().storage.paths.BasePath = dir.file("нет/такой/папки/base.kvr");
  a->menu->CotklD_MouseUp(1);
  // The list is compared whole, so a success message shown beside the failure would fail the test
  // too.
  EXPECT_EQ(a->w->dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
}

}  // namespace
