#pragma once
// The two journal lines the table editor may owe: a data cell's (typed into, written when the
// cell is left) and a record name's (typed in the name column, written when its row is left;
// on the first free row it creates the record). Each slot keeps its own cell, so a name and a
// cell pending at once are each written for their own record; a line that could not be
// written stays pending and is tried again at the next write point.

#include <cstdint>
#include <functional>
#include <vector>

#include "model/cell.h"
#include "table/table_surface.h"

namespace model {
class Session;
}

namespace table {

// How the slots write: through the one write gate in the program, a fake in tests. Both write
// the cell (TableEditColumn, TableEditRecord), whose value the base already holds.
class SlotWriter {
 public:
  virtual ~SlotWriter() = default;
  // before: what the cell held when it was first typed into (the rights may put it back).
  virtual bool writeCell(const model::Cell& before) = 0;
  // A record number from the allocator for a name typed on the first free row, then the
  // name's line under that number (TableEditRecord follows the number).
  virtual bool writeNewRow() = 0;
};

class GateWriter : public SlotWriter {
 public:
  explicit GateWriter(model::Session& s) : s_(s) {}
  bool writeCell(const model::Cell& before) override;
  bool writeNewRow() override;

 private:
  model::Session& s_;
};

// Called after a slot tried to write a cell: (param, record) as the base now holds it.
using SlotWritten = std::function<void(int param, std::int32_t record)>;

// The data cell's line. TableCellPending mirrors whether it is pending.
class CellSlot : public PendingLine {
 public:
  CellSlot(model::Session& s, SlotWriter& writer);
  void setWriter(SlotWriter& writer) { writer_ = &writer; }
  void onWritten(SlotWritten f) { written_ = std::move(f); }

  // A key was typed into cell (param, record), which held before until then.
  void mark(int param, std::int32_t record, const model::Cell& before);
  bool pending() const override { return !cells_.empty(); }
  bool pendingFor(int param, std::int32_t record) const;
  // What the cell held before it was typed into (nullptr when it is not pending).
  const model::Cell* before(int param, std::int32_t record) const;
  // The cell's value has just been journalled otherwise (Delete): nothing more is owed.
  void forget(int param, std::int32_t record);
  // Writes the owed lines in the order they were typed; stops at the first that fails. A
  // cell whose value is back to what it held before owes no line.
  void write() override;
  // Every owed cell gets back what it held before it was typed into.
  void discard() override;

 private:
  struct Entry {
    int param;
    std::int32_t record;
    model::Cell before;
  };
  void mirror();
  model::Session& s_;
  SlotWriter* writer_;
  SlotWritten written_;
  std::vector<Entry> cells_;
};

// The record name's line (parameter 0). NameEditPending mirrors whether it is pending.
class NameSlot : public PendingLine {
 public:
  NameSlot(model::Session& s, SlotWriter& writer);
  void setWriter(SlotWriter& writer) { writer_ = &writer; }
  void onWritten(SlotWritten f) { written_ = std::move(f); }

  // A key changed the name of record; before is the name it had before the first such key.
  void mark(std::int32_t record, const model::Cell& before);
  // Entering the name column starts afresh, writing nothing.
  void clear();
  bool pending() const override { return pending_; }
  std::int32_t record() const { return record_; }
  // Writes the name's line; on a row beyond RecordCount, allocates its record first. An empty
  // name on such a row makes no record.
  void write() override;
  // The name gets back what it was before it was typed.
  void discard() override;

 private:
  void mirror();
  model::Session& s_;
  SlotWriter* writer_;
  SlotWritten written_;
  bool pending_ = false;
  std::int32_t record_ = 0;
  model::Cell before_;
};

// The message of a cell typed on a row that is no record yet.
inline constexpr const char* kNameFirstText = "СНАЧАЛА заполняется НАИМЕНОВАНИЕ";

}  // namespace table
