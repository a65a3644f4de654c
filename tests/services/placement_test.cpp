/*
 * Checks placement arithmetic on plain numbers, with no window involved: a form centred over
 * another, the eight pieces of a frame, a restored left edge and the table of form codes.
 */
#include "services/placement.h"

#include <gtest/gtest.h>

#include "services/form_codes.h"

namespace {

using services::TwipsRect;

TEST(CenterOverForm, CentresAboveMiddleAndClampsTheTopAt800) {
  auto p = services::centerOverFormPosition(6000, 5000, 2000, 4000);
  EXPECT_EQ(p.left, 2000);
  EXPECT_EQ(p.top, 800);  // 5000 / 2.5 - 2000 = 0
  // Left is (9000 - 3000) / 2 = 3000; top is 10000 / 2.5 - 2000 / 2 = 3000, above the limit of
  // 800.
  p = services::centerOverFormPosition(9000, 10000, 3000, 2000);
  EXPECT_EQ(p.left, 3000);
  EXPECT_EQ(p.top, 3000);
}

TEST(FormFrame, PiecesAroundAWindow) {
  std::array<TwipsRect, 8> p{};
  services::layFormFrame({100, 200, 3000, 2000}, p, 50, 0);
  // The far pieces sit ten twips inside: 3000 - 50 - 10 = 2940 and 2000 - 50 - 10 = 1940.
  EXPECT_EQ(p[3].left, 2940);
  EXPECT_EQ(p[5].top, 1940);
  EXPECT_EQ(p[2].width, 2997);
  EXPECT_EQ(p[6].width, 2997);
  EXPECT_EQ(p[0].height, 1990);
  EXPECT_EQ(p[4].height, 1990);
  EXPECT_EQ(p[1], (TwipsRect{0, 0, 50, 50}));
  EXPECT_EQ(p[7], (TwipsRect{0, 1940, 50, 50}));
}

TEST(FormFrame, FollowsAShapeAndResizesThePiecesAgainOnEachCall) {
  std::array<TwipsRect, 8> p{};
  services::layFormFrame({100, 200, 3000, 2000}, p, 50, 1);
  // The repeat shows that sizes do not add up; mode 1 shifts positions by the target's 100 and
  // 200.
  services::layFormFrame({100, 200, 3000, 2000}, p, 50, 1);
  EXPECT_EQ(p[1], (TwipsRect{100, 200, 50, 50}));
  EXPECT_EQ(p[3].left, 3040);
  EXPECT_EQ(p[5].top, 2140);
  EXPECT_EQ(p[0].height, 1990);
  // A target lower than ten twips still gives a positive edge height.
  services::layFormFrame({0, 0, 100, 4}, p, 5, 0);
  EXPECT_EQ(p[0].height, 6);
}

TEST(RestoredLeft, UsesTheRememberedLeftThenZero) {
  services::PlacementState s;
  s.HiddenFormLeft = 1200;
  EXPECT_EQ(services::restoredLeft(-30000, s), 1200);
  EXPECT_EQ(services::restoredLeft(500, s), 500);
  // A negative remembered left is no use either, so the result is 0.
  s.HiddenFormLeft = -40;
  EXPECT_EQ(services::restoredLeft(-30000, s), 0);
}

TEST(FormCodes, NameTheWindowsOfTheTable) {
  EXPECT_EQ(services::formNameForCode(12), services::formNameForCode(30));
  // Two missing names would also compare equal above, so the name itself is pinned here.
  EXPECT_EQ(*services::formNameForCode(12), "GST_minus1");
  EXPECT_EQ(*services::formNameForCode(31), "GST_VIB");
  EXPECT_EQ(*services::formNameForCode(33), "KOMPLEKT");
  EXPECT_EQ(*services::formNameForCode(45), "TEXBASE");
  for (int code : {-3, -2, -1, 0, 1, 2, 4, 7, 13, 22, 25, 36, 43, 44, 48, 52, 1000}) {
    EXPECT_FALSE(services::formNameForCode(code)) << code;
  }
  EXPECT_EQ(services::beforeShowForCode(46), services::BeforeShow::ShowThenExportMenu);
  EXPECT_EQ(services::beforeShowForCode(16), services::BeforeShow::ShowForecastButton);
}

}  // namespace
