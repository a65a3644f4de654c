/*
 * Drives the selection windows through their handlers and checks what they leave in the view, the
 * session, the settings file and the recorded dialogs. The tests go from the run and its counts
 * through layout, paging and stored settings to damaged files, a changed base and the reminder to
 * run the selection. A window's life is load, resize, activate, then deactivate or unload, and
 * several tests repeat parts of it to tell a first activation from a later one. To check reading,
 * settings written by one window are copied as bytes into the folder of a second one before it
 * loads.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "model/form_settings.h"
#include "selection/evaluation.h"
#include "selection_window_fixture.h"
#include "services/stat_state.h"

namespace selection_window_test {
namespace {

// Splits a settings line at its commas and keeps empty items, since the position of an item tells
// which option it holds. An empty line gives no items.
std::vector<std::string> items(const std::string& line) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(line);
  while (std::getline(in, item, ',')) out.push_back(item);
  // getline gives no item after a final comma: "1,," would yield two instead of three, and the
  // counts of 30 items would fail.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// ---- ВЫБРАТЬ ----

TEST(SelectionRun, CaptionGridColumnsAndParamX) {
  MainWindow t(6, 12);
  t.column(kWeight, {num(1), num(2), num(3), num(4), num(5), num(6)});
  t.column(kGroup, {num(1), num(2)});
  t.base().ExclusionStatus(4) = selection::ExcludedStatus;
  t.open();
  // ParamX and ConditionsChanged start at values other than 0, so that the run is seen to clear
  // them.
  t.session.stats.ParamX = 7;
  t.session.selection.ConditionsChanged = 1;
  t.w.VIBO_Click();
  // No condition: every record that is not excluded.
  EXPECT_EQ(t.w.view().Label10, "в выборке n =  5");
  EXPECT_EQ(t.session.stats.ParamX, 0);
  EXPECT_EQ(t.session.selection.SelectionRunFlag, 1);
  EXPECT_EQ(t.session.selection.ConditionsChanged, 0);
  const auto& g = t.w.view().grid3;
  ASSERT_EQ(g.size(), 12u);
  // The pair is the number of selected records with a value and without one, and a zero is shown
  // as empty. Six records less the excluded one leave five, all with a weight.
  EXPECT_EQ(g[kWeight - 1], (std::pair<std::string, std::string>{"5", ""}));
  // Records 1 and 2 have a group; of the selected ones 3, 5 and 6 have none, which gives "2" and
  // "3".
  EXPECT_EQ(g[kGroup - 1], (std::pair<std::string, std::string>{"2", "3"}));
  EXPECT_EQ(g[kDiagnosis - 1], (std::pair<std::string, std::string>{"", "5"}));
  // Twice gives the same.
  const auto page = t.w.view().page;
  t.w.VIBO_Click();
  EXPECT_EQ(t.w.view().grid3, g);
  EXPECT_EQ(t.w.view().page, page);
  EXPECT_EQ(t.w.view().Label10, "в выборке n =  5");
}

TEST(SelectionRun, EmptySelectionShowsZeroAndEmptyColumns) {
  MainWindow t(3, 12);
  t.column(kWeight, {num(1), num(2), num(3)});
  t.open();
  // The bound 100 is above the weights 1 to 3, so no record passes. The label still shows the
  // zero, while the column pair stays empty.
  t.base().ConditionMatrix(selection::LowBoundColumn, kWeight) = num(100);
  t.w.VIBO_Click();
  EXPECT_EQ(t.w.view().Label10, "в выборке n =  0");
  EXPECT_EQ(t.w.view().grid3[kWeight - 1], (std::pair<std::string, std::string>{"", ""}));
}

// ---- layout ----

TEST(SelectionLayout, ColumnsRoundDownAndFallBack) {
  // tcol and trow are the counts as computed, columns and rows those the window uses after falling
  // back.
  struct Case {
    double width, height;
    int columns, rows;
    std::string tcol, trow;
  };
  // Columns follow (width - 1800) / 2230 and rows (height - 1000) / 2500, rounded down. The first
  // width gives 2.5 and so 2. Width 3000 gives about 0.54, so 0, and width 1000 about -0.36, so -1
  // and not 0; both fall back to 7 columns. Height 900 likewise gives -1 and falls back to 4 rows.
  const Case cases[] = {
      {1800 + 2.5 * 2230, 9000, 2, 3, "2", "3"},
      {3000, 9000, 7, 3, "0", "3"},
      {1000, 900, 7, 4, "-1", "-1"},
      {1800 + 5 * 2230, 1000 + 6 * 2500, 5, 6, "5", "6"},
  };
  for (const Case& c : cases) {
    MainWindow t;
    t.frame.width = c.width;
    t.frame.height = c.height;
    t.w.load();
    EXPECT_EQ(t.w.view().GridColumns, c.columns) << c.width;
    EXPECT_EQ(t.w.view().GridRows, c.rows) << c.height;
    EXPECT_EQ(t.w.view().TCol, c.tcol);
    EXPECT_EQ(t.w.view().TRow, c.trow);
  }
}

TEST(SelectionLayout, CapacityLimitsCellsAndScrollBars) {
  // The frame has room for 5 × 6 = 30 cells. With a capacity of 40 all 30 are used and the bars
  // run to 40 - 30 = 10; with 25 there are 25 cells and nothing to scroll.
  for (const auto& [capacity, cells, max] : {std::tuple{40, 30, 10}, std::tuple{25, 25, 0}}) {
    MainWindow t;
    t.frame.width = 1800 + 5 * 2230;
    t.frame.height = 1000 + 6 * 2500;
    t.base().ParamCapacity = static_cast<std::int16_t>(capacity);
    t.w.load();
    const auto& v = t.w.view();
    EXPECT_EQ(v.VisibleCellCount, cells);
    EXPECT_EQ(v.VScroll1.max, max);
    EXPECT_EQ(v.GScroll1.max, max);
    EXPECT_EQ(v.GScroll1.largeChange, cells);
    // A small step moves by one row of the grid, which is five columns wide.
    EXPECT_EQ(v.VScroll1.smallChange, 5);
    EXPECT_EQ(v.cellPos.size(), static_cast<std::size_t>(cells));
    // Controls for at most the cells a painting can use.
    EXPECT_EQ(v.CellArrayTop, std::min(32, capacity));
    // The next control follows the last one made: 33 for a capacity of 40, 26 for a capacity of
    // 25.
    EXPECT_EQ(v.NextCellToCreate, v.CellArrayTop + 1);
  }
}

TEST(SelectionLayout, CellsAndControlsAroundTheGrid) {
  MainWindow t;  // 15000 × 9000: 5 × 3 cells
  t.open();
  const auto& v = t.w.view();
  ASSERT_EQ(v.GridColumns, 5);
  EXPECT_EQ(v.cellPos[0], (selection::ControlPos{200, 200}));
  // Index 6 in a grid of five columns is the second cell of the second row, so both offsets are
  // applied once.
  EXPECT_EQ(v.cellPos[6], (selection::ControlPos{200 + 2280, 200 + 2300}));
  const auto& a = v.around;
  EXPECT_EQ(a.VIBO, (selection::ControlPos{10000, 7350}));
  EXPECT_EQ(a.Label10, (selection::ControlPos{6500, 7350}));
  EXPECT_EQ(a.SSCheck1, (selection::ControlPos{6600, 7700}));
  EXPECT_EQ(a.CNo, (selection::ControlPos{9300, 7700}));
  EXPECT_EQ(a.GScroll1, (selection::ControlPos{6600 - 1500 - 400, 7500}));
  EXPECT_EQ(a.ComALL.left, a.GScroll1.left - 2350);
  EXPECT_EQ(a.Labvib.left, a.GScroll1.left - 1350);
  EXPECT_EQ(a.ClsOGR, (selection::ControlPos{12000, 7500}));
  EXPECT_EQ(a.OOCHIS, (selection::ControlPos{13000, 7500}));
  EXPECT_EQ(a.Image7, (selection::ControlPos{14200, 7500}));
  EXPECT_EQ(a.FGr7, (selection::ControlPos{11700, 200}));
  EXPECT_EQ(a.FGr7Width, 2900);
  EXPECT_EQ(a.FGr7Height, 7150);
  EXPECT_EQ(a.PicNastrTop, 3000);
  EXPECT_EQ(a.VScroll1Top, 9000 - 4000 - 2000);
}

TEST(SelectionLayout, WidthIsClampedAndMinimizedDoesNothing) {
  MainWindow t;
  t.open();
  // 40000 is above the limit, and the window corrects the frame itself through setWidth().
  t.frame.width = 40000;
  t.w.resize();
  EXPECT_EQ(t.frame.width, 32000);
  t.frame.isMinimized = true;
  // The width is made too large again, so that a clamp in the minimized state would be seen.
  t.frame.width = 40000;
  t.w.resize();
  EXPECT_EQ(t.frame.width, 40000);
}

// ---- paging ----

TEST(SelectionPaging, PageDownLimitsAndPageUpStops) {
  // The second number is the last page, which here equals the parameters divided by ten and
  // rounded down: 30 gives 3, 9 gives 0, 45 gives 4. Ten steps go well past each limit, so both
  // ends are tested.
  for (const auto& [params, last] : {std::pair{30, 3}, std::pair{9, 0}, std::pair{45, 4}}) {
    MainWindow t(3, params);
    t.open();
    for (int k = 0; k < 10; ++k) t.w.pageForward();
    EXPECT_EQ(t.session.selection.CellParamList[0], last) << params;
    for (int k = 0; k < 10; ++k) t.w.pageBack();
    EXPECT_EQ(t.session.selection.CellParamList[0], 0);
  }
  OldWindow old(3, 45);
  old.open();
  // Key code 34 in a cell pages forward in the old window and stops at the same page 4.
  for (int k = 0; k < 10; ++k) old.w.cellKeyUp(1, 34);
  EXPECT_EQ(old.session.selection.CellParamList[0], 4);
  // The old window's bar leaves 20 cells out of its range, whatever the frame's size would give.
  EXPECT_EQ(old.w.view().VScroll1.max, old.base().ParamCapacity - 20);
}

TEST(SelectionPaging, HorizontalBarInMarkedOnlyModeShowsAllFromTheStart) {
  MainWindow t(3, 30);
  // Row 0 of the condition matrix holds the marks; the 5 makes parameter 4 the one cell of the
  // marked-only page.
  t.base().ConditionMatrix(0, 4) = model::Cell::integer(5);
  t.open();
  t.w.VScroll1_Change(6);
  t.w.markedOnly();
  ASSERT_EQ(t.w.view().page.cells.size(), 1u);
  t.w.GScroll1_Change(3);
  // The move to 3 is not carried out as a scroll: it ends the marked-only mode and puts the bar
  // and the page back to 0, so parameter 1 is first again.
  EXPECT_EQ(t.session.windowOptions.MarkedOnlyMode, 0);
  EXPECT_EQ(t.session.selection.CellParamList[0], 0);
  EXPECT_EQ(t.w.view().GScroll1.value, 0);
  EXPECT_EQ(t.cell(1).param, 1);
  // While the vertical bar has the focus the horizontal one does nothing.
  t.w.setScrollBarFocused(true);
  t.w.GScroll1_Change(5);
  EXPECT_EQ(t.session.selection.CellParamList[0], 0);
}

// ---- settings ----

TEST(SelectionSettings, FileLinesHoldTheOptionsAndTheMarks) {
  MainWindow t(3, 12);
  t.open();
  auto& o = t.session.windowOptions;
  o.ShowBackground = 1;
  o.ShowStateNumbers = 1;
  o.CellWidth = 2500;
  o.CellHeight = 2600;
  o.ShowPayments = 1;
  o.ListFontSize = 9;
  o.ShowCounts = 1;
  o.SetTodayBounds = 1;
  t.w.statisticsSwitch(3, 1);
  t.base().ConditionMatrix(0, kGroup) = model::Cell::integer(5);
  t.w.NNEsc_Click();
  const auto lines = t.settingsLines();
  // The geometry line, two lines of options, the number of parameters, and 13 marks for parameters
  // 0 to 12.
  ASSERT_EQ(lines.size(), 1u + 2 + 1 + 13);
  const auto l2 = items(lines[1]);
  ASSERT_EQ(l2.size(), 30u);
  EXPECT_EQ(l2[3], "1");
  EXPECT_EQ(l2[11], "1");
  EXPECT_EQ(l2[12], "");
  const auto l3 = items(lines[2]);
  ASSERT_EQ(l3.size(), 30u);
  EXPECT_EQ((std::vector<std::string>(l3.begin(), l3.begin() + 9)),
            (std::vector<std::string>{"1", "", "2500", "0", "2600", "1", "9", "1", "1"}));
  EXPECT_EQ(lines[3], "12");
  // The marks begin at index 4 with parameter 0, so the group, parameter 3, is at index 7.
  EXPECT_EQ(lines[4 + kGroup], "5");

  // Read back in a fresh process state.
  MainWindow u(3, 12);
  // The file must be there before load(), which reads it; the second session has its own folder
  // and options, so the values can come from nowhere else.
  testing_support::writeBytes(u.settingsPath(), testing_support::readBytes(t.settingsPath()));
  u.w.load();
  EXPECT_EQ(u.session.windowOptions.CellWidth, 2500);
  EXPECT_EQ(u.session.windowOptions.ShowCounts, 1);
  EXPECT_EQ(u.base().ConditionMatrix(0, kGroup).asNumber(), 5);
  EXPECT_EQ(u.base().StatisticsSwitches(3).asNumber(), 1);
}

TEST(SelectionSettings, FirstResizeWritesAMissingFileOnceItSettles) {
  MainWindow t;
  t.w.load();
  t.w.resize();
  // The resize only leaves the write pending, and flushSettings() carries it out without waiting.
  EXPECT_FALSE(t.settingsExist());
  t.w.flushSettings();
  ASSERT_TRUE(t.settingsExist());
  // The order in the file is left, top, height, width.
  EXPECT_EQ(t.settingsLines()[0], "1000,500,9000,15000");
}

TEST(SelectionSettings, ClosingUnchangedWritesNothing) {
  MainWindow t;
  t.open();
  t.w.flushSettings();
  t.w.unload();
  // Mark the file so that a rewrite would show.
  std::string bytes = testing_support::readBytes(t.settingsPath());
  // The first search finds the end of line one, the second starts behind it and finds the end of
  // line two. The "7" goes there, so the comparison of bytes shows any rewrite that does not carry
  // it along.
  const auto end2 = bytes.find("\r\n", bytes.find("\r\n") + 2);
  bytes.insert(end2, "7");
  testing_support::writeBytes(t.settingsPath(), bytes);
  selection::SelectionWindow again(t.session, selection::WindowKind::Main, t.frame);
  again.load();
  again.resize();
  again.activate();
  again.unload();
  EXPECT_EQ(testing_support::readBytes(t.settingsPath()), bytes);
  // Moving it does write.
  selection::SelectionWindow moved(t.session, selection::WindowKind::Main, t.frame);
  moved.load();
  moved.resize();
  moved.activate();
  // Only the frame is moved; the window notices the difference from the stored geometry when it
  // unloads.
  t.frame.left = 2000;
  moved.unload();
  EXPECT_EQ(t.settingsLines()[0], "2000,500,9000,15000");
}

TEST(SelectionSettings, TodayBoundsOnlyIntoEmptyOrSmallBoundsAtEachFirstActivation) {
  MainWindow t;
  t.session.windowOptions.SetTodayBounds = 1;
  const double today = model::dayNumber(2026, 12, 15);
  t.base().ConditionMatrix(selection::LowBoundColumn, kVisit) = num(40000);
  t.open();
  // The low bound 40000 is a real date and stays, while the empty high bound takes today.
  EXPECT_EQ(t.base().ConditionMatrix(selection::LowBoundColumn, kVisit).asNumber(), 40000);
  EXPECT_EQ(t.base().ConditionMatrix(selection::HighBoundColumn, kVisit).asNumber(), today);
  // Later activations change nothing; reopening applies the rule again.
  t.base().ConditionMatrix(selection::LowBoundColumn, kVisit) = num(0.5);
  // A pair on both sides of the limit: after reopening, 0.5 counts as small and is replaced by
  // today, while 1.2, stored as a text, is kept unchanged.
  t.base().ConditionMatrix(selection::HighBoundColumn, kVisit) = txt("1.2");
  t.w.activate();
  EXPECT_EQ(t.base().ConditionMatrix(selection::LowBoundColumn, kVisit).asNumber(), 0.5);
  // Unloading and loading again makes the next activation a first one.
  t.w.unload();
  t.w.load();
  t.w.resize();
  t.w.activate();
  EXPECT_EQ(t.base().ConditionMatrix(selection::LowBoundColumn, kVisit).asNumber(), today);
  EXPECT_EQ(model::cellText(t.base().ConditionMatrix(selection::HighBoundColumn, kVisit)), "1.2");
}

TEST(SelectionSettings, StoredMarkedOnlyModeOpensMarkedOnly) {
  MainWindow t(3, 12);
  // The mode is set before the load, when there is no file yet, so it gets into the file with the
  // first write and from there into the second window.
  t.session.windowOptions.MarkedOnlyMode = 1;
  t.base().ConditionMatrix(0, 9) = model::Cell::integer(5);
  t.w.load();
  t.w.resize();
  t.w.flushSettings();
  MainWindow u(3, 12);
  testing_support::writeBytes(u.settingsPath(), testing_support::readBytes(t.settingsPath()));
  u.open();
  EXPECT_TRUE(u.w.markedOnlyMode());
  ASSERT_EQ(u.w.view().page.cells.size(), 1u);
  EXPECT_EQ(u.cell(1).param, 9);
  // The list is indexed from 0, so parameter 9 is at index 8.
  EXPECT_TRUE(u.w.view().FGr7Selected[8]);
}

TEST(SelectionSettings, SizeAndFontStepsSwitchToAllAndStayInBounds) {
  MainWindow t;
  t.session.windowOptions.MarkedOnlyMode = 1;
  t.open();
  // One step is 50: the width goes from 2230 to 2280 and, below, the height from 2500 to 2450.
  t.w.cellWidthStep(1);
  EXPECT_EQ(t.session.windowOptions.CellWidth, 2280);
  EXPECT_EQ(t.session.windowOptions.MarkedOnlyMode, 0);
  // Read without flushSettings(), so a step has to write the file at once.
  EXPECT_EQ(items(t.settingsLines()[2])[2], "2280");
  t.w.cellHeightStep(-1);
  EXPECT_EQ(t.session.windowOptions.CellHeight, 2450);
  t.w.Mw12_Click(0);
  EXPECT_EQ(t.session.windowOptions.ListFontSize, 9);  // from the design size 8
  EXPECT_EQ(t.w.view().listFontSize, 9);

  auto& o = t.session.windowOptions;
  // From here each value is set to its limit and stepped outward, and must stay: widths 1700 to
  // 8000, heights 1500 to 8000, fonts 4 to 40. Mw12_Click(0) enlarges the font and Mw12_Click(1)
  // reduces it.
  o.CellWidth = 8000;
  t.w.cellWidthStep(1);
  EXPECT_EQ(o.CellWidth, 8000);
  o.CellWidth = 1700;
  t.w.cellWidthStep(-1);
  EXPECT_EQ(o.CellWidth, 1700);
  o.CellHeight = 1500;
  t.w.cellHeightStep(-1);
  EXPECT_EQ(o.CellHeight, 1500);
  o.CellHeight = 8000;
  t.w.cellHeightStep(1);
  EXPECT_EQ(o.CellHeight, 8000);
  o.ListFontSize = 40;
  t.w.Mw12_Click(0);
  EXPECT_EQ(o.ListFontSize, 40);
  o.ListFontSize = 4;
  t.w.Mw12_Click(1);
  EXPECT_EQ(o.ListFontSize, 4);
  // A stored value below 1 still takes the default.
  o.CellWidth = 0;
  t.w.FLOAD();
  EXPECT_EQ(o.CellWidth, selection::kDefaultCellWidth);
}

TEST(SelectionSettings, OldWindowStartPanelSwitch) {
  OldWindow t;
  t.open();
  EXPECT_TRUE(t.w.view().startPanel);
  // Switches the start panel off for later openings and writes that at once to the old window's
  // own settings file, under its own key.
  t.w.VIB2pook_MouseUp(1);
  const auto l2 = items(t.settingsLines(selection::kOldKey)[1]);
  ASSERT_EQ(l2.size(), 30u);
  EXPECT_EQ(l2[1], "1");
  OldWindow u;
  testing_support::writeBytes(u.settingsPath(selection::kOldKey),
                              testing_support::readBytes(t.settingsPath(selection::kOldKey)));
  u.open();
  EXPECT_FALSE(u.w.view().startPanel);
  EXPECT_TRUE(u.w.view().startPanelCheck);
}

// ---- bad input ----

TEST(SelectionBadInput, LettersAndTooManyMarksInTheFileFailTheReadOnly) {
  MainWindow t(3, 12);
  t.open();
  t.w.flushSettings();
  const auto lines = t.settingsLines();
  // Letters in a number item.
  std::string bad =
      lines[0] + "\r\n" + lines[1] + "\r\n" + "1,,abc,0" + lines[2].substr(lines[2].find(",0,") + 2) + "\r\n";
  MainWindow u(3, 12);
  testing_support::writeBytes(u.settingsPath(), bad);
  u.open();
  // The bad item fails the reading of the file but not the opening, and the cell width stays at
  // least 1, as a layout that divides by it needs.
  EXPECT_EQ(u.session.windowOptions.NoFormSettings, 1);
  EXPECT_GE(u.session.windowOptions.CellWidth, 1);
  // A mark count beyond ParamCapacity.
  std::string many = lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n500\r\n";
  // Writes 501 marks, for parameters 0 to 500, so the file is complete and it is the count alone
  // that is too large.
  for (int k = 0; k <= 500; ++k) many += "5\r\n";
  MainWindow v(3, 12);
  testing_support::writeBytes(v.settingsPath(), many);
  v.open();
  EXPECT_EQ(v.session.windowOptions.NoFormSettings, 1);
  // The marks that fit are kept although the read is reported as failed.
  EXPECT_EQ(v.base().ConditionMatrix(0, 12).asNumber(), 5);
}

TEST(SelectionBadInput, BaseWithoutParameters) {
  MainWindow t(3, 0);
  t.open();
  t.w.VIBO_Click();
  // Without parameters there can be no condition, so all three records are selected.
  EXPECT_EQ(t.w.view().Label10, "в выборке n =  3");
  for (const auto& c : t.w.view().page.cells) EXPECT_EQ(c.kind, selection::CellKind::Empty);
  t.w.pageForward();
  EXPECT_EQ(t.session.selection.CellParamList[0], 0);
}

TEST(SelectionBadInput, AnotherBaseReadWhileTheWindowIsOpen) {
  MainWindow t(6, 30);
  t.base().ConditionMatrix(0, 25) = model::Cell::integer(5);
  t.session.windowOptions.ShowCounts = 1;
  t.open();
  t.w.VIBO_Click();
  t.w.VScroll1_Change(12);
  // A smaller base comes in, as reading another base leaves it.
  testing_support::BaseBuilder smaller;
  smaller.counts(3, 4, 5, 0).reserves(100, 5, 10);
  smaller.build(t.session);
  // The selection state is replaced along with the base, but the window is neither unloaded nor
  // loaded; its page and counts still come from the 30 parameters when Pg() paints.
  t.session.selection = model::SelectionState{};
  t.w.Pg();
  for (const auto& c : t.w.view().page.cells) {
    EXPECT_FALSE(c.captionVisible);  // no counts of the previous base
    if (c.kind != selection::CellKind::Empty) { EXPECT_LE(c.param, 4) << "a parameter of the previous base"; }
  }
  t.w.pageForward();
  t.w.Label1_Click(1);
  t.w.boundKeyUp(1, 1, '5', "5");
  // Row 9 is beyond the five menu rows given to the builder; the click has to survive it and still
  // take row 1.
  t.w.List1_Click(3, {{1, true}, {9, true}});
  t.w.VIBO_Click();
  // Parameter 3 now requires a state, which no record of the new base holds.
  EXPECT_EQ(t.w.view().Label10, "в выборке n =  0");
  EXPECT_EQ(t.w.view().grid3.size(), 4u);
}

// ---- the warning ----

// Leaving the window after an edit reminds in its count label, never by a message that
// would stop the window the user went to; closing it after an edit says it once.
TEST(SelectionWarning, OnceAfterAnEditNeverAfterARun) {
  MainWindow t;
  t.open();
  // A release of the mouse in a state list counts as an edit, even when no state is changed.
  t.w.List1_MouseUp(kGroup);
  t.w.deactivate();
  EXPECT_TRUE(t.dialogs.texts().empty());
  EXPECT_EQ(t.w.view().Label10, "Вы НЕ нажали КНОПКУ ВЫБРАТЬ");
  t.w.unload();
  EXPECT_TRUE(t.dialogs.texts().empty()) << "reminded once already";
  t.w.load();
  t.w.resize();
  t.w.activate();
  t.w.List1_MouseUp(kGroup);
  // Unloaded without a deactivation first, so the label has not reminded yet and the message is
  // shown.
  t.w.unload();
  EXPECT_EQ(t.dialogs.texts(), (std::vector<std::string>{"Вы НЕ нажали КНОПКУ ВЫБРАТЬ"}));
  t.w.load();
  t.w.resize();
  t.w.activate();
  t.w.boundKeyUp(kWeight, 1, '5', "5");
  // The run clears the mark of the edit made just before, so neither leaving nor closing adds a
  // second message.
  t.w.VIBO_Click();
  t.w.deactivate();
  t.w.unload();
  EXPECT_EQ(t.dialogs.texts().size(), 1u);
  // The old window never warns.
  OldWindow old;
  old.open();
  old.w.List1_MouseUp(kGroup);
  old.w.deactivate();
  old.w.unload();
  EXPECT_TRUE(old.dialogs.texts().empty());
}

TEST(SelectionListReport, TenThousandIsTheLimit) {
  MainWindow t;
  t.open();
  // Element 0 of the list holds the number of selected records. Exactly 10000 is still accepted,
  // and 10001 is refused with a message.
  t.base().SelectionList(0) = 10000;
  EXPECT_TRUE(t.w.VVibor_Click());
  EXPECT_TRUE(t.dialogs.texts().empty());
  // The list is enlarged to match the larger count that is set next.
  t.base().SelectionList.redimPreserve(10001);
  t.base().SelectionList(0) = 10001;
  EXPECT_FALSE(t.w.VVibor_Click());
  EXPECT_EQ(t.dialogs.texts(), (std::vector<std::string>{"В выборке > 10 000 позиций"}));
  t.w.kluh();
  EXPECT_EQ(t.dialogs.texts().back(), "нажмите кнопку <ВЫБРАТЬ>");
}

}  // namespace
}  // namespace selection_window_test
