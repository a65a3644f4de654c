#include "shell/help_topics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/help_state.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

std::vector<int> shownIndices(const shell::SectionLayout& layout) {
  std::vector<int> out;
  for (const auto& r : layout.rows) out.push_back(r.index);
  return out;
}

TEST(HelpSections, EachModeListsItsSectionsOnePitchApart) {
  const struct {
    int mode;
    std::size_t count;
    int pitch;
    int height;
    int first, last;
  } cases[] = {
      {0, 31, 350, 12200, 0, 30},
      {1, 11, 500, 7000, 6, 16},
      {2, 13, 500, 7500, 6, 27},
  };
  for (const auto& c : cases) {
    const shell::SectionLayout layout = shell::layoutSections(c.mode);
    ASSERT_EQ(layout.rows.size(), c.count) << c.mode;
    EXPECT_EQ(layout.windowHeight, c.height) << c.mode;
    EXPECT_EQ(layout.rows.front().index, c.first) << c.mode;
    EXPECT_EQ(layout.rows.back().index, c.last) << c.mode;
    for (std::size_t r = 0; r < layout.rows.size(); ++r)
      EXPECT_EQ(layout.rows[r].top, static_cast<int>(r + 1) * c.pitch) << c.mode << " row " << r;
  }
  EXPECT_THAT(shownIndices(shell::layoutSections(2)), ElementsAre(6, 7, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27));
  const shell::SectionLayout unknown = shell::layoutSections(3);
  EXPECT_TRUE(unknown.rows.empty());
  EXPECT_FALSE(unknown.windowHeight);
}

TEST(HelpSections, HeadingsOpenNothingAndSectionsOpenTheirTopic) {
  services::HelpState help;
  help.HelpTopicCode = "TAB";
  for (const int heading : {0, 3, 6, 8, 17, 28}) {
    EXPECT_TRUE(shell::helpSections()[static_cast<std::size_t>(heading)].heading) << heading;
    EXPECT_FALSE(shell::chooseSection(help, heading)) << heading;
    EXPECT_EQ(help.HelpSelectedItem, heading) << "a clicked heading is the selected item too";
    EXPECT_EQ(help.HelpTopicCode, "TAB");
  }
  EXPECT_EQ(shell::chooseSection(help, 19), "R12");
  EXPECT_EQ(help.HelpTopicCode, "R12");
  EXPECT_EQ(help.HelpSelectedItem, 19);
  EXPECT_EQ(shell::chooseSection(help, 22), "O15");
  EXPECT_EQ(shell::helpSections()[22].text, shell::helpSections()[21].text);

  // Section 27 has no text and no topic: it keeps its row and opens nothing.
  EXPECT_EQ(shell::helpSections()[27].text, "");
  EXPECT_FALSE(shell::chooseSection(help, 27));
  EXPECT_EQ(help.HelpTopicCode, "O15");
  EXPECT_FALSE(shell::chooseSection(help, 31));
  EXPECT_EQ(help.HelpSelectedItem, 27);
}

TEST(HelpTopics, ATopicSetsItsTitlesItemAndPage) {
  services::HelpState help;
  help.HelpTopicCode = "R12";
  help.HelpWebLink = "left from before";
  shell::TopicTitles titles{"old", "old"};
  const shell::TopicPage page = shell::prepareTopic(help, "/opt/vortela/share", titles);
  EXPECT_EQ(titles.upper, "5. РФА - регрессионно-факторный анализ");
  EXPECT_EQ(titles.lower, "РФА - получение весовых функций РФА на форме РФА");
  EXPECT_EQ(help.HelpSelectedItem, 19);
  EXPECT_EQ(help.HelpFolder, "/opt/vortela/share/");
  EXPECT_EQ(page.fileName, "R12.gif");
  EXPECT_EQ(page.path, "/opt/vortela/share/R12.gif");
  EXPECT_FALSE(page.copyButton);
  EXPECT_EQ(help.HelpWebLink, "");
}

// No web page of the program's own exists: no topic has an address or its copy button.
TEST(HelpTopics, NoTopicHasAWebAddress) {
  for (const auto& section : shell::helpSections()) {
    if (section.code.empty()) continue;
    services::HelpState help;
    help.HelpTopicCode = std::string(section.code);
    shell::TopicTitles titles;
    const shell::TopicPage page = shell::prepareTopic(help, "/d", titles);
    EXPECT_FALSE(page.copyButton) << section.code;
    EXPECT_EQ(help.HelpWebLink, "") << section.code;
    EXPECT_FALSE(titles.upper.empty()) << section.code;
  }
}

TEST(HelpTopics, TopicsMarkTheirSectionAndTheSameTextsMeanTheSame) {
  // Every section with a topic is marked by that topic; "the same" titles repeat the upper.
  for (std::size_t i = 0; i < shell::helpSections().size(); ++i) {
    const auto& section = shell::helpSections()[i];
    if (section.code.empty()) continue;
    const shell::HelpTopic* topic = shell::findHelpTopic(section.code);
    ASSERT_NE(topic, nullptr) << section.code;
    EXPECT_EQ(topic->item, static_cast<int>(i)) << section.code;
  }
  EXPECT_EQ(shell::findHelpTopic("K5")->lowerTitle, shell::findHelpTopic("K5")->upperTitle);
  EXPECT_EQ(shell::findHelpTopic("O15")->lowerTitle, shell::findHelpTopic("O14")->lowerTitle);
  EXPECT_EQ(shell::findHelpTopic("PAT")->item, 27);
}

TEST(HelpTopics, ACodeOutsideTheTableKeepsTitlesAndItem) {
  services::HelpState help;
  help.HelpTopicCode = "XYZ";
  help.HelpSelectedItem = 12;
  shell::TopicTitles titles{"upper", "lower"};
  const shell::TopicPage page = shell::prepareTopic(help, "/d/", titles);
  EXPECT_EQ(titles.upper, "upper");
  EXPECT_EQ(titles.lower, "lower");
  EXPECT_EQ(help.HelpSelectedItem, 12);
  EXPECT_EQ(page.path, "/d/XYZ.gif");
  EXPECT_FALSE(page.copyButton);
  EXPECT_EQ(shell::missingPageMessage(page.path), "ПРОСТИТЕ! - НЕ ВИЖУ ФАЙЛА СПРАВКИ -  /d/XYZ.gif");
}

TEST(PageViewer, SizeLimitsAndScaledPage) {
  EXPECT_EQ(shell::limitViewerSize({12000, 9000}), (shell::TwipsSize{13000, 10000}));
  EXPECT_EQ(shell::limitViewerSize({40000, 20000}), (shell::TwipsSize{32000, 20000}));
  EXPECT_EQ(shell::limitViewerSize({15000, 11000}), (shell::TwipsSize{15000, 11000}));
  EXPECT_EQ(shell::scaledPageHeight(10800, 720, 900), 10800 - 720 - 900 - 700);
  EXPECT_EQ(shell::scaledPageWidth(8000, 0.75), 6000);
}

TEST(PageViewer, ATallPageOffersAutoSizeAndAPageThatFitsShowsAlone) {
  using V = shell::PageView;
  // Scaled, with the hint that clearing the box shows the page readable; at its size, with
  // the arrows.
  EXPECT_EQ(shell::pageView(30000, 8000, true), (V{true, true, false, false, true}));
  EXPECT_EQ(shell::pageView(30000, 8000, false), (V{true, false, true, true, false}));
  // A page that fits: natural size, no box, no arrows, no hint and no scaled copy under it.
  EXPECT_EQ(shell::pageView(6000, 8000, true), (V{false, false, true, false, false}));
  EXPECT_EQ(shell::pageView(8000, 8000, false), (V{false, false, true, false, false}));
}

// Unscaled, a page is narrowed to the window where it is wider, its height in proportion, and
// scrolls between its top and its end.
TEST(PageViewer, APageFitsTheWindowsWidthAndScrollsBetweenItsEnds) {
  EXPECT_EQ(shell::fittedPageSize({920, 3000}, 946), (shell::TwipsSize{920, 3000}));
  EXPECT_EQ(shell::fittedPageSize({2400, 300}, 960), (shell::TwipsSize{960, 120}));
  EXPECT_EQ(shell::fittedPageSize({920, 3000}, 0), (shell::TwipsSize{920, 3000}));
  // A page 30000 high in a view whose bottom is at 9000: its top between 720 and -21000.
  EXPECT_EQ(shell::scrolledPageTopBy(720, 30000, 600, 9000), 120);
  EXPECT_EQ(shell::scrolledPageTopBy(720, 30000, -600, 9000), 720);
  EXPECT_EQ(shell::scrolledPageTopBy(-20000, 30000, 5000, 9000), -21000);
  // A page that fits stays at its top.
  EXPECT_EQ(shell::scrolledPageTopBy(720, 5000, 600, 9000), 720);
}

TEST(PageViewer, ArrowsMoveTheNaturalPageByAThirdWithinItsLength) {
  // (top, page height, down, view bottom) -> new top
  const struct {
    int top, height;
    bool down;
    int viewBottom, expected;
  } cases[] = {
      {720, 30000, true, 9000, -9280},  // a third up
      {-9280, 30000, true, 9000, -19280},
      {-19280, 30000, true, 9000, -21000},  // the page's bottom stops at the view's bottom
      {-21000, 30000, true, 9000, -21000},
      {-21000, 30000, false, 9000, -11000},  // a third down
      {-6000, 30000, false, 9000, 720},      // never below 720
      {720, 9000, true, 9000, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::scrolledPageTop(c.top, c.height, c.down, c.viewBottom), c.expected)
        << c.top << " " << c.height << " " << c.down;
}

TEST(PageViewer, HorizontalScrollReachesTheRightEdge) {
  EXPECT_EQ(shell::scrolledPageLeft(0, 1.5), 200);
  EXPECT_EQ(shell::scrolledPageLeft(2, 2.0), 200 - 11000);
  EXPECT_EQ(shell::horizontalScrollMax(12000, 14400, 1.5), 0);
  // A page 30000 wide in a view 14400 wide at aspect 2: (30000 + 200 - 14400) * 2 / 11000.
  const int max = shell::horizontalScrollMax(30000, 14400, 2.0);
  EXPECT_EQ(max, 3);
  EXPECT_LE(shell::scrolledPageLeft(max, 2.0) + 30000, 14400);
  EXPECT_GT(shell::scrolledPageLeft(max - 1, 2.0) + 30000, 14400);
}

}  // namespace
