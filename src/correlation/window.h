#pragma once
// The correlation window's behaviour without its controls: the load, the choice of X and
// of each Y through the lists and the hidden grids and combo boxes, the option switches
// with their saves and re-takes, the first paint and the unload. The window implements
// the view; messages go through the session's dialogs.

#include <string>

#include "correlation/analysis.h"
#include "correlation/frame.h"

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
  // The pictures, captions and table are cleared for a new X (also before the window is ready).
  virtual void clearForX() {}
  virtual void showX(XKind, const XOutcome&) {}
  virtual void showY(const YOutcome&) {}
  // A new set of curves: for a quality X the plotting area is painted white.
  virtual void resetCurves(bool /*qualityX*/) {}
  // Writes the window's settings file with its present geometry.
  virtual void saveSettings() {}
  // The decimals label, the name-length labels, the level labels.
  virtual void refreshLabels() {}
};

class CorrelationWindow {
 public:
  CorrelationWindow(model::Session& s, WindowView& view) : s_(s), view_(view) {}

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

  model::Session& s_;
  WindowView& view_;
  bool windowReady_ = false;
  bool xAccepted_ = false;
  bool studentTableShown_ = false;
  bool optionChanged_ = false;
  int combo1_ = -1, combo2_ = -1;
  int list2_ = -1, list3_ = -1;
};

}  // namespace correlation
