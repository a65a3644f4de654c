/*
 * Applies the card form settings that need more than storing a value. The day counter and the key
 * mode are written to the base settings, marked as changed and saved at once. Switching on the
 * name search first normalises the names in the base and then builds and saves a sorted index of
 * them; the search flag is raised only when that succeeded.
 */
#include "settings/card_form_settings.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "model/alpha_index.h"
#include "model/base_companions.h"
#include "model/cp1251.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "services/commits.h"
#include "settings/settings_controls.h"

namespace settings {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kDark = 0x404000;

// Compares bytes as unsigned: Cyrillic letters lie above 127 in Windows-1251 and could be negative
// as plain char, which would sort them ahead of Latin letters.
bool lessBytes(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// The busy pointer while the index is built.
struct Busy {
  // The destructor restores the pointer on every way out of the build, early returns included.
  model::Session& s;
  explicit Busy(model::Session& session) : s(session) { s.shell().setBusyPointer(true); }
  ~Busy() { s.shell().setBusyPointer(false); }
};

}  // namespace

void chooseDayCounter(model::Session& s, int k) {
  model::Base& b = s.base;
  if (k < 0 || k > b.ParamCount) return;
  s.baseSettings.DayCounterColumn = static_cast<std::int16_t>(k);
  // The setting is held twice, in the base settings and in the working state, and both must agree.
  s.work.DayCounterColumn = static_cast<std::int16_t>(k);
  if (k > 0 && b.ParamTypes.inBounds(k)) b.ParamTypes(k) = model::ParamType::Number;
  s.storage.SettingsChanged = 1;
  model::SaveFormSettings(s, "A_A", nullptr, 0);
}

std::string dayCounterName(const model::Session& s) {
  const int k = s.baseSettings.DayCounterColumn;
  const model::Base& b = s.base;
  return k >= 0 && b.ParamNames.inBounds(k) ? model::cellText(b.ParamNames(k)) : std::string();
}

KeyModeColours LRED77(const model::Session& s) {
  // A stored value other than 1 counts as mode 0, so one label is always shown as chosen.
  const int chosen = s.baseSettings.EditorKeyMode == 1 ? 1 : 0;
  KeyModeColours c{};
  c.back[chosen] = kWhite;
  c.fore[chosen] = kBlack;
  c.back[1 - chosen] = kDark;
  c.fore[1 - chosen] = kWhite;
  return c;
}

void chooseEditorKeyMode(model::Session& s, int index) {
  if (index != 0 && index != 1) return;
  s.baseSettings.EditorKeyMode = static_cast<std::int16_t>(index);
  s.storage.SettingsChanged = 1;
  model::SaveFormSettings(s, "A_A", nullptr, 0);
}

std::string normalisedName(std::string_view name) { return model::upperText(model::trimSpaces(name)); }

bool buildNameIndex(model::Session& s) {
  Busy busy(s);
  model::Base& b = s.base;
  services::WriteAttempt attempt(s);
  if (s.work.EditRightsMode == 2) {
    // Read-only: told once, nothing rewritten or built.
    attempt.allowed(model::Cell::text("-"));
    return false;
  }
  // Both the record count and the table's upper bound limit the loop, so it stays inside the
  // allocated records.
  const std::int32_t records = std::min<std::int32_t>(b.RecordCount, b.ValueTable.recordUpper());
  struct Entry {
    std::int32_t record;
    std::string key;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(std::max(records, 0)));
  {
    // The index is rebuilt below: the notes of the rewritten names need no merge meanwhile.
    const std::int16_t searching = s.loadFlags.AutoSearchByName;
    s.loadFlags.AutoSearchByName = 0;
    // Runs on early returns as well: the search flag gets its former value back, and the changed
    // names noted meanwhile are dropped.
    struct Restore {
      model::Session& s;
      std::int16_t v;
      ~Restore() {
        s.loadFlags.AutoSearchByName = v;
        s.names.changedNames.clear();
      }
    } restore{s, searching};
    for (std::int32_t r = 1; r <= records; ++r) {
      const model::Cell& cell = b.ValueTable(0, r);
      if (cell.length() == 0) continue;
      const std::string name = model::cellText(cell);
      std::string normal = normalisedName(name);
      // Names already in normal form are not written again. The first write that is not allowed
      // ends the build before the index is touched.
      if (normal != name && !attempt.write(0, r, model::Cell::text(normal))) return false;
      if (model::charCount(normal) < 2) continue;
      std::string key = model::utf8ToCp1251(normal);
      const auto first = static_cast<unsigned char>(key[0]);
      // In Windows-1251 the codes 192 to 223 are А to Я. Ё has code 168, so names that begin with
      // it are not indexed.
      if (first < 192 || first > 223) continue;
      entries.push_back({r, std::move(key)});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& x, const Entry& y) { return lessBytes(x.key, y.key); });
  model::NameIndexState& x = s.names;
  // The array keeps at least one slot even without entries; NameIndexCount holds the true number.
  // The index counts from 1, so entry i goes to slot i + 1.
  x.NameIndex.redim(std::max<std::int32_t>(static_cast<std::int32_t>(entries.size()), 1));
  for (std::size_t i = 0; i < entries.size(); ++i) x.NameIndex(static_cast<std::int32_t>(i) + 1) = entries[i].record;
  x.NameIndexCount = static_cast<std::int32_t>(entries.size());
  model::buildNameIndexLetters(s);
  const std::string path = model::alphaIndexPath(s);
  try {
    model::SaveAlphaIndex(s, path);
  } catch (const std::exception&) {
    s.dialogs().message(fileWriteFailure(path));
    return false;
  }
  return true;
}

void switchNameSearch(model::Session& s, int value) {
  if (value != 0) {
    s.dialogs().message(kBuildingIndexText);
    // Without an index the search stays off, so that no save writes a stale one.
    if (!buildNameIndex(s)) return;
  } else {
    s.dialogs().message(kDeletingIndexText);
    std::error_code ec;
    // The error code overload does not throw, and a file that is already gone is no failure.
    std::filesystem::remove(model::alphaIndexPath(s), ec);
  }
  s.loadFlags.AutoSearchByName = static_cast<std::int16_t>(value != 0 ? 1 : 0);
}

}  // namespace settings
