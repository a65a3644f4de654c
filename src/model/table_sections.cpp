// The whole-table sections: the state table, the chart ranges, the parameter marks and the
// store of forecast functions; and the chart ranges in use derived from the settings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "model/base_file.h"
#include "model/base_sections.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/session.h"
#include "model/threads.h"

namespace model {
namespace {

// Enlarges a (parameter, menu row) table to at least the given bounds, keeping its cells.
void enlargeKeeping(RaggedMat<Cell>& m, int paramUpper, int rowUpper) {
  if (m.upper1() >= paramUpper && m.upper2() >= rowUpper) return;
  m.redimPreserve(std::max(m.upper1(), paramUpper), std::max(m.upper2(), rowUpper));
}

// A count or bound read from the file as a whole number in 0..limit; anything else fails
// the read.
int wholeNumber(double v, double limit) {
  if (!(v >= 0 && v <= limit) || v != std::floor(v)) throw ReadError("bad count");
  return static_cast<int>(v);
}

}  // namespace

void WriteStateTableSection(Session& s, ItemWriter& w) {
  Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;
  enlargeKeeping(b.StateExtras, np, nq);
  if (np <= 0) return;  // lines without items are not written
  for (int k = 0; k <= nq; ++k) {
    for (int p = 1; p <= np; ++p) w.cell(std::as_const(b.StateExtras)(p, k));
    w.endStatement();
  }
}

void ReadStateTableSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  const int np = b.ParamCount;
  for (int k = 0; k <= b.MenuRowCount; ++k)
    for (int p = 1; p <= np; ++p) b.StateExtras.set(p, k, r.variant());
}

void WriteChartRangeSection(Session& s, ItemWriter& w) {
  Base& b = s.base;
  for (int p = 1; p <= b.ParamCount; ++p) w.statement(b.ChartMinSetting(p), b.ChartMaxSetting(p));
}

void ReadChartRangeSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  auto setting = [&r](float& target) {
    const auto item = r.raw();
    const auto v = parseNumber(item.bytes);
    if (!v) return;  // not numeric (or empty): the setting stays as allocated
    if (std::fabs(*v) > std::numeric_limits<float>::max()) throw ReadError("overflow");
    target = static_cast<float>(*v);
  };
  for (int p = 1; p <= b.ParamCount; ++p) {
    setting(b.ChartMinSetting(p));
    setting(b.ChartMaxSetting(p));
  }
}

void WriteParamMarksSection(Session& s, ItemWriter& w) {
  const Base& b = s.base;
  const int np = b.ParamCount;
  if (np <= 0) return;
  for (int k = 0; k <= b.MenuRowCount; ++k) {
    for (int m = 0; m <= 3; ++m) {
      for (int p = 1; p <= np; ++p) w.cell(b.ParamMarks(p, m, k));
      w.endStatement();
    }
  }
}

void ReadParamMarksSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  const int np = b.ParamCount;
  for (int k = 0; k <= b.MenuRowCount; ++k)
    for (int m = 0; m <= 3; ++m)
      for (int p = 1; p <= np; ++p) b.ParamMarks.set(p, m, k, r.variant());
}

void WriteForecastSection(Session& s, ItemWriter& w) {
  Base& b = s.base;
  const Cube<Cell>& store = b.ForecastStore;
  // A store never dimensioned is written as one empty cell per function.
  const int c = std::max(0, store.upper1());
  const int rows = std::max(0, store.upper2());
  const double k = std::nearbyint(numericValue(s.header.ForecastCount));
  w.statement(c, rows, s.header.ForecastCount);
  // Functions beyond the store's own bound are written empty, so that the reader, which
  // takes the count from the header, finds every item it expects.
  for (int f = 0; f <= k; ++f)
    for (int col = 0; col <= c; ++col)
      for (int row = 0; row <= rows; ++row) {
        if (store.inBounds(col, row, f)) {
          w.cell(store(col, row, f));
        } else {
          w.empty();
        }
        w.endStatement();
      }
}

void ReadForecastSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  const int c = wholeNumber(numericValue(r.variant()), std::numeric_limits<std::int32_t>::max());
  const std::int16_t rows = r.int16();
  r.skip();  // the count is the header's
  if (rows < 0) throw ReadError("bad forecast rows");
  const int k =
      wholeNumber(std::nearbyint(numericValue(s.header.ForecastCount)), std::numeric_limits<std::int32_t>::max());
  // Every cell is one item of at least a line end: a store larger than what is left of the
  // file is a damaged file, not a reason to allocate.
  const double cells = (static_cast<double>(c) + 1) * (static_cast<double>(rows) + 1) * (static_cast<double>(k) + 1);
  if (cells > static_cast<double>(r.remaining())) throw ReadError("forecast store larger than the file");
  b.ForecastRows = rows;
  b.ForecastStore.redim(c, rows, k);
  for (int f = 0; f <= k; ++f)
    for (int col = 0; col <= c; ++col)
      for (int row = 0; row <= rows; ++row) b.ForecastStore(col, row, f) = r.variant();
}

namespace {
// The range of one number parameter from its data: 5 % beyond the largest and the smallest
// non-zero value, the margin taken of the magnitude, so that negative values widen the
// range as positive ones do. The bounds stay as they are without such a value.
void rangeFromData(const CellColumn& column, std::int32_t last, double& min, double& max) {
  bool first = true;
  for (std::int32_t i = 1; i <= last; ++i) {
    const Cell& cell = column[static_cast<std::size_t>(i)];
    if (cell.isEmpty()) continue;
    double v;
    if (cell.isNumber()) {
      v = cell.asNumber();
    } else {
      const auto x = parseNumber(cell.textView());
      if (!x) continue;
      v = *x;
    }
    if (v == 0) continue;
    const double margin = 0.05 * std::fabs(v);
    if (first) {
      max = v + margin;
      min = v - margin;
      first = false;
      continue;
    }
    if (v > max) max = v + margin;
    if (v < min) min = v - margin;
  }
}
}  // namespace

void ComputeChartRanges(Base& b) {
  std::vector<int> fromData;
  for (int p = 1; p <= b.ParamCount; ++p) {
    if (b.ParamTypes(p) != ParamType::Number) continue;
    b.ChartMax(p) = b.ChartMaxSetting(p);
    b.ChartMin(p) = b.ChartMinSetting(p);
    if (b.ChartMax(p) == 0) fromData.push_back(p);  // else the user's bounds are used as set
  }
  const std::int32_t last = std::min<std::int32_t>(b.RecordCount, b.ValueTable.recordUpper());
  // Each parameter on its own: a large base's columns are shared out over the cores.
  std::vector<double> mins(fromData.size()), maxes(fromData.size());
  for (std::size_t k = 0; k < fromData.size(); ++k) {
    mins[k] = b.ChartMin(fromData[k]);
    maxes[k] = b.ChartMax(fromData[k]);
  }
  constexpr std::int64_t kCellsForAThread = 1'000'000;
  const std::int64_t cells = static_cast<std::int64_t>(fromData.size()) * std::max<std::int32_t>(last, 0);
  const auto threads =
      static_cast<std::size_t>(std::clamp<std::int64_t>(cells / kCellsForAThread, 1, std::min(usableCores(), 16)));
  const ValueTableStore& table = b.ValueTable;
  shareOut(threads, fromData.size(),
           [&](std::size_t k, std::size_t) { rangeFromData(table.column(fromData[k]), last, mins[k], maxes[k]); });
  for (std::size_t k = 0; k < fromData.size(); ++k) {
    b.ChartMin(fromData[k]) = mins[k];
    b.ChartMax(fromData[k]) = maxes[k];
  }
}

}  // namespace model
