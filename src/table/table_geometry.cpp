/*
 * Turns a window size, the base's capacities and the current scroll or count values into twip
 * positions, widths, counts and scroll positions. The functions keep no state and touch no
 * control, so callers pass in current values and apply the results. The column-count functions all
 * end in one clamp, and the row-block functions share one fit test.
 */
#include "table/table_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace table {

namespace {
// Rounds to nearest, with halves going to the even number in the default rounding mode: 2.5 gives
// 2.
int twips(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

ColumnLayout layOutColumns(double columnArea, int n) {
  ColumnLayout l;
  n = std::max(n, 1);
  l.pitch = columnArea / n;
  l.columnWidth = twips(std::fabs(l.pitch - 2));
  l.labelWidth = std::abs(l.columnWidth - 5);
  l.labelLeft.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i)
    l.labelLeft[static_cast<std::size_t>(i)] = twips((i - 1) * l.pitch + 2150 + 11 * i - 0.5 * n);
  // Uses the unrounded pitch, so the rounding of one column is not multiplied by n. An area of
  // 10000 with 10 columns gives pitch 1000, data 9980 and grid1Width 11800.
  const double data = n * (l.pitch - 2);
  l.grid1Width = twips(data + 1820);
  l.labelStripWidth = twips(std::fabs(data + 400));
  l.grid2Width = std::abs(l.grid1Width - 800);
  return l;
}

// The lower bound of 1 also keeps the range valid for clampColumnCount when the capacity is 0.
int columnCountMax(int paramCapacity) { return std::clamp(paramCapacity, 1, kMaxShownColumns); }

int clampColumnCount(int n, int paramCapacity) { return std::clamp(n, 1, columnCountMax(paramCapacity)); }

int openingColumnCount(int setting, int paramCapacity) {
  return clampColumnCount(setting < 1 ? 10 : setting, paramCapacity);
}

int firstParamMax(int paramCapacity, int shownColumns) { return std::max(0, paramCapacity - shownColumns); }

int recordScrollMax(std::int32_t recordCapacity, int shownRows) {
  return static_cast<int>(std::max<std::int64_t>(0, static_cast<std::int64_t>(recordCapacity) - shownRows));
}

int rowBlocksForHeight(int windowHeight) { return std::max(0, (windowHeight - 2700) / 2650); }

bool nextBlockFits(int blocks, int windowHeight) { return (blocks + 1) * 2650 + 2500 <= windowHeight; }

int nextRowCountBlocks(int blocks, int windowHeight) {
  // Starting again from 0 makes the next line return 1: 2 blocks at height 8000 would need 10450.
  if (!nextBlockFits(blocks, windowHeight)) blocks = 0;
  return blocks >= 10 ? 1 : blocks + 1;
}

int fewerOrMoreBlocks(int blocks, int index, int windowHeight) {
  if (index == 1) return nextBlockFits(blocks, windowHeight) ? blocks + 1 : blocks;
  return blocks > 1 ? blocks - 1 : blocks;
}

RowLayout layOutRows(int shownRows) {
  RowLayout l;
  l.recordScrollTop = (shownRows / 10 - 1) * 2700 + 750;
  l.grid1Height = 265 * shownRows + 200;
  l.grid2Top = l.grid1Height + 800;
  return l;
}

int dataGridHeight(int layoutHeight, int headingHeight, int rowHeight, int shownRows) {
  // With 10 rows of 240, a heading of 265 needs 2695, so a layout height of 2850 stands; a heading
  // of 530 needs 2960 and wins.
  return std::max(layoutHeight, headingHeight + std::max(shownRows, 0) * rowHeight + kGridFrame);
}

int lastRecordsPosition(std::int32_t recordCount, int shownRows, int max) {
  if (recordCount <= 10) return 0;
  // 100 records with 20 rows shown give 89, so record 90 comes first.
  const std::int64_t v = static_cast<std::int64_t>(recordCount) - std::clamp(shownRows, 1, 11);
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::max(max, 0)));
}

int lastParamsPosition(int paramCount, int shownColumns, int max) {
  return std::clamp(paramCount - shownColumns, 0, std::max(max, 0));
}

int allColumnsCount(int paramCount, int paramCapacity) {
  return clampColumnCount(std::min(paramCount, kMaxShownColumns), paramCapacity);
}

int quickColumnCount(int caption, int paramCapacity) {
  return clampColumnCount(std::min(caption, paramCapacity), paramCapacity);
}

int pageUpPosition(int value, int shownRows) { return value <= shownRows ? 0 : value - shownRows; }

int pageDownPosition(int value, int max, int shownRows) { return value < max - shownRows ? value + shownRows : max; }

int nameGridExtraAfter(int extra, int index, int nameColumnWidth) {
  if (index == 1) return extra + 100;
  // The test precedes the step, so the final width can fall below the limit: with a name column of
  // 1431, 1500 still narrows to 1400.
  if (kNameGridBaseWidth + extra > nameColumnWidth + 50) return extra - 100;
  return extra;
}

}  // namespace table
