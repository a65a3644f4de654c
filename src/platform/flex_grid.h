#pragma once
// The windows' grid: a table view over its own string model (no widget per cell) with the
// properties the windows use: rows and columns with fixed ones, cell texts, widths and
// heights in twips (0 hides), alignments with the grid's codes, the current cell and
// selection, cell colours and fonts. The fixed rows are painted by the view's top header
// and the fixed columns by its side header, the cells in both by a corner of their own, so
// they stay in place while the body scrolls (fixed rows move sideways with the columns,
// fixed columns up and down with the rows). The model holds the body alone.
//
// Merged cells: with MergeCells on, adjacent cells of equal text merge along a row whose
// MergeRow is set, and down a column whose MergeCol is set (along the row first).
//
// Setting Row, Col, RowSel or ColSel from code raises SelChange inside the call, as the
// user's click or key does; Silently(grid) makes such a change without it. Out-of-range
// positions throw std::out_of_range, as the grid reports an invalid row or column.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_events.h"
#include "services/grid.h"

namespace platform {

class FlexGrid;

// How the grid reads a cell's text as a number: the decimal separator of the program's
// display (a point is read too, as the file form and the windows that show it write it, and a
// comma likewise) and the locale's digit group separator (blanks and no-break spaces are read
// too).
struct GridNumberForm {
  char decimalSeparator = ',';
  std::string groupSeparator = "\xC2\xA0";
  bool operator==(const GridNumberForm&) const = default;
};

// Whether a cell's text is a number, or a range of two, that the grid shows whole or elided
// with "…", never cut: blanks around it; a sign (also U+2212); the whole part with its digits
// grouped by threes; the decimal separator and the fraction (".5" too); an exponent (E or D);
// a percent sign; a second number after "...", "..", "…", a dash, "±" or ";". Texts are cut
// at the cell's edge.
bool isGridNumber(std::string_view text, const GridNumberForm& form);

class FlexGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FlexGridModel(FlexGrid& grid) : grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void reset(const std::function<void()>& change);

 private:
  FlexGrid& grid_;
};

// A header that paints the grid's fixed cells in its sections.
class FixedCellsHeader : public QHeaderView {
  Q_OBJECT
 public:
  FixedCellsHeader(Qt::Orientation orientation, FlexGrid& grid);
  // The grid fixes the header's breadth to its fixed cells: the view asks for it at every
  // layout, and the sections' contents, which the grid paints itself, are never measured.
  QSize sizeHint() const override { return {minimumWidth(), minimumHeight()}; }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  FlexGrid& grid_;
};

class FlexGrid : public QTableView, public services::Grid, public EventSource {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // services::Grid
  int rows() const override { return rows_; }
  void setRows(int n) override;
  int cols() const override { return cols_; }
  void setCols(int n) override;
  int fixedRows() const override { return fixedRows_; }
  void setFixedRows(int n) override;
  int fixedCols() const override { return fixedCols_; }
  void setFixedCols(int n) override;
  std::string textMatrix(int row, int col) const override;
  void setTextMatrix(int row, int col, const std::string& text) override;
  int colWidth(int col) const override;
  void setColWidth(int col, int twips) override;
  int rowHeight(int row) const override;
  void setRowHeight(int row, int twips) override;
  int colAlignment(int col) const override;
  void setColAlignment(int col, int align) override;
  int fixedAlignment(int col) const override;
  void setFixedAlignment(int col, int align) override;
  int row() const override { return row_; }
  void setRow(int row) override;
  int col() const override { return col_; }
  void setCol(int col) override;
  int rowSel() const override { return rowSel_; }
  void setRowSel(int row) override;
  int colSel() const override { return colSel_; }
  void setColSel(int col) override;
  int topRow() const override;
  void setTopRow(int row) override;
  void setCellBackColor(std::uint32_t colour) override;
  void setCellForeColor(std::uint32_t colour) override;
  // Colours the cell without moving the current cell: no SelChange, no scrolling.
  void setCellBackColorAt(int row, int col, std::uint32_t colour) override;

  // Empties every cell's text and takes off its colours and font; the sizes stay.
  void Clear();
  // The back colour set on cell (row, col); empty where the grid's own applies.
  std::optional<std::uint32_t> cellBackColorAt(int row, int col) const;

  // The selected block as text (TAB between cells, CR between rows), and filling it.
  std::string clip() const;
  void setClip(const std::string& text);
  // The text of the current cell.
  std::string text() const { return textMatrix(row_, col_); }
  void setText(const std::string& text) { setTextMatrix(row_, col_, text); }

  // Font of the current cell; the grid's own font applies where none is set.
  void setCellFontBold(bool bold);
  void setCellFontItalic(bool italic);
  void setCellFontSize(double points);
  void setCellFontName(const std::string& name);
  // Back and text colours of all cells, and of the fixed cells.
  void setBackColor(std::uint32_t colour);
  void setForeColor(std::uint32_t colour);
  void setBackColorFixed(std::uint32_t colour);
  void setForeColorFixed(std::uint32_t colour);
  // The area beyond the cells, and the lines between the fixed cells.
  void setBackColorBkg(std::uint32_t colour);
  void setGridColorFixed(std::uint32_t colour);
  // The colours set so far; empty where the grid keeps its own.
  std::optional<std::uint32_t> backColor() const { return back_; }
  std::optional<std::uint32_t> foreColor() const { return fore_; }
  std::optional<std::uint32_t> backColorBkg() const { return backBkg_; }
  std::optional<std::uint32_t> gridColorFixed() const { return gridFixed_; }

  // The cell under the mouse at its last move or press, fixed cells included (-1 outside
  // the cells). The mouse handlers get positions in twips within the grid's border.
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }
  // While false the grid is not repainted (bulk refills).
  void setRedraw(bool on);

  // Cells the user may edit in place (a double click, F2 or a typed character opens the
  // cell's editor); AfterEdit follows each edit that was kept. Off by default.
  void setEditable(bool on);
  bool editable() const { return editable_; }
  // Takes a row that is not fixed out of the grid; the rows below move up one.
  void RemoveItem(int row);

  // 0 merges nothing; any other mode merges as the row and column flags say.
  int mergeCells() const { return mergeCells_; }
  void setMergeCells(int mode);
  bool mergeRow(int row) const;
  void setMergeRow(int row, bool on);
  bool mergeCol(int col) const;
  void setMergeCol(int col, bool on);
  // The block of merged cells holding (row, col): itself when it merges with nothing.
  struct CellBlock {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const CellBlock&) const = default;
  };
  CellBlock mergedBlock(int row, int col) const;

  // The number form the cells are read by: the one set here, else that of the Session of the
  // window holding the grid, else the default.
  void setNumberForm(const GridNumberForm& form);
  GridNumberForm numberForm() const;

  // What cell (row, col) shows at its present size and font: a number wider than its cell is
  // elided at the right ("…" ends text, elided is set; nothing is shown where not even "…"
  // fits), a text wider than its cell is shown whole in text and cut at the cell's edge (cut);
  // a cell of no width or height shows nothing (hidden). A merged cell shows what its block
  // shows.
  struct ShownText {
    std::string text;
    bool number = false, elided = false, cut = false, hidden = false;
  };
  ShownText shownText(int row, int col) const;

  // Widens each shown column of cols first..last that is narrower than a text of its fixed
  // rows, so that its headings show whole; merged heading cells are left as they are.
  void widenColumnsToHeadings(int first = 0, int last = -1) override;

  // A table of results: with it on, each shown column is at least as wide as its widest cell
  // at the cell's font, whatever fills it later (the width set is the least), and each fixed
  // column, whose cells name the rows, as wide as the first nameChars characters of each
  // name and its headings whole; cells merged across columns widen none. The grid
  // scrolls where the columns pass it. Off, as the grids the user sizes are, the columns are
  // as wide as set. ColWidth reads the width set either way.
  void setColumnsFitCells(bool on, int nameChars = 12);
  bool columnsFitCells() const { return fitCells_; }
  // Fixed cells break a text too wide for them at its blanks onto further lines, as many as
  // the row's height holds. Off by default.
  void setWordWrapFixed(bool on);
  // The height in twips fixed row r needs to show each of its texts whole on the lines its
  // column breaks it into, or the row's own height where that is more.
  int wrappedRowHeight(int r) const;
  // A list the user sizes whose headings show whole: each shown column at least as wide as
  // the texts of its fixed rows (the width set, which ColWidth reads, is the least); the grid
  // scrolls where the columns pass it.
  void setColumnsFitHeadings(bool on);
  // In such a list, column c fits its cells as well while on: its dates show whole.
  void fitColumnToCells(int c, bool on) override;
  // The width column c shows at, in pixels.
  int shownColWidth(int c) const { return colPixels(checkCol(c)); }

  // The body cells painted since the last reset: by the grid's own painter, and handed to the
  // view and its delegate (which the grid does only for what it cannot lay out itself).
  struct PaintCounts {
    long long own = 0, view = 0;
  };
  PaintCounts paintCounts() const { return paintCounts_; }
  void resetPaintCounts() { paintCounts_ = {}; }

  std::function<void()> onSelChange;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(int row, int col)> onAfterEdit;
  KeyHandlers keys;
  MouseHandlers mouse;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void updateGeometries() override;
  void changeEvent(QEvent* event) override;
  // The body's cells, painted straight from the cells (flex_grid_paint.cpp).
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class FlexGridModel;
  friend class FixedCellsHeader;
  class Corner;
  class CellDelegate;
  struct BodyPainter;
  struct PaintState;  // what painting keeps from one paint to the next (flex_grid_paint.h)
  struct Cell {
    std::string text;
    std::optional<std::uint32_t> back, fore;
    std::optional<QFont> font;
    // What the body painter reads from the text, kept until the text (or the number form)
    // changes, as a repaint reads the same texts again.
    mutable std::uint8_t reading = 0;
  };
  enum Reading : std::uint8_t { NumberKnown = 1, Number = 2, AlignmentKnown = 4, AlignsAsNumber = 8 };
  // Whether the cell's text is a number of form (isGridNumber); how the alignment code
  // places it (gridAlignment).
  static bool isNumberCell(const Cell& cell, const GridNumberForm& form);
  static Qt::Alignment cellAlignment(int code, const Cell& cell);
  // Rows above and columns left of the model's cells: the fixed ones.
  int headerRows() const { return fixedRows_; }
  int headerCols() const { return fixedCols_; }
  int checkRow(int r) const;
  int checkCol(int c) const;
  Cell& cellAt(int r, int c) {
    return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)];
  }
  const Cell& cellAt(int r, int c) const {
    return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)];
  }
  void resizeGrid(int rows, int cols);
  void applySizes();
  void applyColWidth(int col);
  // Column c's width in pixels: as set, or as its cells need in a table of results.
  int colPixels(int c) const;
  void measureFits() const;
  void measureFitColumn(int c) const;
  void applyRowHeight(int row);
  void applyFixedSizes();
  void updateSpans();
  // Where column c and row r lie in the coordinates of the header or corner painting them.
  int fixedLeft(int col) const;
  int fixedTop(int row) const;
  QRect cellRectIn(const CellBlock& block) const;
  // Paints fixed cell (r, c) at cell, clipped to it; a merged block is drawn whole.
  void paintFixedCell(QPainter& painter, const QRect& cell, int r, int c) const;
  void paintCorner(QPainter& painter) const;
  CellBlock mergedBlockWithin(int r, int c, int rowLo, int rowHi, int colLo, int colHi) const;
  // The parts of the grid a change repaints: the body, the fixed rows over it, the fixed
  // columns beside it, the cells both fixed.
  enum Part : unsigned { BodyPart = 1, TopPart = 2, SidePart = 4, CornerPart = 8, AllParts = 15 };
  // A text change of one cell names its column: in a table of results only that column is
  // measured again; a change of colours or alignment (kNothingMeasured) measures nothing.
  static constexpr int kNothingMeasured = -2;
  void scheduleRepaint(unsigned parts = AllParts, int changedColumn = -1);
  void syncView();
  void userSelectionChanged();
  // A block of one cell is the current cell alone: it is framed while the grid has the
  // focus, never filled with the selection's colour, so that its own colour stays in sight.
  bool currentCellAlone() const { return row_ == rowSel_ && col_ == colSel_; }
  void unfillCurrentCellAlone();
  void selectionSet();
  QVariant cellData(int r, int c, int role) const;
  // The width of the text inside a body cell of width pixels (the grid line off), and of a
  // fixed one.
  int bodyTextWidth(int pixels) const;
  static int fixedTextWidth(int pixels) { return pixels - 4; }
  // A number that is wider than width pixels elided at the right as the style elides it.
  QString fixedCellText(const std::string& text, const QFont& font, int width) const;
  QFont& cellFont();
  void trackMouse(QWidget& from, const QMouseEvent& e, const MouseHandler& handler);
  // The user's mouse over the fixed cells: the grid's mouse events, Click and DblClick.
  void fixedAreaMouse(QWidget& from, const QMouseEvent& e);
  // The release of a left button: Click, unless it ends a double click, whose first release
  // raised Click already.
  void leftReleased();
  void userResized(Qt::Orientation o, int section, int pixels);

  FlexGridModel model_;
  // A double click was raised: its release raises no second Click.
  bool releaseEndsDoubleClick_ = false;
  FixedCellsHeader* top_ = nullptr;
  FixedCellsHeader* side_ = nullptr;
  Corner* corner_ = nullptr;
  int mergeCells_ = 0;
  std::vector<bool> mergeRows_, mergeCols_;
  int rows_ = 0, cols_ = 0, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int mouseRow_ = -1, mouseCol_ = -1;
  std::vector<Cell> cells_;
  std::vector<int> colWidths_, rowHeights_, colAlign_, fixedAlign_;
  std::optional<std::uint32_t> back_, fore_, backFixed_, foreFixed_, backBkg_, gridFixed_;
  bool syncing_ = false;
  bool editable_ = false;
  bool hadSpans_ = false;
  bool sizing_ = false;                           // code is sizing the sections: they are not the user's
  unsigned pendingParts_ = 0;                     // the parts a queued repaint repaints
  QAbstractItemDelegate* ownDelegate_ = nullptr;  // the grid's own: another one paints itself
  std::optional<GridNumberForm> numberForm_;
  // The columns of a table of results: the pixels each needs, measured again after a change
  // (fitDirty_ for all, fitColumnDirty_ for a column whose cell's text changed), and whether
  // the view has the widths measured last.
  bool fitCells_ = false;
  bool fitHeadingsOnly_ = false;  // the fit measures the fixed rows alone
  std::vector<char> fitsCells_;   // but of these columns every row
  bool wrapFixed_ = false;
  int fitNameChars_ = 12;
  mutable std::vector<int> fitPixels_;
  mutable bool fitDirty_ = true;
  mutable std::vector<char> fitColumnDirty_;
  bool fitApplied_ = true;
  PaintCounts paintCounts_;
  std::unique_ptr<PaintState> paint_;
};

// The grid's alignment code as Qt's alignment; general (9) puts numbers right, texts left.
Qt::Alignment gridAlignment(int code, const std::string& text);

}  // namespace platform
