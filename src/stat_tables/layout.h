#pragma once
// The layout of the statistics tables window as a function of its size: the places of the
// frame's controls, of every tab's panel and of the grids and lists in them, in twips. A
// minimised window is left alone; a window wider than 32000 is set back to 32000; sizes
// that would turn negative in a tiny window are 0.

#include <optional>
#include <string_view>
#include <vector>

namespace stat_tables {

// A control's new place; a property without a value stays as it is.
struct ControlPlacement {
  std::string_view name;
  std::optional<int> left, top, width, height;
  bool operator==(const ControlPlacement&) const = default;
};

// The designed sizes the layout reads but does not set.
inline constexpr int kDostRWidth = 3000;
// Each page's help image stands this far left of its panel's right edge.
inline constexpr int kHelpImageRight = 300;
inline constexpr int kPicStat7Width = 9000, kPicStat7Height = 4000;
inline constexpr int kPicture1Width = 9000, kPicture1Height = 4000;
// The commands of the survival groups begin this far left of the window's right edge.
inline constexpr int kSurvivalCommandsRight = 5200;

struct FrameLayout {
  std::optional<int> windowWidth;  // set when the window is to be narrowed
  std::vector<ControlPlacement> placements;
  const ControlPlacement* find(std::string_view name) const;
};

// nullopt for a minimised window.
std::optional<FrameLayout> statTablesLayout(int width, int height, bool minimised);

}  // namespace stat_tables
