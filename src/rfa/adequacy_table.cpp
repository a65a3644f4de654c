/*
 * Finds the critical F in the session's coarse Fisher table. Both degrees of freedom become table
 * indexes by the same label search, and a missing index or an empty cell ends in no value.
 */
#include "rfa/adequacy_table.h"

#include <array>

#include "model/session.h"
#include "services/stat_state.h"

namespace rfa {
namespace {

// The labels must ascend, as the last one passed wins. An equal label is not passed: f = 6 gives
// column 7, its own, while f = 7 gives column 8, labelled 12.
template <std::size_t K>
std::optional<int> labelIndex(int f, const std::array<int, K>& labels) {
  std::optional<int> index;
  for (std::size_t j = 0; j < K; ++j)
    if (f > labels[j]) index = static_cast<int>(j) + 3;  // the label of table index j + 2 is passed
  return index;
}

constexpr std::array<int, 8> kColumnLabels{1, 2, 3, 4, 5, 6, 12, 24};
constexpr std::array<int, 28> kRowLabels{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                         15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 30, 40, 60, 120};

// The cell of the coarse table at (row, column); an empty cell is no value.
std::optional<double> shortFisherValue(const model::Session& s, int row, int column) {
  const auto& table = s.statTables.ShortFisherTable;
  // The bounds are tested first, since the cell may be read only inside them.
  if (!table.inBounds(row, column) || table(row, column).isEmpty()) return std::nullopt;
  return table(row, column).asNumber();
}

}  // namespace

std::optional<int> shortFisherColumn(int f1) { return labelIndex(f1, kColumnLabels); }
std::optional<int> shortFisherRow(int f2) { return labelIndex(f2, kRowLabels); }

std::optional<double> adequacyCriticalValue(const model::Session& s, int f1, int f2) {
  const auto column = shortFisherColumn(f1);
  const auto row = shortFisherRow(f2);
  if (!column || !row) return std::nullopt;
  return shortFisherValue(s, *row, *column);
}

}  // namespace rfa
