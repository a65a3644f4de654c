/*
 * Checks how a base's arrays get their bounds and how its counts are found again from the data.
 * Each test fills a Base with counts and reserves through smallBase, and AllocateAll then turns
 * these into capacities, sized arrays and default settings. The later tests start from such an
 * allocated base: they grow its menu rows, read its default list columns, or write a few cells and
 * recount. Bounds are inclusive upper indices, so an upper of 110 means elements 0 to 110.
 */
#include <gtest/gtest.h>

#include "model/allocation.h"
#include "model/storage_state.h"

using namespace model;

namespace {
// Sets only the counts and reserves; the arrays stay unsized until AllocateAll runs. The parameter
// reserve is a Cell so that a test can also pass an empty one. Counts held in 16 bits are narrowed
// here, so arguments must fit 32767.
Base smallBase(int records, double recordReserve, int params, Cell paramReserve, int menuRows, int menuReserve,
               int pages = 2) {
  Base b;
  b.RecordCount = records;
  b.RecordReserve = Cell::number(recordReserve);
  b.ParamCount = static_cast<std::int16_t>(params);
  b.ParamReserve = paramReserve;
  b.MenuRowCount = static_cast<std::int16_t>(menuRows);
  b.MenuRowReserve = static_cast<std::int16_t>(menuReserve);
  b.PageCount = static_cast<std::int16_t>(pages);
  return b;
}
}  // namespace

// Each capacity is a count plus its reserve: 10 + 100 = 110 records, 6 + 4 = 10 parameters, 5 +
// 100 = 105 menu rows.
TEST(AllocateAll, SizesEveryArrayFromCountsAndReserves) {
  Base b = smallBase(10, 100, 6, Cell::number(4), 5, 100, 3);
  AllocateAll(b);
  EXPECT_EQ(b.RecordCapacity, 110);
  EXPECT_EQ(b.ParamCapacity, 10);
  EXPECT_EQ(b.MenuRowCapacity, 105);
  EXPECT_EQ(b.ValueTable.paramUpper(), 10);
  EXPECT_EQ(b.ValueTable.recordUpper(), 110);
  EXPECT_EQ(b.SelectionList.upper(), 110);
  EXPECT_EQ(b.SavedExclusions.upper(), 110);
  EXPECT_EQ(b.ParamTypes.upper(), 10);
  EXPECT_EQ(b.StateNames.upper1(), 10);
  EXPECT_EQ(b.StateNames.upper2(), 105);
  EXPECT_EQ(b.UserPasswords.upper(), 105);
  EXPECT_EQ(b.ParamMarks.upper2(), 3);
  EXPECT_EQ(b.SelectionCounts.upper1(), 105);
  EXPECT_EQ(b.SelectionCounts.upper2(), 10);
  // Ten rows more than the menu capacity: 105 + 10.
  EXPECT_EQ(b.ConditionMatrix.upper1(), 115);
  EXPECT_EQ(b.DisplayBuffer.upper1(), 6);
  EXPECT_EQ(b.DisplayBuffer.upper2(), 20);
  EXPECT_EQ(b.StoreBuffer.upper(), 6);
  EXPECT_EQ(b.DocumentTable.upper1(), 10);
  EXPECT_EQ(b.DocumentTable.upper2(), 20);
  EXPECT_EQ(b.DocumentTable.upper3(), 10);
  EXPECT_EQ(b.TermTable.upper2(), 2);
  EXPECT_EQ(b.PageNames.upper(), 3);
  EXPECT_EQ(b.PageColumns.upper1(), 10);
  EXPECT_EQ(b.PageColumns.upper2(), 3);
  EXPECT_EQ(b.ListTableSettings.upper2(), 7);
  EXPECT_EQ(b.ListTableSettings.upper3(), 10);
  EXPECT_EQ(b.StatisticsSwitches.upper(), 10);
  EXPECT_EQ(b.AnalysisHistory[12].upper(), 2);
  // The V counterparts take the counts in use, 6 and 10, not the capacities 10 and 110.
  EXPECT_EQ(b.ParamCountV.asNumber(), 6);
  EXPECT_EQ(b.RecordCountV.asNumber(), 10);
}

TEST(AllocateAll, EverythingEmptyButTheDefaults) {
  Base b = smallBase(3, 100, 5, Cell::number(2), 2, 10);
  // An earlier 1 by 1 table must give way to the new bounds, or column 7 below would be out of
  // range.
  b.ValueTable.redim(1, 1);
  AllocateAll(b);
  EXPECT_EQ(b.ParamLengths(0), 50);
  for (int p = 1; p <= b.ParamCapacity; ++p) EXPECT_EQ(b.ParamLengths(p), 0);
  // The first and the last column: 5 parameters and a reserve of 2 end at 7.
  for (const int p : {0, 7})
    for (const Cell& c : b.ValueTable.column(p)) EXPECT_TRUE(c.isEmpty());
  // Equality compares bounds as well as elements, so this one check covers both.
  EXPECT_EQ(b.StateNames, RaggedMat<Cell>(b.ParamCapacity, b.MenuRowCapacity));
  for (auto v : b.ExclusionStatus.items()) EXPECT_EQ(v, 0);
  for (const auto& s : b.PageNames.items()) EXPECT_TRUE(s.empty());
}

TEST(AllocateAll, ReservesAndEmptyItems) {
  Base b = smallBase(10, 250, 3, Cell(), 4, 100);
  AllocateAll(b);
  EXPECT_EQ(b.RecordCapacity, 260);
  EXPECT_EQ(b.ParamCapacity, 3);  // an empty parameter reserve counts as 0
}

TEST(AllocateAll, RecordScrollScale) {
  // The cases fit 1 + capacity / 32000 in whole numbers: 31999 gives 1, 32000 gives 2, 64000 gives
  // 3.
  const std::pair<int, double> cases[] = {{31999, 1}, {32000, 2}, {64000, 3}, {100, 1}};
  for (const auto& [capacity, scale] : cases) {
    // Taking the reserve of 100 off the count makes the capacity land exactly on the case; the
    // last case has no records at all.
    Base b = smallBase(capacity - 100, 100, 1, Cell(), 1, 1);
    AllocateAll(b);
    EXPECT_EQ(b.RecordCapacity, capacity);
    EXPECT_EQ(b.RecordScrollScale, scale) << capacity;
  }
}

TEST(AllocateAll, CapacityBeyond16BitsFailsWithoutCrash) {
  // 30000 + 2768 = 32768 is one past the 16-bit limit, while the 2767 below reaches exactly 32767.
  // For menu rows, 32700 + 100 = 32800 is too many as well.
  Base b = smallBase(1, 100, 30000, Cell::number(2768), 1, 1);
  EXPECT_THROW(AllocateAll(b), AllocationError);
  Base m = smallBase(1, 100, 1, Cell(), 32700, 100);
  EXPECT_THROW(AllocateAll(m), AllocationError);
  Base ok = smallBase(1, 100, 30000, Cell::number(2767), 1, 1);
  ok.PageCount = 0;
  EXPECT_NO_THROW(AllocateAll(ok));
  EXPECT_EQ(ok.ParamCapacity, 32767);
}

// Growing the menus of a base of twelve thousand parameters to twelve thousand rows keeps
// every element of every per-menu-row table and gives empty rows after them.
TEST(GrowMenuRows, EveryMenuTableGrowsKeepingItsElements) {
  Base b = smallBase(3, 10, 12000, Cell::number(10), 20, 10);
  AllocateAll(b);
  ASSERT_EQ(b.ParamCapacity, 12010);
  ASSERT_EQ(b.MenuRowCapacity, 30);
  const int p = b.ParamCapacity;
  const auto mark = [](int n) { return Cell::number(n); };
  // The first and last rows before growing, so a copy that misses either end shows up.
  for (int k : {0, 30}) {
    b.StateNames(p, k) = mark(1);
    b.StateFullNames(p, k) = mark(2);
    b.StateValues(p, k) = mark(3);
    b.StateExtras(p, k) = mark(4);
    b.ParamMarks(p, 3, k) = mark(5);
    b.UserPasswords(k) = mark(6);
    b.SelectionCounts(k, p) = mark(7);
    b.SelectionSums(k, p) = mark(8);
  }
  // Row 40 is this matrix's last before growing: 30 menu rows and the ten extra.
  b.ConditionMatrix(40, p) = mark(9);

  // The argument is the new capacity itself, not an addition to the 30 rows there.
  GrowMenuRows(b, 12000);
  EXPECT_EQ(b.MenuRowCapacity, 12000);
  for (int upper :
       {b.StateNames.upper2(), b.StateFullNames.upper2(), b.StateValues.upper2(), b.StateExtras.upper2(),
        b.ParamMarks.upper3(), b.UserPasswords.upper(), b.SelectionCounts.upper1(), b.SelectionSums.upper1()})
    EXPECT_EQ(upper, 12000);
  EXPECT_EQ(b.ConditionMatrix.upper1(), 12010);
  EXPECT_EQ(b.StateNames.upper1(), p);
  EXPECT_EQ(b.SelectionCounts.upper2(), p);
  // Reading the ragged tables through a const reference holds no new elements, so the checks don't
  // create what they look for.
  const Base& grown = b;
  for (int k : {0, 30}) {
    EXPECT_EQ(grown.StateNames(p, k).asNumber(), 1);
    EXPECT_EQ(grown.StateFullNames(p, k).asNumber(), 2);
    EXPECT_EQ(grown.StateValues(p, k).asNumber(), 3);
    EXPECT_EQ(grown.StateExtras(p, k).asNumber(), 4);
    EXPECT_EQ(grown.ParamMarks(p, 3, k).asNumber(), 5);
    EXPECT_EQ(grown.UserPasswords(k).asNumber(), 6);
    EXPECT_EQ(grown.SelectionCounts(k, p).asNumber(), 7);
    EXPECT_EQ(grown.SelectionSums(k, p).asNumber(), 8);
  }
  EXPECT_EQ(grown.ConditionMatrix(40, p).asNumber(), 9);
  // The first and last added rows; the condition matrix has them ten further on, at 41 and 12010.
  for (int k : {31, 12000}) {
    EXPECT_TRUE(grown.StateNames(p, k).isEmpty());
    EXPECT_TRUE(grown.ParamMarks(p, 3, k).isEmpty());
    EXPECT_TRUE(grown.SelectionCounts(k, p).isEmpty());
    EXPECT_TRUE(grown.ConditionMatrix(k + 10, p).isEmpty());
  }
  b.StateNames(1, 12000) = Cell::text("последнее");
  EXPECT_EQ(cellText(grown.StateNames(1, 12000)), "последнее");

  // It never shrinks.
  GrowMenuRows(b, 100);
  EXPECT_EQ(b.MenuRowCapacity, 12000);
  EXPECT_EQ(b.StateNames.upper2(), 12000);
  // 40000 rows exceed the 16-bit limit of 32767, so growing refuses just as allocating does.
  EXPECT_THROW(GrowMenuRows(b, 40000), AllocationError);
}

// AllocateAll fills these defaults itself, so no separate call is made. Column 0 matches the
// parameter count of 6, columns 1 to 3 hold the fixed entries 1, 0 and 2, and from 4 on each
// column holds its own number.
TEST(SetDefaultListTables, DefaultColumnsOfEveryKind) {
  Base b = smallBase(1, 100, 6, Cell::number(3), 1, 1);
  AllocateAll(b);
  for (int k = 0; k <= 7; ++k) {
    EXPECT_EQ(b.ListTableSettings(0, k, 0), 6);
    EXPECT_EQ(b.ListTableSettings(1, k, 0), 0);
    EXPECT_EQ(b.ListTableSettings(0, k, 1), 1);
    EXPECT_EQ(b.ListTableSettings(1, k, 1), 1000);
    EXPECT_EQ(b.ListTableSettings(0, k, 2), 0);
    EXPECT_EQ(b.ListTableSettings(1, k, 2), 2500);
    EXPECT_EQ(b.ListTableSettings(0, k, 3), 2);
    EXPECT_EQ(b.ListTableSettings(1, k, 3), 1000);
    for (int c = 4; c <= 6; ++c) {
      EXPECT_EQ(b.ListTableSettings(0, k, c), c);
      EXPECT_EQ(b.ListTableSettings(1, k, c), 500);
    }
    EXPECT_EQ(b.ListTableSettings(0, k, 7), 0);  // beyond ParamCount: untouched
  }
  // A base too small for the fixed columns gets the ones that fit.
  Base tiny = smallBase(1, 100, 1, Cell(), 1, 1);
  // With a parameter capacity of 1 only columns 0 and 1 exist, so writing fixed columns 2 and 3
  // would go out of range.
  EXPECT_NO_THROW(AllocateAll(tiny));
  EXPECT_EQ(tiny.ListTableSettings(0, 1, 1), 1);
}

TEST(Recounts, FindTheUsedPart) {
  Base b = smallBase(8, 100, 5, Cell::number(5), 1, 1);
  AllocateAll(b);
  StorageState s;
  for (int r = 1; r <= 5; ++r) b.ValueTable(0, r) = Cell::text("name");
  b.ValueTable(1, 6) = Cell::text("ID-6");                            // a record with only an ID counts
  for (int r = 7; r <= 9; ++r) b.ValueTable(3, r) = Cell::number(r);  // values, no name or ID
  RecountRecords(b, s);
  // The count falls from 8 to 6, the last record with a name or an ID, although 7 to 9 hold
  // values.
  EXPECT_EQ(b.RecordCount, 6);
  EXPECT_EQ(s.SaveRange[1], 6);

  b.ParamNames(2) = Cell::text("Вес");
  b.ParamNames(4) = Cell::text("Рост");
  RecountParameters(b);
  // The highest named parameter decides, so the unnamed 1 and 3 still count.
  EXPECT_EQ(b.ParamCount, 4);
  EXPECT_EQ(b.ParamCountV.asNumber(), 4);

  b.ParamNames(2).clear();
  b.ParamNames(4).clear();
  // Setting only ParamCount by hand leaves ParamCountV at 4. Both staying as they are shows that
  // the IfNamed variant changes nothing when no name is left, whereas the plain recount then gives
  // 0.
  b.ParamCount = 5;
  RecountParametersIfNamed(b);
  EXPECT_EQ(b.ParamCount, 5);
  EXPECT_EQ(b.ParamCountV.asNumber(), 4);
  RecountParameters(b);
  EXPECT_EQ(b.ParamCount, 0);
}
