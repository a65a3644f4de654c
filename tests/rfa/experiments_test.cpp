// The experiment set and the reading of the function list.
#include "rfa/experiments.h"

#include <gtest/gtest.h>

#include "rfa/fit.h"
#include "rfa/terms.h"
#include "rfa_base.h"

namespace rfa_test {
namespace {

// Reads the set back through the list itself: slot 0 holds the count and slots 1 to count the
// record numbers. An entry left over past the count from a longer earlier collection is therefore
// not seen.
std::vector<int> experiments(RfaBase& t) {
  std::vector<int> list;
  for (int i = 1; i <= t.base().ExperimentList(0); ++i) list.push_back(t.base().ExperimentList(i));
  return list;
}

TEST(CollectExperiments, KeepsTheSelectedRecordsWithACriterionAndEveryFactor) {
  RfaBase t(6);
  t.values(1, {0, 5, 7, 8, 9, 4});                    // a 0 is a value
  t.base().ValueTable(1, 2) = model::Cell::text("");  // an empty text is none
  t.base().ValueTable(1, 3).clear();
  t.values(2, {1, 2, 3, 4, 5, 6});
  t.base().ValueTable(2, 5).clear();
  t.select({1, 2, 3, 4, 5});  // record 6 excluded
  t.function(1, {});
  // With no factors, only the criterion and the selection decide: record 2 drops out for its empty
  // text, 3 for its cleared cell and 6 for not being selected, which leaves 1, 4 and 5.
  rfa::CollectExperiments(*t.session);
  EXPECT_EQ(experiments(t), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(t.rfa().labels.Label6, "n = 3");
  // Parameter 2 now has to hold a value too, and its cell is cleared in record 5. That record was
  // collected the time before, so a flag not taken back would show below.
  t.function(1, {{2, 1}});
  rfa::CollectExperiments(*t.session);
  EXPECT_EQ(experiments(t), (std::vector<int>{1, 4}));
  EXPECT_EQ(t.rfa().ExperimentCount, 2);
  EXPECT_EQ(t.rfa().ExperimentFlags(4), 1);
  EXPECT_EQ(t.rfa().ExperimentFlags(5), 0);
  // The same data collected again must give the same list; appending to the old one would double
  // it.
  rfa::CollectExperiments(*t.session);
  EXPECT_EQ(experiments(t), (std::vector<int>{1, 4}));
}

TEST(CollectExperiments, TakesOnlyValuesThatReadAsNumbers) {
  RfaBase t(4);
  t.values(1, {1, 2, 3, 4});
  // A decimal comma reads as a number, so record 2 stays with 12.5, while the word in record 3
  // takes that record out.
  t.base().ValueTable(1, 2) = model::Cell::text("12,5");
  t.base().ValueTable(1, 3) = model::Cell::text("много");
  t.function(1, {});
  rfa::CollectExperiments(*t.session);
  EXPECT_EQ(experiments(t), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(rfa::experimentValue(t.base().ValueTable(1, 2)), 12.5);
}

TEST(CollectExperiments, SplitsAQualityCriterionsStates) {
  // The label gives the other states before the first one: 25 records in state 2 read " 25 + 0",
  // with first 0 and other 25.
  struct Case {
    std::vector<double> y;
    std::string label7;
    int first, other;
  };
  const std::vector<Case> cases = {
      {std::vector<double>(25, 2), " 25 + 0", 0, 25},
      {{1, 2, 3, 0, 1}, " 2 + 2", 2, 2},  // 3 is another state, 0 neither, yet an experiment
  };
  for (const auto& c : cases) {
    RfaBase t(static_cast<int>(c.y.size()));
    t.quality(1, "Исход", {"нет", "есть", "иное"});
    t.values(1, c.y);
    t.function(1, {});
    rfa::CollectExperiments(*t.session);
    // The two parts of the label need not add up to n: the second case has five experiments but
    // shows 2 + 2.
    EXPECT_EQ(t.rfa().ExperimentCount, static_cast<int>(c.y.size()));
    EXPECT_EQ(t.rfa().labels.Label7, c.label7);
    EXPECT_TRUE(t.rfa().labels.Label7Visible);
    EXPECT_EQ(t.rfa().CriterionFirstStateCount, c.first);
    EXPECT_EQ(t.rfa().CriterionOtherStatesCount, c.other);
  }
  RfaBase numeric(2);
  numeric.values(1, {1, 2});
  numeric.function(1, {});
  rfa::CollectExperiments(*numeric.session);
  EXPECT_FALSE(numeric.rfa().labels.Label7Visible);
}

TEST(CollectExperiments, CountsTheExperimentsHoldingEachParameter) {
  RfaBase t(5);
  t.values(1, {1, 2, 3, 4, 5});
  t.values(2, {1, 2, 3, 4, 5});
  t.values(3, {7, 7});
  t.base().ValueTable(4, 1) = model::Cell::text("");  // counts here, though it makes no experiment
  t.values(5, {1, 1, 1, 1, 1, 1});
  t.base().ValueTable(5, 5).clear();
  t.base().ValueTable(2, 5).clear();
  // Record 5 lacks the factor, so the experiments are 1 to 4. Parameter 1 has five values and
  // still counts 4, because only cells of experiments are counted.
  t.function(1, {{2, 1}});
  rfa::CollectExperiments(*t.session);
  const auto& counts = t.rfa().ExperimentValueCounts;
  EXPECT_EQ(counts(1), 4);
  EXPECT_EQ(counts(2), 4);
  EXPECT_EQ(counts(3), 2);
  EXPECT_EQ(counts(4), 1);
  EXPECT_EQ(counts(5), 4);
  EXPECT_EQ(counts(6), 0);
}

TEST(AAKK, ReadsTheFunctionListIntoTheTermTableAndRecreatesTheCoefficients) {
  RfaBase t(3);
  t.base().TermTable(3, 0) = 9;  // a row above the function is left alone
  t.base().CoefficientTable(1, 1) = 5;
  // Each pair is the degree, then the parameter: {"3", "4"} is parameter 4 at degree 3, stored in
  // columns 0 and 2 of its row. The coefficients' second dimension ends at the largest degree,
  // here 3.
  rfa::AAKK(*t.session, {{"3", "4"}, {"1", "2"}});
  EXPECT_EQ(t.base().TermTable(1, 0), 3);
  EXPECT_EQ(t.base().TermTable(1, 2), 4);
  EXPECT_EQ(t.base().TermTable(2, 0), 1);
  EXPECT_EQ(t.base().TermTable(2, 2), 2);
  EXPECT_EQ(t.base().TermTable(3, 0), 9);
  EXPECT_EQ(t.base().CoefficientTable.upper2(), 3);
  EXPECT_EQ(t.base().CoefficientTable.upper1(), t.base().ParamCount);
  EXPECT_EQ(t.base().CoefficientTable(1, 1), 0);
  // Both degrees are 1 now, so the table shrinks from 3 to 1 instead of keeping its largest size.
  rfa::AAKK(*t.session, {{"1", "4"}, {"1", "2"}});
  EXPECT_EQ(t.base().CoefficientTable.upper2(), 1);
  const auto reading = rfa::ReadFunctionList({{"2.5", "3"}, {"3.5", "4"}});
  EXPECT_EQ(reading.factors[0].degree, 2);  // halves to even
  EXPECT_EQ(reading.factors[1].degree, 4);
  EXPECT_EQ(reading.largestDegree, 4);
}

TEST(Terms, NumberTheConstantTheFirstPowersThenEachFactorsHigherPowers) {
  // Here a pair is the parameter, then the degree. One constant, three first powers and the higher
  // powers 2 and 3 of parameter 7 and 2 of parameter 9 make seven terms.
  const auto terms = rfa::termsOf({{7, 3}, {8, 1}, {9, 2}});
  ASSERT_EQ(terms.size(), 7u);
  // Columns: the factor's position in the function, the power, the parameter. The constant has
  // position 0 and parameter 0, but power 1.
  const int expected[7][3] = {{0, 1, 0}, {1, 1, 7}, {2, 1, 8}, {3, 1, 9}, {1, 2, 7}, {1, 3, 7}, {3, 2, 9}};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(terms[k].factor, expected[k][0]) << k;
    EXPECT_EQ(terms[k].power, expected[k][1]) << k;
    EXPECT_EQ(terms[k].param, expected[k][2]) << k;
  }
}

}  // namespace
}  // namespace rfa_test
