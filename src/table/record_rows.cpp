#include "table/record_rows.h"

#include <algorithm>
#include <numeric>

#include "model/alpha_index.h"
#include "model/file_numbering.h"
#include "model/record_ids.h"
#include "model/record_marks.h"
#include "model/session.h"

namespace table {

namespace {

using model::forEachRecordMark;

// items[i] := old items[order[i]] for the rows order covers.
template <class V>
void permute(V& items, const std::vector<std::int32_t>& order) {
  const std::size_t n = std::min(items.size(), order.size());
  std::vector<typename V::value_type> moved;
  moved.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto from = static_cast<std::size_t>(order[i]);
    moved.push_back(from < items.size() ? std::move(items[from]) : typename V::value_type{});
  }
  for (std::size_t i = 0; i < n; ++i) items[i] = std::move(moved[i]);
}

void permuteColumn(model::CellColumn& column, const std::vector<std::int32_t>& order,
                   std::vector<model::Cell>& scratch) {
  const std::size_t n = std::min(column.size(), order.size());
  scratch.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const auto from = static_cast<std::size_t>(order[i]);
    scratch.emplace_back();
    if (from < column.size()) scratch.back().swap(column[from]);
  }
  for (std::size_t i = 0; i < n; ++i) column[i].swap(scratch[i]);
}

// Record numbers kept in a list at 1..count: each follows its record to its new row; a
// sorted list is sorted again.
void renumberList(model::Vec<std::int32_t>& list, std::int32_t count, const std::vector<std::int32_t>& rowOf,
                  bool sorted) {
  count = std::clamp<std::int32_t>(count, 0, list.upper());
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t r = list(i);
    if (r >= 0 && static_cast<std::size_t>(r) < rowOf.size()) list(i) = rowOf[static_cast<std::size_t>(r)];
  }
  if (sorted) std::sort(list.items().begin() + 1, list.items().begin() + 1 + count);
}

// Drops the entries above last from a list at 1..count; returns the new count.
std::int32_t dropAbove(model::Vec<std::int32_t>& list, std::int32_t count, std::int32_t last) {
  count = std::clamp<std::int32_t>(count, 0, list.upper());
  std::int32_t kept = 0;
  for (std::int32_t i = 1; i <= count; ++i)
    if (list(i) <= last) list(++kept) = list(i);
  for (std::int32_t i = kept + 1; i <= count; ++i) list(i) = 0;
  return kept;
}

std::vector<std::int32_t> rowsOf(const std::vector<std::int32_t>& order) {
  std::vector<std::int32_t> rowOf(order.size());
  std::iota(rowOf.begin(), rowOf.end(), 0);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] >= 0 && static_cast<std::size_t>(order[i]) < rowOf.size())
      rowOf[static_cast<std::size_t>(order[i])] = static_cast<std::int32_t>(i);
  return rowOf;
}

}  // namespace

void applyRecordOrder(model::Session& s, const std::vector<std::int32_t>& order) {
  model::Base& b = s.base;
  model::beginRenumbering(b);
  std::vector<model::Cell> scratch;
  for (int p = 0; p <= b.ValueTable.paramUpper(); ++p) permuteColumn(b.ValueTable.column(p), order, scratch);
  forEachRecordMark(b, [&](auto& items) { permute(items, order); });
  // The selection and the name index list record numbers: each follows its record.
  const std::vector<std::int32_t> rowOf = rowsOf(order);
  if (b.SelectionList.upper() >= 1) renumberList(b.SelectionList, b.SelectionList(0), rowOf, true);
  renumberList(s.names.NameIndex, s.names.NameIndexCount, rowOf, false);
}

bool removeRecordRange(model::Session& s, std::int32_t first, std::int32_t last) {
  model::Base& b = s.base;
  if (first < 1 || last < 1 || first > b.RecordCount || last > b.RecordCount || first > last) return false;
  const std::int32_t n = last - first + 1;
  // The records of the range go to the end of the table, the later ones move up.
  const auto rows = static_cast<std::size_t>(std::max(b.RecordCapacity, 0)) + 1;
  std::vector<std::int32_t> order(rows);
  std::iota(order.begin(), order.end(), 0);
  std::rotate(order.begin() + first, order.begin() + last + 1, order.end());
  applyRecordOrder(s, order);
  // The selection and the name index no longer hold the records taken out.
  const std::int32_t kept = b.RecordCount - n;
  if (b.SelectionList.upper() >= 1) b.SelectionList(0) = dropAbove(b.SelectionList, b.SelectionList(0), kept);
  s.names.NameIndexCount = dropAbove(s.names.NameIndex, s.names.NameIndexCount, kept);
  // The last n rows are emptied.
  for (int p = 0; p <= b.ValueTable.paramUpper(); ++p) {
    auto& column = b.ValueTable.column(p);
    for (std::size_t r = rows - static_cast<std::size_t>(n); r < rows && r < column.size(); ++r) column[r].clear();
  }
  forEachRecordMark(b, [&](auto& items) {
    for (std::size_t r = rows - static_cast<std::size_t>(n); r < rows && r < items.size(); ++r)
      items[r] = typename std::remove_reference_t<decltype(items)>::value_type{};
  });
  b.RecordCount -= n;
  b.RecordCountV = model::Cell::number(b.RecordCount);
  s.storage.SavedRecordCount = b.RecordCount;
  s.storage.LastRecordToSave = b.RecordCount;
  return true;
}

void rebuildRecordIndexes(model::Session& s) {
  model::BuildIdIndex(s);
  model::buildNameIndexLetters(s);
}

}  // namespace table
