#include "card/named_sets.h"

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "model/cp1251.h"

using namespace card_test;
using card::NamedSet;

namespace {

struct NamedSetsTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([](model::Session& s) {
      // The card protects the weight and the diagnosis from direct editing.
      s.header.ParamMarksPresent = 1;
      s.base.ParamMarks(P::Weight, 0, 0) = num(1);
      s.base.ParamMarks(P::Diagnosis, 0, 0) = num(1);
      s.base.ValueTable(P::Diagnosis, 3) = Cell();
    });
    ws = workstation();
    ws->showCard();
    ws->dialogs.shown.clear();
  }
  std::string setsFile() const { return folder + "/clinic.opl"; }
};

TEST_F(NamedSetsTest, TheFileRoundTripKeepsCommasAndStoresQuotesAsApostrophes) {
  card::NamedSetList list(ws->s());
  list.Form_Load();
  EXPECT_TRUE(list.sets().empty());
  for (int i = 0; i < 3; ++i) list.Dopp_Click();
  list.select(1);
  list.Text1_KeyUp("Иванов, повторный \"осмотр\"");
  list.select(3);
  list.Text1_KeyUp("третий");
  // Numbers in column 0 are not renumbered by a removal, and read anew from the file.
  list.select(2);
  list.Image2_Click();
  ASSERT_TRUE(list.KomplSave_Click());
  EXPECT_EQ(testing_support::readBytes(setsFile()),
            model::utf8ToCp1251("\"Иванов, повторный 'осмотр'\",12,0\r\n\"третий\",12,0\r\n"));

  card::NamedSetList again(ws->s());
  again.Form_Load();
  ASSERT_EQ(again.sets().size(), 2u);
  EXPECT_EQ(again.sets()[0], (NamedSet{"1", "Иванов, повторный 'осмотр'", "12", "0"}));
  EXPECT_EQ(again.sets()[1], (NamedSet{"2", "третий", "12", "0"}));
  EXPECT_FALSE(again.editView());
  EXPECT_EQ(again.geometry().panelHeight, 400);
}

TEST_F(NamedSetsTest, AMalformedLineIsSkippedWithOneMessage) {
  testing_support::writeBytes(setsFile(),
                              model::utf8ToCp1251("\"первый\",3,1\r\nмусор\r\n\"\",x,\r\n\"второй\",5,0\r\n"));
  card::NamedSetList list(ws->s());
  list.Form_Load();
  ASSERT_EQ(list.sets().size(), 2u);
  EXPECT_EQ(list.sets()[1].name, "второй");
  EXPECT_EQ(list.sets()[1].number, "2");
  EXPECT_EQ(ws->dialogs.texts(), std::vector<std::string>{std::string(card::kUnreadSetLines) + "2"});
}

TEST_F(NamedSetsTest, MovingAndViews) {
  card::NamedSetList list(ws->s());
  list.Form_Load();
  for (int i = 0; i < 3; ++i) list.Dopp_Click();
  list.select(1);
  list.Image5_Click(1);  // the first up: nothing
  EXPECT_EQ(list.selected(), 1);
  list.Image5_Click(0);
  EXPECT_EQ(list.selected(), 2);
  EXPECT_EQ(list.sets()[1].number, "1");
  list.select(3);
  list.Image5_Click(0);  // the last down: nothing
  EXPECT_EQ(list.sets()[2].number, "3");
  // The views: compact 3300 wide, edit 7000 wide with the record and page columns.
  EXPECT_EQ(list.geometry().panelHeight, 1155);
  list.IZM_Click();
  EXPECT_FALSE(list.editView());
  EXPECT_EQ(list.geometry().windowWidth, 3300);
  EXPECT_EQ(list.geometry().columnWidths[2], 0);
  list.IZM_Click();
  EXPECT_TRUE(list.editView());
  EXPECT_EQ(list.geometry().windowWidth, 7000);
  EXPECT_EQ(list.geometry().panelHeight, 1200);
  EXPECT_EQ(list.geometry().columnWidths[2], 700);
  EXPECT_EQ(list.geometry().gridHeight, 3500 - 1200 - 520);
  // A click in the edit view gives the name to the box instead of applying.
  EXPECT_EQ(list.FGrCB_Click(2, ws->card.get()), "текущий набор");
}

TEST_F(NamedSetsTest, ApplyingOnAStoredRecordJournalsEachChangedMarkedValue) {
  ws->card->Numtxt_KeyUp(13, "3");
  // Record 7's weight and diagnosis onto record 3: the diagnosis of 3 is empty, the weight
  // differs; the sex is not marked and stays.
  const int stored = card::applyNamedSet(ws->s(), *ws->card, 7, 1);
  EXPECT_EQ(stored, 2);
  auto& b = ws->b();
  EXPECT_EQ(b.ValueTable(P::Weight, 3).asNumber(), 67);
  EXPECT_EQ(model::cellText(b.ValueTable(P::Diagnosis, 3)), "диагноз 7");
  EXPECT_EQ(b.ValueTable(P::Sex, 3).asNumber(), 2);
  EXPECT_EQ(journal(), "3,4,67\r\n3,5,\"диагноз 7\"\r\n");
  EXPECT_EQ(ws->s().work.CurrentCardPage, 1);
  EXPECT_EQ(b.DisplayBuffer(P::Diagnosis, 0).textView(), "диагноз 7");

  // An empty value of the set's record leaves the card's value; read-only rights write nothing.
  ws->s().work.EditRightsMode = 2;
  ws->card->Numtxt_KeyUp(13, "5");
  EXPECT_EQ(card::applyNamedSet(ws->s(), *ws->card, 3, 0), 0);
  EXPECT_EQ(model::cellText(b.ValueTable(P::Diagnosis, 5)), "диагноз 5");
  EXPECT_EQ(journal(), "3,4,67\r\n3,5,\"диагноз 7\"\r\n");
}

TEST_F(NamedSetsTest, ApplyingOnARecordBeingEnteredFillsItsBuffersOnly) {
  auto& w = ws->s().work;
  w.CurrentRecord = 13;
  ws->card->SCRolli1(13);
  EXPECT_EQ(card::applyNamedSet(ws->s(), *ws->card, 7, 0), 2);
  EXPECT_EQ(ws->b().StoreBuffer(P::Weight).asNumber(), 67);
  EXPECT_TRUE(ws->b().ValueTable(P::Weight, 13).isEmpty());
  EXPECT_EQ(journal(), "");
}

}  // namespace
