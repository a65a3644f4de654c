/*
 * Turns a block of a workbook's cells into the text table an import starts from.
 * importWorkbookBlock drives it: the four range boxes are parsed, readWorkbookBlock fills a local
 * table cell by cell through a callback, and the import receives that table only after a read that
 * ended Done. Every other outcome shows one message and returns false before the import is
 * touched. An .xls is first converted into a temporary folder, so one reader serves both formats.
 */
#include "exchange/workbook_source.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "office/office_files.h"
#include "office/zip_package.h"
#include "exchange/table_import.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/number_text.h"
#include "model/session.h"

namespace exchange {

namespace fs = std::filesystem;

std::string unreadableFileText(const std::string& path) { return "Не могу прочитать файл " + path; }

// The shift by 20 bits gives whole mebibytes rounded down, so 1572864 bytes would be shown as 1.
std::string tooLargeFileText(const std::string& path) {
  // A number and its unit stay on one line (a no-break space between them).
  constexpr auto mib = [](std::uint64_t bytes) { return std::to_string(bytes >> 20) + "\xC2\xA0МБ"; };
  return unreadableFileText(path) + " - слишком большой объем данных: после распаковки больше " +
         mib(office::ZipPackage::kMaxPartBytes) + " в одной части книги или " +
         mib(office::ZipPackage::kMaxPackageBytes) + " во всей книге";
}

namespace {

// Digits only after trimming: "0012" gives 12, while a sign, a decimal point or an inner blank
// gives nullopt. The limit of seven characters keeps v at 9999999 or below, so the multiplication
// cannot overflow an int.
std::optional<int> wholeNumber(const std::string& box) {
  const std::string_view t = model::trimSpaces(box);
  if (t.empty() || t.size() > 7) return std::nullopt;
  int v = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

std::optional<WorkbookRange> parseWorkbookRange(const std::string& firstRow, const std::string& lastRow,
                                                const std::string& firstColumn, const std::string& lastColumn) {
  const auto r1 = wholeNumber(firstRow), r2 = wholeNumber(lastRow);
  const auto c1 = wholeNumber(firstColumn), c2 = wholeNumber(lastColumn);
  // The four optionals are tested before they are dereferenced. Equal ends are valid and mean a
  // single row or column; rows 5 to 3 are refused, not swapped.
  if (!r1 || !r2 || !c1 || !c2 || *r1 < 1 || *r1 > *r2 || *c1 < 1 || *c1 > *c2) return std::nullopt;
  return WorkbookRange{*r1, *r2, *c1, *c2};
}

std::string workbookCellText(const office::SheetCell& cell, const model::LocaleFormats& formats) {
  using office::SheetCellKind;
  switch (cell.kind) {
    case SheetCellKind::Number: return model::formatDisplayNumber(cell.number, formats.decimalSeparator);
    case SheetCellKind::Boolean: return cell.number != 0 ? "1" : "0";
    case SheetCellKind::Text: return std::string(cell.text);
    // The range test is negated as a whole so that a NaN, which fails every comparison, also takes
    // the number branch. The upper end is open at the last day plus 1, so a time on that day still
    // counts: 2958465.75 is 31.12.9999.
    case SheetCellKind::Date: {
      // A day outside the years 100 to 9999 (or no number at all) is no date the import can
      // read back: its value goes on as a number.
      if (!(cell.number >= kFirstWorkbookDay && cell.number < kLastWorkbookDay + 1.0))
        return model::formatDisplayNumber(cell.number, formats.decimalSeparator);
      int y = 0, m = 0, d = 0;
      // The range test above makes the cast to 32 bits fit. floor drops the time of day towards
      // the earlier day for negative numbers too: -1.25 becomes -2, where a bare cast would give
      // -1.
      model::dateOfDay(static_cast<std::int32_t>(std::floor(cell.number)), y, m, d);
      // Always the program's own day.month.year, whatever the locale writes: the import reads
      // the column as dates under any locale, never with day and month swapped.
      char buf[32];
      std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
      return buf;
    }
    case SheetCellKind::Empty:
    case SheetCellKind::Error: return {};
  }
  return {};
}

// out is assigned only on Done; every earlier return leaves the caller's table as it was.
WorkbookRead readWorkbookBlock(model::Session& s, const std::string& path, const WorkbookRange& range,
                               SourceTable& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return WorkbookRead::Unreadable;
  std::string xlsx = path;
  // Declared outside the .xls branch because the converted book in this folder is read further
  // down.
  office::TemporaryFolder temp;
  // The extension is compared in lower case, so BOOK.XLS is converted too. Any other extension
  // goes to the reader unconverted.
  if (model::lowerText(fs::path(path).extension().string()) == ".xls") {
    office::OfficeFiles files(s.processes(), s.opener(), s.paths().programFolder() + "/OFFICE_PROFILE");
    if (!files.officeProgram()) return WorkbookRead::NeedsOffice;
    if (!temp.ok()) return WorkbookRead::Unreadable;
    xlsx = (fs::path(temp.path()) / "book.xlsx").string();
    if (files.convertInto(path, xlsx) != office::OfficeStatus::Done) return WorkbookRead::Unreadable;
  }
  SourceTable table;
  std::string text;
  bool tooLarge = false;
  const auto extent = office::readSheetBlock(
      xlsx, range.firstRow, range.lastRow, range.firstColumn, range.lastColumn,
      [&](const office::SheetCell& cell, bool rowEnd) {
        text = workbookCellText(cell, s.formats);
        table.addCell(text, rowEnd);
      },
      &tooLarge);
  // No extent means the read failed, and only the flag tells an oversized book from an unreadable
  // one.
  if (!extent) return tooLarge ? WorkbookRead::TooLarge : WorkbookRead::Unreadable;
  out = std::move(table);
  return WorkbookRead::Done;
}

bool importWorkbookBlock(model::Session& s, TableImport& import, const std::string& path, const std::string& firstRow,
                         const std::string& lastRow, const std::string& firstColumn, const std::string& lastColumn) {
  const auto range = parseWorkbookRange(firstRow, lastRow, firstColumn, lastColumn);
  if (!range) {
    s.dialogs().message(kRangeText);
    return false;
  }
  SourceTable table;
  switch (readWorkbookBlock(s, path, *range, table)) {
    case WorkbookRead::NeedsOffice: s.dialogs().message(kXlsNeedsOfficeText); return false;
    case WorkbookRead::Unreadable: s.dialogs().message(unreadableFileText(path)); return false;
    case WorkbookRead::TooLarge: s.dialogs().message(tooLargeFileText(path)); return false;
    case WorkbookRead::Done: break;
  }
  return import.takeWorkbookTable(std::move(table));
}

}  // namespace exchange
