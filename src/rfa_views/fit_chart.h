#pragma once
// The chart of calculated against observed criterion values of the last fit: the order of
// the experiments (ascending calculated value, or by the date of operation), the chart
// window's table in that order with every record's whole row, and the drawing with the
// classification bounds of a two-state criterion. The chart orders a copy of the
// experiments: the fit's own list keeps its order.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rfa/fit_view_state.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace rfa_views {

inline constexpr std::string_view kNoDateParamMessage = "Не задан параметр даты операции - ЗАДАЙТЕ";
inline constexpr std::string_view kFitChartTitle =
    "Соответствие расчетных (зел) и опытных (черн) значений прогноза по критерию < ";

inline constexpr std::array<std::string_view, 8> kFitTableHeadings{"№",       "№№", "наименование", "опыт",
                                                                   "прогноз", "-",  "прог-1",       "m"};

// The records of the fit's experiments in the chart's order. By date: experiments without a
// date (empty or text) first, then ascending dates; equal keys keep the fit's order.
std::vector<std::int32_t> OrderFitExperiments(const model::Session& s, bool byDate);

// The table refresh of the fit chart window (s.fitViews.Grid2): header, one row per
// experiment in `order`, each row moved whole with its record; with a date parameter set,
// columns 0..5 are written anew from the base.
void RefreshFitTable(model::Session& s, const std::vector<std::int32_t>& order);

// A label standing on the picture: caption and place in twips from its top left.
struct ChartLabel {
  std::string caption;
  double left = 0;
  double top = 0;
  double width = -1;  // -1: the label keeps its width
  bool visible = false;
};

// What a drawing leaves beside the picture.
struct FitChartResult {
  // The by-date mode was asked for without a date parameter: the message was shown, the
  // mode switched off and nothing drawn; the window shows its date list and draws again.
  bool dateParamMissing = false;
  std::vector<std::int32_t> order;
  std::vector<double> places;  // u of each experiment of `order`
  double low = 0, high = 0;
  // Title, bounds, state names and zone labels, by control name.
  std::map<std::string, ChartLabel> labels;
};

// GST_GR_Click: orders the experiments, refreshes the table, draws the chart onto the
// canvas (twips) and, for a two-state criterion, the classification bounds, which it also
// leaves in s.fitViews.bounds. Sets the shared chart scale.
FitChartResult DrawFitChart(model::Session& s, services::Canvas& canvas);

}  // namespace rfa_views
