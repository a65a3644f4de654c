/*
 * Checks the card's resize pass by the rectangles, visibility flags and end state it returns, and
 * by what it writes back. The session, stage, input and control rectangles live in the fixture, so
 * several passes within one test build on one another: a pass reads the controls, settings and
 * stage and may change them for the next. Most tests set a few inputs, call pass() and compare the
 * result with sums written out in twips. One test runs the same layout through a whole
 * workstation, to see that the docked lists and the card do not keep moving each other.
 */
#include "card/window_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_fixture.h"
#include "services/card_state.h"

using namespace card_test;
using card::Form_Resize;
using card::WindowLayout;
using services::TwipsRect;

namespace {

struct WindowLayoutTest : ::testing::Test {
  testing_support::RecordingDialogs dialogs;
  // The session keeps a pointer to dialogs, so dialogs must stay declared before it. The fixed
  // clock makes results independent of the day of the run.
  model::Session s{model::Paths("/nonexistent"), &dialogs, [] { return kNow; }};
  card::LayoutStage stage;
  // Both input and output of a pass: the placed rectangles are written back here, which the last
  // test relies on when it reads positions from it.
  card::ControlRects controls = card::designedControls();
  card::WindowLayoutInput in;
  void SetUp() override {
    fillBase(s);
    // The card is past its first layout pass and activation: every pass lays it out.
    stage.CardLayoutStage = 2;
    // Uneven values on purpose for the sums below: a docked list's left comes out as 1 + 15000, so
    // a dropped card position would show.
    in.left = 1;
    in.top = 1500;
  }
  WindowLayout pass() { return Form_Resize(s, stage, in, controls); }
  // Throws for a control the pass did not place, so a missing entry fails the test instead of
  // comparing an empty rectangle.
  TwipsRect at(const WindowLayout& l, const char* name) { return l.placed.at(name); }
};

TEST_F(WindowLayoutTest, AWideCardIsNarrowedTo32000) {
  in.width = 40000;
  in.innerWidth = 39880;
  const WindowLayout l = pass();
  EXPECT_EQ(l.newWidth, 32000);
  EXPECT_EQ(at(l, "PanNiz"), (TwipsRect{0, 9800, 32000, 630}));
  EXPECT_EQ(at(l, "Fon").width, 32000);
  // After narrowing, the width counts from the new 32000, giving 28800, and not from innerWidth;
  // an unnarrowed card counts from innerWidth, 14880 - 3200 = 11680, as in the next test.
  EXPECT_EQ(at(l, "Picture4").width, 32000 - 3000 - 200);
  EXPECT_EQ(at(l, "UnlA_A").left, 32000 - 850);
  EXPECT_EQ(l.end, WindowLayout::End::Complete);
}

TEST_F(WindowLayoutTest, ThePageMenuWidth) {
  // A stored width of 0 counts as unset: the pass puts in 3000 and keeps it in the settings.
  s.baseSettings.CardMenuWidth = 0;
  const WindowLayout l = pass();
  EXPECT_EQ(s.baseSettings.CardMenuWidth, 3000);
  EXPECT_FALSE(l.visible.at("Pic_menu"));
  EXPECT_TRUE(l.visible.at("MenuGr"));
  EXPECT_EQ(at(l, "Pic_menu"), (TwipsRect{0, 1400, 2900, 3 * 282 + 100}));
  // The grid lies inside Pic_menu with 50 above and below: 1450 to 2296 within 1400 to 2346. Its
  // right edge, 150 + 2650 = 2800, is where Picture4 begins.
  EXPECT_EQ(at(l, "MenuGr"), (TwipsRect{150, 1450, 2650, 3 * 282}));
  EXPECT_EQ(l.menuColumnWidths, (std::array<int, 3>{30, 2650 - 58, 8}));
  EXPECT_EQ(at(l, "Picture4"), (TwipsRect{2800, 130, 14880 - 3200, 9700}));
  ASSERT_TRUE(l.pageList.has_value());
  EXPECT_EQ(l.pageList->rows.front(), " Основное ");
}

TEST_F(WindowLayoutTest, TheHeaderValues) {
  // Zero again means unset: the font size is taken from idFontSize and the top becomes 200, both
  // stored in the settings.
  s.baseSettings.CardHeaderFontSize = 0;
  s.baseSettings.CardHeaderTop = 0;
  in.idFontSize = 12;
  WindowLayout l = pass();
  EXPECT_EQ(s.baseSettings.CardHeaderFontSize, 12);
  EXPECT_EQ(s.baseSettings.CardHeaderTop, 200);
  EXPECT_EQ(at(l, "Lab2(1)").top, 200);
  EXPECT_EQ(at(l, "Lab2(1)").height, 260);
  EXPECT_EQ(at(l, "Lab2(2)").top, 600);
  EXPECT_EQ(at(l, "Lab2(2)").width, 15000 - 3300 - 1250);
  // The new-record boxes lie over the header values, 200 to the right.
  EXPECT_EQ(at(l, "NewE(1)"), (TwipsRect{3300 - 2800 + 200, 200 - 40, 6000, 260}));
  EXPECT_EQ(at(l, "NewE(0)").top, 600 - 40);
  // An ID that reaches past the middle pushes the user block to its right.
  EXPECT_EQ(at(l, "FFii").left, 3300 + 6000 + 100);
  // With the narrower ID the sum is 3300 + 3000 + 100 = 6400, short of the middle of 15000, so the
  // user block stays at 7500.
  controls["Lab2(1)"].width = 3000;
  l = pass();
  EXPECT_EQ(at(l, "FFii").left, 7500);
  EXPECT_EQ(at(l, "FFio").left, 7650);
}

TEST_F(WindowLayoutTest, TheRegistrationDateWidth) {
  for (int noTime : {0, 1}) {
    s.baseSettings.NoTimeInRegDate = static_cast<std::int16_t>(noTime);
    const WindowLayout l = pass();
    const TwipsRect date = at(l, "LabDA_TI");
    // With the flag set the date runs from 12500 to 14000, without it from 12450 to 14450.
    EXPECT_EQ(date.left, noTime ? 15000 - 2500 : 15000 - 2550);
    EXPECT_EQ(date.width, noTime ? 1500 : 2000);
    EXPECT_GE(date.left, at(l, "Lbok").left + 450) << "the date stands clear of the key-mode arrows";
    EXPECT_EQ(date.top, 180);
    EXPECT_EQ(at(l, "PiDA").left, date.left);
    EXPECT_EQ(at(l, "MV2").left, date.left - 500);
  }
}

TEST_F(WindowLayoutTest, WithoutInnerWidthTheRegionsStandButNothingDocks) {
  // Set so that the missing reselectPage below is due to the inner width alone; an activated
  // card's complete pass asks for it.
  s.cardState.CardActivated = 1;
  in.innerWidth = 0;
  const WindowLayout l = pass();
  EXPECT_EQ(l.end, WindowLayout::End::NoInnerWidth);
  EXPECT_TRUE(l.placed.count("PanNiz"));
  EXPECT_TRUE(l.placed.count("Picture4"));
  EXPECT_TRUE(l.placed.count("Lab2(1)"));
  EXPECT_TRUE(l.placed.count("MenuGr"));
  EXPECT_FALSE(l.placed.count("LabDA_TI"));
  EXPECT_FALSE(l.sameIdListRect.has_value());
  EXPECT_FALSE(l.regListRect.has_value());
  EXPECT_FALSE(l.reselectPage);
  // The column keeps the grid's full 2650, since the 58 taken off in a complete pass is not yet
  // subtracted.
  EXPECT_EQ(l.menuColumnWidths[1], 2650);
}

TEST_F(WindowLayoutTest, DockingTheListsWithoutAStoredSize) {
  s.baseSettings.ListWindowSize = {0, 0};
  in.sameIdList = {0, 0, 4500, 2000};
  const WindowLayout l = pass();
  // The width comes from the list window itself, but the height becomes 4000 although that window
  // is only 2000 high.
  EXPECT_EQ(s.baseSettings.ListWindowSize.width, 4500);
  EXPECT_EQ(s.baseSettings.ListWindowSize.height, 4000);
  EXPECT_EQ(l.sameIdListRect, (TwipsRect{1 + 15000, 1500, 4500, 4000}));
  EXPECT_EQ(l.sameIdGridRect, (TwipsRect{0, 0, 4260, -1}));
  // The second list starts under the first at 5500 and is 7000 high, so it ends level with the
  // card at 1500 + 11000 = 12500.
  EXPECT_EQ(l.regListRect, (TwipsRect{1 + 15000, 1500 + 4000, 4500, 11000 - 4000}));
  EXPECT_EQ(l.regGridRect, (TwipsRect{0, 0, 4260, 7000 - 900}));
  EXPECT_EQ(l.forecastRect, l.sameIdListRect);
  // A list the user closed is neither shown nor docked; the other takes the closed one's
  // last place.
  s.cardState.SameIdListClosed = 1;
  in.sameIdList = {20000, 100, 4500, 3000};
  const WindowLayout closed = pass();
  EXPECT_FALSE(closed.sameIdListRect.has_value());
  // The left is now the closed list's 20000 and no longer the card's right edge, 15001.
  EXPECT_EQ(closed.regListRect, (TwipsRect{20000, 1500 + 4000, 4500, 8000}));
  // Without the card flag nothing docks.
  s.header.CardFormEnabled = 0;
  EXPECT_FALSE(pass().regListRect.has_value());
}

TEST_F(WindowLayoutTest, StagesAndTheWindowState) {
  stage.CardLayoutStage = 0;
  s.windowOptions.ResizeSuspended = 1;
  EXPECT_EQ(pass().end, WindowLayout::End::Suspended);
  s.windowOptions.ResizeSuspended = 0;
  stage.CardLoading = 1;
  EXPECT_EQ(pass().end, WindowLayout::End::Suspended);
  stage.CardLoading = 0;
  // Completing here shows that the two suspended passes left the stage at 0; at stage 1 this pass
  // would have rested.
  EXPECT_EQ(pass().end, WindowLayout::End::Complete);
  EXPECT_EQ(stage.CardLayoutStage, 1);
  // Until the card is activated, later passes rest.
  const WindowLayout resting = pass();
  EXPECT_EQ(resting.end, WindowLayout::End::Resting);
  EXPECT_TRUE(resting.placed.empty());
  stage.CardLayoutStage = 2;
  s.cardState.CardActivated = 1;
  in.minimised = true;
  const WindowLayout minimised = pass();
  EXPECT_EQ(minimised.end, WindowLayout::End::Resting);
  // A minimised card lays nothing out, yet the result still tells the caller to take the lists
  // along.
  EXPECT_TRUE(minimised.listsFollow);
  EXPECT_TRUE(minimised.listsMinimised);
  EXPECT_FALSE(minimised.regListShown);
  EXPECT_FALSE(minimised.sameIdListShown);
  in.minimised = false;
  s.cardState.RegListClosed = 1;
  const WindowLayout restored = pass();
  EXPECT_FALSE(restored.regListShown);
  EXPECT_TRUE(restored.sameIdListShown);
  EXPECT_TRUE(restored.reselectPage);
}

TEST_F(WindowLayoutTest, EveryActivePassRecordsTheGeometryOnce) {
  int saves = 0;
  in.saveSettings = [&] { ++saves; };
  pass();
  EXPECT_EQ(saves, 0);
  s.cardState.TrackWindowGeometry = 1;
  // Moved between the passes, so the recorded 640 can only come from the current input.
  in.left = 640;
  pass();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(s.baseSettings.CardWindowRect.left, 640);
  EXPECT_EQ(s.baseSettings.CardWindowRect.width, 15000);
  EXPECT_EQ(s.windowOptions.geometry.at("A_A").FormTop, 1500);
}

TEST_F(WindowLayoutTest, APassOverItsOwnResultMovesNothing) {
  s.baseSettings.CardFrameOn = 1;
  s.baseSettings.CardFrameWidth = 90;
  const WindowLayout first = pass();
  // A copy, because the second pass writes into controls. A position computed by adding to its own
  // former value would drift here.
  const card::ControlRects after = controls;
  const WindowLayout second = pass();
  EXPECT_EQ(controls, after);
  EXPECT_EQ(first.placed, second.placed);
  EXPECT_EQ(first.sameIdListRect, second.sameIdListRect);
  EXPECT_FALSE(second.newWidth.has_value());
  ASSERT_TRUE(second.frame.has_value());
  const TwipsRect area = at(second, "Picture4");
  EXPECT_EQ((*second.frame)[1], (TwipsRect{area.left, area.top, 90, 90}));
  EXPECT_EQ((*second.frame)[3].left, area.left + area.width - 90 - 10);
}

TEST_F(CardBaseTest, TheDockedListsComeToRest) {
  writeBase();
  auto ws = workstation();
  // Filled in before showCard, since docking takes the list's size from this window.
  ws->windows.at("nPOST") = {true, false, false, {0, 0, 4000, 3000}};
  ws->showCard();
  // Counted after the card is shown, so the comparison below covers only the repeated layouts.
  const int placed = ws->windows.placesChanged;
  EXPECT_EQ(ws->windows.at("nPOST").rect, (TwipsRect{1 + 15000, 1500, 4000, 3000}));
  EXPECT_TRUE(ws->windows.at("nPOST").visible);
  EXPECT_TRUE(ws->windows.at("APOISK").visible);
  // The lists' own resize calls the card's layout again: nothing moves a second time.
  ws->card->Form_Resize();
  ws->card->Form_Resize();
  EXPECT_EQ(ws->windows.placesChanged, placed);
  EXPECT_TRUE(ws->view.widthsSet.empty());
}

}  // namespace

// Every control of the bottom bar, all shown at once, stands apart from the others at the
// designed width and wider, with the day buttons and without them (the first-record button
// and the scroll bar then take their room). The JSON icon lies inside its frame.
TEST_F(WindowLayoutTest, TheBottomBarsControlsStandApart) {
  for (const int width : {15000, 21000}) {
    for (const bool dayButtons : {true, false}) {
      SCOPED_TRACE(std::to_string(width) + (dayButtons ? " with the day buttons" : " without them"));
      // Start afresh in each case; otherwise the former pass's positions and the shifts below
      // would carry over.
      controls = card::designedControls();
      if (!dayButtons) {
        controls["LLeb"].left += controls["CLeva"].width;
        controls["HScroll1"].width += controls["Prava"].width;
      }
      in.width = width;
      in.innerWidth = width - 120;
      pass();
      std::vector<std::string> bar{"POIS",        "LLeb",        "HScroll1",    "CKon",  "ComEndNew", "Command1",
                                   "NNastr",      "Progn",       "Shp1",        "TELEF", "BLnk1",     "GIS_SHABL",
                                   "GIS_SHABL_P", "XL_SHABL(0)", "XL_SHABL(1)", "F2_12", "LMaxText",  "ImCtat",
                                   "LCprav",      "LVIDE",       "UnlA_A"};
      // Added only when shown: without them their neighbours have taken their room and the overlap
      // check would fail.
      if (dayButtons) {
        bar.push_back("CLeva");
        bar.push_back("Prava");
      }
      const TwipsRect bottom = controls.at("PanNiz");
      for (std::size_t i = 0; i < bar.size(); ++i) {
        const TwipsRect a = controls.at(bar[i]);
        EXPECT_GE(a.top, bottom.top) << bar[i];
        EXPECT_LE(a.top + a.height, bottom.top + bottom.height) << bar[i];
        EXPECT_LE(a.left + a.width, width) << bar[i];
        for (std::size_t j = i + 1; j < bar.size(); ++j) {
          const TwipsRect b = controls.at(bar[j]);
          // Comparing left and right edges is enough within one bar; edges that touch are allowed.
          EXPECT_TRUE(a.left + a.width <= b.left || b.left + b.width <= a.left) << bar[i] << " and " << bar[j];
        }
      }
      // The day calendar's icon stands above the bar and covers none of its controls.
      const TwipsRect calendar = controls.at("Kal");
      // The icon may dip up to 10 into the bar, so the check below looks for overlap in both
      // directions.
      EXPECT_LE(calendar.top + calendar.height, bottom.top + 10);
      for (const std::string& name : bar) {
        const TwipsRect b = controls.at(name);
        EXPECT_FALSE(calendar.left < b.left + b.width && b.left < calendar.left + calendar.width &&
                     calendar.top < b.top + b.height && b.top < calendar.top + calendar.height)
            << "the day calendar's icon over " << name;
      }
      // Mneot is left out of the bar list because it lies within Shp1, which the pairwise check
      // would reject.
      const TwipsRect icon = controls.at("Mneot"), frame = controls.at("Shp1");
      EXPECT_TRUE(frame.left <= icon.left && icon.left + icon.width <= frame.left + frame.width &&
                  frame.top <= icon.top && icon.top + icon.height <= frame.top + frame.height);
    }
  }
}
