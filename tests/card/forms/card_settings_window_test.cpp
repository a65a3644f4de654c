/*
 * Drives the card window's users panel, settings menu and print options through real Qt events and
 * checks which controls appear and which settings change. SetUp writes a base with a closed record
 * and hashed passwords, then registers the windows; each test calls show() first, since the
 * control helpers reach through the card it loads. Most steps follow one path: a click opens a
 * password box, the text and a key release are sent to it, and the panel behind it opens. Stored
 * settings are read straight from the session.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "design/forms/CardDesignHooks.h"
#include "platform/controls.h"
#include "model/password_hash.h"
#include "platform/input.h"
#include "platform/units.h"
#include "services/card_state.h"
#include "shell/forms/window_catalogue.h"
#include "support/screenshots.h"

using namespace card_test;

namespace {

// The fixed salt makes the same password give the same hash on each run, and the lowest iteration
// count keeps the hashing done before every test short.
std::string quickHash(const std::string& password) {
  static constexpr std::array<std::uint8_t, 16> salt{7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1};
  return model::passwordHashWith(password, salt, static_cast<std::uint32_t>(model::kMinPasswordIterations));
}

struct CardSettingsWindowTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;

  // Users are the states of "Пол"; record 12 (user 1, with a password) is closed.
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([](model::Session& s) {
      // A record's value in this column is the number of its user. Record 12 has state 1 of "Пол",
      // so it belongs to user 1, whose name is shown as "муж".
      s.baseSettings.ResponsibleColumn = P::Sex;
      s.baseSettings.ViewLockColumn = P::Smoker;
      s.base.UserPasswords(1) = Cell::text(quickHash("один"));
      // A 1 in the view lock column closes the record; the card opens on this one, so the tests
      // start with it covered.
      s.base.ValueTable(P::Smoker, 12) = num(1);
      s.header.SettingsPassword = quickHash("админ");
      s.header.ModePassword = quickHash("режим");
    });
    // The workstation comes after the base is written, and the windows are registered before
    // show() loads one by its class name.
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
  }
  // The windows are unloaded while the workstation whose session they use still exists.
  void TearDown() override { platform::windowsOf(ws->s()).unloadAll(); }
  // Loads the card and lets Qt handle the pending events, so that visibility can be checked on
  // return. The card belongs to the window registry; the pointer kept here is good until the
  // window is unloaded.
  card::A_A& show() {
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
    return *card;
  }
  // Needs show() to have run. A wrong name fails at the lookup instead of giving a null widget.
  QWidget& control(const std::string& name) { return *card->settingsPanels().named().at(name); }
  void clickOn(QWidget& w) { testing_support::click(w, w.rect().center()); }
  // Typed into a box: the text, then the release of its last key.
  void typeInto(QWidget& w, const std::string& text) {
    auto& box = dynamic_cast<platform::TextBox&>(w);
    box.setFocus();
    box.setText(text);
    // setText sends no key events, so the release is sent by hand; the box's key handling reads
    // the whole text, and which key it names does not matter here. sendEvent returns after
    // delivery, so callers can check the result at once.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&box, &release);
  }
  void screenshot(const std::string& name) {
    QApplication::processEvents();
    // Without a path nothing is grabbed and the test goes on. The assertion below ends just this
    // helper, not the test that called it.
    const auto path = testing_support::screenshotPath("vortela_card_" + name);
    if (!path) return;
    const QPixmap shot = card->grab();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString::fromStdString(*path));
  }
};

// Before the login the cover hides the record and both lock icons are hidden; after it the cover
// and the users panel are gone, and FioM_ZAKR and the user's name appear.
TEST_F(CardSettingsWindowTest, AClosedRecordIsCoveredUntilItsUserLogsIn) {
  card::A_A& a = show();
  QWidget& cover = control("PRL_IND");
  EXPECT_TRUE(cover.isVisible());
  EXPECT_FALSE(control("Fio_ZAKR").isVisible());
  EXPECT_FALSE(control("FioM_ZAKR").isVisible());
  screenshot("locked_record");
  // The cover opens the users panel; the password logs the user in.
  clickOn(cover);
  ASSERT_TRUE(control("IIII").isVisible());
  typeInto(control("TIIII"), "один");
  EXPECT_EQ(ws->s().cardState.CurrentUser, 1);
  EXPECT_FALSE(cover.isVisible());
  EXPECT_FALSE(control("IIII").isVisible());
  EXPECT_TRUE(control("FioM_ZAKR").isVisible());
  EXPECT_TRUE(a.control("FFio").isVisible());
  EXPECT_EQ(a.control("FFio").caption(), "муж");
}

TEST_F(CardSettingsWindowTest, TheSettingsIconAsksForThePasswordAndThenShowsTheMenu) {
  show();
  QWidget& icon = control("NNastr");
  ASSERT_TRUE(icon.isVisible());
  clickOn(icon);
  ASSERT_TRUE(control("Roxr").isVisible());
  // The click alone opens just the password box; the menu has to wait for the right password.
  EXPECT_FALSE(control("Pmenu").isVisible());
  EXPECT_EQ(dynamic_cast<QLineEdit&>(control("Toxr")).echoMode(), QLineEdit::Password);
  typeInto(control("Toxr"), "админ");
  EXPECT_FALSE(control("Roxr").isVisible());
  ASSERT_TRUE(control("Pmenu").isVisible());
  EXPECT_TRUE(control("PictAll").isVisible());
  EXPECT_TRUE(control("PicMENU").isVisible());
  screenshot("settings_menu");
  clickOn(card->settingsPanels().Men1(1));
  EXPECT_FALSE(control("Pmenu").isVisible());
  EXPECT_FALSE(control("PictAll").isVisible());
}

// The user's clicks on the menu's own boxes and commands, as the window system sends them.
TEST_F(CardSettingsWindowTest, TheMenusBoxesStoreWhatTheUserTickedAndItsCommandsReachTheirWindows) {
  show();
  clickOn(control("NNastr"));
  typeInto(control("Toxr"), "админ");
  ASSERT_TRUE(control("Pmenu").isVisible());
  auto& ypr = dynamic_cast<platform::CheckBox&>(control("Ypr"));
  ASSERT_EQ(ypr.value(), 0);
  testing_support::tick(ypr);
  EXPECT_EQ(ypr.value(), 1);
  // The setting changes with the tick itself, with no separate save step; the second tick has to
  // bring both the box and the setting back to 0.
  EXPECT_EQ(ws->s().baseSettings.HideForecastButton, 1);
  testing_support::tick(ypr);
  EXPECT_EQ(ypr.value(), 0);
  EXPECT_EQ(ws->s().baseSettings.HideForecastButton, 0);

  platform::ImageBox& picture = card->designHooks().fon();
  ASSERT_TRUE(picture.isVisible());
  auto& czast = dynamic_cast<platform::CheckBox&>(control("Czast"));
  testing_support::tick(czast);
  // The setting is a "hide" flag, so ticking the box stores 1 and takes the picture away, and
  // clearing it shows the picture again.
  EXPECT_EQ(ws->s().baseSettings.HideCardPicture, 1);
  EXPECT_FALSE(picture.isVisible());
  testing_support::tick(czast);
  EXPECT_EQ(ws->s().baseSettings.HideCardPicture, 0);
  EXPECT_TRUE(picture.isVisible());

  // The picture is chosen with the appearance window's dialog, that window loaded hidden.
  clickOn(control("CmZast"));
  EXPECT_EQ(ws->dialogs.fileRequests.size(), 1u);
  platform::Form* appearance = platform::windowsOf(ws->s()).find("NASTR07");
  ASSERT_NE(appearance, nullptr);
  EXPECT_FALSE(appearance->isVisible());

  // A settings link runs the main window's settings command.
  ASSERT_NE(platform::windowsOf(ws->s()).load("A_KVERON"), nullptr);
  // Zeroed first, so the 4000 found after the click can only come from the command.
  ws->s().shellState.SettingsWindowOffset = 0;
  clickOn(control("Label17"));
  EXPECT_EQ(ws->s().shellState.SettingsWindowOffset, 4000);
  // The settings window it opened is closed as the user would, before the program ends.
  platform::Form* settings = platform::windowsOf(ws->s()).find("NASTR_NAUKA");
  ASSERT_NE(settings, nullptr);
  settings->Unload();
}

TEST_F(CardSettingsWindowTest, ThePrintOptionsShowTheirSettingsAndStoreAClickAtOnce) {
  show();
  clickOn(control("NNastr"));
  typeInto(control("Toxr"), "админ");
  ASSERT_TRUE(control("Pmenu").isVisible());
  const std::pair<const char*, const char*> captions[] = {{"Принт2", "сразу на печать"},
                                                          {"EXCL2", "в шаблон Excel"},
                                                          {"EEXX2", "vortela document"},
                                                          {"UbrDoc1", "показать список документов"},
                                                          {"Print1", "печать первого документа  по ярлыку списка"}};
  for (const auto& [name, caption] : captions) {
    SCOPED_TRACE(name);
    auto& box = card->settingsPanels().option(name);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.text().toStdString(), caption);
    // Neither print mode in the base: the card prints in its own format.
    EXPECT_EQ(box.value(), std::string(name) == "EEXX2" ? 1 : 0);
  }
  // A click ticks the box and stores its value; a second one clears both.
  auto& docs = card->settingsPanels().option("UbrDoc1");
  for (int expected : {1, 0}) {
    testing_support::tick(docs);
    EXPECT_EQ(docs.value(), expected);
    EXPECT_EQ(ws->s().baseSettings.ShowDocList, expected);
  }
  // The loop ended with the box cleared; this third tick sets it again, so the screenshot shows it
  // ticked.
  testing_support::tick(docs);
  screenshot("settings_menu_print_options");
  // The print settings link closes the menu.
  QWidget& link = card->settingsPanels().link("Label7");
  ASSERT_TRUE(link.isVisible());
  clickOn(link);
  EXPECT_FALSE(control("Pmenu").isVisible());
}

TEST_F(CardSettingsWindowTest, TheListsSettingsLinksAskForThePasswordLikeTheIcon) {
  show();
  // Called directly, without a click on the icon, the request still has to stop at the password
  // box and open the menu only after the right text.
  card->requestSettingsMenu();  // what the docked lists' settings links call
  ASSERT_TRUE(control("Roxr").isVisible());
  EXPECT_FALSE(control("Pmenu").isVisible());
  typeInto(control("Toxr"), "админ");
  EXPECT_TRUE(control("Pmenu").isVisible());
}

}  // namespace
