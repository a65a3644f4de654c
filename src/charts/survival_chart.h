#pragma once
// The survival chart of the groups the statistics tables collect: for each group the
// Kaplan–Meier step curve over its records (the product-limit estimate: an observed event
// lowers the curve by the share of the records still at risk, a record not followed up to
// the event is marked hollow and lowers nothing), and, with the survival option on, the
// group's life-table curve over the intervals; the axes, level and time ticks, the grid,
// the marker legend, the time axis caption and the comparison texts.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/canvas.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace charts {

// ---- the groups ----

struct SurvivalRecord {
  std::string name;
  double time = 0;
  double status = 0;  // 0: not followed up to the event; any other: the event was observed
};

// The index of the last group of a grid with `cols` columns (three per group after the
// number column): -1 for the empty grid of one column.
int lastSurvivalGroup(int cols);

// The groups of the grid of groups, group k (from 0) in the columns 3k + 1..3k + 3 (name,
// time, status), rows 1 to rowCount; a group ends at its first row without a name. A
// missing grid has no groups.
std::vector<std::vector<SurvivalRecord>> readSurvivalGroups(const services::Grid* gridKM, int rowCount,
                                                            char decimalSeparator);

// One record of a step curve: the level it stands on and the level after it, in percent.
struct SurvivalStep {
  double time = 0;
  bool event = false;
  double level = 100;
  double levelAfter = 100;
};

// The product-limit levels of a group sorted by time: at equal times the events come
// before the records not followed up. Each event multiplies the level by 1 - 1/(records
// still at risk); without such records every record lowers the curve by 100/n.
std::vector<SurvivalStep> productLimitSteps(std::span<const SurvivalRecord> group);

// ---- the drawing ----

// The palette number of group k (from 0): 3.. on white, 11..15 on black, going round.
int survivalColourNumber(int k, bool dark);

// The window's check boxes the drawing reads.
struct SurvivalChartSwitches {
  bool dark = false;        // "color"
  bool legend = false;      // "sensored": the marker legend
  bool captions = true;     // "подп.граф": the group captions and the ticks of groups 2..
  bool axisCaption = true;  // the time axis caption
  bool english = false;     // "англ."
};

// The sizes the drawing is laid out by, in twips: the window's and the picture's.
struct SurvivalSizes {
  double windowWidth = 0, windowHeight = 0;
  double pictureWidth = 0, pictureHeight = 0;
};

// The units of the last drawing: the frame units of the picture's scale (sx, sy) and the
// plot units (ux, uy), all in the picture's logical units.
struct SurvivalFrame {
  double sx = 0, sy = 0, ux = 0, uy = 0;
  double x0 = 0, y0 = 0;  // time 0 at 100 %
  double kx = 0;          // logical units per unit of time
  double pictureHeight = 0;
  // The time axis caption as printed, its top left and its size; empty when it is not printed.
  std::string axisCaption;
  double axisCaptionX = 0, axisCaptionY = 0, axisCaptionWidth = 0, axisCaptionHeight = 0;
  bool dark = false;
  std::uint32_t background = 0xFFFFFF, textColour = 0;
};

// A text box on the picture: its place in the picture's logical units, its colours (&HBBGGRR).
struct SurvivalTextBox {
  bool visible = false;
  double left = 0, top = 0, width = 0;
  std::uint32_t back = 0xFFFFFF, fore = 0;
  std::optional<std::string> text;  // empty: the box keeps its text
};

struct SurvivalChart {
  SurvivalFrame frame;
  std::string axisCaption;  // the caption of the check box of the time axis caption
  SurvivalTextBox txp, txpFD;
  // One caption box per drawn group, and at least ten.
  std::vector<SurvivalTextBox> captions;
  int groups = 0;  // the groups of the grid
};

inline constexpr int kSurvivalCaptionBoxes = 10;
inline constexpr const char* kSurvivalAxisCaption = "Время наблюдения";
inline constexpr const char* kSurvivalAxisCaptionEnglish = "Survival Time";

// Комманда1_Click's drawing onto the picture from the collection of the statistics tables
// (SurvivalState, its options, the grid of groups) and the switches.
SurvivalChart DrawSurvivalChart(model::Session& s, services::Canvas& pii, const services::Grid* gridKM,
                                const SurvivalSizes& sizes, const SurvivalChartSwitches& on);

// The copy's captions: the caption text of each drawn group printed into the picture in the
// group's colour, so that the image carries it.
void BurnInSurvivalCaptions(services::Canvas& pii, const SurvivalFrame& frame, std::span<const std::string> captions);

// The typed time axis caption: its area and the printed caption it replaces cleared in the
// picture's background colour, and the text printed; the overlay box that shows it.
SurvivalTextBox TypeSurvivalAxisCaption(services::Canvas& pii, const SurvivalFrame& frame, const std::string& text);

}  // namespace charts
