/*
 * Packs a table's cell texts end to end in one buffer and finds them again through two offset
 * arrays, cell ends and row starts. readClipboardSource fills a SourceTable cell by cell through
 * addCell; WorkTable then maps parameter and record numbers onto it, shifted by its two 0/1 flags.
 */
#include "exchange/source_table.h"

#include <algorithm>

#include "services/clipboard_tables.h"

namespace exchange {

void SourceTable::addCell(std::string_view text, bool endRow) {
  if (!rowOpen_) {
    // A row is opened only when a cell arrives, so closing the last row leaves no empty row after
    // it.
    rowStart_.push_back(static_cast<std::uint32_t>(cellEnd_.size()));
    rowOpen_ = true;
  }
  chars_.append(text);
  cellEnd_.push_back(chars_.size());
  if (endRow) rowOpen_ = false;
}

int SourceTable::cellsIn(int row) const {
  const auto r = static_cast<std::size_t>(row);
  // The last row has no next start to end at, so it ends with the last cell: starts 0 and 3 with 5
  // cells give rows of 3 and 2.
  const std::size_t end = r + 1 < rowStart_.size() ? rowStart_[r + 1] : cellEnd_.size();
  return static_cast<int>(end - rowStart_[r]);
}

std::string_view SourceTable::cell(int row, int column) const {
  if (row < 0 || row >= rows() || column < 0 || column >= cellsIn(row)) return {};
  const std::size_t k = rowStart_[static_cast<std::size_t>(row)] + static_cast<std::size_t>(column);
  const std::size_t from = k == 0 ? 0 : cellEnd_[k - 1];
  return std::string_view(chars_).substr(from, cellEnd_[k] - from);
}

int SourceTable::widestRow() const {
  int widest = 0;
  for (int r = 0; r < rows(); ++r) widest = std::max(widest, cellsIn(r));
  return widest;
}

std::string WorkTable::paramName(int p) const {
  if (noHeader_ == 1) return "фактор-" + std::to_string(p);
  // With noName_ 0 parameter 2 is source column 2, since column 0 holds the names; with noName_ 1
  // it is column 1.
  return std::string(src_->cell(0, p - noName_));
}

std::string WorkTable::recordName(int r) const {
  if (noName_ == 1) return "опыт-" + std::to_string(r);
  return std::string(src_->cell(r - noHeader_, 0));
}

std::string WorkTable::text(int column, int row) const {
  if (column < 1 || row < 1) return {};
  if (column == 1 && row == 1) return noHeader_ == 1 || noName_ == 1 ? std::string() : std::string(src_->cell(0, 0));
  if (row == 1) return paramName(column - 1);
  if (column == 1) return recordName(row - 1);
  return std::string(value(column - 1, row - 1));
}

SourceTable readClipboardSource(std::string_view text) {
  SourceTable t;
  services::splitClipboardTable(text, [&t](std::string_view cell, bool rowEnd) { t.addCell(cell, rowEnd); });
  return t;
}

}  // namespace exchange
