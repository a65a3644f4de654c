// The record section (the value table, plain or with the name and ID columns scrambled)
// and the record-flag section (the saved exclusions).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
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

// A window of the record section: bytes of the file from a line start, loaded and read by
// pieces on several threads. Its pieces are fixed ranges of it, and a piece takes as its rows
// the records of the lines that start in its range (past its first byte: the line after each
// line end in it; the first piece takes the window's first line too), so that pieces fill
// rows of their own, counted before any is read. A piece read from the position and row where
// the record before it ended reads exactly what one reader going through would; where it then
// stops at the next piece's first line with one record per line, the next piece starts right
// too. The last line the window takes runs on into a tail loaded with it, where the next
// window starts.
struct Piece {
  std::size_t from = 0;  // the range, of the window's bytes
  std::size_t to = 0;
  std::size_t loaded = 0;  // of the range's bytes (and of the tail, for the last piece)
  std::size_t lines = 0;   // the lines it takes
  std::size_t begin = 0;   // where its first line starts
  std::size_t end = 0;     // where the line after its last starts (npos: not in the window)
  std::size_t firstRow = 0;
  std::size_t lineRows = 0;  // firstRow + lines
  std::size_t rowLimit = 0;  // lineRows, or one past the last record
  // Where the reading stopped, the row after the last record read, and whether it stopped
  // without an error or running out of the bytes at hand.
  std::size_t stop = 0;
  std::size_t rowEnd = 0;
  bool clean = false;
};

struct Window {
  std::unique_ptr<char[]> bytes;
  std::size_t start = 0;                      // the file position of its first byte
  std::size_t size = 0;                       // the bytes loaded, from the first on
  std::size_t next = std::string_view::npos;  // where the next window starts
  std::vector<Piece> pieces;
};

constexpr std::size_t kNoLine = std::string_view::npos;

// The first line start in bytes [from, to): the byte after the first line end there.
std::size_t lineStartIn(const char* bytes, std::size_t from, std::size_t to) {
  if (from >= to) return kNoLine;
  const void* at = std::memchr(bytes + from, '\n', to - from);
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes) + 1 : kNoLine;
}

// The line ends in bytes [from, to).
std::size_t lineEnds(const char* bytes, std::size_t from, std::size_t to) {
  std::size_t n = 0;
  for (const char *p = bytes + from, *end = bytes + to;
       p < end && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p)
    ++n;
  return n;
}

// Loads piece k of the window from the file and counts the lines it takes; the last piece
// loads the tail too, and finds where the next window starts.
void loadPiece(const ItemReader& r, Window& w, std::size_t k, std::size_t tailBytes) {
  Piece& piece = w.pieces[k];
  const bool last = k + 1 == w.pieces.size();
  const std::size_t wanted = piece.to - piece.from + (last ? tailBytes : 0);
  piece.loaded = r.readAt(w.start + piece.from, w.bytes.get() + piece.from, wanted);
  const std::size_t to = piece.from + std::min(piece.loaded, piece.to - piece.from);
  piece.lines = lineEnds(w.bytes.get(), piece.from, to) + (k == 0 ? 1 : 0);
  piece.begin = k == 0 ? 0 : lineStartIn(w.bytes.get(), piece.from, to);
  if (last) w.next = lineStartIn(w.bytes.get(), piece.to, piece.from + piece.loaded);
}

// Lays out the pieces of a window of windowBytes from start.
void planWindow(Window& w, std::size_t start, std::size_t windowBytes, std::size_t pieceBytes) {
  w.start = start;
  w.size = 0;
  w.next = kNoLine;
  w.pieces.clear();
  for (std::size_t from = 0; from < windowBytes; from += pieceBytes) {
    Piece piece;
    piece.from = from;
    piece.to = std::min(from + pieceBytes, windowBytes);
    w.pieces.push_back(piece);
  }
}

// Once a window's pieces are loaded: the bytes at hand, where each piece's lines end, and the
// rows they take from row on.
void settleWindow(Window& w, std::size_t row, std::size_t lastRow) {
  w.size = 0;
  for (const Piece& piece : w.pieces) {
    w.size = piece.from + piece.loaded;
    if (piece.loaded < piece.to - piece.from) break;
  }
  // Where the file ends in the window, no window follows.
  if (w.size < w.pieces.back().to) w.next = kNoLine;
  for (std::size_t k = 0; k < w.pieces.size(); ++k) {
    Piece& piece = w.pieces[k];
    piece.end = w.next;
    for (std::size_t j = k + 1; j < w.pieces.size(); ++j)
      if (w.pieces[j].lines > 0) {
        piece.end = w.pieces[j].begin;
        break;
      }
    piece.firstRow = row;
    piece.lineRows = row + piece.lines;
    piece.rowLimit = std::min(piece.lineRows, lastRow + 1);
    row = piece.lineRows;
  }
}

void readPiece(std::string_view bytes, Piece& piece, CellMaker& m, const RecordLayout& layout) {
  piece.stop = piece.begin;
  piece.rowEnd = piece.firstRow;
  piece.clean = true;
  if (piece.lines == 0 || piece.firstRow >= piece.rowLimit) return;
  if (piece.begin >= bytes.size()) {
    piece.clean = false;
    return;
  }
  ItemReader r(bytes.substr(piece.begin));
  std::size_t row = piece.firstRow;
  try {
    for (; row < piece.rowLimit; ++row) readRecord(r, m, layout, row, piece.rowLimit);
    piece.clean = !r.ranToEnd();
  } catch (...) {
    // Read again by the reader going through, which meets the same failure or none.
    piece.clean = false;
  }
  piece.stop = piece.begin + r.position();
  piece.rowEnd = row;
}

// Reads records row.. of the plain layout in windows on several threads, as long as the file
// has one record per line; returns the next row to read, with the reader after the records
// read. While one window is read, the next is loaded from the file and its lines counted.
// Where a piece does not continue where the one before it ended (a text holding a line end, a
// damaged file), the rows of the pieces from there on are emptied again and the records from
// there are left to the reader going through.
std::size_t readInWindows(ItemReader& r, std::vector<CellMaker>& makers, const RecordLayout& layout, std::size_t row,
                          std::size_t lastRow, const BaseReadOptions& options) {
  const std::size_t pieceBytes = std::max<std::size_t>(options.pieceBytes, 1);
  const std::size_t windowBytes = std::max(options.windowBytes, 2 * pieceBytes);
  // The last line a window takes ends in its tail, unless it is longer than that.
  const std::size_t tailBytes = std::max(windowBytes / 8, std::size_t{64} << 10);
  const std::size_t threads = makers.size();
  if (r.remaining() < 2 * pieceBytes) return row;
  Window windows[2];
  for (Window& w : windows) w.bytes.reset(new char[windowBytes + tailBytes]);

  Window* current = &windows[0];
  Window* coming = &windows[1];
  planWindow(*current, r.position(), windowBytes, pieceBytes);
  shareOut(threads, current->pieces.size(), [&](std::size_t k, std::size_t) { loadPiece(r, *current, k, tailBytes); });
  for (;;) {
    settleWindow(*current, row, lastRow);
    if (current->size < 2 * pieceBytes && current->size < windowBytes) {
      // Too little left to share out: the reader going through reads it.
      r.seek(current->start);
      return row;
    }
    // The next window is loaded only where this one's lines end before the last record.
    const std::size_t windowRows = current->pieces.back().lineRows;
    const bool more = windowRows <= lastRow && current->next != kNoLine;
    if (more) {
      planWindow(*coming, current->start + current->next, windowBytes, pieceBytes);
      r.readAheadAt(coming->start + windowBytes + tailBytes, windowBytes);
    }
    const std::size_t loads = more ? coming->pieces.size() : 0;
    const std::string_view bytes(current->bytes.get(), current->size);
    shareOut(threads, loads + current->pieces.size(), [&](std::size_t k, std::size_t t) {
      if (k < loads) {
        loadPiece(r, *coming, k, tailBytes);
      } else {
        readPiece(bytes, current->pieces[k - loads], makers[t], layout);
      }
    });

    std::size_t k = 0;
    for (; k < current->pieces.size(); ++k) {
      const Piece& piece = current->pieces[k];
      if (!piece.clean) break;
      if (piece.rowEnd == lastRow + 1) {
        r.seek(current->start + piece.stop);
        return lastRow + 1;
      }
      if (piece.lines > 0 && (piece.stop != piece.end || piece.rowEnd != piece.lineRows)) break;
    }
    if (k == current->pieces.size()) {
      if (more) {
        row = windowRows;
        std::swap(current, coming);
        continue;
      }
      // Not reached (without a next window the last piece with lines ends nowhere): its
      // records are left to the reader going through all the same.
      while (k > 1 && current->pieces[k - 1].lines == 0) --k;
      --k;
    }
    // The pieces from k on read from a wrong start: nothing of theirs stays.
    for (std::size_t j = k; j < current->pieces.size(); ++j) {
      for (std::size_t i = current->pieces[j].firstRow; i < current->pieces[j].rowLimit; ++i) {
        layout.rowNumbers[i].clear();
        for (int p = layout.firstParam; p <= layout.np; ++p) layout.cols[static_cast<std::size_t>(p)][i].clear();
      }
    }
    r.seek(current->start + current->pieces[k].begin);
    return current->pieces[k].firstRow;
  }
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
  if (threads > 1 && !layout.scramble) row = readInWindows(r, makers, layout, row, last, options);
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
