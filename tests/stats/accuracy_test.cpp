#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "stats/describe.h"
#include "stats/moments.h"
#include "stats_base.h"
#include "support/exact_reference.h"
#include "support/strd_file.h"

namespace {

using stats_test::StatsBase;
using testing_support::logRelativeError;

stats::ParameterDescription describe(StatsBase& b, const std::vector<double>& values) {
  b.numbers(1, values);
  return stats::DescribeParameter(*b.session, 1);
}

TEST(DescribeParameterAccuracy, ReachesTheCertifiedMeanAndDeviationOfTheReferenceSets) {
  // The least digits of the standard deviation. NumAcc3 and NumAcc4 hold decimals that no
  // double holds: the exact deviation of the doubles read agrees with the certified one to
  // 9.46 and 8.25 digits.
  const std::pair<const char*, double> sets[] = {
      {"NumAcc1", 15}, {"NumAcc2", 14}, {"NumAcc3", 9.4},   {"NumAcc4", 8.2}, {"Lew", 14},
      {"Lottery", 14}, {"Mavro", 12.5}, {"Michelso", 13.5}, {"PiDigits", 14},
  };
  for (const auto& [name, sdDigits] : sets) {
    const auto set = testing_support::readStrd(name);
    const std::vector<double> y = set.column(0);
    StatsBase b(static_cast<int>(y.size()));
    const auto d = describe(b, y);
    ASSERT_TRUE(d.mean && d.sd) << name;
    EXPECT_GE(logRelativeError(*d.mean, *set.mean), 14) << name;
    EXPECT_GE(logRelativeError(*d.sd, *set.sd), sdDigits) << name;
  }
}

TEST(DescribeParameterAccuracy, MatchesTheExactMomentsOfHardValues) {
  for (const auto& c : testing_support::referenceCases("moments ")) {
    const std::vector<double> values = c.numbers("values");
    StatsBase b(static_cast<int>(values.size()));
    const auto d = describe(b, values);
    ASSERT_TRUE(d.mean && d.sd) << c.name;
    EXPECT_GE(logRelativeError(*d.mean, *c.value("mean")), 15) << c.name;
    EXPECT_GE(logRelativeError(*d.sd, *c.value("sd")), 14) << c.name;
    // A variance past the largest double (that of values near 1e200) is not computed.
    const double sd = *c.value("sd");
    EXPECT_EQ(d.variance.has_value(), std::isfinite(sd * sd)) << c.name;
  }
}

TEST(PairSpread, GivesPearsonsROfHardValuesOrNoneForAConstant) {
  for (const auto& c : testing_support::referenceCases("pair ")) {
    const std::vector<double> x = c.numbers("x"), y = c.numbers("y");
    const stats::PairSpread s = stats::pairSpreadOf([&](auto&& take) {
      for (std::size_t i = 0; i < x.size(); ++i) take(x[i], y[i]);
    });
    ASSERT_EQ(s.hasR(), c.value("r").has_value()) << c.name;
    if (s.hasR()) { EXPECT_GE(logRelativeError(s.r(), *c.value("r")), 14) << c.name; }
  }
}

}  // namespace
