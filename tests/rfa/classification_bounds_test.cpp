#include "rfa/classification_bounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "rfa/fit.h"
#include "rfa/fit_view_state.h"
#include "rfa/result_tables.h"
#include "rfa/rfa_base.h"
#include "rfa/state.h"

namespace classification_bounds_test {

// A complete fit of a two-state criterion (parameter 1) set straight into the state: the
// experiments are records 1..n in collection order, with their states and calculated values.
struct TwoStateFit {
  explicit TwoStateFit(const std::vector<double>& states, const std::vector<double>& calculated)
      : t(static_cast<int>(states.size())) {
    t.quality(1, "Исход", {"жив", "умер"});
    t.values(1, states);
    rfa::RfaState& st = t.rfa();
    st.CriterionParam = 1;
    st.FitComplete = true;
    st.QualityCriterionFlag = 1;
    st.ExperimentCount = static_cast<int>(states.size());
    st.CollectionOrder.clear();
    for (int r = 1; r <= st.ExperimentCount; ++r) st.CollectionOrder.push_back(r);
    st.CriterionVector = states;
    for (std::size_t i = 0; i < calculated.size(); ++i)
      t.base().CalculatedValues(static_cast<int>(i) + 1) = calculated[i];
  }
  rfa::ClassificationScan scan() { return *rfa::ScanClassificationBounds(*t.session); }
  rfa_test::RfaBase t;
};

// Calculated values 1.1, 1.2, ... in ascending order.
std::vector<double> ascending(std::size_t n) {
  std::vector<double> v;
  for (std::size_t i = 1; i <= n; ++i) v.push_back(1 + 0.1 * static_cast<double>(i));
  return v;
}

TEST(ClassificationBounds, TheWorkedExampleGivesBothBoundsAndTheThreeZones) {
  TwoStateFit fit({1, 1, 1, 2, 1, 2, 2, 2, 2, 2}, ascending(10));
  const rfa::ClassificationScan scan = fit.scan();
  EXPECT_EQ(scan.n, 10);
  EXPECT_EQ(scan.lowerCount, 3);
  EXPECT_EQ(scan.upperStart, 6);
  EXPECT_DOUBLE_EQ(*scan.lowerValue, 1.3);
  EXPECT_DOUBLE_EQ(*scan.upperValue, 1.6);
  EXPECT_DOUBLE_EQ(scan.firstValue, 1.1);
  EXPECT_DOUBLE_EQ(scan.lastValue, 2.0);
  EXPECT_FLOAT_EQ(*scan.bounds.FitLowerBound, 0.3f);
  EXPECT_FLOAT_EQ(*scan.bounds.FitUpperBound, 0.6f);
  EXPECT_EQ(*scan.bounds.FitLowerStateName, "жив");
  EXPECT_EQ(*scan.bounds.FitUpperStateName, "умер");
}

struct ScanCase {
  std::vector<double> states;
  int lower, upper;
  bool lowerBound, upperBound;
};

TEST(ClassificationBounds, ScansFromBothEndsAndGiveNoBoundWhereNoneIsFound) {
  const std::vector<ScanCase> cases = {
      {{1, 1, 2, 2}, 2, 3, true, true},   // no undetermined experiment
      {{1, 2, 2, 1}, 1, 5, true, false},  // the last in state 1: the upper scan starts at n
      {{2, 1, 1, 2}, 0, 4, false, true},  // the first already in state 2: L = 0 gives none
      {{1, 1, 1}, 3, 4, false, false},    // no state 2
      {{2, 2}, 0, 1, false, false},       // no state 1
      {{2, 1}, 0, 3, false, false},       // both scans run off their ends
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.states));
    TwoStateFit fit(c.states, ascending(c.states.size()));
    const rfa::ClassificationScan scan = fit.scan();
    EXPECT_EQ(scan.lowerCount, c.lower);
    EXPECT_EQ(scan.upperStart, c.upper);
    EXPECT_EQ(scan.bounds.FitLowerBound.has_value(), c.lowerBound);
    EXPECT_EQ(scan.bounds.FitLowerStateName.has_value(), c.lowerBound);
    EXPECT_EQ(scan.lowerValue.has_value(), c.lowerBound);
    EXPECT_EQ(scan.bounds.FitUpperBound.has_value(), c.upperBound);
    EXPECT_EQ(scan.bounds.FitUpperStateName.has_value(), c.upperBound);
    EXPECT_EQ(scan.upperValue.has_value(), c.upperBound);
  }
  TwoStateFit fit({1, 2, 2, 1}, ascending(4));
  EXPECT_FLOAT_EQ(*fit.scan().bounds.FitLowerBound, 0.1f);
  TwoStateFit fit2({2, 1, 1, 2}, ascending(4));
  EXPECT_FLOAT_EQ(*fit2.scan().bounds.FitUpperBound, 0.4f);
}

TEST(ClassificationBounds, ScanTheCalculatedOrderWhateverOrderTheRecordsHave) {
  // Records in collection order with their calculated values shuffled; equal values keep the
  // collection's order. In ascending order the states read 1 1 2 1 2.
  TwoStateFit fit({2, 1, 1, 2, 1}, {1.9, 1.2, 1.1, 1.5, 1.5});
  const rfa::ClassificationScan scan = fit.scan();
  EXPECT_EQ(scan.lowerCount, 2);
  EXPECT_EQ(scan.upperStart, 5);
  EXPECT_FLOAT_EQ(*scan.bounds.FitLowerBound, 0.2f);
  EXPECT_FLOAT_EQ(*scan.bounds.FitUpperBound, 0.9f);
  // The shared order of the fit is not touched.
  EXPECT_EQ(fit.t.rfa().CollectionOrder, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST(ClassificationBounds, RoundBoundsToTwoDecimalsHalfToEvenAsSingles) {
  // 1.125 - 1 and 1.375 - 1 are exact binary halves.
  TwoStateFit fit({1, 2, 1, 2}, {1.125, 1.2, 1.375, 1.5});
  const rfa::FitBounds bounds = rfa::FitClassificationBounds(*fit.t.session);
  EXPECT_EQ(*bounds.FitLowerBound, 0.12f);
  EXPECT_EQ(*bounds.FitUpperBound, 0.5f);
  TwoStateFit fit2({1, 1, 2, 2}, {1.0, 1.1, 1.375, 1.5});
  EXPECT_EQ(*rfa::FitClassificationBounds(*fit2.t.session).FitUpperBound, 0.38f);
}

TEST(ClassificationBounds, NoneWithoutACompleteFitOfATwoStateCriterion) {
  TwoStateFit fit({1, 2, 1, 2}, ascending(4));
  fit.t.rfa().QualityCriterionFlag = 0;
  EXPECT_FALSE(rfa::ScanClassificationBounds(*fit.t.session));
  EXPECT_EQ(rfa::FitClassificationBounds(*fit.t.session), rfa::FitBounds{});
  fit.t.rfa().QualityCriterionFlag = 1;
  fit.t.rfa().FitComplete = false;
  EXPECT_FALSE(rfa::ScanClassificationBounds(*fit.t.session));
}

TEST(ClassificationBounds, FollowTheRealFitAndAreEmptiedByTheNextFit) {
  rfa_test::RfaBase t(8);
  t.quality(1, "Исход", {"нет", "да"});
  t.values(1, {1, 1, 1, 2, 1, 2, 2, 2});
  t.values(2, {1, 2, 3, 4, 5, 6, 7, 8});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  const rfa::FitBounds bounds = rfa::FitClassificationBounds(*t.session);
  ASSERT_TRUE(bounds.FitLowerBound && bounds.FitUpperBound);
  EXPECT_LT(*bounds.FitLowerBound, *bounds.FitUpperBound);
  EXPECT_EQ(*bounds.FitLowerStateName, "нет");
  EXPECT_EQ(*bounds.FitUpperStateName, "да");

  // What a drawing left goes with the next fit; a number criterion then gives none.
  t.session->fitViews.bounds = bounds;
  t.number(1, "N");
  t.values(1, {1, 1, 1, 2, 1, 2, 2, 2});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  EXPECT_EQ(t.session->fitViews.bounds, rfa::FitBounds{});
  EXPECT_EQ(rfa::FitClassificationBounds(*t.session), rfa::FitBounds{});

  // Three states: none either.
  t.quality(1, "Степень", {"I", "II", "III"});
  t.values(1, {1, 1, 2, 2, 3, 2, 3, 3});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  EXPECT_EQ(rfa::FitClassificationBounds(*t.session), rfa::FitBounds{});
}

}  // namespace classification_bounds_test
