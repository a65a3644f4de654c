// The payment table of the current selection: its rows, counts, sums and date caption.

#include <gtest/gtest.h>

#include "model/clock.h"
#include "payments/comparison_rows.h"
#include "payments/payment_table.h"
#include "selection/payment_amount.h"
#include "selection/selection_base.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "support/fake_grid.h"

namespace {

using selection_test::num;
using selection_test::txt;
using testing_support::FakeGrid;
namespace P = selection_test;

// The no-break space is two bytes in UTF-8, so grouped sums are longer in bytes than in
// characters.
const std::string kNbsp = "\xC2\xA0";

// Five records with two payment columns, Диагноз and the one after it. A test calls evaluate to
// fill the counts and sums, then table.fill to lay them out in grid, and compares the cells with
// amounts worked out again by paid.
struct PaymentTableTest : ::testing::Test {
  P::SelectionBase base{5};
  model::Session& s = base.session;
  FakeGrid grid{2, 2};
  payments::PaymentTable table{s};

  void SetUp() override {
    s.formats.groupSeparator = kNbsp;
    // Amounts are read from this parameter on, so both text columns below count as payments.
    s.baseSettings.PaymentParam = P::kDiagnosis;
    base.column(P::kWeight, {num(60), num(70), {}, num(90), num(50)});
    base.column(P::kGroup, {num(1), num(1), num(3), {}, num(1)});
    // These read as 1500, 1234567, 250.5, 0 and 0: a trailing word is ignored, a comma is a
    // decimal mark, and text without a number is worth nothing.
    base.column(P::kDiagnosis, {txt("1500 руб"), txt("1234567"), txt("250,5"), {}, txt("нет")});
    // With these the records paid 1600, 1234567, 270.5, 3 and 0.
    base.column(P::kDoctor, {txt("100"), {}, txt("20"), txt("3"), {}});
    base.column(P::kHeight, {num(170), num(180), num(175), num(160), num(165)});
  }
  // The option has to be set before the run, as the sums are worked out during the run and not
  // when the grid is filled.
  void evaluate(int showPayments) {
    s.windowOptions.ShowPayments = static_cast<std::int16_t>(showPayments);
    base.run();
  }
  // The amount record r paid: its payment texts from PaymentParam on.
  double paid(int r) const {
    // The expected amount comes straight from the value table, so it doesn't depend on the sums
    // being tested.
    const model::Base& b = s.base;
    return selection::paymentAmount(b.ValueTable(P::kDiagnosis, r)) +
           selection::paymentAmount(b.ValueTable(P::kDoctor, r));
  }
  std::string cell(int r, int c) const { return grid.textMatrix(r, c); }
};

TEST_F(PaymentTableTest, BeforeAnyEvaluationOnlyTheNamesAndHeadersShow) {
  table.fill(grid);
  // One heading row, parameters 0 to 7, and the three states of Группа, which push everything
  // after row 4 down by three.
  ASSERT_EQ(grid.rows(), 1 + 8 + 3);
  ASSERT_EQ(grid.cols(), 6);
  // Columns 1 and 2 are the count and sum of a state, columns 3 and 4 those of a parameter, hence
  // the repeated headings; column 5 counts records without data.
  const std::vector<std::string> heads = {"n", "Общ суммы", "n", "Общ суммы", "нет д-х"};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(cell(0, c), heads[static_cast<std::size_t>(c - 1)]);
  EXPECT_EQ(cell(1, 0), "") << "parameter 0's label is blank";
  EXPECT_EQ(cell(2, 0), " 1.  Вес");
  EXPECT_EQ(cell(4, 0), " 3.  Группа");
  EXPECT_EQ(cell(5, 0), "     -  Первая");
  EXPECT_EQ(cell(7, 0), "     -  Третья");
  EXPECT_EQ(cell(8, 0), " 4.  Диагноз");
  // Before a run the cells are blank and not 0, which tells "not evaluated" from an evaluated sum
  // of zero.
  for (int r = 1; r < grid.rows(); ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(cell(r, c), "") << r << "," << c;
  EXPECT_EQ(grid.colWidth(0), 4000);
  EXPECT_EQ(grid.colWidth(4), 2200);
  EXPECT_EQ(grid.colAlignment(2), services::GridAlign::RightTop);
  EXPECT_EQ(grid.colAlignment(5), services::GridAlign::CenterTop);
  EXPECT_EQ(grid.fixedAlignment(4), services::GridAlign::CenterTop);
  // The state rows' names are painted as the window's background, the parameters' are not.
  for (int r : {5, 6, 7}) EXPECT_EQ(grid.back.at({r, 0}), payments::kWindowBackgroundColour);
  // No entry at all is expected, as the grid only keeps colours that were set.
  EXPECT_EQ(grid.back.count({4, 0}), 0u);
}

TEST_F(PaymentTableTest, CountsNoDataAndSumsAgainstTheRecordsThemselves) {
  evaluate(1);
  table.fill(grid);
  // 1600 + 1234567 + 270.5 + 3 + 0 = 1236440.5.
  const double all = paid(1) + paid(2) + paid(3) + paid(4) + paid(5);
  // Row 1, parameter 0: only its sum of 0.
  EXPECT_EQ(cell(1, 3), "");
  EXPECT_EQ(cell(1, 4), "0");
  EXPECT_EQ(cell(1, 5), "");
  // Вес: four records with a value paid all but record 3.
  EXPECT_EQ(cell(2, 3), "4");
  EXPECT_EQ(cell(2, 5), "1");
  // 1236440.5 - 270.5 = 1236170; the next line spells the same figure out, so an error in
  // groupedWhole can't hide on both sides.
  EXPECT_EQ(cell(2, 4), payments::groupedWhole(all - paid(3), kNbsp));
  EXPECT_EQ(cell(2, 4), "1" + kNbsp + "236" + kNbsp + "170");
  // Приём: none has a value: an empty count, a sum of 0 and the selection's length.
  EXPECT_EQ(cell(3, 3), "");
  EXPECT_EQ(cell(3, 4), "0");
  EXPECT_EQ(cell(3, 5), "5");
  // Группа and its states.
  EXPECT_EQ(cell(4, 3), "4");
  // Records 1, 2 and 5 are in the first state.
  EXPECT_EQ(cell(5, 1), "3");
  EXPECT_EQ(cell(5, 2), payments::groupedWhole(paid(1) + paid(2) + paid(5), kNbsp));
  // No record is in the second state: a zero count is left blank while a zero sum is written.
  EXPECT_EQ(cell(6, 1), "");
  EXPECT_EQ(cell(6, 2), "0");
  EXPECT_EQ(cell(7, 1), "1");
  // Record 3 paid 250.5 + 20 = 270.5, and the half is rounded up; rounding to even would give 270.
  EXPECT_EQ(cell(7, 2), "271");
  // A state row uses columns 1 and 2 only and leaves the parameter columns blank.
  EXPECT_EQ(cell(5, 3), "");
  // Диагноз, a payment parameter: its own amounts; Рост, filled by all: no no-data count.
  EXPECT_EQ(cell(8, 4), payments::groupedWhole(1500 + 1234567 + 250.5, kNbsp));
  EXPECT_EQ(cell(8, 5), "1");
  EXPECT_EQ(cell(11, 3), "5");
  EXPECT_EQ(cell(11, 5), "");
}

TEST_F(PaymentTableTest, WithoutShowPaymentsEverySumIsZero) {
  evaluate(0);
  table.fill(grid);
  // The counts don't depend on the option; only the sums do.
  EXPECT_EQ(cell(2, 3), "4");
  for (int r = 1; r < grid.rows(); ++r) {
    // A label starting with five spaces and a dash marks a state row, whose sum is in column 2; a
    // parameter's sum is in column 4.
    const bool state = cell(r, 0).rfind("     -", 0) == 0;
    EXPECT_EQ(cell(r, state ? 2 : 4), "0") << r;
  }
}

TEST_F(PaymentTableTest, SumsAreWholeNumbersGroupedByThrees) {
  // Halves go away from zero, so 999.5 gains a group and -0.5 becomes -1. The sign is kept out of
  // the grouping, as -45678 shows.
  struct Case {
    double v;
    std::string text;
  } cases[] = {{0, "0"},
               {999.4, "999"},
               {999.5, "1" + kNbsp + "000"},
               {270.5, "271"},
               {-0.5, "-1"},
               {1234567.8, "1" + kNbsp + "234" + kNbsp + "568"},
               {-45678, "-45" + kNbsp + "678"}};
  for (const Case& c : cases) EXPECT_EQ(payments::groupedWhole(c.v, kNbsp), c.text) << c.v;
  EXPECT_EQ(payments::groupedWhole(1234, ","), "1,234");
}

TEST_F(PaymentTableTest, TheCaptionShowsTheBoundsOfTheVisitDate) {
  table.fill(grid);
  EXPECT_EQ(cell(0, 0), "") << "no condition: no range";
  // Row 1 of the conditions holds the lower bound and row 2 the upper one, here as day numbers;
  // further down the upper bound is given as text and must be understood as well.
  base.condition(1, P::kVisit) = num(model::dayNumber(2026, 3, 1));
  base.condition(2, P::kVisit) = num(model::dayNumber(2026, 3, 31));
  table.fill(grid);
  EXPECT_EQ(cell(0, 0), "01.мар.26 ... 31.мар.26");
  EXPECT_EQ(table.dateCaption(), "01.мар.26 ... 31.мар.26");
  // A bound being typed, no date yet: the caption stays; once it reads as a date, it counts.
  base.condition(2, P::kVisit) = txt("31.0");
  table.fill(grid);
  EXPECT_EQ(cell(0, 0), "01.мар.26 ... 31.мар.26");
  base.condition(2, P::kVisit) = txt("15.04.2026");
  table.fill(grid);
  EXPECT_EQ(cell(0, 0), "01.мар.26 ... 15.апр.26");
}

TEST_F(PaymentTableTest, AParameterAddedWhileTheWindowStaysIsLaidOutBesideItsOwnCounts) {
  evaluate(1);
  table.fill(grid);
  // The base is changed directly while the grid still holds the old layout, as happens when the
  // structure is edited with the window open.
  model::Base& b = s.base;
  // A fourth state of Группа and a new parameter 8.
  b.StateNames(P::kGroup, 4) = txt("Четвёртая");
  b.StateCounts(P::kGroup) = 4;
  b.ParamCount = 8;
  b.ParamNames(8) = txt("Новый");
  b.ParamTypes(8) = model::ParamType::Number;
  b.ValueTable(8, 2) = num(1);
  // Record 1 moves from the first state to the new fourth one, so the added state row has a count
  // of its own to show.
  base.column(P::kGroup, {num(4), num(1), num(3), {}, num(1)});
  evaluate(1);
  table.fill(grid);
  // Parameters 0 to 8 and four states: 1 + 9 + 4 = 14 rows. Диагноз moves from row 8 to row 9 and
  // the new parameter lands on row 13.
  ASSERT_EQ(grid.rows(), 1 + 9 + 4);
  EXPECT_EQ(cell(8, 0), "     -  Четвёртая");
  EXPECT_EQ(cell(8, 1), "1");
  EXPECT_EQ(cell(9, 0), " 4.  Диагноз");
  EXPECT_EQ(cell(9, 3), "4");
  EXPECT_EQ(cell(13, 0), " 8.  Новый");
  EXPECT_EQ(cell(13, 3), "1");
  // Only record 2 has a value, so four of the five records are without data.
  EXPECT_EQ(cell(13, 5), "4");
  // This row held Диагноз before, so the colour has to follow the new layout.
  EXPECT_EQ(grid.back.at({8, 0}), payments::kWindowBackgroundColour);
}

TEST_F(PaymentTableTest, AnExistingComparisonTableIsKept) {
  services::StatState& st = s.stats;
  st.ComparisonTable.redim(12, 3);
  st.ComparisonTable(4, 2) = num(17);
  // A marker value and a row count that fill would not choose itself show whether the table was
  // replaced.
  st.ComparisonRowCount = 3;
  table.fill(grid);
  EXPECT_EQ(st.ComparisonTable.upper2(), 3);
  EXPECT_EQ(st.ComparisonTable(4, 2).asNumber(), 17);
  // None there: one is made, empty, for the table's rows + 2.
  st.ComparisonTable.redim(-1, -1);
  table.fill(grid);
  EXPECT_EQ(st.ComparisonTable.upper1(), 13);
  // The last grid row is 11, two more make 13.
  EXPECT_EQ(st.ComparisonTable.upper2(), 11 + 2);
  EXPECT_EQ(st.ComparisonRowCount, 13);
}

TEST_F(PaymentTableTest, TheFontArrowsStepByOnePointDownToSix) {
  // A stored size of 0 means none was chosen yet, so the first step starts from the grid's size:
  // 8.25 + 1 gives 9.
  s.windowOptions.PaymentGridFontSize = 0;
  EXPECT_EQ(table.fontStep(0, 8.25), 9) << "from the grid's own size";
  // Argument 1 steps down. The stored 9 is used now and the grid's 20 is ignored.
  EXPECT_EQ(table.fontStep(1, 20), 8);
  // From 8 this goes 7, 6 and then stays at 6 for the three remaining steps.
  for (int k = 0; k < 5; ++k) table.fontStep(1, 20);
  EXPECT_EQ(s.windowOptions.PaymentGridFontSize, 6);
  EXPECT_EQ(table.fontStep(0, 20), 7);
}

TEST_F(PaymentTableTest, RowClicksChartNothingOnThePaymentTable) {
  evaluate(1);
  table.fill(grid);
  s.dialogs();
  EXPECT_EQ(payments::clickRow(s, grid, 5, false), payments::RowClick::Nothing) << "a state row";
  EXPECT_EQ(payments::clickRow(s, grid, 1, false), payments::RowClick::Nothing) << "row 1";
  EXPECT_EQ(payments::clickRow(s, grid, 2, false), payments::RowClick::Nothing) << "a number parameter";
  // The three clicks so far must be silent; only the text parameter on row 8 brings up a message.
  EXPECT_TRUE(base.dialogs.shown.empty());
  EXPECT_EQ(payments::clickRow(s, grid, 8, false), payments::RowClick::NotNumber);
  EXPECT_EQ(base.dialogs.texts(), std::vector<std::string>{"Это не числовой параметр"});
  EXPECT_EQ(s.charts.ChartGroupCount, 0);
}

}  // namespace
