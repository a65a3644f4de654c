/*
 * Turns named sets into the lines of a text file beside the base and back. Numbers are held as
 * text in memory, so both writing and renumbering pass them through namedSetNumber. Renumbering
 * reads the whole file, maps each record through the lookup and replaces the file with the sets
 * that remain.
 */
#include "model/named_sets_file.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "model/atomic_file.h"
#include "model/base_copies.h"
#include "model/cp1251.h"
#include "model/file_numbering.h"
#include "model/item_text.h"
#include "model/record_ids.h"
#include "model/session.h"

namespace model {

int namedSetNumber(const std::string& text) {
  const double v = std::nearbyint(leadingNumber(text));
  // The negated test also catches NaN, which fails both comparisons; converting it or an
  // out-of-range value to int would be undefined.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return 0;
  return static_cast<int>(v);
}

std::string namedSetsPath(const Session& s) { return s.storage.paths.BasePathNoExt + ".opl"; }

std::string namedSetsBytes(const std::vector<NamedSet>& sets) {
  ItemWriter w;
  for (const NamedSet& set : sets)
    w.statement(set.name, static_cast<std::int32_t>(namedSetNumber(set.record)),
                static_cast<std::int32_t>(namedSetNumber(set.page)));
  return w.take();
}

// Adds to skipped without resetting it, so the caller sets the starting value.
std::vector<NamedSet> parseNamedSets(std::string_view bytes, int& skipped) {
  std::vector<NamedSet> sets;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // For a last line without LF this goes one past the size, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (trimSpaces(line).empty()) continue;
    try {
      ItemReader r(line);
      const ItemReader::RawItem name = r.raw();
      if (!name.quoted) throw ReadError("name");
      NamedSet set;
      set.name = cp1251ToUtf8(name.bytes);
      set.record = std::to_string(r.int32());
      set.page = std::to_string(r.int32());
      r.skipLineEnds();
      if (!r.atEnd()) throw ReadError("extra items");
      // Counts only accepted sets: if the second of three lines is skipped, the third gets number
      // 2.
      set.number = std::to_string(sets.size() + 1);
      sets.push_back(std::move(set));
    } catch (const ReadError&) { ++skipped; }
  }
  return sets;
}

bool renumberNamedSetsFile(Session& s, const FileNumberLookup& lookup) {
  const std::string path = namedSetsPath(s);
  std::error_code ec;
  // With the error code given, a failed check does not throw but counts as no file, leaving
  // nothing to renumber.
  if (s.storage.paths.BasePathNoExt.empty() || !std::filesystem::is_regular_file(path, ec)) return true;
  std::string bytes;
  try {
    bytes = readFileContents(path);
  } catch (const std::exception&) { return false; }
  int skipped = 0;
  std::vector<NamedSet> sets = parseNamedSets(bytes, skipped);
  std::vector<NamedSet> kept;
  kept.reserve(sets.size());
  for (NamedSet& set : sets) {
    const int record = namedSetNumber(set.record);
    // A number below 1 names no row, so such a set is kept without a lookup.
    if (record >= 1) {
      const std::int32_t row = lookup.knownRowOf(record);
      if (row < 1) continue;
      set.record = std::to_string(row);
    }
    kept.push_back(std::move(set));
  }
  return replaceFileContents(path, namedSetsBytes(kept));
}

}  // namespace model
