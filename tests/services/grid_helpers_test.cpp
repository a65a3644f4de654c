/*
 * Checks helpers that write a list of values into consecutive grid columns from a given start
 * column. Each helper has its own value meaning "leave this column alone": an empty text, -1 or a
 * zero colour. Values past the last column are ignored.
 */
#include "services/grid_helpers.h"

#include <gtest/gtest.h>

#include "support/fake_grid.h"

namespace {

using testing_support::FakeGrid;

TEST(GridSetRow, GrowsToHoldTheRowAndSkipsEmptyTexts) {
  FakeGrid g(3, 4);
  // Row 2, column 2; it must not be touched when row 5 is filled.
  g.setTextMatrix(5 - 3, 2, "old");
  // Rows count from 0, so row 5 needs six. Values go to columns 1, 2 and 3; "beyond" would be
  // column 4 of a four-column grid and is dropped with the rest.
  services::GridSetRow(1, g, 5, {"a", "", 0, "beyond", "x", "y"});
  EXPECT_EQ(g.rows(), 6);
  EXPECT_EQ(g.textMatrix(5, 1), "a");
  EXPECT_EQ(g.textMatrix(5, 2), "");
  EXPECT_EQ(g.textMatrix(5, 3), "0");

  g.setTextMatrix(1, 2, "kept");
  services::GridSetRow(1, g, 1, {"b", ""});
  EXPECT_EQ(g.rows(), 6);  // never shrinks
  EXPECT_EQ(g.textMatrix(1, 1), "b");
  EXPECT_EQ(g.textMatrix(1, 2), "kept");
}

TEST(GridSetColumnProperties, MinusOneLeavesTheColumnAndBeyondIsSkipped) {
  FakeGrid g(2, 5);
  const int before = g.colWidth(3);
  services::GridSetColWidths(0, g, {4000, 700, 2200, -1, -1, -1, -1, -1, -1, -1});
  EXPECT_EQ(g.colWidth(0), 4000);
  EXPECT_EQ(g.colWidth(1), 700);
  EXPECT_EQ(g.colWidth(2), 2200);
  EXPECT_EQ(g.colWidth(3), before);

  services::GridSetColAlignment(3, g, {0, -1, 3, 6});  // 5 and 6 lie beyond the grid
  EXPECT_EQ(g.colAlignment(3), 0);
  EXPECT_EQ(g.colAlignment(4), services::GridAlign::General);

  // -5 is not the skip value: it is stored as left-centred.
  services::GridSetFixedAlignment(0, g, {-5, 3});
  EXPECT_EQ(g.fixedAlignment(0), services::GridAlign::LeftCenter);
  EXPECT_EQ(g.fixedAlignment(1), 3);
}

TEST(GridSetCellColours, ZeroOnlyMovesTheRowAndTheCellEndsAtTheLastColoured) {
  FakeGrid g(4, 5);
  g.setCol(2);
  services::GridSetCellColours(1, g, 3, {0, 0, 0});
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(g.col(), 2);
  EXPECT_TRUE(g.back.empty());

  // The middle zero still takes up column 2, so the second colour lands in column 3, where the
  // current cell stays.
  services::GridSetCellColours(1, g, 2, {0xFF, 0, 0xE0E0E0});
  EXPECT_EQ(g.back.at({2, 1}), 0xFFu);
  EXPECT_EQ(g.back.at({2, 3}), 0xE0E0E0u);
  EXPECT_EQ(g.back.size(), 2u);
  EXPECT_EQ(g.col(), 3);
}

}  // namespace
