// The record section (the value table, plain or with the name and ID columns scrambled)
// and the record-flag section (the saved exclusions).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "model/base_file.h"
#include "model/base_sections.h"
#include "model/cell_maker.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/name_scramble.h"
#include "model/number_text.h"
#include "model/session.h"
#include "model/text_arena.h"
#include "model/threads.h"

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
  const std::int64_t n = static_cast<std::int64_t>(s.storage.LastRecordToSave) - range.first + 1;
  range.count = n > 0 ? static_cast<std::int32_t>(n) : 0;
  return range;
}

// Column pointers of parameters 0..np, checked once for the records used.
std::vector<Cell*> columns(Base& b, int np, std::int64_t lastRecord) {
  if (lastRecord > b.ValueTable.recordUpper())
    throwIndexError(static_cast<long>(lastRecord), b.ValueTable.recordUpper());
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

// The number of an item: one of up to 9 digits and nothing else, as most values of a base
// are, at once; any other as parseNumber reads it (which reads those alike).
std::optional<double> itemNumber(std::string_view bytes) {
  if (!bytes.empty() && bytes.size() <= 9) {
    std::uint32_t v = 0;
    std::size_t i = 0;
    for (; i < bytes.size(); ++i) {
      const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) - '0';
      if (digit > 9) break;
      v = v * 10 + digit;
    }
    if (i == bytes.size()) return static_cast<double>(v);
  }
  return parseNumber(bytes);
}

// The cell of one value item (the item is not empty). A quality outside 1..StateCounts
// is stored as 0; a number or a date that is not numeric leaves the cell empty. The plain
// layout keeps a number item as read (a quoted numeric text stays a text); the scrambled
// layout stores numbers and dates as numbers.
Cell convertValue(CellMaker& m, std::size_t column, const ItemReader::RawItem& v, const ColumnReader& c,
                  bool scramble) {
  switch (c.conversion) {
    case Conversion::Quality: {
      const auto x = itemNumber(v.bytes);
      const double state = x && *x >= 1 && *x <= c.stateCount ? *x : 0.0;
      return Cell::number(state);
    }
    case Conversion::Number:
    case Conversion::Date: {
      const auto x = itemNumber(v.bytes);
      if (!x) return Cell();
      if (scramble || !v.quoted) return Cell::number(*x);
      return m.text(column, v.bytes);
    }
    case Conversion::AsRead: break;
  }
  return m.variant(column, v);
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

Cell readScrambledColumn(ItemReader& r, CellMaker& m, std::size_t column, std::string (*unscramble)(std::string_view)) {
  const auto item = r.raw();
  if (item.bytes.empty()) return Cell();
  if (item.quoted && static_cast<int>(item.bytes.size()) > kRecordColumnThreshold)
    return m.text(column, unscramble(item.bytes));
  return m.variant(column, item);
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

// Where the records read go, and how each value is taken.
struct RecordLayout {
  std::vector<Cell*> cols;
  std::vector<ColumnReader> readers;
  Cell* rowNumbers = nullptr;
  int firstParam = 0;
  int np = 0;
  bool scramble = false;
};

// The row number and the values of one record (row); rows below rowLimit are this reader's.
void readRecord(ItemReader& r, CellMaker& m, const RecordLayout& layout, std::size_t row, std::size_t rowLimit) {
  prefetchRecord<1>(layout.cols, row, rowLimit - 1, layout.firstParam);
  const auto number = r.raw();
  const auto x = number.quoted || number.bytes.empty() ? std::nullopt : itemNumber(number.bytes);
  layout.rowNumbers[row] = x ? Cell::number(*x) : r.toVariant(number);
  for (int p = layout.firstParam; p <= layout.np; ++p) {
    const auto item = r.raw();
    if (item.bytes.empty()) continue;  // the cell stays empty
    const auto pi = static_cast<std::size_t>(p);
    layout.cols[pi][row] = convertValue(m, pi, item, layout.readers[pi], layout.scramble);
  }
}

// One thread's piece of the bytes at hand: it starts after a line end and takes as its rows
// firstRow.. one per line end in it, so that pieces fill rows of their own. A piece read from
// the position and row where the record before it ended reads exactly what one reader going
// through would; where it then stops at its end with one record per line, the next piece
// starts right too.
struct Piece {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t lines = 0;  // the line ends in the piece
  std::size_t firstRow = 0;
  std::size_t lineRows = 0;  // firstRow + lines
  std::size_t rowLimit = 0;  // lineRows, or one past the last record
  // Where the reading stopped, the row after the last record read, and whether it stopped
  // without an error or running out of the bytes at hand.
  std::size_t stop = 0;
  std::size_t rowEnd = 0;
  bool clean = false;
};

void readPiece(std::string_view bytes, Piece& piece, CellMaker& m, const RecordLayout& layout) {
  ItemReader r(bytes.substr(piece.begin));
  std::size_t row = piece.firstRow;
  const std::size_t length = piece.end - piece.begin;
  try {
    for (; r.position() < length && row < piece.rowLimit; ++row) readRecord(r, m, layout, row, piece.rowLimit);
    piece.clean = !r.ranToEnd();
  } catch (...) {
    // Read again by the reader going through, which meets the same failure or none.
    piece.clean = false;
  }
  piece.stop = piece.begin + r.position();
  piece.rowEnd = row;
}

// The line ends in bytes.
std::size_t lineEnds(std::string_view bytes) {
  std::size_t n = 0;
  for (const char *p = bytes.data(), *end = p + bytes.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
    ++n;
  return n;
}

// Reads records row.. of the plain layout in pieces on several threads, as long as the file
// has one record per line; returns the next row to read, with the reader after the records
// read. Where a piece does not continue where the one before it ended (a text holding a line
// end, a damaged file), the rows of the pieces from there on are emptied again and the
// records from there are left to the reader going through.
std::size_t readInPieces(ItemReader& r, std::vector<CellMaker>& makers, const RecordLayout& layout, std::size_t row,
                         std::size_t lastRow, const BaseReadOptions& options) {
  const std::size_t pieceBytes = std::max<std::size_t>(options.pieceBytes, 1);
  std::vector<Piece> pieces;
  while (row <= lastRow) {
    const std::string_view bytes = r.peek(options.windowBytes).substr(0, options.windowBytes);
    const std::size_t lastLineEnd = bytes.rfind('\n');
    if (lastLineEnd == std::string_view::npos || lastLineEnd + 1 < 2 * pieceBytes) break;
    const std::size_t cut = lastLineEnd + 1;
    const std::string_view window = bytes.substr(0, cut);
    // The disk reads the next window while this one is parsed.
    r.readAhead(options.windowBytes);

    // The pieces end at line ends; the lines in each are counted on every thread, and then
    // give each piece its first row.
    pieces.clear();
    for (std::size_t begin = 0; begin < cut;) {
      std::size_t end = cut;
      if (cut - begin > pieceBytes + pieceBytes / 2) {
        const std::size_t lineEnd = window.find('\n', begin + pieceBytes - 1);
        end = lineEnd == std::string_view::npos ? cut : lineEnd + 1;
      }
      Piece piece;
      piece.begin = begin;
      piece.end = end;
      pieces.push_back(piece);
      begin = end;
    }
    shareOut(makers.size(), pieces.size(), [&](std::size_t k, std::size_t) {
      pieces[k].lines = lineEnds(window.substr(pieces[k].begin, pieces[k].end - pieces[k].begin));
    });
    for (std::size_t k = 0, first = row; k < pieces.size(); ++k) {
      Piece& piece = pieces[k];
      piece.firstRow = first;
      piece.lineRows = first + piece.lines;
      piece.rowLimit = std::min(piece.lineRows, lastRow + 1);
      first = piece.lineRows;
    }
    shareOut(makers.size(), pieces.size(),
             [&](std::size_t k, std::size_t t) { readPiece(window, pieces[k], makers[t], layout); });

    std::size_t k = 0;
    for (; k < pieces.size(); ++k) {
      const Piece& piece = pieces[k];
      if (!piece.clean) break;
      if (piece.rowEnd == lastRow + 1) {
        r.advance(piece.stop);
        return lastRow + 1;
      }
      if (piece.stop != piece.end || piece.rowEnd != piece.lineRows) break;
    }
    if (k == pieces.size()) {
      r.advance(cut);
      row = pieces.back().lineRows;
      continue;
    }
    // The pieces from k on read from a wrong start: nothing of theirs stays.
    for (std::size_t j = k; j < pieces.size(); ++j) {
      for (std::size_t i = pieces[j].firstRow; i < pieces[j].rowLimit; ++i) {
        layout.rowNumbers[i].clear();
        for (int p = layout.firstParam; p <= layout.np; ++p) layout.cols[static_cast<std::size_t>(p)][i].clear();
      }
    }
    r.advance(pieces[k].begin);
    return pieces[k].firstRow;
  }
  return row;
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
  // Column 1 is the ID column only in a base with parameters; a base without them writes
  // its IDs empty, so that no cell beyond the last parameter reaches the file.
  const bool hasIdColumn = np >= 1;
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
  RecordLayout layout;
  layout.cols = columns(b, np, n);
  if (n > b.RecordRowNumbers.upper()) throwIndexError(n, b.RecordRowNumbers.upper());
  layout.rowNumbers = b.RecordRowNumbers.items().data();
  layout.scramble = scrambled(s);
  layout.np = np;
  layout.firstParam = layout.scramble ? 2 : 0;
  layout.readers.resize(static_cast<std::size_t>(np) + 1);
  for (int p = 0; p <= np; ++p)
    layout.readers[static_cast<std::size_t>(p)] = {p == 0 ? Conversion::AsRead : conversionOf(b.ParamTypes(p)),
                                                   b.StateCounts(p)};

  const BaseReadOptions& options = s.storage.readOptions;
  const int threads = std::clamp(options.threads > 0 ? options.threads : usableCores(), 1, 64);
  const std::size_t columnCount = static_cast<std::size_t>(np) + 1;
  std::vector<CellMaker> makers;
  makers.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) makers.emplace_back(b.ValueTable.texts(), columnCount);

  const auto last = static_cast<std::size_t>(n);
  if (threads > 1) b.ValueTable.makeResident(0, np, last + 1, threads);
  std::size_t row = 1;
  // The scrambled layout has no line ends to cut it at.
  if (threads > 1 && !layout.scramble) row = readInPieces(r, makers, layout, row, last, options);
  for (; row <= last; ++row) readRecord(r, makers[0], layout, row, last + 1);
  if (!layout.scramble) return;

  // The name and ID columns are stored without type conversion.
  for (std::int32_t i = 1; i <= n; ++i) b.ValueTable(0, i) = readScrambledColumn(r, makers[0], 0, unscrambleNameColumn);
  if (np >= 1) {
    for (std::int32_t i = 1; i <= n; ++i) b.ValueTable(1, i) = readScrambledColumn(r, makers[0], 1, unscrambleIdColumn);
    return;
  }
  // A base without parameters has no ID column: its IDs are written empty, and a value
  // there belongs to no column of the file.
  for (std::int32_t i = 1; i <= n; ++i)
    if (!r.raw().bytes.empty()) throw ReadError("an ID in a base without parameters");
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
  // The arrays were just allocated empty and most records have no flag: an empty item
  // leaves its memory untouched. A record flagged 1 is excluded.
  for (std::int32_t i = 1; i <= b.RecordCount; ++i) {
    Cell v = r.variant();
    if (v.isEmpty()) continue;
    b.SavedExclusions(i) = std::move(v);
    if (numericValue(b.SavedExclusions(i)) == 1) b.ExclusionStatus(i) = 5;
  }
}

}  // namespace model
