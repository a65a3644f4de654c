// The settings window's frame: which panel and caption each section shows, the placement of
// the panel and the window, the lock with each code, and the close.

#include <gmock/gmock.h>

#include "model/base_fixture.h"
#include "model/form_settings.h"
#include "model/password_hash.h"
#include "services/card_state.h"
#include "settings/settings_frame.h"
#include "section_fixture.h"

namespace {

using settings::SettingsFrame;
using settings::TwipRect;

// Stands in for the settings window: each call from SettingsFrame is recorded in plain fields, so
// a test picks a section, types a code or closes, then reads the fields and the session.
// setWindowHeight feeds windowHeight, so the frame reads back a height it set itself. The fixture
// below builds a fresh session and frame for each test. A window's life is played as loadSettings,
// some sections, then close, whose result says whether the save is offered.
struct FrameView : settings::SettingsFrameView {
  int height = 11000, width = 4210;
  std::string caption = settings::kSettingsCaption;
  // -1 means that no panel is shown; hidePanels returns to it.
  int panel = -1;
  TwipRect where;
  bool lock = false;
  std::vector<std::string> opened;
  int counts = 0;
  int windowHeight() const override { return height; }
  void setWindowWidth(int t) override { width = t; }
  void setWindowHeight(int t) override { height = t; }
  void setCaption(const std::string& c) override { caption = c; }
  void frameSectionLabel(int) override {}
  void hidePanels() override { panel = -1; }
  void showPanel(int p, const TwipRect& w) override {
    panel = p;
    where = w;
  }
  void showGeneralCounts() override { ++counts; }
  void showLock(bool shown) override { lock = shown; }
  void openDocumentWindow(int page, bool mode) override {
    opened.push_back("document " + std::to_string(page) + (mode ? " settings" : ""));
  }
  void openQuestionnaireEditor() override { opened.push_back("questionnaire"); }
  void openTableQuestionnaire() override { opened.push_back("table"); }
};

struct Frame : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  // Members are built in the order they are declared, so the folder and the dialogs must stand
  // before the session, and the session and the view before the frame. The lambda returns a
  // constant, which keeps the tests independent of the real time.
  model::Session s{model::Paths(dir.path().string()), &dialogs, [] { return section_test::kNow; }};
  FrameView view;
  SettingsFrame frame{s, view};
  void SetUp() override { std::filesystem::create_directories(s.paths().programFolder()); }
};

TEST_F(Frame, EachSectionShowsItsPanelAndCaptionOrOpensItsWindow) {
  struct Case {
    // section is the number passed in, opened the number returned: section 1 comes back as 4 and
    // shows panel 4. A panel of -1 marks a section that shows none, and a null caption one that
    // must leave the window's caption alone.
    int section, opened, panel;
    const char* caption;
  } cases[] = {
      {0, 0, 0, "ОБЩИЕ НАСТРОЙКИ СИСТЕМЫ"},
      {1, 4, 4, "ЗАЩИТА И ПАРОЛИ"},
      {2, 2, 2, "ОБЩИЕ НАСТРОЙКИ АНКЕТНОЙ ФОРМЫ ВЕДЕНИЯ ДАННЫХ"},
      {3, 3, 3, "НАСТРОЙКА  М Е Н Ю  АНКЕТНОЙ ФОРМЫ ВЕДЕНИЯ ДАННЫХ"},
      {4, 4, 4, "ЗАЩИТА И ПАРОЛИ"},
      {5, 5, 5, nullptr},
      {6, 6, 6, nullptr},
      {7, 7, 7, nullptr},
      {8, 8, -1, nullptr},
      {9, 9, -1, nullptr},
      {11, 11, -1, nullptr},
      {12, 12, -1, nullptr},
  };
  for (const Case& c : cases) {
    // The caption, the width and the change mark are reset for each case. The panel is not:
    // section 8 follows 7, so its expected -1 also proves that the old panel was hidden.
    view.caption = "прежний";
    view.width = 4210;
    s.storage.SettingsChanged = 0;
    EXPECT_EQ(frame.S_NASTR_NAUKA(c.section), c.opened) << c.section;
    EXPECT_EQ(view.panel, c.panel) << c.section;
    EXPECT_EQ(view.caption, c.caption ? c.caption : "прежний") << c.section;
    EXPECT_EQ(s.storage.SettingsChanged, 0) << "opening a section changes nothing: " << c.section;
    if (c.section > 7) { EXPECT_EQ(view.width, settings::kStripOnlyWidth) << c.section; }
  }
  // The list gathers over the whole loop and is compared entry by entry: sections 8, 9, 11 and 12
  // opened one window each, in that order, and sections 0 to 7 opened none.
  EXPECT_THAT(view.opened, ::testing::ElementsAre("document 0", "document 1 settings", "questionnaire", "table"));
  EXPECT_EQ(view.counts, 1) << "section 0 shows the counts";
  EXPECT_EQ(frame.S_NASTR_NAUKA(13), 13) << "no such section: nothing happens";
}

TEST_F(Frame, ThePanelStartsRightOfTheStripTheCallerLeavesFree) {
  s.shellState.SettingsWindowOffset = 0;
  frame.S_NASTR_NAUKA(0);
  // The left edge is 100 plus the offset and the window's width 14400 plus the offset, so an
  // offset of 4000 gives 4100 and 18400 below.
  EXPECT_EQ(view.where, (TwipRect{100, 100, 14000, 10300}));
  EXPECT_EQ(view.width, 14400);
  s.shellState.SettingsWindowOffset = 4000;
  frame.S_NASTR_NAUKA(5);
  EXPECT_EQ(view.where.left, 4100);
  EXPECT_EQ(view.width, 18400);
  EXPECT_EQ(view.height, 11000);
}

TEST_F(Frame, TheHeightFollowsTheTallLayoutWhateverTheUserDragsItTo) {
  // A request of 40000 by 5000 gives a width of 32000 and a height that depends on the layout
  // alone. The parts follow that height: 11000 gives a panel of 10200 and a foot at 9600, 14680
  // gives 13880 and 13280.
  for (int tall : {0, 1}) {
    const settings::ResizePlan r = settings::resizePlan(40000, 5000, tall, true, false);
    ASSERT_FALSE(r.ignore);
    EXPECT_EQ(r.height, tall ? 14680 : 11000);
    EXPECT_EQ(r.width, 32000);
    EXPECT_EQ(r.panelHeight, r.height - 800);
    EXPECT_EQ(r.pictTop, tall ? 2040 : 200);
    EXPECT_EQ(r.footTop, r.height - 1400);
  }
  EXPECT_TRUE(settings::resizePlan(9000, 9000, 0, false, false).ignore) << "before the load";
  EXPECT_TRUE(settings::resizePlan(9000, 9000, 0, true, true).ignore) << "minimised";
  EXPECT_FALSE(settings::resizePlan(3000, 9000, 0, true, false).panelWidth) << "strip alone";
}

TEST_F(Frame, TheLockOpensToTheSettingsPasswordOrTheSecondCodeAndToNothingElse) {
  frame.lockIfNeeded();
  EXPECT_FALSE(view.lock) << "no settings password, no lock";
  EXPECT_TRUE(frame.rightsAccepted());

  s.header.SettingsPassword = model::PasswordHashText("1234");
  s.programSettings.SecondSettingsCode = model::PasswordHashText("777");
  // The second turn also proves that an opened lock does not last: after "1234" opened it,
  // lockIfNeeded must close it again before "777" is tried.
  for (const char* code : {"1234", "777"}) {
    frame.lockIfNeeded();
    EXPECT_TRUE(view.lock);
    EXPECT_FALSE(frame.rightsAccepted());
    // Toxr_KeyUp receives the whole text typed so far, so beginnings of a right code ("123", "77")
    // and a code with one digit too many must leave the lock shut; only a full match opens it.
    for (const char* wrong : {"", "1", "123", "12345", "77"}) {
      frame.Toxr_KeyUp(wrong);
      EXPECT_TRUE(frame.locked()) << wrong;
    }
    frame.Toxr_KeyUp(code);
    EXPECT_FALSE(view.lock) << code;
    EXPECT_TRUE(frame.rightsAccepted());
  }
  // A password changed meanwhile is asked for again by the windows the sections open.
  s.header.SettingsPassword = model::PasswordHashText("99");
  // The last unlocking was done with "777", which has not changed, yet the new password alone
  // withdraws the rights.
  EXPECT_FALSE(frame.rightsAccepted());
}

// The close offers the save after a change only: one a control marked (also before the
// window opened), or one of what the base file holds, such as the card's pages.
TEST_F(Frame, TheCloseOffersTheSaveOnlyAfterAChange) {
  base_fixture::allocate(s, 3, 3, 1);
  // Named before loadSettings, so it belongs to the state that close compares with. The same
  // assignment after loadSettings counts as a change, as the second round shows.
  s.base.PageNames(0) = "Анкета";
  frame.loadSettings();
  frame.S_NASTR_NAUKA(3);
  EXPECT_FALSE(frame.close({})) << "a section opened and closed";
  frame.loadSettings();
  frame.S_NASTR_NAUKA(3);
  s.base.PageNames(0) = "Приём";
  EXPECT_TRUE(frame.close({})) << "a page renamed";
  frame.loadSettings();
  frame.S_NASTR_NAUKA(0);
  s.storage.SettingsChanged = 1;  // a control of the section changed its setting
  frame.S_NASTR_NAUKA(11);
  EXPECT_TRUE(frame.close({}));
  // close uses up the mark; left at 1, it would make the next round offer a save for nothing.
  EXPECT_EQ(s.storage.SettingsChanged, 0);
  frame.loadSettings();
  frame.S_NASTR_NAUKA(11);
  EXPECT_FALSE(frame.close({})) << "only section 11 was opened";
}

TEST_F(Frame, TheCloseWritesTheSettingsFileOnlyWhenTheWindowMovedAndRecountsThePages) {
  s.storage.paths.BaseName = "clinic";
  const std::string file = model::formSettingsPath(s, "NASTR_NAUKA");
  frame.activate();
  EXPECT_EQ(s.cardState.SettingsWindowOpen, 1);
  s.base.PageNames.redim(5);
  // PageCount becomes the highest named index: slots 4 and 5 exist but are blank, so close arrives
  // at 3.
  s.base.PageNames(3) = "третья";
  frame.close({});
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(s.cardState.SettingsWindowOpen, 0);
  EXPECT_EQ(s.base.PageCount, 3);
  s.windowOptions.FullHdLayout = 1;
  frame.close({100, 200, 14680, 18400});
  ASSERT_TRUE(std::filesystem::exists(file));
  // Cleared in memory so that the 1 expected after loadSettings can only have come from the file.
  s.windowOptions.FullHdLayout = 0;
  frame.loadSettings();
  EXPECT_EQ(s.windowOptions.FullHdLayout, 1);
  EXPECT_EQ(frame.storedGeometry().width, 18400);
  frame.close({100, 200, 14680, 18400});
  // With the file gone, a needless write would show as the file coming back. The decision rests on
  // the stored geometry, not on whether the file exists.
  std::filesystem::remove(file);
  frame.close({100, 200, 14680, 18400});
  EXPECT_FALSE(std::filesystem::exists(file)) << "unmoved since it was written";
}

}  // namespace
