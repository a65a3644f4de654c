/*
 * Drives a card through its event handlers and checks which record ends up current, what the view
 * shows and what reaches the journal. The MemoryCard tests run on an in-memory base and cover the
 * record bar, the number box, day jumps, edge jumps and the page list. MovesTest writes a base to
 * disk and runs one shared body over a table of moves, with a working journal and then a failing
 * one. The checks inside a test build on each other, since each handler call starts from the
 * record the previous one left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "card_fixture.h"
#include "model/journal.h"
#include "services/card_state.h"

using namespace card_test;

namespace {

// A card on a base held in memory alone.
struct MemoryCard : ::testing::Test {
  // Declared before ws, so the workstation using this folder is destroyed before the folder
  // object.
  testing_support::TempDir dir;
  std::unique_ptr<Workstation> ws;
  // Capacity is records plus reserve. A second call in the same test replaces the workstation, so
  // no position or setting carries over.
  void open(int records, int reserve = 100) {
    ws = std::make_unique<Workstation>(dir.path().string());
    ws->inMemory(records, reserve);
    ws->showCard();
  }
  std::int32_t current() const { return ws->session->work.CurrentRecord; }
};

TEST_F(MemoryCard, TheRecordBarMapsRecordsOntoItsSteps) {
  open(12, 108);  // capacity 120
  ws->card->scrolli(57);
  EXPECT_EQ(ws->card->scrollValue(), 57);
  EXPECT_EQ(ws->view.scrollMax, 120);

  // The expected values follow different rules along the bar: 10000 stays as it is, 20000 and
  // 25000 are scaled by 30000/40000, while 25001 and 39000 lie 10000 lower, the difference between
  // capacity and steps. The bar value therefore falls from 18750 to 15001 between two neighbouring
  // records.
  open(39500, 500);  // capacity 40000: the bar keeps 30000 steps
  EXPECT_EQ(ws->view.scrollMax, 30000);
  struct Case {
    std::int32_t record;
    int value;
  };
  for (const Case& k :
       {Case{10000, 10000}, Case{20000, 15000}, Case{25000, 18750}, Case{25001, 15001}, Case{39000, 29000}}) {
    ws->card->scrolli(k.record);
    EXPECT_EQ(ws->card->scrollValue(), k.value) << k.record;
    EXPECT_EQ(current(), k.record);
    EXPECT_EQ(ws->view.number, std::to_string(k.record));
  }
  // Dragging maps every step proportionally.
  for (const Case& k : {Case{1, 2}, Case{20000, 15000}, Case{39500, 29999}}) {
    // Step 15000 gives 15000 x 40000/30000 = 20000. Step 29999 would give about 39999, beyond the
    // last record, so the move ends at 39500.
    ws->card->HScroll1_Scroll(k.value);
    EXPECT_EQ(current(), k.record) << k.value;
  }
}

TEST_F(MemoryCard, StepsOfTheRecordBar) {
  open(12);
  auto& b = ws->b();
  ws->card->HScroll1_userChange(11);
  EXPECT_EQ(current(), 11);
  EXPECT_EQ(ws->view.values[2], "Пациент 11");
  ws->card->HScroll1_userChange(12);
  EXPECT_EQ(current(), 12);
  // Forward from the last record starts a new record, unless new records are forbidden.
  ws->card->HScroll1_userChange(13);
  EXPECT_EQ(ws->newRecord.started, 1);
  EXPECT_EQ(current(), 12);
  ws->s().programSettings.NoNewRecords = 1;
  // The comparison below accepts a repeated layout as well as none; what matters is that record 12
  // stays on view and no second entry starts.
  const int layouts = ws->view.pageLayouts;
  ws->card->HScroll1_Change();
  EXPECT_EQ(current(), 12);
  EXPECT_EQ(ws->newRecord.started, 1);
  EXPECT_GE(ws->view.pageLayouts, layouts);
  EXPECT_EQ(ws->view.values[2], "Пациент 12");
  // The slot of a new record: the bar does not pass it, a step back returns.
  ws->s().programSettings.NoNewRecords = 0;
  // One past the last record is the new slot. Reaching it by number raises opened, whereas
  // stepping forward with the bar raised started.
  ws->card->Numtxt_KeyUp(13, "13");
  EXPECT_EQ(current(), 13);
  EXPECT_EQ(ws->newRecord.opened, 1);
  ws->card->HScroll1_userChange(ws->card->scrollValue() + 1);
  EXPECT_EQ(current(), 13);
  EXPECT_EQ(ws->card->scrollValue(), 13);
  ws->card->HScroll1_userChange(12);
  EXPECT_EQ(current(), 12);
  // Visiting the slot adds no record to the base.
  EXPECT_EQ(b.RecordCount, 12);
}

TEST_F(MemoryCard, TheRecordNumberBox) {
  open(12);
  struct Case {
    const char* text;
    std::int32_t record;
  };
  // The cases run in order from record 12, and a refused number leaves the previous case's record.
  // 10.6 rounds to 11; 14 is refused because it lies beyond the slot 13, so 11 stays; 12.6 rounds
  // to 13, the slot itself.
  for (const Case& k :
       {Case{"0", 12}, Case{"-5", 12}, Case{"7", 7}, Case{"10.6", 11}, Case{"14", 11}, Case{"12.6", 13}}) {
    ws->card->Numtxt_KeyUp(13, k.text);
    EXPECT_EQ(current(), k.record) << k.text;
  }
  EXPECT_EQ(ws->view.number, "13");
  ws->card->Numtxt_KeyUp(13, "4");
  ws->s().programSettings.NoNewRecords = 1;
  // The slot is refused now, and the box must fall back to the current record's number instead of
  // keeping the typed 13.
  ws->card->Numtxt_KeyUp(13, "13");
  EXPECT_EQ(current(), 4);
  EXPECT_EQ(ws->view.number, "4");
  ws->card->Numtxt_KeyUp(65, "9");  // only Enter moves
  EXPECT_EQ(current(), 4);
}

TEST_F(MemoryCard, DayJumps) {
  open(12);  // days: records 1-3, 4-7, 8-12
  struct Case {
    std::int32_t from;
    bool back;
    std::int32_t to;
  };
  // Back goes to the first record of the current day, or from there to the first of the day
  // before: 5 gives 4, then 4 gives 1. On the first day it moves nothing, so 2 stays 2. Forward
  // goes to the next day's first record, and on the last day to the last record, so 9 gives 12.
  for (const Case& k :
       {Case{1, true, 1}, Case{2, true, 2}, Case{5, true, 4}, Case{4, true, 1}, Case{8, true, 4}, Case{12, true, 8},
        Case{1, false, 4}, Case{5, false, 8}, Case{9, false, 12}, Case{12, false, 12}}) {
    ws->card->Numtxt_KeyUp(13, std::to_string(k.from));
    if (k.back) ws->card->CLeva_Click();
    else ws->card->Prava_Click();
    EXPECT_EQ(current(), k.to) << k.from << (k.back ? " back" : " forward");
    // The remembered bar value must follow a jump that did not come from the bar.
    EXPECT_EQ(ws->s().cardState.LastScrollValue, ws->card->scrollValue());
  }
}

TEST_F(MemoryCard, FirstAndLastRecord) {
  open(12);
  ws->card->LLeb_Click();
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(ws->view.values[2], "Пациент 1");
  EXPECT_EQ(ws->card->pageRow(), 0);
  // Leaves page 0 first, so that the jump to the last record can be seen to reset the page.
  ws->card->setPageCell(1, 1);
  EXPECT_EQ(ws->s().work.CurrentCardPage, 1);
  ws->card->CKon_Click();
  EXPECT_EQ(current(), 12);
  EXPECT_EQ(ws->s().work.CurrentCardPage, 0);
  EXPECT_EQ(ws->s().cardState.EdgeJumpDone, 1);
}

TEST_F(MemoryCard, ThePageListsSideColumns) {
  open(12);
  ws->card->Numtxt_KeyUp(13, "5");
  // Arguments are row and column. Column 0 steps one record back, after which the selection
  // returns to the middle column and the lock is released; a lock left set would show up in the
  // page selection further down.
  ws->card->MenuGr_userCell(0, 0);
  EXPECT_EQ(current(), 4);
  EXPECT_EQ(ws->card->pageCol(), 1);
  EXPECT_EQ(ws->s().cardState.PageSwitchLock, 0);
  // At the first record nothing moves, and the list still selects pages afterwards.
  ws->card->LLeb_Click();
  ws->card->MenuGr_userCell(0, 0);
  EXPECT_EQ(current(), 1);
  ws->card->MenuGr_userCell(1, 1);
  EXPECT_EQ(ws->s().work.CurrentCardPage, 1);
  EXPECT_EQ(ws->view.page.pairs.front().name, "Курение");
  // The right column opens the page's first value after the ID and the name.
  ws->card->MenuGr_userCell(1, 2);
  // The vector holds one entry, so the earlier clicks in the list opened no editor.
  EXPECT_EQ(ws->editor.opened, std::vector<int>{3});
  EXPECT_EQ(ws->card->pageCol(), 1);
  EXPECT_EQ(ws->s().cardState.PageSwitchLock, 0);
}

TEST_F(MemoryCard, TheSlotOfANewRecordGrowsAFullBase) {
  open(12, 0);
  ASSERT_EQ(ws->b().RecordCapacity, 12);
  // With no reserve, slot 13 lies outside the allocated records, so the base has to grow before
  // the card can show it. Record 12's name is checked because growing must keep the stored values.
  ws->card->Numtxt_KeyUp(13, "13");
  EXPECT_EQ(current(), 13);
  EXPECT_GE(ws->b().RecordCapacity, 13);
  EXPECT_EQ(ws->b().ValueTable(P::Name, 12).textView(), "Пациент 12");
  EXPECT_EQ(ws->newRecord.opened, 1);
}

// Every explicit move stores the pending edit into its own record first.
struct MoveCase {
  // Becomes part of the generated test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(card::CardController&, model::Session&)> move;
  // The record expected after the move when it starts from record 10.
  std::int32_t to;
};

struct MovesTest : CardBaseTest, ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovesTest, APendingEditIsStoredFirst) {
  writeBase();
  auto ws = workstation();
  ws->showCard();
  ws->card->Numtxt_KeyUp(13, "10");
  ws->type(4, num(99));
  GetParam().move(*ws->card, ws->s());
  // A journal line holds record, parameter and value. The 10 shows that the edit went to the
  // record being left, not to the target.
  EXPECT_EQ(journal(), "10,4,99\r\n");
  EXPECT_EQ(ws->s().work.CurrentRecord, GetParam().to);
  EXPECT_EQ(ws->s().work.CardEditState, 0);
  EXPECT_EQ(ws->b().ValueTable(P::Weight, 10).asNumber(), 99);

  // With a journal that fails the move stops.
  ws->card->Numtxt_KeyUp(13, "10");
  ws->type(4, num(98));
  // Both paths lead into the missing folder, so the line for 98 cannot be written. The edit must
  // then stay pending on record 10, and the table must keep the 99 stored before.
  ws->s().journal.journalPath = ws->s().journal.baseFolderJournalPath = folder + "/missing/clinic.izm";
  GetParam().move(*ws->card, ws->s());
  EXPECT_EQ(ws->s().work.CurrentRecord, 10);
  EXPECT_EQ(ws->s().work.CardEditState, 2);
  EXPECT_EQ(ws->b().ValueTable(P::Weight, 10).asNumber(), 99);
}

// Targets are counted from record 10 of 12. Page changes only the page, so its target is 10 and
// the edit state is what shows whether the move was stopped.
INSTANTIATE_TEST_SUITE_P(
    Moves, MovesTest,
    ::testing::Values(MoveCase{"StepForward", [](auto& c, auto&) { c.HScroll1_userChange(c.scrollValue() + 1); }, 11},
                      MoveCase{"StepBack", [](auto& c, auto&) { c.HScroll1_userChange(c.scrollValue() - 1); }, 9},
                      MoveCase{"Drag", [](auto& c, auto&) { c.HScroll1_Scroll(3); }, 3},
                      MoveCase{"First", [](auto& c, auto&) { c.LLeb_Click(); }, 1},
                      MoveCase{"Last", [](auto& c, auto&) { c.CKon_Click(); }, 12},
                      MoveCase{"Number", [](auto& c, auto&) { c.Numtxt_KeyUp(13, "3"); }, 3},
                      MoveCase{"DayBack", [](auto& c, auto&) { c.CLeva_Click(); }, 8},
                      MoveCase{"DayForward", [](auto& c, auto&) { c.Prava_Click(); }, 12},
                      MoveCase{"List",
                               [](auto& c, auto& s) {
                                 // The list sets the current record before the card is told. The
                                 // card must still store the edit under record 10, and put 10 back
                                 // when the journal fails.
                                 s.work.CurrentRecord = 5;
                                 c.scrolli(5);
                               },
                               5},
                      MoveCase{"Page", [](auto& c, auto&) { c.MenuGr_userCell(1, 1); }, 10},
                      MoveCase{"PreviousByPageList", [](auto& c, auto&) { c.MenuGr_userCell(0, 0); }, 9}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CardBaseTest, RefreshShowsTheRecordAgainWithoutStepping) {
  writeBase();
  auto ws = workstation();
  ws->showCard();
  auto other = workstation();
  // A second workstation on the same base writes the change, so the first card can learn of 95
  // only by reading the journal.
  ASSERT_TRUE(model::AppendChange(other->s(), "12,4,95"));
  ws->card->Command1_Click();
  EXPECT_EQ(ws->s().work.CurrentRecord, 12);
  EXPECT_EQ(ws->view.values[4], "95");
  EXPECT_EQ(ws->newRecord.started, 0);
  EXPECT_EQ(ws->lists.refills, 2);  // at the load, and after the journal was read
}

}  // namespace
