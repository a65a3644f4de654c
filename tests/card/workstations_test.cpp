#include <gtest/gtest.h>

#include "card_fixture.h"
#include "model/base_file.h"

using namespace card_test;
using card::CommitOutcome;

namespace {

// Two workstations with the same base open, each with its card.
struct TwoWorkstations : CardBaseTest {
  std::unique_ptr<Workstation> a, b;
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase();
    a = workstation();
    b = workstation();
    a->showCard();
    b->showCard();
  }
};

TEST_F(TwoWorkstations, AChangeShowsOnTheOtherCardAtItsNextPoll) {
  a->type(4, num(88));
  ASSERT_EQ(a->card->commitEdit(), CommitOutcome::Committed);
  EXPECT_EQ(b->view.values[4], "72");
  b->card->IZM_Schit();
  EXPECT_EQ(b->view.values[4], "88");
  EXPECT_EQ(b->b().ValueTable(P::Weight, 12).asNumber(), 88);

  // A change to another record reaches the value table without a redisplay.
  a->card->Numtxt_KeyUp(13, "3");
  a->type(5, txt("с другого места"));
  ASSERT_EQ(a->card->commitEdit(), CommitOutcome::Committed);
  const int layouts = b->view.pageLayouts;
  const std::string header = b->view.header.id.value_or("");
  b->card->IZM_Schit();
  EXPECT_EQ(b->b().ValueTable(P::Diagnosis, 3).textView(), "с другого места");
  EXPECT_EQ(b->view.pageLayouts, layouts);
  EXPECT_EQ(b->view.header.id.value_or(""), header);
  b->card->Numtxt_KeyUp(13, "3");
  EXPECT_EQ(b->view.values[5], "с другого места");
}

TEST_F(TwoWorkstations, APollDuringAnEditOnTheSameFieldKeepsTheEdit) {
  b->type(4, num(91));
  a->type(4, num(88));
  ASSERT_EQ(a->card->commitEdit(), CommitOutcome::Committed);
  b->card->IZM_Schit();
  // The edit on b is neither reloaded over nor turned into a clearing.
  EXPECT_EQ(b->s().work.CardEditState, 2);
  EXPECT_EQ(b->b().EditBuffer(P::Weight).asNumber(), 91);
  EXPECT_EQ(b->view.values[4], "72");
  EXPECT_TRUE(b->card->redisplayDeferred());
  ASSERT_EQ(b->card->commitEdit(), CommitOutcome::Committed);
  EXPECT_EQ(b->view.values[4], "91");
  EXPECT_EQ(journal(), "12,4,88\r\n12,4,91\r\n");
  a->card->IZM_Schit();
  EXPECT_EQ(a->view.values[4], "91");
}

}  // namespace

namespace {

// The other workstation saves the base in full, which empties the journal.
void saveInFull(Workstation& w, const std::string& path) {
  w.s().baseSettings.NoSaveBackup = 1;
  ASSERT_TRUE(model::SaveDatabase(w.s(), path, 1));
}

TEST_F(TwoWorkstations, APollAfterAFullSaveElsewhereShowsTheBaseReadAgain) {
  b->type(4, num(77));
  ASSERT_EQ(b->card->commitEdit(), CommitOutcome::Committed);
  saveInFull(*b, basePath);
  a->dialogs.shown.clear();
  a->card->IZM_Schit();
  EXPECT_EQ(a->dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  EXPECT_EQ(a->s().work.CurrentRecord, 12);
  EXPECT_EQ(a->view.values[4], "77");
  EXPECT_EQ(a->view.values[2], "Пациент 12");
  // Polling on goes on with the base read again.
  b->type(4, num(78));
  ASSERT_EQ(b->card->commitEdit(), CommitOutcome::Committed);
  a->card->IZM_Schit();
  EXPECT_EQ(a->view.values[4], "78");
}

TEST_F(TwoWorkstations, ACommitIntoABaseSavedElsewhereReadsItAgain) {
  b->type(5, txt("от b"));
  ASSERT_EQ(b->card->commitEdit(), CommitOutcome::Committed);
  saveInFull(*b, basePath);
  a->type(4, num(90));
  EXPECT_EQ(a->card->commitEdit(), CommitOutcome::Failed);
  // Nothing of a's value reached the journal emptied by the save; a shows the base as b
  // saved it.
  EXPECT_EQ(journal(), "");
  EXPECT_EQ(a->view.values[5], "от b");
  EXPECT_EQ(a->view.values[4], "72");
  EXPECT_EQ(a->s().work.CardEditState, 0);
  a->type(4, num(91));
  EXPECT_EQ(a->card->commitEdit(), CommitOutcome::Committed);
  EXPECT_EQ(journal(), "12,4,91\r\n");
}

}  // namespace
