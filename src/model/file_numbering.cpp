/*
 * Maps rows and parameter slots in memory to their numbers in the base file, and back. Until
 * something moves, the numbering is the identity and no vectors are kept; beginRenumbering then
 * fills them with that identity as the starting point. FileNumberLookup inverts the vectors once,
 * and its rowOf extends both the inverse and the base's own map when it meets a new record.
 */
#include "model/file_numbering.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "model/base.h"

namespace model {

// ParamCount must already be that of the file just read or saved, as it is taken over here.
void resetFileNumbering(Base& b) {
  FileNumbering& n = b.fileNumbering;
  n.moved = false;
  n.fileParamCount = b.ParamCount;
  n.fileRecord = {};
  n.fileParam = {};
  n.topFileRecord = 0;
}

void beginRenumbering(Base& b) {
  FileNumbering& n = b.fileNumbering;
  // A second call must keep the map: refilling it would lose the moves made so far.
  if (n.moved) return;
  // A base that was never read or saved here (a test's, one being made) counts every
  // parameter it has as the file's.
  if (n.fileParamCount < 0) n.fileParamCount = b.ParamCount;
  // Sized by capacity, so unused rows also own their numbers: with capacity 100, the first new
  // file record is 101.
  const std::int32_t records = std::max(b.RecordCapacity, 0);
  n.fileRecord.resize(static_cast<std::size_t>(records) + 1);
  std::iota(n.fileRecord.begin(), n.fileRecord.end(), 0);
  n.topFileRecord = records;
  n.fileParam.resize(static_cast<std::size_t>(std::max<int>(b.ParamCapacity, 0)) + 1);
  // With 3 file parameters and capacity 5, the slots hold 0, 1, 2, 3, -1, -1.
  for (std::size_t p = 0; p < n.fileParam.size(); ++p)
    n.fileParam[p] = p <= static_cast<std::size_t>(n.fileParamCount) ? static_cast<std::int16_t>(p) : -1;
  n.moved = true;
}

std::int32_t fileRecordOf(const Base& b, std::int32_t row) {
  const FileNumbering& n = b.fileNumbering;
  if (!n.moved) return row;
  return row >= 0 && static_cast<std::size_t>(row) < n.fileRecord.size() ? n.fileRecord[static_cast<std::size_t>(row)]
                                                                         : 0;
}

int fileParamOf(const Base& b, int slot) {
  const FileNumbering& n = b.fileNumbering;
  if (slot < 0) return -1;
  if (!n.moved) return n.fileParamCount < 0 || slot <= n.fileParamCount ? slot : -1;
  return static_cast<std::size_t>(slot) < n.fileParam.size() ? n.fileParam[static_cast<std::size_t>(slot)] : -1;
}

FileNumberLookup::FileNumberLookup(Base& b) : b_(b) {
  const FileNumbering& n = b.fileNumbering;
  if (!n.moved) return;
  // File records that no row claims keep 0, the answer for a deleted record.
  rowOfFile_.assign(static_cast<std::size_t>(n.topFileRecord) + 1, 0);
  for (std::size_t row = 1; row < n.fileRecord.size(); ++row) {
    const std::int32_t f = n.fileRecord[row];
    // Rows without a file record do not move lastMappedRow_, so new records may take them when
    // they lie after the last mapped row.
    if (f <= 0) continue;
    if (static_cast<std::size_t>(f) < rowOfFile_.size())
      rowOfFile_[static_cast<std::size_t>(f)] = static_cast<std::int32_t>(row);
    lastMappedRow_ = static_cast<std::int32_t>(row);
  }
  for (std::size_t slot = 0; slot < n.fileParam.size(); ++slot) {
    const std::int16_t f = n.fileParam[slot];
    if (f < 0) continue;
    if (static_cast<std::size_t>(f) >= slotOfFile_.size()) slotOfFile_.resize(static_cast<std::size_t>(f) + 1, -1);
    slotOfFile_[static_cast<std::size_t>(f)] = static_cast<std::int16_t>(slot);
  }
}

std::int32_t FileNumberLookup::rowOf(std::int64_t fileRecord) {
  FileNumbering& n = b_.fileNumbering;
  // Checked in 64 bits, before the narrowing below.
  if (fileRecord < 1 || fileRecord > INT32_MAX) return 0;
  const auto f = static_cast<std::int32_t>(fileRecord);
  if (!n.moved) return f;
  if (f <= n.topFileRecord) return rowOfFile_[static_cast<std::size_t>(f)];
  // Records the file did not have follow the last record here, in the order of their numbers.
  while (n.topFileRecord < f) {
    // Each skipped number gets a row too. With top 100 and last mapped row 98, asking for 102
    // gives row 99 to 101 and row 100 to 102. The push keeps rowOfFile_ one longer than
    // topFileRecord, as the lookup above requires.
    const std::int32_t row = ++lastMappedRow_;
    if (static_cast<std::size_t>(row) >= n.fileRecord.size()) n.fileRecord.resize(static_cast<std::size_t>(row) + 1, 0);
    n.fileRecord[static_cast<std::size_t>(row)] = ++n.topFileRecord;
    rowOfFile_.push_back(row);
  }
  return lastMappedRow_;
}

std::int32_t FileNumberLookup::knownRowOf(std::int64_t fileRecord) const {
  if (fileRecord < 1 || fileRecord > INT32_MAX) return 0;
  const auto f = static_cast<std::int32_t>(fileRecord);
  if (!b_.fileNumbering.moved || f > b_.fileNumbering.topFileRecord) return f;
  return rowOfFile_[static_cast<std::size_t>(f)];
}

int FileNumberLookup::slotOf(std::int64_t fileParam) const {
  if (fileParam < 0) return -1;
  // Before any move the limit is the capacity, not the file's parameter count.
  if (!b_.fileNumbering.moved) return fileParam <= b_.ParamCapacity ? static_cast<int>(fileParam) : -1;
  return static_cast<std::size_t>(fileParam) < slotOfFile_.size() ? slotOfFile_[static_cast<std::size_t>(fileParam)]
                                                                  : -1;
}

}  // namespace model
