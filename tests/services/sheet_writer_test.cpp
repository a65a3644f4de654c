// The .xlsx writer writes row by row: rows in order make a file, a cell above the row in hand
// fails it rather than being dropped unseen.
#include <gtest/gtest.h>

#include <filesystem>

#include "services/sheet_writer.h"
#include "support/temp_dir.h"

namespace sheet_writer_test {

TEST(XlsxSheet, RowsInOrderMakeAFileAndACellAboveFailsIt) {
  testing_support::TempDir dir;
  const services::SheetCellFormat plain;
  {
    auto sheet = services::openXlsxSheet(dir.file("ordered.xlsx"));
    ASSERT_NE(sheet, nullptr);
    sheet->setColumnWidth(2, 12);
    sheet->writeText(1, 9, "16.12.26", plain);
    sheet->writeText(5, 2, "вес", plain);
    sheet->writeText(5, 1, "ФИО", plain);  // the same row, an earlier column
    sheet->writeNumber(6, 2, 61.5, plain);
    EXPECT_TRUE(sheet->close());
    EXPECT_GT(std::filesystem::file_size(dir.file("ordered.xlsx")), 0u);
  }
  {
    auto sheet = services::openXlsxSheet(dir.file("backwards.xlsx"));
    ASSERT_NE(sheet, nullptr);
    sheet->writeText(3, 1, "третья", plain);
    sheet->writeText(2, 1, "вторая", plain);
    EXPECT_FALSE(sheet->close());
  }
}

}  // namespace sheet_writer_test
