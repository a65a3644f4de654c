// The grid paints its body itself, from its cells: pixel for pixel as the table view and
// its delegate paint them (numbers elided at the right, texts cut at the cell's edge), and
// only the parts of the grid whose cells changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/flex_grid.h"
#include "platform/fonts.h"

namespace flex_grid_paint_test {

using platform::FlexGrid;

// Texts of every kind a cell meets: numbers short and long (grouped, signed, in percent),
// words in two scripts, single characters, TABs, spaces at either end, signs and shapes
// ("№", "…", "±", "▲", "✓", the last two from a fallback font), pairs the font kerns.
const std::vector<std::string> kTexts = {"12,5",
                                         "Иванов 12",
                                         "гипертония",
                                         "1",
                                         "5",
                                         "",
                                         "без особенностей",
                                         "45123",
                                         "-3,25E+10",
                                         "ОРВИ",
                                         "x",
                                         "i",
                                         "ii",
                                         "Wy",
                                         "12\t45000\t7\t",
                                         "a b ",
                                         "338,967",
                                         "№5",
                                         "…",
                                         "AV",
                                         "Ж",
                                         "ff",
                                         "вариант 3",
                                         " lead",
                                         "T.",
                                         "\t",
                                         "-0,1304435",
                                         "1\xC2\xA0"
                                         "234\xC2\xA0"
                                         "567,89",
                                         "12,5 %",
                                         "Санкт-Петербург",
                                         "4,5 ± 0,3",
                                         "▲ 12",
                                         "✓",
                                         "203,469",
                                         "Записи с тем же ID №"};

// Walks the texts in steps of 7, so that cells side by side differ. Among 35 texts that step alone
// would bring the same five over and over; adding the row's number gives each row another five, so
// seven rows running, in a grid of at least five columns, hold all 35. With 14 columns, cell (1,
// 0) has k = 14 and takes text (98 + 1) % 35 = 29.
void fill(FlexGrid& g) {
  std::size_t k = 0;
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c)
      g.setTextMatrix(r, c, kTexts[(k++ * 7 + static_cast<std::size_t>(r)) % kTexts.size()]);
}

// Selects the block between (row, col) and (rowSel, colSel). The current cell is set first and the
// opposite corner after it; the other way round, moving the current cell could undo the block.
void select(FlexGrid& g, int row, int col, int rowSel, int colSel) {
  platform::Silently quiet(g);
  g.setRow(row);
  g.setCol(col);
  g.setRowSel(rowSel);
  g.setColSel(colSel);
}

// The cell colours apply to the current cell, so this moves it to (row, col) and leaves it there.
// A scene that wants another current cell must set it afterwards. Colours are 0xBBGGRR: 0x0000FF
// is red.
void colourCell(FlexGrid& g, int row, int col, std::uint32_t back, std::uint32_t fore) {
  platform::Silently quiet(g);
  g.setRow(row);
  g.setCol(col);
  g.setCellBackColor(back);
  g.setCellForeColor(fore);
}

// One state of the grid to be painted both ways. The test runs setUp on a filled grid before its
// window is shown, gives it the focus if focused is set, and applies change only after a first
// painting.
struct Scene {
  const char* name;
  std::function<void(FlexGrid&)> setUp;
  bool focused = false;
  bool handsOver = false;                           // some cells only the view can paint
  std::function<void(FlexGrid&)> change = nullptr;  // made once the grid was painted
};

// The grid as shown, and as painted for a region of several rectangles, some overlapping
// in their cells (a cell under two of them is painted once).
std::vector<QImage> shots(FlexGrid& g) {
  // Lets the pending layout and queued repaints finish, so that neither picture catches the grid
  // halfway through a change.
  QCoreApplication::processEvents();
  QImage part(g.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the region leaves much of this one unpainted; without
  // the fill those pixels would differ by chance between two shots.
  part.fill(Qt::white);
  {
    // The painter lives in its own block because it must have finished with the image before the
    // image is copied into the result.
    QPainter painter(&part);
    // The first two rectangles overlap from (120, 41) to (169, 69). QRegion splits their union
    // into bands that share no pixel, yet one cell can lie under several bands. The third is a
    // strip only 3 pixels high, less than a usual row.
    g.render(&painter, QPoint(), QRegion(70, 20, 100, 50) + QRegion(120, 41, 200, 100) + QRegion(0, 200, 400, 3));
  }
  // The whole grid comes first and the region second, the order in which the test compares them.
  // Both are RGB32, so that a difference in format cannot count as a difference in pixels.
  return {g.grab().toImage().convertToFormat(QImage::Format_RGB32), part};
}

// Returns -1 for pictures of different sizes, which fails a comparison with 0 just as a differing
// pixel does and keeps the loop from reading outside the smaller one.
int differingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

// Paints each scene twice from the same grid, first by the grid's own code and then by the view,
// and wants no pixel to differ. The paint counts prove who painted; without them the test would
// also pass if the view had painted both times.
TEST(FlexGridPainting, TheBodyLooksAsTheTableViewPaintsIt) {
  const std::vector<Scene> scenes = {
      {"plain", [](FlexGrid&) {}},
      {"every alignment, high rows",
       [](FlexGrid& g) {
         for (int c = 1; c < g.cols(); ++c) {
           // Columns 1 to 10 take the alignments 0 to 9, and columns 11 to 13 start again at 0.
           g.setColAlignment(c, (c - 1) % 10);
           g.setColWidth(c, 600 + 150 * c);
         }
         for (int r = 1; r < g.rows(); r += 3) g.setRowHeight(r, 520);
       }},
      {"columns from 4 pixels up",
       [](FlexGrid& g) {
         for (int c = 1; c < g.cols(); ++c) {
           g.setColWidth(c, 60 + 30 * c);
           // As 3 and 10 have no common factor, ten columns running still meet all ten alignments,
           // but in the order 3, 6, 9, 2 and so on, so that narrow and wide columns get a mix.
           g.setColAlignment(c, (c * 3) % 10);
         }
       }},
      {"low rows",
       [](FlexGrid& g) {
         // At 15 twips to the pixel, row 1 is 3 pixels high and each row below it one pixel
         // higher, so the heights pass through those too low for a line of text.
         for (int r = 1; r < g.rows(); ++r) g.setRowHeight(r, 30 + 15 * r);
       }},
      {"colours and fonts",
       [](FlexGrid& g) {
         g.setBackColor(0xE0FFFF);
         g.setForeColor(0x800000);
         // Colours a diagonal from (2, 3) to (7, 8). Adding r to the colour gives each cell a
         // slightly different background, so a colour carried over from another cell would show.
         for (int r = 2; r < 8; ++r) colourCell(g, r, r % 9 + 1, 0x00FF00 + static_cast<std::uint32_t>(r), 0xFF0000);
         platform::Silently quiet(g);
         g.setRow(5);
         g.setCol(3);
         g.setCellFontBold(true);
         g.setCellFontSize(12);
         g.setRow(6);
         g.setCol(4);
         g.setCellFontItalic(true);
         // Moves the current cell away from the cells given a font, so that they are painted as
         // ordinary cells.
         g.setRow(1);
         g.setCol(1);
       }},
      {"the empty area's colour", [](FlexGrid& g) { g.setBackColorBkg(0x808000); }},
      {"system colours",
       [](FlexGrid& g) {
         g.setBackColor(0x8000000F);
         g.setForeColor(0x80000012);
       }},
      {"a selected block over coloured cells",
       [](FlexGrid& g) {
         // The coloured cell lies inside the block selected next, so its own colours meet the
         // selection's. It has to be coloured first, as colouring moves the current cell.
         colourCell(g, 4, 5, 0x0000FF, 0x00FF00);
         select(g, 3, 2, 8, 6);
       }},
      {"the focused grid's current cell", [](FlexGrid& g) { select(g, 3, 2, 8, 6); }, true},
      {"hidden rows and columns",
       [](FlexGrid& g) {
         g.setColWidth(3, 0);
         g.setRowHeight(4, 0);
         g.setColWidth(0, 0);
       }},
      {"two fixed rows and columns",
       [](FlexGrid& g) {
         g.setFixedRows(2);
         g.setFixedCols(2);
       }},
      {"no fixed cells",
       [](FlexGrid& g) {
         g.setFixedRows(0);
         g.setFixedCols(0);
       }},
      {"disabled", [](FlexGrid& g) { g.setEnabled(false); }},
      {"no grid lines", [](FlexGrid& g) { g.setShowGrid(false); }},
      {"scrolled", [](FlexGrid& g) { g.setTopRow(12); }},
      {"a larger narrow font", [](FlexGrid& g) { g.setFont(platform::makeFont("Arial Narrow", 12)); }},
      {"narrow columns, numbers elided and texts cut at every alignment",
       [](FlexGrid& g) {
         for (int c = 1; c < g.cols(); ++c) {
           g.setColWidth(c, 300 + 45 * c);
           g.setColAlignment(c, (c * 7) % 10);
         }
       }},
      {"the focused current cell alone, coloured, in a cell font",
       [](FlexGrid& g) {
         // This leaves (4, 3) the current cell, so the bold font below goes to the same cell; no
         // block is selected over it.
         colourCell(g, 4, 3, 0x00FFFF, 0x0000FF);
         platform::Silently quiet(g);
         g.setCellFontBold(true);
       },
       true},
      {"a text of two lines",
       [](FlexGrid& g) {
         // The line break makes these cells ones that the grid hands to the view, hence handsOver
         // is set for this scene.
         g.setTextMatrix(3, 3, "две\nстроки");
         g.setTextMatrix(5, 4, "две\nстроки");
       },
       false, true},
      // Where commas group the digits it is a number, where a comma is the decimal separator a text.
      {"narrow numbers read anew in another number form",
       [](FlexGrid& g) {
         g.setNumberForm({',', "\xC2\xA0"});
         for (int c = 1; c < g.cols(); ++c) {
           g.setColWidth(c, 500 + 50 * c);
           for (int r = 1; r < g.rows(); r += 2) g.setTextMatrix(r, c, "1,234,567.5");
         }
       },
       false, false,
       [](FlexGrid& g) {
         // Comes after a first painting with the comma form, so whatever the grid kept from it
         // about these texts must be dropped: cut as texts before, they are now numbers to be
         // elided.
         g.setNumberForm({'.', ","});
       }},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    QWidget window;
    window.resize(1000, 450);
    // The window owns the grid and deletes it at the end of the round, so each scene starts from a
    // new one.
    auto* grid = new FlexGrid(&window);
    grid->setRows(30);
    grid->setCols(14);
    grid->resize(960, 420);
    grid->setFont(platform::makeFont("Arial", 8));
    // Filled before setUp, so that a scene can replace some of the texts.
    fill(*grid);
    scene.setUp(*grid);
    window.show();
    if (scene.focused) {
      // Needs the window shown: a widget gets the keyboard focus only in the active window.
      window.activateWindow();
      grid->setFocus();
    }
    if (scene.change) {
      // These pictures are thrown away; the call is only there to have the grid painted before the
      // change. The counts are reset after it, so this painting is not counted.
      shots(*grid);
      scene.change(*grid);
    }
    grid->resetPaintCounts();
    const std::vector<QImage> own = shots(*grid);
    EXPECT_GT(grid->paintCounts().own, 0);
    if (scene.handsOver) EXPECT_GT(grid->paintCounts().view, 0);
    else EXPECT_EQ(grid->paintCounts().view, 0) << "cells handed to the view";
    // Any elision mode but the grid's own leaves the painting to the view, with the grid's
    // delegate and its rule for numbers and texts.
    grid->setTextElideMode(Qt::ElideRight);
    const std::vector<QImage> view = shots(*grid);
    // The counts are not reset between the two shots. Where no cell was handed over, the view's
    // count was still 0 before the mode changed, so a count above 0 shows that the view took over.
    EXPECT_GT(grid->paintCounts().view, 0);
    EXPECT_EQ(differingPixels(own[0], view[0]), 0) << "the whole grid";
    EXPECT_EQ(differingPixels(own[1], view[1]), 0) << "a region of several parts";
  }
}

// Counts the paint events of the widgets it watches.
struct Paints : QObject {
  std::map<QObject*, int> count;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count[watched];
    // Returning false lets the event go on to its widget, which still paints as usual.
    return false;
  }
};

TEST(FlexGridPainting, AChangeRepaintsOnlyItsPartAndAnUnchangedTextNothing) {
  FlexGrid grid;
  grid.setRows(10);
  grid.setCols(6);
  grid.resize(500, 300);
  fill(grid);
  grid.show();
  // The first painting must be over before the filters are installed, or it would be counted with
  // the first change.
  QCoreApplication::processEvents();
  Paints paints;
  // A table view paints its body and its two headers in the viewports of three separate scroll
  // areas, so each viewport gets its own paint events and can be counted by itself.
  QWidget* const body = grid.viewport();
  QWidget* const top = grid.horizontalHeader()->viewport();
  QWidget* const side = grid.verticalHeader()->viewport();
  for (QWidget* w : {body, top, side}) w->installEventFilter(&paints);
  // Runs one change and returns how often the body, the top header and the side header were
  // painted for it, in that order. A widget without an entry in the map reads as 0.
  const auto after = [&](const std::function<void()>& change) {
    paints.count.clear();
    change();
    // The grid's queued repaint asks for the updates, which the next round paints.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return std::vector<int>{paints.count[body], paints.count[top], paints.count[side]};
  };
  EXPECT_EQ(after([&] { grid.setTextMatrix(3, 2, grid.textMatrix(3, 2)); }), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(after([&] { grid.setTextMatrix(3, 2, "новый"); }), (std::vector<int>{1, 0, 0}));
  // Row 0 and column 0 are fixed and shown by the headers, so a text there repaints its header and
  // leaves the body alone.
  EXPECT_EQ(after([&] { grid.setTextMatrix(0, 2, "голова"); }), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(after([&] { grid.setTextMatrix(4, 0, "имя"); }), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(after([&] { grid.setBackColor(0xC0C0C0); }), (std::vector<int>{1, 1, 1}));
}

}  // namespace flex_grid_paint_test
