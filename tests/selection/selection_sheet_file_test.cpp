// A written selection sheet read back from its file: the date, the names and the records in
// their rows, numbers as numbers and every text (one beginning with "=" too) as a string,
// never a formula.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "office/xlsx_cells.h"
#include "selection/evaluation.h"
#include "selection/selection_exports.h"
#include "selection_window_fixture.h"
#include "support/xlsx_cell_format.h"
#include "support/zip_member.h"

namespace selection_sheet_file_test {

using selection_window_test::kDiagnosis;
using selection_window_test::kGroup;
using selection_window_test::kVisit;
using selection_window_test::kWeight;
using selection_window_test::WindowBase;
using testing_support::num;
using testing_support::txt;

using testing_support::zipMember;

TEST(SelectionSheetFile, TheWrittenWorkbookHoldsTheSheetsCellsWithTheirTypes) {
  WindowBase t(3, 12);
  t.base().ValueTable(0, 1) = txt("Иванов");
  t.base().ValueTable(0, 2) = txt("Петров");
  t.base().ValueTable(0, 3) = txt("=1+1");
  t.column(kWeight, {num(72.5), num(80), txt("нет")});
  t.column(kVisit, {num(45000), num(45001), num(500)});
  t.column(kGroup, {num(3), num(1), num(7)});
  t.column(kDiagnosis, {txt("ОРВИ"), model::Cell{}, txt("=SUM(A1)")});
  t.base().ExclusionStatus(2) = selection::ExcludedStatus;
  selection::RunSelection(t.session);
  std::string written;
  ASSERT_EQ(selection::ExportSelectionSheet(
                t.session, [](const std::string& p) { return services::openXlsxSheet(p); },
                [&](const std::string& p) {
                  written = p;
                  return true;
                }),
            selection::SheetOutcome::Opened);
  ASSERT_TRUE(std::filesystem::exists(written));

  pugi::xml_document strings, sheet;
  strings.load_string(zipMember(written, "xl/sharedStrings.xml").c_str());
  ASSERT_TRUE(sheet.load_string(zipMember(written, "xl/worksheets/sheet1.xml").c_str()));
  std::vector<std::string> shared;
  for (pugi::xml_node si : strings.child("sst").children("si")) shared.emplace_back(si.child("t").text().get());
  const auto cell = [&](const std::string& ref) { return sheet.select_node(("//c[@r='" + ref + "']").c_str()).node(); };
  // A string cell's text, shared or inline; "?" for a cell of another kind.
  const auto textOf = [&](const std::string& ref) -> std::string {
    pugi::xml_node c = cell(ref);
    EXPECT_FALSE(c.child("f")) << ref;  // never a formula
    const std::string type = c.attribute("t").value();
    if (type == "s") return shared.at(static_cast<std::size_t>(c.child("v").text().as_int()));
    if (type == "inlineStr") return c.child("is").child("t").text().get();
    return "?";
  };
  // Dates are date cells with the whole year, which the program's own reader takes for dates.
  EXPECT_EQ(testing_support::xlsxCellNumberFormat(written, "I1"), "dd.mm.yyyy");
  EXPECT_EQ(testing_support::xlsxCellNumberFormat(written, "C6"), "dd.mm.yyyy");
  std::map<std::pair<int, int>, office::SheetCell> read;
  int row = 1, col = 1;
  ASSERT_TRUE(office::readSheetBlock(written, 1, 6, 1, 9, [&](const office::SheetCell& c, bool rowEnd) {
    read[{row, col}] = c;
    ++col;
    if (rowEnd) {
      ++row;
      col = 1;
    }
  }));
  EXPECT_EQ(read[std::pair(1, 9)].kind, office::SheetCellKind::Date);
  EXPECT_DOUBLE_EQ(read[std::pair(1, 9)].number, model::dayNumber(2026, 12, 15));
  EXPECT_EQ(read[std::pair(6, 3)].kind, office::SheetCellKind::Date);
  EXPECT_DOUBLE_EQ(read[std::pair(6, 3)].number, 45000);
  EXPECT_EQ(textOf("A5"), "ФИО");
  EXPECT_EQ(textOf("B5"), "Вес");
  EXPECT_EQ(textOf("A6"), "Иванов");
  EXPECT_DOUBLE_EQ(cell("B6").child("v").text().as_double(), 72.5);
  EXPECT_STREQ(cell("B6").attribute("t").value(), "");
  EXPECT_EQ(textOf("D6"), "Третья-длинное-имя");
  EXPECT_EQ(textOf("E6"), "ОРВИ");
  // The excluded record 2 is on no row: record 3 follows in row 7.
  EXPECT_EQ(textOf("A7"), "=1+1");
  EXPECT_EQ(textOf("E7"), "=SUM(A1)");
  EXPECT_FALSE(cell("B7"));
  EXPECT_FALSE(cell("C7"));
  EXPECT_FALSE(cell("A8"));
}

}  // namespace selection_sheet_file_test
