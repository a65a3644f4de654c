/*
 * Turns the window's events into computations, drawings and calls of the view. A choice in a list
 * passes through the grid handler, which refuses unsuitable parameters, to the combo handler,
 * which does the work. Combo1_Click starts afresh for an X with empty pictures and a new table;
 * Combo2_Click then adds a Y to them, so X has to come first. The table, its last result column
 * and the state statistics are shared between the handlers, and option changes repeat these
 * choices to bring the drawings up to date.
 */
#include "correlation/window.h"

#include <algorithm>
#include <stdexcept>

#include "correlation/state.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/critical_values.h"

namespace correlation {

// Returns a reference, so optionReleased compares and stores through the same field.
std::int16_t& optionValue(model::Session& s, Option o) {
  model::WindowOptions& w = s.windowOptions;
  switch (o) {
    case Option::LabelXRecordNumbers: return w.LabelXRecordNumbers;
    case Option::LabelYRecordNumbers: return w.LabelYRecordNumbers;
    case Option::LabelXValues: return w.LabelXValues;
    case Option::LabelYValues: return w.LabelYValues;
    case Option::ShowCorrelationError: return w.ShowCorrelationError;
    case Option::ShowCorrelationVerdict: return w.ShowCorrelationVerdict;
    case Option::ShowCorrelationN: return w.ShowCorrelationN;
    case Option::ShowCorrelationP: return w.ShowCorrelationP;
    case Option::ShowCorrelationT: return w.ShowCorrelationT;
    case Option::ShowCorrelationF: return w.ShowCorrelationF;
    case Option::LabelGroupValues: return w.LabelGroupValues;
    case Option::LabelGroupPercents: return w.LabelGroupPercents;
    case Option::ShowStateBars: return w.ShowStateBars;
    case Option::ShowStateCounts: return w.ShowStateCounts;
    case Option::ShowStatePercents: return w.ShowStatePercents;
    case Option::GroupStatisticsMode: return w.GroupStatisticsMode;
  }
  return w.GroupStatisticsMode;
}

bool CorrelationWindow::load() {
  if (s_.loadFlags.BaseLoaded != 1 || s_.base.ParamCount < 1) {
    s_.dialogs().message(std::string(kNoBaseMessage));
    return false;
  }
  model::WindowOptions& o = s_.windowOptions;
  applyLoadedOptions(o, o.NoFormSettings == 1);
  o.NoFormSettings = 0;
  const auto colours = legendColours();
  s_.shellState.SeriesColours = colours;
  s_.stats.StudentColumn = 10;
  const model::Mat<model::Cell>& t = s_.statTables.StudentTable;
  // Row 0 of the Student table holds the level of each column. The level falls back to 0.05 when
  // column 10 is not there.
  s_.stats.StudentLevel = t.inBounds(0, 10) ? static_cast<float>(t(0, 10).asNumber()) : 0.05f;
  view_.fillParamControls(buildParamControls(s_.base));
  ResetCurves();
  s_.correlation.StateCountsX.redim(s_.base.MenuRowCount);
  // The first choices run with windowReady_ false, which is passed on to describeX and relateY;
  // both handlers stop at a NotReady answer. The flag is set only after them, so later choices
  // count as real ones.
  windowReady_ = false;
  xAccepted_ = false;
  combo1_ = 0;
  Combo1_Click();
  combo2_ = 0;
  Combo2_Click();
  windowReady_ = true;
  view_.refreshLabels();
  return true;
}

bool CorrelationWindow::qualityX() const { return xKindOf(s_.base, s_.stats.ParamX) == XKind::Quality; }

void CorrelationWindow::List2_Click(int k) {
  view_.collapseTable();
  studentTableShown_ = false;
  const int p = k + 1;
  const XKind kind = xKindOf(s_.base, p);
  if (kind == XKind::Refused) {
    s_.dialogs().message(std::string(kTypeRefusal));
    return;
  }
  list2_ = k;
  view_.showOptionPanels(kind);
  // Set before Grid2_Click, because Combo1_Click picks the graph's scales by the kind of ParamX. A
  // refused type has returned above, leaving the former ParamX and list selection in force.
  s_.stats.ParamX = static_cast<std::int16_t>(p);
  view_.xTaken();
  Grid2_Click(p);
}

void CorrelationWindow::Grid2_Click(int row) {
  view_.hideNotices();
  if (isTextParam(s_.base, row)) {
    view_.showNotice(Notice::Text);
    return;
  }
  combo1_ = row - 1;
  Combo1_Click();
}

void CorrelationWindow::Combo1_Click() {
  view_.PICcls();
  const int p = combo1_ + 1;
  // The graph's scales follow the kind of the X in force when the choice is made.
  XDrawing d;
  d.label31Top = setGraphScales(s_.charts, qualityX(), pii_.widthTwips(), pii_.heightTwips());
  pi0_.setScale(0, 115, 211, -20);
  pii_.setTwips();
  pi0_.clear();
  pii_.clear();
  // The results of the former X are dropped before describeX runs, so an early return leaves an
  // empty table and no state statistics that Label33_Click or Label34_Click could show for the
  // wrong X.
  lastResultColumn_ = 0;
  stateStatsValid_ = false;
  grid1_ = model::TextGrid();
  grid1_.resize(2, 1);
  view_.clearForX();
  const XOutcome out = describeX(s_, p, windowReady_);
  if (out.run == XRun::NotReady) return;
  ResetCurves();
  const XKind kind = xKindOf(s_.base, p);
  if (out.run == XRun::Done) {
    xAccepted_ = true;
    d.chart = DrawOneParameterChart(s_, pi0_, pii_, grid1_, s_.windowOptions.ShowStatePercents == 1);
    if (kind != XKind::Quality) d.frame = RAMKA(s_, pii_, {true, true, false, false}, view_.frameLabels());
    FillXResultColumn(s_, grid1_, lastResultColumn_);
  }
  view_.showX(kind, out, d);
  view_.showTable(grid1_, 0);
}

void CorrelationWindow::List3_Click(int k) {
  view_.collapseTable();
  // While the Student table is shown, X is taken again first. List2_Click also clears the flag, so
  // this happens once.
  if (studentTableShown_ && list2_ >= 0) List2_Click(list2_);
  list3_ = k;
  Grid3_Click(k + 1);
}

void CorrelationWindow::Grid3_Click(int row) {
  view_.hideNotices();
  if (isTextParam(s_.base, row)) {
    view_.showNotice(Notice::Text);
    return;
  }
  if (xKindOf(s_.base, row) == XKind::Quality) {
    view_.showNotice(Notice::Quality);
    return;
  }
  combo2_ = row - 1;
  Combo2_Click();
}

void CorrelationWindow::Combo2_Click() {
  // Kept so that the handler below can put the count back if the computation or the drawing
  // throws.
  const std::int16_t curves = s_.correlation.CurveCount;
  try {
    const bool q = qualityX();
    if (s_.stats.ParamX >= 1) setGraphScales(s_.charts, q, pii_.widthTwips(), pii_.heightTwips());
    const YOutcome out = relateY(s_, combo2_ + 1, windowReady_);
    if (out.run == YRun::TooMany) s_.dialogs().message(std::string(kTooManyCurves));
    if (out.run == YRun::Ignored || out.run == YRun::NotReady || out.run == YRun::TooMany) return;
    YDrawing d;
    // Compared with the column count after drawing to tell whether the table grew or was cut back.
    const int tableFrom = grid1_.cols();
    if (out.run == YRun::Done) {
      DrawXReferenceCurve(s_, pi0_, pii_);
      d.axes = RAMKA(s_, pii_, {true, true, false, false}, view_.frameLabels());
      DrawPairByXType(d);
    }
    view_.showY(out, d);
    // A new column narrows the one before it; a table cut back or rewritten is shown whole.
    if (d.states) view_.showTable(grid1_, 0);
    else if (grid1_.cols() > tableFrom) view_.showTable(grid1_, std::max(0, tableFrom - 1));
    else if (grid1_.cols() < tableFrom) view_.showTable(grid1_, 0);
  } catch (const std::exception&) {
    // A failed curve is not counted.
    s_.correlation.CurveCount = curves;
    s_.dialogs().message(std::string(kCalculationFailed));
  }
}

void CorrelationWindow::DrawPairByXType(YDrawing& d) {
  const XKind kind = xKindOf(s_.base, s_.stats.ParamX);
  if (kind == XKind::Quality) {
    d.states = GRAFIC_22(s_, pi0_, pii_, grid1_, table_, s_.windowOptions.ShowStatePercents == 1, stateStats_);
    // From here on Label33_Click and Label34_Click can fill their tables from stateStats_ without
    // computing it again; Combo1_Click withdraws this for a new X.
    stateStatsValid_ = true;
    return;
  }
  if (kind != XKind::Number && kind != XKind::Date) return;
  d.graph = GRAFIC_21(s_, pi0_, pii_);
  FillPairResultColumn(s_, grid1_, lastResultColumn_);
  d.right = RAMKA(s_, pii_, {false, false, true, false}, view_.frameLabels());
}

void CorrelationWindow::HScr1_Change(int value) {
  // The qualifier is needed: inside the class the plain name finds the member, which hides the
  // function of the namespace.
  const BrowserStep step = correlation::HScr1_Change(s_, pi0_, value);
  if (step.moved) view_.showBrowser(step);
}

void CorrelationWindow::Panel3D21_Click() { view_.showLevel(correlation::Panel3D21_Click(s_)); }

void CorrelationWindow::Command7_Click() {
  stats::stepStudentColumn(s_, 1);
  Panel3D21_Click();
}

void CorrelationWindow::Command6_Click() {
  stats::stepStudentColumn(s_, -1);
  Panel3D21_Click();
}

void CorrelationWindow::Command4_Click() {
  Command7_Click();
  // The confidence intervals depend on the Student column, so Y is computed and drawn again at the
  // new level.
  Combo2_Click();
}

void CorrelationWindow::Command5_Click() {
  Command6_Click();
  Combo2_Click();
}

void CorrelationWindow::Label33_Click() {
  // The choice is stored even when X is not a quality, and the next GRAFIC_22 in the interval mode
  // uses it.
  table_ = StateTable::Full;
  if (!qualityX()) return;
  FillFullStatisticsTable(s_, stateStatsValid_ ? &stateStats_ : nullptr, grid1_);
  view_.showTable(grid1_, 0);
}

void CorrelationWindow::Label34_Click() {
  table_ = StateTable::ExcelChart;
  if (!qualityX()) return;
  FillExcelChartTable(s_, stateStatsValid_ ? &stateStats_ : nullptr, grid1_);
  view_.showTable(grid1_, 0);
}

void CorrelationWindow::Command3D8_Click() {
  correlation::Command3D8_Click(grid1_, lastResultColumn_);
  view_.showTable(grid1_, 0);
}

// Repeats the combo indices, not the list selections that retake uses, so it does not pass through
// the type checks again.
void CorrelationWindow::GGSSTT() {
  if (!xAccepted_) return;
  Combo1_Click();
  Combo2_Click();
}

// X goes first because it empties the pictures and the table. Of several Ys only the one selected
// last is then drawn again.
void CorrelationWindow::retake() {
  if (list2_ >= 0) List2_Click(list2_);
  if (list3_ >= 0) List3_Click(list3_);
}

void CorrelationWindow::paint() {
  // Runs once per opening: unload sets the state back to 0, and the next paint resets the curves
  // again.
  if (s_.stats.GraphPaintState == 1) return;
  ResetCurves();
  s_.stats.GraphPaintState = 1;
}

void CorrelationWindow::ResetCurves() {
  s_.correlation.CurveCount = 0;
  const bool q = qualityX();
  if (q) {
    // The scale must be set first, since the box is given in its units.
    pi0_.setScale(0, 115, 211, -20);
    pi0_.box(0, -10, 210, 100, 0xFFFFFF, true);
  }
  view_.resetCurves(q);
}

void CorrelationWindow::save() {
  view_.saveSettings();
  // What has just been written need not be saved again, so unload asks for a save only if
  // something changes after this.
  optionChanged_ = false;
}

void CorrelationWindow::stepDecimals(int delta) {
  model::WindowOptions& o = s_.windowOptions;
  o.ResultDecimals = static_cast<std::int16_t>(stepResultDecimals(o.ResultDecimals, delta));
  view_.refreshLabels();
  save();
}

void CorrelationWindow::stepStateNameLength(int delta) {
  model::WindowOptions& o = s_.windowOptions;
  o.StateNameLength = static_cast<std::int16_t>(stepNameLength(o.StateNameLength, delta));
  view_.refreshLabels();
  retake();
  save();
}

void CorrelationWindow::stepGraphNameLength(int delta) {
  model::WindowOptions& o = s_.windowOptions;
  o.GraphNameLength = static_cast<std::int16_t>(stepNameLength(o.GraphNameLength, delta));
  optionChanged_ = true;
  view_.refreshLabels();
  GGSSTT();
}

void CorrelationWindow::optionReleased(Option o, int value) {
  std::int16_t& v = optionValue(s_, o);
  if (v == value) return;
  v = static_cast<std::int16_t>(value);
  optionChanged_ = true;
  // The correlation text switches are saved at once, which clears optionChanged_ again. The group
  // and state switches change what is drawn, so X and Y are taken again. The record and value
  // labels are only stored here and wait for unload to report the change.
  switch (o) {
    case Option::ShowCorrelationError:
    case Option::ShowCorrelationVerdict:
    case Option::ShowCorrelationN:
    case Option::ShowCorrelationP:
    case Option::ShowCorrelationT:
    case Option::ShowCorrelationF: save(); break;
    case Option::LabelGroupValues:
    case Option::LabelGroupPercents:
      ResetCurves();
      retake();
      break;
    case Option::ShowStateBars:
    case Option::ShowStateCounts:
    case Option::ShowStatePercents: retake(); break;
    case Option::GroupStatisticsMode:
      // Leaving the interval mode needs a new table, because the other mode would take the
      // interval table's columns for means of earlier Ys. This call provides it even when no list
      // item is selected and retake does nothing.
      if (value != 1) Combo1_Click();
      ResetCurves();
      retake();
      break;
    default: break;
  }
  view_.refreshLabels();
}

bool CorrelationWindow::unload(bool geometryChanged) {
  // Read before the flag is cleared, so a pending option change still reaches the caller.
  const bool saveNow = geometryChanged || optionChanged_;
  optionChanged_ = false;
  s_.stats.GraphPaintState = 0;
  xAccepted_ = false;
  return saveNow;
}

}  // namespace correlation
