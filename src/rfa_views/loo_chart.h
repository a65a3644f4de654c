#pragma once
// The leave-one-out chart: for every experiment of the fit the observed value, the value
// the function calculates and the forecast of the function refitted without the record,
// with the Student line of the forecasts' differences. The chart reads each experiment's
// values and marks from its own row of the table it was handed, orders a copy of the
// experiments (by the date of operation, or as the fit ordered them) and places each at its
// own date when ordered by date.

#include <cstdint>
#include <string_view>
#include <vector>

#include "rfa/state.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace rfa_views {

inline constexpr std::string_view kNoCriterionMessage = "НЕ ЗАДАН КРИТЕРИЙ - ПОЛУЧИТЕ ФУНКЦИЮ ЗАНОВО";
inline constexpr std::string_view kLooTitle = "НЕЗАВИСИМАЯ ОШИБКА весовой функция прогноза по критерию < ";
inline constexpr std::string_view kLooStudentPrefix = "С т ь ю д е н т ( расчёт - <прогноз-1> ):  ";

enum class LooDrawing {
  NoTable,      // the table holds no leave-one-out column yet: nothing drawn
  NoCriterion,  // told; nothing drawn
  Drawn,
};

struct LooChartResult {
  LooDrawing drawing = LooDrawing::NoTable;
  std::vector<std::int32_t> order;
  std::vector<double> places;  // x of each experiment of `order`
  double lowest = 0, highest = 0;
};

// The drawing of the leave-one-out window onto its canvas, from `table` (the window's copy
// of the analysis' table; its column 7 heading gets the error m).
LooChartResult DrawLooChart(model::Session& s, model::TextGrid& table, services::Canvas& canvas);

}  // namespace rfa_views
