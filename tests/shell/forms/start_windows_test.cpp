// The start-up window and the main window on screen (offscreen): the start as the program
// runs it, the main window without a base and with one, and its close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QImage>
#include <QPixmap>
#include <QMenuBar>
#include <QPointer>
#include <filesystem>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "model/exit_copies.h"
#include "model/file_ops.h"
#include "model/form_settings.h"
#include "model/program_settings.h"
#include "platform/form.h"
#include "platform/input.h"
#include "exchange/forms/Vosst.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "shell/forms/A_KVERON.h"
#include "model/password_hash.h"
#include "settings/forms/PATROL.h"
#include "settings/forms/TEXsave.h"
#include "table/forms/TEXBASE.h"
#include "shell/forms/BLOK1.h"
#include "shell/forms/Info2.h"
#include "shell/forms/window_catalogue.h"
#include "model/base_fixture.h"
#include "shell/video_links.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"
#include "support/screenshots.h"

namespace {

namespace fs = std::filesystem;
using base_fixture::txt;

const model::LocalDateTime kNow{2026, 12, 15, 10, 0, 0};

// The window as it would be on the screen, kept for looking at.
void screenshot(QWidget& window, const std::string& name) {
  QApplication::processEvents();
  const auto path = testing_support::screenshotPath("vortela_" + name);
  if (!path) return;
  const QPixmap shot = window.grab();
  ASSERT_FALSE(shot.isNull());
  shot.save(QString::fromStdString(*path));
}

struct StartWindows : ::testing::Test {
  testing_support::TempDir dir;
  std::string root = dir.file("root");
  std::string basePath = dir.file("Data") + "/clinic.kvr";
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;

  StartWindows() {
    fs::create_directories(model::Paths(root).programFolder());
    fs::create_directories(dir.file("Data"));
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return kNow; });
    shell::registerWindows(platform::windowsOf(*session));
  }
  ~StartWindows() override { platform::windowsOf(*session).unloadAll(); }

  platform::WindowRegistry& windows() { return platform::windowsOf(*session); }
  shell::A_KVERON* main() { return static_cast<shell::A_KVERON*>(windows().find("A_KVERON")); }

  // The start as the program runs it: the start-up window loads and shows, and the events
  // that follow run.
  void start(const std::string& commandLine = {}) {
    session->shellState.CommandLine = commandLine;
    platform::Form* splash = windows().load("BLOK1");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    QApplication::processEvents();
  }

  void writeBase() {
    base_fixture::TestSession t;
    model::Session& s = t.session;
    base_fixture::allocate(s, 2, 2, 1);
    s.base.ParamTypes(1) = model::ParamType::Text;
    s.base.ParamTypes(2) = model::ParamType::Date;
    s.base.ValueTable(0, 1) = txt("Первый");
    s.base.ValueTable(0, 2) = txt("Второй");
    s.header.LastChangeDate = model::dayNumber(2026, 12, 15);
    s.baseSettings.NoSaveBackup = 1;
    s.programSettings.BaseExtensionDot = ".kvr";
    ASSERT_TRUE(model::SaveDatabase(s, basePath, 2));
  }
};

TEST_F(StartWindows, TheStartUpWindowPreparesTheProgramAndGivesWayToTheMainWindow) {
  auto* splash = static_cast<shell::BLOK1*>(windows().load("BLOK1"));
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->started());
  EXPECT_EQ(splash->caption(), " D I R U R A");
  EXPECT_EQ(splash->Label1().caption(), "РЕГРЕССИОННО-ФАКТОРНЫЙ АНАЛИЗ");
  EXPECT_EQ(splash->Label2().caption(), "ОПТИМИЗАЦИЯ");
  EXPECT_EQ(splash->Label3().caption(), "ПРОГНОЗ");
  EXPECT_TRUE(splash->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(splash->FON0().isHidden());  // no picture in the current folder
  EXPECT_EQ(session->storage.ProgramFileVersion, 171);
  EXPECT_FALSE(session->statTables.StudentTable.items().empty());
  EXPECT_TRUE(model::fileExists(model::programIniPath(*session)));
  EXPECT_EQ(main(), nullptr);
  screenshot(*splash, "BLOK1");

  splash->Show();
  ASSERT_NE(main(), nullptr);
  EXPECT_TRUE(main()->isVisible());
  EXPECT_EQ(windows().find("BLOK1"), nullptr);
  EXPECT_EQ(session->windowOptions.MainCaptionCopy, main()->caption());
  EXPECT_EQ(session->windowOptions.MainCaptionCopy, "VORTELA");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StartWindows, TheBackgroundPictureOfTheStartFolderIsShownBehindTheCaptions) {
  const fs::path here = fs::current_path();
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  ASSERT_TRUE(picture.save(QString::fromStdString(dir.file("vortela.jpg")), "JPG"));
  fs::current_path(dir.path());
  auto* splash = static_cast<shell::BLOK1*>(windows().load("BLOK1"));
  fs::current_path(here);
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->FON0().isHidden());
  EXPECT_FALSE(splash->FON0().picture().isNull());
}

TEST_F(StartWindows, WithoutABaseTheMainWindowShowsTheStartPanelAndTheRecentBases) {
  model::Session first{model::Paths(root)};
  first.programSettings.ProgramOptions(40) = txt("/bases/clinic.kvr");
  model::SaveProgramSettings(first);
  start();
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->control("PicMINI")->isHidden());
  EXPECT_FALSE(w->control("PicO")->isHidden());
  EXPECT_TRUE(w->control("PicMENU")->isHidden());
  EXPECT_EQ(w->LSelimp0(0).caption(), "/bases/clinic.kvr");
  EXPECT_TRUE(w->control("Lud2")->isHidden());
  EXPECT_FALSE(w->menuItem("mnuUtil")->visible());
  EXPECT_FALSE(w->menuItem("ZAG_V")->visible());
  EXPECT_TRUE(w->menuItem("COZD_B")->visible());
  EXPECT_TRUE(w->menuItem("Oanal")->action()->isEnabled());
  EXPECT_EQ(w->Timer().interval(), 5000);
  EXPECT_FALSE(w->Timer().enabled());
  EXPECT_NEAR(w->Width(), 14460, 4 * 15);  // whole pixels, and the frame the desktop adds

  screenshot(*w, "A_KVERON_no_base");

  // Delete mode through the label and the hint.
  static_cast<platform::Label*>(w->control("Luda"))->onClick();
  EXPECT_FALSE(w->control("Lud2")->isHidden());
  screenshot(*w, "A_KVERON_delete_mode");
}

TEST_F(StartWindows, ABaseOnTheCommandLineOpensAndClosingTheWindowWritesTheDatedCopy) {
  writeBase();
  {
    model::Session ini{model::Paths(root)};
    ini.programSettings.ExitCopyOn = 1;
    ini.programSettings.BackupFolder = model::Paths(root).copyBaseFolder();
    model::SaveProgramIni(ini);
  }
  {
    // The main window's settings of this base, kept by an earlier run.
    model::Session earlier{model::Paths(root)};
    earlier.storage.paths.BasePath = basePath;
    model::SetBasePaths(earlier);
    model::SaveFormSettings(earlier, "A_KVERON", nullptr, 0);
  }
  const std::string bytes = testing_support::readBytes(basePath);
  start("\"" + basePath + "\"");
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(session->base.RecordCount, 2);
  EXPECT_EQ(w->caption(), "VORTELA    " + basePath);
  EXPECT_TRUE(w->control("PicO")->isHidden());
  EXPECT_FALSE(w->control("PicMINI")->isHidden());
  EXPECT_TRUE(w->control("picTB")->isHidden());
  EXPECT_NEAR(w->Height(), 1900, 15);  // whole pixels
  EXPECT_TRUE(w->menuItem("mnuUtil")->visible());
  EXPECT_TRUE(w->menuItem("ZAG_V")->visible());
  EXPECT_EQ(w->menuItem("ZAG_V")->action()->text().toStdString(), "Загружать в МЕНЮ");
  EXPECT_FALSE(w->menuItem("Oanal")->action()->isEnabled());
  EXPECT_FALSE(w->menuItem("COZD_B")->visible());
  EXPECT_FALSE(w->control("pm3(3)")->isHidden());
  EXPECT_TRUE(dialogs.shown.empty());
  screenshot(*w, "A_KVERON_base");

  w->close();
  EXPECT_TRUE(session->quitRequested());
  EXPECT_EQ(main(), nullptr);
  const std::string copy = model::datedExitCopyPath(*session, model::dayNumber(2026, 12, 15));
  EXPECT_TRUE(model::fileExists(copy)) << copy;
  EXPECT_EQ(testing_support::readBytes(basePath), bytes);
}

// A base on the command line that cannot be read and has no automatic copy: the user is told,
// and the copies and recovery window opens on that base.
TEST_F(StartWindows, ADamagedBaseWithoutACopyOpensTheRecoveryWindowOnIt) {
  writeBase();
  std::string bytes = testing_support::readBytes(basePath);
  const std::size_t end = bytes.find_last_not_of("\r\n");
  bytes.replace(bytes.find_last_of("\r\n", end) + 1, std::string::npos, "7");  // the end marker lost
  testing_support::writeBytes(basePath, bytes);
  start("\"" + basePath + "\"");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"!!! Отсутствует файл автоматического восстановления !!! "
                                                      "Воспользуйтесь восстановлением c резервных копий"});
  auto* recovery = static_cast<exchange::Vosst*>(windows().find(exchange::Vosst::ClassName));
  ASSERT_NE(recovery, nullptr);
  EXPECT_TRUE(recovery->isVisible());
  EXPECT_EQ(recovery->recovery().failingBase(), basePath);
  EXPECT_EQ(testing_support::readBytes(basePath), bytes);
}

TEST_F(StartWindows, TheAutoLoadChoiceOfTheMenuSwitchesItOnForTheOpenBase) {
  writeBase();
  start("\"" + basePath + "\"");
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  // No main-window settings of this base were kept before: the caption names the base all the same.
  EXPECT_EQ(w->caption(), "VORTELA    " + basePath);
  platform::MenuItem* autoLoad = w->menuItem("mnuIZAGR");
  ASSERT_FALSE(autoLoad->checked());
  autoLoad->trigger();
  EXPECT_EQ(session->programSettings.AutoLoadBase, 1);
  EXPECT_EQ(session->programSettings.AutoloadBasePath, basePath);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"ОК - перезагрузите базу"});
  EXPECT_TRUE(session->quitRequested());
}

TEST_F(StartWindows, TheDataAndQuestionnaireCommandOpensTheTableInQuestionnaireMode) {
  writeBase();
  start("\"" + basePath + "\"");
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  w->menuItem("TTBL")->trigger();
  auto* table = static_cast<table::TEXBASE*>(platform::windowsOf(*session).find("TEXBASE"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->editor().mode(), table::TableMode::Questionnaire);
  // The questionnaire mode counts as a change of the structure: closing the program offers its
  // save, modal, and waits for the answer.
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* save = dynamic_cast<settings::TEXsave*>(windows().find("TEXsave"));
    ASSERT_NE(save, nullptr);
    modal = save->isVisible() && save->windowModality() == Qt::ApplicationModal;
    save->Cplas().click();
    save->SOXP(4).click();
  });
  windows().unload(*w);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(session->quitRequested());
}

TEST_F(StartWindows, WithoutABaseTheViewCommandStepsThroughTheStartViews) {
  start();
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  // "вид" is a command of an open base; the start views are those of the settings file.
  for (const int mode : {1, 2, 0}) {
    w->controller().VID7_Click();
    QApplication::processEvents();
    EXPECT_EQ(session->windowOptions.StartViewMode, mode);
    EXPECT_EQ(w->control("PicO")->isVisible(), mode == 0) << mode;
    EXPECT_EQ(w->control("PicMENU")->isVisible(), mode != 0) << mode;
    EXPECT_EQ(w->control("Niz0")->isVisible(), mode == 1) << mode;
    EXPECT_EQ(w->control("Image4")->isVisible(), mode == 2) << mode;
    screenshot(*w, "A_KVERON_start_view_" + std::to_string(mode));
  }
}

TEST_F(StartWindows, EachViewModeOfAnOpenBaseShowsItsPanels) {
  writeBase();
  start("\"" + basePath + "\"");
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  const struct {
    int mode;
    bool strip, toolbar, bigPanel, niz0, image4;
  } steps[] = {{0, true, false, false, false, false},
               {1, true, true, false, false, false},
               {2, false, false, true, true, false},
               {3, false, false, true, false, true},
               {0, true, false, false, false, false}};
  bool first = true;
  for (const auto& s : steps) {
    if (!first) w->menuItem("VID7")->trigger();
    first = false;
    QApplication::processEvents();
    EXPECT_EQ(session->windowOptions.MenuViewMode, s.mode);
    EXPECT_EQ(w->control("PicMINI")->isVisible(), s.strip) << s.mode;
    EXPECT_EQ(w->control("picTB")->isVisible(), s.toolbar) << s.mode;
    EXPECT_EQ(w->control("PicMENU")->isVisible(), s.bigPanel) << s.mode;
    EXPECT_EQ(w->control("Niz0")->isVisible(), s.niz0) << s.mode;
    EXPECT_EQ(w->control("Image4")->isVisible(), s.image4) << s.mode;
    EXPECT_FALSE(w->control("PicO")->isVisible()) << s.mode;
    if (s.bigPanel) {
      EXPECT_NEAR(w->Width(), 9225 + 100, 4 * 15) << s.mode;
    } else {
      EXPECT_NEAR(w->Height(), 1900, 15) << s.mode;
    }
    screenshot(*w, "A_KVERON_view_" + std::to_string(s.mode));
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StartWindows, TheMenusAndLabelsOfTheMainWindowRunTheirCommands) {
  start();
  shell::A_KVERON* w = main();
  ASSERT_NE(w, nullptr);
  // The help menu holds every topic; a topic opens the page viewer.
  EXPECT_EQ(w->menuItem("OZA")->action()->text().toStdString(), "РФА - ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ функции РФА");
  w->menuItem("KORR")->trigger();
  EXPECT_EQ(session->help.HelpTopicCode, "K5");
  // The viewer shows the topic's page from the build's data folder, or, where the build
  // rendered none, names the page it looked for.
  if (dialogs.shown.empty()) {
    EXPECT_EQ(static_cast<shell::Info2*>(windows().find("Info2"))->LN().caption(), "K5.png");
  } else {
    EXPECT_NE(dialogs.shown.back().text.find("K5.gif"), std::string::npos) << dialogs.shown.back().text;
  }
  // The strip's help label opens the section list.
  static_cast<platform::Label*>(w->control("Label8"))->onClick();
  ASSERT_NE(windows().find("Aopis"), nullptr);
  EXPECT_TRUE(windows().find("Aopis")->isVisible());
  // The big menu's selection entry, without a base, says what is missing, by its caption
  // or by its icon.
  for (const char* entry : {"lm3(2)", "pm3(2)"}) {
    dialogs.shown.clear();
    testing_support::click(*w->control(entry), w->control(entry)->rect().center());
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{" Задайте базу данных"}) << entry;
  }
  // No video comes with the program: the video command and the "video" link after the
  // statistics label say so, and open no window.
  dialogs.shown.clear();
  w->menuItem("SUBVID")->trigger();
  w->controller().MENU_MouseMove(7);
  EXPECT_TRUE(w->control("LVIDE")->isVisible());
  static_cast<platform::Label*>(w->control("LVIDE"))->onClick();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>(2, std::string(shell::kNoVideoText)));
  EXPECT_EQ(windows().find("A_VIDEO"), nullptr);
}

// The card or the table editor as the load target of a recent base, with the journal timer
// polling for the card.
struct MainWindowWithCard : card_test::CardBaseTest {
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;

  void TearDown() override {
    if (session) platform::windowsOf(*session).unloadAll();
  }
  platform::WindowRegistry& windows() { return platform::windowsOf(*session); }
  shell::A_KVERON* main() { return static_cast<shell::A_KVERON*>(windows().find("A_KVERON")); }
  card::A_A* card() { return static_cast<card::A_A*>(windows().find(card::A_A::ClassName)); }

  // The program started with the base first in its recent list (and `next` second) and the
  // card's polling on.
  void start(const std::string& next = {}) {
    const std::string root = dir.path().string();
    {
      // The settings of an earlier run.
      model::Session first(model::Paths(root), nullptr, [] {
        model::LocalDateTime earlier = card_test::kNow;
        earlier.hour -= 1;
        return earlier;
      });
      fs::create_directories(first.paths().programFolder());
      first.programSettings.ProgramOptions(40) = txt(basePath);
      if (!next.empty()) first.programSettings.ProgramOptions(41) = txt(next);
      first.programSettings.CardTimerOn = 1;
      first.programSettings.SyncInterval = 0;
      model::SaveProgramSettings(first);
    }
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return card_test::kNow; });
    shell::registerWindows(windows());
    platform::Form* splash = windows().load("BLOK1");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    QApplication::processEvents();
  }
};

TEST_F(MainWindowWithCard, TheRecentBaseOpensItsCardWhoseTimerTakesUpAnotherWorkstationsChange) {
  writeBase([](model::Session& s) { s.baseSettings.LoadTarget = 1; });
  start();
  ASSERT_NE(main(), nullptr);
  EXPECT_FALSE(main()->Timer().enabled());

  main()->LSelimp0(0).onClick();
  ASSERT_NE(card(), nullptr);
  EXPECT_TRUE(card()->isVisible());
  EXPECT_EQ(session->base.RecordCount, 12);
  EXPECT_TRUE(main()->Timer().enabled());
  EXPECT_EQ(main()->Timer().interval(), 5000);

  // A tick with nothing new reads nothing; after another workstation's line the card shows it.
  main()->Timer().tick();
  EXPECT_EQ(card()->Lab2(4).caption(), "72");
  auto other = workstation();
  ASSERT_TRUE(model::AppendChange(other->s(), "12,4,95"));
  main()->Timer().tick();
  EXPECT_EQ(card()->Lab2(4).caption(), "95");
  EXPECT_TRUE(main()->Timer().enabled());

  // Closing the card stops the polling; the main window stays, so the program goes on.
  windows().unload(*card());
  EXPECT_EQ(card(), nullptr);
  EXPECT_FALSE(main()->Timer().enabled());
  EXPECT_FALSE(session->quitRequested());
  for (const auto& m : dialogs.shown) ADD_FAILURE() << m.text;
}

// Another base opened from the recent list while the card is open: the card of the first base
// closes first, as it does for the Open command, and the new base opens in a card of its own.
TEST_F(MainWindowWithCard, AnotherRecentBaseClosesTheCardOfTheFirstBeforeItOpens) {
  writeBase([](model::Session& s) { s.baseSettings.LoadTarget = 1; });
  const std::string second = dir.file("Other") + "/second.kvr";
  fs::create_directories(dir.file("Other"));
  card_test::cardBase(3).write(
      second, model::Paths(dir.path().string()), [] { return card_test::kNow; },
      [](model::Session& s) { s.baseSettings.LoadTarget = 1; });
  start(second);
  ASSERT_NE(main(), nullptr);
  main()->LSelimp0(0).onClick();
  const QPointer<card::A_A> first = card();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(session->work.CurrentRecord, 12);
  // The windows beside it: the records of the ID, the search and the named sets of the base.
  ASSERT_TRUE(platform::ShowFormByCode(*session, 33));
  ASSERT_NE(windows().load("APOISK_OTD"), nullptr);
  std::vector<QPointer<platform::Form>> beside;
  for (const char* name : {"nPOST", "APOISK_OTD", "KOMPLEKT"}) {
    beside.emplace_back(windows().find(name));
    ASSERT_FALSE(beside.back().isNull()) << name;
  }

  main()->LSelimp0(1).onClick();
  EXPECT_EQ(session->base.RecordCount, 3);
  EXPECT_TRUE(first.isNull() || !first->loaded());
  for (const QPointer<platform::Form>& w : beside) EXPECT_TRUE(w.isNull() || !w->loaded());
  ASSERT_NE(card(), nullptr);
  EXPECT_NE(card(), first.data());
  EXPECT_TRUE(card()->isVisible());
  EXPECT_EQ(session->work.CurrentRecord, 3);
  EXPECT_EQ(card()->Lab2(4).caption(), "63");
  EXPECT_TRUE(main()->Timer().enabled());
  for (const auto& m : dialogs.shown) ADD_FAILURE() << m.text;
}

TEST_F(MainWindowWithCard, TheRecentBaseOpensTheTableEditorWhenItIsTheLoadTarget) {
  writeBase([](model::Session& s) { s.baseSettings.LoadTarget = 2; });
  start();
  ASSERT_NE(main(), nullptr);
  main()->LSelimp0(0).onClick();
  EXPECT_EQ(session->base.RecordCount, 12);
  EXPECT_EQ(card(), nullptr);
  platform::Form* table = windows().find("TEXBASE");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  EXPECT_FALSE(main()->Timer().enabled());
  for (const auto& m : dialogs.shown) ADD_FAILURE() << m.text;
}

// The password window as the opening's wait shows it: at the first pause the user types.
struct TypingAtThePrompt : model::EventPump {
  model::Session* s = nullptr;
  std::string typed;
  bool modal = false;
  std::string caption;
  void pause(std::chrono::milliseconds) override {
    auto* prompt = dynamic_cast<settings::PATROL*>(platform::windowsOf(*s).find("PATROL"));
    if (prompt == nullptr || !prompt->isVisible() || typed.empty()) return;
    modal = prompt->windowModality() == Qt::ApplicationModal;
    caption = prompt->caption();
    prompt->TPAROL().setText(std::exchange(typed, std::string()));
  }
};

TEST_F(MainWindowWithCard, ABaseWithAPasswordAsksForItAndThenOpensItsCard) {
  writeBase([](model::Session& s) {
    s.baseSettings.LoadTarget = 1;
    s.baseSettings.BasePasswordCode = model::PasswordHashText("12");
  });
  start();
  ASSERT_NE(main(), nullptr);
  TypingAtThePrompt typing;
  typing.s = session.get();
  typing.typed = "0012";
  session->setEventPump(&typing);
  main()->LSelimp0(0).onClick();
  QApplication::processEvents();
  EXPECT_TRUE(typing.modal);
  EXPECT_EQ(typing.caption, "clinic");
  EXPECT_EQ(windows().find("PATROL"), nullptr);
  EXPECT_FALSE(session->quitRequested());
  ASSERT_NE(card(), nullptr);
  EXPECT_TRUE(card()->isVisible());
  session->setEventPump(nullptr);
  for (const auto& m : dialogs.shown) ADD_FAILURE() << m.text;
}

}  // namespace
