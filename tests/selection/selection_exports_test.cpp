// The exports of the selection: the clipboard text (its 256 columns, its lines, the cells
// with tabs and line breaks) and the spreadsheet (typed cells through a recording writer, a
// real file, the refusals and the write failure).
#include "selection/selection_exports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "model/loading_fixture.h"
#include "selection/evaluation.h"
#include "selection_window_fixture.h"

namespace selection_exports_test {

using selection_window_test::kDiagnosis;
using selection_window_test::kGroup;
using selection_window_test::kVisit;
using selection_window_test::kWeight;
using selection_window_test::WindowBase;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::num;
using testing_support::txt;

// Keeps what an export writes as short strings by row and column, "T:" for a text and "N:" for a
// number, so a test sees the type of a cell as well as its value. Widths, merged cells and blanks
// are dropped, so at() gives an empty string both for a blank and for a cell that was not written.
class RecordingSheet : public services::SheetWriter {
 public:
  // Passing false makes close() report failure, which stands for a file that could not be
  // finished.
  explicit RecordingSheet(bool closes = true) : closes_(closes) {}
  void setColumnWidth(int, double) override {}
  void writeText(int row, int col, const std::string& text, const services::SheetCellFormat&) override {
    cells[{row, col}] = "T:" + text;
  }
  void writeNumber(int row, int col, double value, const services::SheetCellFormat& format) override {
    // The format follows the number after a space when there is one: 45000 as a date is "N:45000
    // dd.mm.yyyy", 72.5 without a format is "N:72.5".
    cells[{row, col}] = "N:" + model::cellText(model::Cell::number(value)) +
                        (format.numberFormat.empty() ? "" : " " + format.numberFormat);
  }
  void writeBlank(int, int, const services::SheetCellFormat&) override {}
  void mergeCells(int, int, int, int, const std::string&, const services::SheetCellFormat&) override {}
  bool close() override { return closes_; }
  std::string at(int row, int col) const {
    const auto it = cells.find({row, col});
    return it == cells.end() ? "" : it->second;
  }
  // The highest column recorded in the row, or 0 when the row holds no text or number; columns are
  // counted from 1, so 0 cannot be a real one.
  int lastCol(int row) const {
    int last = 0;
    for (const auto& [key, _] : cells)
      if (key.first == row) last = std::max(last, key.second);
    return last;
  }
  std::map<std::pair<int, int>, std::string> cells;

 private:
  bool closes_;
};

// Splits at line feeds alone, so a line break left inside a cell would show as an extra line. An
// empty text gives no lines and passes the check at the end.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(text.substr(start, end - start));
  // Here start is one past the last line feed, which equals the size unless characters follow it;
  // such a tail is reported and is not in the result.
  EXPECT_EQ(start, text.size()) << "every line ends with a line feed";
  return out;
}

// Records: 1 with every kind filled, 2 excluded, 3 with values the sheet leaves out.
struct Exports : WindowBase {
  Exports() : WindowBase(3, 12) {
    // Parameter 0 is the name. Its tab and line feed would split the record on the clipboard,
    // where they must become blanks, while the sheet keeps them.
    base().ValueTable(0, 1) = txt("Иванов\tИ.\nИ.");
    base().ValueTable(0, 2) = txt("Петров");
    base().ValueTable(0, 3) = txt("=1+1");
    column(kWeight, {num(72.5), num(80), txt("нет")});
    column(kVisit, {num(45000), num(45001), num(500)});
    // The group has three states, so 7 names none of them; like the text among the weights and the
    // day 500, it is a value the sheet leaves out.
    column(kGroup, {num(3), num(1), num(7)});
    column(kDiagnosis, {txt("ОРВИ"), model::Cell{}, txt("=SUM(A1)")});
    // The exclusion is set before the run, because the run decides which records are selected.
    base().ExclusionStatus(2) = selection::ExcludedStatus;
    selection::RunSelection(session);
  }
};

TEST(SelectionExports, TheClipboardTextHoldsTheSelectedRecordsWithBlanksForTabsAndLineBreaks) {
  Exports t;
  const std::vector<std::string> l = lines(selection::SelectionClipboardText(t.session));
  ASSERT_EQ(l.size(), 3u);
  EXPECT_THAT(l[0], testing::StartsWith("ФИО\tВес\tПриём\tГруппа\tДиагноз"));
  EXPECT_THAT(l[1], testing::StartsWith("Иванов И. И.\t72,5\t45000\t3\tОРВИ"));
  EXPECT_THAT(l[2], testing::StartsWith("=1+1\tнет\t500\t7\t=SUM(A1)"));
  // Twelve tabs separate 13 columns, parameters 0 to 12; a tab kept from the name would make it 13
  // tabs.
  EXPECT_EQ(std::count(l[1].begin(), l[1].end(), '\t'), 12);
  EXPECT_TRUE(selection::clipboardShortfallText(t.session).empty());

  // An empty selection: the header line alone.
  t.base().ConditionMatrix(selection::LowBoundColumn, kVisit) = num(99999);
  // The low bound 99999 is above the visits 45000, 45001 and 500, so no record passes.
  selection::RunSelection(t.session);
  EXPECT_EQ(lines(selection::SelectionClipboardText(t.session)).size(), 1u);
}

TEST(SelectionExports, TheSheetTypesEachCellByItsParameter) {
  Exports t;
  RecordingSheet sheet;
  selection::SelectionSheet(t.session, sheet);
  // Dates are date cells: the day number in a date format with the whole year.
  EXPECT_EQ(sheet.at(1, 9), "N:46371 dd.mm.yyyy");
  EXPECT_EQ(sheet.at(5, 1), "T:ФИО");
  // Row 5 holds the headings. Parameter p stands in column p + 1, so parameters 0 to 12 end at
  // column 13.
  EXPECT_EQ(sheet.lastCol(5), 13);
  // Record 1 in row 6, record 3 in row 7; the excluded record 2 is on no row.
  EXPECT_EQ(sheet.at(6, 1), "T:Иванов\tИ.\nИ.");
  EXPECT_EQ(sheet.at(6, kWeight + 1), "N:72.5");
  EXPECT_EQ(sheet.at(6, kVisit + 1), "N:45000 dd.mm.yyyy");
  EXPECT_EQ(sheet.at(6, kGroup + 1), "T:Третья-длинное-имя");
  EXPECT_EQ(sheet.at(6, kDiagnosis + 1), "T:ОРВИ");
  EXPECT_EQ(sheet.at(7, 1), "T:=1+1");  // a text, never a formula
  // The clipboard gives these three values as they are stored, but the sheet has no number, date
  // or state name for them and its cells stay empty.
  EXPECT_EQ(sheet.at(7, kWeight + 1), "");
  EXPECT_EQ(sheet.at(7, kVisit + 1), "");
  EXPECT_EQ(sheet.at(7, kGroup + 1), "");
  EXPECT_EQ(sheet.at(7, kDiagnosis + 1), "T:=SUM(A1)");
  // Two records fill rows 6 and 7, so a third one would show here.
  EXPECT_EQ(sheet.lastCol(8), 0);
}

TEST(SelectionExports, ThreeHundredParametersGive256ColumnsOnTheClipboardAndEveryOneOnTheSheet) {
  WindowBase t(2, 300);
  selection::RunSelection(t.session);
  const std::vector<std::string> l = lines(selection::SelectionClipboardText(t.session));
  ASSERT_EQ(l.size(), 3u);
  // Parameters 0 to 300 are 301 columns; the clipboard stops at 256, which is 255 tabs, and the
  // sheet goes on to column 301.
  EXPECT_EQ(std::count(l[0].begin(), l[0].end(), '\t'), 255);
  EXPECT_EQ(selection::clipboardShortfallText(t.session), "Скопированы параметры 0–255 из 300");
  RecordingSheet sheet;
  selection::SelectionSheet(t.session, sheet);
  EXPECT_EQ(sheet.lastCol(5), 301);
}

// Before the first run after the base is read, both exports hold every record.
struct ExportsOfALoadedBase : loading_fixture::LoadingTest {};

TEST_F(ExportsOfALoadedBase, BeforeTheFirstRunEveryRecordIsExported) {
  writeBase(basePath, loading_fixture::kToday);
  loading_fixture::Workstation w(dir);
  w.open(basePath);
  // Four lines are the headings and three records, though no run has been made in this session.
  EXPECT_EQ(lines(selection::SelectionClipboardText(*w.s)).size(), 4u);
  RecordingSheet sheet;
  selection::SelectionSheet(*w.s, sheet);
  EXPECT_EQ(sheet.at(8, 1), "T:Имя3");
}

TEST(SelectionExports, TheSheetFileIsWrittenShownOrToldAndAFailureLeavesNoFile) {
  Exports t;
  const std::string folder = t.session.paths().programFolder() + "/EXCEL";
  std::string shown;
  const auto real = [](const std::string& p) { return services::openXlsxSheet(p); };
  // The fixture's clock stands at 10:00:00 on 15-12-2026, and the file name is made from it, so
  // the path can be compared as a whole.
  ASSERT_EQ(selection::ExportSelectionSheet(t.session, real,
                                            [&](const std::string& p) {
                                              shown = p;
                                              return true;
                                            }),
            selection::SheetOutcome::Opened);
  EXPECT_EQ(shown, folder + "/выборка_15-12-2026_10-00-00.xlsx");
  EXPECT_GT(std::filesystem::file_size(shown), 0u);
  EXPECT_TRUE(t.dialogs.texts().empty());

  // The clock has not moved, so the first name is taken and the second file gets "_2"; the first
  // file is not overwritten. The table counts as written even though nothing could open it.
  EXPECT_EQ(selection::ExportSelectionSheet(t.session, real, [](const std::string&) { return false; }),
            selection::SheetOutcome::NotOpened);
  EXPECT_EQ(t.dialogs.texts().back(), "Таблица записана в файл " + folder +
                                          "/выборка_15-12-2026_10-00-00_2.xlsx, но на компьютере нет программы, "
                                          "которая открывает файлы Excel");

  // A folder that cannot be made: told, and no file.
  std::filesystem::remove_all(folder);
  // A plain file under the folder's name keeps the folder from being created, whatever rights the
  // test runs with.
  testing_support::writeBytes(folder, "not a folder");
  EXPECT_EQ(selection::ExportSelectionSheet(t.session, real, [](const std::string&) { return true; }),
            selection::SheetOutcome::WriteFailed);
  // The name is without "_2" again, because the earlier files went with the folder.
  EXPECT_EQ(t.dialogs.texts().back(), "ОШИБКА ЗАПИСИ ФАЙЛА " + folder + "/выборка_15-12-2026_10-00-00.xlsx");
  EXPECT_FALSE(std::filesystem::is_directory(folder));

  // A writer that fails at the close leaves no file either.
  std::filesystem::remove(folder);
  // Bytes are put on the disk before the close fails, so the last check proves that the export
  // removes a partial file, not merely that none was made.
  const auto failing = [](const std::string& p) {
    testing_support::writeBytes(p, "partial");
    return std::make_unique<RecordingSheet>(false);
  };
  EXPECT_EQ(selection::ExportSelectionSheet(t.session, failing, [](const std::string&) { return true; }),
            selection::SheetOutcome::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(folder + "/выборка_15-12-2026_10-00-00.xlsx"));
}

}  // namespace selection_exports_test
