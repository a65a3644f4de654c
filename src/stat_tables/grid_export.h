#pragma once
// The statistics grids leave the program as a spreadsheet file or as clipboard text. The
// export lays the grid on one sheet from row 7, column 2, frames its body, aligns it, sizes
// its columns and formats it by the current tab; a body cell that reads as a number becomes
// a number, every other cell stays a text exactly as composed. The file goes into the
// program's EXCEL folder and opens with the desktop's program for spreadsheets.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/grid.h"
#include "services/sheet_writer.h"

namespace model {
class Session;
}
namespace services {
class TextClipboard;
}

namespace stat_tables {

// What a "в EXCEL" button sets before the export (the names of the shared settings).
struct ExportSettings {
  int ExportWideColumn = 0;
  int ExportWideColumnWidth = 0;
  int ExportFrameColumnExtra = 0;
  int ExportFrameRowExtra = 0;
  int ExportColumnWidth = 0;
};
// The buttons of the basic statistics and of the correlation matrix.
inline constexpr ExportSettings kBasicStatExport{2, 23, 2, 2, 7};
inline constexpr ExportSettings kGroupTableExport{3, 20, 2, 2, 5};
inline constexpr ExportSettings kTwoSelectionExport{2, 25, 2, 2, 7};
inline constexpr ExportSettings kCorrelationExport{2, 23, 2, 2, 10};
// Stores a button's settings in the shared state, where the export reads them.
void setExportSettings(model::Session& s, const ExportSettings& e);

// A body cell's number: optional blanks, an optional sign, digits with at most one
// separator (the locale's or a point), optional blanks; nothing else.
std::optional<double> numericCellValue(std::string_view text, char decimalSeparator);

// One cell of the sheet.
struct SheetCell {
  int row = 0, col = 0;
  bool isNumber = false;
  std::string text;
  double number = 0;
  services::SheetCellFormat format;
};
struct SheetPlan {
  std::vector<std::pair<int, double>> columnWidths;  // in the order they are set; the last wins
  std::vector<SheetCell> cells;                      // row by row
  const SheetCell* find(int row, int col) const;
  double widthOf(int col) const;  // 0 when never set
};
// The sheet of a grid under the shared export settings and the current tab.
SheetPlan planGridExport(const model::Session& s, const services::Grid& grid);
void writeSheetPlan(const SheetPlan& plan, services::SheetWriter& writer);

// Where an export is written: EXCEL/<grid>_<dd-mm-yyyy>_<HH-MM-SS>.xlsx in the program
// folder, with _2, _3, ... before the extension while that name is taken.
std::string exportFilePath(const model::Session& s, std::string_view gridName);

enum class ExportOutcome { Opened, NotOpened, WriteFailed };
using SheetOpener = std::function<std::unique_ptr<services::SheetWriter>(const std::string& path)>;
using FileShower = std::function<bool(const std::string& path)>;
// ExportStatTableToExcel: plans the grid, writes the file and has it shown; the user is told
// when the file cannot be written ("ОШИБКА ЗАПИСИ ФАЙЛА <path>") or nothing opens it.
ExportOutcome ExportStatTableToExcel(model::Session& s, const services::Grid& grid, std::string_view gridName,
                                     const SheetOpener& open, const FileShower& show);

// COPPY: the whole grid on the clipboard as a table other programs read (services::
// copiedTableText), its numbers with the decimal separator given; the current cell then goes
// to (1, 1) when the grid has it, and otherwise stays where it was.
void COPPY(services::Grid& grid, services::TextClipboard& clipboard, char decimalSeparator);

}  // namespace stat_tables
