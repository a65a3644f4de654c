/*
 * Turns a base's parameter names and types into the texts of the correlation window's controls,
 * brings its numeric options into range and computes the coordinates of its layout. Apart from
 * applyLoadedOptions, which edits the options it is given, the functions return new values and
 * leave their input alone. nameOf and typeOf check the index for the others, so a parameter number
 * outside the arrays yields an empty name and type -1. xKindOf decides whether a parameter may be
 * plotted, and the drawing code branches on its answer.
 */
#include "correlation/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "model/base.h"
#include "model/cp1251.h"
#include "model/twips.h"
#include "model/window_options.h"
#include "stat_tables/frame.h"
#include "stats/number_forms.h"

namespace correlation {

namespace {

std::string nameOf(const model::Base& b, int p) {
  if (!b.ParamNames.inBounds(p)) return {};
  const model::Cell& c = b.ParamNames(p);
  return c.isText() ? std::string(c.textView()) : stats::pointText(c.asNumber());
}

std::int16_t typeOf(const model::Base& b, int p) {
  return b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : std::int16_t{-1};
}

}  // namespace

ParamControls buildParamControls(const model::Base& b) {
  using namespace model::ParamType;
  ParamControls c;
  c.gridMarkers.emplace_back();
  c.gridNames.emplace_back();
  for (int p = 1; p <= b.ParamCount; ++p) {
    // For parameter 3 named Age, a number type gives both lists " 3 Age ", while a quality type
    // gives yList " -- кач --- Age" without the number.
    const std::string n = " " + std::to_string(p);
    const std::string name = nameOf(b, p);
    const std::int16_t type = typeOf(b, p);
    std::string x, y, marker;
    switch (type) {
      case Quality:
        x = n + "   Ш   " + name + " ";
        y = " -- кач --- " + name;
        marker = std::to_string(p);
        break;
      case Number:
        x = n + " " + name + " ";
        y = x;
        marker = std::to_string(p);
        break;
      case Text:
        x = n + " -- text --- " + name + " ";
        y = " -- text --- " + name;
        marker = "стр";
        break;
      case Text2:
        x = n + " ------ " + name + " ";
        y = " ------ " + name;
        marker = "лст";
        break;
      case Date:
        x = n + " (date) " + name + " ";
        y = " (date) " + name;
        marker = "дат";
        break;
      // A type without a case of its own still adds its texts, with an empty marker: skipping it
      // would shift the later items off their parameter numbers.
      default:
        x = n + " ------ " + name + " ";
        y = " ------ " + name;
        break;
    }
    c.xList.push_back(std::move(x));
    c.yList.push_back(std::move(y));
    c.combo.push_back(n + " " + name);
    c.gridMarkers.push_back(std::move(marker));
    c.gridNames.push_back(type == Number ? model::lowerText(name) : model::upperText(name));
  }
  return c;
}

XKind xKindOf(const model::Base& b, int p) {
  switch (typeOf(b, p)) {
    case model::ParamType::Quality: return XKind::Quality;
    case model::ParamType::Number: return XKind::Number;
    case model::ParamType::Date: return XKind::Date;
    default: return XKind::Refused;
  }
}

bool isTextParam(const model::Base& b, int p) {
  const std::int16_t t = typeOf(b, p);
  return t == model::ParamType::Text || t == model::ParamType::Text2;
}

void applyLoadedOptions(model::WindowOptions& o, bool noSettingsFile) {
  if (noSettingsFile) {
    o.StateNameLength = 5;
    o.GraphNameLength = 7;
    for (std::int16_t* v : {&o.GroupStatisticsMode, &o.ShowStateBars, &o.ShowStateCounts, &o.ShowStatePercents,
                            &o.LabelGroupValues, &o.LabelGroupPercents, &o.LabelXRecordNumbers, &o.LabelYRecordNumbers,
                            &o.LabelXValues, &o.LabelYValues, &o.XPercentOption, &o.YPercentOption})
      *v = 1;
  }
  // Zero or less goes to 3, not to the lower bound as the name lengths do. This also matters
  // without a settings file, since the defaults above leave the decimals out: 0 gives 3, 15 gives
  // 10.
  if (o.ResultDecimals < 1) o.ResultDecimals = 3;
  o.ResultDecimals = static_cast<std::int16_t>(std::min<int>(o.ResultDecimals, kMaxResultDecimals));
  o.StateNameLength = static_cast<std::int16_t>(std::clamp<int>(o.StateNameLength, 1, kMaxNameLength));
  o.GraphNameLength = static_cast<std::int16_t>(std::clamp<int>(o.GraphNameLength, 1, kMaxNameLength));
}

int stepResultDecimals(int decimals, int delta) { return std::clamp(decimals + delta, 1, kMaxResultDecimals); }

int stepNameLength(int length, int delta) { return std::clamp(length + delta, 1, kMaxNameLength); }

std::string decimalsLabel(int decimals, char decimalSeparator) {
  return stat_tables::decimalsCaption(std::clamp(decimals, 1, kMaxResultDecimals), decimalSeparator);
}

std::string levelPointText(double level) {
  // The level is kept in single precision: its text has seven significant digits at most.
  char digits[32];
  // A single-precision 0.05 widened to double is about 0.0500000007; %.7g prints it as 0.05 and
  // strtod reads that back, so the stray digits never reach pointText. Both calls follow the same
  // locale, so its decimal sign survives the round trip.
  std::snprintf(digits, sizeof digits, "%.7g", level);
  return stats::pointText(std::strtod(digits, nullptr));
}

std::string levelLabel(double level) {
  std::string t = levelPointText(level);
  if (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

GridHeaders gridHeaders(bool normalMode) {
  if (normalMode) return {" параметр по оси ОХ", " параметр по оси ОY"};
  return {" правая шкала ОY(OX)", " левая шкала ОY(OY)"};
}

std::array<std::uint32_t, 11> legendColours() {
  // Red sits in the lowest byte: rgb(255, 192, 128) packs to 0x80C0FF.
  auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); };
  return {rgb(255, 255, 255), rgb(0, 192, 0),   rgb(192, 64, 0), rgb(0, 0, 128), rgb(255, 0, 0),    rgb(128, 255, 255),
          rgb(192, 192, 0),   rgb(255, 0, 255), rgb(255, 0, 0),  rgb(0, 0, 255), rgb(255, 192, 128)};
}

Layout computeLayout(const LayoutInput& in) {
  Layout l;
  l.width = (!in.maximized && in.width > model::kMaxTwips) ? model::kMaxTwips : in.width;
  const int w = l.width;
  const int h = in.height;
  if (in.tableExpanded) {
    l.pi1Height = in.bottomStripTop - 100;
    l.grid1Height = 2 * (in.bottomStripTop - 400);
  } else {
    l.pi1Height = 550;
    l.grid1Height = 270;
  }
  // The absolute value keeps this size from going negative in a narrow window: a width of 12000
  // gives 4900, and 6000 gives 1100 rather than -1100. Positions such as list3Left have no such
  // guard.
  l.pi1Width = std::abs(w - 7100);
  l.labPicLeft = l.pi1Width - 400;
  l.grid1Width = std::abs(l.pi1Width - 200);
  l.listHeight = std::abs(h / 2 - 800);
  l.list3Left = w - in.list3Width - 350;
  l.picRightLeft = w - 3500;
  l.closeLeft = w - 900;
  l.pi0Left = in.list2Width + 1500;
  l.pi0Top = 2150;
  l.pi0Width = std::abs(w - l.pi0Left - in.list3Width - 2000);
  l.label4Left = l.list3Left - in.label4Width - 100;
  l.label10Top = h / 2 - 1200;
  l.legendLeft = 6000;
  l.panel4Left = w - 7000;
  l.label32Left = l.list3Left - in.label32Width - 300;
  // label10Top must be set by now. A height of 9000 makes it 3300, and a label9Top of 1500 then
  // gives 2100 + 200 = 2300.
  l.pi0Height = std::abs(l.label10Top - in.label9Top + 300) + 200;
  return l;
}

}  // namespace correlation
