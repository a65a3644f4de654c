/*
 * Builds the calculation table and the data sample from a session and compares their cell texts.
 * Each test fills a small base through RfaBase and names the criterion with its factors and powers
 * in function(). The calculation table also needs a successful FitWeightFunction before it has
 * rows below its header, while the sample is built here without any fit.
 */
#include "rfa/state.h"
#include "rfa_views/fit_tables.h"

#include <gtest/gtest.h>

#include "fit_chart_fixture.h"
#include "rfa/fit.h"

namespace fit_tables_test {

TEST(CalculationTable, HoldsTheHeaderBeforeACalculationAndEveryTermAfterIt) {
  rfa_test::RfaBase t(12);
  EXPECT_EQ(rfa_views::CalculationTable(*t.session).rows(), 1);
  EXPECT_EQ(rfa_views::CalculationTable(*t.session)(0, 0), " N");
  EXPECT_EQ(rfa_views::CalculationTable(*t.session)(0, 9), "Pmax");

  // Powers 1, 2 and 3 and a date factor: rows 1..6, the constant in row 7.
  t.date(4, "Дата");
  t.values(1, {10.2, 12.5, 11.1, 14.8, 13.3, 18.9, 12.0, 15.5, 14.1, 13.9, 16.2, 17.7});
  t.values(2, {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 0.5, 1.2, 2.2, 3.3, 0.8});
  t.values(3, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8});
  t.values(4, {45000, 45003, 45001, 45010, 45007, 45002, 45004, 45008, 45006, 45009, 45005, 45011});
  t.function(1, {{4, 1}, {2, 2}, {3, 3}});
  ASSERT_EQ(rfa::FitWeightFunction(*t.session).outcome, rfa::FitOutcome::Ok);
  const model::TextGrid g = rfa_views::CalculationTable(*t.session);
  // Terms go by power, not factor by factor: first powers in rows 1 to 3, the square of P2 in row
  // 4, the cube of P3 in row 6. The header, 1 + 2 + 3 = 6 terms and the constant make 8 rows.
  ASSERT_EQ(g.rows(), 8);
  EXPECT_EQ(g(7, 1), "< const >");
  EXPECT_EQ(g(4, 1), " 2ст[P2]");
  EXPECT_EQ(g(6, 1), " 3ст[P3]");
  for (int row = 4; row <= 6; ++row)
    for (int col : {2, 3, 6, 7, 8, 9}) EXPECT_EQ(g(row, col), "") << row << "," << col;
  // The date factor: no weight and no range, the extremes filled.
  EXPECT_EQ(g(1, 1), "Дата");
  for (int col : {2, 8, 9}) EXPECT_EQ(g(1, col), "") << col;
  for (int col : {3, 6, 7}) EXPECT_NE(g(1, col), "") << col;
}

TEST(DataSample, ListsTheWholeSelectionWithTheCriterionAndOneColumnPerFactor) {
  rfa_test::RfaBase t(30);
  t.quality(5, "Пол", {"м", "ж"});
  for (int r = 1; r <= 30; ++r) {
    t.name(r, "N" + std::to_string(r));
    t.base().ValueTable(1, r) = model::Cell::number(r + 0.5);
    if (r != 7) t.base().ValueTable(2, r) = model::Cell::number(r);
    t.base().ValueTable(5, r) = model::Cell::number(r % 2 + 1);
  }
  std::vector<int> selection;
  // Grid row n shows record n + 2, so record 7, left without a value of parameter 2, is row 5.
  for (int r = 3; r <= 27; ++r) selection.push_back(r);
  t.select(selection);
  t.base().SelectionFlags(3) = 1;
  t.base().SelectionFlags(4) = 2;
  t.base().SelectionFlags(5) = 0;
  t.base().SelectionFlags(6) = 7;
  t.function(1, {{2, 2}, {3, 1}, {4, 1}, {5, 1}});
  const rfa_views::DataSample d = rfa_views::BuildDataSample(*t.session);
  ASSERT_EQ(d.grid.rows(), 26);
  ASSERT_EQ(d.grid.cols(), 6);
  // The second number counts the criterion with its four factors, one less than the columns.
  EXPECT_EQ(d.grid(0, 0), "оп- 25 факт- 5");
  EXPECT_EQ(d.grid(0, 1), "P1");
  EXPECT_EQ(d.grid(0, 2), "P2");
  EXPECT_EQ(d.grid(0, 5), "Пол");
  // Position in the sample, name, then record number in brackets.
  EXPECT_EQ(d.grid(1, 0), " 1 N3 (3)");
  EXPECT_EQ(d.grid(1, 1), "3,5");
  // Record 3 holds 3 % 2 + 1 = 2, the second state.
  EXPECT_EQ(d.grid(1, 5), "ж");
  EXPECT_EQ(d.grid(5, 2), "");  // record 7 has no value of the factor
  // Shades are indexed by grid row: flags 1 and 2 give grey, 0 the window colour, 7 leaves the
  // colour unchanged.
  EXPECT_EQ(d.shades[1], rfa_views::SampleShade::Grey);
  EXPECT_EQ(d.shades[2], rfa_views::SampleShade::Grey);
  EXPECT_EQ(d.shades[3], rfa_views::SampleShade::Window);
  EXPECT_EQ(d.shades[4], rfa_views::SampleShade::Unchanged);
}

}  // namespace fit_tables_test
