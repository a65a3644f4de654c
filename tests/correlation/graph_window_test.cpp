/*
 * Checks two calculations of the graph window: the cycle of text alignments and the sizes and
 * places derived from the window's dimensions.
 */
#include "correlation/graph_window.h"

#include <gtest/gtest.h>

namespace correlation_graph_window_test {

TEST(CorrelationGraphWindow, AlignCyclesCentreRightLeft) {
  int a = 0;
  std::vector<int> seen;
  // Feeding the result back in walks the whole cycle; the fourth call proves that 0 leads back to
  // 2.
  for (int i = 0; i < 4; ++i) seen.push_back(a = correlation::nextAlignment(a));
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 2}));
}

TEST(CorrelationGraphWindow, LayoutOfLegendPictureAndCaption) {
  auto l = correlation::computeGraphLayout({40000, 10000, false, 3});
  EXPECT_EQ(l.width, 32000);
  EXPECT_EQ(l.legendLeft, 32000 - 12500);
  // A last input of 3 gives a height of 1000, and 0 further down gives 100.
  EXPECT_EQ(l.legendHeight, 1000);
  EXPECT_EQ(l.firstNameWidth, 12300);
  EXPECT_EQ(l.otherNameWidth, 12000);
  EXPECT_TRUE(l.placePicture);
  EXPECT_EQ(l.pictureWidth, 31700);
  EXPECT_EQ(l.pictureHeight, 8800);
  EXPECT_EQ(l.captionWidth, 32000);
  // A narrow window puts the legend's left part outside; a maximized one keeps the picture.
  l = correlation::computeGraphLayout({9000, 6000, true, 0});
  EXPECT_EQ(l.legendLeft, -3500);
  EXPECT_EQ(l.legendHeight, 100);
  EXPECT_FALSE(l.placePicture);
  EXPECT_EQ(l.width, 9000);
}

}  // namespace correlation_graph_window_test
