/*
 * Lays out list grids, fills them with records and searches names as they are typed. SetupListGrid
 * and ListRecordsInGrid read the same column settings, where row 0 names the parameter of a column
 * and row 1 its width, so both must be called with the same kind. The name search walks the sorted
 * name index and adds each hit through ListRecordsInGrid. Between keys it keeps its place in
 * NameSearchStart, from which a longer text continues.
 */
#include "services/record_lists.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>

#include "model/alpha_index.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/value_format.h"

namespace services {
namespace {

int nearestInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// The display text of a list cell.
std::string listCellText(const model::Session& s, int p, const model::Cell& v) {
  const auto& b = s.base;
  switch (b.ParamTypes(p)) {
    // A quality value is the number of a state, looked up among the state names of its own
    // parameter.
    case model::ParamType::Quality: return model::cellText(b.StateNames(p, nearestInt(v.asNumber())));
    case model::ParamType::Number:
    case model::ParamType::Text: return model::cellText(v, s.formats.decimalSeparator);
    case model::ParamType::Date:
      if (!v.isNumber()) return {};
      return formatOwnDate(v.asNumber());
    case model::ParamType::Time: return FormatTime(v.asNumber());
    default:
      // Pictures, the second text kind and dynamic values are not listed; the cell is
      // cleared so a reused row never shows the previous record's value.
      return {};
  }
}

// The name of a record is its value of parameter 0.
std::string nameOfRecord(const model::Session& s, std::int32_t r) {
  if (!s.base.ValueTable.inBounds(0, r)) return {};
  return model::cellText(s.base.ValueTable(0, r));
}

std::string lowerTrimmed(std::string_view t) { return model::lowerText(model::trimSpaces(t)); }

// Compares the Windows-1251 bytes as unsigned: where char is signed, code 192 would count as -64
// and put Cyrillic letters before Latin ones.
bool lessByCodes(const std::string& a, const std::string& b) {
  const std::string x = model::utf8ToCp1251(a);
  const std::string y = model::utf8ToCp1251(b);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c1, char c2) {
    return static_cast<unsigned char>(c1) < static_cast<unsigned char>(c2);
  });
}

void appendRecordRow(model::Session& s, std::int32_t record, Grid& grid) {
  int row = grid.rows();
  ListRecordsInGrid(s, record, record, row, ListTableKind::CardNameSearch, grid);
}

}  // namespace

// Each step has its own try block, so a setting that cannot be read costs one property of one
// column and the rest of the grid is still laid out.
void SetupListGrid(model::Session& s, int kind, Grid& grid) {
  const auto& b = s.base;
  int n = 0;
  try {
    n = nearestInt(b.ListTableSettings(0, kind, 0));
    // One column more than the settings count, because ListRecordsInGrid writes the record number
    // into column 0.
    grid.setCols(n + 1);
  } catch (const std::exception&) {}
  try {
    if (grid.cols() == 1) grid.setCols(3);
  } catch (const std::exception&) {}
  for (int c = 0; c <= n; ++c) {
    // Starts at -1 for every column, so that an unreadable setting does not carry over the
    // parameter of the column before.
    int p = -1;
    try {
      p = nearestInt(b.ListTableSettings(0, kind, c));
    } catch (const std::exception&) {}
    try {
      grid.setTextMatrix(0, c, model::cellText(b.ParamNames(p)));
    } catch (const std::exception&) {}
    try {
      grid.setColWidth(c, nearestInt(b.ListTableSettings(1, kind, c)));
    } catch (const std::exception&) {}
    int type = -1;
    try {
      type = b.ParamTypes(p);
    } catch (const std::exception&) {}
    try {
      if (type == model::ParamType::Number || type == model::ParamType::Date)
        grid.setColAlignment(c, GridAlign::CenterTop);
      // A date is shown whole, however narrow its column is set.
      grid.fitColumnToCells(c, type == model::ParamType::Date);
    } catch (const std::exception&) {}
    try {
      grid.setFixedAlignment(c, GridAlign::LeftTop);
    } catch (const std::exception&) {}
  }
}

void ListRecordsInGrid(model::Session& s, std::int32_t first, std::int32_t last, int& row, int kind, Grid& grid) {
  const auto& b = s.base;
  // The grid grows once for all the records: each growth lays its rows out anew.
  if (first <= last) {
    // Counted in 64 bits, since last - first + 1 can pass the 32-bit range. Starting at row 1,
    // records 5 to 7 need 1 + 3 = 4 rows.
    const std::int64_t needed = static_cast<std::int64_t>(row) + (static_cast<std::int64_t>(last) - first + 1);
    if (grid.rows() < needed) grid.setRows(static_cast<int>(std::min<std::int64_t>(needed, INT32_MAX)));
  }
  for (std::int32_t r = first; r <= last; ++r) {
    if (grid.rows() < row + 1) grid.setRows(grid.rows() + 1);
    grid.setTextMatrix(row, 0, std::to_string(r));
    const int cols = grid.cols();
    for (int c = 1; c < cols; ++c) {
      std::string text;
      try {
        const int p = nearestInt(b.ListTableSettings(0, kind, c));
        const model::Cell& v = b.ValueTable(p, r);
        if (v.length() > 0) text = listCellText(s, p, v);
      } catch (const std::exception&) {
        text.clear();  // a value that cannot be shown leaves the cell empty
      }
      // Written even when the text is empty, which clears what a reused row held.
      grid.setTextMatrix(row, c, text);
    }
    ++row;
  }
  // Also cuts off rows left from a longer list; with first above last nothing is written and the
  // grid just ends at row.
  grid.setRows(row);
}

void FindRecordsByNamePrefix(model::Session& s, int& key, std::string& textArg, Grid& grid) {
  model::keepNameIndexCurrent(s);  // names changed since are searched where they now sort
  auto& x = s.names;
  // Done before any key is judged, so a key that starts no search leaves only the header row.
  grid.setRows(1);
  std::string text = textArg;  // the working copy
  const int lastIndex = x.NameIndex.upper();
  if (key == 32 || key == 46 || key == 160) return;

  int length = model::charCount(text);
  // Sets the starting place from the first letter; when it returns false, NameSearchStart keeps
  // its old value.
  auto letterStart = [&](int code) -> bool {
    if (code < 192 || code > 225 || !x.NameIndexLetters.inBounds(code)) return false;
    x.NameSearchStart = model::Cell::number(x.NameIndexLetters(code));
    return true;
  };
  auto nameAt = [&](long i) { return nameOfRecord(s, x.NameIndex(i)); };

  // The last character is dropped, so "Кот" searches for "Ко" and a single character lists
  // nothing. The search goes back to the first letter's place, because a shorter text can match
  // names that lie before the saved one.
  if (key == 0 || key == 8) {
    if (length < 2) return;
    text = std::string(model::leftChars(text, length - 1));
    const int letter = model::ansiCode(model::upperText(model::leftChars(text, 1)));
    if (letter < 192 || letter > 223) return;
    if (!letterStart(letter)) return;
    length = model::charCount(text);
    text = lowerTrimmed(text);
  } else {
    if (key < 192 || key > 255) return;
    const std::string ch = model::ansiChar(key);
    if (text.empty()) {
      if (!letterStart(key)) return;
      const int start = nearestInt(x.NameSearchStart.asNumber());
      // A first letter needs no search for its place: up to 31 names are listed from the letter's
      // start, ending at the first name that begins otherwise.
      for (int i = start; i <= start + 30; ++i) {
        if (i > lastIndex || i < 0) return;
        if (model::leftChars(nameAt(i), 1) != ch) return;
        appendRecordRow(s, x.NameIndex(i), grid);
      }
      return;
    }
    text += ch;
    length += 1;
    text = lowerTrimmed(text);
  }

  // A search continued before any first letter set a starting place lists nothing.
  if (!x.NameSearchStart.isNumber() || lastIndex < 0) return;
  int j = nearestInt(x.NameSearchStart.asNumber());
  if (j < 0) return;
  for (; j <= lastIndex; ++j) {
    // length was counted before the text was trimmed, and the name's start is cut to that length
    // and then trimmed too, so a trailing space does not spoil the match.
    const std::string prefix(model::leftChars(nameAt(j), length));
    if (lowerTrimmed(prefix) == text) break;
    if (lessByCodes(text, prefix)) return;
  }
  // Kept for the next key: names matching a longer text cannot lie before the first match of this
  // one. With no match j is lastIndex + 1, and the loop below ends at once.
  x.NameSearchStart = model::Cell::number(j);
  for (int i = j; i <= j + 30; ++i) {
    if (i > lastIndex) return;
    if (lowerTrimmed(model::leftChars(nameAt(i), length)) != text) return;
    appendRecordRow(s, x.NameIndex(i), grid);
  }
}

}  // namespace services
