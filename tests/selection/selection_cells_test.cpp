/*
 * Checks what the cells of the two selection windows are to show: their kind, texts, colours,
 * captions and list height. A test fills the base and the options, opens the window, calls its
 * handlers as clicks would and reads the cells back from the view. cell(n) goes by place on the
 * page, so it matches the parameter number only while the page is neither scrolled nor cut down to
 * the marked parameters. The main window shows its count captions only after a run, and values
 * written straight into the base or the session need Pg() before they show.
 */
#include <gtest/gtest.h>

#include "selection/evaluation.h"
#include "selection/selection_cells.h"
#include "selection_window_fixture.h"

namespace selection_window_test {
namespace {

using selection::CellKind;

std::vector<std::string> rowTexts(const selection::CellModel& m) {
  std::vector<std::string> out;
  for (const auto& r : m.states) out.push_back(r.text);
  return out;
}

struct CellsTest : ::testing::Test, MainWindow {
  CellsTest() : MainWindow(45, 12) {}
};

TEST_F(CellsTest, CountCaptionsFollowTheRunAndItsSizes) {
  session.windowOptions.ShowCounts = 1;
  for (int r = 1; r <= 40; ++r) base().ValueTable(kWeight, r) = num(r);
  open();
  // Before the first run the captions stay hidden.
  EXPECT_FALSE(cell(kWeight).captionVisible);
  w.VIBO_Click();
  EXPECT_TRUE(cell(kWeight).captionVisible);
  EXPECT_EQ(cell(kWeight).caption, "n = 40    ( н/д = 5 )");
  EXPECT_EQ(cell(kWeight).countLabel, "40");
  // A parameter without any value shows 0 and the whole selection as missing.
  EXPECT_EQ(cell(kGroup).caption, "n = 0    ( н/д = 45 )");
  // A state-list click makes the counts stale: hidden at the next painting.
  w.List1_Click(kGroup, {{1, true}, {2, false}, {3, false}});
  w.Pg();
  EXPECT_FALSE(cell(kWeight).captionVisible);
}

TEST_F(CellsTest, StateRowsBeforeAndAfterARun) {
  base().ValueTable(kGroup, 1) = num(3);
  base().ValueTable(kGroup, 2) = num(3);
  base().ValueTable(kGroup, 3) = num(1);
  open();
  EXPECT_EQ(rowTexts(cell(kGroup)), (std::vector<std::string>{" Первая", " Вторая", " Третья-длинное-имя"}));
  w.VIBO_Click();
  // After the run: ten characters and the count; a state without records keeps its name.
  EXPECT_EQ(rowTexts(cell(kGroup)), (std::vector<std::string>{" Первая    1", " Вторая", " Третья-дли    2"}));
  // states[2] is the third row, hence state 3. The click adds the number to the text without a new
  // run, and the counts stay.
  w.CNo_Click(1);
  EXPECT_EQ(cell(kGroup).states[2].text, " 3. Третья-дли    2");
  EXPECT_EQ(cell(kGroup).states[2].state, 3);
}

TEST_F(CellsTest, PaymentsShowSumsInRowsAndCaption) {
  session.windowOptions.ShowPayments = 1;
  session.windowOptions.ShowCounts = 1;
  open();
  // The results of a run are written by hand: index 0 holds the parameter's total and the states
  // follow from index 1. With 45 selected records and a count of 3, 42 are missing. The run flag
  // has to be set as well, since the captions stay hidden before a run.
  base().SelectionCounts(0, kGroup) = model::Cell::integer(3);
  base().SelectionCounts(1, kGroup) = model::Cell::integer(2);
  base().SelectionSums(0, kGroup) = num(1234567);
  base().SelectionSums(1, kGroup) = num(1500);
  base().SelectionCounts(0, kWeight) = model::Cell::integer(3);
  base().SelectionSums(0, kWeight) = num(99);
  base().SelectionList(0) = 45;
  session.selection.SelectionRunFlag = 1;
  // The sums are grouped by the system's number format: a no-break space here, a comma there.
  session.formats.groupSeparator = "\xC2\xA0";
  w.Pg();
  EXPECT_EQ(cell(kGroup).states[0].text, " Первая  1\u00A0500 (2)");
  EXPECT_EQ(cell(kGroup).caption, "опл = 1\u00A0234\u00A0567   n = 3    ( н/д = 42 )");
  // Number parameters never show a payment part.
  EXPECT_EQ(cell(kWeight).caption, "n = 3    ( н/д = 42 )");
  session.formats.groupSeparator = ",";
  // The separator is read at each painting, so a new one needs Pg() but no new run.
  w.Pg();
  EXPECT_EQ(cell(kGroup).caption, "опл = 1,234,567   n = 3    ( н/д = 42 )");
}

TEST_F(CellsTest, NameLabelsBoxesAndFraming) {
  base().ParamNames(12) = txt("Возраст");
  base().ConditionMatrix(selection::MarkColumn, 12) = model::Cell::integer(selection::MarkedValue);
  base().ConditionMatrix(selection::LowBoundColumn, kVisit) = num(45000);
  // Only the high bound gets a value while the strict flag is set for the low one: a flag shows on
  // its own end, whether or not that end has a bound.
  base().ConditionMatrix(selection::HighBoundColumn, kWeight) = num(2.5);
  base().ConditionMatrix(selection::StrictLowColumn, kWeight) = model::Cell::integer(1);
  base().ConditionTexts(kDiagnosis) = txt("грипп");
  open();
  EXPECT_EQ(cell(12).name, "12.Возраст");
  EXPECT_EQ(cell(12).nameBack, selection::kDarkRed);
  EXPECT_EQ(cell(12).nameFore, selection::kBrightWhite);
  EXPECT_EQ(cell(kWeight).nameBack, selection::kLightCyan);
  EXPECT_EQ(cell(kWeight).nameFore, selection::kBlack);
  EXPECT_EQ(cell(kVisit).low.text, "15.03.2023");
  // A bound with a value is painted white and an empty one grey, here the low and the high end of
  // kVisit.
  EXPECT_EQ(cell(kVisit).low.back, selection::kBrightWhite);
  EXPECT_EQ(cell(kVisit).high.back, selection::kLightGrey);
  EXPECT_EQ(cell(kWeight).high.text, "2,5");
  EXPECT_TRUE(cell(kWeight).strictLow);
  EXPECT_FALSE(cell(kWeight).strictHigh);
  EXPECT_EQ(cell(kDiagnosis).kind, CellKind::Text);
  EXPECT_EQ(cell(kDiagnosis).fragment, "грипп");
  EXPECT_EQ(cell(6).kind, CellKind::NameOnly);
  EXPECT_EQ(cell(7).kind, CellKind::NameOnly);
}

TEST_F(CellsTest, ThreeMarksInSevenColumnsGetTallLists) {
  frame.width = 1800 + 7 * 2230;
  for (int p : {kGroup, kSmokes, 9}) base().ConditionMatrix(selection::MarkColumn, p) = model::Cell::integer(5);
  session.windowOptions.MarkedOnlyMode = 1;
  open();
  ASSERT_EQ(w.view().GridColumns, 7);
  ASSERT_EQ(w.view().page.cells.size(), 3u);
  EXPECT_EQ(w.markedCount(), 3);
  // The marked parameters fill the first cells in ascending order. Three of them fit in one row of
  // seven columns, so the lists can take the frame height less 2300 and no scroll bar is needed.
  EXPECT_EQ(cell(1).param, kGroup);
  EXPECT_EQ(cell(2).param, kSmokes);
  EXPECT_EQ(cell(3).param, 9);
  EXPECT_EQ(cell(1).listHeight, static_cast<int>(frame.height) - 2300);
  EXPECT_FALSE(w.view().VScroll1.visible);
}

TEST_F(CellsTest, CellsBeyondTheParametersStayEmpty) {
  open();
  w.VScroll1_Change(5);  // cells 8..15 fall beyond parameter 12
  // Scrolling by 5 puts parameter n + 5 in cell n, so cell 7 shows the last one, 12.
  EXPECT_EQ(cell(7).param, 12);
  EXPECT_EQ(cell(8).kind, CellKind::Empty);
  EXPECT_TRUE(cell(8).name.empty());
  EXPECT_FALSE(cell(8).captionVisible);
}

TEST_F(CellsTest, ParamListItemsByType) {
  base().StateCounts(kGroup) = 5;
  EXPECT_EQ(selection::paramListItem(base(), kGroup), "3  ___k5   Группа");
  EXPECT_EQ(selection::paramListItem(base(), kSmokes), "5   Курит (k)");
  EXPECT_EQ(selection::paramListItem(base(), kDiagnosis), "4  ___T   Диагноз");
  EXPECT_EQ(selection::paramListItem(base(), kVisit), "2   Приём (D)");
  EXPECT_EQ(selection::paramListItem(base(), kWeight), "1   Вес");
}

struct OldCellsTest : ::testing::Test, OldWindow {
  OldCellsTest() : OldWindow(6, 12) {}
};

TEST_F(OldCellsTest, CaptionsMarksAndMissingCounts) {
  // Two of the six records have state 1, so 4 are missing here. kWeight has no values at all and
  // misses all 6.
  column(kGroup, {num(1), num(1)});
  base().ConditionMatrix(selection::MarkColumn, kWeight) = model::Cell::integer(5);
  open();
  w.VIBO_Click();
  EXPECT_EQ(w.view().Label10, "в выборке опытов:   6");
  // Quality cells always show the sum and the missing count; others follow the box.
  EXPECT_EQ(cell(kGroup).caption, "0 н/д 4");
  EXPECT_TRUE(cell(kGroup).captionVisible);
  // Its state list ends above that caption, the box ticked or not.
  EXPECT_EQ(cell(kGroup).listHeight, selection::kOldListHeightAboveCaption);
  EXPECT_EQ(cell(kWeight).caption, "н/д 6");
  EXPECT_FALSE(cell(kWeight).captionVisible);
  EXPECT_EQ(cell(kWeight).nameBack, selection::kLightGreen);
  // The old window gives a marked name a background only and sets no text colour, unlike the main
  // window.
  EXPECT_FALSE(cell(kWeight).nameFore.has_value());
  // Rows never carry state numbers in the old window.
  EXPECT_EQ(cell(kGroup).states[0].text, " Первая    2");
  // The box turns on the captions of the cells that are not quality cells. The list height stays
  // at 1390, as the lists already leave room for a caption.
  w.SSCheck1_MouseUp(1);
  EXPECT_TRUE(cell(kWeight).captionVisible);
  EXPECT_EQ(w.view().stateListHeight, 1390);
  // Cells beyond the parameters show the caption too.
  EXPECT_EQ(cell(13).kind, CellKind::Empty);
  EXPECT_TRUE(cell(13).captionVisible);
  EXPECT_EQ(cell(13).caption, "н/д 6");
}

}  // namespace
}  // namespace selection_window_test
