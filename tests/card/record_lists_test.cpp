#include <gtest/gtest.h>

#include "lists_fixture.h"
#include "model/record_ids.h"
#include "services/card_state.h"

using namespace card_test;

namespace {

TEST_F(MemoryLists, TheRegistrationListHoldsTheLastRecords) {
  struct Case {
    int records;
    std::int32_t offset, firstListed;
    int rows;
  };
  // 250 records: the last 200 from row 1; no records: the header and the reserve's empty rows.
  for (const Case& k : {Case{250, 50, 51, 300}, Case{12, 0, 1, 112}, Case{0, 0, 0, 100}}) {
    open(k.records);
    EXPECT_EQ(reg().ListRowOffset, k.offset) << k.records;
    EXPECT_EQ(ws->s().work.ListLength, std::min(k.records, 200));
    EXPECT_EQ(grA().g.rows(), k.rows);
    if (k.firstListed > 0) {
      EXPECT_EQ(grA().g.textMatrix(1, 0), std::to_string(k.firstListed));
      EXPECT_EQ(grA().g.textMatrix(1, 2), "Пациент " + std::to_string(k.firstListed));
    }
    EXPECT_EQ(grA().g.textMatrix(std::min(k.records, 200) + 1, 0), "");
    // The list follows the card, which shows the last record.
    // An empty base starts a new record in row 1.
    EXPECT_EQ(grA().g.row(), k.records == 0 ? 1 : k.records - k.offset);
  }
  // The default columns: ID, name, date, then parameters 4.. (column 0 hidden).
  EXPECT_EQ(grA().g.colWidth(0), 0);
  EXPECT_EQ(grA().g.textMatrix(0, 1), "ID_№");
  EXPECT_EQ(grA().caption, card::RegistrationList::kCaption);
}

TEST_F(MemoryLists, FollowingTheCardInTheLastRecordsMode) {
  open(250);
  ws->card->scrolli(120);
  EXPECT_EQ(grA().g.row(), 70);
  EXPECT_EQ(reg().iiROW, 70);
  // A record before the listed range marks no record row.
  ws->card->scrolli(10);
  EXPECT_EQ(grA().g.row(), 0);
  // The record being entered is marked in the first empty row, without a refill.
  ws->card->scrolli(250);
  card->entry->ComEndNew_Click();
  ASSERT_EQ(card->current(), 251);
  EXPECT_EQ(grA().g.row(), 201);
  EXPECT_EQ(grA().g.textMatrix(201, 0), "");
}

TEST_F(MemoryLists, TheDayModeListsTheDayOfTheCurrentRecord) {
  open(12, 100, [](model::Session& s) { s.header.ListDayMode = 1; });
  // The last day of the base (records 8-12) keeps empty rows for today's records.
  EXPECT_EQ(reg().ListRowOffset, 7);
  EXPECT_EQ(grA().g.rows(), 112 - 8);
  EXPECT_EQ(grA().g.row(), 5);
  EXPECT_EQ(grA().caption, std::string(50, ' ') + "15.марта.2024");
  // An earlier day: exactly its records, the first of them current.
  ws->card->scrolli(5);
  EXPECT_EQ((grA().records()), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(grA().g.rows(), 5);
  EXPECT_EQ(grA().g.row(), 2);
  EXPECT_EQ(grA().caption, std::string(50, ' ') + "14.марта.2024");
  ws->card->scrolli(2);
  EXPECT_EQ((grA().records()), (std::vector<int>{1, 2, 3}));

  // Records without a date: their run is one day, day 0.
  open(12, 100, [](model::Session& s) {
    s.header.ListDayMode = 1;
    for (int r : {5, 6}) s.base.ValueTable(P::Date, r) = model::Cell();
  });
  ws->card->scrolli(6);
  EXPECT_EQ((grA().records()), (std::vector<int>{5, 6}));
  EXPECT_EQ(grA().caption, std::string(50, ' ') + "30.декабря.1899");
}

TEST_F(MemoryLists, TheDayModeListsNoSlotNobodyAllocated) {
  const auto dayMode = [](model::Session& s) { s.header.ListDayMode = 1; };
  // An empty base: the record being entered has a row, and no slot is numbered.
  open(0, 100, dayMode);
  ASSERT_EQ(card->current(), 1);
  EXPECT_TRUE(grA().records().empty());
  // The last records have no date, like the slots after them.
  open(12, 100, [&](model::Session& s) {
    dayMode(s);
    for (int r : {11, 12}) s.base.ValueTable(P::Date, r) = model::Cell();
  });
  EXPECT_EQ((grA().records()), (std::vector<int>{11, 12}));
  card->entry->ComEndNew_Click();
  ASSERT_EQ(card->current(), 13);
  EXPECT_EQ((grA().records()), (std::vector<int>{11, 12}));
  EXPECT_EQ(grA().g.row(), 3);
  // A row naming a slot past the one being entered (a stale row) moves nothing.
  grA().g.setTextMatrix(5, 0, "40");
  grA().g.setRow(5);
  reg().grA_userSelect(5, true);
  EXPECT_EQ(card->current(), 13);
  EXPECT_EQ(grA().g.row(), 3);
}

TEST_F(MemoryLists, ASelectedRowMovesTheCard) {
  open(12);
  reg().grA_userSelect(3, true);
  EXPECT_EQ(card->current(), 3);
  EXPECT_EQ(ws->view.values[2], "Пациент 3");
  EXPECT_EQ(grA().g.row(), 3);
  // The header row selects row 1; an empty row does nothing.
  reg().grA_userSelect(0, false);
  EXPECT_EQ(card->current(), 1);
  reg().grA_userSelect(40, false);
  EXPECT_EQ(card->current(), 1);
}

TEST_F(MemoryLists, ASelectionThatCannotStoreThePendingEditLeavesTheCard) {
  open(12, 100, [](model::Session& s) {
    for (int r : {4, 12}) s.base.ValueTable(P::Id, r) = txt("24-112");
  });
  ws->s().work.EditRightsMode = 2;
  ws->type(4, num(99));
  reg().grA_userSelect(3, true);
  EXPECT_EQ(card->current(), 12);
  EXPECT_EQ(ws->view.values[2], "Пациент 12");
  EXPECT_EQ(grA().g.row(), 12);
  // Either list marks the card's record again.
  ws->type(4, num(99));
  ASSERT_EQ(grP().g.row(), 2);
  grP().g.setRow(1);
  card->lists->sameId().GR_P_userSelect(1);
  EXPECT_EQ(card->current(), 12);
  EXPECT_EQ(grP().g.row(), 2);
}

TEST_F(MemoryLists, TheResizeOfTheRegistrationList) {
  open(12);
  EXPECT_TRUE(reg().Form_Resize(5000, 6000, true, 4000, 240).ignored);
  const card::ListWindowResize r = reg().Form_Resize(40000, 6000, false, 4800, 240);
  EXPECT_EQ(r.width, 32000);
  EXPECT_EQ(ws->s().baseSettings.ListWindowSize.width, 32000);
  EXPECT_EQ(r.settingsIconLeft, 31500);
  EXPECT_EQ(r.settingsPanelTop, 4000);
  EXPECT_EQ(reg().VisibleRows, 12);  // 13 rows fit, no more than the records
}

TEST(RecordListsIdKey, TheLastThreeCharactersReadBackwards) {
  for (const auto& [id, key] :
       {std::pair{"2024-015", 510}, std::pair{"7", 7}, std::pair{"12A", 0}, std::pair{"ax1-", -1}, std::pair{"", 0}})
    EXPECT_EQ(model::IdIndexKey(id), key) << id;
}

TEST_F(MemoryLists, TheSameIdListHoldsEveryRecordWithTheId) {
  open(12, 100, [](model::Session& s) {
    for (int r : {3, 7, 11}) s.base.ValueTable(P::Id, r) = txt("2024-015");
    s.base.ValueTable(P::Id, 5) = txt("2024-015 ");  // a trailing blank: another ID
    s.base.ValueTable(P::Id, 9) = txt("ab-015");
    s.base.ValueTable(P::Id, 10) = txt("AB-015");  // same bucket, other case
    s.base.ValueTable(P::Id, 12) = txt("ax1-");    // bucket -1
  });
  ws->card->scrolli(7);
  EXPECT_EQ((grP().records()), (std::vector<int>{3, 7, 11}));
  EXPECT_EQ(grP().g.row(), 2);
  // A record merely shown is no source for a new record's fields.
  EXPECT_EQ(ws->s().work.CarryOverSource, 0);
  ws->card->scrolli(9);
  EXPECT_EQ((grP().records()), (std::vector<int>{9}));
  ws->card->scrolli(5);
  EXPECT_EQ((grP().records()), (std::vector<int>{5}));
  ws->card->scrolli(12);
  EXPECT_TRUE(grP().records().empty());
  // While a new record is entered the last record with its ID is the source.
  card->entry->ComEndNew_Click();
  card->lists->fillForId(txt("2024-015"));
  EXPECT_EQ(ws->s().work.CarryOverSource, 11);
  card->lists->fillForId(txt("ax1-"));
  EXPECT_EQ(ws->s().work.CarryOverSource, 0);
}

TEST_F(MemoryLists, AnEmptyIdListsItsIndexedRecordsAndANewRecordCutsTheList) {
  open(12, 100, [](model::Session& s) {
    for (int r : {3, 5}) s.base.ValueTable(P::Id, r) = model::Cell();
  });
  // IDs emptied on the card are indexed under the empty ID's bucket.
  for (int r : {3, 5}) model::UpdateIdIndex(ws->s(), r);
  ws->card->scrolli(5);
  EXPECT_EQ((grP().records()), (std::vector<int>{3, 5}));
  // A new record starts with the list cut back to its header row.
  card->entry->ComEndNew_Click();
  ASSERT_EQ(card->current(), 13);
  EXPECT_EQ(grP().g.rows(), 1);
}

TEST_F(MemoryLists, ChoosingASameIdRowMovesTheCardAndKeepsTheList) {
  open(12, 100, [](model::Session& s) {
    for (int r : {3, 7, 11}) s.base.ValueTable(P::Id, r) = txt("2024-015");
  });
  ws->card->scrolli(11);
  ASSERT_EQ(grP().g.row(), 3);
  card->lists->sameId().GR_P_userSelect(1);
  EXPECT_EQ(card->current(), 3);
  EXPECT_EQ(ws->view.values[2], "Пациент 3");
  EXPECT_EQ((grP().records()), (std::vector<int>{3, 7, 11}));
  EXPECT_EQ(grP().g.row(), 3);
  // The base flag is left as it was.
  EXPECT_EQ(ws->s().header.CardFormEnabled, 1);
  card->lists->sameId().GR_P_userSelect(0);
  EXPECT_EQ(card->current(), 3);
}

TEST_F(MemoryLists, TheSameIdListResizesOnlyAfterItsFirstActivation) {
  open(12);
  auto& same = card->lists->sameId();
  const auto before = ws->s().baseSettings.ListWindowSize;
  card::ListWindowResize r = same.Form_Resize(4500, 3500, false);
  EXPECT_EQ(ws->s().baseSettings.ListWindowSize.width, before.width);
  EXPECT_EQ(r.gridHeight, 2670);
  same.Form_Activate();
  r = same.Form_Resize(40000, 500, false);
  EXPECT_EQ(ws->s().baseSettings.ListWindowSize.width, 32000);
  EXPECT_EQ(ws->s().baseSettings.ListWindowSize.height, 500);
  EXPECT_EQ(r.gridHeight, 330);
  EXPECT_EQ(r.settingsIconLeft, 31460);
}

TEST_F(MemoryLists, TheSettingsLinksOpenTheListTableSettings) {
  open(12);
  card->lists->registration().Label5_Click();
  EXPECT_EQ(ws->s().cardState.ListTableKind, 5);
  EXPECT_EQ(grA().g.rowHeight(0), 200);
  card->lists->sameId().Label5_Click();
  // Through the card's settings menu, behind its password.
  EXPECT_EQ(ws->view.settingsMenuRequests, 2);
  card->lists->sameId().NASTT_Click();
  EXPECT_EQ(ws->s().cardState.ListTableKind, 4);
  card->lists->sameId().Grafs_Click();
  EXPECT_EQ(grA().codes, std::vector<int>{21});
  EXPECT_EQ((grP().codes), (std::vector<int>{21, 21, 23}));
  // The marked settings windows come forward at the lists' activation.
  ws->s().cardState.AnketOpen = 1;
  ws->windows.log.clear();
  card->lists->registration().Form_Activate();
  EXPECT_EQ(ws->windows.log, std::vector<std::string>{"front ANKET"});
}

TEST_F(MemoryLists, AClosedListIsNotFollowed) {
  open(12);
  card->lists->registration().Form_Unload();
  EXPECT_EQ(ws->s().cardState.RegListClosed, 1);
  ws->card->scrolli(4);
  EXPECT_EQ(grA().g.row(), 12);
  card->lists->sameId().Form_Unload();
  EXPECT_EQ(ws->s().cardState.SameIdListClosed, 1);
}

}  // namespace
