/*
 * Checks the buttons and text boxes that change the picture editor's size and offsets and two
 * limits of the base. The steps write straight into the cells of position 3 on page 0, and the
 * object reaches the editor through two callbacks, one that places it anew and one that tells its
 * present height.
 */
#include "pictures/picture_sizes.h"

#include "pictures_fixture.h"
#include "services/card_state.h"

namespace pictures_testing {
namespace {

using pictures::SizeStep;

// placed counts the calls to place the editor; present is the height it reports. Both are declared
// before nst, whose callbacks read them through this.
struct SizesTest : PictureBase {
  int placed = 0;
  int present = 3300;
  pictures::PictureSizeSettings nst{s, [this] { ++placed; }, [this] { return present; }};
  // PositionBoxHeight holds the width and PositionBoxWidth the list's width; the accessors give
  // the cells the names of their use.
  std::int16_t& width() { return s.base.PositionBoxHeight(3, 0); }
  std::int16_t& listWidth() { return s.base.PositionBoxWidth(3, 0); }
  std::int16_t& height() { return s.base.PositionListRowHeight(3, 0); }
  float& vertical() { return s.base.PositionListFontSize(3, 0); }
  std::int16_t& horizontal() { return s.base.PositionBoxShift(3, 0); }
};

TEST_F(SizesTest, HeightStepsStopAtFiftyAndStartFromThePresentHeight) {
  height() = 250;
  nst.step(SizeStep::Height, 1);
  EXPECT_EQ(height(), 50);
  nst.step(SizeStep::Height, 1);
  EXPECT_EQ(height(), 50);
  height() = 100;
  nst.step(SizeStep::Height, 1);
  // A step is 200 and the result isn't raised to 50: 50 stays, but 100 becomes -100.
  EXPECT_EQ(height(), -100);
  nst.step(SizeStep::Height, 0);  // below 1: first the editor's present height
  // -100 is below 1, so the step starts from the present height: 3300 + 200 = 3500.
  EXPECT_EQ(height(), 3500);
  // The step that left 50 unchanged placed the editor too.
  EXPECT_EQ(placed, 4);
}

TEST_F(SizesTest, OffsetsAndWidths) {
  nst.step(SizeStep::Horizontal, 1);
  EXPECT_EQ(horizontal(), 200);
  nst.step(SizeStep::Horizontal, 0);
  nst.step(SizeStep::Horizontal, 0);
  // 200 goes to 0 and the second step stays there; the vertical offset below does go under 0.
  EXPECT_EQ(horizontal(), 0);
  nst.step(SizeStep::Vertical, 0);
  EXPECT_FLOAT_EQ(vertical(), -200);
  // A width step on an empty cell first sets both widths.
  nst.step(SizeStep::Width, 3);
  // Both widths start at 5700; step 3 then adds 200 to the width, while step 0 takes 200 from the
  // list's width alone.
  EXPECT_EQ(width(), 5900);
  EXPECT_EQ(listWidth(), 5700);
  nst.step(SizeStep::Width, 0);
  EXPECT_EQ(listWidth(), 5500);
  EXPECT_EQ(width(), 5900);
}

TEST_F(SizesTest, AllClsResetsTheFiveCellsAndSaysSo) {
  width() = listWidth() = height() = horizontal() = 700;
  vertical() = 300;
  nst.Lcls_Click();
  EXPECT_EQ(width() + listWidth() + height() + horizontal(), 0);
  EXPECT_FLOAT_EQ(vertical(), 0);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kDefaultsSet});
  // The reset changes the cells but doesn't place the editor.
  EXPECT_EQ(placed, 0);
}

TEST_F(SizesTest, TheLimitsTakeWholeNumbersUpTo32767) {
  s.baseSettings.PopupRowsPerColumn = 40;
  s.baseSettings.TextClearLimit = 30;
  nst.Form_Load();
  EXPECT_EQ(nst.model().TCT88, "40");
  EXPECT_EQ(nst.model().TxtDEL, "30");
  // Text that isn't a whole number from 0 to 32767 gives 32767, the empty text included.
  const std::pair<std::string, int> cases[] = {{"25", 25},     {"0", 0},       {"32767", 32767}, {"32768", 32767},
                                               {"abc", 32767}, {"2.5", 32767}, {"-3", 32767},    {"", 32767}};
  for (const auto& [text, expected] : cases) {
    nst.TCT88_KeyUp(text);
    EXPECT_EQ(s.baseSettings.PopupRowsPerColumn, expected) << text;
  }
  nst.TxtDEL_KeyUp("12");
  EXPECT_EQ(s.baseSettings.TextClearLimit, 12);
  s.cardState.SettingsFromTextList = 1;
  nst.Form_Unload();
  EXPECT_EQ(s.cardState.SettingsFromTextList, 0);
}

}  // namespace
}  // namespace pictures_testing
