#include <gtest/gtest.h>

#include "forecast/function_under_study.h"
#include "forecast/state.h"
#include "forecast/what_if.h"
#include "forecast_fixture.h"
#include "rfa/state.h"

namespace forecast_test {
namespace {

using forecast::WhatIf;

TEST(WhatIfText, CutAmongTheDecimalsOnly) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{-1.234567, "-1.23457"},   {12.345678, " 12.3456"}, {1.5, " 1.5"},      {0.25, " .25"},
               {12345678.9, " 12345678"}, {-0.5, "-.5"},           {13.5 - 12, " 1.5"}};
  for (const auto& c : cases) EXPECT_EQ(forecast::whatIfNumberText(c.v), c.text) << c.v;
  EXPECT_EQ(forecast::whatIfRangeText(3.25), " 3.25");
  EXPECT_EQ(forecast::whatIfRowCaption(5, "Вес"), "  5. Вес");
  EXPECT_EQ(forecast::whatIfRowCaption(12, "Вес"), " 12. Вес");
}

// F = 1.5 + x (P2, a number) + 2k (P3, a quality of 8 states); the criterion is P1.
class WhatIfCalculator : public ::testing::Test {
 protected:
  WhatIfCalculator() : t(4, 4, 8) {
    t.quality(3, "Q", {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"});
    t.quality(4, "R", {"r1", "r2", "r3"});
    t.values(1, {12, 20, 5, 7});
    t.values(2, {8, 2, 3, 4});
    t.values(3, {2, 1, 1, 1});
    s().base.ValueTable(3, 4).clear();  // record 4 lacks a factor
    storeFunction(s(), 1, numberFunction("P1", 1.5, {{2, {1.0}, "P2", 1, 9}, {3, {2.0}, "Q", 1, 2}}));
    s().forecast.CurrentForecast = 1;
    forecast::studyStoredFunction(s(), 1);
    names = w.load(s());
    w.FillWhatIfGrid(s());
  }
  model::Session& s() { return *t.session; }
  void keys(int row, const std::string& k) {
    for (const char c : k) w.keyPress(s(), row, 1, static_cast<unsigned char>(c));
  }
  rfa_test::RfaBase t;
  WhatIf w;
  std::vector<std::string> names;
};

TEST_F(WhatIfCalculator, TypedAndPickedValuesAndTheReference) {
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(w.criterionName(s()), "P1");
  EXPECT_EQ(w.factorNames(s()), (std::vector<std::string>{"P2", "Q"}));
  keys(2, "12.");
  EXPECT_EQ(w.cellText(2), "12,");
  keys(2, ",");
  EXPECT_EQ(w.cellText(2), "12,");
  w.pickState(s(), 3, 1);  // state 2 computes at once
  EXPECT_EQ(w.cellText(3), "s2");
  EXPECT_EQ(w.fText(), " 17.5");
  EXPECT_EQ(w.changeText(), " 17.5");      // no reference: the change is F
  EXPECT_TRUE(w.keyPress(s(), 3, 1, 13));  // Enter in a quality row computes too
  EXPECT_EQ(w.fText(), " 17.5");
  w.fixReference(true);
  EXPECT_EQ(w.referenceText(), " 17.5");
  EXPECT_EQ(w.changeText(), "0");
  // A typed −1 is a value.
  keys(2, "\b\b\b1-");
  EXPECT_EQ(w.cellText(2), "-1");
  w.keyPress(s(), 2, 1, 13);
  EXPECT_EQ(w.fText(), " 4.5");
  EXPECT_EQ(w.changeText(), "-13");
  EXPECT_FALSE(w.keyPress(s(), 2, 2, '5'));  // only the value column
  EXPECT_FALSE(w.keyPress(s(), 3, 1, '5'));  // digits only in number rows
}

TEST_F(WhatIfCalculator, TheMinusKey) {
  keys(2, "-");
  EXPECT_EQ(w.cellText(2), "-");
  EXPECT_TRUE(s().base.ValueTable(2, 0).isEmpty());
  keys(2, "\b5-");
  EXPECT_EQ(w.cellText(2), "-5");
  EXPECT_EQ(s().base.ValueTable(2, 0).asNumber(), -5);
  keys(2, "-");
  EXPECT_EQ(w.cellText(2), "5");
  EXPECT_EQ(s().base.ValueTable(2, 0).asNumber(), 5);
}

TEST_F(WhatIfCalculator, MissingValuesStopTheComputation) {
  w.chooseRecord(s(), 1);  // criterion 12, F = 1.5 + 8 + 4
  EXPECT_EQ(w.cellText(2), "8");
  EXPECT_EQ(w.cellText(3), "s2");
  EXPECT_EQ(w.referenceText(), " 12");
  EXPECT_EQ(w.fText(), " 13.5");
  EXPECT_EQ(w.changeText(), " 1.5");
  // Emptied by Backspace.
  keys(2, "\b");
  EXPECT_TRUE(s().base.ValueTable(2, 0).isEmpty());
  w.keyPress(s(), 2, 1, 13);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{" Нет полного набора данных "});
  EXPECT_EQ(w.fText(), "");
  EXPECT_EQ(w.referenceText(), "");
  EXPECT_EQ(w.changeText(), "");
  // A record that lacks a factor's value.
  w.chooseRecord(s(), 4);
  EXPECT_EQ(t.dialogs.texts().size(), 2u);
  EXPECT_EQ(w.fText(), "");
}

TEST_F(WhatIfCalculator, StateListsAndRanges) {
  const auto eight = w.stateList(s(), 3, 1);
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->states.size(), 8u);
  EXPECT_EQ(eight->height, 1950);
  EXPECT_EQ(w.stateList(s(), 4, 1)->height, 945);
  EXPECT_FALSE(w.stateList(s(), 2, 1));
  EXPECT_FALSE(w.stateList(s(), 3, 2));

  // The experiments 1..3; the first lacks P2, so the range starts from the second.
  s().base.ValueTable(2, 1).clear();
  s().base.ValueTable(2, 2) = model::Cell::number(1.5);
  s().base.ValueTable(2, 3) = model::Cell::number(3.25);
  s().rfa.ExperimentCount = 3;
  for (int e = 1; e <= 3; ++e) s().base.ExperimentList(e) = e;
  const forecast::WhatIfFigures f = w.FillWhatIfGrid(s());
  EXPECT_EQ(f.range[2], " 1.5 ... 3.25");
  EXPECT_EQ(s().forecast.ParamExperimentMin[2], 1.5);
  EXPECT_EQ(f.range[3], "");  // a quality parameter has none
  // A stored function's own figures: its coefficient and range, no weight or span.
  ASSERT_EQ(f.factor[2].size(), 8u);
  EXPECT_EQ(f.factor[2][0], "");
  EXPECT_EQ(f.factor[2][2], "1");
  EXPECT_EQ(f.factor[2][6], "1");
  EXPECT_EQ(f.factor[2][7], "9");
  EXPECT_EQ(f.factor[3][2], "");  // K(вес) for a number factor only
  EXPECT_TRUE(f.factor[1].empty());
}

}  // namespace
}  // namespace forecast_test
