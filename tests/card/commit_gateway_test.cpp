/*
 * Checks how an edit typed into the card's editor reaches the base and the journal, and what holds
 * it back. Typing leaves the edit pending; commitEdit, or a move to another record, then tries to
 * store it and reports a CommitOutcome. The tests compare that outcome with the journal text, the
 * stored value, the label on the card, the dialogs shown and CardEditState, where 2 is a waiting
 * edit and 0 is none. The card starts on record 12, the last one, whose weight is 72.
 */
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "model/record_ids.h"

using namespace card_test;
using card::CommitOutcome;

namespace {

const std::string kWriteError = "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ";

struct GatewayTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase();
    ws = workstation();
    // The card must be shown before a test types into it; dialogs are cleared after that, so the
    // tests count their own alone.
    ws->showCard();
    ws->dialogs.shown.clear();
  }
  // Both paths go into a subfolder that does not exist, so the journal file cannot be created
  // there. repairJournal points both back at the same file journal() reads.
  void breakJournal() {
    ws->s().journal.journalPath = ws->s().journal.baseFolderJournalPath = folder + "/missing/clinic.izm";
  }
  void repairJournal() { ws->s().journal.journalPath = ws->s().journal.baseFolderJournalPath = folder + "/clinic.izm"; }
};

TEST_F(GatewayTest, AJournalThatFailsKeepsTheEditPending) {
  auto& b = ws->b();
  auto& w = ws->s().work;
  ws->type(4, num(81));
  ws->view.values[4].clear();  // the label under the editor while typing
  breakJournal();
  EXPECT_EQ(ws->card->commitEdit(), CommitOutcome::Failed);
  EXPECT_EQ(ws->dialogs.texts(), std::vector<std::string>{kWriteError});
  EXPECT_EQ(ws->view.values[4], "81");  // the refused value stays for the user to commit again
  EXPECT_EQ(w.CardEditState, 2);
  EXPECT_EQ(b.EditBuffer(P::Weight).asNumber(), 81);
  EXPECT_EQ(b.ValueTable(P::Weight, 12).asNumber(), 72);
  EXPECT_EQ(b.DisplayBuffer(P::Weight, 0).asNumber(), 72);
  EXPECT_EQ(b.StoreBuffer(P::Weight).asNumber(), 72);

  // A move is stopped by it: the card stays on the record, the edit waits.
  ws->card->HScroll1_userChange(ws->card->scrollValue() - 1);
  EXPECT_EQ(w.CurrentRecord, 12);
  EXPECT_EQ(ws->card->scrollValue(), 12);
  EXPECT_EQ(w.CardEditState, 2);
  ws->card->LLeb_Click();
  EXPECT_EQ(w.CurrentRecord, 12);
  // Three attempts so far: commitEdit, the scroll bar and LLeb_Click, each showing the error
  // again.
  EXPECT_EQ(ws->dialogs.texts().size(), 3u);  // once per attempt

  repairJournal();
  ws->card->HScroll1_userChange(ws->card->scrollValue() - 1);
  // A single line, although the edit was tried four times: the failed attempts left nothing to be
  // written later. A line is the record, the parameter and the value.
  EXPECT_EQ(journal(), "12,4,81\r\n");
  EXPECT_EQ(w.CurrentRecord, 11);
  EXPECT_EQ(w.CardEditState, 0);
  EXPECT_EQ(b.ValueTable(P::Weight, 12).asNumber(), 81);
}

// Mode 0 stores at once, mode 1 asks first, mode 2 refuses unless the caller turns the rights
// check off. Whatever the outcome, no edit stays pending; a refused or declined one puts the old
// 72 back on the label.
TEST_F(GatewayTest, EditRights) {
  struct Case {
    int mode;
    std::vector<model::Answer> answers;
    bool rightsCheck;
    CommitOutcome outcome;
    std::string question;
    std::string journal;
    std::string label;
  };
  const std::vector<Case> cases{
      {0, {}, true, CommitOutcome::Committed, "", "12,4,81\r\n", "81"},
      {1, {model::Answer::Yes}, true, CommitOutcome::Committed, "Подтвердите изменение данных", "12,4,81\r\n", "81"},
      {1, {model::Answer::No}, true, CommitOutcome::Declined, "Подтвердите изменение данных", "", "72"},
      {2, {}, true, CommitOutcome::Refused, "Измененять данные запрещено", "", "72"},
      {2, {}, false, CommitOutcome::Committed, "", "12,4,81\r\n", "81"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + (k.rightsCheck ? "" : " without the check"));
    // A committed case leaves 81 in the base, so each case starts again from a newly written base
    // and a new workstation.
    SetUp();
    ws->s().work.EditRightsMode = static_cast<std::int16_t>(k.mode);
    ws->dialogs.answers.assign(k.answers.begin(), k.answers.end());
    ws->type(4, num(81));
    // The label is set to the typed value, so a 72 found there afterwards was put back by the
    // commit.
    ws->view.values[4] = "81";
    EXPECT_EQ(ws->card->commitEdit(k.rightsCheck), k.outcome);
    EXPECT_EQ(ws->dialogs.texts(),
              k.question.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.question});
    EXPECT_EQ(journal(), k.journal);
    EXPECT_EQ(ws->view.values[4], k.label);
    EXPECT_EQ(ws->s().work.CardEditState, 0);
    // The whole journal is compared, so one case's line must not reach the next. Removing a file
    // that is not there is no error.
    std::filesystem::remove(folder + "/clinic.izm");
  }
}

TEST_F(GatewayTest, AnEmptyValueIsFilledWithoutAQuestion) {
  // Cleared while the card is still on record 12, so the move to 11 loads the empty value. Mode 1
  // would otherwise ask, as in EditRights.
  ws->b().ValueTable(P::Weight, 11).clear();
  ws->card->HScroll1_userChange(11);
  EXPECT_EQ(ws->s().work.CurrentRecord, 11);
  ws->s().work.EditRightsMode = 1;
  ws->type(4, num(70));
  EXPECT_EQ(ws->card->commitEdit(), CommitOutcome::Committed);
  EXPECT_TRUE(ws->dialogs.shown.empty());
  EXPECT_EQ(journal(), "11,4,70\r\n");
}

TEST_F(GatewayTest, NothingIsWrittenForTheSlotOfANewRecord) {
  auto& w = ws->s().work;
  // The first 13 is the code of the Enter key, the text is the record number: one past the 12
  // records of the base.
  ws->card->Numtxt_KeyUp(13, "13");
  ASSERT_EQ(w.CurrentRecord, 13);
  EXPECT_EQ(ws->newRecord.opened, 1);
  ws->type(4, num(81));
  EXPECT_EQ(ws->card->commitEdit(), CommitOutcome::NotAllowed);
  EXPECT_EQ(journal(), "");
  EXPECT_TRUE(ws->b().ValueTable(P::Weight, 13).isEmpty());
  EXPECT_EQ(ws->b().RecordCount, 12);
  EXPECT_EQ(w.CardEditState, 0);
}

TEST_F(GatewayTest, AnEditedIdIsFoundUnderItsNewValue) {
  ws->type(1, txt("25-777"));
  EXPECT_EQ(ws->card->commitEdit(), CommitOutcome::Committed);
  EXPECT_EQ(model::FindRecordsById(ws->s(), "25-777"), std::vector<std::int32_t>{12});
  EXPECT_EQ(journal(), "12,1,\"25-777\"\r\n");
}

TEST_F(GatewayTest, AListsMoveStoresTheEditIntoTheRecordShown) {
  auto& w = ws->s().work;
  ws->type(5, txt("новый диагноз"));
  // CurrentRecord already says 3 while the buffers still hold record 12. The commit has to go by
  // the buffers' record, or the new diagnosis would land in record 3.
  w.CurrentRecord = 3;  // as a list sets it before it moves the card
  ws->card->scrolli(3);
  EXPECT_EQ(journal(), "12,5,\"новый диагноз\"\r\n");
  EXPECT_EQ(w.CurrentRecord, 3);
  EXPECT_EQ(ws->view.values[5], "диагноз 3");
  EXPECT_EQ(ws->b().ValueTable(P::Diagnosis, 3).textView(), "диагноз 3");

  // When the edit cannot be stored the card stays on its record.
  ws->type(5, txt("ещё"));
  breakJournal();
  w.CurrentRecord = 7;
  ws->card->scrolli(7);
  // The list had set 7; the failed commit sets CurrentRecord back to the record in the buffers.
  EXPECT_EQ(w.CurrentRecord, 3);
  EXPECT_EQ(ws->card->bufferRecord(), 3);
  EXPECT_EQ(w.CardEditState, 2);
}

// Keeps the parameter of each call, so a test can tell both that a call came and for which
// parameter.
struct FakeCharts : dynamics::ChartsPage {
  std::vector<int> dated;
  void AVTO_DAT(int p, int, std::int32_t) override { dated.push_back(p); }
};

TEST_F(CardBaseTest, OnlyADatedSlotIsStampedWithItsDate) {
  writeBase();
  auto ws = workstation();
  FakeCharts charts;
  ws->charts = &charts;
  ws->showCard();
  // Between the two calls just the second argument changes, from 0 to 3: with 0 the charts page is
  // not called.
  ws->card->AVTO_DAT(P::Visit, 0, 3);
  EXPECT_TRUE(charts.dated.empty());
  ws->card->AVTO_DAT(P::Visit, 3, 3);
  EXPECT_EQ(charts.dated, std::vector<int>{P::Visit});
}

}  // namespace
