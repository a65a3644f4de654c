// Excel documents filled from their templates, the example template and the program folder's
// copies of templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>
#include <utility>

#include "documents/excel_templates.h"
#include "documents/state.h"
#include "documents_fixture.h"
#include "support/xlsx_cell_format.h"

namespace documents_tests {

namespace {

// Checks how Excel documents are filled, shown, printed and filed, how the example template is
// laid out, and how the program folder's copy of a template is kept fresh. Each test starts from
// the same small base with document 1 and record 2 chosen, changes places, values or settings in
// the session, calls the function under test and reads back what was written. Dialogs, program
// calls and opened files are recorded instead of performed, and the tests look at those records.
// Within one test the records add up over repeated fills, which the expected counts allow for.
class ExcelTemplatesTest : public DocumentsTest {
 protected:
  ExcelTemplatesTest() {
    build(10);
    session.documents.DocumentIndex = 1;
    session.documents.DocumentName = "Справка";
    session.work.CurrentRecord = 2;
    // A number is written with this separator, so 12.5 is expected back from its cell as "12,5".
    session.formats.decimalSeparator = ',';
    // With soffice listed, the runner counts the office suite as installed; the test of hidden
    // documents clears the list to get the messages about its absence.
    runner.installed = {"soffice"};
  }
  void build(int params) {
    testing_support::BaseBuilder b;
    b.counts(2, params, 3);
    // Parameters run from 0 to params inclusive, so build(10) makes eleven. They are numbers named
    // by their index, except that 5 is text, 6 is a date and 7 has a whole word for a name; the
    // tests of line breaks, date cells and shortened names rely on these three.
    for (int p = 0; p <= params; ++p)
      b.param(p, p == 7 ? "Возраст" : "П" + std::to_string(p),
              p == 5   ? model::ParamType::Text
              : p == 6 ? model::ParamType::Date
                       : model::ParamType::Number);
    b.saved().build(session);
  }
  // For document 1, the slots 2 to 5 hold a parameter's first row and column, then its second row
  // and column. Rows and columns count from 1, so the default of 0 and 0 means that there is no
  // second place.
  void place(int p, int row, int column, int row2 = 0, int column2 = 0) {
    auto& t = session.base.DocumentTable;
    t(2, 1, p) = num(row);
    t(3, 1, p) = num(column);
    t(4, 1, p) = num(row2);
    t(5, 1, p) = num(column2);
  }
  // The copy is named after the document and the current record, here Справка and 2.
  std::string copy() const { return programFolder() + "/Справка-2.xlsx"; }
  std::string templatePath() const { return templates() + "/Справка.xlsx"; }
  // Counts the "-p" arguments over every call recorded since the test began, so a test with
  // several fills compares running totals.
  int prints() const {
    int n = 0;
    for (const auto& c : runner.calls) n += std::count(c.arguments.begin(), c.arguments.end(), "-p");
    return n;
  }
};

TEST_F(ExcelTemplatesTest, AParameterFillsBothItsPlacesInACopyThatIsShown) {
  writeTemplate(templatePath(), {{3, 2, "шаблон"}});
  place(4, 3, 2, 10, 4);
  place(5, 6, 1);
  session.base.ValueTable(4, 2) = num(12.5);
  // The two-character line break is expected back as a single line feed.
  session.base.ValueTable(5, 2) = txt("a\r\nb");
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_EQ(cellOf(copy(), 3, 2), "12,5");
  EXPECT_EQ(cellOf(copy(), 10, 4), "12,5");
  EXPECT_EQ(cellOf(copy(), 6, 1), "a\nb");
  // The template must keep its own text, as every later fill starts from it.
  EXPECT_EQ(cellOf(templatePath(), 3, 2), "шаблон");
  EXPECT_EQ(opener.opened, std::vector<std::string>{copy()});
  EXPECT_EQ(prints(), 0);
  EXPECT_TRUE(texts().empty());
}

// A date fills its places as date cells with the whole year; a date parameter holding no day
// number fills its mark as text. Before, every date went as the text "dd.mm.yy".
TEST_F(ExcelTemplatesTest, ADateFillsItsPlacesAsDateCells) {
  writeTemplate(templatePath(), {{3, 2, "шаблон"}});
  place(6, 3, 2, 4, 2);
  // In Excel's day count 45000 is 15 March 2023; the cell keeps the bare number and its format
  // makes it a date.
  session.base.ValueTable(6, 2) = num(45000);
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  // B3 and B4 are rows 3 and 4 of column 2, the two places given above.
  for (const char* ref : {"B3", "B4"}) EXPECT_EQ(testing_support::xlsxCellNumberFormat(copy(), ref), "dd.mm.yyyy");
  EXPECT_EQ(cellOf(copy(), 3, 2), "45000");
  session.base.ValueTable(6, 2) = txt("вчера");
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_EQ(cellOf(copy(), 3, 2), "X-не дата");
  // The second fill replaces the copy, so the date format of the first must not linger on a cell
  // that now holds text.
  EXPECT_EQ(testing_support::xlsxCellNumberFormat(copy(), "B3"), "");
}

TEST_F(ExcelTemplatesTest, TheCopyIsWrittenEvenWithAnArchiveFolderAndOnlyPrintedDocumentsAreFiled) {
  writeTemplate(templatePath(), {});
  place(4, 3, 2);
  session.header.ExcelArchiveFolder = dir.file("ARX");
  fs::create_directories(session.header.ExcelArchiveFolder);
  session.baseSettings.GisExport = 1;
  // The archive file is named by this prefix and the record number, hence О1-2.xlsx.
  session.baseSettings.DepartmentPrefix = "О1-";
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_TRUE(fs::exists(copy()));
  EXPECT_FALSE(fs::exists(session.header.ExcelArchiveFolder + "/О1-2.xlsx"));  // not printed
  // Only printing changes between the two fills, so the archive file that appears now is owed to
  // the print.
  session.baseSettings.PrintImmediately = 1;
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_EQ(prints(), 1);
  EXPECT_TRUE(fs::exists(session.header.ExcelArchiveFolder + "/О1-2.xlsx"));
  // The printed copy shows the active sheet alone; the archive keeps every sheet as it was.
  EXPECT_EQ(partOf(session.header.ExcelArchiveFolder + "/О1-2.xlsx", "xl/workbook.xml").find("hidden"),
            std::string::npos);
  // Removed so that a file found after the next fill could only be a new one.
  fs::remove(session.header.ExcelArchiveFolder + "/О1-2.xlsx");
  session.baseSettings.ExcelAutoExportOff = 1;
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_FALSE(fs::exists(session.header.ExcelArchiveFolder + "/О1-2.xlsx"));
}

TEST_F(ExcelTemplatesTest, AHiddenDocumentLeavesNothingInTheProgramFolderButIsStillPrinted) {
  writeTemplate(templatePath(), {});
  session.baseSettings.DocumentViewOff = 1;
  session.baseSettings.PrintImmediately = 1;
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_FALSE(fs::exists(copy()));
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_EQ(prints(), 1);
  // Without the office suite the user learns that nothing was printed.
  runner.installed.clear();
  // A missing office suite does not fail the fill: it still returns true, and the message tells
  // what is left. With viewing off no document remains; with viewing on the message ends with the
  // path of the saved copy.
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_EQ(texts().back(), "Для шаблонов *.doc, *.xls и для печати нужен LibreOffice - документ не создан");
  session.baseSettings.DocumentViewOff = 0;
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_EQ(texts().back(), "Для шаблонов *.doc, *.xls и для печати нужен LibreOffice - документ сохранён: " + copy());
}

TEST_F(ExcelTemplatesTest, ShowingThePlacesNeverPrintsOrFiles) {
  writeTemplate(templatePath(), {});
  place(7, 5, 3, 9, 9);
  session.documents.ShowTemplatePlaces = 1;
  // Printing, the archive folder and the export are all switched on, so only ShowTemplatePlaces
  // can be what holds them back.
  session.baseSettings.PrintImmediately = 1;
  session.header.ExcelArchiveFolder = dir.file("ARX");
  fs::create_directories(session.header.ExcelArchiveFolder);
  session.baseSettings.GisExport = 1;
  ASSERT_TRUE(documents::FillExcelTemplate(session));
  EXPECT_EQ(cellOf(copy(), 2, 1), documents::kPlacesInstruction);
  // The mark is made of the first place's row and column, the parameter's number and the first
  // five letters of its name: 5, 3, 7 and Возраст give "(5-3) 7.Возра". The second place, row 9
  // and column 9, carries the same mark and not its own position.
  EXPECT_EQ(cellOf(copy(), 5, 3), "(5-3) 7.Возра");
  EXPECT_EQ(cellOf(copy(), 9, 9), "(5-3) 7.Возра");
  EXPECT_EQ(prints(), 0);
  EXPECT_TRUE(fs::is_empty(session.header.ExcelArchiveFolder));
}

TEST_F(ExcelTemplatesTest, APlaceOutsideTheSheetStopsTheFillWithNothingMade) {
  writeTemplate(templatePath(), {});
  place(4, 3, 2);
  // Row 4 with column 0 is a faulty place, unlike 0 and 0, which stands for none. The good place
  // of parameter 4 shows that one bad place stops the whole document, with a single message and no
  // half-filled copy.
  place(6, 4, 0);
  EXPECT_FALSE(documents::FillExcelTemplate(session));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_NE(texts()[0].find("строка 4, столбец 0"), std::string::npos);
  EXPECT_FALSE(fs::exists(copy()));
}

TEST_F(ExcelTemplatesTest, AMissingTemplateIsToldAndTheExampleFollowsAskingBeforeItReplacesPlaces) {
  place(4, 3, 2);
  // No answers are planned yet, so the question about the example gets Yes; the fill returns false
  // all the same.
  EXPECT_FALSE(documents::FillExcelTemplate(session));
  const std::string f = templates();
  ASSERT_GE(texts().size(), 2u);
  EXPECT_EQ(texts()[0], "Файла-шаблона <" + f + "/Справка.xlsx> или <" + f + "/Справка.xls>  нет в папке базы ");
  EXPECT_EQ(texts()[1], "Создать простой автоматический шаблон? Места ячеек документа будут заменены.");
  // Answered No (the first planned answer is none: RecordingDialogs answers the first button, Yes)...
  dialogs.answers = {model::Answer::Ok, model::Answer::No};
  // The example accepted above puts parameter 4 in row 9 and writes a template. Both are undone
  // here, so the second fill asks again, and a place still in row 3 afterwards proves that No
  // replaced nothing.
  session.base.DocumentTable(2, 1, 4) = num(3);
  fs::remove(templatePath());
  dialogs.shown.clear();
  EXPECT_FALSE(documents::FillExcelTemplate(session));
  EXPECT_EQ(documents::fieldNumber(session.base.DocumentTable(2, 1, 4)), 3);
}

// One size of base and what the example must give for it. A place of row 0 and column 0 expects
// the parameter to have none.
struct ExampleCase {
  int params;
  std::vector<std::tuple<int, int, int>> places;  // parameter, row, column
  std::vector<std::tuple<int, int, std::string>> labels;
  bool merged;
};

TEST_F(ExcelTemplatesTest, TheExamplePlacesAndLabelsByTheNumberOfParameters) {
  // Parameters 0, 1 and 2 have places of their own. In the other rows parameter p stands in column
  // 5 of row p + 5, so 9 goes to row 14, with its label in column 3. With 10 parameters the last
  // one gets the merged block at row 18, column 2, labelled in row 16; with 12, parameter 10 is an
  // ordinary row again, 15.
  const ExampleCase cases[] = {
      {10,
       {{0, 6, 3}, {1, 4, 3}, {2, 4, 8}, {3, 8, 5}, {9, 14, 5}, {10, 18, 2}},
       {{6, 2, "П0"}, {4, 2, "П1"}, {4, 7, "П2"}, {8, 3, "П3"}, {14, 3, "П9"}, {16, 1, "П10"}},
       true},
      {12, {{10, 15, 5}, {12, 17, 5}}, {{15, 3, "П10"}, {17, 3, "П12"}}, false},
      {6, {{5, 10, 5}, {6, 0, 0}}, {{10, 3, "П5"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    build(c.params);
    // Otherwise the template of the previous round would still lie there and could be read in
    // place of the new one.
    fs::remove(templatePath());
    session.documents.ShowTemplatePlaces = 0;
    ASSERT_TRUE(documents::ExcelTemplateExample(session));
    for (const auto& [p, r, col] : c.places) {
      EXPECT_EQ(documents::fieldNumber(session.base.DocumentTable(2, 1, p)), r) << p;
      EXPECT_EQ(documents::fieldNumber(session.base.DocumentTable(3, 1, p)), col) << p;
    }
    for (const auto& [r, col, text] : c.labels) EXPECT_EQ(cellOf(templatePath(), r, col), text) << r << "," << col;
    const std::string sheet = partOf(templatePath(), "xl/worksheets/sheet1.xml");
    // Comparing the search result with the flag checks both ways: the block must be there for 10
    // parameters and absent for 12 and 6.
    EXPECT_EQ(sheet.find("<mergeCell ref=\"B18:H47\"/>") != std::string::npos, c.merged);
    EXPECT_EQ(opener.opened.back(), templatePath());
    EXPECT_TRUE(texts().empty()) << texts().front();  // the base saved, nothing asked
    EXPECT_TRUE(fs::exists(session.storage.paths.BasePath));
  }
  // A parameter without a place has no label: the 6-parameter example labels nothing at row 8
  // two rows above an absent place.
  EXPECT_EQ(cellOf(templatePath(), 9, 3), "П4");
  // The file is still that of the last case, 6 parameters, where parameter 3 has row 3 + 5 = 8.
  EXPECT_EQ(cellOf(templatePath(), 8, 3), "П3");
}

// The alignment of a cell of the sheet: "horizontal=..." or "vertical=..." of its style, empty
// for a cell without one.
std::string alignmentOf(const std::string& sheet, const std::string& styles, const std::string& ref) {
  // The s attribute is the index of the cell's style; a cell that is absent or has no style gives
  // an empty string.
  std::smatch m;
  if (!std::regex_search(sheet, m, std::regex("<c r=\"" + ref + "\" s=\"([0-9]+)\""))) return {};
  const std::size_t k = std::stoul(m[1].str());
  // The search starts at cellXfs because the xf records of cellStyleXfs would shift the count. The
  // loop takes k + 1 steps, so s="2" ends at the third record, which has index 2.
  std::size_t at = styles.find("<cellXfs");
  for (std::size_t i = 0; i <= k && at != std::string::npos; ++i) at = styles.find("<xf ", at + 1);
  if (at == std::string::npos) return {};
  // Cut at the next record or at the end of the list, whichever comes first, so that a neighbour's
  // alignment is not taken for this one's.
  const std::string xf = styles.substr(at, std::min(styles.find("<xf ", at + 1), styles.find("</cellXfs>", at)) - at);
  if (!std::regex_search(xf, m, std::regex("<alignment ([a-z]+=\"[a-z]+\")"))) return {};
  return m[1];
}

TEST_F(ExcelTemplatesTest, TheExampleAlignsItsValuePlacesAndItsTextBlock) {
  ASSERT_TRUE(documents::ExcelTemplateExample(session));
  const std::string sheet = partOf(templatePath(), "xl/worksheets/sheet1.xml");
  const std::string styles = partOf(templatePath(), "xl/styles.xml");
  // C8 holds the label П3 and B18 is the corner of the merged text block; B6 holds the label П0
  // and is expected to have no alignment.
  for (const auto& [ref, alignment] :
       {std::pair{"C7", "horizontal=\"right\""}, std::pair{"C17", "horizontal=\"right\""},
        std::pair{"B18", "vertical=\"top\""}, std::pair{"C8", "horizontal=\"right\""}, std::pair{"B6", ""}})
    EXPECT_EQ(alignmentOf(sheet, styles, ref), alignment) << ref;
  EXPECT_NE(sheet.find("<mergeCell ref=\"B18:H47\"/>"), std::string::npos);
}

TEST_F(ExcelTemplatesTest, TheProgramFolderCopyIsRefreshedWhenOlder) {
  const std::string base = baseFolder() + "/Форма.xlsx";
  const std::string local = programFolder() + "/Форма.xlsx";
  // Neither folder has the file yet: the path stays empty and the user is told.
  documents::CopyTemplate(session, "Форма.xlsx", 1);
  EXPECT_EQ(session.documents.TemplatePath, "");
  EXPECT_EQ(texts(), std::vector<std::string>{"нет файла > Форма.xlsx"});
  testing_support::writeBytes(base, "v1");
  documents::CopyTemplate(session, "Форма.xlsx", 0);
  EXPECT_EQ(session.documents.TemplatePath, local);
  EXPECT_EQ(testing_support::readBytes(local), "v1");
  // An older or equally old base folder file keeps the local copy.
  testing_support::writeBytes(local, "mine");
  // The times are made equal by hand, since files written one after the other may or may not
  // differ by the clock's resolution.
  fs::last_write_time(base, fs::last_write_time(local));
  documents::CopyTemplate(session, "Форма.xlsx", 0);
  EXPECT_EQ(testing_support::readBytes(local), "mine");
  // Now the base folder's file is clearly newer, so its "v1" replaces "mine".
  fs::last_write_time(base, fs::last_write_time(local) + std::chrono::seconds(5));
  documents::CopyTemplate(session, "Форма.xlsx", 0);
  EXPECT_EQ(testing_support::readBytes(local), "v1");
  // Only the local copy: used as it is.
  fs::remove(base);
  documents::CopyTemplate(session, "Форма.xlsx", 1);
  EXPECT_EQ(session.documents.TemplatePath, local);
  // Still the one message of the first call: a local copy without its source is no reason to tell
  // anything.
  EXPECT_EQ(texts().size(), 1u);
}

}  // namespace

}  // namespace documents_tests
