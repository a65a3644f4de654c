// States of a quality parameter decomposed as yes/no factors after the last parameter.

#include "table/factor_decomposition.h"

#include <gtest/gtest.h>

#include "table_base.h"

namespace {

using table_test::num;
using table_test::txt;

// Starts with a space and is compared whole with the dialog's text, so a changed space or letter
// in the message fails the refusal test.
constexpr const char* kNoStateText =
    " В окне < Выбрать данные для анализа >   выделите подпункты, которые желаете разложить, как "
    "самостоятельные факторы (новые пункты анкеты) для рассмотрения их в схеме факторного анализа";

struct DecompositionTest : ::testing::Test {
  // Ten parameters and three spare ones; parameter 1 is a quality "Диагноз".
  table_test::TableBase t{6, 10, 100, 3};
  model::Base& b() { return t.base(); }
  // Record r gets values[r - 1]: states 2 and 3 occur twice each, state 1 once, and record 3 stays
  // empty to show how a missing value is carried over.
  DecompositionTest() {
    b().ParamNames(1) = txt("Диагноз");
    const model::Cell values[] = {num(3), num(2), model::Cell(), num(1), num(3), num(2)};
    for (int r = 1; r <= 6; ++r) b().ValueTable(1, r) = values[r - 1];
  }
  // Marks are 1 for refused and 2 for allowed. All menu rows of parameter 1 are reset first, so a
  // second call replaces the earlier choice and an empty list refuses everything.
  void allow(std::initializer_list<int> states) {
    for (int k = 1; k <= b().MenuRowCount; ++k) b().ConditionMatrix(k, 1) = num(1);
    for (int k : states) b().ConditionMatrix(k, 1) = num(2);
  }
};

TEST_F(DecompositionTest, TheListShowsStatesWithTheirCountsInTheSelection) {
  b().StateNames(1, 1) = txt("муж");
  b().StateNames(1, 2) = txt("жен");
  b().StateNames(1, 3) = txt("очень длинное имя");
  b().StateNames(1, 4) = model::Cell();
  // The counts are indexed by state and then parameter, the reverse of StateNames: this is state
  // 2, shown as "жен   1".
  b().SelectionCounts(2, 1) = num(1);
  b().SelectionCounts(3, 1) = num(12);
  allow({2});
  const auto list = table::decompositionList(b(), 1);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].text, " муж ");
  EXPECT_EQ(list[1].text, " жен   1 ");
  // The label keeps ten characters of the name, so "очень длинное имя" becomes "очень длин".
  EXPECT_EQ(list[2].text, " очень длин   12 ");
  // State 4 has an empty name and gets no entry, so list positions and state numbers part here:
  // position 3 holds state 5.
  EXPECT_EQ(list[3].state, 5);
  EXPECT_TRUE(list[1].allowed);
  EXPECT_FALSE(list[0].allowed);
  // Choosing the second and fourth entries allows their states (2 and 5).
  table::writeListSelection(b(), 1, list, {false, true, false, true});
  std::vector<double> marks;
  for (int k = 1; k <= 5; ++k) marks.push_back(b().ConditionMatrix(k, 1).asNumber());
  EXPECT_EQ(marks, (std::vector<double>{1, 2, 1, 1, 2}));
}

TEST_F(DecompositionTest, TwoAllowedStatesGiveAHeadingAndTwoYesNoParameters) {
  allow({2, 3});
  const auto list = table::decompositionList(b(), 1);
  const auto d = table::decomposeStates(t.session, 1, list);
  EXPECT_TRUE(d.done);
  // One heading plus one parameter for each of the two allowed states, which uses up the three
  // spare columns: 10 + 3 = 13.
  EXPECT_EQ(d.appended, 3);
  EXPECT_EQ(b().ParamCount, 13);
  EXPECT_EQ(b().ParamCountV.asNumber(), 13);
  EXPECT_EQ(b().ParamNames(11).textView(), "=== Диагноз ===");
  EXPECT_EQ(b().ParamNames(12).textView(), "П1С2");
  EXPECT_EQ(b().ParamNames(13).textView(), "П1С3");
  for (int q : {12, 13}) {
    EXPECT_EQ(b().ParamTypes(q), model::ParamType::Quality);
    EXPECT_EQ(b().StateNames(q, 1).textView(), "НЕТ");
    EXPECT_EQ(b().StateNames(q, 2).textView(), "ЕСТЬ");
    EXPECT_EQ(b().ConditionMatrix(1, q).asNumber(), 1);
  }
  // Record 1 is in state 3, record 2 in state 2, record 3 has no value.
  EXPECT_EQ(b().ValueTable(12, 1).asNumber(), 1);
  // Value 1 is "НЕТ" and 2 is "ЕСТЬ". Record 1 in state 3 therefore gets 1 in parameter 12, made
  // from state 2, and 2 in parameter 13, made from state 3.
  EXPECT_EQ(b().ValueTable(13, 1).asNumber(), 2);
  EXPECT_EQ(b().ValueTable(12, 2).asNumber(), 2);
  EXPECT_TRUE(b().ValueTable(12, 3).isEmpty());
  EXPECT_TRUE(b().ValueTable(13, 3).isEmpty());
  // The marks go back to 1 after the work, so the same states are not still chosen for the next
  // decomposition.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(b().ConditionMatrix(k, 1).asNumber(), 1) << k;
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(DecompositionTest, OneSpareColumnTakesTheHeadingOnly) {
  // With 12 of the 13 columns taken, the heading fits and the yes/no parameters do not.
  b().ParamCount = 12;
  allow({2, 3});
  const auto d = table::decomposeStates(t.session, 1, table::decompositionList(b(), 1));
  EXPECT_EQ(d.appended, 1);
  EXPECT_EQ(b().ParamCount, 13);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{table::kMoreEmptyItemsText});
  EXPECT_EQ(b().ConditionMatrix(2, 1).asNumber(), 1);
}

TEST_F(DecompositionTest, RefusedWithoutAnAllowedStateAndForANumberColumn) {
  allow({});
  EXPECT_FALSE(table::decomposeStates(t.session, 1, {}).done);
  b().ParamTypes(1) = model::ParamType::Number;
  // State 2 is allowed here, so that the refusal can come from the number type and not from a
  // missing choice.
  allow({2});
  EXPECT_FALSE(table::decomposeStates(t.session, 1, {}).done);
  EXPECT_EQ(t.dialogs.texts(), (std::vector<std::string>{kNoStateText, table::kNumberItemText}));
  EXPECT_EQ(b().ParamCount, 10);
}

}  // namespace
