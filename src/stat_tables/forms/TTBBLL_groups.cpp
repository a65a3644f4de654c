// TTBBLL's page of the groups of a quality parameter: their significance table and options.
#include "services/stat_state.h"
#include "stat_tables/forms/TTBBLL.h"

#include "model/record_ids.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "stat_tables/group_table.h"

namespace stat_tables {

void TTBBLL::buildGroupsPage() {
  // Page 2: the groups of a quality parameter.
  platform::Panel& p2 = panel(2);
  addLabel(&p2, "Label38", "Достоверность разности групп по качеству", 100, 100, 5400, 300);
  // M112 takes the same place as Label38 and starts hidden. SG5_Click swaps the two, so only one
  // of them is to be seen at a time.
  addLabel(&p2, "M112", "Гистограмма - мышью по наименованию параметра", 100, 100, 5400, 300)->hide();
  addButton(&p2, "Command2", "2ВЫПОЛНИТЬ", 5600, 60, 1600, 400);
  addButton(&p2, "CRCEC3", "<<", 7300, 60, 500, 400);
  addLabel(&p2, "LDEC3", "", 7850, 100, 1200, 300);
  addButton(&p2, "CLCEC3", ">>", 9100, 60, 500, 400);
  addButton(&p2, "Command20", "<<", 9800, 60, 500, 400);
  addButton(&p2, "ComII", "I<", 10350, 60, 500, 400);
  addButton(&p2, "Command21", ">>", 10900, 60, 500, 400);
  addButton(&p2, "Command22", ">I", 11450, 60, 500, 400);
  addButton(&p2, "Command15", "COPY", 12150, 60, 1000, 400);
  addButton(&p2, "CGr3", "в EXCEL", 13250, 60, 1400, 400);
  addLabel(&p2, "cprav3", "?", 14800, 100, 300, 300);
  addCheck(&p2, "ChCTD", "p(с) д.р. Стьюдента средних 0,05...0,001", 100, 500, 4400);
  addCheck(&p2, "ChFISH", "p(FD) д.р. Фишера дисперсий 0.05...0.01", 4600, 500, 4200);
  addCheck(&p2, "ChdetC", "details  (1)", 8900, 500, 1500);
  addCheck(&p2, "ChdetF", "details  (6)", 10500, 500, 1500);
  addCheck(&p2, "CDo", "все p", 12100, 500, 1000);
  addCheck(&p2, "ChPUST3", "ВСЕ", 13200, 500, 900);
  // The page's own button, which opens the significance chart as it stands.
  addButton(&p2, "GRAF", "Комманда2", 14200, 460, 1050, 380)->setFont(platform::makeFont("Arial", 8));
  gr3_ = add<platform::FlexGrid>(&p2, "Gr3", 80, 870, kDesignedWidth - 3900, kDesignedHeight - 2370);
  gr3_->setColumnsFitCells(true);  // every figure of the table whole
  add<platform::ListBox>(&p2, "SG5", kDesignedWidth - 3700, 450, 3200, kDesignedHeight - 1900);
  // On two lines, clear of the page's help image in the corner.
  addLabel(&p2, "Label1", "Укажите качественный параметр", kDesignedWidth - 3700, 0, 2950, 440)->setWordWrap(true);
  // The hint lies over the table until a parameter is picked or the user clicks the panel or one
  // of its labels.
  auto* hint = add<platform::Panel>(&p2, "PPic", 2000, 2000, 9000, 2200);
  hint->setBorder(true);
  platform::setBackColour(*hint, 0xF0FFFF);
  addLabel(hint, "Label16", "Укажите качественный параметр в списке справа", 200, 200, 8600, 350);
  addLabel(hint, "М55", "Группы - состояния параметра, для каждого числового параметра", 200, 800, 8600, 350);
  addLabel(hint, "Метка5", "Гистограмма - мышью по наименованию параметра", 200, 1400, 8600, 350);
  // There is no table to export or copy yet. SG5_Click enables both buttons after its first build.
  button("CGr3").setEnabled(false);
  button("Command15").setEnabled(false);
}

void TTBBLL::wireGroupsPage() {
  list("SG5").onClick = [this] { SG5_Click(); };
  connect(&button("Command2"), &QPushButton::clicked, this, [this] { Command2_Click(); });
  gr3_->onClick = [this] { Gr3_Click(); };
  // One handler serves all six boxes and tells them apart by name. Keeping the bare pointer in the
  // closure works because the names are string literals, which last as long as the program.
  for (const char* name : {"ChCTD", "ChFISH", "ChdetC", "ChdetF", "CDo", "ChPUST3"})
    check(name).mouse.onMouseUp = [this, name](int, int, double, double) { groupOption_MouseUp(name); };
  connect(&button("CLCEC3"), &QPushButton::clicked, this, [this] { CLCEC3_Click(); });
  connect(&button("CRCEC3"), &QPushButton::clicked, this, [this] { CRCEC3_Click(); });
  for (const char* name : {"Command20", "Command21", "Command22", "ComII"})
    connect(&button(name), &QPushButton::clicked, this, [this, name] { groupWidth_Click(name); });
  connect(&button("CGr3"), &QPushButton::clicked, this, [this] { CGr3_Click(); });
  connect(&button("Command15"), &QPushButton::clicked, this, [this] { Command15_Click(); });
  connect(&button("GRAF"), &QPushButton::clicked, this, [this] { GRAF_Click(); });
  // The result is dereferenced without a test, so buildGroupsPage must have run first.
  platform::Panel& hint = *panel(2).findChild<platform::Panel*>(QStringLiteral("PPic"));
  hint.onClick = [&hint] { hint.hide(); };
  // Some of these names contain Cyrillic letters. They must be typed with the same characters here
  // as in buildGroupsPage, or the lookup will not match.
  for (const char* name : {"Label16", "М55", "Метка5"}) label(name).onClick = [&hint] { hint.hide(); };
}

// Picks the quality parameter and rebuilds the table for it. groupOption_MouseUp also calls this
// to refresh the table, so it must work without a new pick.
void TTBBLL::SG5_Click() {
  model::Session& s = session();
  label("Label38").hide();
  label("M112").show();
  gr3_->hide();
  panel(2).findChild<platform::Panel*>(QStringLiteral("PPic"))->hide();
  platform::ListBox& sg5 = list("SG5");
  const int index = sg5.ListIndex();
  const std::string item = index >= 0 ? sg5.List(index) : std::string();
  // The parameter is known by the number that leadingNumber takes from the item's text, not by its
  // position in the list. It must be stored before Command2_Click, because buildGroupTable gets
  // the session and the grid but no parameter number.
  s.stats.ChartParam = static_cast<std::int16_t>(model::leadingNumber(item));
  Command2_Click();
  button("CGr3").setEnabled(true);
  button("Command15").setEnabled(true);
  gr3_->show();
}

// Builds the table for whatever parameter the session holds. Redrawing is off during the build,
// and the current cell goes back to the corner before it is turned on again. The silence keeps
// these moves from running Gr3_Click.
void TTBBLL::Command2_Click() {
  platform::BusyCursor busy;
  platform::Silently quiet(*gr3_);
  gr3_->setRedraw(false);
  buildGroupTable(session(), *gr3_);
  gr3_->setRow(0);
  gr3_->setCol(0);
  gr3_->setRedraw(true);
  gr3_->show();
}

void TTBBLL::Gr3_Click() {
  const int r = gr3_->row();
  // The clicked row must yield a block of the table. Otherwise the click does nothing, and neither
  // the level nor the chart is touched.
  if (!takeGroupBlock(session(), *gr3_, r)) return;
  basicStatLevel_ = 0.05;
  session().statCharts().showGroupChart();
}

// Puts the widths held in the session on the grid, so it has to follow any change of them, as in
// groupWidth_Click.
void TTBBLL::F2ColW() { setPColumnWidths(session(), *gr3_); }

void TTBBLL::groupOption_MouseUp(const char* name) {
  // The box's new state goes into the options first, since the rebuild below reads the options and
  // not the box.
  takeOptionBox(name);
  const std::string_view n(name);
  const bool picked = list("SG5").ListIndex() >= 0;
  // These two boxes need a picked parameter and say so when there is none, while the other four
  // are then kept silently. After the rebuild only ChPUST3 is saved here; CDo is not.
  if (n == "CDo" || n == "ChPUST3") {
    if (!picked) {
      session().dialogs().message(std::string(kChooseParameterMessage));
      return;
    }
    SG5_Click();
    if (n == "ChPUST3") saveSettings();
    return;
  }
  // Before a parameter is picked there is nothing to build: the option is only kept.
  if (picked) SG5_Click();
  saveSettings();
}

// CLCEC3 is the ">>" button and adds a decimal; CRCEC3 below is "<<" and takes one away. LDEC3 is
// the label between them.
void TTBBLL::CLCEC3_Click() { stepDecimalsOf(session().windowOptions.GroupDecimals, +1, "LDEC3"); }

void TTBBLL::CRCEC3_Click() { stepDecimalsOf(session().windowOptions.GroupDecimals, -1, "LDEC3"); }

void TTBBLL::groupWidth_Click(const char* name) {
  const std::string_view n(name);
  // The last branch takes every name not tested before it, which among the wired buttons leaves
  // ComII. A fifth button added to the loop in wireGroupsPage would also get Narrow unless it has
  // its own test.
  stepPColumnWidth(session(), n == "Command20"   ? PWidthStep::Narrower
                              : n == "Command21" ? PWidthStep::Wider
                              : n == "Command22" ? PWidthStep::Widest
                                                 : PWidthStep::Narrow);
  // The step changes only the session, so the grid must be given the new widths before they are
  // saved.
  F2ColW();
  saveSettings();
}

void TTBBLL::CGr3_Click() { exportGrid(*gr3_, "Gr3", kGroupTableExport); }

void TTBBLL::Command15_Click() { copyTable(*gr3_); }

// Unlike Gr3_Click, this takes no block from the table, so the chart opens with the data it
// already has.
void TTBBLL::GRAF_Click() { session().statCharts().openGroupChart(); }

}  // namespace stat_tables
