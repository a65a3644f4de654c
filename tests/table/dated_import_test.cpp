// The date-matched import of a table from the clipboard.

#include "table/dated_import.h"

#include <gtest/gtest.h>

#include "support/fake_grid.h"
#include "table/factor_decomposition.h"
#include "table_base.h"

namespace {

using table_test::txt;

// Parameter 0 holds the record names, here four dates written with dots. The import finds a row's
// record by comparing its first column with these names, so the spelling of the date has to agree.
struct DatedImportTest : ::testing::Test {
  table_test::TableBase t{4, 5, 100, 5};
  testing_support::FakeGrid grid4;
  model::Base& b() { return t.base(); }
  DatedImportTest() {
    const char* names[] = {"01.02.23", "02.02.23", "03.02.23", "04.02.23"};
    for (int r = 1; r <= 4; ++r) b().ValueTable(0, r) = txt(names[r - 1]);
  }
};

TEST_F(DatedImportTest, RowsFillTheRecordsNamedByTheirDates) {
  ASSERT_TRUE(
      table::showDatedTable(t.session, grid4, "Дата\tЦена\tОбъём\r\n01.02.23\t1,5\t\r\n02.02.23\t2\t7\r\n", "3"));
  EXPECT_EQ(grid4.fixedRows(), 1);
  EXPECT_EQ(grid4.fixedCols(), 1);
  EXPECT_EQ(grid4.colWidth(2), 1000);
  // The base starts with 5 parameters and the table has 3 columns, so the new ones become 6 to 8:
  // the dates as text, then two number columns. The title passed here names parameter 6 in place
  // of the heading "Дата".
  const auto d = table::appendDatedParameters(t.session, grid4, "Курсы");
  EXPECT_TRUE(d.done);
  EXPECT_EQ(d.rowsMatched, 2);
  EXPECT_EQ(b().ParamCount, 8);
  EXPECT_EQ(b().ParamTypes(6), model::ParamType::Text);
  EXPECT_EQ(b().ParamNames(6).textView(), "Курсы");
  EXPECT_EQ(b().ParamNames(7).textView(), "Цена");
  EXPECT_EQ(b().ParamNames(8).textView(), "Объём");
  EXPECT_EQ(b().ParamTypes(8), model::ParamType::Number);
  EXPECT_EQ(b().ValueTable(6, 1).textView(), "01.02.23");
  // A decimal comma is read as a point, while the blank cell beside it stays empty instead of
  // becoming 0.
  EXPECT_EQ(b().ValueTable(7, 1).asNumber(), 1.5);
  EXPECT_TRUE(b().ValueTable(8, 1).isEmpty());
  EXPECT_EQ(b().ValueTable(7, 2).asNumber(), 2);
  EXPECT_EQ(b().ValueTable(8, 2).asNumber(), 7);
  EXPECT_TRUE(b().ValueTable(6, 3).isEmpty());
}

TEST_F(DatedImportTest, EveryRowOfALongTableIsReadAndUnmatchedRowsChangeNothing) {
  std::string text = "Дата\tЦена\r\n";
  for (int i = 0; i < 10; ++i) text += "09.09.09\t1\r\n";  // no record has this name
  text += "04.02.23\t9\r\n";
  ASSERT_TRUE(table::showDatedTable(t.session, grid4, text, "2"));
  // One heading row, ten rows without a record and the matching last row make 12.
  EXPECT_EQ(grid4.rows(), 12);
  const auto d = table::appendDatedParameters(t.session, grid4, "");
  EXPECT_EQ(d.rowsMatched, 1);
  EXPECT_EQ(b().ValueTable(7, 4).asNumber(), 9);
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(b().ValueTable(7, r).isEmpty());
}

TEST_F(DatedImportTest, TheTextToolsAndAll) {
  ASSERT_TRUE(table::showDatedTable(t.session, grid4, "Дата\tЦена K\tОбъём\r\n01-02-23\t1.234,5\t1.5K\r\n", "3"));
  // The replacement reaches the heading row too. "1.5K" has no blank before its K, so it is left
  // for the cleaning step below.
  table::replaceInValues(grid4, " K", "");
  EXPECT_EQ(grid4.textMatrix(0, 1), "Цена");
  table::replaceInValues(grid4, "", "x");  // an empty find text changes nothing
  // Without this step "01-02-23" would not equal the record name "01.02.23" and the row would
  // match nothing.
  table::datesWithDots(grid4);
  EXPECT_EQ(grid4.textMatrix(1, 0), "01.02.23");
  // In "1.234,5" the point groups thousands and is dropped, and the comma becomes the decimal
  // point; the lone point in "1.5" is kept. That is why a second run leaves "1234.5" alone.
  table::cleanDatedTable(grid4);
  EXPECT_EQ(grid4.textMatrix(1, 1), "1234.5");
  EXPECT_EQ(grid4.textMatrix(1, 2), "1.5");
  EXPECT_EQ(grid4.textMatrix(0, 2), "Объём");
  table::cleanDatedTable(grid4);  // pressed again, nothing more changes
  EXPECT_EQ(grid4.textMatrix(1, 1), "1234.5");
  const auto d = table::appendDatedParameters(t.session, grid4, "Набор");
  EXPECT_EQ(b().ValueTable(7, 1).asNumber(), 1234.5);
  EXPECT_EQ(b().ValueTable(8, 1).asNumber(), 1.5);
  EXPECT_EQ(d.unreadCells, 0);
}

TEST_F(DatedImportTest, RefusalsLeaveTheBaseAsItWas) {
  EXPECT_FALSE(table::showDatedTable(t.session, grid4, "a\tb\r\n", "1"));
  EXPECT_FALSE(table::showDatedTable(t.session, grid4, "a\tb\r\n", "два"));
  ASSERT_TRUE(table::showDatedTable(t.session, grid4, "Дата\tА\tБ\tВ\tГ\tД\r\n01.02.23\tabc\t1\t1\t1\t1\r\n", "6"));
  // Six columns need six spare parameters; the base has five.
  EXPECT_FALSE(table::appendDatedParameters(t.session, grid4, "").done);
  EXPECT_EQ(b().ParamCount, 5);
  EXPECT_EQ(t.dialogs.texts(), (std::vector<std::string>{table::kDatedTableSizeText, table::kDatedTableSizeText,
                                                         table::kMoreEmptyItemsText}));
  // With room, a value that is no number stays empty and is counted.
  b().ParamCount = 4;
  // The grid still holds the table from the refused attempt. Six columns after parameter 4 end at
  // 10, which just fits: dates go to 5, and "abc" belongs to 6.
  const auto d = table::appendDatedParameters(t.session, grid4, "");
  EXPECT_EQ(d.unreadCells, 1);
  EXPECT_TRUE(b().ValueTable(6, 1).isEmpty());
}

}  // namespace
