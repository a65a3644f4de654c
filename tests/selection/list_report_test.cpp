// The list report of the selection: the main fill with its options, the range fill of blocks
// of 250 parameters, the date-range caption, the column choice and the record of a row for
// the jump to the card.
#include "selection/list_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "selection_base.h"
#include "services/structure_save.h"
#include "support/fake_grid.h"

namespace list_report_test {

using base_fixture::num;
using base_fixture::txt;
using selection::ListReport;
using selection_test::SelectionBase;
using testing_support::FakeGrid;
namespace Align = services::GridAlign;
namespace p = selection_test;

std::vector<std::string> row(const FakeGrid& g, int r) {
  std::vector<std::string> out;
  for (int c = 0; c < g.cols(); ++c) out.push_back(g.textMatrix(r, c));
  return out;
}

// Four records "Имя1".."Имя4" with a value of every kind; the selection holds 4, 2 and 3.
struct Report : ::testing::Test, SelectionBase {
  FakeGrid grid;
  ListReport report{session};
  Report() : SelectionBase(4) {
    for (int r = 1; r <= 4; ++r) base().ValueTable(0, r) = txt("Имя" + std::to_string(r));
    // State 9, day number 500 and the word in the weight column are values that the report refuses
    // for their parameter types. Each gets its own text beginning with X-, while an empty value
    // stays blank.
    column(p::kGroup, {num(1), num(2), num(9), {}});
    column(p::kVisit, {num(45000), num(500), {}, num(44986)});
    column(p::kPressure, {txt("1.1.23 120"), {}, txt("2.2.23 130"), {}});
    column(p::kWeight, {num(70.5), txt("много"), num(3), num(80)});
    // The order is not ascending, so a fill that went by record number instead of selection order
    // would fail the tests. Record 1 is left out.
    select({4, 2, 3});
  }
  // Index 0 holds the count and the records follow from 1. Entries past a smaller count stay in
  // place, so a reader has to stop at the count.
  void select(std::initializer_list<int> records) {
    model::Base& b = base();
    b.SelectionList(0) = static_cast<std::int32_t>(records.size());
    int k = 1;
    for (int r : records) b.SelectionList(k++) = r;
  }
  void choose(std::initializer_list<double> params) {
    model::Base& b = base();
    b.ReportColumns(0) = num(static_cast<double>(params.size()));
    int i = 1;
    for (double q : params) b.ReportColumns(i++) = num(q);
  }
  model::WindowOptions& options() { return session.windowOptions; }
};

TEST(ListReportDates, TheCaptionHasItsOwnMonthNamesWithoutPoints) {
  // Day numbers of the 1st of each month of 2023 (30.12.1899 = day 0).
  const double firsts[] = {44927, 44958, 44986, 45017, 45047, 45078, 45108, 45139, 45170, 45200, 45231, 45261};
  const char* expected[] = {"01.янв.23", "01.фев.23", "01.мар.23", "01.апр.23", "01.май.23", "01.июн.23",
                            "01.июл.23", "01.авг.23", "01.сен.23", "01.окт.23", "01.ноя.23", "01.дек.23"};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(selection::reportDateText(firsts[m]), expected[m]);
  // Day 0 is a date like the others, not an empty value, and the year keeps its last two digits,
  // so 1899 gives 99.
  EXPECT_EQ(selection::reportDateText(0), "30.дек.99");
}

TEST_F(Report, TheDateRangeCaptionTakesTheBoundsOfTheRegistrationDate) {
  EXPECT_EQ(selection::reportDateCaption(session), "") << "no condition, no range";
  condition(selection::LowBoundColumn, p::kVisit) = num(44986);
  EXPECT_EQ(selection::reportDateCaption(session), "01.мар.23 ... ") << "an open end is no date";
  condition(selection::HighBoundColumn, p::kVisit) = num(45016);
  EXPECT_EQ(selection::reportDateCaption(session), "01.мар.23 ... 31.мар.23");
  // A bound still being typed shows as it stands.
  condition(selection::HighBoundColumn, p::kVisit) = txt("31 3");
  // The main fill takes the caption afresh from the conditions, keeps it for dateCaption and
  // writes it in the corner cell of the heading row.
  report.ZAPOLN_TABL2(grid);
  EXPECT_EQ(report.dateCaption(), "01.мар.23 ... 31 3");
  EXPECT_EQ(grid.textMatrix(0, 0), "01.мар.23 ... 31 3");
}

TEST_F(Report, TheMainFillShowsTheChosenColumnsAsTheyAreDisplayed) {
  choose({p::kGroup, p::kVisit, p::kPressure, p::kWeight});
  report.ZAPOLN_TABL2(grid);
  ASSERT_EQ(grid.rows(), 4);
  ASSERT_EQ(grid.cols(), 5);
  EXPECT_THAT(row(grid, 0), testing::ElementsAre("", "Группа", "Приём", "Давление", "Вес"));
  // Rows follow the selection, so row 1 is record 4. Its day 44986 is printed as a date, and its
  // empty state and pressure stay blank.
  EXPECT_THAT(row(grid, 1), testing::ElementsAre("Имя4", "", "01.03.2023", "", "80"));
  EXPECT_THAT(row(grid, 2), testing::ElementsAre("Имя2", "Вторая", "X-не дата", "", "X-не чис"));
  // A dynamic parameter shows its stored text.
  EXPECT_THAT(row(grid, 3), testing::ElementsAre("Имя3", "X-не кач", "", "2.2.23 130", "3"));
  EXPECT_EQ(grid.colWidth(0), 2000);
  EXPECT_EQ(grid.colAlignment(0), Align::LeftCenter);
  EXPECT_EQ(grid.colAlignment(2), Align::CenterTop);
}

TEST_F(Report, NumbersBeforeTheNamesANumberingColumnAndThePaymentsWithTheirTotal) {
  // Two text parameters are added up here: the first payment parameter and the one after it. "1
  // 000,70" counts as 1000.7 and "нет" as nothing.
  session.baseSettings.PaymentParam = p::kDiagnosis;
  column(p::kDiagnosis, {txt("1500 руб"), txt("-300"), txt("1 000,70"), txt("200")});
  column(p::kDoctor, {{}, txt("100"), txt("нет"), txt("300")});
  choose({p::kGroup});
  // SelectionIdColumn puts the record number before the name in the same cell,
  // SelectionNumberColumn adds a leading column of row numbers, and SelectionPaymentColumn adds a
  // last column and a total row.
  options().SelectionIdColumn = 1;
  options().SelectionNumberColumn = 1;
  options().SelectionPaymentColumn = 1;
  report.ZAPOLN_TABL2(grid);
  ASSERT_EQ(grid.rows(), 5);
  ASSERT_EQ(grid.cols(), 4);
  EXPECT_EQ(grid.textMatrix(0, 0), "");
  EXPECT_EQ(grid.textMatrix(0, 1), "");
  EXPECT_THAT(row(grid, 1), testing::ElementsAre("1.", "4. Имя4", "", "500"));
  // A total of 0 or below leaves the cell empty but still counts.
  EXPECT_THAT(row(grid, 2), testing::ElementsAre("2.", "2. Имя2", "Вторая", ""));
  // The payments are grouped with the system's group separator (a no-break space in Russian).
  EXPECT_THAT(row(grid, 3), testing::ElementsAre("3.", "3. Имя3", "X-не кач", "1\u00A0001"));
  // The record totals are 200 + 300 = 500, -300 + 100 = -200 and 1000.7; their sum of 1300.7 is
  // shown rounded. Adding up the visible cells would give 1501 instead.
  EXPECT_THAT(row(grid, 4), testing::ElementsAre("", "", "", "1\u00A0301"));
  EXPECT_EQ(grid.colWidth(0), 500);
  EXPECT_EQ(grid.colWidth(1), 2400);
  EXPECT_EQ(grid.colAlignment(0), Align::CenterTop);

  // Without a first payment parameter nothing is money; a total of 0 leaves the cell empty.
  session.baseSettings.PaymentParam = 0;
  report.ZAPOLN_TABL2(grid);
  EXPECT_THAT(row(grid, 4), testing::ElementsAre("", "", "", ""));
  EXPECT_EQ(grid.textMatrix(1, 3), "");
}

TEST_F(Report, AnEmptySelectionAndNoChosenColumns) {
  select({});
  report.ZAPOLN_TABL2(grid);
  EXPECT_EQ(grid.rows(), 1);
  EXPECT_EQ(grid.cols(), 1);
  options().SelectionPaymentColumn = 1;
  options().SelectionNumberColumn = 1;
  report.ZAPOLN_TABL2(grid);
  EXPECT_EQ(grid.rows(), 2);  // the header and an empty total row
  EXPECT_EQ(grid.cols(), 3);
  EXPECT_THAT(row(grid, 1), testing::ElementsAre("", "", ""));
  report.chooseRange(0);
  // The range fill adds no total row although the payment option is still set, and an empty
  // selection still counts as a success. The heading gives the number of records and of chosen
  // columns, both 0.
  EXPECT_TRUE(report.ZAPOLN_TABL(grid));
  EXPECT_EQ(grid.rows(), 1);
  EXPECT_EQ(grid.textMatrix(0, 0), "0-опытов \\ факт 0");
}

TEST_F(Report, EntriesThatNameNoParameterAreLeftOut) {
  // The base has 7 parameters, so 99 is out of range, and 0 is the name, which has its own column.
  // Both are dropped and the others keep their order.
  choose({p::kWeight, 99, 0, p::kGroup});
  EXPECT_EQ(selection::reportColumns(session), (std::vector<int>{p::kWeight, p::kGroup}));
  report.ZAPOLN_TABL2(grid);
  EXPECT_THAT(row(grid, 0), testing::ElementsAre("", "Вес", "Группа"));
}

TEST_F(Report, TheRangeFillOfTheChosenColumnsPutsTheRecordNumberBeforeEveryName) {
  choose({p::kWeight, p::kGroup});
  report.chooseRange(0);
  EXPECT_TRUE(report.narrow());
  EXPECT_TRUE(report.ZAPOLN_TABL(grid));
  EXPECT_THAT(row(grid, 0), testing::ElementsAre("3-опытов \\ факт 2", "Вес", "Группа"));
  EXPECT_THAT(row(grid, 1), testing::ElementsAre("4. Имя4", "80", ""));
  EXPECT_EQ(grid.colWidth(0), 2400);
  EXPECT_EQ(grid.colAlignment(0), Align::LeftTop);
  EXPECT_EQ(grid.fixedRows(), 1);
}

// Bases of 250 and 400 parameters for the blocks.
struct WideReport : base_fixture::TestSession {
  FakeGrid grid;
  ListReport report{session};
  explicit WideReport(int params) {
    base_fixture::allocate(session, 2, params, 3);
    for (int q = 1; q <= params; ++q) {
      base().ParamTypes(q) = model::ParamType::Number;
      base().ParamNames(q) = txt("п" + std::to_string(q));
      base().ValueTable(q, 2) = num(q);
    }
    base().ValueTable(0, 2) = txt("Второй");
    base().SelectionList(0) = 1;
    base().SelectionList(1) = 2;
  }
};

TEST(ListReportBlocks, BlocksOf250ParametersAndABlockPastTheLastParameter) {
  WideReport wide(400);
  // Block 2 starts at 251 and would end at 500, but it is cut at the last parameter: 400 - 250 =
  // 150 columns and the name make 151. Column c shows parameter 250 + c.
  wide.report.chooseRange(2);
  EXPECT_FALSE(wide.report.narrow());
  ASSERT_TRUE(wide.report.ZAPOLN_TABL(wide.grid));
  ASSERT_EQ(wide.grid.cols(), 151);
  EXPECT_EQ(wide.grid.textMatrix(0, 0), "1-опытов \\ факт 251...400");
  EXPECT_EQ(wide.grid.textMatrix(0, 1), "251.п251");
  EXPECT_EQ(wide.grid.fixedAlignment(1), Align::LeftTop);
  EXPECT_EQ(wide.grid.textMatrix(1, 0), "2. Второй");
  EXPECT_EQ(wide.grid.textMatrix(1, 150), "400");
  // "500 ... 750" of 400 parameters: only the row count follows the selection.
  wide.base().SelectionList(0) = 0;
  // Block 3 would start at 501, past parameter 400, so the fill returns false. The columns and
  // headings of the earlier fill stay, and the rows shrink to the heading because the selection is
  // now empty.
  wide.report.chooseRange(3);
  EXPECT_FALSE(wide.report.ZAPOLN_TABL(wide.grid));
  EXPECT_EQ(wide.grid.rows(), 1);
  EXPECT_EQ(wide.grid.cols(), 151);
  EXPECT_EQ(wide.grid.textMatrix(0, 1), "251.п251");

  // "251 ... 500" of 250 parameters: the name column alone.
  WideReport narrow(250);
  // The start of 251 is just one past the last parameter. This still counts as a success with no
  // parameter columns, and the heading keeps the reversed bounds 251...250.
  narrow.report.chooseRange(2);
  ASSERT_TRUE(narrow.report.ZAPOLN_TABL(narrow.grid));
  EXPECT_EQ(narrow.grid.cols(), 1);
  EXPECT_EQ(narrow.grid.textMatrix(0, 0), "1-опытов \\ факт 251...250");
  narrow.report.chooseRange(1);
  ASSERT_TRUE(narrow.report.ZAPOLN_TABL(narrow.grid));
  EXPECT_EQ(narrow.grid.cols(), 251);
  EXPECT_EQ(narrow.grid.textMatrix(0, 250), "250.п250");
}

TEST_F(Report, TheColumnChoiceNumbersRowsInTurnAndClosesTheNumbersUp) {
  FakeGrid grid3;
  choose({p::kHeight});
  report.fillColumnChoice(grid3);
  // Row 0 is the name and rows 1 to 7 are the parameters, so a row index is a parameter number.
  // Column 2 holds the place of a chosen parameter in the report.
  ASSERT_EQ(grid3.rows(), 8);
  EXPECT_THAT(row(grid3, 0), testing::ElementsAre("№", "ФИО", "", ""));
  EXPECT_THAT(row(grid3, 3), testing::ElementsAre("3", "Группа", "", ""));
  EXPECT_EQ(grid3.textMatrix(p::kHeight, 2), "1");
  EXPECT_EQ(grid3.colWidth(1), 3600);
  EXPECT_FALSE(services::structureChanged(session));

  // Toggling an unchosen row appends it with the next number, and toggling a chosen one takes it
  // out. The toggles mark the structure as changed, which filling the grid did not.
  for (int q : {p::kGroup, p::kWeight}) report.toggleColumn(grid3, q);
  EXPECT_EQ(selection::reportColumns(session), (std::vector<int>{p::kHeight, p::kGroup, p::kWeight}));
  EXPECT_TRUE(services::structureChanged(session));
  // The middle number goes: the later ones move up, and the next row gets the next number.
  report.toggleColumn(grid3, p::kGroup);
  EXPECT_EQ(grid3.textMatrix(p::kWeight, 2), "2");
  EXPECT_EQ(grid3.textMatrix(p::kGroup, 2), "");
  EXPECT_EQ(selection::reportColumns(session), (std::vector<int>{p::kHeight, p::kWeight}));
  // The count shrinks with the list and the slot after the last entry is emptied, so no stale
  // parameter number is left behind.
  EXPECT_DOUBLE_EQ(base().ReportColumns(0).asNumber(), 2);
  EXPECT_TRUE(base().ReportColumns(3).isEmpty());
  report.toggleColumn(grid3, p::kVisit);
  EXPECT_EQ(grid3.textMatrix(p::kVisit, 2), "3");
  EXPECT_EQ(selection::reportColumns(session), (std::vector<int>{p::kHeight, p::kWeight, p::kVisit}));
}

TEST_F(Report, TheJumpReadsTheRecordNumberOfTheRowWhileNumbersAreShown) {
  choose({p::kWeight});
  options().SelectionPaymentColumn = 1;
  report.ZAPOLN_TABL2(grid);
  grid.setRow(2);
  // While the name cell carries no record number, the row cannot be traced to a record and the
  // jump has no target.
  EXPECT_EQ(report.jumpRecord(grid), std::nullopt);
  options().SelectionIdColumn = 1;
  options().SelectionNumberColumn = 1;
  report.ZAPOLN_TABL2(grid);
  grid.setRow(2);
  EXPECT_EQ(report.jumpRecord(grid), 2);
  // Rows 1 to 3 are records. The total row and the heading carry no record number, so both give no
  // target.
  grid.setRow(4);  // the total row
  EXPECT_EQ(report.jumpRecord(grid), std::nullopt);
  grid.setRow(0);
  EXPECT_EQ(report.jumpRecord(grid), std::nullopt);
  // A range layout always carries the record number in its first column.
  options().SelectionIdColumn = 0;
  report.chooseRange(1);
  report.ZAPOLN_TABL(grid);
  grid.setRow(1);
  EXPECT_EQ(report.jumpRecord(grid), 4);
}

}  // namespace list_report_test
