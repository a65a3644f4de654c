/*
 * Draws the chart of group means with their intervals and handles its settings. The grid is the
 * master copy: drawing and a change of the t column both read it back into ChartInputTable first,
 * so typed edits count. ApplyStudentColumn fills columns 6 and 7 with t and t times column 5, and
 * DrawDifferenceChart reads column 7 as half the interval. The options, level and table all live
 * in the Session, while the label slots and the value font belong to the caller.
 */
#include "charts/difference_chart.h"

#include <algorithm>
#include <cmath>

#include "charts/chart_input.h"
#include "model/base.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"
#include "stats/significance.h"
#include "stats/number_forms.h"

namespace charts {
namespace {

using namespace rfa_views;                   // the label slots, the chart's colours and cells
constexpr std::uint32_t kYellow = 0x00FFFF;  // &HBBGGRR

// Gives an empty name for a number below 1 or outside the base's parameters, so the title can
// still be put together.
std::string paramName(const model::Base& b, int p) {
  return p >= 1 && b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
}

// A grid handed over by the group table: before one, the window shows an empty chart.
bool handedOver(const stats::ChartState& c) { return c.DiffChartGrid.rows() > 0 && c.ChartInputTable.upper2() >= 0; }

// One table row as numbers: columns 1, 2, 3, 5, 6 and 7 in this order. M is the bar's height and
// mt half of the interval around it.
struct Group {
  std::string name;
  double n = 0, M = 0, m = 0, t = 0, mt = 0;
};

}  // namespace

void PrepareDiffSlot(const model::Session& s, rfa_views::LabelSlot& k) {
  k.Hi.alignment = s.charts.BarValueAlignment;
  k.Hi0.alignment = s.charts.BarLabelAlignment;
  k.Ni.visible = false;
  k.Gi.fontSize = 8;
  k.Gi.height = 450;
}

// Brings all slots to a blank, hidden state before a draw, so slots beyond the current groups show
// nothing. Fonts below 8 are raised to 8 and written back to the option and to the caller's
// variable.
void ResetDiffSlots(model::Session& s, rfa_views::LabelSlots& slots, int& valueFont) {
  model::WindowOptions& o = s.windowOptions;
  o.DiffChartGroupFont = std::max<std::int16_t>(o.DiffChartGroupFont, 8);
  valueFont = std::max(valueFont, 8);
  slots.forEach([&](rfa_views::LabelSlot& k) {
    k.Hi.caption.clear();
    k.Hi0.caption.clear();
    k.Ni.caption.clear();
    k.Gi.caption.clear();
    k.Gi.fontSize = o.DiffChartGroupFont;
    k.Hi.fontSize = k.Hi0.fontSize = valueFont;
    for (rfa_views::SlotLabel* l : {&k.Gi, &k.Hi, &k.Hi0, &k.Ni}) l->visible = false;
  });
}

// Checks the input in stages and returns early with an outcome and message, or with an empty chart
// if no grid was handed over. Labels are placed in two rounds, since the value labels need the
// scale found in between.
DiffChartResult DrawDifferenceChart(model::Session& s, services::Canvas& canvas, rfa_views::LabelSlots& slots,
                                    int& valueFont, bool printStyle) {
  stats::ChartState& c = s.charts;
  services::StatState& st = s.stats;
  model::WindowOptions& o = s.windowOptions;
  const model::Base& b = s.base;
  const char sep = s.formats.decimalSeparator;
  DiffChartResult r;

  // A handed-over level is used once; later draws keep the level then in force.
  if (c.PendingStudentLevel > 0) {
    st.StudentColumn = 10;
    st.StudentLevel = c.PendingStudentLevel;
    c.PendingStudentLevel = 0;
  }
  r.levelText = stats::displaySingleText(st.StudentLevel, sep);
  const bool handed = handedOver(c);
  if (handed) GridToTable(c.DiffChartGrid, c.ChartInputTable);
  // Row 0 of the grid holds the headings, so it is not counted as a group.
  const int G = handed ? c.DiffChartGrid.rows() - 1 : 0;
  // Every group gets its labels, also when the base has more states than when the window
  // loaded; the new ones align with the first.
  if (slots.count() < G) {
    // A copy, so the alignments do not depend on the slots while they are being added to.
    const rfa_views::LabelSlot first = slots.count() >= 1 ? slots[1] : slots.design();
    slots.grow(G, [&](rfa_views::LabelSlot& k) {
      PrepareDiffSlot(s, k);
      if (slots.count() >= 1) {
        k.Gi.alignment = first.Gi.alignment;
        k.Hi.alignment = first.Hi.alignment;
        k.Hi0.alignment = first.Hi0.alignment;
      }
    });
  }
  canvas.setTwips();
  canvas.clear();
  ResetDiffSlots(s, slots, valueFont);
  const double Wp = canvas.widthTwips();
  const double Hp = canvas.heightTwips();
  const rfa_views::BarScale sc = rfa_views::SetBarScale(c, Wp, Hp, 105, 145, 0, false);
  const auto Y = [&sc](double v) { return sc.sy * v; };
  c.ChartGroupCount = G;
  r.groups = G;
  if (!handed) return r;

  const model::Mat<model::Cell>& t = c.ChartInputTable;
  // A nonzero total also means there is at least one group, so the divisions by G and by total
  // below are defined.
  c.ChartTotalCount = SumOfSizes(t, G);
  if (c.ChartTotalCount == 0) {
    r.message = std::string(kNoRecordsMessage);
    r.outcome = DiffChartOutcome::NoRecords;
    return r;
  }
  const double total = c.ChartTotalCount;
  std::vector<Group> groups;
  groups.reserve(static_cast<std::size_t>(G));
  for (int g = 1; g <= G; ++g)
    groups.push_back({ChartText(t, g, 1, sep), ChartNumber(t, g, 2), ChartNumber(t, g, 3), ChartNumber(t, g, 5),
                      ChartNumber(t, g, 6), ChartNumber(t, g, 7)});

  // The picture is 100 units wide and shared equally: with 4 groups each gets 25, and the third
  // starts at 50.
  const double W = 100.0 / G;
  const bool slide = o.DiffChartSlide == 1;
  const double sizeTop = Hp - (slots.count() >= 1 ? slots[1].Ni.height : slots.design().Ni.height) - 20;
  for (int g = 1; g <= G; ++g) {
    const Group& gr = groups[static_cast<std::size_t>(g - 1)];
    rfa_views::LabelSlot& l = slots[g];
    l.Gi.caption = gr.name;
    l.Gi.left = sc.X(1 + (g - 1) * W);
    l.Gi.width = sc.sx * 95 / G;
    l.Gi.visible = o.DiffChartHideNames != 1;
    l.Gi.opaque = true;
    l.Gi.backColour = slide ? kYellow : kChartWhite;
    l.Hi.opaque = l.Hi0.opaque = l.Ni.opaque = slide;
    l.Ni.caption =
        o.DiffChartNPercent == 1 ? RoundedText(gr.n * 100 / total, 2, sep) + " %" : RoundedText(gr.n, 15, sep);
    l.Ni.left = l.Gi.left;
    l.Ni.width = l.Gi.width;
    l.Ni.top = sizeTop;
    l.Ni.visible = o.DiffChartShowN == 1;
    // Stacked from the bottom up: the name stands above the size label, so the size's top is set
    // first.
    l.Gi.top = l.Ni.top - l.Gi.height - 20;
  }

  if (o.DiffChartTitleFont < 1) o.DiffChartTitleFont = 10;
  r.title.text = paramName(b, c.ChartValueParam) + "  p = " + r.levelText + "  по параметру " + " < " +
                 paramName(b, st.ChartParam) + " > ";
  r.title.visible = o.DiffChartHideTitle != 1;
  r.titleFontSize = o.DiffChartTitleFont;
  r.titleHeight = (r.titleFontSize / 100 + 1) * 500;

  if (o.DiffChartNBars == 1) {
    for (int g = 1; g <= G; ++g) {
      const double p = 100 * groups[static_cast<std::size_t>(g - 1)].n / total;
      // The baseline is at 120 and heights count upwards from it. A group with 40 % of the records
      // gets a bar 20 units high, half its percentage.
      canvas.box(sc.X((g - 1) * W + 0.5), Y(120 - p / 2), sc.X(g * W - 0.5), Y(120), kChartLightGrey, true);
    }
  }

  double max = 0;
  double highestTop = 0;
  for (const Group& gr : groups) {
    // The margin becomes part of the maximum that later groups must exceed. With a margin of 5, a
    // sum of 12 gives 17, and a following sum of 16 changes nothing.
    if (gr.M + gr.t > max) max = gr.M + gr.t + o.ChartSizeAdjust;
    highestTop = std::max(highestTop, gr.M + gr.mt);
  }
  // A scale that would put the top of an interval more than 100 units above the baseline
  // is raised so that every top stays on the picture; a negative margin leaves no scale.
  if (max > 0) max = std::max(max, 0.7 * highestTop);
  r.max = max;
  // Stored before the check below, so a chart without statistics leaves 0 here.
  if (s.base.CorrelationRowMax.inBounds(1)) s.base.CorrelationRowMax(1) = model::Cell::number(std::max(max, 0.0));
  if (max <= 0) {
    r.message = std::string(kNoStatisticsMessage);
    r.outcome = DiffChartOutcome::NoStatistics;
    return r;
  }

  for (int g = 1; g <= G; ++g) {
    const Group& gr = groups[static_cast<std::size_t>(g - 1)];
    const double x0 = (g - 1) * W;
    // A mean equal to max is drawn 70 units high.
    const double h = 70 * gr.M / max;
    const double top = 70 * (gr.M + gr.mt) / max;
    // The lower end may go at most 10 units below the baseline.
    const double bottom = std::max(70 * (gr.M - gr.mt) / max, -10.0);
    // The print style leaves out the fill and keeps the outline.
    if (!printStyle) canvas.box(sc.X(x0 + W / 6), Y(120 - h), sc.X(x0 + 5 * W / 6), Y(120), kChartLightGreen, true);
    canvas.box(sc.X(x0 + W / 6), Y(120 - h), sc.X(x0 + 5 * W / 6), Y(120), kChartBlack, false);
    if (o.DiffChartBoxInterval == 1) {
      const double x1 = sc.X(x0 + 2 * W / 6), x2 = sc.X(x0 + 4 * W / 6);
      canvas.box(x1, Y(120 - bottom), x2, Y(120 - top), printStyle ? kChartWhite : kChartLightCyan, true);
      canvas.box(x1, Y(120 - bottom), x2, Y(120 - top), kChartBlack, false);
    } else {
      const double x1 = sc.X(x0 + 2 * W / 6), x2 = sc.X(x0 + 4 * W / 6), xm = sc.X(x0 + 3 * W / 6);
      canvas.line(x1, Y(120 - bottom), x2, Y(120 - bottom), kChartBlack);
      canvas.line(x1, Y(120 - top), x2, Y(120 - top), kChartRed);
      canvas.line(xm, Y(120 - bottom), xm, Y(120 - top), kChartRed);
    }
  }

  const int decimals = o.ChartDecimals;
  for (int g = 1; g <= G; ++g) {
    const Group& gr = groups[static_cast<std::size_t>(g - 1)];
    rfa_views::LabelSlot& l = slots[g];
    const double top = 70 * (gr.M + gr.mt) / max;
    const double font = l.Hi.fontSize;
    l.Hi.height = l.Hi0.height = font * 10 + 240;
    l.Hi.width = l.Hi0.width = sc.sx * 100 / (G + 2) + sc.ox;
    l.Hi.left = l.Hi0.left = sc.X(1 + (g - 1) * W);
    // No value label above the picture's top.
    l.Hi.top = std::max(0.0, sc.sy * (120 - top) - 700 - 70.0 * (valueFont - 8) + 3 * font);
    l.Hi.caption = RoundedText(gr.M, decimals, sep);
    l.Hi0.top = l.Hi.top + l.Hi.height + 3 * font;
    l.Hi0.caption = "± " + RoundedText(gr.mt, decimals, sep);
    l.Hi.visible = l.Hi0.visible = o.DiffChartHideValues != 1;
  }
  r.outcome = DiffChartOutcome::Drawn;
  return r;
}

// Recomputes the critical t and the half interval for each group after a change of level, writing
// them to both the table and the grid so that the next read-back finds the same figures. It does
// not draw.
void ApplyStudentColumn(model::Session& s) {
  stats::ChartState& c = s.charts;
  services::StatState& st = s.stats;
  if (!handedOver(c)) return;
  GridToTable(c.DiffChartGrid, c.ChartInputTable);
  model::TextGrid& grid = c.DiffChartGrid;
  model::Mat<model::Cell>& t = c.ChartInputTable;
  const char sep = s.formats.decimalSeparator;
  if (grid.cols() > 6) grid(0, 6) = "t=" + stats::displaySingleText(st.StudentLevel, sep);
  const int G = grid.rows() - 1;
  c.ChartGroupCount = G;
  // GridToTable has given the grid the table's columns, so this bound on the table also covers the
  // writes to grid columns 6 and 7.
  for (int g = 1; g <= G && t.inBounds(g, 7); ++g) {
    const double n = ChartNumber(t, g, 2);
    // A group of fewer than two values has no degrees of freedom and no critical t.
    if (n >= 2) {
      // A group of 12 has 11 degrees of freedom.
      const double df = n - 1;
      const float tv = stats::criticalTFor(s.statTables, st.StudentColumn, df);
      // A typed n may be any size: past the table's last row it is all one.
      st.StudentDfRow = static_cast<std::int16_t>(stats::studentDfRow(static_cast<long>(std::min(df, 1e6))));
      t(g, 6) = model::Cell::number(tv);
      t(g, 7) = model::Cell::number(static_cast<double>(tv) * ChartNumber(t, g, 5));
      grid(g, 6) = stats::displaySingleText(tv, sep);
      grid(g, 7) = stats::displayText(t(g, 7).asNumber(), sep);
    } else {
      // Old figures are cleared from both copies, or a group whose size was reduced would keep its
      // former interval.
      t(g, 6) = model::Cell();
      t(g, 7) = model::Cell();
      grid(g, 6).clear();
      grid(g, 7).clear();
    }
  }
}

void StepStudentLevel(model::Session& s, int step) {
  stats::stepStudentColumn(s, step);
  ApplyStudentColumn(s);
}

// Ties each check box name to its option through a member pointer, so one table serves any
// Session. The last value is true for the options that hide something. The table is static, which
// keeps the span and the pointers from DiffChartBoxNamed valid.
std::span<const DiffChartBox> DiffChartBoxes() {
  using O = model::WindowOptions;
  static constexpr DiffChartBox kBoxes[] = {
      {"ChLine", &O::DiffChartBoxInterval, false}, {"CVet", &O::DiffChartSlide, false},
      {"ChnN", &O::DiffChartShowN, false},         {"ChnN2", &O::DiffChartNPercent, false},
      {"Chn", &O::DiffChartNBars, false},          {"ChName", &O::DiffChartHideNames, true},
      {"ChData", &O::DiffChartHideValues, true},   {"czagol", &O::DiffChartHideTitle, true},
      {"Chtabl", &O::DiffChartHideTable, true}};
  return kBoxes;
}

// Returns null for an unknown name.
const DiffChartBox* DiffChartBoxNamed(std::string_view name) {
  for (const DiffChartBox& b : DiffChartBoxes())
    if (name == b.name) return &b;
  return nullptr;
}

// Drops the groups without a mean in column 3. It goes from the last row up, so a removal does not
// shift rows still to be checked, and stops before the heading row.
void RemoveEmptyGroups(model::TextGrid& grid) {
  if (grid.cols() <= 3) return;
  for (int row = grid.rows() - 1; row >= 1; --row)
    if (grid(row, 3).empty()) grid.removeRow(row);
}

// Refuses when fewer than 2200 twips are left below the picture. A collapsed height of 300 jumps
// to 4210 + 300 = 4510 instead of growing by one step.
bool LargerPicture(model::Session& s, int windowHeight) {
  std::int16_t& h = s.windowOptions.DiffChartPictureHeight;
  if (windowHeight - h < 2200) return false;
  if (h < 2310) h = 4210;
  h = static_cast<std::int16_t>(std::min(h + 300, 32767));
  return true;
}

void SmallerPicture(model::Session& s) {
  std::int16_t& h = s.windowOptions.DiffChartPictureHeight;
  // The counterpart of that jump: 4800 goes to 4500, and the next step would fall below 4500, so
  // it collapses to 300.
  h = static_cast<std::int16_t>(h - 300 < 4500 ? 300 : h - 300);
}

// Picks the height anew, keeping 3000 more free for the table when it is shown, then adds a step
// through LargerPicture: a window of 11000 with the table gives 5500, then 5800.
bool ShowTableStep(model::Session& s, int windowHeight, bool tableShown) {
  model::WindowOptions& o = s.windowOptions;
  o.DiffChartHideTable = tableShown ? 0 : 1;
  o.DiffChartPictureHeight =
      static_cast<std::int16_t>(std::clamp(windowHeight - 2500 - 3000 * (tableShown ? 1 : 0), -32768, 32767));
  return LargerPicture(s, windowHeight);
}

DiffChartLayout LayOutDiffChart(model::Session& s, int width, int height) {
  std::int16_t& ph = s.windowOptions.DiffChartPictureHeight;
  // A height not yet set is derived from the window and stored: 11000 gives 7000.
  if (ph < 1) ph = static_cast<std::int16_t>(std::clamp(height - 4000, -32768, 32767));
  DiffChartLayout l;
  l.picture = {300, 0, width - 600, ph};
  l.grid = {500, ph + 300, width - 1200, height - ph - 2500};
  // The grid is shown only if more than 2800 remain below the picture, which leaves it over 300
  // high.
  l.gridVisible = height - ph - 2300 > 500;
  l.title = {100, 0, l.picture.width - 200, 0};
  return l;
}

}  // namespace charts
