/*
 * Writes the selected records out in two forms. SelectionClipboardText builds one string from the
 * stored values, so a quality state appears there as its number. ExportSelectionSheet checks the
 * size first and then lets services::writeSheetFile call back into SelectionSheet, which
 * translates each value by its parameter's type, so a state appears by name. Both walk
 * SelectionList, whose element 0 is the number of records and whose further elements are record
 * numbers in ValueTable.
 */
#include "selection/selection_exports.h"

#include <algorithm>
#include <vector>

#include "model/number_text.h"
#include "model/session.h"
#include "services/value_format.h"

namespace selection {
namespace {

// The last index, included in the loops: 300 parameters give 255, which makes 256 columns with
// parameter 0.
int lastCopiedParam(const model::Base& b) { return std::min<int>(b.ParamCount, kClipboardLastParam); }

void appendCell(std::string& out, const model::Cell& c, char sep) {
  if (c.isEmpty()) return;
  if (!c.isText()) {
    model::appendDisplayNumber(out, c.asNumber(), sep);
    return;
  }
  const std::string_view text = c.textView();
  const std::size_t start = out.size();
  out += text;
  // Most of the cost is spared for texts without such characters. The replacement begins at start,
  // because the tabs and line ends already in out are the table's own separators.
  if (text.find_first_of("\t\r\n") == std::string_view::npos) return;
  std::replace_if(
      out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
      [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
}

}  // namespace

std::string SelectionClipboardText(const model::Session& s) {
  const model::Base& b = s.base;
  const int L = lastCopiedParam(b);
  const char sep = s.formats.decimalSeparator;
  std::string out;
  for (int p = 0; p <= L; ++p) {
    // The tab precedes each cell but the first, and is written for empty cells too, so the columns
    // stay aligned.
    if (p > 0) out += '\t';
    appendCell(out, b.ParamNames(p), sep);
  }
  out += '\n';
  const int n = b.SelectionList(0);
  // Column by column the cells are read where they stand; a whole base is tens of megabytes.
  std::vector<const model::CellColumn*> columns;
  for (int p = 0; p <= L; ++p) columns.push_back(&b.ValueTable.column(p));
  // Eight bytes a cell is only an estimate to save reallocations: 1000 records of 256 cells
  // reserve about 2 MB. A longer text still grows the string.
  out.reserve(out.size() + static_cast<std::size_t>(std::max(n, 0)) * static_cast<std::size_t>(L + 1) * 8);
  for (int i = 1; i <= n; ++i) {
    const auto r = static_cast<std::size_t>(b.SelectionList(i));
    for (int p = 0; p <= L; ++p) {
      if (p > 0) out += '\t';
      const model::CellColumn& column = *columns[static_cast<std::size_t>(p)];
      // A column may be shorter than the record number; the cell then stays empty behind its tab.
      // A negative record number becomes a huge size_t and fails the same test.
      if (r < column.size()) appendCell(out, column[r], sep);
    }
    out += '\n';
  }
  return out;
}

std::string clipboardShortfallText(const model::Session& s) {
  if (s.base.ParamCount <= kClipboardLastParam) return {};
  return "Скопированы параметры 0–" + std::to_string(kClipboardLastParam) + " из " + std::to_string(s.base.ParamCount);
}

void SelectionSheet(const model::Session& s, services::SheetWriter& sheet) {
  const model::Base& b = s.base;
  const services::SheetCellFormat plain;
  const model::LocalDateTime now = s.now();
  const services::SheetCellFormat date = services::dateCellFormat();
  sheet.writeNumber(kSheetDateRow, kSheetDateCol, model::dayNumber(now.year, now.month, now.day), date);
  for (int p = 0; p <= b.ParamCount; ++p)
    sheet.writeText(kSheetHeaderRow, p + 1, model::cellText(b.ParamNames(p)), plain);
  const int n = b.SelectionList(0);
  for (int i = 1; i <= n; ++i) {
    const int r = b.SelectionList(i);
    // Record 1 lands in row 6, just below the names.
    const int row = kSheetHeaderRow + i;
    for (int p = 0; p <= b.ParamCount; ++p) {
      const model::Cell& v = b.ValueTable(p, r);
      if (v.isEmpty()) continue;
      const int col = p + 1;
      // A value that does not suit its parameter's type is left out, and its sheet cell stays
      // blank.
      switch (b.ParamTypes(p)) {
        case model::ParamType::Quality:
          // The range is tested before the cast to int, and the comparison after it rejects
          // fractions, so 2.5 is not written as state 2.
          if (v.isNumber() && v.asNumber() > 0 && v.asNumber() <= b.MenuRowCount) {
            const int k = static_cast<int>(v.asNumber());
            if (k == v.asNumber() && b.StateNames.inBounds(p, k))
              sheet.writeText(row, col, model::cellText(b.StateNames(p, k)), plain);
          }
          break;
        case model::ParamType::Number:
          if (const std::optional<double> x = services::numericValue(v, s.formats))
            sheet.writeNumber(row, col, *x, plain);
          break;
        case model::ParamType::Text:
          sheet.writeText(row, col, model::cellText(v, s.formats.decimalSeparator), plain);
          break;
        case model::ParamType::Date:
          // Both limits are exclusive: a day number of 1000 or 100000 is left blank.
          if (v.isNumber() && v.asNumber() > 1000 && v.asNumber() < 100000)
            sheet.writeNumber(row, col, v.asNumber(), date);
          break;
        default: break;
      }
    }
  }
}

SheetOutcome ExportSelectionSheet(model::Session& s, const SheetOpener& open, const FileShower& show) {
  const model::Base& b = s.base;
  // The header row counts too, so 1048571 records just fit and one more is refused. The extra
  // column is parameter 0.
  const long rows = kSheetHeaderRow + static_cast<long>(std::max(0, b.SelectionList(0)));
  const long cols = static_cast<long>(b.ParamCount) + 1;
  if (rows > kSheetMaxRows || cols > kSheetMaxCols) {
    s.dialogs().message("Выборка не помещается на лист Excel: строк " + std::to_string(rows) + " из " +
                        std::to_string(kSheetMaxRows) + ", столбцов " + std::to_string(cols) + " из " +
                        std::to_string(kSheetMaxCols));
    return SheetOutcome::TooLarge;
  }
  // The cast below needs both enums to agree in order. The assertion ties down WriteFailed;
  // TooLarge is returned only above and has no partner there.
  static_assert(static_cast<int>(SheetOutcome::WriteFailed) ==
                static_cast<int>(services::SheetFileOutcome::WriteFailed));
  return static_cast<SheetOutcome>(services::writeSheetFile(
      s, services::sheetExportPath(s, "выборка"), [&](services::SheetWriter& w) { SelectionSheet(s, w); }, open, show));
}

}  // namespace selection
