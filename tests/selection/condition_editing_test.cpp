/*
 * Feeds clicks, keys and typed text to the selection window's handlers and checks the conditions,
 * flags and view that result. A handler writes into the base's condition matrix or fragment texts,
 * and leaves box texts, focus moves and restyled parameters to be collected through take calls,
 * which hand over what has gathered since the last one. Pg then rebuilds the shown cells from the
 * stored conditions, so tests that change the matrix directly call it before they look at a cell.
 * One fixture opens the main window and the other the old one, whose differing answers to the same
 * input are pinned at the end.
 */
#include <gtest/gtest.h>

#include "selection/condition_editing.h"
#include "selection/evaluation.h"
#include "selection_window_fixture.h"
#include "model/clock.h"
#include "support/date_locales.h"

namespace selection_window_test {
namespace {

using selection::HighBoundColumn;
using selection::LowBoundColumn;

struct EditingTest : ::testing::Test, MainWindow {
  EditingTest() { open(); }
  // Returns a reference, so tests seed conditions through it as well as read them. Column 0 holds
  // the mark; the meaning of the others depends on the parameter: for kGroup the column is a state
  // number, for kWeight and kVisit it is a bound or a strictness flag.
  model::Cell& cm(int column, int p) { return base().ConditionMatrix(column, p); }
  // Taking empties the queue, so a bare boxes() call in a test throws away earlier texts and lets
  // the next size check count one action alone.
  std::vector<selection::SelectionWindow::BoxText> boxes() { return w.takeBoxTexts(); }
};

TEST_F(EditingTest, NumberBoxKeepsTextInDarkRedUntilItIsANumber) {
  // The arguments are the parameter, the box (1 low, 2 high), the key code and the whole text of
  // the box after the key. A lone "-" is stored as text so that typing can go on to "-5".
  w.boundKeyUp(kWeight, 1, '-', "-");
  EXPECT_EQ(model::cellText(cm(LowBoundColumn, kWeight)), "-");
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].fore, selection::kDarkRed);
  w.boundKeyUp(kWeight, 1, '5', "-5");
  EXPECT_TRUE(cm(LowBoundColumn, kWeight).isNumber());
  EXPECT_EQ(cm(LowBoundColumn, kWeight).asNumber(), -5);
  b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].fore, selection::kBlack);
  // Deleting the text removes the bound; PageUp stores nothing.
  w.boundKeyUp(kWeight, 2, '7', "7,5");
  EXPECT_EQ(cm(HighBoundColumn, kWeight).asNumber(), 7.5);
  w.boundKeyUp(kWeight, 2, 33, "");
  EXPECT_EQ(cm(HighBoundColumn, kWeight).asNumber(), 7.5);
  // The text is empty here as it was for PageUp, so it is the key that decides: code 8, Backspace,
  // removes the bound, while 33 leaves 7.5 in place.
  w.boundKeyUp(kWeight, 2, 8, "");
  EXPECT_TRUE(cm(HighBoundColumn, kWeight).isEmpty());
  // The key filter turns a stray key into the decimal separator once.
  EXPECT_EQ(w.boundKeyPress(kWeight, 1, '.', "5"), ',');
  // "5,1" already has its comma, so the key is swallowed by returning 0. The date box on the next
  // line has no such filter and gets its 'x' back unchanged.
  EXPECT_EQ(w.boundKeyPress(kWeight, 1, 'x', "5,1"), 0);
  EXPECT_EQ(w.boundKeyPress(kVisit, 1, 'x', "5"), 'x');
}

TEST_F(EditingTest, TypedDatesAreAcceptedOnLeaving) {
  w.boundKeyUp(kVisit, 1, '5', "5");
  EXPECT_EQ(model::cellText(cm(LowBoundColumn, kVisit)), "5");
  // A lone 5 is no date, so the text stored while typing is dropped from the matrix, yet no new
  // text is sent to the box. Only the rebuild by Pg brings the two together again.
  w.boundLostFocus(kVisit, 1, "5");
  EXPECT_TRUE(cm(LowBoundColumn, kVisit).isEmpty());
  EXPECT_TRUE(boxes().empty());  // the box still shows 5
  w.Pg();
  EXPECT_EQ(cell(kVisit).low.text, "");

  // Three parts that form no real day, as 2021 is not a leap year. Unlike the lone 5, this one
  // does send the box an empty text.
  w.boundLostFocus(kVisit, 1, "29 2 2021");
  EXPECT_TRUE(cm(LowBoundColumn, kVisit).isEmpty());
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].text, std::string());

  // All five spellings mean 1 February 2021, day number 44228. Blanks around the text are ignored,
  // and the box is rewritten in the one short form whatever was typed.
  for (const char* typed : {"1 2 2021", "01.02.2021", "1/2/2021", "1-2-2021", "  1 2 2021 "}) {
    w.boundLostFocus(kVisit, 2, typed);
    EXPECT_EQ(cm(HighBoundColumn, kVisit).asNumber(), 44228) << typed;
    b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].text, "01.02.2021") << typed;
  }
  // Number boxes accept nothing on leaving.
  w.boundKeyUp(kWeight, 1, '1', "1");
  w.boundLostFocus(kWeight, 1, "1 2 2021");
  EXPECT_EQ(cm(LowBoundColumn, kWeight).asNumber(), 1);
}

// A date bound shows the locale's short date, and what it shows, typed or picked, reads back
// as the same day. Before, under en_US a bound showed 18/07/2025 and typed 7/18/2025 was no date.
TEST_F(EditingTest, DateBoundsShowAndReadTheLocalesShortDate) {
  const std::int32_t july18 = model::dayNumber(2025, 7, 18);
  for (const auto& l : testing_support::dateLocales()) {
    SCOPED_TRACE(l.name);
    session.formats = l.formats;
    // The click chooses the target: calendarPick is given no parameter or box, so it stores into
    // the box clicked last.
    w.boundClick(kVisit, 1, "");
    boxes();
    w.calendarPick(july18, "");
    EXPECT_EQ(cm(LowBoundColumn, kVisit).asNumber(), july18);
    auto b = boxes();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back().text, std::string(l.july18));
    w.boundLostFocus(kVisit, 2, std::string(l.july18));
    EXPECT_EQ(cm(HighBoundColumn, kVisit).asNumber(), july18);
    b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].text, std::string(l.july18));
    w.boundClick(kVisit, 1, std::string(l.july18));
    EXPECT_EQ(w.view().calendar.day, july18) << "the calendar opens at the date shown";
    w.La77_Click();
  }
  session.formats = testing_support::dateLocales()[1].formats;
  // Three parts split by blanks are read in the locale's order, and the year 25 becomes 2025. Read
  // day first, 18 would have to be a month and the text would be no date.
  w.boundLostFocus(kVisit, 2, "7 18 25");
  EXPECT_EQ(cm(HighBoundColumn, kVisit).asNumber(), july18) << "month first, as en_US writes it";
}

TEST_F(EditingTest, CalendarPickAcceptsAndMovesTheFocus) {
  w.boundClick(kWeight, 1, "");
  EXPECT_FALSE(w.view().calendar.visible);  // a number box shows no calendar
  // No bound has been stored in this test yet, so the day the calendar opens at comes from the
  // text handed over with the click.
  w.boundClick(kVisit, 1, "01.02.2021");
  EXPECT_TRUE(w.view().calendar.visible);
  EXPECT_EQ(w.view().calendar.day, 44228);
  EXPECT_EQ(session.selection.SelectionRunFlag, 0);
  boxes();
  // The second argument is the present text of the high box. It is empty here, so after the low
  // bound is stored the focus goes on to box 2 of the same parameter.
  w.calendarPick(44230, "");
  EXPECT_EQ(cm(LowBoundColumn, kVisit).asNumber(), 44230);
  EXPECT_EQ(w.takeFocusBox(), (std::pair<int, int>{kVisit, 2}));
  EXPECT_FALSE(w.view().calendar.visible);
  // A pick for the high box, or with a high bound typed, leaves the focus.
  w.boundClick(kVisit, 1, "");
  w.calendarPick(44231, "03.02.2021");
  EXPECT_FALSE(w.takeFocusBox().has_value());
  EXPECT_EQ(cm(LowBoundColumn, kVisit).asNumber(), 44231);
  EXPECT_TRUE(cm(LowBoundColumn, kWeight).isEmpty());
  w.calendarMouseUp();
  EXPECT_EQ(session.selection.ConditionsChanged, 1);
}

TEST_F(EditingTest, StateListsGoByTheStateNumbers) {
  // A menu with a gap: state 2 has no name.
  base().StateNames(kGroup, 2) = model::Cell();
  cm(2, kGroup) = model::Cell::integer(2);
  w.Pg();
  ASSERT_EQ(cell(kGroup).states.size(), 2u);
  // The list has closed the gap: its second entry is state 3. Position and state number therefore
  // differ, which is why List1_Click takes pairs of state number and selection.
  EXPECT_EQ(cell(kGroup).states[1].state, 3);
  w.List1_Click(kGroup, {{1, false}, {3, true}});
  EXPECT_TRUE(cm(1, kGroup).isEmpty());
  EXPECT_EQ(cm(3, kGroup).asNumber(), 2);
  EXPECT_EQ(cm(2, kGroup).asNumber(), 2);  // not listed: untouched
  // ScratchIndex holds the number of the selected state, not its place in the list, and falls to 0
  // once nothing is selected.
  EXPECT_EQ(session.work.ScratchIndex, 3);
  EXPECT_EQ(session.work.CurrentColumn, kGroup);
  w.Pg();
  EXPECT_TRUE(cell(kGroup).states[1].selected);
  EXPECT_FALSE(cell(kGroup).states[0].selected);
  // Deselecting all removes the listed states only.
  w.List1_Click(kGroup, {{1, false}, {3, false}});
  EXPECT_TRUE(cm(3, kGroup).isEmpty());
  EXPECT_EQ(session.work.ScratchIndex, 0);
  EXPECT_EQ(cm(2, kGroup).asNumber(), 2);
}

TEST_F(EditingTest, OperatorLabelsWriteOnlyTheirFlag) {
  // The label number picks both the side and the operator: 7 sets the strict flag of the high
  // bound, 4 that of the low bound, and 5 empties the low one again.
  w.operatorLabel_Click(kVisit, 7);
  EXPECT_EQ(cm(selection::StrictHighColumn, kVisit).asNumber(), 1);
  w.operatorLabel_Click(kWeight, 4);
  EXPECT_EQ(cm(selection::StrictLowColumn, kWeight).asNumber(), 1);
  EXPECT_TRUE(cm(LowBoundColumn, kWeight).isEmpty());
  EXPECT_TRUE(cell(kWeight).strictLow);
  EXPECT_EQ(w.takeRestyled(), (std::vector<int>{kVisit, kWeight}));
  w.operatorLabel_Click(kWeight, 5);
  EXPECT_TRUE(cm(selection::StrictLowColumn, kWeight).isEmpty());
  EXPECT_EQ(session.selection.ConditionsChanged, 0);
  // Typing after another cell's label changes the box's own parameter.
  w.boundKeyUp(kWeight, 1, '3', "3");
  EXPECT_EQ(cm(LowBoundColumn, kWeight).asNumber(), 3);
  EXPECT_TRUE(cm(LowBoundColumn, kVisit).isEmpty());
}

TEST_F(EditingTest, ReminderBookkeeping) {
  enum Action { ListClick, ListUp, Text1Click, Text2Click, BoxKey, FragmentKey, CalendarUp, Label, Oochis };
  struct Row {
    Action action;
    // Expected after the action: the run flag has dropped to 0, the reminder that conditions
    // changed is up, and Label10 is empty.
    bool runReset, changed, label10Emptied;
  };
  // Clicks that begin an edit void the run, and the key or mouse release that ends one raises the
  // reminder. A click in the high box voids the run but leaves Label10 filled, and an operator
  // label does none of the three.
  const Row rows[] = {{ListClick, true, false, true},   {ListUp, false, true, false}, {Text1Click, true, false, true},
                      {Text2Click, true, false, false}, {BoxKey, false, true, false}, {FragmentKey, false, true, false},
                      {CalendarUp, false, true, false}, {Label, false, false, false}, {Oochis, false, false, true}};
  for (const Row& r : rows) {
    // Each row starts from a fresh run, otherwise a flag already at 0 or a label already empty
    // would hide what the action does.
    w.VIBO_Click();
    ASSERT_EQ(session.selection.SelectionRunFlag, 1);
    switch (r.action) {
      case ListClick: w.List1_Click(kGroup, {{1, true}}); break;
      case ListUp: w.List1_MouseUp(kGroup); break;
      case Text1Click: w.boundClick(kWeight, 1, ""); break;
      case Text2Click: w.boundClick(kWeight, 2, ""); break;
      case BoxKey: w.boundKeyUp(kWeight, 1, '1', "1"); break;
      case FragmentKey: w.fragmentKeyUp(kDiagnosis); break;
      case CalendarUp: w.calendarMouseUp(); break;
      case Label: w.operatorLabel_Click(kWeight, 4); break;
      case Oochis: w.OOCHIS_Click(); break;
    }
    EXPECT_EQ(session.selection.SelectionRunFlag == 0, r.runReset) << r.action;
    EXPECT_EQ(session.selection.ConditionsChanged == 1, r.changed) << r.action;
    EXPECT_EQ(w.view().Label10.empty(), r.label10Emptied) << r.action;
    // Lowered by hand so that the next row cannot inherit this row's reminder.
    session.selection.ConditionsChanged = 0;
  }
}

TEST_F(EditingTest, FragmentsAndMarks) {
  w.fragmentChange(kDiagnosis, "грипп");
  EXPECT_EQ(model::cellText(base().ConditionTexts(kDiagnosis)), "грипп");
  w.fragmentChange(kDiagnosis, "");
  EXPECT_TRUE(base().ConditionTexts(kDiagnosis).isEmpty());
  EXPECT_EQ(session.selection.SelectionRunFlag, 0);

  // All-parameters mode: a name click marks and the cells stay as they are.
  w.Label1_Click(kGroup);
  EXPECT_EQ(cm(0, kGroup).asNumber(), 5);
  EXPECT_EQ(cell(kGroup).nameBack, selection::kDarkRed);
  EXPECT_TRUE(w.view().FGr7Selected[kGroup - 1]);
  EXPECT_EQ(session.selection.CellParamList[1], kGroup);
  EXPECT_EQ(w.view().page.cells.size(), 15u);  // 5 × 3 cells, three beyond the parameters
  // Marked-only mode: unmarking takes the parameter out of the cells.
  w.Label1_Click(kWeight);
  w.markedOnly();
  ASSERT_EQ(w.view().page.cells.size(), 2u);
  w.Label1_Click(1);  // cell 1 shows parameter 1
  EXPECT_EQ(cm(0, kWeight).asNumber(), 0);
  ASSERT_EQ(w.view().page.cells.size(), 1u);
  EXPECT_EQ(cell(1).param, kGroup);
  EXPECT_EQ(session.windowOptions.MarkedOnlyMode, 1);
  // FGr7 marks the row under its cursor.
  w.FGr7_MouseUp(8, true);
  // Rows of FGr7 count from 0, so row 8 is parameter 9. Marked-only mode is still on, and the page
  // grows from one cell to two.
  EXPECT_EQ(cm(0, 9).asNumber(), 5);
  EXPECT_EQ(w.view().page.cells.size(), 2u);
}

TEST_F(EditingTest, ClsOGRClearsConditionsKeepsMarksLiftsExclusionsAndRuns) {
  // With this option, clearing does not leave the visit date without bounds but sets both of them
  // to today.
  session.windowOptions.SetTodayBounds = 1;
  cm(0, kGroup) = model::Cell::integer(5);
  cm(1, kGroup) = model::Cell::integer(2);
  cm(LowBoundColumn, kWeight) = num(3);
  base().ConditionTexts(kDiagnosis) = txt("грипп");
  base().ConditionTexts(11) = txt("x");
  base().ExclusionStatus(2) = selection::ExcludedStatus;
  session.selection.ConditionsChanged = 1;
  w.ClsOGR_Click();
  EXPECT_EQ(cm(0, kGroup).asNumber(), 5);
  EXPECT_TRUE(cm(1, kGroup).isEmpty());
  EXPECT_TRUE(cm(LowBoundColumn, kWeight).isEmpty());
  EXPECT_TRUE(base().ConditionTexts(kDiagnosis).isEmpty());
  EXPECT_TRUE(base().ConditionTexts(11).isEmpty());
  EXPECT_EQ(base().ExclusionStatus(2), 0);
  const double today = model::dayNumber(2026, 12, 15);
  EXPECT_EQ(cm(LowBoundColumn, kVisit).asNumber(), today);
  EXPECT_EQ(cm(HighBoundColumn, kVisit).asNumber(), today);
  EXPECT_EQ(session.selection.SelectionRunFlag, 1);
  EXPECT_EQ(session.selection.ConditionsChanged, 0);
  EXPECT_EQ(w.view().Label10, "в выборке n =  0");  // no record has today's visit
}

TEST_F(EditingTest, OOCHISClearsMarksKeepsConditionsAndShowsAll) {
  cm(0, kGroup) = model::Cell::integer(5);
  cm(LowBoundColumn, kWeight) = num(3);
  w.markedOnly();
  w.OOCHIS_Click();
  EXPECT_EQ(cm(0, kGroup).asNumber(), 0);
  EXPECT_EQ(cm(LowBoundColumn, kWeight).asNumber(), 3);
  EXPECT_EQ(session.windowOptions.MarkedOnlyMode, 0);
  EXPECT_EQ(w.view().page.cells.size(), 15u);  // 5 × 3 cells, three beyond the parameters
  EXPECT_FALSE(w.view().FGr7Selected[kGroup - 1]);
  EXPECT_EQ(settingsLines()[4 + kGroup], "0");
}

struct OldEditingTest : ::testing::Test, OldWindow {
  OldEditingTest() { open(); }
  model::Cell& cm(int column, int p) { return base().ConditionMatrix(column, p); }
};

TEST_F(OldEditingTest, Differences) {
  // A number box that holds no number keeps the previous bound, with no colour change.
  w.boundKeyUp(kWeight, 1, '4', "4");
  // "4-" is no number. The main window would store it as text and colour the box; here the 4
  // stays.
  w.boundKeyUp(kWeight, 1, '-', "4-");
  EXPECT_EQ(cm(LowBoundColumn, kWeight).asNumber(), 4);
  EXPECT_TRUE(w.takeBoxTexts().empty());
  // The calendar shows under number boxes too; a pick only replaces the text there.
  w.boundClick(kWeight, 2, "");
  EXPECT_TRUE(w.view().calendar.visible);
  w.calendarPick(44228, "");
  EXPECT_TRUE(cm(HighBoundColumn, kWeight).isEmpty());
  EXPECT_FALSE(w.takeFocusBox().has_value());
  // Dates are joined with a point.
  w.boundLostFocus(kVisit, 1, "1 2 2021");
  EXPECT_EQ(cm(LowBoundColumn, kVisit).asNumber(), 44228);
  // No reminders.
  w.boundKeyUp(kWeight, 1, '5', "5");
  w.List1_MouseUp(kGroup);
  EXPECT_EQ(session.selection.ConditionsChanged, 0);
  // Marks in light green.
  w.Label1_Click(kGroup);
  EXPECT_EQ(cm(0, kGroup).asNumber(), 5);
  EXPECT_EQ(cell(kGroup).nameBack, selection::kLightGreen);
  // A second click on the same name takes the mark off and brings the plain colour back.
  w.Label1_Click(kGroup);
  EXPECT_EQ(cm(0, kGroup).asNumber(), 0);
  EXPECT_EQ(cell(kGroup).nameBack, selection::kLightCyan);
}

TEST_F(OldEditingTest, ClearingKeepsFragmentsAndTheOldList) {
  cm(0, kGroup) = model::Cell::integer(5);
  cm(LowBoundColumn, kWeight) = num(3);
  base().ConditionTexts(kDiagnosis) = txt("грипп");
  base().ExclusionStatus(2) = selection::ExcludedStatus;
  w.VIBO_Click();
  const auto list = base().SelectionList.items();
  // Lowered by hand after the run, so the check at the end shows that OOCHIS_Click does not run
  // the selection again. The list from VIBO_Click stays, although the conditions behind it are
  // gone.
  session.selection.SelectionRunFlag = 0;
  w.OOCHIS_Click();
  EXPECT_TRUE(cm(0, kGroup).isEmpty());
  EXPECT_TRUE(cm(LowBoundColumn, kWeight).isEmpty());
  EXPECT_EQ(model::cellText(base().ConditionTexts(kDiagnosis)), "грипп");
  EXPECT_EQ(base().ExclusionStatus(2), 0);
  EXPECT_EQ(base().SelectionList.items(), list);
  EXPECT_EQ(session.selection.SelectionRunFlag, 0);
  EXPECT_TRUE(w.view().Label10.empty());
}

TEST(TypedDates, SeparatorsBecomeTheJoiner) {
  model::LocaleFormats f;
  f.dateSeparator = '/';
  // The points are replaced by the joiner '/', which matches the separator set in the formats,
  // before the text is read as a date.
  EXPECT_EQ(selection::typedDateDay("1.2.2021", '/', f), 44228);
  EXPECT_EQ(selection::typedDateDay("29 2 2021", '/', f), std::nullopt);
}

}  // namespace
}  // namespace selection_window_test
