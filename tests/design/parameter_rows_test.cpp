// The row commands over whole parameters: insertion, deletion and moves with every value and
// setting of the parameter, and the refusals of counts and ranges outside the list.

#include <gtest/gtest.h>

#include "design/parameter_rows.h"
#include "design_base.h"

namespace {

using design_test::MemoryBase;

std::string nameOf(const model::Base& b, int p) { return std::string(b.ParamNames(p).textView()); }

// 10 parameters, capacity 30, 6 records.
struct ParameterRows : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so a shift or deletion made in one test is not
  // seen by another.
  MemoryBase m{design_test::questionnaire(6, 10, 20, 5, 3)};
  model::Base& b() { return m.b(); }
  model::Session& s() { return m.session; }
};

TEST_F(ParameterRows, InsertingTwoAtFiveCarriesTheLaterParametersWithTheirValuesAndSettings) {
  ASSERT_EQ(b().ParamCapacity, 30);
  // Parameters 6 and 7 lie behind the insertion point and column 3 lies before it. Both directions
  // are covered this way: an index of 5 or more has to grow by 2, a smaller one has to stay.
  b().CarryOverFlags(6) = 1;
  b().DefaultStates(7) = 2;
  s().baseSettings.ResponsibleColumn = 7;
  s().baseSettings.ViewLockColumn = 3;
  ASSERT_TRUE(design::InsertParameterRows(s(), 5, 2));
  EXPECT_EQ(b().ParamCount, 12);
  for (int p = 5; p <= 10; ++p) {
    EXPECT_EQ(nameOf(b(), p + 2), "Пар" + std::to_string(p));
    EXPECT_EQ(b().ParamTypes(p + 2), p % 2 == 1 ? 0 : 1);
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(b().ValueTable(p + 2, r).isNonEmpty()) << p << "," << r;
  }
  // A numeric parameter p holds p * 100 + r in record r, so 603 is the value parameter 6 had in
  // record 3, now found in slot 8.
  EXPECT_EQ(b().ValueTable(8, 3).asNumber(), 603);
  EXPECT_EQ(b().StateNames(9, 1).textView(), "С7.1");
  for (int p : {5, 6}) {
    EXPECT_TRUE(b().ParamNames(p).isEmpty());
    EXPECT_EQ(b().StateCounts(p), 0);
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(b().ValueTable(p, r).isEmpty());
  }
  // The carry-over mark, the proposed state and the role of users go with their parameter.
  EXPECT_EQ(b().CarryOverFlags(8), 1);
  // Slot 6 held the mark before the insertion. It is a new slot now, so the old mark must be
  // cleared and not only copied to slot 8.
  EXPECT_EQ(b().CarryOverFlags(6), 0);
  EXPECT_EQ(b().DefaultStates(9), 2);
  EXPECT_EQ(s().baseSettings.ResponsibleColumn, 9);
  EXPECT_EQ(s().baseSettings.ViewLockColumn, 3);
}

TEST_F(ParameterRows, AnInsertionThatLeavesNoSpareSlotOrHasNoCountIsRefused) {
  // The count has to stay below the capacity: 10 + 20 = 30 is refused, while 10 + 19 = 29 is
  // accepted at the end of this test.
  EXPECT_FALSE(design::InsertParameterRows(s(), 5, 20)) << "10 + 20 reaches the capacity";
  EXPECT_FALSE(design::InsertParameterRows(s(), 5, 0));
  EXPECT_FALSE(design::InsertParameterRows(s(), 5, -3));
  EXPECT_FALSE(design::InsertParameterRows(s(), 0, 1));
  EXPECT_FALSE(design::InsertParameterRows(s(), 30, 1));
  // A refusal must leave the list as it was, which is checked before the one insertion that
  // succeeds.
  EXPECT_EQ(b().ParamCount, 10);
  EXPECT_EQ(nameOf(b(), 5), "Пар5");
  EXPECT_TRUE(design::InsertParameterRows(s(), 5, 19));
  EXPECT_EQ(b().ParamCount, 29);
}

TEST_F(ParameterRows, DeletingThreeToFourMovesTheRestDownAndEmptiesTheLastSlots) {
  // Column 4 lies inside the deleted range 3 to 4 and ends as 0, meaning no parameter. Column 9
  // lies behind it and follows its parameter to 7.
  s().baseSettings.ResponsibleColumn = 4;
  s().baseSettings.ViewLockColumn = 9;
  ASSERT_TRUE(design::DeleteParameterRows(s(), 3, 4));
  EXPECT_EQ(b().ParamCount, 8);
  for (int p = 5; p <= 10; ++p) {
    EXPECT_EQ(nameOf(b(), p - 2), "Пар" + std::to_string(p));
    // An odd parameter is a quality whose value is a state number, 2 in record 2. An even one is a
    // number, so parameter 6 brings 602 to slot 4.
    EXPECT_EQ(b().ValueTable(p - 2, 2).asNumber(), p % 2 == 1 ? 2 : p * 100 + 2) << p;
  }
  EXPECT_EQ(b().ValueTable(4, 2).asNumber(), 602);
  // The capacity is 30, so after a shift by 2 nothing lies behind these two slots to overwrite
  // them, and they have to be emptied separately.
  for (int p : {29, 30}) {
    EXPECT_TRUE(b().ParamNames(p).isEmpty());
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(b().ValueTable(p, r).isEmpty()) << "deleted values stay deleted";
  }
  EXPECT_EQ(s().baseSettings.ResponsibleColumn, 0) << "the users' parameter was deleted";
  EXPECT_EQ(s().baseSettings.ViewLockColumn, 7);
  // Inserting later brings no deleted value back.
  ASSERT_TRUE(design::InsertParameterRows(s(), 1, 3));
  for (int p = 1; p <= 3; ++p)
    for (int r = 1; r <= 6; ++r) EXPECT_TRUE(b().ValueTable(p, r).isEmpty());
}

TEST_F(ParameterRows, TheLastParameterOfAFullListSurvivesADeletion) {
  // Without a reserve the capacity equals the count, so parameter 6 sits in the very last slot.
  // The shift has to read that slot before emptying it, or the name and 601 would be lost.
  MemoryBase full{design_test::questionnaire(3, 6, 0, 5, 3)};
  ASSERT_EQ(full.b().ParamCapacity, 6);
  ASSERT_TRUE(design::DeleteParameterRows(full.session, 2, 2));
  EXPECT_EQ(nameOf(full.b(), 5), "Пар6");
  EXPECT_EQ(full.b().ValueTable(5, 1).asNumber(), 601);
  EXPECT_TRUE(full.b().ParamNames(6).isEmpty());
}

TEST_F(ParameterRows, RangesOutsideTheListAreRefused) {
  EXPECT_FALSE(design::DeleteParameterRows(s(), 4, 3));
  EXPECT_FALSE(design::DeleteParameterRows(s(), 0, 2));
  // The range starts inside the list but ends at 11, past the 10 parameters in use, although slot
  // 11 exists within the capacity.
  EXPECT_FALSE(design::DeleteParameterRows(s(), 9, 11));
  EXPECT_EQ(b().ParamCount, 10);
  EXPECT_FALSE(design::MoveParameterRow(s(), 1, -1));
  EXPECT_FALSE(design::MoveParameterRow(s(), 30, +1));
  // The values move with the name: 201 is parameter 2 in record 1, found in slot 3 after the move.
  ASSERT_TRUE(design::MoveParameterRow(s(), 2, +1));
  EXPECT_EQ(nameOf(b(), 3), "Пар2");
  EXPECT_EQ(b().ValueTable(3, 1).asNumber(), 201);
}

}  // namespace
