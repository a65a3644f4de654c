#pragma once
// What the windows of every subsystem set before they open the help: the topic of the page
// viewer, the sections the section list shows, the panels of the video window and the topic
// of the criteria board. Callers set these, then show the window; the values stay between
// showings.

#include <array>
#include <cstdint>
#include <string>

namespace services {

struct HelpState {
  // ---- help topics and pages ----
  // The code of the topic the page viewer shows ("R12", "ANK", ...).
  std::string HelpTopicCode;
  // Which sections the section list shows: 0 all, 1 the statistics sections, 2 the
  // regression-factor sections.
  std::int16_t HelpSectionMode = 0;
  // The section chosen last in the list or shown last by the viewer; 0 when none.
  std::int16_t HelpSelectedItem = 0;
  // The folder of the page pictures, with its closing "/", as the viewer set it last.
  std::string HelpFolder;
  // The web address of the topic shown, empty for most topics.
  std::string HelpWebLink;

  // ---- video window ----
  // The section whose links a caller wants: 1 data keeping, 2 selections, 3 statistics,
  // 4 regression-factor analysis; 0 all.
  std::int16_t VideoPanelKind = 0;
  // Element k (1..4) is 1 while panel k is open, 0 while it is folded; element 0 is unused.
  std::array<std::int16_t, 5> VideoPanelFlags{};

  // ---- criteria board ----
  // The panel the board shows: 0 or 1 basic statistics, 2 correlations, 3..7 the statistics
  // tables' tabs, 8 the charts of the correlation analysis, 9 the overview.
  std::int16_t CriteriaInfoTopic = 0;
  // The board toggle of the statistics tables window (its label cpravR): "X" while the
  // board it opened is shown, "??" otherwise; and the board-shown flag that goes with it.
  std::string CriteriaBoardToggle = "??";
  std::int16_t CriteriaBoardOn = 0;

  bool operator==(const HelpState&) const = default;
};

}  // namespace services
