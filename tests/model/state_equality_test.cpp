// The states a Session holds compare as wholes, so that a test can check that a round trip
// or a reload leaves every member as it was.
#include <gtest/gtest.h>

#include <concepts>

#include "services/help_state.h"
#include "model/id_index_state.h"
#include "model/journal_state.h"
#include "model/name_index_state.h"
#include "model/program_settings_state.h"
#include "model/selection_state.h"
#include "model/shell_state.h"
#include "model/storage_state.h"
#include "model/window_options.h"
#include "model/work_state.h"

namespace model {
namespace {

// A defaulted comparison over a member without one is deleted, silently: these catch it.
static_assert(std::equality_comparable<ProgramSettings>);
static_assert(std::equality_comparable<IdIndexState>);
static_assert(std::equality_comparable<NameIndexState>);
static_assert(std::equality_comparable<JournalState>);
static_assert(std::equality_comparable<FormGeometry>);
static_assert(std::equality_comparable<WindowOptions>);
static_assert(std::equality_comparable<BasePaths>);
static_assert(std::equality_comparable<SelectionState>);
static_assert(std::equality_comparable<ShellState>);
static_assert(std::equality_comparable<WorkState>);
static_assert(std::equality_comparable<services::HelpState>);

TEST(StateEquality, AChangedMemberMakesTwoStatesDiffer) {
  WindowOptions a, b;
  EXPECT_TRUE(a == b);
  b.StatDecimals = static_cast<decltype(b.StatDecimals)>(a.StatDecimals + 1);
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace model
