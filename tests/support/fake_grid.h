/*
 * Stores the cell texts row by row in a single vector, with sizes and alignments in vectors beside
 * it. Positions pass through checkRow and checkCol before they are used as an index. Every change
 * of size goes through resize, which keeps the vectors in step with the row and column counts.
 * Cell colours go into public maps that a test can read directly.
 */
#pragma once
// An in-memory grid for the shared grid procedures: cells, widths, alignments, the current
// cell and selection, and the colours set per cell. Out-of-range positions throw, as the
// windows' grid does.

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "services/grid.h"

namespace testing_support {

class FakeGrid : public services::Grid {
 public:
  FakeGrid() : FakeGrid(2, 2) {}
  // The member defaults make the grid 0 by 0 first, so resize finds nothing to copy and only fills
  // in the defaults.
  FakeGrid(int rows, int cols) { resize(rows, cols); }

  int rows() const override { return rows_; }
  void setRows(int n) override { resize(n, cols_); }
  int cols() const override { return cols_; }
  void setCols(int n) override { resize(rows_, n); }
  int fixedRows() const override { return fixedRows_; }
  void setFixedRows(int n) override { fixedRows_ = n; }
  int fixedCols() const override { return fixedCols_; }
  void setFixedCols(int n) override { fixedCols_ = n; }

  std::string textMatrix(int r, int c) const override { return cells_.at(at(r, c)); }
  void setTextMatrix(int r, int c, const std::string& t) override { cells_.at(at(r, c)) = t; }

  int colWidth(int c) const override { return widths_.at(checkCol(c)); }
  void setColWidth(int c, int v) override { widths_.at(checkCol(c)) = v; }
  int rowHeight(int r) const override { return heights_.at(checkRow(r)); }
  void setRowHeight(int r, int v) override { heights_.at(checkRow(r)) = v; }
  int colAlignment(int c) const override { return align_.at(checkCol(c)); }
  void setColAlignment(int c, int v) override { align_.at(checkCol(c)) = v; }
  int fixedAlignment(int c) const override { return fixedAlign_.at(checkCol(c)); }
  void setFixedAlignment(int c, int v) override { fixedAlign_.at(checkCol(c)) = v; }

  int row() const override { return row_; }
  // Moving the current row also collapses the selection to it. To select rows 3 to 5, call
  // setRow(3) and then setRowSel(5), as the other order loses the 5. Columns work the same way.
  void setRow(int r) override { row_ = rowSel_ = checkRow(r); }
  int col() const override { return col_; }
  void setCol(int c) override { col_ = colSel_ = checkCol(c); }
  int rowSel() const override { return rowSel_; }
  void setRowSel(int r) override { rowSel_ = checkRow(r); }
  int colSel() const override { return colSel_; }
  void setColSel(int c) override { colSel_ = checkCol(c); }
  int topRow() const override { return top_; }
  void setTopRow(int r) override { top_ = checkRow(r); }

  // Colours the current cell, so the row and column have to be set first.
  void setCellBackColor(std::uint32_t c) override { back[{row_, col_}] = c; }
  void setCellForeColor(std::uint32_t c) override { fore[{row_, col_}] = c; }
  // Takes its own position and leaves the current cell and the selection where they are.
  void setCellBackColorAt(int r, int c, std::uint32_t colour) override { back[{checkRow(r), checkCol(c)}] = colour; }

  std::map<std::pair<int, int>, std::uint32_t> back, fore;

 private:
  // Returns the row it was given, so the check can stand inside an index or an assignment and
  // throws before anything is changed.
  int checkRow(int r) const {
    if (r < 0 || r >= rows_) throw std::out_of_range("row");
    return r;
  }
  int checkCol(int c) const {
    if (c < 0 || c >= cols_) throw std::out_of_range("col");
    return c;
  }
  // With 10 columns, row 2 and column 8 give index 28. The column needs its own check: row 1,
  // column 10 would give 20, a valid index that belongs to row 2, column 0.
  std::size_t at(int r, int c) const {
    return static_cast<std::size_t>(checkRow(r)) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(checkCol(c));
  }
  // The index of a cell depends on the column count, so the texts are moved to a new vector. Going
  // from 2 to 3 columns, the cell at row 1, column 0 moves from index 2 to 3.
  void resize(int rows, int cols) {
    if (rows < 0 || cols < 0) throw std::out_of_range("size");
    std::vector<std::string> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    // Copies the part common to both sizes. rows_ and cols_ must still hold the old size here,
    // since the old index is computed from cols_.
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c)
        next[static_cast<std::size_t>(r * cols + c)] = cells_[static_cast<std::size_t>(r * cols_ + c)];
    cells_ = std::move(next);
    // Existing columns keep their width and only added ones get 960. The alignments and row
    // heights below follow the same rule.
    widths_.resize(static_cast<std::size_t>(cols), 960);
    align_.resize(static_cast<std::size_t>(cols), services::GridAlign::General);
    fixedAlign_.resize(static_cast<std::size_t>(cols), services::GridAlign::LeftCenter);
    heights_.resize(static_cast<std::size_t>(rows), 240);
    rows_ = rows;
    cols_ = cols;
    // Pulls the current cell and the selection back inside a smaller grid. With no rows or columns
    // they rest at 0, though no cell can be read there.
    row_ = std::min(row_, std::max(rows_ - 1, 0));
    col_ = std::min(col_, std::max(cols_ - 1, 0));
    rowSel_ = std::min(rowSel_, std::max(rows_ - 1, 0));
    colSel_ = std::min(colSel_, std::max(cols_ - 1, 0));
  }

  int rows_ = 0, cols_ = 0, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0, top_ = 0;
  std::vector<std::string> cells_;
  std::vector<int> widths_, heights_, align_, fixedAlign_;
};

}  // namespace testing_support
