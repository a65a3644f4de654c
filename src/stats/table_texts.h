#pragma once
// Texts and cells of the statistics tables: the summary of a column of errors, the pairwise
// significance cells of the group table, the axis step of the survival chart.

#include <cstdint>

namespace model {
class Session;
}
namespace services {
class Grid;
}

namespace stats {

// Items the summary of MeanErrorText leaves out (1 = left out): "n", "ско", "m", "t" and
// "д.и." of the regression window.
struct MeanTextHidden {
  std::int16_t n = 0;
  std::int16_t sd = 0;
  std::int16_t m = 0;
  std::int16_t t = 0;
  std::int16_t ci = 0;
};

// Summarises the numbers in rows 1.. of the grid's column ("-" and empty cells do not
// count): the root mean square about 0 (divided by n - 1 below 30 values, by n from 30 on),
// its standard error MeanErrorM, the critical t at p 0.05 and the half-width of the
// interval. Writes the header cell "m ..." and MeanErrorResult; StudentColumn becomes 10.
// Fewer than two numbers give MeanErrorM 0, no critical t, and the header "m -".
void MeanErrorText(model::Session& s, services::Grid& grid, int column, const MeanTextHidden& hidden);

// Fills the comparison cells (row of a group, 7 + the other group) of the statistics
// window's group table: for each number parameter its row, then one row per state of
// ChartParam with n, M, ско and m in columns 2..5. Parameters whose row lies beyond 4000
// get no cells. The switches "p(с)", "p(FD)" and their details decide the texts.
void AddSignificanceRows(model::Session& s, services::Grid& grid);

// The time step of the survival chart's axis for the longest time.
void SetSurvivalAxisStep(model::Session& s, double maxTime);

// Does nothing; the factor weights of the regression call it between steps.
inline void StatisticsNoOp() {}

}  // namespace stats
