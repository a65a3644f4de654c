/*
 * Builds and counts the cross table in a grid, in up to three calls. buildCrossRows writes the
 * state names of one parameter down column 0, buildCrossColumns those of the other along row 0,
 * and countCrossTable fills in the body and the totals. The grid's own size carries the layout
 * from step to step: the counting takes its numbers of states back from the rows and columns,
 * three less each for the header and two totals. The picked parameters are also left in the
 * session as ParamX and ParamY.
 */
#include "stat_tables/cross_table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "services/value_format.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

using services::GridAlign::CenterCenter;
using services::GridAlign::LeftCenter;

constexpr int kHeaderColumnWidth = 2000;
constexpr int kStateColumnWidth = 1000;
constexpr int kTotalColumnWidth = 700;
constexpr int kShareColumnWidth = 1000;

// A number outside ParamTypes gives -1, which matches no type tested here, so isQuality is false
// for it.
std::int16_t typeOf(const model::Base& b, int p) {
  return p >= 0 && b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : std::int16_t{-1};
}

bool isQuality(const model::Base& b, int p) { return typeOf(b, p) == model::ParamType::Quality; }

std::string textOf(const model::Cell& c, char sep) {
  if (c.isText()) return std::string(c.textView());
  if (c.isNumber()) return stats::displayText(c.asNumber(), sep);
  return {};
}

std::string paramName(const model::Session& s, int p) {
  const model::Base& b = s.base;
  return b.ParamNames.inBounds(p) ? textOf(b.ParamNames(p), s.formats.decimalSeparator) : std::string();
}

std::string stateName(const model::Session& s, int p, int i) {
  const model::Base& b = s.base;
  if (p < 0 || p > b.StateNames.upper1() || i < 0 || i > b.StateNames.upper2()) return {};
  return textOf(b.StateNames(p, i), s.formats.decimalSeparator);
}

// Goes through the whole menu and keeps the last hit, so gaps count: with names at 1 and 3 the
// result is 3, and the unnamed state 2 keeps its row, as row i has to stand for state i.
int lastNamedState(const model::Session& s, int p) {
  int last = 0;
  for (int i = 1; i <= s.base.MenuRowCount; ++i)
    if (!stateName(s, p, i).empty()) last = i;
  return last;
}

int stateCount(const model::Base& b, int p) { return b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0; }

// A state number: a whole number 1..last, else 0.
int stateOf(const std::optional<double>& v, int last) {
  // The range is tested before the cast, so the result can be used as an index. 2.5 differs from
  // its floor and gives 0, and so does a NaN, which is unequal to everything.
  if (!v || *v < 1 || *v > last || *v != std::floor(*v)) return 0;
  return static_cast<int>(*v);
}

// The integer division cuts instead of rounding: 2 of 3 is 20000 / 3 = 6666, shown as 66.66.
// Shares may therefore add up to less than 100. n must not be 0; callers ask only for totals above
// 0.
std::string share(long long total, long long n, char sep) {
  return stats::displayText(static_cast<double>(total * 10000 / n) / 100, sep);
}

}  // namespace

bool acceptCrossPick(model::Session& s, int p) {
  if (isQuality(s.base, p)) return true;
  s.dialogs().message(std::string(kNotQualityPickMessage));
  return false;
}

bool buildCrossRows(model::Session& s, services::Grid& g, int p) {
  if (!isQuality(s.base, p)) {
    s.dialogs().message(std::string(kNumberParamMessage));
    return false;
  }
  const int last = lastNamedState(s, p);
  if (last == 0) {
    s.dialogs().message(std::string(kNoNamedStatesMessage));
    return false;
  }
  // With two columns left, countCrossTable finds no state column and refuses to count until
  // buildCrossColumns has run again.
  g.setCols(2);
  g.setRows(2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) g.setTextMatrix(r, c, {});
  g.setTextMatrix(0, 0, paramName(s, p));
  s.stats.ParamX = static_cast<std::int16_t>(p);
  g.setFixedCols(1);
  // Header, states and two totals: 4 states give 7 rows, with the totals in rows 5 and 6.
  g.setRows(last + 3);
  for (int i = 1; i <= last; ++i) g.setTextMatrix(i, 0, stateName(s, p, i));
  g.setTextMatrix(last + 1, 0, "ВСЕГО");
  g.setTextMatrix(last + 2, 0, "ВСЕГО(%)");
  return true;
}

bool buildCrossColumns(model::Session& s, services::Grid& g, int rowParam, int p, bool autoCount) {
  const model::Base& b = s.base;
  // The columns follow StateCounts, while the rows end at the last named state; a state without a
  // name gets an empty header here.
  const int states = stateCount(b, p);
  if (rowParam > 0 && isQuality(b, p) && states <= 0) {
    s.dialogs().message(std::string(kNoNamedStatesMessage));
    return false;
  }
  // Going down to one column first makes column 1 a new one. From here on a refusal leaves the
  // grid without its state columns.
  g.setCols(1);
  g.setCols(2);
  if (rowParam <= 0) return false;
  if (!isQuality(b, p)) {
    s.dialogs().message(std::string(kNotQualityItemMessage));
    return false;
  }
  s.stats.ParamY = static_cast<std::int16_t>(p);
  g.setColWidth(0, kHeaderColumnWidth);
  g.setCols(states + 3);
  for (int j = 1; j <= states; ++j) {
    g.setColWidth(j, kStateColumnWidth);
    g.setColAlignment(j, CenterCenter);
    g.setFixedAlignment(j, LeftCenter);
    g.setTextMatrix(0, j, stateName(s, p, j));
  }
  const auto total = [&g](int c, int width, const char* header) {
    g.setColWidth(c, width);
    g.setColAlignment(c, CenterCenter);
    g.setTextMatrix(0, c, header);
  };
  total(states + 1, kTotalColumnWidth, "ВСЕГО");
  total(states + 2, kShareColumnWidth, "ВСЕГО(%)");
  // The counting writes no header cell, so the corner title is set below whatever its result.
  if (autoCount) countCrossTable(s, g, rowParam, p);
  g.setTextMatrix(0, 0, paramName(s, rowParam) + "\\" + paramName(s, p));
  return true;
}

bool countCrossTable(model::Session& s, services::Grid& g, int rowParam, int colParam) {
  model::Base& b = s.base;
  if (rowParam <= 0 || colParam <= 0) return false;
  const auto numeric = [&b](int p) {
    const std::int16_t t = typeOf(b, p);
    return t == model::ParamType::Number || t == model::ParamType::Date;
  };
  if (numeric(rowParam) || numeric(colParam)) {
    s.dialogs().message(std::string(kNumberParamMessage));
    return false;
  }
  const int C = g.cols(), R = g.rows();
  if (C < 4 || R < 3) return false;  // no state column: nothing to count
  const int rowStates = R - 3, colStates = C - 3;
  s.stats.ParamX = static_cast<std::int16_t>(rowParam);
  s.stats.ParamY = static_cast<std::int16_t>(colParam);
  // The first filter's result is the second's source, so a record must pass for both parameters to
  // reach FilledList2.
  stats::FilterListByValue(b, rowParam, b.SelectionList, b.FilledList);
  stats::FilterListByValue(b, colParam, b.FilledList, b.FilledList2);

  // Row 0 and column 0 stay unused so that state numbers index directly: with 3 column states,
  // cell (2, 1) is at 2 * 4 + 1 = 9.
  std::vector<long long> counts(static_cast<std::size_t>((rowStates + 1) * (colStates + 1)), 0);
  const auto at = [colStates](int i, int j) { return static_cast<std::size_t>(i * (colStates + 1) + j); };
  // Element 0 of the list holds its length and the records start at 1; a list without elements
  // counts as empty.
  const long n = b.FilledList2.upper() >= 0 ? std::min<long>(b.FilledList2(0), b.FilledList2.upper()) : 0;
  for (long k = 1; k <= n; ++k) {
    const std::int32_t r = b.FilledList2(k);
    const int i = stateOf(services::numericValue(b.ValueTable(rowParam, r), s.formats), rowStates);
    const int j = stateOf(services::numericValue(b.ValueTable(colParam, r), s.formats), colStates);
    // A record whose value is no state of the table is left out here, and so out of N, on which
    // the shares are based.
    if (i > 0 && j > 0) ++counts[at(i, j)];
  }

  const char sep = s.formats.decimalSeparator;
  std::vector<long long> rowTotals(static_cast<std::size_t>(rowStates + 1), 0);
  std::vector<long long> colTotals(static_cast<std::size_t>(colStates + 1), 0);
  long long N = 0;
  for (int i = 1; i <= rowStates; ++i)
    for (int j = 1; j <= colStates; ++j) {
      const long long c = counts[at(i, j)];
      g.setTextMatrix(i, j, c > 0 ? std::to_string(c) : std::string());
      rowTotals[static_cast<std::size_t>(i)] += c;
      colTotals[static_cast<std::size_t>(j)] += c;
      N += c;
    }
  for (int i = 1; i <= rowStates; ++i) {
    const long long t = rowTotals[static_cast<std::size_t>(i)];
    g.setTextMatrix(i, C - 2, std::to_string(t));
    // A total above 0 implies N above 0, so this test also keeps share from dividing by zero.
    g.setTextMatrix(i, C - 1, t > 0 ? share(t, N, sep) : std::string());
  }
  for (int j = 1; j <= colStates; ++j) {
    const long long t = colTotals[static_cast<std::size_t>(j)];
    g.setTextMatrix(R - 2, j, t > 0 ? std::to_string(t) : std::string());
    g.setTextMatrix(R - 1, j, t > 0 ? share(t, N, sep) : std::string());
  }
  g.setTextMatrix(R - 2, C - 2, std::to_string(N));
  g.setTextMatrix(R - 2, C - 1, {});
  g.setTextMatrix(R - 1, C - 2, {});
  g.setTextMatrix(R - 1, C - 1, "100");
  return true;
}

}  // namespace stat_tables
