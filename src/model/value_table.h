#pragma once
// The value table: the value of parameter p of record r. One column per parameter, so
// that moving or swapping a parameter moves one column.

#include <cstddef>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {

class ValueTableStore {
 public:
  // Bounds (0..paramUpper, 0..recordUpper), every cell Empty.
  void redim(int paramUpper, int recordUpper);
  // New record bound keeping every cell that stays inside it.
  void redimRecordsPreserve(int recordUpper);

  int paramUpper() const { return static_cast<int>(cols_.size()) - 1; }
  int recordUpper() const { return recordUpper_; }
  bool inBounds(long p, long r) const {
    return p >= 0 && p < static_cast<long>(cols_.size()) && r >= 0 && r <= recordUpper_;
  }

  Cell& operator()(long p, long r) {
    check(p, r);
    return cols_[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
  }
  const Cell& operator()(long p, long r) const {
    check(p, r);
    return cols_[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
  }

  // The cells of parameter p, records 0..recordUpper.
  std::vector<Cell>& column(int p);
  const std::vector<Cell>& column(int p) const;
  void swapColumns(int a, int b);

  // Bytes held outside the cells by long texts (for the memory report of the benchmarks).
  std::size_t textHeapBytes() const;

 private:
  void check(long p, long r) const {
    if (p < 0 || p >= static_cast<long>(cols_.size())) throwIndexError(p, paramUpper());
    if (r < 0 || r > recordUpper_) throwIndexError(r, recordUpper_);
  }

  std::vector<std::vector<Cell>> cols_;
  int recordUpper_ = -1;
};

}  // namespace model
