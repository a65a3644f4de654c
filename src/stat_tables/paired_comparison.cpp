/*
 * Computes two kinds of comparison of means and puts them into texts and grid cells. The paired
 * one is a single step: pairedTest forms a difference per record and looks up the level, and
 * pairedText words the result. The independent one keeps state: describeGroup has to run once for
 * each group, with the wanted selection in force, before compare can use the two stored groups.
 * Both of its methods work through the session's shared statistics state, so the values there are
 * those of the latest calculation.
 */
#include "stat_tables/paired_comparison.h"

#include <array>
#include <cmath>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/describe.h"
#include "stats/moments.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace stat_tables {
namespace {

using model::Cell;
using services::GridAlign::CenterCenter;

// Larger degrees of freedom use this row: 45 reads row 30. Student's critical t falls as the
// degrees grow, so this makes the test slightly stricter.
constexpr int kPairedMaxRow = 30;
constexpr std::array<std::string_view, 14> kHeader = {"№",
                                                      "параметр",
                                                      "н/д",
                                                      "n",
                                                      "M",
                                                      "D",
                                                      "с.к.о.",
                                                      "m",
                                                      "t",
                                                      "m * t",
                                                      "границы д.и.",
                                                      "Me",
                                                      "гр-цы д.и. ГОСТ",
                                                      "гр-цы д.и. наука"};
// Labels for row 5, column by column as compare() fills it; the blank ones belong to columns it
// leaves empty.
constexpr std::array<std::string_view, 14> kCompareHeader = {
    "для", "2-х групп", "n(2)",       "f(2)",        "dM",        "", "",
    "",    "t=dM/m(2)", "m(2) стьюд", "t табл(t,f)", "p(2)(t,f)", "", " "};
constexpr std::uint32_t kFixedBack = 0xC0C0C0;

std::string nameOf(const model::Base& b, int p) {
  // A parameter without a text name gives an empty name, so captions then show just the number.
  if (!b.ParamNames.inBounds(p)) return {};
  const Cell& c = b.ParamNames(p);
  return c.isText() ? std::string(c.textView()) : std::string();
}

void setCell(services::Grid& g, int r, int c, const std::string& text) {
  // Cells beyond the grid are skipped, so a grid with fewer than 14 columns loses the last figures
  // and nothing else.
  if (r < g.rows() && c < g.cols()) g.setTextMatrix(r, c, text);
}

}  // namespace

std::string pairedCaption(const model::Session& s, int p) { return std::to_string(p) + ". " + nameOf(s.base, p); }

std::optional<PairedResult> pairedTest(const model::Session& s, int before, int after) {
  const model::Base& b = s.base;
  if (before < 0 || after < 0 || before > b.ValueTable.paramUpper() || after > b.ValueTable.paramUpper())
    return std::nullopt;
  std::vector<double> d;
  // Element 0 holds the count, which is limited to the list's upper bound; a list without elements
  // counts as empty.
  const std::int32_t listed = b.SelectionList.upper() >= 0 ? std::min(b.SelectionList(0), b.SelectionList.upper()) : 0;
  for (std::int32_t e = 1; e <= listed; ++e) {
    const std::int32_t r = b.SelectionList(e);
    if (r < 1 || r > b.RecordCount) continue;
    const auto x = b.ValueTable(before, r).readNumber();
    const auto y = b.ValueTable(after, r).readNumber();
    // After minus before, so a positive mean is a rise. A record lacking either value adds
    // nothing, which keeps the pairs matched.
    if (x && y) d.push_back(*y - *x);
  }
  PairedResult res;
  res.n = static_cast<int>(d.size());
  // The deviation divides by n - 1, so one pair is not enough.
  if (res.n < 2) return std::nullopt;
  const stats::Spread spread = stats::spreadOfValues(d);
  res.mean = spread.mean;
  res.sd = spread.deviation(res.n - 1);
  res.m = res.sd / std::sqrt(static_cast<double>(res.n));
  // Equal differences give a zero error and would make t a division by zero; the negated test also
  // stops a NaN.
  if (!(res.m > 0)) return std::nullopt;
  res.t = res.mean / res.m;
  res.df = res.n - 1;
  res.row = std::min(res.df, kPairedMaxRow);
  const model::Mat<Cell>& st = s.statTables.StudentTable;
  // Goes from the strictest level, in the last column, towards the weakest and stops at the first
  // critical value passed, so level is the smallest p reached. It stays empty if none is passed or
  // the table lacks the row. The absolute t makes the direction of the change irrelevant.
  for (int c = std::min(15, st.upper2()); c >= 1 && res.row <= st.upper1(); --c)
    if (std::fabs(res.t) > st(res.row, c).asNumber()) {
      res.level = st(0, c).asNumber();
      break;
    }
  return res;
}

std::string pairedText(const PairedResult& r, char sep) {
  const auto r3 = [sep](double v) { return stats::roundedText(v, 3, sep); };
  const std::string items = "  dM=" + r3(r.mean) + "  m=" + r3(r.m) + "  t =" + r3(r.t) +
                            "  f =" + std::to_string(r.df) + "  ско =" + r3(r.sd) + "  n =" + std::to_string(r.n);
  // An empty level selects the no-difference wording, but the figures follow in both cases.
  return r.level ? "  p <" + stats::displayText(*r.level, sep) + items : std::string(kNoDifference) + items;
}

void writeComparisonHeader(services::Grid& grid) {
  // Ten rows are needed because compare() writes its result text into row 9.
  if (grid.rows() < 10) grid.setRows(10);
  for (int c = 0; c < 14 && c < grid.cols(); ++c) {
    grid.setFixedAlignment(c, CenterCenter);
    // The back colour goes to the current cell, so row and column are set first; the grid's
    // current cell is left in row 4 afterwards.
    grid.setRow(4);
    grid.setCol(c);
    grid.setCellBackColor(kFixedBack);
    grid.setTextMatrix(0, c, std::string(kHeader[static_cast<std::size_t>(c)]));
    grid.setTextMatrix(4, c, std::string(kCompareHeader[static_cast<std::size_t>(c)]));
  }
}

void IndependentComparison::describeGroup(model::Session& s, services::Grid& grid, int p, int group) {
  const char sep = s.formats.decimalSeparator;
  const services::StatState& st = s.stats;
  if (grid.rows() < 10) grid.setRows(10);
  // Cleared before the calculation, so a group with too few values doesn't keep the figures of an
  // earlier one.
  for (int c = 0; c < 14; ++c) setCell(grid, group, c, {});
  // Has to run before st is read: the critical t, the interval half-width and the median limits
  // below are taken from the shared state.
  const stats::ParameterDescription d = stats::DescribeParameter(s, p);
  const double N = d.nSelected.value_or(0), n = d.nFilled.value_or(0);
  setCell(grid, group, 0, std::to_string(group));
  setCell(grid, group, 1, std::to_string(p) + "." + nameOf(s.base, p));
  setCell(grid, group, 2, stats::displayText(N - n, sep));
  setCell(grid, group, 3, stats::displayText(n, sep));
  Group& g = groups_[group == 1 ? 0 : 1];
  // Emptied before the check below, so a group that can't be described leaves n at 0 and compare()
  // refuses to use its former values.
  g = {};
  if (n < 2 || !d.mean || !d.se) return;
  g = {n, *d.mean, *d.se};
  const auto r4 = [sep](double v) { return stats::roundedText(v, 4, sep); };
  const double mean = *d.mean, ti = st.TInterval;
  setCell(grid, group, 4, r4(mean));
  setCell(grid, group, 5, d.variance ? r4(*d.variance) : std::string());
  setCell(grid, group, 6, d.sd ? r4(*d.sd) : std::string());
  setCell(grid, group, 7, r4(*d.se));
  setCell(grid, group, 8, stats::displaySingleText(st.TCritical, sep));
  setCell(grid, group, 9, r4(ti));
  // A mean of 70.25 with a half-width of 2.125 gives the limits 68.125 and 72.375.
  setCell(grid, group, 10, stats::roundedText(mean - ti, 3, sep) + "..." + stats::roundedText(mean + ti, 3, sep));
  if (d.median) setCell(grid, group, 11, r4(*d.median));
  setCell(grid, group, 12, st.MedianIntervalA);
  setCell(grid, group, 13, st.MedianIntervalB);
}

std::optional<ComparisonTexts> IndependentComparison::compare(model::Session& s, services::Grid& grid) {
  const Group& g1 = groups_[0];
  const Group& g2 = groups_[1];
  // Returns before anything is cleared, so an earlier result in the grid and the state survives.
  if (g1.n < 2 || g2.n < 2) return std::nullopt;
  services::StatState& st = s.stats;
  const char sep = s.formats.decimalSeparator;
  if (grid.rows() < 10) grid.setRows(10);
  for (int c = 0; c < 14; ++c) setCell(grid, 5, c, {});
  // The texts are shared state; emptied here, they can't carry an earlier comparison into the
  // results read after SignificanceText.
  st.CompareResultText.clear();
  st.CompareResultText2.clear();
  st.VarianceTestText.clear();
  stats::SignificanceArgs args;
  args.mode = stats::SignificanceMode::Means;
  args.n1 = g1.n;
  args.x1 = g1.mean;
  // a and d take the standard errors of the means, not the deviations.
  args.a = g1.m;
  args.n2 = g2.n;
  args.x2 = g2.mean;
  args.d = g2.m;
  stats::SignificanceText(s, args);
  const auto r4 = [sep](double v) { return stats::roundedText(v, 4, sep); };
  setCell(grid, 5, 2, stats::displayText(g1.n + g2.n, sep));
  setCell(grid, 5, 3, stats::displayText(st.TestDf, sep));
  setCell(grid, 5, 4, r4(std::fabs(g2.mean - g1.mean)));
  const bool ran = args.combinedError > 0;
  // combinedError is read back from args after the call and divides the difference of the means,
  // so t is written only when it is positive.
  if (ran) {
    setCell(grid, 5, 8, r4(std::fabs(g1.mean - g2.mean) / args.combinedError));
    setCell(grid, 5, 9, r4(args.combinedError));
  }
  ComparisonTexts texts;
  // Without a critical t there is no significant difference: columns 10 and 11 stay blank and the
  // text says so.
  if (ran && args.criticalT) {
    setCell(grid, 5, 10, stats::displayText(*args.criticalT, sep));
    setCell(grid, 5, 11, " p < " + stats::displayText(st.TTestLevel, sep));
    texts.student = "  p(c) " + st.CompareResultText2;
  } else {
    texts.student = std::string(kNoDifference);
  }
  texts.variance = st.VarianceTestText;
  // Written in either case, so a result without a difference wipes the text of an earlier one.
  setCell(grid, 9, 3, ran && args.criticalT ? texts.student : std::string());
  return texts;
}

}  // namespace stat_tables
