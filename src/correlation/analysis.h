#pragma once
// The two computations of the correlation window: the statistics of the parameter X over
// the current selection (its records with a value of X, sorted by X), and for each Y the
// statistics of the pairs, Pearson's r with its error and significance, the regression
// line and the correlation text. Both leave their numbers in the Session's correlation
// results and return the captions the windows show.

#include <string>

#include "stats/chart_state.h"

namespace model {
class Session;
struct Base;
struct ChartState;
}  // namespace model

namespace correlation {

// The places of the correlation results among the analysis history arrays.
enum HistoryIndex {
  HistoryN = 0,
  HistoryMeanX,
  HistoryIntervalX,
  HistoryPairMeanX,
  HistoryPairMeanY,
  HistoryPairIntervalX,
  HistoryPairIntervalY,
};

// Element 1 of the analysis history array `index` (HistoryIndex) takes v.
void setHistory(model::Base& b, int index, double v);

// The critical t at StudentColumn for a sample of `size` with standard error `se`, times se
// (0 when se is 0).
double halfWidth(model::Session& s, double size, double se);

// The drawing scales of the graph window's picture (width and height in twips) for the
// kind of X; returns the top of the picture's name label when X is a quality parameter
// (90 otherwise).
double setGraphScales(stats::ChartState& c, bool qualityX, double width, double height);

// ---- the parameter X ----

enum class XRun {
  NotReady,  // the window is still loading: only the pictures and captions were cleared
  Ended,     // no parameter, or one beyond the analysed ones
  NoData,    // fewer than two records with a value: "НЕТ ДАННЫХ"
  Done,
};

struct XCaptions {
  std::string n;          // "n = 25"
  std::string mean;       // rounded to 4 decimals
  std::string halfWidth;  // "±  " and the half-width
  std::string stdError;   // "±  " and m
  std::string stdDev;
  std::string axisHigh;  // the ends of the X axis: 3 decimals, or dd.mm.yy for a date X
  std::string axisLow;
};

struct XOutcome {
  XRun run = XRun::Ended;
  XCaptions captions;
};

// Combo1_Click's computation for parameter p (ParamX becomes p): the history shift, the
// selection anew, FilledList sorted by X (records with equal X in selection order), n, the
// mean, deviation, standard error and half-width at StudentColumn, the X axis; CurveCount
// starts a new set.
XOutcome describeX(model::Session& s, int p, bool windowReady);

// ---- a parameter Y over X ----

enum class YRun {
  Ignored,   // no X or Y, or Y neither a number nor a date: nothing happens
  TooMany,   // ten curves already: "Больше 10 параметров не допускается"
  NotReady,  // the window is still loading
  NoData,    // fewer than two pairs: "НЕТ ДАННЫХ", the curve taken back
  Done,
};

struct YCaptions {
  std::string axisHighX, axisLowX;  // Label2, Label1 (a number X only)
  std::string axisHighY, axisLowY;  // Label4, Label3: 3 decimals, or dd.mm.yy for a date Y
};

struct YOutcome {
  YRun run = YRun::Ignored;
  YCaptions captions;
};

// Combo2_Click's computation for parameter p over the current X (ParamY becomes p).
YOutcome relateY(model::Session& s, int p, bool windowReady);

}  // namespace correlation
