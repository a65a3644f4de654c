/*
 * Turns the stored weights of a fit into label positions, captions and filled boxes. Both drawings
 * begin by copying the fit's table over the shared chart table, then count its bars, grow and
 * reset the label slots, set the scale and fill the text boxes of the result. Only then do they
 * read the rows into terms and place names, counts, values and bars. The vertical units run
 * downwards with the axis at 120, so the largest absolute weight ends at 50 when positive and at
 * 190 when negative. The session's chart state is shared with other charts, hence the copy at the
 * start and the order of these steps.
 */
#include "rfa_views/weight_histogram.h"

#include <algorithm>
#include <cmath>

#include "model/base.h"
#include "model/session.h"
#include "rfa/state.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa_views {
namespace {

// An index outside the names gives an empty string, so a caption can be built before a criterion
// is chosen.
std::string paramName(const model::Base& b, int p) {
  return b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
}

std::string stateName(const model::Base& b, int p, int k) {
  return b.StateNames.inBounds(p, k) ? model::cellText(b.StateNames(p, k)) : std::string();
}

// The charts show the fit's figures: they name the criterion the fit was made on, whatever
// the criterion list has chosen since.
int fittedCriterion(const model::Session& s) {
  // Zero stands for no recorded fit criterion; the currently chosen one is then used.
  return s.rfa.FittedCriterion != 0 ? s.rfa.FittedCriterion : s.rfa.CriterionParam;
}

bool qualityCriterion(const model::Session& s) {
  const model::Base& b = s.base;
  const int c = fittedCriterion(s);
  return b.ParamTypes.inBounds(c) && b.ParamTypes(c) == model::ParamType::Quality;
}

// Parameters count from 1, so 0 is refused separately, whatever lower bound the array has.
bool criterionSet(const model::Session& s) {
  const int c = fittedCriterion(s);
  return c >= 1 && s.base.ParamTypes.inBounds(c);
}

// The count doubles as the index of the last state, since states are numbered from 1.
int lastStateOf(const model::Base& b, int p) { return b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0; }

// The scratch maximum of the bar charts (element 1 of CorrelationRowMax).
void keepMaximum(model::Session& s, double v) {
  if (s.base.CorrelationRowMax.inBounds(1)) s.base.CorrelationRowMax(1) = model::Cell::number(v);
}

// The bars of the table: 0 before any fit (the table not dimensioned).
int barCount(const stats::ChartState& c) { return std::max(0, c.ChartInputTable.upper1() - 1); }

// The weight histograms draw the last fit's weights, whichever chart has filled the shared
// table since (the group chart of the statistics tables, the selections' charts).
void takeFitWeights(stats::ChartState& c) {
  // A negative upper bound means the fit's table was not dimensioned; the shared table is then
  // left as it stands. Otherwise table and total are taken together, because the count shares
  // divide one by the other.
  if (c.WeightChartInput.upper1() < 0) return;
  c.ChartInputTable = c.WeightChartInput;
  c.ChartTotalCount = c.WeightTotalCount;
}

// One bar: its name, its count and its signed weight w.
struct Term {
  std::string name;
  double count = 0;
  double w = 0;
};

// A count under its bar: the count, or its per cent of the total (0 % of no total).
std::string countCaption(double count, double total, bool percent, int decimals, char sep) {
  // The test of the total keeps the division from running on zero. A count of 12 in a total of 48
  // gives "25 %".
  if (!percent) return RoundedText(count, 15, sep);
  return (total > 0 ? RoundedText(count * 100 / total, decimals, sep) : std::string("0")) + " %";
}

// The terms of the table, bars 1..G.
std::vector<Term> termsOf(const stats::ChartState& c, int G, char sep) {
  // Rows 1 to G hold the name in column 1, the count in column 2 and the weight in column 3. The
  // vector counts from 0, so bar k is terms[k - 1] wherever it is read.
  const model::Mat<model::Cell>& t = c.ChartInputTable;
  std::vector<Term> terms;
  terms.reserve(static_cast<std::size_t>(G));
  for (int k = 1; k <= G; ++k) terms.push_back({ChartText(t, k, 1, sep), ChartNumber(t, k, 2), ChartNumber(t, k, 3)});
  return terms;
}

// The name boxes and, with "n", the counts under the bars: the same in both charts.
void placeNamesAndCounts(LabelSlots& slots, const std::vector<Term>& terms, const BarScale& sc,
                         const WeightChartBoxes& boxes, double total, int shareDecimals, char sep) {
  const int G = static_cast<int>(terms.size());
  // The width of 100 units is shared equally, so the list must not be empty; both callers test G
  // first. With 4 bars a slot is 25 units, labels start at 1, 26, 51 and 76, and each is 23.75
  // wide, which leaves a gap between neighbours.
  const double slot = 100.0 / G;
  for (int k = 1; k <= G; ++k) {
    const Term& t = terms[static_cast<std::size_t>(k - 1)];
    LabelSlot& l = slots[k];
    l.Gi.caption = t.name;
    l.Gi.left = sc.X(1 + (k - 1) * slot);
    l.Gi.width = sc.sx * 95 / G;
    // Away from the axis the names stand at 222, below the lowest possible bar end of 190. At the
    // axis they take the side the bar leaves free: under it (125) for a positive weight, above it
    // (100) for a negative or zero one.
    l.Gi.top = !boxes.PDPox ? sc.sy * 222 : t.w > 0 ? sc.sy * 125 : sc.sy * 100;
    l.Gi.visible = boxes.PDP1;
    // No else branch is needed: the reset before this call has already hidden and emptied the
    // count labels.
    if (boxes.ChnN) {
      l.Ni.caption = countCaption(t.count, total, boxes.ChnN2, shareDecimals, sep);
      l.Ni.visible = true;
      l.Ni.left = l.Gi.left;
      l.Ni.top = sc.sy * 134;
      l.Ni.width = l.Gi.width;
    }
  }
}

// The grey bars of the counts, `offset` twips down.
void drawCountBars(services::Canvas& canvas, const std::vector<Term>& terms, const BarScale& sc, double total,
                   double offset) {
  if (total <= 0) return;
  const double slot = 100.0 / static_cast<double>(terms.size());
  for (std::size_t k = 0; k < terms.size(); ++k) {
    // Half a unit per per cent: a share of 40 rises 20 units, from 120 to 100, and a full 100
    // reaches 70. The half unit trimmed from both sides keeps neighbouring bars apart.
    const double share = terms[k].count * 100 / total;
    canvas.box(sc.X(static_cast<double>(k) * slot + 0.5), sc.sy * (120 - share / 2) + offset,
               sc.X(static_cast<double>(k + 1) * slot - 0.5), sc.sy * 120 + offset, kChartLightGrey, true);
  }
}

// The sign is dropped so that a large negative weight can set the scale. The result is 0 for no
// terms or all zero weights, and callers must test for that before dividing by it.
double largestWeight(const std::vector<Term>& terms) {
  double wmax = 0;
  for (const Term& t : terms) wmax = std::max(wmax, std::fabs(t.w));
  return wmax;
}

}  // namespace

// Replacement sizes are written back to the session, so later drawings start from them. Every slot
// is hidden here while the drawing shows just bars 1 to G, so labels left from a longer table do
// not remain on the picture. Captions of Hi0 and HiP are not emptied, as the drawing rewrites them
// before showing them.
void ResetWeightSlots(model::Session& s, LabelSlots& slots) {
  stats::ChartState& c = s.charts;
  model::WindowOptions& o = s.windowOptions;
  const LabelSlot& design = slots.design();
  if (c.WeightNameFontSize < 3) c.WeightNameFontSize = static_cast<float>(design.Gi.fontSize);
  if (o.WeightValueFontSize < 3) o.WeightValueFontSize = static_cast<float>(design.Hi.fontSize);
  if (o.WeightShareFontSize < 3) o.WeightShareFontSize = static_cast<float>(design.HiP.fontSize);
  slots.forEach([&](LabelSlot& k) {
    k.Hi.alignment = c.BarValueAlignment;
    k.Hi0.alignment = k.HiP.alignment = k.Gi.alignment = c.BarLabelAlignment;
    k.Hi.caption.clear();
    k.Ni.caption.clear();
    k.Gi.caption.clear();
    k.Gi.fontSize = k.Hi0.fontSize = c.WeightNameFontSize;
    k.Hi.fontSize = o.WeightValueFontSize;
    k.HiP.fontSize = o.WeightShareFontSize;
    for (SlotLabel* l : {&k.Gi, &k.Hi, &k.Hi0, &k.HiP, &k.Ni}) l->visible = false;
  });
}

// Works on the three labels the simple chart uses, Gi, Hi and Ni, and takes the font sizes as
// stored, with no lower limit.
void ResetSimpleSlots(model::Session& s, LabelSlots& slots) {
  const stats::ChartState& c = s.charts;
  slots.forEach([&](LabelSlot& k) {
    k.Hi.caption.clear();
    k.Ni.caption.clear();
    k.Gi.caption.clear();
    k.Hi.fontSize = c.SimpleChartValueFont;
    k.Gi.fontSize = c.SimpleChartNameFont;
    for (SlotLabel* l : {&k.Gi, &k.Hi, &k.Ni}) l->visible = false;
  });
}

// Fills the slots and the canvas directly and returns the text boxes for the window to show. The
// slots must be grown before they are reset, and reset before they are placed, since placing
// relies on labels being hidden and on the font sizes just set.
WeightChartResult DrawWeightChart(model::Session& s, services::Canvas& canvas, LabelSlots& slots,
                                  const WeightChartBoxes& boxes, double authorsWidth, double authorsHeight) {
  stats::ChartState& c = s.charts;
  const model::WindowOptions& o = s.windowOptions;
  const rfa::RfaState& st = s.rfa;
  const model::Base& b = s.base;
  const char sep = s.formats.decimalSeparator;
  WeightChartResult r;

  // Must come before the bars are counted, or the count would belong to whichever chart used the
  // table last.
  takeFitWeights(c);
  const int G = barCount(c);
  // Every bar has its slot before the drawing; the window's own count decides, since
  // another window may have raised the shared count after this one loaded.
  if (slots.count() < G) {
    // The 20 spare slots save growing again for a slightly longer table. With 30 bars the window
    // gets 50 slots; a shared count of 80 stays 80, and the clamp keeps the value within 16 bits.
    slots.grow(G + 20, PrepareSizedSlot);
    s.shellState.ChartLabelCount =
        static_cast<std::int16_t>(std::clamp(std::max<int>(s.shellState.ChartLabelCount, G + 20), 0, 32767));
  }
  canvas.setTwips();
  canvas.clear();
  ResetWeightSlots(s, slots);
  const double W = canvas.widthTwips();
  const double H = canvas.heightTwips();
  // The height buttons stop before the chart loses its vertical scale.
  const double height = 240 + std::max(-235.0, static_cast<double>(c.WeightChartHeightAdjust));
  // An adjustment of -300 is held at -235, which leaves a height of 5 units instead of a negative
  // one.
  const BarScale sc = SetBarScale(c, W, H, 110, height, 5, true);
  // The offset is in twips and is added after scaling, so it shifts bars without changing their
  // size.
  const double offset = c.WeightChartOffsetY;
  const auto Y = [&](double v) { return sc.sy * v + offset; };

  r.Tzag.visible = boxes.ZAGO;
  r.Tzag.text = std::string(kWeightTitlePrefix) + st.CriterionRangeCaption;
  r.TAdec.text = st.FisherLineText;
  r.TCTUD.text = st.StudentLineText;
  if (o.ShowAuthors == 1) {
    r.TxtAutor = {st.AuthorsLineText, true, W - authorsWidth - 300, H - authorsHeight + 50};
  } else {
    r.TxtAutor.visible = false;
  }
  if (criterionSet(s)) {
    const int cp = fittedCriterion(s);
    // A numeric criterion labels the ends of its scale with the fitted minimum and maximum; a
    // quality one uses its last state as 1 and its first as 0.
    if (!qualityCriterion(s)) {
      r.Tu2.text = paramName(b, cp) + " ( max = " + RoundedText(st.CriterionMax, 15, sep) + " )";
      r.Tu1.text = paramName(b, cp) + " ( min = " + RoundedText(st.CriterionMin, 15, sep) + " )";
    } else {
      r.Tu2.text = stateName(b, cp, lastStateOf(b, cp)) + " ( =  1 )";
      r.Tu1.text = stateName(b, cp, 1) + " ( =  0 )";
    }
  }
  // Cleared before the early return, so that an empty chart does not leave the previous maximum
  // behind.
  keepMaximum(s, 0);
  c.ChartGroupCount = G;
  r.bars = G;
  // Before any fit there is no table: the picture stays empty.
  if (c.ChartInputTable.upper1() < 0) {
    r.LConst.visible = false;
    return r;
  }
  r.drawn = true;

  const std::vector<Term> terms = termsOf(c, G, sep);
  // A dimensioned table can still hold no bars; the tests of G keep that case from dividing by
  // zero.
  const double slot = G > 0 ? 100.0 / G : 0;
  const double total = c.ChartTotalCount;
  if (G > 0) {
    placeNamesAndCounts(slots, terms, sc, boxes, total, c.WeightShareDecimals, sep);
    for (int k = 1; k <= G; ++k) slots[k].Hi.width = slots[k].Hi0.width = slots[k].HiP.width = sc.sx * 95 / G;
    // Painted before the weight bars, which then lie on top of the grey ones.
    if (boxes.Chn) drawCountBars(canvas, terms, sc, total, offset);
  }

  const double wmax = largestWeight(terms);
  keepMaximum(s, wmax);
  r.wmax = wmax;
  // The constant is element (0, 1) of the coefficients, shown as 0 when the table does not reach
  // it.
  r.LConst = {"+ Const " + RoundedText(b.CoefficientTable.inBounds(0, 1) ? b.CoefficientTable(0, 1) : 0, 3, sep), true,
              W - 1000, Y(120) - 300};
  canvas.box(1000, Y(120), W - 1000, Y(120), kChartBlack, true);

  const int decimals = o.ChartDecimals;
  for (int k = 1; k <= G; ++k) {
    const Term& t = terms[static_cast<std::size_t>(k - 1)];
    LabelSlot& l = slots[k];
    // Weights 2 and -4 give wmax 4 and heights 35 and -70, so the bars end at 85 and 190. The test
    // of wmax covers a table of zero weights.
    const double a = t.w == 0 || wmax == 0 ? 0.0 : static_cast<double>(static_cast<float>(70 * t.w / wmax));
    const double left = sc.X(1 + (k - 1) * slot);
    l.Hi.left = l.Hi0.left = l.HiP.left = left;
    const double end = sc.sy * (120 - a);
    // Labels stack away from the axis: value nearest the bar end, then name, then share. Tops are
    // measured from the upper edge, so above a bar the font size is subtracted to make room for
    // the text. At size 10 throughout, they stand 490, 990 and 1490 twips above a positive end, or
    // 150, 550 and 950 below any other.
    if (a > 0) {
      l.Hi.top = end - 350 - 14 * l.Hi.fontSize + offset;
      l.Hi0.top = end - 350 - 14 * l.Hi0.fontSize - 500 + offset;
      l.HiP.top = end - 350 - 14 * l.HiP.fontSize - 1000 + offset;
    } else {
      l.Hi.top = end + 150 + offset;
      l.Hi0.top = end + 400 + 15 * l.Hi.fontSize + offset;
      l.HiP.top = end + 800 + 15 * l.HiP.fontSize + offset;
    }
    const std::string prefix = boxes.PDP0 ? t.name + " " : std::string();
    l.Hi0.caption = t.name;
    l.Hi.caption = prefix + RoundedText(t.w, decimals, sep);
    // A term without weight has no share of the largest.
    l.HiP.caption =
        prefix +
        (t.w == 0 || wmax == 0 ? std::string("0") : RoundedText(100 * t.w / wmax, c.WeightShareDecimals, sep)) + " %";
    l.Hi.visible = l.Hi0.visible = l.HiP.visible = true;
  }

  if (wmax > 0) {
    for (int k = 1; k <= G; ++k) {
      const double h = 70 * terms[static_cast<std::size_t>(k - 1)].w / wmax;
      // Mode 0 paints all bars green, 1 the positive ones, 2 the negative ones. Any other mode
      // keeps the colour already in the chart state.
      switch (o.WeightBarColourMode) {
        case 0: c.WeightBarColour = kWeightGreen; break;
        case 1: c.WeightBarColour = h > 0 ? kWeightGreen : kWeightRed; break;
        case 2: c.WeightBarColour = h < 0 ? kWeightGreen : kWeightRed; break;
        default: break;
      }
      // The bar fills the middle two thirds of its slot: with a slot of 25 the first runs from
      // about 4.2 to 20.8. The outline follows the fill so that it stays visible.
      const double x1 = sc.X((k - 1) * slot + slot / 6), x2 = sc.X((k - 1) * slot + 5 * slot / 6);
      canvas.box(x1, Y(120 - h), x2, Y(120), c.WeightBarColour, true);
      canvas.box(x1, Y(120 - h), x2, Y(120), kChartBlack, false);
    }
  }
  return r;
}

// Follows the same order as the full chart, but with a fixed height, no vertical offset, and value
// and share joined in one label. The constant, Student line and authors are left untouched in the
// result.
WeightChartResult DrawSimpleWeightChart(model::Session& s, services::Canvas& canvas, LabelSlots& slots,
                                        const WeightChartBoxes& boxes, const std::string& ratioCaption) {
  stats::ChartState& c = s.charts;
  const model::WindowOptions& o = s.windowOptions;
  const rfa::RfaState& st = s.rfa;
  const model::Base& b = s.base;
  const char sep = s.formats.decimalSeparator;
  WeightChartResult r;

  takeFitWeights(c);
  const int G = barCount(c);
  slots.grow(G, PrepareSizedSlot);
  ResetSimpleSlots(s, slots);
  canvas.setTwips();
  const BarScale sc = SetBarScale(c, canvas.widthTwips(), canvas.heightTwips(), 110, 240, 5, true);
  canvas.clear();

  r.Tzag.visible = boxes.ZAGO;
  r.Tzag.text = std::string(kSimpleTitlePrefix) + paramName(b, fittedCriterion(s)) + " >";
  r.TAdec.visible = boxes.AAde;
  // The adequacy line follows the verdict of the fit.
  r.TAdec.text = st.AdequacyVerdict == 1 ? std::string(kAdequateLinePrefix) + ratioCaption : st.FisherLineText;
  // These two captions sit outside the bars' range of 50 to 190 units. Their texts are set for a
  // quality criterion alone.
  r.Tu2.top = sc.sy * 20;
  r.Tu1.top = sc.sy * 210;
  if (criterionSet(s) && qualityCriterion(s)) {
    const int cp = fittedCriterion(s);
    r.Tu2.text = stateName(b, cp, lastStateOf(b, cp));
    r.Tu1.text = stateName(b, cp, 1);
  }
  keepMaximum(s, 0);
  c.ChartGroupCount = G;
  r.bars = G;
  if (c.ChartInputTable.upper1() < 0) return r;
  r.drawn = true;

  const std::vector<Term> terms = termsOf(c, G, sep);
  const double slot = G > 0 ? 100.0 / G : 0;
  if (G > 0) {
    placeNamesAndCounts(slots, terms, sc, boxes, c.ChartTotalCount, 2, sep);
    if (boxes.Chn) drawCountBars(canvas, terms, sc, c.ChartTotalCount, 0);
  }
  const double wmax = largestWeight(terms);
  keepMaximum(s, wmax);
  r.wmax = wmax;
  for (int k = 1; k <= G; ++k) {
    const Term& t = terms[static_cast<std::size_t>(k - 1)];
    LabelSlot& l = slots[k];
    const double a = wmax == 0 ? 0.0 : static_cast<double>(static_cast<float>(70 * t.w / wmax));
    l.Hi.left = sc.X(1 + (k - 1) * slot);
    // Above a positive bar the label is raised by its font size; otherwise it starts 50 twips
    // below the bar end.
    l.Hi.top = a > 0 ? sc.sy * (120 - a) - 350 - 14.0 * c.SimpleChartValueFont : sc.sy * (120 - a) + 50;
    const std::string prefix = boxes.PDP0 ? t.name + " " : std::string();
    // The share keeps the weight's sign: -2 against a largest weight of 4 reads "-50 %".
    l.Hi.caption = prefix + RoundedText(t.w, o.ChartDecimals, sep) + "   " +
                   (wmax == 0 ? std::string("0") : RoundedText(100 * t.w / wmax, 1, sep)) + " %";
    l.Hi.visible = true;
  }
  if (wmax > 0) {
    // Skipped when every weight is zero, which leaves the labels at the axis without bars. A
    // negative h puts the first corner below the axis, so the bar hangs down in the same colour.
    for (int k = 1; k <= G; ++k) {
      const double h = 70 * terms[static_cast<std::size_t>(k - 1)].w / wmax;
      const double x1 = sc.X((k - 1) * slot + slot / 6), x2 = sc.X((k - 1) * slot + 5 * slot / 6);
      canvas.box(x1, sc.sy * (120 - h), x2, sc.sy * 120, kChartLightGreen, true);
      canvas.box(x1, sc.sy * (120 - h), x2, sc.sy * 120, kChartBlack, false);
    }
  }
  return r;
}

}  // namespace rfa_views
