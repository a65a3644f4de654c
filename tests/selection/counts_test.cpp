// Counts of values and states over the selected records, the payment sums, and the run of
// the selection as ВЫБРАТЬ does it.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "selection/payment_amount.h"
#include "selection_base.h"
#include "services/stat_state.h"

using namespace selection_test;
using model::Cell;
using testing::ElementsAre;

namespace {

bool isEmptyCell(const Cell& c) { return c.isEmpty(); }

// Every cell of a (menu row, parameter) table empty.
template <class Table>
bool everyCellEmpty(const Table& t) {
  return t == Table(t.upper1(), t.upper2());
}

// Records 1..6 with a condition on the weight.
struct CountsBase : SelectionBase {
  CountsBase() : SelectionBase(6) {
    column(kWeight, {num(0), num(5), Cell(), num(3), txt(""), num(7)});
    column(kGroup, {num(1), num(3), num(3), num(0), num(9), num(1)});
    column(kDiagnosis, {txt("1500 руб"), txt("1 500,50"), Cell(), txt("руб 1500"), txt("-1.5E2"), txt("1D3")});
    column(kDoctor, {txt("100"), Cell(), txt("200"), txt("х"), Cell(), txt("300")});
    base().ValueTable(0, 1) = txt("1000 Иванов");
    // Record 6 is above the bound; records 3 and 5 have no weight: the selection is 1, 2, 4.
    condition(selection::LowBoundColumn, kWeight) = num(-0.5);
    condition(selection::HighBoundColumn, kWeight) = num(7);
    condition(selection::StrictHighColumn, kWeight) = num(selection::StrictValue);
  }
  const Cell& count(int k, int p) { return base().SelectionCounts(k, p); }
  const Cell& sum(int k, int p) { return base().SelectionSums(k, p); }
};

TEST(CountSelectionStates, CountsValuesAndStatesOfTheSelectedRecords) {
  CountsBase t;
  t.base().ConditionMatrix.redim(t.base().MenuRowCapacity + 10, t.base().ParamCapacity);
  EXPECT_THAT(t.run(), ElementsAre(1, 2, 3, 4, 5, 6));
  // A stored 0 and a value outside the menu are values; an empty text is none.
  EXPECT_EQ(t.count(0, kWeight).asNumber(), 4);
  EXPECT_EQ(t.count(0, kGroup).asNumber(), 6);
  EXPECT_EQ(t.count(1, kGroup).asNumber(), 2);
  EXPECT_TRUE(isEmptyCell(t.count(2, kGroup)));  // no record in the state: the cell stays empty
  EXPECT_EQ(t.count(3, kGroup).asNumber(), 2);
  EXPECT_TRUE(isEmptyCell(t.count(0, kPressure)));
  EXPECT_EQ(t.count(0, kDoctor).asNumber(), 4);
  // Only quality parameters count states.
  EXPECT_TRUE(isEmptyCell(t.count(1, kWeight)));
  // No sums while payments are off.
  EXPECT_TRUE(everyCellEmpty(t.base().SelectionSums));
}

TEST(CountSelectionStates, CountsOnlyTheSelection) {
  CountsBase t;
  EXPECT_THAT(t.run(), ElementsAre(1, 2, 4));
  EXPECT_EQ(t.count(0, kWeight).asNumber(), 3);
  EXPECT_EQ(t.count(0, kGroup).asNumber(), 3);
  EXPECT_EQ(t.count(1, kGroup).asNumber(), 1);
  EXPECT_EQ(t.count(3, kGroup).asNumber(), 1);
  EXPECT_EQ(t.count(0, kDiagnosis).asNumber(), 3);
  for (int p = 1; p <= 7; ++p) EXPECT_LE(t.count(0, p).asNumber(), t.base().SelectionList(0)) << p;
}

// Payment parameters are the text parameters from the first payment parameter on.
TEST(CountSelectionStates, SumsPaymentsByParameterAndState) {
  CountsBase t;
  t.session.windowOptions.ShowPayments = 1;
  t.session.baseSettings.PaymentParam = kDiagnosis;
  EXPECT_THAT(t.run(), ElementsAre(1, 2, 4));
  // Totals: record 1 1500 + 100, record 2 1500.5, record 4 0 + 0.
  EXPECT_DOUBLE_EQ(t.sum(0, kWeight).asNumber(), 1600 + 1500.5 + 0);
  EXPECT_DOUBLE_EQ(t.sum(0, kGroup).asNumber(), 1600 + 1500.5 + 0);
  EXPECT_DOUBLE_EQ(t.sum(1, kGroup).asNumber(), 1600);
  EXPECT_DOUBLE_EQ(t.sum(3, kGroup).asNumber(), 1500.5);
  EXPECT_TRUE(t.sum(2, kGroup).isEmpty());
  // A payment parameter sums its own amounts.
  EXPECT_DOUBLE_EQ(t.sum(0, kDiagnosis).asNumber(), 1500 + 1500.5 + 0);
  EXPECT_DOUBLE_EQ(t.sum(0, kDoctor).asNumber(), 100);
  // Other parameters from the first payment parameter on have no sum.
  EXPECT_TRUE(t.sum(0, kPressure).isEmpty());
  EXPECT_TRUE(t.sum(0, kHeight).isEmpty());
}

// Without a first payment parameter nothing is a payment, not even the record's name.
TEST(CountSelectionStates, NoPaymentParameterMeansNoAmounts) {
  CountsBase t;
  t.session.windowOptions.ShowPayments = 1;
  t.session.baseSettings.PaymentParam = 0;
  t.run();
  EXPECT_TRUE(t.sum(0, kDiagnosis).isEmpty());
  EXPECT_TRUE(t.sum(0, kDoctor).isEmpty());
  EXPECT_EQ(t.sum(1, kGroup).asNumber(), 0);
}

TEST(CountSelectionStates, ApplyingAloneEmptiesTheCountsOfTheLastRun) {
  CountsBase t;
  t.session.windowOptions.ShowPayments = 1;
  t.session.baseSettings.PaymentParam = kDiagnosis;
  t.run();
  ASSERT_FALSE(t.count(0, kWeight).isEmpty());
  selection::ApplySelection(t.session);
  EXPECT_TRUE(everyCellEmpty(t.base().SelectionCounts));
  EXPECT_TRUE(everyCellEmpty(t.base().SelectionSums));
}

TEST(RunSelectionCommand, MarksTheRunAndResetsTheAnalysedParameter) {
  CountsBase t;
  t.session.stats.ParamX = 4;
  selection::runSelectionCommand(t.session);
  EXPECT_EQ(t.session.selection.SelectionRunFlag, 1);
  EXPECT_EQ(t.session.stats.ParamX, 0);
  EXPECT_THAT(t.selected(), ElementsAre(1, 2, 4));
  EXPECT_EQ(t.count(0, kWeight).asNumber(), 3);

  // A second run without changes gives the same list and counts.
  const auto counts = t.base().SelectionCounts;
  selection::runSelectionCommand(t.session);
  EXPECT_THAT(t.selected(), ElementsAre(1, 2, 4));
  EXPECT_TRUE(counts == t.base().SelectionCounts);
}

struct AmountCase {
  const char* text;
  double amount;
};

TEST(PaymentAmount, ReadsTheLeadingNumber) {
  const AmountCase cases[] = {
      {"1500 руб", 1500},
      {"1 500,50", 1500.5},
      {"1500,50", 1500.5},
      {"руб 1500", 0},
      {"-1.5E2", -150},
      {"1D3", 1000},
      {"", 0},
      {"  12\t3\r\n4.5x", 1234.5},
      {"1.5,3", 1.5},
      {"+7", 7},
      {"1E", 1},
      {"-", 0},
      {"2,5E1", 25},
      {"1 5 e 2", 1500},
  };
  for (const AmountCase& c : cases) EXPECT_DOUBLE_EQ(selection::paymentAmount(c.text), c.amount) << c.text;
  EXPECT_DOUBLE_EQ(selection::paymentAmount(num(12.5)), 12.5);
  EXPECT_DOUBLE_EQ(selection::paymentAmount(Cell()), 0);
}

}  // namespace
