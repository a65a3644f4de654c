#pragma once
// The comparison of two selections: the layout of its grid (a row per quality parameter and
// per state, a row per number parameter), the first selection kept in a table of the tab's
// own, and the comparison of the current selection with it, state by state (the shares by
// Student's t, Fisher's exact test and chi-square) and parameter by parameter (the means by
// Student's t and the variance ratio), with the rows without a result hidden.

#include <string_view>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace stat_tables {

inline constexpr int kTwoSelectionColumns = 10;
inline constexpr std::string_view kFirstSelectionMessage = "Сначала слелайте выборку 1 группы - <ВЫБРАТЬ>";
inline constexpr std::string_view kNoLevel = "нет";

class TwoSelections {
 public:
  // SSTTAA: the grid's header, labels, widths and alignments; ComparisonRowCount and an
  // empty ComparisonTable; the kept first selection is discarded.
  void layout(model::Session& s, services::Grid& grid);
  // "1 выборка": empties the result cells; false (nothing kept) when no selection was run.
  bool keepFirst(model::Session& s, services::Grid& grid);
  // "2 выборка": false (nothing changed) when no selection was run.
  bool compare(model::Session& s, services::Grid& grid);
  bool hasFirst() const { return kept_; }

 private:
  struct Row {
    int param = 0;
    int state = 0;  // 0 a quality parameter's row, -1 a number parameter's
  };
  std::vector<Row> rows_;          // from grid row 1
  model::Mat<model::Cell> first_;  // (column, row): N1 and k1, or N1, M1, m1 and the variance in 11
  bool kept_ = false;
};

}  // namespace stat_tables
