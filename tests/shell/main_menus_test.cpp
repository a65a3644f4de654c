// The main window's view modes, menus, hover highlighting and commands, on the controller
// over a recording view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main_fixture.h"
#include "model/form_settings.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "shell/help_topics.h"
#include "shell/main_menus.h"
#include "shell/video_links.h"
#include "shell/main_window.h"

namespace {

using namespace main_fixture;
using testing::ElementsAre;
using testing::IsEmpty;

// Stations built in one test share the fixture's program root and base path, so whatever one of
// them saves to disk is there for the next. GoogleTest builds a new fixture object for each test.
struct MainMenus : MainWindowTest {
  // A workstation with the base open from its command line.
  std::unique_ptr<Station> withBase() {
    // The base file has to be on disk before start(), because start() puts the command line into
    // the session and then runs Form_Load and Form_Activate, which open the base named there.
    writeBase(basePath);
    auto w = std::make_unique<Station>(root);
    w->start("\"" + basePath + "\"");
    // An EXPECT and not an ASSERT, since ASSERT macros work only in functions that return void. A
    // base that failed to load is therefore reported while the test goes on.
    EXPECT_EQ(w->s->loadFlags.BaseLoaded, 1);
    // Only the log is emptied, so a test sees the entries its own commands add. The recorded
    // visibility, places and form codes from the load stay.
    w->view.log.clear();
    return w;
  }
  // The window as it stands after a start with an empty command line. As in withBase, the log is
  // cleared but the controls shown by the load remain recorded as visible.
  std::unique_ptr<Station> withoutBase() {
    auto w = std::make_unique<Station>(root);
    w->start();
    w->view.log.clear();
    return w;
  }
  // The modes the main window's settings file of the base holds, as the next start reads it.
  std::int16_t storedMenuViewMode() {
    // A second session reads the value back from disk, so a mode that changed only in the running
    // station's memory would not pass. It opens no base, which is why BasePath is set by hand
    // before SetBasePaths.
    model::Session fresh{model::Paths(root)};
    fresh.storage.paths.BasePath = basePath;
    model::SetBasePaths(fresh);
    model::LoadFormSettings(fresh, "A_KVERON", nullptr, 0);
    return fresh.windowOptions.MenuViewMode;
  }
};

// A control the controller never touched counts as not shown, just like a hidden one. Tests that
// need an explicit hide read visible.at() instead, which throws when nothing was recorded.
bool shown(const RecordingView& v, const char* control) {
  const auto it = v.visible.find(control);
  return it != v.visible.end() && it->second;
}

// ---- view modes ----

TEST(MainMenuRules, ViewModesStepAndOtherValuesGrow) {
  // Start modes cycle 0, 1, 2, 0 and menu modes 0, 1, 2, 3, 0. Any other value just grows by one:
  // 7 gives 8 in both, -1 gives 0, and 3 gives 4 as a start mode but wraps to 0 as a menu mode.
  const struct { int mode, start, menu; } cases[] = {{0, 1, 1}, {1, 2, 2}, {2, 0, 3}, {3, 4, 0}, {7, 8, 8}, {-1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(shell::NextStartViewMode(c.mode), c.start) << c.mode;
    EXPECT_EQ(shell::NextMenuViewMode(c.mode), c.menu) << c.mode;
  }
}

TEST_F(MainMenus, TheViewCycleOfAnOpenBaseIsStoredAtEachStepAndRestoredAtTheNextStart) {
  {
    // The enclosing block destroys this station before the next one starts, so the view restored
    // below can come only from the files.
    auto w = withBase();
    model::WindowOptions& o = w->s->windowOptions;
    // The step table begins with mode 1, which is right only if the first click leaves mode 0.
    ASSERT_EQ(o.MenuViewMode, 0);
    // Strip modes are as wide as PicMINI, 14460. The big panel modes take PicMENU's 9225 by 4665
    // plus 100 in width and the 750 of frameHeight in height. Six clicks pass the wrap from 3 to 0
    // and stop at 2, so the restored view differs from the initial 0.
    const struct {
      int mode;
      bool strip, toolbar, bigPanel, niz0, image4;
      int width, height;
    } steps[] = {
        {1, true, true, false, false, false, 14460, 1900},
        {2, false, false, true, true, false, 9225 + 100, 4665 + 750},
        {3, false, false, true, false, true, 9225 + 100, 4665 + 750},
        {0, true, false, false, false, false, 14460, 1900},
        {1, true, true, false, false, false, 14460, 1900},
        {2, false, false, true, true, false, 9225 + 100, 4665 + 750},
    };
    for (const auto& s : steps) {
      w->main->VID7_Click();
      EXPECT_EQ(o.MenuViewMode, s.mode);
      // Read after each click, which shows that the mode is saved at the click itself and does not
      // wait for the window to close.
      EXPECT_EQ(storedMenuViewMode(), s.mode);
      EXPECT_EQ(shown(w->view, "PicMINI"), s.strip) << s.mode;
      EXPECT_EQ(shown(w->view, "picTB"), s.toolbar) << s.mode;
      EXPECT_EQ(shown(w->view, "PicMENU"), s.bigPanel) << s.mode;
      EXPECT_EQ(shown(w->view, "Niz0"), s.niz0) << s.mode;
      EXPECT_EQ(shown(w->view, "Image4"), s.image4) << s.mode;
      EXPECT_FALSE(shown(w->view, "PicO")) << s.mode;
      EXPECT_EQ(w->view.window.width, s.width) << s.mode;
      EXPECT_EQ(w->view.window.height, s.height) << s.mode;
      EXPECT_FALSE(w->main->MainLayoutBusy());
    }
    // The start view is left as it was.
    EXPECT_EQ(o.StartViewMode, 0);
  }
  // The next start opens the base in the view last chosen.
  Station next(root);
  // Started directly and not through withBase(), which would write the base file again before
  // opening it.
  next.start("\"" + basePath + "\"");
  EXPECT_EQ(next.s->windowOptions.MenuViewMode, 2);
  EXPECT_TRUE(shown(next.view, "Niz0"));
  EXPECT_TRUE(shown(next.view, "PicMENU"));
  EXPECT_FALSE(shown(next.view, "PicMINI"));
}

TEST_F(MainMenus, WithoutABaseTheViewStepsThroughTheStartPanelAndTheTwoBigPanels) {
  auto w = withoutBase();
  // At the load: the start panel in the strip, the window as wide as the strip.
  EXPECT_TRUE(shown(w->view, "PicO"));
  EXPECT_TRUE(shown(w->view, "PicMINI"));
  // The height is PicMINI's 7600 less 300, which gives 7300.
  EXPECT_EQ(w->view.window, (services::TwipsRect{0, 0, 14460, 7600 - 300}));
  const struct {
    int mode;
    bool start, bigPanel, niz0, image4;
  } steps[] = {{1, false, true, true, false}, {2, false, true, false, true}, {0, true, false, false, false}};
  for (const auto& s : steps) {
    // The window is pushed aside before each click, so the check for left 0 below shows that the
    // layout moved it back.
    w->view.window.left = 500;
    w->main->VID7_Click();
    EXPECT_EQ(w->s->windowOptions.StartViewMode, s.mode);
    EXPECT_EQ(shown(w->view, "PicO"), s.start) << s.mode;
    EXPECT_EQ(shown(w->view, "PicMINI"), s.start) << s.mode;
    EXPECT_EQ(shown(w->view, "PicMENU"), s.bigPanel) << s.mode;
    EXPECT_EQ(shown(w->view, "Niz0"), s.niz0) << s.mode;
    EXPECT_EQ(shown(w->view, "Image4"), s.image4) << s.mode;
    EXPECT_EQ(w->view.window.left, 0);
  }
  // layoutDone(false) logs VID331, and the load's own entries were cleared, so three clicks give
  // exactly three layouts without a base.
  EXPECT_EQ(w->view.count("VID331"), 3);
  // With no base open the clicks step StartViewMode and leave the mode for open bases alone.
  EXPECT_EQ(w->s->windowOptions.MenuViewMode, 0);
}

TEST_F(MainMenus, AViewModeOutsideTheCycleShowsNoPanelAndTakesTheSizeOfTheBigPanel) {
  auto w = withBase();
  model::WindowOptions& o = w->s->windowOptions;
  o.MenuViewMode = 7;  // as read from a settings file
  // Applies the mode without stepping it, as VID7_Click would.
  w->main->layOutForOpenBase();
  for (const char* c : {"PicMINI", "PicMENU", "picTB", "Niz0", "Image4", "PicO"}) EXPECT_FALSE(shown(w->view, c)) << c;
  EXPECT_EQ(w->view.window.width, 9225 + 100);
  EXPECT_EQ(w->view.window.height, 4665 + 750);
  w->main->VID7_Click();
  // The click adds one and does not return to the cycle, and the new value 8 is stored like a
  // regular mode.
  EXPECT_EQ(o.MenuViewMode, 8);
  EXPECT_FALSE(shown(w->view, "PicMINI"));
  EXPECT_EQ(storedMenuViewMode(), 8);
}

TEST_F(MainMenus, TheToolbarStripTakesThePlaceOfTheBigPanelForASimpleMainMenu) {
  auto w = withBase();
  w->s->header.SimpleMainMenu = 1;
  // The inner area is now 1900 - 750 = 1150 high, lower than the 1650 of the toolbar strip, so the
  // layout has to raise the window by 500 to 2400.
  w->view.window.height = 1900;
  w->main->rees();
  EXPECT_TRUE(shown(w->view, "picTB"));
  EXPECT_FALSE(shown(w->view, "PicMENU"));
  EXPECT_EQ(w->view.window.width, 14460);
  // The inner area as high as the toolbar strip.
  EXPECT_EQ(w->view.window.height, 1650 + 750);
  EXPECT_EQ(w->view.rects.at("ZALI"), (services::TwipsRect{0, 0, 14460, 1650}));
  // Niz0 gets the full window height of 2400 with the frame, while ZALI above covers just the
  // inner 1650.
  EXPECT_EQ(w->view.rects.at("Niz0"), (services::TwipsRect{0, 0, 14460, 2400}));
}

TEST_F(MainMenus, TheMenusOfAnOpenBaseFollowItsSwitches) {
  // Both switches off, then each one on by itself, so a menu that followed the wrong switch would
  // show up.
  const struct { std::int16_t hideSettings, hideExport; } cases[] = {{0, 0}, {1, 0}, {0, 1}};
  for (const auto& c : cases) {
    // A new station for each case keeps visibility recorded in the previous case from answering
    // for this one.
    auto w = withBase();
    w->s->baseSettings.HideSettingsIcons = c.hideSettings;
    w->s->baseSettings.HideExportMenu = c.hideExport;
    w->main->PokMenu();
    for (const char* m : {"mnuUtil", "VID7", "LLLLN", "ZAG_V", "SaveKAK"}) EXPECT_TRUE(shown(w->view, m)) << m;
    for (const char* m : {"TTBL", "ANK77", "TTBLANK"}) EXPECT_EQ(shown(w->view, m), c.hideSettings != 1) << m;
    for (const char* m : {"Exppo", "ImPVORTEL"}) EXPECT_EQ(shown(w->view, m), c.hideExport != 1) << m;
    // Read with at(), so PokMenu or the load must have set these two explicitly; a missing entry
    // throws.
    EXPECT_FALSE(w->view.enabled.at("Oanal"));
    EXPECT_FALSE(w->view.visible.at("COZD_B"));
  }
  // The command "вид" shows the table entry unless the base hides it.
  auto w = withBase();
  w->s->baseSettings.HideTableIcons = 1;
  w->main->VID7_Click();
  EXPECT_FALSE(w->view.visible.at("pm3(1)"));
}

// ---- the main commands by index ----

TEST_F(MainMenus, TheMainCommandsOpenTheirWindowsByFormCode) {
  // An empty list means that no form code is asked for. The codes used here are all among the
  // view's builtCodes, so none of these commands ends in the installation message.
  const struct {
    int index;
    std::vector<int> codes;
  } cases[] = {{1, {45}},  {2, {46}},  {3, {11}}, {4, {15}},  {5, {41}}, {6, {}},  {7, {14}}, {8, {24}},
               {10, {37}}, {11, {34}}, {12, {3}}, {13, {35}}, {14, {}},  {-1, {}}, {100, {}}};
  auto w = withBase();
  for (const auto& c : cases) {
    // The station is shared by all cases, so the codes of the previous command have to go first.
    w->view.codes.clear();
    w->main->MAIN_MENU(c.index);
    EXPECT_EQ(w->view.codes, c.codes) << c.index;
  }
  EXPECT_THAT(w->texts(), IsEmpty());
  for (int k : {0, 1, 2, 3, 7}) EXPECT_TRUE(shown(w->view, shell::indexedName("fm3", k).c_str())) << k;

  // 14 and -1 do nothing at all.
  auto quiet = withBase();
  // A separate station is used because the loop above has already filled the log of the first one.
  quiet->main->MAIN_MENU(14);
  quiet->main->MAIN_MENU(-1);
  EXPECT_THAT(quiet->view.log, IsEmpty());
  EXPECT_THAT(quiet->texts(), IsEmpty());
}

TEST_F(MainMenus, WithoutABaseTheAnalysesSayHowAndTheStatisticsStillOpen) {
  // A null message marks the commands that open without a base. The texts are compared exactly, so
  // the leading blank of commands 2 and 3 belongs to the expectation.
  const struct {
    int index;
    const char* message;
    std::vector<int> codes;
  } cases[] = {{2, " Задайте базу данных", {}},
               {3, " Задайте базу данных", {}},
               {4, "Задайте базу данных", {}},
               {5, "Задайте базу данных", {}},
               {6, "Задайте базу данных", {}},
               {7, nullptr, {14}},
               {8, nullptr, {24}}};
  auto w = withoutBase();
  for (const auto& c : cases) {
    w->dialogs.shown.clear();
    w->view.codes.clear();
    // Set to 1 before each command to make the reset visible: a refused command leaves it at 1,
    // one that opens its form brings it to 0.
    w->s->stats.GraphPaintState = 1;
    w->main->MAIN_MENU(c.index);
    EXPECT_EQ(w->view.codes, c.codes) << c.index;
    if (c.message != nullptr) {
      EXPECT_THAT(w->texts(), ElementsAre(c.message)) << c.index;
      EXPECT_EQ(w->s->stats.GraphPaintState, 1) << c.index;
    } else {
      EXPECT_THAT(w->texts(), IsEmpty()) << c.index;
      // The correlation window prepares itself again at its next paint.
      EXPECT_EQ(w->s->stats.GraphPaintState, 0) << c.index;
    }
  }
}

TEST_F(MainMenus, TheCardCommandOpensTheWindowThatAddsTheIdAndDateUnlessTheBaseHasThem) {
  auto w = withBase();
  // writeBase gives parameter 1 the type Text and parameter 2 the type Date, which is what the
  // card needs to open directly.
  w->main->MAIN_MENU(0);
  // Each pair below breaks one of the two conditions: first the ID is a number, then the date is a
  // text. Both types are set on each pass, so nothing of the first pair remains for the second.
  EXPECT_TRUE(w->view.logged("show A_A"));
  for (const auto& [first, second] : {std::pair{model::ParamType::Number, model::ParamType::Date},
                                      std::pair{model::ParamType::Text, model::ParamType::Text}}) {
    w->view.log.clear();
    w->s->base.ParamTypes(1) = first;
    w->s->base.ParamTypes(2) = second;
    w->main->Image1_Click();
    EXPECT_THAT(w->view.log, ElementsAre("show ANKstart"));
  }
}

TEST_F(MainMenus, TheTableCommandShowsTheMenusOfABaseAndSaysWhenTheTableCannotOpen) {
  auto w = withoutBase();
  w->main->MAIN_MENU(1);
  // Unlike the analyses, the table command asks for its form even with no base open.
  EXPECT_THAT(w->view.codes, ElementsAre(45));
  EXPECT_TRUE(shown(w->view, "mnuUtil"));
  EXPECT_THAT(w->texts(), IsEmpty());
  // With no built codes showFormByCode returns false for any form, and that failure is what brings
  // up the installation message.
  w->view.builtCodes.clear();
  w->main->Image7_Click();
  EXPECT_THAT(w->texts(), ElementsAre("Для работы этого раздела необходимо ИНСТАЛЛЯЦИЯ ПРОГРАММЫ\n\n - ЗАПУСТИТЕ НА "
                                      "КОМПЬЮТЕРЕ ИНСТАЛЛЯТОР Microsoft VORTELA.MSI"));
}

// ---- the menus ----

TEST_F(MainMenus, TheDataCommandsOfferANewBaseFirstAndOpenTheirWindowsOnceThereIsOne) {
  using Click = void (shell::MainWindow::*)();
  // The window column holds the expected log entry, so a window opened by name reads "show ..."
  // and one opened by form code reads "code 45".
  const struct {
    Click click;
    const char* window;
  } cases[] = {{&shell::MainWindow::RRDD_Click, "show A_A"},
               {&shell::MainWindow::tabledata_Click, "code 45"},
               {&shell::MainWindow::ANK77_Click, "show ANKET"},
               {&shell::MainWindow::DPrice_Click, "show STA_OPL_ZAGR"}};
  for (const auto& c : cases) {
    // No base: the offer, refused; nothing opens.
    auto none = withoutBase();
    // The view can open these windows, so a missing log entry means the command held back and not
    // that the view refused the name. ANKET and STA_OPL_ZAGR are not in the default list.
    none->view.builtWindows = {"A_A", "ANKET", "STA_OPL_ZAGR", "TEXBASE"};
    // Queued before the click, since the offer is made and answered while the click runs.
    none->dialogs.answers.push_back(model::Answer::Cancel);
    (none->main.get()->*c.click)();
    EXPECT_THAT(none->texts(), ElementsAre("Создать НОВУЮ БАЗУ ?")) << c.window;
    EXPECT_FALSE(none->view.logged(c.window)) << c.window;

    auto w = withBase();
    // Both stations can open the same windows, which leaves the open base as the difference
    // between them.
    w->view.builtWindows = none->view.builtWindows;
    (w->main.get()->*c.click)();
    EXPECT_TRUE(w->view.logged(c.window)) << c.window;
    EXPECT_THAT(w->texts(), IsEmpty()) << c.window;
  }
}

TEST_F(MainMenus, TheOtherMenuCommandsOpenTheirWindows) {
  using Click = void (shell::MainWindow::*)();
  // The whole log is compared, so an extra window or another order fails too. Exppo_Click is
  // expected to log nothing.
  const struct {
    Click click;
    std::vector<std::string> log;
  } cases[] = {
      {&shell::MainWindow::COZD_Click, {"code 37"}},
      {&shell::MainWindow::lm382_Click, {"code 37"}},
      {&shell::MainWindow::VVOSST_Click, {"show Vosst"}},
      {&shell::MainWindow::DTSel_Click, {"show VIB2"}},
      {&shell::MainWindow::VIB00_Click, {"show VIB2_COM"}},
      {&shell::MainWindow::ImPVORTEL_Click, {"show DIAP"}},
      {&shell::MainWindow::Exppo_Click, {}},
      {&shell::MainWindow::TTBL_Click, {"code 45", "TEXBASE questionnaire with columns"}},
  };
  auto w = withBase();
  // showWindow returns false and logs nothing for names outside builtWindows, so these four are
  // added to the defaults.
  w->view.builtWindows.insert(w->view.builtWindows.end(), {"Vosst", "VIB2", "VIB2_COM", "DIAP"});
  for (const auto& c : cases) {
    w->view.log.clear();
    (w->main.get()->*c.click)();
    EXPECT_EQ(w->view.log, c.log) << (c.log.empty() ? "" : c.log.front());
  }
  EXPECT_THAT(w->texts(), IsEmpty());
}

TEST_F(MainMenus, TheQuestionnaireTableEditorSaysWhatItSwitchesOn) {
  auto w = withBase();
  w->main->TTBLANK_Click();
  // The table window is shown before it is switched to the questionnaire. This command leaves the
  // column panel out, whereas TTBL_Click above asks for it and gives no message.
  EXPECT_THAT(w->view.log, ElementsAre("show TEXBASE", "TEXBASE questionnaire"));
  EXPECT_THAT(w->texts(), ElementsAre("ВКЛЮЧАЮ ТАБЛИЧНЫЙ РЕДАКТОР АНКЕТЫ ДАННЫХ\n\n - редактор ячеек вызывается по < "
                                      "ENTER > или упрощенный редактор подпунктов непосредственно в ячейке\n\nсм. меню "
                                      "< столбцы >"));
}

TEST_F(MainMenus, SettingsOpenBesideTheStripOrOnASectionOnceABaseIsLoaded) {
  auto none = withoutBase();
  none->dialogs.answers.push_back(model::Answer::Cancel);
  none->main->LLLLN_Click();
  EXPECT_THAT(none->texts(), ElementsAre("Создать НОВУЮ БАЗУ ?"));
  EXPECT_THAT(none->view.log, IsEmpty());
  // A refused offer leaves the offset at 0, so the next opening is not shifted by a window that
  // never appeared.
  EXPECT_EQ(none->s->shellState.SettingsWindowOffset, 0);

  auto w = withBase();
  w->main->LLLLN_Click();
  EXPECT_EQ(w->s->shellState.SettingsWindowOffset, 4000);
  // The strip gets its width before form 35 is shown. When a section is chosen the order is
  // reversed: the form comes first and the section is selected in it.
  EXPECT_THAT(w->view.log, ElementsAre("NASTR_NAUKA width 4210", "code 35"));
  for (const shell::SettingsMenuItem& item : shell::settingsMenuItems()) {
    w->view.log.clear();
    // Back to 0 for each item, so that every one of them has to set the 4000 itself.
    w->s->shellState.SettingsWindowOffset = 0;
    w->main->settingsSection_Click(item.section);
    EXPECT_EQ(w->s->shellState.SettingsWindowOffset, 4000) << item.name;
    // A negative section stands for the settings as a whole and behaves exactly like LLLLN_Click.
    if (item.section < 0) {
      EXPECT_THAT(w->view.log, ElementsAre("NASTR_NAUKA width 4210", "code 35"));
    } else {
      EXPECT_THAT(w->view.log, ElementsAre("code 35", "NASTR_NAUKA section " + std::to_string(item.section)));
    }
  }
  std::vector<int> sections;
  for (const shell::SettingsMenuItem& item : shell::settingsMenuItems())
    if (item.section >= 0) sections.push_back(item.section);
  EXPECT_THAT(sections, ElementsAre(0, 2, 8, 9));
}

// ---- help and video ----

TEST_F(MainMenus, HelpItemsShowTheirTopicsAndTheHelpLabelsTheSectionList) {
  auto w = withoutBase();
  int items = 0;
  for (const shell::HelpMenuItem& item : shell::helpMenuItems()) {
    // Entries without a name carry no topic to check and are left out of the count of 25.
    if (item.name.empty()) continue;
    ++items;
    // Every topic of the menu is a page of the viewer.
    EXPECT_NE(shell::findHelpTopic(item.code), nullptr) << item.code;
  }
  EXPECT_EQ(items, 25);
  w->main->helpTopic_Click("O15");
  EXPECT_EQ(w->s->help.HelpTopicCode, "O15");
  // The topic code is stored in the session's help state, where prepareTopic reads it to choose
  // the page, and Info2 is the window shown for it.
  EXPECT_THAT(w->view.log, ElementsAre("show Info2"));

  w->view.log.clear();
  // Starts from a mode other than 0, so the check below proves that the label resets it.
  w->s->help.HelpSectionMode = 2;
  w->main->Label8_Click();
  EXPECT_EQ(w->s->help.HelpSectionMode, 0);
  // The list window is shown first and filled afterwards.
  EXPECT_THAT(w->view.log, ElementsAre("show Aopis", "Aopis.AAA"));
}

// No video comes with the program: every video command of the main window says so in one
// message and opens no window.
TEST_F(MainMenus, TheVideoCommandsSayThatNoVideoComesWithTheProgram) {
  using Click = void (shell::MainWindow::*)();
  for (Click click : {&shell::MainWindow::SUBVID_Click, &shell::MainWindow::Mblok_Click,
                      &shell::MainWindow::izmAnk_Click, &shell::MainWindow::LVIDE_Click}) {
    auto w = withoutBase();
    // Hovering sets the strip item that the video link refers to, so the commands run with an item
    // chosen. The log is cleared afterwards to leave just what the click does.
    w->main->MENU_MouseMove(2);
    w->view.log.clear();
    (w->main.get()->*click)();
    EXPECT_THAT(w->view.log, IsEmpty());
    EXPECT_THAT(w->texts(), ElementsAre(std::string(shell::kNoVideoText)));
  }
}

// ---- mouse-over ----

TEST_F(MainMenus, AStripLabelStaysBoldUntilTheMouseCrossesTheStripsBackground) {
  auto w = withoutBase();
  RecordingView& v = w->view;
  w->main->MENU_MouseMove(0);
  EXPECT_TRUE(v.bold.at("MENU(0)"));
  // The marker stands 150 to the left of the label's 600, at 450, and the video link 400 to the
  // left, at 200.
  EXPECT_EQ(v.rects.at("FWiteT").left, 600 - 150);
  EXPECT_EQ(v.rects.at("LVIDE"), (services::TwipsRect{600 - 400, 100, 0, 0}));
  EXPECT_TRUE(shown(v, "FWiteT"));
  EXPECT_TRUE(shown(v, "LVIDE"));

  // Straight onto another label: the first stays bold, the link follows the second.
  w->main->MENU_MouseMove(3);
  EXPECT_TRUE(v.bold.at("MENU(0)"));
  // MENU(3) has no entry at all: while one label is highlighted, entering another changes the
  // video item but neither bold nor the marker.
  EXPECT_EQ(v.bold.count("MENU(3)"), 0u);
  // StripHighlight is 1 while a label is marked and 2 once the background has cleared it;
  // StripHighlightIndex tells which label was marked.
  EXPECT_EQ(w->main->StripHighlight(), 1);
  EXPECT_EQ(w->main->StripHighlightIndex(), 0);
  EXPECT_EQ(w->main->VideoMenuIndex(), 3);
  EXPECT_EQ(v.rects.at("FWiteT").left, 600 - 150);

  // The strip's background clears it, once.
  w->main->PicMINI_MouseMove();
  EXPECT_FALSE(v.bold.at("MENU(0)"));
  // MENU and LSelimp0 share the highlight index, so clearing index 0 takes bold off both labels,
  // whichever of them had it.
  EXPECT_FALSE(v.bold.at("LSelimp0(0)"));
  for (const char* c : {"LMark", "FWiteT", "LVIDE"}) EXPECT_FALSE(shown(v, c)) << c;
  EXPECT_EQ(w->main->StripHighlight(), 2);
  // Emptying the record shows that a second crossing writes nothing: with the highlight already
  // cleared, the handler leaves the labels alone.
  v.bold.clear();
  w->main->PicMINI_MouseMove();
  EXPECT_THAT(v.bold, IsEmpty());

  // The regression label sets its marker further left.
  w->main->MENU_MouseMove(3);
  EXPECT_TRUE(v.bold.at("MENU(3)"));
  // Item 3 shifts by a further 200: the marker is at 5000 - 350 = 4650 and the link at 5000 - 600
  // = 4400.
  EXPECT_EQ(v.rects.at("FWiteT").left, 5000 - 150 - 200);
  EXPECT_EQ(v.rects.at("LVIDE").left, 5000 - 400 - 200);
  // The video block's background clears it too, and the video label loses bold.
  w->main->ZALI7_MouseMove();
  EXPECT_FALSE(v.bold.at("MENU(3)"));
  EXPECT_FALSE(v.bold.at("Mblok"));
  EXPECT_FALSE(shown(v, "LVIDE"));
}

TEST_F(MainMenus, ARecentBaseIsMarkedOnlyWhenItHasAPath) {
  auto w = withoutBase();
  RecordingView& v = w->view;
  w->main->LSelimp0_MouseMove(2);
  // The label text is still empty, so the handler returns without recording bold or placing LMark.
  EXPECT_EQ(v.bold.count("LSelimp0(2)"), 0u);
  EXPECT_EQ(v.visible.count("LMark"), 0u);
  // The controller reads the path from the view through recentLabelText, so setting the label is
  // enough to make the entry count as filled.
  v.labels[2] = "/b/clinic.kvr";
  w->main->LSelimp0_MouseMove(2);
  EXPECT_TRUE(v.bold.at("LSelimp0(2)"));
  EXPECT_TRUE(shown(v, "LMark"));
  EXPECT_EQ(v.rects.at("LMark").top, 3900 - 70);
  w->main->PicMINI_MouseMove();
  EXPECT_FALSE(v.bold.at("LSelimp0(2)"));
  EXPECT_FALSE(v.bold.at("MENU(2)"));
}

TEST_F(MainMenus, TheBigMenuHighlightsTheEntryUnderTheMouse) {
  auto w = withBase();
  RecordingView& v = w->view;
  w->main->lm3_MouseMove(4);
  EXPECT_EQ(w->main->HoverMenuIndex(), 4);
  // All nine entries must have been written, since at() throws on a missing one: the hovered entry
  // gets bold, white and a frame of 3, the other eight grey and a frame of 1.
  for (int k = 0; k < 9; ++k) {
    const std::string label = shell::indexedName("lm3", k);
    const std::string frame = shell::indexedName("fm3", k);
    EXPECT_EQ(v.bold.at(label), k == 4) << k;
    EXPECT_EQ(v.colours.at(label), k == 4 ? 0xFFFFFFu : 0xC0C0C0u) << k;
    EXPECT_EQ(v.frames.at(frame), (std::pair<int, std::uint32_t>{k == 4 ? 3 : 1, k == 4 ? 0xFFFFFFu : 0xC0C0C0u}));
  }
  // Pressing widens the frame from 3 to 6 and releasing returns it to the hover width, not to the
  // resting width of 1.
  w->main->lm3_MouseDown(4);
  EXPECT_EQ(v.frames.at("fm3(4)").first, 6);
  w->main->lm3_MouseUp(4);
  EXPECT_EQ(v.frames.at("fm3(4)").first, 3);
  // Niz0 and Image4 lie behind the big panel in modes 2 and 3, and crossing either one puts the
  // entries back to rest, with -1 for no entry.
  w->main->Niz0_MouseMove();
  EXPECT_EQ(w->main->HoverMenuIndex(), -1);
  EXPECT_FALSE(v.bold.at("lm3(4)"));
  EXPECT_EQ(v.frames.at("fm3(4)").first, 1);

  w->main->pm3_MouseMove(6);
  EXPECT_TRUE(shown(v, "fm3(6)"));
  // Hovering pm3 draws a green frame, where hovering lm3 draws a white one.
  EXPECT_EQ(v.frames.at("fm3(6)").second, 0x00FF00u);
  w->main->Image4_MouseMove();
  EXPECT_EQ(v.frames.at("fm3(6)"), (std::pair<int, std::uint32_t>{1, 0xC0C0C0u}));
}

TEST_F(MainMenus, TheToolbarAndStartPanelMarkTheItemUnderTheMouse) {
  auto w = withoutBase();
  RecordingView& v = w->view;
  w->main->lm33_MouseMove(2);
  // The marker takes both the left edge and the width of the toolbar item, with no offset.
  EXPECT_EQ(v.rects.at("FWite").left, 2850);
  EXPECT_EQ(v.rects.at("FWite").width, 1000);
  EXPECT_TRUE(shown(v, "FWite"));
  w->main->ZALI_MouseMove();
  EXPECT_FALSE(shown(v, "FWite"));

  w->main->lm382_MouseMove();
  // The two start panel items use different offsets for the same marker: 4600 - 150 = 4450 here,
  // and 700 - 300 = 400 for pm32 below.
  EXPECT_EQ(v.rects.at("FWiteP").left, 4600 - 150);
  EXPECT_TRUE(v.bold.at("lm382"));
  w->main->PicO_MouseMove();
  EXPECT_FALSE(v.bold.at("lm382"));
  w->main->pm32_MouseMove();
  EXPECT_EQ(v.rects.at("FWiteP").left, 700 - 300);
  w->main->Label9_MouseMove();
  EXPECT_TRUE(v.borders.at("Label9"));
  w->main->Label9_MouseDown();
  EXPECT_TRUE(v.pressed.at("Label9"));
  w->main->Label9_MouseUp();
  EXPECT_FALSE(v.pressed.at("Label9"));
  w->main->Image5_MouseMove();
  // Crossing the picture clears the border of Label9 and hides the panel's marker as well.
  EXPECT_FALSE(v.borders.at("Label9"));
  EXPECT_FALSE(shown(v, "FWiteP"));
}

}  // namespace
