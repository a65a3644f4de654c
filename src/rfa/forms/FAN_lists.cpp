// FAN's lists: the criterion list, the general list, the factor table and the function list.
#include "rfa/forms/FAN.h"

#include <QStyle>

#include "model/base.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/state.h"

namespace rfa::forms {
namespace {

// Yellow with blue in the high byte: blue 80, green FF, red FF.
constexpr std::uint32_t kYellow = 0x80FFFF;

}  // namespace

void FAN::buildLists() {
  addLabel(this, "MKrit", std::string(rfa::kCriterionLabel), 15000, 500, 4300, 330)
      ->setFont(platform::makeFont("Arial", 9, true));
  flexKrit2_ = new platform::ListBox(this);
  flexKrit2_->setObjectName("FlexKrit2");
  platform::setBackColour(*flexKrit2_, kYellow);
  // Focus would make the first item current, which chooses a criterion nobody clicked.
  flexKrit2_->setFocusPolicy(Qt::NoFocus);

  // Both tables start hidden. The factor table appears once a criterion is chosen, the function
  // list when the set-up calls showFunctionList.
  fgr1_ = new platform::FlexGrid(this);
  fgr1_->setObjectName("FGr1");
  fgr1_->setCols(5);
  fgr1_->setRows(2);
  fgr1_->setFixedCols(0);
  fgr1_->hide();
  fgr2_ = new platform::FlexGrid(this);
  fgr2_->setObjectName("FGr2");
  fgr2_->setCols(3);
  fgr2_->setRows(1);
  fgr2_->setFixedCols(0);
  fgr2_->hide();

  platform::Panel* pra = addPanel(this, "PicPra", 15000, 2500, 3070, 1300);
  addLabel(pra, "Label23", "факторы", 50, 30, 2900, 260);
  addLabel(pra, "Ctep1", "увеличить степень (+1)", 50, 330, 2900, 260);
  addLabel(pra, "Ctep01", "уменьшить степень (-1)", 50, 620, 2900, 260);
  // Disabled until refreshCommands finds the result commands enabled.
  addButton(pra, "DOP_PROGN", "функию в прогноз", 50, 900, 1950, 350)->setEnabled(false);
  platform::ImageBox* editor = addImage(pra, nullptr, "Изображение1");
  editor->setPicture(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  editor->setStretch(true);
  editor->setToolTip(QStringLiteral("Весовые функции прогноза"));
  editor->setCursor(Qt::PointingHandCursor);
  // The picture fills the gap between the two buttons: the left one ends at 2000, this runs from
  // 2050 to 2400, and COPY starts at 2420 and ends at 3020, inside the panel's 3070.
  platform::MoveControl(*editor, 2050, 900, 350, 350);
  addButton(pra, "ComCOPY", "COPY", 2420, 900, 600, 350)
      ->setToolTip(QStringLiteral("Прогноз по заданным значениям факторов"));
  pra->hide();

  addLabel(this, "Label6", "", 19600, 100, 1500, 300);
  addLabel(this, "Label7", "количество", 21100, 100, 2500, 300);

  platform::Panel* list = addPanel(this, "PicFGr7", 300, 100, 14500, 9500);
  list->setBorder(true);
  fgr7_ = new platform::ListBox(list);
  fgr7_->setObjectName("FGr7");
  fgr7_->setMultiSelect(true);
  fgr7_->setFocusPolicy(Qt::NoFocus);
  // Without tracking, Qt reports mouse moves only while a button is held, and the hint of
  // FGr7_MouseMove would not come up on a plain hover.
  fgr7_->setMouseTracking(true);
  addLabel(list, "mZAKR", "X", 13900, 50, 400, 300);
  // afterOption knows these arrows by the start of their names, "kviso" for the columns and
  // "RшриS" for the font size, so the prefixes must stay.
  addLabel(list, "kviso(0)", kArrowLeft, 100, 60, 300, 300);
  addLabel(list, "kviso(1)", kArrowRight, 450, 60, 300, 300);
  addLabel(list, "RшриS(0)", kArrowUp, 900, 60, 300, 300);
  addLabel(list, "RшриS(1)", kArrowDown, 1250, 60, 300, 300);
  list->hide();
}

// Refills both lists and the names in the factor table from the base. The general list has a
// heading at item 0, so parameter i is item i there; the criterion list has none, so parameter i
// is item i - 1. With three parameters the first holds items 0 to 3 and the second 0 to 2. With no
// parameters only the heading remains.
void FAN::fillLists() {
  const model::Base& b = session().base;
  platform::Silently q1(*fgr7_), q2(*flexKrit2_), q3(*fgr1_);
  fgr7_->Clear();
  flexKrit2_->Clear();
  fgr7_->AddItem(std::string(rfa::kGeneralListHeading));
  rfa::fillFactorTableNames(b, *fgr1_);
  for (int i = 1; i <= b.ParamCount; ++i) {
    fgr7_->AddItem(rfa::generalListItem(b, i));
    flexKrit2_->AddItem(rfa::criterionListItem(b, i));
  }
}

// ---- the lists and the set-up ----

services::Grid& FAN::FGr1() { return *fgr1_; }
services::Grid& FAN::FGr2() { return *fgr2_; }

void FAN::setGeneralListSelected(int item, bool on) { fgr7_->setSelected(item, on); }

void FAN::showFunctionList() {
  panel("Picture1").hide();
  fgr2_->show();
  panel("PicPra").show();
}

int FAN::functionListHeight() const { return platform::twipsHeight(*fgr2_); }

// Only the height changes; -1 leaves a side as it is. The panel with the degree labels follows 100
// below the list: a list at top 3000 made 2000 high puts the panel at 5100.
void FAN::setFunctionListHeight(int twips) {
  platform::MoveControl(*fgr2_, -1, -1, -1, twips);
  platform::Panel& pra = *panels_.at("PicPra");
  platform::MoveControl(pra, platform::twipsLeft(*fgr2_), platform::twipsTop(*fgr2_) + twips + 100, -1, -1);
}

void FAN::clearFactorTableColours() { fgr1_->Clear(); }

// Rewrites the factor table first and then puts the experiment counts into it.
void FAN::Command3_Click() {
  platform::Silently quiet(*fgr1_);
  rfa::Command3_Click(session(), *fgr1_);
  rfa::writeExperimentCounts(session(), *fgr1_);
}

void FAN::FlexKrit2_Click() {
  model::Session& s = session();
  // The factor hint helps set a function up; it never covers a result sheet already drawn.
  if (s.windowOptions.FactorHintOff != 1 && !s.rfa.FitComplete) panel("Picture1").show();
  label("menu3").show();
  const int item = flexKrit2_->ListIndex();
  // A click with no current item has still shown the menu label, and perhaps the hint, but goes no
  // further.
  if (item < 0) return;
  panel("Pravi").hide();
  panel("Pic01no").hide();
  const std::string text = flexKrit2_->List(item);
  label("MKrit").setCaption(text);
  // A refused choice leaves the lists as they are, though the caption above already shows the item
  // clicked.
  if (!rfa::chooseCriterion(s, item, text)) return;
  {
    platform::Silently quiet(*fgr1_);
    rfa::writeExperimentCounts(s, *fgr1_);
  }
  label("Label6").setCaption(s.rfa.labels.Label6);
  label("Label7").setCaption(s.rfa.labels.Label7Visible ? s.rfa.labels.Label7 : std::string("количество"));
  fgr1_->show();
  panel("PicFGr7").hide();
  flexKrit2_->hide();
}

void FAN::FGr7_Click() {
  // The set-up selects items in this list itself through setGeneralListSelected; while the flag is
  // 1 such a selection must not count as a click and start the set-up again.
  if (state_.GeneralListSyncing == 1) return;
  const int item = fgr7_->ListIndex();
  if (item < 0) return;
  // The item number serves as the parameter number because the heading takes item 0.
  state_.ClickedParam = item;
  {
    platform::Silently quiet(*fgr1_);
    // The table may have fewer rows than the list has items; its current row then stays where it
    // was.
    if (item < fgr1_->rows()) fgr1_->setRow(item);
  }
  // The list's own click selected or cleared the item; the set-up decides what it shows.
  rfa::FGr1_Click(session(), *this, state_, item);
  refresh();
}

// Writes the hint once. With tracking on, moves arrive constantly, and the flag at 2 turns the
// later ones away at once.
void FAN::FGr7_MouseMove() {
  if (state_.GeneralListHintDone == 2) return;
  state_.GeneralListHintDone = 2;
  platform::Label& hint = label("Label8");
  hint.setFont(platform::makeFont("Arial", 10));
  hint.setCaption(rfa::generalListHint());
  label("Label10").hide();
}

// Runs the same set-up as a click in the general list, with the table's current row as the
// parameter number.
void FAN::FGr1_Click() {
  const int p = fgr1_->row();
  platform::Silently q1(*fgr1_), q2(*fgr2_);
  rfa::FGr1_Click(session(), *this, state_, p);
  refresh();
}

void FAN::FGr2_DblClick() {
  platform::Silently quiet(*fgr2_);
  rfa::FGr2_DblClick(session(), *this);
}

// The set-up rewrites the function list through this window, so the list is kept quiet until it is
// done; Ctep01_Click and FGr2_DblClick do the same.
void FAN::Ctep1_Click() {
  platform::Silently quiet(*fgr2_);
  rfa::Ctep1_Click(session(), *this);
}

void FAN::Ctep01_Click() {
  platform::Silently quiet(*fgr2_);
  rfa::Ctep01_Click(session(), *this);
}

void FAN::deact() {
  // The session changes first, since refreshCommands reads its flags.
  rfa::deact(session());
  refreshCommands();
}

// Clears the set-up and returns to the choice of a criterion. The general list is filled again
// with the items CClear returns, while the criterion list keeps its items and loses only its
// choice.
void FAN::CClear_Click() {
  pic_->update();
  fgr1_->hide();
  fgr2_->hide();
  panel("PicFGr7").hide();
  std::vector<std::string> items;
  {
    platform::Silently q1(*fgr1_), q2(*fgr2_);
    items = rfa::CClear(session(), *this);
  }
  {
    platform::Silently q1(*fgr7_), q2(*flexKrit2_);
    fgr7_->Clear();
    for (const std::string& item : items) fgr7_->AddItem(item);
    // Qt keeps the current row and the selection apart, so both are cleared.
    flexKrit2_->setCurrentRow(-1);
    flexKrit2_->clearSelection();
  }
  label("Label6").setCaption({});
  panel("PicPra").hide();
  label("MKrit").setCaption(std::string(rfa::kNoCriterionCaption));
  flexKrit2_->show();
}

}  // namespace rfa::forms
