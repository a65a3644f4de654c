// TTBBLL's survival page: the life table and the Kaplan-Meier groups of the survival chart.
#include "stat_tables/forms/TTBBLL.h"

#include <functional>

#include "platform/event_pump.h"
#include "stat_tables/frame.h"
#include "stat_tables/layout.h"
#include "stat_tables/life_table.h"
#include "stat_tables/survival_groups.h"
#include "stat_tables/survival_state.h"

namespace stat_tables {

void TTBBLL::buildSurvivalPage() {
  // Page 5: the life table and the Kaplan-Meier data. The lists open over the page from
  // their labels and close on a pick.
  platform::Panel& p5 = panel(5);
  addLabel(&p5, "Label26", "срок наступления события ( числ. парам )", 100, 0, 3700, 440)->setWordWrap(true);
  addLabel(&p5, "Label27", "числ. парам.  0 или 1 ( 0 - не прослежен )", 3970, 0, 3700, 440)->setWordWrap(true);
  // These boxes stay hidden but hold the two choices. The table builders read their positions,
  // while the user sees Lab2 and Lab5 and picks from List2 and List5.
  for (const char* name : {"Combo2", "Combo5"}) add<platform::ComboBox>(&p5, name, 100, 50, 3700, 330)->hide();
  for (const auto& [name, left] : {std::pair{"Lab2", 100}, {"Lab5", 3970}}) {
    platform::Label* l = addLabel(&p5, name, "", left, 450, 3700, 330);
    l->setBorder(true);
    l->setCursor(Qt::PointingHandCursor);
  }
  addLabel(&p5, "LabSurvivalTitle", "Таблица выживаемости", kDesignedWidth - 4000, 50, 3000, 300);
  addLabel(&p5, "Label9", "интервал:", 7900, 100, 1000, 300);
  text2_ = add<platform::TextBox>(&p5, "Text2", 8950, 60, 700, 330);
  addButton(&p5, "Command9", "ПРЯМОЙ СПОСОБ", 9800, 40, 2600, 400);
  addLabel(&p5, "Label44", "?", 12600, 100, 300, 300)->setCursor(Qt::PointingHandCursor);
  addButton(&p5, "Command28", "<<", 7900, 540, 500, 400);
  addLabel(&p5, "LDEC8", "", 8450, 600, 1100, 300);
  addButton(&p5, "Command27", ">>", 9600, 540, 500, 400);
  addButton(&p5, "Command18", "COPY", 10300, 540, 1000, 400);
  addButton(&p5, "Cope", "в EXCEL", 11400, 540, 1400, 400);
  addCheck(&p5, "Chmediym", "выживаемость (медицина)", 13000, 580, 3000);
  addCheck(&p5, "ChVproc", "%", 16100, 580, 800);
  fgrid1_ = add<platform::FlexGrid>(&p5, "FGrid1", 100, 1050, kDesignedWidth - 1000, 4850);
  fgrid1_->setColumnsFitCells(true);  // every figure of the tables whole
  addLabel(&p5, "Label28", "Таблица функции Kaplan Meier", 100, 6000, 3500, 300);
  addLabel(&p5, "Tiii", "", 3700, 6000, 9900, 300);
  gridKM_ = add<platform::FlexGrid>(&p5, "GridKM", 100, 6300, kDesignedWidth - 5500, kDesignedHeight - 8400);
  gridKM_->setColumnsFitCells(true);
  const int x = kDesignedWidth - kSurvivalCommandsRight;
  addButton(&p5, "Command11", "Go", x, 6000, 1100, 420);
  addButton(&p5, "CGrafic", "+ ВЫБОРКУ", x + 1200, 6000, 1700, 420);
  addButton(&p5, "Kcls", "Clear history", x + 3000, 6000, 1600, 420);
  addButton(&p5, "Command25", "Добавить и показать графики (Kaplan Meier)", x, 6500, 4600, 420);
  addButton(&p5, "ComCLS", "ПОКАЗАТЬ ГРАФИКИ", x, 7000, 2900, 420);
  addCheck(&p5, "ChKM", "Kaplan-Meier", x, 7550, 1900);
  addCheck(&p5, "ChViji", "выживаемость", x + 2000, 7550, 2000);
  addCheck(&p5, "DoNul", "функция до нуля", x, 7900, 2500);
  addButton(&p5, "CCopy", "COPY   TABLE Kaplan Meier", x, 8300, 3500, 420);
  for (int i = 1; i <= kSurvivalLabels; ++i) {
    // Labvib(i) puts together the same name, so the two must agree. The labels stand 500 apart:
    // number 3 is at x + 1000.
    const std::string name = "Labvib_" + std::to_string(i);
    addLabel(&p5, name.c_str(), std::to_string(i), x + (i - 1) * 500, 8850, 400, 300)->hide();
  }
  add<platform::Panel>(&p5, "PicMaer", 0, kDesignedHeight - 2100, kDesignedWidth, 600);
  // The lists share their left edges with Lab2 and Lab5, 100 and 3970. They are raised to cover
  // the grid below them when open.
  for (const char* name : {"List2", "List5"}) {
    auto* l = add<platform::ListBox>(&p5, name, std::string_view(name) == "List2" ? 100 : 3970, 400, 3700,
                                     kDesignedHeight - 1900);
    l->raise();
  }
  fgrid1_->hide();
  gridKM_->hide();
  // The first three are enabled once a life table is built. ComCLS waits longer, for
  // CGrafic_Click.
  for (const char* name : {"Cope", "CGrafic", "Command18", "ComCLS"}) button(name).setEnabled(false);
}

void TTBBLL::wireSurvivalPage() {
  // Adapts a handler without arguments to the mouse-up event, whose button and position are not
  // needed here.
  const auto mouseUp = [](auto& control, std::function<void()> handler) {
    control.mouse.onMouseUp = [handler = std::move(handler)](int, int, double, double) { handler(); };
  };
  onClicked("Command9", &TTBBLL::Command9_Click);
  onClicked("Command27", &TTBBLL::Command27_Click);
  onClicked("Command28", &TTBBLL::Command28_Click);
  onClicked("Command18", &TTBBLL::Command18_Click);
  onClicked("Cope", &TTBBLL::Cope_Click);
  onClicked("Command11", &TTBBLL::Command11_Click);
  onClicked("CGrafic", &TTBBLL::CGrafic_Click);
  onClicked("Command25", &TTBBLL::Command25_Click);
  onClicked("ComCLS", &TTBBLL::ComCLS_Click);
  onClicked("Kcls", &TTBBLL::Kcls_Click);
  onClicked("CCopy", &TTBBLL::CCopy_Click);
  text2_->keys.onKeyUp = [this](int&, int) { Text2_KeyUp(); };
  // Text2_KeyUp only updates the session while the user types; the settings are written once, when
  // the box loses the focus.
  text2_->onLostFocus = [this] { saveSettings(); };
  mouseUp(check("Chmediym"), [this] { Chmediym_MouseUp(); });
  mouseUp(check("ChViji"), [this] { ChViji_MouseUp(); });
  mouseUp(check("ChVproc"), [this] { ChVproc_MouseUp(); });
  mouseUp(check("ChKM"), [this] { ChKM_MouseUp(); });
  check("DoNul").onClick = [this] { DoNul_Click(); };
  mouseUp(list("List2"), [this] { List2_MouseUp(); });
  mouseUp(list("List5"), [this] { List5_MouseUp(); });
  label("Lab2").onClick = [this] { list("List2").show(); };
  label("Lab5").onClick = [this] { list("List5").show(); };
  label("Label44").onClick = [this] { showTopicBoard(6); };
}

// ---- the life table ----

platform::Label& TTBBLL::Labvib(int i) { return label(("Labvib_" + std::to_string(i)).c_str()); }

// Builds the life table from the interval box and the two hidden combos. It returns true only for
// a finished table, and Command25_Click relies on this before it adds a group.
bool TTBBLL::buildSurvivalTable() {
  model::Session& s = session();
  // The interval must be in the session before the build, because buildLifeTable does not get it
  // as an argument.
  if (!takeSurvivalInterval(s, text2_->text())) return false;
  LifeTableOutcome outcome = LifeTableOutcome::NotNumbers;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*fgrid1_);
    fgrid1_->setRedraw(false);
    // Combo positions count from 0 and parameters from 1. A combo with nothing picked, at -1,
    // passes 0.
    outcome = buildLifeTable(s, *fgrid1_, combo("Combo2").ListIndex() + 1, combo("Combo5").ListIndex() + 1);
    fgrid1_->setRedraw(true);
  }
  // On failure the buttons keep their state and the grid is neither shown nor hidden. Redrawing is
  // already on again by then.
  if (outcome != LifeTableOutcome::Built) return false;
  fgrid1_->show();
  for (const char* name : {"Cope", "CGrafic", "Command18"}) button(name).setEnabled(true);
  return true;
}

void TTBBLL::Command9_Click() { buildSurvivalTable(); }

// Text that gives no interval leaves the last good one in the session, so a half-typed number does
// no harm and brings no message.
void TTBBLL::Text2_KeyUp() {
  // Only an interval the table can use is taken; the buttons refuse the box otherwise.
  if (const std::optional<int> interval = readSurvivalInterval(text2_->text()))
    session().windowOptions.SurvivalInterval = static_cast<std::int16_t>(*interval);
}

// The option is taken before the life table is built again, so the new table follows it.
void TTBBLL::Chmediym_MouseUp() {
  takeOptionBox("Chmediym");
  saveSettings();
  Command9_Click();
}

void TTBBLL::ChViji_MouseUp() {
  // takeOptionBox both stores the box's state and returns it, and the chart gets the returned
  // value.
  session().statCharts().setSurvivalOptionVisible(takeOptionBox("ChViji"));
  saveSettings();
}

// Stores the choice without rebuilding the table.
void TTBBLL::ChVproc_MouseUp() {
  takeOptionBox("ChVproc");
  saveSettings();
}

void TTBBLL::stepStatDecimals(int delta) {
  std::int16_t& decimals = session().windowOptions.StatDecimals;
  // One decimal is the floor: at 1 a step down is refused, and at 2 it is still allowed. The test
  // uses the effective count, which may differ from the stored value.
  if (delta < 0 && effectiveDecimals(decimals) == 1) return;
  // Command9_Click is passed along so that the life table can be rebuilt with the new decimals.
  stepDecimalsOf(decimals, delta, "LDEC8", &TTBBLL::Command9_Click);
}

void TTBBLL::Command27_Click() { stepStatDecimals(+1); }

void TTBBLL::Command28_Click() { stepStatDecimals(-1); }

// The common end of a pick in List2 or List5: it copies the position to the hidden combo, records
// it in the session through choice, closes the list and refreshes the label.
void TTBBLL::survivalListPicked(const char* listName, const char* comboName, const char* labelName,
                                std::int16_t& choice) {
  platform::ListBox& l = list(listName);
  platform::ComboBox& c = combo(comboName);
  const int index = l.ListIndex();
  // A position the combo does not have leaves the combo as it was, but choice still gets the
  // value, -1 for no pick.
  if (index >= 0 && index < c.ListCount()) {
    platform::Silently quiet(c);
    c.setListIndex(index);
  }
  // The stored position counts from 0, unlike the numbers passed to the table builders, which are
  // one higher.
  choice = static_cast<std::int16_t>(index);
  l.hide();
  // The caption is read from the combo, so this must come after the combo has been set.
  label(labelName).setCaption(c.text());
  saveSettings();
}

void TTBBLL::List2_MouseUp() {
  survivalListPicked("List2", "Combo2", "Lab2", session().windowOptions.SurvivalTimeParamChoice);
}

void TTBBLL::List5_MouseUp() {
  survivalListPicked("List5", "Combo5", "Lab5", session().windowOptions.SurvivalStatusParamChoice);
}

void TTBBLL::Command18_Click() { copyTable(*fgrid1_); }

void TTBBLL::Cope_Click() { exportGridBusy(*fgrid1_, "FGrid1", kLifeTableExport); }

// ---- the groups of the survival chart ----

void TTBBLL::Command11_Click() {
  // Adds one group to the survival chart. CGrafic_Click and Command25_Click set their options in
  // the session first and then call this, so it reads the session and not the option boxes.
  model::Session& s = session();
  if (!takeSurvivalInterval(s, text2_->text())) return;
  GroupAddition added;
  {
    platform::BusyCursor busy;
    // Both grids are passed to addSurvivalGroup, so both are silenced and frozen for the call.
    platform::Silently quietTable(*fgrid1_);
    platform::Silently quietGroups(*gridKM_);
    fgrid1_->setRedraw(false);
    gridKM_->setRedraw(false);
    added = addSurvivalGroup(s, survivalMemo_, *fgrid1_, *gridKM_, combo("Combo2").ListIndex() + 1,
                             combo("Combo5").ListIndex() + 1);
    fgrid1_->setRedraw(true);
    gridKM_->setRedraw(true);
  }
  // The life table can be ready even when no group was added, so it is shown before the early
  // return below.
  if (added.lifeTableBuilt) {
    fgrid1_->show();
    for (const char* name : {"Cope", "CGrafic", "Command18"}) button(name).setEnabled(true);
  }
  if (!added.added) return;
  // Curves are numbered from 1, and one beyond the last label is still added but gets no label.
  if (added.curve >= 1 && added.curve <= kSurvivalLabels) Labvib(added.curve).show();
  label("Tiii").setCaption(survivalMemo_.comparison);
  // The Kaplan-Meier grid appears only while its option is on; otherwise a new group hides it.
  gridKM_->setVisible(s.windowOptions.KaplanMeierOn != 0);
  s.statCharts().openSurvivalChart();
}

void TTBBLL::CGrafic_Click() {
  // Both options must be set before Command11_Click, which reads them from the session.
  takeOptionBox("ChKM");
  session().windowOptions.SurvivalOn = 1;
  Command11_Click();
  button("ComCLS").setEnabled(true);
}

void TTBBLL::Command25_Click() {
  // A table that cannot be built adds no group either.
  if (!buildSurvivalTable()) return;
  // The box is read before the chart opens and its state applied afterwards, once Command11_Click
  // has opened the chart.
  const bool curves = takeOptionBox("ChViji");
  // Sets the option directly without looking at ChKM, so that Command11_Click shows the
  // Kaplan-Meier grid.
  session().windowOptions.KaplanMeierOn = 1;
  Command11_Click();
  session().statCharts().setSurvivalOptionVisible(curves);
}

void TTBBLL::ComCLS_Click() { session().statCharts().drawAndShowSurvivalChart(); }

// Drops all groups, hides their labels and hides both grids. The life table's buttons keep their
// state.
void TTBBLL::Kcls_Click() {
  for (int i = 1; i <= kSurvivalLabels; ++i) Labvib(i).hide();
  {
    platform::Silently quiet(*gridKM_);
    clearSurvivalGroups(session(), *gridKM_);
  }
  gridKM_->hide();
  fgrid1_->hide();
}

// A change of this option discards the groups gathered so far, and they must be added again.
void TTBBLL::ChKM_MouseUp() {
  takeOptionBox("ChKM");
  Kcls_Click();
  saveSettings();
}

// Turns the box into 1 or 0 for the session. No settings are saved and nothing is redrawn here.
void TTBBLL::DoNul_Click() {
  session().survival.KaplanMeierToZero = static_cast<std::int16_t>(check("DoNul").value() == 1 ? 1 : 0);
}

void TTBBLL::CCopy_Click() {
  // The figures are copied with the session's decimal separator, and the grid is kept silent
  // meanwhile.
  platform::Silently quiet(*gridKM_);
  COPPY(*gridKM_, clipboard_, session().formats.decimalSeparator);
}

}  // namespace stat_tables
