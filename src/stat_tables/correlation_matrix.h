#pragma once
// The correlation tab: Pearson's r of every pair of number parameters over the current
// selection in a symmetric matrix, each cell with the options' parts (the error, the mark of
// a coefficient above three times its error, n, the Student level its t reaches, t and df),
// and what a click on a cell hands to the scatter graph.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/stat_state.h"

namespace model {
class Session;
}

namespace services {
struct StatTables;
}

namespace stat_tables {

inline constexpr std::uint32_t kDiagonalBack = 0xC0C000;     // red 0, green 192, blue 192
inline constexpr std::uint32_t kSignificantBack = 0xC0FFC0;  // red 192, green 255, blue 192
inline constexpr std::uint32_t kWhiteBack = 0xFFFFFF;

struct CorrelationCell {
  std::string text;
  std::optional<std::uint32_t> back;  // none: the grid's own background
  bool operator==(const CorrelationCell&) const = default;
};

// k number parameters give k + 1 rows and columns; row and column c hold parameter
// params[c - 1]; row 0 and column 0 their headers.
struct CorrelationMatrix {
  int size = 0;  // k + 1; 0 when the base has no number parameter
  std::vector<int> params;
  std::vector<CorrelationCell> cells;  // size x size, row by row
  int columnWidth = 1200;              // columns 1..k; column 0 is 2000 wide
  CorrelationCell& at(int r, int c) { return cells.at(static_cast<std::size_t>(r * size + c)); }
  const CorrelationCell& at(int r, int c) const { return cells.at(static_cast<std::size_t>(r * size + c)); }
};
inline constexpr int kCorrelationHeaderWidth = 2000;

// How the pairs' sums are taken: all pairs at once, through blocks of records, each value as
// its deviation from its parameter's mean (a pair whose own mean lies far from those takes
// its own two passes); or every pair in two passes of its own over its common records, the
// slower way the blocked sums are checked against.
enum class CorrelationSums { Blocked, PairByPair };

// Builds the matrix over SelectionList with the options CorrShowError .. CorrShowF,
// CorrelationDecimals and CorrelationThreshold. With onlySignificant (SSCheck1) a
// coefficient without the mark is not written.
CorrelationMatrix buildCorrelationMatrix(model::Session& s, bool onlySignificant,
                                         CorrelationSums method = CorrelationSums::Blocked);

// The two-sided level the t of a coefficient reaches with df degrees of freedom: the first
// of p 0.001 .. p 0.9 whose critical value t exceeds, from the table's row of df up to 50,
// then the rows of 100, 1000 and 10000.
std::optional<double> correlationLevel(const services::StatTables& tables, double t, int df);

// A click on a cell: ParamX from the row's header, ParamY from the column's, and the cell's
// text as PairGraphCaption; false (and nothing set) when a header holds no parameter number.
bool takeCorrelationPair(model::Session& s, const std::string& rowHeader, const std::string& colHeader,
                         const std::string& cellText);

// The threshold box as typed into CorrelationThreshold: an empty box shows every coefficient,
// a number in the user's form is the threshold, and a text that is no number yet (a lone
// separator) keeps the threshold there was.
void takeCorrelationThreshold(model::Session& s, const std::string& text);

}  // namespace stat_tables
