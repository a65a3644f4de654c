/*
 * Checks the rules behind the criteria board without opening a window: which panel and black
 * criteria a topic gives, how the toggle text and flag change together, and where the board is
 * placed. The toggle test shares one HelpState, so its steps depend on their order.
 */
#include "shell/criteria_board.h"

#include <gtest/gtest.h>

#include "services/help_state.h"

namespace {

// Criteria are numbered from 1 to 8 but stored from index 0, so black({7, 8}) sets elements 6 and
// 7.
std::array<bool, 8> black(std::initializer_list<int> criteria) {
  std::array<bool, 8> b{};
  for (const int c : criteria) b[static_cast<std::size_t>(c - 1)] = true;
  return b;
}

TEST(CriteriaBoard, EachTopicShowsItsPanelAndBlackensItsCriteria) {
  const struct {
    int topic;
    std::optional<int> panel;
    // An empty list means eight false flags, which does not compare equal to nullopt.
    std::optional<std::array<bool, 8>> black;
  } cases[] = {
      {0, 0, black({})},
      {1, 0, black({})},
      {2, 1, black({7, 8})},
      {3, 2, black({1, 6})},
      {4, 3, black({1, 3, 4, 5, 6})},
      {5, 4, black({1, 2, 6})},
      {6, 5, black({})},
      {7, 6, black({})},
      {8, 7, std::nullopt},  // the correlation analysis's charts: colours unchanged
      {9, 8, black({1, 2, 3, 4, 5, 6, 7, 8})},
      {10, std::nullopt, black({})},
      {-1, std::nullopt, black({})},
  };
  for (const auto& c : cases) {
    const shell::BoardTopic t = shell::criteriaBoardTopic(c.topic);
    EXPECT_EQ(t.panel, c.panel) << c.topic;
    EXPECT_EQ(t.black, c.black) << c.topic;
  }
  // Panel indexes start at 0 and names at 1: topic 3 gives panel 2, named "Pic3".
  EXPECT_EQ(shell::kBoardPanelNames[*shell::criteriaBoardTopic(3).panel], "Pic3");
  EXPECT_EQ(shell::kBoardPanelNames[*shell::criteriaBoardTopic(9).panel], "PicALL9");
}

TEST(CriteriaBoard, TheToggleOpensAndHidesAndClosingOnlyResets) {
  services::HelpState help;
  EXPECT_TRUE(shell::toggleCriteriaBoard(help));
  EXPECT_EQ(help.CriteriaBoardToggle, "X");
  EXPECT_EQ(help.CriteriaBoardOn, 1);
  EXPECT_FALSE(shell::toggleCriteriaBoard(help));
  EXPECT_EQ(help.CriteriaBoardToggle, "??");
  EXPECT_EQ(help.CriteriaBoardOn, 0);

  // Closing a board the toggle did not open leaves the toggle as it is.
  EXPECT_FALSE(shell::resetCriteriaBoardToggle(help));
  EXPECT_EQ(help.CriteriaBoardToggle, "??");
  // Opens the board again so that the next reset finds "X" and returns true.
  shell::toggleCriteriaBoard(help);
  EXPECT_TRUE(shell::resetCriteriaBoardToggle(help));
  EXPECT_EQ(help.CriteriaBoardToggle, "??");
  EXPECT_EQ(help.CriteriaBoardOn, 0);

  // The top comes first: 600 + 2500 = 3100, then left 300 + 2000 = 2300.
  const shell::BoardPosition at = shell::boardPositionBeside(600, 300);
  EXPECT_EQ(at.top, 3100);
  EXPECT_EQ(at.left, 2300);
}

}  // namespace
