#pragma once
// The labels that stand on a bar chart's picture, one set per bar (a label slot): the name
// box Gi, the value labels Hi and Hi0, the share label HiP and the size label Ni, each made
// from the design element 0 of its array. The drawings fill them and the chart windows show
// them as they stand; slots, once made, live as long as their window.
//
// Also what every bar chart shares: its scale over the picture, the step of an "Align"
// label and the text of the decimals step.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"
#include "stats/chart_state.h"

namespace model {
struct ChartState;
}

namespace rfa_views {

struct SlotLabel {
  std::string caption;
  double left = 0, top = 0, width = 0, height = 0;  // twips on the picture
  bool visible = false;
  int alignment = 0;  // 0 left, 1 right, 2 centre
  std::string fontName = "Arial";
  double fontSize = 8;
  bool bold = true;
  bool autoSize = false;  // sizes itself to its caption
  bool opaque = false;    // paints its back colour behind the caption
  std::uint32_t backColour = 0xFFFFFF;

  bool operator==(const SlotLabel&) const = default;
};

struct LabelSlot {
  SlotLabel Gi, Hi, Hi0, HiP, Ni;
  bool operator==(const LabelSlot&) const = default;
};

// A text box or label on the picture: what a drawing sets of it; the rest stays.
struct ChartBox {
  std::optional<std::string> text;
  std::optional<bool> visible;
  std::optional<double> left, top;  // twips
};

class LabelSlots {
 public:
  explicit LabelSlots(LabelSlot design = {}) : slots_{std::move(design)} {}

  // Slots 1..count() exist; element 0 is the design.
  int count() const { return static_cast<int>(slots_.size()) - 1; }
  LabelSlot& design() { return slots_.front(); }
  const LabelSlot& design() const { return slots_.front(); }
  LabelSlot& operator[](int k) { return slots_.at(static_cast<std::size_t>(k)); }
  const LabelSlot& operator[](int k) const { return slots_.at(static_cast<std::size_t>(k)); }
  // Makes slots count() + 1 .. last from the design, each then given `prepare`.
  void grow(int last, const std::function<void(LabelSlot&)>& prepare = {});
  // Runs `each` over slots 1..count().
  void forEach(const std::function<void(LabelSlot&)>& each);

 private:
  std::vector<LabelSlot> slots_;
};

// The colours the bar charts draw in (&HBBGGRR): the palette's black, red, light grey, light
// green, light cyan and white.
inline constexpr std::uint32_t kChartBlack = 0x000000, kChartRed = 0x000080, kChartLightGrey = 0xC0C0C0,
                               kChartLightGreen = 0x00FF00, kChartLightCyan = 0xFFFF00, kChartWhite = 0xFFFFFF;

// The design of a bar chart's label slots: name boxes in Arial of `nameFont` points, 450
// twips high, centred, on their own back; value and share labels in Arial Narrow of
// `valueFont`; size labels in Arial of `sizeFont`, 285 twips high, centred; all bold.
LabelSlot BarSlotDesign(double nameFont, double valueFont, double sizeFont);

// A slot as the weight histograms and the chart of two selections make it: value and share
// labels sizing themselves to their text on a transparent back, a name box of font 8 and
// 450 twips high.
void PrepareSizedSlot(LabelSlot& slot);

// A cell of the chart input table in a drawing's arithmetic: an empty, textual or missing
// cell counts as 0; and as the text a label shows: nothing for an empty cell.
double ChartNumber(const model::Mat<model::Cell>& table, int row, int col);
std::string ChartText(const model::Mat<model::Cell>& table, int row, int col, char decimalSeparator);
// x rounded to `decimals` (a half to the even neighbour) in the system's form; no minus
// before a zero.
std::string RoundedText(double x, int decimals, char decimalSeparator);

// An "Align" click: the alignment of element 1 less one, left (0) going round to centre (2).
int nextAlignment(int current);

// The scale of one drawing: a logical point (u, v) stands at (X(u), sy·v) twips; the chart
// that draws last leaves it in the shared chart state.
struct BarScale {
  double sx = 0, sy = 0, ox = 0;
  double X(double u) const { return ox + sx * u; }
};
// The picture of width × height twips laid out `unitsX` by `unitsY` logical units, the
// horizontal origin `originUnits` units in; ChartOriginY is 10 units down (a 16-bit
// integer, a half to the even neighbour), or 0 when `originY` is false.
BarScale SetBarScale(stats::ChartState& c, double width, double height, double unitsX, double unitsY,
                     double originUnits, bool originY);

// What the decimals label shows: 10 to the power −decimals ("0,01" for 2).
std::string DecimalsStepText(int decimals, char decimalSeparator);

// Twips as a control's 16-bit position or size.
int twipsOf(double v);

}  // namespace rfa_views
