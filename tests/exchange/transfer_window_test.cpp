/*
 * Exports a range of records to a transfer file and evens out registration dates, checked through
 * a fake view. The view's boxes hold the range as texts, index 0 for the start and 1 for the end.
 * Form_Load and the calendar picks fill them from the dates in parameter 2, and SOXP0_Click takes
 * the range from the record boxes, asks for a file name and writes the file. LCLear_Click works on
 * the whole base without a range, asks first and enters its changes in the journal.
 */
#include "exchange/transfer_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "exchange/records_out_fixture.h"
#include "exchange/transfer_file.h"
#include "model/cp1251.h"

namespace {

using records_out_fixture::day;
using testing::ElementsAre;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;

// Keeps what the window sets and hands it back when asked, so a test can fill the boxes as a user
// would. at() throws on a box index other than 0 and 1.
struct FakeTransferView : exchange::TransferView {
  std::array<std::string, 2> dates, records;
  int calendarAt = -1;
  std::int32_t calendarDay = 0;
  bool calendarShown = false;
  std::string smooth;
  int imports = 0;
  void setDateBox(int i, const std::string& t) override { dates.at(static_cast<std::size_t>(i)) = t; }
  void setRecordBox(int i, const std::string& t) override { records.at(static_cast<std::size_t>(i)) = t; }
  std::string recordBox(int i) const override { return records.at(static_cast<std::size_t>(i)); }
  std::string dateBox(int i) const override { return dates.at(static_cast<std::size_t>(i)); }
  void showCalendar(int i, std::int32_t d) override {
    calendarAt = i;
    calendarDay = d;
    calendarShown = true;
  }
  void hideCalendar() override { calendarShown = false; }
  void setSmoothCaption(const std::string& t) override { smooth = t; }
  void importThroughJournalWindow() override { ++imports; }
};

// Five records registered on the days given (the fixture's clock says 15.12.2026).
class TransferRange : public records_out_fixture::RecordsBase {
 protected:
  FakeTransferView view;
  std::unique_ptr<exchange::TransferWindow> w;
  void SetUp() override {
    // The base must be there first: setDates writes into it, and the window is then made on the
    // same session.
    RecordsBase::SetUp();
    // On 15.12 record 3, dated the 20th, lies in the future, and record 4 is earlier than record
    // 3, so the dates do not rise with the record numbers.
    setDates({day(2026, 12, 1), day(2026, 12, 5), day(2026, 12, 20), day(2026, 12, 10), day(2026, 12, 14)});
    w = std::make_unique<exchange::TransferWindow>(s(), view);
  }
  void setDates(const std::vector<double>& dates) {
    model::Base& b = s().base;
    b.RecordCount = static_cast<std::int32_t>(dates.size());
    for (std::size_t k = 0; k < dates.size(); ++k) {
      const auto r = static_cast<std::int32_t>(k) + 1;
      // A 0 in the list is a record without a date. dates() turns such cells back into 0, so a
      // list put in can be compared with the one read out.
      b.ValueTable(2, r) = dates[k] > 0 ? num(dates[k]) : model::Cell();
      if (b.ValueTable(1, r).isEmpty()) b.ValueTable(1, r) = txt("ID" + std::to_string(r));
    }
  }
  std::vector<double> dates() {
    std::vector<double> out;
    for (std::int32_t r = 1; r <= s().base.RecordCount; ++r) {
      const auto& c = s().base.ValueTable(2, r);
      out.push_back(c.isNumber() ? c.asNumber() : 0);
    }
    return out;
  }
};

TEST_F(TransferRange, TheWindowStartsWithTheLastRecordRegisteredByToday) {
  w->Form_Load();
  // Record 5, dated the 14th, is the last one not after today. Both ends are set to it, so the
  // range starts as that single record.
  EXPECT_EQ(view.records[1], "5");
  EXPECT_EQ(view.dates[1], "14.12.2026");
  EXPECT_EQ(view.records[0], "5");
  EXPECT_EQ(view.dates[0], "14.12.2026");
  EXPECT_EQ(w->RangeStartDay(), 0);
  EXPECT_EQ(view.smooth, exchange::kSmoothCaption);
}

TEST_F(TransferRange, CalendarPicksFindTheRangesEnds) {
  w->Form_Load();
  w->dTKR_Click(0);
  EXPECT_TRUE(view.calendarShown);
  EXPECT_EQ(view.calendarAt, 0);
  EXPECT_EQ(view.calendarDay, day(2026, 12, 15));
  w->MV_DateClick(static_cast<std::int32_t>(day(2026, 12, 3)));
  EXPECT_FALSE(view.calendarShown);
  // The start is the first record dated from the picked day up to today: for the 3rd, record 1
  // (the 1st) is too early and record 2 (the 5th) fits.
  EXPECT_EQ(view.records[0], "2");
  EXPECT_EQ(view.dates[0], "05.12.2026");

  // The start never takes a record dated after today, even past the end date.
  w->MV_DateClick(static_cast<std::int32_t>(day(2026, 12, 16)));
  // From the 16th on there is just record 3, which is after today. The box is emptied and does not
  // keep the 2 of the pick before.
  EXPECT_EQ(view.records[0], "");
  // The end has no lower bound; a future end takes the last record.
  w->dTKR_Click(1);
  w->MV_DateClick(static_cast<std::int32_t>(day(2027, 1, 1)));
  EXPECT_EQ(view.records[1], "5");
  w->MV_DateClick(static_cast<std::int32_t>(day(2026, 12, 12)));
  // The end is the last record dated up to the picked day: for the 12th, record 5 (the 14th) is
  // too late and record 4 (the 10th) fits. Once record 4 holds a text, record 3 (the 20th) is too
  // late and record 2 is taken.
  EXPECT_EQ(view.records[1], "4");
  // A date held as a text never qualifies.
  s().base.ValueTable(2, 4) = txt("10.12.26");
  w->MV_DateClick(static_cast<std::int32_t>(day(2026, 12, 12)));
  EXPECT_EQ(view.records[1], "2");
}

TEST_F(TransferRange, TheExportWritesTheRangeIntoTheChosenFile) {
  w->Form_Load();
  view.records = {"2", "4"};
  const std::string path = dir.file("range.txt");
  a->dialogs.files.push_back({path, 1});
  EXPECT_EQ(w->SOXP0_Click(), path);
  ASSERT_EQ(a->dialogs.fileRequests.size(), 1u);
  EXPECT_TRUE(a->dialogs.fileRequests[0].save);
  EXPECT_EQ(a->dialogs.fileRequests[0].fileName, exchange::defaultTransferFileName(s()));
  EXPECT_EQ(a->dialogs.fileRequests[0].title, "Сохранение - " + exchange::defaultTransferFileName(s()));
  std::string error;
  const auto t = exchange::readTransferFile(path, 3, error);
  ASSERT_TRUE(t);
  // The range goes by record number: record 3 is dated after today and is written all the same.
  ASSERT_EQ(t->records.size(), 3u);
  EXPECT_EQ(t->records[0].record, 2);
  EXPECT_EQ(t->records[2].record, 4);
  // The sequence number counts within the file from 1, so record 4 is the third.
  EXPECT_EQ(t->records[2].seq, 3);
  EXPECT_TRUE(a->dialogs.shown.empty());
}

TEST_F(TransferRange, ARangeThatHoldsNoRecordIsRefusedBeforeAnyFile) {
  // The start after the end, empty boxes, a number below 1, one past the 5 records, and a text
  // that is no number.
  const std::array<std::array<const char*, 2>, 5> ranges{{{"4", "2"}, {"", ""}, {"0", "3"}, {"2", "6"}, {"x", "3"}}};
  for (const auto& range : ranges) {
    view.records = {range[0], range[1]};
    a->dialogs.shown.clear();
    EXPECT_EQ(w->SOXP0_Click(), "") << range[0] << ".." << range[1];
    EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kSetRangeText));
  }
  EXPECT_TRUE(a->dialogs.fileRequests.empty());
}

TEST_F(TransferRange, TheDefaultNameIsOfTheMinuteAndALaterSaveAsksBeforeReplacing) {
  // The name holds the day and month, then the hour and minute of the fixture's clock, 10:00 on
  // 15.12.
  EXPECT_EQ(exchange::defaultTransferFileName(s()), s().paths().fixFolder() + "/EXP-15-12 10_00.txt");
  view.records = {"1", "1"};
  const std::string name = exchange::defaultTransferFileName(s());
  a->dialogs.files.push_back({name, 1});
  ASSERT_EQ(w->SOXP0_Click(), name);
  // The mask drops the bits beyond the usual nine, such as set-group-ID. What is left must give
  // the owner full rights and nobody else any.
  EXPECT_EQ(std::filesystem::status(s().paths().fixFolder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The same minute proposes the same name again (the save dialog itself asks before it is
  // replaced); the file is replaced as a whole.
  view.records = {"2", "3"};
  a->dialogs.files.push_back({name, 1});
  ASSERT_EQ(w->SOXP0_Click(), name);
  EXPECT_EQ(a->dialogs.fileRequests.back().fileName, name);
  std::string error;
  // The first file held one record. Two records here show that the second save replaced it and did
  // not add to it.
  EXPECT_EQ(exchange::readTransferFile(name, 3, error)->records.size(), 2u);
}

TEST_F(TransferRange, SmoothingAsksThenMakesTheDatesNonDecreasingThroughTheJournal) {
  setDates({day(2026, 12, 9), 0, day(2026, 12, 8), day(2026, 12, 1), day(2026, 12, 10)});
  a->dialogs.answers.push_back(model::Answer::No);
  EXPECT_EQ(w->LCLear_Click(), 0);
  EXPECT_EQ(journal(), "");

  a->dialogs.answers.push_back(model::Answer::Yes);
  // The walk goes from the last record to the first. Record 4 (the 1st) is not after record 5 (the
  // 10th) and stays, so three dates change, and that count is also the result.
  EXPECT_EQ(w->LCLear_Click(), 3);
  EXPECT_EQ(view.smooth, "3");
  // Record 3 (the 8th) is after record 4 (the 1st) and takes its date; record 2 (empty) and
  // record 1 (the 9th) follow.
  EXPECT_THAT(dates(),
              ElementsAre(day(2026, 12, 1), day(2026, 12, 1), day(2026, 12, 1), day(2026, 12, 1), day(2026, 12, 10)));
  const std::string lines = journal();
  // Each changed date is one line of the journal.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
}

TEST_F(TransferRange, SmoothingAnchorsOnTheLastRecordWithADate) {
  setDates({day(2026, 12, 9), day(2026, 12, 5), 0, 0});
  a->dialogs.answers.push_back(model::Answer::Yes);
  EXPECT_EQ(w->LCLear_Click(), 1);
  // Records 3 and 4 come after the last date and have none behind them to take, so they stay
  // empty. Record 1 (the 9th) takes the 5th from record 2.
  EXPECT_THAT(dates(), ElementsAre(day(2026, 12, 5), day(2026, 12, 5), 0, 0));
  // The line gives the record, the parameter and the new day number.
  EXPECT_EQ(journal(), "1,2," + std::to_string(static_cast<int>(day(2026, 12, 5))) + "\r\n");
}

}  // namespace
