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
// What the boxes show afterwards.
struct SharesDisplay {
  std::string N1, n1, N2, n2;  // the numbers as read
  std::string P1, M1, P2, M2;  // truncated to 2 decimals; empty for a group that is not computed
  std::string level;           // the level found, or "НЕТ"
  std::string t;               // truncated to 2 decimals; empty without a level
};

// Reads the counts (SharesN1, SharesN2, row 1 of ComparisonTable with CompareRowCounter 1),
// computes and searches the level (dostM).
SharesDisplay sharesSignificance(model::Session& s, const SharesInput& in);

// Student's t of the two shares of row CompareRowCounter of ComparisonTable (fields 5, 6
// and 8, 9: share and error of each group), with SharesN1 and SharesN2 as the group sizes:
// f into field 3, t into field 2 when the error of the difference is above 0, and into
// field 1 the smallest level of 0.001 ... 0.5 whose critical t it exceeds, each level read
// by its column header at the row of f. Field 1 is -1 when none is exceeded, when f is
// below 1 and when a group has no share or error.
void dostM(model::Session& s);

// The two-sided critical t of level 0.25 for the row of StudentTable (df up to 50, then
// 100, 1000 and, for the last row, the normal quantile).
double criticalT025(int studentRow);

}  // namespace stat_tables
