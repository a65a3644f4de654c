#pragma once
// The cross table: the records of the selection counted by the states of a row and a column
// quality parameter, with row and column totals and their shares of the whole in percent
// (truncated to two decimals). The rows are built first, then the columns, then the counts.

#include <string_view>

#include "services/grid.h"
#include "stat_tables/grid_export.h"

namespace model {
class Session;
}

namespace stat_tables {

inline constexpr std::string_view kNotQualityPickMessage =
    " Задан НЕ КАЧЕСТВЕННЫЙ параметр (таблицы состава строятся для качественных параметров)";
inline constexpr std::string_view kNumberParamMessage =
    " Задан числовой параметр (таблицы состава строятся для качественных параметров)";
inline constexpr std::string_view kNotQualityItemMessage =
    " Этот пункт НЕ КЧЕСТВЕННЫЙ (таблицы состава строятся для качественных пунктов)";
inline constexpr std::string_view kNoNamedStatesMessage =
    " У параметра нет названных состояний (таблицы состава строятся по состояниям качественных параметров)";
// "в EXCEL" of the cross table: the frame stops short of the two total rows and columns.
inline constexpr ExportSettings kCrossTableExport{2, 25, 0, 0, 10};
inline constexpr std::string_view kCrossHelpTitle = "Количественные таблицы";
inline constexpr std::string_view kCrossHelpText =
    "Укажите качественные параметры в левом и правом списках для получения таблиц";

// A pick in either list: quality parameters only (the user is told otherwise).
bool acceptCrossPick(model::Session& s, int p);

// The rows: the named states of p (up to the last named one) with the two total rows.
// Refused with a message, the grid as it was, for a parameter that is not a quality one or
// has no named state.
bool buildCrossRows(model::Session& s, services::Grid& gr5, int p);

// The columns: the states of p with the two total columns; counted at once with autoCount.
// rowParam is 0 while no row parameter is picked: the state columns are then only removed.
// Refused with a message for a parameter that is not a quality one, and, the grid as it
// was, for one without states.
bool buildCrossColumns(model::Session& s, services::Grid& gr5, int rowParam, int p, bool autoCount);

// " РАСЧЕТ": the counts, totals and percentages over the selection. Nothing is counted
// before a row and a column parameter are picked (0 for none).
bool countCrossTable(model::Session& s, services::Grid& gr5, int rowParam, int colParam);

}  // namespace stat_tables
