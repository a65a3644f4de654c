// TTBBLL's basic statistics page: every parameter's statistics with their level and decimals.
#include "stat_tables/forms/TTBBLL.h"

#include "platform/event_pump.h"
#include "stat_tables/basic_stats.h"
#include "stats/number_forms.h"

namespace stat_tables {

// Builds and runs the page that shows each parameter's basic statistics in one grid. A click on
// the show button calls Command5_Click, which fills the grid and brings out the level controls and
// the copy and export buttons. The two arrow labels step the significance level through the
// session and come back to Command5_Click, so the table follows the level. Controls are looked up
// by object name, so the page must be built before it is wired.
void TTBBLL::buildBasicPage() {
  platform::Panel& p = panel(0);
  addLabel(&p, "Label3", "Базовая статистика", 100, 100, 3000, 350);
  addButton(&p, "Command5", "Показать статистику", 3200, 60, 2600, 450);
  addLabel(&p, "Label46", "?", 6000, 100, 300, 300);
  // The panel ends short of the page's help image "i" at its top right corner, so that the
  // image stays in sight and under the mouse once the panel's buttons are shown.
  auto* ostat = add<platform::Panel>(&p, "PicOstat", kDesignedWidth - 9000, 20, 8250, 560);
  add<platform::Shape>(ostat, "Shape2", 0, 0, 3000, 540);
  addLabel(ostat, "Label36", "p =", 100, 120, 400, 300);
  addLabel(ostat, "L_LL", "<", 550, 120, 300, 300);
  addLabel(ostat, "L_P", "", 900, 120, 900, 300);
  addLabel(ostat, "Label8", ">", 1850, 120, 300, 300);
  addButton(ostat, "Command23", "<<", 3100, 60, 500, 420);
  addLabel(ostat, "LDEC4", "", 3650, 120, 1400, 300);
  addButton(ostat, "Command24", ">>", 5100, 60, 500, 420);
  addButton(ostat, "CCOPY1", "COPY", 5800, 60, 1000, 420);
  addButton(ostat, "Comm1", "в EXCEL", 6900, 60, 1350, 420);
  for (const char* name : {"L_LL", "L_P", "Label8"}) label(name).setCursor(Qt::PointingHandCursor);
  gr1_ = add<platform::FlexGrid>(&p, "Gr1", 100, 700, kDesignedWidth - 700, kDesignedHeight - 2600 - 1200);
  gr1_->setColumnsFitCells(true);  // every figure of the table whole
  // The search goes down into PicOstat, where these controls sit. They stay hidden until
  // Command5_Click shows the first table.
  for (const char* name : {"Shape2", "L_P", "L_LL", "Label8"}) p.findChild<QWidget*>(QString::fromUtf8(name))->hide();
  button("Comm1").setEnabled(false);
  button("CCOPY1").setEnabled(false);
  button("Comm1").hide();
  button("CCOPY1").hide();
}

void TTBBLL::wireBasicPage() {
  connect(&button("Command5"), &QPushButton::clicked, this, [this] { Command5_Click(); });
  label("L_LL").onClick = [this] { L_LL_Click(); };
  label("Label8").onClick = [this] { Label8_Click(); };
  label("L_P").onClick = [this] { L_P_Click(); };
  connect(&button("Command23"), &QPushButton::clicked, this, [this] { Command23_Click(); });
  connect(&button("Command24"), &QPushButton::clicked, this, [this] { Command24_Click(); });
  connect(&button("CCOPY1"), &QPushButton::clicked, this, [this] { CCOPY1_Click(); });
  connect(&button("Comm1"), &QPushButton::clicked, this, [this] { Comm1_Click(); });
}

void TTBBLL::GGG1() { stat_tables::GGG1(session().base, *gr1_); }

void TTBBLL::Command5_Click() {
  if (!baseOpen()) return;
  for (const char* name : {"L_P", "L_LL", "Label8"}) label(name).show();
  panel(0).findChild<QWidget*>(QStringLiteral("Shape2"))->show();
  button("Comm1").show();
  button("CCOPY1").show();
  // PicStat7 gives way to the table.
  picStat7_->hide();
  {
    platform::BusyCursor busy;
    // Hidden and with redraw off, the grid is not painted for each cell written; both must be
    // restored before the block ends.
    gr1_->hide();
    gr1_->setRedraw(false);
    calculateBasicStatistics(session(), *gr1_, platform::twipsWidth(*gr1_));
    gr1_->setRedraw(true);
    gr1_->show();
  }
  // Enabled after the calculation, so a first copy or export finds a filled grid.
  button("Comm1").setEnabled(true);
  button("CCOPY1").setEnabled(true);
}

void TTBBLL::L_LL_Click() {
  const LevelStep step = levelTowardsLarger(session());
  // Disabling the label and moving the level are separate answers: a step may do both, and then
  // the new level is still shown.
  if (step.disableSelf) label("L_LL").setEnabled(false);
  if (!step.moved) return;
  label("Label8").setEnabled(true);
  showLevelAndCalculate(step.level);
}

void TTBBLL::Label8_Click() {
  // The opposite arrow comes back before the step is tried, whether or not the level then moves.
  label("L_LL").setEnabled(true);
  const LevelStep step = levelTowardsSmaller(session());
  if (step.disableSelf) label("Label8").setEnabled(false);
  if (step.moved) showLevelAndCalculate(step.level);
}

void TTBBLL::showLevelAndCalculate(double level) {
  // The calculation gets the session and not this member, so the step must already have been taken
  // there. The member keeps the level for L_P_Click.
  basicStatLevel_ = level;
  label("L_P").setCaption(stats::displayText(level, session().formats.decimalSeparator));
  Command5_Click();
}

// The text from quickT replaces the level in the caption until the next step writes the level
// back.
void TTBBLL::L_P_Click() { label("L_P").setCaption(quickT(session(), *gr1_, basicStatLevel_)); }

// No redo is passed, so the table on show keeps its decimals until it is calculated again.
void TTBBLL::Command23_Click() { stepDecimalsOf(session().windowOptions.BasicStatDecimals, -1, "LDEC4"); }

void TTBBLL::Command24_Click() { stepDecimalsOf(session().windowOptions.BasicStatDecimals, +1, "LDEC4"); }

void TTBBLL::CCOPY1_Click() { copyTable(*gr1_); }

void TTBBLL::Comm1_Click() { exportGrid(*gr1_, "Gr1", kBasicStatExport); }

}  // namespace stat_tables
