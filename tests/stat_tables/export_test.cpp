// The statistics grids as a spreadsheet and as clipboard text: the sheet's cell mapping,
// frame, alignments and widths per tab, which cells become numbers, the file's name and the
// user's messages, a real workbook read back, and the copy's separators.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>

#include "services/clipboard_tables.h"
#include "services/stat_state.h"
#include "stat_tables/grid_export.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"
#include "support/zip_member.h"

namespace {

using namespace stat_tables;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

// Builds a grid of the given texts. The width comes from the first row, so there must be at least
// one row (at(0) throws otherwise) and no later row may be longer.
FakeGrid exportGridOf(const std::vector<std::vector<std::string>>& rows) {
  FakeGrid g(static_cast<int>(rows.size()), static_cast<int>(rows.at(0).size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      g.setTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  return g;
}

// Puts the tab and the settings into the session before planning, because planGridExport is handed
// just the session and the grid. Both stay set until the next call replaces them.
SheetPlan planOn(TablesSession& t, const services::Grid& g, int tab, const ExportSettings& e) {
  t.s->stats.StatTableTabIndex = static_cast<std::int16_t>(tab);
  setExportSettings(*t.s, e);
  return planGridExport(*t.s, g);
}

TEST(StatGridExport, ATwoByTwoGridLandsFromRowSevenColumnTwoWithOnlyItsBodyFramed) {
  TablesSession t;
  // Grid cell (r, c) lands on sheet cell (r + 7, c + 2), so the number at (1, 1) is found at (8,
  // 3).
  const FakeGrid g = exportGridOf({{"", "n"}, {" 1. P1", "0,05"}});
  const SheetPlan plan = planOn(t, g, 0, kBasicStatExport);
  ASSERT_EQ(plan.cells.size(), 4u);
  for (const auto& [r, c] : {std::pair{7, 2}, {7, 3}, {8, 2}, {8, 3}}) ASSERT_TRUE(plan.find(r, c)) << r << "," << c;
  // Row 7 is the heading and column 2 the labels; the frame leaves both out, which makes (8, 3)
  // the one framed cell here.
  EXPECT_TRUE(plan.find(8, 3)->format.border);
  EXPECT_FALSE(plan.find(8, 2)->format.border);
  EXPECT_FALSE(plan.find(7, 3)->format.border);
  EXPECT_EQ(plan.find(7, 2)->text, " ");    // an empty header cell
  EXPECT_EQ(plan.find(7, 3)->text, "  n");  // a header: two spaces first
  EXPECT_EQ(plan.find(8, 2)->text, " 1. P1");
  EXPECT_TRUE(plan.find(8, 3)->isNumber);
  EXPECT_DOUBLE_EQ(plan.find(8, 3)->number, 0.05);
  EXPECT_EQ(plan.find(8, 3)->format.hAlign, services::SheetHAlign::Centre);
  EXPECT_EQ(plan.find(8, 2)->format.vAlign, services::SheetVAlign::Centre);
  EXPECT_EQ(plan.find(8, 3)->format.fontSize, 9);

  // Tab 2 writes a space beside every row of the table.
  const SheetPlan groups = planOn(t, g, 2, ExportSettings{3, 20, 2, 2, 5});
  // The grid ends at sheet column 3, so the added space stands in column 4, beside the heading row
  // as well.
  ASSERT_TRUE(groups.find(7, 4));
  ASSERT_TRUE(groups.find(8, 4));
  EXPECT_EQ(groups.find(7, 4)->text, " ");
  EXPECT_EQ(groups.find(8, 4)->text, " ");
  EXPECT_EQ(groups.find(8, 3)->format.fontSize, 8);
}

TEST(StatGridExport, OnlyBodyCellsThatWhollyReadAsNumbersBecomeNumbers) {
  struct Case {
    const char* text;
    std::optional<double> number;
  };
  // The whole text has to be one number. Blanks around it and after the sign are passed over, so
  // "- 3,5 " gives -3.5, and a point counts as well as the given comma. A second separator, an
  // exponent, a sign alone or other characters give nothing.
  for (const Case& c : {Case{"0,05", 0.05}, Case{"-.5", -0.5}, Case{" .05", 0.05}, Case{"12", 12.0},
                        Case{"- 3,5 ", -3.5}, Case{"3.25", 3.25}, Case{"1,2,3", std::nullopt},
                        Case{"=1+1", std::nullopt}, Case{"1E5", std::nullopt}, Case{"n<3", std::nullopt},
                        Case{" 1.037... 4.963", std::nullopt}, Case{"-", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(numericCellValue(c.text, ','), c.number) << c.text;

  TablesSession t;
  // The label 12 would read as a number by itself; being in the first column keeps it a text.
  const FakeGrid g = exportGridOf({{"", "a", "b"}, {"12", "1,2,3", "=1+1"}});
  const SheetPlan plan = planOn(t, g, 1, kCorrelationExport);
  EXPECT_FALSE(plan.find(8, 2)->isNumber);  // the label column stays a text
  EXPECT_FALSE(plan.find(8, 3)->isNumber);
  EXPECT_EQ(plan.find(8, 3)->text, "1,2,3");  // no comma becomes a point
  EXPECT_FALSE(plan.find(8, 4)->isNumber);
  EXPECT_EQ(plan.find(8, 4)->text, "=1+1");
}

TEST(StatGridExport, TheCrossTableFrameStopsTwoRowsAndColumnsShort) {
  TablesSession t;
  // Five rows and columns put the body on sheet rows 8 to 11 and columns 3 to 6. With 0, 0 the
  // frame ends at row 9 and column 4, leaving out the last two lines each way; with 2, 2 it covers
  // the whole body.
  FakeGrid g(5, 5);
  const SheetPlan cross = planOn(t, g, 6, ExportSettings{2, 25, 0, 0, 10});
  for (int r = 8; r <= 11; ++r)
    for (int c = 3; c <= 6; ++c) EXPECT_EQ(cross.find(r, c)->format.border, r <= 9 && c <= 4) << r << "," << c;
  const SheetPlan full = planOn(t, g, 5, ExportSettings{2, 23, 2, 2, 10});
  for (int r = 8; r <= 11; ++r)
    for (int c = 3; c <= 6; ++c) EXPECT_TRUE(full.find(r, c)->format.border);
}

TEST(StatGridExport, ColumnWidthsEndAsEachTabSetsThem) {
  TablesSession t;
  const FakeGrid basic(3, 14);
  const SheetPlan p0 = planOn(t, basic, 0, kBasicStatExport);
  // Entry c - 1 belongs to sheet column c. Column 1 is the margin before the grid; 14 grid columns
  // fill columns 2 to 15, so the last entry checks a column past the grid.
  const std::vector<double> want0 = {1, 23, 7, 5, 5, 7, 7, 7, 7, 7, 7, 15, 7, 7, 7, 7};
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(p0.widthOf(c), want0[static_cast<std::size_t>(c - 1)]) << c;
  // Column 12 gets 15 even when the grid is narrower.
  EXPECT_EQ(planOn(t, FakeGrid(2, 3), 0, kBasicStatExport).widthOf(12), 15);

  const FakeGrid groups(3, 12);
  const SheetPlan p2 = planOn(t, groups, 2, ExportSettings{3, 20, 2, 2, 5});
  // The settings name column 3 as the wide one with width 20 and give 5 as the usual width; the 2,
  // 6 and 15 are this tab's own widths for columns 2, 5 and 9.
  const std::vector<double> want2 = {1, 2, 20, 5, 6, 5, 5, 5, 15, 5, 5, 5, 5, 5};
  for (int c = 1; c <= 14; ++c) EXPECT_EQ(p2.widthOf(c), want2[static_cast<std::size_t>(c - 1)]) << c;
  // A wide column of 0 is taken as column 1.
  EXPECT_EQ(planOn(t, groups, 4, ExportSettings{0, 0, 2, 2, 5}).widthOf(1), 1);
}

// A writer that keeps what it was told.
class RecordingSheet : public services::SheetWriter {
 public:
  // The flag is what close() will answer; false stands for a file that could not be written.
  explicit RecordingSheet(bool closes) : closes_(closes) {}
  void setColumnWidth(int col, double width) override { widths.emplace_back(col, width); }
  void writeText(int row, int col, const std::string& text, const services::SheetCellFormat&) override {
    texts.push_back({row, col, text});
  }
  void writeNumber(int row, int col, double value, const services::SheetCellFormat&) override {
    numbers.push_back({row, col, value});
  }
  void writeBlank(int, int, const services::SheetCellFormat&) override {}
  void mergeCells(int, int, int, int, const std::string&, const services::SheetCellFormat&) override {}
  bool close() override { return closes_; }
  struct Text {
    int row, col;
    std::string text;
  };
  struct Number {
    int row, col;
    double value;
  };
  std::vector<std::pair<int, double>> widths;
  std::vector<Text> texts;
  std::vector<Number> numbers;

 private:
  bool closes_;
};

TEST(StatGridExport, TheFileIsNamedByGridAndTimeAndTheUserIsToldWhatFailed) {
  TablesSession t;
  const FakeGrid g = exportGridOf({{"", "n"}, {" 1. P1", "5"}});
  setExportSettings(*t.s, kBasicStatExport);
  const std::string folder = t.s->paths().programFolder() + "/EXCEL";
  const std::string first = folder + "/Gr1_16-12-2026_07-40-05.xlsx";
  EXPECT_EQ(exportFilePath(*t.s, "Gr1"), first);
  std::filesystem::create_directories(folder);
  // Occupies the first name, so the next path asked for the same grid and second gets _2.
  testing_support::writeBytes(first, "x");
  EXPECT_EQ(exportFilePath(*t.s, "Gr1"), folder + "/Gr1_16-12-2026_07-40-05_2.xlsx");

  RecordingSheet* sheet = nullptr;
  std::string shown;
  // This writer reports success but creates no file, so the path with _2 stays free and the export
  // below takes it again.
  const auto open = [&](const std::string&) {
    auto w = std::make_unique<RecordingSheet>(true);
    sheet = w.get();
    return w;
  };
  EXPECT_EQ(ExportStatTableToExcel(*t.s, g, "Gr1", open,
                                   [&](const std::string& p) {
                                     shown = p;
                                     return true;
                                   }),
            ExportOutcome::Opened);
  EXPECT_EQ(shown, folder + "/Gr1_16-12-2026_07-40-05_2.xlsx");
  EXPECT_TRUE(t.dialogs.shown.empty());

  // The table was written but the viewer callback answers no: the outcome is NotOpened and the
  // user is told where the file lies.
  EXPECT_EQ(ExportStatTableToExcel(*t.s, g, "GR2", open, [](const std::string&) { return false; }),
            ExportOutcome::NotOpened);
  const std::string second = folder + "/GR2_16-12-2026_07-40-05.xlsx";
  ASSERT_EQ(t.dialogs.texts().size(), 1u);
  EXPECT_EQ(t.dialogs.texts()[0],
            "Таблица записана в файл " + second + ", но на компьютере нет программы, которая открывает файлы Excel");

  // Here the viewer would agree, so the failure can only come from close() answering false.
  const auto refuse = [](const std::string&) { return std::make_unique<RecordingSheet>(false); };
  EXPECT_EQ(ExportStatTableToExcel(*t.s, g, "Gr3", refuse, [](const std::string&) { return true; }),
            ExportOutcome::WriteFailed);
  EXPECT_EQ(t.dialogs.texts().back(), "ОШИБКА ЗАПИСИ ФАЙЛА " + folder + "/Gr3_16-12-2026_07-40-05.xlsx");
}

using testing_support::zipMember;

TEST(StatGridExport, ARealWorkbookReadsBackWithTextsAsTextsAndNumbersAsNumbers) {
  TablesSession t;
  const FakeGrid g = exportGridOf({{"", "M"}, {" 1. Вес", "0,05"}, {" 2. Имя", "=1+1"}});
  setExportSettings(*t.s, kBasicStatExport);
  std::string written;
  ASSERT_EQ(ExportStatTableToExcel(
                *t.s, g, "Gr1", [](const std::string& p) { return services::openXlsxSheet(p); },
                [&](const std::string& p) {
                  written = p;
                  return true;
                }),
            ExportOutcome::Opened);
  ASSERT_TRUE(std::filesystem::exists(written));

  // The writer goes row by row, so its texts stand in the cells themselves.
  pugi::xml_document sheet;
  // An xlsx file is a zip archive; the first sheet's cells are in this member, read directly
  // instead of through the export's own code.
  ASSERT_TRUE(sheet.load_string(zipMember(written, "xl/worksheets/sheet1.xml").c_str()));
  // A reference that is not there gives a null node, whose attributes and text read as empty
  // rather than crashing the test.
  const auto cell = [&](const char* ref) {
    return sheet.select_node((std::string("//c[@r='") + ref + "']").c_str()).node();
  };
  const auto textOf = [&](const char* ref) {
    pugi::xml_node c = cell(ref);
    // The type inlineStr means the text is stored in the cell itself and not as an index into the
    // shared strings.
    EXPECT_STREQ(c.attribute("t").value(), "inlineStr") << ref;
    return std::string(c.child("is").child("t").text().get());
  };
  EXPECT_EQ(textOf("C7"), "  M");
  EXPECT_EQ(textOf("B8"), " 1. Вес");
  EXPECT_EQ(textOf("C9"), "=1+1");
  EXPECT_FALSE(cell("C9").child("f"));  // never a formula
  // Without a type attribute a cell is numeric; the comma text 0,05 must be stored as a real 0.05.
  EXPECT_STREQ(cell("C8").attribute("t").value(), "");
  EXPECT_DOUBLE_EQ(cell("C8").child("v").text().as_double(), 0.05);
  EXPECT_TRUE(sheet.select_node("//col[@min='2' and @max='2']"));
}

TEST(StatGridCopy, TheWholeGridGoesWithTabsEachRowEndedByALineFeed) {
  // One cell holds a tab, a carriage return and a line feed, which would each break the pasted
  // table's columns or rows.
  FakeGrid g = exportGridOf({{"a", "b"}, {"c", "x\ty\rz\nw"}, {"e", "1.5"}});
  struct Board : services::TextClipboard {
    std::string kept = "old";
    int clears = 0;
    void clear() override {
      ++clears;
      kept.clear();
    }
    void setText(const std::string& t) override { kept = t; }
    std::string text() const override { return kept; }
  } board;
  // Set away from (1, 1), so the move of the current cell there can be seen.
  g.setRow(2);
  g.setCol(0);
  COPPY(g, board, ',');
  EXPECT_EQ(board.clears, 1);
  // A line end or TAB inside a cell is a blank; the number takes the separator given.
  EXPECT_EQ(board.kept, "a\tb\nc\tx y z w\ne\t1,5\n");
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 1);

  // A grid of one row has no cell (1, 1): the current cell stays.
  FakeGrid line = exportGridOf({{"a", "b", "c"}});
  line.setRow(0);
  line.setCol(2);
  COPPY(line, board, ',');
  EXPECT_EQ(board.kept, "a\tb\tc\n");
  EXPECT_EQ(line.row(), 0);
  EXPECT_EQ(line.col(), 2);
}

}  // namespace
