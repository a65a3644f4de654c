/*
 * Shows a grid with fixed rows and columns on top of QTableView. One row-by-row cell store holds
 * the whole grid; the model hands the view the body, while two headers and a corner widget paint
 * the fixed cells from the same store. Sizes are kept in twips and pushed to the view with sizing_
 * on, so that they are not read back as a user's drag. Cell changes gather in scheduleRepaint,
 * which queues one pass for widths, spans and painting. The current cell and selection go to the
 * view through syncView and come back from the user's input through userSelectionChanged.
 */
#include "platform/flex_grid.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <stdexcept>
#include <utility>

#include "platform/colours.h"
#include "platform/flex_grid_paint.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"

namespace platform {

namespace {
constexpr int DefaultColWidth = 960;   // twips
constexpr int DefaultRowHeight = 240;  // twips

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a digit group separator at i (a blank, a no-break or a narrow no-break
// space), 0 when there is none.
std::size_t groupSeparatorAt(std::string_view t, std::size_t i) {
  // By the first byte first: the painter reads every cell it paints.
  switch (t[i]) {
    case ' ': return 1;
    case '\xC2': return t.compare(i, 2, "\xC2\xA0") == 0 ? 2 : 0;
    case '\xE2': return t.compare(i, 3, "\xE2\x80\xAF") == 0 ? 3 : 0;
    default: return 0;
  }
}

// A number as the program writes it: its sign, decimal separator and exponent, and its
// digits grouped by threes as the locale groups sums.
bool looksNumeric(const std::string& t) {
  // A loose test: signs, separators and exponent letters pass at any place, and at least one digit
  // is required. So "1 234,5" and "1-2-3" pass, while "-" and "12 kg" do not.
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digit = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (isDigit(c)) {
      digit = true;
    } else if (const std::size_t n = groupSeparatorAt(t, i); n > 0) {
      // Only between two digits.
      if (i == 0 || !isDigit(t[i - 1]) || i + n >= t.size() || !isDigit(t[i + n])) return false;
      // The loop's own ++i takes the separator's last byte: for a two-byte blank, one step is made
      // here and one there.
      i += n - 1;
    } else if (c != '.' && c != ',' && c != 'E' && c != 'e' && c != '-' && c != '+') {
      return false;
    }
  }
  return digit;
}

// The length of a sign at i (a plus, a hyphen-minus or the minus sign), 0 when there is none.
std::size_t signAt(std::string_view t, std::size_t i) {
  // A position past the end has no sign, so callers can probe i + 1 without checking it first.
  if (i >= t.size()) return 0;
  if (t[i] == '+' || t[i] == '-') return 1;
  if (t[i] == '\xE2' && t.substr(i, 3) == "\xE2\x88\x92") return 3;
  return 0;
}

// Gives 0 for a position past the end, like signAt, which lets numberEndAt look behind a separator
// that ends the text.
std::size_t digitsAt(std::string_view t, std::size_t i) {
  std::size_t n = 0;
  while (i + n < t.size() && isDigit(t[i + n])) ++n;
  return n;
}

// The length of a blank at i (a space, a no-break or a narrow no-break space), 0 when none.
std::size_t blankAt(std::string_view t, std::size_t i) { return i < t.size() ? groupSeparatorAt(t, i) : 0; }

std::size_t skipBlanks(std::string_view t, std::size_t i) {
  while (const std::size_t n = blankAt(t, i)) i += n;
  return i;
}

// The end of one number that starts at i, or npos: a sign, the whole part with its digits
// grouped by threes, the decimal separator with the fraction, the exponent, a percent sign.
std::size_t numberEndAt(std::string_view t, std::size_t i, const GridNumberForm& form) {
  i += signAt(t, i);
  std::size_t digits = digitsAt(t, i);
  i += digits;
  if (digits > 0) {
    // Each round takes a separator and exactly three digits: "12 345 678" goes from 2 to 6 to 10.
    // In "12 3456" four digits follow, so the number ends after 12 and the rest makes isGridNumber
    // fail. With a comma as the group separator, "1,234" is taken here, while "1,25" falls through
    // to the decimal part.
    for (;;) {
      std::size_t n = blankAt(t, i);
      if (n == 0 && !form.groupSeparator.empty() && t.substr(i, form.groupSeparator.size()) == form.groupSeparator)
        n = form.groupSeparator.size();
      if (n == 0 || digitsAt(t, i + n) != 3) break;
      i += n + 3;
    }
  }
  if (i < t.size() && (t[i] == form.decimalSeparator || t[i] == '.' || t[i] == ',')) {
    const std::size_t fraction = digitsAt(t, i + 1);
    // Digits on one side are enough: "5," and ",5" are numbers, a lone comma is not.
    if (fraction > 0 || digits > 0) {
      i += 1 + fraction;
      digits += fraction;
    }
  }
  if (digits == 0) return std::string_view::npos;
  // The exponent counts only when digits follow it: "1.5D-03" is read to its end, while "5E" ends
  // after the 5 and leaves a letter over.
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    const std::size_t sign = signAt(t, i + 1), power = digitsAt(t, i + 1 + sign);
    if (power > 0) i += 1 + sign + power;
  }
  // Blanks before the percent sign belong to the number; without a percent sign i stays where the
  // digits ended.
  if (const std::size_t at = skipBlanks(t, i); at < t.size() && t[at] == '%') i = at + 1;
  return i;
}

// The length of what joins the two ends of a range at i ("...", "..", "…", a dash, "±", ";").
std::size_t rangeJoinAt(std::string_view t, std::size_t i) {
  if (i >= t.size() || std::string_view(".\xE2\xC2-;").find(t[i]) == std::string_view::npos) return 0;
  // Longer joins stand before their own beginnings. If ".." were tried first, "1.5...2.5" would
  // leave ".2.5", which reads as ".2" with ".5" left over, and the range would be refused.
  for (const std::string_view join :
       {"...", "..", "\xE2\x80\xA6", "\xE2\x80\x93", "\xE2\x80\x94", "\xC2\xB1", "-", ";"}) {
    if (t.substr(i, join.size()) == join) return join.size();
  }
  return 0;
}
}  // namespace

// Accepts one number, or two joined as a range, with blanks around each; the text must be used up
// to its last byte. "5 ± 0.1" and "3-5" pass. "5 kg" fails because the letters remain, and an
// empty text fails because no digit is found.
bool isGridNumber(std::string_view t, const GridNumberForm& form) {
  std::size_t i = numberEndAt(t, skipBlanks(t, 0), form);
  if (i == std::string_view::npos) return false;
  i = skipBlanks(t, i);
  if (const std::size_t join = i < t.size() ? rangeJoinAt(t, i) : 0) {
    i = numberEndAt(t, skipBlanks(t, i + join), form);
    if (i == std::string_view::npos) return false;
    i = skipBlanks(t, i);
  }
  return i == t.size();
}

namespace {
// The general alignment, which places a text by what it reads as.
bool alignsByText(int code) { return code < 0 || code > 8; }

// The alignment of code for a text the general alignment takes for a number or not.
Qt::Alignment alignmentFor(int code, bool number) {
  // The codes go by threes: left, centre, right, and within each top, middle, bottom. So 7 is
  // right and vertically centred. Anything outside 0 to 8 takes the general rule in the default
  // branch, the one case that looks at number.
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
    default: return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}
}  // namespace

// The text is read only when the code leaves the side open; an explicit alignment skips the parse.
Qt::Alignment gridAlignment(int code, const std::string& text) {
  return alignmentFor(code, alignsByText(code) && looksNumeric(text));
}

// The answer is kept in the cell's reading bits, with NumberKnown telling "not a number" from "not
// yet asked", so repeated painting does not parse again. Code that changes a cell's text must zero
// reading, as setTextMatrix does, or the old answer stays.
bool FlexGrid::isNumberCell(const Cell& cell, const GridNumberForm& form) {
  if (!(cell.reading & NumberKnown)) cell.reading |= NumberKnown | (isGridNumber(cell.text, form) ? Number : 0);
  return cell.reading & Number;
}

// Keeps its own pair of bits, because alignment uses the loose looksNumeric and not isGridNumber.
// The two can differ: "1-2-3" aligns as a number, but isGridNumber refuses it since "-3" remains
// after the range.
Qt::Alignment FlexGrid::cellAlignment(int code, const Cell& cell) {
  if (alignsByText(code) && !(cell.reading & AlignmentKnown))
    cell.reading |= AlignmentKnown | (looksNumeric(cell.text) ? AlignsAsNumber : 0);
  return alignmentFor(code, alignsByText(code) && (cell.reading & AlignsAsNumber));
}

// The model: grid rows and columns less the fixed ones.

int FlexGridModel::rowCount(const QModelIndex& parent) const {
  // Qt asks for the children of a cell with a valid parent; a flat table has none. The clamp keeps
  // the count from going negative.
  return parent.isValid() ? 0 : std::max(0, grid_.rows_ - grid_.headerRows());
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.cols_ - grid_.headerCols());
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return grid_.cellData(index.row() + grid_.headerRows(), index.column() + grid_.headerCols(), role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal) {
    // Header data comes from grid row 0 alone, and below from column 0. With several fixed rows or
    // columns the others still show, because paintSection draws them from the cell store.
    if (grid_.headerRows() == 0 || section + grid_.headerCols() >= grid_.cols_) return {};
    return grid_.cellData(0, section + grid_.headerCols(), role);
  }
  if (grid_.headerCols() == 0 || section + grid_.headerRows() >= grid_.rows_) return {};
  return grid_.cellData(section + grid_.headerRows(), 0, role);
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return grid_.editable_ ? f | Qt::ItemIsEditable : f;
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !grid_.editable_) return false;
  const int r = index.row() + grid_.headerRows(), c = index.column() + grid_.headerCols();
  grid_.setTextMatrix(r, c, value.toString().toStdString());
  emit dataChanged(index, index);
  // Runs after the store and the view have the new text, so the handler can read it back. The row
  // and column are the grid's, with the header cells counted.
  if (grid_.onAfterEdit && !grid_.eventsSilenced()) grid_.onAfterEdit(r, c);
  return true;
}

// The change must happen between begin and end, because the view drops its indexes and sections
// there. sizing_ is on throughout, so section sizes the header sets up again do not reach
// colWidths_ or rowHeights_ through userResized. The former value is restored, which lets a reset
// run inside another sizing step.
void FlexGridModel::reset(const std::function<void()>& change) {
  const bool was = std::exchange(grid_.sizing_, true);
  beginResetModel();
  change();
  endResetModel();
  grid_.sizing_ = was;
}

FixedCellsHeader::FixedCellsHeader(Qt::Orientation orientation, FlexGrid& grid)
    : QHeaderView(orientation, &grid), grid_(grid) {
  setMouseTracking(true);
  // Qt sends this signal for sizes set by code as well as for a dragged border; userResized tells
  // them apart by sizing_.
  connect(this, &QHeaderView::sectionResized, this,
          [this](int section, int, int size) { grid_.userResized(this->orientation(), section, size); });
}

void FixedCellsHeader::mousePressEvent(QMouseEvent* e) {
  grid_.fixedAreaMouse(*viewport(), *e);
  QHeaderView::mousePressEvent(e);
}

void FixedCellsHeader::mouseMoveEvent(QMouseEvent* e) {
  grid_.fixedAreaMouse(*viewport(), *e);
  QHeaderView::mouseMoveEvent(e);
}

void FixedCellsHeader::mouseReleaseEvent(QMouseEvent* e) {
  // QHeaderView ends its own drag handling first, so onMouseUp and onClick run after it.
  QHeaderView::mouseReleaseEvent(e);
  grid_.fixedAreaMouse(*viewport(), *e);
}

void FixedCellsHeader::mouseDoubleClickEvent(QMouseEvent* e) {
  QHeaderView::mouseDoubleClickEvent(e);
  grid_.fixedAreaMouse(*viewport(), *e);
}

void FixedCellsHeader::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  if (orientation() == Qt::Horizontal) {
    // The header has one section for each body column, so section 0 of a grid with one fixed
    // column is grid column 1. The section is painted as a stack, one cell for each fixed row,
    // each at its fixedTop. The side header does the same with rows and columns exchanged.
    const int c = logical + grid_.fixedCols_;
    if (c >= grid_.cols_) return;
    for (int r = 0; r < grid_.fixedRows_; ++r) {
      const int h = twipsToPixels(grid_.rowHeights_[static_cast<std::size_t>(r)]);
      if (h > 0) grid_.paintFixedCell(*painter, QRect(rect.x(), grid_.fixedTop(r), rect.width(), h), r, c);
    }
  } else {
    const int r = logical + grid_.fixedRows_;
    if (r >= grid_.rows_) return;
    for (int c = 0; c < grid_.fixedCols_; ++c) {
      const int w = grid_.colPixels(c);
      if (w > 0) grid_.paintFixedCell(*painter, QRect(grid_.fixedLeft(c), rect.y(), w, rect.height()), r, c);
    }
  }
}

// The cells both fixed: above the side header and left of the top one.
class FlexGrid::Corner : public QWidget {
 public:
  explicit Corner(FlexGrid& grid) : QWidget(&grid), grid_(grid) { setMouseTracking(true); }

 protected:
  void mousePressEvent(QMouseEvent* e) override { grid_.fixedAreaMouse(*this, *e); }
  void mouseMoveEvent(QMouseEvent* e) override { grid_.fixedAreaMouse(*this, *e); }
  void mouseReleaseEvent(QMouseEvent* e) override { grid_.fixedAreaMouse(*this, *e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { grid_.fixedAreaMouse(*this, *e); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    grid_.paintCorner(p);
  }

 private:
  FlexGrid& grid_;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent),
      model_(*this),
      top_(new FixedCellsHeader(Qt::Horizontal, *this)),
      side_(new FixedCellsHeader(Qt::Vertical, *this)),
      corner_(new Corner(*this)),
      paint_(std::make_unique<PaintState>()) {
  // The view takes ownership of both headers, and the corner is a child of the grid, so none of
  // the three is deleted by hand.
  setHorizontalHeader(top_);
  setVerticalHeader(side_);
  setCornerButtonEnabled(false);
  // A text longer than its cell is cut at the cell's edge, not shortened with an ellipsis.
  // Numbers are elided with "…" instead (the grid's delegate and painter tell them apart).
  setTextElideMode(Qt::ElideNone);
  setModel(&model_);
  ownDelegate_ = new CellDelegate(*this);
  setItemDelegate(ownDelegate_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  setMouseTracking(true);
  for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
    // The smallest section is set to one pixel because Qt's style default would widen narrow
    // columns and low rows.
    h->setMinimumSectionSize(1);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
  }
  horizontalHeader()->setDefaultSectionSize(twipsToPixels(DefaultColWidth));
  verticalHeader()->setDefaultSectionSize(twipsToPixels(DefaultRowHeight));
  // Comes last: it resets the model and sizes the sections, for which the model and both headers
  // must be in place.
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
    // Cells lie row by row, so with the column count unchanged each keeps its index and the vector
    // only grows or shrinks at its end. When the column count changes the indexes move: going from
    // 2 to 3 columns, cell (1, 0) goes from index 2 to 3.
    if (cols == cols_) {
      cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    } else {
      // The new store is filled while rows_ and cols_ still hold the old size, since cellAt finds
      // the old cells by it. Cells outside the new size are dropped, new ones are empty.
      std::vector<Cell> next(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
      for (int r = 0; r < std::min(rows, rows_); ++r) {
        for (int c = 0; c < std::min(cols, cols_); ++c) {
          next[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] =
              std::move(cellAt(r, c));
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
  // The current cell stays inside the grid.
  row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
  // With no rows the clamp leaves 0, which checkRow then refuses, so a setter for the current cell
  // throws instead of reaching into an empty store.
  rowSel_ = std::clamp(rowSel_, 0, std::max(rows_ - 1, 0));
  col_ = std::clamp(col_, 0, std::max(cols_ - 1, 0));
  colSel_ = std::clamp(colSel_, 0, std::max(cols_ - 1, 0));
  // The reset gave the view new sections at the default size; the stored widths and heights have
  // to be applied again.
  applySizes();
  syncView();
}

void FlexGrid::setRows(int n) { resizeGrid(n, cols_); }

void FlexGrid::setEditable(bool on) {
  editable_ = on;
  setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed
                     : QAbstractItemView::NoEditTriggers);
}

void FlexGrid::RemoveItem(int row) {
  // A fixed row is refused below, so fixedRows_ stays valid without adjustment after the removal.
  checkRow(row);
  if (row < fixedRows_) throw std::out_of_range("Нельзя удалить закреплённую строку");
  model_.reset([&] {
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row) * cols_;
    cells_.erase(first, first + cols_);
    rowHeights_.erase(rowHeights_.begin() + row);
    // mergeRows_ reaches only as far as the highest row ever set, so the row may lie beyond it.
    // Where it does not, its flag goes too, or the rows below would each take the flag of the row
    // above them.
    if (static_cast<std::size_t>(row) < mergeRows_.size()) mergeRows_.erase(mergeRows_.begin() + row);
    --rows_;
  });
  row_ = std::clamp(row_, 0, std::max(rows_ - 1, 0));
  rowSel_ = std::clamp(rowSel_, 0, std::max(rows_ - 1, 0));
  applySizes();
  syncView();
}
void FlexGrid::setCols(int n) { resizeGrid(rows_, n); }

void FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > rows_) throw std::out_of_range("Недопустимое число закреплённых строк");
  model_.reset([&] { fixedRows_ = n; });
  applySizes();
  syncView();
}

void FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > cols_) throw std::out_of_range("Недопустимое число закреплённых столбцов");
  model_.reset([&] { fixedCols_ = n; });
  applySizes();
  syncView();
}

void FlexGrid::applyColWidth(int c) {
  const bool was = std::exchange(sizing_, true);
  const int px = colPixels(c);
  // Fixed columns are not sections of the view. Their width shows as the side header's total
  // width, so the header and the corner are laid out instead.
  if (c < fixedCols_) {
    applyFixedSizes();
  } else {
    // A width of zero hides the column, because a visible section cannot be narrower than the
    // minimum of one pixel. A later positive width shows it again.
    setColumnHidden(c - headerCols(), px <= 0);
    if (px > 0) setColumnWidth(c - headerCols(), px);
  }
  sizing_ = was;
}

void FlexGrid::applyRowHeight(int r) {
  const bool was = std::exchange(sizing_, true);
  const int px = twipsToPixels(rowHeights_[static_cast<std::size_t>(r)]);
  if (r < fixedRows_) {
    applyFixedSizes();
  } else {
    setRowHidden(r - headerRows(), px <= 0);
    if (px > 0) QTableView::setRowHeight(r - headerRows(), px);
  }
  sizing_ = was;
}

void FlexGrid::applySizes() {
  // The earlier value is put back rather than false: applyColWidth and applyRowHeight do the same
  // inside, so the flag stays on until the outermost step ends.
  const bool was = std::exchange(sizing_, true);
  fitDirty_ = true;  // rows, columns or fixed ones changed
  for (int c = fixedCols_; c < cols_; ++c) applyColWidth(c);
  for (int r = fixedRows_; r < rows_; ++r) applyRowHeight(r);
  applyFixedSizes();
  updateSpans();
  sizing_ = was;
}

void FlexGrid::applyFixedSizes() {
  // The headers are as wide and as high as the fixed cells they paint; hidden with none.
  const int width = fixedLeft(fixedCols_), height = fixedTop(fixedRows_);
  // isHidden is asked rather than isVisible, which is also false while the window itself is not
  // shown yet and would report a change each time before that.
  const bool changed = top_->isHidden() != (height <= 0) || side_->isHidden() != (width <= 0) ||
                       top_->height() != height || side_->width() != width;
  top_->setVisible(height > 0);
  top_->setFixedHeight(height);
  side_->setVisible(width > 0);
  side_->setFixedWidth(width);
  // The view sets its margins from the headers only when told: the body moves over.
  if (changed) updateGeometries();
  corner_->update();
}

// The sum of the fixed columns before col, so fixedLeft(fixedCols_) is the whole fixed width.
// Widths of 40, 0 and 25 pixels give the offsets 0, 40 and 40 and the total 65.
int FlexGrid::fixedLeft(int col) const {
  int x = 0;
  for (int c = 0; c < col && c < fixedCols_; ++c) x += colPixels(c);
  return x;
}

int FlexGrid::fixedTop(int row) const {
  int y = 0;
  for (int r = 0; r < row && r < fixedRows_; ++r) y += twipsToPixels(rowHeights_[static_cast<std::size_t>(r)]);
  return y;
}

void FlexGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (corner_ == nullptr) return;
  const QRect vg = viewport()->geometry();
  const int w = side_->isVisible() ? side_->width() : 0, h = top_->isVisible() ? top_->height() : 0;
  // The corner fills the area left of and above the viewport that the two headers leave free. A
  // hidden header counts as 0, and with either at 0 the corner is hidden.
  corner_->setGeometry(vg.left() - w, vg.top() - h, w, h);
  corner_->setVisible(w > 0 && h > 0);
  corner_->raise();
}

QRect FlexGrid::cellRectIn(const CellBlock& b) const {
  // Columns left of the fixed ones' end lie at their fixed offsets; the others where the
  // top header shows them; rows likewise with the side header.
  const auto colX = [&](int c) {
    return c < fixedCols_ ? fixedLeft(c) : top_->sectionViewportPosition(c - fixedCols_);
  };
  const auto colW = [&](int c) { return c < fixedCols_ ? colPixels(c) : top_->sectionSize(c - fixedCols_); };
  const auto rowY = [&](int r) {
    return r < fixedRows_ ? fixedTop(r) : side_->sectionViewportPosition(r - fixedRows_);
  };
  const auto rowH = [&](int r) {
    return r < fixedRows_ ? twipsToPixels(rowHeights_[static_cast<std::size_t>(r)])
                          : side_->sectionSize(r - fixedRows_);
  };
  const int x0 = colX(b.left), y0 = rowY(b.top);
  // Runs from the first cell's near edge to the last cell's far edge. When the block's first
  // column is scrolled out, x0 lies left of the visible part, so the merged text keeps its place
  // as the grid scrolls.
  return QRect(x0, y0, colX(b.right) + colW(b.right) - x0, rowY(b.bottom) + rowH(b.bottom) - y0);
}

void FlexGrid::paintFixedCell(QPainter& p, const QRect& cell, int r, int c) const {
  // Cells of the fixed area merge within their own area only: the corner, the fixed rows
  // over the body columns, or the fixed columns beside the body rows.
  const bool fixedRow = r < fixedRows_, fixedCol = c < fixedCols_;
  const CellBlock b = mergedBlockWithin(r, c, fixedRow ? 0 : fixedRows_, fixedRow ? fixedRows_ - 1 : rows_ - 1,
                                        fixedCol ? 0 : fixedCols_, fixedCol ? fixedCols_ - 1 : cols_ - 1);
  // Each cell of a merged block is painted by a call of its own. Each call draws the whole block's
  // ground and text but is clipped to its own cell, so the slices join into one picture. Colours,
  // font and alignment come from the block's top left cell for the same reason: the slices have to
  // match.
  const QRect whole = b == CellBlock{r, c, r, c} ? cell : cellRectIn(b);
  const int tr = b.top, tc = b.left;
  p.save();
  p.setClipRect(cell);
  p.fillRect(whole, cellData(tr, tc, Qt::BackgroundRole).value<QColor>());
  const QVariant fore = cellData(tr, tc, Qt::ForegroundRole);
  p.setPen(fore.isValid() ? fore.value<QColor>() : palette().color(QPalette::ButtonText));
  const Cell& data = cellAt(tr, tc);
  p.setFont(data.font ? *data.font : font());
  p.drawText(whole.adjusted(2, 0, -2, 0),
             static_cast<int>(gridAlignment(fixedAlign_[static_cast<std::size_t>(tc)], data.text)) |
                 (wrapFixed_ ? Qt::TextWordWrap : 0),
             fixedCellText(data.text, p.font(), fixedTextWidth(whole.width())));
  p.setPen(gridFixed_ ? toQColor(*gridFixed_) : palette().color(QPalette::Dark));
  // Only the block's right and bottom edges are drawn. Cells inside a block get no line between
  // them, since the edges fall outside their clip.
  p.drawLine(whole.topRight(), whole.bottomRight());
  p.drawLine(whole.bottomLeft(), whole.bottomRight());
  p.restore();
}

QString FlexGrid::fixedCellText(const std::string& text, const QFont& font, int width) const {
  QString shown = QString::fromStdString(text);
  // A number cut at the edge, such as 123456 shown as 1234, would read as another number, so
  // numbers are elided. Other texts go out whole and are cut by the clip. A single character
  // cannot be shortened.
  if (shown.size() < 2 || !isGridNumber(text, numberForm())) return shown;
  const QFontMetricsF metrics(font);
  return metrics.horizontalAdvance(shown) <= width ? shown : metrics.elidedText(shown, Qt::ElideRight, width);
}

void FlexGrid::setNumberForm(const GridNumberForm& form) {
  numberForm_ = form;
  scheduleRepaint();
}

GridNumberForm FlexGrid::numberForm() const {
  // A form set on this grid wins, then the formats of the nearest Form among the parents, then the
  // defaults.
  if (numberForm_) return *numberForm_;
  for (const QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (const auto* form = qobject_cast<const Form*>(w)) {
      const model::LocaleFormats& f = form->session().formats;
      return {f.decimalSeparator, f.groupSeparator};
    }
  }
  return {};
}

// The room left for text after the grid line and a margin on each side. With a focus margin of 2
// and the grid shown, 60 pixels leave 60 - 1 - 6 = 53. For 0 pixels it gives minus the margins,
// which measureFitColumn uses to learn their sum.
int FlexGrid::bodyTextWidth(int pixels) const {
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return pixels - (showGrid() ? 1 : 0) - 2 * margin;
}

FlexGrid::ShownText FlexGrid::shownText(int r, int c) const {
  const Cell& cell = cellAt(checkRow(r), checkCol(c));
  ShownText shown{cell.text};
  shown.number = isGridNumber(cell.text, numberForm());
  // The room is that of the whole merged block, whichever of its cells is asked. Since merged
  // cells hold equal texts, each of them gives the same words.
  const CellBlock b = mergedBlock(r, c);
  int width = 0, height = 0;
  for (int col = b.left; col <= b.right; ++col) width += colPixels(col);
  for (int row = b.top; row <= b.bottom; ++row) height += twipsToPixels(rowHeights_[static_cast<std::size_t>(row)]);
  if (width <= 0 || height <= 0) {
    shown.text.clear();
    shown.hidden = true;
    return shown;
  }
  const QString text = QString::fromStdString(cell.text);
  const QFont shownFont = cell.font ? cell.font->resolve(font()) : font();
  const QFontMetricsF metrics(shownFont);
  const int room = r < fixedRows_ || c < fixedCols_ ? fixedTextWidth(width) : bodyTextWidth(width);
  if (wrapFixed_ && (r < fixedRows_ || c < fixedCols_) && !shown.number) {
    // Its lines as the painter breaks them: cut where a word is wider than the cell or the
    // lines pass its height.
    const QRectF lines = metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap, text);
    shown.cut = lines.width() > room + 0.5 || lines.height() > height + 0.5;
    return shown;
  }
  // Empty and one-character texts end here as well: there is nothing to elide, so a character
  // wider than the room counts as cut.
  if (text.size() < 2 || metrics.horizontalAdvance(text) <= room) {
    shown.cut = !text.isEmpty() && metrics.horizontalAdvance(text) > room;
    return shown;
  }
  if (shown.number) {
    shown.text = metrics.elidedText(text, Qt::ElideRight, room).toStdString();
    shown.elided = true;
  } else {
    shown.cut = true;
  }
  return shown;
}

void FlexGrid::widenColumnsToHeadings(int first, int last) {
  // A last column that is negative or past the end stands for the grid's last one.
  if (last < 0 || last >= cols()) last = cols() - 1;
  for (int c = std::max(first, 0); c <= last; ++c) {
    const int width = colWidths_[static_cast<std::size_t>(c)];
    if (width <= 0) continue;
    int needed = 0;
    for (int r = 0; r < fixedRows_; ++r) {
      const CellBlock b = mergedBlock(r, c);
      // A heading merged over several columns has more room than this one, so it must not widen
      // it.
      if (b.left != b.right) continue;
      const Cell& cell = cellAt(r, c);
      if (cell.text.empty()) continue;
      const QFontMetricsF metrics(cell.font ? cell.font->resolve(font()) : font());
      const int pixels = static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(cell.text))));
      // fixedTextWidth takes the margins off a width, so the doubled width less its result adds
      // them. With margins of 4 in all, a text of 50 pixels needs 100 - 46 = 54.
      needed = std::max(needed, 2 * pixels - fixedTextWidth(pixels));  // the text and its margins
    }
    // Columns only grow here, and hidden ones were skipped above, so they stay hidden.
    if (pixelsToTwips(needed) > width) setColWidth(c, pixelsToTwips(needed));
  }
}

void FlexGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // Fitted widths depend on the font; applySizes marks them all for measuring and sets the
  // sections again.
  if (event->type() == QEvent::FontChange && fitCells_) applySizes();
}

void FlexGrid::setColumnsFitCells(bool on, int nameChars) {
  fitCells_ = on;
  fitHeadingsOnly_ = false;
  // The limit holds for names in the fixed columns beside body rows: of a longer name only the
  // first characters count towards the width. It is at least 1.
  fitNameChars_ = std::max(1, nameChars);
  applySizes();
  scheduleRepaint();
}

void FlexGrid::setWordWrapFixed(bool on) {
  wrapFixed_ = on;
  scheduleRepaint();
}

int FlexGrid::wrappedRowHeight(int r) const {
  checkRow(r);
  // Each text is laid out as wide as its cell and 1e6 high, so that the width alone breaks the
  // lines, and the tallest result counts. The row is not changed here, and the height returned is
  // not below its present one.
  double needed = 0;
  for (int c = 0; c < cols_; ++c) {
    const Cell& cell = cellAt(r, c);
    if (cell.text.empty()) continue;
    const QFontMetricsF metrics(cell.font ? cell.font->resolve(font()) : font());
    const int room = fixedTextWidth(colPixels(c));
    needed = std::max(
        needed,
        metrics.boundingRect(QRectF(0, 0, std::max(room, 1), 1e6), Qt::TextWordWrap, QString::fromStdString(cell.text))
            .height());
  }
  // The lines and the grid line under them.
  return std::max(rowHeights_[static_cast<std::size_t>(r)], pixelsToTwips(static_cast<int>(std::ceil(needed)) + 1));
}

void FlexGrid::setColumnsFitHeadings(bool on) {
  fitCells_ = on;
  fitHeadingsOnly_ = on;
  applySizes();
  scheduleRepaint();
}

void FlexGrid::fitColumnToCells(int c, bool on) {
  checkCol(c);
  const auto k = static_cast<std::size_t>(c);
  // The list grows when a column is first named; columns beyond its end count as not set. The flag
  // matters in the headings-only mode, where it makes measureFitColumn include the body cells of
  // this column.
  if (fitsCells_.size() <= k) fitsCells_.resize(k + 1, 0);
  if ((fitsCells_[k] != 0) == on) return;
  fitsCells_[k] = on ? 1 : 0;
  applySizes();
  scheduleRepaint();
}

int FlexGrid::colPixels(int c) const {
  const int px = twipsToPixels(colWidths_[static_cast<std::size_t>(c)]);
  // Fitting may widen a column but neither narrows nor reveals it. With a fitted width of 55 a
  // column set to 40 shows 55; with a fitted width of 30 it stays 40; one set to 0 stays hidden.
  if (!fitCells_ || px <= 0) return px;
  // Measuring waits until a width is asked for. A full pass is needed when everything is marked or
  // the column count has changed; otherwise only the column whose cell changed is measured.
  if (fitDirty_ || fitColumnDirty_.size() != static_cast<std::size_t>(cols_)) measureFits();
  if (fitColumnDirty_[static_cast<std::size_t>(c)] != 0) measureFitColumn(c);
  return std::max(px, fitPixels_[static_cast<std::size_t>(c)]);
}

void FlexGrid::measureFits() const {
  fitDirty_ = false;
  fitPixels_.assign(static_cast<std::size_t>(cols_), 0);
  fitColumnDirty_.assign(static_cast<std::size_t>(cols_), 0);
  for (int c = 0; c < cols_; ++c) measureFitColumn(c);
}

namespace {

// The texts of a results table are numbers and names in Latin and Cyrillic letters: the width
// of such a text is its characters' advances summed, less what kerning takes between a few
// pairs. A text whose sum, grown by this share and this many pixels, stays below the widest
// text measured cannot be the widest; only the others are measured whole.
constexpr int kSummedCodePoints = 0x500;
constexpr double kKerningShare = 0.1;
constexpr double kKerningPixels = 2;
constexpr int kMeasuredPerSum = 3;

// The sum of the advances of the first `chars` characters of a UTF-8 text, advances[u]
// holding U+u's (negative until it is measured); nullopt where a character lies beyond
// kSummedCodePoints, whose texts shape otherwise.
std::optional<double> summedAdvance(std::string_view text, int chars, const QFontMetricsF& metrics,
                                    std::vector<double>& advances) {
  double sum = 0;
  // i counts bytes and chars counts characters, so a limit on a name's length never splits a
  // two-byte letter.
  for (std::size_t i = 0; i < text.size() && chars > 0; --chars) {
    const auto lead = static_cast<unsigned char>(text[i]);
    unsigned u = lead;
    if (lead >= 0x80) {
      // Only one-byte and two-byte characters are summed. The bytes D0 90 give (0x10 << 6) | 0x10
      // = 0x410. A three-byte character such as "…" ends the sum, and the caller measures that
      // text whole. The limit below also keeps u inside advances, which has kSummedCodePoints
      // entries.
      if ((lead & 0xE0) != 0xC0 || i + 1 >= text.size()) return std::nullopt;
      u = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (u >= kSummedCodePoints) return std::nullopt;
      i += 2;
    } else {
      ++i;
    }
    double& advance = advances[u];
    if (advance < 0) advance = metrics.horizontalAdvance(QChar(static_cast<char16_t>(u)));
    sum += advance;
  }
  return sum;
}

}  // namespace

void FlexGrid::measureFitColumn(int c) const {
  fitColumnDirty_[static_cast<std::size_t>(c)] = 0;
  // Most cells take the grid's font: its measures are made once.
  const QFontMetricsF own(font());
  // The text widths of a zero-wide cell are negative by exactly the margins, so the signs are
  // turned to get what each kind of cell adds to its text.
  const int bodyMargins = -bodyTextWidth(0), fixedMargins = -fixedTextWidth(0);
  int& widest = fitPixels_[static_cast<std::size_t>(c)];
  widest = 0;
  const auto measure = [&](const Cell& cell, int r) {
    QString text = QString::fromStdString(cell.text);
    const bool names = c < fixedCols_ && r >= fixedRows_;
    if (names && text.size() > fitNameChars_) text.truncate(fitNameChars_);
    const qreal advance =
        cell.font ? QFontMetricsF(cell.font->resolve(font())).horizontalAdvance(text) : own.horizontalAdvance(text);
    const bool fixed = c < fixedCols_ || r < fixedRows_;
    widest = std::max(widest, static_cast<int>(std::ceil(advance)) + (fixed ? fixedMargins : bodyMargins));
  };
  // The texts in the grid's font by the most their width can be (with their margins), largest
  // first.
  std::vector<std::pair<double, int>> bounds;
  std::vector<double> advances(kSummedCodePoints, -1.0);
  const bool bodyToo = static_cast<std::size_t>(c) < fitsCells_.size() && fitsCells_[static_cast<std::size_t>(c)] != 0;
  // In the headings-only mode only the fixed rows count, unless this column was named in
  // fitColumnToCells.
  const int rows = fitHeadingsOnly_ && !bodyToo ? fixedRows_ : rows_;
  for (int r = 0; r < rows; ++r) {
    const Cell& cell = cellAt(r, c);
    if (cell.text.empty()) continue;
    if (mergeCells_ != 0) {
      const CellBlock b = mergedBlock(r, c);
      // A text merged across columns spreads over all of them and says nothing about the width of
      // one.
      if (b.left != b.right) continue;
    }
    const bool names = c < fixedCols_ && r >= fixedRows_;
    const std::optional<double> sum =
        cell.font ? std::nullopt
                  : summedAdvance(cell.text, names ? fitNameChars_ : static_cast<int>(cell.text.size()), own, advances);
    // Cells with a font of their own, or with characters that are not summed, are measured at
    // once. The width they set already helps to end the loop over the bounds sooner.
    if (!sum) {
      measure(cell, r);
      continue;
    }
    const bool fixed = c < fixedCols_ || r < fixedRows_;
    // An upper limit for the text's width: a sum of 100 with margins of 7 gives 100 * 1.1 + 2 + 7
    // = 119.
    bounds.emplace_back(*sum * (1 + kKerningShare) + kKerningPixels + (fixed ? fixedMargins : bodyMargins), r);
  }
  std::sort(bounds.begin(), bounds.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Texts of one sum (numbers of as many digits, in a font whose digits are of one width)
  // differ only by kerning: a few of each sum are measured.
  std::map<double, int> measuredOfSum;
  for (const auto& [bound, r] : bounds) {
    // The bounds fall from here on, so once one lies below the widest text measured no later text
    // can be wider. With widest at 110, a bound of 108 ends the loop.
    if (bound < widest) break;
    if (++measuredOfSum[bound] > kMeasuredPerSum) continue;
    measure(cellAt(r, c), r);
  }
}

void FlexGrid::paintCorner(QPainter& p) const {
  for (int r = 0; r < fixedRows_; ++r) {
    const int h = twipsToPixels(rowHeights_[static_cast<std::size_t>(r)]);
    if (h <= 0) continue;
    for (int c = 0; c < fixedCols_; ++c) {
      const int w = colPixels(c);
      if (w > 0) paintFixedCell(p, QRect(fixedLeft(c), fixedTop(r), w, h), r, c);
    }
  }
}

void FlexGrid::setMergeCells(int mode) {
  // A negative mode counts as 0, which is no merging. mergedBlockWithin asks only whether the mode
  // is zero.
  mergeCells_ = std::max(0, mode);
  scheduleRepaint();  // the spans follow with the repaint
}

namespace {
bool flagAt(const std::vector<bool>& flags, int i) {
  // A row or column past the end of the flags reads as not merged, so new rows and columns need no
  // entry until setFlagAt gives them one.
  return static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)];
}
void setFlagAt(std::vector<bool>& flags, int i, bool on) {
  const auto k = static_cast<std::size_t>(i);
  if (flags.size() <= k) flags.resize(k + 1, false);
  flags[k] = on;
}
}  // namespace

bool FlexGrid::mergeRow(int r) const { return flagAt(mergeRows_, checkRow(r)); }
bool FlexGrid::mergeCol(int c) const { return flagAt(mergeCols_, checkCol(c)); }

void FlexGrid::setMergeRow(int r, bool on) {
  setFlagAt(mergeRows_, checkRow(r), on);
  scheduleRepaint();  // the spans follow with the repaint
}

void FlexGrid::setMergeCol(int c, bool on) {
  setFlagAt(mergeCols_, checkCol(c), on);
  scheduleRepaint();
}

FlexGrid::CellBlock FlexGrid::mergedBlock(int r, int c) const {
  checkRow(r);
  checkCol(c);
  const bool fixedRow = r < fixedRows_, fixedCol = c < fixedCols_;
  return mergedBlockWithin(r, c, fixedRow ? 0 : fixedRows_, fixedRow ? fixedRows_ - 1 : rows_ - 1,
                           fixedCol ? 0 : fixedCols_, fixedCol ? fixedCols_ - 1 : cols_ - 1);
}

FlexGrid::CellBlock FlexGrid::mergedBlockWithin(int r, int c, int rowLo, int rowHi, int colLo, int colHi) const {
  CellBlock b{r, c, r, c};
  if (mergeCells_ == 0) return b;
  // Along the row first; a cell merged along its row joins no column block, so blocks never
  // overlap.
  const auto rowRun = [&](int row, int& left, int& right) {
    left = right = c;
    if (!flagAt(mergeRows_, row)) return;
    // Only neighbours with equal text join, up to the limits given. In "A A B" the cells 0 and 1
    // make a run and 2 stands alone. Empty texts are equal too, so blank neighbours merge in a
    // flagged row.
    const std::string& t = cellAt(row, c).text;
    while (left > colLo && cellAt(row, left - 1).text == t) --left;
    while (right < colHi && cellAt(row, right + 1).text == t) ++right;
  };
  rowRun(r, b.left, b.right);
  // A run along the row wins over the column: the block is then one row high.
  if (b.left != b.right || !flagAt(mergeCols_, c)) return b;
  const std::string& t = cellAt(r, c).text;
  // A row joins the column block only if its own cell is not part of a run along that row.
  // Otherwise that cell would belong to two blocks, and the answer would depend on which cell was
  // asked.
  const auto joins = [&](int row) {
    if (cellAt(row, c).text != t) return false;
    int left = 0, right = 0;
    rowRun(row, left, right);
    return left == right;
  };
  while (b.top > rowLo && joins(b.top - 1)) --b.top;
  while (b.bottom < rowHi && joins(b.bottom + 1)) ++b.bottom;
  return b;
}

void FlexGrid::updateSpans() {
  // The body's merged blocks become the view's spans; the fixed ones are painted merged.
  if (!hadSpans_ && mergeCells_ == 0) return;
  clearSpans();
  hadSpans_ = false;
  if (mergeCells_ == 0) return;
  // Each block is measured once, from its first cell; the cells it covers are skipped.
  const int bodyCols = cols_ - fixedCols_;
  std::vector<bool> covered(static_cast<std::size_t>(std::max(0, rows_ - fixedRows_)) *
                            static_cast<std::size_t>(std::max(0, bodyCols)));
  const auto at = [&](int r, int c) {
    return static_cast<std::size_t>(r - fixedRows_) * static_cast<std::size_t>(bodyCols) +
           static_cast<std::size_t>(c - fixedCols_);
  };
  for (int r = fixedRows_; r < rows_; ++r) {
    for (int c = fixedCols_; c < cols_; ++c) {
      if (covered[at(r, c)]) continue;
      const CellBlock b = mergedBlockWithin(r, c, fixedRows_, rows_ - 1, fixedCols_, cols_ - 1);
      // A block of one cell needs no span; Qt does not keep such spans. Spans are given in the
      // view's body rows and columns, hence the fixed counts taken off below.
      if (b.bottom == r && b.right == c) continue;
      for (int i = b.top; i <= b.bottom; ++i)
        for (int j = b.left; j <= b.right; ++j) covered[at(i, j)] = true;
      setSpan(r - fixedRows_, c - fixedCols_, b.bottom - b.top + 1, b.right - b.left + 1);
      hadSpans_ = true;
    }
  }
}

std::string FlexGrid::textMatrix(int r, int c) const { return cellAt(checkRow(r), checkCol(c)).text; }

void FlexGrid::setTextMatrix(int r, int c, const std::string& text) {
  Cell& cell = cellAt(checkRow(r), checkCol(c));
  if (cell.text == text) return;  // a refill writes most heads as they were
  cell.text = text;
  // Both cached readings, for alignment and for eliding, belong to the old text.
  cell.reading = 0;
  // A fixed cell merges only with cells of its own area.
  const bool fixedRow = r < fixedRows_, fixedCol = c < fixedCols_;
  scheduleRepaint(fixedRow ? (fixedCol ? CornerPart : TopPart) : (fixedCol ? SidePart : BodyPart), c);
}

void FlexGrid::scheduleRepaint(unsigned parts, int changedColumn) {
  // Cells change by thousands in a refill: one repaint when control returns to the loop, of
  // the parts that changed (and in a table of results, its columns measured again: the one
  // whose cell changed, or all when the change may reach further).
  if (fitCells_ && changedColumn != kNothingMeasured) {
    // One column is enough when a single cell changed and nothing merges. With merging on, the new
    // text may join or leave a run across columns, which changes the cells that count in other
    // columns, so all are measured.
    if (changedColumn >= 0 && !fitDirty_ && mergeCells_ == 0 &&
        static_cast<std::size_t>(changedColumn) < fitColumnDirty_.size())
      fitColumnDirty_[static_cast<std::size_t>(changedColumn)] = 1;
    else fitDirty_ = true;
  }
  if (fitCells_) fitApplied_ = false;
  // Nonzero parts mean that a pass is already waiting; this call then just adds its own bits. A
  // refill of 5000 cells thus queues one pass, not 5000.
  const bool queued = pendingParts_ != 0;
  pendingParts_ |= parts;
  if (queued) return;
  // The grid is the context of the queued call, so Qt drops the call if the grid is destroyed
  // first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The parts are taken and zeroed before the work, so that a change made during it queues a
        // new pass and is not lost.
        const unsigned due = std::exchange(pendingParts_, 0u);
        if (fitCells_ && !fitApplied_) {
          const bool was = std::exchange(sizing_, true);
          for (int c = fixedCols_; c < cols_; ++c) applyColWidth(c);
          applyFixedSizes();
          sizing_ = was;
          fitApplied_ = true;
        }
        // Spans come before the updates, because the body is painted by them.
        updateSpans();
        if (due & BodyPart) viewport()->update();
        if (due & CornerPart) corner_->update();
        if (due & TopPart) horizontalHeader()->viewport()->update();
        if (due & SidePart) verticalHeader()->viewport()->update();
      },
      Qt::QueuedConnection);
}

// The width that was set, not the one shown: in a fitted grid the column on screen may be wider.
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
  // Alignment does not change a text's width, so fitted columns are not measured again; the colour
  // setters pass kNothingMeasured for the same reason.
  scheduleRepaint(AllParts, kNothingMeasured);
}
int FlexGrid::fixedAlignment(int c) const { return fixedAlign_[static_cast<std::size_t>(checkCol(c))]; }
void FlexGrid::setFixedAlignment(int c, int a) {
  if (a < 0 || a > 9) throw std::out_of_range("Недопустимое выравнивание");
  fixedAlign_[static_cast<std::size_t>(checkCol(c))] = a;
  scheduleRepaint(AllParts, kNothingMeasured);
}

void FlexGrid::setRow(int r) {
  // Setting the row also pulls the selection's other end to it. To select a range, call setRow and
  // setCol first and then setRowSel and setColSel; the other way round the range is lost.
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
  // Runs on every set from code, also when the value is the same as before.
  fire(onSelChange);
}

void FlexGrid::syncView() {
  QItemSelectionModel* sm = selectionModel();
  if (sm == nullptr) return;
  syncing_ = true;
  const int hr = headerRows(), hc = headerCols();
  // The view can select body cells only, so a range that begins in the fixed area is cut at its
  // edge. With one header row that is also the one fixed row, a selection from row 0 to row 4
  // becomes view rows 0 to 3.
  const int top = std::max(std::min(row_, rowSel_), fixedRows_) - hr;
  const int bottom = std::max(row_, rowSel_) - hr;
  const int left = std::max(std::min(col_, colSel_), fixedCols_) - hc;
  const int right = std::max(col_, colSel_) - hc;
  if (row_ >= fixedRows_ && col_ >= fixedCols_) {
    sm->setCurrentIndex(model_.index(row_ - hr, col_ - hc), QItemSelectionModel::NoUpdate);
  } else {
    // A current cell in the fixed area has no place in the model, so the view is left without one;
    // row_ and col_ still hold it.
    sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  if (top <= bottom && left <= right && bottom >= 0 && right >= 0 && !currentCellAlone()) {
    sm->select(QItemSelection(model_.index(top, left), model_.index(bottom, right)),
               QItemSelectionModel::ClearAndSelect);
  } else {
    sm->clearSelection();
  }
  syncing_ = false;
}

void FlexGrid::unfillCurrentCellAlone() {
  QItemSelectionModel* sm = selectionModel();
  if (sm == nullptr || !currentCellAlone() || !sm->hasSelection()) return;
  // A click makes Qt select the cell it makes current. That selection is taken away here, and the
  // current index stays. syncing_ marks the change as the grid's own.
  syncing_ = true;
  sm->clearSelection();
  syncing_ = false;
}

void FlexGrid::userSelectionChanged() {
  // Reads the current cell and selection the user's click, drag or key left in the view;
  // SelChange once when they changed.
  const QModelIndex cur = selectionModel()->currentIndex();
  // Without a current index in the view, the grid's own row, column and selection stay as they
  // were.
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
      // The view gives a rectangle, while the grid keeps two opposite corners, the current cell
      // being one of them. For selected rows 2 to 5 with the current row 5 the other end is 2;
      // with the current row 2 it is 5.
      rs = r == top ? bottom : top;
      cs = c == left ? right : left;
    }
  }
  // Compared before the fields are overwritten; otherwise there would be nothing left to compare
  // with.
  const bool changed = r != row_ || c != col_ || rs != rowSel_ || cs != colSel_;
  row_ = r;
  col_ = c;
  rowSel_ = rs;
  colSel_ = cs;
  unfillCurrentCellAlone();
  if (changed) fire(onSelChange);
}

int FlexGrid::topRow() const {
  const int m = rowAt(0);
  // rowAt gives -1 when no row lies at the top, as in a grid without body rows; the first body
  // row's number is then returned.
  return m < 0 ? fixedRows_ : m + headerRows();
}

void FlexGrid::setTopRow(int r) {
  checkRow(r);
  // The view scrolls by whole rows, so the bar's value is a row count. The sum comes to r -
  // fixedRows_: row 10 with two fixed rows gives 8, and a fixed row gives 0.
  verticalScrollBar()->setValue(std::max(0, r - headerRows() - (fixedRows_ - headerRows())));
}

QFont& FlexGrid::cellFont() {
  Cell& cell = cellAt(checkRow(row_), checkCol(col_));
  // The cell gets its own copy of the grid's font on first use. The repaint may be asked for
  // before the caller has changed the font, because the pass runs later from the event loop. The
  // reference points into cells_, so it must not be kept across a change of the grid's size.
  if (!cell.font) cell.font = font();
  scheduleRepaint();
  return *cell.font;
}

void FlexGrid::Clear() {
  // Text, colours, font and cached readings all go. Sizes, alignments, merge flags and the current
  // cell stay.
  for (Cell& c : cells_) c = Cell{};
  scheduleRepaint();
}

std::optional<std::uint32_t> FlexGrid::cellBackColorAt(int row, int col) const {
  return cellAt(checkRow(row), checkCol(col)).back;
}

void FlexGrid::setCellBackColor(std::uint32_t colour) {
  cellAt(checkRow(row_), checkCol(col_)).back = colour;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setCellBackColorAt(int row, int col, std::uint32_t colour) {
  cellAt(checkRow(row), checkCol(col)).back = colour;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setCellForeColor(std::uint32_t colour) {
  cellAt(checkRow(row_), checkCol(col_)).fore = colour;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setCellFontBold(bool b) { cellFont().setBold(b); }
void FlexGrid::setCellFontItalic(bool i) { cellFont().setItalic(i); }
void FlexGrid::setCellFontSize(double pt) {
  // The test comes before cellFont, so a size that is refused does not give the cell a font of its
  // own.
  if (pt > 0) cellFont().setPointSizeF(pt);
}
void FlexGrid::setCellFontName(const std::string& name) {
  cellFont().setFamily(fontFamilyFor(QString::fromStdString(name)));
}
void FlexGrid::setBackColor(std::uint32_t c) {
  back_ = c;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setForeColor(std::uint32_t c) {
  fore_ = c;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setBackColorFixed(std::uint32_t c) {
  backFixed_ = c;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setForeColorFixed(std::uint32_t c) {
  foreFixed_ = c;
  scheduleRepaint(AllParts, kNothingMeasured);
}
void FlexGrid::setGridColorFixed(std::uint32_t c) {
  gridFixed_ = c;
  scheduleRepaint(AllParts, kNothingMeasured);
}

void FlexGrid::setBackColorBkg(std::uint32_t c) {
  backBkg_ = c;
  // The body's empty area and the headers' beyond their sections; the cells keep their own.
  const QColor colour = toQColor(c);
  for (QWidget* w : {viewport(), static_cast<QWidget*>(top_), static_cast<QWidget*>(side_)}) {
    QPalette p = w->palette();
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) p.setColor(role, colour);
    w->setPalette(p);
  }
  scheduleRepaint(AllParts, kNothingMeasured);
}

QVariant FlexGrid::cellData(int r, int c, int role) const {
  const Cell& cell = cellAt(r, c);
  const bool fixed = r < fixedRows_ || c < fixedCols_;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(cell.text);
    case Qt::TextAlignmentRole: {
      const int code = fixed ? fixedAlign_[static_cast<std::size_t>(c)] : colAlign_[static_cast<std::size_t>(c)];
      return QVariant::fromValue(gridAlignment(code, cell.text));
    }
    case Qt::BackgroundRole: {
      // The most specific colour wins: the cell's own, then the fixed area's or the body's. An
      // invalid result leaves the ground to the view.
      if (cell.back) return toQColor(*cell.back);
      if (fixed) return backFixed_ ? QVariant(toQColor(*backFixed_)) : QVariant(palette().color(QPalette::Button));
      if (back_) return toQColor(*back_);
      // The empty area's colour stops at the cells.
      return backBkg_ ? QVariant(palette().color(QPalette::Base)) : QVariant();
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
  // Queues a pass that also brings the spans and fitted widths up to date after the changes made
  // meanwhile.
  if (on) scheduleRepaint();
}

void FlexGrid::trackMouse(QWidget& from, const QMouseEvent& e, const MouseHandler& handler) {
  // Positions within the grid inside its border, over the fixed cells as over the body.
  const QPoint local = e.position().toPoint();
  const QPoint p = from.mapTo(this, local) - QPoint(frameWidth(), frameWidth());
  const int sideWidth = side_->isVisible() ? side_->width() : 0;
  const int topHeight = top_->isVisible() ? top_->height() : 0;
  // Adds up the sizes until the edge passes the point: with widths of 40 and 25, position 50 gives
  // 1 and position 70 gives -1. A size of 0 cannot match, so hidden cells are passed over.
  const auto fixedAt = [](int at, int count, const auto& pixels) {
    for (int i = 0, edge = 0; i < count; ++i) {
      edge += pixels(i);
      if (at < edge) return i;
    }
    return -1;
  };
  if (p.x() < sideWidth) {
    mouseCol_ = fixedAt(p.x(), fixedCols_, [this](int c) { return colPixels(c); });
  } else {
    const int n = columnAt(p.x() - sideWidth);
    mouseCol_ = n < 0 ? -1 : n + fixedCols_;
  }
  if (p.y() < topHeight) {
    mouseRow_ =
        fixedAt(p.y(), fixedRows_, [this](int r) { return twipsToPixels(rowHeights_[static_cast<std::size_t>(r)]); });
  } else {
    const int m = rowAt(p.y() - topHeight);
    mouseRow_ = m < 0 ? -1 : m + fixedRows_;
  }
  // The cell under the mouse is noted even while events are silenced, and before the handler runs,
  // so that the handler can read it.
  if (!eventsSilenced()) {
    // The last two arguments are the shift from the widget that got the event to the grid inside
    // its frame, in twips.
    runMouse(handler, e, TwipsPerPixel, TwipsPerPixel, (p.x() - local.x()) * double{TwipsPerPixel},
             (p.y() - local.y()) * double{TwipsPerPixel});
  }
}

void FlexGrid::fixedAreaMouse(QWidget& from, const QMouseEvent& e) {
  switch (e.type()) {
    case QEvent::MouseButtonPress: trackMouse(from, e, mouse.onMouseDown); break;
    case QEvent::MouseMove: trackMouse(from, e, mouse.onMouseMove); break;
    case QEvent::MouseButtonRelease:
      trackMouse(from, e, mouse.onMouseUp);
      if (e.button() == Qt::LeftButton) leftReleased();
      break;
    case QEvent::MouseButtonDblClick:
      // With an empty handler this only notes the cell under the mouse, which onDblClick can then
      // read.
      trackMouse(from, e, {});
      if (e.button() == Qt::LeftButton) releaseEndsDoubleClick_ = true;
      fire(onDblClick);
      break;
    default: break;
  }
}

void FlexGrid::leftReleased() {
  // Qt sends press, release, double click, release. The first release fires onClick; the double
  // click sets the flag, and the second release clears it without another onClick.
  if (releaseEndsDoubleClick_) {
    releaseEndsDoubleClick_ = false;
    return;
  }
  fire(onClick);
}

void FlexGrid::userResized(Qt::Orientation o, int section, int pixels) {
  // A border the user dragged: the size reads back in twips. Sizes set by code keep their
  // own twips, as do the sections the view re-creates on a reset.
  if (sizing_) return;
  std::vector<int>& sizes = o == Qt::Horizontal ? colWidths_ : rowHeights_;
  // Sections count body columns or rows only, so the fixed ones are added to reach the entry in
  // the grid's list.
  const auto i = static_cast<std::size_t>(section + (o == Qt::Horizontal ? fixedCols_ : fixedRows_));
  // A size that already rounds to these pixels keeps its exact twips; writing it back would change
  // it by rounding.
  if (i < sizes.size() && twipsToPixels(sizes[i]) != pixels) sizes[i] = pixelsToTwips(pixels);
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
  int replaced = 0;
  // The handlers see the key first and can use it up. It is accepted even then, so that Qt does
  // not offer it to the parent widgets.
  if (!runKeyPress(*this, keys, *e, replaced)) {
    e->accept();
    return;
  }
  // Typed characters belong to the window's handler, or open the cell's editor in a grid
  // that is edited in place; only moving keys move the cell.
  if (keyAsciiOf(*e) != 0 && e->key() != Qt::Key_Tab && !editable_) {
    e->accept();
    return;
  }
  QTableView::keyPressEvent(e);
  // The base class has moved the current cell by now; its new place is read back, and onSelChange
  // runs if it changed.
  userSelectionChanged();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
  runKeyUp(*this, keys, *e);
  QTableView::keyReleaseEvent(e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  // onMouseDown runs before the base class moves the selection, so row_ and col_ still hold the
  // old cell while mouseRow_ and mouseCol_ hold the one pressed.
  trackMouse(*viewport(), *e, mouse.onMouseDown);
  QTableView::mousePressEvent(e);
  userSelectionChanged();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
  trackMouse(*viewport(), *e, mouse.onMouseMove);
  QTableView::mouseMoveEvent(e);
  // Moving without the left button selects nothing, so the view is read back only during a drag.
  if (e->buttons() & Qt::LeftButton) userSelectionChanged();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  QTableView::mouseReleaseEvent(e);
  trackMouse(*viewport(), *e, mouse.onMouseUp);
  if (e->button() == Qt::LeftButton) leftReleased();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  // Set before onDblClick runs, so that a release arriving while the handler runs its own event
  // loop is already known as the second one.
  if (e->button() == Qt::LeftButton) releaseEndsDoubleClick_ = true;
  fire(onDblClick);
}

}  // namespace platform
