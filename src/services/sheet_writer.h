#pragma once
// A new workbook of one sheet, written cell by cell with each cell's format and then
// closed: the spreadsheet exports write through it. The .xlsx writer is the program's own;
// tests record the calls instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class Session;
}

namespace services {

enum class SheetHAlign { General, Left, Centre, Right };
enum class SheetVAlign { Bottom, Centre, Top };

struct SheetCellFormat {
  bool border = false;  // a thin continuous line on every edge of the cell
  SheetHAlign hAlign = SheetHAlign::General;
  SheetVAlign vAlign = SheetVAlign::Bottom;
  double fontSize = 0;  // 0: the workbook's own size
  // A number format such as "0.00"; empty: the general format.
  std::string numberFormat;
  bool operator==(const SheetCellFormat&) const = default;
};

// The number format of a date cell: a spreadsheet shows the day with its whole year and reads
// the cell as a date, whatever its locale.
inline constexpr std::string_view kSheetDateFormat = "dd.mm.yyyy";
// A format as the one given with the date number format: a day number written with it is a
// date cell (the day numbers count from 30.12.1899, as the spreadsheets' serials do).
inline SheetCellFormat dateCellFormat(SheetCellFormat format = {}) {
  format.numberFormat = kSheetDateFormat;
  return format;
}

// Rows and columns count from 1, as the sheet shows them.
class SheetWriter {
 public:
  virtual ~SheetWriter() = default;
  // Width in characters.
  virtual void setColumnWidth(int col, double width) = 0;
  // A text, always as a text (never read as a number or a formula).
  virtual void writeText(int row, int col, const std::string& text, const SheetCellFormat& format) = 0;
  virtual void writeNumber(int row, int col, double value, const SheetCellFormat& format) = 0;
  // A cell with a format and no value.
  virtual void writeBlank(int row, int col, const SheetCellFormat& format) = 0;
  // The cells from (row1, col1) to (row2, col2) made one, holding the text.
  virtual void mergeCells(int row1, int col1, int row2, int col2, const std::string& text,
                          const SheetCellFormat& format) = 0;
  // Writes the file; false when it could not be written.
  virtual bool close() = 0;
};

// Where a spreadsheet export is written: EXCEL/<stem>_<dd-mm-yyyy>_<HH-MM-SS>.xlsx in the
// program folder, with _2, _3, ... before the extension while that name is taken (ext another
// extension for the documents written beside them).
std::string sheetExportPath(const model::Session& s, std::string_view stem, std::string_view ext = ".xlsx");

using SheetOpener = std::function<std::unique_ptr<SheetWriter>(const std::string& path)>;
using FileShower = std::function<bool(const std::string& path)>;
enum class SheetFileOutcome { Opened, NotOpened, WriteFailed };
// Makes the file's folder, fills a sheet opened at path and has the written file shown. A
// file that cannot be written is removed and told ("ОШИБКА ЗАПИСИ ФАЙЛА <path>"), a file
// that nothing opens is told too.
SheetFileOutcome writeSheetFile(model::Session& s, const std::string& path,
                                const std::function<void(SheetWriter&)>& fill, const SheetOpener& open,
                                const FileShower& show);

// A writer of a new .xlsx file at path; nullptr when the file cannot be started. Rows are
// written in order (the cells of one row in any order): a cell above the last row written
// makes close() fail.
std::unique_ptr<SheetWriter> openXlsxSheet(const std::string& path);

// A new one-sheet workbook of texts at places, some cells right- or top-aligned and one range
// merged (the example template of a card's spreadsheet document).
struct NewSheetCell {
  int row = 0;
  int column = 0;
  std::string text;
};
struct NewSheet {
  std::vector<NewSheetCell> cells;
  // Inclusive ranges (first row, first column, last row, last column).
  struct Range {
    int row1, col1, row2, col2;
  };
  std::vector<Range> rightAligned;
  std::vector<Range> topAligned;
  std::optional<Range> merged;
};
// Writes the workbook at path through a file beside it, so that a failed write leaves no
// part of a file there; false when it could not be written.
bool writeNewWorkbook(const std::string& path, const NewSheet& sheet);

}  // namespace services
