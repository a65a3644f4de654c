// The leave-one-out estimate: its forecasts against refits without each record, its
// refusals, the error m2, and the shown fit left as it was.
#include "rfa/leave_one_out.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rfa/calculation.h"
#include "rfa/fit.h"
#include "rfa_base.h"
#include "stats/number_forms.h"

namespace rfa_test {
namespace {

class ExcludingSelection : public rfa::SelectionRunner {
 public:
  explicit ExcludingSelection(model::Base& b) : base_(b) {}
  // Rebuilds the list in record order with its length in slot 0. Entries beyond n keep their old
  // values, so slot 0 alone tells where the list ends.
  void VIBO_Click() override {
    int n = 0;
    for (int r = 1; r <= base_.RecordCount; ++r)
      if (base_.ExclusionStatus(r) != 5) base_.SelectionList(++n) = r;
    base_.SelectionList(0) = n;
  }

 private:
  model::Base& base_;
};

class ChartView : public rfa::LeaveOneOutView {
 public:
  // Keeps a copy of each table, so a test can count the charts shown and compare their contents
  // afterwards.
  void showMinusOneChart(const model::TextGrid& table) override { shown.push_back(table); }
  std::vector<model::TextGrid> shown;
};

struct Estimate : RfaBase {
  // The selection keeps a reference into the session's base. That works because RfaBase, which
  // creates the session, is constructed before the members of this struct.
  explicit Estimate(int records) : RfaBase(records), selection(base()) {}
  void calculate() {
    rfa::CalculationView view;
    rfa::Command3D1_Click(*session, selection, view);
  }
  void estimate(rfa::LeaveOneOutMethod method = rfa::LeaveOneOutMethod::Fastest) {
    rfa::GRAF3_Click(*session, chart, method);
  }
  // Row 0 holds the captions. In the rows below, column 1 is the record number, column 6 the
  // forecast and column 7 its shift from the calculated value.
  std::string cell(int r, int c) { return rfa().Grid22(r, c); }

  ExcludingSelection selection;
  ChartView chart;
};

struct ThreeFactorEstimate : Estimate {
  ThreeFactorEstimate() : Estimate(12) {
    setThreeFactorFixture(*this);
    calculate();
  }
};

TEST(LeaveOneOut, ForecastsWhatAFitWithoutTheRecordForecastsBothWays) {
  ThreeFactorEstimate t;
  const auto fast = rfa::leaveOneOutForecasts(*t.session, rfa::LeaveOneOutMethod::Fastest);
  const auto refit = rfa::leaveOneOutForecasts(*t.session, rfa::LeaveOneOutMethod::Refit);
  // The fast way must reach its forecasts from the one fit already made, while the other fits once
  // for each of the twelve records.
  EXPECT_EQ(fast.refits, 0);
  EXPECT_EQ(refit.refits, 12);
  const auto rows = t.rfa().ResultOrder;
  const auto order = t.rfa().CollectionOrder;
  for (int row = 1; row <= 12; ++row) {
    // Forecasts are indexed by table row, so two steps lead to the record: ResultOrder turns the
    // row into an experiment, and CollectionOrder turns the experiment into a record.
    const int rec = order[static_cast<std::size_t>(rows[static_cast<std::size_t>(row)])];
    // The way the window always did it: exclude the record, select and fit again.
    Estimate other(12);
    setThreeFactorFixture(other);
    other.base().ExclusionStatus(rec) = 5;
    other.calculate();
    // Proves that the exclusion reached the fit; with twelve experiments the comparison below
    // would test nothing.
    ASSERT_EQ(other.rfa().ExperimentCount, 11);
    // The constant's 1 comes first, then the raw factors in function-list order. No powers are
    // passed, although parameter 2 has degree 3 and parameter 4 degree 2.
    const double x[] = {1, t.base().ValueTable(2, rec).asNumber(), t.base().ValueTable(3, rec).asNumber(),
                        t.base().ValueTable(4, rec).asNumber()};
    const double expected = rfa::evaluateWeightFunction(*other.session, x);
    EXPECT_NEAR(*refit.forecast[static_cast<std::size_t>(row)], expected, 1e-9 * std::fabs(expected)) << rec;
    EXPECT_NEAR(*fast.forecast[static_cast<std::size_t>(row)], expected, 1e-9 * std::fabs(expected)) << rec;
  }
}

TEST(LeaveOneOut, WritesTheForecastsTheirShiftAndTheErrorM2) {
  ThreeFactorEstimate t;
  t.estimate();
  ASSERT_EQ(t.chart.shown.size(), 1u);
  // The view must receive the finished table, with the forecasts and the caption of m2 already in
  // it.
  EXPECT_EQ(t.chart.shown[0], t.rfa().Grid22);
  EXPECT_EQ(t.cell(0, 7), "m2 = 0,935");  // as the reference script finds it
  EXPECT_EQ(t.rfa().Grid2(0, 7), "d2");
  double sum = 0;
  for (int row = 1; row <= 12; ++row) {
    const int rec = std::stoi(t.cell(row, 1));
    // The same forecast is stored twice, by record and by table row, and the two must agree
    // although the rows are sorted differently from the records.
    const double v = t.base().LeaveOneOutByRecord(rec).asNumber();
    EXPECT_EQ(t.base().LeaveOneOutByExperiment(row).asNumber(), v);
    EXPECT_EQ(t.cell(row, 6), stats::displayText(stats::roundHalfEven(v, 7), ','));
    // The shift is taken between the two rounded numbers, so that it agrees with what the table
    // shows, and is rounded again because the subtraction can leave a binary remainder.
    const double shift =
        stats::roundHalfEven(stats::roundHalfEven(v, 7) - stats::roundHalfEven(t.base().CalculatedValues(rec), 7), 7);
    EXPECT_EQ(t.cell(row, 7), stats::displayText(shift, ','));
    EXPECT_EQ(t.rfa().Grid2(row, 7), t.cell(row, 7));
    sum += shift * shift;
  }
  // The root of the sum is divided by the count; it is not the root of the mean. Here a root of
  // about 11.22 over 12 gives 0.935.
  EXPECT_EQ(stats::roundHalfEven(std::sqrt(sum) / 12, 3), 0.935);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(LeaveOneOut, LeavesTheShownFitAndEveryExclusionAsTheyWere) {
  ThreeFactorEstimate t;
  // Set after the fit, so the estimate must neither take this exclusion into account nor reset it
  // when it finishes.
  t.base().ExclusionStatus(4) = 5;  // excluded meanwhile in the exclusion window
  const auto coefficients = t.base().CoefficientTable.items();
  const auto experiments = t.base().ExperimentList.items();
  // Turns cells into optional numbers, so that an empty cell stays distinct from one holding 0.
  const auto numbers = [](const model::Vec<model::Cell>& v) {
    std::vector<std::optional<double>> out;
    for (const auto& c : v.items()) out.push_back(c.isEmpty() ? std::nullopt : std::optional(c.asNumber()));
    return out;
  };
  const auto working = numbers(t.rfa().FactorWorkingValues);
  const auto status = t.base().ExclusionStatus.items();
  // The braces build a tuple of values, not references, so these remain the captions from before
  // the estimate.
  const auto labels = std::tuple{t.rfa().labels.Label5, t.rfa().labels.Label6, t.rfa().labels.Label2};
  const auto verdict = t.rfa().AdequacyVerdict;
  t.estimate();
  EXPECT_EQ(t.base().CoefficientTable.items(), coefficients);
  EXPECT_EQ(t.base().ExperimentList.items(), experiments);
  EXPECT_EQ(numbers(t.rfa().FactorWorkingValues), working);
  EXPECT_EQ(t.base().ExclusionStatus.items(), status);
  EXPECT_EQ(std::tuple(t.rfa().labels.Label5, t.rfa().labels.Label6, t.rfa().labels.Label2), labels);
  EXPECT_EQ(t.rfa().AdequacyVerdict, verdict);
  EXPECT_TRUE(t.rfa().FitComplete);
}

TEST(LeaveOneOut, WithOneExperimentMoreThanTermsEveryRefitIsRefused) {
  Estimate t(3);
  t.values(1, {1, 4, 2});
  t.values(2, {1, 2, 4});
  // Degree 2 gives two terms besides the constant. Three records just allow the fit, but leaving
  // one out would leave two experiments for three coefficients.
  t.function(1, {{2, 2}});
  t.calculate();
  ASSERT_TRUE(t.rfa().FitComplete);
  // A forecast left from earlier; a refused estimate has to empty it, not leave 7 beside the
  // dashes.
  t.base().LeaveOneOutByRecord(2) = model::Cell::number(7);
  for (const auto method : {rfa::LeaveOneOutMethod::Fastest, rfa::LeaveOneOutMethod::Refit}) {
    t.dialogs.shown.clear();
    t.estimate(method);
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(t.cell(row, 6), "-");
      EXPECT_EQ(t.cell(row, 7), "-");
      EXPECT_EQ(t.rfa().Grid2(row, 6), "-");
    }
    EXPECT_TRUE(t.base().LeaveOneOutByRecord(2).isEmpty());
    EXPECT_EQ(t.cell(0, 7), "m2 = -");
    // All three records are refused for the same reason, yet the message appears once per run.
    EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{std::string(rfa::kTooFewExperimentsMessage)});
  }
}

TEST(LeaveOneOut, ARecordHoldingTheOnlyExperimentOfAStateCannotBeLeftOut) {
  Estimate t(6);
  t.quality(1, "Исход", {"нет", "есть"});
  // Record 3 alone has state 2. Without it the criterion would be the same in every experiment.
  t.values(1, {1, 1, 2, 1, 1, 1});
  t.values(2, {1, 2, 6, 3, 2, 1});
  t.function(1, {{2, 1}});
  t.calculate();
  ASSERT_TRUE(t.rfa().FitComplete);
  const auto fast = rfa::leaveOneOutForecasts(*t.session, rfa::LeaveOneOutMethod::Fastest);
  const auto refit = rfa::leaveOneOutForecasts(*t.session, rfa::LeaveOneOutMethod::Refit);
  t.estimate();
  for (int row = 1; row <= 6; ++row) {
    const int rec = std::stoi(t.cell(row, 1));
    EXPECT_EQ(fast.forecast[static_cast<std::size_t>(row)].has_value(), rec != 3);
    EXPECT_EQ(refit.forecast[static_cast<std::size_t>(row)].has_value(), rec != 3);
    if (rec == 3) {
      EXPECT_EQ(t.cell(row, 6), "-");
    } else {  // on the criterion's 0/1 scale
      // The forecasts come back on the stored 1/2 scale and the table takes 1 off, so a forecast
      // of 1.2 is shown as 0,2.
      EXPECT_EQ(t.cell(row, 6),
                stats::displayText(stats::roundHalfEven(*fast.forecast[static_cast<std::size_t>(row)] - 1, 7), ','));
    }
  }
  // The two direct calls above put up no dialog; only the estimate run from the window does.
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{std::string(rfa::kOneStateMessage)});
  // One refused record does not cancel the error, which still gets a value from the others.
  EXPECT_NE(t.cell(0, 7), "m2 = -");
}

TEST(LeaveOneOut, ARefitThatTheRecordLeavesSingularIsRefused) {
  Estimate t(5);
  t.values(1, {1, 2, 3, 2, 9});
  t.values(2, {1, 1, 1, 1, 5});  // without record 5 the factor never varies
  t.function(1, {{2, 1}});
  t.calculate();
  ASSERT_TRUE(t.rfa().FitComplete);
  for (const auto method : {rfa::LeaveOneOutMethod::Fastest, rfa::LeaveOneOutMethod::Refit}) {
    const auto forecasts = rfa::leaveOneOutForecasts(*t.session, method);
    for (int row = 1; row <= 5; ++row) {
      const int rec =
          t.rfa().CollectionOrder[static_cast<std::size_t>(t.rfa().ResultOrder[static_cast<std::size_t>(row)])];
      // With record 5 gone the factor is 1 everywhere, the same column as the constant, so the two
      // coefficients cannot be told apart. Both methods must notice this.
      EXPECT_EQ(forecasts.forecast[static_cast<std::size_t>(row)].has_value(), rec != 5) << rec;
    }
    EXPECT_EQ(forecasts.message, rfa::kSingularMessage);
  }
}

TEST(LeaveOneOut, DoesNothingWithoutACompleteFitOfTheCurrentFunction) {
  Estimate t(4);
  t.values(1, {1, 2, 3, 5});
  t.values(2, {2, 2, 2, 2});
  t.function(1, {{2, 1}});
  t.calculate();
  // The factor is 2 in every record, so the calculation fails. Whatever it reported is cleared, to
  // show that the estimate itself stays silent.
  t.dialogs.shown.clear();
  t.estimate();
  EXPECT_TRUE(t.chart.shown.empty());
  EXPECT_TRUE(t.dialogs.shown.empty());

  t.values(2, {1, 2, 3, 4});
  t.calculate();
  // The fit just made is complete but belongs to degree 1, so its forecasts would not describe the
  // function now set.
  t.function(1, {{2, 2}});  // the function changed since
  t.estimate();
  EXPECT_TRUE(t.chart.shown.empty());
}

}  // namespace
}  // namespace rfa_test
