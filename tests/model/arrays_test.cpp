#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"
#include "model/ragged_arrays.h"
#include "model/value_table.h"

using namespace model;

namespace {

// Resident pages among the whole pages of [data, data + bytes).
std::size_t residentPages(const void* data, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  if (from >= to) return 0;
  std::vector<unsigned char> pages((to - from) / page);
  if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) return SIZE_MAX;
  std::size_t n = 0;
  for (unsigned char p : pages) n += p & 1;
  return n;
}

template <class A>
std::size_t residentPages(const A& a) {
  return residentPages(a.items().data(), a.items().size() * sizeof(a.items()[0]));
}

// Every element of a is empty (read after the residency checks: reading may map pages).
template <class A>
bool allEmpty(const A& a) {
  for (const auto& e : a.items())
    if (!(e == std::remove_cvref_t<decltype(e)>{})) return false;
  return true;
}

}  // namespace

// A base's per-record arrays are large and mostly never written: set empty, they hold no
// memory, and they read as empty whatever they held before.
TEST(Arrays, LargeArraysSetEmptyHoldNoMemory) {
  constexpr int kUpper = 200000;
  Vec<std::int32_t> ints(kUpper);
  Vec<double> doubles(kUpper);
  Vec<Cell> cells(kUpper);
  Mat<Cell> mat(400, 500);
  Cube<float> cube(50, 4, 1000);
  EXPECT_EQ(residentPages(ints), 0u);
  EXPECT_EQ(residentPages(doubles), 0u);
  EXPECT_EQ(residentPages(cells), 0u);
  EXPECT_EQ(residentPages(mat), 0u);
  EXPECT_EQ(residentPages(cube), 0u);

  for (int i = 0; i <= kUpper; ++i) {
    ints(i) = i + 1;
    cells(i) = Cell::text("длинный текст " + std::to_string(i));
  }
  mat(400, 500) = Cell::number(3);
  cube(50, 4, 1000) = 2.5F;
  ints.redim(kUpper);
  cells.redim(kUpper);
  mat.redim(400, 500);
  cube.redim(50, 4, 1000);
  EXPECT_EQ(residentPages(ints), 0u);
  EXPECT_EQ(residentPages(cells), 0u);
  EXPECT_TRUE(allEmpty(ints));
  EXPECT_TRUE(allEmpty(cells));
  EXPECT_TRUE(allEmpty(mat));
  EXPECT_TRUE(allEmpty(cube));
}

TEST(Arrays, GrowingKeepsTheElementsAndAddsEmptyOnes) {
  Vec<std::int32_t> ints(10);
  Vec<Cell> cells(10);
  Vec<std::string> names(10);
  for (int i = 0; i <= 10; ++i) {
    ints(i) = i + 1;
    cells(i) = Cell::number(i + 0.5);
    names(i) = "n" + std::to_string(i);
  }
  ints.redimPreserve(300000);
  cells.redimPreserve(300000);
  names.redimPreserve(20);
  EXPECT_EQ(residentPages(ints.items().data() + 11, (300001 - 11) * sizeof(std::int32_t)), 0u);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(ints(i), i + 1);
    EXPECT_EQ(cells(i).asNumber(), i + 0.5);
    EXPECT_EQ(names(i), "n" + std::to_string(i));
  }
  for (int i = 11; i <= 300000; ++i) {
    ASSERT_EQ(ints(i), 0) << i;
    ASSERT_TRUE(cells(i).isEmpty()) << i;
  }
  EXPECT_TRUE(names(20).empty());

  // Shrinking and growing again within the memory held gives empty elements too.
  ints.redimPreserve(5);
  cells.redimPreserve(5);
  ints.redimPreserve(10);
  cells.redimPreserve(10);
  EXPECT_EQ(ints(5), 6);
  for (int i = 6; i <= 10; ++i) {
    EXPECT_EQ(ints(i), 0);
    EXPECT_TRUE(cells(i).isEmpty());
  }
}

// A large table only sized reads as empty everywhere, inside the bounds only, and becomes an
// ordinary table at its first write, which keeps the other elements empty.
TEST(Arrays, ALargeTableSizedOnlyReadsEmptyUntilWritten) {
  Mat<Cell> big(12, 1000000);
  const Mat<Cell>& view = big;
  EXPECT_EQ(big.upper1(), 12);
  EXPECT_EQ(big.upper2(), 1000000);
  EXPECT_TRUE(view(12, 1000000).isEmpty());
  EXPECT_THROW(view(13, 0), std::out_of_range);
  EXPECT_THROW(view(0, 1000001), std::out_of_range);
  EXPECT_EQ(big, Mat<Cell>(12, 1000000));
  EXPECT_FALSE(big == Mat<Cell>(12, 999999));

  big(3, 500000) = Cell::text("записано");
  EXPECT_EQ(view(3, 500000).textView(), "записано");
  EXPECT_TRUE(view(3, 499999).isEmpty());
  EXPECT_FALSE(big == Mat<Cell>(12, 1000000));
  EXPECT_EQ(big.items().size(), 13u * 1000001u);

  // Grown, the written element stays; sized anew, it is gone.
  big.redimPreserve(12, 1000001);
  EXPECT_EQ(view(3, 500000).textView(), "записано");
  EXPECT_TRUE(view(12, 1000001).isEmpty());
  big.redim(12, 1000000);
  EXPECT_TRUE(view(3, 500000).isEmpty());
  big.redimPreserve(12, 2000000);
  EXPECT_TRUE(view(3, 500000).isEmpty());
  EXPECT_TRUE(allEmpty(big));
}

// The reserve columns of the value table hold no memory while the filled ones are written
// whole, however the filled ones' pages fall.
TEST(ValueTable, TheReserveColumnsHoldNoMemory) {
  constexpr int kRecords = 100000;
  ValueTableStore t;
  t.redim(24, kRecords);
  for (int p = 0; p <= 19; ++p)
    for (Cell& c : t.column(p)) c = Cell::number(p);
  const Cell* reserve = t.column(20).data();
  EXPECT_EQ(residentPages(reserve, 5 * (kRecords + 1) * sizeof(Cell)), 0u);
  EXPECT_EQ(t(19, kRecords).asNumber(), 19);

  // A reserve column takes values like any other, and keeps them through growing.
  t(24, 7) = Cell::number(1.5);
  t.redimRecordsPreserve(kRecords + 100);
  EXPECT_EQ(t(24, 7).asNumber(), 1.5);
  EXPECT_EQ(t(19, kRecords).asNumber(), 19);
  EXPECT_TRUE(t(23, kRecords + 100).isEmpty());
}

// Making the cells to be read resident beforehand, on several threads, keeps every value and
// takes no memory of the reserve columns or of the records past those asked for.
TEST(ValueTable, MakingCellsResidentKeepsThemAndTheReserve) {
  constexpr int kRecords = 300000;
  ValueTableStore t;
  t.redim(24, kRecords);
  t(0, 0) = Cell::text("первая");
  t(19, 5) = Cell::number(2.5);
  t.makeResident(0, 19, 1000, 4);
  t.makeResident(3, 2, 1000, 4);  // no columns: nothing
  t.makeResident(0, 19, kRecords + 1, 4);
  const std::size_t rowBytes = (kRecords + 1) * sizeof(Cell);
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  EXPECT_GE(residentPages(t.column(0).data(), 20 * rowBytes), 20 * rowBytes / page - 1);
  EXPECT_EQ(residentPages(t.column(20).data(), 5 * rowBytes), 0u);
  EXPECT_EQ(t(0, 0).textView(), "первая");
  EXPECT_EQ(t(19, 5).asNumber(), 2.5);
  for (int p = 1; p <= 19; ++p) ASSERT_TRUE(t(p, kRecords).isEmpty()) << p;

  ValueTableStore none;
  none.makeResident(0, 5, 10, 4);
}

// The tables of parameters by menu rows are sized by the largest menu, yet hold only what
// was written: a table of the widest bounds costs nothing until it is written, a read of a
// const table holds nothing, and growing moves nothing.
TEST(RaggedTables, OnlyTheWrittenElementsAreHeld) {
  constexpr int kUpper = 32767;
  RaggedMat<Cell> names(kUpper, kUpper);
  RaggedMat<Cell, Owner::Second> counts(kUpper, kUpper);
  RaggedCube<Cell> marks(kUpper, 3, kUpper);
  names(kUpper, kUpper) = Cell::text("последнее состояние");
  names(5, 2) = Cell::number(2);
  counts(kUpper, 7) = Cell::integer(4);
  marks(9, 3, kUpper) = Cell::number(1);
  const auto& read = names;
  for (int k = 0; k <= kUpper; ++k) ASSERT_TRUE(read(6, k).isEmpty()) << k;
  EXPECT_EQ(read.lastHeld(6), -1) << "a read holds nothing";
  EXPECT_GE(names.lastHeld(5), 2);
  EXPECT_EQ(names.lastHeld(kUpper), kUpper);
  EXPECT_EQ(cellText(names(kUpper, kUpper)), "последнее состояние");
  EXPECT_EQ(std::as_const(counts)(kUpper, 7).asNumber(), 4);
  EXPECT_TRUE(std::as_const(counts)(kUpper, 8).isEmpty());
  EXPECT_EQ(std::as_const(marks)(9, 3, kUpper).asNumber(), 1);
  EXPECT_TRUE(std::as_const(marks)(9, 2, kUpper).isEmpty());

  // Writing an empty value where nothing is held holds nothing; where something is, it empties it.
  names.set(6, 100, Cell());
  EXPECT_EQ(names.lastHeld(6), -1);
  names.set(5, 2, Cell());
  EXPECT_TRUE(std::as_const(names)(5, 2).isEmpty());
  marks.set(9, 3, kUpper, Cell());
  EXPECT_TRUE(std::as_const(marks)(9, 3, kUpper).isEmpty());

  // Every index is checked, as in the dense tables.
  EXPECT_THROW(read(kUpper + 1, 0), std::out_of_range);
  EXPECT_THROW(names(0, kUpper + 1), std::out_of_range);
  EXPECT_THROW(names.set(-1, 0, Cell::number(1)), std::out_of_range);
  EXPECT_THROW(std::as_const(counts)(0, kUpper + 1), std::out_of_range);
  EXPECT_THROW(marks(0, 4, 0), std::out_of_range);
}

TEST(RaggedTables, ResizingKeepsTheElementsInsideTheNewBounds) {
  RaggedMat<Cell> names(3, 40);
  RaggedMat<Cell, Owner::Second> conditions(40, 3);
  RaggedCube<Cell> marks(3, 3, 40);
  for (int k = 0; k <= 40; ++k) {
    names(2, k) = Cell::number(k);
    conditions(k, 2) = Cell::number(k);
    marks(2, 1, k) = Cell::number(k);
  }
  names.redimPreserve(5, 100);
  conditions.redimPreserve(100, 5);
  marks.redimPreserve(5, 3, 100);
  for (int k = 0; k <= 40; ++k) {
    ASSERT_EQ(std::as_const(names)(2, k).asNumber(), k);
    ASSERT_EQ(std::as_const(conditions)(k, 2).asNumber(), k);
    ASSERT_EQ(std::as_const(marks)(2, 1, k).asNumber(), k);
  }
  EXPECT_TRUE(std::as_const(names)(2, 100).isEmpty());
  EXPECT_TRUE(std::as_const(names)(5, 0).isEmpty());
  EXPECT_TRUE(std::as_const(marks)(2, 2, 0).isEmpty());

  // Shrinking empties what falls outside, so growing again shows empty elements there.
  names.redimPreserve(5, 20);
  conditions.redimPreserve(20, 5);
  marks.redimPreserve(5, 3, 20);
  EXPECT_EQ(names.upper2(), 20);
  EXPECT_EQ(conditions.upper1(), 20);
  EXPECT_EQ(marks.upper3(), 20);
  names.redimPreserve(5, 100);
  conditions.redimPreserve(100, 5);
  marks.redimPreserve(5, 3, 100);
  EXPECT_EQ(std::as_const(names)(2, 20).asNumber(), 20);
  for (int k = 21; k <= 40; ++k) {
    ASSERT_TRUE(std::as_const(names)(2, k).isEmpty()) << k;
    ASSERT_TRUE(std::as_const(conditions)(k, 2).isEmpty()) << k;
    ASSERT_TRUE(std::as_const(marks)(2, 1, k).isEmpty()) << k;
  }

  // redim empties everything.
  names.redim(5, 100);
  EXPECT_EQ(names, RaggedMat<Cell>(5, 100));
  EXPECT_EQ(names.lastHeld(2), -1);
}

// A reference to an element stays valid while the rest of its menu is written, as with the
// dense tables (moving a condition up a menu copies one element of it onto the next).
TEST(RaggedTables, AnElementStaysWhereItIsWhileItsMenuGrows) {
  RaggedMat<Cell, Owner::Second> conditions(5000, 3);
  Cell& first = conditions(1, 2);
  first = Cell::text("первое условие");
  for (int k = 2; k <= 5000; ++k) conditions(k, 2) = first;
  EXPECT_EQ(&first, &conditions(1, 2));
  EXPECT_EQ(cellText(std::as_const(conditions)(5000, 2)), "первое условие");
}

TEST(RaggedTables, SwapsCopiesAndComparisonsTakeTheElementsAsTheyRead) {
  RaggedMat<Cell> names(4, 50);
  names(1, 1) = Cell::text("a");
  names(1, 49) = Cell::text("b");
  names(3, 2) = Cell::number(7);
  names.swapFirst(1, 3);
  EXPECT_EQ(std::as_const(names)(3, 49).textView(), "b");
  EXPECT_EQ(std::as_const(names)(1, 2).asNumber(), 7);
  EXPECT_TRUE(std::as_const(names)(1, 1).isEmpty());
  names.swapSecond(2, 49);
  EXPECT_EQ(std::as_const(names)(1, 49).asNumber(), 7);
  EXPECT_EQ(std::as_const(names)(3, 2).textView(), "b");
  EXPECT_EQ(names.lastHeld(0), -1) << "swapping two elements not held holds neither";
  EXPECT_THROW(names.swapFirst(0, 5), std::out_of_range);
  EXPECT_THROW(names.swapSecond(0, 51), std::out_of_range);

  RaggedMat<Cell, Owner::Second> counts(50, 4);
  counts(10, 1) = Cell::integer(3);
  counts.swapSecond(1, 4);
  EXPECT_EQ(std::as_const(counts)(10, 4).asNumber(), 3);
  counts.swapFirst(10, 0);
  EXPECT_EQ(std::as_const(counts)(0, 4).asNumber(), 3);
  EXPECT_TRUE(std::as_const(counts)(10, 4).isEmpty());

  RaggedCube<Cell> marks(4, 3, 20);
  marks(1, 0, 0) = Cell::number(1);
  marks(1, 3, 20) = Cell::number(2);
  marks.swapFirst(1, 2);
  EXPECT_EQ(std::as_const(marks)(2, 0, 0).asNumber(), 1);
  EXPECT_EQ(std::as_const(marks)(2, 3, 20).asNumber(), 2);
  EXPECT_TRUE(std::as_const(marks)(1, 3, 20).isEmpty());
  marks.clearFirst(2);
  EXPECT_EQ(marks, RaggedCube<Cell>(4, 3, 20));

  // A copy owns its elements; an element held but empty compares as one never written.
  RaggedMat<Cell> copy = names;
  EXPECT_EQ(copy, names);
  copy(3, 2) = Cell::text("c");
  EXPECT_EQ(std::as_const(names)(3, 2).textView(), "b");
  EXPECT_FALSE(copy == names);
  copy(3, 2) = Cell::text("b");
  copy(0, 30) = Cell();
  EXPECT_EQ(copy, names);
  EXPECT_FALSE(copy == RaggedMat<Cell>(4, 51));
  copy.clearOwner(3);
  EXPECT_TRUE(std::as_const(copy)(3, 2).isEmpty());
}
