#include "stat_tables/correlation_matrix.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "model/base.h"
#include "model/number_text.h"
#include "model/session.h"
#include "stat_tables/frame.h"
#include "stats/describe.h"
#include "stats/moments.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

std::optional<double> numberIn(const model::Cell& c) {
  if (c.isNumber()) return c.asNumber();
  return model::parseNumberPointOrComma(c.textView());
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

}  // namespace

std::optional<double> correlationLevel(const model::StatTables& tables, double t, int df) {
  const int row = df <= 50 ? df : df <= 100 ? 51 : df <= 1000 ? 52 : 53;
  const model::Mat<model::Cell>& st = tables.StudentTable;
  if (row < 1 || row > st.upper1()) return std::nullopt;
  for (int c = std::min(15, st.upper2()); c >= 1; --c)
    if (t > st(row, c).asNumber()) return st(0, c).asNumber();
  return std::nullopt;
}

CorrelationMatrix buildCorrelationMatrix(model::Session& s, bool onlySignificant) {
  model::Base& b = s.base;
  const model::WindowOptions& o = s.windowOptions;
  CorrelationMatrix m;
  for (int p = 1; p <= b.ParamCount; ++p)
    if (b.ParamTypes(p) == model::ParamType::Number) m.params.push_back(p);
  const int k = static_cast<int>(m.params.size());
  if (k == 0) return m;
  m.size = k + 1;
  m.cells.assign(static_cast<std::size_t>(m.size * m.size), {});
  m.columnWidth = 1200 + 400 * o.CorrShowError + 700 * o.CorrShowMark + 400 * o.CorrShowN +
                  400 * o.CorrShowP + 400 * o.CorrShowT + 400 * o.CorrShowF;
  for (int c = 1; c <= k; ++c) {
    const int p = m.params[static_cast<std::size_t>(c - 1)];
    const model::Cell& name = b.ParamNames(p);
    const std::string header = stats::pointText(p) + "." + (name.isText() ? std::string(name.textView()) : std::string());
    m.at(c, 0).text = header;
    m.at(0, c).text = header;
  }

  const int d = effectiveDecimals(o.CorrelationDecimals);
  const model::Cell& thresholdCell = s.stats.CorrelationThreshold;
  const double threshold = thresholdCell.isNumber() ? thresholdCell.asNumber() : 0;

  // Each parameter's values over the selection, in its order; NaN where a record has none.
  // Every pair then runs twice over two dense columns.
  std::vector<std::int32_t> records;
  const std::int32_t listed = b.SelectionList.upper() >= 0 ? std::min(b.SelectionList(0), b.SelectionList.upper()) : 0;
  records.reserve(static_cast<std::size_t>(std::max(listed, 0)));
  for (std::int32_t e = 1; e <= listed; ++e) {
    const std::int32_t r = b.SelectionList(e);
    if (r >= 1 && r <= b.RecordCount) records.push_back(r);
  }
  const double none = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> columns(static_cast<std::size_t>(k));
  std::vector<int> counts(static_cast<std::size_t>(k), 0);
  for (int c = 0; c < k; ++c) {
    const model::CellColumn& column = b.ValueTable.column(m.params[static_cast<std::size_t>(c)]);
    std::vector<double>& values = columns[static_cast<std::size_t>(c)];
    values.assign(records.size(), none);
    int& count = counts[static_cast<std::size_t>(c)];
    for (std::size_t e = 0; e < records.size(); ++e) {
      const auto r = static_cast<std::size_t>(records[e]);
      if (r >= column.size() || !stats::isPresent(column[r])) continue;
      if (const auto v = numberIn(column[r])) {
        values[e] = *v;
        ++count;
      }
    }
  }

  for (int c1 = 1; c1 <= k; ++c1) {
    const std::vector<double>& xs = columns[static_cast<std::size_t>(c1 - 1)];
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
      const std::vector<double>& ys = columns[static_cast<std::size_t>(c2 - 1)];
      const stats::PairSpread spread = stats::pairSpreadOf([&](auto&& take) {
        for (std::size_t e = 0; e < xs.size(); ++e)
          if (xs[e] == xs[e] && ys[e] == ys[e]) take(xs[e], ys[e]);  // neither is NaN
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
