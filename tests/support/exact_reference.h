#pragma once
// The cases of tests/data/exact_reference.txt (written by tests/exact_reference.py): each a
// name with its lists of numbers by key; "none" reads as an empty value.

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct ReferenceCase {
  std::string name;
  std::map<std::string, std::vector<std::optional<double>>> items;

  std::vector<double> numbers(const std::string& key) const {
    std::vector<double> out;
    for (const auto& v : items.at(key)) out.push_back(v.value());
    return out;
  }
  std::optional<double> value(const std::string& key) const { return items.at(key).at(0); }
};

// The cases whose names begin with prefix, in file order.
inline std::vector<ReferenceCase> referenceCases(const std::string& prefix) {
  std::ifstream in(std::string(VORTELA_TEST_DATA) + "/exact_reference.txt");
  if (!in) throw std::runtime_error("no exact_reference.txt");
  std::vector<ReferenceCase> cases;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      cases.push_back({line.substr(1, line.size() - 2), {}});
      continue;
    }
    std::istringstream words(line);
    std::string key, word;
    words >> key;
    auto& values = cases.back().items[key];
    while (words >> word) values.push_back(word == "none" ? std::nullopt : std::optional(std::stod(word)));
  }
  std::erase_if(cases, [&](const ReferenceCase& c) { return c.name.rfind(prefix, 0) != 0; });
  return cases;
}

}  // namespace testing_support
