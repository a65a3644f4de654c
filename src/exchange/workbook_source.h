#pragma once
// A block of a workbook's active sheet as the source table of an import: rows and columns
// as the range boxes give them, every cell as text the import's rules read back (numbers with
// the locale's decimal separator, dates as dd.mm.yyyy whatever the locale, booleans 1 or
// 0, errors empty). An .xlsx file is read directly; an .xls file is converted first by the
// office suite when it is installed. Nothing stays open.

#include <optional>
#include <string>

#include "office/xlsx_cells.h"
#include "exchange/source_table.h"
#include "model/locale_formats.h"

namespace model {
class Session;
}

namespace exchange {

class TableImport;

inline constexpr const char* kRangeText = "Укажите диапазон строк и столбцов";
inline constexpr const char* kXlsNeedsOfficeText =
    "Для чтения файлов *.xls нужен LibreOffice - сохраните таблицу как *.xlsx";
// The file dialog opens on every workbook the import reads, .xlsx and .xls together.
inline constexpr const char* kWorkbookFilter =
    "Файлы  Excel|*.xlsx;*.xls|Файлы  Excel 2007 (*.xlsx)|*.xlsx|Файлы  Excel 2003 (*.xls)|*.xls";
inline constexpr int kWorkbookFilterIndex = 1;
std::string unreadableFileText(const std::string& path);
// A workbook refused for the bytes it inflates to, the bounds named.
std::string tooLargeFileText(const std::string& path);

struct WorkbookRange {
  int firstRow = 1, lastRow = 1, firstColumn = 1, lastColumn = 1;
};
// The range boxes: whole numbers, 1 <= first <= last; nullopt otherwise.
std::optional<WorkbookRange> parseWorkbookRange(const std::string& firstRow, const std::string& lastRow,
                                                const std::string& firstColumn, const std::string& lastColumn);

// The days a workbook's date cell may hold: 1 January 100 to 31 December 9999.
inline constexpr double kFirstWorkbookDay = -657434;
inline constexpr double kLastWorkbookDay = 2958465;

// A cell as the import reads it. A date is dd.mm.yyyy; a date outside the days above is its
// number.
std::string workbookCellText(const office::SheetCell& cell, const model::LocaleFormats& formats);

enum class WorkbookRead { Done, Unreadable, TooLarge, NeedsOffice };
WorkbookRead readWorkbookBlock(model::Session& s, const std::string& path, const WorkbookRange& range,
                               SourceTable& out);

// The workbook panel's "далее": the boxes checked, the block read and laid out as step 1 of
// the import. A box that is no number, a file that cannot be read: told, nothing changes.
bool importWorkbookBlock(model::Session& s, TableImport& import, const std::string& path, const std::string& firstRow,
                         const std::string& lastRow, const std::string& firstColumn, const std::string& lastColumn);

}  // namespace exchange
