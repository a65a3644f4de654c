#pragma once
// The criteria board (DOCKA): one panel per statistics topic and the list of the eight
// criteria of the statistics, those of the topic drawn in black and the others in grey.
// The statistics tables window and the correlation analysis open it beside themselves;
// the toggle of the statistics tables window shows "X" while the board it opened is shown.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "services/help_state.h"

namespace model {
struct HelpState;
}

namespace shell {

// The topic panels in their order: pic0, pic2, Pic3..Pic8, PicALL9.
inline constexpr int kBoardPanelCount = 9;
inline constexpr std::array<std::string_view, kBoardPanelCount> kBoardPanelNames = {
    "pic0", "pic2", "Pic3", "Pic4", "Pic5", "Pic6", "Pic7", "Pic8", "PicALL9"};
// The labels of criteria 1..8.
inline constexpr std::array<std::string_view, 8> kCriterionLabelNames = {"Label11", "Label12", "Label43", "Label13",
                                                                         "Label10", "Label46", "Label14", "Label15"};

inline constexpr std::uint32_t kCriterionGrey = 0x808080;
inline constexpr std::uint32_t kCriterionBlack = 0x000000;

// What a topic shows: the panel (an index into kBoardPanelNames, none for an unknown
// topic) and, unless the topic leaves the colours as they are, which criteria are black.
struct BoardTopic {
  std::optional<int> panel;
  std::optional<std::array<bool, 8>> black;
};
BoardTopic criteriaBoardTopic(int topic);

// The board's place beside the window that opens it.
struct BoardPosition {
  int top = 0, left = 0;
};
BoardPosition boardPositionBeside(int ownerTop, int ownerLeft);

// The board stays at left 1000, top 1000 with width 15300 and height 12500.
inline constexpr int kBoardLeft = 1000, kBoardTop = 1000, kBoardWidth = 15300, kBoardHeight = 12500;

// The toggle of the statistics tables window: from "X" it hides the board (false), from
// anything else it opens it (true); the caption and the board-shown flag follow.
bool toggleCriteriaBoard(services::HelpState& help);
// The board is closed by the user: a toggle that shows "X" goes back to "??" (true when it
// did). Closing never opens the board again.
bool resetCriteriaBoardToggle(services::HelpState& help);

}  // namespace shell
