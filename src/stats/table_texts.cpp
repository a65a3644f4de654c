/*
 * Turns the numbers shown in grid cells into statistics texts, and picks the time axis step of the
 * survival chart. The column summary and the pairwise comparison both read cells back as text,
 * hand the numbers to a calculation, and build their output from what it leaves in the session's
 * shared StatState. Order matters there: inputs are set and old results cleared before a
 * calculation, and its texts are used before the next pair replaces them.
 */
#include "stats/table_texts.h"

#include <cmath>
#include <string>

#include "model/number_text.h"
#include "model/session.h"
#include "services/grid.h"
#include "services/stat_state.h"
#include "stats/critical_values.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace stats {
namespace {

// A grid cell as a number; an empty cell, or one that is no number, reads as 0.
double cellNumber(const services::Grid& grid, int row, int col) {
  // A position past the grid reads as 0, so a group whose row is missing gets n = 0 and fails the
  // test for comparison.
  if (row >= grid.rows() || col >= grid.cols()) return 0;
  return model::parseNumberPointOrComma(grid.textMatrix(row, col)).value_or(0);
}

struct GroupRow {
  double n = 0;
  double mean = 0;
  double error = 0;
};

// n, M and m of a group row; m only when its deviation cell is filled.
GroupRow groupRow(const services::Grid& grid, int row) {
  GroupRow g;
  g.n = cellNumber(grid, row, 2);
  g.mean = cellNumber(grid, row, 3);
  // An error left at 0 marks the group as not comparable.
  if (row < grid.rows() && grid.cols() > 4 && !grid.textMatrix(row, 4).empty()) g.error = cellNumber(grid, row, 5);
  return g;
}

constexpr int kLastComparedRow = 4000;

}  // namespace

void MeanErrorText(model::Session& s, services::Grid& grid, int column, const MeanTextHidden& hidden) {
  services::StatState& st = s.stats;
  const char sep = s.formats.decimalSeparator;
  double sum = 0;
  int n = 0;
  for (int r = 1; r < grid.rows(); ++r) {
    const std::string text = grid.textMatrix(r, column);
    if (text.empty() || text == "-") continue;
    const auto value = model::parseNumberPointOrComma(text);
    if (!value) continue;
    ++n;
    // The values are squared as they stand, with no mean subtracted: 3 and 4 give the sum 25,
    // divisor 1, sd 5 and m = 5 / sqrt(2) = 3.5355.
    sum += std::fabs(*value) * std::fabs(*value);
  }

  // Column 10 of the Student table is the two-sided level 0.05. The two results are zeroed here
  // because the branch without a computation never calls CriticalT.
  st.StudentColumn = 10;
  st.TCritical = 0;
  st.TInterval = 0;
  const bool computed = n > 1;
  double sd = 0;
  if (computed) {
    const double divisor = n < 30 ? n - 1 : n;
    sd = std::sqrt(sum / divisor);
    st.MeanErrorM = sd / std::sqrt(static_cast<double>(n));
    // The scale and sample size must be in the state before CriticalT runs, since it is passed
    // only the session.
    st.TScale = st.MeanErrorM;
    st.TSampleSize = static_cast<float>(n);
    CriticalT(s);
  } else {
    // One number has no error and no critical t.
    st.MeanErrorM = 0;
    st.TScale = 0;
    st.TSampleSize = static_cast<float>(n);
  }
  grid.setTextMatrix(0, column, computed ? "m " + roundedText(st.MeanErrorM, 7, sep) : "m -");

  const auto value = [&](double v, int decimals) {
    return computed ? roundedText(v, decimals, sep) : std::string("-");
  };
  std::string text;
  if (hidden.n == 0) text += " n = " + pointText(n);
  if (hidden.sd == 0) text += "   ско = " + value(sd, 4);
  if (hidden.m == 0) text += "   m = " + value(st.MeanErrorM, 4);
  if (hidden.t == 0)
    text +=
        std::string("   t") + "(0,05" + ") = " + (computed ? displaySingleText(st.TCritical, sep) : std::string("-"));
  if (hidden.ci == 0) text += "   д.и.= " + value(st.TInterval, 4);
  st.MeanErrorResult = text;
}

void AddSignificanceRows(model::Session& s, services::Grid& grid) {
  model::Base& base = s.base;
  services::StatState& st = s.stats;
  const model::WindowOptions& o = s.windowOptions;
  s.shell().setBusyPointer(true);
  st.CompareRowCounter = 0;
  const int groups = base.StateCounts.inBounds(st.ChartParam) ? base.StateCounts(st.ChartParam) : 0;

  for (int i = 1; i <= base.ParamCount && base.ParamTypes.inBounds(i); ++i) {
    if (base.ParamTypes(i) != model::ParamType::Number) continue;
    // The counter follows the grid's layout: with 3 groups the first number parameter has row 1
    // and its groups rows 2 to 4, so the next parameter has row 5.
    ++st.CompareRowCounter;
    if (st.CompareRowCounter > kLastComparedRow) continue;
    st.ParamX = static_cast<std::int16_t>(i);
    const int first = st.CompareRowCounter;
    for (int s1 = 1; s1 <= groups; ++s1) {
      const int r1 = ++st.CompareRowCounter;
      // The counter has already advanced, so later rows keep their numbers even when this one is
      // outside the grid.
      if (r1 >= grid.rows()) continue;
      const GroupRow g1 = groupRow(grid, r1);
      for (int s2 = 1; s2 <= groups; ++s2) {
        const int col = 7 + s2;
        if (col >= grid.cols()) break;
        const GroupRow g2 = groupRow(grid, first + s2);
        if (!(g1.n > 1 && g2.n > 1 && g1.error > 0 && g2.error > 0)) {
          grid.setTextMatrix(r1, col, "");
          continue;
        }
        // Without this, a pair that yields no text could show the text of the pair before it.
        st.CompareResultText.clear();
        st.VarianceTestText.clear();
        SignificanceArgs args;
        args.mode = SignificanceMode::Means;
        args.n1 = g1.n;
        args.x1 = g1.mean;
        args.a = g1.error;
        args.n2 = g2.n;
        args.x2 = g2.mean;
        args.d = g2.error;
        SignificanceText(s, args);
        st.SignificanceOutValue = args.combinedError;

        if (o.FisherPOn != 1) st.VarianceTestLevel.clear();
        else if (o.FisherDetailsOn == 1) st.VarianceTestLevel = st.VarianceTestText;
        // Without details, a missing p leaves a single space, which the size test below counts as
        // no text.
        if (o.StudentPOn == 1) {
          if (o.StudentDetailsOn != 1)
            st.CompareResultText = st.CompareResultP.empty() ? " " : " p(c) " + st.CompareResultP;
          else if (!st.CompareResultText.empty()) st.CompareResultText = " p(c) " + st.CompareResultText2;
        }

        // With both switches on, the cell is written even when one side is blank, so the separator
        // shows which test a text belongs to.
        if (o.FisherPOn == 1 && o.StudentPOn == 1)
          grid.setTextMatrix(r1, col, st.VarianceTestLevel + " | " + st.CompareResultText);
        else if (o.StudentPOn == 1 && st.CompareResultText.size() > 1)
          grid.setTextMatrix(r1, col, st.CompareResultText);
        else if (o.FisherPOn == 1 && st.VarianceTestLevel.size() > 2)
          grid.setTextMatrix(r1, col, "p(FD)" + st.VarianceTestLevel);
      }
    }
  }
}

void SetSurvivalAxisStep(model::Session& s, double maxTime) {
  std::int16_t step = 500;
  // The bounds are strict: 10.5 gives step 1 and 11 gives step 5. A time of 50 makes ten steps of
  // 5, 3000 makes twelve of 250, and from 3001 on the step stays 500.
  if (maxTime < 11) step = 1;
  else if (maxTime < 51) step = 5;
  else if (maxTime < 101) step = 10;
  else if (maxTime < 501) step = 50;
  else if (maxTime < 1001) step = 100;
  else if (maxTime < 3001) step = 250;
  s.stats.SurvivalAxisStep = step;
}

}  // namespace stats
