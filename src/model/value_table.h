#pragma once
// The value table: the value of parameter p of record r. One column per parameter, so
// that moving or swapping a parameter moves one column.
//
// The cells live in one block of zeroed memory from the system: an Empty cell is all zero
// bits, so a fresh table costs no writes, and the pages of the reserve (records and
// parameters not used yet) are never made resident. Long texts read from a file are kept
// in the table's text arena.

#include <cstddef>
#include <memory>

#include "model/arrays.h"
#include "model/cell.h"
#include "model/text_arena.h"

namespace model {

// The cells of one parameter, records 0..recordUpper, inside the table.
class CellColumn {
 public:
  CellColumn(const CellColumn&) = delete;
  CellColumn& operator=(const CellColumn&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Cell* data() { return cells_; }
  const Cell* data() const { return cells_; }
  Cell& operator[](std::size_t r) { return cells_[r]; }
  const Cell& operator[](std::size_t r) const { return cells_[r]; }
  // Checked: throws std::out_of_range.
  Cell& back() { return cells_[size_ - 1]; }
  const Cell& back() const { return cells_[size_ - 1]; }
  Cell& at(std::size_t r);
  const Cell& at(std::size_t r) const;
  Cell* begin() { return cells_; }
  Cell* end() { return cells_ + size_; }
  const Cell* begin() const { return cells_; }
  const Cell* end() const { return cells_ + size_; }

 private:
  friend class ValueTableStore;
  CellColumn() = default;

  Cell* cells_ = nullptr;
  std::size_t size_ = 0;
};

class ValueTableStore {
 public:
  ValueTableStore() = default;
  ValueTableStore(const ValueTableStore& other);
  ValueTableStore(ValueTableStore&& other) noexcept;
  ValueTableStore& operator=(ValueTableStore other) noexcept;
  ~ValueTableStore();

  // Bounds (0..paramUpper, 0..recordUpper), every cell Empty; no memory is held for a cell
  // until it is written.
  void redim(int paramUpper, int recordUpper);
  // New record bound keeping every cell that stays inside it.
  void redimRecordsPreserve(int recordUpper);

  int paramUpper() const { return paramCount_ - 1; }
  int recordUpper() const { return recordUpper_; }
  bool inBounds(long p, long r) const { return p >= 0 && p < paramCount_ && r >= 0 && r <= recordUpper_; }

  Cell& operator()(long p, long r) {
    check(p, r);
    return cols_[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
  }
  const Cell& operator()(long p, long r) const {
    check(p, r);
    return cols_[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
  }

  // The cells of parameter p, records 0..recordUpper.
  CellColumn& column(int p);
  const CellColumn& column(int p) const;
  void swapColumns(int a, int b);
  // Makes the memory of the cells of records 0..rows-1 in columns first..last resident
  // before they are written, on up to threads threads, each faulting pages of its own
  // (threads writing the same new page would each clear it).
  void makeResident(int first, int last, std::size_t rows, int threads);

  // The arena of the table's shared texts; it lives until the next redim.
  TextArena& texts() { return texts_; }

  void swap(ValueTableStore& other) noexcept;

 private:
  void check(long p, long r) const {
    if (p < 0 || p >= paramCount_) throwIndexError(p, paramUpper());
    if (r < 0 || r > recordUpper_) throwIndexError(r, recordUpper_);
  }
  // Frees the heap texts, the cells and the arena.
  void releaseAll() noexcept;
  // Zeroed cells for params x rows, with the column views over them.
  void allocate(int params, std::size_t rows);

  std::unique_ptr<CellColumn[]> cols_;
  int paramCount_ = 0;
  int recordUpper_ = -1;
  Cell* cells_ = nullptr;  // params x rows, mapped from the system
  std::size_t mappedBytes_ = 0;
  TextArena texts_;
};

}  // namespace model
