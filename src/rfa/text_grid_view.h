/*
 * Lets procedures written for services::Grid work on a model::TextGrid. Texts and sizes pass
 * straight through to the table, so a caller's writes change it at once, while the current row and
 * column belong to the view and end with it.
 */
#pragma once
// A result table seen as a grid by the shared grid procedures: its texts and counts; the
// layout properties a table of texts has none of read 0 and are not kept.

#include "rfa/state.h"
#include "services/grid.h"

namespace rfa {

class TextGridView : public services::Grid {
 public:
  // The view keeps a reference and owns nothing, so the table must outlive it.
  explicit TextGridView(model::TextGrid& table) : table_(table) {}

  int rows() const override { return table_.rows(); }
  // Each size setter passes the other dimension on unchanged.
  void setRows(int n) override { table_.resize(n, table_.cols()); }
  int cols() const override { return table_.cols(); }
  void setCols(int n) override { table_.resize(table_.rows(), n); }
  // Row 0 counts as the one fixed row, whatever a caller sets.
  int fixedRows() const override { return 1; }
  void setFixedRows(int) override {}
  int fixedCols() const override { return 0; }
  void setFixedCols(int) override {}
  std::string textMatrix(int row, int col) const override { return table_(row, col); }
  void setTextMatrix(int row, int col, const std::string& text) override { table_(row, col) = text; }
  int colWidth(int) const override { return 0; }
  void setColWidth(int, int) override {}
  int rowHeight(int) const override { return 0; }
  void setRowHeight(int, int) override {}
  int colAlignment(int) const override { return 0; }
  void setColAlignment(int, int) override {}
  int fixedAlignment(int) const override { return 0; }
  void setFixedAlignment(int, int) override {}
  int row() const override { return row_; }
  void setRow(int row) override { row_ = row; }
  int col() const override { return col_; }
  void setCol(int col) override { col_ = col; }
  // The selection is the single current cell: it follows row_ and col_, and setting its far end
  // has no effect.
  int rowSel() const override { return row_; }
  void setRowSel(int) override {}
  int colSel() const override { return col_; }
  void setColSel(int) override {}
  int topRow() const override { return 0; }
  void setTopRow(int) override {}
  void setCellBackColor(std::uint32_t) override {}
  void setCellForeColor(std::uint32_t) override {}

 private:
  model::TextGrid& table_;
  int row_ = 0;
  int col_ = 0;
};

}  // namespace rfa
