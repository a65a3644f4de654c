#pragma once
// The significance of the difference of two shares typed as counts: for each group N cases
// and n events give the share P = 100 n / N in percent and its error M; Student's t of the
// difference is tried against the levels 0.001 ... 0.5. The by-n calculator window does
// the same calculation.

#include <optional>
#include <string>

namespace model {
class Session;
}

namespace stat_tables {

// What was typed into the four boxes.
struct SharesInput {
  std::string N1, n1, N2, n2;
};

// A group's share P = 100 n / N in percent and its error M.
struct Share {
  double P = 0, M = 0;
  bool operator==(const Share&) const = default;
};

// Student's t of the difference of two shares, with the degrees of freedom N1 + N2 - 2:
// t = |P1 - P2| / sqrt(M1² + M2²), none when that error is 0, when f is below 1 or when a
// group has no share; the level, the smallest of 0.001 ... 0.5 whose critical t it exceeds
// (each level read by its column header at the row of f), none when none is exceeded.
struct ShareDifference {
  double df = 0;
  std::optional<double> t;
  std::optional<double> level;
  bool operator==(const ShareDifference&) const = default;
};

// The counts as read (whole numbers), each group's share where it is computed (N above 1
// and n within 0..N) and their difference.
struct SharesResult {
  double N1 = 0, n1 = 0, N2 = 0, n2 = 0;
  std::optional<Share> group1, group2;
  ShareDifference difference;
  bool operator==(const SharesResult&) const = default;
};

// What the boxes show afterwards.
struct SharesDisplay {
  std::string N1, n1, N2, n2;  // the numbers as read
  std::string P1, M1, P2, M2;  // truncated to 2 decimals; empty for a group that is not computed
  std::string level;           // the level found, or "НЕТ"
  std::string t;               // truncated to 2 decimals; empty without a level
};

// The difference of two shares, f = N1 + N2 - 2.
ShareDifference shareDifference(const model::Session& s, double df, const std::optional<Share>& group1,
                                const std::optional<Share>& group2);

// Reads the counts and computes the shares and their difference, left in SharesN1,
// SharesN2 and row 1 of ComparisonTable (CompareRowCounter 1) as dostM leaves them.
SharesResult sharesByN(model::Session& s, const SharesInput& in);

// The boxes' texts of a result.
SharesDisplay sharesDisplay(const SharesResult& r, char decimalSeparator);

// The calculator's command: the result of the typed counts as the boxes show it.
SharesDisplay sharesSignificance(model::Session& s, const SharesInput& in);

// Student's t of the two shares of row CompareRowCounter of ComparisonTable (fields 5, 6
// and 8, 9: share and error of each group), with SharesN1 and SharesN2 as the group sizes:
// f into field 3, t into field 2 when the error of the difference is above 0, and into
// field 1 the level found, -1 when there is none.
void dostM(model::Session& s);

// The two-sided critical t of level 0.25 for the row of StudentTable (df up to 50, then
// 100, 1000 and, for the last row, the normal quantile).
double criticalT025(int studentRow);

}  // namespace stat_tables
