// TTBBLL's page of two selections: the first kept, the second compared with it.
#include "stat_tables/forms/TTBBLL.h"

#include "platform/colours.h"
#include "platform/event_pump.h"
#include "stat_tables/group_table.h"

namespace stat_tables {

void TTBBLL::buildSelectionsPage() {
  // Page 3: two selections.
  platform::Panel& p3 = panel(3);
  platform::Label* h4 = addLabel(&p3, "LabelH4",
                                 "Сделайте 1-ю выборку и нажмите < 1 выборка >, затем сделайте 2-ю выборку и нажмите "
                                 "< 2 выборка >",
                                 100, 520, 12000, 300);
  h4->setWordWrap(true);
  addButton(&p3, "Com1v", "1 выборка", 100, 60, 1700, 420);
  // Sh1 and Sh2 with their captions L1 and L2 are the marks beside the two buttons. They stay
  // hidden until markSelection shows them.
  add<platform::Shape>(&p3, "Sh1", 1900, 80, 1100, 380)->hide();
  addLabel(&p3, "L1", "+ 1выб", 1950, 120, 1000, 300)->hide();
  addButton(&p3, "Com2v", "2 выборка", 3100, 60, 1700, 420);
  add<platform::Shape>(&p3, "Sh2", 4900, 80, 1100, 380)->hide();
  addLabel(&p3, "L2", "+2 выб", 4950, 120, 1000, 300)->hide();
  addCheck(&p3, "Chvse4", "все данные", 6200, 100, 1700);
  addCheck(&p3, "Check1", "ВСЕ", 8000, 100, 900);
  addButton(&p3, "Command6", "<<", 9000, 60, 500, 420);
  addLabel(&p3, "LDEC7", "", 9550, 120, 1200, 300);
  addButton(&p3, "Command3", ">>", 10800, 60, 500, 420);
  addButton(&p3, "Command16", "COPY", 11500, 60, 1000, 420);
  addButton(&p3, "CoCopy", "в EXCEL", 12600, 60, 1400, 420);
  addLabel(&p3, "LС3", "?", kDesignedWidth - 1000, 100, 300, 300);
  grSTA_ = add<platform::FlexGrid>(&p3, "GrSTA", 50, 900, kDesignedWidth - 550, kDesignedHeight - 2400);
  grSTA_->setColumnsFitCells(true);  // every figure of the table whole
  // Export and copy wait for the first successful comparison in Com2v_Click. Keeping a first
  // selection does not enable them.
  button("CoCopy").setEnabled(false);
  button("Command16").setEnabled(false);
}

void TTBBLL::wireSelectionsPage() {
  connect(&button("Com1v"), &QPushButton::clicked, this, [this] { Com1v_Click(); });
  connect(&button("Com2v"), &QPushButton::clicked, this, [this] { Com2v_Click(); });
  check("Check1").mouse.onMouseUp = [this](int, int, double, double) { Check1_MouseUp(); };
  check("Chvse4").mouse.onMouseUp = [this](int, int, double, double) { Chvse4_MouseUp(); };
  connect(&button("Command3"), &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(&button("Command6"), &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(&button("Command16"), &QPushButton::clicked, this, [this] { Command16_Click(); });
  connect(&button("CoCopy"), &QPushButton::clicked, this, [this] { CoCopy_Click(); });
}

// Lays out the grid without its events reaching the handlers.
void TTBBLL::SSTTAA() {
  platform::Silently quiet(*grSTA_);
  twoSelections_.layout(session(), *grSTA_);
}

// Turns the mark of the given selection white and the other one to the header colour. Only the
// current mark is shown and none is hidden: after markSelection(1) on a new page just Sh1 is
// visible, and after markSelection(2) both are, with Sh2 white.
void TTBBLL::markSelection(int which) {
  const auto mark = [this](const char* shape, const char* caption, bool current) {
    auto& sh = *panel(3).findChild<platform::Shape*>(QString::fromUtf8(shape));
    platform::Label& l = label(caption);
    const std::uint32_t back = current ? 0xFFFFFF : kGroupHeaderBack;
    // The shape and its caption get the same colour, so that the label does not stand out as a
    // patch on the shape.
    sh.setFillColor(back);
    platform::setBackColour(l, back);
    if (current) {
      sh.show();
      l.show();
    }
  };
  mark("Sh1", "L1", which == 1);
  mark("Sh2", "L2", which == 2);
}

// The common answer when either selection button fails: the message comes first, then the form
// with code 46 opens.
void TTBBLL::kluh() {
  session().dialogs().message(std::string(kFirstSelectionMessage));
  platform::ShowFormByCode(session(), 46);
}

void TTBBLL::Com1v_Click() {
  grSTA_->hide();
  grSTA_->show();
  bool kept = false;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*grSTA_);
    kept = twoSelections_.keepFirst(session(), *grSTA_);
  }
  if (!kept) {
    kluh();
    return;
  }
  markSelection(1);
}

void TTBBLL::Com2v_Click() {
  bool done = false;
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*grSTA_);
    grSTA_->setRedraw(false);
    done = twoSelections_.compare(session(), *grSTA_);
    // Redrawing is turned on again before the result is tested, so a failed comparison does not
    // leave the grid frozen.
    grSTA_->setRedraw(true);
  }
  if (!done) {
    kluh();
    return;
  }
  // The grid, the mark and the two buttons change only after success. A later failure leaves the
  // buttons enabled.
  grSTA_->show();
  markSelection(2);
  button("CoCopy").setEnabled(true);
  button("Command16").setEnabled(true);
}

// The option is taken before the comparison that uses the options. If the comparison fails, the
// user sees kluh's message, and the option is still saved.
void TTBBLL::Check1_MouseUp() {
  takeOptionBox("Check1");
  Com2v_Click();
  saveSettings();
}

// Unlike Check1, this only stores the choice and runs no comparison.
void TTBBLL::Chvse4_MouseUp() {
  takeOptionBox("Chvse4");
  saveSettings();
}

// Command3 is the ">>" button and adds a decimal; Command6 is "<<" and takes one away.
void TTBBLL::Command3_Click() { stepDecimalsOf(session().windowOptions.SelectionDecimals, +1, "LDEC7"); }

void TTBBLL::Command6_Click() { stepDecimalsOf(session().windowOptions.SelectionDecimals, -1, "LDEC7"); }

void TTBBLL::Command16_Click() { copyTable(*grSTA_); }

void TTBBLL::CoCopy_Click() { exportGridBusy(*grSTA_, "GrSTA", kTwoSelectionExport); }

}  // namespace stat_tables
