// FAN's result sheet: the picture, the verdict lines, the experiment table, the calculation.
#include "rfa/forms/FAN.h"

#include "model/session.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/calculation.h"
#include "rfa/fan_layout.h"
#include "rfa/result_handover.h"
#include "rfa/state.h"
#include "selection/forms/selection_form.h"
#include "stats/number_forms.h"

namespace rfa::forms {
namespace {

// The adequacy details under the picture, in two rows, each in its row's order.
struct Detail {
  const char* name;
  int left, top, width;
};
constexpr Detail kDetails[] = {{"Panel3D24", 8200, 20, 3100},
                               {"Panel3D21", 11350, 20, 1600},
                               {"Panel3D19", 8200, 255, 1850},
                               {"Panel3D20", 10100, 255, 2250},
                               {"Panel3D22", 12400, 255, 1600}};
constexpr int kDetailGap = 50;

void fillGrid(platform::FlexGrid& g, const model::TextGrid& t) {
  platform::Silently quiet(g);
  g.setRows(std::max(1, t.rows()));
  g.setCols(std::max(10, t.cols()));
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.cols(); ++c) g.setTextMatrix(r, c, t(r, c));
}

}  // namespace

void FAN::buildSheet() {
  pic_ = new platform::DrawBox(this);
  pic_->setObjectName("Pic");
  pic_->setBackColor(rfa::kWhite);
  platform::MoveControl(*pic_, 500, 500, 14000, 8200);
  addLabel(this, "LKpMAX", "", 0, 100, 2500, 260);
  addLabel(this, "LKpMIN", "", 0, 8700, 2500, 260);
  // The hint line, under the commands.
  addLabel(this, "Label1", "  Справка", 100, kDesignedHeight - 800, 9000, 260)->setFont(platform::makeFont("Arial", 8));

  platform::Panel* p5 = addPanel(this, "PicLabel5", 11100, 100, 4200, 330);
  addLabel(p5, "Label5", "", 50, 30, 4100, 270);
  addLabel(this, "Label4", "", 15000, 500, 3000, 300)->setFont(platform::makeFont("Arial", 10, true));
  shape2_ = new platform::Shape(this);
  shape2_->setObjectName("Shape2");

  // The verdict and the Student line, with the adequacy details beside them in two rows (the
  // verdict and F; D adequacy, D reproducibility and the critical F), all above the frame's
  // bottom edge, which runs 500 below the panel's top.
  platform::Panel* niz = addPanel(this, "PicNiz", 0, 9000, 18170, 700);
  addLabel(niz, "Label2", "", 500, 10, 7600, 250)->setFont(platform::makeFont("Arial", 10, true));
  addLabel(niz, "LCtud", "", 500, 255, 7600, 240)->setFont(platform::makeFont("Arial", 8));
  for (const Detail& d : kDetails)
    addLabel(niz, d.name, "", d.left, d.top, d.width, 240)->setFont(platform::makeFont("Arial", 7));
  platform::Panel* p17 = addPanel(niz, "Panel3D17", 50, 20, 350, 600);
  platform::setBackColour(*p17, rfa::paletteColour(4));
  p17->hide();

  platform::Panel* grid = addPanel(this, "PicGrid2", 11000, 850, 8800, 7000);
  grid->setBorder(true);
  addBackdrop(grid, "Fon77", {{0, QColor(0xFF, 0xFF, 0xFF)}, {1, QColor(0xE6, 0xEC, 0xF3)}});
  grid22_ = new platform::FlexGrid(grid);
  grid22_->setObjectName("Grid22");
  grid2_ = new platform::FlexGrid(this);
  grid2_->setObjectName("Grid2");
  grid2_->hide();
  for (platform::FlexGrid* g : {grid2_, grid22_}) {
    g->setCols(10);
    g->setRows(1);
    g->setFixedCols(0);
    g->setColumnsFitCells(true);  // the experiment's figures whole
  }
  addButton(grid, "Kom1", "копия таблицы", 50, 6300, 1800, 400);
  // Beside the copy, until the first calculation: where the copy goes.
  addButton(grid, "Command3D7", "PASTE", 1900, 6300, 1000, 400)->installEventFilter(this);
  addLabel(grid, "UbrTab", "X", 8100, 6300, 400, 400);
  grid->hide();
}

// ---- the calculation and what it leaves ----

void FAN::Command3D1_Click() {
  model::Session& s = session();
  button("Command3D7").hide();
  label("LfonFON").show();
  label("LfonPIC").show();
  shFan1_->show();
  panel("PicFGr7").hide();
  panel("Picture1").hide();
  pic_->show();
  panel("PicLabel5").setVisible(s.windowOptions.FisherTestOff != 1);
  selection::forms::WindowSelectionRunner runner(s);
  rfa::Command3D1_Click(s, runner, *sheetView_);
  pic_->update();
  for (platform::Form* f : registry().loadedForms())
    if (auto* follower = dynamic_cast<rfa::CalculationFollower*>(f)) follower->afterCalculation();
}

void FAN::refresh() {
  const model::Session& s = session();
  const rfa::RfaLabels& l = s.rfa.labels;
  label("Label6").setCaption(l.Label6);
  label("Label7").setCaption(l.Label7Visible ? l.Label7 : std::string("количество"));
  label("Label2").setCaption(l.Label2);
  platform::setForeColour(label("Label2"), l.Label2ForeColour);
  label("Label5").setCaption(l.Label5);
  label("Label4").setCaption(l.Label4);
  label("LCtud").setCaption(l.LCtud);
  label("Panel3D19").setCaption(l.Panel3D19);
  label("Panel3D20").setCaption(l.Panel3D20);
  label("Panel3D21").setCaption(l.Panel3D21);
  label("Panel3D22").setCaption(l.Panel3D22);
  label("Panel3D24").setCaption(l.Panel3D24);
  panel("Panel3D17").setVisible(l.Panel3D17Visible);
  placeDetails();
  const bool bounds = s.windowOptions.CriterionBoundLabelsOn != 0;
  label("LKpMAX").setVisible(bounds);
  label("LKpMIN").setVisible(bounds);
  if (s.rfa.FitComplete) {
    const char sep = s.formats.decimalSeparator;
    label("LKpMAX").setCaption("MAX " + stats::displayText(s.rfa.CriterionMax, sep));
    label("LKpMIN").setCaption("MIN " + stats::displayText(s.rfa.CriterionMin, sep));
  }
  refreshCommands();
  showExperimentTables();
}

void FAN::placeDetails() {
  // Each caption whole with its number: one longer than its place widens it and moves the
  // captions after it along the row.
  int top = -1, right = 0;
  for (const Detail& d : kDetails) {
    platform::Label& l = label(d.name);
    if (d.top != top) right = 0;
    top = d.top;
    const int left = std::max(d.left, right + kDetailGap);
    const int width = std::max(d.width, platform::pixelsToTwips(l.sizeHint().width()));
    platform::MoveControl(l, left, d.top, width, 240);
    right = left + width;
  }
  // On a narrow window the sheet's frame comes down through the row of captions: a caption it
  // would run through hides it behind its own ground.
  const QWidget& niz = panel("PicNiz");
  const int edge = shFan1_->geometry().right() - niz.x();
  for (const Detail& d : kDetails) {
    platform::Label& l = label(d.name);
    const bool overFrame = shFan1_->isVisible() && l.x() <= edge + 1 && edge <= l.geometry().right() + 1;
    l.setTransparent(!overFrame);  // (its ground the window's colour, which it inherits)
  }
}

void FAN::refreshCommands() {
  const rfa::RfaLabels& l = session().rfa.labels;
  for (const char* name : {"GRR", "GRAF3", "RASCHET", "F_COPY", "DOP_PROGN", "KGST", "Command2", "opt22", "OPP3"})
    button(name).setEnabled(l.ResultCommandsEnabled);
  button("ComMinMax").setEnabled(l.ComMinMaxEnabled);
}

void FAN::showExperimentTables() {
  const rfa::RfaState& st = session().rfa;
  fillGrid(*grid2_, st.Grid2);
  fillGrid(*grid22_, st.Grid22);
  if (st.Grid2.rows() > 0) return;
  const auto headings = rfa::experimentTableHeadings(false);
  platform::Silently quiet(*grid2_);
  for (int c = 0; c < 10; ++c) grid2_->setTextMatrix(0, c, headings[static_cast<std::size_t>(c)]);
}

void FAN::setBusy(bool on) {
  if (on && !busy_) busy_ = std::make_unique<platform::BusyCursor>();
  if (!on) busy_.reset();
}

}  // namespace rfa::forms
