// The exclusion list: which records it lists, the switch of a record with the selection
// evaluated again, the clearing of every exclusion, and the marks that reach the base file.
#include "selection/exclusion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "model/base_loading.h"
#include "model/loading_fixture.h"
#include "selection_base.h"
#include "services/new_bases.h"

namespace exclusion_test {

using base_fixture::num;
using base_fixture::txt;
using selection::ExcludedStatus;
using selection::ExclusionList;
using selection_test::SelectionBase;
using testing::ElementsAre;

std::vector<int> listed(const ExclusionList& list) {
  std::vector<int> out;
  for (const auto& row : list.rows()) out.push_back(row.excluded ? -row.record : row.record);
  return out;
}

// Five records; "Вес" 10..50; the condition Вес >= 20 leaves out record 1.
struct Excluding : SelectionBase {
  ExclusionList list{session};
  Excluding() : SelectionBase(5) {
    column(selection_test::kWeight, {num(10), num(20), num(30), num(40), num(50)});
    for (int r = 1; r <= 5; ++r) base().ValueTable(0, r) = txt("Имя" + std::to_string(r));
    condition(selection::LowBoundColumn, selection_test::kWeight) = num(20);
  }
};

TEST(Exclusion, TheListHoldsTheSelectionAndTheExcludedThatPassedAndIsKeptOnceBuilt) {
  Excluding t;
  t.base().ExclusionStatus(1) = ExcludedStatus;  // fails the condition as well: not listed
  t.base().ExclusionStatus(4) = ExcludedStatus;
  t.run();
  ASSERT_TRUE(t.list.fill());
  EXPECT_THAT(listed(t.list), ElementsAre(2, 3, -4, 5));
  EXPECT_EQ(t.list.rows()[0].name, "Имя2");
  // Built once: a later selection does not change it until the window closes.
  t.condition(selection::LowBoundColumn, selection_test::kWeight) = num(40);
  t.run();
  EXPECT_FALSE(t.list.fill());
  EXPECT_THAT(listed(t.list), ElementsAre(2, 3, -4, 5));
  t.list.reset();
  t.list.fill();
  EXPECT_THAT(listed(t.list), ElementsAre(-4, 5));
}

TEST(Exclusion, EachToggleEvaluatesTheSelectionAtOnceAndTwiceIncludesAgain) {
  Excluding t;
  t.run();
  t.list.fill();
  ASSERT_TRUE(t.list.toggle(2));  // record 3
  EXPECT_EQ(t.base().ExclusionStatus(3), ExcludedStatus);
  EXPECT_THAT(t.selected(), ElementsAre(2, 4, 5));
  EXPECT_EQ(t.base().ExcludedMarks(3), 1);
  EXPECT_THAT(listed(t.list), ElementsAre(2, -3, 4, 5));
  ASSERT_TRUE(t.list.toggle(2));
  EXPECT_EQ(t.base().ExclusionStatus(3), 0);
  EXPECT_THAT(t.selected(), ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(listed(t.list), ElementsAre(2, 3, 4, 5));
  EXPECT_TRUE(t.dialogs.texts().empty());

  // Any status other than 0 counts as excluded for the switch.
  t.base().ExclusionStatus(2) = 3;
  t.list.toggle(1);
  EXPECT_EQ(t.base().ExclusionStatus(2), 0);

  // A row the list does not hold: told, nothing changes.
  for (int row : {0, 5}) {
    t.dialogs.shown.clear();
    EXPECT_FALSE(t.list.toggle(row));
    EXPECT_THAT(t.dialogs.texts(), ElementsAre(std::string(selection::kNotInSelection)));
  }
  EXPECT_THAT(t.selected(), ElementsAre(2, 3, 4, 5));
}

TEST(Exclusion, ClearAllIncludesEveryRecordAndTheSelectionFollowsOnlyWhenRunAgain) {
  Excluding t;
  t.base().ExclusionStatus(1) = ExcludedStatus;  // not listed: fails the condition
  t.base().ExclusionStatus(5) = ExcludedStatus;
  t.run();
  t.list.fill();
  t.list.clearAll();
  EXPECT_EQ(t.base().ExclusionStatus(1), 0);
  EXPECT_EQ(t.base().ExclusionStatus(5), 0);
  EXPECT_THAT(listed(t.list), ElementsAre(2, 3, 4, 5));
  EXPECT_THAT(t.selected(), ElementsAre(2, 3, 4));  // without ВЫБРАТЬ
  EXPECT_THAT(t.run(), ElementsAre(2, 3, 4, 5));
}

TEST(Exclusion, ABaseOfMoreThan32000RecordsIsListed) {
  SelectionBase t(32001);
  t.base().ExclusionStatus(32001) = ExcludedStatus;
  t.run();
  ExclusionList list(t.session);
  ASSERT_TRUE(list.fill());
  ASSERT_EQ(list.rows().size(), 32001u);
  EXPECT_TRUE(list.rows().back().excluded);
  EXPECT_TRUE(t.dialogs.texts().empty());
}

// The marks in the base file: a second workstation reads the base after each save.
struct SavedMarks : loading_fixture::LoadingTest {
  loading_fixture::Workstation w{dir};
  void SetUp() override {
    writeBase(basePath, loading_fixture::kToday);
    w.open(basePath);
    ASSERT_EQ(w.base().RecordCount, 3);
    w.dialogs.shown.clear();
  }
  std::vector<int> excludedOnDisk() {
    loading_fixture::Workstation other(dir);
    other.open(basePath);
    std::vector<int> out;
    for (int r = 1; r <= other.base().RecordCount; ++r)
      if (other.base().ExclusionStatus(r) == ExcludedStatus) out.push_back(r);
    return out;
  }
  void chooseOwnName() { w.dialogs.files.push_back({basePath, 2}); }
};

TEST_F(SavedMarks, SavedExclusionsComeBackAndAReincludedRecordLosesItsMark) {
  selection::RunSelection(*w.s);
  ExclusionList list(*w.s);
  list.fill();
  list.toggle(1);
  list.toggle(3);
  chooseOwnName();
  ASSERT_TRUE(list.save());
  EXPECT_EQ(w.base().SavedExclusions(0).asNumber(), 2);
  EXPECT_THAT(excludedOnDisk(), ElementsAre(1, 3));

  list.toggle(1);
  chooseOwnName();
  ASSERT_TRUE(list.save());
  EXPECT_TRUE(w.base().SavedExclusions(1).isEmpty());
  EXPECT_THAT(excludedOnDisk(), ElementsAre(3));

  // An exclusion never saved is gone at the next reading.
  list.toggle(2);
  EXPECT_THAT(excludedOnDisk(), ElementsAre(3));
}

TEST_F(SavedMarks, ACancelledOrFailingSaveWritesNothingAndKeepsTheMarks) {
  const std::string before = testing_support::readBytes(basePath);
  selection::RunSelection(*w.s);
  ExclusionList list(*w.s);
  list.fill();
  list.toggle(2);
  EXPECT_FALSE(list.save());  // the dialog is cancelled
  EXPECT_EQ(testing_support::readBytes(basePath), before);
  EXPECT_EQ(w.base().SavedExclusions(2).asNumber(), 1);

  w.s->storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  chooseOwnName();
  EXPECT_FALSE(list.save());
  EXPECT_THAT(w.dialogs.texts(), ElementsAre("ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"));
  EXPECT_EQ(testing_support::readBytes(basePath), before);

  // The next full save carries the marks.
  w.s->storage.saveOptions.writeChunk = nullptr;
  chooseOwnName();
  EXPECT_TRUE(services::SaveAsDialog(*w.s).baseSaved);
  EXPECT_THAT(excludedOnDisk(), ElementsAre(2));
}

}  // namespace exclusion_test
