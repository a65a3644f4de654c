#include "table/cell_slots.h"

#include <algorithm>

#include "model/session.h"
#include "services/commits.h"
#include "table/state.h"

namespace table {

namespace {

// The gate reads the cell from TableEditColumn and TableEditRecord: the slot's cell is put
// there for the write and the table's current cell put back afterwards.
class EditCellScope {
 public:
  EditCellScope(model::Session& s, int param, std::int32_t record)
      : w_(s.work), column_(w_.TableEditColumn), record_(w_.TableEditRecord) {
    w_.TableEditColumn = static_cast<std::int16_t>(param);
    w_.TableEditRecord = record;
  }
  ~EditCellScope() {
    w_.TableEditColumn = column_;
    w_.TableEditRecord = record_;
  }
  // The record the write left (a new row moves to the number it was given).
  std::int32_t record() const { return w_.TableEditRecord; }
  // The table's cell was the slot's: it follows the record's new number.
  void follow(std::int32_t from, std::int32_t to) {
    if (record_ == from && column_ == 0) record_ = to;
  }

 private:
  model::WorkState& w_;
  std::int16_t column_;
  std::int32_t record_;
};

}  // namespace

bool GateWriter::writeCell(const model::Cell& before) { return services::commitTableEdit(s_, before); }
bool GateWriter::writeNewRow() { return services::commitNewTableRow(s_); }

// ---- the data cell ----

CellSlot::CellSlot(model::Session& s, SlotWriter& writer) : s_(s), writer_(&writer) {}

void CellSlot::mirror() { s_.table.TableCellPending = pending() ? 1 : 0; }

bool CellSlot::pendingFor(int param, std::int32_t record) const { return before(param, record) != nullptr; }

const model::Cell* CellSlot::before(int param, std::int32_t record) const {
  for (const Entry& e : cells_)
    if (e.param == param && e.record == record) return &e.before;
  return nullptr;
}

void CellSlot::mark(int param, std::int32_t record, const model::Cell& before) {
  if (!pendingFor(param, record)) cells_.push_back({param, record, before});
  mirror();
}

void CellSlot::forget(int param, std::int32_t record) {
  std::erase_if(cells_, [&](const Entry& e) { return e.param == param && e.record == record; });
  mirror();
}

void CellSlot::write() {
  const model::Base& b = s_.base;
  while (!cells_.empty()) {
    const Entry e = cells_.front();
    bool done = true;
    if (!b.ValueTable.inBounds(e.param, e.record) || model::unchanged(b.ValueTable(e.param, e.record), e.before)) {
      // Nothing changed (the typing was undone): no line.
    } else if (e.record > b.RecordCount) {
      // No record yet: the value stays in memory, unjournalled, until the row has a name.
      s_.dialogs().message(kNameFirstText);
    } else {
      EditCellScope scope(s_, e.param, e.record);
      done = writer_->writeCell(e.before);
    }
    if (written_) written_(e.param, e.record);
    if (!done) break;  // tried again at the next write point
    cells_.erase(cells_.begin());
  }
  mirror();
}

void CellSlot::discard() {
  std::vector<Entry> cells;
  cells.swap(cells_);
  mirror();
  for (const Entry& e : cells) {
    if (s_.base.ValueTable.inBounds(e.param, e.record)) s_.base.ValueTable(e.param, e.record) = e.before;
    if (written_) written_(e.param, e.record);
  }
}

// ---- the record name ----

NameSlot::NameSlot(model::Session& s, SlotWriter& writer) : s_(s), writer_(&writer) {}

void NameSlot::mirror() { s_.table.NameEditPending = pending_ ? 1 : 0; }

void NameSlot::mark(std::int32_t record, const model::Cell& before) {
  if (!pending_ || record != record_) {
    if (pending_) write();
    record_ = record;
    before_ = before;
  }
  pending_ = true;
  mirror();
}

void NameSlot::clear() {
  pending_ = false;
  mirror();
}

void NameSlot::write() {
  if (!pending_) return;
  model::Base& b = s_.base;
  const std::int32_t typed = record_;
  if (!b.ValueTable.inBounds(0, typed)) {
    clear();
    return;
  }
  EditCellScope scope(s_, 0, typed);
  if (typed <= b.RecordCount) {
    if (model::unchanged(b.ValueTable(0, typed), before_) || writer_->writeCell(before_)) pending_ = false;
  } else if (b.ValueTable(0, typed).length() == 0) {
    pending_ = false;  // an empty name makes no record
  } else {
    const bool stored = writer_->writeNewRow();
    record_ = scope.record();
    scope.follow(typed, record_);
    if (stored || s_.work.EditRightsMode == 2) {
      pending_ = false;
    } else if (record_ == typed && typed <= b.RecordCount && s_.work.CurrentRecord != typed) {
      // The allocator handed out another number, whose row was taken: nothing of this row
      // can be written.
      pending_ = false;
    }
    // Otherwise the record exists and only its line failed (the next write is the record's
    // own line), or no number could be had: the next write point tries again.
  }
  if (written_) written_(0, record_);
  mirror();
}

void NameSlot::discard() {
  if (!pending_) return;
  pending_ = false;
  mirror();
  if (s_.base.ValueTable.inBounds(0, record_)) s_.base.ValueTable(0, record_) = before_;
  if (written_) written_(0, record_);
}

}  // namespace table
