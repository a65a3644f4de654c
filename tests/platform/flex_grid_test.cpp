/*
 * Drives the grid as program code and as a user would, and checks its texts, sizes, current cell,
 * selection, editing and handlers. Rows and columns are counted from 0 with the fixed ones
 * included, while the Qt model holds only the body: with one fixed row and column, grid cell (2,
 * 1) is model index (1, 0). Keys and clicks are sent through the helpers of testing_support, and
 * where an effect may arrive by the event queue the test runs the queue before looking. Changes
 * made under platform::Silently take effect without calling the handlers.
 */
#include "platform/flex_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <cstdlib>
#include <stdexcept>

#include "input.h"
#include "platform/colours.h"

namespace {

using platform::FlexGrid;

// Gives each test a new shown grid of 5 rows and 4 columns. The handler is installed last, so that
// setting up the grid adds nothing to selChanges, and it reads the row from inside the call to
// show what a handler finds there.
struct GridFixture : ::testing::Test {
  GridFixture() {
    grid.setRows(5);
    grid.setCols(4);
    grid.resize(600, 300);
    grid.show();
    grid.onSelChange = [this] {
      ++selChanges;
      seenRow = grid.row();
    };
  }
  FlexGrid grid;
  int selChanges = 0;
  int seenRow = -1;
};

TEST_F(GridFixture, CodeSettingTheCurrentCellRaisesSelChangeInsideTheCall) {
  grid.setRow(3);
  EXPECT_EQ(selChanges, 1);
  EXPECT_EQ(seenRow, 3);  // already set when the handler ran
  grid.setCol(2);
  EXPECT_EQ(selChanges, 2);
  {
    platform::Silently quiet(grid);
    grid.setRow(4);
    grid.setCol(1);
  }
  // Checked after the block has ended: the silent changes are not reported late, though both have
  // taken effect.
  EXPECT_EQ(selChanges, 2);
  EXPECT_EQ(grid.row(), 4);
  EXPECT_EQ(grid.col(), 1);
}

TEST_F(GridFixture, ACellColouredByItsPlaceLeavesTheCurrentCellAlone) {
  grid.setRow(1);
  grid.setCol(1);
  // Placing the current cell may have raised the handler, so the count starts again here.
  selChanges = 0;
  grid.setCellBackColorAt(4, 0, 0x00FF00u);
  grid.setCellBackColorAt(2, 3, 0x0000FFu);
  EXPECT_EQ(grid.cellBackColorAt(4, 0), 0x00FF00u);
  EXPECT_EQ(grid.cellBackColorAt(2, 3), 0x0000FFu);
  // A cell never given a colour of its own reads back as no value, which differs from any colour,
  // black (0) included.
  EXPECT_FALSE(grid.cellBackColorAt(1, 1).has_value());
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.col(), 1);
  EXPECT_EQ(selChanges, 0);
  // With 5 rows the last is 4, so 5 is the first row outside the grid.
  EXPECT_THROW(grid.setCellBackColorAt(5, 0, 0), std::out_of_range);
}

TEST_F(GridFixture, UserClickMovesTheCellAndRaisesSelChangeOnce) {
  int clicks = 0;
  grid.onClick = [&] { ++clicks; };
  // Body row 2, column 3 of the grid: model row 1, column 2 under the header row and column.
  const QRect cell = grid.visualRect(grid.model()->index(1, 2));
  // The click goes to the viewport, which receives a scroll area's mouse events and whose
  // coordinates visualRect returns.
  testing_support::click(*grid.viewport(), cell.center());
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(grid.col(), 3);
  // Row and column both change, yet the handler runs once, unlike two calls of setRow and setCol,
  // which raise it once each.
  EXPECT_EQ(selChanges, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GridFixture, KeyPressReachesTheHandlerWhichMayReplaceOrDropIt) {
  std::vector<int> pressed;
  // The handler gets the character by reference: what it leaves there is what the grid goes on
  // with, and 0 drops the key. Cyrillic letters arrive as their one-byte Windows-1251 codes, so
  // U+0430 typed below is seen as 0xE0.
  grid.keys.onKeyPress = [&](int& ascii) {
    pressed.push_back(ascii);
    if (ascii == '7') ascii = 0;      // dropped
    if (ascii == 0xE0) ascii = 0xC0;  // "а" becomes "А"
  };
  std::vector<int> downs;
  grid.keys.onKeyDown = [&](int& code, int) {
    downs.push_back(code);
    if (code == 40) code = 0;  // Down cancelled: the cell stays
  };
  grid.setRow(1);
  selChanges = 0;
  testing_support::type(grid, Qt::Key_7, "7");
  testing_support::type(grid, 0x0430, QStringLiteral("а"));
  testing_support::type(grid, Qt::Key_Down);
  // The list holds what arrived, before the handler changed it. Down is missing because it types
  // no character; it reaches onKeyDown alone.
  EXPECT_EQ(pressed, (std::vector<int>{'7', 0xE0}));
  EXPECT_EQ(downs.back(), 40);
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(selChanges, 0);
}

TEST_F(GridFixture, TextsSizesAndErrors) {
  grid.setTextMatrix(0, 1, "Имя");
  grid.setTextMatrix(2, 0, "2");
  grid.setTextMatrix(2, 1, "x");
  // Fixed cells are served as header data, counted from the first body column or row: section 0
  // across is grid column 1, and section 1 down is grid row 2.
  EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Имя");
  EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2");
  EXPECT_EQ(grid.model()->index(1, 0).data().toString(), "x");

  grid.setColWidth(2, 3000);
  // 3000 twips at 15 to the pixel make 200 pixels; the view's column 1 is the grid's column 2.
  EXPECT_EQ(grid.columnWidth(1), 200);
  grid.setColWidth(2, 0);
  // Width 0 hides the column in the view, while colWidth still answers with the 0 that was set.
  EXPECT_TRUE(grid.isColumnHidden(1));
  EXPECT_EQ(grid.colWidth(2), 0);

  EXPECT_THROW(grid.setRow(5), std::out_of_range);
  EXPECT_THROW(grid.setTextMatrix(0, 4, "x"), std::out_of_range);

  grid.setRows(7);  // growing keeps the texts
  EXPECT_EQ(grid.textMatrix(2, 1), "x");
  EXPECT_EQ(grid.rows(), 7);

  grid.setRow(2);
  grid.setCol(1);
  grid.setCellBackColor(0x0000FF);
  // The colour is given as 0xBBGGRR, so 0x0000FF comes out of the model as pure red.
  EXPECT_EQ(grid.model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
}

TEST_F(GridFixture, ClipIsTheSelectedBlock) {
  grid.setTextMatrix(1, 1, "a");
  grid.setTextMatrix(1, 2, "b");
  grid.setTextMatrix(2, 1, "c");
  grid.setRow(1);
  grid.setCol(1);
  grid.setRowSel(2);
  grid.setColSel(2);
  // Tabs separate the columns and a carriage return the rows, with none after the last row. The
  // final tab stands before the empty cell (2, 2).
  EXPECT_EQ(grid.clip(), "a\tb\rc\t");
}

}  // namespace

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard.h"
#include "services/clipboard_tables.h"
#include "support/recording_dialogs.h"

namespace {

TEST_F(GridFixture, CopiesToTheClipboardAndToAnotherGrid) {
  grid.setTextMatrix(0, 1, "A");
  grid.setTextMatrix(4, 3, "z");
  platform::Clipboard clipboard;
  testing_support::RecordingDialogs dialogs;
  services::CopyGridToClipboard(grid, clipboard, dialogs);
  // What another program pastes: the clipboard's plain-text bytes, each row ended by LF.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The whole grid is copied, fixed cells included: five rows of four cells, so each line has
  // three tabs even when its cells are empty.
  EXPECT_EQ(data->data(QStringLiteral("text/plain")).toStdString(), "\tA\t\t\n\t\t\t\n\t\t\t\n\t\t\t\n\t\t\tz\n");
  // The current cell is where it was before the copy.
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.col(), 1);
  EXPECT_TRUE(dialogs.shown.empty());

  platform::FlexGrid target;
  services::CopyGridToGrid(grid, target, clipboard);
  EXPECT_EQ(target.rows(), 5);
  EXPECT_EQ(target.cols(), 4);
  EXPECT_EQ(target.textMatrix(4, 3), "z");
  EXPECT_EQ(target.textMatrix(0, 1), "A");
  // After a copy from grid to grid the clipboard holds no text, neither the table nor what was
  // copied earlier.
  EXPECT_EQ(clipboard.text(), "");
}

TEST_F(GridFixture, ShrinkingBelowTheFixedRowsKeepsTheGridUsable) {
  grid.setFixedRows(2);
  grid.setRows(1);
  // The number of fixed rows follows the rows down, from 2 to 1 and then to 0, so the model's
  // count, rows less fixed rows, never falls below zero.
  EXPECT_EQ(grid.fixedRows(), 1);
  grid.setRows(0);
  EXPECT_EQ(grid.fixedRows(), 0);
  EXPECT_EQ(grid.model()->rowCount(), 0);
  grid.setRows(3);
  grid.setTextMatrix(2, 1, "ok");
  EXPECT_EQ(grid.textMatrix(2, 1), "ok");
}

}  // namespace

namespace {

TEST_F(GridFixture, EditedInPlaceOnlyWhenEditableAndRowsRemoved) {
  // Each row is named after its first place, which tells later which rows moved up.
  for (int r = 0; r < 5; ++r) grid.setTextMatrix(r, 1, "r" + std::to_string(r));
  std::vector<std::pair<int, int>> edits;
  grid.onAfterEdit = [&](int r, int c) { edits.emplace_back(r, c); };
  // Not editable: a typed character opens no editor, and the model takes no edit.
  const QModelIndex cell = grid.model()->index(1, 0);  // row 2, column 1
  grid.setCurrentIndex(cell);
  EXPECT_FALSE(grid.model()->flags(cell) & Qt::ItemIsEditable);
  EXPECT_FALSE(grid.model()->setData(cell, QStringLiteral("x"), Qt::EditRole));
  EXPECT_EQ(grid.textMatrix(2, 1), "r2");

  grid.setEditable(true);
  grid.setCurrentIndex(cell);
  testing_support::type(grid, 0x0416, QStringLiteral("Ж"));
  // The view makes its editor a child of the viewport, so finding none there means that the key
  // opened nothing. The typed character is the editor's first text.
  auto* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Ж");
  testing_support::type(*editor, Qt::Key_Return, QStringLiteral("\r"));
  // Return may commit the edit through the event queue, so the queue is run before the text is
  // read.
  QApplication::processEvents();
  EXPECT_EQ(grid.textMatrix(2, 1), "Ж");
  // The handler gets the grid's row and column, (2, 1), not the model's (1, 0).
  EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{2, 1}}));
  // A change made silently starts nothing.
  {
    platform::Silently quiet(grid);
    grid.model()->setData(cell, QStringLiteral("y"), Qt::EditRole);
  }
  EXPECT_EQ(edits.size(), 1u);
  EXPECT_EQ(grid.textMatrix(2, 1), "y");

  grid.setRowHeight(3, 600);
  grid.RemoveItem(2);
  EXPECT_EQ(grid.rows(), 4);
  EXPECT_EQ(grid.textMatrix(2, 1), "r3");
  // Row 3 became row 2 and brought its height along with its text.
  EXPECT_EQ(grid.rowHeight(2), 600);
  EXPECT_EQ(grid.textMatrix(3, 1), "r4");
  // A fixed row, or one outside the grid, cannot go.
  EXPECT_THROW(grid.RemoveItem(0), std::out_of_range);
  // One row is already gone, so the rows are 0 to 3 and 4 lies outside.
  EXPECT_THROW(grid.RemoveItem(4), std::out_of_range);
  grid.setRow(3);
  grid.RemoveItem(3);
  // The current row was the last and has been removed, so the row above it, now the last, becomes
  // current.
  EXPECT_EQ(grid.row(), 2);
}

// The current cell alone is not filled with the selection's colour, however it became
// current, so that its own colour (a mark, a compare result) stays in sight; a block of
// several cells is.
TEST_F(GridFixture, TheCurrentCellAloneKeepsItsOwnColourAndABlockIsSelected) {
  constexpr std::uint32_t kTeal = 0xC0C000;  // &HBBGGRR
  // Without fixed columns, grid column 0 belongs to the body and is painted in the viewport that
  // the test looks at.
  grid.setFixedCols(0);
  {
    platform::Silently quiet(grid);
    grid.setRow(2);
    grid.setCol(0);
    grid.setCellBackColor(kTeal);
  }
  // Paints the body and reads one pixel of a cell, a quarter of its width to the right of the
  // centre. The fixed rows and columns are subtracted to get from the grid's numbers to the
  // model's.
  const auto pixelAt = [this](int row, int col) {
    QApplication::processEvents();
    const QRect cell = grid.visualRect(grid.model()->index(row - grid.fixedRows(), col - grid.fixedCols()));
    return grid.viewport()->grab().toImage().pixelColor(cell.center() + QPoint(cell.width() / 4, 0));
  };
  // The focused grid's frame of the current cell may tint it a little.
  const auto shows = [](const QColor& seen, std::uint32_t colour) {
    const QColor c = platform::toQColor(colour);
    return std::abs(seen.red() - c.red()) < 24 && std::abs(seen.green() - c.green()) < 24 &&
           std::abs(seen.blue() - c.blue()) < 24;
  };
  EXPECT_TRUE(shows(pixelAt(2, 0), kTeal)) << "set by code";
  EXPECT_TRUE(grid.selectionModel()->selectedIndexes().isEmpty());
  testing_support::click(*grid.viewport(), grid.visualRect(grid.model()->index(1, 0)).center());
  EXPECT_EQ(grid.row(), 2);
  EXPECT_TRUE(shows(pixelAt(2, 0), kTeal)) << "clicked";
  EXPECT_TRUE(grid.selectionModel()->selectedIndexes().isEmpty());
  grid.setRowSel(3);
  // The block runs from the current cell (2, 0) to row 3 in the same column: two cells.
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 2);
  // Cell (3, 0) was given no colour, so a fill other than white there comes from the selection.
  EXPECT_FALSE(shows(pixelAt(3, 0), 0xFFFFFF)) << "selected";
}

// Alignment 9 chooses the side by the text. It is stricter than isGridNumber: a space at either
// end, as in "21 ", already puts the text on the left, while spaces between groups of three digits
// do not.
TEST(GridAlignment, TheGeneralAlignmentPutsNumbersRightGroupedSumsIncluded) {
  struct Case {
    const char* text;
    bool right;
  } cases[] = {{"0", true},
               {"-1,5", true},
               {"2.5E-3", true},
               {"21 000", true},
               {"21\xC2\xA0"
                "000",
                true},
               {"1\xE2\x80\xAF"
                "234\xE2\x80\xAF"
                "567",
                true},
               {"21 000 руб", false},
               {" 21", false},
               {"21 ", false},
               {"нет", false},
               {"", false},
               {"1.  Вес", false}};
  // Only the horizontal part of the alignment is compared; the vertical flags are masked out.
  for (const Case& c : cases)
    EXPECT_EQ(platform::gridAlignment(9, c.text) & Qt::AlignHorizontal_Mask, c.right ? Qt::AlignRight : Qt::AlignLeft)
        << c.text;
}

}  // namespace
