/*
 * Deletes records from a base of ten patients that two workstations have open, and checks that
 * everything keyed by record number follows the shift. Most tests bring the card to a record,
 * queue the answer to the confirmation, call LUdal_Click and then compare tables, marks, files and
 * the card with the new numbering. The answer has to be queued before the click, because the
 * question is asked inside that call. The final test calls removeRecordAt directly on a base held
 * in memory.
 */
#include "card/record_deletion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "card/named_sets.h"
#include "card_fixture.h"
#include "model/cp1251.h"
#include "model/record_ids.h"

using namespace card_test;
using card::DeletionOutcome;

namespace {

struct DeletionTest : CardBaseTest {
  std::unique_ptr<Workstation> a, b;
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([](model::Session&) {}, 10);
    a = workstation();
    b = workstation();
    a->showCard();
    b->showCard();
    // Messages raised while the card was opening are dropped, so a test can count exactly what the
    // deletion itself shows.
    a->dialogs.shown.clear();
  }
  std::string fileSize(const std::string& path) {
    // With an error code a missing file does not throw but yields the largest uintmax_t, so only
    // an existing, empty file gives "0".
    std::error_code ec;
    return std::to_string(std::filesystem::file_size(path, ec));
  }
};

TEST_F(DeletionTest, RecordFourOfTenMovesTheLaterRecordsAndTheirMarksDown) {
  auto& base = a->b();
  // A change of record 7 from the other workstation not yet read here.
  b->card->Numtxt_KeyUp(13, "7");
  // Committed on b but not yet read by a: weight 99 belongs to record 7, which becomes record 6
  // once record 4 is gone.
  b->type(4, num(99));
  ASSERT_EQ(b->card->commitEdit(), card::CommitOutcome::Committed);
  base.ExclusionStatus(6) = 5;
  base.SavedExclusions(6) = num(5);
  // Slot 0 holds the count and the records follow it. Deleting 4 leaves 2 alone, drops 4 and turns
  // 8 into 7, so the list 3: 2, 4, 8 becomes 2: 2, 7.
  base.SelectionList(0) = 3;
  base.SelectionList(1) = 2;
  base.SelectionList(2) = 4;
  base.SelectionList(3) = 8;
  a->card->Numtxt_KeyUp(13, "4");
  a->dialogs.answers.push_back(model::Answer::Yes);
  ASSERT_EQ(card::LUdal_Click(a->s(), *a->card, &a->lists), DeletionOutcome::Deleted);
  ASSERT_EQ(a->dialogs.shown.size(), 1u);
  EXPECT_NE(a->dialogs.shown[0].text.find("24-104"), std::string::npos);
  EXPECT_NE(a->dialogs.shown[0].text.find("Пациент 4"), std::string::npos);
  EXPECT_EQ(base.RecordCount, 9);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(model::cellText(base.ValueTable(P::Name, r)), "Пациент " + std::to_string(r));
  for (int r = 4; r <= 9; ++r)
    EXPECT_EQ(model::cellText(base.ValueTable(P::Name, r)), "Пациент " + std::to_string(r + 1));
  EXPECT_TRUE(base.ValueTable(P::Name, 10).isEmpty());
  // The other workstation's change went to its own record before the numbers changed.
  EXPECT_EQ(base.ValueTable(P::Weight, 6).asNumber(), 99);
  EXPECT_EQ(base.ExclusionStatus(5), 5);
  // Slot 6 now carries the mark of former record 7, which had none; a leftover 5 here would mean
  // the mark was copied and not moved.
  EXPECT_EQ(base.ExclusionStatus(6), 0);
  EXPECT_EQ(base.SavedExclusions(5).asNumber(), 5);
  EXPECT_EQ(base.SelectionList(0), 2);
  EXPECT_EQ(base.SelectionList(1), 2);
  EXPECT_EQ(base.SelectionList(2), 7);
  // The save in full emptied the journal and the allocator.
  EXPECT_EQ(fileSize(folder + "/clinic.izm"), "0");
  EXPECT_EQ(journal(), "");
  // Lookup by ID must give the new numbers as well, for example 24-105 now finds record 4.
  for (int r = 1; r <= 9; ++r)
    EXPECT_EQ(model::FindRecordsById(a->s(), model::cellText(base.ValueTable(P::Id, r))), std::vector<std::int32_t>{r});
  EXPECT_TRUE(model::FindRecordsById(a->s(), "24-104").empty());
  // The card shows the record that took the number.
  EXPECT_EQ(a->s().work.CurrentRecord, 4);
  EXPECT_EQ(a->card->bufferRecord(), 4);
  EXPECT_EQ(model::cellText(base.DisplayBuffer(P::Name, 0)), "Пациент 5");

  // The other workstation is told to read the base again, and then has the same records.
  b->dialogs.shown.clear();
  b->card->IZM_Schit();
  EXPECT_EQ(b->dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  EXPECT_EQ(b->b().RecordCount, 9);
  EXPECT_EQ(model::cellText(b->b().ValueTable(P::Name, 4)), "Пациент 5");
  // A new record after it takes the next number.
  EXPECT_EQ(a->s().storage.RecordsAtLoad, 9);
}

TEST_F(DeletionTest, TheNamedSetsFollowTheirRecordsAndADeletedRecordLeavesThem) {
  const std::string sets = folder + "/clinic.opl";
  // The second field is the record number: the set of record 4 goes, 7 becomes 6, and 3 lies
  // before the deleted record and stays.
  testing_support::writeBytes(sets, model::utf8ToCp1251("\"третий\",3,0\r\n\"четвёртый\",4,1\r\n\"седьмой\",7,0\r\n"));
  a->card->Numtxt_KeyUp(13, "4");
  a->dialogs.answers.push_back(model::Answer::Yes);
  ASSERT_EQ(card::LUdal_Click(a->s(), *a->card), DeletionOutcome::Deleted);
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(sets)), "\"третий\",3,0\r\n\"седьмой\",6,0\r\n");
  // The sets window lists them as they are now.
  card::NamedSetList list(a->s());
  list.Form_Load();
  ASSERT_EQ(list.sets().size(), 2u);
  EXPECT_EQ(list.sets()[1].record, "6");
}

TEST_F(DeletionTest, TheLastRecordDeletedShowsTheNewLastRecord) {
  // The card is still on record 10, where it opened. No record moves into that number, so the card
  // has to step back to 9.
  a->dialogs.answers.push_back(model::Answer::Yes);
  ASSERT_EQ(card::LUdal_Click(a->s(), *a->card), DeletionOutcome::Deleted);
  EXPECT_EQ(a->b().RecordCount, 9);
  EXPECT_EQ(a->s().work.CurrentRecord, 9);
  EXPECT_EQ(model::cellText(a->b().DisplayBuffer(P::Name, 0)), "Пациент 9");
}

TEST_F(DeletionTest, RefusedWhereNoStoredRecordIsShownAndKeptOnNo) {
  // The slot of a new record.
  a->s().work.CurrentRecord = 11;
  EXPECT_EQ(card::LUdal_Click(a->s(), *a->card), DeletionOutcome::Refused);
  EXPECT_EQ(a->dialogs.texts(), std::vector<std::string>{card::kNoRecordToDelete});
  EXPECT_EQ(a->b().RecordCount, 10);
  // No.
  a->s().work.CurrentRecord = 10;
  a->dialogs.shown.clear();
  a->dialogs.answers.push_back(model::Answer::No);
  EXPECT_EQ(card::LUdal_Click(a->s(), *a->card), DeletionOutcome::Cancelled);
  EXPECT_EQ(a->b().RecordCount, 10);
  EXPECT_EQ(model::cellText(a->b().ValueTable(P::Name, 10)), "Пациент 10");
}

TEST_F(DeletionTest, APendingEditIsStoredIntoItsOwnRecordFirst) {
  a->card->Numtxt_KeyUp(13, "4");
  a->type(4, num(55));
  a->dialogs.answers.push_back(model::Answer::Yes);
  ASSERT_EQ(card::LUdal_Click(a->s(), *a->card), DeletionOutcome::Deleted);
  // The value went with the deleted record, not onto the one that took its number.
  EXPECT_EQ(a->b().ValueTable(P::Weight, 4).asNumber(), 65);
  EXPECT_EQ(a->s().work.CardEditState, 0);
}

TEST_F(DeletionTest, ASaveThatFailsKeepsTheRecord) {
  auto& base = a->b();
  // A mark above the deleted number shows whether the shift was undone: it would sit at 6 if only
  // the record count had been restored.
  base.ExclusionStatus(7) = 5;
  a->card->Numtxt_KeyUp(13, "4");
  a->dialogs.answers.push_back(model::Answer::Yes);
  // A base path with a companion's extension cannot be written.
  const std::string path = a->s().storage.paths.BasePath;
  a->s().storage.paths.BasePath = folder + "/clinic.izm";
  EXPECT_EQ(card::LUdal_Click(a->s(), *a->card), DeletionOutcome::Failed);
  a->s().storage.paths.BasePath = path;
  EXPECT_EQ(base.RecordCount, 10);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(model::cellText(base.ValueTable(P::Name, r)), "Пациент " + std::to_string(r));
  EXPECT_EQ(base.ExclusionStatus(7), 5);
  // The confirmation question was shown first, so the error is looked for as the latest message.
  EXPECT_EQ(a->dialogs.texts().back(), "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ");
}

TEST(RemoveRecordAt, AFullTableTakesAnEmptySlotIntoTheLastPlace) {
  model::Session s(model::Paths("/tmp"));
  fillBase(s, 5, 0);
  auto& b = s.base;
  // With every slot in use, the last record has no successor to copy from, so its place must be
  // emptied separately.
  b.RecordCount = b.RecordCapacity;
  for (int r = 1; r <= b.RecordCount; ++r) b.ValueTable(P::Name, r) = txt("R" + std::to_string(r));
  card::removeRecordAt(b, 1);
  EXPECT_EQ(b.RecordCount, b.RecordCapacity - 1);
  EXPECT_EQ(model::cellText(b.ValueTable(P::Name, 1)), "R2");
  EXPECT_TRUE(b.ValueTable(P::Name, b.RecordCapacity).isEmpty());
}

}  // namespace
