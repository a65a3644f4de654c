#pragma once
// The comparison of two selections that the payment statistics hand over: one bar per
// selection, its height the mean, a box of ± m·t around it, its size or share under it on
// request, grey bars of the shares, and a title of the parameter and the producer's text.
// The table is the source; the window's grid gets a copy at every drawing.

#include <string_view>

#include "rfa_views/label_slots.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace charts {

inline constexpr std::string_view kTwoSelectionCaption = "Достоверность разности по выборкам";

// The check boxes of the window's panel.
struct TwoSelectionBoxes {
  bool Chn = false;     // "n (pic)": grey bars of the shares
  bool ChnN = false;    // "n": the sizes under the bars
  bool ChnN2 = false;   // "n%": the sizes in per cent
  bool czagol = false;  // "заголовок": the title shown
};

struct TwoSelectionResult {
  bool drawn = false;  // false while no table was handed over
  int groups = 0;
  double max = 0;
  rfa_views::ChartBox title;  // Label31
};

TwoSelectionResult DrawTwoSelectionChart(model::Session& s, services::Canvas& canvas, rfa_views::LabelSlots& slots,
                                         const TwoSelectionBoxes& boxes, int groupFont, int valueFont);

}  // namespace charts
