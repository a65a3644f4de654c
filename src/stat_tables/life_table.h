#pragma once
// The actuarial life table of the selection: a number parameter holds the time until the
// event, another whether it happened (1 the event, 0 observation ended without it). One
// column per interval of the chosen length with the events, withdrawals, those at risk, the
// probabilities and the cumulative survival, in the medical or the reliability wording.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/grid.h"
#include "stat_tables/grid_export.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace stat_tables {

inline constexpr std::string_view kBothNumbersMessage = " Оба параметра должны быть числовыми";
inline constexpr std::string_view kIntervalMessage = " Интервал должен быть целым числом от 1 до 32767";
inline constexpr std::string_view kTooManyIntervalsMessage =
    " Слишком много интервалов (больше 10000): задайте больший интервал";
inline constexpr int kMaxLifeTableIntervals = 10000;
inline constexpr int kLifeTableRows = 16;
inline constexpr int kLifeTableSurvivalRow = 13;
inline constexpr int kLifeTableHeaderWidth = 3500;
inline constexpr int kLifeTableIntervalWidth = 800;
// "в EXCEL" of the life table.
inline constexpr ExportSettings kLifeTableExport{2, 23, 2, 2, 10};

// The interval box read as a number (its leading numeric part, a point as the separator, 0
// when none) rounded to the nearest whole number, halves to even; none outside 1..32767.
std::optional<int> readSurvivalInterval(std::string_view text);
// The box's interval stored in SurvivalInterval; when the box holds none, the user is told
// and the interval keeps its value.
bool takeSurvivalInterval(model::Session& s, std::string_view text);

// The records of SelectionList in ascending record order, each once.
std::vector<std::int32_t> selectedRecordsAscending(const model::Base& b);

// Both parameters are number parameters of the base.
bool bothNumberParams(const model::Base& b, int timeParam, int statusParam);

// The header of a row in the medical (events are deaths) or the reliability wording.
std::string_view lifeTableRowHeader(int row, bool medical);

// "ПРЯМОЙ СПОСОБ": the table of time parameter T and status parameter S over the selection
// into FGrid1 with the interval SurvivalInterval. Refused with a message, the grid as it
// was, when T or S is not a number parameter or the table would have more than
// kMaxLifeTableIntervals intervals.
enum class LifeTableOutcome { Built, NotNumbers, TooManyIntervals };
LifeTableOutcome buildLifeTable(model::Session& s, services::Grid& fgrid1, int timeParam, int statusParam);

}  // namespace stat_tables
