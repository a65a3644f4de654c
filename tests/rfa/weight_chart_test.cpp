// The slots of the factor-weight chart, and which parameters may be factors.
#include "rfa/weight_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rfa/calculation.h"
#include "rfa/factor_types.h"
#include "rfa/fit.h"
#include "rfa_base.h"

namespace rfa_test {
namespace {

// Puts weights straight into the state, without a fit. Weights count from 1 there and from 0 in
// the vector; an empty entry leaves its cell as redim made it.
void setWeights(RfaBase& t, const std::vector<std::optional<double>>& weights) {
  auto& st = t.rfa();
  st.FactorCount = static_cast<int>(weights.size());
  const int m = st.FactorCount;
  // Sized by the number of parameters, not of factors, so the list passed in must not be longer
  // than that.
  st.FactorWeight.redim(t.base().ParamCount);
  st.FactorWeightMax = 0;
  for (int g = 1; g <= m; ++g)
    if (const auto w = weights[static_cast<std::size_t>(g - 1)]) {
      st.FactorWeight(g) = model::Cell::number(*w);
      // The largest absolute value, so a negative weight can set the scale too.
      st.FactorWeightMax = std::max(st.FactorWeightMax, std::fabs(*w));
    }
}

// In the cases with factors, shift + m * step comes to 113: 50 + 2 * 31.5, or 28.25 + 4 * 21.1875.
// No factors give zeros instead of a division by zero.
TEST(WeightChart, SetsTheGeometryByTheNumberOfFactors) {
  const struct {
    int m;
    double shift, step;
  } cases[] = {{1, 50, 63}, {2, 50, 31.5}, {4, 28.25, 21.1875}, {0, 0, 0}};
  for (const auto& c : cases) {
    const rfa::WeightChartGeometry g = rfa::weightChartGeometry(c.m);
    EXPECT_DOUBLE_EQ(g.shift, c.shift) << c.m;
    EXPECT_DOUBLE_EQ(g.step, c.step) << c.m;
  }
}

TEST(WeightChart, PlacesTheBarsByTheShiftAndTheStep) {
  RfaBase t(2);
  setWeights(t, {4, -2});
  auto layout = rfa::weightChartLayout(*t.session);
  ASSERT_EQ(layout.bars.size(), 2u);
  // Centres lie one step apart (40.75 + 31.5 = 72.25) and a bar fills 0.9 of its step, hence the
  // half width 0.45 * 31.5 = 14.175. The largest weight takes 50 units and -2 takes 2 / 4 of that.
  // Since y grows downwards, a positive weight has a negative height, while the percent keeps the
  // weight's sign.
  EXPECT_DOUBLE_EQ(layout.bars[0]->centre, 40.75);
  EXPECT_DOUBLE_EQ(layout.bars[0]->halfWidth, 14.175);
  EXPECT_DOUBLE_EQ(layout.bars[0]->height, -50);  // up to y = 0
  EXPECT_DOUBLE_EQ(layout.bars[1]->centre, 72.25);
  EXPECT_DOUBLE_EQ(layout.bars[1]->height, 25);  // down to y = 75
  EXPECT_DOUBLE_EQ(layout.bars[0]->percent, 100);
  EXPECT_DOUBLE_EQ(layout.bars[1]->percent, -50);
  EXPECT_EQ(layout.baseFrom, 19);
  EXPECT_EQ(layout.baseTo, 94);

  setWeights(t, {0.7});
  layout = rfa::weightChartLayout(*t.session);
  EXPECT_DOUBLE_EQ(layout.bars[0]->centre - layout.bars[0]->halfWidth, 28.15);
  EXPECT_DOUBLE_EQ(layout.bars[0]->centre + layout.bars[0]->halfWidth, 84.85);
  EXPECT_EQ(layout.baseFrom, 12);
  EXPECT_EQ(layout.baseTo, 101);

  // With a largest weight of 0 there is nothing to scale by; the heights must come out as 0.
  setWeights(t, {0, 0});
  for (const auto& bar : rfa::weightChartLayout(*t.session).bars) EXPECT_EQ(bar->height, 0);
}

// Runs the whole calculation instead of setting weights by hand, so the empty slot is what the fit
// itself leaves. The slot must stay in the list: dropping it would shift the bars of later
// factors.
TEST(WeightChart, ADateFactorLeavesItsSlotEmptyAndTheFitItsSheet) {
  RfaBase t(8);
  t.date(3, "Дата");
  t.values(1, {3, 5, 4, 8, 6, 9, 7, 10});
  t.values(2, {1, 2, 3, 4, 5, 6, 7, 9});
  t.values(3, {45000, 45003, 45001, 45007, 45004, 45010, 45008, 45012});
  t.function(1, {{2, 1}, {3, 1}});
  class View : public rfa::CalculationView {
   public:
    void drawWeightChart() override { ++charts; }
    int charts = 0;
  } view;
  class Select : public rfa::SelectionRunner {
   public:
    void VIBO_Click() override {}
  } selection;
  rfa::Command3D1_Click(*t.session, selection, view);
  EXPECT_TRUE(t.dialogs.shown.empty());
  EXPECT_EQ(view.charts, 1);
  const auto layout = rfa::weightChartLayout(*t.session);
  ASSERT_EQ(layout.bars.size(), 2u);
  EXPECT_TRUE(layout.bars[0]);
  EXPECT_FALSE(layout.bars[1]);
  EXPECT_DOUBLE_EQ(layout.bars[0]->percent, 100);
}

// An empty result means the parameter may be a factor; otherwise it holds the message for the
// user. One state is accepted as well as two. Text has wording of its own, while pictures, times
// and dynamic numbers share the non-numeric one.
TEST(FactorTypes, TakeNumbersDatesAndQualitiesOfAtMostTwoStates) {
  RfaBase t(1, 9);
  t.quality(2, "Пол", {"м", "ж"});
  t.quality(3, "Один", {"да"});
  t.quality(4, "Группа", {"a", "b", "c", "d", "e"});
  t.date(5, "Дата");
  t.base().ParamTypes(6) = model::ParamType::Text;
  t.base().ParamTypes(7) = model::ParamType::Picture;
  t.base().ParamTypes(8) = model::ParamType::Time;
  t.base().ParamTypes(9) = model::ParamType::DynamicNumber;
  for (const int p : {1, 2, 3, 5}) EXPECT_FALSE(rfa::factorRefusal(t.base(), p)) << p;
  EXPECT_EQ(rfa::factorRefusal(t.base(), 4),
            " В качественном параметре: < Группа >\nболее двух качественных состояний - < 5 >\n\n"
            "ДЛЯ ВКЛЮЧЕНИЯ В РАСЧЕТ\nИЗМЕНИТЕ ТИП НА ЧИСЛОВОЙ");
  EXPECT_EQ(rfa::factorRefusal(t.base(), 6), "Параметр текстовой и не может быть включен в расчетную схему");
  for (const int p : {7, 8, 9})
    EXPECT_EQ(rfa::factorRefusal(t.base(), p), "Параметр нечисловой и не может быть включен в расчетную схему") << p;
}

}  // namespace
}  // namespace rfa_test
