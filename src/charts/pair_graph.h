#pragma once
// The graph of two number parameters over the current selection: the records that have a
// value of X ordered by increasing X (equal X in selection order), a red curve of X against
// the left scale and a black curve of Y against the right one, over the ranks 1..n. The
// drawing recomputes the statistics of X and of the pairs (X, Y), Pearson's r among them,
// into the correlation analysis' shared results.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/canvas.h"
#include "stats/chart_state.h"

namespace model {
class Session;
struct Base;
struct ChartState;
}  // namespace model

namespace charts {

// ---- the frame ----

// Where a label goes on the picture, in twips; the width stays as it is when empty.
struct PairLabelPlace {
  int left = 0, top = 0;
  std::optional<int> width;
  bool operator==(const PairLabelPlace&) const = default;
};

struct PairFrameParts {
  bool leftAxis = false, bottomAxis = false, rightAxis = false, topLine = false;
};

// The places of the labels the frame moves; a label it leaves alone is empty.
struct PairFramePlaces {
  PairLabelPlace laKr;
  std::optional<PairLabelPlace> label31, label32, label2, label1;  // left axis
  std::optional<PairLabelPlace> label9, la10, la1;                 // bottom axis (a number X)
  std::optional<PairLabelPlace> label4, label3;                    // right axis
};

// RAMKA: the axes and ticks of the parts asked for, in black, on the picture in twips with
// the chart scales; the bottom axis only for a number X. label32Width is the width of the
// name of Y, which stands right-aligned at the picture's right edge.
PairFramePlaces RAMKA(const stats::ChartState& c, services::Canvas& pii, const PairFrameParts& parts, bool numberX,
                      int label32Width);

// ---- the order and the statistics ----

// A record of the graph: its X, and its Y when it has one.
struct PairPoint {
  double x = 0;
  std::optional<double> y;
};

// Sorts FilledList by increasing X of parameter px, records of equal X keeping their order,
// and returns X and Y (parameter py; none outside the base) of each in the new order.
std::vector<PairPoint> orderByX(model::Base& b, int px, int py);

// How far the statistics got: the drawing stops where they stop.
enum class PairGraphStage { NoRecords, OneRecord, NoPairs, OnePair, Complete };

struct PairGraphStatistics {
  PairGraphStage stage = PairGraphStage::NoRecords;
  // X over the n records (from one record: n and the mean; from two: the rest).
  int n = 0;
  double meanX = 0, sdX = 0, seX = 0, minX = 0, maxX = 0;
  std::optional<double> valueScaleX;  // 100 / (max - min); none when all X are equal
  // The pairs (from one pair: N, the means and the extremes; from two: the rest).
  int pairs = 0;
  double pairMeanX = 0, pairMeanY = 0, pairSdX = 0, pairSdY = 0, pairSeX = 0, pairSeY = 0;
  double pairMinX = 0, pairMaxX = 0, pairMinY = 0, pairMaxY = 0;
  double divisor = 0;  // of the deviations: N - 1 below 30 pairs, N from 30 on
  double covariance = 0;
  // r and its error rounded to 3 decimals; none when all X or all Y of the pairs are equal.
  std::optional<double> r, rError;
  std::optional<double> valueScaleY;
};

// The statistics of X over every point and of the pairs over the points that have a Y. The
// deviations divide by the count less 1 below 30 values and by the count from 30 on.
PairGraphStatistics pairGraphStatistics(std::span<const PairPoint> points);

// ---- the drawing ----

// The design captions the scale labels show when a drawing leaves them without a value.
inline constexpr const char* kPairMaxXDesign = "Max ";
inline constexpr const char* kPairMinXDesign = "Min ";
inline constexpr const char* kPairMaxYDesign = " Max";
inline constexpr const char* kPairMinYDesign = " Min";
inline constexpr const char* kPairCountTitleDesign = "Max ";

struct PairGraphCaptions {
  std::string label31, label32;  // the names of X and Y
  std::string label2 = kPairMaxXDesign, label1 = kPairMinXDesign;
  std::string label4 = kPairMaxYDesign, label3 = kPairMinYDesign;
  std::string la10 = kPairCountTitleDesign, label9;
  std::string laKr;
};

struct PairGraphRequest {
  int label32Width = 2085;
  // The pair of the matrix cell that opened the graph: the caption shows its text only
  // while the graph shows that pair.
  std::optional<std::pair<int, int>> clickedPair;
};

struct PairGraph {
  PairFramePlaces places;
  PairGraphCaptions captions;
  PairGraphStatistics statistics;
  std::vector<PairPoint> points;  // the records by X
  bool numberX = false;           // X is a number parameter: the ranks have their axis
  double stepX = 0;               // twips between neighbouring ranks
};

// CGR002_Click's analysis and drawing onto the picture (twips, white): the analysis history
// moved on, the order by X, the statistics into the shared results, the chart scales, the
// frame, the names, the captions and both curves.
PairGraph DrawPairGraph(model::Session& s, services::Canvas& pii, const PairGraphRequest& request);

// The same graph drawn again at the picture's size (a resize): the chart scales, the frame
// and the curves; the analysis and its shared results stay as they are.
void RedrawPairGraph(model::Session& s, services::Canvas& pii, PairGraph& last, int label32Width);

}  // namespace charts
