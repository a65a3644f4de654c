#include "model/atomic_file.h"
#include "model/alpha_index.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/item_text.h"
#include "model/session.h"

namespace model {
namespace {

// Names compare by their Windows-1251 codes, case-sensitively.
std::string nameKey(const Session& s, std::int32_t r) {
  if (!s.base.ValueTable.inBounds(0, r)) return {};
  return utf8ToCp1251(cellText(s.base.ValueTable(0, r)));
}

bool lessBytes(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

struct Entry {
  std::int32_t record;
  std::string key;
};

// A record whose name is indexed when it joins the index: a name beginning with a capital
// Cyrillic letter. Its key then goes into added.
void collectIfIndexed(const Session& s, std::int32_t r, std::vector<Entry>& added) {
  std::string key = nameKey(s, r);
  if (key.empty()) return;
  const auto first = static_cast<unsigned char>(key[0]);
  if (first < 192 || first > 223) return;
  added.push_back({r, std::move(key)});
}

// NameIndex becomes the old entries, in their order, with the added records merged in by name
// from the back; NameIndex keeps at least `upper` as its last index, its elements beyond the
// entries 0.
void mergeIntoIndex(Session& s, const std::vector<std::int32_t>& old, std::vector<Entry>& added, int upper) {
  auto& x = s.names;
  // Stable by record number on equal names, as the selection sort of the format keeps them.
  std::stable_sort(added.begin(), added.end(), [](const Entry& a, const Entry& b) { return lessBytes(a.key, b.key); });
  const auto n = static_cast<std::int32_t>(old.size());
  const auto m = static_cast<std::int32_t>(added.size());
  x.NameIndex.redim(std::max(upper, n + m));
  // Merge from the back: a new name equal to an indexed one ends up before it.
  std::int32_t j = m;
  for (std::int32_t i = n; i >= 1; --i) {
    const std::string oldKey = nameKey(s, old[static_cast<std::size_t>(i - 1)]);
    while (j >= 1 && lessBytes(oldKey, added[static_cast<std::size_t>(j - 1)].key)) {
      x.NameIndex(i + j) = added[static_cast<std::size_t>(j - 1)].record;
      --j;
    }
    x.NameIndex(i + j) = old[static_cast<std::size_t>(i - 1)];
  }
  for (; j >= 1; --j) x.NameIndex(j) = added[static_cast<std::size_t>(j - 1)].record;
  x.NameIndexCount = n + m;
  buildNameIndexLetters(s);
}

}  // namespace

void LoadAlphaIndex(Session& s, const std::string& path) {
  if (!fileExists(path)) return;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) throw ReadError("cannot read the name index");

  const std::int32_t nz = s.base.RecordCount;
  ItemReader reader(bytes);
  std::int32_t saved = reader.int32();
  const std::int32_t count = reader.int32();
  if (count < 0 || count > nz) throw ReadError("name index larger than the base");

  std::vector<std::int32_t> old;
  old.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t r = reader.int32();
    if (r >= 1 && r <= nz) old.push_back(r);  // a stale number would point past the base
  }

  if (nz < saved) saved = nz;
  if (saved < 0) saved = 0;
  std::vector<Entry> added;
  for (std::int32_t r = saved + 1; r <= nz; ++r) collectIfIndexed(s, r, added);
  mergeIntoIndex(s, old, added, nz);
}

void buildNameIndexLetters(Session& s) {
  auto& x = s.names;
  x.NameIndexLetters.redim(225);
  for (int c = 0; c < 192; ++c) x.NameIndexLetters(c) = 0;
  x.NameIndexLetters(192) = 1;
  int current = 192;  // "А"
  for (std::int32_t i = 1; i <= x.NameIndexCount; ++i) {
    const std::string key = nameKey(s, x.NameIndex(i));
    if (key.empty()) continue;
    const int code = static_cast<unsigned char>(key[0]);
    if (code != current && code >= 192 && code <= 225) {
      current = code;
      x.NameIndexLetters(code) = i;
    }
  }
  x.NameIndexLetters(224) = x.NameIndexCount + 2;
  for (int c = 192; c <= 223; ++c)
    if (x.NameIndexLetters(c) < 1) x.NameIndexLetters(c) = x.NameIndexLetters(224);
}

void noteNameChange(Session& s, std::int32_t record) {
  auto& changed = s.names.changedNames;
  changed.push_back(record);
  // A long run of changes (a journal replayed) is taken in now and then, so that the work
  // stays linear in the changes.
  if (changed.size() > 4096 + static_cast<std::size_t>(std::max(0, s.names.NameIndexCount)) / 4)
    keepNameIndexCurrent(s);
}

void keepNameIndexCurrent(Session& s) {
  auto& x = s.names;
  if (x.changedNames.empty()) return;
  std::vector<std::int32_t> changed;
  changed.swap(x.changedNames);
  if (s.loadFlags.AutoSearchByName != 1) return;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  auto isChanged = [&](std::int32_t r) { return std::binary_search(changed.begin(), changed.end(), r); };

  std::vector<std::int32_t> kept;
  kept.reserve(static_cast<std::size_t>(std::max(0, x.NameIndexCount)));
  for (std::int32_t i = 1; i <= x.NameIndexCount && x.NameIndex.inBounds(i); ++i)
    if (!isChanged(x.NameIndex(i))) kept.push_back(x.NameIndex(i));
  std::vector<Entry> added;
  for (const std::int32_t r : changed)
    if (r >= 1 && r <= s.base.RecordCount) collectIfIndexed(s, r, added);
  mergeIntoIndex(s, kept, added, x.NameIndex.upper());
}

void SaveAlphaIndex(Session& s, const std::string& path) {
  keepNameIndexCurrent(s);
  const auto& x = s.names;
  ItemWriter w;
  w.statement(s.base.RecordCount, x.NameIndexCount);
  for (std::int32_t i = 1; i <= x.NameIndexCount; ++i) w.statement(x.NameIndex(i));
  if (!replaceFileContents(path, w.bytes()))
    throw std::filesystem::filesystem_error("cannot write the name index", path,
                                            std::make_error_code(std::errc::io_error));
}

}  // namespace model
