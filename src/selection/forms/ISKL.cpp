/*
 * Shows an ExclusionList in a two-column grid and passes clicks back to it. The list holds the
 * state and the grid mirrors it: activation fills the list and then the grid, while a toggle or a
 * clear changes the list first and then repaints rows from it through showRow. Grid row k stands
 * for list entry k - 1, and row 0 gets no record. Unloading the window resets the list.
 */
#include "selection/forms/ISKL.h"

#include "model/form_settings.h"
#include "model/session.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "selection/forms/selection_form.h"

namespace selection::forms {

ISKL::ISKL(model::Session& session) : Form(session, ClassName), list_(session) {
  setCaption(std::string(kExclusionCaption));
  platform::setTwipsGeometry(*this, 1500, 1200, 6000, 8000);
  grid_ = new platform::FlexGrid(this);
  grid_->setCols(2);
  grid_->setRows(1);
  grid_->setFixedRows(0);
  grid_->setFixedCols(1);
  grid_->setColWidth(0, 550);
  grid_->onClick = [this] { FlGrid5_Click(); };
  platform::setTwipsGeometry(*grid_, 100, 600, 5500, 6000);

  label1_ = new platform::Label(this);
  label1_->setCaption("Убрать из всех расчетов - розовый");
  label1_->setFont(platform::makeFont("Arial", 9));
  platform::setTwipsGeometry(*label1_, 100, 120, 3800, 300);

  command1_ = new QPushButton("CLS  ALL", this);
  platform::setTwipsGeometry(*command1_, 4300, 100, 1400, 400);
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });

  label2_ = new platform::Label(this);
  label2_->setCaption("Сохранить в базе");
  label2_->setFont(platform::makeFont("Arial", 9));
  label2_->onClick = [this] { Label2_Click(); };
  // Sets bold on entry and does nothing on leaving; the plain font comes back in mouseMoveEvent,
  // once the pointer moves over the form itself.
  label2_->onHover = [this](bool entered) {
    if (entered) label2_->setFont(platform::makeFont("Arial", 9, true));
  };
  platform::setTwipsGeometry(*label2_, 2800, 6800, 2000, 300);

  vibo_ = new QPushButton(this);
  vibo_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  vibo_->setToolTip("ВЫБРАТЬ");
  platform::setTwipsGeometry(*vibo_, 100, 6700, 500, 500);
  connect(vibo_, &QPushButton::clicked, this, [this] { VIBO_Click(); });
  // Without tracking, Qt sends move events only while a button is held, and the hovered label
  // would stay bold.
  setMouseTracking(true);
}

void ISKL::onLoad() {
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), ClassName, &placed, 1);
}

void ISKL::onActivate(bool) {
  if (!list_.fill()) return;
  const auto& rows = list_.rows();
  platform::Silently quiet(*grid_);
  // One row more than there are records: 3 records give 4 rows, with entries 0 to 2 in rows 1 to
  // 3. An empty list still leaves row 0.
  grid_->setRows(static_cast<int>(rows.size()) + 1);
  for (int k = 1; k <= static_cast<int>(rows.size()); ++k) {
    const ExclusionRow& row = rows[static_cast<std::size_t>(k - 1)];
    grid_->setTextMatrix(k, 0, std::to_string(row.record));
    grid_->setTextMatrix(k, 1, row.name);
    showRow(k);
  }
  if (!rows.empty()) grid_->setRow(1);
  grid_->setCol(1);
  grid_->setFocus();
}

// Needs k from 1 to the number of list rows; there is no check. The colour goes to the current
// cell, so the method moves to column 1 of row k and then puts the user's cell back.
void ISKL::showRow(int k) {
  const ExclusionRow& row = list_.rows()[static_cast<std::size_t>(k - 1)];
  platform::Silently quiet(*grid_);
  const int keepRow = grid_->row(), keepCol = grid_->col();
  grid_->setRow(k);
  grid_->setCol(1);
  grid_->setCellBackColor(row.excluded ? kExcludedColour : kIncludedColour);
  grid_->setRow(keepRow);
  grid_->setCol(keepCol);
}

void ISKL::FlGrid5_Click() {
  const int row = grid_->row();
  if (!list_.toggle(row)) return;
  showRow(row);
}

void ISKL::Command1_Click() {
  list_.clearAll();
  for (int k = 1; k <= static_cast<int>(list_.rows().size()); ++k) showRow(k);
}

void ISKL::Label2_Click() { list_.save(); }

void ISKL::VIBO_Click() { WindowSelectionRunner(session()).VIBO_Click(); }

void ISKL::onResize() {
  if (isMinimized() || isMaximized()) return;
  const int w = Width(), h = Height();
  platform::setTwipsGeometry(*command1_, w - 1700, platform::twipsTop(*command1_), platform::twipsWidth(*command1_),
                             platform::twipsHeight(*command1_));
  const int gridWidth = std::max(600, w - 500);
  platform::setTwipsGeometry(*grid_, 100, 600, gridWidth, std::max(300, h - 2000));
  grid_->setColWidth(0, 550);
  // At a form width of 6000 the grid gets 5500 and this column 5500 - 550 - 300 = 4650.
  grid_->setColWidth(1, std::max(100, gridWidth - 550 - 300));
  platform::setTwipsGeometry(*label2_, w - 3200, h - 1200, platform::twipsWidth(*label2_),
                             platform::twipsHeight(*label2_));
  platform::setTwipsGeometry(*vibo_, platform::twipsLeft(*vibo_), h - 1300, platform::twipsWidth(*vibo_),
                             platform::twipsHeight(*vibo_));
  // Keeps resizes that come before the list is filled from writing over the stored settings.
  if (list_.filled()) saveSettings();
}

// The older selection window unloads this form before running a new selection, so the list made
// for the previous one is dropped here.
void ISKL::onUnload() { list_.reset(); }

void ISKL::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  label2_->setFont(platform::makeFont("Arial", 9));
}

void ISKL::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

}  // namespace selection::forms
