/*
 * Draws the chart of dated values and keeps the lines laid over it. Ticks, labels and curves are
 * painted on canvas_, where x runs from 0 to 100 and a parameter's ChartMin and ChartMax lie at
 * heights 0 and 100. Grid lines and slot markers are held in the overlay o_, so they change
 * without repainting curves, and notify reports the change. DatedTable calls clear, dateAxis,
 * GRAFIC and vertical in that order; the zoom and colour buttons start the same round through
 * TABLICA_GRAF.
 */
#include "dynamics/dynamics_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"
#include "services/canvas.h"
#include "services/card_pages.h"
#include "services/value_format.h"

namespace dynamics {

namespace {

// Only the first 30 slots get marker positions in vertical; the date axis and the curves have no
// such limit.
constexpr int kMaxMarkers = 30;
constexpr std::uint32_t kTickColour = 0xC0C0C0u;  // palette colour 7
constexpr std::uint32_t kGrey = 0x808080u, kLightGrey = 0xC0C0C0u;

// Gives -1 for a position out of range; the bounds checks of the buffers are relied on to stop it.
int paramAt(const model::Base& b, int k) {
  return b.PagePositionColumns.inBounds(k) ? static_cast<int>(std::nearbyint(b.PagePositionColumns(k).asNumber())) : -1;
}

// A visible line over the full width at height y.
OverlayLine across(double y) { return {0, y, 100, y, 0, true}; }

}  // namespace

// Element 0 of each marker list must exist from the start, since pageLaidOut writes it without a
// size check.
DynamicsChart::DynamicsChart(model::Session& s, DatedTable& table) : s_(s), table_(table) {
  o_.Lvert.resize(1);
  o_.Lvert1.resize(1);
  o_.Lvert2.resize(1);
}

// The distance between slots. With 4 slots the table has 7 columns and the step is 100 / 6 = 16.7:
// slot 4 stands at 66.7, the new slot at 83.3, and one step stays free at the right edge.
double DynamicsChart::step() const {
  const int cols = table_.tableColumns();
  return cols > 1 ? 100.0 / (cols - 1) : 100.0;
}

double DynamicsChart::chartFontSize() const {
  const auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  return b.PageChartFontSize.inBounds(page) && b.PageChartFontSize(page) >= 1 ? b.PageChartFontSize(page) : 12;
}

void DynamicsChart::setFont(double points) {
  // Remembered even without a canvas, because SDV_Click clears with this size again.
  fontSize_ = points;
  if (canvas_) canvas_->setFont(services::CanvasFont{"Liberation Sans", points, false, false});
}

std::uint32_t DynamicsChart::textColour() const { return s_.baseSettings.ChartColourShift > 8 ? 0x000000u : 0xFFFFFFu; }

void DynamicsChart::notify() {
  if (changed_) changed_();
}

// ---- the page's layout ----

void DynamicsChart::pageLaidOut() {
  // Any zoom made by SDV_Click ends here.
  top_ = kDefaultScaleTop;
  bottom_ = kDefaultScaleBottom;
  if (canvas_) canvas_->setScale(0, top_, 100, bottom_);
  o_.MAX = across(100);
  o_.MIN = across(0);
  o_.CENTR = across(50);
  // across returns a visible line, so the centre line's visibility has to be set back to what the
  // grid mode asks for.
  o_.CENTR.visible = gridMode_ == 1 || gridMode_ == 2;
  for (OverlayLine& l : o_.line2) {
    l.x1 = 0;
    l.x2 = 100;
  }
  o_.Lvert[0] = {0, 100, 0, 0, 0, false};
  o_.Lvert1[0] = {0, 110, 0, 100, 0, false};
  o_.Lvert2[0] = {0, 0, 0, -10, 0, false};
  o_.kpMaxTop = 103;
  o_.kpMinTop = -3;
  notify();
}

void DynamicsChart::clear(double fontSize) {
  if (canvas_) {
    // The background comes from the table's model, so the table must have applied its colours
    // before this call. The scale is set again from top_ and bottom_, which keeps the current
    // zoom.
    canvas_->clearTo(table_.model().back);
    canvas_->setScale(0, top_, 100, bottom_);
  }
  setFont(fontSize);
}

// ---- the date axis and the markers ----

void DynamicsChart::dateAxis() {
  if (!canvas_) return;
  const auto& b = s_.base;
  const int jd = paramAt(b, 1);
  const double st = step();
  // The range includes the new-slot column, which gets its ticks like the dated ones.
  for (int i = 1; i <= table_.tableColumns() - 2; ++i) {
    const double x = i * st;
    canvas_->line(x, 100, x, 110, kTickColour);
    canvas_->line(x, 0, x, -10, kTickColour);
    // Tested after the ticks are drawn: a slot without a date keeps them and only lacks its
    // labels.
    if (!b.DisplayBuffer.inBounds(jd, i) || b.DisplayBuffer(jd, i).isEmpty()) continue;
    const model::Cell& date = b.DisplayBuffer(jd, i);
    const std::string day = services::DateAxisLabel(2, date, " ", s_.formats);
    const std::string time = services::DateAxisLabel(3, date, " ", s_.formats);
    if (!day.empty()) canvas_->text(x, 116, day, textColour());
    if (!time.empty()) canvas_->text(x, -13, time, textColour());
  }
}

void DynamicsChart::placeMarkers() {
  const int cols = table_.tableColumns();
  const std::size_t needed = static_cast<std::size_t>(std::max(cols, 1));
  // The lists only grow, so that a slot number is a valid index; surplus markers from a wider
  // table remain and are hidden by vertical.
  if (o_.Lvert.size() < needed) {
    o_.Lvert.resize(needed);
    o_.Lvert1.resize(needed);
    o_.Lvert2.resize(needed);
  }
}

void DynamicsChart::vertical() {
  placeMarkers();
  for (std::size_t i = 1; i < o_.Lvert.size(); ++i)
    o_.Lvert[i].visible = o_.Lvert1[i].visible = o_.Lvert2[i].visible = false;
  const double st = step();
  for (int i = 1; i <= table_.tableColumns() - 2 && i <= kMaxMarkers; ++i) {
    const double x = i * st;
    const auto k = static_cast<std::size_t>(i);
    // Markers are placed hidden and keep their colour; showMarker makes one visible later.
    o_.Lvert[k] = {x, 0, x, 100, o_.Lvert[k].colour, false};
    o_.Lvert1[k] = {x, 100, x, 110, o_.Lvert1[k].colour, false};
    o_.Lvert2[k] = {x, 0, x, -10, o_.Lvert2[k].colour, false};
  }
  notify();
}

void DynamicsChart::showMarker(int element) {
  placeMarkers();
  // An element of -1 matches no index and hides them. Adding 2 on the left avoids an unsigned wrap
  // when the table has fewer than two columns.
  for (std::size_t i = 0; i + 2 < static_cast<std::size_t>(table_.tableColumns()) && i < o_.Lvert.size(); ++i)
    o_.Lvert[i].visible = static_cast<int>(i) == element;
  notify();
}

// ---- a curve ----

void DynamicsChart::GRAFIC(int p) {
  const auto& b = s_.base;
  setFont(chartFontSize());
  if (!canvas_ || !b.ParamTypes.inBounds(p) || b.ParamTypes(p) != model::ParamType::DynamicNumber) return;
  // Equal bounds would divide by zero in the scale, so such a parameter gets no curve.
  if (!b.ChartMax.inBounds(p) || !b.ChartMin.inBounds(p) || b.ChartMax(p) == b.ChartMin(p)) return;
  // With bounds 20 and 70 the scale is 2, and a value of 45 is drawn at height 50. Values outside
  // the bounds fall below 0 or above 100.
  const double scale = 100.0 / (b.ChartMax(p) - b.ChartMin(p));
  const double st = step();
  const int last = table_.tableColumns() - 2;
  const std::uint32_t colour =
      services::paletteColour(static_cast<int>(services::SeriesColourIndex(p, s_.baseSettings.ChartColourShift)));
  const bool captions = s_.baseSettings.ChartValuesShown == 1;
  const std::string name(model::leftChars(b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : "", 4));
  struct Point {
    double x, y;
    std::string caption;
  };
  std::optional<Point> prev;
  bool named = false;
  for (int slot = 1; slot <= last; ++slot) {
    // An empty slot is skipped, and the line runs straight from the last filled slot to the next.
    if (!b.DisplayBuffer.inBounds(p, slot) || b.DisplayBuffer(p, slot).isEmpty()) continue;
    const model::Cell& v = b.DisplayBuffer(p, slot);
    // A value that is no number keeps the height of the point before it.
    const std::optional<double> number = services::numericValue(v, s_.formats);
    Point here{slot * st, number ? scale * (*number - b.ChartMin(p)) : (prev ? prev->y : 0.0),
               model::cellText(v, s_.formats.decimalSeparator)};
    if (prev) {
      canvas_->line(prev->x, prev->y, here.x, here.y, colour);
      // A point's caption waits until the next point is known: it stays at the point's height when
      // the curve rises and is lifted by captionOffset_ when it falls or stays level.
      if (captions)
        canvas_->text(prev->x, here.y > prev->y ? prev->y : prev->y + captionOffset_, prev->caption, textColour());
      // The name is written once, beside the first segment that starts above height 0.
      if (!named && prev->y > 0) {
        canvas_->text(st - 5, prev->y + 2, name, colour);
        named = true;
      }
    }
    prev = std::move(here);
  }
  // The last point (a lone value is its own last point): its caption 7 above it, the name
  // 3 above it at the new-slot column.
  if (captions && prev) {
    captionOffset_ = 7;
    canvas_->text(prev->x, prev->y + 7, prev->caption, textColour());
    canvas_->text(last * st, prev->y + 3, name, colour);
  }
}

// ---- the grid and the zoom ----

void DynamicsChart::goriz() {
  switch (gridMode_) {
    case 1:
      o_.CENTR.visible = true;
      o_.CENTR.colour = kGrey;
      break;
    case 2:
      o_.CENTR.visible = true;
      o_.CENTR.colour = kLightGrey;
      for (int i = 0; i <= 30; ++i) {
        // The lines are 10 apart, from -100 (i = 0) through 50 (i = 15) to 200 (i = 30), so they
        // reach past the 0 to 100 band when the scale is wider.
        const double y = 50 + (i - 15) * 10;
        o_.line2[static_cast<std::size_t>(i)] = {0, y, 100, y, kLightGrey, true};
      }
      break;
    default:
      o_.CENTR.visible = false;
      // Resetting the mode closes the cycle of gor_Click: 0, 1, 2, and the next click is back at
      // 0.
      gridMode_ = 0;
      break;
  }
  notify();
}

void DynamicsChart::gor_Click() {
  for (std::size_t i = 1; i < o_.line2.size(); ++i) o_.line2[i].visible = false;
  ++gridMode_;
  goriz();
}

void DynamicsChart::vert_Click() {
  for (std::size_t i = 1; i < o_.Lvert.size(); ++i) o_.Lvert[i].visible = false;
  vertical();
}

void DynamicsChart::SDV_Click(int k) {
  // 0 widens the scale by 10 at both ends, so curves look smaller; other values narrow it.
  const int d = k == 0 ? 1 : -1;
  top_ += 10 * d;
  bottom_ -= 10 * d;
  o_.MAX = across(100);
  o_.MIN = across(0);
  clear(fontSize_);
  goriz();
  // Keeps the caption distance in proportion to the scale: a top of 150 gives 9.
  captionOffset_ = top_ * 6 / 100;
  clear(fontSize_);
  table_.TABLICA_GRAF();
}

// ---- the panel ----

void DynamicsChart::MeV_Click() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  if (b.PageChartHeight.inBounds(page))
    b.PageChartHeight(page) = static_cast<std::int16_t>(std::min(b.PageChartHeight(page) + 300, 32767));
  pereric();
}

void DynamicsChart::Mvve_Click() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  if (b.PageChartHeight.inBounds(page))
    b.PageChartHeight(page) = static_cast<std::int16_t>(std::max(b.PageChartHeight(page) - 300, -32768));
  pereric();
}

void DynamicsChart::pere_Click() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  if (b.PageChartSwap.inBounds(page)) b.PageChartSwap(page) = b.PageChartSwap(page) != 0 ? 0.0f : 1.0f;
  table_.PicC_Click();
}

void DynamicsChart::VCEgraf_Click() {
  // Brings back the other curves after a click on a cell has left at most one.
  clear(chartFontSize());
  table_.TABLICA_GRAF();
}

void DynamicsChart::Dinzn_Click(int value) { s_.baseSettings.ChartValuesShown = static_cast<std::int16_t>(value); }

void DynamicsChart::cveet_Click() {
  auto& shift = s_.baseSettings.ChartColourShift;
  // Switches between 0 and 9 only; a shift in between, such as 3, isn't restored.
  shift = shift > 8 ? 0 : 9;
  table_.TABLICA_GRAF();
}

void DynamicsChart::pereric() {
  // The rebuild is left to reselect_; without that callback the canvas just stays cleared.
  clear(chartFontSize());
  if (reselect_) reselect_();
}

namespace {

bool storeBound(model::Session& s, const std::string& text, bool upper) {
  std::string t = text;
  // The local separator becomes a point before parsing, so with a decimal comma "12,5" is read as
  // 12.5.
  for (char& c : t)
    if (c == s.formats.decimalSeparator) c = '.';
  const std::optional<double> v = model::parseNumberPointOrComma(t);
  if (!v) return false;
  auto& b = s.base;
  const int p = s.work.CurrentColumn;
  // The number goes into the setting arrays, not into ChartMax and ChartMin, which GRAFIC scales
  // by, so typing alone doesn't move the curve. Text that is no number leaves the setting
  // unchanged.
  auto& bounds = upper ? b.ChartMaxSetting : b.ChartMinSetting;
  if (!bounds.inBounds(p)) return false;
  bounds(p) = static_cast<float>(*v);
  return true;
}

}  // namespace

bool DynamicsChart::KpMAX_KeyUp(const std::string& text) {
  if (!storeBound(s_, text, true)) return false;
  // The save mark appears only after a bound was accepted.
  saveShown_ = true;
  return true;
}

bool DynamicsChart::KpMIN_KeyUp(const std::string& text) {
  if (!storeBound(s_, text, false)) return false;
  saveShown_ = true;
  return true;
}

void DynamicsChart::LSaveMAX_Click() {
  const int mode = s_.storage.TableStructureEdited != 0 ? 1 : 0;
  // On failure saveShown_ stays set, so the save remains on offer.
  if (!model::SaveDatabase(s_, s_.storage.paths.BasePath, mode)) {
    s_.dialogs().message(model::kBaseWriteErrorText);
    return;
  }
  saveShown_ = false;
}

}  // namespace dynamics
