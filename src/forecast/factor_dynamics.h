#pragma once
// The one-factor dynamics: the partial function of one factor of the function under study
// (its own terms only) over the factor's range in the fit's experiments, drawn with its
// extremes, and the table of eleven of its points.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/canvas.h"

namespace model {
class Session;
}

namespace forecast {

// The factor list: each factor's short name between two blanks, in factor order.
std::vector<std::string> dynamicsFactorLines(const model::Session& s);

// The point form cut to 7 characters among the decimals only, trailing blanks removed.
std::string dynamicsShortText(double v);

// What Lade shows on activation: "Ф:   " and the fit's adequacy caption while ShowMeanErrorM
// is 1, else "Ф".
std::string dynamicsAdequacyCaption(const model::Session& s);

struct DynamicsDrawing {
  double pmin = 0, pmax = 0;
  double fmax = 0, fmin = 0;
  double xAtFmax = 0, xAtFmin = 0;
  std::string title;                             // Lab9
  std::string factorLine;                        // Panel3D7 and the table's header
  std::vector<std::pair<double, double>> table;  // rows 1..11: x and f
  // The label texts: Panel3D4 (Pmax), Panel3D3 (Pmin), Panel3D10 (x at Fmax), Panel3D11 (x at
  // Fmin), Panel3D5 (Fmax), Panel3D6 (Fmin).
  std::string pmaxText, pminText, xAtFmaxText, xAtFminText, fmaxText, fminText;
};

// Draws factor g (1..m) onto the chart, whose scale is (0, 90)-(212, 9). Nothing for another g.
std::optional<DynamicsDrawing> drawFactorDynamics(const model::Session& s, int g, services::Canvas& chart);

// The table as the grid shows it: row 0 the factor's line in column 1, rows 1..11 x and f in
// the display form; with relative (the check box "изменение" checked) f − Fmin instead of f.
std::vector<std::vector<std::string>> dynamicsTableTexts(const model::Session& s, const DynamicsDrawing& d,
                                                         bool relative = false);

// The texts of Fmax and Fmin (Panel3D5, Panel3D6) after a drawing. With relative they are taken
// from the extreme nearest zero when both extremes lie on one side of it; with an extreme exactly
// 0 the texts shown are kept.
std::pair<std::string, std::string> dynamicsExtremeTexts(const DynamicsDrawing& d, bool relative,
                                                         const std::pair<std::string, std::string>& shown);

}  // namespace forecast
