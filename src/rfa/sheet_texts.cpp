/*
 * Composes the words and numbers of the result sheet from the session and a finished fit, and
 * places the printed ones. sheetOptions first gathers the options into one plain structure, which
 * the text functions then read. writeFitCaptions fills the window's labels, taking the F ratio
 * from fRatio and the panels from writeAdequacyCaptions. sheetPrints draws nothing: it returns a
 * list of texts with positions and sizes. It takes the Fisher line, the authors line and the
 * criterion's range from the run's state, so these must be up to date before it is called.
 */
#include "rfa/sheet_texts.h"

#include <algorithm>
#include <cstdio>

#include "model/base.h"
#include "model/clock.h"
#include "model/session.h"
#include "rfa/state.h"
#include "services/value_format.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

constexpr std::string_view kAdequateCaption = " Функция  АДЕКВАТНА реальной зависимости";
constexpr std::string_view kNotAdequateCaption = " Функция НЕ АДЕКВАТНА реальной зависимости";
// Shown when F is missing or not above 0, where no verdict can be given.
constexpr std::string_view kNoRatioCaption = " ......................................... ";

std::string fourDecimals(double v) { return stats::pointText(stats::roundHalfEven(v, 4)); }

}  // namespace

// Returns a copy, so a later change of an option is not seen until this is called again. The
// Student and verdict font steps, the enlarged flag and the two margins come from the run's state,
// the rest from the window's options.
SheetOptions sheetOptions(const model::Session& s) {
  const model::WindowOptions& w = s.windowOptions;
  const rfa::RfaState& st = s.rfa;
  SheetOptions o;
  o.FisherTestOff = w.FisherTestOff;
  o.StudentTestOff = w.StudentTestOff;
  o.FRatioLabelOn = w.FRatioLabelOn;
  o.FisherLineVerdictOff = w.FisherLineVerdictOff;
  o.FisherLineRatioOff = w.FisherLineRatioOff;
  o.FisherLinePercentOff = w.FisherLinePercentOff;
  o.FisherLineFontStep = w.FisherLineFontStep;
  o.StudentLineFontStep = st.StudentLineFontStep;
  o.VerdictCaptionOn = w.VerdictCaptionOn;
  o.VerdictCaptionText = w.VerdictCaptionText;
  o.VerdictCaptionFontStep = st.VerdictCaptionFontStep;
  o.SheetTitleOn = w.SheetTitleOn;
  o.SheetTitle = w.SheetTitle;
  o.SheetTitleWide = w.SheetTitleWide;
  o.SheetTitleFontStep = w.SheetTitleFontStep;
  o.SheetTitleWideFontStep = w.SheetTitleWideFontStep;
  o.SheetEnlarged = st.SheetEnlarged;
  o.SheetTopMargin = st.SheetTopMargin;
  o.SheetBottomMargin = st.SheetBottomMargin;
  o.ShowAuthors = w.ShowAuthors;
  o.AuthorsText = w.AuthorsText;
  o.AuthorsDateOn = w.AuthorsDateOn;
  o.AuthorsDateTimeOn = w.AuthorsDateTimeOn;
  return o;
}

double roundedOrZero(const std::optional<double>& v, int decimals) {
  return v ? stats::roundHalfEven(*v, decimals) : 0.0;
}

// Only 1 reads as adequate; every other value, 0 included, takes the other text.
std::string verdictLine(int verdict) {
  return std::string(verdict == 1 ? kAdequateVerdict : kNotAdequateVerdict) + " реальной зависимости";
}

std::optional<FRatio> fRatio(const std::optional<double>& f, const std::optional<double>& critical) {
  // A critical value of 0 gives no ratio, since the percentage divides by it.
  if (!f || !critical || *critical == 0) return std::nullopt;
  // The percentage uses the values before rounding: F = 1.2344 against 2.5 gives 49.38, while the
  // rounded 1.234 would give 49.36.
  return FRatio{stats::roundHalfEven(*f, 3), stats::roundHalfEven(*critical, 3),
                stats::roundHalfEven(100 * *f / *critical, 2)};
}

std::string label5Text(const FRatio& r) {
  return " F/Fкр = " + stats::pointText(r.f) + " / " + stats::pointText(r.critical) + "   (" +
         stats::pointText(r.percent) + "%)";
}

std::string label4Text(const FRatio& r) {
  return "F/Fкр  " + stats::pointText(r.f) + " / " + stats::pointText(r.critical) + "   " +
         stats::pointText(r.percent) + "%";
}

// The Off options count as off from 1 upwards. Without a ratio the line is the verdict alone, or
// empty if that is off too.
std::string fisherLineText(int verdict, const std::optional<FRatio>& r, const SheetOptions& o) {
  std::string line = o.FisherLineVerdictOff < 1 ? verdictLine(verdict) : std::string();
  if (r) {
    if (o.FisherLineRatioOff < 1) line += "  F/Fкр = " + stats::pointText(r->f) + " / " + stats::pointText(r->critical);
    if (o.FisherLinePercentOff < 1) line += "   " + stats::pointText(r->percent) + "%";
  }
  return line;
}

void writeAdequacyCaptions(const Adequacy& a, rfa::RfaLabels& labels) {
  // Verdict 0 means the test was not made; the captions are cleared so that those of an earlier
  // fit do not stay.
  if (a.verdict == 0) {
    for (std::string* caption :
         {&labels.Panel3D19, &labels.Panel3D20, &labels.Panel3D21, &labels.Panel3D22, &labels.Panel3D24})
      caption->clear();
    return;
  }
  labels.Panel3D19 = " D адекватности = " + fourDecimals(a.adequacyDispersion);
  labels.Panel3D20 = " D воспроизводимости = " + fourDecimals(a.reproducibilityDispersion);
  labels.Panel3D21 = a.f ? " Критерий F = " + fourDecimals(*a.f) : std::string();
  std::string critical;
  if (a.fCritical) {
    critical = stats::pointText(*a.fCritical);
    // The leading blanks go first, so that they do not use up the five characters.
    critical.erase(0, critical.find_first_not_of(' '));
    // This cuts and does not round: 19.2468 becomes 19.24. The minimum keeps a shorter text from
    // being padded with null characters.
    critical.resize(std::min<std::size_t>(critical.size(), 5));
  }
  labels.Panel3D22 = " F критич. = " + critical;
  const double f = a.f.value_or(0);
  // Equality counts as adequate. A missing critical value is taken as 0, so any positive F is then
  // not adequate.
  if (f > 0) labels.Panel3D24 = std::string(f <= a.fCritical.value_or(0) ? kAdequateCaption : kNotAdequateCaption);
  else labels.Panel3D24 = std::string(kNoRatioCaption);
}

void writeFitCaptions(const FitResult& fit, const std::string& studentLine, rfa::RfaLabels& labels) {
  const Adequacy& a = fit.adequacy;
  writeAdequacyCaptions(a, labels);
  const bool adequate = a.verdict == 1;
  labels.Label2ForeColour = adequate ? kAdequateColour : kNotAdequateColour;
  labels.Panel3D17Visible = !adequate;
  const std::optional<FRatio> ratio = fRatio(a.f, a.fCritical);
  labels.Label5 = ratio ? label5Text(*ratio) : std::string();
  labels.Label4 = ratio ? label4Text(*ratio) : std::string();
  labels.Label2 = verdictLine(a.verdict);
  // Joined from Label2 and Label5, which must therefore be set first; without a ratio the line
  // ends in the two blanks.
  labels.LFisher = labels.Label2 + "  " + labels.Label5;
  labels.LCtud = studentLine;
  labels.LabCTUD = studentLine;
}

std::string authorsLineText(const model::Session& s, const SheetOptions& o) {
  // The time option brings the date with it, even when the date option is off.
  if (o.AuthorsDateOn != 1 && o.AuthorsDateTimeOn != 1) return o.AuthorsText;
  // The clock is read once, so the date and the time belong to the same moment, also around
  // midnight.
  const model::LocalDateTime now = s.now();
  std::string text =
      o.AuthorsText + "  " + services::formatShortDate(model::dayNumber(now.year, now.month, now.day), s.formats);
  if (o.AuthorsDateTimeOn == 1) {
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", now.hour, now.minute, now.second);
    text += time;
  }
  return text;
}

std::vector<SheetPrint> sheetPrints(const model::Session& s, const SheetOptions& o, const std::string& studentLine) {
  const model::Base& b = s.base;
  const rfa::RfaState& st = s.rfa;
  const double top = o.SheetTopMargin;
  const double bottom = o.SheetBottomMargin;
  // A type size that the steps bring to 0 or below prints at 1 point.
  const auto size = [](double v) { return std::max(1.0, v); };
  std::vector<SheetPrint> prints;
  // The Fisher line makes room for the Student line: with a bottom margin of 0 it stands at 120.5
  // while the Student line is printed at 125, and at 125.5 when StudentTestOff is 1.
  if (o.FisherTestOff < 1)
    prints.push_back(
        {st.FisherLineText, 1, bottom + 125.5 - (5 - 5.0 * o.StudentTestOff), size(10 + o.FisherLineFontStep)});
  if (o.VerdictCaptionOn == 1) {
    // Texts above the chart move up by both margins together: margins of 5 and 10 give y = -45
    // here.
    prints.push_back({o.VerdictCaptionText + "  F/Fкр = " + stats::pointText(roundedOrZero(st.AdequacyF, 3)) + " / " +
                          stats::pointText(roundedOrZero(st.AdequacyFCritical, 3)),
                      40, -top - bottom - 30, size(13 + o.VerdictCaptionFontStep)});
  }
  if (o.StudentTestOff < 1) prints.push_back({studentLine, 1, bottom + 125, size(10 + o.StudentLineFontStep)});

  const int c = st.CriterionParam;
  const std::string name = model::cellText(b.ParamNames(c));
  if (o.SheetTitleOn == 1) {
    const bool wide = o.SheetEnlarged > 0;
    prints.push_back({(wide ? o.SheetTitleWide : o.SheetTitle) + " по критерию < " + name + " >", 1, -top - bottom - 40,
                      size(13 + (wide ? o.SheetTitleWideFontStep : o.SheetTitleFontStep))});
  }
  const char sep = s.formats.decimalSeparator;
  std::string upper, lower;
  if (b.ParamTypes(c) == model::ParamType::Quality) {
    // States are numbered from 1. The last one stands for the criterion's value 1 and the first
    // for 0.
    upper = model::cellText(b.StateNames(c, b.StateCounts(c))) + " ( =  1 )";
    lower = model::cellText(b.StateNames(c, 1)) + " ( =  0 )";
  } else {
    upper = name + " ( max = " + stats::displayText(st.CriterionMax, sep) + " )";
    lower = name + " ( min = " + stats::displayText(st.CriterionMin, sep) + " )";
  }
  prints.push_back({upper, 1, -top - bottom - 30, 13});
  prints.push_back({lower, 1, bottom + 115 - 1.5, 13});
  // The authors line keeps its fixed place, whatever the margins are.
  if (o.ShowAuthors == 1) prints.push_back({st.AuthorsLineText, 80, 125, 10});
  return prints;
}

void ComposeCriterionRange(model::Session& s) {
  const model::Base& b = s.base;
  rfa::RfaState& st = s.rfa;
  const int c = st.CriterionParam;
  // The range of a quality criterion is replaced before the caption is built, because the caption
  // reads it from the state; other criteria keep the range already there.
  if (b.ParamTypes(c) == model::ParamType::Quality) {
    st.CriterionMax = 1;
    st.CriterionMin = 0;
  }
  const char sep = s.formats.decimalSeparator;
  st.CriterionRangeCaption = model::cellText(b.ParamNames(c)) + "  ( " + stats::displayText(st.CriterionMin, sep) +
                             " ... " + stats::displayText(st.CriterionMax, sep) + " ) >";
}

}  // namespace rfa
