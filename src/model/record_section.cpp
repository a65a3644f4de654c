// The record section (the value table, plain or with the name and ID columns scrambled)
// and the record-flag section (the saved exclusions).
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "model/base_sections.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/name_scramble.h"
#include "model/number_text.h"
#include "model/session.h"

namespace model {
namespace {

bool scrambled(const Session& s) { return s.header.BaseScrambleOn > 0; }

// The records written: SaveRange(0) (always 1) .. LastRecordToSave, as rows 1..N.
struct WrittenRange {
  std::int32_t first = 1;
  std::int32_t count = 0;
};

WrittenRange writtenRange(const Session& s) {
  WrittenRange range;
  range.first = std::max<std::int32_t>(1, s.storage.SaveRange[0]);
  const std::int64_t n =
      static_cast<std::int64_t>(s.storage.LastRecordToSave) - range.first + 1;
  range.count = n > 0 ? static_cast<std::int32_t>(n) : 0;
  return range;
}

// Column pointers of parameters 0..np, checked once for the records used.
std::vector<Cell*> columns(Base& b, int np, std::int64_t lastRecord) {
  if (lastRecord > b.ValueTable.recordUpper()) throwIndexError(static_cast<long>(lastRecord), b.ValueTable.recordUpper());
  std::vector<Cell*> cols(static_cast<std::size_t>(np) + 1);
  for (int p = 0; p <= np; ++p) cols[static_cast<std::size_t>(p)] = b.ValueTable.column(p).data();
  return cols;
}

// How a value item of one parameter is taken into its cell.
enum class Conversion : std::uint8_t { Quality, Number, Date, AsRead };

Conversion conversionOf(std::int16_t type) {
  switch (type) {
    case ParamType::Quality: return Conversion::Quality;
    case ParamType::Number: return Conversion::Number;
    case ParamType::Date: return Conversion::Date;
    default: return Conversion::AsRead;
  }
}

struct ColumnReader {
  Conversion conversion;
  std::int16_t stateCount;
};

// The cell of one value item (the item is not empty). A quality outside 1..StateCounts
// is stored as 0; a number or a date that is not numeric leaves the cell empty. The plain
// layout keeps a number item as read (a quoted numeric text stays a text); the scrambled
// layout stores numbers and dates as numbers.
Cell convertValue(ItemReader& r, const ItemReader::RawItem& v, const ColumnReader& c,
                  bool scramble) {
  switch (c.conversion) {
    case Conversion::Quality: {
      const auto x = parseNumber(v.bytes);
      const double state = x && *x >= 1 && *x <= c.stateCount ? *x : 0.0;
      return Cell::number(state);
    }
    case Conversion::Number:
    case Conversion::Date: {
      const auto x = parseNumber(v.bytes);
      if (!x) return Cell();
      if (scramble || !v.quoted) return Cell::number(*x);
      return r.textCell(v.bytes);
    }
    case Conversion::AsRead: break;
  }
  return r.toVariant(v);
}

// The name and ID columns of the scrambled layout: texts longer than the threshold are
// scrambled; numbers and empty cells are written as they are, so they keep their kind.
void writeScrambledColumn(ItemWriter& w, const Cell& c, std::string (*scramble)(std::string_view)) {
  if (!c.isText()) {
    w.cell(c);
    return;
  }
  const std::string bytes = itemTextBytes(c.textView());
  w.textBytes(static_cast<int>(bytes.size()) > kRecordColumnThreshold ? scramble(bytes) : bytes);
}

Cell readScrambledColumn(ItemReader& r, std::string (*unscramble)(std::string_view)) {
  const auto item = r.raw();
  if (item.bytes.empty()) return Cell();
  if (item.quoted && static_cast<int>(item.bytes.size()) > kRecordColumnThreshold)
    return r.textCell(unscramble(item.bytes));
  return r.toVariant(item);
}

// The cells of one record lie in as many columns as there are parameters, one cache line
// apart per eight records: fetch each column's next line ahead of its use.
constexpr std::size_t kPrefetchAhead = 64;
template <int ForWriting>
inline void prefetchRecord(const std::vector<Cell*>& cols, std::size_t rec, std::size_t lastRecord, int firstParam) {
  if ((rec & 7) != 0 || rec + kPrefetchAhead > lastRecord) return;
  for (std::size_t p = static_cast<std::size_t>(firstParam); p < cols.size(); ++p)
    __builtin_prefetch(cols[p] + rec + kPrefetchAhead, ForWriting);
}

}  // namespace

void WriteRecordSection(Session& s, ItemWriter& w) {
  Base& b = s.base;
  const int np = b.ParamCount;
  const WrittenRange range = writtenRange(s);
  if (range.count == 0) return;
  const std::int64_t last = static_cast<std::int64_t>(range.first) + range.count - 1;
  const auto cols = columns(b, np, last);
  if (last > b.RecordRowNumbers.upper()) throwIndexError(static_cast<long>(last), b.RecordRowNumbers.upper());

  if (!scrambled(s)) {
    for (std::int32_t i = 1; i <= range.count; ++i) {
      const std::size_t rec = static_cast<std::size_t>(range.first) + static_cast<std::size_t>(i) - 1;
      prefetchRecord<0>(cols, rec, static_cast<std::size_t>(last), 0);
      w.integer(i);
      for (int p = 0; p <= np; ++p) w.cell(cols[static_cast<std::size_t>(p)][rec]);
      w.endStatement();
      b.RecordRowNumbers(static_cast<long>(rec)) = Cell::number(i);
    }
    return;
  }

  // Scrambled: the values of parameters 2.. first, then the names, then the IDs; every
  // item followed by a comma and no line end, the next section continuing the line.
  for (std::int32_t i = 1; i <= range.count; ++i) {
    const std::size_t rec = static_cast<std::size_t>(range.first) + static_cast<std::size_t>(i) - 1;
    w.integer(i);
    for (int p = 2; p <= np; ++p) w.cell(cols[static_cast<std::size_t>(p)][rec]);
    w.endStatement(true);
    b.RecordRowNumbers(static_cast<long>(rec)) = Cell::number(i);
  }
  const bool hasIdColumn = b.ValueTable.paramUpper() >= 1;
  for (int column = 0; column <= 1; ++column) {
    for (std::int32_t i = 1; i <= range.count; ++i) {
      const long rec = static_cast<long>(range.first) + i - 1;
      if (column == 0) {
        writeScrambledColumn(w, b.ValueTable(0, rec), scrambleNameColumn);
      } else if (hasIdColumn) {
        writeScrambledColumn(w, b.ValueTable(1, rec), scrambleIdColumn);
      } else {
        w.empty();
      }
    }
    w.endStatement(true);
  }
}

void ReadRecordSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  const int np = b.ParamCount;
  const std::int32_t n = b.RecordCount;
  if (n <= 0) return;
  const auto cols = columns(b, np, n);
  if (n > b.RecordRowNumbers.upper()) throwIndexError(n, b.RecordRowNumbers.upper());
  const bool scramble = scrambled(s);

  std::vector<ColumnReader> readers(static_cast<std::size_t>(np) + 1);
  for (int p = 0; p <= np; ++p)
    readers[static_cast<std::size_t>(p)] = {p == 0 ? Conversion::AsRead : conversionOf(b.ParamTypes(p)),
                                            b.StateCounts(p)};

  const int firstParam = scramble ? 2 : 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto row = static_cast<std::size_t>(i);
    prefetchRecord<1>(cols, row, static_cast<std::size_t>(n), firstParam);
    b.RecordRowNumbers(i) = r.toVariant(r.raw());
    for (int p = firstParam; p <= np; ++p) {
      const auto item = r.raw();
      if (item.bytes.empty()) continue;  // the cell stays empty
      const auto pi = static_cast<std::size_t>(p);
      cols[pi][row] = convertValue(r, item, readers[pi], scramble);
    }
  }
  if (!scramble) return;

  // The name and ID columns are stored without type conversion.
  const bool hasIdColumn = b.ValueTable.paramUpper() >= 1;
  for (std::int32_t i = 1; i <= n; ++i) b.ValueTable(0, i) = readScrambledColumn(r, unscrambleNameColumn);
  for (std::int32_t i = 1; i <= n; ++i) {
    Cell id = readScrambledColumn(r, unscrambleIdColumn);
    if (hasIdColumn) b.ValueTable(1, i) = std::move(id);
  }
}

void WriteRecordFlagSection(Session& s, ItemWriter& w) {
  Base& b = s.base;
  const WrittenRange range = writtenRange(s);
  if (range.count == 0) return;  // no records, no line
  for (std::int32_t i = 0; i < range.count; ++i) w.cell(b.SavedExclusions(static_cast<long>(range.first) + i));
  w.endStatement();
}

void ReadRecordFlagSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  for (std::int32_t i = 1; i <= b.RecordCount; ++i) b.SavedExclusions(i) = r.variant();
}

}  // namespace model
