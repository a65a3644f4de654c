#pragma once
// The frame of the correlation window: the texts of its parameter lists and hidden grids,
// the option defaults and steps of its load and switches, the grid headers of the display
// mode, the legend colours it hands to the whole program, and the layout of its controls.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class Session;
struct Base;
struct WindowOptions;
}  // namespace model

namespace correlation {

inline constexpr std::string_view kCaptionPrefix = "Статистика в графиках и гистограммах   ";
inline constexpr std::string_view kNoBaseMessage = "отсутствует база данных";
inline constexpr std::string_view kTypeRefusal =
    "Для построения ГРАФИКОВ и ГИСТОГРАММ задаются только  числовые, качественные пункты  и даты";
inline constexpr std::string_view kTextNotice = "Это текстовой параметр";
inline constexpr std::string_view kQualityNotice = "Это качественный параметр";
inline constexpr std::string_view kNoData = "НЕТ ДАННЫХ";
inline constexpr std::string_view kTooManyCurves = "Больше 10 параметров не допускается";
inline constexpr std::string_view kCalculationFailed = "Сбой в этом расчете";
inline constexpr int kMaxCurves = 10;

// ---- the parameter controls ----

struct ParamControls {
  std::vector<std::string> xList;  // List2, item k = parameter k + 1
  std::vector<std::string> yList;  // List3
  std::vector<std::string> combo;  // Combo1 and Combo2
  // Grid2 and Grid3: row p (1..ParamCount) = parameter p; element 0 is the header row.
  std::vector<std::string> gridMarkers;
  std::vector<std::string> gridNames;
};
ParamControls buildParamControls(const model::Base& b);

// What a choice in a list does with the parameter's type.
enum class XKind { Quality, Number, Date, Refused };
XKind xKindOf(const model::Base& b, int p);
bool isTextParam(const model::Base& b, int p);

// ---- the options ----

// The load: a missing settings file gives the defaults of the switches and name lengths, a
// stored decimals value below 1 becomes 3, and both are brought into their ranges.
void applyLoadedOptions(model::WindowOptions& o, bool noSettingsFile);
inline constexpr int kMaxResultDecimals = 10;
inline constexpr int kMaxNameLength = 50;
// "<<" and ">>" of the decimals (1..kMaxResultDecimals), the name-length arrows (1..kMaxNameLength).
int stepResultDecimals(int decimals, int delta);
int stepNameLength(int length, int delta);
// LDEC: 10 to the power -d rounded to d decimals in the display form ("0,001").
std::string decimalsLabel(int decimals, char decimalSeparator);
// The Student level in the point form (" .05"), and without the sign blank (".05").
std::string levelPointText(double level);
std::string levelLabel(double level);

// ---- display mode and grid headers ----

struct GridHeaders {
  std::string x;
  std::string y;
};
GridHeaders gridHeaders(bool normalMode);

// The colours of the legend labels (&HBBGGRR), 0..10, which become SeriesColours.
std::array<std::uint32_t, 11> legendColours();

// ---- layout (twips) ----

struct LayoutInput {
  int width = 0;  // the window's outer size
  int height = 0;
  bool maximized = false;
  bool tableExpanded = false;
  int bottomStripTop = 0;  // PicNiz's top
  int list2Width = 0;
  int list3Width = 0;
  int label4Width = 0;
  int label32Width = 0;
  int label9Top = 0;
};
struct Layout {
  int width = 0;  // the window's width after the clamp
  int pi1Height = 0, pi1Width = 0, labPicLeft = 0;
  int grid1Height = 0, grid1Width = 0;
  int listHeight = 0, list3Left = 0;
  int picRightLeft = 0, closeLeft = 0;
  int pi0Left = 0, pi0Top = 0, pi0Width = 0, pi0Height = 0;
  int label4Left = 0, label10Top = 0;
  int legendLeft = 0, panel4Left = 0, label32Left = 0;
};
Layout computeLayout(const LayoutInput& in);

}  // namespace correlation
