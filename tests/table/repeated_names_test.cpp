// Repeated record names marked with "+".

#include "table/repeated_names.h"

#include <gtest/gtest.h>

#include <random>

#include "table_base.h"

namespace {

using table_test::txt;

// Puts the names into records 1, 2, 3 and on of a fresh base, an empty string becoming an unset
// cell, marks them and reads them back in the same order, so result and input compare index by
// index.
std::vector<std::string> run(const std::vector<std::string>& before) {
  table_test::TableBase t(static_cast<int>(before.size()), 1, 3);
  model::Base& b = t.base();
  for (std::size_t i = 0; i < before.size(); ++i)
    b.ValueTable(0, static_cast<long>(i) + 1) = before[i].empty() ? model::Cell() : txt(before[i]);
  table::markRepeatedNames(b);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < before.size(); ++i)
    out.push_back(model::cellText(b.ValueTable(0, static_cast<long>(i) + 1)));
  return out;
}

// The marking as it has always run: every pair of slots, from the last down.
std::vector<std::string> reference(std::vector<std::string> n) {
  // Both indexes count slots from 1, so the unsigned counters stop at 1 and never wrap below zero.
  // The order matters because marks feed later comparisons: for "A", "+A", "A" the last slot turns
  // the first into "+A", which then equals the second and becomes "++A".
  for (std::size_t i = n.size(); i >= 2; --i)
    for (std::size_t j = i - 1; j >= 1; --j)
      if (!n[i - 1].empty() && n[j - 1] == n[i - 1]) n[j - 1] = "+" + n[j - 1];
  return n;
}

TEST(RepeatedNames, EarlierRecordsOfOneNameTakeOneMorePlusEach) {
  // Names match only as whole exact texts, so "a", "A" and "a " stay unmarked, and two empty names
  // are not a repetition.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"A", "B", "A", "C", "A"}, {"++A", "B", "+A", "C", "A"}},
      {{"Образец", "Образец", "Образец"}, {"++Образец", "+Образец", "Образец"}},
      {{"", "x", "", "x"}, {"", "+x", "", "x"}},
      // A name that already begins with "+" meets the marked ones.
      {{"A", "+A", "A"}, {"++A", "+A", "A"}},
      {{"a", "A", "a "}, {"a", "A", "a "}},
  };
  for (const auto& [before, after] : cases) EXPECT_EQ(run(before), after);
}

TEST(RepeatedNames, TheSameMarksAsComparingEveryPair) {
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    std::vector<std::string> names;
    const int n = 5 + static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) {
      // One pick in seven gives an empty name, the others up to two pluses before a, b or c. Only
      // nine different names fill 5 to 44 slots, so repetitions and clashes with ready-made pluses
      // are frequent.
      const int pick = static_cast<int>(random() % 7);
      names.push_back(pick == 0 ? ""
                                : std::string(random() % 3, '+') + std::string(1, static_cast<char>('a' + pick % 3)));
    }
    ASSERT_EQ(run(names), reference(names)) << round;
  }
}

}  // namespace
