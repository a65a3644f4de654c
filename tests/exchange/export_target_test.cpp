/*
 * Checks the window that lists records not yet exported and sends the marked ones. LLoad picks the
 * records by parameter 3, where empty or 0 means pending, -1 never and a positive number sent, and
 * fills the grid with them marked for sending. Clicks change the marks of rows; Otpr_Click then
 * exports, writes the never marks, reloads the list and closes the window once nothing is pending.
 * Marks go by grid row, so after a reload the same row can stand for another record.
 */
#include "exchange/export_target.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/records_out_fixture.h"
#include "model/journal.h"
#include "support/fake_grid.h"

namespace {

namespace fs = std::filesystem;
using exchange::RowMark;
using testing::ElementsAre;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;

// Keeps what the window was last told, so a test can read back the button's colour and caption and
// how often it was closed.
struct FakeTargetView : exchange::ExportTargetView {
  testing_support::FakeGrid g{1, 1};
  bool teal = false;
  std::string caption = exchange::kSelectAllCaption;
  int closed = 0;
  services::Grid& grid() override { return g; }
  void setSelectAll(bool t, const std::string& c) override {
    teal = t;
    caption = c;
  }
  void closeWindow() override { ++closed; }
};

class ExportTargetList : public records_out_fixture::RecordsBase {
 protected:
  FakeTargetView view;
  std::unique_ptr<exchange::ExportTarget> target;
  void SetUp() override {
    RecordsBase::SetUp();
    target = std::make_unique<exchange::ExportTarget>(s(), view);
  }
  // The mark's colour is looked up in column 0, and at() throws for a row that was never coloured.
  std::uint32_t colour(int row) { return view.g.back.at({row, 0}); }
};

TEST_F(ExportTargetList, ListsThePendingRecordsWithTheirValuesAllMarkedForSending) {
  // Record 2 is never to be sent and drops out, while the 0 in record 3 still counts as pending.
  // Row 1 is then record 1 and row 2 is record 3.
  s().base.ValueTable(3, 2) = num(-1);
  s().base.ValueTable(3, 3) = num(0);
  s().base.ParamTypes(1) = model::ParamType::DynamicText;  // shown as stored
  s().base.ValueTable(1, 1) = txt("12/345\t5");
  target->LLoad();
  EXPECT_THAT(target->pending(), ElementsAre(1, 3));
  EXPECT_EQ(view.g.rows(), 3);
  EXPECT_EQ(view.g.cols(), 4);
  EXPECT_EQ(view.g.textMatrix(0, 0), "");
  EXPECT_EQ(view.g.textMatrix(0, 2), "Дата");
  EXPECT_EQ(view.g.textMatrix(1, 1), "12/345\t5");
  EXPECT_EQ(view.g.textMatrix(2, 0), "Сидоров");
  EXPECT_EQ(view.g.textMatrix(2, 2), "31.12.2022");
  EXPECT_EQ(view.g.textMatrix(2, 3), "0");
  EXPECT_EQ(view.g.colWidth(0), 1700);
  EXPECT_EQ(view.g.colWidth(3), 800);
  EXPECT_EQ(colour(1), exchange::kSendMarkColour);
  EXPECT_EQ(colour(2), exchange::kSendMarkColour);
  EXPECT_EQ(target->caption(), "Отправить в " + out);
  EXPECT_EQ(target->listLabel(), "неотправленные в " + out);
}

TEST_F(ExportTargetList, ClicksAndDoubleClicksToggleTheMarks) {
  target->LLoad();
  // A double click on a send-marked row: its click clears the mark, the double click sets never.
  target->AVTO_FIO2_Click(1);
  EXPECT_EQ(target->mark(1), RowMark::None);
  EXPECT_EQ(colour(1), exchange::kNoMarkColour);
  target->AVTO_FIO2_DblClick(1);
  EXPECT_EQ(target->mark(1), RowMark::Never);
  EXPECT_EQ(colour(1), exchange::kNeverMarkColour);
  // A click on a never-marked row marks it for sending; a double click on a never mark clears it.
  target->AVTO_FIO2_Click(1);
  EXPECT_EQ(target->mark(1), RowMark::Send);
  target->AVTO_FIO2_DblClick(2);
  target->AVTO_FIO2_DblClick(2);
  EXPECT_EQ(target->mark(2), RowMark::None);
  // The header row and rows beyond the list are no record.
  target->AVTO_FIO2_Click(0);
  target->AVTO_FIO2_Click(9);
  // Uses count because at() would throw: the header must have no colour entry at all.
  EXPECT_EQ(view.g.back.count({0, 0}), 0u);
}

TEST_F(ExportTargetList, SelectAllSwitchesBothWays) {
  target->LLoad();
  target->AVTO_FIO2_DblClick(2);
  // The first press clears, and the never mark just set on row 2 goes as well.
  target->VidVse_Click();
  EXPECT_TRUE(view.teal);
  EXPECT_EQ(view.caption, exchange::kMarkAllCaption);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(target->mark(row), RowMark::None) << row;
  target->VidVse_Click();
  EXPECT_FALSE(view.teal);
  EXPECT_EQ(view.caption, exchange::kClearAllCaption);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(target->mark(row), RowMark::Send) << row;

  // Without rows the colour switches, the caption stays.
  for (std::int32_t r = 1; r <= 3; ++r) s().base.ValueTable(3, r) = num(5);
  target->LLoad();
  target->VidVse_Click();
  EXPECT_TRUE(view.teal);
  EXPECT_EQ(view.caption, exchange::kSelectAllCaption);
}

TEST_F(ExportTargetList, TheSendExportsNeverMarksAndKeepsTheFailuresListed) {
  target->LLoad();
  target->AVTO_FIO2_Click(2);
  target->AVTO_FIO2_DblClick(2);       // AB-CD never
  // Returns how many records were not sent. A never mark is no failure, so the 1 stands for 12/3
  // alone.
  EXPECT_EQ(target->Otpr_Click(), 1);  // 12/3 is too short: listed in the errors file
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::notSentText(1)));
  // Each line is record, parameter, value: record 1 got number 1, which its file name also ends
  // in, and record 2 the never mark. The failed record 3 leaves no line.
  EXPECT_EQ(journal(), "1,3,1\r\n2,3,-1\r\n");
  EXPECT_EQ(s().base.ValueTable(3, 2).asNumber(), -1);
  EXPECT_TRUE(fs::exists(out + "/12/45/12-345-1.txx"));
  EXPECT_FALSE(fs::exists(out + "/AB"));
  // The record that was not sent is listed again, marked; the window stays.
  EXPECT_THAT(target->pending(), ElementsAre(3));
  EXPECT_EQ(target->mark(1), RowMark::Send);
  EXPECT_EQ(view.closed, 0);

  // An unmarked row is left; once nothing is pending the window closes.
  s().base.ValueTable(1, 3) = txt("77/123");
  a->dialogs.shown.clear();
  EXPECT_EQ(target->Otpr_Click(), 0);
  EXPECT_TRUE(a->dialogs.shown.empty());
  EXPECT_TRUE(target->pending().empty());
  EXPECT_EQ(view.g.rows(), 1);
  EXPECT_EQ(view.closed, 1);
}

TEST_F(ExportTargetList, AFailedFlushTakesTheSentFilesBackAndKeepsTheirRecordsPending) {
  FakeTargetView failingView;
  // The third argument stands for flushing a written file to disk, and here it reports failure
  // each time.
  exchange::ExportTarget failing(s(), failingView, [](const std::string&) { return false; });
  failing.LLoad();
  failing.AVTO_FIO2_DblClick(2);  // AB-CD never
  // 12/345 was written and 12/3 is too short: both count as not sent.
  EXPECT_EQ(failing.Otpr_Click(), 2);
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::notSentText(2)));
  EXPECT_FALSE(fs::exists(out + "/12/45/12-345-1.txx"));
  // The line that marked record 1 as sent is not taken out; a later line with an empty value
  // undoes it, so a replay in order also ends with the record unsent. The never mark of record 2
  // stays, as it depends on no file.
  EXPECT_EQ(journal(), "1,3,1\r\n2,3,-1\r\n 1, 3,\r\n");
  EXPECT_TRUE(s().base.ValueTable(3, 1).isEmpty());
  EXPECT_EQ(s().base.ValueTable(3, 2).asNumber(), -1);
  EXPECT_THAT(failing.pending(), ElementsAre(1, 3));
  // Sent again with a sound disk, the record takes the same number.
  target->LLoad();
  a->dialogs.shown.clear();
  EXPECT_EQ(target->Otpr_Click(), 1);
  EXPECT_TRUE(fs::exists(out + "/12/45/12-345-1.txx"));
  EXPECT_EQ(s().base.ValueTable(3, 1).asNumber(), 1);
}

TEST_F(ExportTargetList, ANeverMarkIsWrittenThroughTheEditRights) {
  target->LLoad();
  for (int row = 1; row <= 3; ++row) target->AVTO_FIO2_DblClick(row);
  s().work.EditRightsMode = 2;
  // Never marks stopped by the edit rights are not counted as unsent records, hence 0. The records
  // remain pending and the journal stays empty.
  EXPECT_EQ(target->Otpr_Click(), 0);
  EXPECT_EQ(a->dialogs.shown.size(), 1u);  // told once for the whole send
  EXPECT_EQ(journal(), "");
  EXPECT_THAT(target->pending(), ElementsAre(1, 2, 3));
}

TEST_F(ExportTargetList, AnEmptyListClosesOnTheFirstSend) {
  // Record 1 is never to be sent and the others are sent, so nothing is pending. Loading alone
  // keeps the window open; the send closes it.
  for (std::int32_t r = 1; r <= 3; ++r) s().base.ValueTable(3, r) = num(r == 1 ? -1 : 5);
  target->LLoad();
  EXPECT_EQ(view.g.rows(), 1);
  target->Otpr_Click();
  EXPECT_EQ(view.closed, 1);
}

TEST_F(ExportTargetList, FortyThousandPendingRecordsAreListed) {
  model::Base& b = s().base;
  // Lies above 32767, the largest signed 16-bit number, so a row or record number held in 16 bits
  // would overflow.
  const std::int32_t n = 40000;
  // The value table has to grow before the identifiers are written into the new records. Their
  // third parameter stays empty, which makes them pending.
  b.ValueTable.redimRecordsPreserve(n);
  b.RecordCount = n;
  for (std::int32_t r = 1; r <= n; ++r) b.ValueTable(1, r) = txt("ID" + std::to_string(r));
  target->LLoad();
  EXPECT_EQ(target->pending().size(), static_cast<std::size_t>(n));
  EXPECT_EQ(view.g.rows(), n + 1);
  EXPECT_EQ(view.g.textMatrix(n, 1), "ID40000");
}

TEST_F(ExportTargetList, ASecondWorkstationSeesTheSentRecordsAsSent) {
  // Opened before the send, so this workstation still has the old values and learns of the sent
  // records through ApplyChanges on the journal file.
  auto b = open();
  target->LLoad();
  target->AVTO_FIO2_DblClick(3);
  target->AVTO_FIO2_DblClick(3);
  target->AVTO_FIO2_Click(3);  // unmarked
  target->Otpr_Click();
  ASSERT_EQ(model::ApplyChanges(*b->s, stem(".izm")), model::ReplayResult::Applied);
  FakeTargetView otherView;
  exchange::ExportTarget other(*b->s, otherView);
  other.LLoad();
  EXPECT_THAT(other.pending(), ElementsAre(3));
}

// The grid is 400 narrower than the resulting width of 32000 and the send button starts 3000
// before its right edge, at 29000. The grid's height is the window's 9000 less 2000.
TEST(ExportTargetLayout, FollowsTheWindowsSize) {
  const auto l = exchange::exportTargetLayout(40000, 9000);
  EXPECT_EQ(l.width, 32000);
  EXPECT_EQ(l.gridWidth, 31600);
  EXPECT_EQ(l.gridHeight, 7000);
  EXPECT_EQ(l.sendLeft, 29000);
  EXPECT_EQ(l.shapeWidth, 32000);
}

}  // namespace
