#pragma once
// The current selection leaving the program: as tab-separated text for the clipboard (the
// parameters 0..255 at most, one line per selected record) and as a spreadsheet file (every
// parameter, the values typed by their parameter's kind, texts always as texts). The file
// goes into the program's EXCEL folder and opens with the desktop's program.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/sheet_writer.h"

namespace model {
class Session;
}

namespace selection {

inline constexpr int kClipboardLastParam = 255;
inline constexpr int kSheetMaxRows = 1048576, kSheetMaxCols = 16384;
// The date, the header row and the first record row of the sheet.
inline constexpr int kSheetDateRow = 1, kSheetDateCol = 9, kSheetHeaderRow = 5;

// The header line of parameter names 0..L (L = ParamCount, at most 255) and one line per
// record of SelectionList; TAB between the cells, LF after every line; a TAB, CR or LF inside
// a cell becomes a blank.
std::string SelectionClipboardText(const model::Session& s);
// What the copy says when parameters were left out ("Скопированы параметры 0–255 из N"),
// empty when every parameter was copied.
std::string clipboardShortfallText(const model::Session& s);

// Fills the sheet: today's date, the names in row 5, then the records of SelectionList.
void SelectionSheet(const model::Session& s, services::SheetWriter& sheet);

using services::FileShower;
using services::SheetOpener;
// The first three as services::SheetFileOutcome.
enum class SheetOutcome { Opened, NotOpened, WriteFailed, TooLarge };
// The spreadsheet command: a selection that the sheet cannot hold is refused before anything
// is written; a file that cannot be written is told and left out; a written file is shown.
SheetOutcome ExportSelectionSheet(model::Session& s, const SheetOpener& open, const FileShower& show);

}  // namespace selection
