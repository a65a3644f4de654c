// The window of the statistical tables without its window: the Student and both Fisher
// tables put into a grid with their headers, and the layout at 9000 and 17000 twips, in the
// states where it keeps the grid, and below the smallest size.

#include <gtest/gtest.h>

#include "charts/stat_table_window.h"
#include "stat_charts_fixture.h"
#include "stat_tables/frame.h"
#include "support/fake_grid.h"

namespace stat_table_window_test {

TEST(StatTableGrid, HoldsEachTableWithItsHeaders) {
  stat_charts_test::ChartsSession t;
  struct Case {
    stat_tables::CriticalTableKind kind;
    int cols, rows;
    std::string caption, corner, firstLevel, cell;
  };
  const Case cases[] = {
      {stat_tables::CriticalTableKind::Student, 16, 54, "Таблица   t критическое   Стьюдента", "0", "0,9", "0,1584"},
      {stat_tables::CriticalTableKind::Fisher005, 20, 35, "Таблица  для  p = 0,05    F-критерия Фишера", "0", "1",
       "161,4476"},
      {stat_tables::CriticalTableKind::Fisher001, 20, 35, "Таблица  для  p = 0,01    F-критерия Фишера", "0", "1",
       "4052,181"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const model::CriticalValueTable table = stat_tables::criticalValueTable(*t.s, c.kind);
    testing_support::FakeGrid grid;
    charts::FillStatTableGrid(grid, table);
    EXPECT_EQ(table.caption, c.caption);
    EXPECT_EQ(grid.cols(), c.cols);
    EXPECT_EQ(grid.rows(), c.rows);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.fixedCols(), 1);
    EXPECT_EQ(grid.textMatrix(0, 0), c.corner);
    EXPECT_EQ(grid.textMatrix(0, 1), c.firstLevel);
    EXPECT_EQ(grid.textMatrix(1, 1), c.cell);
    EXPECT_EQ(grid.textMatrix(c.rows - 1, c.cols - 1), table.at(c.rows - 1, c.cols - 1));
  }
}

TEST(StatTableLayout, SharesTheWidthAmongTheColumns) {
  const auto narrow = charts::statTableLayout(9000, 6000, 16, false);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->columnWidth, 700);  // 9000 / 17 = 529, raised to 700
  EXPECT_EQ(narrow->width, 8500);
  EXPECT_EQ(narrow->height, 4000);
  EXPECT_EQ(narrow->left, 100);
  EXPECT_EQ(narrow->top, 600);
  EXPECT_EQ(charts::statTableLayout(17000, 6000, 16, false)->columnWidth, 1000);
  EXPECT_EQ(charts::statTableLayout(17000, 6000, 20, false)->columnWidth, 809);
  // Maximised or minimised, and too small for the grid: nothing is placed.
  EXPECT_FALSE(charts::statTableLayout(17000, 6000, 16, true));
  EXPECT_FALSE(charts::statTableLayout(499, 6000, 16, false));
  EXPECT_FALSE(charts::statTableLayout(9000, 1999, 16, false));
  EXPECT_TRUE(charts::statTableLayout(500, 2000, 16, false));
}

}  // namespace stat_table_window_test
