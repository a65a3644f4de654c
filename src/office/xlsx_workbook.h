#pragma once
// An .xlsx workbook opened as a template: its active sheet (the one active when it was saved)
// receives texts cell by cell, each keeping the cell's style, written as inline strings in row
// and column order, and numbers with a number format added to the cell's style; a formula or shared string replaced is
// dropped with the calculation chain. Saved as a whole under another name; the template file itself is never written.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "office/zip_package.h"

namespace pugi {
class xml_node;
}

namespace office {

inline constexpr int kLastSheetRow = 1048576;
inline constexpr int kLastSheetColumn = 16384;

// "B3" as row 3, column 2; false (row and column untouched) for a malformed reference or one
// beyond the sheet's last row and column.
bool parseCellReference(std::string_view ref, int& row, int& column);
// "B3" for row 3, column 2.
std::string cellReference(int row, int column);

class XlsxWorkbook {
 public:
  ~XlsxWorkbook();
  XlsxWorkbook(XlsxWorkbook&&) noexcept;
  XlsxWorkbook& operator=(XlsxWorkbook&&) noexcept;

  // nullopt when the file is no workbook that can be read.
  static std::optional<XlsxWorkbook> open(const std::string& path);

  // False (and nothing written) for a place outside the sheet.
  bool setCellText(int row, int column, const std::string& text);
  // A number shown with a number format ("dd.mm.yyyy" makes a day number a date cell): the
  // cell keeps the rest of its style (font, borders, alignment). False (and nothing written)
  // for a place outside the sheet or a workbook without styles.
  bool setCellNumber(int row, int column, double value, const std::string& numberFormat);
  // The text of a cell of the active sheet: an inline string, a shared string or a value.
  std::string cellText(int row, int column) const;

  // The cell (row, column) a defined name of the workbook points at on the active sheet (the
  // first cell of a range); nullopt when there is no such name for that sheet.
  std::optional<std::pair<int, int>> namedCell(const std::string& name) const;

  int sheetCount() const;
  int activeSheet() const;  // 0-based
  // Hides every sheet but the active one: a copy printed this way prints that sheet alone.
  void hideOtherSheets();

  bool save(const std::string& path);

 private:
  struct Parts;
  explicit XlsxWorkbook(std::unique_ptr<Parts> parts);
  // The cell made empty of its value, type and formula (its style kept), made when absent.
  pugi::xml_node emptiedCell(int row, int column);
  // The index of the cell style that is style with the number format; nullopt without styles.
  std::optional<int> numberStyle(int style, const std::string& numberFormat);
  std::unique_ptr<Parts> p_;
};

}  // namespace office
