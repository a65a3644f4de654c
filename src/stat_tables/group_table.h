#pragma once
// The group table: the records of the selection split by the states of a quality parameter,
// for every number parameter a block of the groups' counts, means, deviations, errors,
// critical t's and interval half-widths with the significance of every pair of groups; the
// hiding of blocks without a difference, the rounding after the comparisons, the widths of
// the significance columns and what a click on a parameter's row hands to the chart.

#include <cstdint>
#include <string_view>

#include "services/grid.h"

namespace model {
class Session;
}

namespace stat_tables {

inline constexpr std::uint32_t kGroupHeaderBack = 0xE0E0E0;  // red, green and blue 224
inline constexpr int kMinPColumnWidth = 700;
inline constexpr int kGroupRowLimit = 4000;
inline constexpr std::string_view kChooseParameterMessage = "Задайте параметр из списка";

// Builds the table of ChartParam over SelectionList (with the significance cells, the
// hiding unless GroupShowAll is 1, and the rounding of columns 3..7 to GroupDecimals).
void buildGroupTable(model::Session& s, services::Grid& gr3);

// Columns 8 and up get PColumnWidth.
void setPColumnWidths(const model::Session& s, services::Grid& gr3);

// The width buttons: "<<" (-700 above 700), ">>" (+700), ">I" (6500), "I<" (1400).
enum class PWidthStep { Narrower, Wider, Widest, Narrow };
void stepPColumnWidth(model::Session& s, PWidthStep step);

// A click on row `row`: for a parameter row, ChartInputTable and GrDo get its block, with
// ChartValueParam, ChartGroupCount, ChartTotalCount, StudentColumn 10, ChartSizeAdjust 20
// and PendingStudentLevel 0.05; the chart is then to be drawn. False (nothing handed) for
// row 0, a state row or a row outside the grid.
bool takeGroupBlock(model::Session& s, const services::Grid& gr3, int row);

}  // namespace stat_tables
