/*
 * Checks, stores and saves the reserves of parameters, records and menu rows with which a base is
 * next loaded. Typed values go through reserveRefusal, which returns the message to show or
 * nothing, before store puts them into the base. SaveReservesInFull then writes the whole base,
 * while IncreaseCapacity writes it in full only after a structure change and loads it again at
 * once.
 */
#include "services/reserves.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "services/structure_save.h"
#include "model/allocation.h"
#include "model/base_companions.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/file_ops.h"
#include "model/number_text.h"
#include "model/record_ids.h"
#include "model/session.h"

namespace services {

namespace {

// A count and its reserve together must fit the signed type: 32767 for parameters and menu rows,
// 2147483647 for records.
constexpr double kWidth16 = std::numeric_limits<std::int16_t>::max();
constexpr double kWidth32 = std::numeric_limits<std::int32_t>::max();
// What a record reserve below it is read as.
constexpr double kLeastRecordReserve = 100;

std::string whole(double v) {
  std::string t = model::cellText(model::Cell::number(v));
  return t;
}

// The upper end is held at 0, so a count already past its limit does not show a negative range.
std::string rangeText(double most) { return "НЕДОПУСТИМЫЙ РЕЗЕРВ - допустимо от 0 до " + whole(std::max(0.0, most)); }

double current(const model::Base& b, Reserve kind) {
  switch (kind) {
    case Reserve::Params: return model::numericValue(b.ParamReserve);
    case Reserve::Records: return model::numericValue(b.RecordReserve);
    case Reserve::MenuRows: return b.MenuRowReserve;
  }
  return 0;
}

void store(model::Base& b, Reserve kind, double value) {
  switch (kind) {
    case Reserve::Params: b.ParamReserve = model::Cell::number(value); break;
    case Reserve::Records: b.RecordReserve = model::Cell::number(value); break;
    // The narrowing relies on reserveRefusal having passed the value. Menu rows are rounded here,
    // while the other two reserves keep a fraction.
    case Reserve::MenuRows: b.MenuRowReserve = static_cast<std::int16_t>(std::nearbyint(value)); break;
  }
}

}  // namespace

std::optional<std::string> reserveRefusal(const model::Base& b, Reserve kind, double value) {
  // NaN has to be caught first, because every comparison below would be false for it and let it
  // through.
  if (!std::isfinite(value)) return rangeText(0);
  switch (kind) {
    case Reserve::Params: {
      // With 32000 parameters the most is 767; a reserve of 768 is refused.
      const double most = kWidth16 - b.ParamCount;
      if (value < 0 || std::nearbyint(b.ParamCount + value) > kWidth16) return rangeText(most);
      break;
    }
    case Reserve::MenuRows: {
      const double most = kWidth16 - b.MenuRowCount;
      if (value < 0 || std::nearbyint(b.MenuRowCount + value) > kWidth16) return rangeText(most);
      break;
    }
    case Reserve::Records: {
      const double most = kWidth32 - b.RecordCount;
      // A reserve of 10 is checked as 100, the number of records that would really be allocated.
      const double allocated = std::max(kLeastRecordReserve, value);
      if (value < 0 || std::nearbyint(b.RecordCount + allocated) > kWidth32) return rangeText(most);
      break;
    }
  }
  // The arrays the next load would allocate must fit in this computer's memory.
  model::Base probe;
  // Only the counts and reserves are copied, not the data, so the trial is cheap and leaves the
  // base untouched.
  probe.RecordCount = b.RecordCount;
  probe.ParamCount = b.ParamCount;
  probe.MenuRowCount = b.MenuRowCount;
  probe.PageCount = b.PageCount;
  probe.RecordReserve = model::Cell::number(std::max(kLeastRecordReserve, model::numericValue(b.RecordReserve)));
  probe.ParamReserve = b.ParamReserve;
  probe.MenuRowReserve = b.MenuRowReserve < 1 ? std::int16_t{100} : b.MenuRowReserve;
  // Comes last so that the value under test replaces the reserve copied above.
  store(probe, kind, kind == Reserve::Records ? std::max(kLeastRecordReserve, value) : value);
  // An AllocationError from either check becomes a refusal; other exceptions go on to the caller.
  try {
    model::checkFitsInMemory(probe);
    // Nor may it pass what the next load takes for a damaged header.
    model::checkReservesBudget(probe);
  } catch (const model::AllocationError&) {
    return std::string("НЕДОПУСТИМЫЙ РЕЗЕРВ - не хватит памяти для загрузки базы");
  }
  return std::nullopt;
}

// Returns false and leaves the base as it was when the value is refused.
bool setReserveFromText(model::Base& b, Reserve kind, std::string_view text) {
  const double value = model::leadingNumber(text);
  if (reserveRefusal(b, kind, value)) return false;
  store(b, kind, value);
  return true;
}

// Stores nothing: it gives the reason for a refusal and returns the reserve the base holds, so a
// refused entry gives way to the last accepted one.
std::string reserveShownOnLeaving(model::Session& s, Reserve kind, std::string_view text) {
  if (const auto refusal = reserveRefusal(s.base, kind, model::leadingNumber(text))) s.dialogs().message(*refusal);
  return reserveText(s.base, kind);
}

std::string reserveText(const model::Base& b, Reserve kind) {
  switch (kind) {
    case Reserve::Params: return model::cellText(b.ParamReserve);
    case Reserve::Records: return model::cellText(b.RecordReserve);
    case Reserve::MenuRows: return std::to_string(b.MenuRowReserve);
  }
  return {};
}

bool SaveReservesInFull(model::Session& s) {
  model::Base& b = s.base;
  // What fits depends on the current counts, so reserves accepted earlier are checked again before
  // anything is written.
  for (Reserve kind : {Reserve::Params, Reserve::Records}) {
    if (const auto refusal = reserveRefusal(b, kind, current(b, kind))) {
      s.dialogs().message(*refusal);
      return false;
    }
  }
  s.dialogs().message(model::kReloadEverywhereText);
  model::RecountParameters(b);
  model::RecountRecords(b, s.storage);
  // Must follow the recounts, which settle how many records the save has to cover.
  s.storage.LastRecordToSave = b.RecordCount;
  if (!model::SaveDatabase(s, s.storage.paths.BasePath, 1)) {
    // When readAgainIfStale returns true no write error is shown, but the result is still false,
    // as nothing was saved.
    if (!model::readAgainIfStale(s)) s.dialogs().message(model::kBaseWriteErrorText);
    return false;
  }
  // Cleared only after a successful save, so that a failed one leaves the structure marked as
  // edited.
  s.storage.TableStructureEdited = 0;
  s.storage.SavedRecordCount = b.RecordCount;
  // The save emptied both under the journal lock; a missing one is created empty, an
  // existing one is left to the lines other workstations append from now on.
  for (const std::string& file : {model::recordAllocatorPath(s), model::baseFolderJournalPath(s)}) {
    std::error_code ec;
    if (!file.empty() && !std::filesystem::exists(file, ec)) {
      try {
        model::CreateEmptyFile(file);
      } catch (const std::exception&) {
        // The base itself is already written at this point; false tells only that a companion file
        // could not be created.
        s.dialogs().message(model::kBaseWriteErrorText);
        return false;
      }
    }
  }
  return true;
}

bool IncreaseCapacity(model::Session& s, std::string_view paramText, std::string_view stateText) {
  model::Base& b = s.base;
  // Both numbers are rounded before the check, so what is checked is what is stored; 12.5 becomes
  // 12.
  const double params = std::nearbyint(model::leadingNumber(paramText));
  const double states = std::nearbyint(model::leadingNumber(stateText));
  // Both values are checked before either is stored, so a refusal changes nothing.
  for (auto [kind, value] : {std::pair{Reserve::Params, params}, std::pair{Reserve::MenuRows, states}}) {
    if (const auto refusal = reserveRefusal(b, kind, value)) {
      s.dialogs().message(*refusal);
      return false;
    }
  }
  // Kept to put the reserves back if the save fails.
  const model::Cell oldParams = b.ParamReserve;
  const std::int16_t oldStates = b.MenuRowReserve;
  store(b, Reserve::Params, params);
  store(b, Reserve::MenuRows, states);
  // A structure change carries no journal lines: the save then writes everything and empties
  // the journal; otherwise the journal stays for the read that follows.
  const bool inFull = services::structureChanged(s);
  // A full save has to reach the last record; otherwise the mark stays where it was.
  if (inFull) s.storage.LastRecordToSave = b.RecordCount;
  if (!model::SaveDatabase(s, s.storage.paths.BasePath, inFull ? 1 : 0)) {
    b.ParamReserve = oldParams;
    b.MenuRowReserve = oldStates;
    // Reading the base again now would throw away what was not written.
    if (!model::readAgainIfStale(s)) s.dialogs().message(model::kBaseWriteErrorText);
    return false;
  }
  if (inFull) s.storage.TableStructureEdited = 0;
  // The load has to follow the save, since it reads back the reserves just written and allocates
  // by them. The 20 and 100 set afterwards are in memory only; nothing here saves them.
  model::LoadDatabase(s);
  s.base.ParamReserve = model::Cell::number(20);
  s.base.MenuRowReserve = 100;
  return true;
}

}  // namespace services
