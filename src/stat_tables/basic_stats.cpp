/*
 * Fills and restyles the basic statistics grid, whose column count doubles as its state: 14 before
 * the first calculation, 15 after it. calculateBasicStatistics rebuilds the columns, then
 * describes one parameter after another and writes the figures into the row of the same number.
 * The level functions change StudentColumn in the session's StatState but leave the grid alone, so
 * the caller has to calculate again after them. quickT does refresh t, working from the m and n
 * texts already in the grid instead of the records.
 */
#include "stat_tables/basic_stats.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "model/base.h"
#include "model/number_text.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "model/type_names.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stats/critical_values.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

using services::GridAlign::CenterCenter;

constexpr std::string_view kLargeSampleText = " n > 10 000";

// The position in this list is the column number, and the calculation writes to fixed column
// numbers, so a caption can't be moved without the matching setTextMatrix calls.
constexpr std::array<std::string_view, kBasicGridColumns> kHeaders = {"Параметр",
                                                                      "тип",
                                                                      "н/д",
                                                                      "n",
                                                                      "M",
                                                                      "D",
                                                                      "с.к.о.",
                                                                      "m",
                                                                      "t",
                                                                      "m * t",
                                                                      "д.и. = (2*m*t)",
                                                                      "границы д.и.",
                                                                      "Me",
                                                                      "гр-цы д.и. ГОСТ",
                                                                      "гр-цы д.и. наука"};
// Has no column for 2 * m * t, so from column 10 on the captions stand one place lower than in
// kHeaders: the interval's limits are column 10 here and 11 there.
constexpr std::array<std::string_view, kEmptyBasicGridColumns> kEmptyHeaders = {"Параметр",
                                                                                "тип",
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

// A name cell that holds no text gives an empty name, and the row then shows just its number.
std::string paramName(const model::Base& b, int p) {
  const model::Cell& c = b.ParamNames(p);
  return c.isText() ? std::string(c.textView()) : std::string();
}

void setWidthIfThere(services::Grid& g, int col, int width) {
  if (col < g.cols()) g.setColWidth(col, std::max(width, 0));
}

// Row 0 of StudentTable holds the levels, one per column. A column outside the table gives 0
// instead of an access out of range.
double studentLevelOf(const model::Session& s, int column) {
  const model::Mat<model::Cell>& t = s.statTables.StudentTable;
  return column >= 0 && column <= t.upper2() && t.upper1() >= 0 ? t(0, column).asNumber() : 0;
}

// Does no range check, so callers must test for the end column first. StudentLevel keeps the new
// level as a float, while step.level keeps the table's double.
LevelStep moveLevel(model::Session& s, int delta) {
  LevelStep step;
  std::int16_t& column = s.stats.StudentColumn;
  column = static_cast<std::int16_t>(column + delta);
  step.moved = true;
  step.level = studentLevelOf(s, column);
  s.stats.StudentLevel = static_cast<float>(step.level);
  return step;
}

}  // namespace

// Row 0 is for the captions, hence ParamCount + 1. When the grid grows, the names of all
// parameters are written, not only those of the added rows.
void GGG1(const model::Base& b, services::Grid& gr1) {
  if (gr1.rows() >= b.ParamCount + 1) return;
  gr1.setRows(b.ParamCount + 1);
  for (int p = 1; p <= b.ParamCount; ++p) gr1.setTextMatrix(p, 0, stats::pointText(p) + ". " + paramName(b, p));
}

// A width of 11600 gives (11600 - 5600) / 12 = 500; a grid narrower than 5600 gives 0 rather than
// a negative width.
int basicGridUnit(int gridWidth) { return std::max((gridWidth - 5600) / 12, 0); }

void layoutBasicGrid(services::Grid& gr1, int gridWidth) {
  // The column count alone marks a calculated grid. Any other count sends a resize to the code
  // below, which cuts or extends the grid to 14 columns and relabels it.
  if (gr1.cols() == kBasicGridColumns) {
    const int u = basicGridUnit(gridWidth);
    gr1.setColWidth(4, u);
    gr1.setColWidth(5, u);
    gr1.widenColumnsToHeadings();
    return;
  }
  gr1.setCols(kEmptyBasicGridColumns);
  for (const auto& [col, width] : {std::pair{0, 3000}, {1, 1000}, {2, 800}, {3, 800}, {9, 2000}, {10, 2000}})
    gr1.setColWidth(col, width);
  for (int c = 2; c <= 13; ++c) gr1.setColAlignment(c, CenterCenter);
  // Widths and alignments need no rows, but the captions need row 0.
  if (gr1.rows() < 1) return;
  for (int c = 0; c < kEmptyBasicGridColumns; ++c)
    gr1.setTextMatrix(0, c, std::string(kEmptyHeaders[static_cast<std::size_t>(c)]));
  gr1.widenColumnsToHeadings();
}

void calculateBasicStatistics(model::Session& s, services::Grid& gr1, int gridWidth, BasicWay way) {
  model::Base& b = s.base;
  // Emptied first because the run adds to what the buffer holds; sums of an earlier calculation
  // would otherwise be counted in.
  for (model::Cell& c : b.ParamSumBuffer.items()) c = model::Cell();
  GGG1(b, gr1);
  if (gr1.rows() < 1) gr1.setRows(1);

  // Going down to 4 columns first keeps the name, type and count columns and drops the rest, so
  // columns 4 to 14 are added anew whether the grid had 14 or 15.
  gr1.setCols(4);
  gr1.setCols(kBasicGridColumns);
  // Figures are written below only where they exist, so the cells a parameter does not fill must
  // be blank already.
  for (int r = 0; r < gr1.rows(); ++r)
    for (int c = 4; c < kBasicGridColumns; ++c) gr1.setTextMatrix(r, c, {});

  const int u = basicGridUnit(gridWidth);
  // The list below overrides columns 6 to 13, so just 4 and 5 keep this width, the same two that
  // layoutBasicGrid adjusts at a resize. Swapping the two steps would lose the fixed widths.
  for (int c = 4; c <= 13; ++c) gr1.setColWidth(c, u);
  // Column 0 keeps the grid's own alignment so that the parameter names stay in line.
  for (int c = 1; c <= 13; ++c) gr1.setFixedAlignment(c, CenterCenter);
  for (int c = 2; c <= 13; ++c) gr1.setColAlignment(c, CenterCenter);
  for (const auto& [col, width] : {std::pair{0, 4000},
                                   {1, 1200},
                                   {2, 800},
                                   {3, 800},
                                   {6, 1000},
                                   {7, 1000},
                                   {8, 1000},
                                   {9, 1000},
                                   {10, 1500},
                                   {11, 2000},
                                   {12, 1000},
                                   {13, 2000},
                                   {14, 2000}})
    setWidthIfThere(gr1, col, width);
  for (int c = 0; c < kBasicGridColumns; ++c)
    gr1.setTextMatrix(0, c, std::string(kHeaders[static_cast<std::size_t>(c)]));
  gr1.widenColumnsToHeadings();

  const char sep = s.formats.decimalSeparator;
  const int d = effectiveDecimals(s.windowOptions.BasicStatDecimals);
  const auto rounded = [&](double v) { return stats::roundedText(v, d, sep); };
  const services::StatState& st = s.stats;
  const bool quick = way == BasicWay::Quick;
  std::vector<int> textParams;
  std::vector<double> textSums(static_cast<std::size_t>(std::max(b.ParamCount + 1, 1)), 0.0);
  // sums follows the order of textParams, while textSums is indexed by parameter: with text
  // parameters 3 and 7, sums[0] goes to textSums[3] and sums[1] to textSums[7].
  if (quick) {
    for (int j = 1; j <= b.ParamCount && j < gr1.rows(); ++j)
      if (b.ParamTypes(j) == model::ParamType::Text) textParams.push_back(j);
    const std::vector<double> sums = stats::SumLeadingNumbers(b, textParams, b.SelectionList);
    for (std::size_t i = 0; i < textParams.size(); ++i) textSums[static_cast<std::size_t>(textParams[i])] = sums[i];
  }
  const stats::Describing how{quick ? stats::MedianOf::SmallSample : stats::MedianOf::EverySample, quick};
  for (int j = 1; j <= b.ParamCount && j < gr1.rows(); ++j) {
    const std::int16_t type = b.ParamTypes(j);
    gr1.setTextMatrix(j, 1, std::string(model::typeWord(model::TypeNames, type)));
    // The t figures and the median intervals of parameter j are read from s.stats, through st, and
    // not from desc. They have to be used before the next parameter is described.
    const stats::ParameterDescription desc = stats::DescribeParameter(s, j, how);
    // As DescribeParameter adds them: from two values on.
    if (quick && type == model::ParamType::Text && desc.nFilled.value_or(0) >= 2 && b.ParamSumBuffer.inBounds(j))
      b.ParamSumBuffer(j) = model::Cell::number(b.ParamSumBuffer(j).asNumber() + textSums[static_cast<std::size_t>(j)]);
    // The column "н/д" is the selected records less the filled ones: 120 selected with 115 filled
    // gives 5. A count that is not there is taken as 0.
    const double total = desc.nSelected.value_or(0), n = desc.nFilled.value_or(0);
    gr1.setTextMatrix(j, 2, stats::displayText(total - n, sep));
    gr1.setTextMatrix(j, 3, stats::displayText(n, sep));
    if (type == model::ParamType::Number && desc.mean) {
      // ti is half the interval's width, m * t. With a mean of 70, ti of 1.5 and one decimal,
      // column 10 shows 3 and column 11 runs from 68.5 to 71.5.
      const double mean = *desc.mean, ti = st.TInterval;
      gr1.setTextMatrix(j, 4, rounded(mean));
      // A figure that could not be computed (past the largest double) leaves its cell empty.
      const auto figure = [&](const std::optional<double>& v) { return v ? rounded(*v) : std::string(); };
      gr1.setTextMatrix(j, 5, figure(desc.variance));
      gr1.setTextMatrix(j, 6, figure(desc.sd));
      gr1.setTextMatrix(j, 7, figure(desc.se));
      gr1.setTextMatrix(j, 8, rounded(st.TCritical));
      gr1.setTextMatrix(j, 9, rounded(ti));
      gr1.setTextMatrix(j, 10, rounded(2 * ti));
      if (n >= stats::kLargeSample) {
        // From ten thousand values on the table gives neither interval nor median.
        gr1.setTextMatrix(j, 11, std::string(kLargeSampleText));
      } else {
        // pointText takes no separator, so these limits do not follow sep as the other figures do.
        gr1.setTextMatrix(j, 11,
                          stats::pointText(stats::roundHalfEven(mean - ti, d)) + "..." +
                              stats::pointText(stats::roundHalfEven(mean + ti, d)));
        if (desc.median) gr1.setTextMatrix(j, 12, rounded(*desc.median));
        gr1.setTextMatrix(j, 13, st.MedianIntervalA);
        gr1.setTextMatrix(j, 14, st.MedianIntervalB);
      }
    } else if (type == model::ParamType::Text && n >= 2 && b.ParamSumBuffer.inBounds(j)) {
      // For a text parameter column 4 holds the sum of the numbers its texts begin with, not a
      // mean.
      gr1.setTextMatrix(j, 4, rounded(b.ParamSumBuffer(j).asNumber()));
    }
  }
}

// Lower columns hold larger p. The step from column 2 to 1 still returns disableSelf false; the
// next call finds column 1 and reports the end. The level 0 returned then is a filler, not a level
// to show.
LevelStep levelTowardsLarger(model::Session& s) {
  if (s.stats.StudentColumn <= 1) return {false, true, 0};
  return moveLevel(s, -1);
}

// The same at the other end: 14 still moves to 15, and a call at 15 changes nothing in the
// session.
LevelStep levelTowardsSmaller(model::Session& s) {
  if (s.stats.StudentColumn >= 15) return {false, true, 0};
  return moveLevel(s, +1);
}

std::string quickT(model::Session& s, services::Grid& gr1, double basicStatLevel) {
  std::string caption = stats::pointText(basicStatLevel);
  // The blank that pointText puts in front goes, so that level 0.05 heads column 8 as "t ( .05 )".
  if (!caption.empty() && caption.front() == ' ') caption.erase(0, 1);
  if (gr1.cols() > 8 && gr1.rows() > 0) gr1.setTextMatrix(0, 8, "t ( " + caption + " )");
  // The comparison is exact, so the level must be the table's own double; one that went through a
  // float, as StudentLevel does, can miss. Without a match StudentColumn keeps its value.
  for (int c = 1; c <= 15; ++c)
    if (studentLevelOf(s, c) == basicStatLevel) {
      s.stats.StudentColumn = static_cast<std::int16_t>(c);
      break;
    }
  // The rows need columns 8 to 10. On a narrower grid the call ends here, with StudentColumn
  // already set.
  if (gr1.cols() < 11) return caption;
  const char sep = s.formats.decimalSeparator;
  services::StatState& st = s.stats;
  for (int j = 1; j <= s.base.ParamCount && j < gr1.rows(); ++j) {
    // Cleared before the test on m, so that a row without m ends with these three cells empty.
    for (int c = 8; c <= 10; ++c) gr1.setTextMatrix(j, c, {});
    const std::string m = gr1.textMatrix(j, 7);
    if (m.empty()) continue;
    // m comes in as the grid shows it, already rounded: 0.1234 displayed as 0.12 enters the new
    // interval as 0.12. A text that does not read as a number counts as 0.
    const double scale = model::parseNumber(m, sep).value_or(0);
    // CriticalT gets n and m through TSampleSize and TScale and leaves its results in TCritical
    // and TInterval, so both must be set before the call. The values of the last row computed stay
    // in s.stats.
    st.TSampleSize = static_cast<float>(model::leadingNumber(gr1.textMatrix(j, 3)));
    st.TScale = scale;
    stats::CriticalT(s);
    gr1.setTextMatrix(j, 8, stats::displaySingleText(st.TCritical, sep));
    // With m at 0 there is no interval to show, and t stands alone in the row.
    if (scale > 0) {
      gr1.setTextMatrix(j, 9, stats::displayText(st.TInterval, sep));
      gr1.setTextMatrix(j, 10, "...");
    }
  }
  return caption;
}

}  // namespace stat_tables
