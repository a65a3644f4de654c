#include "services/commits.h"

#include <cmath>
#include <vector>

#include "model/alpha_index.h"
#include "model/base_copies.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "model/session.h"
#include "services/dynamic_values.h"
#include "services/value_format.h"

namespace services {
namespace {

const char* const kWriteError = model::kBaseWriteErrorText;

// A journal write that failed: told once, here. When another workstation emptied the journal
// since the base was read, the user was told that, and the base is read again instead.
// A wait for the lock that gave up has said what it refused already.
void tellFailure(model::Session& s) {
  if (!model::readAgainIfStale(s) && !s.journal.lockWaitGaveUp) s.dialogs().message(kWriteError);
}

bool appendOrTell(model::FileLine& line, model::Session& s) {
  if (line.append()) return true;
  tellFailure(s);
  return false;
}

// The line of one cell, written; a text value is made journal-safe in place.
bool journalCell(model::Session& s, int param, std::int32_t record, model::Cell& value, ValueForm form) {
  model::FileLine line(s);
  line.cell(record, param, value, {.quoteNumbers = form == ValueForm::Quoted});
  return appendOrTell(line, s);
}

// The journal line of the cell first, then the cell; no rights applied (the caller did).
bool journalThenStore(model::Session& s, int param, std::int32_t record, model::Cell value, ValueForm form) {
  if (!journalCell(s, param, record, value, form)) return false;
  s.base.ValueTable(param, record) = std::move(value);
  if (param == 0) model::noteNameChange(s, record);
  return true;
}

// A parameter of the base with its slot of the card's buffers, in a record of the arrays.
bool cardCellInRange(const model::Session& s, int param, std::int32_t record, int slot) {
  const model::Base& b = s.base;
  return param >= 0 && param <= b.ParamCount && b.ValueTable.inBounds(param, record) && b.EditBuffer.inBounds(param) &&
         b.StoreBuffer.inBounds(param) && b.DisplayBuffer.inBounds(param, slot) && b.DisplayBuffer.inBounds(param, 0);
}

// DisplayBuffer with at least `slots` + 1 slots per parameter, keeping its contents.
void growDisplaySlots(model::Base& b, int slotUpper) {
  if (b.DisplayBuffer.upper2() >= slotUpper) return;
  model::Mat<model::Cell> grown(b.DisplayBuffer.upper1(), slotUpper);
  for (int p = 0; p <= b.DisplayBuffer.upper1(); ++p)
    for (int k = 0; k <= b.DisplayBuffer.upper2(); ++k) grown(p, k) = std::move(b.DisplayBuffer(p, k));
  b.DisplayBuffer = std::move(grown);
}

// stamp: the commit went through, so a new dated slot gets its date.
void redisplay(model::Session& s, const CardCell& at, bool stamp) {
  auto& b = s.base;
  auto& w = s.work;
  model::CardPort* card = s.card();
  if (w.CardPosition < 1 || !card) return;
  const int c = at.param;
  const int kind = b.PageKinds.inBounds(w.CurrentCardPage) ? b.PageKinds(w.CurrentCardPage) : 0;
  const std::string shown = formatValueText(s, b.DisplayBuffer(c, at.slot), c);
  if (kind == 0) {
    card->showValueLabel(w.CardPosition, shown);
  } else if (kind == 2 && at.slot < card->datedTableColumns()) {
    card->setDatedTableCell(w.CardPosition, at.slot + 1, shown);
    card->setDatedTableCell(w.CardPosition, 1, formatValueText(s, b.DisplayBuffer(c, 0), c));
    card->showEditedValue(shown);
  }
  if (stamp && kind > 0 && b.PagePositionColumns.inBounds(1)) {
    const int dateParam = static_cast<int>(std::nearbyint(b.PagePositionColumns(1).asNumber()));
    if (b.ParamTypes.inBounds(dateParam) && b.ParamTypes(dateParam) == model::ParamType::DynamicDate)
      card->AVTO_DAT(dateParam, at.slot, at.record);
  }
  growDisplaySlots(b, at.slot + 1);
  if (kind >= 1 && card->cardVisible()) card->IX1717(at.slot);
}

}  // namespace

WriteAttempt::WriteAttempt(model::Session& s, Rights rights)
    : s_(s), mode_(rights == Rights::Checked ? s.work.EditRightsMode : std::int16_t{0}) {}

bool WriteAttempt::allowed(const model::Cell& old) {
  if (mode_ == 2) {
    if (!refusalTold_)
      s_.dialogs().message("Измененять данные запрещено", model::Buttons::Ok, "Запрет изменений", model::Icon::Stop);
    refusalTold_ = true;
    return false;
  }
  if (mode_ != 1 || old.length() == 0) return true;
  if (!confirmed_)
    confirmed_ = s_.dialogs().message("Подтвердите изменение данных", model::Buttons::YesNo, "подтверждение изменений",
                                      model::Icon::Warning) == model::Answer::Yes;
  return *confirmed_;
}

bool WriteAttempt::write(int param, std::int32_t record, model::Cell value, ValueForm form) {
  model::Base& b = s_.base;
  if (param < 0 || param > b.ParamCount || record < 1 || !b.ValueTable.inBounds(param, record)) return false;
  const model::Cell& old = b.ValueTable(param, record);
  if (model::unchanged(value, old)) return true;
  if (!allowed(old)) return false;
  return journalThenStore(s_, param, record, std::move(value), form);
}

bool writeCell(model::Session& s, int param, std::int32_t record, model::Cell value, ValueForm form, Rights rights) {
  WriteAttempt attempt(s, rights);
  return attempt.write(param, record, std::move(value), form);
}

bool CommitCardEdit(model::Session& s, const CardCell& at) {
  auto& b = s.base;
  const int c = at.param;
  const std::int32_t r = at.record;
  s.work.CardEditState = 0;
  if (!cardCellInRange(s, c, r, at.slot)) return false;
  if (model::unchanged(b.EditBuffer(c), b.DisplayBuffer(c, at.slot))) return true;

  WriteAttempt attempt(s, at.rights);
  if (!attempt.allowed(b.DisplayBuffer(c, at.slot))) {
    // Refused: the editor shows the old value again and nothing is written, so a value that
    // another workstation stored after the card showed this one is not overwritten.
    b.EditBuffer(c) = b.DisplayBuffer(c, at.slot);
    if (s.work.EditRightsMode != 2) redisplay(s, at, false);
    return true;
  }

  // A dynamic value is composed of its shown slots, the edited one among them.
  const int slot = b.ParamTypes(c) > 9 ? at.slot : 0;
  model::Cell shownBefore = b.DisplayBuffer(c, slot);
  model::Cell storedBefore = b.StoreBuffer(c);
  b.DisplayBuffer(c, slot) = b.EditBuffer(c);
  b.StoreBuffer(c) = b.ParamTypes(c) > 9 ? model::Cell::text(ComposeDynamicValue(b, c)) : b.EditBuffer(c);
  if (!model::unchanged(b.StoreBuffer(c), b.ValueTable(c, r))) {
    if (!journalThenStore(s, c, r, b.StoreBuffer(c), ValueForm::ByType)) {
      // Nothing was stored: the buffers keep what the cell holds, so that the value committed
      // again is written then, not taken as unchanged.
      b.DisplayBuffer(c, slot) = std::move(shownBefore);
      b.StoreBuffer(c) = std::move(storedBefore);
      return false;
    }
    // The buffer shows what the cell now holds (apostrophes for double quotes).
    b.StoreBuffer(c) = b.ValueTable(c, r);
  }
  redisplay(s, at, true);
  return true;
}

bool journalDatedStamp(model::Session& s, int dateParam, std::int32_t record, const std::string& packed) {
  if (!cardCellInRange(s, dateParam, record, 0)) return false;
  return journalThenStore(s, dateParam, record, model::Cell::text(packed), ValueForm::Quoted);
}

bool CommitEditorValue(model::Session& s, const CardCell& at) {
  auto& b = s.base;
  const int c = at.param;
  const std::int32_t r = at.record;
  s.work.CardEditState = 0;
  if (!cardCellInRange(s, c, r, at.slot)) return false;
  if (model::unchanged(b.EditBuffer(c), b.DisplayBuffer(c, at.slot))) return true;
  const bool changes = !model::unchanged(b.EditBuffer(c), b.ValueTable(c, r));
  if (changes) {
    WriteAttempt attempt(s, at.rights);
    if (!attempt.allowed(b.ValueTable(c, r))) {
      b.EditBuffer(c) = b.DisplayBuffer(c, at.slot);
      return true;
    }
  }
  // The buffers take the value only once its line is written: after a failure the same value
  // committed again is written then.
  if (changes && !journalThenStore(s, c, r, b.EditBuffer(c), ValueForm::Quoted)) return false;
  b.DisplayBuffer(c, at.slot).clear();
  b.DisplayBuffer(c, 0) = b.EditBuffer(c);
  b.StoreBuffer(c) = b.EditBuffer(c);
  if (b.RecordCount < r) b.RecordCount = r;
  return true;
}

namespace {

// The table editor's cell under the rights: refused, it gets its old value back.
bool tableCellAllowed(model::Session& s, int param, std::int32_t record, const model::Cell& before) {
  WriteAttempt attempt(s);
  if (attempt.allowed(before)) return true;
  s.base.ValueTable(param, record) = before;
  return false;
}

bool tableCellInRange(const model::Session& s, int param, std::int32_t record) {
  return param >= 0 && param <= s.base.ParamCount && record >= 1 && s.base.ValueTable.inBounds(param, record);
}

}  // namespace

bool commitTableEdit(model::Session& s, const model::Cell& before) {
  const int c = s.work.TableEditColumn;
  const std::int32_t r = s.work.TableEditRecord;
  if (!tableCellInRange(s, c, r)) return false;
  if (!tableCellAllowed(s, c, r, before)) return true;
  int param = 0;
  std::int32_t record = 0;
  if (model::JournalCellChange(s, param, record)) return true;
  tellFailure(s);
  return false;
}

bool CommitTableCell(model::Session& s, const model::Cell& before) {
  const int c = s.work.CurrentColumn;
  const std::int32_t r = s.work.CurrentRecord;
  if (!tableCellInRange(s, c, r)) return false;
  if (!tableCellAllowed(s, c, r, before)) return true;
  return journalCell(s, c, r, s.base.ValueTable(c, r), ValueForm::ByType);
}

bool commitNewTableRow(model::Session& s) {
  const int c = s.work.TableEditColumn;
  const std::int32_t r = s.work.TableEditRecord;
  if (!tableCellInRange(s, c, r)) return false;
  // A new row overwrites nothing, so only read-only mode refuses it.
  if (!tableCellAllowed(s, c, r, model::Cell())) return false;
  if (!model::AllocateRecordNumber(s)) {
    tellFailure(s);
    return false;
  }
  // The row's value goes under the number the allocator handed out: another workstation may
  // have taken the typed row's number since this one last read the journal.
  model::Base& b = s.base;
  const std::int32_t n = s.work.CurrentRecord;
  if (n != r) {
    if (!b.ValueTable.inBounds(c, n) || b.ValueTable(c, n).length() > 0) {
      s.dialogs().message("Номер новой записи " + std::to_string(n) +
                          " уже занят в базе: обновите таблицу и наберите наименование снова");
      return false;
    }
    b.ValueTable(c, n) = b.ValueTable(c, r);
    b.ValueTable(c, r).clear();
    s.work.TableEditRecord = n;
  }
  int param = 0;
  std::int32_t record = 0;
  if (model::JournalCellChange(s, param, record)) return true;
  tellFailure(s);
  return false;
}

bool commitNewRecord(model::Session& s) {
  WriteAttempt attempt(s);
  if (!attempt.allowed(model::Cell())) return false;
  if (model::JournalNewRecord(s)) return true;
  if (!s.journal.staleBase) {
    if (!s.journal.lockWaitGaveUp) s.dialogs().message(kWriteError);
    return false;
  }
  // Another workstation saved the base in full since it was read here: the base is read
  // again, and the typed record then takes a number of the base as it is now.
  std::vector<model::Cell> typed(s.base.StoreBuffer.items());
  model::readAgainIfStale(s);
  if (s.journal.staleBase) return false;
  auto& buffer = s.base.StoreBuffer;
  for (int p = 0; p <= buffer.upper() && p < static_cast<int>(typed.size()); ++p)
    buffer(p) = typed[static_cast<std::size_t>(p)];
  if (model::JournalNewRecord(s)) return true;
  tellFailure(s);
  return false;
}

std::int32_t commitAppendedRecord(model::Session& s, WriteAttempt& attempt,
                                  std::vector<std::pair<int, model::Cell>> values) {
  if (!attempt.allowed(model::Cell())) return 0;
  if (!model::AllocateRecordNumber(s)) {
    tellFailure(s);
    return 0;
  }
  model::Base& b = s.base;
  const std::int32_t n = s.work.CurrentRecord;
  model::FileLine line(s);
  std::erase_if(values, [&](const auto& v) {
    return v.first < 0 || v.first > b.ParamCount || !b.ValueTable.inBounds(v.first, n) || v.second.length() == 0;
  });
  for (auto& [p, v] : values) line.cell(n, p, v);
  if (line.empty()) line.cleared(n, 0);
  if (!appendOrTell(line, s)) return 0;
  for (auto& [p, v] : values) b.ValueTable(p, n) = std::move(v);
  model::noteNameChange(s, n);
  return n;
}

}  // namespace services
