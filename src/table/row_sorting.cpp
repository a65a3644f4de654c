#include "table/row_sorting.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>

#include "model/session.h"
#include "table/record_rows.h"

namespace table {

namespace {

// The code of the first character of a UTF-8 text.
std::uint32_t firstCharacter(std::string_view t) {
  const auto b = [&](std::size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0u; };
  const unsigned c = b(0);
  if (c < 0x80) return c;
  if ((c & 0xE0) == 0xC0) return ((c & 0x1F) << 6) | (b(1) & 0x3F);
  if ((c & 0xF0) == 0xE0) return ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

bool named(const model::Base& b, std::int32_t r) { return b.ValueTable(0, r).length() > 0; }

// The rows with a name, in row order.
std::vector<std::int32_t> namedRows(const model::Base& b) {
  std::vector<std::int32_t> rows;
  const std::int32_t last = std::min(b.RecordCapacity, b.ValueTable.recordUpper());
  for (std::int32_t r = 1; r <= last; ++r)
    if (named(b, r)) rows.push_back(r);
  return rows;
}

// Minimum of ranks over positions, for the first position after a place holding less than a
// bound and for the first smallest of a suffix.
class MinTree {
 public:
  explicit MinTree(const std::vector<std::uint32_t>& keys) : n_(1) {
    while (n_ < keys.size()) n_ *= 2;
    t_.assign(2 * n_, kNone);
    for (std::size_t i = 0; i < keys.size(); ++i) t_[n_ + i] = keys[i];
    for (std::size_t i = n_ - 1; i >= 1; --i) t_[i] = std::min(t_[2 * i], t_[2 * i + 1]);
  }
  void set(std::size_t i, std::uint32_t key) {
    i += n_;
    t_[i] = key;
    for (i /= 2; i >= 1; i /= 2) t_[i] = std::min(t_[2 * i], t_[2 * i + 1]);
  }
  // The first position after `after` whose key is below bound; npos when none.
  std::size_t firstBelow(std::size_t after, std::uint32_t bound) const { return firstBelow(1, 0, n_, after, bound); }
  // The first position of the smallest key after `after`; npos when none.
  std::size_t firstSmallestAfter(std::size_t after) const {
    std::uint32_t best = kNone;
    minAfter(1, 0, n_, after, best);
    if (best == kNone) return npos;
    return firstBelow(after, best + 1);
  }
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

 private:
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::size_t firstBelow(std::size_t node, std::size_t lo, std::size_t hi, std::size_t after,
                         std::uint32_t bound) const {
    if (hi <= after + 1 || t_[node] >= bound) return npos;
    if (hi - lo == 1) return lo;
    const std::size_t mid = (lo + hi) / 2;
    const std::size_t left = firstBelow(2 * node, lo, mid, after, bound);
    return left != npos ? left : firstBelow(2 * node + 1, mid, hi, after, bound);
  }
  void minAfter(std::size_t node, std::size_t lo, std::size_t hi, std::size_t after, std::uint32_t& best) const {
    if (hi <= after + 1 || t_[node] >= best) return;
    if (lo > after) {
      best = t_[node];
      return;
    }
    const std::size_t mid = (lo + hi) / 2;
    minAfter(2 * node, lo, mid, after, best);
    minAfter(2 * node + 1, mid, hi, after, best);
  }
  std::size_t n_;
  std::vector<std::uint32_t> t_;
};

std::vector<std::int32_t> identity(const model::Base& b) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(std::max(b.RecordCapacity, 0)) + 1);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// A value as the sort compares it: numbers before texts, texts by their characters' codes.
struct SortKey {
  bool isText = false;
  double number = 0;
  std::string text;
  bool operator<(const SortKey& o) const {
    if (isText != o.isText) return !isText;
    return isText ? text < o.text : number < o.number;
  }
  bool operator==(const SortKey& o) const {
    return isText == o.isText && (isText ? text == o.text : number == o.number);
  }
};

}  // namespace

std::vector<std::int32_t> nameSortOrder(const model::Base& b) {
  std::vector<std::int32_t> order = identity(b);
  const std::vector<std::int32_t> rows = namedRows(b);
  if (rows.size() < 2) return order;
  std::vector<std::uint32_t> keys;
  keys.reserve(rows.size());
  for (const std::int32_t r : rows) keys.push_back(firstCharacter(model::cellText(b.ValueTable(0, r))));
  std::vector<std::int32_t> records = rows;
  MinTree tree(keys);
  // Row i is exchanged at once with every later row whose first character is less than the
  // one it holds at that moment.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    std::size_t cur = i;
    for (;;) {
      const std::size_t j = tree.firstBelow(cur, keys[i]);
      if (j == MinTree::npos) break;
      std::swap(keys[i], keys[j]);
      std::swap(records[i], records[j]);
      tree.set(i, keys[i]);
      tree.set(j, keys[j]);
      cur = j;
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) order[static_cast<std::size_t>(rows[i])] = records[i];
  return order;
}

std::vector<std::int32_t> parameterSortOrder(const model::Base& b, int param) {
  std::vector<std::int32_t> order = identity(b);
  if (param < 0 || param > b.ValueTable.paramUpper()) return order;
  const std::vector<std::int32_t> rows = namedRows(b);
  if (rows.size() < 2) return order;
  // An empty cell counts as 0 against a number and as the empty text against a text; in a
  // column that holds both it counts as 0.
  bool anyNumber = false;
  for (const std::int32_t r : rows) {
    const model::Cell& c = b.ValueTable(param, r);
    if (!c.isEmpty() && !c.isText()) anyNumber = true;
  }
  bool anyText = false;
  for (const std::int32_t r : rows)
    if (b.ValueTable(param, r).isText()) anyText = true;
  const bool emptyAsText = anyText && !anyNumber;
  std::vector<SortKey> values;
  values.reserve(rows.size());
  for (const std::int32_t r : rows) {
    const model::Cell& c = b.ValueTable(param, r);
    SortKey k;
    if (c.isText()) {
      k.isText = true;
      k.text = std::string(c.textView());
    } else if (c.isEmpty()) {
      k.isText = emptyAsText;
    } else {
      k.number = c.asNumber();
    }
    values.push_back(std::move(k));
  }
  std::vector<SortKey> distinct = values;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<std::uint32_t> ranks;
  ranks.reserve(values.size());
  for (const SortKey& k : values)
    ranks.push_back(
        static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), k) - distinct.begin()));
  std::vector<std::int32_t> records = rows;
  MinTree tree(ranks);
  // Row i takes the first row after it holding the smallest value, when that is less than
  // its own.
  for (std::size_t i = 0; i + 1 < ranks.size(); ++i) {
    const std::size_t m = tree.firstSmallestAfter(i);
    if (m == MinTree::npos || ranks[m] >= ranks[i]) continue;
    std::swap(ranks[i], ranks[m]);
    std::swap(records[i], records[m]);
    tree.set(i, ranks[i]);
    tree.set(m, ranks[m]);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) order[static_cast<std::size_t>(rows[i])] = records[i];
  return order;
}

void sortRowsByName(model::Session& s) {
  applyRecordOrder(s, nameSortOrder(s.base));
  rebuildRecordIndexes(s);
}

void sortRowsByParameter(model::Session& s, int param) {
  applyRecordOrder(s, parameterSortOrder(s.base, param));
  rebuildRecordIndexes(s);
}

void removeLineBreaks(model::Base& b, std::int32_t recordCount) {
  for (int j = 1; j <= b.ParamCount && j <= b.ValueTable.paramUpper(); ++j) {
    if (!b.ParamTypes.inBounds(j)) continue;
    const int type = b.ParamTypes(j);
    if (type != model::ParamType::Text && type != model::ParamType::DynamicText) continue;
    auto& column = b.ValueTable.column(j);
    for (std::int32_t r = 1; r <= recordCount && static_cast<std::size_t>(r) < column.size(); ++r) {
      model::Cell& cell = column[static_cast<std::size_t>(r)];
      std::string t = model::cellText(cell);
      std::replace(t.begin(), t.end(), '\r', ' ');
      std::replace(t.begin(), t.end(), '\n', ' ');
      cell = model::Cell::text(t);
    }
  }
}

}  // namespace table
