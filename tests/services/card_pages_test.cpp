/*
 * Checks the card page functions on a small base and the chart helpers on plain values. The page
 * test is one sequence over the same base, so its steps build on the names and positions set
 * before them. The helpers get their input as arguments and need no base.
 */
#include "services/card_pages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/clock.h"
#include "small_base.h"

namespace {

using model::Cell;

TEST(CardPages, CountClearAndLastPosition) {
  services_test::SmallBase fx{2, 8, 2, 3, 4};
  model::Base& b = fx.base();
  b.PageNames(0) = "Главная";
  b.PageNames(1) = "Один";
  b.PageNames(3) = "Три";
  // The count is the highest named page, not the number of names: pages 1 and 3 give 3 despite the
  // gap at 2. Page 0 does not count.
  services::CountCardPages(b);
  EXPECT_EQ(b.PageCount, 3);
  b.PageNames(1).clear();
  b.PageNames(3).clear();
  services::CountCardPages(b);
  EXPECT_EQ(b.PageCount, 0);

  for (int d = 0; d <= 5; ++d) b.PageColumns(d, 2) = static_cast<std::int16_t>(d + 1);
  b.PageColumns(0, 3) = 1;
  b.PageColumns(1, 3) = 2;
  EXPECT_EQ(services::FindLastPageColumn(*fx.session, 2), 5);
  EXPECT_EQ(fx.session->serviceState.PagePositionCount, 5);
  EXPECT_EQ(services::FindLastPageColumn(*fx.session, 3), 2);

  b.PageKinds(2) = 1;
  b.PageNames(2) = "Графики";
  b.PageWidth(2) = 9000;
  b.PageLineSpacing(2) = 1.5f;
  b.PositionBold(1, 2) = 1;
  services::ClearCardPage(b, 2);
  EXPECT_EQ(b.PageKinds(2), 1) << "a charts page stays a charts page";
  EXPECT_TRUE(b.PageNames(2).empty());
  EXPECT_EQ(b.PageWidth(2), 0);
  EXPECT_EQ(b.PageLineSpacing(2), 0);
  EXPECT_EQ(b.PositionBold(1, 2), 1);
  for (int d = 0; d <= b.ParamCapacity; ++d) EXPECT_EQ(b.PageColumns(d, 2), 0);
  // Page 3 shares the array, so its positions must survive the clearing of page 2.
  EXPECT_EQ(b.PageColumns(1, 3), 2);
}

TEST(ChartHelpers, SeriesColours) {
  const std::pair<double, double> shift0[] = {{0, 10}, {5, 15}, {6, 10}, {7, 11}, {-1, 15}};
  for (auto [j, c] : shift0) EXPECT_DOUBLE_EQ(std::nearbyint(services::SeriesColourIndex(j, 0)), c) << j;
  // Colours repeat every six series: 6 gives 10 again and -1 wraps back to 15. A shift of 9 lowers
  // each result by 9.
  const std::pair<double, double> shift9[] = {{0, 1}, {5, 6}, {6, 1}, {7, 2}};
  for (auto [j, c] : shift9) EXPECT_DOUBLE_EQ(std::nearbyint(services::SeriesColourIndex(j, 9)), c) << j;
}

TEST(ChartHelpers, DateAxisLabels) {
  model::LocaleFormats f;
  f.decimalSeparator = ',';
  const double march5 = model::dayNumber(2021, 3, 5);
  EXPECT_EQ(services::DateAxisLabel(2, Cell::number(march5), " ", f), "5.3");
  EXPECT_EQ(services::DateAxisLabel(3, Cell::number(march5), " ", f), "00:00");
  EXPECT_EQ(services::DateAxisLabel(1, Cell::number(march5 + 0.75), "\n", f), "5.3\n18:00");
  // Text is read as a number with the locale's comma; the fraction ,5 is half a day, hence 12:00.
  EXPECT_EQ(services::DateAxisLabel(1, Cell::text("44260,5"), "|", f), "5.3|12:00");
  for (int mode : {0, 1, 2, 3, 4}) EXPECT_EQ(services::DateAxisLabel(mode, Cell::text("март"), " ", f), "") << mode;
  EXPECT_EQ(services::DateAxisLabel(4, Cell::number(march5), " ", f), "");
}

}  // namespace
