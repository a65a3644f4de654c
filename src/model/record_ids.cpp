/*
 * Proposes IDs for new records and finds records by ID or registration date. The session holds
 * buckets of record numbers keyed by the end of the ID: BuildIdIndex fills them from the value
 * table, UpdateIdIndex adds one record, and FindRecordsById takes a bucket only as candidates,
 * checking each against the table. IDs by date count from DayFirstRecord, which
 * FindLastRecordBeforeToday sets beforehand.
 */
#include "model/record_ids.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "model/cp1251.h"
#include "model/session.h"

namespace model {

double leadingNumber(std::string_view text) {
  std::string digits;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits.push_back(text[i++]);
  bool point = false;
  bool any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Blanks between digits are passed over as well, so "1 2" reads as 12; a line end there stops
    // the number.
    if (c == ' ' || c == '\t') continue;
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      any = true;
    } else if (c == '.' && !point) {
      digits.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  if (!any) return 0;
  // The exponent counts only when digits follow its letter: "5e" stays 5. D is written as e for
  // strtod, so "1d2" gives 100.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent;
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) exponent.push_back(text[k++]);
    bool expDigits = false;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
      exponent.push_back(text[k]);
      expDigits = true;
    }
    if (expDigits) digits += "e" + exponent;
  }
  const double v = std::strtod(digits.c_str(), nullptr);
  // An overflow such as "1e999" comes back infinite and is taken as 0.
  return std::isfinite(v) ? v : 0;
}

int IdIndexKey(std::string_view id) {
  const std::string_view last3 = rightChars(id, 3);
  // The three characters in reverse order, the last one first.
  std::string_view chars[3];
  std::size_t count = 0;
  // Steps by whole UTF-8 characters, so reversing the order cannot split a letter of several
  // bytes.
  for (std::size_t pos = 0; pos < last3.size() && count < 3;) {
    const std::size_t start = pos;
    decodeUtf8(last3, pos);
    chars[count++] = last3.substr(start, pos - start);
  }
  // Most IDs end in digits: the key is their number, read backwards.
  int digits = 0;
  bool allDigits = true;
  for (std::size_t k = count; k-- > 0;) {
    const std::string_view c = chars[k];
    if (c.size() != 1 || c[0] < '0' || c[0] > '9') {
      allDigits = false;
      break;
    }
    digits = digits * 10 + (c[0] - '0');
  }
  // An empty ID leaves here with key 0, as the loop found nothing to reject.
  if (allDigits) return digits;
  std::string reversed;
  for (std::size_t k = count; k-- > 0;) reversed.append(chars[k]);
  // Mixed endings: "x12" reversed is "21x", key 21; "a5-" gives "-5a", which is negative and has
  // no bucket.
  const double key = std::nearbyint(leadingNumber(reversed));
  if (!(key >= 0 && key < kIdBuckets)) return -1;
  return static_cast<int>(key);
}

namespace {

std::string idText(const Session& s, std::int32_t r) { return cellText(s.base.ValueTable(s.base.IdColumn, r)); }

}  // namespace

Cell NewRecordId(Session& s) {
  if (s.header.IdByDate <= 0) return Cell::number(s.base.RecordCount);
  const LocalDateTime now = s.now();
  char buf[64];
  // With CurrentRecord 15 and DayFirstRecord 12 on 5 March 2024 this gives "24-0305003".
  std::snprintf(buf, sizeof buf, "%02d-%02d%02d%03d", now.year % 100, now.month, now.day,
                s.work.CurrentRecord - s.ids.DayFirstRecord);
  return Cell::text(buf);
}

void FindLastRecordBeforeToday(Session& s) {
  // Stays 0 when no record is dated before today, so the day's numbers then equal the record
  // numbers.
  s.ids.DayFirstRecord = 0;
  const auto& dates = s.base.ValueTable.column(s.base.RegDateColumn);
  for (std::int32_t r = s.base.RecordCount; r >= 1; --r) {
    const Cell& d = dates.at(static_cast<std::size_t>(r));
    if (!d.isNumber()) continue;
    if (d.asNumber() < s.work.TodayDate) {
      s.ids.DayFirstRecord = r;
      return;
    }
  }
}

void BuildIdIndex(Session& s) {
  for (auto& bucket : s.ids.IdIndex) bucket.clear();
  const int idColumn = s.base.IdColumn;
  if (!s.base.ValueTable.inBounds(idColumn, 0)) return;
  const auto& ids = s.base.ValueTable.column(idColumn);
  const std::int32_t n = std::min<std::int32_t>(s.base.RecordCount, s.base.ValueTable.recordUpper());
  std::string text;
  for (std::int32_t r = 1; r <= n; ++r) {
    const Cell& c = ids[static_cast<std::size_t>(r)];
    if (c.length() == 0) continue;
    // The converted text is kept in a variable outside the loop, because the view passed on must
    // not outlive it; text cells are viewed without a copy.
    const int key = IdIndexKey(c.isText() ? c.textView() : (text = cellText(c), std::string_view(text)));
    if (key >= 0) s.ids.IdIndex[static_cast<std::size_t>(key)].push_back(r);
  }
}

void UpdateIdIndex(Session& s, std::int32_t record) {
  if (!s.base.ValueTable.inBounds(s.base.IdColumn, record)) return;
  const int key = IdIndexKey(idText(s, record));
  if (key < 0) return;
  // The entry under the record's former ID is not removed, and the same record may be added twice;
  // FindRecordsById filters out both.
  s.ids.IdIndex[static_cast<std::size_t>(key)].push_back(record);
}

std::vector<std::int32_t> FindRecordsById(const Session& s, std::string_view id) {
  std::vector<std::int32_t> found;
  const int key = IdIndexKey(id);
  if (key < 0) return found;
  for (const std::int32_t r : s.ids.IdIndex[static_cast<std::size_t>(key)]) {
    if (r < 1 || r > s.base.RecordCount || !s.base.ValueTable.inBounds(s.base.IdColumn, r)) continue;
    // Different IDs share a bucket, and an entry may be outdated, so the ID now in the table
    // decides.
    if (idText(s, r) != id) continue;
    if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
  }
  // Updates append in the order of editing, not of record numbers.
  std::sort(found.begin(), found.end());
  return found;
}

DateRange FindRecordRangeByDates(const Session& s, double from, double to, int& empty) {
  const auto& dates = s.base.ValueTable.column(s.base.RegDateColumn);
  const std::int32_t n = s.base.RecordCount;
  // A first beyond n marks that no record reaches from.
  DateRange range{n + 1, 1};
  bool lastFound = false;
  for (std::int32_t r = 1; r <= n; ++r) {
    const Cell& d = dates.at(static_cast<std::size_t>(r));
    if (d.isNumber() && std::floor(d.asNumber()) >= from) {
      range.first = r;
      break;
    }
  }
  // Only the two ends are matched, so undated records between them stay in the range. With dates
  // 3, 5, 7, from 4 to 6 gives 2..2, while 4 to 4 gives first 2, last 1: empty.
  for (std::int32_t r = n; r >= 1; --r) {
    const Cell& d = dates.at(static_cast<std::size_t>(r));
    if (d.isNumber() && std::floor(d.asNumber()) <= to) {
      range.last = r;
      lastFound = true;
      break;
    }
  }
  // Without a record up to `to` the last stays 1; the range is empty all the same (a day
  // before every record would otherwise give record 1).
  if (range.last < range.first || (n >= 1 && !lastFound)) empty = 1;
  return range;
}

}  // namespace model
