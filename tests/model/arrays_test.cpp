#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"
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

// The reserve columns of the value table hold no memory while the filled ones are written
// whole, however the filled ones' pages fall.
TEST(ValueTable, TheReserveColumnsHoldNoMemory) {
  constexpr int kRecords = 100000;
  ValueTableStore t;
  t.redim(24, kRecords, 19);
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
