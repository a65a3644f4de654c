// Painting the grid's body. The table view would ask the model for every role of every
// visible cell and have the style lay each text out several times; the grid paints its
// cells straight from its own, as the view and the common style paint them (background or
// selection, the text in its colour and font, a number elided at the right and a text cut
// at the cell's edge, aligned, the current cell's focus frame, the grid lines), and hands
// the rare cell it cannot lay out on one line itself (several lines, scripts written right to
// left) to the view's delegate. The glyphs of the texts put together from the font's own
// are drawn once all the backgrounds are filled, a few calls for the whole body: the glyphs
// that stay inside their cells unclipped, those over a cell's side clipped to its column
// (the cells never overlap, so the order between cells changes no pixel).
#include "platform/flex_grid_paint.h"

#include <QGlyphRun>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "platform/colours.h"

namespace platform {

namespace {

// Fusion and Windows leave item views to the common style, whose drawing the grid repeats;
// other styles (and style sheets) draw their own, through the view.
bool styleDrawsItemsPlainly(const QStyle& style) {
  if (style.inherits("QStyleSheetStyle")) return false;
  // A proxy that changes only spacings draws items as the style it stands over.
  const QStyle* drawing = &style;
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) drawing = proxy->baseStyle();
  const QString name = drawing->name();
  return name.compare(u"fusion", Qt::CaseInsensitive) == 0 || name.compare(u"windows", Qt::CaseInsensitive) == 0;
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& option) {
  if (!(option.state & QStyle::State_Enabled)) return QPalette::Disabled;
  return (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

}  // namespace

// One paint of the body: what its cells share, worked out once.
struct FlexGrid::BodyPainter {
  BodyPainter(FlexGrid& g, QPainter& painter) : grid(g), ps(*g.paint_), p(painter) {
    grid.initViewItemOption(&option);
    const QPalette::ColorGroup cg = colourGroup(option);
    highlight = option.palette.brush(cg, QPalette::Highlight);
    highlightedText = option.palette.color(cg, QPalette::HighlightedText);
    plainText = option.palette.color(cg, QPalette::Text);
    if (grid.back_) back = toQColor(*grid.back_);
    else if (grid.backBkg_) back = grid.palette().color(QPalette::Base);  // the empty area's colour stops at the cells
    if (back) backBrush = QBrush(*back);
    if (grid.fore_) fore = toQColor(*grid.fore_);
    margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    ps.forgetFonts();
    metrics = &ps.metricsFor(option.font);
    numbers = grid.numberForm();
    // What the cells' texts were read as holds for the form they were read by.
    if (numbers != ps.numbersRead) {
      for (const Cell& c : grid.cells_) c.reading &= static_cast<std::uint8_t>(~(NumberKnown | Number));
      ps.numbersRead = numbers;
    }
    if (QItemSelectionModel* sm = grid.selectionModel()) {
      for (const QItemSelectionRange& r : sm->selection())
        selection.push_back({r.top(), r.left(), r.bottom(), r.right()});
    }
    current = grid.currentIndex();
    focus = (grid.hasFocus() || grid.viewport()->hasFocus()) && current.isValid();
    p.setFont(option.font);
    // The viewport is filled with its background before its cells are painted: a cell of
    // that colour needs no fill of its own.
    const QWidget& area = *grid.viewport();
    if (area.autoFillBackground() && !area.testAttribute(Qt::WA_OpaquePaintEvent) &&
        !area.testAttribute(Qt::WA_NoSystemBackground)) {
      const QBrush& fill = area.palette().brush(area.backgroundRole());
      if (fill.style() == Qt::SolidPattern && fill.color().alpha() == 255) areaFill = fill.color();
    }
    columnsHeight = area.height();
  }

  bool selected(int row, int col) const {
    for (const Block& b : selection)
      if (row >= b.top && row <= b.bottom && col >= b.left && col <= b.right) return true;
    return false;
  }

  const Cell& cellAt(int row, int col) const { return grid.cellAt(row + grid.headerRows(), col + grid.headerCols()); }

  // The colour a cell is filled with (its brush, where the palette's is not one colour); false
  // where it is not filled.
  bool background(const Cell& cell, bool isSelected, QColor& colour, const QBrush*& brush) const {
    brush = nullptr;
    if (isSelected) {
      if (highlight.style() == Qt::SolidPattern) colour = highlight.color();
      else brush = &highlight;
      return true;
    }
    if (cell.back) {
      colour = toQColor(*cell.back);
      return true;
    }
    if (back) {
      colour = *back;
      return true;
    }
    return false;
  }

  // Body row row of the model at y, its cells in cells: the backgrounds first, neighbours of
  // one opaque colour filled at once (over the grid line between them, which is drawn over
  // them afterwards), then each cell's text.
  void paintRow(int row, int y, int height, const std::vector<PaintState::ColumnPlace>& cells) {
    ps.filled.assign(cells.size(), false);
    ps.selected.assign(cells.size(), false);
    QColor run;
    int runLeft = 0, runRight = 0;  // the run's pixels, its right one past it
    const auto flush = [&] {
      if (run.isValid()) p.fillRect(QRect(runLeft, y, runRight - runLeft, height), run);
      run = QColor();
    };
    QColor colour;
    const QBrush* brush = nullptr;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const PaintState::ColumnPlace& c = cells[i];
      const bool isSelected = selected(row, c.col);
      ps.selected[i] = isSelected;
      if (!background(cellAt(row, c.col), isSelected, colour, brush) || brush != nullptr) {
        flush();
        continue;
      }
      if (areaFill.isValid() && colour == areaFill) {
        flush();
        ps.filled[i] = true;
        continue;
      }
      if (!joinFills || colour.alpha() != 255) {
        flush();
        continue;
      }
      if (run.isValid() && run == colour && c.x == runRight + gridSize) {
        runRight = c.x + c.width;
      } else {
        flush();
        run = colour;
        runLeft = c.x;
        runRight = c.x + c.width;
      }
      ps.filled[i] = true;
    }
    flush();
    for (std::size_t i = 0; i < cells.size(); ++i)
      paintCell(row, cells[i], QRect(cells[i].x, y, cells[i].width, height), ps.filled[i], ps.selected[i]);
  }

  // Body cell (row, column's col) of the model at rect, its background filled already or not.
  void paintCell(int row, const PaintState::ColumnPlace& column, const QRect& rect, bool filled, bool isSelected) {
    const int col = column.col;
    const Cell& cell = cellAt(row, col);
    if (!cell.text.empty() && !readCellText(cell.text, ps.text)) {
      paintThroughDelegate(row, col, rect, isSelected);
      return;
    }
    ++grid.paintCounts_.own;
    if (!filled) {
      QColor colour;
      const QBrush* brush = nullptr;
      if (background(cell, isSelected, colour, brush)) {
        if (brush != nullptr) p.fillRect(rect, *brush);
        else p.fillRect(rect, QBrush(colour));
      }
    }
    if (!cell.text.empty()) {
      CellTextMetrics& m = cell.font ? ps.metricsFor(cell.font->resolve(option.font)) : *metrics;
      const QColor colour = isSelected ? highlightedText : cell.fore ? toQColor(*cell.fore) : fore ? *fore : plainText;
      const int alignment = grid.colAlign_[static_cast<std::size_t>(col + grid.headerCols())];
      if (!paintPlain(m, cell, alignment, rect, column.slot, colour)) paintLaidOut(m, cell, alignment, rect, colour);
    }
    if (focus && row == current.row() && col == current.column())
      ps.frame = PaintState::Frame{row, col, rect, isSelected};
  }

  // Where a line advance wide (1/64 pixel) and lineHeight high goes in a cell at rect, as the
  // common style places one line: in the cell less its margins, by its alignment. x is the
  // line's start in the margins' inside (1/64 pixel, below 0 in a cell narrower than the line).
  struct Place {
    QPointF topLeft;
    int x, top;
  };
  Place place(Qt::Alignment align, int advance, int lineHeight, const QRect& rect) const {
    const int line = (rect.width() - 2 * margin) * 64;
    int x = 0;
    if (align & Qt::AlignRight) x = line - advance;
    else if (align & Qt::AlignHCenter) x = (line - advance) / 2;
    const int height = rect.height();
    int top = rect.top();
    if ((align & Qt::AlignVCenter) == Qt::AlignVCenter) top += height / 2 - lineHeight / 2;
    else if (align & Qt::AlignBottom) top += height - lineHeight;
    return {QPointF(rect.left() + margin + x / 64.0, top), x, top};
  }

  // A cell's text put together from its font's glyphs, a number too wide for the cell elided
  // at the right as the style elides it: its glyphs over the cell's inside go to the batches,
  // those over the cell's sides clipped to its column, the rest are left out; the line clipped
  // to the cell where it is higher than the cell. False where only the layout lays it out.
  bool paintPlain(CellTextMetrics& m, const Cell& cell, int alignment, const QRect& rect, std::size_t slot,
                  const QColor& colour) {
    const QString& text = ps.text;
    const int width = rect.width() - 2 * margin;
    const bool number = text.size() >= 2 && isNumberCell(cell, numbers);
    const Qt::Alignment align = cellAlignment(alignment, cell);
    // The line only as far as it can show: a number as far as the cell's inside (wider, it
    // is elided), a text at the left as far as its glyphs reach into the cell.
    qint32 stopAt = INT32_MAX;
    if (number) stopAt = width * 64 + 1;
    else if (!(align & (Qt::AlignRight | Qt::AlignHCenter))) stopAt = (rect.width() - margin) * 64;
    if (!m.layOutPlain(text, ps.line, stopAt, !number)) return false;
    const CellTextMetrics::PlainLine* shown = &ps.line;
    if (number && ps.line.advance > static_cast<qint64>(width) * 64) {
      switch (m.elidePlain(text, ps.line, width, ps.elided)) {
        case CellTextMetrics::Elision::Whole: break;
        case CellTextMetrics::Elision::Nothing: return true;
        case CellTextMetrics::Elision::Unknown: return false;
        case CellTextMetrics::Elision::Elided:
          if (!m.layOutPlain(ps.elided, ps.elidedLine)) return false;
          shown = &ps.elidedLine;
          break;
      }
    }
    const Place at = place(align, shown->advance, m.plainHeight(), rect);
    const qreal left = rect.left(), right = rect.right() + 1, baseline = m.plainBaseline();
    bool over = false;  // a glyph over a side of the cell
    ps.cellGlyphs.clear();
    for (const CellTextMetrics::PlainGlyph& g : shown->glyphs) {
      const QPointF position = at.topLeft + QPointF(g.x / 64.0, baseline);
      const qreal inkLeft = position.x() + g.inkLeft, inkRight = position.x() + g.inkRight;
      if (inkRight <= left || inkLeft >= right) continue;
      over = over || inkLeft < left || inkRight > right;
      ps.cellGlyphs.emplace_back(g.index, position);
    }
    if (ps.cellGlyphs.empty()) return true;
    const bool higher = at.top < rect.top() || at.top + m.plainHeight() > rect.bottom() + 1;
    PaintState::Glyphs* batch = &ps.alone;
    if (higher) {
      ps.alone.font = &m;
      ps.alone.colour = colour;
    } else {
      if (over && ps.byColumn.size() <= slot) ps.byColumn.resize(slot + 1);
      batch = &PaintState::glyphsIn(over ? ps.byColumn[slot] : ps.inside, &m, colour);
    }
    PaintState::Glyphs& glyphs = *batch;
    for (const auto& [index, position] : ps.cellGlyphs) {
      glyphs.indexes.push_back(index);
      glyphs.positions.push_back(position);
    }
    if (higher) {
      p.setClipRect(rect);
      draw(glyphs);
      p.setClipping(false);
    }
    return true;
  }

  void draw(PaintState::Glyphs& glyphs) {
    if (glyphs.indexes.empty()) return;
    setPen(glyphs.colour);
    run.setRawFont(glyphs.font->plainFont());
    run.setRawData(glyphs.indexes.data(), glyphs.positions.data(), static_cast<int>(glyphs.indexes.size()));
    p.drawGlyphRun(QPointF(), run);
    glyphs.indexes.clear();
    glyphs.positions.clear();
  }

  // The batches of the cells painted so far, the columns' clipped to their columns; then the
  // current cell's focus frame over its text.
  void drawGlyphs(const std::vector<PaintState::ColumnPlace>& columns) {
    for (PaintState::Glyphs& g : ps.inside) draw(g);
    if (ps.inside.size() > 16) ps.inside.clear();  // colours painted once
    bool clipped = false;
    for (const PaintState::ColumnPlace& c : columns) {
      if (c.slot >= ps.byColumn.size()) continue;
      std::vector<PaintState::Glyphs>& batches = ps.byColumn[c.slot];
      if (std::none_of(batches.begin(), batches.end(), [](const PaintState::Glyphs& g) { return !g.indexes.empty(); }))
        continue;
      p.setClipRect(QRect(c.x, 0, c.width, columnsHeight));
      clipped = true;
      for (PaintState::Glyphs& g : batches) draw(g);
      if (batches.size() > 16) batches.clear();
    }
    if (clipped) p.setClipping(false);
    if (ps.frame) {
      paintFocusFrame(ps.frame->row, ps.frame->col, ps.frame->rect, ps.frame->selected);
      ps.frame.reset();
    }
  }

  // A text only the layout lays out, drawn at once: where the text of a cell goes, as the
  // common style lays out one line: in the cell less its margins, placed by its alignment; a
  // number wider than that elided at the right, a text whole and cut at the cell's edge.
  void paintLaidOut(CellTextMetrics& m, const Cell& cell, int alignment, const QRect& rect, const QColor& colour) {
    const CellTextMetrics::Line* shown = nullptr;
    QPointF topLeft;
    bool clip = false;
    layOut(m, cell, alignment, rect, shown, topLeft, clip);
    if (shown == nullptr) return;
    setPen(colour);
    if (clip) p.setClipRect(rect);
    for (const QGlyphRun& glyphs : shown->glyphs) p.drawGlyphRun(topLeft, glyphs);
    if (clip) p.setClipping(false);
  }

  // shown stays null when nothing of the text shows.
  void layOut(CellTextMetrics& m, const Cell& cell, int alignment, const QRect& rect,
              const CellTextMetrics::Line*& shown, QPointF& topLeft, bool& clip) {
    const QString& text = ps.text;
    const int width = rect.width() - 2 * margin;
    const Qt::Alignment align = cellAlignment(alignment, cell);
    const bool left = !(align & (Qt::AlignRight | Qt::AlignHCenter));
    // What the font's own advances tell without laying the text out: whether it is wider than
    // the cell by more than kerning could take back, and how many of its characters start
    // inside the cell (the others are clipped away whole).
    qreal sum = 0;
    qsizetype reach = -1;
    const qreal slack = 2 + m.metrics().height(), edge = width + margin + 3;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qreal a = m.advance(text[i]);
      if (a < 0) {
        reach = -1;  // a fallback font's part: only the layout tells
        sum = -1;
        break;
      }
      if (reach < 0 && sum > edge) reach = i;
      sum += a;
    }
    const bool wider = sum > width + slack;
    if (text.size() >= 2 && wider && isNumberCell(cell, numbers)) {
      // A line wider than the cell elides to nothing where not even the ellipsis fits; one
      // character wider than the cell makes the line so (kerning never takes back a whole
      // character).
      if (width < m.elidesToNothingBelow()) {
        for (const QChar c : text) {
          if (!c.isSpace() && m.advance(c) > width) return;
        }
      }
      shown = m.elidedLine(text, width);
    } else if (wider && left && reach >= 0 && reach < text.size()) {
      // Cut at the cell's edge, at the left: the characters past the cell are never drawn.
      if (reach == 0) return;
      ps.text.truncate(reach);
      shown = &m.line(ps.text);
    } else {
      shown = &m.line(text);
      if (text.size() >= 2 && shown->advance > width && isNumberCell(cell, numbers)) shown = m.elidedLine(text, width);
    }
    if (shown == nullptr) return;
    // In the style's fixed point (1/64 pixel).
    const int used = qRound(shown->advance * 64);
    const Place at = place(align, used, shown->height, rect);
    topLeft = at.topLeft;
    clip = at.x < 0 || at.x + used > width * 64 || at.top < rect.top() || at.top + shown->height > rect.bottom() + 1;
  }

  // The view's item option for a cell at rect.
  QStyleOptionViewItem cellOption(const QRect& rect, bool isSelected) const {
    QStyleOptionViewItem opt = option;
    opt.rect = rect;
    if (isSelected) opt.state |= QStyle::State_Selected;
    if (option.state & QStyle::State_Enabled) opt.palette.setCurrentColorGroup(QPalette::Normal);
    return opt;
  }

  // The focus frame of the current cell, as the style draws it over an item.
  void paintFocusFrame(int row, int col, const QRect& rect, bool isSelected) {
    const QModelIndex index = grid.model_.index(row, col);
    QStyleOptionViewItem opt = cellOption(rect, isSelected);
    opt.state |= QStyle::State_HasFocus;
    static_cast<const CellDelegate*>(grid.ownDelegate_)->prepare(&opt, index);
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(opt);
    frame.rect = grid.style()->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, &grid);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup cg = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor =
        opt.palette.color(cg, (opt.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
    p.save();
    p.setClipRect(rect);
    grid.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, &grid);
    p.restore();
    pen_.reset();
  }

  // As the view paints a cell: the row's panel, then the delegate.
  void paintThroughDelegate(int row, int col, const QRect& rect, bool isSelected) {
    const QModelIndex index = grid.model_.index(row, col);
    QStyleOptionViewItem opt = cellOption(rect, isSelected);
    if (focus && index == current) opt.state |= QStyle::State_HasFocus;
    grid.style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &p, &grid);
    grid.itemDelegateForIndex(index)->paint(&p, opt, index);
    pen_.reset();  // the style left the painter as it found it, whatever this painter last set
  }

  void setPen(const QColor& colour) {
    if (pen_ && *pen_ == colour) return;
    p.setPen(colour);
    pen_ = colour;
  }

  FlexGrid& grid;
  PaintState& ps;
  QPainter& p;
  QStyleOptionViewItem option;
  QBrush highlight, backBrush;
  QColor highlightedText, plainText;
  QColor areaFill;  // the viewport's own background, when it is one opaque colour
  int gridSize = 0;
  bool joinFills = false;  // whether a fill may run under the grid lines
  int columnsHeight = 0;   // of the viewport, the columns' clip
  std::optional<QColor> back, fore;
  int margin = 0;
  CellTextMetrics* metrics = nullptr;  // of the grid's font
  GridNumberForm numbers;
  struct Block {
    int top, left, bottom, right;
  };
  std::vector<Block> selection;
  QModelIndex current;
  bool focus = false;
  std::optional<QColor> pen_;
  QGlyphRun run;  // over the batches' buffers
};

void FlexGrid::paintEvent(QPaintEvent* event) {
  // Whatever the grid does not set up itself is left to the view.
  if (hadSpans_ || isRightToLeft() || itemDelegate() != ownDelegate_ || top_->sectionsMoved() ||
      side_->sectionsMoved() || alternatingRowColors() || wordWrap() || textElideMode() != Qt::ElideNone ||
      !styleDrawsItemsPlainly(*style())) {
    if (itemDelegate() != ownDelegate_) {
      // Another delegate paints every visible cell, uncounted by the grid's own.
      const int rowsShown = std::max(0, side_->visualIndexAt(side_->height()) - side_->visualIndexAt(0) + 1);
      const int colsShown = std::max(0, top_->visualIndexAt(top_->width()) - top_->visualIndexAt(0) + 1);
      paintCounts_.view += static_cast<long long>(rowsShown) * colsShown;
    }
    QTableView::paintEvent(event);
    return;
  }
  QPainter painter(viewport());
  if (top_->count() == 0 || side_->count() == 0) return;
  BodyPainter body(*this, painter);
  const int gridSize = showGrid() ? 1 : 0;
  const QPen gridPen(
      QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &body.option, this))), 1,
      gridStyle());
  body.gridSize = gridSize;
  body.joinFills = gridSize == 0 || (gridPen.style() == Qt::SolidLine && gridPen.color().alpha() == 255);
  // The last pixels the cells cover.
  const int lastX = top_->length() - top_->offset() - 1, lastY = side_->length() - side_->offset() - 1;
  // A cell under two of the region's rectangles is painted once.
  const int firstRow = std::max(side_->visualIndexAt(0), 0);
  int lastRow = side_->visualIndexAt(side_->height());
  if (lastRow == -1) lastRow = side_->count() - 1;
  int firstCol = top_->visualIndexAt(0), lastCol = top_->visualIndexAt(top_->width());
  if (firstCol == -1) firstCol = 0;
  if (lastCol == -1) lastCol = top_->count() - 1;
  const QRegion& region = event->region();
  const bool several = region.rectCount() > 1;
  const int across = lastCol - firstCol + 1;
  if (several) paint_->painted.assign(static_cast<std::size_t>(std::max(0, (lastRow - firstRow + 1) * across)), false);

  for (QRect dirty : region) {
    dirty.setBottom(std::min(dirty.bottom(), lastY));
    dirty.setRight(std::min(dirty.right(), lastX));
    if (!dirty.isValid()) continue;
    int left = top_->visualIndexAt(dirty.left()), right = top_->visualIndexAt(dirty.right());
    if (left == -1) left = 0;
    if (right == -1) right = top_->count() - 1;
    int bottom = side_->visualIndexAt(dirty.bottom());
    if (bottom == -1) bottom = side_->count() - 1;
    const int top = side_->visualIndexAt(dirty.top());
    if (top == -1 || top > bottom) continue;

    // The columns' places, read from the header once for all rows.
    paint_->columns.clear();
    for (int c = left; c <= right; ++c) {
      if (top_->isSectionHidden(c)) continue;
      paint_->columns.push_back({c, columnViewportPosition(c), columnWidth(c) - gridSize, paint_->columns.size()});
    }
    for (int r = top; r <= bottom; ++r) {
      if (side_->isSectionHidden(r)) continue;
      const std::vector<PaintState::ColumnPlace>* cells = &paint_->columns;
      if (several) {
        paint_->row.clear();
        for (const PaintState::ColumnPlace& c : paint_->columns) {
          const int bit = (r - firstRow) * across + c.col - firstCol;
          if (bit < 0 || bit >= static_cast<int>(paint_->painted.size()) ||
              paint_->painted[static_cast<std::size_t>(bit)])
            continue;
          paint_->painted[static_cast<std::size_t>(bit)] = true;
          paint_->row.push_back(c);
        }
        cells = &paint_->row;
      }
      body.paintRow(r, rowViewportPosition(r), QTableView::rowHeight(r) - gridSize, *cells);
    }
    body.drawGlyphs(paint_->columns);

    if (gridSize == 0) continue;
    while (bottom > 0 && side_->isSectionHidden(bottom)) --bottom;
    const QPen old = painter.pen();
    painter.setPen(gridPen);
    // A solid line a pixel wide is a filled strip, and far quicker so.
    const bool solid = gridPen.style() == Qt::SolidLine;
    for (int r = top; r <= bottom; ++r) {
      if (side_->isSectionHidden(r)) continue;
      const int lineY = rowViewportPosition(r) + QTableView::rowHeight(r) - gridSize;
      if (solid) painter.fillRect(QRect(dirty.left(), lineY, dirty.width(), 1), gridPen.color());
      else painter.drawLine(QLineF(dirty.left(), lineY, dirty.right(), lineY).translated(0.5, 0.5));
    }
    for (const PaintState::ColumnPlace& c : paint_->columns) {
      const int lineX = c.x + c.width;
      if (solid) painter.fillRect(QRect(lineX, dirty.top(), 1, dirty.height()), gridPen.color());
      else painter.drawLine(QLineF(lineX, dirty.top(), lineX, dirty.bottom()).translated(0.5, 0.5));
    }
    const bool leftTopLines = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &body.option, this);
    if (leftTopLines && top_->isHidden() && !side_->isSectionHidden(top)) {
      const int rowY = rowViewportPosition(top);
      if (rowY == dirty.top()) painter.drawLine(dirty.left(), rowY, dirty.right(), rowY);
    }
    if (leftTopLines && side_->isHidden() && !top_->isSectionHidden(left)) {
      const int colX = columnViewportPosition(left);
      if (colX == dirty.left()) painter.drawLine(colX, dirty.top(), colX, dirty.bottom());
    }
    painter.setPen(old);
  }
}

}  // namespace platform
