#include "model/value_table.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/threads.h"

namespace model {
namespace {

// The bits of a cell, read and written without touching its kind: a cell is moved to new
// memory by its bits, and an Empty (zero) cell is not written at all.
std::uint64_t bitsOf(const Cell& c) {
  std::uint64_t v;
  std::memcpy(&v, &c, sizeof v);
  return v;
}

// The memory a thread faults in at once, in whole multiples of it.
constexpr std::size_t kRunBytes = std::size_t{2} << 20;

}  // namespace

Cell& CellColumn::at(std::size_t r) {
  if (r >= size_) throw std::out_of_range("cell " + std::to_string(r) + " of " + std::to_string(size_));
  return cells_[r];
}

const Cell& CellColumn::at(std::size_t r) const {
  if (r >= size_) throw std::out_of_range("cell " + std::to_string(r) + " of " + std::to_string(size_));
  return cells_[r];
}

void ValueTableStore::allocate(int params, std::size_t rows) {
  const std::size_t cells = static_cast<std::size_t>(params) * rows;
  cols_.reset(params > 0 ? new CellColumn[static_cast<std::size_t>(params)] : nullptr);
  paramCount_ = params;
  if (cells > 0) {
    const std::size_t bytes = cells * sizeof(Cell);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
      cols_.reset();
      paramCount_ = 0;
      throw std::bad_alloc();
    }
    // Zeroed memory from the system is a table of Empty cells (all zero bits). It takes
    // pages of the ordinary size: a fault that asks for a page of 2 MB waits while the system
    // gathers one (compacting memory, or, in a virtual machine, having the host back it),
    // which costs a large table several times what the ordinary faults cost; and the reserve
    // columns hold nothing until written.
    cells_ = static_cast<Cell*>(p);
    mappedBytes_ = bytes;
  }
  for (int c = 0; c < params; ++c) {
    cols_[static_cast<std::size_t>(c)].cells_ = cells_ + static_cast<std::size_t>(c) * rows;
    cols_[static_cast<std::size_t>(c)].size_ = rows;
  }
}

void ValueTableStore::releaseAll() noexcept {
  for (int c = 0; c < paramCount_; ++c)
    for (Cell& cell : cols_[static_cast<std::size_t>(c)])
      if (cell.ownsText()) cell.clear();
  if (cells_) ::munmap(cells_, mappedBytes_);
  cells_ = nullptr;
  mappedBytes_ = 0;
  cols_.reset();
  paramCount_ = 0;
  recordUpper_ = -1;
  texts_.release();
}

ValueTableStore::~ValueTableStore() { releaseAll(); }

ValueTableStore::ValueTableStore(const ValueTableStore& other) {
  allocate(other.paramCount_, static_cast<std::size_t>(other.recordUpper_ + 1));
  recordUpper_ = other.recordUpper_;
  // A copy owns its texts: the other table's arena is its own.
  for (int c = 0; c < paramCount_; ++c) {
    const CellColumn& from = other.cols_[static_cast<std::size_t>(c)];
    CellColumn& to = cols_[static_cast<std::size_t>(c)];
    for (std::size_t r = 0; r < from.size(); ++r)
      if (!from[r].isEmpty()) to[r] = from[r];
  }
}

ValueTableStore::ValueTableStore(ValueTableStore&& other) noexcept { swap(other); }

ValueTableStore& ValueTableStore::operator=(ValueTableStore other) noexcept {
  swap(other);
  return *this;
}

void ValueTableStore::swap(ValueTableStore& other) noexcept {
  std::swap(cols_, other.cols_);
  std::swap(paramCount_, other.paramCount_);
  std::swap(recordUpper_, other.recordUpper_);
  std::swap(cells_, other.cells_);
  std::swap(mappedBytes_, other.mappedBytes_);
  std::swap(texts_, other.texts_);
}

void ValueTableStore::redim(int paramUpper, int recordUpper) {
  releaseAll();
  const int params = paramUpper < 0 ? 0 : paramUpper + 1;
  const int upper = recordUpper < 0 ? -1 : recordUpper;
  allocate(params, static_cast<std::size_t>(upper + 1));
  recordUpper_ = upper;
}

void ValueTableStore::redimRecordsPreserve(int recordUpper) {
  const int upper = recordUpper < 0 ? -1 : recordUpper;
  if (upper == recordUpper_) return;
  const std::size_t rows = static_cast<std::size_t>(upper + 1);
  ValueTableStore grown;
  grown.allocate(paramCount_, rows);
  grown.recordUpper_ = upper;
  for (int c = 0; c < paramCount_; ++c) {
    CellColumn& from = cols_[static_cast<std::size_t>(c)];
    CellColumn& to = grown.cols_[static_cast<std::size_t>(c)];
    const std::size_t kept = std::min(from.size(), rows);
    for (std::size_t r = kept; r < from.size(); ++r) from[r].clear();
    // The cells move by their bits (a heap text goes with its cell); empty ones stay unwritten.
    for (std::size_t r = 0; r < kept; ++r)
      if (const std::uint64_t v = bitsOf(from[r])) std::memcpy(static_cast<void*>(&to[r]), &v, sizeof v);
  }
  // The moved cells are the new memory's now: the old memory goes without releasing them,
  // and the arena stays.
  if (cells_) ::munmap(cells_, mappedBytes_);
  cells_ = std::exchange(grown.cells_, nullptr);
  mappedBytes_ = std::exchange(grown.mappedBytes_, 0);
  cols_ = std::move(grown.cols_);
  paramCount_ = std::exchange(grown.paramCount_, 0);
  recordUpper_ = upper;
}

CellColumn& ValueTableStore::column(int p) {
  if (p < 0 || p >= paramCount_) throwIndexError(p, paramUpper());
  return cols_[static_cast<std::size_t>(p)];
}

const CellColumn& ValueTableStore::column(int p) const {
  if (p < 0 || p >= paramCount_) throwIndexError(p, paramUpper());
  return cols_[static_cast<std::size_t>(p)];
}

namespace {
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

// Faults in [from, to) for writing; where the system cannot do it at once, one byte of
// each page is written over with its own value (no other thread writes there meanwhile).
void populate(char* from, char* to) {
  if (from >= to) return;
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(from) / page * page;
  if (::madvise(reinterpret_cast<void*>(at), static_cast<std::size_t>(to - reinterpret_cast<char*>(at)),
                MADV_POPULATE_WRITE) == 0)
    return;
  for (char* p = reinterpret_cast<char*>(at); p < to; p += page) {
    volatile char* byte = p;
    *byte = *byte;
  }
}
}  // namespace

void ValueTableStore::makeResident(int first, int last, std::size_t rows, int threads) {
  first = std::max(first, 0);
  last = std::min(last, paramCount_ - 1);
  if (!cells_ || first > last || rows == 0) return;
  rows = std::min(rows, static_cast<std::size_t>(recordUpper_ + 1));
  // Of each column only its first rows (a large reserve of records stays unheld), wherever
  // the column lies; the memory they span is cut into parts of whole runs, one thread a
  // part, at least a few runs to a part.
  auto columnBegin = [&](int c) { return reinterpret_cast<char*>(cols_[static_cast<std::size_t>(c)].cells_); };
  char* from = columnBegin(first);
  char* to = from;
  for (int c = first; c <= last; ++c) {
    from = std::min(from, columnBegin(c));
    to = std::max(to, columnBegin(c) + rows * sizeof(Cell));
  }
  const std::size_t runs = (static_cast<std::size_t>(to - from) + kRunBytes - 1) / kRunBytes;
  const std::size_t parts = std::clamp<std::size_t>(runs / 4, 1, static_cast<std::size_t>(std::max(threads, 1)));
  const std::size_t perPart = (runs + parts - 1) / parts * kRunBytes;
  const auto base = reinterpret_cast<std::uintptr_t>(from) / kRunBytes * kRunBytes;
  shareOut(parts, parts, [&](std::size_t k, std::size_t) {
    char* const a = std::max(from, reinterpret_cast<char*>(base + k * perPart));
    char* const b = std::min(to, reinterpret_cast<char*>(base + (k + 1) * perPart));
    for (int c = first; c <= last; ++c)
      populate(std::max(a, columnBegin(c)), std::min(b, columnBegin(c) + rows * sizeof(Cell)));
  });
}

void ValueTableStore::swapColumns(int a, int b) {
  CellColumn& x = column(a);
  CellColumn& y = column(b);
  std::swap(x.cells_, y.cells_);
}

}  // namespace model
