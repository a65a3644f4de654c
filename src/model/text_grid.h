#pragma once
// A table of texts: the in-memory form of a result grid, cell (row, column).

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace model {

class TextGrid {
 public:
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // New counts; the cells that stay inside them keep their texts.
  void resize(int rows, int cols) {
    std::vector<std::string> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c) cells[index(r, c, cols)] = std::move((*this)(r, c));
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
  }
  // Takes row r out; the rows below move up one.
  void removeRow(int r) {
    if (r < 0 || r >= rows_) return;
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(r, 0, cols_));
    cells_.erase(first, first + cols_);
    --rows_;
  }
  std::string& operator()(int r, int c) { return cells_.at(checked(r, c)); }
  const std::string& operator()(int r, int c) const { return cells_.at(checked(r, c)); }
  bool operator==(const TextGrid&) const = default;

 private:
  static std::size_t index(int r, int c, int cols) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
  }
  std::size_t checked(int r, int c) const {
    return r >= 0 && r < rows_ && c >= 0 && c < cols_ ? index(r, c, cols_) : cells_.size();
  }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace model
