// The parameter statistics panel: the listed rows and the statistics written beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "payments/comparison_rows.h"
#include "payments/parameter_statistics.h"
#include "selection/selection_base.h"
#include "model/number_text.h"
#include "services/stat_state.h"
#include "stats/number_forms.h"
#include "stats/stat_tables.h"
#include "support/fake_grid.h"

namespace {

using selection_test::num;
using selection_test::txt;
using testing_support::FakeGrid;
namespace S = selection_test;

// Each test gets a base of six records. Members are built in declaration order, so s can bind to
// base.session and panel can take s; moving base below them would leave both referring to an
// object not yet built.
struct PanelTest : ::testing::Test {
  S::SelectionBase base{6};
  model::Session& s = base.session;
  FakeGrid grid{2, 2};
  payments::ParameterStatistics panel{s};
  const std::vector<double> weights = {61.5, 70, 58.25, 90, 66};

  void SetUp() override {
    stats::BuildStatisticalTables(s.statTables);
    // Record 4 has no weight, so the five weights give n 5 and one record without data.
    base.column(S::kWeight, {num(weights[0]), num(weights[1]), num(weights[2]), {}, num(weights[3]), num(weights[4])});
    // Record 5 has no group here, so Вес and Группа miss different records, and a count taken from
    // the wrong parameter's records can still show up in other cells.
    base.column(S::kGroup, {num(1), num(2), num(2), num(3), {}, num(1)});
    base.run();
  }
};

TEST_F(PanelTest, LoadListsQualityParametersWithTheirStatesAndNumberParameters) {
  panel.load(grid);
  ASSERT_EQ(grid.cols(), 10);
  // Heading, Вес, Группа with its three states, and Рост: 1 + 1 + 4 + 1 = 7 rows. Text parameters
  // get no row, which is why the numbers jump from 3 to 7.
  ASSERT_EQ(grid.rows(), 1 + 1 + 4 + 1);
  EXPECT_EQ(grid.textMatrix(1, 0), " 1. (чис) Вес");
  EXPECT_EQ(grid.textMatrix(2, 0), " 3. (кач) Группа");
  EXPECT_EQ(grid.textMatrix(3, 0), "           >Первая");
  EXPECT_EQ(grid.textMatrix(5, 0), "           >Третья");
  EXPECT_EQ(grid.textMatrix(6, 0), " 7. (чис) Рост");
  EXPECT_EQ(s.stats.ComparisonTable.upper1(), 13);
}

TEST_F(PanelTest, RunWritesEachParametersStatisticsBesideItsOwnRow) {
  panel.run(grid, 17600);  // LOAD first, as it was not run
  ASSERT_EQ(grid.cols(), 14);
  const std::vector<std::string> heads = {"M", "D", "с.к.о.", "m", "t", "+-", "д.и.", "Me", "д.и.ГОСТ", "д.и.наука"};
  EXPECT_EQ((std::vector<std::string>{grid.textMatrix(0, 1), grid.textMatrix(0, 2), grid.textMatrix(0, 3)}),
            (std::vector<std::string>{"тип", "n", "н/д"}));
  // The ten statistics begin at column 4, so heads is read at c - 4. Column 10 is twice as wide
  // because it holds both ends of an interval.
  for (int c = 4; c <= 13; ++c) {
    EXPECT_EQ(grid.textMatrix(0, c), heads[static_cast<std::size_t>(c - 4)]);
    EXPECT_EQ(grid.colWidth(c), c == 10 ? 2000 : 1000);
    EXPECT_EQ(grid.fixedAlignment(c), services::GridAlign::CenterTop);
  }
  // Вес computed here from its five values.
  const double n = static_cast<double>(weights.size());
  // 345.75 / 5 = 69.15.
  const double mean = std::accumulate(weights.begin(), weights.end(), 0.0) / n;
  double ss = 0;
  for (double w : weights) ss += (w - mean) * (w - mean);
  // The sum of squares 622.7 is divided by n - 1 = 4, giving 155.675; the deviation is about
  // 12.477 and the standard error about 5.580.
  const double var = ss / (n - 1), sd = std::sqrt(var), se = sd / std::sqrt(n);
  std::vector<double> sorted = weights;
  std::sort(sorted.begin(), sorted.end());
  const auto four = [&](double v) { return stats::roundedText(v, 4, ','); };
  EXPECT_EQ(grid.textMatrix(1, 0), " 1. (чис) Вес");
  EXPECT_EQ(grid.textMatrix(1, 1), "число");
  EXPECT_EQ(grid.textMatrix(1, 2), "5");
  EXPECT_EQ(grid.textMatrix(1, 3), "1");
  EXPECT_EQ(grid.textMatrix(1, 4), four(mean));
  EXPECT_EQ(grid.textMatrix(1, 5), four(var));
  EXPECT_EQ(grid.textMatrix(1, 6), four(sd));
  EXPECT_EQ(grid.textMatrix(1, 7), four(se));
  // Sorted, the weights are 58.25, 61.5, 66, 70, 90; with an odd count the median is the middle
  // one, 66.
  EXPECT_EQ(grid.textMatrix(1, 11), four(sorted[2]));
  const double t = 2.776;  // Student's t, 4 degrees of freedom, p 0.05
  // A cell that can't be read as a number counts as 0, which fails the comparison instead of
  // stopping the test.
  EXPECT_NEAR(model::parseNumber(grid.textMatrix(1, 8), ',').value_or(0), t, 0.001);
  // The half-width is taken from the cell, so the interval below is built from the figure the
  // panel shows and not from a second rounding of t * se.
  const double half = model::parseNumber(grid.textMatrix(1, 9), ',').value_or(0);
  EXPECT_NEAR(half, t * se, 0.01);
  // The ends are about 53.66 and 84.64. They are written with pointText, unlike the other cells,
  // which use a decimal comma.
  EXPECT_EQ(grid.textMatrix(1, 10), stats::pointText(stats::roundHalfEven(mean - half, 3)) + "..." +
                                        stats::pointText(stats::roundHalfEven(mean + half, 3)));
  // Группа: its counts; its state rows stay empty.
  EXPECT_EQ(grid.textMatrix(2, 1), "качество");
  EXPECT_EQ(grid.textMatrix(2, 2), "5");
  EXPECT_EQ(grid.textMatrix(2, 3), "1");
  EXPECT_EQ(grid.textMatrix(2, 4), "");
  for (int r = 3; r <= 5; ++r)
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(grid.textMatrix(r, c), "") << r << "," << c;
  // Рост has no value at all.
  EXPECT_EQ(grid.textMatrix(6, 2), "0");
  EXPECT_EQ(grid.textMatrix(6, 3), "6");
  EXPECT_EQ(grid.textMatrix(6, 4), "");
  // A second run over a narrower selection drops the earlier results.
  base.condition(selection::LowBoundColumn, S::kWeight) = num(80);
  base.run();
  panel.run(grid, 17600);
  EXPECT_EQ(grid.textMatrix(1, 2), "1");
  EXPECT_EQ(grid.textMatrix(1, 5), "");
}

TEST_F(PanelTest, RowClicksOfThePanel) {
  panel.run(grid, 17600);
  EXPECT_EQ(payments::clickRow(s, grid, 3, false), payments::RowClick::Nothing) << "a state row";
  EXPECT_EQ(payments::clickRow(s, grid, 1, false), payments::RowClick::Nothing) << "statistics are no two selections";
  // Checked before the next click, so that the one message expected below can only come from row
  // 2.
  EXPECT_TRUE(base.dialogs.shown.empty());
  EXPECT_EQ(payments::clickRow(s, grid, 2, false), payments::RowClick::NotNumber);
  EXPECT_EQ(base.dialogs.texts(), std::vector<std::string>{"Это не числовой параметр"});
}

}  // namespace
