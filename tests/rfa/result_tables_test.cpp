// The calculation table, the histogram's table and the table of experiments.
#include "rfa/result_tables.h"

#include <gtest/gtest.h>

#include "rfa/fit.h"
#include "rfa/state.h"
#include "rfa_base.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa_test {
namespace {

// Criterion 1; U = 2 a number factor of degree 2, V = 3 a two-state quality factor.
struct NumberAndQuality : RfaBase {
  // V alternates between its two states while U rises by one, so both can be fitted. Degree 2 for
  // U and 1 for V give three terms: U, V and the square of U.
  NumberAndQuality() : RfaBase(8) {
    number(2, "U");
    quality(3, "V", {"нет", "есть"});
    values(1, {3.1, 4.9, 8.2, 9.9, 16.1, 18.2, 25.8, 27.9});
    values(2, {1, 2, 3, 4, 5, 6, 7, 8});
    values(3, {1, 2, 1, 2, 1, 2, 1, 2});
    for (int r = 1; r <= 8; ++r) name(r, "Запись " + std::to_string(r));
    function(1, {{2, 2}, {3, 1}});
    rfa().CriterionCaption = "Критерий";
  }
  std::string display(double v) const { return stats::displayText(v, ','); }
};

TEST(FillResultTables, ListsEveryTermAndTheConstant) {
  NumberAndQuality t;
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  const auto& g = t.rfa().FANGr1;
  const auto& c = t.base().CoefficientTable;
  // The caption row, three terms and the constant.
  ASSERT_EQ(g.rows(), 5);
  EXPECT_EQ(g(0, 0),
            "Критерий ( F/Fкр=" + stats::pointText(stats::roundHalfEven(*t.rfa().AdequacyF, 3)) + " /  3.9  n= 8 )");
  EXPECT_EQ(g(0, 2), " ВЕС(F)");
  // The first number counts the rows and the bracket holds the parameter. Row 3, the square of U,
  // therefore shows parameter 2 again.
  EXPECT_EQ(g(1, 0), " 1 (2)");
  EXPECT_EQ(g(1, 1), "U");
  EXPECT_EQ(g(2, 1), "V");
  EXPECT_EQ(g(3, 0), " 3 (2)");
  EXPECT_EQ(g(3, 1), " 2ст[U]");
  // A power's row has no weight of its own; the factor's weight stands once, in its first-degree
  // row.
  EXPECT_EQ(g(3, 2), "");
  EXPECT_EQ(g(3, 3), "");
  // The coefficients are indexed by the factor's place in the function and by degree, with the
  // constant at (0, 1).
  EXPECT_EQ(g(3, 4), t.display(stats::roundHalfEven(c(1, 2), 7)));
  EXPECT_EQ(g(3, 5), "2");
  // U has two terms, so its weight comes from FactorWeight, while V's weight equals its single
  // coefficient.
  EXPECT_EQ(g(1, 2), t.display(stats::roundHalfEven(t.rfa().FactorWeight(1).asNumber(), 3)));
  EXPECT_EQ(g(2, 2), t.display(stats::roundHalfEven(c(2, 1), 3)));
  EXPECT_EQ(g(1, 8), "1");
  EXPECT_EQ(g(1, 9), "8");
  EXPECT_EQ(g(2, 8), "0");  // a quality factor's states less one
  EXPECT_EQ(g(2, 9), "1");
  EXPECT_EQ(g(4, 1), "< const >");
  // V is fitted on states 1 and 2 but shown on 0 and 1, so its coefficient moves into the
  // constant. With a constant of 0.5 and a coefficient of 2, the first state contributes 2.5 in
  // both forms. Column 4 keeps the fitted constant unshifted.
  EXPECT_EQ(g(4, 2), t.display(stats::roundHalfEven(c(0, 1) + c(2, 1), 3)));
  EXPECT_EQ(g(4, 4), t.display(stats::roundHalfEven(c(0, 1), 5)));

  const auto& h = t.session->charts.WeightGrid;
  // The histogram has no bar for the constant, so its table is one row shorter.
  ASSERT_EQ(h.rows(), 4);
  EXPECT_EQ(h(0, 0), g(0, 0));
  EXPECT_EQ(h(1, 2), "");
  // The weights stand one column further right than in the calculation table.
  EXPECT_EQ(h(1, 3), g(1, 2));
  EXPECT_EQ(h(2, 3), g(2, 2));
  EXPECT_EQ(h.cols(), 8);  // no columns of the factor ranges
  EXPECT_EQ(h(3, 1), g(3, 1));
  EXPECT_EQ(t.session->charts.ChartTotalCount, 8);
  EXPECT_EQ(t.session->charts.ChartInputTable(2, 1).textView(), "V");
  EXPECT_DOUBLE_EQ(t.session->charts.ChartInputTable(2, 3).asNumber(), stats::roundHalfEven(c(2, 1), 3));
  // The power's row stays empty for the chart, not zero, since it has no weight to draw.
  EXPECT_TRUE(t.session->charts.ChartInputTable(3, 1).isEmpty());
}

TEST(FillResultTables, TheConstantRowRepeatsTheConstantWithoutQualityFactors) {
  RfaBase t(5);
  t.values(1, {1.5, 2.25, 2.875, 4.0625, 4.53125});
  t.values(2, {1, 2, 3, 4, 5});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  const auto& g = t.rfa().FANGr1;
  const double c = t.base().CoefficientTable(0, 1);
  // Nothing shifts the constant here, so both columns show the same number and differ only in
  // their places, 3 against 5.
  EXPECT_EQ(g(2, 2), stats::displayText(stats::roundHalfEven(c, 3), ','));
  EXPECT_EQ(g(2, 4), stats::displayText(stats::roundHalfEven(c, 5), ','));
}

TEST(OP_PROG_FAN, SortsTheExperimentsByCalculatedValueKeepingTiesInTheirOrder) {
  RfaBase t(6);
  t.values(1, {5, 1, 5, 3, 1, 9});
  t.values(2, {2, 0, 2, 1, 0, 4});  // records 1 and 3, 2 and 5 get equal calculated values
  t.function(1, {{2, 1}});
  for (int r = 1; r <= 6; ++r) t.name(r, "R" + std::to_string(r));
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  // The table is filled only from this state on; the last test shows what happens at 0.
  t.rfa().ResultTableState = 2;
  rfa::OP_PROG_FAN(*t.session);
  EXPECT_EQ(t.rfa().ResultTableState, 3);
  const auto& g = t.rfa().Grid2;
  ASSERT_EQ(g.rows(), 7);
  // The data lie on 1 + 2x, so records 1 to 6 get 5, 1, 5, 3, 1 and 9. In ascending order the ties
  // 2, 5 and 1, 3 keep the lower record first.
  const int expected[] = {2, 5, 4, 1, 3, 6};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(g(k, 0), std::to_string(k));
    EXPECT_EQ(g(k, 1), std::to_string(expected[k - 1]));
    // The experiment list itself is reordered along with the rows.
    EXPECT_EQ(t.base().ExperimentList(k), expected[k - 1]);
  }
  EXPECT_EQ(g(1, 2), " 2 R2");
  EXPECT_EQ(g(0, 5), "d1");
  const auto before = g;
  rfa::OP_PROG_FAN(*t.session);
  // Sorting an already sorted list must change nothing, which an unstable order of ties could
  // break.
  EXPECT_EQ(t.rfa().Grid2, before);
}

TEST(OP_PROG_FAN, ShowsATwoStateCriterionOnItsZeroOneScale) {
  RfaBase t(6);
  t.quality(1, "Исход", {"нет", "есть"});
  t.values(1, {1, 1, 2, 1, 2, 2});
  t.values(2, {1, 2, 3, 4, 5, 6});
  t.function(1, {{2, 1}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  t.rfa().ResultTableState = 2;
  t.rfa().Grid2.resize(7, 8);
  // A forecast from an earlier estimate. After sorting, row 3 may belong to another record, so the
  // column has to be blanked.
  t.rfa().Grid2(3, 6) = "stale";
  rfa::OP_PROG_FAN(*t.session);
  const auto& g = t.rfa().Grid2;
  for (int k = 1; k <= 6; ++k) {
    const int r = std::stoi(g(k, 1));
    const double y = t.base().ValueTable(1, r).asNumber();
    const double f = t.base().CalculatedValues(r);
    EXPECT_EQ(g(k, 3), stats::displayText(y - 1, ','));
    EXPECT_EQ(g(k, 4), stats::displayText(stats::roundHalfEven(f - 1, 7), ','));
    // The residual needs no shift because the 1 cancels: an observed 2 and a calculated 1.8 show
    // as 1 and 0,8 with a difference of 0,2.
    EXPECT_EQ(g(k, 5), stats::displayText(stats::roundHalfEven(y - f, 7), ','));
    EXPECT_EQ(g(k, 6), "");  // no forecast of an earlier estimate beside another record
  }
}

TEST(OP_PROG_FAN, SizesTheTableOnlyBeforeTheFirstCalculation) {
  NumberAndQuality t;
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  rfa::OP_PROG_FAN(*t.session);
  EXPECT_EQ(t.rfa().ResultTableState, 0);
  // A caption row and one row per record, ready but still blank.
  EXPECT_EQ(t.rfa().Grid2.rows(), 9);
  EXPECT_EQ(t.rfa().Grid2(1, 1), "");
}

}  // namespace
}  // namespace rfa_test
