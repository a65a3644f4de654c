// The table of the base's arrays holds every array of model::Base, each once.
#include "model/base_arrays.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <utility>

namespace base_arrays_test {

// Converts to any member's type, so that Base{AnyMember, ...} tells how many members Base has.
struct AnyMember {
  template <class T>
  operator T() const;  // never called: only the initialization's validity is asked
};

template <class T, std::size_t... I>
constexpr bool initializableFrom(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}

template <class T, std::size_t N = 0>
constexpr std::size_t memberCount() {
  if constexpr (initializableFrom<T>(std::make_index_sequence<N + 1>{})) return memberCount<T, N + 1>();
  else return N;
}

// The members of Base that are no arrays: the counts, reserves and capacities, the ID and
// date parameters, the forecasts' row count and the file numbering.
constexpr std::size_t kScalarMembers = 17;

TEST(BaseArrays, EveryArrayOfTheBaseIsInTheTableOnce) {
  EXPECT_EQ(memberCount<model::Base>(), kScalarMembers + model::kBaseArrayCount)
      << "an array added to model::Base goes into the table of model/base_arrays.h, and a "
         "member that is no array into kScalarMembers here";
  // Each entry names its own member (the addresses of the members of one base).
  model::Base base;
  std::set<const void*> members;
  model::forEachBaseArrayEntry([&](const auto& e) { members.insert(&(base.*(e.member))); });
  EXPECT_EQ(members.size(), model::kBaseArrayCount);
}

}  // namespace base_arrays_test
