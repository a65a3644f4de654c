#include "services/commits.h"

#include <cmath>

#include "model/base_copies.h"
#include "model/journal.h"
#include "model/session.h"
#include "services/dynamic_values.h"
#include "services/value_format.h"

namespace services {
namespace {

const char* const kWriteError = model::kBaseWriteErrorText;

// The line of one cell; a text value is made journal-safe in place. Numbers written quoted
// take the locale's separator, as the user sees them.
std::string cellLine(const model::Session& s, int param, std::int32_t record, model::Cell& value,
                     ValueForm form) {
  std::string line;
  model::appendCellTriple(line, record, param, s.base.ParamTypes(param), value,
                          {.quoteNumbers = form == ValueForm::Quoted,
                           .quotedSeparator = s.formats.decimalSeparator});
  return line;
}

// DisplayBuffer with at least `slots` + 1 slots per parameter, keeping its contents.
void growDisplaySlots(model::Base& b, int slotUpper) {
  if (b.DisplayBuffer.upper2() >= slotUpper) return;
  model::Mat<model::Cell> grown(b.DisplayBuffer.upper1(), slotUpper);
  for (int p = 0; p <= b.DisplayBuffer.upper1(); ++p)
    for (int k = 0; k <= b.DisplayBuffer.upper2(); ++k) grown(p, k) = std::move(b.DisplayBuffer(p, k));
  b.DisplayBuffer = std::move(grown);
}

void redisplay(model::Session& s) {
  auto& b = s.base;
  auto& w = s.work;
  model::CardPort* card = s.card();
  if (w.CardPosition < 1 || !card) return;
  const int c = w.CurrentColumn;
  const int kind = b.PageKinds.inBounds(w.CurrentCardPage) ? b.PageKinds(w.CurrentCardPage) : 0;
  const std::string shown = FormatValueText(s, b.DisplayBuffer(c, w.EditRow), c);
  if (kind == 0) {
    card->showValueLabel(w.CardPosition, shown);
  } else if (kind == 2 && w.EditRow < card->datedTableColumns()) {
    card->setDatedTableCell(w.CardPosition, w.EditRow + 1, shown);
    card->setDatedTableCell(w.CardPosition, 1, FormatValueText(s, b.DisplayBuffer(c, 0), c));
    card->showEditedValue(shown);
  }
  if (kind > 0 && b.PagePositionColumns.inBounds(1)) {
    const int dateParam = static_cast<int>(std::nearbyint(b.PagePositionColumns(1).asNumber()));
    if (b.ParamTypes.inBounds(dateParam) && b.ParamTypes(dateParam) == model::ParamType::DynamicDate)
      card->AVTO_DAT(dateParam);
  }
  growDisplaySlots(b, w.EditRow + 1);
  if (kind >= 1 && card->cardVisible()) card->IX1717(w.EditRow);
}

// Appends the line; a failure is told to the user once, here.
bool appendOrTell(model::Session& s, const std::string& line) {
  if (model::AppendChange(s, line)) return true;
  s.dialogs().message(kWriteError);
  return false;
}

}  // namespace

// Ends the editor's edit; true when parameter c holds an edited value that differs from
// the one shown.
static bool editPending(model::Session& s, int c) {
  s.work.CardEditState = 0;
  if (c > s.base.ParamCount || c < 0) return false;
  return !model::unchanged(s.base.EditBuffer(c), s.base.DisplayBuffer(c, s.work.EditRow));
}

bool WriteCell(model::Session& s, int param, std::int32_t record, model::Cell value, ValueForm form) {
  if (!appendOrTell(s, cellLine(s, param, record, value, form))) return false;
  s.base.ValueTable(param, record) = std::move(value);
  return true;
}

bool CommitCardEdit(model::Session& s) {
  auto& b = s.base;
  auto& w = s.work;
  const int c = w.CurrentColumn;
  if (!editPending(s, c)) return true;

  if (w.EditRightsMode == 1 && b.DisplayBuffer(c, w.EditRow).length() > 0) {
    const auto answer = s.dialogs().message("Подтвердите изменение данных", model::Buttons::YesNo,
                                            "подтверждение изменений", model::Icon::Warning);
    if (answer != model::Answer::Yes) b.EditBuffer(c) = b.DisplayBuffer(c, w.EditRow);
  } else if (w.EditRightsMode == 2) {
    s.dialogs().message("Измененять данные запрещено", model::Buttons::Ok, "Запрет изменений",
                        model::Icon::Stop);
    b.EditBuffer(c) = b.DisplayBuffer(c, w.EditRow);
    return true;
  }

  if (b.ParamTypes(c) > 9) {
    b.DisplayBuffer(c, w.EditRow) = b.EditBuffer(c);
    b.StoreBuffer(c) = model::Cell::text(ComposeDynamicValue(b, c));
  } else {
    b.DisplayBuffer(c, 0) = b.EditBuffer(c);
    b.StoreBuffer(c) = b.EditBuffer(c);
  }
  if (!model::unchanged(b.StoreBuffer(c), b.ValueTable(c, w.CurrentRecord))) {
    if (!WriteCell(s, c, w.CurrentRecord, b.StoreBuffer(c))) return false;
    // The buffer shows what the cell now holds (apostrophes for double quotes).
    b.StoreBuffer(c) = b.ValueTable(c, w.CurrentRecord);
  }
  redisplay(s);
  return true;
}

bool CommitEditorValue(model::Session& s) {
  auto& b = s.base;
  auto& w = s.work;
  const int c = w.CommitColumn;
  if (!editPending(s, c)) return true;
  b.DisplayBuffer(c, w.EditRow).clear();
  b.DisplayBuffer(c, 0) = b.EditBuffer(c);
  b.StoreBuffer(c) = b.EditBuffer(c);
  if (!model::unchanged(b.StoreBuffer(c), b.ValueTable(c, w.CurrentRecord))) {
    if (!WriteCell(s, c, w.CurrentRecord, b.StoreBuffer(c), ValueForm::Quoted)) return false;
  }
  if (b.RecordCount < w.CurrentRecord) b.RecordCount = w.CurrentRecord;
  return true;
}

bool CommitTableCell(model::Session& s) {
  auto& b = s.base;
  const int c = s.work.CurrentColumn;
  const std::int32_t r = s.work.CurrentRecord;
  model::Cell& v = b.ValueTable(c, r);
  return appendOrTell(s, cellLine(s, c, r, v, ValueForm::ByType));
}

}  // namespace services
