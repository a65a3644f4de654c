/*
 * Checks how a value made of several slots is packed into one TAB-separated text, unpacked into
 * the record buffers and reduced to a summary. Loading a record splits each packed cell into the
 * display buffer and works out the chart range. Composing goes the other way: it recomputes slot 0
 * from the remaining slots and joins them again. Slot 0 therefore holds the summary, and the
 * values start at slot 1.
 */
#include "services/dynamic_values.h"

#include <gtest/gtest.h>

#include "services/record_buffers.h"
#include "small_base.h"

namespace {

using model::Cell;

std::vector<Cell> slots(std::initializer_list<Cell> cells) { return std::vector<Cell>(cells); }
Cell n(double v) { return Cell::number(v); }

class RecordBuffersTest : public ::testing::Test {
 protected:
  services_test::SmallBase fx{3, 4, 2, 5};
  // Refers into fx, so it must stay declared after it.
  model::Base& b = fx.base();
  void SetUp() override {
    // In these tests a parameter of type 11 is unpacked into numbers, while one of type 15 keeps
    // its fields as text.
    fx.session->formats.decimalSeparator = '.';
    b.ParamTypes(0) = 5;
    b.ParamTypes(1) = 11;
    b.ParamTypes(2) = 15;
    b.ParamTypes(3) = 1;
    b.ParamTypes(4) = 6;
  }
};

TEST_F(RecordBuffersTest, UnpacksDynamicNumberWithEitherSeparator) {
  b.ValueTable(1, 2) = Cell::text("12,5\t10\t15\t");
  // The same 1.5 that would be a number in parameter 1 stays text here. Two TABs in a row leave
  // slot 2 empty without shifting the c from slot 3.
  b.ValueTable(2, 2) = Cell::text("a,b\t1.5\t\tc\t");
  b.ValueTable(3, 2) = Cell::number(7);
  b.ValueTable(4, 2) = Cell::text("второй");
  services::LoadRecordBuffers(*fx.session, 2);
  EXPECT_EQ(b.DisplayBuffer(1, 0).asNumber(), 12.5);
  EXPECT_EQ(b.DisplayBuffer(1, 1).asNumber(), 10);
  EXPECT_EQ(b.DisplayBuffer(1, 2).asNumber(), 15);
  EXPECT_TRUE(b.DisplayBuffer(1, 3).isEmpty());
  EXPECT_EQ(b.DisplayBuffer(2, 0).textView(), "a,b");
  EXPECT_EQ(b.DisplayBuffer(2, 1).textView(), "1.5");
  EXPECT_TRUE(b.DisplayBuffer(2, 2).isEmpty());
  EXPECT_EQ(b.DisplayBuffer(2, 3).textView(), "c");
  EXPECT_EQ(b.DisplayBuffer(3, 0).asNumber(), 7);
  EXPECT_EQ(b.DisplayBuffer(4, 0).textView(), "второй") << "the second text kind is shown";
  // The store buffer keeps the packed cell unsplit, and the edit buffer starts empty because
  // nothing has been typed yet.
  EXPECT_TRUE(b.StoreBuffer(1).identical(b.ValueTable(1, 2)));
  EXPECT_TRUE(b.EditBuffer(1).isEmpty());
  EXPECT_EQ(b.DisplayBuffer.upper1(), 4);
  // The buffer reaches slot 20 even though the longest value here ends at slot 3.
  EXPECT_EQ(b.DisplayBuffer.upper2(), 20);

  // Packed again with a point whatever the locale.
  fx.session->formats.decimalSeparator = ',';
  // Mode 0 leaves slot 0 as it was loaded, so the 12.5 comes back and only its separator has
  // changed from comma to point.
  b.DynamicSummaryMode(1) = 0;
  EXPECT_EQ(services::ComposeDynamicValue(b, 1), "12.5\t10\t15\t");
}

TEST_F(RecordBuffersTest, MoreThanTwentySlotsAreKept) {
  // Slot 0 holds 0 and slots 1 to 25 hold their own number, each with a TAB. The 26 added below
  // has none.
  std::string packed = "0\t";
  for (int i = 1; i <= 25; ++i) packed += std::to_string(i) + "\t";
  packed += "26";  // a last field without its TAB is kept too
  b.ValueTable(1, 1) = Cell::text(packed);
  b.ValueTable(3, 1) = Cell::number(1);
  services::LoadRecordBuffers(*fx.session, 1);
  ASSERT_GE(b.DisplayBuffer.upper2(), 26);
  for (int i = 1; i <= 26; ++i) EXPECT_EQ(b.DisplayBuffer(1, i).asNumber(), i) << i;
  EXPECT_EQ(b.DisplayBuffer(3, 0).asNumber(), 1) << "other parameters survive the growth";
  // The upper bound is the largest value plus 5 percent: 25 gives 26.25, where counting the 26
  // would give 27.3.
  EXPECT_EQ(b.ChartMax(1), 25 * 1.05) << "the field without TAB leaves the range";
}

TEST_F(RecordBuffersTest, ChartRangeFromValuesOrSettings) {
  b.ValueTable(1, 1) = Cell::text("\t10\t20\t");
  b.ValueTable(2, 1) = Cell::text("\t10\t20\t");
  services::LoadRecordBuffers(*fx.session, 1);
  // The upper bound adds 5 percent of the largest value: 20 + 1 = 21. The lower one subtracts 5
  // percent of that bound from the smallest value: 10 - 1.05 = 8.95.
  EXPECT_DOUBLE_EQ(b.ChartMax(1), 21);
  EXPECT_DOUBLE_EQ(b.ChartMin(1), 8.95);
  EXPECT_EQ(b.ChartMax(2), 0) << "dated texts give no range";

  // Negative and mixed values lie inside their bounds.
  b.ValueTable(1, 1) = Cell::text("\t-20\t-10\t");
  b.ValueTable(2, 1) = Cell();
  services::LoadRecordBuffers(*fx.session, 1);
  // The margin uses the size of the value, not its sign, so the bounds still move outwards: -10 +
  // 0.5 = -9.5 and -20 - 0.475 = -20.475.
  EXPECT_DOUBLE_EQ(b.ChartMax(1), -9.5);
  EXPECT_DOUBLE_EQ(b.ChartMin(1), -20.475);
  b.ValueTable(1, 1) = Cell::text("\t-5\t10\t");
  services::LoadRecordBuffers(*fx.session, 1);
  EXPECT_DOUBLE_EQ(b.ChartMax(1), 10.5);
  EXPECT_DOUBLE_EQ(b.ChartMin(1), -5.525);

  b.ValueTable(1, 1) = Cell::text("\t10\t20\t");
  // Settings other than 0 replace the computed bounds of 21 and 8.95 and get no margin.
  b.ChartMaxSetting(1) = 50;
  b.ChartMinSetting(1) = -5;
  services::LoadRecordBuffers(*fx.session, 1);
  EXPECT_EQ(b.ChartMax(1), 50);
  EXPECT_EQ(b.ChartMin(1), -5);
}

TEST_F(RecordBuffersTest, RecordOutsideTheTableLeavesBuffersEmpty) {
  b.ValueTable(1, 1) = Cell::text("5\t");
  // Record 99 does not exist. The load must neither fail nor fall back on the value held by record
  // 1.
  services::LoadRecordBuffers(*fx.session, 99);
  EXPECT_TRUE(b.DisplayBuffer(1, 0).isEmpty());
  EXPECT_TRUE(b.StoreBuffer(1).isEmpty());
}

TEST(DynamicValues, PackingKeepsGapsAndEndsEachFieldWithTab) {
  // Trailing empty slots are cut, but an empty slot between filled ones keeps its TAB so that
  // later slots hold their places.
  EXPECT_EQ(services::packDynamicSlots(slots({n(4), n(1), Cell(), n(3), Cell(), Cell()})), "4\t1\t\t3\t");
  // Slot 0 is written even when everything is empty, so the shortest packed value is a single TAB.
  EXPECT_EQ(services::packDynamicSlots(slots({Cell(), Cell()})), "\t");
  EXPECT_EQ(services::packDynamicSlots(slots({n(0.5), Cell::text("x,y")})), "0.5\tx,y\t");
  const auto back = services::unpackDynamicValue("4\t1\t\t3\t", 11);
  EXPECT_EQ(back.slots[3].asNumber(), 3);
  EXPECT_TRUE(back.slots[2].isEmpty());
  EXPECT_EQ(services::unpackDynamicValue("x\t5\t", 10).slots[0].isEmpty(), true)
      << "a field of a numeric type that is not a number is dropped";
}

TEST(DynamicValues, EverySummaryMode) {
  struct Case {
    int mode;
    // The first entry is slot 0, the earlier summary. It is 9 in many cases so that a result of 9
    // shows it was kept, or, if wrong, that it was counted among the values.
    std::vector<Cell> slots;
    Cell expected;
  };
  // A gap is not treated alike everywhere. Mode 4 takes it as 0, so 5, empty, 8 has the minimum 0,
  // shown as empty; mode 6 averages 2, empty, 4 to 6 / 3 = 2. Mode 7 skips it: 2, 10, 4, 3 sort to
  // 2, 3, 4, 10, with the median 3.5. A sum of 0 in mode 3 is empty too. With no values, mode 1
  // keeps slot 0 and mode 8 empties it.
  const Case cases[] = {
      {1, {n(9), n(2), Cell(), n(5)}, n(5)},
      {1, {n(9), Cell()}, n(9)},
      {2, {n(9), Cell(), n(4)}, Cell()},
      {2, {n(9), n(7), n(4)}, n(7)},
      {3, {n(9), n(2), n(3)}, n(5)},
      {3, {n(9), Cell(), Cell()}, Cell()},
      {3, {n(9), n(2), n(-2)}, Cell()},
      {4, {Cell(), n(5), n(2), n(8)}, n(2)},
      {4, {Cell(), n(5), Cell(), n(8)}, Cell()},
      {5, {Cell(), n(5), n(9), n(8)}, n(9)},
      {5, {Cell(), n(-5), Cell(), n(-8)}, Cell()},
      {6, {n(9), n(4)}, n(9)},
      {6, {n(9), n(2), n(4)}, n(3)},
      {6, {n(9), n(2), Cell(), n(4)}, n(2)},
      {7, {Cell(), n(1), n(2), n(10)}, n(2)},
      {7, {Cell(), n(2), n(10), Cell(), n(4), n(3)}, n(3.5)},
      {7, {Cell(), n(5), Cell::text("x"), Cell()}, n(5)},
      {7, {n(9)}, Cell()},
      {8, {Cell(), n(1), Cell(), n(3)}, n(3)},
      {8, {n(9), Cell()}, Cell()},
      {0, {n(9), n(1)}, n(9)},
      {3, {Cell(), Cell::text("2,5"), Cell::text("abc")}, n(2.5)},
  };
  for (const Case& c : cases) {
    const Cell got = services::dynamicSummary(c.slots, c.mode);
    // Emptiness is compared separately, so a 0 cannot pass for an empty result, whatever the loose
    // comparison accepts.
    EXPECT_TRUE(model::looselyEqual(got, c.expected) && got.isEmpty() == c.expected.isEmpty())
        << "mode " << c.mode << " got " << model::cellText(got);
  }
}

TEST(DynamicValues, ComposeIsStableAndChangesOnlySlotZero) {
  services_test::SmallBase fx{2, 2, 1, 3};
  model::Base& b = fx.base();
  b.ParamTypes(1) = 11;
  b.DynamicSummaryMode(1) = 3;
  b.DisplayBuffer(1, 1) = n(2);
  b.DisplayBuffer(1, 3) = n(3);
  EXPECT_EQ(services::ComposeDynamicValue(b, 1), "5\t2\t\t3\t");
  // Composing twice must give the same text. If slot 0 were part of the sum, the second call would
  // turn 2 + 3 = 5 into 10.
  EXPECT_EQ(services::ComposeDynamicValue(b, 1), "5\t2\t\t3\t");
  EXPECT_EQ(b.DisplayBuffer(1, 0).asNumber(), 5);
  EXPECT_TRUE(b.DisplayBuffer(1, 2).isEmpty());
  b.DynamicSummaryMode(1) = 8;
  EXPECT_EQ(services::ComposeDynamicValue(b, 1), "3\t2\t\t3\t");
  // A parameter outside the base gives the same single TAB as a value with no filled slots.
  EXPECT_EQ(services::ComposeDynamicValue(b, 77), "\t");
}

}  // namespace
