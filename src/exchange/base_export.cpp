/*
 * Copies the records of a base into a sheet through a SheetWriter and lists the questionnaire as
 * paragraphs, reading the session as const. When IDs are to be changed, exportedIds prepares them
 * all before the row loop, and writeBaseSheet then picks them by record number for both the ID
 * column and the substitute names. Anonymising comes before scrambling, so with both on, the
 * digits of the new "17-" labels are permuted too.
 */
#include "exchange/base_export.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <unordered_map>

#include "design/users_and_locks.h"
#include "model/cp1251.h"
#include "model/session.h"

namespace exchange {

using model::Cell;
namespace ParamType = model::ParamType;

DigitMap identityDigits() {
  DigitMap d{};
  for (int k = 0; k < 10; ++k) d[static_cast<std::size_t>(k)] = static_cast<char>('0' + k);
  return d;
}

// The shuffle starts at index 1, so 0 keeps its place. Each call seeds a new engine, so a caller
// that needs one mapping throughout must keep the returned map.
DigitMap randomDigits() {
  DigitMap d = identityDigits();
  std::random_device device;
  std::mt19937 engine(device());
  std::shuffle(d.begin() + 1, d.end(), engine);
  return d;
}

std::vector<std::string> exportedIds(const model::Session& s, const ExportOptions& o) {
  const model::Base& b = s.base;
  const int n = b.RecordCount;
  // Slot 0 stays unused so that the index is the record number; a record without an ID cell keeps
  // an empty string.
  std::vector<std::string> ids(static_cast<std::size_t>(n) + 1);
  const bool hasId = b.ParamCount >= 1;
  for (int r = 1; r <= n; ++r)
    if (hasId && b.ValueTable.inBounds(1, r)) ids[static_cast<std::size_t>(r)] = model::cellText(b.ValueTable(1, r));
  if (o.anonymise) {
    // Records that share an ID share the new one, numbered by the first of them.
    std::unordered_map<std::string, int> first;
    for (int r = 1; r <= n; ++r) {
      std::string& id = ids[static_cast<std::size_t>(r)];
      // emplace leaves an entry that is already there and returns it, so k is the first holder's
      // record number: IDs A, B, A become 17-1, 17-2, 17-1. Empty IDs count as one shared ID.
      const int k = first.emplace(id, r).first->second;
      id = "17-" + std::to_string(k);
    }
  }
  if (o.scramble) {
    for (int r = 1; r <= n; ++r) {
      std::string& id = ids[static_cast<std::size_t>(r)];
      // An ID of one character is left as it is.
      if (model::charCount(id) <= 1) continue;
      for (char& c : id)
        if (c >= '1' && c <= '9') c = o.digits[static_cast<std::size_t>(c - '0')];
    }
  }
  return ids;
}

namespace {

// A whole number in 1..limit, or 0.
int stateIndex(const Cell& v, int limit) {
  if (!v.isNumber()) return 0;
  const double x = v.asNumber();
  // Written as !(x > 0) so that NaN is refused too; the range check must come before the cast to
  // int.
  if (!(x > 0) || x > limit || x != std::floor(x)) return 0;
  return static_cast<int>(x);
}

}  // namespace

void writeBaseSheet(const model::Session& s, services::SheetWriter& sheet, const ExportOptions& o,
                    const std::function<void(int, int)>& progress) {
  const model::Base& b = s.base;
  // Parameter j goes to column j + 1, so the last parameter that fits is one below the last sheet
  // column.
  const int last = std::min(o.lastParam, kLastSheetColumn - 1);
  const int shown = std::min(last, static_cast<int>(b.ParamCount));
  const services::SheetCellFormat plain;
  const services::SheetCellFormat date = services::dateCellFormat();
  for (int j = 1; j <= shown; ++j)
    if (const std::string name = model::cellText(b.ParamNames(j)); !name.empty())
      sheet.writeText(1, j + 1, name, plain);
  const bool changesIds = o.anonymise || o.scramble;
  const std::vector<std::string> ids = changesIds ? exportedIds(s, o) : std::vector<std::string>{};
  const int n = b.RecordCount;
  const bool locks = design::viewLocksOn(s) || (s.work.EditRightsMode == 2 && s.header.HideLockedData == 1);
  for (int r = 1; r <= n; ++r) {
    if (progress) progress(r, n);
    // The row number comes from r, so a skipped record leaves a gap and later records keep their
    // rows.
    if (locks && design::recordCovered(s, r)) continue;
    const int row = r + 1;
    for (int j = 0; j <= shown; ++j) {
      // Tested before the ID replacement, so emptying parameter 1 leaves its column blank even
      // when anonymising; its title in row 1 is still written.
      if (j == o.emptied && j >= 1) continue;
      const int col = j + 1;
      if (changesIds && j == 1) {
        sheet.writeText(row, col, ids[static_cast<std::size_t>(r)], plain);
        continue;
      }
      if (o.anonymise && j == 0) {
        sheet.writeText(row, col, "Name-" + ids[static_cast<std::size_t>(r)], plain);
        continue;
      }
      if (!b.ValueTable.inBounds(j, r)) continue;
      const Cell& v = b.ValueTable(j, r);
      if (v.isEmpty()) continue;
      switch (b.ParamTypes(j)) {
        case ParamType::Quality:
          // The cell holds the number of a state, and the state's text is written; a number with
          // no state or an empty one leaves the cell blank.
          if (const int k = stateIndex(v, b.MenuRowCount); k > 0 && b.StateNames.inBounds(j, k))
            if (const std::string state = model::cellText(b.StateNames(j, k)); !state.empty())
              sheet.writeText(row, col, state, plain);
          break;
        case ParamType::Number:
          if (v.isNumber()) sheet.writeNumber(row, col, v.asNumber(), plain);
          break;
        case ParamType::Text:
          if (v.isNumber()) sheet.writeNumber(row, col, v.asNumber(), plain);
          else sheet.writeText(row, col, model::cellText(v), plain);
          break;
        case ParamType::Date:
          // Both bounds are exclusive; a value outside them leaves the cell blank.
          if (v.isNumber() && v.asNumber() > 1000 && v.asNumber() < 100000)
            sheet.writeNumber(row, col, v.asNumber(), date);
          break;
        default: break;
      }
    }
  }
}

std::vector<std::string> questionnaireParagraphs(const model::Session& s, bool numbered) {
  const model::Base& b = s.base;
  std::vector<std::string> out;
  const std::string indent(20, ' ');
  for (int j = 1; j <= b.ParamCapacity && b.ParamNames.inBounds(j); ++j) {
    const std::string name = model::cellText(b.ParamNames(j));
    if (name.empty()) break;
    out.push_back(numbered ? " " + std::to_string(j) + "." + name : name);
    for (int k = 1; k <= b.MenuRowCount && b.StateNames.inBounds(j, k); ++k) {
      const std::string state = model::cellText(b.StateNames(j, k));
      // The first empty state ends the parameter's list, even if later rows hold text.
      if (state.empty()) break;
      out.push_back(indent + state);
    }
  }
  return out;
}

}  // namespace exchange
