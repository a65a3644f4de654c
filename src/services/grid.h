#pragma once
// What the shared list and grid procedures need of a grid: rows and columns with fixed
// ones, cell texts, widths and heights in twips, alignments with the grid's codes, the
// current cell and selection, cell colours (&HBBGGRR). The windows' grid implements it;
// tests use a recording fake.

#include <cstdint>
#include <string>

namespace services {

// Column alignment codes of the grid.
namespace GridAlign {
constexpr int LeftTop = 0, LeftCenter = 1, LeftBottom = 2, CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
              RightTop = 6, RightCenter = 7, RightBottom = 8, General = 9;
}

class Grid {
 public:
  virtual ~Grid() = default;

  virtual int rows() const = 0;
  virtual void setRows(int n) = 0;
  virtual int cols() const = 0;
  virtual void setCols(int n) = 0;
  virtual int fixedRows() const = 0;
  virtual void setFixedRows(int n) = 0;
  virtual int fixedCols() const = 0;
  virtual void setFixedCols(int n) = 0;

  virtual std::string textMatrix(int row, int col) const = 0;
  virtual void setTextMatrix(int row, int col, const std::string& text) = 0;

  virtual int colWidth(int col) const = 0;  // twips; 0 hides
  virtual void setColWidth(int col, int twips) = 0;
  virtual int rowHeight(int row) const = 0;
  virtual void setRowHeight(int row, int twips) = 0;
  virtual int colAlignment(int col) const = 0;
  virtual void setColAlignment(int col, int align) = 0;
  virtual int fixedAlignment(int col) const = 0;
  virtual void setFixedAlignment(int col, int align) = 0;

  // The current cell and the selection; setting the row or column raises SelChange.
  virtual int row() const = 0;
  virtual void setRow(int row) = 0;
  virtual int col() const = 0;
  virtual void setCol(int col) = 0;
  virtual int rowSel() const = 0;
  virtual void setRowSel(int row) = 0;
  virtual int colSel() const = 0;
  virtual void setColSel(int col) = 0;
  virtual int topRow() const = 0;
  virtual void setTopRow(int row) = 0;

  // Colours of the current cell (the grid's CellBackColor and CellForeColor).
  virtual void setCellBackColor(std::uint32_t colour) = 0;
  virtual void setCellForeColor(std::uint32_t colour) = 0;
  // The back colour of cell (row, col), the current cell and the selection left where they
  // are, for colouring many rows at once; out-of-range positions throw as setRow does. This
  // one moves there and back; a grid that raises SelChange colours the cell without it.
  virtual void setCellBackColorAt(int row, int col, std::uint32_t colour) {
    const int r = this->row(), c = this->col(), rs = rowSel(), cs = colSel();
    setRow(row);
    setCol(col);
    setCellBackColor(colour);
    setRow(r);
    setCol(c);
    setRowSel(rs);
    setColSel(cs);
  }
  // Widens the shown columns first..last (-1: the last column) that are narrower than a text
  // of their fixed rows, where the grid can measure its texts; a grid that cannot leaves them.
  virtual void widenColumnsToHeadings(int first = 0, int last = -1) {
    (void)first;
    (void)last;
  }
  // In a list whose columns show their headings whole, shows column col as wide as its
  // widest text as well, while on (the width set stays what colWidth reads); a grid that
  // cannot measure its texts leaves the column as set.
  virtual void fitColumnToCells(int col, bool on) {
    (void)col;
    (void)on;
  }
};

}  // namespace services
