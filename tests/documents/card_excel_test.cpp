// The card's Excel document of the page shown, and the refresh of the templates' copies.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "documents/card_excel.h"
#include "documents/state.h"
#include "office/xlsx_cells.h"
#include "documents_fixture.h"
#include "services/card_state.h"
#include "services/sheet_writer.h"
#include "support/xlsx_cell_format.h"
#include "support/fake_grid.h"

namespace documents_tests {

namespace {

// Sets up record 4 and page 1, whose positions 0 to 5 go to rows 1 to 6 of column B, position i to
// row i + 1. The fixture's opener and runner record what would be opened or run, so showing a
// workbook and printing it can be told apart without an office program.
class CardExcelTest : public DocumentsTest {
 protected:
  CardExcelTest() {
    testing_support::BaseBuilder()
        .counts(4, 6, 3, 2)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "ID", model::ParamType::Text)
        .param(4, "Число", model::ParamType::Number)
        .param(5, "Текст", model::ParamType::Text)
        .param(6, "Визит", model::ParamType::Date)
        .page(0, "Карта", {})
        .page(1, "Осмотр", {4, 5, 6})
        .build(session);
    // Puts the leading positions before the page's own parameters, which is why parameter 4 stands
    // at position 3 and its value 5 is expected in row 4.
    leadingPositions();
    session.cardState.TemplateExtension = ".xlsx";
    session.work.CurrentCardPage = 1;
    session.work.CurrentRecord = 4;
    auto& v = session.base.ValueTable;
    v(0, 4) = txt("Петров");
    v(1, 4) = txt("A-1");
    v(4, 4) = num(5);
    v(5, 4) = txt("раз\r\nдва");
    auto& b = session.base;
    for (int i = 0; i <= 5; ++i) {
      b.PageExcelRow(i, 1) = static_cast<std::int16_t>(i + 1);
      b.PageExcelColumn(i, 1) = 2;
    }
    // Cell B6 holds text because position 5 goes there: record 4 has no value for that date
    // parameter, so the test can see the old text being cleared.
    writeTemplate(baseFolder() + "/Карта.xlsx", {{6, 2, "очистить"}});
    runner.installed = {"soffice"};
  }
  // The filled workbook has a name of its own in the program folder, apart from the template it
  // was made from.
  std::string shown() const { return programFolder() + "/Карта-2.xlsx"; }
};

TEST_F(CardExcelTest, ThePageIsFilledAtItsPositionsAndShown) {
  documents::XL_SHABL_Click(session, 0);
  ASSERT_EQ(opener.opened, std::vector<std::string>{shown()});
  // The template was written to the base folder only, but the path kept is that of the program
  // folder.
  EXPECT_EQ(session.documents.TemplatePath, programFolder() + "/Карта.xlsx");
  EXPECT_EQ(cellOf(shown(), 1, 2), "Петров");
  EXPECT_EQ(cellOf(shown(), 2, 2), "A-1");
  EXPECT_EQ(cellOf(shown(), 4, 2), "5");
  // The carriage return of the stored line break is dropped; the cell keeps the line feed alone.
  EXPECT_EQ(cellOf(shown(), 5, 2), "раз\nдва");
  EXPECT_EQ(cellOf(shown(), 6, 2), "");  // an empty value clears the template's cell
  EXPECT_TRUE(runner.calls.empty());
}

// A date goes as a date cell, which a spreadsheet shows with its whole year and the program's
// own reader takes back as a date; the cell keeps the rest of the template's style. Before, it
// went as the text "15.03.23".
TEST_F(CardExcelTest, ADateIsADateCellThatKeepsTheTemplatesStyle) {
  services::NewSheet sheet;
  sheet.cells.push_back({6, 2, "очистить"});
  // Gives B6 a style of its own, right alignment, so that the test can see whether adding the date
  // format loses it.
  sheet.rightAligned.push_back({6, 2, 6, 2});
  ASSERT_TRUE(services::writeNewWorkbook(baseFolder() + "/Карта.xlsx", sheet));
  // Day number 45000 is 15.03.2023 in a spreadsheet. Parameter 6 is a date, so it becomes a date
  // cell, while 45001 in the text parameter 0 is written as the plain text "45001".
  session.base.ValueTable(6, 4) = num(45000);
  session.base.ValueTable(0, 4) = num(45001);  // no date parameter: its text as before
  documents::XL_SHABL_Click(session, 0);
  ASSERT_EQ(opener.opened, std::vector<std::string>{shown()});
  EXPECT_EQ(testing_support::xlsxCellNumberFormat(shown(), "B6"), "dd.mm.yyyy");
  std::vector<office::SheetCell> column;
  // Inside this test the local vector hides the fixture's texts(), so the dialogs' messages cannot
  // be read here by that name.
  std::vector<std::string> texts;
  ASSERT_TRUE(office::readSheetBlock(shown(), 1, 6, 2, 2, [&](const office::SheetCell& c, bool) {
    column.push_back(c);
    texts.emplace_back(c.text);
  }));
  // The block is rows 1 to 6 of one column with a cell reported for each row, so index 5 is B6 and
  // index 0 is B1.
  ASSERT_EQ(column.size(), 6u);
  EXPECT_EQ(column[5].kind, office::SheetCellKind::Date);
  EXPECT_DOUBLE_EQ(column[5].number, 45000);
  EXPECT_EQ(column[0].kind, office::SheetCellKind::Text);
  EXPECT_EQ(texts[0], "45001");
  EXPECT_EQ(texts[1], "A-1");
  // The date's style is the template cell's, right-aligned, with the date format added.
  pugi::xml_document styles, sheetXml;
  ASSERT_TRUE(styles.load_string(partOf(shown(), "xl/styles.xml").c_str()));
  ASSERT_TRUE(sheetXml.load_string(partOf(shown(), "xl/worksheets/sheet1.xml").c_str()));
  // The cell's s attribute is a zero-based index into cellXfs, so the style is found by counting
  // the xf elements from 0.
  const int style = sheetXml.select_node("//c[@r='B6']").node().attribute("s").as_int();
  const pugi::xml_node xfs = styles.child("styleSheet").child("cellXfs");
  int k = 0;
  pugi::xml_node xf;
  for (pugi::xml_node x : xfs.children("xf"))
    if (k++ == style) xf = x;
  EXPECT_STREQ(xf.child("alignment").attribute("horizontal").value(), "right");
  // After the loop k is the number of xf elements; the count attribute must agree with it once the
  // new style has been added.
  EXPECT_EQ(xfs.attribute("count").as_int(), k);
}

TEST_F(CardExcelTest, IdAndDateAreFilledWhateverTheFourthPositionHolds) {
  // Index 3 is the page's first own position. With 0 there its row 4 stays empty, but the name and
  // ID before it are still filled.
  session.base.PageColumns(3, 1) = 0;
  documents::XL_SHABL_Click(session, 0);
  EXPECT_EQ(cellOf(shown(), 2, 2), "A-1");
  EXPECT_EQ(cellOf(shown(), 1, 2), "Петров");
  EXPECT_EQ(cellOf(shown(), 4, 2), "");
}

TEST_F(CardExcelTest, RowsUpTo999AreWrittenAndBadPlacesSkipped) {
  auto& b = session.base;
  // Row 999 is the last one written. Row 1000 and column 0 are passed over without a message, and
  // the other positions are still handled.
  b.PageExcelRow(3, 1) = 999;
  b.PageExcelRow(4, 1) = 1000;
  b.PageExcelColumn(0, 1) = 0;
  documents::XL_SHABL_Click(session, 0);
  EXPECT_EQ(cellOf(shown(), 999, 2), "5");
  EXPECT_EQ(cellOf(shown(), 1000, 2), "");
  EXPECT_EQ(cellOf(shown(), 1, 2), "");
  EXPECT_TRUE(texts().empty());
}

TEST_F(CardExcelTest, APrintedDocumentIsFiledUnderTheFormatsExtension) {
  session.header.ExcelArchiveFolder = dir.file("ARX");
  fs::create_directories(session.header.ExcelArchiveFolder);
  session.baseSettings.DepartmentPrefix = "Х";
  // The second argument 1 prints instead of showing: nothing is opened, the runner is called once,
  // and a copy is filed as prefix plus record number, "Х" and 4.
  documents::XL_SHABL_Click(session, 1);
  EXPECT_TRUE(fs::exists(session.header.ExcelArchiveFolder + "/Х4.xlsx"));
  EXPECT_TRUE(opener.opened.empty());
  ASSERT_EQ(runner.calls.size(), 1u);
  // "-p" is the LibreOffice switch that prints a file.
  EXPECT_EQ(runner.calls[0].arguments[3], "-p");
  // Without an archive folder it is printed and nothing is filed.
  session.header.ExcelArchiveFolder.clear();
  documents::XL_SHABL_Click(session, 1);
  EXPECT_EQ(runner.calls.size(), 2u);
  EXPECT_TRUE(texts().empty());
}

TEST_F(CardExcelTest, ARecordWithoutIdOrATemplateMakesNothing) {
  session.base.ValueTable(1, 4) = model::Cell();
  documents::XL_SHABL_Click(session, 0);
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(texts().empty());
  // The earlier click may have left a copy in the program folder, so the template is removed from
  // both places before the message is expected.
  fs::remove(baseFolder() + "/Карта.xlsx");
  fs::remove(programFolder() + "/Карта.xlsx");
  documents::XL_SHABL_Click(session, 0);
  EXPECT_EQ(texts(), std::vector<std::string>{"Нет шаблона Excel - Карта.xlsx"});
}

TEST_F(CardExcelTest, TheJsonExportRunsUnlessTheOwnFormatOptionIsOn) {
  session.header.JsonFolder = dir.file("JSON");
  fs::create_directories(session.header.JsonFolder);
  session.baseSettings.GisExport = 1;
  // On this path the option being 1 holds the export back, although GisExport is on; with 0 the
  // same click writes the file of record 4.
  session.baseSettings.JsonAutoOwnFormat = 1;
  documents::XL_SHABL_Click(session, 0);
  EXPECT_FALSE(fs::exists(session.header.JsonFolder + "/4.txt"));
  session.baseSettings.JsonAutoOwnFormat = 0;
  documents::XL_SHABL_Click(session, 0);
  EXPECT_TRUE(fs::exists(session.header.JsonFolder + "/4.txt"));
}

TEST_F(CardExcelTest, TheRefreshCopiesAndColoursOnlyTheTemplatesItFinds) {
  auto& t = session.base.DocumentTable;
  // Document 1 has a template in the base folder, document 2 has a name only. The refresh must
  // return, copy and colour the first and leave the second alone.
  t(0, 1, 0) = txt("Справка");
  t(0, 2, 0) = txt("Нет");
  session.cardState.DocumentTemplateExtension = ".xlsx";
  testing_support::writeBytes(baseFolder() + "/Справка.xlsx", "new");
  testing_support::writeBytes(programFolder() + "/Справка.xlsx", "old");
  testing_support::FakeGrid grid(21, 2);
  EXPECT_EQ(documents::RefreshTemplates(session, grid), std::vector<int>{1});
  EXPECT_EQ(testing_support::readBytes(programFolder() + "/Справка.xlsx"), "new");
  EXPECT_EQ(texts(), std::vector<std::string>{"Закройте все открытые в Excell шаблоны"});
  EXPECT_EQ(grid.back.size(), 1u);
  EXPECT_EQ(grid.back.at({1, 1}), 0xFFFF00u);
  // The loop over the documents leaves the grid's current row on the last one.
  EXPECT_EQ(grid.row(), 20);
}

}  // namespace

}  // namespace documents_tests
