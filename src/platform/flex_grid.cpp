#include "platform/flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <stdexcept>

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"

namespace platform {

namespace {
constexpr int DefaultColWidth = 960;   // twips
constexpr int DefaultRowHeight = 240;  // twips

bool looksNumeric(const std::string& t) {
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digit = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' && c != ',' && c != 'E' && c != 'e' && c != '-' && c != '+') {
      return false;
    }
  }
  return digit;
}
}  // namespace

Qt::Alignment gridAlignment(int code, const std::string& text) {
  switch (code) {
    case 0: return Qt::AlignLeft | Qt::AlignTop;
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 2: return Qt::AlignLeft | Qt::AlignBottom;
    case 3: return Qt::AlignHCenter | Qt::AlignTop;
    case 4: return Qt::AlignCenter;
    case 5: return Qt::AlignHCenter | Qt::AlignBottom;
    case 6: return Qt::AlignRight | Qt::AlignTop;
    case 7: return Qt::AlignRight | Qt::AlignVCenter;
    case 8: return Qt::AlignRight | Qt::AlignBottom;
    default:
      return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

// The model: grid rows and columns less the header row and column.

int FlexGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.rows_ - grid_.headerRows());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.cols_ - grid_.headerCols());
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return grid_.cellData(index.row() + grid_.headerRows(), index.column() + grid_.headerCols(),
                        role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal) {
    if (grid_.headerRows() == 0 || section + grid_.headerCols() >= grid_.cols_) return {};
    return grid_.cellData(0, section + grid_.headerCols(), role);
  }
  if (grid_.headerCols() == 0 || section + grid_.headerRows() >= grid_.rows_) return {};
  return grid_.cellData(section + grid_.headerRows(), 0, role);
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const int r = index.row() + grid_.headerRows(), c = index.column() + grid_.headerCols();
  if (r < grid_.fixedRows_ || c < grid_.fixedCols_) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void FlexGridModel::reset(const std::function<void()>& change) {
  beginResetModel();
  change();
  endResetModel();
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(*this) {
  setModel(&model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  setMouseTracking(true);
  for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
    h->setMinimumSectionSize(1);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
  }
  horizontalHeader()->setDefaultSectionSize(twipsToPixels(DefaultColWidth));
  verticalHeader()->setDefaultSectionSize(twipsToPixels(DefaultRowHeight));
  resizeGrid(2, 2);
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::checkRow(int r) const {
  if (r < 0 || r >= rows_) throw std::out_of_range("Недопустимое значение строки");
  return r;
}

int FlexGrid::checkCol(int c) const {
  if (c < 0 || c >= cols_) throw std::out_of_range("Недопустимое значение столбца");
  return c;
}

void FlexGrid::resizeGrid(int rows, int cols) {
  if (rows < 0 || cols < 0) throw std::out_of_range("Недопустимый размер таблицы");
  if (rows == rows_ && cols == cols_) return;
  model_.reset([&] {
    if (cols == cols_) {
      cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    } else {
      std::vector<Cell> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
      for (int r = 0; r < std::min(rows, rows_); ++r) {
        for (int c = 0; c < std::min(cols, cols_); ++c) {
          next[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
               static_cast<std::size_t>(c)] = std::move(cellAt(r, c));
        }
      }
      cells_ = std::move(next);
    }
    colWidths_.resize(static_cast<std::size_t>(cols), DefaultColWidth);
    colAlign_.resize(static_cast<std::size_t>(cols), services::GridAlign::General);
    fixedAlign_.resize(static_cast<std::size_t>(cols), services::GridAlign::LeftCenter);
    rowHeights_.resize(static_cast<std::size_t>(rows), DefaultRowHeight);
    rows_ = rows;
    cols_ = cols;
    // Fixed rows and columns never outnumber the grid's own.
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
  });
  horizontalHeader()->setVisible(fixedRows_ > 0);
  verticalHeader()->setVisible(fixedCols_ > 0);
  // The current cell stays inside the grid.
  row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
  rowSel_ = std::clamp(rowSel_, 0, std::max(rows_ - 1, 0));
  col_ = std::clamp(col_, 0, std::max(cols_ - 1, 0));
  colSel_ = std::clamp(colSel_, 0, std::max(cols_ - 1, 0));
  applySizes();
  syncView();
}

void FlexGrid::setRows(int n) { resizeGrid(n, cols_); }
void FlexGrid::setCols(int n) { resizeGrid(rows_, n); }

void FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > rows_) throw std::out_of_range("Недопустимое число закреплённых строк");
  model_.reset([&] { fixedRows_ = n; });
  horizontalHeader()->setVisible(n > 0);
  applySizes();
  syncView();
}

void FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > cols_) throw std::out_of_range("Недопустимое число закреплённых столбцов");
  model_.reset([&] { fixedCols_ = n; });
  verticalHeader()->setVisible(n > 0);
  applySizes();
  syncView();
}

void FlexGrid::applyColWidth(int c) {
  const int px = twipsToPixels(colWidths_[static_cast<std::size_t>(c)]);
  if (c < headerCols()) {
    verticalHeader()->setVisible(px > 0);
    verticalHeader()->setFixedWidth(px);
  } else {
    setColumnHidden(c - headerCols(), px <= 0);
    if (px > 0) setColumnWidth(c - headerCols(), px);
  }
}

void FlexGrid::applyRowHeight(int r) {
  const int px = twipsToPixels(rowHeights_[static_cast<std::size_t>(r)]);
  if (r < headerRows()) {
    horizontalHeader()->setVisible(px > 0);
    horizontalHeader()->setFixedHeight(px);
  } else {
    setRowHidden(r - headerRows(), px <= 0);
    if (px > 0) QTableView::setRowHeight(r - headerRows(), px);
  }
}

void FlexGrid::applySizes() {
  for (int c = 0; c < cols_; ++c) applyColWidth(c);
  for (int r = 0; r < rows_; ++r) applyRowHeight(r);
}

std::string FlexGrid::textMatrix(int r, int c) const { return cellAt(checkRow(r), checkCol(c)).text; }

void FlexGrid::setTextMatrix(int r, int c, const std::string& text) {
  cellAt(checkRow(r), checkCol(c)).text = text;
  scheduleRepaint();
}

void FlexGrid::scheduleRepaint() {
  // Cells change by thousands in a refill: one repaint when control returns to the loop.
  if (repaintPending_) return;
  repaintPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        repaintPending_ = false;
        viewport()->update();
        horizontalHeader()->viewport()->update();
        verticalHeader()->viewport()->update();
      },
      Qt::QueuedConnection);
}

int FlexGrid::colWidth(int c) const { return colWidths_[static_cast<std::size_t>(checkCol(c))]; }

void FlexGrid::setColWidth(int c, int twips) {
  colWidths_[static_cast<std::size_t>(checkCol(c))] = std::max(0, twips);
  applyColWidth(c);
}

int FlexGrid::rowHeight(int r) const { return rowHeights_[static_cast<std::size_t>(checkRow(r))]; }

void FlexGrid::setRowHeight(int r, int twips) {
  rowHeights_[static_cast<std::size_t>(checkRow(r))] = std::max(0, twips);
  applyRowHeight(r);
}

int FlexGrid::colAlignment(int c) const { return colAlign_[static_cast<std::size_t>(checkCol(c))]; }
void FlexGrid::setColAlignment(int c, int a) {
  if (a < 0 || a > 9) throw std::out_of_range("Недопустимое выравнивание");
  colAlign_[static_cast<std::size_t>(checkCol(c))] = a;
  scheduleRepaint();
}
int FlexGrid::fixedAlignment(int c) const { return fixedAlign_[static_cast<std::size_t>(checkCol(c))]; }
void FlexGrid::setFixedAlignment(int c, int a) {
  if (a < 0 || a > 9) throw std::out_of_range("Недопустимое выравнивание");
  fixedAlign_[static_cast<std::size_t>(checkCol(c))] = a;
  scheduleRepaint();
}

void FlexGrid::setRow(int r) {
  row_ = rowSel_ = checkRow(r);
  selectionSet();
}

void FlexGrid::setCol(int c) {
  col_ = colSel_ = checkCol(c);
  selectionSet();
}

void FlexGrid::setRowSel(int r) {
  rowSel_ = checkRow(r);
  selectionSet();
}

void FlexGrid::setColSel(int c) {
  colSel_ = checkCol(c);
  selectionSet();
}

void FlexGrid::selectionSet() {
  syncView();
  fire(onSelChange);
}

void FlexGrid::syncView() {
  QItemSelectionModel* sm = selectionModel();
  if (sm == nullptr) return;
  syncing_ = true;
  const int hr = headerRows(), hc = headerCols();
  const int top = std::max(std::min(row_, rowSel_), fixedRows_) - hr;
  const int bottom = std::max(row_, rowSel_) - hr;
  const int left = std::max(std::min(col_, colSel_), fixedCols_) - hc;
  const int right = std::max(col_, colSel_) - hc;
  if (row_ >= fixedRows_ && col_ >= fixedCols_) {
    sm->setCurrentIndex(model_.index(row_ - hr, col_ - hc), QItemSelectionModel::NoUpdate);
  } else {
    sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  if (top <= bottom && left <= right && bottom >= 0 && right >= 0) {
    sm->select(QItemSelection(model_.index(top, left), model_.index(bottom, right)),
               QItemSelectionModel::ClearAndSelect);
  } else {
    sm->clearSelection();
  }
  syncing_ = false;
}

void FlexGrid::userSelectionChanged() {
  // Reads the current cell and selection the user's click, drag or key left in the view;
  // SelChange once when they changed.
  const QModelIndex cur = selectionModel()->currentIndex();
  if (!cur.isValid()) return;
  const int hr = headerRows(), hc = headerCols();
  const int r = cur.row() + hr, c = cur.column() + hc;
  int rs = r, cs = c;
  const QItemSelection sel = selectionModel()->selection();
  if (!sel.isEmpty()) {
    int top = rows_, bottom = -1, left = cols_, right = -1;
    for (const auto& range : sel) {
      top = std::min(top, range.top() + hr);
      bottom = std::max(bottom, range.bottom() + hr);
      left = std::min(left, range.left() + hc);
      right = std::max(right, range.right() + hc);
    }
    if (r >= top && r <= bottom && c >= left && c <= right) {
      rs = r == top ? bottom : top;
      cs = c == left ? right : left;
    }
  }
  if (r == row_ && c == col_ && rs == rowSel_ && cs == colSel_) return;
  row_ = r;
  col_ = c;
  rowSel_ = rs;
  colSel_ = cs;
  fire(onSelChange);
}

int FlexGrid::topRow() const {
  const int m = rowAt(0);
  return m < 0 ? fixedRows_ : m + headerRows();
}

void FlexGrid::setTopRow(int r) {
  checkRow(r);
  verticalScrollBar()->setValue(std::max(0, r - headerRows() - (fixedRows_ - headerRows())));
}

QFont& FlexGrid::cellFont() {
  Cell& cell = cellAt(checkRow(row_), checkCol(col_));
  if (!cell.font) cell.font = font();
  scheduleRepaint();
  return *cell.font;
}

void FlexGrid::setCellBackColor(std::uint32_t colour) {
  cellAt(checkRow(row_), checkCol(col_)).back = colour;
  scheduleRepaint();
}
void FlexGrid::setCellForeColor(std::uint32_t colour) {
  cellAt(checkRow(row_), checkCol(col_)).fore = colour;
  scheduleRepaint();
}
void FlexGrid::setCellFontBold(bool b) { cellFont().setBold(b); }
void FlexGrid::setCellFontItalic(bool i) { cellFont().setItalic(i); }
void FlexGrid::setCellFontSize(double pt) {
  if (pt > 0) cellFont().setPointSizeF(pt);
}
void FlexGrid::setCellFontName(const std::string& name) {
  cellFont().setFamily(fontFamilyFor(QString::fromStdString(name)));
}
void FlexGrid::setBackColor(std::uint32_t c) { back_ = c; scheduleRepaint(); }
void FlexGrid::setForeColor(std::uint32_t c) { fore_ = c; scheduleRepaint(); }
void FlexGrid::setBackColorFixed(std::uint32_t c) { backFixed_ = c; scheduleRepaint(); }
void FlexGrid::setForeColorFixed(std::uint32_t c) { foreFixed_ = c; scheduleRepaint(); }

QVariant FlexGrid::cellData(int r, int c, int role) const {
  const Cell& cell = cellAt(r, c);
  const bool fixed = r < fixedRows_ || c < fixedCols_;
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(cell.text);
    case Qt::TextAlignmentRole: {
      const int code = fixed ? fixedAlign_[static_cast<std::size_t>(c)]
                             : colAlign_[static_cast<std::size_t>(c)];
      return QVariant::fromValue(gridAlignment(code, cell.text));
    }
    case Qt::BackgroundRole: {
      if (cell.back) return toQColor(*cell.back);
      if (fixed) return backFixed_ ? QVariant(toQColor(*backFixed_)) : QVariant(palette().color(QPalette::Button));
      return back_ ? QVariant(toQColor(*back_)) : QVariant();
    }
    case Qt::ForegroundRole: {
      if (cell.fore) return toQColor(*cell.fore);
      const auto& f = fixed ? foreFixed_ : fore_;
      return f ? QVariant(toQColor(*f)) : QVariant();
    }
    case Qt::FontRole: return cell.font ? QVariant(*cell.font) : QVariant();
    default: return {};
  }
}

std::string FlexGrid::clip() const { return services::gridClipText(*this); }
void FlexGrid::setClip(const std::string& text) { services::setGridClip(*this, text); }

void FlexGrid::setRedraw(bool on) {
  setUpdatesEnabled(on);
  if (on) scheduleRepaint();
}

void FlexGrid::trackMouse(const QPoint& pos) {
  const int m = rowAt(pos.y()), n = columnAt(pos.x());
  mouseRow_ = m < 0 ? -1 : m + headerRows();
  mouseCol_ = n < 0 ? -1 : n + headerCols();
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
  int replaced = 0;
  if (!runKeyPress(*this, keys, *e, replaced)) {
    e->accept();
    return;
  }
  // Typed characters belong to the window's handler; only moving keys move the cell.
  if (keyAsciiOf(*e) != 0 && e->key() != Qt::Key_Tab) {
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
  userSelectionChanged();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
  runKeyUp(*this, keys, *e);
  QTableView::keyReleaseEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  trackMouse(e->position().toPoint());
  if (!eventsSilenced()) runMouse(mouse.onMouseDown, *e);
  QTableView::mousePressEvent(e);
  userSelectionChanged();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
  trackMouse(e->position().toPoint());
  if (!eventsSilenced()) runMouse(mouse.onMouseMove, *e);
  QTableView::mouseMoveEvent(e);
  if (e->buttons() & Qt::LeftButton) userSelectionChanged();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  trackMouse(e->position().toPoint());
  QTableView::mouseReleaseEvent(e);
  if (!eventsSilenced()) runMouse(mouse.onMouseUp, *e);
  if (e->button() == Qt::LeftButton) fire(onClick);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  fire(onDblClick);
}

}  // namespace platform
