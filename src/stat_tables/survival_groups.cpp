/*
 * Collects groups of records for a survival chart, one group per call, and compares the first two
 * by their mean times. The column count in the session's survival state decides the number of the
 * next group, its place in the grid and whether a comparison is due. The caller's memo carries the
 * description of group 1 over to the call that adds group 2, because the selection may have
 * changed by then. Refusals come before the group's columns are added, and clearing resets the
 * counts so that numbering starts again at 1.
 */
#include "stat_tables/survival_groups.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "services/value_format.h"
#include "stat_tables/grid_export.h"
#include "stat_tables/life_table.h"
#include "stat_tables/survival_state.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace stat_tables {
namespace {

// A name cell may hold a number, which is then written with the session's decimal separator; other
// kinds of cell give an empty name.
std::string nameText(const model::Cell& c, char sep) {
  if (c.isText()) return std::string(c.textView());
  if (c.isNumber()) return stats::displayText(c.asNumber(), sep);
  return {};
}

// The curve of the life table just built: its survival row, intervals 1..100, where the
// cell holds a number.
void storeCurve(model::Session& s, const services::Grid& fgrid1, int curve) {
  auto& slots = s.survival.SurvivalCurves[static_cast<std::size_t>(curve)];
  // Grid column 0 is not an interval, so the last interval is cols - 1, capped by the size of the
  // slot array.
  const int last = std::min(fgrid1.cols() - 1, stat_tables::SurvivalState::kMaxCurvePoints);
  for (int i = 1; i <= last; ++i) {
    std::string text = fgrid1.textMatrix(kLifeTableSurvivalRow, i);
    // Cells without a number leave their slot untouched, which is empty in a fresh collection.
    if (numericCellValue(text, s.formats.decimalSeparator)) slots[static_cast<std::size_t>(i)] = std::move(text);
  }
}

// Student's t of the mean times of groups 1 and 2: the level and the line's tail, or empty.
std::string compareFirstTwo(model::Session& s, const SurvivalGroupsMemo& memo) {
  const stats::ParameterDescription& g1 = memo.group1;
  const stats::ParameterDescription& g2 = memo.group2;
  const double n1 = g1.nFilled.value_or(0), n2 = g2.nFilled.value_or(0);
  // Both groups need at least two values, a mean and an error before a t can be formed.
  if (n1 < 2 || n2 < 2 || !g1.mean || !g2.mean || !g1.se || !g2.se) return {};
  services::StatState& st = s.stats;
  // These texts are shared session state; clearing them keeps a result of another calculation from
  // being read as this one.
  st.CompareResultText.clear();
  st.CompareResultText2.clear();
  stats::SignificanceArgs args;
  args.mode = stats::SignificanceMode::Means;
  args.n1 = n1;
  args.x1 = *g1.mean;
  args.a = *g1.se;
  args.n2 = n2;
  args.x2 = *g2.mean;
  args.d = *g2.se;
  stats::SignificanceText(s, args);
  const std::string& line = st.CompareResultText2;
  if (!args.criticalT || line.size() < 2) return {};
  // The first two characters are cut, so "< 0.05" becomes "0.05".
  return line.substr(2);  // without its leading "< "
}

}  // namespace

std::string groupMark(int g) { return "(" + std::to_string(g) + ")"; }

GroupAddition addSurvivalGroup(model::Session& s, SurvivalGroupsMemo& memo, services::Grid& fgrid1,
                               services::Grid& gridKM, int T, int S) {
  stat_tables::SurvivalState& sv = s.survival;
  const model::Base& b = s.base;
  GroupAddition out;
  // Three columns make a group: at 27 columns a tenth is still accepted, at 30 the next is
  // refused.
  if (sv.KaplanMeierColumnCount / 3 >= stat_tables::SurvivalState::kMaxGroups) {
    s.dialogs().message(std::string(kTooManyGroupsMessage));
    return out;
  }
  if (s.windowOptions.SurvivalOn == 1) {
    // Runs before the counts change, so a refused life table leaves the collection as it was.
    if (buildLifeTable(s, fgrid1, T, S) != LifeTableOutcome::Built) return out;
    out.lifeTableBuilt = true;
    // Curves never outnumber groups, so there is a slot for this one.
    const int c = ++sv.SurvivalGroupCount;
    sv.SurvivalGroupMaxTime[static_cast<std::size_t>(c)] = 0;
    storeCurve(s, fgrid1, c);
    out.curve = c;
  } else if (!bothNumberParams(b, T, S)) {
    s.dialogs().message(std::string(kBothNumbersMessage));
    return out;
  }
  gridKM.setColWidth(0, kKaplanMeierNumberWidth);

  // The records with a time and a status, in record order, then by ascending time; equal
  // times keep their record order.
  struct Entry {
    std::string name;
    double time;
    double status;
  };
  std::vector<Entry> entries;
  const char sep = s.formats.decimalSeparator;
  // A reference, so the loop below writes straight into the session. The index is the current
  // curve count, 0 before any curve, and the clamp keeps it inside the array.
  double& groupMax = sv.SurvivalGroupMaxTime[static_cast<std::size_t>(std::clamp(sv.SurvivalGroupCount, 0, 10))];
  for (const std::int32_t r : selectedRecordsAscending(b)) {
    const std::optional<double> t = services::numericValue(b.ValueTable(T, r), s.formats);
    const std::optional<double> st = services::numericValue(b.ValueTable(S, r), s.formats);
    // A record lacking either number is left out of the group and of the largest times.
    if (!t || !st) continue;
    entries.push_back({nameText(b.ValueTable(0, r), sep), *t, *st});
    if (*t > groupMax) groupMax = *t;
    if (groupMax > sv.KaplanMeierMaxTime) sv.KaplanMeierMaxTime = groupMax;
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.time < y.time; });

  // May be 0: a selection without usable records still takes its three columns and a group number.
  const auto m = static_cast<std::int32_t>(entries.size());
  // The grid keeps the height of its largest group, so adding a shorter one does not cut off rows
  // of earlier groups.
  sv.KaplanMeierRowCount = std::max(sv.KaplanMeierRowCount, m);
  gridKM.setRows(sv.KaplanMeierRowCount + 1);
  // C is the group's last column. For the second group C = 6, its columns are 4, 5 and 6, and its
  // mark is "(2)".
  const int C = sv.KaplanMeierColumnCount + 3;
  sv.KaplanMeierColumnCount = C;
  gridKM.setCols(C + 1);
  const std::string mark = groupMark(C / 3);
  gridKM.setTextMatrix(0, C - 2, "ФИО" + mark);
  gridKM.setTextMatrix(0, C - 1, "t" + mark);
  gridKM.setTextMatrix(0, C, "продолж" + mark);
  for (int i = 1; i <= m; ++i) {
    const Entry& e = entries[static_cast<std::size_t>(i - 1)];
    gridKM.setTextMatrix(i, 0, std::to_string(i));
    gridKM.setTextMatrix(i, C - 2, e.name);
    gridKM.setTextMatrix(i, C - 1, stats::displayText(e.time, sep));
    gridKM.setTextMatrix(i, C, stats::displayText(e.status, sep));
  }

  // The first two groups are compared; later groups show no comparison on the chart.
  if (C == 3) memo.group1 = stats::DescribeParameter(s, T);
  if (C == 6) memo.group2 = stats::DescribeParameter(s, T);
  // The chart's text is emptied with each added group and refilled for the second alone, while
  // memo.comparison keeps the text for the label.
  sv.KaplanMeierComparisonText.clear();
  if (C == 6) {
    memo.comparison = compareFirstTwo(s, memo);
    sv.KaplanMeierComparisonText = memo.comparison;
  }
  out.added = true;
  return out;
}

void clearSurvivalGroups(model::Session& s, services::Grid& gridKM) {
  gridKM.setRows(1);
  gridKM.setCols(1);
  gridKM.setTextMatrix(0, 0, {});
  // Setting the column count back to 0 makes the next group number 1 and lifts the limit of ten.
  s.survival.clearCollection();
}

}  // namespace stat_tables
