// The fit chart's table refresh: each row moved whole with its record into the order's row,
// the header row as a new table has it, whether the rows stand in that order already or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fit_chart_fixture.h"
#include "rfa/fit_view_state.h"
#include "rfa_views/fit_chart.h"

namespace fit_table_refresh_test {
namespace {

// A table of 9 columns whose rows hold the given records (column 1) and texts naming their
// row, and a header row with a stale heading and a text beyond the headings.
model::TextGrid tableOf(const std::vector<int>& records) {
  model::TextGrid t;
  t.resize(static_cast<int>(records.size()) + 1, 9);
  t(0, 0) = "старый";
  t(0, 8) = "лишний";
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    t(row, 1) = std::to_string(records[i]);
    for (const int col : {0, 3, 6, 8}) t(row, col) = "r" + std::to_string(row) + "c" + std::to_string(col);
  }
  return t;
}

struct Refresh {
  const char* name;
  std::vector<int> rows;   // the records of the table's rows
  std::vector<int> order;  // the order refreshed into
  std::vector<int> from;   // the old row each new row takes (0: none)
};

TEST(FitTableRefresh, MovesEveryRowWithItsRecordAndWritesTheHeaderAnew) {
  const std::vector<Refresh> cases = {
      {"already in order", {11, 12, 13}, {11, 12, 13}, {1, 2, 3}},
      {"reversed", {11, 12, 13}, {13, 12, 11}, {3, 2, 1}},
      {"a record twice in the table", {11, 11, 13}, {11, 11, 13}, {1, 1, 3}},
      {"a record twice in the order", {11, 12, 13}, {11, 11, 13}, {1, 1, 3}},
      {"a record without a row", {11, 12, 13}, {11, 14, 13}, {1, 0, 3}},
      {"fewer rows than the order", {11, 12}, {11, 12, 13}, {1, 2, 0}},
  };
  for (const Refresh& c : cases) {
    SCOPED_TRACE(c.name);
    rfa_views_test::FitFixture f;
    f.options().FitDateParam = 0;
    f.t.rfa().ResultTableState = 3;
    const model::TextGrid old = tableOf(c.rows);
    f.session().fitViews.Grid2 = old;
    rfa_views::RefreshFitTable(f.session(), std::vector<std::int32_t>(c.order.begin(), c.order.end()));
    const model::TextGrid& t = f.session().fitViews.Grid2;
    ASSERT_EQ(t.rows(), static_cast<int>(c.order.size()) + 1);
    ASSERT_EQ(t.cols(), 9);
    for (int col = 0; col < 9; ++col)
      EXPECT_EQ(t(0, col), col < 8 ? std::string(rfa_views::kFitTableHeadings[static_cast<std::size_t>(col)]) : "")
          << col;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      for (int col = 0; col < 9; ++col)
        EXPECT_EQ(t(row, col), c.from[i] > 0 ? old(c.from[i], col) : "") << row << ", " << col;
    }
  }
}

}  // namespace
}  // namespace fit_table_refresh_test
