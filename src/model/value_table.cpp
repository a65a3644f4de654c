#include "model/value_table.h"

namespace model {

void ValueTableStore::redim(int paramUpper, int recordUpper) {
  recordUpper_ = recordUpper < 0 ? -1 : recordUpper;
  cols_.clear();
  cols_.shrink_to_fit();
  const std::size_t n = paramUpper < 0 ? 0 : static_cast<std::size_t>(paramUpper) + 1;
  cols_.resize(n);
  for (auto& col : cols_) col.resize(static_cast<std::size_t>(recordUpper_ + 1));
}

void ValueTableStore::redimRecordsPreserve(int recordUpper) {
  recordUpper_ = recordUpper < 0 ? -1 : recordUpper;
  for (auto& col : cols_) col.resize(static_cast<std::size_t>(recordUpper_ + 1));
}

std::vector<Cell>& ValueTableStore::column(int p) {
  if (p < 0 || p > paramUpper()) throwIndexError(p, paramUpper());
  return cols_[static_cast<std::size_t>(p)];
}

const std::vector<Cell>& ValueTableStore::column(int p) const {
  if (p < 0 || p > paramUpper()) throwIndexError(p, paramUpper());
  return cols_[static_cast<std::size_t>(p)];
}

void ValueTableStore::swapColumns(int a, int b) { column(a).swap(column(b)); }

std::size_t ValueTableStore::textHeapBytes() const {
  std::size_t bytes = 0;
  for (const auto& col : cols_)
    for (const Cell& c : col)
      if (c.isText() && c.textView().size() > 5) bytes += c.textView().size() + 4;
  return bytes;
}

}  // namespace model
