#pragma once
// The basic statistics tab: one row per parameter of the base over the current selection
// (the counts, and for a number parameter the mean with its Student interval at the chosen
// level, the median and its two intervals), the stepping of that level, the quick
// re-evaluation of t for the rows shown, and the grid's columns before and after the first
// calculation.

#include <string>

#include "services/grid.h"
#include "stats/describe.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace stat_tables {

inline constexpr int kBasicGridColumns = 15;
inline constexpr int kEmptyBasicGridColumns = 14;

// GGG1: grows the grid to one row per parameter, each with " 4. Вес" in column 0, when it
// has fewer rows; otherwise does nothing.
void GGG1(const model::Base& b, services::Grid& gr1);

// The grid's unit width U for columns 4 and 5: (width - 5600) / 12.
int basicGridUnit(int gridWidth);
// At a resize: an uncalculated grid gets its 14 columns, captions, widths and alignments;
// a calculated one (15 columns) only has U spread again over columns 4 and 5.
void layoutBasicGrid(services::Grid& gr1, int gridWidth);

// The calculation of "Показать статистику" over SelectionList with BasicStatDecimals: the
// 15 columns, their widths and captions, and a row per parameter. A number parameter with
// fewer than two values leaves columns 4..14 empty, a text parameter column 4.
// BasicWay::Quick computes no median from stats::kLargeSample values on, where none is
// shown, and sums the texts' numbers of all text parameters in one pass over the records;
// BasicWay::EachParameter describes each parameter on its own as the other tables do,
// which gives the same cells.
enum class BasicWay { Quick, EachParameter };
void calculateBasicStatistics(model::Session& s, services::Grid& gr1, int gridWidth, BasicWay way = BasicWay::Quick);

// The level buttons "<" (towards p 0.9) and ">" (towards p 0.001). Each moves StudentColumn
// by one within 1..15; at the end it only disables itself.
struct LevelStep {
  bool moved = false;        // the column changed: the level is shown and the table rebuilt
  bool disableSelf = false;  // the button reached its end
  double level = 0;          // the level of the new column
};
LevelStep levelTowardsLarger(model::Session& s);   // L_LL
LevelStep levelTowardsSmaller(model::Session& s);  // Label8

// L_P's click: the level's caption (point form without the leading blank: ".05") and the
// header of column 8; StudentColumn is set to the column of that level; columns 8..10 of
// every row shown get t and m * t again, unrounded.
std::string quickT(model::Session& s, services::Grid& gr1, double basicStatLevel);

}  // namespace stat_tables
