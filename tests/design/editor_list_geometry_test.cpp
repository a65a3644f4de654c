/*
 * Checks the window that adjusts the editor's list boxes: stepped font, row height, width, height
 * and shift, two typed limits, and the saves for this computer and for all. The fixture puts the
 * card at position 4, page 0, so the steps land in cell (4, 0) of the base's arrays, and sets the
 * popup defaults that an empty cell starts from. After a save another workstation is opened to see
 * what was really kept.
 */
#include "design/editor_list_geometry.h"

#include <gtest/gtest.h>

#include "design/design_fixture.h"
#include "model/form_settings.h"
#include "services/card_state.h"

using namespace design_test;
using design::ListStep;

namespace {

struct ListGeometryTest : DesignTest {
  std::unique_ptr<design::EditorListGeometry> window;
  void SetUp() override {
    DesignTest::SetUp();
    // The position, the page and the defaults are set before Form_Load, so the window loads with
    // them in place.
    s().work.CardPosition = 4;
    s().work.CurrentCardPage = 0;
    s().baseSettings.PopupColumnWidth = 5700;
    s().baseSettings.PopupFontSize = 10;
    s().baseSettings.PopupRowHeight = 240;
    window = std::make_unique<design::EditorListGeometry>(s(), *card);
    window->Form_Load();
  }
  // Zero means that the cell has no value of its own, so the next step starts from the popup
  // default. The font size is cleared apart because it is a float and can't share the loop's
  // pointer type.
  void fresh() {
    for (auto* m : {&b().PositionBoxWidth, &b().PositionBoxHeight, &b().PositionListRowHeight, &b().PositionBoxShift})
      (*m)(4, 0) = 0;
    b().PositionListFontSize(4, 0) = 0;
  }
};

TEST_F(ListGeometryTest, FirstStepsStartFromTheDefaults) {
  // For font and rows index 0 raises and 1 lowers: 10 gives 11 or 9, 240 gives 264 or 216. For
  // width and shift the odd index raises: 5700 gives 5800 at 1 and 3, 5600 at 0 and 2, and the
  // shift goes from 0 to 100.
  struct Case {
    ListStep step;
    int index;
    double expected;
  } cases[] = {
      {ListStep::Font, 0, 11},    {ListStep::Font, 1, 9},     {ListStep::Rows, 0, 264},
      {ListStep::Rows, 1, 216},   {ListStep::Width, 1, 5800}, {ListStep::Width, 0, 5600},
      {ListStep::Width, 3, 5800}, {ListStep::Width, 2, 5600}, {ListStep::Shift, 1, 100},
  };
  for (const Case& c : cases) {
    fresh();
    window->step(c.step, c.index);
    // Picks the cell the step should have changed. Width steps 0 and 1 act on the box width, 2 and
    // 3 on its height.
    const double got = c.step == ListStep::Font    ? b().PositionListFontSize(4, 0)
                       : c.step == ListStep::Rows  ? b().PositionListRowHeight(4, 0)
                       : c.step == ListStep::Shift ? b().PositionBoxShift(4, 0)
                       : c.index < 2               ? b().PositionBoxWidth(4, 0)
                                                   : b().PositionBoxHeight(4, 0);
    EXPECT_EQ(got, c.expected) << static_cast<int>(c.step) << " " << c.index;
  }
  // A step of one width fills the other one with the default too.
  fresh();
  window->step(ListStep::Width, 1);
  EXPECT_EQ(b().PositionBoxHeight(4, 0), 5700);
  EXPECT_TRUE(card->logged("state list"));
  EXPECT_TRUE(card->logged("paragraph list"));
}

TEST_F(ListGeometryTest, FontAndRowHeightStopAtTheirFloors) {
  // A reference to the live cell, so each step of the window is seen through it.
  float& font = b().PositionListFontSize(4, 0);
  // A step is refused, not cut to a floor: 4 goes to 3 and stays there, while 3.5 may still go to
  // 2.5. The resting value therefore depends on the start.
  for (auto [from, steps, to] :
       {std::tuple{4.0f, 1, 3.0f}, std::tuple{4.0f, 3, 3.0f}, std::tuple{3.5f, 1, 2.5f}, std::tuple{3.5f, 2, 2.5f}}) {
    font = from;
    for (int i = 0; i < steps; ++i) window->step(ListStep::Font, 1);
    EXPECT_FLOAT_EQ(font, to) << from << " " << steps;
  }
  std::int16_t& rows = b().PositionListRowHeight(4, 0);
  rows = 240;
  // Eight steps of 24 bring 240 to 48, and the other twelve change nothing. From 51 one step is
  // still allowed, to 27, and the next is refused.
  for (int i = 0; i < 20; ++i) window->step(ListStep::Rows, 1);
  EXPECT_EQ(rows, 48);
  rows = 51;
  window->step(ListStep::Rows, 1);
  window->step(ListStep::Rows, 1);
  EXPECT_EQ(rows, 27);
  // Widths and the shift have no floor.
  b().PositionBoxWidth(4, 0) = 50;
  b().PositionBoxHeight(4, 0) = 50;
  window->step(ListStep::Width, 0);
  EXPECT_EQ(b().PositionBoxWidth(4, 0), -50);
}

TEST_F(ListGeometryTest, TheLimitsRefuseNumbersBelowOneAndBeyondTheirRange) {
  EXPECT_EQ(window->model().TCT88, "40");
  auto& rows = s().baseSettings.PopupRowsPerColumn;
  auto& clear = s().baseSettings.TextClearLimit;
  // Each text must leave both limits at their defaults, 40 and 30: zero, a negative number, an
  // empty box, letters and a number beyond the range.
  for (const char* typed : {"0", "-3", "", "abc", "99999"}) {
    window->TCT88_KeyUp(typed);
    EXPECT_EQ(rows, 40) << typed;
    window->TxtDEL_KeyUp(typed);
    EXPECT_EQ(clear, 30) << typed;
  }
  // Leaving the box after a refused text must show the limit in force, not what was typed.
  window->TCT88_LostFocus();
  EXPECT_EQ(window->model().TCT88, "40");
  // The leading number counts and the words after it are ignored.
  window->TCT88_KeyUp("25 строк");
  EXPECT_EQ(rows, 25);
  window->TxtDEL_KeyUp("12");
  EXPECT_EQ(clear, 12);
}

TEST_F(ListGeometryTest, TheSaveForThisComputerKeepsNeitherLimitTheSaveForAllKeepsBoth) {
  b().PositionBoxWidth(4, 0) = 4000;
  window->TCT88_KeyUp("25");
  window->TxtDEL_KeyUp("12");
  window->Com1komp_Click();
  EXPECT_EQ(ws->dialogs.texts(), (std::vector<std::string>{design::kSavedForThisComputer}));
  {
    auto again = workstation();
    // Reads the card's file explicitly, so the width of 4000 comes back, while both limits stand
    // at their defaults.
    model::LoadFormSettings(again->s(), "A_A", nullptr, 0);
    EXPECT_EQ(again->b().PositionBoxWidth(4, 0), 4000);
    EXPECT_EQ(again->s().baseSettings.PopupRowsPerColumn, 40);
    EXPECT_EQ(again->s().baseSettings.TextClearLimit, 30);
  }
  ws->dialogs.shown.clear();
  // The save for all also saves for this computer first, hence two messages in this order.
  EXPECT_TRUE(window->savee_Click());
  EXPECT_EQ(ws->dialogs.texts(), (std::vector<std::string>{design::kSavedForThisComputer, design::kSavedForAll}));
  // Opening the base is enough to get both limits now; the card's file is not read explicitly as
  // it was above.
  auto again = workstation();
  EXPECT_EQ(again->s().baseSettings.PopupRowsPerColumn, 25);
  EXPECT_EQ(again->s().baseSettings.TextClearLimit, 12);

  // Held back by a reset: no claim of success.
  ws->dialogs.shown.clear();
  s().windowOptions.FormSettingsFrozen = 1;
  window->Com1komp_Click();
  EXPECT_EQ(ws->dialogs.texts(), (std::vector<std::string>{design::kSettingsFileNotWritten}));
}

TEST_F(ListGeometryTest, OpenedFromTheParagraphListHidesTheEditorAndItsUnloadForgetsIt) {
  window->openedFrom(true);
  EXPECT_EQ(s().cardState.SettingsFromTextList, 1);
  EXPECT_FALSE(window->model().stateListGlyphs);
  EXPECT_TRUE(card->logged("hide editor"));
  // The flag must be cleared here, or the next opening from the state list would still count as
  // one from the paragraph list.
  window->Form_Unload();
  EXPECT_EQ(s().cardState.SettingsFromTextList, 0);
  window->openedFrom(false);
  EXPECT_EQ(s().cardState.PopupSettingsOpen, 1);
  EXPECT_TRUE(window->model().stateListGlyphs);
}

}  // namespace
