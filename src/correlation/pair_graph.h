#pragma once
// What each Y adds over a number or date X: the sorted X as a black reference curve, the
// curve of Y in its series colour with its dashes and captions, the correlation caption, the
// legend line and the result panels, the table column of Y, and the Student level steps with
// the half-widths they recompute. The frame and the record browser are in plot_frame.h.

#include <string>

#include "model/text_grid.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace correlation {

// The result table holds at most this many result columns.
inline constexpr int kMaxResultColumns = 40;

// The sorted X as a black curve on both pictures, with its values at the points when the
// X value captions are on (not at a zero on the graph window's picture). A quality X draws
// nothing.
void DrawXReferenceCurve(model::Session& s, services::Canvas& pi0, services::Canvas& pii);

struct PairPanels {
  std::string n;  // "n =" and the number of pairs
  std::string meanX, halfWidthX, stdErrorX;
  std::string meanY, stdDevY, halfWidthY, stdErrorY;
};

struct PairGraph {
  int curve = 0;        // the number of the curve drawn, 1..10
  std::string caption;  // LaKr of both windows
  std::string legend;   // GrName(curve) of both windows
  PairPanels panels;
};

// GRAFIC_21: r rounded to 3 decimals and kept so, the caption, the legend line and the
// panels, and the curve of Y over the working list on both pictures.
PairGraph GRAFIC_21(model::Session& s, services::Canvas& pi0, services::Canvas& pii);

// FillPairResultColumn: one column for Y (a number or date X); past 40 columns the table is
// cut back to its first column. Returns the new column, or -1 when none was added.
int FillPairResultColumn(model::Session& s, model::TextGrid& grid1, int& lastResultColumn);
// Command3D8_Click: the last result column removed.
void Command3D8_Click(model::TextGrid& grid1, int& lastResultColumn);

struct LevelTexts {
  std::string level;                   // Panel3D21 and Panel3D37: ".05"
  std::string halfWidthX, halfWidthY;  // Panel3D17, Panel3D18: "±" and 4 decimals
};
// Panel3D21_Click: the half-widths of the last pair (of X alone before a pair) at the
// current level, computed as the analysis computes them.
LevelTexts Panel3D21_Click(model::Session& s);

}  // namespace correlation
