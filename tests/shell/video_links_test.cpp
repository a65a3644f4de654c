/*
 * These tests check the layout and the link table of a window with four folding video panels.
 * Flags say which panels are open; the stacking turns them into heights and positions, and the
 * section views take such heights to show all panels or one section. Panels are numbered from 1,
 * so the five-element arrays keep slot 0 out of the layout. The last test walks the whole link
 * table and checks that kinds and panels account for every label.
 */
#include "shell/video_links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "services/help_state.h"

namespace {

using shell::VideoLinkKind;

// Builds the flags of panels 1 to 4, where 1 means open; slot 0 stays 0 so that a panel's number
// is its index.
std::array<std::int16_t, 5> flags(int p1, int p2, int p3, int p4) {
  return {0, static_cast<std::int16_t>(p1), static_cast<std::int16_t>(p2), static_cast<std::int16_t>(p3),
          static_cast<std::int16_t>(p4)};
}

// Panel 1 is on top, panels 2 and 3 share the middle row and panel 4 is below. With only panel 3
// open the row starts at 1935 + 630 + 300 = 2865 and panel 4 at 2865 + 2865 + 300 = 6030.
TEST(VideoPanels, StackingFollowsTheOpenPanels) {
  // The statistics window's video label: only panel 3 open.
  const shell::VideoPanelStack stats = shell::stackVideoPanels(flags(0, 0, 1, 0), 1935);
  EXPECT_EQ(stats.height[1], 630);
  EXPECT_EQ(stats.height[3], 2865);
  EXPECT_EQ(stats.middleRowHeight, 2865);
  EXPECT_EQ(stats.windowHeight, 630 + 2865 + 630 + 3505);
  EXPECT_EQ(stats.rowTop, 1935 + 630 + 300);
  EXPECT_EQ(stats.panel4Top, stats.rowTop + 2865 + 300);

  const shell::VideoPanelStack all = shell::stackVideoPanels(flags(1, 1, 1, 1), 1935);
  EXPECT_THAT(all.height, testing::ElementsAre(0, 4560, 2865, 2865, 4770));
  EXPECT_EQ(all.windowHeight, 4560 + 2865 + 4770 + 3505);

  // The middle row is as high as the taller of its two panels, so one open panel is enough for
  // 2865.
  EXPECT_EQ(shell::stackVideoPanels(flags(0, 1, 0, 0), 1935).middleRowHeight, 2865);
  EXPECT_EQ(shell::stackVideoPanels(flags(0, 0, 0, 0), 1935).middleRowHeight, 630);
  EXPECT_EQ(shell::stackVideoPanels(flags(0, 0, 0, 0), 1935).windowHeight, 630 * 3 + 3505);
}

TEST(VideoPanels, TogglingAndFoldingAll) {
  services::HelpState help;
  EXPECT_TRUE(shell::toggleVideoPanel(help, 2));
  EXPECT_EQ(help.VideoPanelFlags[2], 1);
  EXPECT_TRUE(shell::toggleVideoPanel(help, 2));
  EXPECT_EQ(help.VideoPanelFlags[2], 0);
  // Slot 0 exists in the array but is no panel, so 0 is refused like 5 and -1, and the flags stay
  // as they were.
  for (const int bad : {0, 5, -1}) EXPECT_FALSE(shell::toggleVideoPanel(help, bad));
  EXPECT_THAT(help.VideoPanelFlags, testing::ElementsAre(0, 0, 0, 0, 0));

  // Set to something other than 0 so that the reset checked below can be seen.
  help.VideoPanelKind = 3;
  // Argument 0 opens all four panels and 1 folds them, the reverse of the flag values they leave
  // behind.
  EXPECT_EQ(shell::setAllVideoPanels(help, 0), 300);
  EXPECT_THAT(help.VideoPanelFlags, testing::ElementsAre(0, 1, 1, 1, 1));
  EXPECT_EQ(help.VideoPanelKind, 0);
  EXPECT_EQ(shell::setAllVideoPanels(help, 1), 3000);
  EXPECT_THAT(help.VideoPanelFlags, testing::ElementsAre(0, 0, 0, 0, 0));
}

TEST(VideoPanels, SectionViews) {
  // Panel 2 is open and panel 3 folded, so a height taken from the wrong one would show.
  const std::array<int, 5> h{0, 4560, 2865, 630, 4770};
  const auto all = shell::videoSectionView(0, h);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->windowTop, 200);
  // Equals the stack with every panel open: 4560 + 2865 + 4770 + 3505.
  EXPECT_EQ(all->windowHeight, 15700);
  ASSERT_EQ(all->panels.size(), 4u);
  EXPECT_EQ(all->panels[2].left, 5700);
  EXPECT_EQ(all->panels[3].top, 9900);

  // A single section's window is its panel's height plus 2700, here 7260.
  EXPECT_EQ(shell::videoSectionView(1, h)->windowHeight, 4560 + 2700);
  EXPECT_EQ(shell::videoSectionView(4, h)->windowHeight, 4770 + 2700);
  EXPECT_EQ(shell::videoSectionView(4, h)->windowTop, 5000);
  // The selections' section: panel 2 shown at 1935, panel 3 moved beside it keeping its
  // visibility, and the window high enough for the open panel 2.
  const auto selections = shell::videoSectionView(2, h);
  ASSERT_EQ(selections->panels.size(), 2u);
  EXPECT_EQ(selections->panels[0].visible, true);
  EXPECT_FALSE(selections->panels[1].visible);
  EXPECT_EQ(selections->panels[1].top, 1935);
  EXPECT_EQ(selections->windowHeight, 2865 + 2700);
  EXPECT_EQ(shell::videoSectionView(3, h)->panels[1].visible, true);
  EXPECT_FALSE(shell::videoSectionView(5, h));

  EXPECT_EQ(shell::videoSectionOfCaption(1), 1);
  EXPECT_EQ(shell::videoSectionOfCaption(3), 3);
  // A caption number outside the sections falls back to section 1.
  EXPECT_EQ(shell::videoSectionOfCaption(7), 1);
}

TEST(VideoLinks, EachLabelHasItsKindAndCaption) {
  std::map<VideoLinkKind, std::set<int>> byKind;
  std::array<int, 5> perPanel{};
  for (int i = 0; i < shell::kVideoLinkCount; ++i) {
    const shell::VideoLink* link = shell::findVideoLink(i);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->index, i);
    byKind[link->kind].insert(i);
    ++perPanel[static_cast<std::size_t>(link->panel)];
    // The label of the program's web site is empty: there is none.
    EXPECT_EQ(link->caption.empty(), i == 52) << i;
  }
  // Valid indexes run from 0 to 64, so 65 is the first one past the end.
  EXPECT_EQ(shell::findVideoLink(65), nullptr);
  EXPECT_EQ(byKind[VideoLinkKind::Nothing], (std::set<int>{2}));
  EXPECT_EQ(byKind[VideoLinkKind::NoLinkYet], (std::set<int>{11, 22, 31, 35, 36, 38, 43, 51}));
  EXPECT_EQ(byKind[VideoLinkKind::WebPage], (std::set<int>{42, 44, 45, 52, 59, 60, 61, 62, 64}));
  EXPECT_EQ(byKind[VideoLinkKind::CriteriaBoard], (std::set<int>{46, 47, 48, 49, 50}));
  // The remaining 42 labels are videos; a label moved to another kind must be changed in the sets
  // above too.
  EXPECT_EQ(byKind[VideoLinkKind::Video].size(), 65u - 1 - 8 - 9 - 5);
  // The counts add up to 65; one label belongs to none of the panels 1 to 4 and is counted in slot
  // 0.
  EXPECT_THAT(perPanel, testing::ElementsAre(1, 24, 3, 19, 18));
  EXPECT_EQ(shell::findVideoLink(28)->caption, "Проверка прогноза по схеме \"минус 1\"");
  // Topics count from 1 at label 46, so label 48 is topic 3; label 45 is a web page and has none.
  EXPECT_EQ(shell::criteriaTopicOfLink(48), 3);
  EXPECT_EQ(shell::criteriaTopicOfLink(46), 1);
  EXPECT_FALSE(shell::criteriaTopicOfLink(45));
}

}  // namespace
