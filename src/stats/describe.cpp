#include "stats/describe.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/base.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/critical_values.h"
#include "stats/moments.h"
#include "stats/number_forms.h"

namespace stats {
namespace {

using model::Cell;

bool hasColumn(const model::Base& base, int p) {
  return p >= 0 && p <= base.ValueTable.paramUpper() && base.ParamTypes.inBounds(p);
}

// " 12,5...14,5": both bounds in the display form, a blank before a bound that is not
// negative.
std::string intervalText(double lower, double upper, char sep) {
  return (lower < 0 ? "" : " ") + displayText(lower, sep) + "..." + displayText(upper, sep);
}

// The rank k of the lower bound: the rank tables up to their last n, then the normal
// approximations. 0 when there is none.
int intervalRank(const services::StatTables& t, int n, bool small) {
  const model::Vec<std::int16_t>& table = small ? t.MedianRankTableSmall : t.MedianRankTable;
  if (n <= table.upper()) return n >= 0 ? table(n) : 0;
  const double dn = n;
  const double k =
      small ? (dn - 1.96 * std::sqrt(dn) - 1) / 2 : ((dn + 1) - 1.959964 * (1 + 0.4 / dn) * std::sqrt(dn - 1.274)) / 2;
  return static_cast<int>(std::trunc(k));
}

// Sorts the values by value, keeping the order of equal values (as std::stable_sort with
// operator<, -0 equal to 0). A long list goes through a radix sort on the value's bits:
// the basic statistics sort every number parameter of the selection, and this keeps a
// base of a hundred thousand records quick.
void stableSortByValue(std::vector<std::pair<double, std::int32_t>>& values) {
  const std::size_t n = values.size();
  if (n < 512) {
    std::stable_sort(values.begin(), values.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return;
  }
  // The bits of a double, turned so that unsigned order is numeric order.
  const auto key = [](double v) {
    if (v == 0) v = 0;  // -0 sorts with 0
    const auto u = std::bit_cast<std::uint64_t>(v);
    return (u >> 63) != 0 ? ~u : u | (std::uint64_t{1} << 63);
  };
  constexpr int kBits = 11, kPasses = (64 + kBits - 1) / kBits;
  constexpr std::size_t kBuckets = std::size_t{1} << kBits;
  // Kept between calls: a fresh buffer of this size is new pages every time.
  thread_local std::vector<std::uint64_t> keys, spareKeys;
  thread_local std::vector<std::pair<double, std::int32_t>> spare;
  keys.resize(n);
  spareKeys.resize(n);
  spare.resize(n);
  std::array<std::array<std::uint32_t, kBuckets>, kPasses> counts{};
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = key(values[i].first);
    for (int d = 0; d < kPasses; ++d) ++counts[static_cast<std::size_t>(d)][(keys[i] >> (d * kBits)) & (kBuckets - 1)];
  }
  for (int d = 0; d < kPasses; ++d) {
    auto& c = counts[static_cast<std::size_t>(d)];
    // A digit that every value shares moves nothing.
    if (c[(keys[0] >> (d * kBits)) & (kBuckets - 1)] == n) continue;
    std::uint32_t total = 0;
    for (auto& bucket : c) total += std::exchange(bucket, total);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t at = c[(keys[i] >> (d * kBits)) & (kBuckets - 1)]++;
      spare[at] = values[i];
      spareKeys[at] = keys[i];
    }
    values.swap(spare);
    keys.swap(spareKeys);
  }
}

}  // namespace

void FilterListByValue(const model::Base& base, int p, const model::Vec<std::int32_t>& inList,
                       model::Vec<std::int32_t>& outList) {
  const std::int32_t count = inList.upper() >= 0 ? inList(0) : 0;
  if (outList.upper() < 0) outList.redim(0);
  if (!hasColumn(base, p)) {
    outList(0) = 0;
    return;
  }
  const model::CellColumn& column = base.ValueTable.column(p);
  const auto& in = inList.items();
  const std::int32_t last = std::min<std::int32_t>(count, inList.upper());
  if (outList.upper() < last) outList.redimPreserve(last);
  auto& out = outList.items();
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= last; ++i) {
    const std::int32_t r = in[static_cast<std::size_t>(i)];
    if (r < 0 || static_cast<std::size_t>(r) >= column.size()) continue;
    if (isPresent(column[static_cast<std::size_t>(r)])) out[static_cast<std::size_t>(++k)] = r;
  }
  out[0] = k;
}

void FilterSelectionByValue(model::Base& base, int p) {
  FilterListByValue(base, p, base.SelectionList, base.FilledList);
  if (!hasColumn(base, p)) return;
  const model::CellColumn& column = base.ValueTable.column(p);
  const std::int32_t last = std::min<std::int32_t>(base.SelectionList(0), base.SelectionList.upper());
  for (std::int32_t i = 1; i <= last; ++i) {
    const std::int32_t r = base.SelectionList(i);
    if (r < 0 || static_cast<std::size_t>(r) >= column.size()) continue;
    if (!isPresent(column[static_cast<std::size_t>(r)]) && base.SelectionFlags.inBounds(r)) base.SelectionFlags(r) = 1;
  }
}

std::vector<double> SumLeadingNumbers(const model::Base& base, const std::vector<int>& params,
                                      const model::Vec<std::int32_t>& list) {
  std::vector<double> sums(params.size(), 0.0);
  std::vector<const model::CellColumn*> columns;
  for (const int p : params) columns.push_back(hasColumn(base, p) ? &base.ValueTable.column(p) : nullptr);
  const std::int32_t count = list.upper() >= 0 ? std::min<std::int32_t>(list(0), list.upper()) : 0;
  const auto& records = list.items();
  const auto textAt = [&](std::size_t c, std::int32_t r) -> const Cell* {
    const model::CellColumn* column = columns[c];
    if (column == nullptr || r < 0 || static_cast<std::size_t>(r) >= column->size()) return nullptr;
    return &(*column)[static_cast<std::size_t>(r)];
  };
  // A record's texts are asked for two records ahead of their turn.
  constexpr std::int32_t kAhead = 2;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (i + kAhead <= count)
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (const Cell* cell = textAt(c, records[static_cast<std::size_t>(i + kAhead)])) cell->prefetchText();
    const std::int32_t r = records[static_cast<std::size_t>(i)];
    for (std::size_t c = 0; c < columns.size(); ++c)
      // A number or an empty cell begins with no number: it would add 0.
      if (const Cell* cell = textAt(c, r); cell != nullptr && cell->isText())
        sums[c] += model::leadingNumber(cell->textView());
  }
  return sums;
}

ParameterDescription DescribeParameter(model::Session& s, int p, Describing how) {
  model::Base& base = s.base;
  services::StatState& st = s.stats;
  ParameterDescription out;
  st.Median.clear();
  st.MedianIntervalA.clear();
  st.MedianIntervalB.clear();
  st.TCritical = 0;
  st.TInterval = 0;

  FilterListByValue(base, p, base.SelectionList, base.FilledList);
  out.nSelected = base.SelectionList.upper() >= 0 ? base.SelectionList(0) : 0;
  std::int32_t n = base.FilledList(0);
  out.nFilled = n;
  if (n < 2) return out;

  const std::int16_t type = base.ParamTypes(p);
  const model::CellColumn& column = base.ValueTable.column(p);
  auto& filled = base.FilledList.items();
  if (type == model::ParamType::Text && !how.textSumsTaken) {
    // The texts lie apart in memory: each is asked for a few records ahead of its turn.
    constexpr std::int32_t kAhead = 16;
    double sum = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      if (i + kAhead <= n)
        column[static_cast<std::size_t>(filled[static_cast<std::size_t>(i + kAhead)])].prefetchText();
      sum += model::leadingNumber(column[static_cast<std::size_t>(filled[static_cast<std::size_t>(i)])].textView());
    }
    if (base.ParamSumBuffer.inBounds(p)) base.ParamSumBuffer(p) = Cell::number(base.ParamSumBuffer(p).asNumber() + sum);
  }

  double se = 0;
  if (type == model::ParamType::Number) {
    // The values with their records; a text that is no number is left out.
    // Kept between calls, as the sort's buffers are.
    thread_local std::vector<std::pair<double, std::int32_t>> values;
    values.clear();
    values.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t r = filled[static_cast<std::size_t>(i)];
      const Cell& c = column[static_cast<std::size_t>(r)];
      if (c.isNumber()) values.emplace_back(c.asNumber(), r);  // the common case, kept apart from the text's
      else if (const auto v = c.readNumber()) values.emplace_back(*v, r);
    }
    n = static_cast<std::int32_t>(values.size());
    filled[0] = n;
    out.nFilled = n;
    if (n < 2) return out;
    if (how.median == MedianOf::EverySample || n < kLargeSample) {
      stableSortByValue(values);
      for (std::int32_t i = 0; i < n; ++i)
        filled[static_cast<std::size_t>(i + 1)] = values[static_cast<std::size_t>(i)].second;
      const auto v = [](std::int32_t k) { return values[static_cast<std::size_t>(k - 1)].first; };

      const std::int32_t h = n / 2;
      out.median = n % 2 == 0 ? (v(h) + v(h + 1)) / 2 : v(h + 1);
      st.Median = Cell::number(*out.median);
      // Below 6 values no rank gives an interval that covers the median.
      if (n >= 6) {
        const char sep = s.formats.decimalSeparator;
        const auto interval = [&](bool small) -> std::string {
          const int k = intervalRank(s.statTables, n, small);
          if (k < 1 || k > n + 1 - k) return {};
          return intervalText(v(k), v(n + 1 - k), sep);
        };
        st.MedianIntervalA = interval(false);
        st.MedianIntervalB = interval(true);
      }
    } else {
      // Unsorted: the records that hold a number, in the selection's order.
      for (std::int32_t i = 0; i < n; ++i)
        filled[static_cast<std::size_t>(i + 1)] = values[static_cast<std::size_t>(i)].second;
    }

    const Spread spread = spreadOf([&](auto&& take) {
      for (const auto& [value, record] : values) take(value);
    });
    // A figure past the largest double (the variance of values near 1e200) is not computed.
    const auto finite = [](double figure) { return std::isfinite(figure) ? std::optional(figure) : std::nullopt; };
    out.mean = finite(spread.mean);
    out.variance = finite(spread.variance(n - 1));
    out.sd = finite(spread.deviation(n - 1));
    se = out.sd ? *out.sd / std::sqrt(static_cast<double>(n)) : 0;
    out.se = finite(se);
  }

  st.TSampleSize = static_cast<float>(n);
  st.TScale = se;
  CriticalT(s);
  return out;
}

}  // namespace stats
