#include "shell/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main_fixture.h"
#include "model/exit_copies.h"
#include "model/file_ops.h"
#include "model/journal.h"
#include "model/password_hash.h"
#include "model/recent_bases.h"
#include "model/type_names.h"
#include "services/structure_save.h"

namespace {

using namespace main_fixture;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::readBytes;
using testing_support::writeBytes;

// ---- decisions of their own ----

TEST(MainWindowRules, TheCommandLineLosesItsQuotesOnlyWhenItHasThem) {
  const struct {
    const char* line;
    const char* path;
  } cases[] = {
      {"\"/data/my bases/clinic.kvr\"", "/data/my bases/clinic.kvr"},
      {"/data/clinic.kvr", "/data/clinic.kvr"},
      {"  \"/data/clinic.kvr\"  ", "/data/clinic.kvr"},
      {"\"/data/clinic.kvr", "\"/data/clinic.kvr"},
      {"\"", "\""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::BasePathFromCommandLine(c.line), c.path) << c.line;
}

TEST(MainWindowRules, SeparatorsFollowTheLocale) {
  const struct {
    shell::NumberLocale locale;
    char written, accepted, typed;
  } cases[] = {
      {{"1,5", false, false, {}}, ',', ',', ','},
      {{"1.5", true, true, {}}, '.', '.', '.'},
      {{" 1,5 ", false, true, {}}, ',', ',', '.'},
      {{"١٫٥", false, false, {}}, ',', ',', ','},  // written with other digits: the accepted one
  };
  for (const auto& c : cases) {
    model::LocaleFormats f;
    shell::SetDecimalSeparators(f, c.locale);
    EXPECT_EQ(f.decimalSeparator, c.written) << c.locale.oneAndHalf;
    EXPECT_EQ(f.numberInputSeparator, c.accepted) << c.locale.oneAndHalf;
    EXPECT_EQ(f.isNumericSeparator, c.typed) << c.locale.oneAndHalf;
    EXPECT_EQ(f.valSeparator, '.');
    EXPECT_EQ(f.groupSeparator, "\xC2\xA0");  // the locale said none
  }
  model::LocaleFormats f;
  shell::NumberLocale english{"1.5", true, true, ","};
  shell::SetDecimalSeparators(f, english);
  EXPECT_EQ(f.groupSeparator, ",");
}

TEST(MainWindowRules, TypeWordsAndTheTimer) {
  EXPECT_EQ(model::TypeNames[0], "качество");
  EXPECT_EQ(model::CardTypeNames[17], "ТАБЛ-дата");
  EXPECT_EQ(model::TypeFormNames[15], "ТАБЛИЦА");
  for (int code : {2, 4, 6, 8, 9, 12, 13, 14, 16})
    EXPECT_EQ(model::TypeNames[static_cast<std::size_t>(code)], "") << code;
  EXPECT_EQ(model::typeWord(model::TypeNames, 18), "");
  EXPECT_EQ(shell::JournalTimerInterval(0), 5000);
  EXPECT_EQ(shell::JournalTimerInterval(1500), 1500);
}

TEST(MainWindowRules, TheLoadTargetWindows) {
  base_fixture::TestSession t;
  base_fixture::allocate(t.session, 1, 2, 1);
  model::Base& b = t.base();
  b.ParamTypes(1) = model::ParamType::Text;
  b.ParamTypes(2) = model::ParamType::Date;
  EXPECT_EQ(shell::LoadTargetWindow(b, 1), "A_A");
  EXPECT_EQ(shell::LoadTargetWindow(b, 2), "TEXBASE");
  EXPECT_EQ(shell::LoadTargetWindow(b, 0), std::nullopt);
  EXPECT_EQ(shell::LoadTargetWindow(b, 5), std::nullopt);
  b.ParamTypes(1) = model::ParamType::Number;
  EXPECT_EQ(shell::LoadTargetWindow(b, 1), "ANKstart");
  EXPECT_EQ(shell::CardWindowFor(model::Base{}), "ANKstart");
}

// ---- the load ----

TEST_F(MainWindowTest, TheLoadPreparesTheProgramAndShowsTheWindowWithoutABase) {
  Station w(root);
  model::ProgramSettings& ps = w.s->programSettings;
  ps.ProgramOptions(21) = num(300);
  ps.ProgramOptions(22) = num(450);
  ps.ProgramOptions(41) = txt("/b/second.kvr");
  w.main->Form_Load();

  EXPECT_EQ(w.view.log, (std::vector<std::string>{"VID331", "show main"}));
  EXPECT_TRUE(w.main->firstActivationPending());
  EXPECT_EQ(w.view.window.left, 450);
  EXPECT_EQ(w.view.window.top, 300);
  EXPECT_EQ(ps.SyncInterval, 5000);
  EXPECT_FALSE(w.view.timerOn);
  EXPECT_EQ(w.view.timerInterval, 5000);
  EXPECT_EQ(w.s->windowOptions.BackupKeepDays, 1);
  EXPECT_EQ(w.s->windowOptions.RfaFormBackColour.asNumber(), 0x80000003u);
  EXPECT_EQ(w.s->windowOptions.MainSpareColour2.asNumber(), 0xFFFFFF);
  EXPECT_EQ(w.view.labels[1], "/b/second.kvr");
  EXPECT_EQ(w.view.places[0], (services::TwipsRect{1200, 2500, 14460 - 3200, 500}));
  EXPECT_EQ(w.view.places[5].top, 2500 + 5 * 700);
  EXPECT_EQ(w.s->formats.decimalSeparator, ',');
  EXPECT_FALSE(w.view.visible.at("DTSel"));
  EXPECT_FALSE(w.view.visible.at("mnuBarMRU"));
  EXPECT_EQ(w.view.visible.count("Oanal"), 0u);
}

TEST_F(MainWindowTest, TheLoadHidesWhatItsSwitchesTakeAway) {
  Station w(root);
  model::ProgramSettings& ps = w.s->programSettings;
  ps.DataWindowOnly = 1;
  ps.AutoLoadBase = 1;
  ps.PaymentFormOn = 1;
  ps.SyncInterval = 1200;
  w.s->storage.paths.BasePath = "/b/NEW_BASE_7.kvr";
  w.main->Form_Load();
  for (const char* c : {"lm3(3)", "pm3(8)", "fm3(5)", "fm33", "fm36", "Oanal", "SaveKAK", "mnuIZAGR", "COZD", "Image7"})
    EXPECT_FALSE(w.view.visible.at(c)) << c;
  EXPECT_EQ(w.view.visible.count("lm3(2)"), 0u);
  for (const char* c : {"Ree", "DTSel", "mnuBarMRU"}) EXPECT_TRUE(w.view.visible.at(c)) << c;
  EXPECT_TRUE(w.view.autoLoad);
  EXPECT_EQ(w.view.timerInterval, 1200);
}

// ---- the first activation ----

TEST_F(MainWindowTest, TheCommandLineOpensItsBaseQuotedOrNotAndNothingElse) {
  writeBase(basePath);
  const std::string other = folder + "/other.kvr";
  writeBase(other);
  // A folder named like a base holds none: it is named, where a missing base is passed over.
  const std::string namedFolder = folder + "/vortela dir.kvr";
  fs::create_directories(namedFolder);
  const struct {
    std::string line;
    bool opens;
    std::vector<std::string> told;
  } cases[] = {
      {"\"" + basePath + "\"", true, {}},
      {basePath, true, {}},
      {"\"" + folder + "/missing.kvr\"", false, {}},
      {"\"" + namedFolder + "\"", false, {namedFolder + " - это папка, а не файл базы данных"}},
  };
  for (const auto& c : cases) {
    Station w(root);
    // The auto-load base is not opened when the command line names a base.
    w.s->programSettings.AutoLoadBase = 1;
    w.s->programSettings.AutoloadBasePath = other;
    w.start(c.line);
    EXPECT_EQ(w.texts(), c.told) << c.line;
    EXPECT_EQ(w.s->loadFlags.BaseOpened, c.opens ? 1 : 0) << c.line;
    // Otherwise memory keeps the example base and its one record.
    EXPECT_EQ(w.s->base.RecordCount, c.opens ? 3 : 1) << c.line;
    EXPECT_EQ(w.view.count("VID332"), c.opens ? 1 : 0) << c.line;
    if (c.opens) { EXPECT_EQ(w.s->storage.paths.BasePath, basePath); }
    // Later activations do nothing.
    w.main->Form_Activate();
    EXPECT_EQ(w.view.count("VID332"), c.opens ? 1 : 0);
  }
}

TEST_F(MainWindowTest, AutoLoadWithoutAPathSaysSoOnceAndSwitchesItselfOff) {
  {
    Station w(root);
    w.s->programSettings.AutoLoadBase = 1;
    w.start();
    EXPECT_THAT(w.texts(), ElementsAre("  НЕТ ФАЙЛА В АВТОЗАГРУЗКЕ - загрузите сначала файл - и после установите "
                                       "АВТОЗАГРУЗКУ"));
    EXPECT_EQ(w.s->programSettings.AutoLoadBase, 0);
    w.main->Form_Activate();
    EXPECT_EQ(w.texts().size(), 1u);
  }
  EXPECT_EQ(settingsOnDisk().AutoLoadBase, 0);
}

TEST_F(MainWindowTest, AutoLoadOpensItsBaseOrNothingWhenItIsNotThere) {
  writeBase(basePath, 2);
  {
    Station w(root);
    w.s->programSettings.AutoLoadBase = 1;
    w.s->programSettings.AutoloadBasePath = folder + "/missing.kvr";
    w.start();
    EXPECT_THAT(w.texts(), IsEmpty());
    EXPECT_EQ(w.s->loadFlags.BaseOpened, 0);
  }
  Station w(root);
  w.s->programSettings.AutoLoadBase = 1;
  w.s->programSettings.AutoloadBasePath = basePath;
  w.start();
  EXPECT_THAT(w.texts(), IsEmpty());
  EXPECT_EQ(w.s->base.RecordCount, 3);
  // 1600 high at 100, 100, and as wide as the strip of 14460 (wider than 14000): the strip's
  // last commands stay inside the window.
  EXPECT_EQ(w.view.window, (services::TwipsRect{100, 100, 14460, 1600}));
  for (const char* c : {"Oanal", "SaveKAK", "PicO"}) EXPECT_FALSE(w.view.visible.at(c)) << c;
  EXPECT_TRUE(w.view.windowShown);
  // The table target is not opened at the start; only the card's is.
  EXPECT_FALSE(w.view.logged("show TEXBASE"));
}

TEST_F(MainWindowTest, AHiddenMainWindowAtAutoLoadStaysShownUnlessTheCardOpens) {
  writeIni(0, 1);  // HideMainMenu
  for (const std::int16_t target : {0, 1}) {
    writeBase(basePath, target);
    Station w(root);
    model::LoadProgramIni(*w.s);
    w.s->programSettings.AutoLoadBase = 1;
    w.s->programSettings.AutoloadBasePath = basePath;
    w.start();
    EXPECT_EQ(w.view.logged("show A_A"), target == 1);
    EXPECT_EQ(w.view.windowShown, target != 1) << target;
  }
}

// ---- the journal timer ----

TEST_F(MainWindowTest, TheTimerPollsTheCardWhileItIsOpenAndTheJournalChanged) {
  writeBase(basePath);
  Station a(root, 1);
  a.start("\"" + basePath + "\"");
  PollingCard card;
  card.session = a.s.get();
  a.view.card = &card;
  a.main->setJournalTimerEnabled(true);
  EXPECT_TRUE(a.view.timerOn);

  // Nothing has changed: no poll.
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 0);

  // Another workstation appends a change: the tick replays it, the timer held off meanwhile.
  Station b(root, 2);
  b.start("\"" + basePath + "\"");
  b.s->base.ValueTable(1, 2) = txt("B-2");
  ASSERT_TRUE(model::AppendChange(*b.s, "2,1,\"B-2\""));
  bool timerDuringPoll = true;
  card.duringPoll = [&] {
    timerDuringPoll = a.view.timerOn;
    a.main->Timer_Timer();  // a tick while the replay waits starts nothing
  };
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 1);
  EXPECT_FALSE(timerDuringPoll);
  EXPECT_TRUE(a.view.timerOn);
  EXPECT_EQ(a.view.timerInterval, 5000);
  EXPECT_EQ(model::cellText(a.s->base.ValueTable(1, 2)), "B-2");
  card.duringPoll = nullptr;

  // The card closed: nothing, whatever the journal holds.
  card.open = false;
  ASSERT_TRUE(model::AppendChange(*b.s, "3,1,\"B-3\""));
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 1);
  card.open = true;
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 2);

  // The other workstation empties the journal in a full save: the shorter journal reads the
  // base again.
  b.s->base.ValueTable(0, 1) = txt("Новое имя");
  ASSERT_TRUE(model::SaveDatabase(*b.s, basePath, 1));
  a.dialogs.shown.clear();
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 3);
  EXPECT_EQ(model::cellText(a.s->base.ValueTable(0, 1)), "Новое имя");
  EXPECT_THAT(a.texts(), ElementsAre("ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"));

  // The card's unload switches the timer off; a journal that cannot be measured is no error.
  a.main->setJournalTimerEnabled(false);
  EXPECT_FALSE(a.view.timerOn);
  a.s->journal.journalPath = folder + "/gone.izm";
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 3);
}

TEST_F(MainWindowTest, WithTheFastFolderTheTimerReplaysWhatTheOthersJournaledInTheBaseFolder) {
  writeBase(basePath);
  fs::create_directories(model::Paths(root).fastFolder());
  Station a(root, 1);
  a.s->programSettings.UseFastFolder = 1;
  a.start("\"" + basePath + "\"");
  ASSERT_NE(a.s->journal.journalPath, a.s->journal.baseFolderJournalPath);
  PollingCard card;
  card.session = a.s.get();
  a.view.card = &card;
  a.main->setJournalTimerEnabled(true);
  Station b(root, 2);
  b.start("\"" + basePath + "\"");
  auto cell = [&](int param, std::int32_t record) { return model::cellText(a.s->base.ValueTable(param, record)); };

  // The other workstation's change reaches the card.
  ASSERT_TRUE(model::AppendChange(*b.s, "2,1,\"B-2\""));
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 1);
  EXPECT_EQ(cell(1, 2), "B-2");

  // A line of its own is read already in both journals: no poll.
  a.s->base.ValueTable(1, 1) = txt("A-1");
  ASSERT_TRUE(model::AppendChange(*a.s, "1,1,\"A-1\""));
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 1);

  // The other workstation changes the same cell after it; this one's full save reads that in,
  // and its own older line never comes back over it.
  ASSERT_TRUE(model::AppendChange(*b.s, "1,1,\"B-1\""));
  ASSERT_TRUE(model::SaveDatabase(*a.s, basePath, 1));
  EXPECT_EQ(cell(1, 1), "B-1");
  ASSERT_FALSE(model::AppendChange(*b.s, "3,1,\"B-3\""));  // the base changed under it
  ASSERT_TRUE(model::readAgainIfStale(*b.s));
  ASSERT_TRUE(model::AppendChange(*b.s, "3,1,\"B-3\""));
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 2);
  EXPECT_EQ(cell(1, 3), "B-3");
  EXPECT_EQ(cell(1, 1), "B-1");

  // The other workstation empties the journal in a full save: the base is read again.
  b.s->base.ValueTable(0, 1) = txt("Новое имя");
  ASSERT_TRUE(model::SaveDatabase(*b.s, basePath, 1));
  a.dialogs.shown.clear();
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 3);
  EXPECT_EQ(cell(0, 1), "Новое имя");
  EXPECT_THAT(a.texts(), ElementsAre("ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"));

  // A base folder's journal out of reach waits for the next tick.
  fs::remove(folder + "/clinic.izm");
  a.main->Timer_Timer();
  EXPECT_EQ(card.polls, 3);
}

// ---- the exit ----

TEST_F(MainWindowTest, ClosingWithoutABaseEndsTheProgramWithoutACopy) {
  writeIni(1);
  Station w(root);
  model::LoadProgramIni(*w.s);
  w.start();
  w.main->Form_Unload();
  EXPECT_TRUE(w.s->quitRequested());
  EXPECT_TRUE(fs::is_empty(model::Paths(root).copyBaseFolder()));
  EXPECT_FALSE(w.view.logged("unload A_A"));
}

TEST_F(MainWindowTest, ClosingWritesTheDatedCopyAndDeletesTheOneBackupKeepDaysOld) {
  writeIni(1);
  writeBase(basePath);
  const std::string base = readBytes(basePath);
  Station w(root);
  model::LoadProgramIni(*w.s);
  w.start("\"" + basePath + "\"");
  w.s->windowOptions.BackupKeepDays = 3;
  const std::string copies = model::Paths(root).copyBaseFolder();
  writeBytes(copies + "/12-12-2026-clinic_exit.kvr", "old");
  writeBytes(copies + "/13-12-2026-clinic_exit.kvr", "younger");
  w.main->Form_Unload();

  base_fixture::TestSession copy;
  model::ReadDatabase(copy.session, copies + "/15-12-2026-clinic_exit.kvr");
  EXPECT_EQ(copy.session.storage.ReadFailed, 0);
  EXPECT_EQ(copy.base().RecordCount, 3);
  EXPECT_FALSE(model::fileExists(copies + "/12-12-2026-clinic_exit.kvr"));
  EXPECT_EQ(readBytes(copies + "/13-12-2026-clinic_exit.kvr"), "younger");
  EXPECT_EQ(readBytes(basePath), base);
  EXPECT_TRUE(w.view.logged("unload TEXBASE"));
  EXPECT_TRUE(w.view.logged("unload A_A"));
  EXPECT_TRUE(w.s->quitRequested());
}

TEST_F(MainWindowTest, AnExitWhoseCopyCannotBeWrittenGoesOnAfterTheMessage) {
  writeIni(1);
  writeBase(basePath);
  Station w(root);
  model::LoadProgramIni(*w.s);
  w.start("\"" + basePath + "\"");
  w.s->storage.paths.BackupFolder = dir.file("gone");
  w.main->Form_Unload();
  EXPECT_THAT(w.texts(), ElementsAre("Нет возможности сохранять копию"));
  EXPECT_TRUE(w.s->quitRequested());
}

// The two ways the main window ends the program: closing it, and its Exit command.
const std::pair<const char*, void (shell::MainWindow::*)()> kWaysOut[] = {
    {"closing the window", &shell::MainWindow::Form_Unload},
    {"Exit", &shell::MainWindow::mnuDBExit_Click},
};

// What no journal line carries is offered for the full save before the program ends, however
// it ends; refused, it never reaches the file.
TEST_F(MainWindowTest, AnExitWithUnsavedStructureChangesOffersTheFullSave) {
  for (const auto& [way, end] : kWaysOut)
    for (const model::Answer answer : {model::Answer::Yes, model::Answer::No}) {
      SCOPED_TRACE(std::string(way) + (answer == model::Answer::Yes ? ", Yes" : ", No"));
      writeIni(1);
      writeBase(basePath);
      Station w(root);
      model::LoadProgramIni(*w.s);
      w.start("\"" + basePath + "\"");
      w.s->base.ParamNames(1) = model::Cell::text("Новое имя");
      w.s->storage.TableStructureEdited = 1;
      w.dialogs.answers = {answer};
      ((*w.main).*end)();
      ASSERT_FALSE(w.texts().empty());
      EXPECT_EQ(w.texts().front(), services::kSaveChangesOffer);
      EXPECT_TRUE(w.s->quitRequested());
      base_fixture::TestSession read;
      model::ReadDatabase(read.session, basePath);
      EXPECT_EQ(model::cellText(read.base().ParamNames(1)) == "Новое имя", answer == model::Answer::Yes);
    }
}

// With the program's save-changes window, the exit shows it modal in place of the question.
TEST_F(MainWindowTest, AnExitWithUnsavedStructureChangesShowsTheSaveChangesWindowModal) {
  writeIni(0);
  writeBase(basePath);
  for (const auto& [way, end] : kWaysOut)
    for (const std::int16_t edited : {0, 1}) {
      SCOPED_TRACE(way);
      Station w(root);
      model::LoadProgramIni(*w.s);
      w.start("\"" + basePath + "\"");
      w.view.saveChangesWindow = true;
      w.s->storage.TableStructureEdited = edited;
      ((*w.main).*end)();
      EXPECT_EQ(w.view.count("TEXsave modal"), edited) << "nothing unsaved, nothing offered";
      EXPECT_THAT(w.texts(), IsEmpty());
      EXPECT_TRUE(w.s->quitRequested());
    }
}

// The password window's typing, as the opening's wait runs it: the right password at the
// first pause.
struct PasswordTyping : model::EventPump {
  model::Session* s = nullptr;
  void pause(std::chrono::milliseconds) override {
    if (s != nullptr && s->loadFlags.PasswordTyped != 1) model::acceptTypedPassword(*s, "12");
  }
};

// The load target opens once, after the opening, whether the Open command or a recent base
// opened a base with a password; the menu opens nothing.
TEST_F(MainWindowTest, AfterThePasswordTheLoadTargetOpensOnceByTheOpenCommandAndARecentBase) {
  struct Case {
    std::int16_t target;
    const char* window;
  };
  for (const Case& c : {Case{0, nullptr}, Case{1, "show A_A"}, Case{2, "show TEXBASE"}}) {
    for (const bool openCommand : {true, false}) {
      SCOPED_TRACE(std::to_string(c.target) + (openCommand ? " open command" : " recent base"));
      writeBase(basePath, c.target, model::PasswordHashText("12"));
      Station w(root);
      PasswordTyping typing;
      typing.s = w.s.get();
      w.s->setEventPump(&typing);
      w.s->programSettings.ProgramOptions(40) = txt(basePath);
      w.start();
      w.view.log.clear();
      if (openCommand) {
        w.dialogs.files.push_back({basePath, 1});
        w.main->Oanal_Click();
      } else {
        w.main->LSelimp0_Click(0);
      }
      ASSERT_EQ(w.s->loadFlags.BaseOpened, 1);
      EXPECT_FALSE(w.s->quitRequested());
      for (const char* shown : {"show A_A", "show TEXBASE", "show ANKstart"})
        EXPECT_EQ(w.view.count(shown), c.window != nullptr && std::string(c.window) == shown ? 1 : 0) << shown;
    }
  }
  // Without a password the Open command opens no window.
  writeBase(basePath, 1);
  Station w(root);
  w.start();
  w.dialogs.files.push_back({basePath, 1});
  w.main->Oanal_Click();
  EXPECT_FALSE(w.view.logged("show A_A"));
}

TEST_F(MainWindowTest, TheExitCommandWritesNoCopy) {
  writeIni(1);
  writeBase(basePath);
  Station w(root);
  model::LoadProgramIni(*w.s);
  w.start("\"" + basePath + "\"");
  w.main->mnuDBExit_Click();
  EXPECT_TRUE(w.s->quitRequested());
  EXPECT_TRUE(fs::is_empty(model::Paths(root).copyBaseFolder()));
}

// ---- resize ----

TEST_F(MainWindowTest, ResizeKeepsTheWidthWithinItsLimitAndRefreshesTheLongerEntries) {
  Station w(root);
  w.start();
  model::ProgramSettings& ps = w.s->programSettings;
  ps.ProgramOptions(40) = txt("/b/new.kvr");
  ps.ProgramOptions(41) = txt("x");
  w.view.labels[1] = "shown";
  w.view.window.width = 40000;
  w.main->Form_Resize();
  EXPECT_EQ(w.view.window.width, 32000);
  EXPECT_EQ(w.view.places[0], (services::TwipsRect{1200, 2500, 32000 - 3200, 500}));
  EXPECT_EQ(w.view.places[3].top, 2500 + 3 * 700);
  EXPECT_EQ(w.view.labels[0], "/b/new.kvr");
  EXPECT_EQ(w.view.labels[1], "shown");  // an entry of one character keeps its label

  // A maximised window is the desktop's to size, and a layout in progress is left alone.
  w.view.fixedState = true;
  w.view.window.width = 40000;
  w.main->Form_Resize();
  EXPECT_EQ(w.view.window.width, 40000);
}

// ---- recent bases ----

TEST_F(MainWindowTest, AClickOnARecentBaseOpensItWhereItStandsAndShowsItsLoadTarget) {
  writeBase(basePath, 2);
  Station w(root);
  model::ProgramSettings& ps = w.s->programSettings;
  ps.ProgramOptions(40) = txt("/b/first.kvr");
  ps.ProgramOptions(41) = txt(basePath);
  w.start();
  w.main->LSelimp0_Click(1);
  EXPECT_EQ(w.s->base.RecordCount, 3);
  EXPECT_EQ(model::RecentBase(ps, 0), "/b/first.kvr");
  EXPECT_EQ(model::RecentBase(ps, 1), basePath);
  EXPECT_TRUE(w.view.visible.at("VID7"));  // the menus of an open base
  EXPECT_TRUE(w.view.logged("show TEXBASE"));
  EXPECT_THAT(w.texts(), IsEmpty());

  // A missing file: the message, the list unchanged, the target over the base in memory.
  w.view.log.clear();
  w.main->LSelimp0_Click(0);
  EXPECT_THAT(w.texts(), ElementsAre("ТАКОГО ФАЙЛА НЕТ - проверьте ПУТЬ"));
  EXPECT_EQ(model::RecentBase(ps, 0), "/b/first.kvr");
  EXPECT_TRUE(w.view.logged("show TEXBASE"));
}

TEST_F(MainWindowTest, DeleteModeRemovesOneEntryAndEnds) {
  Station w(root);
  model::ProgramSettings& ps = w.s->programSettings;
  for (int k = 0; k < 4; ++k) ps.ProgramOptions(40 + k) = txt("/b/" + std::to_string(k) + ".kvr");
  w.start();
  w.main->Luda_Click();
  EXPECT_TRUE(w.view.deleteHint);
  w.main->LSelimp0_Click(5);  // an empty entry: nothing, and the mode stays on
  EXPECT_TRUE(w.view.deleteHint);
  w.main->LSelimp0_Click(0);
  EXPECT_FALSE(w.view.deleteHint);
  EXPECT_EQ(w.view.labels, (std::array<std::string, 6>{"/b/1.kvr", "/b/2.kvr", "/b/3.kvr", "", "", ""}));
  EXPECT_EQ(model::RecentBase(settingsOnDisk(), 0), "/b/1.kvr");
  EXPECT_EQ(w.view.visible.count("VID7"), 0u);
  w.main->Luda_Click();
  w.main->Luda_Click();
  EXPECT_FALSE(w.view.deleteHint);
}

TEST_F(MainWindowTest, TheOpenCommandListsTheBaseAndTheLabelsShowIt) {
  writeBase(basePath);
  Station w(root);
  model::ProgramSettings& ps = w.s->programSettings;
  ps.ProgramOptions(40) = txt("/b/first.kvr");
  w.start();
  w.dialogs.files.push_back({basePath, 1});
  w.main->Oanal_Click();
  EXPECT_EQ(w.s->base.RecordCount, 3);
  EXPECT_EQ(w.view.count("VID332"), 2);
  EXPECT_EQ(w.view.labels[0], basePath);
  EXPECT_EQ(w.view.labels[1], "/b/first.kvr");
  // A delete through the label takes away the base the label shows.
  w.main->Luda_Click();
  w.main->LSelimp0_Click(0);
  EXPECT_EQ(model::RecentBase(ps, 0), "/b/first.kvr");
}

TEST_F(MainWindowTest, TheEmptyBaseCommandCreatesListsAndOpensTheExampleStructure) {
  Station w(root);
  // What the main window's form passes on to its controller.
  struct Forward : model::ShellHooks {
    shell::MainWindow* main = nullptr;
    void newBaseOpened() override { main->newBaseOpened(); }
  } hooks;
  hooks.main = w.main.get();
  w.s->setShellHooks(&hooks);
  w.start();
  const std::string path = folder + "/new.kvr";
  w.dialogs.files.push_back({path, 1});
  w.main->lm37_Click();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(w.s->loadFlags.BaseOpened, 1);
  EXPECT_EQ(w.s->base.ParamCount, 14);
  EXPECT_EQ(w.view.labels[0], path);
  EXPECT_EQ(w.view.count("VID332"), 1);
  EXPECT_TRUE(w.view.windowShown);

  // Cancelled, the command creates nothing and keeps the base that is open.
  Station c(root);
  c.start();
  c.main->lm37_Click();
  EXPECT_EQ(c.s->loadFlags.BaseOpened, 0);
  EXPECT_EQ(c.view.count("VID332"), 0);
}

TEST_F(MainWindowTest, ACancelledOpenLaysTheWindowOutOnlyInTheStartViewOfTheBigPanel) {
  for (const std::int16_t mode : {0, 1}) {
    Station w(root);
    w.s->windowOptions.StartViewMode = mode;
    w.start();
    w.main->Oanal_Click();  // cancelled
    EXPECT_EQ(w.view.count("VID332"), mode == 1 ? 1 : 0) << mode;
    EXPECT_EQ(w.dialogs.fileRequests.size(), 1u);
  }
}

// ---- the other base commands ----

TEST_F(MainWindowTest, TheLoadTargetIsStoredWithTheBaseAndConfirmed) {
  writeBase(basePath);
  Station w(root);
  struct Captions : model::LoadHooks {
    std::string zagV;
    void loadTargetChanged(const std::string& caption) override { zagV = caption; }
  } hooks;
  w.s->setLoadHooks(&hooks);
  w.start("\"" + basePath + "\"");
  EXPECT_EQ(hooks.zagV, "Загружать в МЕНЮ");
  w.main->ZAG_T_Click();
  EXPECT_EQ(hooks.zagV, "Загружать в ТАБЛИЦУ");
  w.main->ZAG_A_Click();
  EXPECT_EQ(hooks.zagV, "Загружать в АНКЕТУ");
  EXPECT_THAT(w.texts(), ElementsAre("OK - загружать в ТАБЛИЦУ - СОХРАНЕНО УСПЕШНО !",
                                     "OK - загружать в АНКЕТУ - СОХРАНЕНО УСПЕШНО !"));
  base_fixture::TestSession reread;
  model::ReadDatabase(reread.session, basePath);
  EXPECT_EQ(reread.session.baseSettings.LoadTarget, 1);

  // A save that fails says so instead.
  w.s->storage.BaseOpenForSave = model::Cell();
  w.main->ZAG_M_Click();
  EXPECT_EQ(w.texts().back(), "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ");
  EXPECT_EQ(hooks.zagV, "Загружать в МЕНЮ");
}

TEST_F(MainWindowTest, SwitchingAutoLoadStoresTheBaseKeepsItsLoadTargetAndEndsTheProgram) {
  writeBase(basePath, 2);
  const std::string base = readBytes(basePath);
  {
    Station w(root);
    w.start("\"" + basePath + "\"");
    w.main->mnuIZAGR_Click();
    EXPECT_THAT(w.texts(), ElementsAre("ОК - перезагрузите базу"));
    EXPECT_TRUE(w.s->quitRequested());
    EXPECT_TRUE(w.view.autoLoad);
    EXPECT_EQ(w.s->baseSettings.LoadTarget, 2);
  }
  EXPECT_EQ(readBytes(basePath), base);
  model::ProgramSettings ps = settingsOnDisk();
  EXPECT_EQ(ps.AutoLoadBase, 1);
  EXPECT_EQ(ps.AutoloadBasePath, basePath);

  // Off again, at the next start; the stored path stays.
  Station w(root);
  model::LoadProgramSettings(*w.s);
  w.start();
  ASSERT_TRUE(w.view.autoLoad);
  w.main->mnuIZAGR_Click();
  EXPECT_FALSE(w.view.autoLoad);
  EXPECT_EQ(settingsOnDisk().AutoLoadBase, 0);
}

TEST_F(MainWindowTest, AutoLoadSwitchedOnWithoutABaseStoresTheDefaultName) {
  settingsOnDisk();  // a first run wrote the settings file
  Station w(root);
  model::LoadProgramSettings(*w.s);
  const std::string proposed = w.s->storage.paths.BasePath;
  ASSERT_THAT(proposed, testing::HasSubstr("NEW_BASE_"));
  w.start();
  w.main->mnuIZAGR_Click();
  EXPECT_TRUE(w.s->quitRequested());
  EXPECT_EQ(settingsOnDisk().AutoloadBasePath, proposed);
}

}  // namespace
