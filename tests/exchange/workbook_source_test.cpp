/*
 * Reads a block of cells from a workbook's active sheet as texts and takes it through the same
 * import steps as a table from the clipboard. One workbook is written by libxlsxwriter and one is
 * put together part by part, for cells and markup the first does not have. readWorkbookBlock is
 * checked for the texts themselves; importWorkbookBlock takes the range as typed texts, reads the
 * block and leaves the import at step 1, from where the button goes on as usual. Dates need the
 * most care: they are numbers in the file, become texts here, and must be found as dates again in
 * step 2.
 */
#include "exchange/workbook_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

#include <xlsxwriter.h>

#include <limits>
#include <string>
#include <vector>

#include "office/zip_package.h"
#include "exchange/column_types.h"
#include "exchange/exchange_fixture.h"
#include "office/office_files.h"
#include "model/clock.h"
#include "support/fake_programs.h"

namespace {

using exchange_fixture::ImportTest;
using testing::ElementsAre;
using Rows = std::vector<std::vector<std::string>>;

// Copies the table cell by cell with each row's own length, so that a test can compare a whole
// block at once, its width included.
Rows tableOf(const exchange::SourceTable& t) {
  Rows rows;
  for (int r = 0; r < t.rows(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < t.cellsIn(r); ++c) rows.back().emplace_back(t.cell(r, c));
  }
  return rows;
}

// A workbook libxlsxwriter writes: a header and names, numbers, dates in a date format,
// booleans, a second sheet.
void writeTypedWorkbook(const std::string& path) {
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  lxw_format* date = workbook_add_format(wb);
  // The file stores a date as a plain number; this format is what tells the reader that the cell
  // is a date.
  format_set_num_format(date, "dd/mm/yyyy");
  worksheet_write_string(ws, 0, 0, "ФИО", nullptr);
  worksheet_write_string(ws, 0, 1, "вес", nullptr);
  worksheet_write_string(ws, 0, 2, "дата", nullptr);
  worksheet_write_string(ws, 0, 3, "да", nullptr);
  // libxlsxwriter counts rows from 0, so r = 1 is sheet row 2, below the header, and the nine
  // records end in sheet row 10.
  for (int r = 1; r <= 9; ++r) {
    worksheet_write_string(ws, static_cast<lxw_row_t>(r), 0, ("Имя" + std::to_string(r)).c_str(), nullptr);
    worksheet_write_number(ws, static_cast<lxw_row_t>(r), 1, 60 + r + 0.5, nullptr);
    lxw_datetime when{2020, 5, static_cast<std::uint8_t>(r), 0, 0, 0};
    worksheet_write_datetime(ws, static_cast<lxw_row_t>(r), 2, &when, date);
    worksheet_write_boolean(ws, static_cast<lxw_row_t>(r), 3, r % 2, nullptr);
  }
  // The first sheet stays the active one, so this text must not turn up in a block.
  lxw_worksheet* other = workbook_add_worksheet(wb, nullptr);
  worksheet_write_string(other, 0, 0, "другой лист", nullptr);
  // A failed ASSERT returns from this helper only; the test that called it goes on.
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// A workbook written by hand: inline and shared (rich) strings, an error, a formula's text,
// gaps, the 1904 date system and the second sheet active.
void writeHandWorkbook(const std::string& path, bool date1904) {
  office::ZipPackage p;
  p.setPart("[Content_Types].xml",
            R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
  // activeTab counts from 0, so 1 makes sheet B the active one. Its r:id, not its place in the
  // list, leads to its file through the relationships below.
  p.setPart("xl/workbook.xml", std::string(R"(<?xml version="1.0"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)") +
                                   (date1904 ? R"(<workbookPr date1904="1"/>)" : "") +
                                   R"(<bookViews><workbookView activeTab="1"/></bookViews>
<sheets><sheet name="A" sheetId="1" r:id="rId1"/><sheet name="B" sheetId="2" r:id="rId2"/></sheets></workbook>)");
  // One target is relative to the xl folder, the other starts at the root of the package; both
  // forms must be followed.
  p.setPart("xl/_rels/workbook.xml.rels", R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="/xl/worksheets/b.xml"/></Relationships>)");
  // Shared string 1 is rich text in two runs, which must be joined into "богатая".
  p.setPart("xl/sharedStrings.xml", R"(<?xml version="1.0"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>общая</t></si><si><r><t>бо</t></r><r><t>гатая</t></r></si></sst>)");
  // A cell's s attribute is an index into cellXfs. Index 1 is the built-in date format 14 and
  // index 2 a date format with a locale prefix. Index 3 has the letters of "day" in quotes, so it
  // is a number format and must not be taken for a date.
  p.setPart("xl/styles.xml", R"(<?xml version="1.0"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts><numFmt numFmtId="164" formatCode="[$-419]d\ mmmm\ yyyy"/><numFmt numFmtId="165" formatCode="&quot;day&quot; 0.00"/></numFmts>
<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>)");
  // The sheet that is not active; its text in a result would mean that activeTab was passed over.
  p.setPart("xl/worksheets/sheet1.xml", R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>первый лист</t></is></c></row></sheetData></worksheet>)");
  // The elements carry the prefix x:, so they cannot be found by their bare names. Row 2 and cell
  // C1 are absent from the file, so a cell's place must come from its r attribute and not from
  // counting elements.
  p.setPart("xl/worksheets/b.xml", R"(<?xml version="1.0"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>
<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c><x:c r="D1" t="inlineStr"><x:is><x:t>строка</x:t></x:is></x:c></x:row>
<x:row r="3"><x:c r="A3" t="e"><x:v>#DIV/0!</x:v></x:c><x:c r="B3" s="1"><x:v>43963</x:v></x:c><x:c r="C3" s="2"><x:v>43964.75</x:v></x:c><x:c r="D3" s="3"><x:v>2.5</x:v></x:c></x:row>
<x:row r="4"><x:c r="A4" t="str"><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c r="B4" s="1"><x:v>30</x:v></x:c><x:c r="E4"><x:v>9</x:v></x:c></x:row>
</x:sheetData></x:worksheet>)");
  ASSERT_TRUE(p.write(path));
}

struct WorkbookImport : ImportTest {
  // The range is given as first row, last row, first column, last column, counted from 1. The
  // table is new at each call, so rows holds nothing from an earlier read.
  exchange::WorkbookRead read(const std::string& path, exchange::WorkbookRange range, Rows& rows) {
    exchange::SourceTable t;
    const auto r = exchange::readWorkbookBlock(s(), path, range, t);
    rows = tableOf(t);
    return r;
  }
};

TEST_F(WorkbookImport, EveryCellKindOfTheActiveSheet) {
  s().formats.decimalSeparator = ',';
  s().formats.dateSeparator = '.';
  const std::string typed = dir.file("typed.xlsx");
  writeTypedWorkbook(typed);
  Rows rows;
  ASSERT_EQ(read(typed, {1, 3, 1, 4}, rows), exchange::WorkbookRead::Done);
  EXPECT_EQ(
      rows,
      (Rows{{"ФИО", "вес", "дата", "да"}, {"Имя1", "61,5", "01.05.2020", "1"}, {"Имя2", "62,5", "02.05.2020", "0"}}));
  // Rows 5 to 10 are rows 5 to 10; the block stops at the sheet's last row.
  ASSERT_EQ(read(typed, {5, 20, 2, 3}, rows), exchange::WorkbookRead::Done);
  // The sheet ends at row 10, so rows 5 to 20 give 6 rows. Sheet row 5 is the fourth record: 60 +
  // 4 + 0.5 and the 4th of May.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows.front(), (std::vector<std::string>{"64,5", "04.05.2020"}));
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"69,5", "09.05.2020"}));

  for (const bool date1904 : {false, true}) {
    SCOPED_TRACE(date1904);
    const std::string hand = dir.file(date1904 ? "hand1904.xlsx" : "hand.xlsx");
    writeHandWorkbook(hand, date1904);
    // Six columns are asked for but the sheet's last used one is E, so the rows have five cells.
    ASSERT_EQ(read(hand, {1, 4, 1, 6}, rows), exchange::WorkbookRead::Done);
    // The 1904 system counts from a start 1462 days later, four years and a day: 43963 is
    // 12.05.2020 in one and 13.05.2024 in the other.
    const std::string d1 = date1904 ? "13.05.2024" : "12.05.2020";
    const std::string d2 = date1904 ? "14.05.2024" : "13.05.2020";
    // Workbooks of the 1900 system count a 29.02.1900 that did not exist, so numbers before it
    // need a day more than later ones: 30 is 30.01.1900, where plain counting back from 43963
    // would give the 29th.
    const std::string d3 = date1904 ? "31.01.1904" : "30.01.1900";
    // The absent row 2 comes as blank cells, which keeps rows 3 and 4 in their places. The error
    // cell is blank, the formula gives its stored text "2", and the 18:00 in 43964.75 is dropped.
    EXPECT_EQ(rows, (Rows{{"общая", "богатая", "", "строка", ""},
                          {"", "", "", "", ""},
                          {"", d1, d2, "2,5", ""},
                          {"2", d3, "", "", "9"}}));
  }
}

TEST_F(WorkbookImport, TheBlockGoesOnAsStepOneAndBadInputChangesNothing) {
  const std::string typed = dir.file("typed.xlsx");
  writeTypedWorkbook(typed);
  const struct {
    const char* r1;
    const char* r2;
    const char* c1;
    const char* c2;
  } bad[] = {
      {"", "2", "1", "2"}, {"a", "2", "1", "2"}, {"3", "2", "1", "2"}, {"0", "2", "1", "2"}, {"1", "2", "1,5", "2"}};
  // An empty text, a letter, a first row after the last, a row 0 and a column that is no whole
  // number.
  for (const auto& b : bad) EXPECT_FALSE(exchange::importWorkbookBlock(s(), *import, typed, b.r1, b.r2, b.c1, b.c2));
  EXPECT_FALSE(exchange::importWorkbookBlock(s(), *import, dir.file("missing.xlsx"), "1", "2", "1", "2"));
  testing_support::writeBytes(dir.file("broken.xlsx"), "not a zip");
  EXPECT_FALSE(exchange::importWorkbookBlock(s(), *import, dir.file("broken.xlsx"), "1", "2", "1", "2"));
  // Five range messages first, then one for each file that could not be read, in the order of the
  // calls.
  std::vector<std::string> expected(5, exchange::kRangeText);
  expected.push_back(exchange::unreadableFileText(dir.file("missing.xlsx")));
  expected.push_back(exchange::unreadableFileText(dir.file("broken.xlsx")));
  EXPECT_EQ(dialogs().texts(), expected);
  EXPECT_EQ(import->ImportStep(), 0);
  dialogs().shown.clear();

  // Rows 1 to 10 and columns 1 to 4 with a header and a name column: 9 records of 3
  // parameters; the steps after it need nothing on the clipboard.
  clipboard.held.clear();
  ASSERT_TRUE(exchange::importWorkbookBlock(s(), *import, typed, "1", "10", "1", "4"));
  EXPECT_EQ(import->ImportStep(), 1);
  EXPECT_FALSE(view.workbookPanelShown);
  // The header row and the name column are taken off the block: 10 rows give 9 records, 4 columns
  // give 3 parameters.
  EXPECT_EQ(import->workTable().paramCount(), 3);
  EXPECT_EQ(import->workTable().recordCount(), 9);
  import->Command8_Click();
  EXPECT_EQ(import->ImportStep(), 2);
  EXPECT_EQ(import->imported().ParamTypes(1), model::ParamType::Number);
  EXPECT_EQ(import->imported().ParamTypes(2), model::ParamType::Date);
  EXPECT_EQ(import->imported().ParamTypes(3), model::ParamType::Number);  // booleans as 1 and 0
  choose(folder + "/book.kvr");
  import->Command8_Click();
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kImportDoneText));
  // Parameter 2 of record 3 is the date in sheet row 4.
  EXPECT_EQ(w->base().ValueTable(2, 3).asNumber(), model::dayNumber(2020, 5, 3));
  EXPECT_EQ(w->base().ValueTable(1, 1).asNumber(), 61.5);
}

// The separators a locale may give the program: Russian, a slash, a dash, and a blank or a
// letter, which no date reads back with.
TEST_F(WorkbookImport, DateCellsReachTheColumnTypesAsDatesUnderEveryLocale) {
  const std::string typed = dir.file("typed.xlsx");
  writeTypedWorkbook(typed);
  const struct { char decimal, date; } locales[] = {{',', '.'}, {'.', '/'}, {'.', '-'}, {'.', ' '}, {',', 'x'}};
  int made = 0;
  // The C library's numbers under a locale with a decimal comma, where one is installed: the
  // workbook's own numbers are read with their point all the same.
  const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);
  // The old locale name is held as a copy, since a later setlocale may overwrite the text it
  // returned. The destructor puts the locale back even when an ASSERT leaves the test early;
  // otherwise later tests in the process would run under the changed one.
  struct Restore {
    const std::string& numbers;
    ~Restore() { std::setlocale(LC_NUMERIC, numbers.c_str()); }
  } restore{numbers};
  // Where this locale is not installed the call returns null and changes nothing, and the loop
  // runs under the locale in force.
  std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
  for (const auto& l : locales) {
    SCOPED_TRACE(std::string("date separator '") + l.date + "'");
    s().formats.decimalSeparator = l.decimal;
    s().formats.dateSeparator = l.date;
    import = std::make_unique<exchange::TableImport>(s(), view, clipboard);
    import->Form_Load();
    // The import was made anew just before, so this block starts from step 0 and not from the end
    // of the pass before.
    ASSERT_TRUE(exchange::importWorkbookBlock(s(), *import, typed, "1", "10", "1", "3"));
    // The program's own day.month.year whatever the locale writes.
    EXPECT_EQ(import->workTable().value(2, 1), "01.05.2020");
    import->Command8_Click();
    EXPECT_EQ(import->imported().ParamTypes(2), model::ParamType::Date);
    // Each pass needs a file name of its own, because the base saved by the pass before is now the
    // open one and its file would be refused.
    choose(folder + "/book" + std::to_string(++made) + ".kvr");
    import->Command8_Click();
    // Must stop the test here: the base of an earlier pass holds the same values and would satisfy
    // the checks below.
    ASSERT_EQ(s().storage.paths.BasePath, folder + "/book" + std::to_string(made) + ".kvr");
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(w->base().ValueTable(2, r).asNumber(), model::dayNumber(2020, 5, r)) << r;
    // Parsed from 62.5 in the file; a reader that followed a locale with a decimal comma would
    // stop at the point and give 62.
    EXPECT_EQ(w->base().ValueTable(1, 2).asNumber(), 62.5);
  }
}

TEST(WorkbookCells, ADateOutsideTheCalendarIsItsNumber) {
  model::LocaleFormats f;
  f.decimalSeparator = ',';
  f.dateSeparator = '.';
  // Builds a date cell directly, since some of these numbers could not come from a date in a real
  // sheet.
  auto date = [&](double day) {
    office::SheetCell c;
    c.kind = office::SheetCellKind::Date;
    c.number = day;
    return exchange::workbookCellText(c, f);
  };
  EXPECT_EQ(date(exchange::kFirstWorkbookDay), "01.01.0100");
  // The time of day is cut off, so 0.75 past the last day is still 31.12.9999, while a whole day
  // more falls outside and is written as a number.
  EXPECT_EQ(date(exchange::kLastWorkbookDay + 0.75), "31.12.9999");
  EXPECT_EQ(model::dayNumber(100, 1, 1), exchange::kFirstWorkbookDay);
  EXPECT_EQ(model::dayNumber(9999, 12, 31), exchange::kLastWorkbookDay);
  EXPECT_EQ(date(43963.5), "12.05.2020");
  EXPECT_EQ(date(exchange::kLastWorkbookDay + 1), "2958466");
  // Half a day before the first day is already outside, and the number is written with the
  // locale's decimal comma.
  EXPECT_EQ(date(exchange::kFirstWorkbookDay - 0.5), "-657434,5");
  EXPECT_EQ(date(1e300), "1E+300");
  EXPECT_EQ(date(-1e300), "-1E+300");
  // The exact text is left open for these; what counts is that it does not read back as a date.
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(exchange::importDate(date(bad))) << date(bad);
}

TEST_F(WorkbookImport, AnXlsFileIsConvertedByTheOfficeSuiteOrTold) {
  const std::string typed = dir.file("typed.xlsx");
  writeTypedWorkbook(typed);
  const std::string xls = dir.file("old.xls");
  testing_support::writeBytes(xls, "BIFF");
  Rows rows;
  // Without the office suite.
  EXPECT_FALSE(exchange::importWorkbookBlock(s(), *import, xls, "1", "2", "1", "2"));
  // With no office suite to be found the user is told what is needed, and the contents of the file
  // play no part in it.
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kXlsNeedsOfficeText));
  // With it: a real conversion when LibreOffice is installed.
  if (!testing_support::programOnPath("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  // realRuns lets the runner start the program for real, and installed is what makes the suite
  // count as present.
  testing_support::RecordingRunner runner;
  runner.installed = {"soffice"};
  runner.realRuns = true;
  s().setProcessRunner(&runner);
  const std::string real = dir.file("real.xls");
  office::OfficeFiles files(runner, s().opener(), dir.file("profile"));
  // The .xls is made from the typed workbook, so the block read back can be compared with known
  // cells.
  ASSERT_EQ(files.convertInto(typed, real), office::OfficeStatus::Done);
  ASSERT_EQ(read(real, {1, 2, 1, 3}, rows), exchange::WorkbookRead::Done);
  EXPECT_EQ(rows, (Rows{{"ФИО", "вес", "дата"}, {"Имя1", "61,5", "01.05.2020"}}));
}

}  // namespace
