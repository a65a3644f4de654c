#include <gtest/gtest.h>

#include "card/record_deletion.h"
#include "card/record_search.h"
#include "lists_fixture.h"

using namespace card_test;
using card::CommitOutcome;

namespace {

// Two workstations on one base folder, each card with its record lists and its entry.
struct ListedWorkstations : CardBaseTest {
  std::unique_ptr<Workstation> wa, wb;
  std::unique_ptr<ListedCard> a, b;
  void open(int records = 12) {
    writeBase([](model::Session&) {}, records);
    wa = workstation();
    wb = workstation();
    a = std::make_unique<ListedCard>(*wa);
    b = std::make_unique<ListedCard>(*wb);
  }
  void TearDown() override {
    a.reset();
    b.reset();
  }
  std::string name(Workstation& w, int r) { return model::cellText(w.b().ValueTable(P::Name, r)); }
};

TEST_F(ListedWorkstations, AnEmptyBaseListsTheRecordsAddedSince) {
  open(0);
  // The card of an empty base starts with a new record.
  ASSERT_EQ(a->current(), 1);
  ASSERT_TRUE(a->addRecord("Первый"));
  EXPECT_EQ(a->reg.records(), std::vector<int>{1});
  // b's own entry, opened on the same slot, gets the next number.
  ASSERT_TRUE(b->addRecord("Второй"));
  EXPECT_EQ(wb->b().RecordCount, 2);
  wa->card->IZM_Schit();
  EXPECT_EQ(a->reg.records(), (std::vector<int>{1, 2}));
  EXPECT_EQ(a->reg.g.textMatrix(1, 2), "Первый");
  EXPECT_EQ(a->reg.g.textMatrix(2, 2), "Второй");
  EXPECT_EQ(wa->s().work.ListLength, 2);
}

TEST_F(ListedWorkstations, APollDuringAnEditRefillsTheListAndKeepsTheEdit) {
  open();
  wa->type(4, num(99));
  ASSERT_TRUE(b->addRecord("Новый с b"));
  wa->card->IZM_Schit();
  EXPECT_EQ(a->reg.records().back(), 13);
  EXPECT_EQ(a->reg.g.textMatrix(13, 2), "Новый с b");
  EXPECT_EQ(wa->s().work.CardEditState, 2);
  // The list's row marks the record the card shows, and a selection stores the edit first,
  // into its own record.
  EXPECT_EQ(a->reg.g.row(), 12);
  a->lists->registration().grA_userSelect(3, true);
  EXPECT_EQ(a->current(), 3);
  EXPECT_EQ(wa->b().ValueTable(P::Weight, 12).asNumber(), 99);
  EXPECT_EQ(journal().substr(journal().find("12,4")), "12,4,99\r\n");
}

TEST_F(ListedWorkstations, TwoNewRecordsAtOnceGetTheirOwnNumbers) {
  open();
  // Both propose an ID from the record count; each record keeps an ID of its own.
  wa->s().header.AutoIdOn = wb->s().header.AutoIdOn = 1;
  a->entry->ComEndNew_Click();
  b->entry->ComEndNew_Click();
  ASSERT_EQ(a->current(), 13);
  ASSERT_EQ(b->current(), 13);
  wb->b().StoreBuffer(0) = txt("С места b");
  ASSERT_TRUE(b->entry->LostFocsNEW());
  ASSERT_EQ(wb->b().RecordCount, 13);
  wa->b().StoreBuffer(0) = txt("С места a");
  ASSERT_TRUE(a->entry->LostFocsNEW());
  EXPECT_EQ(a->current(), 14);
  wa->card->IZM_Schit();
  wb->card->IZM_Schit();
  for (Workstation* w : {wa.get(), wb.get()}) {
    EXPECT_EQ(name(*w, 13), "С места b");
    EXPECT_EQ(name(*w, 14), "С места a");
    EXPECT_NE(model::cellText(w->b().ValueTable(P::Id, 13)), model::cellText(w->b().ValueTable(P::Id, 14)));
  }
  for (ListedCard* c : {a.get(), b.get()}) {
    EXPECT_EQ(c->reg.records().back(), 14);
    EXPECT_EQ(c->reg.g.textMatrix(14, 2), "С места a");
  }
  // Each card's same-ID list names only its own record.
  EXPECT_EQ(a->same.records(), std::vector<int>{14});
}

TEST_F(ListedWorkstations, TheRefreshButtonRefillsWithoutSteppingOn) {
  open();
  wa->card->scrolli(7);
  ASSERT_TRUE(b->addRecord("Ещё один"));
  wa->card->Command1_Click();
  EXPECT_EQ(a->current(), 7);
  EXPECT_EQ(a->reg.records().size(), 13u);
  EXPECT_EQ(a->reg.g.row(), 7);
}

TEST_F(ListedWorkstations, ADeletionRenumbersBothWorkstationsLists) {
  open();
  wa->card->Numtxt_KeyUp(13, "5");
  wa->dialogs.answers.push_back(model::Answer::Yes);
  ASSERT_EQ(card::LUdal_Click(wa->s(), *wa->card, a->lists.get()), card::DeletionOutcome::Deleted);
  EXPECT_EQ(a->reg.records().size(), 11u);
  EXPECT_EQ(a->reg.g.textMatrix(5, 2), "Пациент 6");
  EXPECT_EQ(a->reg.g.row(), 5);
  wb->card->IZM_Schit();
  EXPECT_EQ(wb->b().RecordCount, 11);
  EXPECT_EQ(b->reg.records().size(), 11u);
  EXPECT_EQ(b->reg.g.textMatrix(11, 2), "Пациент 12");
  // A search on b finds the records under their new numbers.
  card::RecordSearch search(wb->s(), b->card(), b->entry.get());
  const auto found = card::FindRecordsForSearch(wb->s(), P::Id, "24-106");
  EXPECT_EQ(found, std::vector<std::int32_t>{5});
}

TEST_F(ListedWorkstations, AnIdEditedOnTheCardIsFoundUnderItsNewValue) {
  open();
  const std::string old = model::cellText(wa->b().ValueTable(P::Id, 12));
  wa->type(1, txt("25-777"));
  ASSERT_EQ(wa->card->commitEdit(), CommitOutcome::Committed);
  wa->card->scrolli(3);
  wa->card->scrolli(12);
  EXPECT_EQ(a->same.records(), std::vector<int>{12});
  EXPECT_EQ(card::FindRecordsForSearch(wa->s(), P::Id, "25-777"), std::vector<std::int32_t>{12});
  EXPECT_TRUE(card::FindRecordsForSearch(wa->s(), P::Id, old).empty());
}

TEST_F(ListedWorkstations, TheNewRecordImageAddsAndCommitsARecordAtOnce) {
  open();
  card::RecordSearch search(wa->s(), a->card(), a->entry.get());
  wa->s().header.AutoIdOn = 1;
  search.v_ko_Click();
  EXPECT_EQ(wa->b().RecordCount, 13);
  EXPECT_EQ(a->current(), 13);
  EXPECT_FALSE(model::cellText(wa->b().ValueTable(P::Id, 13)).empty());
  EXPECT_EQ(a->reg.records().back(), 13);
  EXPECT_EQ(a->same.records(), std::vector<int>{13});
  wb->card->IZM_Schit();
  EXPECT_EQ(wb->b().RecordCount, 13);
}

}  // namespace
