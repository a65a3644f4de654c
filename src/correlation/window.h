#pragma once
// The correlation window's behaviour without its controls: the load, the choice of X and
// of each Y through the lists and the hidden grids and combo boxes, the option switches
// with their saves and re-takes, the first paint and the unload. The window implements
// the view; messages go through the session's dialogs.

#include <optional>
#include <string>

#include "correlation/analysis.h"
#include "correlation/chart.h"
#include "correlation/frame.h"
#include "correlation/pair_graph.h"
#include "correlation/plot_frame.h"
#include "correlation/state_statistics.h"
#include "model/text_grid.h"
#include "services/recording_canvas.h"

namespace model {
class Session;
}

namespace correlation {

enum class Notice { Text, Quality };

// The check boxes of the options; each takes its box's value when the mouse is released.
enum class Option {
  LabelXRecordNumbers,
  LabelYRecordNumbers,
  LabelXValues,
  LabelYValues,
  ShowCorrelationError,
  ShowCorrelationVerdict,
  ShowCorrelationN,
  ShowCorrelationP,
  ShowCorrelationT,
  ShowCorrelationF,
  LabelGroupValues,
  LabelGroupPercents,
  ShowStateBars,
  ShowStateCounts,
  ShowStatePercents,
  GroupStatisticsMode,
};
std::int16_t& optionValue(model::Session& s, Option o);

// What the drawing of an X leaves for the window: the state captions of a quality X, the
// frame's label places and the top of the graph's name of X.
struct XDrawing {
  OneParameterChart chart;
  FramePlacements frame;
  double label31Top = 90;
};

// What the drawing of a Y leaves: the caption, legend line and panels of a number or date
// X, and the places of the frame's labels.
struct YDrawing {
  std::optional<PairGraph> graph;
  std::optional<StateDrawing> states;  // a quality X: the statistics by its states
  FramePlacements axes;                // the left and bottom axes after the reference curve
  FramePlacements right;               // the right axis after the curve
};

class WindowView {
 public:
  virtual ~WindowView() = default;
  // The lists, grids and combo boxes get the texts of the base's parameters.
  virtual void fillParamControls(const ParamControls&) {}
  // The result table area back to its small height.
  virtual void collapseTable() {}
  // The option panels of a number or quality X (a date X leaves them as they are).
  virtual void showOptionPanels(XKind) {}
  // An X was taken: the Y list, the statistics panel and the tool strip are shown.
  virtual void xTaken() {}
  virtual void hideNotices() {}
  virtual void showNotice(Notice) {}
  // PICcls: the label arrays, legends and axis captions of both pictures hidden and emptied.
  virtual void PICcls() {}
  // The captions and panels emptied for a new X (also before the window is ready).
  virtual void clearForX() {}
  virtual void showX(XKind, const XOutcome&, const XDrawing&) {}
  virtual void showY(const YOutcome&, const YDrawing&) {}
  // The result table changed from column `fromCol` on.
  virtual void showTable(const model::TextGrid&, int /*fromCol*/) {}
  virtual void showBrowser(const BrowserStep&) {}
  virtual void showLevel(const LevelTexts&) {}
  // A new set of curves (for a quality X the plotting area of the window's picture was
  // painted white).
  virtual void resetCurves(bool /*qualityX*/) {}
  // Writes the window's settings file with its present geometry.
  virtual void saveSettings() {}
  // The decimals label, the name-length labels, the level labels.
  virtual void refreshLabels() {}
  // The sizes of the graph's labels that the frame's placements depend on.
  virtual FrameLabels frameLabels() const { return {}; }
};

class CorrelationWindow {
 public:
  // The two pictures the drawings go to: the window's own and the graph window's.
  CorrelationWindow(model::Session& s, WindowView& view, services::Canvas& pi0, services::Canvas& pii)
      : s_(s), view_(view), pi0_(pi0), pii_(pii) {}
  // Drawing onto pictures of the graph window's default size that nobody looks at.
  CorrelationWindow(model::Session& s, WindowView& view) : s_(s), view_(view), pi0_(ownPi0_), pii_(ownPii_) {}

  // After the settings file was read. False with "отсутствует база данных" when no base is
  // open: the window is not shown.
  bool load();

  // The lists (item k is parameter k + 1) and the hidden grids behind them.
  void List2_Click(int k);
  void List3_Click(int k);
  void Grid2_Click(int row);
  void Grid3_Click(int row);
  void Combo1_Click();
  void Combo2_Click();
  // The graph window's redraw: X and then the last Y again, once an X was accepted.
  void GGSSTT();
  // X and Y again with the items selected in the two lists; a list without one is skipped.
  void retake();

  void paint();
  void ResetCurves();

  // The record browser's scroll bar; the Student level buttons of the X panel ("<", ">")
  // and of the quality X's panel (which draw Y again), and the level label.
  void HScr1_Change(int value);
  void Command6_Click();
  void Command7_Click();
  void Command4_Click();
  void Command5_Click();
  void Panel3D21_Click();
  // The last result column removed.
  void Command3D8_Click();
  // The tables of the confidence-interval mode: "вся статистика" and the two columns for a
  // spreadsheet chart; the table stays chosen while the window is open.
  void Label33_Click();
  void Label34_Click();
  StateTable stateTable() const { return table_; }
  const model::TextGrid& grid1() const { return grid1_; }
  int lastResultColumn() const { return lastResultColumn_; }

  // "<<" / ">>" of the decimals, the arrows of the state and graph name lengths.
  void stepDecimals(int delta);
  void stepStateNameLength(int delta);
  void stepGraphNameLength(int delta);
  // A check box released with the given value.
  void optionReleased(Option o, int value);

  // True when the unload is to save: the geometry moved or an option changed since the
  // window's last save. GraphPaintState goes back to 0.
  bool unload(bool geometryChanged);

  bool windowReady() const { return windowReady_; }
  int combo1Index() const { return combo1_; }
  int combo2Index() const { return combo2_; }
  int list2Selected() const { return list2_; }
  int list3Selected() const { return list3_; }
  bool xAccepted() const { return xAccepted_; }
  void setStudentTableShown(bool shown) { studentTableShown_ = shown; }

 private:
  bool qualityX() const;
  void save();
  // DrawPairByXType after the reference curve: the curve, the table column and the right axis.
  void DrawPairByXType(YDrawing& d);

  model::Session& s_;
  WindowView& view_;
  services::RecordingCanvas ownPi0_{6000, 3000}, ownPii_{12780, 9645};
  services::Canvas& pi0_;
  services::Canvas& pii_;
  model::TextGrid grid1_;
  int lastResultColumn_ = 0;
  StateTable table_ = StateTable::Full;
  StateStatistics stateStats_;
  bool stateStatsValid_ = false;  // statistics of a Y over the current X
  bool windowReady_ = false;
  bool xAccepted_ = false;
  bool studentTableShown_ = false;
  bool optionChanged_ = false;
  int combo1_ = -1, combo2_ = -1;
  int list2_ = -1, list3_ = -1;
};

}  // namespace correlation
