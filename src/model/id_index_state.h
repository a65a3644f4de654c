#pragma once
// The index from record IDs to record numbers and the day's first record, as the Session
// holds them.

#include <array>
#include <cstdint>
#include <vector>

namespace model {

constexpr int kIdBuckets = 1000;

struct IdIndexState {
  // Record numbers by bucket (the key of their ID), in ascending order within a bucket as
  // the index is built. The index holds candidates only: entries are never removed, so a
  // search compares the IDs of the bucket's records with the one sought.
  std::array<std::vector<std::int32_t>, kIdBuckets> IdIndex;
  // The number of the last record registered before today; 0 when there is none.
  std::int32_t DayFirstRecord = 0;

  std::int32_t IdIndexCount(int bucket) const {
    return static_cast<std::int32_t>(IdIndex[static_cast<std::size_t>(bucket)].size());
  }

  bool operator==(const IdIndexState&) const = default;
};

}  // namespace model
