#pragma once
// A grid in memory for tests of the procedures that fill grids.

#include <map>
#include <string>
#include <utility>

#include "services/grid.h"

namespace testing_support {

class FakeGrid : public services::Grid {
 public:
  int rows() const override { return rows_; }
  void setRows(int n) override;
  int cols() const override { return cols_; }
  void setCols(int n) override;
  int fixedRows() const override { return fixedRows_; }
  void setFixedRows(int n) override { fixedRows_ = n; }
  int fixedCols() const override { return fixedCols_; }
  void setFixedCols(int n) override { fixedCols_ = n; }

  std::string textMatrix(int row, int col) const override;
  void setTextMatrix(int row, int col, const std::string& text) override;

  int colWidth(int col) const override { return get(colWidth_, col, 960); }
  void setColWidth(int col, int twips) override { checkCol(col), colWidth_[col] = twips; }
  int rowHeight(int row) const override { return get(rowHeight_, row, 240); }
  void setRowHeight(int row, int twips) override { checkRow(row), rowHeight_[row] = twips; }
  int colAlignment(int col) const override { return get(colAlign_, col, 9); }
  void setColAlignment(int col, int a) override { checkCol(col), colAlign_[col] = a; }
  int fixedAlignment(int col) const override { return get(fixedAlign_, col, 9); }
  void setFixedAlignment(int col, int a) override { checkCol(col), fixedAlign_[col] = a; }

  int row() const override { return row_; }
  void setRow(int r) override { checkRow(r), row_ = r, ++selChanges; }
  int col() const override { return col_; }
  void setCol(int c) override { checkCol(c), col_ = c, ++selChanges; }
  int rowSel() const override { return rowSel_; }
  void setRowSel(int r) override { checkRow(r), rowSel_ = r; }
  int colSel() const override { return colSel_; }
  void setColSel(int c) override { checkCol(c), colSel_ = c; }
  int topRow() const override { return topRow_; }
  void setTopRow(int r) override { checkRow(r), topRow_ = r; }
  void setCellBackColor(std::uint32_t c) override { back_[{row_, col_}] = c; }
  void setCellForeColor(std::uint32_t c) override { fore_[{row_, col_}] = c; }

  std::uint32_t backColor(int r, int c) const { return get2(back_, r, c); }
  std::uint32_t foreColor(int r, int c) const { return get2(fore_, r, c); }
  int selChanges = 0;

 private:
  void checkRow(int r) const;
  void checkCol(int c) const;
  static int get(const std::map<int, int>& m, int k, int def) {
    const auto it = m.find(k);
    return it == m.end() ? def : it->second;
  }
  static std::uint32_t get2(const std::map<std::pair<int, int>, std::uint32_t>& m, int r, int c) {
    const auto it = m.find({r, c});
    return it == m.end() ? 0 : it->second;
  }

  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1;
  std::map<std::pair<int, int>, std::string> text_;
  std::map<int, int> colWidth_, rowHeight_, colAlign_, fixedAlign_;
  std::map<std::pair<int, int>, std::uint32_t> back_, fore_;
};

}  // namespace testing_support
