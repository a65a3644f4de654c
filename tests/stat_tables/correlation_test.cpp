// The correlation matrix: r and its parts in each cell, the error's two forms, the level's
// table rows, the threshold, the cells that show only significant coefficients, the mirror,
// what a click hands to the scatter graph and the threshold box.

#include <gtest/gtest.h>

#include <cmath>

#include "services/stat_state.h"
#include "stat_tables/correlation_matrix.h"
#include "stat_tables/frame.h"
#include "stats/number_forms.h"
#include "stat_tables_fixture.h"
#include "support/exact_reference.h"

namespace {

using namespace stat_tables;
using model::ParamType::Number;
using model::ParamType::Quality;
using stat_tables_test::TablesSession;

struct CorrelationBase : TablesSession {
  explicit CorrelationBase(int records, std::vector<std::int16_t> types) {
    base(records, types);
    s->windowOptions.CorrelationDecimals = 3;
    s->stats.CorrelationThreshold = model::Cell::number(0.001);
  }
  void options(int error, int mark, int n, int p, int t, int f) {
    model::WindowOptions& o = s->windowOptions;
    o.CorrShowError = static_cast<std::int16_t>(error);
    o.CorrShowMark = static_cast<std::int16_t>(mark);
    o.CorrShowN = static_cast<std::int16_t>(n);
    o.CorrShowP = static_cast<std::int16_t>(p);
    o.CorrShowT = static_cast<std::int16_t>(t);
    o.CorrShowF = static_cast<std::int16_t>(f);
  }
};

double pearsonOf(const std::vector<double>& x, const std::vector<double>& y) {
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= static_cast<double>(x.size());
  my /= static_cast<double>(x.size());
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

TEST(CorrelationMatrix, HeadersWidthsTheDiagonalAndAnExactOneWithoutBackground) {
  CorrelationBase t(5, {Number, Quality, Number});
  t.numbers(1, {1, 2, 3, 4, 5});
  t.numbers(3, {1, 2, 3, 4, 5});
  t.options(1, 1, 0, 1, 0, 0);
  const CorrelationMatrix m = buildCorrelationMatrix(*t.s, false);
  ASSERT_EQ(m.size, 3);
  EXPECT_EQ(m.params, (std::vector<int>{1, 3}));
  EXPECT_EQ(m.at(0, 1).text, " 1.P1");
  EXPECT_EQ(m.at(2, 0).text, " 3.P3");
  EXPECT_EQ(m.columnWidth, 1200 + 400 + 700 + 400);
  EXPECT_EQ(m.at(1, 1), (CorrelationCell{"1", kDiagonalBack}));
  EXPECT_EQ(m.at(1, 2), (CorrelationCell{"1", std::nullopt}));
  EXPECT_EQ(m.at(2, 1), m.at(1, 2));
}

TEST(CorrelationMatrix, ThreePairsGiveTheirCoefficientWithErrorLevelAndNoMark) {
  CorrelationBase t(3, {Number, Number});
  t.numbers(1, {1, 2, 3});
  t.numbers(2, {1, 3, 2});
  t.options(1, 1, 1, 1, 1, 1);
  CorrelationMatrix m = buildCorrelationMatrix(*t.s, false);
  // r .5, e = sqrt(.75 / 1), t = .577 with df 1 passes p 0.7 only.
  EXPECT_EQ(m.at(1, 2).text, "  .5 ± .866  n = 3  p < .7  t = .577  f = 1");
  EXPECT_EQ(m.at(1, 2).back, kWhiteBack);
  EXPECT_EQ(m.at(2, 1), m.at(1, 2));
  // Only significant ones shown: the coefficient is not written and keeps the grid's back.
  m = buildCorrelationMatrix(*t.s, true);
  EXPECT_EQ(m.at(1, 2), CorrelationCell{});
  EXPECT_EQ(m.at(2, 1), CorrelationCell{});
}

// Values offset by 1e15 or near 1e-300 and 1e200 get the exact r (tests/exact_reference.py);
// a constant column gets none.
TEST(CorrelationMatrix, HardValuesGiveTheExactCoefficient) {
  for (const auto& c : testing_support::referenceCases("pair ")) {
    const std::vector<double> x = c.numbers("x"), y = c.numbers("y");
    if (x.size() < 3) continue;
    CorrelationBase t(static_cast<int>(x.size()), {Number, Number});
    t.numbers(1, x);
    t.numbers(2, y);
    t.s->windowOptions.CorrelationDecimals = 10;
    t.options(0, 0, 0, 0, 0, 0);
    const CorrelationMatrix m = buildCorrelationMatrix(*t.s, false);
    const std::string expected = c.value("r") ? " " + stats::pointText(stats::roundHalfEven(*c.value("r"), 10)) : "";
    EXPECT_EQ(m.at(1, 2).text, expected) << c.name;
  }
}

TEST(CorrelationMatrix, TheErrorTakesItsLargeSampleFormFromThirtyOnePairs) {
  for (const int n : {30, 31}) {
    CorrelationBase t(n, {Number, Number});
    std::vector<double> x, y;
    for (int i = 1; i <= n; ++i) {
      x.push_back(i);
      y.push_back(i + (i % 3 == 0 ? 9 : i % 3 == 1 ? -4 : 2));
    }
    t.numbers(1, x);
    t.numbers(2, y);
    t.s->windowOptions.CorrelationDecimals = 10;
    t.options(1, 0, 0, 0, 0, 0);
    const double r = pearsonOf(x, y);
    const double e = n > 30 ? (1 - r * r) / std::sqrt(n) : std::sqrt((1 - r * r) / (n - 2));
    const CorrelationMatrix m = buildCorrelationMatrix(*t.s, false);
    EXPECT_EQ(m.at(1, 2).text, " " + stats::pointText(stats::roundHalfEven(r, 10)) + " ±" +
                                   stats::pointText(stats::roundHalfEven(e, 10)))
        << n;
    EXPECT_EQ(m.at(1, 2).back, kSignificantBack) << n;
  }
}

TEST(CorrelationMatrix, LevelsUseTheTablesRowOfTheirDegreesOfFreedom) {
  TablesSession t;
  // 1.99 lies under the critical t of df 40 and 50 at p 0.05 but over that of df 100.
  EXPECT_EQ(correlationLevel(t.s->statTables, 1.99, 40), 0.1);
  EXPECT_EQ(correlationLevel(t.s->statTables, 1.99, 60), 0.05);
  EXPECT_EQ(correlationLevel(t.s->statTables, 0.1, 5), std::nullopt);
  EXPECT_EQ(correlationLevel(t.s->statTables, 100, 2000), 0.001);
}

TEST(CorrelationMatrix, ANegativeCoefficientReachesTheLevelOfItsPositiveTwin) {
  CorrelationBase t(5, {Number, Number, Number});
  t.numbers(1, {1, 2, 3, 4, 5});
  t.numbers(2, {5, 4, 2, 3, 1});
  t.numbers(3, {1, 2, 4, 3, 5});
  t.options(0, 0, 0, 1, 1, 1);
  const CorrelationMatrix m = buildCorrelationMatrix(*t.s, false);
  const std::string negative = m.at(1, 2).text, positive = m.at(1, 3).text;
  EXPECT_EQ(negative.substr(0, 4), " -.9");
  EXPECT_EQ(positive.substr(0, 4), "  .9");
  EXPECT_EQ(negative.substr(negative.find("  p <")), positive.substr(positive.find("  p <")));
}

TEST(CorrelationMatrix, ConstantsFewValuesNoNumberParameterAndTheThreshold) {
  CorrelationBase t(4, {Number, Number, Number, Number});
  t.numbers(1, {1, 2, 3, 4});
  t.numbers(2, {7, 7, 7, 7});
  t.numbers(3, {1, -1, -1, 1});  // r 0 with parameter 1
  t.numbers(4, {1, 2});
  CorrelationMatrix m = buildCorrelationMatrix(*t.s, false);
  EXPECT_EQ(m.at(1, 2), CorrelationCell{});  // a constant parameter
  EXPECT_EQ(m.at(2, 2), (CorrelationCell{"1", kDiagonalBack}));
  EXPECT_EQ(m.at(1, 3), CorrelationCell{});  // under the threshold
  EXPECT_EQ(m.at(4, 4), (CorrelationCell{"n<3", std::nullopt}));
  EXPECT_EQ(m.at(1, 4), (CorrelationCell{"n<3", std::nullopt}));  // two common records
  EXPECT_EQ(m.at(4, 1), m.at(1, 4));
  t.s->stats.CorrelationThreshold = model::Cell();  // an emptied box shows every coefficient
  m = buildCorrelationMatrix(*t.s, false);
  EXPECT_EQ(m.at(1, 3).text, "  0");

  CorrelationBase none(2, {Quality});
  EXPECT_EQ(buildCorrelationMatrix(*none.s, false).size, 0);
}

// The sums taken for all pairs at once, through blocks of records, give every cell the text
// of the pair's own two passes: values missing in different records, more records than one
// block holds and a short last block, texts that read as numbers (and one that does not),
// values offset by 1e15, a part of the records selected, and pairs whose common records lie
// far from their parameter's mean (a constant over them among them).
TEST(CorrelationMatrix, TheBlockedSumsGiveEveryCellThePairsOwnText) {
  constexpr int kRecords = 1300;
  CorrelationBase t(kRecords, {Number, Number, Quality, Number, Number, Number, Number, Number});
  model::Base& b = t.s->base;
  std::uint32_t state = 12345;
  const auto noise = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) % 10000) / 1000.0;
  };
  for (int r = 1; r <= kRecords; ++r) {
    const double x = noise();
    if (r % 10 != 3) b.ValueTable(1, r) = model::Cell::number(x);
    if (r % 7 != 1) b.ValueTable(2, r) = model::Cell::number(2 * x + noise());
    b.ValueTable(3, r) = model::Cell::number(1 + r % 3);
    if (r % 11 != 5) b.ValueTable(4, r) = model::Cell::number(1e15 + std::floor(x * 4));
    // Near 5 over the first hundred records, the only ones parameter 6 has, and near a
    // million elsewhere; parameter 7 is 3 there and spreads elsewhere.
    b.ValueTable(5, r) = model::Cell::number(r <= 100 ? 5 + x / 1000 : 1e6 + x);
    if (r <= 100) b.ValueTable(6, r) = model::Cell::number(x + noise());
    b.ValueTable(7, r) = model::Cell::number(r <= 100 ? 3 : x);
    if (r % 5 == 0) b.ValueTable(8, r) = model::Cell::text(r % 3 == 0 ? "12,5" : r % 3 == 1 ? "7.25" : "нет");
    else if (r % 4 != 0) b.ValueTable(8, r) = model::Cell::number(x - noise());
  }
  t.options(1, 1, 1, 1, 1, 1);
  t.s->windowOptions.CorrelationDecimals = 10;
  for (const bool everyRecord : {true, false}) {
    if (!everyRecord) {
      int n = 0;
      for (int r = 1; r <= kRecords; ++r)
        if (r % 3 != 0) b.SelectionList(++n) = r;
      b.SelectionList(0) = n;
    }
    const CorrelationMatrix blocked = buildCorrelationMatrix(*t.s, false);
    const CorrelationMatrix own = buildCorrelationMatrix(*t.s, false, CorrelationSums::PairByPair);
    ASSERT_EQ(blocked.size, 8);
    ASSERT_EQ(own.size, blocked.size);
    for (int r = 1; r < blocked.size; ++r)
      for (int c = 1; c < blocked.size; ++c) {
        EXPECT_EQ(blocked.at(r, c).text, own.at(r, c).text)
            << r << ", " << c << (everyRecord ? "" : ", a part selected");
        EXPECT_EQ(blocked.at(r, c).back, own.at(r, c).back) << r << ", " << c;
      }
    EXPECT_NE(blocked.at(4, 5).text, "");            // parameters 5 and 6
    EXPECT_EQ(blocked.at(5, 6), CorrelationCell{});  // 7 is constant over 6's records
  }
}

TEST(CorrelationMatrix, AClickTakesTheParametersOfItsHeadersAndTheCellsText) {
  TablesSession t;
  EXPECT_TRUE(takeCorrelationPair(*t.s, " 1.P1", " 3.P3", "  .5"));
  EXPECT_EQ(t.s->stats.ParamX, 1);
  EXPECT_EQ(t.s->stats.ParamY, 3);
  EXPECT_EQ(t.s->stats.PairGraphCaption, "  .5");
  EXPECT_TRUE(takeCorrelationPair(*t.s, " 12.Вес", " 12.Вес", "1"));  // the diagonal
  EXPECT_EQ(t.s->stats.ParamX, 12);
  EXPECT_TRUE(takeCorrelationPair(*t.s, " 1.P1", " 3.P3", ""));  // an empty cell
  EXPECT_EQ(t.s->stats.PairGraphCaption, "");
  EXPECT_FALSE(takeCorrelationPair(*t.s, "", " 3.P3", " 3.P3"));  // a header
  EXPECT_FALSE(takeCorrelationPair(*t.s, " 1.P1", "", " 1.P1"));
  EXPECT_EQ(t.s->stats.ParamX, 1);
}

TEST(CorrelationMatrix, TheThresholdBoxTakesNumbersInTheUsersFormClearsWhenEmptyAndKeepsOtherwise) {
  TablesSession t;
  t.s->formats.decimalSeparator = ',';
  model::Cell& threshold = t.s->stats.CorrelationThreshold;
  takeCorrelationThreshold(*t.s, "0,25");
  EXPECT_DOUBLE_EQ(threshold.asNumber(), 0.25);
  for (const char* typing : {",", "-", "0,2x"}) {
    takeCorrelationThreshold(*t.s, typing);
    EXPECT_DOUBLE_EQ(threshold.asNumber(), 0.25) << typing;
  }
  takeCorrelationThreshold(*t.s, "");
  EXPECT_TRUE(threshold.isEmpty());
}

}  // namespace
