#pragma once
// The arithmetic of the table editor's windows over the base, in twips: the column layout
// for a number of shown columns, the row layout for a number of shown rows, the blocks of
// ten rows a window height allows, the mapping of the row scroll bar to records, and the
// positions the jump and paging commands move to.

#include <array>
#include <cstdint>
#include <vector>

namespace table {

inline constexpr int kMaxShownColumns = 200;
// The strip of icons and buttons along the bottom of the window.
inline constexpr int kBottomStrip = 1500;
// The data grid's name column and left edge as the normal layout sets them.
inline constexpr int kNameColumnWidth = 1431;
inline constexpr int kGridLeft = 682;
inline constexpr int kGridTop = 800;
// The record-name column's heading, and the height of the grids' heading row as the layout
// gives it (the window makes it taller where that heading takes more lines).
inline constexpr const char* kRecordNamesHeading = " наименование строк данных (опытов)";
inline constexpr int kHeadingRowHeight = 265;
// A grid row's height until the user sizes it, and the grid's frame, a pixel each side.
inline constexpr int kGridRowHeight = 240;
inline constexpr int kGridFrame = 30;
// The state grid's column of state numbers.
inline constexpr int StateNumberColumnWidth = 351;
// The quick column counts of the labels 1..10.
inline constexpr std::array<int, 10> kQuickColumnCounts{1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
// The column labels' top and height.
inline constexpr int kColumnLabelTop = 380;
inline constexpr int kColumnLabelHeight = 425;

// The columns for n shown columns over a column area: the pitch, the width of every data
// column, the label positions (index 1..n), and the widths of the grids and the label strip.
struct ColumnLayout {
  double pitch = 0;
  int columnWidth = 0;
  int labelWidth = 0;
  std::vector<int> labelLeft;  // element 0 unused
  int grid1Width = 0;
  int labelStripWidth = 0;
  int grid2Width = 0;
};
ColumnLayout layOutColumns(double columnArea, int n);

// The range of the column-count scroll bar: 1 to the smaller of ParamCapacity and 200.
int columnCountMax(int paramCapacity);
int clampColumnCount(int n, int paramCapacity);
// The count a newly opened window shows: the stored setting, 10 when below 1, in range.
int openingColumnCount(int setting, int paramCapacity);
// The largest first parameter: ParamCapacity less the shown columns, never below 0.
int firstParamMax(int paramCapacity, int shownColumns);

// The row scroll bar's maximum: RecordCapacity less the shown rows, never below 0. A scroll
// position is the offset of the first shown record, one record a step however large the base
// (the first shown record is the position + 1).
int recordScrollMax(std::int32_t recordCapacity, int shownRows);

// Blocks of ten rows for a window height (never below 0).
int rowBlocksForHeight(int windowHeight);
// Whether one more block fits a window of this height.
bool nextBlockFits(int blocks, int windowHeight);
// The blocks after a click on the row-count icon: the next count, back to 1 after 10 or
// when the next one does not fit.
int nextRowCountBlocks(int blocks, int windowHeight);
// The blocks after the fewer (0) or more (1) button.
int fewerOrMoreBlocks(int blocks, int index, int windowHeight);

// The vertical places of the row layout for R shown rows.
struct RowLayout {
  int recordScrollTop = 0;
  int grid1Height = 0;
  int grid2Top = 0;  // below the data grid's top edge
};
RowLayout layOutRows(int shownRows);
// The data grid's height for R shown rows: the layout's height, or where its heading row and
// its rows need more (a heading of several lines), as much as they need inside the frame.
int dataGridHeight(int layoutHeight, int headingHeight, int rowHeight, int shownRows);

// The row scroll position of "last records": 0 up to 10 records, else the last record on the
// eleventh row (on the last row of a window of fewer rows), kept within 0..max.
int lastRecordsPosition(std::int32_t recordCount, int shownRows, int max);
// The column scroll position of "last parameters", kept within 0..max.
int lastParamsPosition(int paramCount, int shownColumns, int max);
// The column count of "all columns": the smaller of ParamCount and 200, in range.
int allColumnsCount(int paramCount, int paramCapacity);
// The column count of a quick-count label's caption, at most ParamCapacity, in range.
int quickColumnCount(int caption, int paramCapacity);

// The row scroll positions of PageUp and PageDown.
int pageUpPosition(int value, int shownRows);
int pageDownPosition(int value, int max, int shownRows);

// NameGridExtraWidth after the narrower (0) or wider (1) arrow: narrowing stops once the
// record-name grid is no wider than the data grid's name column and 50.
int nameGridExtraAfter(int extra, int index, int nameColumnWidth);
inline constexpr int kNameGridBaseWidth = 4000;

}  // namespace table
