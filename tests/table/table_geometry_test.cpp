#include "table/table_geometry.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace table;

TEST(TableColumnLayout, SharesTheColumnAreaAmongTheShownColumns) {
  const ColumnLayout l = layOutColumns(9000, 10);
  EXPECT_DOUBLE_EQ(l.pitch, 900);
  EXPECT_EQ(l.columnWidth, 898);
  EXPECT_EQ(l.grid1Width, 10800);
  EXPECT_EQ(l.labelLeft[3], 3978);
  EXPECT_EQ(l.labelWidth, 893);
  EXPECT_EQ(l.grid2Width, 10000);
}

TEST(TableColumnLayout, KeepsTheCountWithinTheScrollBarsRange) {
  EXPECT_EQ(columnCountMax(350), 200);
  EXPECT_EQ(columnCountMax(30), 30);
  EXPECT_EQ(openingColumnCount(0, 120), 10);
  EXPECT_EQ(openingColumnCount(25, 120), 25);
  EXPECT_EQ(openingColumnCount(25, 12), 12);
  EXPECT_EQ(quickColumnCount(50, 30), 30);
  EXPECT_EQ(quickColumnCount(20, 30), 20);
  EXPECT_EQ(allColumnsCount(350, 400), 200);
  EXPECT_EQ(allColumnsCount(12, 20), 12);
  EXPECT_EQ(firstParamMax(120, 10), 110);
  EXPECT_EQ(firstParamMax(5, 10), 0);
}

TEST(TableRowWindow, OneScrollStepIsOneRecordAtAnyCapacity) {
  EXPECT_EQ(recordScrollMax(20000, 30), 19970);
  // Beyond a 16-bit range too: the stress base's last records are reachable a record a step.
  EXPECT_EQ(recordScrollMax(40000, 30), 39970);
  EXPECT_EQ(recordScrollMax(100500, 30), 100470);
  EXPECT_EQ(recordScrollMax(5, 30), 0);
}

TEST(TableRowCounts, StepThroughWhatTheWindowHeightAllows) {
  // 12000 high: 20 (7800 fits), 30 (10450 fits), then 10 again (13100 does not fit).
  int blocks = 1;
  std::vector<int> rows;
  for (int i = 0; i < 3; ++i) {
    blocks = nextRowCountBlocks(blocks, 12000);
    rows.push_back(blocks * 10);
  }
  EXPECT_EQ(rows, (std::vector<int>{20, 30, 10}));
  EXPECT_EQ(nextRowCountBlocks(10, 100000), 1);
  EXPECT_EQ(rowBlocksForHeight(5349), 0);
  EXPECT_EQ(rowBlocksForHeight(5350), 1);
  EXPECT_EQ(rowBlocksForHeight(1000), 0);  // never negative
  EXPECT_EQ(fewerOrMoreBlocks(0, 1, 5150), 1);
  EXPECT_EQ(fewerOrMoreBlocks(0, 1, 5149), 0);
  EXPECT_EQ(fewerOrMoreBlocks(1, 0, 20000), 1);
  EXPECT_EQ(fewerOrMoreBlocks(3, 0, 20000), 2);
}

TEST(TableRowLayout, PlacesTheGridsForThirtyRows) {
  const RowLayout l = layOutRows(30);
  EXPECT_EQ(l.grid1Height, 8150);
  EXPECT_EQ(l.recordScrollTop, 6150);
  EXPECT_EQ(l.grid2Top, 8950);
}

// The data grid keeps the layout's height while its heading and rows fit in it (the rows of
// 240 leave 25 a row spare); a heading of three lines over ten rows makes it as tall as they
// need.
TEST(TableRowLayout, TheDataGridHoldsAHeadingOfSeveralLinesAndEveryRow) {
  struct Case {
    int heading, row, rows, height;
  } cases[] = {
      {265, 240, 10, 2850},
      {600, 240, 10, 600 + 2400 + kGridFrame},
      {600, 240, 20, 5500},
      {600, 240, 30, 8150},
      {600, 265, 30, 600 + 7950 + kGridFrame},  // rows the user's reset made as high as the heading's line
      {600, 240, 0, 600 + kGridFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heading) + " " + std::to_string(c.row) + " " + std::to_string(c.rows));
    EXPECT_EQ(dataGridHeight(layOutRows(c.rows).grid1Height, c.heading, c.row, c.rows), c.height);
  }
}

TEST(TableJumps, LastRecordsAndLastParameters) {
  // The last record on the eleventh row (positions are first shown records less one), on the
  // last row of a ten-row window.
  struct Case {
    std::int32_t records;
    int rows, max, position;
  };
  for (const Case& c : {Case{10, 30, 1000, 0}, Case{500, 30, 1000, 489}, Case{500, 10, 1000, 490},
                        Case{100000, 30, 100470, 99989}, Case{500, 30, 300, 300}}) {
    EXPECT_EQ(lastRecordsPosition(c.records, c.rows, c.max), c.position) << c.records << " " << c.rows;
  }
  EXPECT_EQ(lastParamsPosition(30, 10, 50), 20);
  EXPECT_EQ(lastParamsPosition(5, 10, 50), 0);
}

TEST(TablePaging, MovesByTheShownRowsWithinTheRange) {
  EXPECT_EQ(pageUpPosition(7, 10), 0);
  EXPECT_EQ(pageUpPosition(25, 10), 15);
  EXPECT_EQ(pageDownPosition(75, 90, 10), 85);
  EXPECT_EQ(pageDownPosition(80, 90, 10), 90);
}

TEST(TableNameGrid, NarrowsNoFurtherThanTheNameColumn) {
  EXPECT_EQ(nameGridExtraAfter(0, 1, 1431), 100);
  EXPECT_EQ(nameGridExtraAfter(-2400, 0, 1431), -2500);  // 1600 > 1481
  EXPECT_EQ(nameGridExtraAfter(-2500, 0, 1431), -2600);  // 1500 > 1481
  EXPECT_EQ(nameGridExtraAfter(-2600, 0, 1431), -2600);  // 1400: stops
}

}  // namespace
