// The menu of states of the questionnaire: moves, insertions and deletions with the records
// that hold the states, the clipboard column, the proposed state.

#include <gtest/gtest.h>

#include "design/state_menu_editor.h"
#include "design_base.h"

namespace {

using design_test::MemoryBase;
using design_test::num;
using design_test::txt;

// Parameter 1 (quality) with states 1..4 on a menu of 6 rows (capacity 26); records 1..8
// hold 1, 2, 3, 4, 1, 2, 3, 4.
struct StateMenu : ::testing::Test {
  MemoryBase m{design_test::questionnaire(8, 4, 10, 6, 4)};
  model::Base& b() { return m.b(); }
  model::Session& s() { return m.session; }
  std::vector<double> values(int p) {
    std::vector<double> out;
    for (int r = 1; r <= 8; ++r) out.push_back(b().ValueTable(p, r).isEmpty() ? 0 : b().ValueTable(p, r).asNumber());
    return out;
  }
  std::vector<std::string> texts(int p, int rows) {
    std::vector<std::string> out;
    for (int k = 1; k <= rows; ++k) out.emplace_back(b().StateNames(p, k).textView());
    return out;
  }
};

TEST_F(StateMenu, DeletingAStateEmptiesItsRecordsAndMovesTheLaterOnesUpWithEverythingOfTheirs) {
  for (int k = 1; k <= 4; ++k) b().StateFullNames(1, k) = txt("полное " + std::to_string(k));
  b().DefaultStates(1) = 3;
  s().baseSettings.ResponsibleColumn = 1;
  for (int k = 1; k <= 4; ++k) b().UserPasswords(k) = txt("пароль " + std::to_string(k));

  ASSERT_TRUE(design::DeleteMenuState(s(), 1, 2));
  EXPECT_EQ(values(1), (std::vector<double>{1, 0, 2, 3, 1, 0, 2, 3}));
  EXPECT_EQ(texts(1, 4), (std::vector<std::string>{"С1.1", "С1.3", "С1.4", ""}));
  EXPECT_EQ(b().StateCounts(1), 3);
  // Full texts, the proposed state and the users' passwords go with their states.
  EXPECT_EQ(b().StateFullNames(1, 2).textView(), "полное 3");
  EXPECT_EQ(b().DefaultStates(1), 2);
  EXPECT_EQ(b().UserPasswords(2).textView(), "пароль 3");
  EXPECT_TRUE(b().UserPasswords(4).isEmpty());
  EXPECT_EQ(values(3), (std::vector<double>{1, 2, 3, 4, 1, 2, 3, 4})) << "other parameters stay";

  // The deleted state proposed: none is proposed any more.
  b().DefaultStates(1) = 2;
  ASSERT_TRUE(design::DeleteMenuState(s(), 1, 2));
  EXPECT_EQ(b().DefaultStates(1), 0);
}

TEST_F(StateMenu, InsertingAStateMovesTheLaterStatesDownAndGrowsAFullMenu) {
  ASSERT_TRUE(design::InsertMenuState(s(), 1, 2));
  EXPECT_EQ(values(1), (std::vector<double>{1, 3, 4, 5, 1, 3, 4, 5}));
  EXPECT_EQ(texts(1, 5), (std::vector<std::string>{"С1.1", "", "С1.2", "С1.3", "С1.4"}));
  EXPECT_EQ(b().StateCounts(1), 5);
  EXPECT_EQ(b().MenuRowCount, 6);

  // A menu whose last kept row is filled grows by one, so the file keeps the last state.
  ASSERT_TRUE(design::InsertMenuState(s(), 1, 1));
  ASSERT_TRUE(design::InsertMenuState(s(), 1, 1));
  EXPECT_EQ(b().StateCounts(1), 7);
  EXPECT_EQ(b().MenuRowCount, 7);
  EXPECT_EQ(b().StateNames(1, 7).textView(), "С1.4");
}

TEST_F(StateMenu, AnInsertionOrDeletionOnAnEmptyRowAfterTheLastStateKeepsTheCount) {
  ASSERT_TRUE(design::InsertMenuState(s(), 1, 6));
  EXPECT_EQ(b().StateCounts(1), 4);
  ASSERT_TRUE(design::DeleteMenuState(s(), 1, 5));
  EXPECT_EQ(b().StateCounts(1), 4);
  EXPECT_EQ(values(1), (std::vector<double>{1, 2, 3, 4, 1, 2, 3, 4}));
  // A row beyond the kept rows touches nothing.
  EXPECT_FALSE(design::DeleteMenuState(s(), 1, 7));
  EXPECT_FALSE(design::InsertMenuState(s(), 1, 7));
}

TEST_F(StateMenu, MovesStopAtTheFirstAndLastKeptRowsAndRecodeOnlyQualityValues) {
  EXPECT_FALSE(design::MoveMenuState(s(), 1, 1, -1));
  EXPECT_FALSE(design::MoveMenuState(s(), 1, 6, +1));
  ASSERT_TRUE(design::MoveMenuState(s(), 1, 1, +1));
  EXPECT_EQ(values(1), (std::vector<double>{2, 1, 3, 4, 2, 1, 3, 4}));
  EXPECT_EQ(texts(1, 2), (std::vector<std::string>{"С1.2", "С1.1"}));

  // A number parameter's values are numbers, not states: they stay.
  b().StateNames(2, 1) = txt("a");
  b().StateNames(2, 2) = txt("b");
  b().ValueTable(2, 1) = num(1);
  ASSERT_TRUE(design::MoveMenuState(s(), 2, 1, +1));
  EXPECT_EQ(b().ValueTable(2, 1).asNumber(), 1);
  EXPECT_EQ(b().StateNames(2, 1).textView(), "b");
}

TEST_F(StateMenu, AClipboardColumnReplacesItsRowsKeepsTheRestAndIsRefusedWhenTooLong) {
  m.clipboard.contents = " один\r\nдва \r\nтри\r\nне взят";
  ASSERT_TRUE(design::PasteStateColumn(s(), m.clipboard, 1));
  EXPECT_EQ(texts(1, 4), (std::vector<std::string>{"один", "два", "три", "С1.4"}));

  // Lines beyond the kept rows raise MenuRowCount, so the save keeps them.
  std::string column;
  for (int k = 1; k <= 9; ++k) column += "строка " + std::to_string(k) + "\r\n";
  m.clipboard.contents = column;
  ASSERT_TRUE(design::PasteStateColumn(s(), m.clipboard, 1));
  EXPECT_EQ(b().MenuRowCount, 9);
  EXPECT_EQ(b().StateCounts(1), 9);

  // Longer than the capacity: told, nothing written.
  column.clear();
  for (int k = 1; k <= b().MenuRowCapacity + 1; ++k) column += "x" + std::to_string(k) + "\r\n";
  m.clipboard.contents = column;
  m.dialogs.shown.clear();
  EXPECT_FALSE(design::PasteStateColumn(s(), m.clipboard, 1));
  ASSERT_EQ(m.dialogs.shown.size(), 2u);
  EXPECT_EQ(m.dialogs.shown[1].text, "Увеличте количество строк");
  EXPECT_EQ(b().StateNames(1, 1).textView(), "строка 1");

  // Cancel writes nothing.
  m.clipboard.contents = "новое\r\n";
  m.dialogs.answers = {model::Answer::Cancel};
  EXPECT_FALSE(design::PasteStateColumn(s(), m.clipboard, 1));
  EXPECT_EQ(b().StateNames(1, 1).textView(), "строка 1");
}

TEST_F(StateMenu, TheProposedStateStepsThroughTheStatesAndBackToNone) {
  std::vector<std::string> captions;
  for (int i = 0; i < 6; ++i) {
    design::CycleDefaultState(s(), 1);
    captions.push_back(design::DefaultStateCaption(s(), 1));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"С1.1", "С1.2", "С1.3", "С1.4", "не задано", "С1.1"}));
}

TEST_F(StateMenu, TypedTextsBeyondTheKeptRowsRaiseTheKeptRows) {
  design::WriteStateText(s(), 1, 9, false, "девятое");
  EXPECT_EQ(b().MenuRowCount, 9);
  EXPECT_EQ(b().StateCounts(1), 9);
  design::WriteStateText(s(), 1, 9, true, "полное");
  EXPECT_EQ(b().StateFullNames(1, 9).textView(), "полное");
}

}  // namespace
