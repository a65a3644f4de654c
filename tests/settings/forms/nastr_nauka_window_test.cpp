// The settings window on screen (offscreen): its load and fill, the lock, the sections,
// the close with the save offer, a load with long lists, and its pictures.

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <optional>

#include "model/password_hash.h"
#include "platform/control_events.h"
#include "platform/form.h"
#include "services/card_state.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/settings_controls.h"
#include "settings/section_fixture.h"
#include "support/window_test.h"

namespace {

using settings::NASTR_NAUKA;

using testing_support::screenshot;

// Runs the settings window offscreen over a session opened from a freshly written base. The order
// matters: open() writes the base, opens the workstation and prepares the windows, a test then
// changes session fields, and only window() loads the form, which fills its controls from those
// fields. Later steps call sections and handlers directly and read the result from the controls,
// the session or the window registry.
struct SettingsWindow : ::testing::Test {
  section_test::SharedBase shared;
  std::unique_ptr<section_test::Workstation> ws;
  std::optional<testing_support::SessionWindows> windows;
  void open(int params = 5) {
    testing_support::BaseBuilder b = section_test::settingsBase({"Анна", "Борис", "Вера"});
    // The first five parameters come from settingsBase; the further ones are number parameters, so
    // open(200) adds 6 to 200.
    if (params > 5) {
      b.params(params).paramReserve(10);
      for (int p = 6; p <= params; ++p) b.param(p, "Параметр " + std::to_string(p), model::ParamType::Number);
    }
    shared.write(b);
    ws = shared.open();
    windows.emplace(ws->s());
  }
  // The windows go first, while the session they refer to is still alive.
  void TearDown() override { windows.reset(); }
  NASTR_NAUKA& window() { return windows->load<NASTR_NAUKA>(); }
};

TEST_F(SettingsWindow, TheLoadFillsTheControlsAndShowsNoPassword) {
  open();
  ws->s().baseSettings.ResponsibleColumn = 3;
  ws->s().base.StateCounts(3) = 3;
  ws->s().base.UserPasswords(3) = model::Cell::text("x");
  ws->s().header.ModePassword = model::PasswordHashText("12");
  ws->s().baseSettings.OwnDocAutoExportOff = 1;
  NASTR_NAUKA& w = window();
  EXPECT_EQ(w.caption(), "ВСЕ настройки");
  // Five parameters give six entries, because entry 0 stands before them; an entry's index is
  // therefore the parameter's number, as "3. Врач" at 3 shows.
  EXPECT_EQ(w.list("VIIII").ListCount(), 6);
  EXPECT_EQ(w.list("VIIII").List(3), "3. Врач");
  EXPECT_EQ(w.list("VIIII").ListIndex(), 3);
  EXPECT_TRUE(w.list("VIIII").isEnabled());
  EXPECT_EQ(w.box("BOXP").text(), "");
  // Both boxes are ticked by the one setting OwnDocAutoExportOff, so they must show the same after
  // a load.
  EXPECT_EQ(w.check("ChOTKL_VORTELA").value(), 1);
  EXPECT_EQ(w.check("ChOTKL_VORTELA2").value(), 1);
  EXPECT_EQ(w.list("VIIII_2").ListCount(), 3);
  // List items count from 0 and users from 1: item 2 is user 3, the one given a password above.
  EXPECT_TRUE(w.list("VIIII_2").item(2)->isSelected());
  EXPECT_FALSE(w.check("ChNoMenu").isEnabled()) << "no auto-load";
  // The strip offers no way to the archive section or to the document menu's settings page 0.
  EXPECT_TRUE(w.menu(6).isVisibleTo(&w));
  EXPECT_FALSE(w.menu(7).isVisibleTo(&w));
  EXPECT_FALSE(w.menu(8).isVisibleTo(&w));
  EXPECT_FALSE(w.Roxr().isVisible());
}

TEST_F(SettingsWindow, SectionsShowTheirPanelsAndOneCallsByName) {
  open();
  NASTR_NAUKA& w = window();
  ws->s().shellState.SettingsWindowOffset = 4000;
  int section = 1;
  // The section is called by name, as code that does not know the window's type does. The
  // connection must be direct, since a queued call could not bring back the return value. Argument
  // 1 leads to panel 4, and the starting value 1 keeps a failed call from passing.
  QMetaObject::invokeMethod(&w, "S_NASTR_NAUKA", Qt::DirectConnection, Q_RETURN_ARG(int, section), Q_ARG(int, 1));
  EXPECT_EQ(section, 4);
  EXPECT_TRUE(w.PicN(4).isVisibleTo(&w));
  EXPECT_EQ(w.caption(), "ЗАЩИТА И ПАРОЛИ");
  // Widths are in twips, 15 to a pixel at 96 dpi, so rounding to whole pixels may shift them by up
  // to one pixel.
  EXPECT_NEAR(w.Width(), 18400, 15) << "whole pixels";
  EXPECT_NEAR(platform::twipsLeft(w.PicN(4)), 4100, 15);
  w.S_NASTR_NAUKA(6);
  EXPECT_FALSE(w.PicN(4).isVisibleTo(&w));
  EXPECT_TRUE(w.PicN(6).isVisibleTo(&w));
  // The caption is still that of the call before: showing section 6 this way changes the panel
  // only.
  EXPECT_EQ(w.caption(), "ЗАЩИТА И ПАРОЛИ");
  // Typing in a box stores its setting.
  w.box("TO1file3").setText("/json");
  // Setting the text from code sends no key event, so the handler that stores the setting is
  // called by hand.
  w.textKeyUp("TO1file3");
  EXPECT_EQ(ws->s().header.JsonFolder, "/json");
}

TEST_F(SettingsWindow, TheLockCoversTheWindowUntilThePasswordIsTyped) {
  open();
  ws->s().header.SettingsPassword = model::PasswordHashText("31");
  NASTR_NAUKA& w = window();
  w.S_NASTR_NAUKA(0);
  EXPECT_TRUE(w.Roxr().isVisible());
  EXPECT_EQ(w.Roxr().width(), w.width());
  w.Toxr().setText("3");
  // "3" is only the beginning of 31 and must not lift the lock. The handler judges the text it is
  // given, which is why the next call can pass "31" without filling the box.
  w.frame().Toxr_KeyUp(w.Toxr().text());
  EXPECT_TRUE(w.Roxr().isVisible());
  w.frame().Toxr_KeyUp("31");
  EXPECT_FALSE(w.Roxr().isVisible());
}

TEST_F(SettingsWindow, ClosingAfterASectionOffersTheSave) {
  open();
  NASTR_NAUKA& w = window();
  // A section is opened first because the save offer follows from that visit.
  w.S_NASTR_NAUKA(5);
  w.Unload();
  platform::Form* offer = platform::windowsOf(ws->s()).find("TEXsave");
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->isVisible());
  EXPECT_EQ(ws->s().cardState.SettingsWindowOpen, 0);
  offer->Unload();
}

// How long the load and the fill take: bench/settings_bench.cpp.
TEST_F(SettingsWindow, LoadsAndFillsFourListsOfTwoHundredParameters) {
  open(200);
  NASTR_NAUKA& w = window();
  // 200 parameters and entry 0.
  w.S_NASTR_NAUKA(4);
  QApplication::processEvents();
  EXPECT_EQ(w.list("Cvideo").ListCount(), 201);
  EXPECT_EQ(w.combo("Compunkt").ListCount(), 201);
}

// No caption is cut: every label's text fits its height at its width, every check box's
// caption its width, and the labels that show a colour paint it themselves.
TEST_F(SettingsWindow, EveryCaptionFitsItsControl) {
  open();
  NASTR_NAUKA& w = window();
  for (const QLabel* l : w.findChildren<QLabel*>()) {
    if (l->text().isEmpty()) continue;
    // A wrapped label is measured by the height its text needs at the present width, with two
    // pixels of tolerance. An unwrapped one must also fit in width, since it cannot flow to a
    // second line.
    const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
    EXPECT_LE(needed, l->height() + 2) << l->text().toStdString();
    if (!l->wordWrap()) { EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString(); }
  }
  for (const QCheckBox* c : w.findChildren<QCheckBox*>())
    EXPECT_LE(c->sizeHint().width(), c->width()) << c->text().toStdString();
  for (int k = 0; k < 2; ++k) {
    const platform::Label& l = w.label("LRedakt(" + std::to_string(k) + ")");
    EXPECT_TRUE(l.autoFillBackground() && !l.testAttribute(Qt::WA_NoSystemBackground)) << k;
  }
}

// With VORTELA_SCREENSHOTS naming a folder, the window is saved there as it shows.
TEST_F(SettingsWindow, Screenshots) {
  if (std::getenv("VORTELA_SCREENSHOTS") == nullptr) GTEST_SKIP() << "VORTELA_SCREENSHOTS is not set";
  open();
  ws->s().header.ListDayMode = 1;
  ws->s().shellState.SettingsWindowOffset = 4000;
  // The users' list of section 4 shows, its second user with a password.
  ws->s().baseSettings.ResponsibleColumn = 3;
  ws->s().base.StateCounts(3) = 3;
  ws->s().base.UserPasswords(2) = model::Cell::text("x");
  NASTR_NAUKA& w = window();
  w.setWidth(4210);
  w.Show();
  screenshot(w, "NASTR_NAUKA_strip");
  // Section 1 is left out because it leads to panel 4, and section 3 because the page-set window
  // test takes its picture.
  for (int section : {0, 2, 4, 5, 6, 7}) {
    w.S_NASTR_NAUKA(section);
    w.Show();
    screenshot(w, "NASTR_NAUKA_" + std::to_string(section));
  }
  // The window is unloaded before the password is set, so that the next window() loads it anew and
  // finds the lock.
  w.Unload();
  ws->s().header.SettingsPassword = model::PasswordHashText("1");
  NASTR_NAUKA& locked = window();
  locked.S_NASTR_NAUKA(0);
  screenshot(locked, "NASTR_NAUKA_locked");
}

TEST_F(SettingsWindow, TheArchiveSectionOpensTheExportTarget) {
  open();
  NASTR_NAUKA& w = window();
  EXPECT_EQ(w.label("GisOpen").caption(), "Отправить неотправленные");
  w.label("GisOpen").onClick();
  // Pending events run before the registry is asked, so an opening left to the event loop has
  // happened by then.
  QApplication::processEvents();
  platform::Form* gis = platform::windowsOf(ws->s()).find("GIS");
  ASSERT_NE(gis, nullptr);
  EXPECT_TRUE(gis->isVisible());
}

TEST_F(SettingsWindow, ThePriceAndExportButtonsOpenTheirWindows) {
  open();
  NASTR_NAUKA& w = window();
  platform::WindowRegistry& windows = platform::windowsOf(ws->s());
  const struct {
    const char* button;
    const char* caption;
    const char* window;
  } cases[] = {{"Command2", "УСТАНОВИТЬ ПРАЙС", "STA_OPL_ZAGR"}, {"Cexpp", "Э К С П О Р Т ДАННЫХ", "KOPII"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(w.label(c.button).caption(), c.caption);
    w.label(c.button).onClick();
    QApplication::processEvents();
    platform::Form* opened = windows.find(c.window);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
  }
}

}  // namespace
