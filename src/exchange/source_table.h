#pragma once
// A table brought in from another program, as its cells' texts row by row: read from a
// spreadsheet's copy on the clipboard or from a block of a workbook. The texts are kept in one
// buffer, so that a table of millions of cells costs little more than its characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

class SourceTable {
 public:
  // Appends a cell to the current row; endRow closes the row after it.
  void addCell(std::string_view text, bool endRow);

  int rows() const { return static_cast<int>(rowStart_.size()); }
  // The first row's cell count (0 for an empty table).
  int columns() const { return rows() == 0 ? 0 : cellsIn(0); }
  int cellsIn(int row) const;
  // The cell's text; empty outside the row.
  std::string_view cell(int row, int column) const;
  // The widest row's cell count.
  int widestRow() const;
  bool empty() const { return rowStart_.empty(); }

 private:
  std::string chars_;
  std::vector<std::uint64_t> cellEnd_;   // end of each cell in chars_
  std::vector<std::uint32_t> rowStart_;  // first cell of each row
  bool rowOpen_ = false;
};

// The laid-out table of an import (WorkTable), as a view over the source table: column 1 the
// record names, row 1 the parameter names, parameter p in column p + 1 and record r in row
// r + 1. With noHeaderRow the first source row is data and the parameters are named
// "фактор-<p>"; with noNameColumn the first source column is data and the records are named
// "опыт-<r>". Cells a row holds beyond the first row's count are neither shown nor installed.
class WorkTable {
 public:
  WorkTable(const SourceTable& source, int noHeaderRow, int noNameColumn)
      : src_(&source), noHeader_(noHeaderRow), noName_(noNameColumn) {}

  int noHeaderRow() const { return noHeader_; }
  int noNameColumn() const { return noName_; }
  // Parameters 1..paramCount(), records 1..recordCount().
  int paramCount() const { return src_->empty() ? 0 : src_->columns() - 1 + noName_; }
  int recordCount() const { return src_->empty() ? 0 : src_->rows() - 1 + noHeader_; }
  // Columns 0..C + noName and rows 0..R + noHeader, as the preview has them.
  int columnCount() const { return src_->columns() + 1 + noName_; }
  int rowCount() const { return src_->rows() + 1 + noHeader_; }

  std::string paramName(int p) const;
  std::string recordName(int r) const;
  // The cell of parameter p (1..) for record r (1..).
  std::string_view value(int p, int r) const {
    if (p > paramCount()) return {};
    return src_->cell(r - noHeader_, p - noName_);
  }
  // The text of WorkTable cell (column, row) for rows and columns from 1 on.
  std::string text(int column, int row) const;

 private:
  const SourceTable* src_;
  int noHeader_;
  int noName_;
};

// The table of a clipboard text (services::splitClipboardTable's rules).
SourceTable readClipboardSource(std::string_view text);

}  // namespace exchange
