#include "table/cell_slots.h"

#include <gtest/gtest.h>

#include "table/state.h"
#include "table_base.h"

namespace {

using table_test::txt;

// Records what the slots write, and fails or hands out record numbers on demand.
struct FakeWriter : table::SlotWriter {
  explicit FakeWriter(model::Session& s) : s_(s) {}
  bool writeCell(const model::Cell&) override {
    log.push_back(std::to_string(s_.work.TableEditRecord) + "," + std::to_string(s_.work.TableEditColumn));
    return !failing;
  }
  bool writeNewRow() override {
    log.push_back("new " + std::to_string(s_.work.TableEditRecord));
    if (allocatesNothing) return false;
    // The allocator hands out `next`; the row's value goes there.
    model::Base& b = s_.base;
    const std::int32_t r = s_.work.TableEditRecord;
    b.RecordCount = next;
    s_.work.CurrentRecord = next;
    if (next != r) {
      b.ValueTable(0, next) = b.ValueTable(0, r);
      b.ValueTable(0, r).clear();
      s_.work.TableEditRecord = next;
    }
    return !failing;
  }
  model::Session& s_;
  std::vector<std::string> log;
  bool failing = false, allocatesNothing = false;
  std::int32_t next = 0;
};

struct SlotsTest : ::testing::Test {
  table_test::TableBase t{10, 6};
  FakeWriter writer{t.session};
  table::CellSlot cell{t.session, writer};
  table::NameSlot name{t.session, writer};
  model::Base& b() { return t.base(); }
};

TEST_F(SlotsTest, ACellOwesOneLineHoweverOftenItIsTyped) {
  t.session.work.TableEditColumn = 4;
  t.session.work.TableEditRecord = 9;
  for (int i = 0; i < 3; ++i) cell.mark(2, 5, model::Cell());
  b().ValueTable(2, 5) = model::Cell::number(123);
  EXPECT_EQ(t.session.table.TableCellPending, 1);
  cell.write();
  cell.write();
  EXPECT_EQ(writer.log, std::vector<std::string>{"5,2"});
  EXPECT_EQ(t.session.table.TableCellPending, 0);
  // The table's own current cell is put back after the write.
  EXPECT_EQ(t.session.work.TableEditColumn, 4);
  EXPECT_EQ(t.session.work.TableEditRecord, 9);
}

TEST_F(SlotsTest, TransitionsOfTheCellSlot) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool pendingAfter;
    std::vector<std::string> lines;  // written by this step
  };
  const std::vector<Step> steps = {
      {"typed into",
       [&] {
         cell.mark(2, 5, model::Cell());
         b().ValueTable(2, 5) = model::Cell::number(1);
       },
       true,
       {}},
      {"a failed write stays pending",
       [&] {
         writer.failing = true;
         cell.write();
       },
       true,
       {"5,2"}},
      {"a second cell waits behind it",
       [&] {
         cell.mark(2, 6, model::Cell());
         b().ValueTable(2, 6) = model::Cell::number(2);
         cell.write();
       },
       true,
       {"5,2"}},
      {"both written in order",
       [&] {
         writer.failing = false;
         cell.write();
       },
       false,
       {"5,2", "6,2"}},
      {"typing undone owes nothing",
       [&] {
         cell.mark(2, 7, b().ValueTable(2, 7));
         cell.write();
       },
       false,
       {}},
      {"forgotten after a Delete",
       [&] {
         cell.mark(2, 8, model::Cell::number(4));
         cell.forget(2, 8);
       },
       false,
       {}},
  };
  for (const Step& s : steps) {
    writer.log.clear();
    s.act();
    EXPECT_EQ(cell.pending(), s.pendingAfter) << s.what;
    EXPECT_EQ(writer.log, s.lines) << s.what;
  }
}

TEST_F(SlotsTest, ACellOfARowThatIsNoRecordIsToldAndLeftInMemory) {
  cell.mark(2, 11, model::Cell());
  b().ValueTable(2, 11) = model::Cell::number(5);
  cell.write();
  EXPECT_TRUE(writer.log.empty());
  EXPECT_FALSE(cell.pending());
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{table::kNameFirstText});
}

TEST_F(SlotsTest, TransitionsOfTheNameSlot) {
  // A record's new name: one line for parameter 0 of that record.
  name.mark(3, b().ValueTable(0, 3));
  b().ValueTable(0, 3) = txt("Новое");
  name.write();
  EXPECT_EQ(writer.log, std::vector<std::string>{"3,0"});
  EXPECT_EQ(t.session.table.NameEditPending, 0);

  // An empty name on the first free row makes no record.
  writer.log.clear();
  name.mark(11, model::Cell());
  name.write();
  EXPECT_TRUE(writer.log.empty());
  EXPECT_FALSE(name.pending());

  // A name on the first free row, while another workstation took 11: stored under 12.
  b().ValueTable(0, 11) = txt("Моя");
  writer.next = 12;
  name.mark(11, model::Cell());
  name.write();
  EXPECT_EQ(writer.log, std::vector<std::string>{"new 11"});
  EXPECT_EQ(name.record(), 12);
  EXPECT_FALSE(name.pending());
  EXPECT_EQ(b().ValueTable(0, 12).textView(), "Моя");

  // The record was made but its line failed: the next write is the record's own line.
  writer.log.clear();
  writer.failing = true;
  writer.next = 13;
  b().ValueTable(0, 13) = txt("Ещё");
  name.mark(13, model::Cell());
  b().RecordCount = 12;
  name.write();
  EXPECT_TRUE(name.pending());
  writer.failing = false;
  name.write();
  EXPECT_EQ(writer.log, (std::vector<std::string>{"new 13", "13,0"}));
  EXPECT_FALSE(name.pending());

  // No number could be had: tried again later, unless writing is forbidden.
  writer.log.clear();
  writer.allocatesNothing = true;
  b().ValueTable(0, 14) = txt("Ждёт");
  name.mark(14, model::Cell());
  name.write();
  EXPECT_TRUE(name.pending());
  t.session.work.EditRightsMode = 2;
  name.write();
  EXPECT_FALSE(name.pending());
}

}  // namespace
