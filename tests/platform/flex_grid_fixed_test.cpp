// Fixed rows and columns beyond the first, the corner cells and merged cells of the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include "input.h"
#include "platform/flex_grid.h"

namespace {

using platform::FlexGrid;
using Block = FlexGrid::CellBlock;

constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, White = 0xFFFFFF;

struct FixedGrid : ::testing::Test {
  FixedGrid() {
    grid.setRows(30);
    grid.setCols(20);
    grid.setFixedRows(2);
    grid.setFixedCols(2);
    grid.resize(600, 300);
    grid.show();
  }
  void colour(int r, int c, std::uint32_t back) {
    platform::Silently quiet(grid);
    grid.setRow(r);
    grid.setCol(c);
    grid.setCellBackColor(back);
  }
  // The fixed area's cells lie at the headers' fixed offsets (64 x 16 pixels by default).
  QRect corner() const {
    const QRect side = grid.verticalHeader()->geometry(), top = grid.horizontalHeader()->geometry();
    return {side.x(), top.y(), side.width(), top.height()};
  }
  QColor at(QPoint p) {
    QCoreApplication::processEvents();
    return grid.grab().toImage().pixelColor(p);
  }
  FlexGrid grid;
};

TEST_F(FixedGrid, TheModelHoldsTheBodyAndTheHeadersAllFixedCells) {
  EXPECT_EQ(grid.model()->rowCount(), 28);
  EXPECT_EQ(grid.model()->columnCount(), 18);
  EXPECT_EQ(grid.horizontalHeader()->height(), 32);
  EXPECT_EQ(grid.verticalHeader()->width(), 128);

  grid.setRowHeight(1, 0);  // a hidden fixed row takes no room
  EXPECT_EQ(grid.horizontalHeader()->height(), 16);
  grid.setColWidth(1, 1500);  // 100 pixels: the body starts after them
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.verticalHeader()->width(), 164);
  EXPECT_EQ(grid.viewport()->geometry().left(), grid.verticalHeader()->geometry().right() + 1);
  EXPECT_EQ(grid.viewport()->geometry().top(), grid.horizontalHeader()->geometry().bottom() + 1);
  grid.setColWidth(0, 0);
  grid.setColWidth(1, 0);
  EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
  grid.setFixedRows(0);
  EXPECT_FALSE(grid.horizontalHeader()->isVisibleTo(&grid));
  EXPECT_EQ(grid.model()->rowCount(), 30);
}

TEST_F(FixedGrid, SecondFixedRowAndColumnStayWhileTheBodyScrolls) {
  colour(1, 1, Red);    // corner
  colour(1, 5, Green);  // second fixed row, body column 3
  colour(6, 1, Blue);   // second fixed column, body row 4
  const QRect c = corner();
  const QPoint cornerCell = c.topLeft() + QPoint(64 + 30, 16 + 8);
  const QPoint topCell = QPoint(c.right() + 1 + 3 * 64 + 30, c.y() + 16 + 8);
  const QPoint sideCell = QPoint(c.x() + 64 + 30, c.bottom() + 1 + 4 * 16 + 8);
  EXPECT_EQ(at(cornerCell), QColor(255, 0, 0));
  EXPECT_EQ(at(topCell), QColor(0, 255, 0));
  EXPECT_EQ(at(sideCell), QColor(0, 0, 255));

  // The body scrolls three columns and four rows: the corner stays, the fixed row moves
  // sideways with its column and the fixed column up with its row.
  grid.horizontalScrollBar()->setValue(3);
  grid.verticalScrollBar()->setValue(4);
  EXPECT_EQ(grid.topRow(), 6);
  EXPECT_EQ(at(cornerCell), QColor(255, 0, 0));
  EXPECT_EQ(at(QPoint(c.right() + 1 + 30, topCell.y())), QColor(0, 255, 0));
  EXPECT_EQ(at(QPoint(sideCell.x(), c.bottom() + 1 + 8)), QColor(0, 0, 255));
}

TEST_F(FixedGrid, CornerCellsShowTheirText) {
  colour(0, 0, White);
  colour(0, 1, White);
  grid.setTextMatrix(0, 0, "ЖЖЖ");
  QCoreApplication::processEvents();
  const QImage img = grid.grab().toImage();
  const auto inked = [&](QRect cell) {
    int n = 0;
    for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
      for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
        if (img.pixelColor(x, y).lightness() < 128) ++n;
    return n;
  };
  const QRect c = corner();
  EXPECT_GT(inked(QRect(c.x(), c.y(), 64, 16)), 0);
  EXPECT_EQ(inked(QRect(c.x() + 64, c.y(), 64, 16)), 0);  // the empty one beside it
}

TEST_F(FixedGrid, ClickOnTheBodyGivesGridPositionsPastTheFixedCells) {
  int changes = 0;
  grid.onSelChange = [&] { ++changes; };
  const QRect cell = grid.visualRect(grid.model()->index(1, 3));
  testing_support::click(*grid.viewport(), cell.center());
  EXPECT_EQ(grid.row(), 3);
  EXPECT_EQ(grid.col(), 5);
  EXPECT_EQ(changes, 1);
  grid.setTopRow(10);
  EXPECT_EQ(grid.topRow(), 10);
}

TEST_F(FixedGrid, TheMouseOverFixedCellsReachesTheGridsHandlers) {
  struct Seen {
    int row, col;
    double x, y;
  };
  std::vector<Seen> downs;
  int clicks = 0, changes = 0;
  grid.mouse.onMouseDown = [&](int, int, double x, double y) {
    downs.push_back({grid.mouseRow(), grid.mouseCol(), x, y});
  };
  grid.onClick = [&] { ++clicks; };
  grid.onSelChange = [&] { ++changes; };
  const QRect c = corner();
  const int border = grid.frameWidth();
  // A point in grid pixels (inside the border) sent to the widget that shows it.
  const auto clickAt = [&](QPoint p) {
    const QPoint inGrid = p + QPoint(border, border);
    QWidget* target = grid.childAt(inGrid);
    ASSERT_NE(target, nullptr);
    testing_support::click(*target, target->mapFrom(&grid, inGrid));
  };
  clickAt(QPoint(64 + 10, 16 + 4));            // corner cell (1, 1)
  clickAt(QPoint(128 + 64 + 10, 16 + 4));      // fixed row 1, column 3
  clickAt(QPoint(64 + 10, 32 + 16 + 4));       // fixed column 1, row 3
  clickAt(QPoint(128 + 10, 32 + 16 * 2 + 4));  // the body: row 4, column 2
  ASSERT_EQ(downs.size(), 4u);
  const Seen expected[] = {{1, 1, 74, 20}, {1, 3, 202, 20}, {3, 1, 74, 52}, {4, 2, 138, 68}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(downs[i].row, expected[i].row);
    EXPECT_EQ(downs[i].col, expected[i].col);
    EXPECT_DOUBLE_EQ(downs[i].x, expected[i].x * 15);
    EXPECT_DOUBLE_EQ(downs[i].y, expected[i].y * 15);
  }
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(changes, 1);  // only the body's cell becomes current
  EXPECT_EQ(grid.row(), 4);
  EXPECT_EQ(c.topLeft(), QPoint(border, border));
}

// A double click raises Click once, at its first release, then DblClick, over the fixed
// cells as over the body; the next single click is a click again.
TEST_F(FixedGrid, ADoubleClickRaisesClickOnceThenDblClick) {
  std::string seen;
  grid.mouse.onMouseDown = [&](int, int, double, double) { seen += "down "; };
  grid.mouse.onMouseUp = [&](int, int, double, double) { seen += "up "; };
  grid.onClick = [&] { seen += "click "; };
  grid.onDblClick = [&] { seen += "dbl "; };
  const int border = grid.frameWidth();
  for (const QPoint p : {QPoint(128 + 10, 32 + 16 * 2 + 4), QPoint(128 + 64 + 10, 16 + 4)}) {
    SCOPED_TRACE(p.y());
    const QPoint inGrid = p + QPoint(border, border);
    QWidget* target = grid.childAt(inGrid);
    ASSERT_NE(target, nullptr);
    seen.clear();
    testing_support::doubleClick(*target, target->mapFrom(&grid, inGrid));
    EXPECT_EQ(seen, "down up click dbl up ");
    seen.clear();
    testing_support::click(*target, target->mapFrom(&grid, inGrid));
    EXPECT_EQ(seen, "down up click ");
  }
}

TEST_F(FixedGrid, ABorderTheUserDragsReadsBackInTwips) {
  grid.setColWidth(3, 1000);  // 66 pixels; code keeps its own twips
  EXPECT_EQ(grid.colWidth(3), 1000);
  grid.horizontalHeader()->resizeSection(1, 100);  // the user's drag of column 3's border
  EXPECT_EQ(grid.colWidth(3), 1500);
  grid.verticalHeader()->resizeSection(0, 20);
  EXPECT_EQ(grid.rowHeight(2), 300);
  grid.setFixedCols(1);  // the view re-creates its sections: the widths stay
  EXPECT_EQ(grid.colWidth(3), 1500);
  EXPECT_EQ(grid.columnWidth(2), 100);
}

struct MergeGrid : ::testing::Test {
  MergeGrid() {
    grid.setRows(6);
    grid.setCols(6);
    grid.resize(600, 300);
    grid.show();
    const char* texts[6][6] = {
        {"", "Группа", "Группа", "Группа", "Итог", ""},
        {"Группа", "a", "a", "b", "x", ""},
        {"", "c", "d", "e", "x", ""},
        {"", "c", "d", "e", "x", ""},
        {"", "f", "f", "e", "y", ""},
        {"", "", "", "", "", ""},
    };
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 6; ++c) grid.setTextMatrix(r, c, texts[r][c]);
  }
  FlexGrid grid;
};

TEST_F(MergeGrid, EqualNeighboursMergeAlongFlaggedRowsAndColumns) {
  grid.setMergeRow(0, true);
  grid.setMergeRow(1, true);
  grid.setMergeRow(4, true);
  grid.setMergeCol(1, true);
  grid.setMergeCol(3, true);
  grid.setMergeCol(4, true);
  // Nothing merges while the mode is off, flags or not.
  EXPECT_EQ(grid.mergedBlock(1, 1), (Block{1, 1, 1, 1}));

  grid.setMergeCells(1);
  const struct {
    int r, c;
    Block block;
  } cases[] = {
      {0, 2, {0, 1, 0, 3}},                        // fixed row: never into the corner cell beside it
      {0, 4, {0, 4, 0, 4}}, {1, 2, {1, 1, 1, 2}},  // along the row
      {1, 3, {1, 3, 1, 3}},                        // merged column, but "b" has no equal neighbour
      {2, 3, {2, 3, 4, 3}},                        // down the column
      {2, 1, {2, 1, 3, 1}},                        // stops at row 4, merged along its row
      {4, 1, {4, 1, 4, 2}}, {2, 2, {2, 2, 2, 2}},  // column not flagged
      {1, 4, {1, 4, 3, 4}}, {5, 5, {5, 5, 5, 5}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r << "," << k.c);
    EXPECT_EQ(grid.mergedBlock(k.r, k.c), k.block);
  }

  // The body's blocks are the view's spans (model positions one less).
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.columnSpan(0, 0), 2);
  EXPECT_EQ(grid.rowSpan(1, 2), 3);
  EXPECT_EQ(grid.rowSpan(0, 3), 3);
  EXPECT_EQ(grid.rowSpan(0, 2), 1);

  // A changed text splits its block at the next repaint; mode 0 clears every span.
  grid.setTextMatrix(3, 3, "z");
  EXPECT_EQ(grid.mergedBlock(2, 3), (Block{2, 3, 2, 3}));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.rowSpan(1, 2), 1);
  grid.setMergeCells(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.columnSpan(0, 0), 1);
  EXPECT_EQ(grid.rowSpan(0, 3), 1);
  EXPECT_THROW(grid.setMergeRow(6, true), std::out_of_range);
}

TEST_F(MergeGrid, AMergedFixedBlockIsPaintedAsOneCell) {
  grid.setMergeCells(1);
  const QRect top = grid.horizontalHeader()->geometry();
  // The line between fixed cells (0, 1) and (0, 2) lies at the end of the first section.
  const QPoint line(top.x() + 63, top.y() + 2);
  QCoreApplication::processEvents();
  const QColor separate = grid.grab().toImage().pixelColor(line);
  grid.setMergeRow(0, true);
  QCoreApplication::processEvents();
  const QColor merged = grid.grab().toImage().pixelColor(line);
  EXPECT_NE(separate, merged);
  EXPECT_EQ(merged, grid.palette().color(QPalette::Button));
}

}  // namespace
