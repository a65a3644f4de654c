#pragma once
// What the grid's painter keeps from one paint to the next, so that painting a cell
// allocates nothing: the measures of the fonts its cells are painted in and the buffers a
// paint fills; and the grid's delegate, which paints what the painter hands to the view.

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStyledItemDelegate>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cell_text.h"
#include "platform/flex_grid.h"

namespace platform {

struct FlexGrid::PaintState {
  // The measures of each font painted in, the grid's own first; a few at most.
  std::vector<std::unique_ptr<CellTextMetrics>> fonts;
  // Kept for the whole of a paint, which holds on to them.
  CellTextMetrics& metricsFor(const QFont& font) {
    for (const auto& m : fonts)
      if (m->font() == font) return *m;
    fonts.push_back(std::make_unique<CellTextMetrics>(font));
    return *fonts.back();
  }
  // Before a paint: fonts the grid no longer uses go all at once.
  void forgetFonts() {
    if (fonts.size() <= 16) return;
    fonts.clear();
    inside.clear();
    byColumn.clear();
  }
  GridNumberForm numbersRead;  // the form the cells' texts were read by
  QString text, elided;        // of the cell being painted
  CellTextMetrics::PlainLine line, elidedLine;
  struct ColumnPlace {
    int col, x, width;
    std::size_t slot;  // in columns
  };
  std::vector<ColumnPlace> columns,
      row;                             // the columns being painted; those of a row still to paint
  std::vector<bool> painted;           // the visible cells painted, when the region has several parts
  std::vector<bool> filled, selected;  // the row's cells whose background is filled; selected

  // Glyphs of one font and colour, drawn at once when the cells' backgrounds are all filled:
  // those inside their cells unclipped, those over a cell's side clipped to its column.
  struct Glyphs {
    CellTextMetrics* font = nullptr;
    QColor colour;
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
  };
  static Glyphs& glyphsIn(std::vector<Glyphs>& batches, CellTextMetrics* font, const QColor& colour) {
    for (Glyphs& g : batches)
      if (g.font == font && g.colour == colour) return g;
    batches.push_back({font, colour, {}, {}});
    return batches.back();
  }
  std::vector<Glyphs> inside;
  std::vector<std::vector<Glyphs>> byColumn;  // by slot in columns
  Glyphs alone;                               // a cell's drawn at once, clipped to the cell
  std::vector<std::pair<quint32, QPointF>> cellGlyphs;
  // The current cell's focus frame, drawn over its text.
  struct Frame {
    int row, col;
    QRect rect;
    bool selected;
  };
  std::optional<Frame> frame;
};

// The view's item delegate with the grid's rule for long texts: a number elides at the
// right, a text is cut at the cell's edge. It counts the cells it paints.
class FlexGrid::CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(FlexGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ++grid_.paintCounts_.view;
    QStyledItemDelegate::paint(painter, option, index);
  }
  // The option a cell is painted with, as paint() sets it up.
  void prepare(QStyleOptionViewItem* option, const QModelIndex& index) const { initStyleOption(option, index); }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const Cell& cell = grid_.cellAt(index.row() + grid_.headerRows(), index.column() + grid_.headerCols());
    option->textElideMode = isGridNumber(cell.text, grid_.numberForm()) ? Qt::ElideRight : Qt::ElideNone;
  }

 private:
  FlexGrid& grid_;
};

}  // namespace platform
