/*
 * Gives bar charts their common helpers: making label slots from a design element, reading table
 * cells as numbers or texts, rounding them for display and setting the scale. Slot 0 is the
 * pattern that grow copies, and the counted slots start at 1.
 */
#include "rfa_views/label_slots.h"

#include <algorithm>
#include <cmath>

#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa_views {

// Existing slots stay as they are, and a smaller last does nothing. The reserve may move the
// vector, so references to slots taken earlier are invalid afterwards.
void LabelSlots::grow(int last, const std::function<void(LabelSlot&)>& prepare) {
  if (last <= count()) return;
  slots_.reserve(static_cast<std::size_t>(last) + 1);
  while (count() < last) {
    slots_.push_back(slots_.front());
    if (prepare) prepare(slots_.back());
  }
}

void LabelSlots::forEach(const std::function<void(LabelSlot&)>& each) {
  for (std::size_t k = 1; k < slots_.size(); ++k) each(slots_[k]);
}

LabelSlot BarSlotDesign(double nameFont, double valueFont, double sizeFont) {
  LabelSlot d;
  d.Gi.fontName = "Arial";
  d.Gi.fontSize = nameFont;
  d.Gi.height = 450;
  d.Gi.alignment = 2;
  d.Gi.opaque = true;
  for (SlotLabel* l : {&d.Hi, &d.Hi0, &d.HiP}) {
    l->fontName = "Arial Narrow";
    l->fontSize = valueFont;
  }
  d.Ni.fontName = "Arial";
  d.Ni.fontSize = sizeFont;
  d.Ni.height = 285;
  d.Ni.alignment = 2;
  return d;
}

void PrepareSizedSlot(LabelSlot& k) {
  for (SlotLabel* l : {&k.Hi, &k.Hi0, &k.HiP}) {
    l->autoSize = true;
    l->opaque = false;
  }
  k.Gi.fontSize = 8;
  k.Gi.height = 450;
}

double ChartNumber(const model::Mat<model::Cell>& t, int r, int c) {
  if (!t.inBounds(r, c) || !t(r, c).isNumber()) return 0;
  const double v = t(r, c).asNumber();
  return std::isfinite(v) ? v : 0;
}

std::string ChartText(const model::Mat<model::Cell>& t, int r, int c, char sep) {
  return t.inBounds(r, c) && !t(r, c).isEmpty() ? model::cellText(t(r, c), sep) : std::string();
}

std::string RoundedText(double x, int decimals, char sep) {
  const double r = stats::roundHalfEven(x, std::clamp(decimals, 0, 15));
  // Rounding -0.004 to two decimals gives -0, which compares equal to 0 and is replaced, so no
  // minus sign shows.
  return stats::displayText(r == 0 ? 0.0 : r, sep);
}

int nextAlignment(int current) { return current <= 0 ? 2 : current - 1; }

BarScale SetBarScale(stats::ChartState& c, double width, double height, double unitsX, double unitsY,
                     double originUnits, bool originY) {
  BarScale s;
  // unitsX must not be 0; 9000 twips over 90 units give 100 twips a unit.
  s.sx = width / unitsX;
  s.sy = unitsY != 0 ? height / unitsY : 0;
  s.ox = originUnits * s.sx;
  c.ChartScaleX = s.sx;
  c.ChartScaleY = s.sy;
  c.ChartOriginX = static_cast<float>(s.ox);
  c.ChartOriginY = originY ? std::clamp(std::nearbyint(10 * s.sy), -32768.0, 32767.0) : 0;
  return s;
}

std::string DecimalsStepText(int decimals, char decimalSeparator) {
  // For 2 the value is 0.01; for -1 it is 10, rounded to 0 places because max stops negative ones.
  return stats::displayText(stats::roundHalfEven(std::pow(10.0, -decimals), std::max(0, decimals)), decimalSeparator);
}

int twipsOf(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamped before the cast, so 40000 becomes 32767.
  return static_cast<int>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

}  // namespace rfa_views
