// Deleting the card's current record safely: refused where no stored record is shown, the
// pending edit stored into its own record first, the other workstations' lines read in
// before the numbers change, a Yes/No naming the record, the rows moved down with their
// marks, a full save that empties the journal and the allocator, the ID index rebuilt.
#include "card/record_deletion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/file_numbering.h"
#include "model/record_ids.h"
#include "model/record_marks.h"
#include "model/session.h"

namespace card {

namespace {

using model::forEachRecordMark;

// Record r's cells and marks go to the last slot of each array and the later ones move
// down one place; back undoes it.
template <class V>
void rotateOut(V& items, std::int32_t r, bool back) {
  if (r < 0 || r >= static_cast<std::int32_t>(items.size())) return;
  const auto first = items.begin() + r;
  if (back) std::rotate(first, items.end() - 1, items.end());
  else std::rotate(first, first + 1, items.end());
}

void rotateRecords(model::Base& b, std::int32_t r, bool back) {
  model::beginRenumbering(b);
  for (int p = 0; p <= b.ValueTable.paramUpper(); ++p) rotateOut(b.ValueTable.column(p), r, back);
  forEachRecordMark(b, [&](auto& items) { rotateOut(items, r, back); });
}

// What the last slots held, so that a deletion that could not be saved is undone.
struct LastSlots {
  std::vector<model::Cell> cells;
  std::vector<model::Cell> savedExclusions;
  std::vector<std::int32_t> marks;
  std::int32_t fileRecord = 0;
};

LastSlots takeLastSlots(model::Base& b) {
  LastSlots kept;
  for (int p = 0; p <= b.ValueTable.paramUpper(); ++p) {
    auto& column = b.ValueTable.column(p);
    kept.cells.push_back(column.empty() ? model::Cell() : std::move(column.back()));
    if (!column.empty()) column.back() = model::Cell();
  }
  for (auto* a : {&b.SelectionFlags, &b.ExclusionStatus, &b.ExcludedMarks}) {
    auto& items = a->items();
    kept.marks.push_back(items.empty() ? 0 : items.back());
    if (!items.empty()) items.back() = 0;
  }
  auto& saved = b.SavedExclusions.items();
  kept.savedExclusions.push_back(saved.empty() ? model::Cell() : std::move(saved.back()));
  if (!saved.empty()) saved.back() = model::Cell();
  // The deleted record has no row any more: other workstations' lines for it are dropped.
  auto& fileRecord = b.fileNumbering.fileRecord;
  if (!fileRecord.empty()) kept.fileRecord = std::exchange(fileRecord.back(), 0);
  return kept;
}

void putBackLastSlots(model::Base& b, LastSlots& kept) {
  for (int p = 0; p <= b.ValueTable.paramUpper() && p < static_cast<int>(kept.cells.size()); ++p) {
    auto& column = b.ValueTable.column(p);
    if (!column.empty()) column.back() = std::move(kept.cells[static_cast<std::size_t>(p)]);
  }
  std::size_t i = 0;
  for (auto* a : {&b.SelectionFlags, &b.ExclusionStatus, &b.ExcludedMarks}) {
    auto& items = a->items();
    if (!items.empty()) items.back() = kept.marks[i];
    ++i;
  }
  auto& saved = b.SavedExclusions.items();
  if (!saved.empty()) saved.back() = std::move(kept.savedExclusions.front());
  auto& fileRecord = b.fileNumbering.fileRecord;
  if (!fileRecord.empty()) fileRecord.back() = kept.fileRecord;
}

// The selection lists record numbers (its count at 0): r leaves it, later ones move down.
void renumberSelection(model::Base& b, std::int32_t r) {
  auto& list = b.SelectionList;
  if (list.upper() < 0) return;
  const std::int32_t n = std::clamp<std::int32_t>(list(0), 0, list.upper());
  std::int32_t kept = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t rec = list(i);
    if (rec == r) continue;
    list(++kept) = rec > r ? rec - 1 : rec;
  }
  for (std::int32_t i = kept + 1; i <= n; ++i) list(i) = 0;
  list(0) = kept;
}

}  // namespace

void removeRecordAt(model::Base& b, std::int32_t r) {
  if (r < 1 || r > b.RecordCount) return;
  rotateRecords(b, r, false);
  takeLastSlots(b);
  renumberSelection(b, r);
  b.RecordCount -= 1;
  b.RecordCountV = model::Cell::number(b.RecordCount);
}

DeletionOutcome LUdal_Click(model::Session& s, CardController& card, RecordLists* lists) {
  auto& b = s.base;
  auto& w = s.work;
  const auto refuse = [&] {
    s.dialogs().message(kNoRecordToDelete);
    return DeletionOutcome::Refused;
  };
  if (b.RecordCount < 1 || w.CurrentRecord < 1 || w.CurrentRecord > b.RecordCount) return refuse();
  // A value waiting for its commit belongs to this record, not to the one that takes its
  // number: it is stored first, or the deletion stops.
  if (!card.commitBeforeMove()) return DeletionOutcome::Refused;
  // What the other workstations wrote is read in while the numbers still mean what they
  // meant to them.
  card.IZM_Schit();
  const std::int32_t r = w.CurrentRecord;
  if (r < 1 || r > b.RecordCount || card.bufferRecord() != r) return refuse();

  const std::string id = model::cellText(b.ValueTable(b.IdColumn, r));
  const std::string name = std::string(model::trimSpaces(model::cellText(b.ValueTable(0, r))));
  const std::string question = "Удалить запись ID № " + id + "  " + name + " ?\n\n" + kNetworkClosedText;
  if (s.dialogs().message(question, model::Buttons::YesNo, "Удаление записи") != model::Answer::Yes)
    return DeletionOutcome::Cancelled;

  struct BusyPointer {
    model::ShellHooks& shell;
    explicit BusyPointer(model::ShellHooks& h) : shell(h) { shell.setBusyPointer(true); }
    ~BusyPointer() { shell.setBusyPointer(false); }
  } busy(s.shell());

  const model::Cell countV = b.RecordCountV;
  const std::string generation = s.journal.generation;
  rotateRecords(b, r, false);
  // The deleted record now fills the last slots: out of the base, kept until it is saved.
  LastSlots deleted = takeLastSlots(b);
  std::vector<std::int32_t> selection = b.SelectionList.items();
  renumberSelection(b, r);
  b.RecordCount -= 1;
  b.RecordCountV = model::Cell::number(b.RecordCount);
  s.storage.LastRecordToSave = b.RecordCount;

  if (!model::SaveDatabase(s, s.storage.paths.BasePath, 1)) {
    // The base on the disk keeps the record: so does the base in memory.
    putBackLastSlots(b, deleted);
    rotateRecords(b, r, true);
    b.SelectionList.items() = std::move(selection);
    b.RecordCount += 1;
    b.RecordCountV = countV;
    if (s.journal.generation == generation && !s.journal.staleBase) s.dialogs().message(model::kBaseWriteErrorText);
    // Another workstation saved in full meanwhile: the card shows the base read again.
    card.IZM_Schit();
    return DeletionOutcome::Failed;
  }
  model::BuildIdIndex(s);
  if (lists) lists->refill();
  // The record that took the deleted one's number, or the new last record.
  w.CurrentRecord = std::max(1, std::min(r, b.RecordCount));
  card.scrolli(w.CurrentRecord);
  return DeletionOutcome::Deleted;
}

}  // namespace card
