#pragma once
// The groups collected for the survival chart. Each "Go" takes the records of the selection
// that have a time and a status as one more group of the grid GridKM (name, time and status
// in three columns, by ascending time); with the life-table curve on it also builds the
// life table and keeps its survival row as the group's curve. The first two groups are
// compared by Student's t on their mean times. "Clear history" starts a new collection.

#include <string>
#include <string_view>

#include "services/grid.h"
#include "stats/describe.h"

namespace model {
class Session;
}

namespace stat_tables {

inline constexpr std::string_view kTooManyGroupsMessage = " Не более 10 групп: нажмите «Clear history»";
inline constexpr int kKaplanMeierNumberWidth = 700;

// What the collection keeps for itself: the time described over the selection when the
// first and the second group were added, and the text of the label Tiii (the comparison of
// groups 1 and 2, kept after later groups and after a clear).
struct SurvivalGroupsMemo {
  stats::ParameterDescription group1, group2;
  std::string comparison;
};

struct GroupAddition {
  bool added = false;
  bool lifeTableBuilt = false;
  int curve = 0;  // the curve collected with the group (1..10), 0 when none
};

// "Go" with time parameter T and status parameter S; the interval box has been read. Refused
// with a message (nothing added) beyond ten groups, when T or S is not a number parameter,
// or when the life table refuses.
GroupAddition addSurvivalGroup(model::Session& s, SurvivalGroupsMemo& memo, services::Grid& fgrid1,
                               services::Grid& gridKM, int timeParam, int statusParam);

// "Clear history": the grid of groups one cell, the curves, the largest times and the
// counts emptied. The comparison texts and the descriptions stay.
void clearSurvivalGroups(model::Session& s, services::Grid& gridKM);

// The group mark of group g: "(g)".
std::string groupMark(int g);

}  // namespace stat_tables
