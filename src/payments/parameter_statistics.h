#pragma once
// The parameter statistics panel of the price window: "LOAD" lists the base's quality
// parameters with their states and its number parameters, "ВЫПОЛНИТЬ" writes beside each
// listed parameter its counts over the current selection and, for a number parameter, its
// descriptive statistics: mean, variance, deviation, standard error, critical t, the
// half-width and the interval of the mean, the median and its two intervals.

#include <vector>

#include "services/grid.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace payments {

inline constexpr int kLoadedColumns = 10;
inline constexpr int kStatisticsColumns = 14;

// A listed row: a parameter (state 0) or one of its states.
struct ListedRow {
  int param = 0;
  int state = 0;
  bool operator==(const ListedRow&) const = default;
};

// The rows "LOAD" lists from row 1 on: every quality parameter with its states, every
// number parameter, in parameter order.
std::vector<ListedRow> listedRows(const model::Base& b);

class ParameterStatistics {
 public:
  explicit ParameterStatistics(model::Session& s) : s_(s) {}

  // OOPPLL: the grid with 10 columns and one row per listed row.
  void load(services::Grid& grid);
  // Command5: the grid cut to 4 columns and widened to 14, the headers of the statistics,
  // and the values of every parameter row; state rows stay empty. Lists first when "LOAD"
  // was not run.
  void run(services::Grid& grid, int gridWidth);

  bool loaded() const { return !rows_.empty(); }
  const std::vector<ListedRow>& rows() const { return rows_; }

 private:
  model::Session& s_;
  std::vector<ListedRow> rows_;
};

}  // namespace payments
