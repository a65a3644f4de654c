#include "table/repeated_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/base.h"

namespace table {

// The records are visited from the last down. Each visited record's name is final, and
// every earlier record that bears the same name at that moment takes a "+": so the earlier
// records of one name form a group that is renamed whole, and a group renamed into a name
// another group bears merges with it (the smaller into the larger).
std::vector<std::int32_t> markRepeatedNames(model::Base& b) {
  const std::int32_t last = std::min(b.RecordCapacity, b.ValueTable.recordUpper());
  if (last < 2) return {};
  struct Group {
    std::string name;
    std::vector<std::int32_t> members;
    std::int32_t left = 0;  // members not visited yet
  };
  std::vector<Group> groups;
  std::vector<std::int32_t> groupOf(static_cast<std::size_t>(last) + 1, -1);
  std::unordered_map<std::string, std::int32_t> byName;
  std::vector<std::string> original(static_cast<std::size_t>(last) + 1);
  for (std::int32_t r = 1; r <= last; ++r) {
    const model::Cell& c = b.ValueTable(0, r);
    if (c.length() == 0) continue;
    std::string name = model::cellText(c);
    auto [it, added] = byName.try_emplace(name, static_cast<std::int32_t>(groups.size()));
    if (added) groups.push_back({name, {}, 0});
    Group& g = groups[static_cast<std::size_t>(it->second)];
    g.members.push_back(r);
    ++g.left;
    groupOf[static_cast<std::size_t>(r)] = it->second;
    original[static_cast<std::size_t>(r)] = std::move(name);
  }
  std::vector<std::int32_t> marked;
  for (std::int32_t i = last; i >= 1; --i) {
    const std::int32_t gi = groupOf[static_cast<std::size_t>(i)];
    if (gi < 0) continue;
    Group& g = groups[static_cast<std::size_t>(gi)];
    // Record i keeps the name it bears now; its group is the records before it.
    --g.left;
    if (g.name != original[static_cast<std::size_t>(i)]) {
      b.ValueTable(0, i) = model::Cell::text(g.name);
      marked.push_back(i);
    }
    if (g.left == 0) {
      byName.erase(g.name);
      continue;
    }
    if (i == 1) break;
    byName.erase(g.name);
    std::string plus(1, '+');
    plus.append(g.name);
    g.name.swap(plus);
    auto [it, added] = byName.try_emplace(g.name, gi);
    if (added) continue;
    // Another group already bears the new name: the two become one.
    std::int32_t keep = it->second, gone = gi;
    if (groups[static_cast<std::size_t>(keep)].members.size() < groups[static_cast<std::size_t>(gone)].members.size())
      std::swap(keep, gone);
    Group& kg = groups[static_cast<std::size_t>(keep)];
    Group& og = groups[static_cast<std::size_t>(gone)];
    for (const std::int32_t r : og.members) {
      if (r >= i) continue;  // visited already
      groupOf[static_cast<std::size_t>(r)] = keep;
      kg.members.push_back(r);
    }
    kg.left += og.left;
    kg.name = g.name;
    og.members.clear();
    og.members.shrink_to_fit();
    og.left = 0;
    it->second = keep;
  }
  return marked;
}

}  // namespace table
