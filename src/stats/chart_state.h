#pragma once
// The drawing scales of the chart pictures: the correlation window's graph and the chart
// windows that set the same scales for their own pictures before they draw.
//
// The bar charts (the significance chart, the chart of two selections and the weight
// histograms of a fit) share the input table their producers fill, the grids of the two
// charts that keep one, and the values the chart windows keep between openings.

#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"
#include "model/text_grid.h"

namespace stats {

struct ChartState {
  double ChartScaleX = 0;
  double ChartScaleY = 0;
  double ChartOriginX = 0;
  double ChartOriginY = 0;
  // The place of the correlation window's record browser the pair graph stands at: 0 after a
  // new graph; the fit windows' pictures set 1 where it is 0.
  double GraphWorkValue = 0;

  // ---- the bar charts' input ----
  // Row 0 the header, rows 1..g the bars; not dimensioned until a producer fills it.
  model::Mat<model::Cell> ChartInputTable;
  std::int32_t ChartGroupCount = 0;
  std::int32_t ChartTotalCount = 0;
  std::int16_t ChartValueParam = 0;    // the number parameter of the significance chart
  float PendingStudentLevel = 0;       // a p level handed to the significance chart; 0 none
  std::int16_t BarLabelAlignment = 0;  // 0 left, 1 right, 2 centre
  std::int16_t BarValueAlignment = 0;
  // The significance chart's grid, which its producer fills and the user may edit; the
  // weight histogram's grid and caption, which every fit fills.
  model::TextGrid DiffChartGrid;
  model::TextGrid WeightGrid;
  std::string WeightChartCaption;
  // The last fit's weights as the weight histograms draw them: the shared input and its total
  // again after another chart has taken the shared table.
  model::Mat<model::Cell> WeightChartInput;
  std::int32_t WeightTotalCount = 0;
  // The two-selection chart's copy of the table.
  model::TextGrid TwoSelectionGrid;

  // ---- the weight histograms ----
  float WeightNameFontSize = 0;
  std::int16_t WeightShareDecimals = 0;
  std::uint32_t WeightBarColour = 0;  // the colour of the last weight bar drawn (&HBBGGRR)
  std::int16_t WeightChartLoading = 0;
  std::int16_t WeightChartReady = 0;
  float WeightChartHeightAdjust = 0;  // units added to the chart's 240
  float WeightChartOffsetY = 0;       // twips the bars and their labels move down
  std::int16_t SimpleChartLoading = 0;
  std::int16_t SimpleChartReady = 0;
  std::int16_t SimpleChartNameFont = 0;
  std::int16_t SimpleChartValueFont = 0;
};

}  // namespace stats
