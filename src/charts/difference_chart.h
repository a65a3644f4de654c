#pragma once
// The significance of the differences between groups: one bar per state of a quality
// parameter, its height the group's mean of a number parameter, an interval of ± m·t around
// it, the group's size and share beneath, drawn from the window's grid (which the
// statistics tables fill and the user may edit). Also the change of p level, which gives
// every group its critical t anew, and the window's picture-height steps, layout and the
// removal of empty groups.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rfa_views/label_slots.h"
#include "services/canvas.h"
#include "services/placement.h"

namespace model {
class Session;
class TextGrid;
struct WindowOptions;
}  // namespace model

namespace charts {

inline constexpr std::string_view kDiffChartCaption = "Достоверность разности";
inline constexpr std::string_view kNoRecordsMessage = "В выборке 0 опытов";
inline constexpr std::string_view kNoStatisticsMessage = "Статистики нет";

enum class DiffChartOutcome {
  Empty,         // no table handed over yet: an empty picture
  NoRecords,     // told; nothing drawn
  NoStatistics,  // told; names, sizes, title and shares drawn, no bars
  Drawn,
};

struct DiffChartResult {
  DiffChartOutcome outcome = DiffChartOutcome::Empty;
  std::string levelText;      // MTi: the p level in force
  rfa_views::ChartBox title;  // Label31
  double titleFontSize = 10;
  double titleHeight = 500;
  int groups = 0;
  double max = 0;                      // the scale maximum
  std::optional<std::string> message;  // what the window tells once the drawing is done
};

// The label slots the window makes: at its Load for MenuRowCount groups, and before a
// drawing of more groups.
void PrepareDiffSlot(const model::Session& s, rfa_views::LabelSlot& slot);
// OHIS: every slot emptied and hidden, with the group and value font sizes (each raised to
// 8 first).
void ResetDiffSlots(model::Session& s, rfa_views::LabelSlots& slots, int& valueFont);

// CRUN_Click: the pending level taken over, the grid read back into the table, and the
// chart drawn with `printStyle` (the box "печать": outline bars, white intervals).
DiffChartResult DrawDifferenceChart(model::Session& s, services::Canvas& canvas, rfa_views::LabelSlots& slots,
                                    int& valueFont, bool printStyle);

// ApplyStudentColumn: t of every group for df = n - 1 at the current column, and m·t
// (both empty for a group of fewer than two values), into the table and the grid; the
// grid's t heading names the level.
void ApplyStudentColumn(model::Session& s);
// The p-level buttons: the next (step 1) or previous (step -1) column, going round the 15,
// with its level, then ApplyStudentColumn. The window redraws after.
void StepStudentLevel(model::Session& s, int step);

// The window's option boxes and the options they keep; a ticked box that hides (names,
// values, title, table) stores 0.
struct DiffChartBox {
  const char* name;
  std::int16_t model::WindowOptions::*option;
  bool hides;
};
std::span<const DiffChartBox> DiffChartBoxes();
// The box of that name; nullptr for none.
const DiffChartBox* DiffChartBoxNamed(std::string_view name);

// "убрать пустые": the groups whose mean is empty taken out of the grid.
void RemoveEmptyGroups(model::TextGrid& grid);

// The picture's height steps: Ctab2 (larger; false when less than 2200 twips would stay
// below it), Ctab1 (smaller) and Chtabl (the table shown or not, then as Ctab2).
bool LargerPicture(model::Session& s, int windowHeight);
void SmallerPicture(model::Session& s);
bool ShowTableStep(model::Session& s, int windowHeight, bool tableShown);

// Where Resize puts the picture, the grid and the title (after the common steps); a
// picture height below 1 first becomes the window's height less 4000.
struct DiffChartLayout {
  services::TwipsRect picture, grid, title;
  bool gridVisible = false;
};
DiffChartLayout LayOutDiffChart(model::Session& s, int width, int height);

}  // namespace charts
