#pragma once
// The shared state of the statistics engine: the statistical tables built once at start
// (read by every analysis), the options the statistics windows set for it, and the results
// its procedures leave for their callers, who read them right after the call.

#include <array>
#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"

namespace services {

// Critical values of Student's t and Fisher's F and the ranks of the median's interval.
// A cell the build does not fill stays empty and reads as 0.
struct StatTables {
  model::Mat<model::Cell> StudentTable;           // (0..100, 0..17)
  model::Cube<model::Cell> FisherTable;           // (0..34, 0..19, level 0..2)
  model::Mat<model::Cell> ShortFisherTable;       // (0..30, 0..10)
  model::Vec<std::int16_t> MedianRankTable;       // 0..100
  model::Vec<std::int16_t> MedianRankTableSmall;  // 0..50
};

// The numbers of the last two-group comparison, in their fixed order.
struct ProportionTestValues {
  double SquaredError1 = 0;
  double SquaredError2 = 0;
  double ErrorRatio = 0;
  double GroupSize1 = 0;
  double Without1 = 0;
  double With1 = 0;
  double GroupSize2 = 0;
  double Without2 = 0;
  double With2 = 0;
  double ShareVariance1 = 0;
  double ShareVariance2 = 0;
  double ShareError = 0;
  double ShareDifference = 0;
  double ShareT = 0;
  double ExactProbability = 0;
};

struct StatState {
  // ---- set by the statistics windows ----
  // The column of StudentTable (1..15) that the critical t is read from; 10 is p 0.05.
  std::int16_t StudentColumn = 10;
  // The level of that column, kept in step with it by the windows.
  float StudentLevel = 0.05f;
  // The statistics-table window's current tab + 1, its group parameter, and the parameter
  // the statistics windows analyse.
  std::int16_t StatTableTab = 0;
  // The statistics-table window's current tab itself (0..6), which the export's layout follows.
  std::int16_t StatTableTabIndex = 0;
  std::int16_t ChartParam = 0;
  std::int16_t ParamX = 0;
  // The second parameter of a two-parameter analysis, and the text of the correlation cell
  // last clicked, for the scatter graph's caption.
  std::int16_t ParamY = 0;
  std::string PairGraphCaption;
  // The smallest |r| the correlation matrix shows; empty counts as 0.
  model::Cell CorrelationThreshold;
  // The correlation window's first paint: 0 starts a new set of curves at the next paint, 1
  // once done. Its unload and the main window's statistics commands set it back to 0.
  std::int16_t GraphPaintState = 0;

  // ---- critical t ----
  float TSampleSize = 0;  // in: the sample size; out: its degrees of freedom
  double TScale = 0;      // in: the standard error the critical t multiplies
  float TCritical = 0;
  double TInterval = 0;

  // ---- chi-square level texts ----
  double ChiSquareValue = 0;
  std::string ChiSquareLevelText;

  // ---- the two-group comparison ----
  double SignificanceOutValue = 0;
  std::int32_t TestDf = 0;
  std::int16_t StudentDfRow = 0;
  std::array<double, 3> TTestValues{};  // 1: the t computed, 2: the critical t reached
  double TTestLevel = 0;
  std::string CompareResultP;
  std::string CompareResultText;
  std::string CompareResultText2;
  std::string PLevelPrefix;
  std::string VarianceTestLevel;
  std::string VarianceTestText;
  std::string FisherExactText;
  services::ProportionTestValues ProportionTestValues;

  // ---- descriptive statistics ----
  model::Cell Median;
  std::string MedianIntervalA;  // lower bound, "...", upper bound; empty when not computed
  std::string MedianIntervalB;

  // ---- the shared table of two-group comparisons: (column 0..12, row 0..ComparisonRowCount) ----
  model::Mat<model::Cell> ComparisonTable;
  std::int32_t ComparisonRowCount = 0;

  // ---- the export of a statistics grid, set by its button right before the export ----
  std::int16_t ExportColumnWidth = 0;  // characters, sheet columns 3 .. C + 2
  std::int16_t ExportWideColumn = 0;   // the column that gets its own width last
  std::int16_t ExportWideColumnWidth = 0;
  std::int16_t ExportFrameRowExtra = 0;     // the frame ends on sheet row R + 4 + this
  std::int16_t ExportFrameColumnExtra = 0;  // and in sheet column C - 1 + this

  // ---- table texts ----
  double MeanErrorM = 0;
  std::string MeanErrorResult;
  std::int32_t CompareRowCounter = 0;

  // ---- the comparisons of the statistics tables' page 4, kept while the program runs ----
  double SharesN1 = 0;
  double SharesN2 = 0;
  std::int32_t PickedParam = 0;
  double PairedParamBefore = 0;
  double PairedParamAfter = 0;
  double PairedT = 0;
  std::string PairedResultText;
  std::int16_t GroupBeingSet = 0;
  std::int16_t SurvivalAxisStep = 0;
};

}  // namespace services
