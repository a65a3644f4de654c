// The office engine on files: cells of a workbook's active sheet, bookmarks and table cells of
// a document, the commands given to the office suite.
#include <gtest/gtest.h>

#include "office/office_files.h"
#include "documents_fixture.h"

namespace documents_tests {

namespace {

// Exercises the office engine directly on small files made by each test, without a record or a
// form. Workbook and document tests open a file, change it in memory, save it under another name
// and then look both at the values read back and at the raw XML parts. The XML checks matter
// because a wrong order of cells or a lost format would not show in the text alone. Rows, columns
// and tables count from 1, while the active sheet's index counts from 0. The last test checks the
// command line and the statuses with a runner that gives planned answers.
class OfficeEngineTest : public DocumentsTest {};

TEST_F(OfficeEngineTest, CellsKeepTheirOrderAndReplaceStringsAndFormulas) {
  const std::string path = dir.file("t.xlsx");
  writeTemplate(path, {{3, 2, "старый"}, {10, 4, "", "=1+2"}, {10, 1, "A10"}, {5, 5, "E5"}});
  auto wb = office::XlsxWorkbook::open(path);
  ASSERT_TRUE(wb);
  EXPECT_EQ(wb->cellText(3, 2), "старый");
  ASSERT_TRUE(wb->setCellText(3, 2, "новый"));
  // D10 holds the formula 1+2 in the template; the text must take its place and not stand beside
  // it.
  ASSERT_TRUE(wb->setCellText(10, 4, "D10"));
  ASSERT_TRUE(wb->setCellText(10, 3, "C10"));      // between two cells of a row
  ASSERT_TRUE(wb->setCellText(7, 1, "строка 7"));  // a row the sheet does not have
  // Column 30 is AD: 26 columns A to Z, then AA to AD. Row 1 is also missing from the template, so
  // a row has to be put before all others.
  ASSERT_TRUE(wb->setCellText(1, 30, "AD1"));
  ASSERT_TRUE(wb->setCellText(4, 1, "a\nb"));
  // Row 0, column 0 and a row past the last one are refused, and the workbook stays usable for the
  // save below.
  EXPECT_FALSE(wb->setCellText(0, 1, "x"));
  EXPECT_FALSE(wb->setCellText(1, 0, "x"));
  EXPECT_FALSE(wb->setCellText(office::kLastSheetRow + 1, 1, "x"));
  // Saved under another name, so that the template can be compared at the end.
  const std::string out = dir.file("out.xlsx");
  ASSERT_TRUE(wb->save(out));
  // Everything is read back from the saved file. A10 and E5 were not set and show that the
  // neighbours of changed cells survive.
  for (const auto& [r, c, t] : std::vector<std::tuple<int, int, std::string>>{{3, 2, "новый"},
                                                                              {10, 4, "D10"},
                                                                              {10, 3, "C10"},
                                                                              {10, 1, "A10"},
                                                                              {7, 1, "строка 7"},
                                                                              {1, 30, "AD1"},
                                                                              {4, 1, "a\nb"},
                                                                              {5, 5, "E5"}})
    EXPECT_EQ(cellOf(out, r, c), t) << r << "," << c;
  const std::string sheet = partOf(out, "xl/worksheets/sheet1.xml");
  // D10 was the one formula of the sheet, so no formula element may be left.
  EXPECT_EQ(sheet.find("<f>"), std::string::npos);
  // Cells of a row must stand in column order in the XML. C10 was added last of the three and
  // still has to lie between A10 and D10.
  EXPECT_LT(sheet.find("r=\"A10\""), sheet.find("r=\"C10\""));
  EXPECT_LT(sheet.find("r=\"C10\""), sheet.find("r=\"D10\""));
  // The new row 7 has to be inserted between rows 5 and 10, not appended at the end.
  EXPECT_LT(sheet.find("<row r=\"5\""), sheet.find("<row r=\"7\""));
  EXPECT_LT(sheet.find("<row r=\"7\""), sheet.find("<row r=\"10\""));
  // The formula's calculation chain goes with it; the template is untouched.
  EXPECT_TRUE(partOf(out, "xl/calcChain.xml").empty());
  // The relationship must go together with the part, or it would point at a part the package does
  // not have.
  EXPECT_EQ(partOf(out, "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
  EXPECT_EQ(cellOf(path, 3, 2), "старый");
}

TEST_F(OfficeEngineTest, TheActiveSheetReceivesTheCells) {
  const std::string path = dir.file("t.xlsx");
  // Three sheets with the one of index 1 active. That is the second sheet, "Лист2", stored in
  // sheet2.xml.
  writeTemplate(path, {{1, 1, "второй"}}, 3, 1);
  auto wb = office::XlsxWorkbook::open(path);
  ASSERT_TRUE(wb);
  EXPECT_EQ(wb->activeSheet(), 1);
  EXPECT_EQ(wb->cellText(1, 1), "второй");
  wb->setCellText(2, 2, "x");
  wb->hideOtherSheets();
  ASSERT_TRUE(wb->save(dir.file("out.xlsx")));
  EXPECT_NE(partOf(dir.file("out.xlsx"), "xl/worksheets/sheet2.xml").find(">x<"), std::string::npos);
  const std::string workbook = partOf(dir.file("out.xlsx"), "xl/workbook.xml");
  EXPECT_NE(workbook.find("state=\"hidden\""), std::string::npos);
  // Takes the attributes of this sheet from its name up to the end of its element, so a "hidden"
  // on another sheet is not counted.
  const auto second = workbook.find("name=\"Лист2\"");
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(workbook.substr(second, workbook.find("/>", second) - second).find("hidden"), std::string::npos);
}

// A reference beyond the sheet's last column or row names no cell. "MWLQKWX" is column
// 2^32 + 2 and row 4294967297 is 2^32 + 1: read into an int without a bound they would wrap to
// column B and row 1 and give the template's text to, or take it from, the wrong cell.
TEST_F(OfficeEngineTest, ReferencesBeyondTheSheetNameNoCell) {
  const std::string path = dir.file("t.xlsx");
  // The package is put together part by part, because the test needs cell references that no sheet
  // can have.
  office::ZipPackage p;
  p.setPart("xl/workbook.xml",
            R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
            R"(<sheet name="A" sheetId="1" r:id="rId1"/></sheets><definedNames>)"
            R"(<definedName name="far">A!$B$4294967297</definedName>)"
            R"(<definedName name="long">A!$JJJJJJJJJJJJJJJJJJB$1</definedName>)"
            R"(<definedName name="near">A!$C$2</definedName></definedNames></workbook>)");
  p.setPart(
      "xl/_rels/workbook.xml.rels",
      R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)");
  p.setPart(
      "xl/worksheets/sheet1.xml",
      R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
      R"(<row r="1"><c r="A1" t="inlineStr"><is><t>A1</t></is></c>)"
      R"(<c r="MWLQKWX1" t="inlineStr"><is><t>wrapped</t></is></c>)"
      R"(<c r="JJJJJJJJJJJJJJJJJJB1" t="inlineStr"><is><t>long</t></is></c>)"
      R"(<c r="B1" t="inlineStr"><is><t>B1</t></is></c></row></sheetData></worksheet>)");
  ASSERT_TRUE(p.write(path));
  auto wb = office::XlsxWorkbook::open(path);
  ASSERT_TRUE(wb);
  // Two cells with impossible references stand before the true B1 in the row. A search that let
  // them wrap round to column B would return "wrapped" or "long" here.
  EXPECT_EQ(wb->cellText(1, 2), "B1");
  EXPECT_FALSE(wb->namedCell("far"));
  EXPECT_FALSE(wb->namedCell("long"));
  // The pair is row, then column: $C$2 gives 2 and 3.
  EXPECT_EQ(wb->namedCell("near"), std::make_pair(2, 3));
  ASSERT_TRUE(wb->setCellText(1, 2, "новый"));
  const std::string out = dir.file("out.xlsx");
  ASSERT_TRUE(wb->save(out));
  const std::string sheet = partOf(out, "xl/worksheets/sheet1.xml");
  // Writing B1 changes the true B1 alone: the text of the far cell stays and the old text "B1" is
  // gone.
  EXPECT_NE(sheet.find("wrapped"), std::string::npos);
  EXPECT_EQ(sheet.find(">B1<"), std::string::npos);
  EXPECT_EQ(cellOf(out, 1, 2), "новый");
}

TEST_F(OfficeEngineTest, BookmarksKeepTheFormatOfTheirFirstRun) {
  const std::string path = dir.file("f.docx");
  // Bold and size 28, which is 14 points as Word counts in half points. The second bookmark has no
  // format of its own.
  writeDocx(path, bookmarkParagraph("Фамилия", "____", "<w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr>") +
                      bookmarkParagraph("Возраст", "__"));
  auto doc = office::DocxDocument::open(path);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->hasBookmark("Фамилия"));
  // Names are compared exactly: a space inside makes another name.
  EXPECT_FALSE(doc->hasBookmark("Фами лия"));
  EXPECT_FALSE(doc->replaceBookmark("Нет", "x"));
  ASSERT_TRUE(doc->replaceBookmark("Фамилия", "Иванов"));
  ASSERT_TRUE(doc->save(dir.file("out.docx")));
  const std::string xml = partOf(dir.file("out.docx"), "word/document.xml");
  // The new text sits in a single run with the run properties of the replaced one, and xml:space
  // keeps its outer spaces.
  EXPECT_NE(xml.find("<w:r><w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr><w:t xml:space=\"preserve\">Иванов</w:t></w:r>"),
            std::string::npos);
  EXPECT_EQ(xml.find("____"), std::string::npos);
  EXPECT_NE(xml.find("__"), std::string::npos);  // the other bookmark unchanged
  auto again = office::DocxDocument::open(dir.file("out.docx"));
  // Body text joins paragraphs with a line feed. The label before each bookmark lies outside it
  // and stays.
  EXPECT_EQ(again->bodyText(), "Фамилия: Иванов\nВозраст: __");
}

TEST_F(OfficeEngineTest, ABookmarkOverSeveralParagraphsBecomesOneRun) {
  const std::string path = dir.file("f.docx");
  // The bookmark opens in the middle of the first paragraph and closes in the middle of the third,
  // so text before and after it must stay.
  writeDocx(
      path,
      "<w:p><w:r><w:t>до </w:t></w:r><w:bookmarkStart w:id=\"9\" w:name=\"Текст\"/><w:r><w:t>один</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>два</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>три</w:t></w:r><w:bookmarkEnd w:id=\"9\"/><w:r><w:t> после</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>дальше</w:t></w:r></w:p>");
  auto doc = office::DocxDocument::open(path);
  ASSERT_TRUE(doc);
  ASSERT_TRUE(doc->replaceBookmark("Текст", "новое"));
  // "один" becomes "новое", the paragraph "два" disappears, and the third keeps its own paragraph
  // with just " после".
  EXPECT_EQ(doc->bodyText(), "до новое\n после\nдальше");
  // The bookmark itself stays in place, so it can be found and filled again.
  EXPECT_TRUE(doc->hasBookmark("Текст"));
}

TEST_F(OfficeEngineTest, TableCellsBoldBordersAndInsertedRows) {
  const std::string path = dir.file("t.docx");
  // Three tables in a row: one cell, three rows by two columns, and one cell again. The calls
  // below address the middle one as table 2.
  writeDocx(path, "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" + tableXml(3, 2) +
                      tableXml(1, 1));
  auto doc = office::DocxDocument::open(path);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->tableCount(), 3);
  ASSERT_TRUE(doc->writeCell(2, 2, 1, "Значение", true, true));
  ASSERT_TRUE(doc->writeCell(2, 3, 2, "две\nстроки"));
  // Row 4 is past the three rows of table 2, and table 4 is past the three tables; both are
  // refused.
  EXPECT_FALSE(doc->writeCell(2, 4, 1, "x"));
  EXPECT_FALSE(doc->writeCell(4, 1, 1, "x"));
  // Inserting comes after the writing on purpose: the texts written to rows 2 and 3 must move to
  // rows 3 and 4 with their formats.
  ASSERT_TRUE(doc->insertRowBefore(2, 2));
  ASSERT_TRUE(doc->save(dir.file("out.docx")));
  auto out = office::DocxDocument::open(dir.file("out.docx"));
  EXPECT_EQ(out->cellText(2, 1, 1), "1.1");
  EXPECT_EQ(out->cellText(2, 2, 1), "");  // the row inserted
  EXPECT_EQ(out->cellText(2, 3, 1), "Значение");
  EXPECT_EQ(out->cellText(2, 4, 2), "две\nстроки");
  const std::string xml = partOf(dir.file("out.docx"), "word/document.xml");
  // Bold before the text, the border on the typed paragraph, the cell's own formats kept.
  EXPECT_NE(xml.find("<w:pPr><w:pBdr><w:top w:val=\"single\""), std::string::npos);
  // The bold mark is added in front of the italic the cell already had.
  EXPECT_NE(xml.find("<w:rPr><w:b/><w:i/></w:rPr><w:t xml:space=\"preserve\">Значение"), std::string::npos);
  EXPECT_NE(xml.find("<w:jc w:val=\"center\"/></w:pPr></w:p>"), std::string::npos);  // the empty row's cell
}

TEST_F(OfficeEngineTest, TheOfficeSuiteIsRunWithItsOwnProfileAndNoShell) {
  // The suite is found under the name "libreoffice" too, not just "soffice".
  runner.installed = {"libreoffice"};
  runner.planned = {true, false, 0};
  office::OfficeFiles files(runner, opener, dir.file("profile"));
  // The space and the semicolon in the name would split a shell command. The file must arrive as
  // one argument, exactly as given.
  EXPECT_EQ(files.print(dir.file("a b;rm -rf x.xlsx")), office::OfficeStatus::Done);
  ASSERT_EQ(runner.calls.size(), 1u);
  EXPECT_EQ(runner.calls[0].program, "/usr/bin/libreoffice");
  EXPECT_EQ(runner.calls[0].arguments, (std::vector<std::string>{"--headless", "--norestore",
                                                                 "-env:UserInstallation=file://" + dir.file("profile"),
                                                                 "-p", dir.file("a b;rm -rf x.xlsx")}));
  runner.planned = {true, true, -1};
  EXPECT_EQ(files.print("x.xlsx"), office::OfficeStatus::CannotPrint);
  runner.installed.clear();
  EXPECT_EQ(files.print("x.xlsx"), office::OfficeStatus::NoOffice);
  std::optional<office::XlsxWorkbook> wb;
  testing_support::writeBytes(dir.file("old.xls"), "xls");
  // An .xls has to be converted before it can be read, so without a suite the answer is NoOffice.
  // An .xlsx is read directly, so a missing or damaged one gives CannotOpen instead.
  EXPECT_EQ(files.openWorkbook(dir.file("old.xls"), wb), office::OfficeStatus::NoOffice);
  EXPECT_EQ(files.openWorkbook(dir.file("none.xlsx"), wb), office::OfficeStatus::CannotOpen);
  testing_support::writeBytes(dir.file("bad.xlsx"), "not a zip");
  EXPECT_EQ(files.openWorkbook(dir.file("bad.xlsx"), wb), office::OfficeStatus::CannotOpen);
}

}  // namespace

}  // namespace documents_tests
