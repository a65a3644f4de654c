#pragma once
// The in-memory base: the value table, the description of every parameter, the counts,
// reserves and capacities, and the companion arrays kept per record, per parameter, per
// menu row and per card page. One instance per open base, created anew by AllocateAll.

#include <array>
#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"
#include "model/file_numbering.h"
#include "model/ragged_arrays.h"
#include "model/value_table.h"

namespace model {

// Codes of ParamTypes.
namespace ParamType {
constexpr std::int16_t Quality = 0;
constexpr std::int16_t Number = 1;
constexpr std::int16_t Picture = 3;
constexpr std::int16_t Text = 5;
constexpr std::int16_t Text2 = 6;
constexpr std::int16_t Date = 7;
constexpr std::int16_t Time = 8;
constexpr std::int16_t DynamicQuality = 10;
constexpr std::int16_t DynamicNumber = 11;
constexpr std::int16_t DynamicText = 15;
constexpr std::int16_t ShownAsText = 16;
constexpr std::int16_t DynamicDate = 17;
}  // namespace ParamType

// Number of list-table kinds (0..7) and of analysis history arrays.
constexpr int kListTableKinds = 8;
constexpr int kAnalysisHistoryCount = 13;

struct Base {
  // ---- counts, reserves, capacities ----
  std::int32_t RecordCount = 0;
  std::int16_t ParamCount = 0;
  std::int16_t MenuRowCount = 0;
  std::int16_t PageCount = 0;
  Cell RecordReserve;
  Cell ParamReserve;
  std::int16_t MenuRowReserve = 0;
  std::int32_t RecordCapacity = 0;
  std::int16_t ParamCapacity = 0;
  std::int16_t MenuRowCapacity = 0;
  Cell ParamCountV;
  Cell RecordCountV;
  double RecordScrollScale = 1;

  // The ID and registration-date parameters of a card base.
  std::int16_t IdColumn = 1;
  std::int16_t RegDateColumn = 2;

  // ---- the value table and the parameter description ----
  ValueTableStore ValueTable;    // (p, r)
  Vec<std::int16_t> ParamTypes;  // 0..ParamCapacity
  Vec<Cell> ParamNames;
  Vec<Cell> ParamFullNames;
  Vec<std::int16_t> ParamLengths;
  // The tables of parameters by menu rows hold each parameter's menu by its own rows.
  RaggedMat<Cell> StateNames;  // (p, k): 0..ParamCapacity, 0..MenuRowCapacity
  RaggedMat<Cell> StateFullNames;
  RaggedMat<Cell> StateValues;
  Vec<std::int16_t> StateCounts;
  Vec<Cell> UserPasswords;      // 0..MenuRowCapacity
  RaggedCube<Cell> ParamMarks;  // (p, 0..3, k)
  RaggedMat<Cell> StateExtras;  // (p, k)
  Vec<float> ChartMinSetting;
  Vec<float> ChartMaxSetting;
  Vec<double> ChartMin;
  Vec<double> ChartMax;

  // ---- per record: 0..RecordCapacity ----
  Vec<std::int32_t> SelectionList;
  Vec<std::int32_t> FilledList;
  Vec<std::int32_t> FilledList2;
  Vec<std::int32_t> SelectionFlags;
  Vec<std::int32_t> ExclusionStatus;
  Vec<std::int32_t> ExcludedMarks;
  Vec<double> CalculatedValues;
  Vec<Cell> LeaveOneOutByExperiment;
  Vec<Cell> LeaveOneOutByRecord;
  Vec<Cell> RecordRowNumbers;
  Vec<Cell> SavedExclusions;

  // ---- per parameter: 0..ParamCapacity unless said ----
  Vec<float> GalleryThumbWidth;
  Vec<float> GalleryThumbHeight;
  Mat<Cell> DisplayBuffer;  // (0..ParamCount, 0..20)
  Vec<Cell> EditBuffer;     // 0..ParamCount
  Vec<Cell> StoreBuffer;    // 0..ParamCount
  Vec<std::int16_t> DynamicSummaryMode;
  Vec<std::int16_t> ChartKinds;
  Vec<std::int16_t> DefaultStates;
  Vec<float> ValueLabelWidths;
  Vec<Cell> ReportColumns;
  Vec<std::int16_t> CarryOverFlags;
  Vec<std::int16_t> RecordDocumentParam;
  Vec<Cell> ParamSumBuffer;
  Vec<Cell> CorrelationRowMax;
  Mat<double> CoefficientTable;  // (p, 0..1)
  Mat<std::int16_t> TermTable;   // (p, 0..2)
  Vec<std::int32_t> ExperimentList;
  Vec<Cell> FactorFmax, FactorFmin, FactorPmax, FactorPmin, FactorXatFmax, FactorXatFmin;
  Cube<Cell> DocumentTable;  // (field 0..10, document 0..20, p)
  Vec<Cell> PagePositionColumns;
  Vec<std::int16_t> ParamValueAlignment;

  // ---- per menu row, per state and parameter ----
  // Held by parameter: each parameter's counts and conditions by its own rows.
  RaggedMat<Cell, Owner::Second> SelectionCounts;  // (k, p)
  RaggedMat<Cell, Owner::Second> SelectionSums;    // (k, p)
  RaggedMat<Cell, Owner::Second> ConditionMatrix;  // (0..MenuRowCapacity + 10, p)
  Vec<Cell> ConditionTexts;                        // 0..ParamCapacity

  // ---- card pages: per page 0..PageCount ----
  Vec<Cell> PageBlankOption;
  Vec<std::string> PageNames;
  Vec<std::string> PageSpareText;
  Vec<std::string> PagePrintHeader;
  Vec<float> PageSpareValue;
  Vec<float> PageLineSpacing;
  Vec<float> PageColumnCount;
  Vec<float> PageChartSwap;
  Vec<float> PageChartFontSize;
  Vec<std::int16_t> PageFontSize;
  Vec<std::int16_t> PageWidth;
  Vec<std::int16_t> PageKinds;
  Vec<std::int16_t> PageChartHeight;
  Vec<std::int16_t> PageHasBlank;
  // per position and page: (0..ParamCapacity, 0..PageCount)
  Mat<std::int16_t> PageColumns;
  Mat<std::int16_t> PositionBold;
  Mat<std::int16_t> PositionTopGap;
  Mat<std::int16_t> PositionShift;
  Mat<std::int16_t> PositionLines;
  Mat<std::int16_t> PositionValueHeight;
  Mat<std::int16_t> PageExcelRow;
  Mat<std::int16_t> PageExcelColumn;
  Mat<std::int16_t> PositionBoxWidth;
  Mat<std::int16_t> PositionBoxHeight;
  Mat<std::int16_t> PositionBoxShift;
  Mat<std::int16_t> PositionListRowHeight;
  Mat<float> PositionNameFontSize;
  Mat<float> PositionValueFontSize;
  Mat<float> PositionListFontSize;

  // ---- fixed size ----
  std::array<Vec<Cell>, kAnalysisHistoryCount> AnalysisHistory;  // each 0..2
  Cube<float> ListTableSettings;                                 // (field 0..1, kind 0..7, column 0..ParamCapacity)
  Vec<Cell> StatisticsSwitches;                                  // 0..10

  // ---- the store of forecast functions: (column 0..C, row 0..R, function 0..K) ----
  Cube<Cell> ForecastStore;
  std::int16_t ForecastRows = 0;  // R

  // Where the rows and parameter slots lie in the base file, while commands have moved them.
  FileNumbering fileNumbering;
};

}  // namespace model
