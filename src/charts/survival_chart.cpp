/*
 * Draws survival curves on a canvas: Kaplan-Meier steps computed from the grid's records, and
 * life-table curves from levels already held in the session. DrawSurvivalChart fixes the scales
 * first, then draws axes, curves and grid with them, and returns the geometry as a SurvivalFrame
 * together with the text boxes to lay over the picture. The two functions at the end add captions
 * to a finished picture and depend on that frame, so they need the one returned by the drawing
 * they add to.
 */
#include "charts/survival_chart.h"

#include <algorithm>
#include <cmath>

#include "model/cp1251.h"
#include "model/session.h"
#include "services/card_pages.h"
#include "services/stat_state.h"
#include "stat_tables/frame.h"
#include "stat_tables/grid_export.h"
#include "stat_tables/survival_state.h"
#include "stats/number_forms.h"
#include "stats/table_texts.h"

namespace charts {

namespace {

// Ticks closer than a pixel apart show nothing more: the time axis stops after this many.
constexpr long kMaxTimeTicks = 2000;
constexpr int kGridColour = 7;

// A cell without a number counts as 0, which as a status means not followed to the event.
double cellNumber(const std::string& text, char sep) { return stat_tables::numericCellValue(text, sep).value_or(0); }

// "100", " 90", ..., "  0".
std::string paddedPercent(double v) {
  // Rounding matters because 100 * (1 - 9 / 10.0) comes out just under 10, and plain truncation
  // would label that tick 9.
  std::string text = std::to_string(static_cast<long>(std::nearbyint(v)));
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

services::CanvasFont font(const char* name, double points) {
  services::CanvasFont f;
  f.name = name;
  f.points = points;
  return f;
}

}  // namespace

// Column 0 is followed by three columns a group, so 7 columns give 7 / 3 - 1 = 1.33, rounded to 1:
// groups 0 and 1. A result of -1 means no groups.
int lastSurvivalGroup(int cols) { return static_cast<int>(std::nearbyint(cols / 3.0 - 1)); }

std::vector<std::vector<SurvivalRecord>> readSurvivalGroups(const services::Grid* gridKM, int rowCount, char sep) {
  std::vector<std::vector<SurvivalRecord>> groups;
  if (gridKM == nullptr) return groups;
  const int m = lastSurvivalGroup(gridKM->cols());
  // Row 0 is skipped as the header, and the stored row count is capped by the rows the grid has.
  const int rows = std::min(rowCount, gridKM->rows() - 1);
  for (int k = 0; k <= m; ++k) {
    // The group is added before its columns are checked, so index k keeps matching column triple
    // k. With 8 columns the rounding gives a third group whose triple does not fit; it stays
    // empty.
    std::vector<SurvivalRecord>& g = groups.emplace_back();
    const int name = 3 * k + 1;
    if (name + 2 >= gridKM->cols()) continue;
    for (int r = 1; r <= rows; ++r) {
      std::string n = gridKM->textMatrix(r, name);
      // The first empty name ends the group; rows below it are not read.
      if (n.empty()) break;
      g.push_back({std::move(n), cellNumber(gridKM->textMatrix(r, name + 1), sep),
                   cellNumber(gridKM->textMatrix(r, name + 2), sep)});
    }
  }
  return groups;
}

std::vector<SurvivalStep> productLimitSteps(std::span<const SurvivalRecord> group) {
  std::vector<SurvivalStep> steps;
  steps.reserve(group.size());
  for (const SurvivalRecord& r : group) steps.push_back({r.time, r.status != 0, 100, 100});
  // At equal times the events first: a record not followed up was still at risk then.
  std::stable_sort(steps.begin(), steps.end(), [](const SurvivalStep& a, const SurvivalStep& b) {
    return a.time < b.time || (a.time == b.time && a.event && !b.event);
  });
  // Sorted position i leaves n - i records at risk, and each event multiplies the level by 1 - 1 /
  // (n - i). Events at 5, 8 and 12 with a censored record at 8 give 100, 75, 50, 50, 0: the
  // censored one keeps the level but lowers the number at risk. Tied events take one factor each,
  // and their product equals the single factor for all of them.
  double level = 100;
  const std::size_t n = steps.size();
  for (std::size_t i = 0; i < n; ++i) {
    SurvivalStep& st = steps[i];
    st.level = level;
    if (st.event) level *= 1 - 1.0 / static_cast<double>(n - i);
    st.levelAfter = level;
  }
  return steps;
}

int survivalColourNumber(int k, bool dark) {
  const int i = std::max(k, 0);
  // The numbers repeat after 5 groups on dark (11 to 15) and after 12 on light (3 to 14), which
  // keeps clear of the backgrounds, 0 and 15.
  return dark ? 11 + i % 5 : 3 + i % 12;
}

SurvivalChart DrawSurvivalChart(model::Session& s, services::Canvas& pii, const services::Grid* gridKM,
                                const SurvivalSizes& sizes, const SurvivalChartSwitches& on) {
  const stat_tables::SurvivalState& sv = s.survival;
  const model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  SurvivalChart out;
  SurvivalFrame& f = out.frame;
  const double W = sizes.windowWidth, H = sizes.windowHeight;
  const double w = sizes.pictureWidth, h = sizes.pictureHeight;

  // 1. The frame.
  f.dark = on.dark;
  // Positions multiplied by sx and sy are laid out for a window of 18210 by 14115, where both
  // factors are 1.
  f.sx = W / 18210;
  f.sy = H / 14115;
  f.background = services::paletteColour(f.dark ? 0 : 15);
  f.textColour = services::paletteColour(f.dark ? 7 : 0);
  f.pictureHeight = h;
  pii.setScale(1000 * f.sx, -2000 * f.sy, 15500 * f.sx, 11500 * f.sy);
  pii.clearTo(f.background);
  // The picture is divided into 140 units of height and 130 of width. The plot takes 100 of each,
  // starting 20 from the left and 10 from the top, so one uy is one percent of survival.
  f.uy = h / 140;
  f.ux = w / 130;
  const double sx = f.sx, sy = f.sy, ux = f.ux, uy = f.uy;
  const std::uint32_t text = f.textColour;
  const std::uint32_t grey = services::paletteColour(kGridColour);
  pii.setFont(font("Small Fonts", 12));

  // 2. The marker legend.
  if (on.legend) {
    pii.box(11450 * sx, 500 * sy, 11550 * sx, 650 * sy, text, true);
    pii.box(13450 * sx, 500 * sy, 13550 * sx, 650 * sy, text, false);
    pii.text(11600 * sx, 400 * sy, on.english ? "- Complete" : "- прослежен", text);
    pii.text(13600 * sx, 400 * sy, on.english ? "- Censored" : "- не прослежен", text);
  }

  // 3. The time axis caption.
  out.axisCaption = on.english ? kSurvivalAxisCaptionEnglish : kSurvivalAxisCaption;
  if (on.axisCaption) {
    f.axisCaption = out.axisCaption;
    f.axisCaptionX = 8000 * sx;
    f.axisCaptionY = h + 600 - 1700 * (H / 10000);
    // Measured while the caption's font is still set. TypeSurvivalAxisCaption uses this size to
    // paint the caption out; with the caption switched off, frame.axisCaption stays empty and
    // nothing is painted out.
    f.axisCaptionWidth = pii.textWidth(out.axisCaption);
    f.axisCaptionHeight = pii.textHeight();
    pii.text(f.axisCaptionX, f.axisCaptionY, out.axisCaption, text);
  }

  // 4. The comparison boxes.
  pii.setFont(font("Arial Narrow", 12));
  out.txp.left = out.txpFD.left = W / 5;
  out.txp.width = out.txpFD.width = 2 * W / 3;
  out.txp.top = -500 * sy;
  out.txpFD.top = -100 * sy;
  out.txp.text = std::string();

  // 5. The scales.
  f.x0 = 20 * ux;
  f.y0 = 10 * uy;
  const double x0 = f.x0, y0 = f.y0;
  // Must come before kx, whose divisor includes the axis step. With a longest time of 90 and a
  // step of 10, one unit of time is one ux wide.
  stats::SetSurvivalAxisStep(s, sv.KaplanMeierMaxTime);
  f.kx = 100 * ux / (sv.KaplanMeierMaxTime + s.stats.SurvivalAxisStep);
  const double kx = f.kx;
  // Vertical positions grow downwards: 100 % lies at y0, 75 % at y0 + 25 uy and 0 % at y0 + 100
  // uy.
  const auto levelY = [&](double percent) { return y0 + (100 - percent) * uy; };

  // 6. The level axis.
  pii.line(x0, y0, x0, y0 + 100 * uy, text);
  pii.line(x0 - ux, y0 + 100 * uy, x0 + 1000, y0 + 100 * uy, grey);

  // 7. Its header.
  const bool percent = o.SurvivalPercentOn == 1;
  const std::string marker = o.SurvivalPLabelOn == 1 ? "p" : "  ";
  pii.setFont(font("Arial Narrow", 16));
  pii.text(x0 - ux - 600, y0 - 1000, percent ? " " + marker + " %" : "   " + marker, text);

  // 8. The level ticks and labels.
  pii.setFont(font("Arial Narrow", 12));
  for (int i = 0; i <= 10; ++i) {
    pii.line(x0 - ux, y0 + 10 * i * uy, x0, y0 + 10 * i * uy, text);
    const std::string label = percent ? paddedPercent(100 * (1 - i / 10.0)) : stats::roundedText(1 - i / 10.0, 2, sep);
    pii.text(x0 - ux - 600, y0 + (10 * i - 2) * uy, label, text);
  }

  // 9. The caption boxes and the comparison texts.
  const std::vector<std::vector<SurvivalRecord>> groups = readSurvivalGroups(gridKM, sv.KaplanMeierRowCount, sep);
  out.groups = static_cast<int>(groups.size());
  // At least as many boxes as there are groups, because the curve loop indexes the captions by
  // group.
  out.captions.resize(static_cast<std::size_t>(std::max(kSurvivalCaptionBoxes, out.groups)));
  const std::uint32_t boxBack = f.dark ? 0x000000 : 0xFFFFFF;
  const std::uint32_t boxFore = f.dark ? 0xFFFFFF : 0x000000;
  for (std::size_t k = 0; k < out.captions.size(); ++k) {
    SurvivalTextBox& box = out.captions[k];
    box.top = 400.0 * static_cast<double>(k) - 1400;
    box.left = 4000;
    box.width = W - 4000;
    box.back = boxBack;
    box.fore = boxFore;
  }
  for (SurvivalTextBox* box : {&out.txp, &out.txpFD}) {
    box->back = boxBack;
    box->fore = boxFore;
  }
  if (!model::trimSpaces(sv.KaplanMeierComparisonText).empty()) {
    out.txp.text = "p(c) < " + sv.KaplanMeierComparisonText;
    out.txp.visible = true;
  }
  if (const std::string variance(model::trimSpaces(s.stats.VarianceTestText)); !variance.empty()) {
    out.txpFD.text = variance;
    out.txpFD.visible = true;
  }

  // 10. The step curves; with the curves off every group still gets its caption.
  for (int k = 0; k < out.groups; ++k) {
    const std::uint32_t colour = services::paletteColour(survivalColourNumber(k, f.dark));
    SurvivalTextBox& caption = out.captions[static_cast<std::size_t>(k)];
    caption.fore = colour;
    caption.visible = true;
    if (o.KaplanMeierOn < 1) continue;
    const std::vector<SurvivalStep> steps = productLimitSteps(groups[static_cast<std::size_t>(k)]);
    const std::size_t n = steps.size();
    // Each curve starts at time 0. A record adds a horizontal run from the previous time at the
    // level before it, then an event adds the drop to the level after it. Records at equal times
    // give runs of no length.
    double from = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const SurvivalStep& st = steps[i];
      const double y = levelY(st.level);
      const double x = x0 + st.time * kx;
      pii.line(x0 + from * kx, y, x, y, colour);
      // The last record's drop, to 0 %, only with "функция до нуля".
      if (st.event && (i + 1 < n || sv.KaplanMeierToZero == 1)) pii.line(x, y, x, levelY(st.levelAfter), colour);
      if (on.captions && k > 0) pii.line(x, y + 80, x, y - 80, colour);
      // Filled first and outlined second. For a censored record the background fill covers the
      // curve beneath, so the marker looks hollow.
      pii.box(x - 30, y - 30, x + 30, y + 30, st.event ? colour : f.background, true);
      pii.box(x - 30, y - 30, x + 30, y + 30, colour, false);
      from = st.time;
    }
  }

  // 11. The time axis; an interval below 1 draws the tick of 0 alone.
  const int interval = o.SurvivalInterval;
  const double axisY = y0 + 100 * uy;
  double last = 0;
  for (long i = 0; i <= kMaxTimeTicks; ++i) {
    const double t = static_cast<double>(i) * interval;
    // Ticks go on to the last multiple not above the longest time plus one interval. For 25 and an
    // interval of 10 they are 0, 10, 20 and 30, since 40 exceeds 35. The last one sets the length
    // of the axis and of the level grid lines.
    if (i > 0 && (interval < 1 || t > sv.KaplanMeierMaxTime + interval)) break;
    const double x = x0 + t * kx;
    pii.line(x, axisY, x, y0 + 101 * uy, text);
    // Time 0 gets no grid line, which would cover the level axis in grey.
    if (t > 0 && o.SurvivalGridOn == 1) pii.line(x, axisY, x, y0, grey);
    pii.text(x - 2 * ux, y0 + 102.4 * uy, stats::roundedText(t, 2, sep), text);
    last = t;
  }
  const double axisEnd = x0 + last * kx;
  pii.line(x0, axisY, axisEnd, axisY, text);

  // 12. The life-table curves: each starts at 100 %, and an interval without a number keeps
  // the level before it.
  if (o.SurvivalOn >= 1 && interval >= 1) {
    const int decimals = stat_tables::effectiveDecimals(o.StatDecimals);
    // Capped at the size the state allows. These curves are stored from index 1, hence k - 1 for
    // the colour, which gives a life-table curve the colour of the Kaplan-Meier curve of the same
    // group.
    const int curves = std::min<int>(sv.SurvivalGroupCount, stat_tables::SurvivalState::kMaxGroups);
    for (int k = 1; k <= curves; ++k) {
      const std::uint32_t colour = services::paletteColour(survivalColourNumber(k - 1, f.dark));
      const auto& cells = sv.SurvivalCurves[static_cast<std::size_t>(k)];
      const double groupMax = sv.SurvivalGroupMaxTime[static_cast<std::size_t>(k)];
      double level = 100, previousY = levelY(100);
      for (int c = 1; c < stat_tables::SurvivalState::kMaxCurvePoints; ++c) {
        const double start = static_cast<double>(c - 1) * interval;
        // An interval is drawn when it begins before the group's longest time: with 25 and an
        // interval of 10 the steps start at 0, 10 and 20, the last reaching to 30.
        if (!(start < groupMax)) break;
        if (const auto v = stat_tables::numericCellValue(cells[static_cast<std::size_t>(c)], sep)) level = *v;
        const double y = levelY(level);
        // A box of no height serves as the horizontal run. The line after it joins the run to the
        // previous level, which the first interval does not have.
        pii.box(x0 + start * kx, y, x0 + (start + interval) * kx, y, colour, false);
        if (start > 0) pii.line(x0 + start * kx, y, x0 + start * kx, previousY, colour);
        if (o.SurvivalDataLabelsOn > 0) {
          const std::string label = percent
                                        ? stats::roundedText(level, 2, sep) + (o.SurvivalPercentSignOn != 0 ? "%" : "")
                                        : stats::roundedText(level / 100, decimals, sep);
          pii.text(x0 + (start + interval) * kx, y + 2.4 * uy - 550, label, colour);
        }
        previousY = y;
      }
    }
  }

  // 13. The level grid.
  if (o.SurvivalGridOn == 1)
    for (int i = 0; i <= 9; ++i) pii.line(x0, y0 + 10 * i * uy, axisEnd, y0 + 10 * i * uy, grey);

  // 14. Without "подп.граф" no caption shows.
  if (!on.captions)
    for (SurvivalTextBox& box : out.captions) box.visible = false;
  return out;
}

void BurnInSurvivalCaptions(services::Canvas& pii, const SurvivalFrame& frame, std::span<const std::string> captions) {
  pii.setFont(font("Small Fonts", 14));
  // Row and colour both come from the index, so caption i must belong to group i, and an empty
  // text still takes up its row.
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const int k = static_cast<int>(i);
    pii.text(4000 * frame.sx, 600 * k * frame.sy - 1500, captions[i],
             services::paletteColour(survivalColourNumber(k, frame.dark)));
  }
}

SurvivalTextBox TypeSurvivalAxisCaption(services::Canvas& pii, const SurvivalFrame& frame, const std::string& text) {
  const double h = frame.pictureHeight;
  // Erasing comes before drawing: first a fixed band along the bottom, then the printed caption at
  // its recorded place. The other order would wipe out the new text.
  pii.box(3000, h - 300, 10000, h, frame.background, true);
  // The printed caption goes, so that the typed one does not stand over it.
  if (!frame.axisCaption.empty())
    pii.box(frame.axisCaptionX, frame.axisCaptionY, frame.axisCaptionX + frame.axisCaptionWidth,
            frame.axisCaptionY + frame.axisCaptionHeight, frame.background, true);
  pii.setFont(font("Arial", 12));
  pii.text(8000 * frame.sx, h - 1900 * frame.sy, text, frame.textColour);
  // The returned box has the place, colours and text of what was just drawn, so it lies over the
  // caption on the picture.
  SurvivalTextBox box;
  box.visible = true;
  box.left = 8000 * frame.sx;
  box.top = h - 1900 * frame.sy;
  box.back = frame.background;
  box.fore = frame.textColour;
  box.text = text;
  return box;
}

}  // namespace charts
