// Other programs run with an argument list and a time limit, the windows' events going on.
#include "platform/outside_programs.h"

#include <gtest/gtest.h>

#include <chrono>

namespace outside_programs_test {

using namespace std::chrono_literals;

TEST(QtProgramRunnerTest, RunsAProgramToItsEndWithinItsTimeLimit) {
  platform::CountingPump pump;
  platform::QtProgramRunner runner(pump);
  const auto truth = runner.findProgram("true");
  const auto sleeper = runner.findProgram("sleep");
  ASSERT_TRUE(truth && sleeper);
  EXPECT_FALSE(runner.findProgram("no-such-program-here"));
  EXPECT_EQ(runner.run(*truth, {}, 10s).exitCode, 0);
  const auto falsity = runner.findProgram("false");
  ASSERT_TRUE(falsity);
  EXPECT_EQ(runner.run(*falsity, {}, 10s).exitCode, 1);
  // An argument is passed as it stands: no shell reads it.
  EXPECT_NE(runner.run(*sleeper, {"0; exit 0"}, 10s).exitCode, 0);
  const model::ProcessOutcome slow = runner.run(*sleeper, {"5"}, 200ms);
  EXPECT_TRUE(slow.started);
  EXPECT_TRUE(slow.timedOut);
  EXPECT_GT(pump.pumps, 0);
  EXPECT_FALSE(runner.run("/no/such/program", {}, 1s).started);
}

}  // namespace outside_programs_test
