// TTBBLL's cross tables page: the rows and columns of two quality parameters and their counts.
#include "stat_tables/forms/TTBBLL.h"

#include <functional>

#include "platform/colours.h"
#include "platform/event_pump.h"
#include "stat_tables/cross_table.h"
#include "stat_tables/frame.h"
#include "stat_tables/layout.h"

namespace stat_tables {

// Only creates the controls. wireCrossPage looks them up by name, so a name changed here must
// change there and in the handlers too.
void TTBBLL::buildCrossPage() {
  // Page 6: cross tables.
  platform::Panel& p6 = panel(6);
  add<platform::ListBox>(&p6, "List4", 100, 150, 3300, kDesignedHeight - 1500);
  add<platform::ListBox>(&p6, "List3", kDesignedWidth - 3800, 150, 3300, kDesignedHeight - 1500);
  add<platform::ComboBox>(&p6, "Combo4", 3700, 150, 2700, 330);
  add<platform::ComboBox>(&p6, "Combo3", 6500, 150, 2700, 330);
  addButton(&p6, "Command1", " РАСЧЕТ", 9300, 120, 1400, 400);
  addCheck(&p6, "ChAvto", "авторасчет", 10800, 170, 1500);
  addButton(&p6, "Command17", "COPY", 12400, 120, 900, 400);
  addButton(&p6, "CGr5", "в EXCEL", 13400, 120, 1200, 400);
  addLabel(&p6, "Label45", "?", 14750, 170, 300, 300)->setCursor(Qt::PointingHandCursor);
  gr5_ = add<platform::FlexGrid>(&p6, "Gr5", 3700, 700, kDesignedWidth - 7700, kDesignedHeight - 2700);
  gr5_->setColumnsFitCells(true);  // every figure of the table whole
  // The help panel is a child of the form, not of page 6, so it can lie over the page. It starts
  // hidden, and raise puts it above the form's other children once Label45 opens it.
  auto* help = add<platform::Panel>(this, "Picture1", 3000, 2000, kPicture1Width, kPicture1Height);
  help->setBorder(true);
  platform::setBackColour(*help, 0xF0FFFF);
  addLabel(help, "Label48", std::string(kCrossHelpTitle), 200, 200, 8600, 350);
  addLabel(help, "Label49", std::string(kCrossHelpText), 200, 900, 8600, 700)->setWordWrap(true);
  addButton(help, "Command7", "OK", 3900, 3200, 1200, 450);
  help->hide();
  help->raise();
}

void TTBBLL::wireCrossPage() {
  list("List4").onClick = [this] { List4_Click(); };
  list("List3").onClick = [this] { List3_Click(); };
  combo("Combo4").onClick = [this] { Combo4_Click(); };
  combo("Combo3").onClick = [this] { Combo3_Click(); };
  onClicked("Command1", &TTBBLL::Command1_Click);
  onClicked("Command17", &TTBBLL::Command17_Click);
  onClicked("CGr5", &TTBBLL::CGr5_Click);
  // Both closures keep a reference to this panel, so it must live as long as Label45 and Command7
  // do.
  platform::Panel& help = namedPanel("Picture1");
  label("Label45").onClick = [&help] { help.show(); };
  connect(&button("Command7"), &QPushButton::clicked, this, [&help] { help.hide(); });
}

namespace {

// Gives the box the position and runs its Click once, also when it already had it.
void pickRaisingClick(platform::ComboBox& c, int index, const std::function<void()>& handler) {
  if (c.ListIndex() == index) {
    handler();
    return;
  }
  // The box's own Click, attached in wireCrossPage, does the work here. Calling handler as well
  // would build the table twice.
  c.setListIndex(index);
}

}  // namespace

// A pick of the row parameter drops the column choice and then rebuilds the rows through Combo4.
// List positions count from 0 and parameters from 1, so the first item goes to acceptCrossPick as
// 1.
void TTBBLL::List4_Click() {
  platform::ListBox& l = list("List4");
  const int index = l.ListIndex();
  if (index < 0) return;
  if (!acceptCrossPick(session(), index + 1)) return;
  {
    // The old column choice belongs to the previous rows. The inner block ends the silence on both
    // controls before Combo4 is set.
    platform::ListBox& columns = list("List3");
    platform::ComboBox& columnBox = combo("Combo3");
    platform::Silently quietList(columns);
    platform::Silently quietBox(columnBox);
    columns.setListIndex(-1);
    columnBox.setListIndex(-1);
  }
  pickRaisingClick(combo("Combo4"), index, [this] { Combo4_Click(); });
}

// A pick of the column parameter keeps the row choice and passes the position on to Combo3, whose
// Click fills the columns.
void TTBBLL::List3_Click() {
  platform::ListBox& l = list("List3");
  const int index = l.ListIndex();
  if (index < 0) return;
  gr5_->hide();
  if (!acceptCrossPick(session(), index + 1)) return;
  pickRaisingClick(combo("Combo3"), index, [this] { Combo3_Click(); });
  gr5_->show();
}

void TTBBLL::Combo4_Click() {
  bool built = false;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*gr5_);
    built = buildCrossRows(session(), *gr5_, combo("Combo4").ListIndex() + 1);
  }
  // The grid is shown after the busy cursor and the silence have ended, and only if the rows were
  // built.
  if (built) gr5_->show();
}

void TTBBLL::Combo3_Click() {
  const int index = combo("Combo3").ListIndex();
  if (index < 0) return;
  platform::Silently quiet(*gr5_);
  // ChAvto is read at the moment of the pick, since wireCrossPage gives the box no handler of its
  // own.
  buildCrossColumns(session(), *gr5_, combo("Combo4").ListIndex() + 1, index + 1, check("ChAvto").value() == 1);
}

void TTBBLL::Command1_Click() {
  platform::BusyCursor busy;
  platform::Silently quiet(*gr5_);
  // The parameters come from the two boxes, not the lists. A box with nothing picked stands at -1
  // and so passes 0.
  countCrossTable(session(), *gr5_, combo("Combo4").ListIndex() + 1, combo("Combo3").ListIndex() + 1);
}

void TTBBLL::Command17_Click() { copyTable(*gr5_); }

void TTBBLL::CGr5_Click() {
  // The settings reach the export through the session, so they must be stored before the call.
  setExportSettings(session(), kCrossTableExport);
  ExportStatTableToExcel(session(), *gr5_, "Gr5", openSheet_, showFile_);
}

}  // namespace stat_tables
