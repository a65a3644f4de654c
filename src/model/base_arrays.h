#pragma once
// Every array of the in-memory base in one table, by the index it runs along: per parameter
// (moved with its parameter by a swap, an insertion or a deletion, and sized by the parameter
// capacity), per record, per card page, per menu row, or of a size of its own. The structure
// edits and the capacity changes walk this table, so that an array added to Base is added
// here once and no edit can leave it behind.

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "model/base.h"

namespace model {

enum class ArrayAxis { Parameter, Record, Page, MenuRow, Own };

// One array of the base, on its axis. For a per-parameter array, how it is allocated: its
// other bounds (the fixed ones of a table, the rows beyond the menu rows of a condition table,
// the marks of a cube) and whether it holds the used parameters only (0..ParamCount).
template <ArrayAxis kAxis, class Member>
struct BaseArray {
  static constexpr ArrayAxis axis = kAxis;
  Member member;
  int extent1 = 0;
  int extent2 = 0;
  bool byParamCount = false;
};

template <ArrayAxis kAxis, class Member>
constexpr BaseArray<kAxis, Member> baseArray(Member member, int extent1 = 0, int extent2 = 0,
                                             bool byParamCount = false) {
  return {member, extent1, extent2, byParamCount};
}

namespace base_arrays {
using A = ArrayAxis;
inline constexpr auto kTable = std::make_tuple(
    // ---- per parameter ----
    baseArray<A::Parameter>(&Base::ValueTable), baseArray<A::Parameter>(&Base::ParamTypes),
    baseArray<A::Parameter>(&Base::ParamNames), baseArray<A::Parameter>(&Base::ParamFullNames),
    baseArray<A::Parameter>(&Base::ParamLengths), baseArray<A::Parameter>(&Base::StateNames),
    baseArray<A::Parameter>(&Base::StateFullNames), baseArray<A::Parameter>(&Base::StateValues),
    baseArray<A::Parameter>(&Base::StateCounts), baseArray<A::Parameter>(&Base::ParamMarks, 3),
    baseArray<A::Parameter>(&Base::StateExtras), baseArray<A::Parameter>(&Base::ChartMinSetting),
    baseArray<A::Parameter>(&Base::ChartMaxSetting), baseArray<A::Parameter>(&Base::ChartMin),
    baseArray<A::Parameter>(&Base::ChartMax), baseArray<A::Parameter>(&Base::GalleryThumbWidth),
    baseArray<A::Parameter>(&Base::GalleryThumbHeight), baseArray<A::Parameter>(&Base::DisplayBuffer, 20, 0, true),
    baseArray<A::Parameter>(&Base::EditBuffer, 0, 0, true), baseArray<A::Parameter>(&Base::StoreBuffer, 0, 0, true),
    baseArray<A::Parameter>(&Base::DynamicSummaryMode), baseArray<A::Parameter>(&Base::ChartKinds),
    baseArray<A::Parameter>(&Base::DefaultStates), baseArray<A::Parameter>(&Base::ValueLabelWidths),
    baseArray<A::Parameter>(&Base::ReportColumns), baseArray<A::Parameter>(&Base::CarryOverFlags),
    baseArray<A::Parameter>(&Base::RecordDocumentParam), baseArray<A::Parameter>(&Base::ParamSumBuffer),
    baseArray<A::Parameter>(&Base::CorrelationRowMax), baseArray<A::Parameter>(&Base::CoefficientTable, 1),
    baseArray<A::Parameter>(&Base::TermTable, 2), baseArray<A::Parameter>(&Base::FactorFmax),
    baseArray<A::Parameter>(&Base::FactorFmin), baseArray<A::Parameter>(&Base::FactorPmax),
    baseArray<A::Parameter>(&Base::FactorPmin), baseArray<A::Parameter>(&Base::FactorXatFmax),
    baseArray<A::Parameter>(&Base::FactorXatFmin), baseArray<A::Parameter>(&Base::DocumentTable, 10, 20),
    baseArray<A::Parameter>(&Base::ParamValueAlignment), baseArray<A::Parameter>(&Base::SelectionCounts),
    baseArray<A::Parameter>(&Base::SelectionSums), baseArray<A::Parameter>(&Base::ConditionMatrix, 10),
    baseArray<A::Parameter>(&Base::ConditionTexts),
    // ---- per record ----
    baseArray<A::Record>(&Base::SelectionList), baseArray<A::Record>(&Base::FilledList),
    baseArray<A::Record>(&Base::FilledList2), baseArray<A::Record>(&Base::SelectionFlags),
    baseArray<A::Record>(&Base::ExclusionStatus), baseArray<A::Record>(&Base::ExcludedMarks),
    baseArray<A::Record>(&Base::CalculatedValues), baseArray<A::Record>(&Base::LeaveOneOutByExperiment),
    baseArray<A::Record>(&Base::LeaveOneOutByRecord), baseArray<A::Record>(&Base::RecordRowNumbers),
    baseArray<A::Record>(&Base::SavedExclusions),
    // ---- per card page (the tables also by position 0..ParamCapacity) ----
    baseArray<A::Page>(&Base::PageBlankOption), baseArray<A::Page>(&Base::PageNames),
    baseArray<A::Page>(&Base::PageSpareText), baseArray<A::Page>(&Base::PagePrintHeader),
    baseArray<A::Page>(&Base::PageSpareValue), baseArray<A::Page>(&Base::PageLineSpacing),
    baseArray<A::Page>(&Base::PageColumnCount), baseArray<A::Page>(&Base::PageChartSwap),
    baseArray<A::Page>(&Base::PageChartFontSize), baseArray<A::Page>(&Base::PageFontSize),
    baseArray<A::Page>(&Base::PageWidth), baseArray<A::Page>(&Base::PageKinds),
    baseArray<A::Page>(&Base::PageChartHeight), baseArray<A::Page>(&Base::PageHasBlank),
    baseArray<A::Page>(&Base::PageColumns), baseArray<A::Page>(&Base::PositionBold),
    baseArray<A::Page>(&Base::PositionTopGap), baseArray<A::Page>(&Base::PositionShift),
    baseArray<A::Page>(&Base::PositionLines), baseArray<A::Page>(&Base::PositionValueHeight),
    baseArray<A::Page>(&Base::PageExcelRow), baseArray<A::Page>(&Base::PageExcelColumn),
    baseArray<A::Page>(&Base::PositionBoxWidth), baseArray<A::Page>(&Base::PositionBoxHeight),
    baseArray<A::Page>(&Base::PositionBoxShift), baseArray<A::Page>(&Base::PositionListRowHeight),
    baseArray<A::Page>(&Base::PositionNameFontSize), baseArray<A::Page>(&Base::PositionValueFontSize),
    baseArray<A::Page>(&Base::PositionListFontSize),
    // ---- per menu row ----
    baseArray<A::MenuRow>(&Base::UserPasswords),
    // ---- of their own sizes: the fit's order of experiments, the positions of the current
    // page, the analysis history, the list tables, the statistics switches, the forecasts ----
    baseArray<A::Own>(&Base::ExperimentList), baseArray<A::Own>(&Base::PagePositionColumns),
    baseArray<A::Own>(&Base::AnalysisHistory), baseArray<A::Own>(&Base::ListTableSettings),
    baseArray<A::Own>(&Base::StatisticsSwitches), baseArray<A::Own>(&Base::ForecastStore));
}  // namespace base_arrays

inline constexpr std::size_t kBaseArrayCount = std::tuple_size_v<decltype(base_arrays::kTable)>;

// Calls f(entry, array) for every array of the table on the given axis, in table order.
template <ArrayAxis kAxis, class B, class F>
void forEachBaseArray(B& base, F&& f) {
  std::apply(
      [&](const auto&... entry) {
        const auto one = [&](const auto& e) {
          if constexpr (std::remove_cvref_t<decltype(e)>::axis == kAxis) f(e, base.*(e.member));
        };
        (one(entry), ...);
      },
      base_arrays::kTable);
}

// Calls f(entry) for every entry of the table, whatever its axis.
template <class F>
constexpr void forEachBaseArrayEntry(F&& f) {
  std::apply([&](const auto&... entry) { (f(entry), ...); }, base_arrays::kTable);
}

// What kind of array a member is, for the walks that treat each kind its own way.
template <class T>
struct IsRaggedMat : std::false_type {};
template <class T, Owner kOwner>
struct IsRaggedMat<RaggedMat<T, kOwner>> : std::true_type {
  static constexpr Owner owner = kOwner;
};
template <class T>
struct IsRaggedCube : std::false_type {};
template <class T>
struct IsRaggedCube<RaggedCube<T>> : std::true_type {};
template <class T>
struct IsVec : std::false_type {};
template <class T>
struct IsVec<Vec<T>> : std::true_type {};
template <class T>
struct IsMat : std::false_type {};
template <class T>
struct IsMat<Mat<T>> : std::true_type {};
template <class T>
struct IsCube : std::false_type {};
template <class T>
struct IsCube<Cube<T>> : std::true_type {};

}  // namespace model
