#pragma once
// The texts of the result sheet: the window's captions of a fit, the verdict, the F/Fкр
// captions, the Fisher, Student and authors lines, the printed items with their places and
// type sizes, and the criterion's range caption. The options are those of the sheet, under
// the analysis's own names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rfa/state.h"
#include "rfa/fit.h"

namespace model {
class Session;
}

namespace rfa {

struct SheetOptions {
  int FisherTestOff = 0;
  int StudentTestOff = 0;
  int FRatioLabelOn = 0;
  int FisherLineVerdictOff = 0;
  int FisherLineRatioOff = 0;
  int FisherLinePercentOff = 0;
  double FisherLineFontStep = 0;
  double StudentLineFontStep = 0;
  int VerdictCaptionOn = 0;
  std::string VerdictCaptionText;
  double VerdictCaptionFontStep = 0;
  int SheetTitleOn = 0;
  std::string SheetTitle;
  std::string SheetTitleWide;
  double SheetTitleFontStep = 0;
  double SheetTitleWideFontStep = 0;
  int SheetEnlarged = 0;
  int SheetTopMargin = 0;
  int SheetBottomMargin = 0;
  int ShowAuthors = 0;
  std::string AuthorsText;
  int AuthorsDateOn = 0;
  int AuthorsDateTimeOn = 0;
};

// The options as the window keeps them (its settings file and the run-only ones).
SheetOptions sheetOptions(const model::Session& s);

inline constexpr std::string_view kAdequateVerdict = "Ф И Ш Е Р: Весовая функция АДЕКВАТНА ";
inline constexpr std::string_view kNotAdequateVerdict = "Ф И Ш Е Р:  функция НЕ АДЕКВАТНА";
inline constexpr std::uint32_t kAdequateColour = 0x004000;     // RGB(0, 64, 0)
inline constexpr std::uint32_t kNotAdequateColour = 0x000080;  // palette colour 4, red

// An empty value rounds to 0 in the texts.
double roundedOrZero(const std::optional<double>& v, int decimals);

// The verdict text followed by " реальной зависимости".
std::string verdictLine(int verdict);

// F and its critical value rounded to 3 decimals and their ratio in percent (from the
// unrounded values, to 2 decimals); none when either is empty.
struct FRatio {
  double f = 0;
  double critical = 0;
  double percent = 0;
};
std::optional<FRatio> fRatio(const std::optional<double>& f, const std::optional<double>& critical);

std::string label5Text(const FRatio& r);  // " F/Fкр =  1.234 /  2.5   ( 49.38%)"
std::string label4Text(const FRatio& r);  // "F/Fкр   1.234 /  2.5    49.38%"
std::string fisherLineText(int verdict, const std::optional<FRatio>& r, const SheetOptions& o);

// The adequacy panels: Panel3D19 " D адекватности = ", Panel3D20 " D воспроизводимости = "
// and Panel3D21 " Критерий F = " with their values to 4 decimals, Panel3D22 " F критич. = "
// with the first five characters of the critical value, and Panel3D24 the verdict by F
// against the critical value. All empty when the test was not made; Panel3D21 empty
// without F.
void writeAdequacyCaptions(const Adequacy& a, rfa::RfaLabels& labels);

// The captions of a complete fit: the adequacy panels, the verdict line Label2 in its
// colour with the not-adequate panel Panel3D17, the F/Fкр captions Label5 and Label4 (empty
// without a ratio), LFisher (the verdict line, two blanks and Label5), and the Student line
// in LCtud and LabCTUD.
void writeFitCaptions(const FitResult& fit, const std::string& studentLine, rfa::RfaLabels& labels);

// The authors, with two blanks and today's date, or the date and time.
std::string authorsLineText(const model::Session& s, const SheetOptions& o);

// One text printed on the sheet at (x, y) in sheet units.
struct SheetPrint {
  std::string text;
  double x = 0;
  double y = 0;
  double fontSize = 0;
  bool operator==(const SheetPrint&) const = default;
};

// The printed texts in their order: the Fisher line, the verdict caption, the Student
// line, the title, the upper and lower criterion labels and the authors line, each as far
// as its option holds. studentLine already carries its prefix.
std::vector<SheetPrint> sheetPrints(const model::Session& s, const SheetOptions& o, const std::string& studentLine);

// After the weight chart: a quality criterion's range becomes 0..1, and the caption of the
// criterion with its range, "name  ( min ... max ) >", is composed.
void ComposeCriterionRange(model::Session& s);

}  // namespace rfa
