// The card's page set in the settings window: naming pages in order, clicking parameters
// into a page under the rules of the dynamics pages, the position and page buttons, the kinds
// travelling with their pages, and the card laid out anew after a kind change.

#include <gtest/gtest.h>

#include "model/session.h"
#include "settings/page_set_editor.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"

namespace page_set_test {

using model::ParamType::DynamicDate;
using model::ParamType::DynamicNumber;
using model::ParamType::Number;
using model::ParamType::Quality;
using settings::PageSetEditor;

// Takes the place of the card and the main window, and records what PageSetEditor asks of them.
// The tests drive the editor as a user would: T3_Click chooses a page, and the grid clicks and
// buttons then act on that page. Results are read in two places, the arrays of the base (names,
// kinds, chart heights, position lists, bold marks) and ed.model(), which holds what the window
// displays. Tests that write into the base directly call SC3_Change, T3_Click or load afterwards,
// so that the editor takes the new contents up.
struct CardHost : settings::PageSetHost {
  bool open = false, visible = false;
  int shown = 0;
  int relayouts = 0;
  std::vector<bool> pageLists;
  int mainSaves = 0;
  std::vector<int> focused;
  bool cardOpen() const override { return open; }
  bool cardVisible() const override { return visible; }
  int cardPage() const override { return shown; }
  void relayoutCardPage() override { ++relayouts; }
  void showCardPageList(bool shown_) override { pageLists.push_back(shown_); }
  void saveMainSettings() override { ++mainSaves; }
  void focusBox(int box) override { focused.push_back(box); }
};

// Parameters 1 ID, 2 date, 3 quality, 4 number, 5 dynamic date, 6 dynamic number, 7 second
// dynamic date, 8 dynamic picture; pages 0..3 named, page 2 a dynamics page.
struct PageSet : ::testing::Test {
  testing_support::RecordingDialogs dialogs;
  // The path need not exist, because BaseBuilder makes the base in memory.
  model::Session s{model::Paths("/nonexistent"), &dialogs};
  CardHost host;
  PageSetEditor ed{s, host};
  // A reference into the session, so it also sees a base that a test builds anew into the same
  // session.
  model::Base& b = s.base;

  void SetUp() override {
    testing_support::BaseBuilder builder;
    builder.counts(3, 8, 3, 3).reserves(0, 4, 1);
    builder.param(0, "ФИО", model::ParamType::Text).param(1, "ID_№", model::ParamType::Text);
    builder.param(2, "Дата", model::ParamType::Date).param(3, "Врач", Quality).param(4, "Вес", Number);
    builder.param(5, "Дата визита", DynamicDate).param(6, "Пульс", DynamicNumber);
    builder.param(7, "Дата 2", DynamicDate).param(8, "Снимок", 13);
    builder.page(0, "Основное", {3, 4}).page(1, "Вес", {4}).page(2, "Динамика", {5, 6}).page(3, "Прочее", {3});
    builder.then([](model::Session& x) {
      // Kind 2 is a dynamics page, 0 a questionnaire page. The chart height and the bold mark give
      // page 2 a layout of its own, by which the tests can tell whether it moved along with the
      // page.
      x.base.PageKinds(2) = 2;
      x.base.PageChartHeight(2) = 2500;
      x.base.PositionBold(3, 2) = 1;
    });
    builder.build(s);
    // The editor must load after the build, since the load sizes its spare pages from the base it
    // finds.
    ed.load();
  }
  std::vector<std::string> messages() const { return dialogs.texts(); }
  // Positions count from 3, because rows 0 to 2 of the grid are fixed; a result of 0 means an
  // empty position.
  int at(int position, int page) const { return b.PageColumns(position, page); }
};

TEST_F(PageSet, TheLoadAllotsFortySparePagesAndFillsTheGrids) {
  // The last page, 3, plus forty spare ones. The arrays are checked as well, since pages are later
  // written and moved in that spare room.
  EXPECT_EQ(ed.capacity(), 43);
  EXPECT_EQ(b.PageKinds.upper(), 43);
  EXPECT_EQ(b.PositionBold.upper2(), 43);
  EXPECT_EQ(b.PageNames(2), "Динамика") << "the pages keep their contents";
  // At this end of the scroll box 20 shows page 20 + 13 = 33.
  EXPECT_EQ(ed.model().scrollMax, 13);
  EXPECT_EQ(ed.model().boxText[3], "Прочее");
  EXPECT_EQ(ed.model().grid3[0][1], "АНКЕТА параметров");
  EXPECT_EQ(ed.model().grid3[3][1], "AНКЕТА   Врач  ( качество )");
  EXPECT_EQ(ed.model().grid3[6][1], "ТАБЛИЦА   Пульс  ( ТАБЛ-чис )");
  EXPECT_EQ(ed.model().grid3[9][1], "") << "rows above ParamCount are empty";
  // The columns are row, label and parameter number. Rows 1 and 2 stand for parameters 1 and 0 on
  // the page shown, which is why a page's own list begins at row 3.
  EXPECT_EQ(ed.model().grid4[1], (std::array<std::string, 3>{"1", "N - ID", "1"}));
  EXPECT_EQ(ed.model().grid4[2], (std::array<std::string, 3>{"2", "Наим. опыта (ФИО)", "0"}));
  EXPECT_FALSE(ed.chosenPage());
  EXPECT_EQ(model::cellText(b.ParamFullNames(4)), "Вес") << "a full name never given takes the short name";
}

TEST_F(PageSet, ChoosingABoxShowsItsPageAndNamesGoInOrder) {
  // Pages 0 to 3 have names, so 4 is the next one free. Box 5 would leave a gap and is refused,
  // with no page chosen.
  ed.T3_Click(5);
  EXPECT_EQ(messages(), std::vector<std::string>{settings::kPagesInOrderText});
  EXPECT_FALSE(ed.chosenPage());
  ed.T3_Click(4);
  ASSERT_EQ(ed.chosenPage(), 4);
  EXPECT_EQ(ed.model().boxBack[4], settings::kChosenBack);
  EXPECT_EQ(ed.model().boxBack[3], settings::kBoxBack);
  EXPECT_EQ(ed.model().grid4TopRow, 3);
  // The handler gets the box's whole text after the key and writes it to the base at once. Escape
  // therefore has to restore a name that is already overwritten, as the next steps check.
  ed.T3_KeyUp(4, 'X', "Новая");
  EXPECT_EQ(b.PageNames(4), "Новая");
  EXPECT_EQ(ed.model().grid4[0][1], "Новая");
  // Escape gives back the name the page had when it was chosen.
  ed.T3_Click(2);
  ed.T3_KeyUp(2, 'a', "Динамикаxx");
  ed.T3_KeyUp(2, 27, "Динамикаxx");
  EXPECT_EQ(b.PageNames(2), "Динамика");
  EXPECT_EQ(ed.model().boxText[2], "Динамика");
  // Keys the page names cannot hold are dropped.
  EXPECT_EQ(ed.T3_KeyPress(2, ','), 0);
  EXPECT_EQ(ed.T3_KeyPress(2, '"'), 0);
  EXPECT_EQ(ed.T3_KeyPress(2, 'k'), 'k');
}

TEST_F(PageSet, ParametersClickedIntoAPage) {
  struct Case {
    const char* what;
    int page;
    std::vector<int> before;  // the page's list first
    int kindBefore;
    int clicked;
    std::vector<int> after;
    int kindAfter;
    const char* message;
  };
  // The first parameter settles the kind of an empty page: dynamic date 5 turns kind 0 into 2. The
  // list runs from position 3 to 8, so six entries fill it. Row 10 lies beyond the eight
  // parameters.
  const Case cases[] = {
      {"a dynamic date opens an empty page as a dynamics page", 1, {}, 0, 5, {5}, 2, nullptr},
      {"a dynamic number is no first parameter", 1, {}, 0, 6, {}, 0, settings::kFirstDynamicDateText},
      {"a dynamic number after the date", 1, {5}, 2, 6, {5, 6}, 2, nullptr},
      {"a second dynamic date", 1, {5, 6}, 2, 7, {5, 6}, 2, settings::kOwnDynamicDateText},
      {"a dynamic picture", 1, {5}, 2, 8, {5}, 2, settings::kDynamicPictureText},
      {"an emptied dynamics page takes a static first parameter", 1, {}, 2, 3, {3}, 2, nullptr},
      {"the same parameter twice", 1, {3}, 0, 3, {3, 3}, 0, nullptr},
      {"a row below the questionnaire adds nothing", 1, {3}, 0, 10, {3}, 0, nullptr},
      {"a full list adds nothing and says nothing", 1, {3, 4, 3, 4, 3, 4}, 0, 4, {3, 4, 3, 4, 3, 4}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.shown.clear();
    // The whole column is cleared, so nothing of the previous case is left behind the new list.
    // The list and the kind are in place before T3_Click chooses the page.
    for (int k = 0; k <= b.PageColumns.upper1(); ++k) b.PageColumns(k, c.page) = 0;
    for (std::size_t k = 0; k < c.before.size(); ++k) b.PageColumns(3 + static_cast<int>(k), c.page) = c.before[k];
    b.PageKinds(c.page) = static_cast<std::int16_t>(c.kindBefore);
    ed.T3_Click(c.page);
    ed.Grid3_Click(c.clicked);
    std::vector<int> list;
    // Reads up to the first empty position, as a list has no gaps after clicks alone.
    for (int k = 3; k <= b.PageColumns.upper1() && at(k, c.page) >= 1; ++k) list.push_back(at(k, c.page));
    EXPECT_EQ(list, c.after);
    EXPECT_EQ(b.PageKinds(c.page), c.kindAfter);
    EXPECT_EQ(messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
  // The grid shows the later position of a parameter standing twice.
  b.PageKinds(1) = 0;
  for (int k = 0; k <= b.PageColumns.upper1(); ++k) b.PageColumns(k, 1) = 0;
  ed.T3_Click(1);
  ed.Grid3_Click(4);
  ed.Grid3_Click(4);
  // This "4" is the position, the later of 3 and 4. The "4" closing the grid4 row below is the
  // parameter's number.
  EXPECT_EQ(ed.model().grid3[4][2], "4");
  EXPECT_EQ(ed.model().grid4[3], (std::array<std::string, 3>{"3", "АНК-число   Вес", "4"}));
}

TEST_F(PageSet, NothingIsAddedOrMovedBeforeABoxIsChosen) {
  ed.Grid3_Click(3);
  EXPECT_EQ(messages(), std::vector<std::string>{settings::kChoosePageText});
  // A row clicked while no page is chosen must not give the buttons below anything to work on.
  ed.Grid4_Click(3, 1);
  ed.Komanda17_Click();
  ed.Komanda18_Click();
  ed.Komanda19_Click();
  ed.Komanda20_Click();
  ed.Komanda21_Click();
  EXPECT_EQ(at(3, 0), 3);
  EXPECT_EQ(at(4, 0), 4);
  EXPECT_EQ(b.PageNames(0), "Основное");
  EXPECT_EQ(b.PageNames(1), "Вес");
}

// Komanda3 moves the selected position up and Komanda14 down, Komanda15 inserts an empty one,
// Komanda17 removes it and Komanda18 clears the list. Each works on the row last chosen in grid 4.
TEST_F(PageSet, PositionButtons) {
  ed.T3_Click(0);  // 3, 4
  // No row, or a fixed row, selected: nothing moves.
  for (int row : {0, 1, 2}) {
    ed.Grid4_Click(row, 1);
    ed.Komanda15_Click();
    ed.Komanda17_Click();
    ed.Komanda14_Click();
    ed.Komanda3_Click();
  }
  ed.Grid4_Click(3, 1);
  ed.Komanda3_Click();
  EXPECT_EQ(at(3, 0), 3) << "the first position moves no higher";
  ed.Komanda14_Click();
  EXPECT_EQ(at(3, 0), 4);
  EXPECT_EQ(at(4, 0), 3);
  // The selection follows the moved parameter, so the next button acts on position 4 and not on 3.
  EXPECT_EQ(ed.selectedRow(), 4);
  EXPECT_EQ(ed.model().grid4Shade[4], settings::kBoxBack);
  // The empty position goes in at the selected row: 4, 3 becomes 4, 0, 3. Komanda17 then closes
  // the gap again.
  ed.Komanda15_Click();
  EXPECT_EQ(at(4, 0), 0);
  EXPECT_EQ(at(5, 0), 3);
  ed.Komanda17_Click();
  EXPECT_EQ(at(4, 0), 3);
  EXPECT_EQ(at(5, 0), 0);
  // Set to 2 first, because a kind of 0 could not show whether clearing resets it.
  b.PageKinds(0) = 2;
  ed.Komanda18_Click();
  EXPECT_EQ(at(3, 0), 0);
  EXPECT_EQ(ed.selectedRow(), 0);
  EXPECT_EQ(b.PageKinds(0), 2) << "clearing the list keeps the kind";
}

TEST_F(PageSet, PagesTravelWithTheirKindsAndLayouts) {
  ed.T3_Click(1);
  ed.Komanda19_Click();  // DEL page 1: pages 2, 3 become 1, 2
  EXPECT_EQ(b.PageNames(1), "Динамика");
  EXPECT_EQ(b.PageKinds(1), 2);
  EXPECT_EQ(b.PageChartHeight(1), 2500);
  EXPECT_EQ(b.PositionBold(3, 1), 1);
  EXPECT_EQ(at(3, 1), 5);
  EXPECT_EQ(b.PageNames(2), "Прочее");
  EXPECT_EQ(b.PageKinds(2), 0);
  EXPECT_EQ(b.PageNames(3), "");
  // When the pages move down, the last slot has no successor to copy from and must end up empty.
  EXPECT_EQ(b.PageKinds(ed.capacity()), 0);
  EXPECT_EQ(ed.model().boxText[1], "Динамика") << "the chosen box shows the page that followed";

  ed.Komanda20_Click();  // INS at 1: the dynamics page moves on to 2, page 1 is new and empty
  EXPECT_EQ(b.PageNames(1), "");
  EXPECT_EQ(b.PageKinds(1), 0);
  EXPECT_EQ(at(3, 1), 0);
  EXPECT_EQ(b.PageNames(2), "Динамика");
  EXPECT_EQ(b.PageKinds(2), 2);
  EXPECT_EQ(b.PositionBold(3, 2), 1);

  // Moves: the moved page stays chosen.
  b.PageNames(1) = "Новая";
  ed.SC3_Change(0);
  ed.T3_Click(0);
  ed.Komanda22_Click();
  EXPECT_EQ(b.PageNames(0), "Основное") << "page 0 moves no higher";
  ed.T3_Click(2);
  ed.Komanda21_Click();
  EXPECT_EQ(b.PageNames(3), "Динамика");
  EXPECT_EQ(b.PageKinds(3), 2);
  EXPECT_EQ(ed.chosenPage(), 3);
  ed.Komanda22_Click();
  EXPECT_EQ(b.PageNames(2), "Динамика");
  EXPECT_EQ(ed.chosenPage(), 2);
}

TEST_F(PageSet, PageDeletedAmongSix) {
  // Pages 4 and 5 lie in the spare room, so the deletion has to shift beyond the pages the base
  // was built with. Page 5 lands in slot 4 with its parameter, and slot 5 must be emptied or the
  // page would stand twice.
  for (int p : {4, 5}) b.PageNames(p) = "Стр " + std::to_string(p);
  b.PageColumns(3, 5) = 4;
  ed.SC3_Change(0);
  ed.T3_Click(2);
  ed.Komanda19_Click();
  EXPECT_EQ(b.PageNames(2), "Прочее");
  EXPECT_EQ(b.PageNames(3), "Стр 4");
  EXPECT_EQ(b.PageNames(4), "Стр 5");
  EXPECT_EQ(at(3, 4), 4);
  EXPECT_EQ(b.PageNames(5), "");
  EXPECT_EQ(at(3, 5), 0);
}

TEST_F(PageSet, ArrowKeysAndTheEndsOfTheScroll) {
  ed.T3_Click(0);
  // Key codes: 38 is the up arrow, 40 the down arrow.
  ed.T3_KeyDown(0, 38);
  EXPECT_EQ(ed.chosenPage(), 0) << "nothing above page 0";
  // Names without a gap keep the rule of naming in order from stopping the clicks and arrows
  // below.
  for (int p = 4; p <= 42; ++p) b.PageNames(p) = "p" + std::to_string(p);
  ed.SC3_Change(0);
  ed.T3_Click(14);
  ed.T3_KeyDown(14, 40);
  EXPECT_EQ(ed.chosenPage(), 15);
  EXPECT_EQ(host.focused, std::vector<int>{15});
  ed.T3_KeyDown(15, 40);
  EXPECT_EQ(ed.model().scrollValue, 1) << "box 15 and below scroll";
  EXPECT_EQ(ed.chosenPage(), 16);
  // Box 20 at the scroll's end: there is no box below it.
  ed.SC3_Change(ed.model().scrollMax);
  ed.T3_Click(20);
  // 43 - 10 = 33, the page in box 20 with the scroll at 13.
  ASSERT_EQ(ed.chosenPage(), ed.capacity() - 10);
  // Emptied so that a focus moved by the next key would be the only entry.
  host.focused.clear();
  ed.T3_KeyDown(20, 40);
  EXPECT_EQ(ed.chosenPage(), ed.capacity() - 10);
  EXPECT_TRUE(host.focused.empty());
}

TEST_F(PageSet, KindChangesLayTheCardOutOnceWhenItShowsThePage) {
  ed.T3_Click(1);
  ed.LabAnkDin_MouseUp(1);
  EXPECT_EQ(b.PageKinds(1), 2);
  EXPECT_EQ(host.relayouts, 0) << "no card open";
  EXPECT_EQ(ed.model().kindBack[1], 0xC0u);
  EXPECT_EQ(ed.model().kindFore[1], 0xFFFFFFu);
  host.open = true;
  // The card is open but on page 3, while the editor works on page 1: the kind changes in the base
  // and no layout is asked for.
  host.shown = 3;
  ed.LabAnkDin_MouseUp(0);
  EXPECT_EQ(b.PageKinds(1), 0);
  EXPECT_EQ(host.relayouts, 0) << "the card shows another page";
  EXPECT_EQ(ed.chosenPage(), 1) << "the card's page does not redirect the edits";
  host.shown = 1;
  ed.LabAnkDin_MouseUp(1);
  EXPECT_EQ(host.relayouts, 1);
  // The kind is still set to 0 while the card is hidden; only the new layout waits for visibility.
  // LabAnkDin_MouseUp asks just that the card is open on this page.
  ed.Check1_MouseUp(0);
  EXPECT_EQ(host.relayouts, 1) << "Check1 lays out only a visible card";
  EXPECT_EQ(b.PageKinds(1), 0);
  EXPECT_FALSE(ed.model().hintShown);
  host.visible = true;
  ed.Check1_MouseUp(1);
  EXPECT_EQ(host.relayouts, 2);
  EXPECT_TRUE(ed.model().hintShown);
  // Page 1 already holds parameter 4 at position 3, so the click lands at position 4. Its first
  // parameter is a static one, so the dynamics page takes another.
  ed.Grid3_Click(3);
  EXPECT_EQ(at(4, 1), 3) << "the edits stay on the chosen page";
}

TEST_F(PageSet, TheMenuAndHintSwitches) {
  ed.CVisMenu_MouseUp(1);
  EXPECT_EQ(s.baseSettings.HideSinglePageMenu, 1);
  EXPECT_TRUE(host.pageLists.empty());
  host.open = true;
  ed.CVisMenu_MouseUp(0);
  // The switch hides and the host's call shows, so 0 arrives as true. With no card open the
  // setting alone changes.
  EXPECT_EQ(host.pageLists, std::vector<bool>{true});
  ed.p2ookaz_MouseUp(1);
  EXPECT_EQ(s.windowOptions.SettingsHintOff, 1);
  EXPECT_EQ(host.mainSaves, 1);
  EXPECT_FALSE(ed.model().hintShown);
}

// Forty-one pages over two hundred parameters: the fill and a page moved to the end keep
// every page's name and parameters. (Its speed is measured by the settings benchmark.)
TEST_F(PageSet, FortyOnePagesOfTwoHundredParametersFillAndMove) {
  testing_support::BaseBuilder builder;
  builder.counts(3, 200, 3, 40).reserves(0, 10, 1);
  for (int p = 1; p <= 200; ++p) builder.param(p, "Параметр " + std::to_string(p), Number);
  for (int page = 0; page <= 40; ++page) builder.page(page, "Стр " + std::to_string(page), {3, 4, 5, 6});
  builder.build(s);
  // SetUp loaded the small base; the editor has to load again to size itself for 41 pages.
  ed.load();
  ed.T3_Click(0);
  ed.Komanda21_Click();
  // Each call swaps pages k and k + 1. After the button the order is 1, 0, 2 and so on; k = 0 puts
  // page 0 back on top, and the following swaps carry page 1 down to slot 40, each page passed
  // moving up by one.
  for (int k = 0; k < 40; ++k) ed.perest_GIX(1, k);
  // Page 0 went down one place, then the page in its place down to the end.
  EXPECT_EQ(b.PageNames(0), "Стр 0");
  EXPECT_EQ(b.PageNames(1), "Стр 2");
  EXPECT_EQ(b.PageNames(39), "Стр 40");
  EXPECT_EQ(b.PageNames(40), "Стр 1");
  // All pages hold the same four parameters, so this shows that no list was lost or shifted; the
  // order of the pages is proved by the names above.
  for (int page = 0; page <= 40; ++page)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(b.PageColumns(3 + j, page), 3 + j) << page;
  EXPECT_TRUE(dialogs.texts().empty());
}

}  // namespace page_set_test
