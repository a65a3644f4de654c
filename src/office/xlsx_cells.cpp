/*
 * Reads a block of cells from the active sheet of an .xlsx file and hands them one by one to a
 * callback. openWorkbook gathers what cells refer to: the sheet's part, the shared strings and a
 * date flag for each cell style. readSheetBlock then goes over the sheet twice, first to find how
 * far the used cells reach, then to deliver a full rectangle in row order with gaps filled by
 * empty cells. Both passes number rows and cells through the same helpers, so elements without an
 * explicit reference get the same position each time.
 */
#include <charconv>
#include <cstring>
#include "office/xlsx_cells.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "office/xlsx_workbook.h"
#include "office/xml_part.h"
#include "office/zip_package.h"

namespace office {

namespace {

// A row's number: its r, else the one after the previous row; false outside the sheet.
bool rowNumber(const pugi::xml_node& row, int previous, int& r) {
  // A text that is not a number reads as 0 and is refused. The value is compared as long long,
  // before it is narrowed to int.
  const pugi::xml_attribute a = row.attribute("r");
  if (!a) {
    r = previous + 1;
    return r <= kLastSheetRow;
  }
  const long long v = a.as_llong(0);
  if (v < 1 || v > kLastSheetRow) return false;
  r = static_cast<int>(v);
  return true;
}

// A cell's column: from its r, else the one after the previous cell; false outside the sheet.
bool columnNumber(const pugi::xml_node& c, int row, int previous, int& column) {
  if (const char* ref = c.attribute("r").value(); *ref) {
    // The parser also wants a place for the row; only the column is handed back.
    int cr = row;
    return parseCellReference(ref, cr, column);
  }
  column = previous + 1;
  return column <= kLastSheetColumn;
}

// Relationship targets are either absolute within the package or relative to the xl folder:
// "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
std::string partPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

// The text of a string item: its <t>, or the <t> of every run.
std::string itemText(const pugi::xml_node& item) {
  std::string text;
  // Other children, such as phonetic hints, add nothing to the text.
  for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
    if (isNamed(child, "t")) {
      text += child.text().get();
    } else if (isNamed(child, "r")) {
      text += firstChildNamed(child, "t").text().get();
    }
  }
  return text;
}

// A number format's code shows a date when it has a day or a year outside quotes, brackets
// and escapes.
bool dateFormatCode(std::string_view code) {
  // "dd.mm.yyyy" is a date at its first letter. "[Red]0.00" is not, because its d stands in
  // brackets, and neither is "h:mm", which has no day or year. A backslash, underscore or asterisk
  // makes the loop skip the character after it.
  bool quoted = false;
  int bracket = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == '\\' || c == '_' || c == '*') ++i;
    else if (c == '[') ++bracket;
    else if (c == ']') bracket = std::max(0, bracket - 1);
    else if (bracket == 0 && (c == 'd' || c == 'D' || c == 'y' || c == 'Y')) return true;
  }
  return false;
}

// Built-in formats have no code in the file, so they are known by number alone. The time-only
// formats 18 to 21 are left out and stay plain numbers.
bool builtInDateFormat(int id) {
  return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// Cells refer to shared and dateStyle by position, so both lists must keep one entry for every
// element in the file, empty strings included.
struct Workbook {
  ZipPackage package;
  std::string sheetPart;
  bool date1904 = false;
  std::vector<std::string> shared;
  std::vector<bool> dateStyle;  // by cellXfs index
};

std::optional<Workbook> openWorkbook(const std::string& path, bool* tooLarge) {
  ZipPackage::Failure failure = ZipPackage::Failure::Unreadable;
  auto package = ZipPackage::read(path, &failure);
  // True only when the package was refused for its size; a failure further down leaves it false.
  if (tooLarge != nullptr) *tooLarge = !package && failure == ZipPackage::Failure::TooLarge;
  if (!package) return std::nullopt;
  Workbook wb;
  wb.package = std::move(*package);
  pugi::xml_document book, rels;
  const std::string* bookBytes = wb.package.part("xl/workbook.xml");
  const std::string* relBytes = wb.package.part("xl/_rels/workbook.xml.rels");
  if (bookBytes == nullptr || relBytes == nullptr || !loadXml(book, *bookBytes) || !loadXml(rels, *relBytes))
    return std::nullopt;
  const pugi::xml_node root = book.document_element();
  const std::string d1904 = firstChildNamed(root, "workbookPr").attribute("date1904").value();
  wb.date1904 = d1904 == "1" || d1904 == "true";
  const pugi::xml_node view = firstChildNamed(firstChildNamed(root, "bookViews"), "workbookView");
  int active = view ? view.attribute("activeTab").as_int(0) : 0;
  std::vector<pugi::xml_node> sheets;
  for (pugi::xml_node s = firstChildNamed(root, "sheets").first_child(); s; s = s.next_sibling())
    if (isNamed(s, "sheet")) sheets.push_back(s);
  if (sheets.empty()) return std::nullopt;
  // activeTab counts from 0; a value outside the list falls back to the first sheet.
  if (active < 0 || active >= static_cast<int>(sheets.size())) active = 0;
  const std::string id = attributeNamed(sheets[static_cast<std::size_t>(active)], "id").value();
  for (pugi::xml_node r = rels.document_element().first_child(); r; r = r.next_sibling())
    if (isNamed(r, "Relationship") && id == r.attribute("Id").value())
      wb.sheetPart = partPath(r.attribute("Target").value());
  // Guarantees that the sheet's part exists, which readSheetBlock relies on when it dereferences
  // the pointer.
  if (!wb.package.hasPart(wb.sheetPart)) return std::nullopt;

  if (const std::string* bytes = wb.package.part("xl/sharedStrings.xml")) {
    pugi::xml_document sst;
    if (!loadXml(sst, *bytes)) return std::nullopt;
    for (pugi::xml_node si = sst.document_element().first_child(); si; si = si.next_sibling())
      if (isNamed(si, "si")) wb.shared.push_back(itemText(si));
  }
  if (const std::string* bytes = wb.package.part("xl/styles.xml")) {
    pugi::xml_document styles;
    // Styles that cannot be parsed are tolerated: dateStyle stays empty and dates arrive as plain
    // numbers. Unreadable shared strings, by contrast, fail the whole read, since text would be
    // lost.
    if (loadXml(styles, *bytes)) {
      const pugi::xml_node sroot = styles.document_element();
      std::vector<std::pair<int, bool>> custom;
      for (pugi::xml_node f = firstChildNamed(sroot, "numFmts").first_child(); f; f = f.next_sibling())
        if (isNamed(f, "numFmt"))
          custom.emplace_back(f.attribute("numFmtId").as_int(-1), dateFormatCode(f.attribute("formatCode").value()));
      for (pugi::xml_node xf = firstChildNamed(sroot, "cellXfs").first_child(); xf; xf = xf.next_sibling()) {
        if (!isNamed(xf, "xf")) continue;
        const int fmt = xf.attribute("numFmtId").as_int(0);
        bool date = builtInDateFormat(fmt);
        // A format defined in the file overrides the built-in meaning of the same number.
        for (const auto& [cid, isDate] : custom)
          if (cid == fmt) date = isDate;
        wb.dateStyle.push_back(date);
      }
    }
  }
  return wb;
}

}  // namespace

// In the 1904 system serial 0 is 1 January 1904, which gives 1462. In the 1900 system serial 1
// gives 2, 59 gives 60, and from 60 on the number is unchanged. Any time of day in the fraction is
// kept.
double serialToDayNumber(double serial, bool date1904) {
  if (date1904) return serial + 1462;
  // Serials before the fictitious 29 February 1900 count one day short of the calendar.
  return serial < 60 ? serial + 1 : serial;
}

// For a block of rows 1 to 10 and columns 1 to 3 on a sheet with only A1 and C3 filled, the
// callback gets nine cells, rows 1 to 3 by columns 1 to 3, with true at each third column.
std::optional<SheetExtent> readSheetBlock(const std::string& path, int row1, int row2, int col1, int col2,
                                          const std::function<void(const SheetCell&, bool)>& onCell, bool* tooLarge) {
  auto wb = openWorkbook(path, tooLarge);
  if (!wb) return std::nullopt;
  pugi::xml_document sheet;
  if (!loadXml(sheet, *wb->package.part(wb->sheetPart))) return std::nullopt;
  const pugi::xml_node data = firstChildNamed(sheet.document_element(), "sheetData");

  // The sheet's used extent within the block.
  SheetExtent extent;
  {
    // This pass checks every position that the second one will use, so a bad row number or cell
    // reference ends the read before the first callback.
    int lastRow = 0;
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
      if (!isNamed(row, "row")) continue;
      int r = 0;
      if (!rowNumber(row, lastRow, r)) return std::nullopt;
      lastRow = r;
      int lastCol = 0;
      for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
        if (!isNamed(c, "c")) continue;
        int cc = 0;
        if (!columnNumber(c, r, lastCol, cc)) return std::nullopt;
        lastCol = cc;
        if (cc > col2) break;
        extent.lastColumn = std::max(extent.lastColumn, cc);
      }
      if (r <= row2 && lastCol > 0) extent.lastRow = std::max(extent.lastRow, r);
    }
  }
  const int lastRow = std::min(row2, extent.lastRow);
  const int lastCol = std::min(col2, extent.lastColumn);
  extent.lastRow = lastRow;
  extent.lastColumn = lastCol;
  // Nothing is used inside the block, so the extent is returned without any callback.
  if (lastRow < row1 || lastCol < col1) return extent;

  const SheetCell empty;
  std::string buffer;
  auto emptyRow = [&] {
    for (int c = col1; c <= lastCol; ++c) onCell(empty, c == lastCol);
  };
  int nextRow = row1;
  int prevRow = 0;
  for (pugi::xml_node row = data.first_child(); row && nextRow <= lastRow; row = row.next_sibling()) {
    if (!isNamed(row, "row")) continue;
    int r = 0;
    if (!rowNumber(row, prevRow, r)) return std::nullopt;
    // Updated for skipped rows too, since a following row without a number counts from this one.
    prevRow = r;
    // Covers rows above the block as well as repeated or backward numbers, where the row delivered
    // first stands.
    if (r < nextRow) continue;
    if (r > lastRow) break;
    while (nextRow < r) {
      emptyRow();
      ++nextRow;
    }
    int nextCol = col1;
    int prevCol = 0;
    for (pugi::xml_node c = row.first_child(); c && nextCol <= lastCol; c = c.next_sibling()) {
      if (!isNamed(c, "c")) continue;
      int cc = 0;
      if (!columnNumber(c, r, prevCol, cc)) return std::nullopt;
      prevCol = cc;
      if (cc < nextCol) continue;
      if (cc > lastCol) break;
      // Fills the gap up to this cell; afterwards nextCol equals cc.
      for (; nextCol < cc; ++nextCol) onCell(empty, nextCol == lastCol);
      SheetCell cell;
      const std::string_view type = c.attribute("t").value();
      const char* v = firstChildNamed(c, "v").text().get();
      if (type == "s") {
        const auto k = static_cast<std::size_t>(std::strtoul(v, nullptr, 10));
        // An empty v would parse as 0 and pick the first shared string, hence the check. An index
        // past the list leaves the cell as it was built.
        if (*v && k < wb->shared.size()) {
          cell.kind = SheetCellKind::Text;
          cell.text = wb->shared[k];
        }
      } else if (type == "inlineStr") {
        buffer = itemText(firstChildNamed(c, "is"));
        cell.kind = SheetCellKind::Text;
        cell.text = buffer;
      } else if (type == "str" || type == "d") {
        buffer = v;
        cell.kind = SheetCellKind::Text;
        cell.text = buffer;
      } else if (type == "b") {
        cell.kind = SheetCellKind::Boolean;
        cell.number = std::string_view(v) == "1" ? 1 : 0;
      } else if (type == "e") {
        cell.kind = SheetCellKind::Error;
      } else if (*v) {
        // The file writes its numbers with a point whatever the user's locale: read them so.
        double n = 0;
        const char* last = v + std::strlen(v);
        if (std::from_chars(v, last, n).ec == std::errc{}) {
          const auto style = static_cast<std::size_t>(c.attribute("s").as_int(0));
          // A negative style turns into a huge index and fails the bound check, so the value stays
          // a plain number.
          const bool date = style < wb->dateStyle.size() && wb->dateStyle[style];
          cell.kind = date ? SheetCellKind::Date : SheetCellKind::Number;
          cell.number = date ? serialToDayNumber(n, wb->date1904) : n;
        }
      }
      // A formula that yields "" is reported like a blank cell.
      if (cell.kind == SheetCellKind::Text && cell.text.empty()) cell.kind = SheetCellKind::Empty;
      onCell(cell, nextCol == lastCol);
      ++nextCol;
    }
    for (; nextCol <= lastCol; ++nextCol) onCell(empty, nextCol == lastCol);
    ++nextRow;
  }
  // Rows still owed when the sheet's elements run out are delivered as empty ones, which completes
  // the rectangle.
  while (nextRow <= lastRow) {
    emptyRow();
    ++nextRow;
  }
  return extent;
}

}  // namespace office
