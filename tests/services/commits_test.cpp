#include <gtest/gtest.h>

#include "model/allocation.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/commits.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

using namespace model;
using services::CommitCardEdit;
using services::CommitEditorValue;
using services::CommitTableCell;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::TempDir;

namespace {

struct FakeCard : CardPort {
  bool cardVisible() const override { return true; }
  void showValueLabel(int position, const std::string& text) override { labels[position] = text; }
  int datedTableColumns() const override { return 5; }
  void setDatedTableCell(int row, int col, const std::string& text) override {
    cells[{row, col}] = text;
  }
  void showEditedValue(const std::string& text) override { edited = text; }
  void AVTO_DAT(int p) override { dated.push_back(p); }
  void IX1717(int slot) override { headed.push_back(slot); }
  std::map<int, std::string> labels;
  std::map<std::pair<int, int>, std::string> cells;
  std::string edited;
  std::vector<int> dated, headed;
};

struct CommitFixture : ::testing::Test {
  TempDir dir;
  RecordingDialogs dialogs;
  FakeCard card;
  Session s{Paths(dir.path().string()), &dialogs};

  void SetUp() override {
    auto& b = s.base;
    b.RecordCount = 20;
    b.RecordReserve = Cell::number(100);
    b.ParamCount = 5;
    b.MenuRowCount = 3;
    b.MenuRowReserve = 10;
    b.PageCount = 1;
    AllocateAll(b);
    b.ParamTypes(3) = ParamType::Number;
    b.ParamTypes(5) = ParamType::Text;
    s.journal.journalPath = s.journal.baseFolderJournalPath = dir.file("b.izm");
    s.journal.lockPath = dir.file("b.lck");
    s.work.CurrentRecord = 12;
    s.work.CurrentColumn = 3;
    s.work.CardPosition = 2;
    s.setCard(&card);
  }
  void edit(int p, Cell shown, Cell typed) {
    s.work.CurrentColumn = static_cast<std::int16_t>(p);
    s.base.DisplayBuffer(p, 0) = shown;
    s.base.ValueTable(p, 12) = shown;
    s.base.EditBuffer(p) = std::move(typed);
    s.work.CardEditState = 2;
  }
  std::string journal() { return cp1251ToUtf8(readBytes(dir.file("b.izm"))); }
};

}  // namespace

TEST_F(CommitFixture, WritesOnlyWhatChanged) {
  edit(3, Cell::number(7), Cell::number(7));  // retyped
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(s.work.CardEditState, 0);
  EXPECT_EQ(journal(), "");

  edit(3, Cell(), Cell::number(0));  // 0 typed into an empty field
  EXPECT_TRUE(CommitCardEdit(s));
  edit(3, Cell::number(2.5), Cell());  // cleared
  EXPECT_TRUE(CommitCardEdit(s));
  edit(5, Cell(), Cell::text("он сказал \"да\""));
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(journal(), "12,3,0\r\n 12, 3,\r\n12,5,\"он сказал 'да'\"\r\n");
  EXPECT_EQ(s.base.ValueTable(5, 12).textView(), "он сказал 'да'");
  EXPECT_TRUE(s.base.ValueTable(3, 12).isEmpty());
  EXPECT_FALSE(card.labels[2].empty());  // the committed value is shown at its position
}

TEST_F(CommitFixture, EditRights) {
  s.work.EditRightsMode = 1;
  edit(3, Cell(), Cell::number(4));  // an empty old value: no question
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_TRUE(dialogs.shown.empty());
  dialogs.answers.push_back(Answer::No);
  edit(3, Cell::number(4), Cell::number(5));
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(dialogs.texts().back(), "Подтвердите изменение данных");
  EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 4);
  EXPECT_EQ(s.base.EditBuffer(3).asNumber(), 4);
  EXPECT_EQ(journal(), "12,3,4\r\n");

  s.work.EditRightsMode = 2;
  edit(3, Cell::number(4), Cell::number(6));
  EXPECT_TRUE(CommitCardEdit(s));
  EXPECT_EQ(dialogs.shown.back().title, "Запрет изменений");
  EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 4);
  EXPECT_EQ(journal(), "12,3,4\r\n");
}

TEST_F(CommitFixture, FailedAppendLeavesTheCell) {
  s.journal.journalPath = dir.file("missing/b.izm");
  edit(3, Cell::number(1), Cell::number(2));
  EXPECT_FALSE(CommitCardEdit(s));
  EXPECT_EQ(s.base.ValueTable(3, 12).asNumber(), 1);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
}

TEST_F(CommitFixture, EditorValueIsQuotedAndRaisesTheCount) {
  s.work.CurrentRecord = 30;
  s.work.CommitColumn = 3;
  s.base.EditBuffer(3) = Cell::number(1500);
  EXPECT_TRUE(CommitEditorValue(s));
  EXPECT_EQ(journal(), "30,3,\"1500\"\r\n");
  EXPECT_EQ(s.base.RecordCount, 30);
}

TEST_F(CommitFixture, TableCellIsJournaledAsItStands) {
  s.base.ValueTable(3, 12) = Cell::number(2.5);
  EXPECT_TRUE(CommitTableCell(s));
  s.base.ValueTable(3, 12).clear();
  EXPECT_TRUE(CommitTableCell(s));
  EXPECT_EQ(journal(), "12,3,2.5\r\n 12, 3,\r\n");
}
