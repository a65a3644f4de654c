// The hand-over of a chart's data: the group table's block (layout A) into the table and
// the significance chart's grid with the calls in their order and the level it ends at, a
// state of one record, a click beside a block's head, the significance chart opened alone,
// the two-selection table (layout B) copied into its chart's grid, and the transfers
// between grid and table.

#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/chart_input.h"
#include "charts/difference_chart.h"
#include "charts/two_selection_chart.h"
#include "services/stat_state.h"
#include "stat_tables/group_table.h"
#include "support/fake_grid.h"

namespace chart_input_test {

using namespace charts;
using charts_test::ChartSession;
using charts_test::RecordingWindows;
using testing_support::FakeGrid;

// The group table as the statistics tables show it: a block of the number parameter 2 by
// the three states of parameter 1, the second state with one record only.
FakeGrid groupTable() {
  const std::vector<std::vector<std::string>> rows{
      {"", "", "", "", "", "", "", "", "", "", ""},
      {"2", "Вес", "n", "M", "ско", "m", "t(0,05)", "m * t(0,05)", "A", "B", "C"},
      {"", "A", "3", "2", "1", "0,577", "4,303", "2,484", " |  ", "", "p < 0,05"},
      {"", "B", "1", "", "", "", "", "", "", "", ""},
      {"", "C", "3", "21", "1", "0,577", "4,303", "2,484", "p < 0,05", "", " |  "}};
  FakeGrid g(static_cast<int>(rows.size()), 11);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      g.setTextMatrix(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  return g;
}

struct HandOver : ChartSession {
  services::RecordingCanvas canvas{10500, 14500};
  rfa_views::LabelSlots slots;
  int valueFont = 8;
  std::optional<DiffChartResult> drawn;
  RecordingWindows windows;
  HandOver() {
    windows.onDraw = [this](int code) {
      if (code == kGroupChartCode) drawn = DrawDifferenceChart(*s, canvas, slots, valueFont, false);
    };
  }
};

TEST(ChartInput, TheGroupTableHandsItsBlockToTheSignificanceChart) {
  HandOver t;
  const FakeGrid gr3 = groupTable();
  t.s->stats.StudentColumn = 3;
  t.s->stats.StudentLevel = 0.7f;
  // A click on a state's row, or above the block, hands nothing over.
  EXPECT_FALSE(stat_tables::takeGroupBlock(*t.s, gr3, 3));
  EXPECT_EQ(t.c.ChartInputTable.upper1(), -1);
  ASSERT_TRUE(stat_tables::takeGroupBlock(*t.s, gr3, 1));
  HandOverGroupChart(*t.s, t.windows);

  // Opened by its code, then drawn.
  EXPECT_EQ(t.windows.calls, (std::vector<std::pair<char, int>>{{'s', 26}, {'d', 26}}));
  EXPECT_EQ(t.c.ChartInputTable.upper1(), 3);
  EXPECT_EQ(t.c.ChartInputTable.upper2(), 10);
  EXPECT_EQ(t.c.DiffChartGrid.rows(), 4);
  EXPECT_EQ(t.c.DiffChartGrid.cols(), 11);
  EXPECT_EQ(t.c.ChartGroupCount, 3);
  EXPECT_EQ(t.c.DiffChartGrid(3, 3), "21");
  EXPECT_EQ(t.c.DiffChartGrid(1, 10), "p < 0,05");
  EXPECT_DOUBLE_EQ(t.c.ChartInputTable(1, 5).asNumber(), 0.577);
  // The state of one record keeps its n, which counts in the total.
  EXPECT_DOUBLE_EQ(t.c.ChartInputTable(2, 2).asNumber(), 1);
  EXPECT_TRUE(t.c.ChartInputTable(2, 3).isEmpty());
  EXPECT_EQ(t.c.ChartTotalCount, 7);
  EXPECT_EQ(t.s->windowOptions.ChartSizeAdjust, 20);
  // The level in force is 0.05 whatever it was.
  EXPECT_EQ(t.s->stats.StudentColumn, 10);
  EXPECT_FLOAT_EQ(t.s->stats.StudentLevel, 0.05f);
  EXPECT_EQ(t.c.PendingStudentLevel, 0);
  ASSERT_TRUE(t.drawn);
  EXPECT_EQ(t.drawn->outcome, DiffChartOutcome::Drawn);
  EXPECT_EQ(t.drawn->levelText, "0,05");
  EXPECT_EQ(t.slots[2].Gi.caption, "B");
}

TEST(ChartInput, TheSignificanceChartOpenedAloneDrawsAnEmptyPicture) {
  HandOver t;
  OpenGroupChart(t.windows);
  EXPECT_EQ(t.windows.calls, (std::vector<std::pair<char, int>>{{'s', 26}}));
  const DiffChartResult r = DrawDifferenceChart(*t.s, t.canvas, t.slots, t.valueFont, false);
  EXPECT_EQ(r.outcome, DiffChartOutcome::Empty);
  EXPECT_FALSE(r.message);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST(ChartInput, TheTwoSelectionTableIsCopiedIntoItsChartsGrid) {
  ChartSession t;
  t.layoutB({"30", "10", "2", "4"}, {"10", "5", "1", "2"});
  RecordingWindows windows;
  services::RecordingCanvas canvas(11000, 14000);
  rfa_views::LabelSlots slots;
  windows.onDraw = [&](int code) {
    if (code == kTwoSelectionChartCode) DrawTwoSelectionChart(*t.s, canvas, slots, {}, 8, 10);
  };
  HandOverTwoSelectionChart(windows);
  EXPECT_EQ(windows.calls, (std::vector<std::pair<char, int>>{{'s', 31}, {'d', 31}}));
  const model::TextGrid& g = t.c.TwoSelectionGrid;
  ASSERT_EQ(g.rows(), 3);
  ASSERT_EQ(g.cols(), 8);
  EXPECT_EQ(g(0, 0), "2");
  EXPECT_EQ(g(0, 1), "Вес");
  EXPECT_EQ(g(2, 1), "выборка 2");
  EXPECT_EQ(g(1, 5), g(2, 5));
  EXPECT_EQ(g(1, 6), "");
  EXPECT_EQ(g(2, 7), "2");
  EXPECT_EQ(t.c.ChartGroupCount, 2);
  EXPECT_EQ(t.c.ChartTotalCount, 40);
}

TEST(ChartInput, GridAndTableTransfers) {
  model::Mat<model::Cell> table(2, 3);
  table(0, 1) = model::Cell::text("имя");
  table(1, 2) = model::Cell::number(2.5);
  table(2, 2) = model::Cell::number(-1);
  model::TextGrid grid;
  TableToGrid(table, grid, ',');
  EXPECT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.cols(), 4);
  EXPECT_EQ(grid(1, 2), "2,5");
  EXPECT_EQ(grid(1, 1), "");

  // Back: a number typed with either separator, a text, an empty cell; the grid takes the
  // table's columns and keeps its rows, the table growing to hold them.
  grid.resize(4, 6);
  grid(1, 2) = "7.25";
  grid(2, 2) = "абв";
  grid(3, 2) = "3,5";
  grid(0, 1) = "";
  GridToTable(grid, table);
  EXPECT_EQ(grid.cols(), 4);
  EXPECT_EQ(table.upper1(), 3);
  EXPECT_DOUBLE_EQ(table(1, 2).asNumber(), 7.25);
  EXPECT_EQ(table(2, 2).textView(), "абв");
  EXPECT_DOUBLE_EQ(table(3, 2).asNumber(), 3.5);
  EXPECT_TRUE(table(0, 1).isEmpty());
  // Sizes: an empty or textual one counts 0.
  EXPECT_EQ(SumOfSizes(table, 3), 10);

  // A table no producer dimensioned is left alone.
  model::Mat<model::Cell> none;
  GridToTable(grid, none);
  EXPECT_EQ(none.upper1(), -1);
}

}  // namespace chart_input_test
