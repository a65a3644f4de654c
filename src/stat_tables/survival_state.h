#pragma once
// The groups the statistics tables collect for the survival chart: the life-table curve of
// each group added with the curve on, the largest times, the size of the grid of groups and
// the comparison of the first two groups. The statistics tables write it; the survival chart
// reads it whenever it draws. Nothing of it is kept in a file.

#include <array>
#include <cstdint>
#include <string>

namespace stat_tables {

struct SurvivalState {
  static constexpr int kMaxGroups = 10;
  static constexpr int kMaxCurvePoints = 100;

  // Life-table curves collected (groups added while the curve was on).
  std::int32_t SurvivalGroupCount = 0;
  // (curve 1..10, interval 1..100): the survival in percent of the curve's life table, as
  // the table shows it; an empty text where the interval had nobody at risk. Slot 0 of
  // either index is never filled.
  std::array<std::array<std::string, kMaxCurvePoints + 1>, kMaxGroups + 1> SurvivalCurves{};
  // The largest time of the group collected with curve g (slot 0 before any curve).
  std::array<double, kMaxGroups + 1> SurvivalGroupMaxTime{};
  // The largest time over every group collected.
  double KaplanMeierMaxTime = 0;
  // The grid of groups: its data rows (the largest group) and data columns (3 per group).
  std::int32_t KaplanMeierRowCount = 0;
  std::int32_t KaplanMeierColumnCount = 0;
  // "функция до нуля", read by the chart; 0 at start.
  std::int16_t KaplanMeierToZero = 0;
  // The comparison of groups 1 and 2, shown after "p(c) < "; empty otherwise.
  std::string KaplanMeierComparisonText;

  // Empties the collection (the comparison text stays).
  void clearCollection() {
    SurvivalGroupCount = 0;
    SurvivalCurves = {};
    SurvivalGroupMaxTime = {};
    KaplanMeierMaxTime = 0;
    KaplanMeierColumnCount = 0;
    KaplanMeierRowCount = 0;
  }
};

}  // namespace stat_tables
