// Numbers in the grid's cells: which texts are numbers, and what a cell too narrow for its
// text shows (a number elided with "…", never a shorter number; a text cut at the edge).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QScrollBar>
#include <string>

#include "model/session.h"
#include "platform/flex_grid.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "support/temp_dir.h"

namespace flex_grid_numbers_test {

using platform::FlexGrid;
using platform::GridNumberForm;

TEST(GridNumbers, TextsThatAreNumbersInTheProgramsNumberForm) {
  const GridNumberForm comma{',', "\xC2\xA0"}, point{'.', ","};
  struct Case {
    const char* text;
    bool number;
    const GridNumberForm* form;
  } cases[] = {
      // what the windows show
      {"338,967", true, &comma},
      {"338.967", true, &comma},  // the file form and the windows that write a point
      {"-0,1304435", true, &comma},
      {"-0.1304435", true, &point},
      {"\xE2\x88\x92"
       "0,13",
       true, &comma},  // the minus sign
      {"+12", true, &comma},
      {",5", true, &comma},
      {"-.25", true, &comma},
      {"5.", true, &comma},
      {"1E+16", true, &comma},
      {"1,5E-07", true, &comma},
      {"2D3", true, &comma},
      {"12 345", true, &comma},
      {"1\xC2\xA0"
       "234\xC2\xA0"
       "567,89",
       true, &comma},
      {"1\xE2\x80\xAF"
       "234",
       true, &comma},
      {"1,234,567.5", true, &point},  // the locale's own group separator
      {"12,5 %", true, &comma},
      {"12,5%", true, &comma},
      {"12,5\xC2\xA0%", true, &comma},
      {" 42 ", true, &comma},
      {"12,345...67,89", true, &comma},  // an interval
      {"180 - 270", true, &comma},
      {"-3 - -1", true, &comma},
      {"4,5 \xC2\xB1 0,3", true, &comma},
      {"1\xE2\x80\x93"
       "5",
       true, &comma},
      // texts
      {"", false, &comma},
      {"-", false, &comma},
      {",", false, &comma},
      {"%", false, &comma},
      {"E5", false, &comma},
      {"12e", false, &comma},
      {"12 5", false, &comma},  // groups of three only
      {"1 2345", false, &comma},
      {"1,2,3", false, &comma},
      {"12.05.2020", false, &comma},  // a date
      {"12:30", false, &comma},
      {"Иванов 12", false, &comma},
      {"12 мм", false, &comma},
      {"12\t45", false, &comma},
      {"1.  Вес", false, &comma},
      {"180 -", false, &comma},
      {"0x1F", false, &comma},
      {"Санкт-Петербург", false, &comma},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::isGridNumber(c.text, *c.form), c.number) << c.text;
}

struct NarrowGrid : ::testing::Test {
  NarrowGrid() {
    grid.setRows(3);
    grid.setCols(4);
    grid.setFont(platform::makeFont("Arial", 8));
    grid.setNumberForm({',', "\xC2\xA0"});
    for (int c = 0; c < 4; ++c) grid.setColWidth(c, 600);  // 40 pixels
    grid.resize(400, 200);
    grid.show();
  }
  // The pixels of width a text takes in the grid's font.
  double advance(const std::string& text) const {
    return QFontMetricsF(grid.font()).horizontalAdvance(QString::fromStdString(text));
  }
  FlexGrid grid;
};

TEST_F(NarrowGrid, ANumberTooWideIsElidedATextCutAndWhatFitsShownWhole) {
  struct Case {
    int row, col;
    const char* text;
    bool number, elided, cut;
  } cases[] = {
      {1, 1, "338,9671234", true, true, false},
      {1, 2, "-0,1304435123", true, true, false},
      {1, 3, "Санкт-Петербург", false, false, true},
      {2, 1, "12,5", true, false, false},
      {2, 2, "да", false, false, false},
      {0, 1, "203,4691234", true, true, false},
      {2, 0,
       "1\xC2\xA0"
       "234\xC2\xA0"
       "567,89",
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    grid.setTextMatrix(c.row, c.col, c.text);
    const FlexGrid::ShownText shown = grid.shownText(c.row, c.col);
    EXPECT_EQ(shown.number, c.number);
    EXPECT_EQ(shown.elided, c.elided);
    EXPECT_EQ(shown.cut, c.cut);
    EXPECT_FALSE(shown.hidden);
    if (c.elided) {
      // A start of the number and the ellipsis, that fits.
      const std::string ellipsis = "\xE2\x80\xA6";
      ASSERT_GE(shown.text.size(), ellipsis.size());
      EXPECT_EQ(shown.text.substr(shown.text.size() - ellipsis.size()), ellipsis);
      EXPECT_EQ(std::string(c.text).rfind(shown.text.substr(0, shown.text.size() - ellipsis.size()), 0), 0u);
      EXPECT_LE(advance(shown.text), 40);
    } else {
      EXPECT_EQ(shown.text, c.text);
    }
  }
  // Widened to its contents, the number shows whole; a hidden column shows nothing.
  grid.setColWidth(1, 3000);
  EXPECT_EQ(grid.shownText(1, 1).text, "338,9671234");
  EXPECT_FALSE(grid.shownText(1, 1).elided);
  grid.setColWidth(2, 0);
  EXPECT_TRUE(grid.shownText(1, 2).hidden);
  EXPECT_EQ(grid.shownText(1, 2).text, "");
}

TEST_F(NarrowGrid, TheNumberFormIsTheSessionsOfTheWindowHoldingTheGrid) {
  testing_support::TempDir dir;
  model::Session session(model::Paths(dir.path().string()), nullptr);
  session.formats.decimalSeparator = '.';
  session.formats.groupSeparator = "'";
  platform::Form window(session, "GRIDNUMBERS");
  auto* held = new FlexGrid(&window);
  EXPECT_EQ(held->numberForm().decimalSeparator, '.');
  EXPECT_EQ(held->numberForm().groupSeparator, "'");
  held->setRows(2);
  held->setCols(2);
  held->setTextMatrix(1, 1, "1'234'567.5");
  EXPECT_TRUE(held->shownText(1, 1).number);
  // Its own form, where set, holds.
  held->setNumberForm({',', " "});
  EXPECT_FALSE(held->shownText(1, 1).number);
}

// A table of results shows every cell whole, whatever fills it: its columns widen to their
// widest cells, from the widths set at the least, and the grid scrolls; the names of its rows
// show their first 12 characters at least.
TEST_F(NarrowGrid, ATableOfResultsWidensItsColumnsToTheirCells) {
  grid.setColumnsFitCells(true);
  const int set = grid.shownColWidth(1);
  struct Case {
    int row, col;
    const char* text;
  } cases[] = {
      {1, 1, "338,9671234"},     {1, 2, " p(FD) < 0,05 "}, {1, 3, "качественный"},
      {2, 3, "56,942...60,917"}, {0, 2, "12.Параметр 12"},
  };
  for (const Case& c : cases) grid.setTextMatrix(c.row, c.col, c.text);
  grid.setTextMatrix(2, 1, "1");
  grid.setTextMatrix(1, 0, "12.Параметр 12 с длинным именем");
  grid.setTextMatrix(2, 0, "Вес");
  QApplication::processEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FlexGrid::ShownText shown = grid.shownText(c.row, c.col);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_FALSE(shown.elided || shown.cut);
    // The view shows the column so wide.
    EXPECT_EQ(grid.columnWidth(c.col - 1), grid.shownColWidth(c.col));
  }
  // The name is cut at the cell's edge, after its first 12 characters.
  EXPECT_GE(grid.shownColWidth(0), advance("12.Параметр ") + 4);
  EXPECT_LT(grid.shownColWidth(0), advance("12.Параметр 12 с длинным"));
  // The width set is the least; a column set to nothing stays hidden; the columns passing the
  // grid scroll.
  grid.setTextMatrix(1, 1, "");
  grid.setTextMatrix(2, 1, "");
  QApplication::processEvents();
  EXPECT_EQ(grid.shownColWidth(1), set);
  EXPECT_EQ(grid.colWidth(1), 600);
  grid.setColWidth(2, 0);
  EXPECT_TRUE(grid.shownText(1, 2).hidden);
  grid.setColWidth(2, 600);
  grid.setTextMatrix(1, 2, std::string(40, '7'));
  QApplication::processEvents();
  EXPECT_FALSE(grid.shownText(1, 2).elided);
  EXPECT_GT(grid.horizontalScrollBar()->maximum(), 0);
  // A larger font widens the columns again.
  QFont larger = grid.font();
  larger.setPointSize(14);
  grid.setFont(larger);
  QApplication::processEvents();
  EXPECT_FALSE(grid.shownText(1, 3).cut);
  EXPECT_FALSE(grid.shownText(2, 3).elided);
  EXPECT_EQ(grid.columnWidth(2), grid.shownColWidth(3));
}

// A list the user sizes shows its headings whole: a column widens to its heading, never to
// its cells, and keeps the width set, which the list's settings read back.
TEST_F(NarrowGrid, AListWhoseHeadingsFitWidensItsColumnsToTheirHeadingsAlone) {
  grid.setColumnsFitHeadings(true);
  grid.setTextMatrix(0, 1, "Дата рождения");
  grid.setTextMatrix(0, 2, "Вес");
  grid.setTextMatrix(1, 2, "Санкт-Петербург");
  grid.setColWidth(3, 0);
  grid.setTextMatrix(0, 3, "Отделение");
  QApplication::processEvents();
  EXPECT_FALSE(grid.shownText(0, 1).cut);
  EXPECT_EQ(grid.columnWidth(0), grid.shownColWidth(1));  // (the view's columns follow the fixed one)
  EXPECT_EQ(grid.colWidth(1), 600);
  // The heading fits the width set: the cell below is cut at its edge as before.
  EXPECT_EQ(grid.shownColWidth(2), platform::twipsToPixels(600));
  EXPECT_TRUE(grid.shownText(1, 2).cut);
  // Set to fit its cells as well, as a column of dates is, it shows them whole and keeps the
  // width set; set back, it cuts them again.
  grid.fitColumnToCells(2, true);
  QApplication::processEvents();
  EXPECT_FALSE(grid.shownText(1, 2).cut);
  EXPECT_EQ(grid.colWidth(2), 600);
  grid.fitColumnToCells(2, false);
  QApplication::processEvents();
  EXPECT_TRUE(grid.shownText(1, 2).cut);
  // A column set to nothing stays hidden.
  EXPECT_TRUE(grid.shownText(0, 3).hidden);
  // A heading changed later widens its column again.
  grid.setTextMatrix(0, 2, "Вес матери при рождении");
  QApplication::processEvents();
  EXPECT_FALSE(grid.shownText(0, 2).cut);
}

// A column of thousands of results is as wide as its widest cell however many texts are near
// its width: numbers of one digit count, the widest among them by its digits alone, a text of
// letters and one with signs from beyond the Cyrillic letters.
TEST_F(NarrowGrid, ATableOfManyResultsIsAsWideAsItsWidestCell) {
  grid.setColumnsFitCells(true);
  grid.setRows(3001);
  struct Case {
    int col;
    const char* widest;
    const char* others;  // every other row's text
  } cases[] = {
      {1, "8888,88", "1111,11"}, {2, "Шершавый", "лилия"}, {3, "\xE2\x89\x88 12,5", "12,5"},  // "≈ 12,5"
  };
  for (const Case& c : cases) {
    for (int r = 1; r < grid.rows(); ++r) grid.setTextMatrix(r, c.col, r == 1777 ? c.widest : c.others);
  }
  QApplication::processEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widest);
    const FlexGrid::ShownText shown = grid.shownText(1777, c.col);
    EXPECT_FALSE(shown.elided || shown.cut);
    EXPECT_GE(grid.shownColWidth(c.col), advance(c.widest));
    EXPECT_LT(grid.shownColWidth(c.col), advance(c.widest) + 20);
  }
}

// A heading that wraps shows whole on the lines its column breaks it into, where its row is
// as tall as they need; a row lower than its lines, or a word wider than the column, cuts it.
TEST_F(NarrowGrid, AWrappingHeadingIsWholeWhereItsRowHoldsItsLines) {
  const std::string heading = " наименование строк данных (опытов)";
  grid.setColWidth(0, 1481);
  grid.setTextMatrix(0, 0, heading);
  EXPECT_TRUE(grid.shownText(0, 0).cut);
  grid.setWordWrapFixed(true);
  const int lineTwips = platform::pixelsToTwips(QFontMetrics(grid.font()).lineSpacing());
  EXPECT_TRUE(grid.shownText(0, 0).cut) << "one line's row";
  const int needed = grid.wrappedRowHeight(0);
  EXPECT_GE(needed, 3 * lineTwips) << "the heading takes three lines of its column";
  grid.setRowHeight(0, needed);
  EXPECT_FALSE(grid.shownText(0, 0).cut);
  EXPECT_EQ(grid.wrappedRowHeight(0), needed) << "a row as tall as it needs stays so";
  grid.setRowHeight(0, needed - platform::pixelsToTwips(3));
  EXPECT_TRUE(grid.shownText(0, 0).cut) << "a row too low for the last line";
  grid.setRowHeight(0, needed);
  grid.setTextMatrix(0, 0, "наименованиестрокданных");
  EXPECT_TRUE(grid.shownText(0, 0).cut) << "a word wider than the column";
}

}  // namespace flex_grid_numbers_test
