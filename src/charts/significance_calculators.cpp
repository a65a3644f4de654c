/*
 * Runs Student's t on two shares, Fisher's exact p and two forms of chi-square over one four-cell
 * table whose inputs and results are texts in boxes. Each test passes through acceptedCounts,
 * which reads the boxes, completes the counts that can be derived, refuses a table that does not
 * fit and stores an accepted one in ProportionTestValues. Derived counts are written back into the
 * boxes, so the next test starts from them; once the count boxes are emptied, the stored counts
 * come back instead.
 */
#include "charts/significance_calculators.h"

#include <cmath>

#include "model/record_ids.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/critical_values.h"
#include "stats/number_forms.h"
#include "stats/significance.h"

namespace charts {

namespace {

// A box of blanks and tabs counts as empty, so it does not stop the fall back to n0 or to the
// shared counts.
bool holdsText(const std::string& text) { return text.find_first_not_of(" \t") != std::string::npos; }

std::string shown(double v, const model::Session& s) { return stats::displayText(v, s.formats.decimalSeparator); }
std::string rounded(double v, int decimals, const model::Session& s) {
  return stats::roundedText(v, decimals, s.formats.decimalSeparator);
}

// One row's N and n0 by the boxes, n1 already read.
void readRow(const model::Session& s, std::string& boxN, std::string& boxN0, double n1, double sharedN, double sharedN0,
             double& N, double& n0) {
  // A typed N wins over a typed n0, which is overwritten: N = 10 with n1 = 9 gives n0 = 1 whatever
  // stood in its box.
  if (holdsText(boxN)) {
    N = boxNumber(boxN);
    n0 = N - n1;
    boxN0 = shown(n0, s);
  } else if (holdsText(boxN0)) {
    n0 = boxNumber(boxN0);
    N = n0 + n1;
    boxN = shown(N, s);
  } else {
    N = sharedN;
    n0 = sharedN0;
    boxN = shown(N, s);
    boxN0 = shown(n0, s);
  }
}

// The counts may come from subtraction, so they can be negative: N = 5 with n1 = 7 gives n0 = -2
// and is refused here.
bool countsFit(const ShareCounts& c) {
  return c.a >= 0 && c.b >= 0 && c.c >= 0 && c.d >= 0 && c.b <= c.N1 && c.d <= c.N2;
}

// The limit of 2e9 keeps each count inside a 32-bit long, which FisherTest casts to; the
// whole-number check means the cast drops no fraction.
bool wholeCounts(const ShareCounts& c) {
  for (const double v : {c.a, c.b, c.c, c.d})
    if (v != std::floor(v) || v > 2e9) return false;
  return true;
}

// The counts of the table become the shared ones, where the statistics windows leave theirs.
void storeCounts(model::Session& s, const ShareCounts& c) {
  services::ProportionTestValues& v = s.stats.ProportionTestValues;
  v.GroupSize1 = c.N1;
  v.Without1 = c.a;
  v.With1 = c.b;
  v.GroupSize2 = c.N2;
  v.Without2 = c.c;
  v.With2 = c.d;
}

// What a test needs of the counts beyond their fitting in their groups.
struct CountNeeds {
  bool groupsOfTwo = false;  // the share test divides by N - 1
  bool whole = false;        // Fisher's test counts tables
};

// Reads the counts and refuses those the test cannot take: negative, n1 above N, and what
// the test needs besides.
bool acceptedCounts(model::Session& s, ShareBoxes& boxes, CountNeeds needs, ShareCounts& c) {
  // Reading comes first and may already have written derived counts into the boxes when the table
  // is refused. The shared counts change only after acceptance.
  c = readShareCounts(s, boxes);
  if (!countsFit(c) || (needs.groupsOfTwo && (c.N1 < 2 || c.N2 < 2)) || (needs.whole && !wholeCounts(c))) {
    s.dialogs().message(std::string(kShareCountsRefusal));
    return false;
  }
  storeCounts(s, c);
  return true;
}

// One cell's part of chi-square. It divides by the expected count, so callers must first rule out
// tables where that is 0.
double term(double observed, double expected) { return (observed - expected) * (observed - expected) / expected; }

}  // namespace

double boxNumber(std::string_view text) { return model::leadingNumber(text); }

ShareCounts readShareCounts(const model::Session& s, ShareBoxes& boxes) {
  const services::ProportionTestValues& v = s.stats.ProportionTestValues;
  ShareCounts c;
  // One filled count box in either group is enough to switch both groups to the typed path, where
  // an empty n1 box reads as 0.
  const bool typed = holdsText(boxes.T_N1D) || holdsText(boxes.T_n11D) || holdsText(boxes.T_n12D) ||
                     holdsText(boxes.T_N2D) || holdsText(boxes.T_n21D) || holdsText(boxes.T_n22D);
  if (!typed) {
    // The values are assigned by position, so their order must stay that of the fields of
    // ShareCounts: N, without, with, for each group.
    c = {v.GroupSize1, v.Without1, v.With1, v.GroupSize2, v.Without2, v.With2};
    boxes.T_N1D = shown(c.N1, s);
    boxes.T_n11D = shown(c.a, s);
    boxes.T_n12D = shown(c.b, s);
    boxes.T_N2D = shown(c.N2, s);
    boxes.T_n21D = shown(c.c, s);
    boxes.T_n22D = shown(c.d, s);
    return c;
  }
  // Both n1 are read before the rows, because readRow derives N or n0 from them.
  c.b = boxNumber(boxes.T_n12D);
  c.d = boxNumber(boxes.T_n22D);
  readRow(s, boxes.T_N1D, boxes.T_n11D, c.b, v.GroupSize1, v.Without1, c.N1, c.a);
  readRow(s, boxes.T_N2D, boxes.T_n21D, c.d, v.GroupSize2, v.Without2, c.N2, c.c);
  return c;
}

void ShareTest(model::Session& s, ShareBoxes& boxes) {
  ShareCounts c;
  if (!acceptedCounts(s, boxes, {.groupsOfTwo = true}, c)) {
    for (std::string* box :
         {&boxes.T_P1, &boxes.T_P1D, &boxes.T_P2, &boxes.T_P2D, &boxes.TSd_12, &boxes.T_t, &boxes.T_p})
      box->clear();
    return;
  }
  services::StatState& st = s.stats;
  services::ProportionTestValues& v = st.ProportionTestValues;
  // The squared error of a share is p(1 - p) / (N - 1). For 1 without and 9 with, it is 0.1 * 0.9
  // / 9 = 0.01.
  v.ShareVariance1 = (c.a / c.N1) * (c.b / c.N1) / (c.N1 - 1);
  v.ShareVariance2 = (c.c / c.N2) * (c.d / c.N2) / (c.N2 - 1);
  boxes.T_P1D = rounded(v.ShareVariance1, 7, s);
  boxes.T_P1 = rounded(c.b / c.N1, 4, s);
  boxes.T_P2D = rounded(v.ShareVariance2, 7, s);
  boxes.T_P2 = rounded(c.d / c.N2, 4, s);
  v.ShareDifference = std::fabs(c.b / c.N1 - c.d / c.N2);
  v.ShareError = std::sqrt(v.ShareVariance2 + v.ShareVariance1);
  boxes.TSd_12 = rounded(v.ShareError, 4, s);
  // The degrees of freedom are N1 + N2 - 2, rounded because the share test accepts fractional
  // counts; groups of 10 and 14 give 22.
  st.TestDf = static_cast<std::int32_t>(std::nearbyint(c.N2 + c.N1 - 2));
  st.StudentDfRow = static_cast<std::int16_t>(stats::studentDfRow(st.TestDf));
  // Cleared ahead of the early return and the search, so that neither a zero error nor a t below
  // every critical value leaves an earlier result on show.
  st.CompareResultText.clear();
  boxes.T_t.clear();
  boxes.T_p.clear();
  // Both shares 0 or 1: no error of the difference, so no t.
  if (v.ShareError == 0) return;
  // With 1 and 9 against 11 and 3, the shares 0.9 and 0.2143 differ by 0.6857, the error is about
  // 0.1515 and t about 4.526.
  const double t = v.ShareDifference / v.ShareError;
  v.ShareT = t;
  boxes.T_t = rounded(t, 4, s);
  st.TTestValues[1] = t;
  const model::Mat<model::Cell>& table = s.statTables.StudentTable;
  const char sep = s.formats.decimalSeparator;
  // Searches from the last level column down and stops at the first critical value that t exceeds;
  // equality does not pass. Row 0 holds the level belonging to each column. If no column passes,
  // the result text stays empty.
  for (int k = 15; k >= 1; --k) {
    if (!table.inBounds(st.StudentDfRow, k)) continue;
    const double critical = table(st.StudentDfRow, k).asNumber();
    if (!(t > critical)) continue;
    st.TTestValues[2] = critical;
    st.TTestLevel = table(0, k).asNumber();
    const std::string level = stats::displayText(st.TTestLevel, sep);
    st.CompareResultText = " p < " + level + "   t = " + rounded(t, 4, s) + "   t(" + level +
                           ") = " + stats::displayText(critical, sep) +
                           "     dM = " + rounded(v.ShareDifference, 4, s) +
                           "     m(2) = " + rounded(v.ShareError, 4, s) + "  f = " + std::to_string(st.TestDf);
    break;
  }
  boxes.T_p = st.CompareResultText;
}

void FisherTest(model::Session& s, ShareBoxes& boxes) {
  ShareCounts c;
  if (!acceptedCounts(s, boxes, {.whole = true}, c)) {
    boxes.T_pFish.clear();
    return;
  }
  // A reference into the shared state, so the assignment below publishes p unrounded, while the
  // box gets 4 decimals. A refused table leaves the earlier shared p in place.
  double& p = s.stats.ProportionTestValues.ExactProbability;
  p = stats::FisherExactP(static_cast<long>(c.a), static_cast<long>(c.b), static_cast<long>(c.c),
                          static_cast<long>(c.d));
  boxes.T_pFish = rounded(p, 4, s);
}

void ChiSquareFromMargins(model::Session& s, ShareBoxes& boxes) {
  ShareCounts c;
  // Emptied before any check, so both early returns leave the boxes blank.
  boxes.T_pXi.clear();
  boxes.T_pXi1.clear();
  if (!acceptedCounts(s, boxes, {}, c)) return;
  const double a = c.a, b = c.b, cc = c.c, d = c.d;
  // An empty row or column would make an expected count 0 and term would divide by it.
  if (a + b == 0 || cc + d == 0 || a + cc == 0 || b + d == 0) return;
  const double N = b + a + cc + d;
  // Each expected count is its row total times its column total over N. For 1, 9, 11, 3 these are
  // 5, 5, 7, 7, and chi-square is 16/5 + 16/5 + 16/7 + 16/7, about 10.971.
  const double ea = (cc + a) * (b + a) / N, eb = (d + b) * (b + a) / N;
  const double ec = (d + cc) * (cc + a) / N, ed = (d + cc) * (d + b) / N;
  const double x = ((term(a, ea) + term(b, eb)) + term(cc, ec)) + term(d, ed);
  boxes.T_pXi = rounded(x, 4, s);
  stats::ChiSquarePText(s, x);
  boxes.T_pXi1 = s.stats.ChiSquareLevelText;
}

void ChiSquareFromPooledShare(model::Session& s, ShareBoxes& boxes) {
  ShareCounts c;
  if (!acceptedCounts(s, boxes, {}, c)) {
    boxes.T_pXi2.clear();
    boxes.T_pXi22.clear();
    return;
  }
  const double a = c.a, b = c.b, cc = c.c, d = c.d;
  if ((b == 0 || b == a + b) && (d == 0 || d == cc + d)) return;
  if (a + b == 0 || cc + d == 0) {
    boxes.T_pXi2.clear();
    boxes.T_pXi22.clear();
    return;
  }
  // At least one group has a share strictly between 0 and 1 by now and neither group is empty, so
  // the pooled share is also strictly between them and no expected count is 0. For 1, 9, 11, 3 it
  // is 12 / 24 = 0.5, which gives the same 5, 5, 7, 7 as the margins do.
  const double pooled = (b + d) / ((a + b) + (cc + d));
  const double eb = pooled * (a + b), ea = (a + b) - eb;
  const double ed = pooled * (cc + d), ec = (cc + d) - ed;
  const double x = ((term(b, eb) + term(a, ea)) + term(d, ed)) + term(cc, ec);
  s.stats.ChiSquareValue = x;
  stats::ChiSquarePText(s, s.stats.ChiSquareValue);
  boxes.T_pXi2 = rounded(x, 4, s);
  boxes.T_pXi22 = s.stats.ChiSquareLevelText;
}

void ControlTest(model::Session& s, ShareBoxes& boxes) {
  // The N boxes must be empty here, since a leftover N would win over the n0 set below. ShareTest
  // then derives 10 and 14 and writes them back for the tests after it. The example also becomes
  // the shared counts.
  ClearShareBoxes(boxes);
  boxes.T_n11D = "1";
  boxes.T_n12D = "9";
  boxes.T_n21D = "11";
  boxes.T_n22D = "3";
  ShareTest(s, boxes);
  FisherTest(s, boxes);
  ChiSquareFromMargins(s, boxes);
  ChiSquareFromPooledShare(s, boxes);
}

// With all six count boxes empty, the next test loads the shared counts again.
void ClearShareBoxes(ShareBoxes& boxes) {
  for (std::string* box :
       {&boxes.T_N1D, &boxes.T_n11D, &boxes.T_n12D, &boxes.T_P1, &boxes.T_P1D, &boxes.T_N2D, &boxes.T_n21D,
        &boxes.T_n22D, &boxes.T_P2, &boxes.T_P2D, &boxes.TSd_12, &boxes.T_t, &boxes.T_p})
    box->clear();
}

}  // namespace charts
