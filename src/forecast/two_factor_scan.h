#pragma once
// The two-factor scan: the function under study (without its constant) over the grid of two
// factors' ranges, every other factor at its working value; the largest and smallest value
// with where they lie, drawn as a family of curves seen at a slant.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/canvas.h"

namespace model {
class Session;
}

namespace forecast {

// The factor lists: a blank and each factor's short name, factors 1..m.
std::vector<std::string> scanFactorLines(const model::Session& s);

// Sets the steps to 40 and 100 where they are empty or 0.
void initScanSteps(model::Session& s);

struct ScanPoint {
  double value = 0;
  double x = 0, z = 0;
  int i = 0, j = 0;
};

struct ScanResult {
  int nx = 0, nz = 0;
  ScanPoint max, min;
  bool drawn = false;  // false when the function is flat over the grid
  // MM1..MM4: x and z at Fmax, x and z at Fmin.
  std::string MM1, MM2, MM3, MM4;
};

// Scans factors gx (OX) and gz (OZ), 1..m, onto the picture, whose scale is
// (−170, 110)-(260, −10). Nothing for a factor outside 1..m.
std::optional<ScanResult> runScan(const model::Session& s, int gx, int gz, services::Canvas& picture);

// The picture's colour: black while ChartColourShift is 9, else white.
std::uint32_t scanBackground(const model::Session& s);

// The double click: ChartColourShift 9 becomes 0, anything else 9. Returns whether the
// picture is dark now.
bool toggleScanColours(model::Session& s);

}  // namespace forecast
