#pragma once
// The weight function of the last fit as a bar chart, one bar per term: the full chart of
// the histogram window (a bar in proportion to the term's weight, the largest absolute
// weight 70 units long, its value, name and share of that weight, the constant, the axis,
// the title, the Fisher and Student lines and the authors) and the simple one (one green
// bar and one label per term). Both draw the chart input table as it stands, which every
// fit refills with the weights of its terms.

#include <string>
#include <string_view>

#include "rfa_views/label_slots.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace rfa_views {

inline constexpr std::string_view kWeightChartCaption =
    "Гистограмма оценочно-прогностической весовой функции регрессионно-факторного анализа";
inline constexpr std::string_view kWeightTitlePrefix = "Весовая функция регр-факторного анализа по критерию < ";
inline constexpr std::string_view kSimpleTitlePrefix = "Регрессионный анализ по критерию < ";
inline constexpr std::string_view kAdequateLinePrefix = "Функция адекватна реальной зависимости ";

// The bars' colours (&HBBGGRR): pure green and pure red.
inline constexpr std::uint32_t kWeightGreen = 0x00FF00;
inline constexpr std::uint32_t kWeightRed = 0x0000FF;

// The check boxes of the histogram windows' panel.
struct WeightChartBoxes {
  bool ZAGO = false;   // "заголовок": the title
  bool PDPox = false;  // "подп у оси": name boxes at the axis
  bool PDP1 = false;   // "подп станд": name boxes shown
  bool PDP0 = false;   // "знач+подп": the name before the value and share
  bool Chn = false;    // "n (pic)": grey bars of the counts
  bool ChnN = false;   // "n": the counts under the bars
  bool ChnN2 = false;  // "n%": the counts in per cent
  bool AAde = false;   // the simple chart's adequacy line
};

struct WeightChartResult {
  bool drawn = false;  // false before any fit: the picture is empty
  int bars = 0;
  double wmax = 0;
  ChartBox Tzag, TAdec, TCTUD, TxtAutor, Tu1, Tu2, LConst;
};

// OHIS of the full chart: every slot's labels hidden and emptied, with the alignments and
// font sizes of the moment (a size below 3 first taken from the design element).
void ResetWeightSlots(model::Session& s, LabelSlots& slots);
// OHIS of the simple chart: the same without the alignments.
void ResetSimpleSlots(model::Session& s, LabelSlots& slots);

// The full chart (CRUN_Click of the histogram window). The authors box of the given size
// is placed at the picture's bottom right.
WeightChartResult DrawWeightChart(model::Session& s, services::Canvas& canvas, LabelSlots& slots,
                                  const WeightChartBoxes& boxes, double authorsWidth, double authorsHeight);
// The simple chart; its adequacy line takes `ratioCaption` (the analysis window's F/Fкр
// caption) when the fit was adequate.
WeightChartResult DrawSimpleWeightChart(model::Session& s, services::Canvas& canvas, LabelSlots& slots,
                                        const WeightChartBoxes& boxes, const std::string& ratioCaption);

}  // namespace rfa_views
