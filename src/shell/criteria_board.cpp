/*
 * Chooses what the criteria board shows for a help topic and where it stands, and switches it on
 * and off. The on flag and the toggle text in HelpState are changed together, and the text decides
 * the next step.
 */
#include "shell/criteria_board.h"

#include <initializer_list>

#include "services/help_state.h"

namespace shell {

namespace {

// Criteria count from 1, so {7, 8} sets elements 6 and 7; a number outside 1 to 8 would write past
// the array.
std::array<bool, 8> blackOnly(std::initializer_list<int> criteria) {
  std::array<bool, 8> black{};
  for (const int c : criteria) black[static_cast<std::size_t>(c - 1)] = true;
  return black;
}

}  // namespace

BoardTopic criteriaBoardTopic(int topic) {
  switch (topic) {
    case 0:
    case 1: return {0, blackOnly({})};
    case 2: return {1, blackOnly({7, 8})};
    case 3: return {2, blackOnly({1, 6})};
    case 4: return {3, blackOnly({1, 3, 4, 5, 6})};
    case 5: return {4, blackOnly({1, 2, 6})};
    case 6: return {5, blackOnly({})};
    case 7: return {6, blackOnly({})};
    case 8: return {7, std::nullopt};  // the correlation analysis's charts change no colour
    case 9: return {8, blackOnly({1, 2, 3, 4, 5, 6, 7, 8})};
    default: return {std::nullopt, blackOnly({})};
  }
}

BoardPosition boardPositionBeside(int ownerTop, int ownerLeft) { return {ownerTop + 2500, ownerLeft + 2000}; }

// Any text but "X" counts as off, and the new state is returned.
bool toggleCriteriaBoard(services::HelpState& help) {
  if (help.CriteriaBoardToggle == "X") {
    help.CriteriaBoardOn = 0;
    help.CriteriaBoardToggle = "??";
    return false;
  }
  help.CriteriaBoardOn = 1;
  help.CriteriaBoardToggle = "X";
  return true;
}

// Unlike the toggle, this never switches on; true means it was on.
bool resetCriteriaBoardToggle(services::HelpState& help) {
  if (help.CriteriaBoardToggle != "X") return false;
  help.CriteriaBoardOn = 0;
  help.CriteriaBoardToggle = "??";
  return true;
}

}  // namespace shell
