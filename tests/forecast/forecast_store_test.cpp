/*
 * Tests stored forecast functions from evaluation to upkeep: values and verdicts for the displayed
 * record, filling and selecting in the list, deletion, appending from a fit, and renumbering when
 * parameters change. The evaluation and list tests write functions straight into the store through
 * the fixture, while the append tests run a real fit first and compare the store with its tables.
 * Row 0 of the list is the header, so list row k stands for function k of the store.
 */
#include <gtest/gtest.h>

#include "forecast/forecast_list.h"
#include "forecast/forecast_store.h"
#include "forecast/state.h"
#include "forecast_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "rfa/fit.h"
#include "rfa/state.h"
#include "services/card_state.h"
#include "services/structure_editing.h"
#include "services/structure_save.h"
#include "support/temp_dir.h"

namespace forecast_test {
namespace {

using forecast::ShowForecastModel;

TEST(ForecastEvaluation, NumberFunctionsAndTheirEdges) {
  rfa_test::RfaBase t(3, 4);
  model::Session& s = *t.session;
  // F = 1.5 + 2x + 0.5x^2 (x = p2) + (3z; empty at degree 2, so its cubic term is skipped).
  StoredFunction f;
  f.constant = 1.5;
  f.degree = 3;
  f.factors = {{2, {2.0, 0.5, std::nullopt}, "X", 0, 1}, {3, {3.0, std::nullopt, 7.0}, "Z", 0, 1}};
  storeFunction(s, 1, f);
  storeFunction(s, 2, numberFunction("const", 4.25));  // m = 0
  display(s, 2, 2.0);
  display(s, 3, 1.0);
  auto out = ShowForecastModel(s, 1);
  ASSERT_TRUE(out.F);
  // With x = 2 and z = 1 the sum is 1.5 + 4 + 2 + 3 = 10.5. Reading on past the empty degree 2 of
  // z would add 7 and give 17.5.
  EXPECT_DOUBLE_EQ(*out.F, 1.5 + 4 + 2 + 3);
  EXPECT_EQ(out.forecastText, "10,5");
  EXPECT_EQ(out.kind, std::string("число"));
  EXPECT_FALSE(out.qualityText);

  display(s, 2, 0.0);  // x = 0 adds nothing
  EXPECT_DOUBLE_EQ(*ShowForecastModel(s, 1).F, 1.5 + 3);
  EXPECT_EQ(ShowForecastModel(s, 2).forecastText, "4,25");  // halves to even at 2 places

  // One missing factor value leaves the whole function without a result; the term is not just
  // dropped from the sum.
  display(s, 3, std::nullopt);  // a missing value
  out = ShowForecastModel(s, 1);
  EXPECT_FALSE(out.F);
  EXPECT_EQ(out.forecastText, "н/д");
  EXPECT_FALSE(out.kind);
}

TEST(ForecastEvaluation, QualityVerdictsAgainstTheBounds) {
  rfa_test::RfaBase t(2, 3);
  model::Session& s = *t.session;
  s.formats.decimalSeparator = '.';
  // F = x - 1 for a two-state criterion (the flag is subtracted): x = 1.9 gives 0.9.
  StoredFunction f = qualityFunction(0.75, 0.25, "болен", "здоров", {{2, {1.0}, "X", 0, 2}});
  storeFunction(s, 1, f);
  // Both bounds are exclusive: x = 1.75 gives exactly 0.75 and x = 1.25 exactly 0.25, and neither
  // gets a state. The values are chosen so that the two are exact in binary.
  const struct {
    double x;
    const char* verdict;
    const char* value;
  } cases[] = {{1.9, "болен", "0.9"},    {1.1, "здоров", "0.1"},   {1.5, "не опр", "0.5"},
               {1.75, "не опр", "0.75"}, {1.25, "не опр", "0.25"}, {1.8, "болен", "0.8"}};
  for (const auto& c : cases) {
    display(s, 2, c.x);
    const auto out = ShowForecastModel(s, 1);
    EXPECT_EQ(out.forecastText, c.verdict) << c.x;
    EXPECT_EQ(out.qualityText, std::string(c.value)) << c.x;
    EXPECT_EQ(out.kind, std::string("качество"));
  }
  // Without names a value beyond a bound shows an empty cell.
  storeFunction(s, 1, qualityFunction(0.75, 0.25, "", "", {{2, {1.0}, "X", 0, 2}}));
  display(s, 2, 1.9);
  EXPECT_EQ(ShowForecastModel(s, 1).forecastText, "");
  // A bound kept as typed text reads with a point or a comma; one that is no number is 0.
  s.base.ForecastStore(0, 9, 1) = Cell::text("0,95");
  // Read as 0.95, the upper bound now lies above F = 0.9, and 0.9 is still above the lower 0.25,
  // so the verdict is undetermined.
  EXPECT_EQ(ShowForecastModel(s, 1).forecastText, "не опр");
  s.base.ForecastStore(0, 9, 1) = Cell::text("abc");
  // With the upper bound at 0, F = 0.9 is beyond it again, and the state there has no name, hence
  // the empty text.
  EXPECT_EQ(ShowForecastModel(s, 1).forecastText, "");
}

TEST(ForecastEvaluation, DynamicFactorReadsTheSelectedSlotAndGoneParametersHaveNoValue) {
  rfa_test::RfaBase t(2, 3);
  model::Session& s = *t.session;
  // For a dynamic parameter the value comes from the slot in cardState.DynamicSlot: slot 3 holds
  // 7, and slot 1 was never filled, so it has no value even though slot 0 holds 5.
  s.base.ParamTypes(2) = model::ParamType::DynamicNumber;
  storeFunction(s, 1, numberFunction("Y", 0, {{2, {1.0}, "X", 0, 2}}));
  display(s, 2, 5.0, 0);
  display(s, 2, 7.0, 3);
  s.cardState.DynamicSlot = 3;
  EXPECT_EQ(ShowForecastModel(s, 1).F, 7.0);
  s.cardState.DynamicSlot = 1;
  EXPECT_EQ(ShowForecastModel(s, 1).forecastText, "н/д");
  for (const double p : {0.0, 9.0}) {  // deleted, or beyond the base's parameters
    s.base.ForecastStore(1, 0, 1) = Cell::number(p);
    EXPECT_EQ(ShowForecastModel(s, 1).forecastText, "н/д") << p;
  }
}

TEST(ForecastList, FillsEveryFunctionAndShowsTheRecord) {
  rfa_test::RfaBase t(2, 3);
  model::Session& s = *t.session;
  s.work.CurrentRecord = 2;
  RecordingList list;
  forecast::FillForecastModelList(s, list);  // K = 0
  EXPECT_EQ(list.LID, "2");
  EXPECT_TRUE(list.cells.empty());
  // With no functions the current one is 0; after a fill it is the last function filled, as the 2
  // below shows.
  EXPECT_EQ(s.forecast.CurrentForecast, 0);

  storeFunction(s, 1, numberFunction("A", 1, {{2, {1.0}, "X", 0, 2}}));
  storeFunction(s, 2, numberFunction("B", 2));
  forecast::GRIID(s, list);
  // Two functions and the header row.
  EXPECT_EQ(list.rows(), 3);
  EXPECT_EQ(list.cell(1, 0), "A");
  EXPECT_EQ(list.cell(2, 0), "B");
  display(s, 2, std::nullopt);
  forecast::FillForecastModelList(s, list);
  EXPECT_EQ(list.cell(1, 1), "н/д");
  EXPECT_EQ(list.cell(2, 1), "2");
  EXPECT_EQ(s.forecast.CurrentForecast, 2);
}

TEST(ForecastList, SelectionLaysOutTheCardAndShowsTheRoundedForecast) {
  rfa_test::RfaBase t(2, 6);
  model::Session& s = *t.session;
  s.formats.decimalSeparator = '.';
  StoredFunction f =
      qualityFunction(0.75, 0.25, "болен", "здоров",
                      {{3, {1.0}, "a", 0, 1}, {4, {0.0}, "b", 0, 1}, {5, {0.0}, "c", 0, 1}, {6, {0.0}, "d", 0, 1}});
  // With every parameter at 1, F = 0.004 + 1 - 1 = 0.004, since the other coefficients are 0 and
  // the quality flag is subtracted. That is under the lower bound, and it rounds to 0 at two
  // places.
  f.constant = 0.004;
  storeFunction(s, 1, f);
  for (int p = 3; p <= 6; ++p) display(s, p, 1.0);
  RecordingList list;
  forecast::GRIID(s, list);
  forecast::FillForecastModelList(s, list);
  EXPECT_EQ(list.cell(1, 1), "здоров");

  list.row = 1;
  list.card = true;
  forecast::selectFunction(s, list);
  EXPECT_EQ(list.cardLayouts, 1);
  EXPECT_EQ(s.serviceState.PagePositionCount, 6);
  // The criterion's parameter 1 comes first, then a 0, then the four factors in stored order,
  // which makes the 6 positions.
  const std::vector<double> positions{1, 0, 3, 4, 5, 6};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(s.base.PagePositionColumns(i).asNumber(), positions[i - 1]) << i;
  EXPECT_EQ(list.cell(1, 1), "0");  // 0.004 at 2 places, in place of the verdict
  EXPECT_EQ(list.cell(1, 2), "0.004");
  forecast::FillForecastModelList(s, list);
  EXPECT_EQ(list.cell(1, 1), "здоров");

  // Parameter 5 has the coefficient 0, yet its missing value still makes the record incomplete: a
  // zero term does not excuse an absent value.
  display(s, 5, std::nullopt);
  forecast::selectFunction(s, list);
  EXPECT_EQ(list.cell(1, 1), "некомплект");

  // With the card hidden only the chosen function changes.
  list.card = false;
  // Reset so that the 1 checked below can only come from this selection.
  s.forecast.CurrentForecast = 0;
  list.cells.clear();
  forecast::selectFunction(s, list);
  EXPECT_EQ(s.forecast.CurrentForecast, 1);
  EXPECT_EQ(list.cardLayouts, 2);
  EXPECT_TRUE(list.cells.empty());
  // The editor is shown on each of the three selections, card visible or not, while the card is
  // laid out only on the first two.
  EXPECT_EQ(list.editorShows, 3);
}

TEST(ForecastList, DeletionOfTheMiddleFunctionAndAtTheHeaderRow) {
  rfa_test::RfaBase t(2, 3);
  model::Session& s = *t.session;
  for (int k = 1; k <= 3; ++k) storeFunction(s, k, numberFunction("F" + std::to_string(k), 1.0 * k));
  RecordingList list;
  forecast::GRIID(s, list);
  forecast::FillForecastModelList(s, list);
  // The header row names no function, so the click gives a message and leaves all three in place.
  list.row = 0;
  forecast::K8_Click(s, list);
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"НЕТ или НЕ ЗАДАНА ФУНКЦИЯ ПРОГНОЗА"});
  EXPECT_EQ(forecast::ForecastCount(s), 3);
  list.row = 2;
  forecast::K8_Click(s, list);
  EXPECT_EQ(forecast::ForecastCount(s), 2);
  EXPECT_EQ(s.base.ForecastStore.upper3(), 2);
  EXPECT_EQ(list.rows(), 3);
  EXPECT_EQ(list.cell(1, 0), "F1");
  EXPECT_EQ(list.cell(2, 0), "F3");
  // The moved row keeps no old forecast; its value column stays blank until the list is filled
  // again.
  EXPECT_EQ(list.cell(2, 1), "");
  // The constant 3 shows that the whole function moved down into slot 2, not only its name in the
  // list.
  EXPECT_EQ(s.base.ForecastStore(0, 1, 2).asNumber(), 3);
}

// A fit of criterion 1 over three factors of degrees 3, 1 and 2.
class ForecastAppend : public ::testing::Test {
 protected:
  ForecastAppend() : t(12) {
    rfa_test::setThreeFactorFixture(t);
    t.session->base.MenuRowCount = 5;
  }
  model::Session& s() { return *t.session; }
  // ASSERT macros return from the function they stand in, so this helper has to be void.
  void fit() { ASSERT_EQ(rfa::FitWeightFunction(s()).outcome, rfa::FitOutcome::Ok); }
  rfa_test::RfaBase t;
  RecordingList list;
};

TEST_F(ForecastAppend, CopiesTheFitCellForCell) {
  fit();
  const model::Base& b = s().base;
  // Taken by value, so that the comparison at the end sees any change the append makes to the
  // table.
  const auto rfaBefore = b.CoefficientTable;
  forecast::DOP_PROGN_Click(s(), list);
  ASSERT_EQ(forecast::ForecastCount(s()), 1);
  const auto& store = b.ForecastStore;
  EXPECT_EQ(store.upper3(), 1);  // slots 0 and 1
  EXPECT_EQ(store.upper1(), b.ParamCapacity);
  EXPECT_EQ(b.ForecastRows, 10);
  EXPECT_EQ(list.rows(), 2);
  EXPECT_EQ(list.cell(1, 0), "P1");
  // Appending also selects the new function, in the list and in the session.
  EXPECT_EQ(list.row, 1);
  EXPECT_EQ(s().forecast.CurrentForecast, 1);
  EXPECT_EQ(store(0, 0, 1).asNumber(), 3);
  EXPECT_EQ(store(0, 1, 1).asNumber(), b.CoefficientTable(0, 1));
  EXPECT_EQ(store(0, 2, 1).asNumber(), 1);
  EXPECT_EQ(model::cellText(store(0, 3, 1)), "P1");
  EXPECT_EQ(store(0, 4, 1).asNumber(), 3);
  EXPECT_EQ(model::cellText(store(0, 5, 1)), forecast::adequacyText(s().rfa.AdequacyF, s().rfa.AdequacyFCritical));
  EXPECT_EQ(store(0, 8, 1).asNumber(), 0);
  for (int g = 1; g <= 3; ++g) {
    // Degree 0 is included because that cell holds the factor's parameter number in both tables.
    // The name, Pmin and Pmax then follow at rows 4 to 6, just after the highest degree, 3.
    for (int d = 0; d <= 3; ++d) EXPECT_EQ(store(g, d, 1).asNumber(), b.CoefficientTable(g, d)) << g << d;
    EXPECT_EQ(model::cellText(store(g, 4, 1)), "P" + std::to_string(g + 1));
    EXPECT_EQ(store(g, 5, 1).asNumber(), b.FactorPmin(g).asNumber());
    EXPECT_EQ(store(g, 6, 1).asNumber(), b.FactorPmax(g).asNumber());
  }
  EXPECT_EQ(store(2, 2, 1).asNumber(), 0);  // degree 1 below D
  EXPECT_EQ(store(2, 3, 1).asNumber(), 0);
  EXPECT_EQ(b.CoefficientTable, rfaBefore);  // the selection leaves the fit alone
  EXPECT_TRUE(services::structureChanged(s()));

  // Growing the rows keeps every row of the functions stored before.
  s().base.MenuRowCount = 9;
  // The expected row count is MenuRowCount plus 3: 9 gives 12 here and 12 gives 15 below.
  forecast::DOP_PROGN_Click(s(), list);
  EXPECT_EQ(b.ForecastRows, 12);
  EXPECT_EQ(store(1, 3, 1).asNumber(), b.CoefficientTable(1, 3));
  // Both functions come from the same fit, so row 10, the last one before the growth, must hold
  // the same text in each.
  EXPECT_EQ(model::cellText(store(0, 10, 1)), model::cellText(store(0, 10, 2)));
  s().base.MenuRowCount = 12;
  forecast::DOP_PROGN_Click(s(), list);
  EXPECT_EQ(b.ForecastRows, 15);
  EXPECT_EQ(store(3, 6, 1).asNumber(), b.FactorPmax(3).asNumber());
  EXPECT_EQ(list.rows(), 4);
}

TEST_F(ForecastAppend, WithoutACompleteFitNothingIsAppended) {
  forecast::DOP_PROGN_Click(s(), list);
  fit();
  // The flag alone decides: the fitted tables are still there, but clearing it refuses the append
  // just as when nothing was fitted.
  s().rfa.FitComplete = false;  // a refused fit after it
  forecast::DOP_PROGN_Click(s(), list);
  EXPECT_EQ(t.dialogs.texts(),
            (std::vector<std::string>{"не расчитана весовая функция", "не расчитана весовая функция"}));
  EXPECT_EQ(forecast::ForecastCount(s()), 0);
  EXPECT_EQ(list.rows(), 1);
}

TEST(ForecastAppendRows, LargeDegreesRaiseTheRows) {
  model::Base b;
  b.MenuRowCount = 3;
  forecast::raiseForecastRows(b, 9);
  // Degree 9 plus the three rows for name, Pmin and Pmax.
  EXPECT_EQ(b.ForecastRows, 12);
  forecast::raiseForecastRows(b, 2);
  EXPECT_EQ(b.ForecastRows, 12);  // never lowered
}

TEST(ForecastAdequacy, PointFormRoundedToThreePlaces) {
  // The number texts use a point, lead with a space and drop the zero before the point, whatever
  // the session's separator. If either number is missing the whole text is empty.
  EXPECT_EQ(forecast::adequacyText(2.3456, 0.5), " 2.346 /  .5");
  EXPECT_EQ(forecast::adequacyText(2.3456, std::nullopt), "");
  EXPECT_EQ(forecast::adequacyText(std::nullopt, 0.5), "");
}

TEST(ForecastStoreParameters, AnInsertedParameterMovesTheStoredIndicesAndKeepsTheNames) {
  rfa_test::RfaBase t(2, 4);
  model::Session& s = *t.session;
  // Criterion 4 and factor 4 lie behind the insertion point 3 and must become 5, while factor 2
  // lies before it and must stay.
  storeFunction(s, 1, numberFunction("Y", 0, {{2, {1.0}, "X", 0, 1}, {4, {1.0}, "W", 0, 1}}, 4));
  ASSERT_TRUE(services::InsertEmptyParameter(s, 3, model::ParamType::Number));
  EXPECT_EQ(s.base.ForecastStore(0, 2, 1).asNumber(), 5);
  EXPECT_EQ(s.base.ForecastStore(1, 0, 1).asNumber(), 2);
  EXPECT_EQ(s.base.ForecastStore(2, 0, 1).asNumber(), 5);
  // At degree 1 the name is in row 2, next to the renumbered index, and must not change with it.
  EXPECT_EQ(model::cellText(s.base.ForecastStore(2, 2, 1)), "W");
  // A deleted parameter becomes 0, and the forecast has no value for it.
  services::RenumberParameterSettings(s, [](int e) { return e == 5 ? 0 : e; });
  EXPECT_EQ(s.base.ForecastStore(2, 0, 1).asNumber(), 0);
  // Parameter 2 gets a value so that only the deleted factor can be the reason for the missing
  // forecast.
  display(s, 2, 1.0);
  EXPECT_EQ(ShowForecastModel(s, 1).forecastText, "н/д");
}

}  // namespace
}  // namespace forecast_test
