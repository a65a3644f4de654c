#include "stat_tables/correlation_matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "model/base.h"
#include "model/number_text.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stats/describe.h"
#include "stats/moments.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double textValue(const model::Cell& c) {
  if (!stats::isPresent(c)) return kNone;
  return model::parseNumberPointOrComma(c.textView()).value_or(kNone);
}

// The number of record r (a text counts when it reads as one); NaN where there is none.
inline double valueIn(const model::CellColumn& column, std::int32_t r) {
  const auto at = static_cast<std::size_t>(r);
  if (at >= column.size()) return kNone;
  const model::Cell& c = column[at];
  return c.isNumber() ? c.asNumber() : textValue(c);
}

// The leading whole number of a header (" 12.Вес" gives 12).
std::optional<int> headerParam(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int v = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 6; ++i) v = v * 10 + (text[i] - '0');
  if (i == 0) return std::nullopt;
  return v;
}

// The sums of one pair over the records where both have a value, each value taken as its
// deviation from its parameter's provisional mean over all the parameter's values, scaled by
// that parameter's power of two (stats/moments.h): n, Σx, Σy, Σx², Σy² and Σxy.
struct PairSums {
  double n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;

  // The pair's sums of squares and products, corrected by the deviations' own sums as the
  // second of two passes corrects them. None where that costs digits, so that the pair takes
  // its own two passes: where the pair's mean lies so far from its parameters' means, beside
  // its spread, that the correction cancels most of a sum (a constant over the pair among
  // them), where the deviations are so small beside their parameter's scale that their
  // squares would near the least normal double, or where a sum is not finite.
  std::optional<stats::PairSpread> spread() const {
    if (!std::isfinite(xx) || !std::isfinite(yy) || !std::isfinite(xy)) return std::nullopt;
    stats::PairSpread s;
    s.x.n = s.y.n = static_cast<int>(n);
    if (n <= 2) return s;  // too few pairs: only n is read
    const double sxx = xx - x * (x / n), syy = yy - y * (y / n);
    if (sxx * 16 < xx || syy * 16 < yy) return std::nullopt;
    constexpr double kTiny = 0x1p-800;
    if ((xx > 0 && xx < n * kTiny) || (yy > 0 && yy < n * kTiny)) return std::nullopt;
    s.x.squares = sxx;
    s.y.squares = syy;
    s.products = xy - x * y / n;
    return s;
  }
};

// One block of records, three rows of kBlockRows numbers a parameter: its scaled deviations
// (0 where a record has no value), their squares, and 1 or 0 for a value or none.
constexpr std::size_t kBlockRows = 512;

// Adds the block's sums of parameter i against each parameter j of [from, to) to out[j].
// Four lanes of partial sums are carried through the block and added at its end, so the
// loop runs on vector instructions, with AVX2 where the processor has it; the sums are the
// same either way (no fused multiply-add).
__attribute__((target_clones("avx2", "default"))) void addBlockPairs(const double* block, std::size_t rows, int i,
                                                                     int from, int to, PairSums* out) {
  using V = double __attribute__((vector_size(32)));
  constexpr std::size_t kLanes = 4;
  const double* zi = block + static_cast<std::size_t>(3 * i) * kBlockRows;
  const double* qi = zi + kBlockRows;
  const double* pi = qi + kBlockRows;
  for (int j = from; j < to; ++j) {
    const double* zj = block + static_cast<std::size_t>(3 * j) * kBlockRows;
    const double* qj = zj + kBlockRows;
    const double* pj = qj + kBlockRows;
    V n{}, x{}, y{}, xx{}, yy{}, xy{};
    for (std::size_t r = 0; r < rows; r += kLanes) {
      V a, a2, ap, c, c2, cp;  // copied in: the block's rows need not be aligned to a vector
      __builtin_memcpy(&a, zi + r, sizeof a);
      __builtin_memcpy(&a2, qi + r, sizeof a2);
      __builtin_memcpy(&ap, pi + r, sizeof ap);
      __builtin_memcpy(&c, zj + r, sizeof c);
      __builtin_memcpy(&c2, qj + r, sizeof c2);
      __builtin_memcpy(&cp, pj + r, sizeof cp);
      n += ap * cp;
      x += a * cp;
      y += c * ap;
      xx += a2 * cp;
      yy += c2 * ap;
      xy += a * c;
    }
    PairSums& s = out[j];
    s.n += (n[0] + n[1]) + (n[2] + n[3]);
    s.x += (x[0] + x[1]) + (x[2] + x[3]);
    s.y += (y[0] + y[1]) + (y[2] + y[3]);
    s.xx += (xx[0] + xx[1]) + (xx[2] + xx[3]);
    s.yy += (yy[0] + yy[1]) + (yy[2] + yy[3]);
    s.xy += (xy[0] + xy[1]) + (xy[2] + xy[3]);
  }
}

// The sums of every pair (i, j > i) of the columns whose first has more than two values, at
// i * k + j, over the records in blocks that stay in the processor's cache; counts[c] gets
// the values of column c.
std::vector<PairSums> pairSumsOf(const std::vector<const model::CellColumn*>& columns,
                                 const std::vector<std::int32_t>& records, std::vector<int>& counts) {
  const int k = static_cast<int>(columns.size());
  std::vector<double> mean(static_cast<std::size_t>(k), 0), inverse(static_cast<std::size_t>(k), 1);
  for (int c = 0; c < k; ++c) {
    stats::moments_detail::Pass pass;
    for (const std::int32_t r : records) {
      const double v = valueIn(*columns[static_cast<std::size_t>(c)], r);
      if (v == v) pass.add(v);
    }
    counts[static_cast<std::size_t>(c)] = pass.n;
    if (pass.n == 0) continue;
    mean[static_cast<std::size_t>(c)] = pass.mean();
    inverse[static_cast<std::size_t>(c)] = 1 / pass.scale(mean[static_cast<std::size_t>(c)]);
  }
  std::vector<PairSums> sums(static_cast<std::size_t>(k) * static_cast<std::size_t>(k));
  std::vector<double> block(static_cast<std::size_t>(3 * k) * kBlockRows, 0.0);
  for (std::size_t from = 0; from < records.size(); from += kBlockRows) {
    const std::size_t len = std::min(kBlockRows, records.size() - from), padded = (len + 3) / 4 * 4;
    for (int c = 0; c < k; ++c) {
      const model::CellColumn& column = *columns[static_cast<std::size_t>(c)];
      double* z = block.data() + static_cast<std::size_t>(3 * c) * kBlockRows;
      double* q = z + kBlockRows;
      double* p = q + kBlockRows;
      const double m = mean[static_cast<std::size_t>(c)], inv = inverse[static_cast<std::size_t>(c)];
      for (std::size_t e = 0; e < len; ++e) {
        const double v = valueIn(column, records[from + e]);
        const bool present = v == v;
        const double d = present ? (v - m) * inv : 0.0;
        z[e] = d;
        q[e] = d * d;
        p[e] = present ? 1.0 : 0.0;
      }
      // A short last block is padded to whole lanes with records that have no value.
      std::fill(z + len, z + padded, 0.0);
      std::fill(q + len, q + padded, 0.0);
      std::fill(p + len, p + padded, 0.0);
    }
    for (int i = 0; i < k; ++i)
      if (counts[static_cast<std::size_t>(i)] > 2)
        addBlockPairs(block.data(), padded, i, i + 1, k,
                      sums.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(k));
  }
  return sums;
}

}  // namespace

std::optional<double> correlationLevel(const services::StatTables& tables, double t, int df) {
  const int row = df <= 50 ? df : df <= 100 ? 51 : df <= 1000 ? 52 : 53;
  const model::Mat<model::Cell>& st = tables.StudentTable;
  if (row < 1 || row > st.upper1()) return std::nullopt;
  for (int c = std::min(15, st.upper2()); c >= 1; --c)
    if (t > st(row, c).asNumber()) return st(0, c).asNumber();
  return std::nullopt;
}

CorrelationMatrix buildCorrelationMatrix(model::Session& s, bool onlySignificant, CorrelationSums method) {
  model::Base& b = s.base;
  const model::WindowOptions& o = s.windowOptions;
  CorrelationMatrix m;
  for (int p = 1; p <= b.ParamCount; ++p)
    if (b.ParamTypes(p) == model::ParamType::Number) m.params.push_back(p);
  const int k = static_cast<int>(m.params.size());
  if (k == 0) return m;
  m.size = k + 1;
  m.cells.assign(static_cast<std::size_t>(m.size * m.size), {});
  m.columnWidth = 1200 + 400 * o.CorrShowError + 700 * o.CorrShowMark + 400 * o.CorrShowN + 400 * o.CorrShowP +
                  400 * o.CorrShowT + 400 * o.CorrShowF;
  for (int c = 1; c <= k; ++c) {
    const int p = m.params[static_cast<std::size_t>(c - 1)];
    const model::Cell& name = b.ParamNames(p);
    const std::string header =
        stats::pointText(p) + "." + (name.isText() ? std::string(name.textView()) : std::string());
    m.at(c, 0).text = header;
    m.at(0, c).text = header;
  }

  const int d = effectiveDecimals(o.CorrelationDecimals);
  const model::Cell& thresholdCell = s.stats.CorrelationThreshold;
  const double threshold = thresholdCell.isNumber() ? thresholdCell.asNumber() : 0;

  // The selection's records, then the sums of every pair over the records where both have
  // a value.
  std::vector<std::int32_t> records;
  const std::int32_t listed = b.SelectionList.upper() >= 0 ? std::min(b.SelectionList(0), b.SelectionList.upper()) : 0;
  records.reserve(static_cast<std::size_t>(std::max(listed, 0)));
  for (std::int32_t e = 1; e <= listed; ++e) {
    const std::int32_t r = b.SelectionList(e);
    if (r >= 1 && r <= b.RecordCount) records.push_back(r);
  }
  std::vector<const model::CellColumn*> columns;
  for (const int p : m.params) columns.push_back(&b.ValueTable.column(p));
  std::vector<int> counts(static_cast<std::size_t>(k), 0);
  std::vector<PairSums> blocked;
  if (method == CorrelationSums::Blocked) {
    blocked = pairSumsOf(columns, records, counts);
  } else {
    for (int c = 0; c < k; ++c)
      for (const std::int32_t r : records) {
        const double v = valueIn(*columns[static_cast<std::size_t>(c)], r);
        if (v == v) ++counts[static_cast<std::size_t>(c)];
      }
  }

  for (int c1 = 1; c1 <= k; ++c1) {
    const model::CellColumn& xs = *columns[static_cast<std::size_t>(c1 - 1)];
    if (counts[static_cast<std::size_t>(c1 - 1)] <= 2) {
      m.at(c1, c1).text = "n<3";
      continue;
    }
    for (int c2 = c1; c2 <= k; ++c2) {
      CorrelationCell& cell = m.at(c1, c2);
      if (c2 == c1) {
        cell.back = kDiagonalBack;
        cell.text = "1";
        continue;
      }
      const model::CellColumn& ys = *columns[static_cast<std::size_t>(c2 - 1)];
      std::optional<stats::PairSpread> fromSums;
      if (!blocked.empty()) fromSums = blocked[static_cast<std::size_t>((c1 - 1) * k + (c2 - 1))].spread();
      // A pair the blocked sums leave out takes its own two passes.
      const stats::PairSpread spread = fromSums ? *fromSums : stats::pairSpreadOf([&](auto&& take) {
        for (const std::int32_t r : records) {
          const double x = valueIn(xs, r), y = valueIn(ys, r);
          if (x == x && y == y) take(x, y);  // neither is NaN
        }
      });
      const int n = spread.x.n;
      if (n <= 2) {
        cell.text = "n<3";
        continue;
      }
      if (!spread.hasR()) continue;
      const double r = spread.r();
      if (r == 1) {
        cell.text = "1";
        continue;
      }
      const double rest = 1 - r * r;
      const double e = n > 30 ? rest / std::sqrt(static_cast<double>(n)) : rest > 0 ? std::sqrt(rest / (n - 2)) : rest;
      if (std::fabs(r) < threshold) continue;
      const bool marked = std::fabs(r) > 3 * std::fabs(e);
      if (!marked && onlySignificant) continue;
      cell.back = marked ? kSignificantBack : kWhiteBack;

      std::string level;
      if (std::fabs(r) != 1 && stats::roundHalfEven(rest, 7) != 0) {
        const double t = std::sqrt(static_cast<double>(n - 2)) * std::fabs(r) / std::sqrt(rest);
        const int df = n - 2;
        if (const auto p = correlationLevel(s.statTables, t, df)) {
          if (o.CorrShowP == 1) level += "  p <" + stats::pointText(*p);
          if (o.CorrShowT == 1) level += "  t =" + stats::pointText(stats::roundHalfEven(t, 3));
          if (o.CorrShowF == 1) level += "  f =" + stats::pointText(df);
        }
      }
      std::string text = " " + stats::pointText(stats::roundHalfEven(r, d));
      if (o.CorrShowError == 1) text += " ±" + stats::pointText(stats::roundHalfEven(e, d));
      if (marked && o.CorrShowMark == 1) text += " (д.о.)";
      if (o.CorrShowN == 1) text += "  n =" + stats::pointText(n);
      cell.text = text + level;
    }
  }
  for (int a = 1; a < m.size; ++a)
    for (int c = a; c < m.size; ++c) m.at(c, a) = m.at(a, c);
  return m;
}

bool takeCorrelationPair(model::Session& s, const std::string& rowHeader, const std::string& colHeader,
                         const std::string& cellText) {
  const std::optional<int> x = headerParam(rowHeader), y = headerParam(colHeader);
  if (!x || !y) return false;
  s.stats.ParamX = static_cast<std::int16_t>(*x);
  s.stats.ParamY = static_cast<std::int16_t>(*y);
  s.stats.PairGraphCaption = cellText;
  return true;
}

void takeCorrelationThreshold(model::Session& s, const std::string& text) {
  model::Cell& threshold = s.stats.CorrelationThreshold;
  if (text.empty()) {
    threshold = model::Cell();
    return;
  }
  if (const auto v = model::parseNumber(text, s.formats.decimalSeparator)) threshold = model::Cell::number(*v);
}

}  // namespace stat_tables
