#pragma once
// Marking repeated record names: every record whose name is also the name of a later record
// gets a "+" before it, the marks themselves taking part in the comparisons that follow, so
// that of three records named alike the last keeps the name, the one before it gets "+" and
// the first "++". Empty names are never marked.

#include <cstdint>
#include <vector>

namespace model {
struct Base;
}

namespace table {

// Marks the names of records 1..RecordCapacity in n log n steps; returns the records whose
// names were marked, from the last down.
std::vector<std::int32_t> markRepeatedNames(model::Base& base);

}  // namespace table
