/*
 * Keeps only the cells that were set, in a map keyed by row and column, and checks positions
 * against the current size before the map is touched.
 */
#include "support/fake_grid.h"

#include <stdexcept>

namespace testing_support {

void FakeGrid::checkRow(int r) const {
  if (r < 0 || r >= rows_) throw std::out_of_range("row");
}

void FakeGrid::checkCol(int c) const {
  if (c < 0 || c >= cols_) throw std::out_of_range("col");
}

void FakeGrid::setRows(int n) {
  if (n < 0) throw std::out_of_range("rows");
  rows_ = n;
  // Cells beyond the new size are erased, so growing the grid again shows them empty.
  std::erase_if(text_, [n](const auto& kv) { return kv.first.first >= n; });
  if (row_ >= n) row_ = n - 1;
}

void FakeGrid::setCols(int n) {
  if (n < 0) throw std::out_of_range("cols");
  cols_ = n;
  std::erase_if(text_, [n](const auto& kv) { return kv.first.second >= n; });
  if (col_ >= n) col_ = n - 1;
}

std::string FakeGrid::textMatrix(int row, int col) const {
  checkRow(row);
  checkCol(col);
  const auto it = text_.find({row, col});
  // A cell inside the bounds that was never set reads as empty text.
  return it == text_.end() ? std::string() : it->second;
}

void FakeGrid::setTextMatrix(int row, int col, const std::string& text) {
  checkRow(row);
  checkCol(col);
  text_[{row, col}] = text;
}

}  // namespace testing_support
