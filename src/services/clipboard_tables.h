#pragma once
// Tables that travel through the clipboard as text: a grid's cells with TAB between cells
// and each row ended by a line feed, a column of lines from a word processor or spreadsheet, the
// measure of a table about to be appended from the clipboard, and the cells of a table a
// spreadsheet copied.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/dialogs.h"
#include "services/grid.h"

namespace services {

// The text clipboard as the shared procedures use it; the windows' clipboard implements it.
class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  virtual void clear() = 0;
  virtual void setText(const std::string& text) = 0;
  virtual std::string text() const = 0;
};

// Column and row counts of a clipboard table: one more than its cells and lines, so that
// they size a grid with one fixed row and one fixed column. An empty text gives 1 x 1.
struct ClipTableSize {
  int ClipTableColumns = 1;
  int ClipTableRows = 1;
};
ClipTableSize MeasureClipboardTable(std::string_view text);

// The cells of a table a spreadsheet copied: TAB ends a cell, CR LF, CR or LF ends a row, and
// a last row without its line end counts. A cell the spreadsheet quoted because it holds a
// TAB, a line end or a quote ("a<TAB>b", doubled quotes inside) is read whole, its doubled
// quotes as one; any other quote is data. onCell gets each cell's text (valid during the
// call) and whether it ends its row.
void splitClipboardTable(std::string_view text, const std::function<void(std::string_view cell, bool rowEnd)>& onCell);

// Whether a clipboard text can be a table a spreadsheet copied: no control character but TAB,
// CR and LF, and at least two cells in its first row.
bool looksLikeClipboardTable(std::string_view text);

// The table a clipboard text holds, row by row; its column count is its first row's cells.
struct ClipboardTableText {
  std::vector<std::vector<std::string>> lines;
  int columns = 0;
};
ClipboardTableText readClipboardTable(std::string_view text);

// The lines of a text, each ended by CR LF, CR or LF; with lastUnended, a last line without
// its line end as well, when it is not empty.
std::vector<std::string> textLines(std::string_view text, bool lastUnended = false);

// The complete lines of a text (ended by CR LF, CR or LF), each trimmed of blanks. A last
// line without a line end is not taken, as the paste of a menu of states has always done.
std::vector<std::string> clipboardColumnLines(std::string_view text);

// Asks for confirmation, then stores the clipboard's lines as entries 1..n through store.
// More lines than maxLines: a message and nothing stored. Returns whether it stored.
bool ReadClipboardColumn(model::Dialogs& dialogs, const TextClipboard& clipboard, int maxLines,
                         const std::function<void(int entry, const std::string& text)>& store);

// The grid's Clip: the selected block from (Row, Col) to (RowSel, ColSel) in any order.
std::string gridClipText(const Grid& grid);
// Fills the selected block from a Clip text (TAB between cells, CR, LF or CR LF between
// rows); cells outside the grid are dropped, cells the text does not reach stay.
void setGridClip(Grid& grid, std::string_view text);
// Selects the whole grid (current cell 0, 0, selection to the last cell).
void selectWholeGrid(Grid& grid);

// The text a number carries with one decimal separator: every number of the text written
// with the other one of "." and "," takes `separator`. A run of digits with two or more
// separators (a date, a version) and a separator with no digit after it stay as they are.
std::string withDecimalSeparator(std::string_view text, char separator);
// Every cell of the grid as a table other programs read: TAB between cells, each row ended by
// a line feed, and a TAB or line end inside a cell a blank. With a decimal separator, every
// number of the table carries that one.
std::string copiedTableText(const Grid& grid, std::optional<char> decimalSeparator = std::nullopt);

// Puts all cells of the grid on the clipboard as copiedTableText; the current cell ends at
// (1, 1). On any failure the clipboard is emptied and "Ошибка копии таблицы" is shown.
void CopyGridToClipboard(Grid& grid, TextClipboard& clipboard, model::Dialogs& dialogs);
// The same for a table of results, its numbers with the one decimal separator its window
// shows for its main figures, so that a spreadsheet of that locale reads each as shown.
void CopyResultTableToClipboard(Grid& grid, TextClipboard& clipboard, model::Dialogs& dialogs, char decimalSeparator);
// Gives target the size and texts of source through the clipboard, which ends empty.
void CopyGridToGrid(Grid& source, Grid& target, TextClipboard& clipboard);

}  // namespace services
