/*
 * Draws the axes of the graph picture, works out where its captions belong, and moves the record
 * browser along the working list. RAMKA and HScr1_Change draw on the canvas they are given but
 * hand label places, texts and cursor coordinates back for the caller to apply. HScr1_Change
 * stores the chosen record in the session before it calls Dvig, which reads it from there, so that
 * order must stay.
 */
#include "correlation/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "correlation/frame.h"
#include "correlation/state.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "services/value_format.h"
#include "stats/chart_state.h"
#include "stats/describe.h"
#include "stats/number_forms.h"

namespace correlation {

namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr double kTick = 70;

// nearbyint rounds to the nearest whole twip, with halves going to the even number in the default
// rounding mode: 2.5 gives 2 and 3.5 gives 4. A bare cast would cut the fraction off.
int twips(double v) { return static_cast<int>(std::nearbyint(v)); }

LabelPlace place(double left, double top, std::optional<double> width = std::nullopt) {
  LabelPlace p{twips(left), twips(top), std::nullopt};
  if (width) p.width = twips(*width);
  return p;
}

// A browser label's text for the cell of parameter p in record r.
std::optional<std::string> cellShown(const model::Session& s, int p, std::int32_t r) {
  const model::Base& b = s.base;
  const XKind kind = xKindOf(b, p);
  if (kind != XKind::Number && kind != XKind::Date) return std::nullopt;
  const model::Cell& c = b.ValueTable(p, r);
  if (!stats::isPresent(c)) return std::string("н/д");
  if (kind == XKind::Date) return services::formatOwnDate(c.asNumber());
  return model::cellText(c, s.formats.decimalSeparator);
}

}  // namespace

FramePlacements RAMKA(model::Session& s, services::Canvas& pii, FrameSwitches on, const FrameLabels& labels) {
  FramePlacements out;
  const stats::ChartState& ch = s.charts;
  const XKind kind = xKindOf(s.base, s.stats.ParamX);
  // A quality X: every drawing of a Y paints the graph whole.
  if (kind == XKind::Quality) {
    pii.clear();
    out.cleared = true;
  }
  // Only the left and bottom axes depend on this; the right axis and the top line follow their
  // switches for any kind of X.
  const bool drawnX = kind == XKind::Number || kind == XKind::Date;
  const double sx = ch.ChartScaleX, sy = ch.ChartScaleY, ox = ch.ChartOriginX, oy = ch.ChartOriginY;
  // This is the height at which the curves have 0 percent, so the vertical axes end level with
  // their base.
  const double bottom = 120 * sy, right = 120 * sx;
  auto vertical = [&](double x, std::uint32_t colour) {
    pii.line(x, oy, x, bottom, colour);
    pii.line(x - kTick, bottom, x + kTick, bottom, colour);
    pii.line(x - kTick, oy, x + kTick, oy, colour);
  };
  if (drawnX && on.leftAxis) {
    vertical(0.75 * ox, kBlack);
    out.label31 = place(100, oy - 500);
    out.label32 = place(pii.widthTwips() - labels.label32Width - 100, oy - 500);
    out.label2 = place(0, oy - 100, 0.75 * ox - 100);
    out.label1 = place(0, bottom - 100, 0.8 * ox - 200);
    // Centres the caption in the strip above oy - 500: with oy at 1500 and a height of 300 the top
    // is 500 - 150 = 350.
    out.laKrTop = twips(std::fabs((oy - 500) / 2 - labels.laKrHeight / 2.0));
  }
  if (drawnX && on.bottomAxis) {
    const double y = 127 * sy;
    pii.line(ox, y, right, y, kBlack);
    pii.line(ox, y - kTick, ox, y + kTick, kBlack);
    pii.line(right, y - kTick, right, y + kTick, kBlack);
    out.label9 = place(125 * sx - 950, y + 450);
    out.la10 = place(ox + 500, y + 450, 100 * sx - 1000);
    out.la1 = place(ox - 500, y + 450, 1000.0);
  }
  if (on.rightAxis) {
    const bool several = s.correlation.CurveCount > 1;
    // With a second curve the axis is drawn in white, which takes it off the picture.
    vertical(125 * sx, several ? kWhite : kBlack);
    // The places below are returned even when the labels are to be hidden. Without the rightAxis
    // switch this stays empty, which says nothing about their visibility.
    out.rightLabelsShown = !several;
    out.label4 = place(125 * sx + 200, oy - 100);
    out.label3 = place(125 * sx + 200, bottom - 100);
  }
  if (on.topLine) pii.line(ox, oy, right, oy, kBlack);
  return out;
}

BrowserTexts Dvig(const model::Session& s) {
  BrowserTexts out;
  const model::Base& b = s.base;
  const std::int32_t r = s.correlation.RecordCursor;
  // An unusable cursor returns an empty record text and no values, before r is used to read any
  // cell.
  if (!b.ValueTable.inBounds(0, r)) return out;
  out.record = stats::pointText(r) + ". " + model::cellText(b.ValueTable(0, r), s.formats.decimalSeparator);
  out.xValue = cellShown(s, s.stats.ParamX, r);
  if (s.stats.ParamY >= 1) out.yValue = cellShown(s, s.stats.ParamY, r);
  return out;
}

BrowserStep HScr1_Change(model::Session& s, services::Canvas& pi0, int value) {
  BrowserStep out;
  const model::Base& b = s.base;
  correlation::CorrelationResults& cr = s.correlation;
  const int n = b.FilledList.inBounds(0) ? b.FilledList(0) : 0;
  if (n < 1 || s.stats.ParamX < 1) return out;
  // With 12 records a value of 0 becomes 1 and 40 becomes 12, so the lookup in FilledList stays
  // within the list.
  const int pos = std::clamp(value, 1, n);
  s.charts.GraphWorkValue = pos;
  cr.RecordCursor = b.FilledList(pos);
  pi0.line(cr.Pi0StepX * pos, 90, cr.Pi0StepX * pos, 98, kBlack);
  const stats::ChartState& ch = s.charts;
  out.moved = true;
  out.position = pos;
  // The same formula that places the curve points, so the cursor stands exactly on point pos; its
  // ends lie at 100 and 0 percent.
  out.cursorX = 20 * ch.ChartScaleX + cr.ChartStepX * pos;
  out.cursorTop = 20 * ch.ChartScaleY;
  out.cursorBottom = 120 * ch.ChartScaleY;
  out.texts = Dvig(s);
  return out;
}

}  // namespace correlation
