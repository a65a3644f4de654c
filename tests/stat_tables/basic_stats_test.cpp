// The basic statistics table: the cells of a number parameter, the interval bounds in the
// point form, the rows of too few values, of a large selection and of the other types, the
// level buttons at their ends, and the quick re-evaluation of t.

#include <gtest/gtest.h>

#include "services/stat_state.h"
#include "stat_tables/basic_stats.h"
#include "stat_tables/frame.h"
#include "stats/number_forms.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"

namespace {

using namespace stat_tables;
using model::ParamType::Date;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

constexpr int kBasicWidth = 17600;  // U = 1000

std::vector<std::string> basicRowOf(const FakeGrid& g, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < g.cols(); ++c) cells.push_back(g.textMatrix(row, c));
  return cells;
}

struct BasicTable : TablesSession {
  FakeGrid grid{1, 1};
  void calculate() {
    correctLoadedOptions(*s);
    calculateBasicStatistics(*s, grid, kBasicWidth);
  }
};

TEST(BasicStatistics, OneToFiveGivesTheDocumentedRowAtTheDefaultLevel) {
  BasicTable t;
  t.base(5, {Number});
  t.numbers(1, {1, 2, 3, 4, 5});
  t.calculate();
  ASSERT_EQ(t.grid.rows(), 2);
  ASSERT_EQ(t.grid.cols(), kBasicGridColumns);
  EXPECT_EQ(basicRowOf(t.grid, 0),
            (std::vector<std::string>{"Параметр", "тип", "н/д", "n", "M", "D", "с.к.о.", "m", "t", "m * t",
                                      "д.и. = (2*m*t)", "границы д.и.", "Me", "гр-цы д.и. ГОСТ", "гр-цы д.и. наука"}));
  EXPECT_EQ(basicRowOf(t.grid, 1),
            (std::vector<std::string>{" 1. P1", "число", "0", "5", "3", "2,5", "1,581", "0,707", "2,776", "1,963",
                                      "3,926", " 1.037... 4.963", "3", "", ""}));
  EXPECT_EQ(t.grid.colWidth(4), 1000);
  EXPECT_EQ(t.grid.colWidth(5), 1000);
  EXPECT_EQ(t.grid.colWidth(0), 4000);
  EXPECT_EQ(t.grid.colWidth(10), 1500);
  EXPECT_EQ(t.grid.colAlignment(2), services::GridAlign::CenterCenter);
  EXPECT_EQ(t.grid.colAlignment(14), services::GridAlign::General);
}

TEST(BasicStatistics, ANegativeBoundHasAMinusAndNoZeroAndTooFewValuesLeaveTheCellsEmpty) {
  BasicTable t;
  t.base(5, {Number, Number, Text, Text});
  t.numbers(1, {-1, 0, 1, 2, 3});
  t.numbers(2, {7});  // one value
  t.texts(3, {"12 шт"});
  t.texts(4, {"12 шт", "3.5 кг", "нет"});
  t.calculate();
  EXPECT_EQ(t.grid.textMatrix(1, 11), "-.963... 2.963");
  const std::vector<std::string> one = basicRowOf(t.grid, 2);
  EXPECT_EQ(one[2], "4");
  EXPECT_EQ(one[3], "1");
  for (int c = 4; c <= 14; ++c) EXPECT_EQ(one[static_cast<std::size_t>(c)], "") << c;
  EXPECT_EQ(t.grid.textMatrix(3, 4), "");      // a text parameter with one value
  EXPECT_EQ(t.grid.textMatrix(4, 4), "15,5");  // 12 + 3.5 + 0 (the texts' numbers have a point)
  for (int c = 5; c <= 14; ++c) EXPECT_EQ(t.grid.textMatrix(4, c), "");
}

TEST(BasicStatistics, FromTenThousandValuesTheIntervalsAndTheMedianGiveWayToTheSampleSize) {
  for (const int n : {9999, 10000}) {
    BasicTable t;
    t.base(n, {Number});
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i % 100;
    t.numbers(1, v);
    t.calculate();
    EXPECT_EQ(t.grid.textMatrix(1, 3), std::to_string(n));
    if (n < 10000) {
      EXPECT_NE(t.grid.textMatrix(1, 11).find("..."), std::string::npos);
      EXPECT_EQ(t.grid.textMatrix(1, 12), "49");
      EXPECT_FALSE(t.grid.textMatrix(1, 13).empty());
      EXPECT_FALSE(t.grid.textMatrix(1, 14).empty());
    } else {
      EXPECT_EQ(t.grid.textMatrix(1, 11), " n > 10 000");
      for (int c = 12; c <= 14; ++c) EXPECT_EQ(t.grid.textMatrix(1, c), "") << c;
    }
  }
}

// The quick way (no median for a large sample, which the table does not show; the texts'
// numbers of all text parameters in one pass) gives every cell and every text sum as each
// parameter described on its own does: values offset far beside their spread, a sample
// below the limit, texts with and without leading numbers, numbers in a text parameter, a
// text parameter with one value, a part of the records selected.
TEST(BasicStatistics, TheQuickWayGivesTheCellsOfEachParameterOnItsOwn) {
  constexpr int kRecords = 10300;
  BasicTable t;
  t.base(kRecords, {Number, Number, Text, Quality, Date, Text, Text});
  model::Base& b = t.s->base;
  for (int r = 1; r <= kRecords; ++r) {
    if (r % 37 != 0) b.ValueTable(1, r) = model::Cell::number(45000 + (r * 7919 % 1000) / 3.0);
    if (r % 200 == 0) b.ValueTable(2, r) = model::Cell::number(r % 7 - 2.5);
    if (r % 3 != 0)
      b.ValueTable(3, r) = model::Cell::text(r % 3 == 1 ? std::to_string(r % 50) + ".25 шт" : "нет данных");
    b.ValueTable(4, r) = model::Cell::number(1 + r % 3);
    b.ValueTable(5, r) = model::Cell::number(40000 + r % 900);
    if (r % 5 == 0) b.ValueTable(7, r) = r % 2 == 0 ? model::Cell::number(3) : model::Cell::text(" -0.1e1 и т.д.");
  }
  b.ValueTable(6, 7) = model::Cell::text("15 ед.");
  for (const int every : {1, 2}) {
    int n = 0;
    for (int r = 1; r <= kRecords; r += every) b.SelectionList(++n) = r;
    b.SelectionList(0) = n;
    correctLoadedOptions(*t.s);
    FakeGrid own(1, 1);
    calculateBasicStatistics(*t.s, own, kBasicWidth, BasicWay::EachParameter);
    const std::vector<model::Cell> ownSums = b.ParamSumBuffer.items();
    calculateBasicStatistics(*t.s, t.grid, kBasicWidth);
    EXPECT_EQ(b.ParamSumBuffer.items(), ownSums) << "every " << every;
    ASSERT_EQ(t.grid.rows(), own.rows());
    ASSERT_EQ(t.grid.cols(), own.cols());
    for (int r = 1; r < own.rows(); ++r)
      EXPECT_EQ(basicRowOf(t.grid, r), basicRowOf(own, r)) << r << ", every " << every;
    EXPECT_EQ(t.grid.textMatrix(1, 11) == " n > 10 000", every == 1);  // a large sample, then a small one
    EXPECT_FALSE(t.grid.textMatrix(3, 4).empty());
    EXPECT_TRUE(b.ParamSumBuffer(6).isEmpty());  // one value: no sum
  }
}

TEST(BasicStatistics, AVariancePastTheLargestDoubleLeavesItsCellEmpty) {
  BasicTable t;
  t.base(3, {Number});
  t.numbers(1, {1e200, 2e200, 3e200});
  t.calculate();
  EXPECT_EQ(t.grid.textMatrix(1, 4), stats::roundedText(2e200, 3, ','));
  EXPECT_EQ(t.grid.textMatrix(1, 5), "") << "1e400 is no double";
  EXPECT_EQ(t.grid.textMatrix(1, 6), stats::roundedText(1e200, 3, ','));
  for (int c = 4; c <= 12; ++c) {
    const std::string text = t.grid.textMatrix(1, c);
    EXPECT_EQ(text.find_first_of("nNiI"), std::string::npos) << c << ": " << text;
  }
}

TEST(BasicStatistics, QualityAndDateRowsHaveTheCountsAloneAndRowsGrowWithTheBase) {
  BasicTable t;
  t.base(3, {Quality, Date});
  t.numbers(1, {1, 2, 1});
  t.numbers(2, {45000, 45001});
  t.calculate();
  EXPECT_EQ(basicRowOf(t.grid, 1),
            (std::vector<std::string>{" 1. P1", "качество", "0", "3", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(t.grid.textMatrix(2, 1), "дата");
  EXPECT_EQ(t.grid.textMatrix(2, 2), "1");
  EXPECT_EQ(t.grid.textMatrix(2, 4), "");
  // Parameters added while the window is open get their rows at the next calculation.
  t.s->base.ParamCount = 3;
  t.s->base.ParamTypes(3) = Number;
  t.s->base.ParamNames(3) = model::Cell::text("P3");
  t.calculate();
  ASSERT_EQ(t.grid.rows(), 4);
  EXPECT_EQ(t.grid.textMatrix(3, 0), " 3. P3");
}

TEST(BasicStatistics, TheLevelButtonsStopAtTheirEndsAndKeepTheLevelInStep) {
  TablesSession t;
  t.s->stats.StudentColumn = 2;
  LevelStep step = levelTowardsLarger(*t.s);
  EXPECT_TRUE(step.moved);
  EXPECT_EQ(t.s->stats.StudentColumn, 1);
  EXPECT_DOUBLE_EQ(step.level, 0.9);
  EXPECT_FLOAT_EQ(t.s->stats.StudentLevel, 0.9f);
  step = levelTowardsLarger(*t.s);
  EXPECT_FALSE(step.moved);
  EXPECT_TRUE(step.disableSelf);
  EXPECT_EQ(t.s->stats.StudentColumn, 1);

  t.s->stats.StudentColumn = 14;
  step = levelTowardsSmaller(*t.s);
  EXPECT_TRUE(step.moved);
  EXPECT_DOUBLE_EQ(step.level, 0.001);
  step = levelTowardsSmaller(*t.s);
  EXPECT_FALSE(step.moved);
  EXPECT_TRUE(step.disableSelf);
  EXPECT_EQ(t.s->stats.StudentColumn, 15);
}

TEST(BasicStatistics, AClickOnTheLevelReevaluatesTForTheRowsShownUnrounded) {
  BasicTable t;
  t.base(5, {Number, Text});
  t.numbers(1, {1, 2, 3, 4, 5});
  t.texts(2, {"1", "2"});
  t.calculate();
  // Another window chose another column meanwhile; the level of the label holds.
  t.s->stats.StudentColumn = 12;
  EXPECT_EQ(quickT(*t.s, t.grid, 0.05), ".05");
  EXPECT_EQ(t.s->stats.StudentColumn, 10);
  EXPECT_EQ(t.grid.textMatrix(0, 8), "t ( .05 )");
  const float t4 = static_cast<float>(t.s->statTables.StudentTable(4, 10).asNumber());
  EXPECT_EQ(t.grid.textMatrix(1, 8), stats::displaySingleText(t4, ','));
  EXPECT_EQ(t.grid.textMatrix(1, 9), stats::displayText(static_cast<double>(t4) * 0.707, ','));
  EXPECT_EQ(t.grid.textMatrix(1, 10), "...");
  EXPECT_EQ(t.grid.textMatrix(1, 11), " 1.037... 4.963");
  for (int c = 8; c <= 10; ++c) EXPECT_EQ(t.grid.textMatrix(2, c), "") << c;
}

TEST(BasicStatistics, TheEmptyGridGetsItsFourteenColumnsAndACalculatedOneKeepsItsTable) {
  FakeGrid g(3, 2);
  layoutBasicGrid(g, kBasicWidth);
  ASSERT_EQ(g.cols(), kEmptyBasicGridColumns);
  EXPECT_EQ(g.textMatrix(0, 10), "границы д.и.");
  EXPECT_EQ(g.colWidth(0), 3000);
  EXPECT_EQ(g.colWidth(9), 2000);

  BasicTable t;
  t.base(5, {Number});
  t.numbers(1, {1, 2, 3, 4, 5});
  t.calculate();
  layoutBasicGrid(t.grid, kBasicWidth + 1200);
  EXPECT_EQ(t.grid.cols(), kBasicGridColumns);
  EXPECT_EQ(t.grid.textMatrix(1, 4), "3");
  EXPECT_EQ(t.grid.colWidth(4), 1100);
  EXPECT_EQ(t.grid.colWidth(5), 1100);
  EXPECT_EQ(t.grid.colWidth(6), 1000);
}

}  // namespace
