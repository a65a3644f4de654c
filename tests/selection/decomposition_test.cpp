// The decomposition into two-state factors: the heading and factor columns of a marked
// quality parameter, states absent from the selection, parameters passed over, repeated runs,
// texts with a price link, and the refusal when the free columns do not suffice.
#include "selection/decomposition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "selection_base.h"
#include "services/structure_save.h"

namespace decomposition_test {

using base_fixture::num;
using base_fixture::txt;
using selection::WindowKind;
using selection_test::kGroup;
using selection_test::kWeight;
using selection_test::SelectionBase;
using testing::ElementsAre;

// "Группа" becomes Colour with Red and Blue; records: Blue, Red, nothing, Blue.
struct Colours : SelectionBase {
  Colours() : SelectionBase(4) {
    base().ParamNames(kGroup) = txt("Colour");
    base().StateNames(kGroup, 1) = txt("Red [12]");
    base().StateNames(kGroup, 2) = txt("Blue");
    // State 3 loses its name and the count drops to 2 with it, so the menu is exactly Red and
    // Blue.
    base().StateNames(kGroup, 3) = model::Cell{};
    base().StateCounts(kGroup) = 2;
    column(kGroup, {num(2), num(1), model::Cell{}, num(2)});
    condition(selection::MarkColumn, kGroup) = num(selection::MarkedValue);
    condition(selection::MarkColumn, kWeight) = num(selection::MarkedValue);  // a number: passed over
  }
  std::string name(int p) const { return std::string(session.base.ParamNames(p).textView()); }
  std::vector<double> values(int p) const {
    std::vector<double> out;
    for (int r = 1; r <= 4; ++r) {
      const model::Cell& c = session.base.ValueTable(p, r);
      // -1 stands for an empty cell, which keeps "no value" apart from the stored states, none of
      // which is negative here.
      out.push_back(c.isEmpty() ? -1 : c.asNumber());
    }
    return out;
  }
};

TEST(Decomposition, AMarkedQualityParameterBecomesAHeadingAndOneFactorPerPresentState) {
  for (const WindowKind kind : {WindowKind::Main, WindowKind::Old}) {
    Colours t;
    // The run has to come before the decomposition: without it no state counts as present and only
    // the heading would be appended.
    t.run();
    const int m = t.base().ParamCount;
    // Three columns: the heading, one factor for Red and one for Blue. The marked weight adds
    // none.
    ASSERT_EQ(selection::decomposeMarked(t.session, kind), 3);
    EXPECT_EQ(t.base().ParamCount, m + 3);
    EXPECT_EQ(t.base().ParamCountV.asNumber(), m + 3);
    EXPECT_EQ(t.name(m + 1), kind == WindowKind::Main ? "==COLOUR==" : "COLOUR");
    EXPECT_EQ(t.base().StateNames(m + 1, 1).textView(), "Red [12]");
    EXPECT_EQ(t.base().StateCounts(m + 1), 2);
    // The heading column carries the original values, and the record without a value stays empty
    // in it.
    EXPECT_THAT(t.values(m + 1), ElementsAre(2, 1, -1, 2));
    EXPECT_EQ(t.name(m + 2), "red [12]");
    EXPECT_EQ(t.name(m + 3), "blue");
    // In a factor 1 means the state is absent and 2 that it is present. Record 1 is Blue, so it
    // gets 1 under red and 2 under blue. Record 3 has no value and gets 1 in both, not an empty
    // cell.
    EXPECT_THAT(t.values(m + 2), ElementsAre(1, 2, 1, 1));
    EXPECT_THAT(t.values(m + 3), ElementsAre(2, 1, 1, 2));
    EXPECT_EQ(t.base().StateNames(m + 3, 1).textView(), "НЕТ");
    EXPECT_EQ(t.base().StateNames(m + 3, 2).textView(), "ЕСТЬ");
    EXPECT_EQ(t.base().ParamTypes(m + 3), model::ParamType::Quality);
    // Its condition lets every record with a value pass.
    EXPECT_EQ(t.base().ConditionMatrix(1, m + 3).asNumber(), 1);
    EXPECT_TRUE(services::structureChanged(t.session));
    if (kind == WindowKind::Main)
      EXPECT_THAT(t.dialogs.texts(), ElementsAre(std::string(selection::kDecompositionDone)));
    else EXPECT_TRUE(t.dialogs.texts().empty());
  }
}

TEST(Decomposition, AStateAbsentFromTheSelectionGetsNoColumnAndRunsRepeat) {
  Colours t;
  t.condition(selection::LowBoundColumn, kWeight) = num(5);
  t.column(kWeight, {num(1), num(10), num(1), num(1)});  // only record 2 (Red) is selected
  t.run();
  const int m = t.base().ParamCount;
  // Only Red occurs in the selection, so the result is the heading and one factor.
  ASSERT_EQ(selection::decomposeMarked(t.session, WindowKind::Old), 2);
  EXPECT_EQ(t.name(m + 2), "red [12]");
  EXPECT_THAT(t.values(m + 2), ElementsAre(1, 2, 1, 1));  // records outside the selection too
  // The source keeps its mark and is decomposed again behind the first pair, with the heading at m
  // + 3. The result is 2 once more, so the columns added before are not decomposed themselves.
  ASSERT_EQ(selection::decomposeMarked(t.session, WindowKind::Old), 2);
  EXPECT_EQ(t.base().ParamCount, m + 4);
  EXPECT_EQ(t.name(m + 3), "COLOUR");
}

TEST(Decomposition, TooFewFreeColumnsAppendNothingAndSaySo) {
  Colours t;
  t.run();
  // Leaves two free columns where the heading and two factors need three.
  t.base().ParamCapacity = static_cast<std::int16_t>(t.base().ParamCount + 2);
  EXPECT_EQ(selection::decompositionColumnsNeeded(t.base()), 3);
  EXPECT_EQ(selection::freeColumns(t.base()), 2);
  const int m = t.base().ParamCount;
  // -1 reports the refusal, as distinct from a count of added columns. The check comes before
  // anything is appended, so the parameter count and the structure stay as they were.
  EXPECT_EQ(selection::decomposeMarked(t.session, WindowKind::Main), -1);
  EXPECT_EQ(t.base().ParamCount, m);
  EXPECT_THAT(t.dialogs.texts(), ElementsAre("Не хватает пустых столбцов: нужно 3, свободно 2"));
  EXPECT_FALSE(services::structureChanged(t.session));
}

TEST(Decomposition, WithoutARunOnlyTheHeadingIsAppended) {
  Colours t;
  const int m = t.base().ParamCount;
  // The states have names and records hold them, but with no run behind them they yield no
  // factors.
  EXPECT_EQ(selection::decomposeMarked(t.session, WindowKind::Old), 1);
  EXPECT_EQ(t.base().ParamCount, m + 1);
}

}  // namespace decomposition_test
