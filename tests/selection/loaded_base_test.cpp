// The selection of a base as it is opened: every record but the excluded ones, and the
// conditions evaluated over the loaded records.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "model/base_loading.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "selection_base.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

using testing::ElementsAre;

namespace {

// The hand-written base file of three records: record 2 carries a saved exclusion, its
// "Группа" values are the states 1 and 3 and a 0.
TEST(LoadedBase, TheSelectionAfterALoadLeavesOutTheSavedExclusions) {
  testing_support::TempDir dir;
  const std::string path = dir.file("clinic.kvr");
  std::string fixture = VORTELA_TEST_DATA;
  fixture.append("/base_v171.kvr");
  std::filesystem::copy_file(fixture, path);
  testing_support::RecordingDialogs dialogs;
  model::Session s(model::Paths(dir.path().string()), &dialogs,
                   [] { return model::LocalDateTime{2026, 12, 15, 10, 0, 0}; });
  s.programSettings.BaseExtension = "kvr";
  s.programSettings.BaseExtensionDot = ".kvr";
  s.storage.paths.BasePath = path;
  model::SetBasePaths(s);
  model::LoadDatabase(s);
  ASSERT_EQ(s.storage.ReadFailed, 0);
  model::Base& b = s.base;
  ASSERT_EQ(b.RecordCount, 3);
  ASSERT_EQ(b.ExclusionStatus(2), selection::ExcludedStatus);

  EXPECT_THAT(selection_test::selectedRecords(b), ElementsAre(1, 3));
  EXPECT_EQ(b.SelectionFlags(2), 1);
  EXPECT_EQ(b.ExcludedMarks(2), 1);
  EXPECT_EQ(b.SelectionFlags(1) + b.SelectionFlags(3), 0);

  // The same as an evaluation without conditions gives.
  selection::RunSelection(s);
  EXPECT_THAT(selection_test::selectedRecords(b), ElementsAre(1, 3));
  EXPECT_EQ(b.ExcludedMarks(2), 1);
  EXPECT_EQ(b.SelectionCounts(0, 3).asNumber(), 2);

  // "Группа" = the first or the third state: record 3 holds 0, no state at all.
  const int group = 3;
  b.ConditionMatrix(1, group) = model::Cell::number(selection::StateAllowedValue);
  b.ConditionMatrix(3, group) = model::Cell::number(selection::StateAllowedValue);
  selection::RunSelection(s);
  EXPECT_THAT(selection_test::selectedRecords(b), ElementsAre(1));
  EXPECT_EQ(b.ExcludedMarks(2), 1);
}

}  // namespace
