/*
 * Turns a click on a named control into a change of the session's options. applySheetOption finds
 * the name in a table built once by entries(), runs the action stored there and returns the row's
 * save and recalculate flags; writing the file and calculating again are left to the caller. The
 * actions write to two places, s.windowOptions for the window's settings and s.rfa for the state
 * of the current run. SheetEnlarged, which ComMinMax sets, decides which of the two titles the
 * title actions and openOptionsPanel work on.
 */
#include "rfa/sheet_options.h"

#include <cmath>
#include <functional>
#include <map>

#include "model/cp1251.h"
#include "model/session.h"
#include "rfa/rfa_window.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

using Act = std::function<bool(model::Session&, int)>;

// One control with its action. A row that gives just the name takes the defaults of
// SheetOptionRow: not saved, but recalculated.
struct Entry {
  SheetOptionRow row;
  // Returns false when nothing was changed; the row's flags are then not reported to the caller.
  Act act;
};

// Builds the action of a check box. With inverted the box and the field have opposite senses:
// ChFISH checked gives v = 1 and stores FisherTestOff = 0. This expects v to be 0 or 1.
template <class T>
Act setTo(T model::WindowOptions::*field, bool inverted = false) {
  return [field, inverted](model::Session& s, int v) {
    s.windowOptions.*field = static_cast<T>(inverted ? 1 - v : v);
    return true;
  };
}

// The same for a field of the run's state, which is a different class and so needs its own member
// pointer type.
template <class T>
Act setRun(T rfa::RfaState::*field, bool inverted = false) {
  return [field, inverted](model::Session& s, int v) {
    s.rfa.*field = static_cast<T>(inverted ? 1 - v : v);
    return true;
  };
}

// Adds delta at every click and has no bound; a field that needs a lower limit takes stepDownAbove
// or its own lambda. The sum is formed in double and cast back, so an integer field would lose the
// fraction of a delta such as 0.5.
template <class T>
Act stepBy(T model::WindowOptions::*field, double delta) {
  return [field, delta](model::Session& s, int) {
    s.windowOptions.*field = static_cast<T>(s.windowOptions.*field + delta);
    return true;
  };
}

template <class T>
Act stepRunBy(T rfa::RfaState::*field, double delta) {
  return [field, delta](model::Session& s, int) {
    s.rfa.*field = static_cast<T>(s.rfa.*field + delta);
    return true;
  };
}

template <class T>
Act resetTo0(T model::WindowOptions::*field) {
  return [field](model::Session& s, int) {
    s.windowOptions.*field = 0;
    return true;
  };
}

// A step down only while the value stays above the bound; at it the control does nothing.
template <class T>
Act stepDownAbove(T model::WindowOptions::*field, double delta, double lowest) {
  return [field, delta, lowest](model::Session& s, int) {
    T& v = s.windowOptions.*field;
    // The value after the step is tested, so the bound itself can be reached: with delta 1 and
    // lowest -3, a value of -2 goes to -3, and at -3 the step would give -4 and is refused.
    if (v - delta < lowest) return false;
    v = static_cast<T>(v - delta);
    return true;
  };
}

// Returns a reference into the options, so that the blank-trimming and blank-adding actions edit
// the title of the view now shown and leave the other one alone.
std::string& currentTitle(model::Session& s) {
  return s.rfa.SheetEnlarged > 0 ? s.windowOptions.SheetTitleWide : s.windowOptions.SheetTitle;
}

// The view is looked up when the action runs, not when the table is built, so one entry serves
// both the normal and the enlarged title.
Act titleStep(double delta) {
  return [delta](model::Session& s, int) {
    model::WindowOptions& o = s.windowOptions;
    (s.rfa.SheetEnlarged > 0 ? o.SheetTitleWideFontStep : o.SheetTitleFontStep) += static_cast<float>(delta);
    return true;
  };
}

// The table is made at the first call and kept for the whole run. Its actions hold member pointers
// and numbers but no session, so the same table works for whichever session is passed in. A new
// control needs just a row here, with its name spelt exactly as the window sends it.
const std::vector<Entry>& entries() {
  using W = model::WindowOptions;
  using R = rfa::RfaState;
  static const std::vector<Entry> table{
      // The options panel.
      {{"ChZagF"}, setTo(&W::SheetTitleOn)},
      {{"ComZagUF"}, titleStep(1)},
      {{"ComZagDF"}, titleStep(-1)},
      {{"ComZagLF"},
       [](model::Session& s, int) {
         currentTitle(s) = std::string(model::trimSpaces(currentTitle(s)));
         return true;
       }},
      {{"ComZagRF"},
       [](model::Session& s, int) {
         currentTitle(s) += "    ";
         return true;
       }},
      {{"ChFiherVerx"}, setTo(&W::VerdictCaptionOn)},
      {{"ChFISH"}, setTo(&W::FisherTestOff, true)},
      {{"ComFiU"}, stepBy(&W::FisherLineFontStep, 1)},
      {{"ComFiD"}, stepBy(&W::FisherLineFontStep, -1)},
      {{"Command10"}, resetTo0(&W::FisherLineFontStep)},
      {{"ChCTUD"}, setTo(&W::StudentTestOff, true)},
      {{"ComStU"}, stepRunBy(&R::StudentLineFontStep, 1)},
      {{"ComStD"}, stepRunBy(&R::StudentLineFontStep, -1)},
      {{"Command11"},
       [](model::Session& s, int) {
         // Written out because resetTo0 takes members of WindowOptions, while this field belongs
         // to the run's state.
         s.rfa.StudentLineFontStep = 0;
         return true;
       }},
      {{"ChAutor"}, setTo(&W::ShowAuthors)},
      {{"ChDate"}, setTo(&W::AuthorsDateOn)},
      {{"ChTime"}, setTo(&W::AuthorsDateTimeOn)},
      {{"ChName", true}, setRun(&R::BarValuesOff, true)},
      {{"ChData", true}, setRun(&R::BarPercentOff, true)},
      {{"ChConstF", true}, setTo(&W::ConstMarkOn)},
      {{"ChDateF"}, setTo(&W::BarValueBold)},
      {{"ChNamePar"}, setTo(&W::FactorNamesBold)},
      {{"ChProce"}, setTo(&W::BarPercentBold)},
      {{"Command8", true}, resetTo0(&W::BarValueFontStep)},
      {{"Command7", true}, resetTo0(&W::BarNameFontStep)},
      {{"ComProcU", true}, stepBy(&W::BarPercentFontStep, 1)},
      {{"ComProcD", true}, stepBy(&W::BarPercentFontStep, -1)},
      {{"Command9", true}, resetTo0(&W::BarPercentFontStep)},
      {{"ChKrit0", false, false}, setTo(&W::CriterionBoundLabelsOn, true)},
      {{"Comm4"}, stepRunBy(&R::SheetTopMargin, 5)},
      {{"ComPic1"}, stepRunBy(&R::SheetTopMargin, -5)},
      {{"Command5"},
       [](model::Session& s, int) {
         s.rfa.SheetTopMargin = 0;
         return true;
       }},
      {{"Comm5"}, stepRunBy(&R::SheetBottomMargin, 5)},
      {{"ComPic2"}, stepRunBy(&R::SheetBottomMargin, -5)},
      {{"Command6"},
       [](model::Session& s, int) {
         s.rfa.SheetBottomMargin = 0;
         return true;
       }},
      {{"Stu1"}, setTo(&W::MeanTextHideN, true)},
      {{"Stu2"}, setTo(&W::MeanTextHideSd, true)},
      {{"Stu3"}, setTo(&W::MeanTextHideM, true)},
      {{"Stu4"}, setRun(&R::MeanTextHideT, true)},
      {{"Stu5"}, setRun(&R::MeanTextHideCi, true)},
      {{"VV3", true}, stepBy(&W::BarValueDecimals, 1)},
      {{"VV5", true}, stepDownAbove(&W::BarValueDecimals, 1, -3)},
      {{"Image10", true}, stepBy(&W::BarPercentDecimals, 1)},
      {{"Image11", true}, stepDownAbove(&W::BarPercentDecimals, 1, -3)},
      {{"Ush1", true}, stepBy(&W::BarValueFontStep, 1)},
      {{"Lsh2", true}, stepDownAbove(&W::BarValueFontStep, 1, -10)},
      {{"Unaim2", true}, stepBy(&W::BarNameFontStep, 1)},
      {{"Uname2", true}, stepDownAbove(&W::BarNameFontStep, 1, -10)},
      // Beside the picture.
      {{"ComUP", true}, stepBy(&W::FactorNameLength, 1)},
      {{"ComDn", true},
       [](model::Session& s, int) {
         std::int16_t& n = s.windowOptions.FactorNameLength;
         // The length never goes below 1. At 1 the value stays but the action still returns true,
         // so the save and the recalculation follow, unlike with stepDownAbove.
         n = static_cast<std::int16_t>(std::max(1, n - 1));
         return true;
       }},
      {{"Label4", false, false},
       [](model::Session& s, int) {
         // Label4 and LF6 are a pair that switches one flag off and on; neither asks for a save or
         // a recalculation.
         s.windowOptions.FRatioLabelOn = 0;
         return true;
       }},
      {{"LF6", false, false},
       [](model::Session& s, int) {
         s.windowOptions.FRatioLabelOn = 1;
         return true;
       }},
      // The hints and the general list: saved, not calculated.
      {{"pokF", true, false}, setTo(&W::RulesAutoShowOff)},
      {{"Check1", true, false}, setTo(&W::FactorHintOff)},
      {{"Check2", true, false}, setTo(&W::CriterionHintOff)},
      {{"kviso(0)", true, false}, stepBy(&W::GeneralListColumns, 1)},
      {{"kviso(1)", true, false},
       [](model::Session& s, int) {
         std::int16_t& n = s.windowOptions.GeneralListColumns;
         if (n > 1) --n;
         return true;  // the list takes its columns and the file is written all the same
       }},
      {{"RшриS(0)", true, false}, stepBy(&W::GeneralListFontSize, 0.5)},
      {{"RшриS(1)", true, false},
       [](model::Session& s, int) {
         float& size = s.windowOptions.GeneralListFontSize;
         // From 3.5 the size goes down to 3 and then stays there, while the action still reports a
         // change.
         if (size > 3) size -= 0.5f;
         return true;
       }},
  };
  return table;
}

}  // namespace

// Copies the rows without their actions, once. The names are views of string literals, so the
// copies stay valid.
const std::vector<SheetOptionRow>& sheetOptionTable() {
  static const std::vector<SheetOptionRow> rows = [] {
    std::vector<SheetOptionRow> r;
    for (const Entry& e : entries()) r.push_back(e.row);
    return r;
  }();
  return rows;
}

// Searches from the top and stops at the first equal name, so a second row with the same name
// would never run. The value reaches every action, but the steps and resets ignore it.
OptionOutcome applySheetOption(model::Session& s, std::string_view control, int value) {
  for (const Entry& e : entries()) {
    if (e.row.control != control) continue;
    // A refused step returns all flags false, the same answer as for an unknown control.
    if (!e.act(s, value)) return {};
    return {true, e.row.save, e.row.recalculate};
  }
  return {};
}

std::string decimalsCaption(double step, char decimalSeparator) {
  // A step of 0 stands for three decimals and gives 0.001; a step of -3, the lowest that the
  // decimals controls allow, gives 0 decimals and the value 1.
  const int decimals = static_cast<int>(std::lround(3 + step));
  return stats::displayText(std::pow(10.0, -decimals), decimalSeparator);
}

// Stores the text as typed, blanks included. A name other than these three changes nothing, and no
// outcome is returned.
void setSheetText(model::Session& s, std::string_view control, const std::string& text) {
  model::WindowOptions& o = s.windowOptions;
  if (control == "Text2") o.AuthorsText = text;
  else if (control == "TzagolF") o.SheetTitle = text;
  else if (control == "TFiherVerx") o.VerdictCaptionText = text;
}

std::string openOptionsPanel(model::Session& s) {
  model::WindowOptions& o = s.windowOptions;
  // The copy is made just while the wide title is empty, so a wide title that already has text is
  // not overwritten when the panel opens again.
  if (o.SheetTitleWide.empty()) o.SheetTitleWide = o.SheetTitle;
  return s.rfa.SheetEnlarged > 0 ? o.SheetTitleWide : o.SheetTitle;
}

// The current view is recognised from the picture's width, not from SheetEnlarged. With mkritLeft
// 8000 the normal width is 7000: a picture 6990 wide differs by 10 and is enlarged, one 7015 wide
// differs by 15 and is put back.
SheetRect ComMinMax(model::Session& s, int picWidth, int mkritLeft, int windowWidth, int windowHeight) {
  // Positions come back from the screen in whole pixels, 15 twips each.
  if (std::abs(picWidth - (mkritLeft - 1000)) < 15) {
    s.rfa.SheetEnlarged = 1;
    return {50, 50, windowWidth - 400, windowHeight - 1500};
  }
  s.rfa.SheetEnlarged = 0;
  return {500, 500, mkritLeft - 1000, windowHeight - 2800};
}

// Stored colour and returned colour are always opposite: from white the cell becomes grey and
// white is returned. An empty cell counts as not white, so the first click makes it white; it is
// tested for emptiness before its number is read.
std::uint32_t LfonFON_Click(model::Session& s) {
  model::Cell& c = s.windowOptions.RfaFormBackColour;
  const bool white = !c.isEmpty() && c.asNumber() == kWhite;
  c = model::Cell::number(white ? kInactiveTitle : kWhite);
  return white ? kWhite : kInactiveTitle;
}

// Here the label's colour decides and the stored colour is not read. A white label stores white
// and turns grey, so the next click stores grey.
std::uint32_t LfonPIC_Click(model::Session& s, std::uint32_t labelColour) {
  const bool white = labelColour == kWhite;
  s.windowOptions.RfaChartBackColour = model::Cell::number(white ? kWhite : kInactiveTitle);
  return white ? kInactiveTitle : kWhite;
}

// An empty result tells the caller to show no message.
std::optional<std::string> saveMessage(model::SettingsWrite written, const std::string& path) {
  switch (written) {
    case model::SettingsWrite::Written: return std::string("СОХРАНЕНО успешно!");
    case model::SettingsWrite::Failed: return "ОШИБКА ЗАПИСИ ФАЙЛА " + path;
    case model::SettingsWrite::Frozen: break;
  }
  return std::nullopt;
}

}  // namespace rfa
