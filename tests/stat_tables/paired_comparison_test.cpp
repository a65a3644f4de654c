// The comparisons of page 4: the paired test (equal differences, one parameter twice, the
// documented 1..10 case and its negation, a level above 0.05, the row cap at df 30, no level
// passed, a text in a number parameter) and the independent comparison (two groups, the
// second replaced, n of 10000, no level, small values at full precision, texts that do not
// depend on the tab run before).

#include <gtest/gtest.h>

#include "model/base.h"
#include "services/stat_state.h"
#include "stat_tables/paired_comparison.h"
#include "stat_tables_fixture.h"
#include "support/fake_grid.h"

namespace paired_comparison_test {

using namespace stat_tables;
using model::ParamType::Number;
using stat_tables_test::TablesSession;
using testing_support::FakeGrid;

struct Paired : TablesSession {
  // Parameter 1 "before" (all 0), 2 "after" = the differences.
  void differences(const std::vector<double>& d) {
    base(static_cast<int>(d.size()), {Number, Number});
    numbers(1, std::vector<double>(d.size(), 0));
    numbers(2, d);
  }
  std::string text(const PairedResult& r) const { return pairedText(r, s->formats.decimalSeparator); }
};

TEST(PairedTest, DocumentedCasesAndTheirTexts) {
  Paired t;
  std::vector<double> d;
  for (int i = 1; i <= 10; ++i) d.push_back(i);
  t.differences(d);
  auto r = pairedTest(*t.s, 1, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->df, 9);
  ASSERT_TRUE(r->level);
  EXPECT_DOUBLE_EQ(*r->level, 0.001);
  EXPECT_EQ(t.text(*r), "  p <0,001  dM=5,5  m=0,957  t =5,745  f =9  ско =3,028  n =10");
  r = pairedTest(*t.s, 2, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(t.text(*r), "  p <0,001  dM=-5,5  m=0,957  t =-5,745  f =9  ско =3,028  n =10");

  t.differences({1, -1, 2, -2, 1, 0, 1, -1, 0, 1});
  r = pairedTest(*t.s, 1, 2);
  ASSERT_TRUE(r && r->level);
  EXPECT_DOUBLE_EQ(*r->level, 0.7);
  EXPECT_EQ(t.text(*r).rfind("  p <0,7  dM=0,2  m=0,389  t =0,514  f =9  ско =1,229  n =10", 0), 0u) << t.text(*r);

  t.differences({1, -1, 1, -1, 1, -1, 1, -1, 1, -0.9});
  r = pairedTest(*t.s, 1, 2);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->level);
  EXPECT_EQ(t.text(*r).rfind("НЕТ ДОСТОВЕРНОЙ РАЗНОСТИ  dM=0,01  m=", 0), 0u) << t.text(*r);
}

TEST(PairedTest, FailuresAndTheRowCap) {
  Paired t;
  t.differences({5, 5, 5, 5});
  EXPECT_FALSE(pairedTest(*t.s, 1, 2));  // equal differences
  EXPECT_FALSE(pairedTest(*t.s, 2, 2));  // one parameter twice
  for (const auto& [pairs, row] : {std::pair{30, 29}, {31, 30}, {40, 30}}) {
    std::vector<double> d;
    for (int i = 0; i < pairs; ++i) d.push_back(i % 3);
    t.differences(d);
    const auto r = pairedTest(*t.s, 1, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->row, row) << pairs;
    EXPECT_EQ(r->df, pairs - 1);
  }
  // A text that does not read as a number is a missing value.
  t.differences({1, 2, 3, 4});
  t.texts(2, {"", "", "", "abc"});
  t.s->base.ValueTable(2, 4) = model::Cell::text("abc");
  const auto r = pairedTest(*t.s, 1, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->n, 3);
}

struct Groups : TablesSession {
  FakeGrid grid{10, 14};
  IndependentComparison cmp;
  Groups() { s->stats.StatTableTab = 5; }
  void select(int from, int to) {
    model::Base& b = s->base;
    b.SelectionList(0) = to - from + 1;
    for (int r = from; r <= to; ++r) b.SelectionList(r - from + 1) = r;
  }
  std::string at(int r, int c) const { return grid.textMatrix(r, c); }
};

TEST(IndependentComparison, TwoGroupsThenTheSecondReplaced) {
  Groups t;
  t.base(15, {Number});
  t.numbers(1, {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 1, 2, 3, 4, 5.1});
  t.select(1, 5);
  t.cmp.describeGroup(*t.s, t.grid, 1, 1);
  EXPECT_EQ(t.at(1, 0), "1");
  EXPECT_EQ(t.at(1, 1), "1.P1");
  EXPECT_EQ(t.at(1, 3), "5");
  EXPECT_EQ(t.at(1, 4), "3");
  EXPECT_EQ(t.at(1, 5), "2,5");
  EXPECT_EQ(t.at(1, 7), "0,7071");
  EXPECT_FALSE(t.cmp.compare(*t.s, t.grid));
  t.select(6, 10);
  t.cmp.describeGroup(*t.s, t.grid, 1, 2);
  auto texts = t.cmp.compare(*t.s, t.grid);
  ASSERT_TRUE(texts);
  EXPECT_EQ(t.at(5, 2), "10");
  EXPECT_EQ(t.at(5, 3), "8");
  EXPECT_EQ(t.at(5, 4), "10");
  EXPECT_EQ(t.at(5, 8), "10");
  EXPECT_EQ(t.at(5, 11), " p < 0,001");
  EXPECT_EQ(texts->student.rfind("  p(c) < 0,001", 0), 0u) << texts->student;
  EXPECT_EQ(t.at(9, 3), texts->student);
  // The second group again over another selection: only it and the comparison change.
  t.select(11, 15);
  t.cmp.describeGroup(*t.s, t.grid, 1, 2);
  texts = t.cmp.compare(*t.s, t.grid);
  ASSERT_TRUE(texts);
  EXPECT_EQ(t.at(1, 4), "3");
  EXPECT_EQ(t.at(2, 4), "3,02");
  EXPECT_EQ(texts->student, "НЕТ ДОСТОВЕРНОЙ РАЗНОСТИ");
  EXPECT_EQ(t.at(5, 10), "");
  EXPECT_EQ(t.at(5, 11), "");
  EXPECT_EQ(t.at(9, 3), "");
}

TEST(IndependentComparison, FullPrecisionAndTextsIndependentOfTheTabBefore) {
  Groups t;
  t.base(8, {Number});
  t.numbers(1, {1.0e-5, 1.1e-5, 0.9e-5, 1.0e-5, 2.0e-5, 2.1e-5, 1.9e-5, 2.0e-5});
  t.select(1, 4);
  t.cmp.describeGroup(*t.s, t.grid, 1, 1);
  t.select(5, 8);
  t.cmp.describeGroup(*t.s, t.grid, 1, 2);
  EXPECT_EQ(t.at(1, 7), "0");  // the shown error is 0 at 4 places
  t.s->stats.PLevelPrefix = "   p < ";
  const auto a = t.cmp.compare(*t.s, t.grid);
  t.s->stats.PLevelPrefix = "< ";
  const auto b = t.cmp.compare(*t.s, t.grid);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->student.rfind("  p(c) < 0,001", 0), 0u) << a->student;
  EXPECT_EQ(a->student, b->student);
}

TEST(IndependentComparison, TenThousandValuesShowTheirMedian) {
  Groups t;
  t.base(10000, {Number});
  std::vector<double> v;
  for (int i = 0; i < 10000; ++i) v.push_back(i % 7);
  t.numbers(1, v);
  t.select(1, 10000);
  t.cmp.describeGroup(*t.s, t.grid, 1, 1);
  EXPECT_EQ(t.at(1, 3), "10000");
  EXPECT_EQ(t.at(1, 11), "3");
}

TEST(IndependentComparison, HeaderRows) {
  FakeGrid g(2, 14);
  writeComparisonHeader(g);
  EXPECT_EQ(g.rows(), 10);
  EXPECT_EQ(g.textMatrix(0, 0), "№");
  EXPECT_EQ(g.textMatrix(0, 13), "гр-цы д.и. наука");
  EXPECT_EQ(g.textMatrix(4, 8), "t=dM/m(2)");
  EXPECT_EQ(g.textMatrix(4, 13), " ");
}

}  // namespace paired_comparison_test
