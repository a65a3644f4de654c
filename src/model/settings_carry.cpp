// A settings change carried into a base another workstation changed meanwhile, by what each
// changed item is rather than by its place in the file.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "model/settings_description.h"

namespace model {
namespace {

// The bytes of the item that begins at offset: up to the comma or line end after it.
std::string_view itemAt(std::string_view text, std::size_t offset) {
  bool quoted = false;
  std::size_t i = offset;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    else if (!quoted && (c == ',' || c == '\r' || c == '\n')) break;
  }
  return text.substr(offset, i - offset);
}

// What a parameter is: its number for parameter 0 (the name column), else its name when no
// other parameter of the base has it. Empty when it says nothing: such a parameter matches none.
std::string parameterIdentity(const SettingsDescription& d, int param) {
  if (param < 1) return "#" + std::to_string(param);
  if (static_cast<std::size_t>(param) > d.paramNames.size()) return {};
  const std::string& name = d.paramNames[static_cast<std::size_t>(param) - 1];
  if (name.empty() || std::count(d.paramNames.begin(), d.paramNames.end(), name) != 1) return {};
  return "=" + name;
}

// An item's key: its owner's identity, its menu row, and its place among the owner's items.
using ItemKey = std::tuple<std::string, int, int>;

// A card page's item says what it is only while the parameters are the same: its positions
// name parameters by their numbers.
std::vector<ItemKey> keysOf(const SettingsDescription& d, const SettingsDescription::Section& section,
                            bool sameParams) {
  std::vector<ItemKey> keys;
  keys.reserve(section.marks.size());
  std::map<std::pair<int, int>, int> places;
  for (const ItemWriter::ItemMark& m : section.marks) {
    const int place = places[{m.param, m.row}]++;
    std::string owner = m.param == ItemWriter::kNoOwner     ? std::string("*")
                        : m.param == ItemWriter::kPageOwner ? std::string(sameParams ? "page" : "")
                                                            : parameterIdentity(d, m.param);
    keys.emplace_back(std::move(owner), m.row, place);
  }
  return keys;
}

bool sameOwners(const SettingsDescription::Section& a, const SettingsDescription::Section& b) {
  return std::equal(a.marks.begin(), a.marks.end(), b.marks.begin(), b.marks.end(),
                    [](const ItemWriter::ItemMark& x, const ItemWriter::ItemMark& y) {
                      return x.param == y.param && x.row == y.row;
                    });
}

}  // namespace

std::optional<std::vector<std::optional<std::string>>> carrySettings(const SettingsDescription& asRead,
                                                                     const SettingsDescription& mine,
                                                                     const SettingsDescription& fresh) {
  const std::size_t n = mine.sections.size();
  if (asRead.sections.size() != n || fresh.sections.size() != n) return std::nullopt;
  std::vector<std::optional<std::string>> carried(n);
  const bool sameParams = asRead.paramNames == fresh.paramNames;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& before = asRead.sections[i];
    const auto& now = mine.sections[i];
    const auto& theirs = fresh.sections[i];
    if (now.text == before.text) continue;
    // This workstation changed no structure: its items stand as they were read.
    if (!sameOwners(before, now)) return std::nullopt;
    // A section that names no owners is carried by place, only into the same parameters.
    if (!now.owned && (!sameParams || !sameOwners(before, theirs))) return std::nullopt;

    std::map<ItemKey, std::size_t> freshItems;
    const std::vector<ItemKey> freshKeys = keysOf(fresh, theirs, sameParams);
    for (std::size_t j = 0; j < freshKeys.size(); ++j)
      if (!std::get<0>(freshKeys[j]).empty()) freshItems.emplace(freshKeys[j], j);

    // The fresh items that take this workstation's values, with those values.
    std::map<std::size_t, std::string_view> replaced;
    const std::vector<ItemKey> keys = keysOf(asRead, before, sameParams);
    for (std::size_t j = 0; j < keys.size(); ++j) {
      const std::string_view was = itemAt(before.text, before.marks[j].offset);
      const std::string_view is = itemAt(now.text, now.marks[j].offset);
      if (was == is) continue;
      const auto found = std::get<0>(keys[j]).empty() ? freshItems.end() : freshItems.find(keys[j]);
      if (found == freshItems.end()) return std::nullopt;
      replaced[found->second] = is;
    }
    std::string merged;
    merged.reserve(theirs.text.size());
    std::size_t at = 0;
    for (const auto& [j, value] : replaced) {
      const std::size_t offset = theirs.marks[j].offset;
      merged.append(theirs.text, at, offset - at);
      merged.append(value);
      at = offset + itemAt(theirs.text, offset).size();
    }
    merged.append(theirs.text, at, std::string::npos);
    carried[i] = std::move(merged);
  }
  return carried;
}

}  // namespace model
