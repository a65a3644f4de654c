/*
 * Fills a ten-column grid on request and turns clicks on its rows into a chart. The constructor
 * and onLoad put no results in the table; that is left to vibst, which lays the grid out and has
 * payments::vibst write into it. The window's own state is little more than placed_, which tells
 * onResize whether the settings have been loaded yet.
 */
#include "selection/forms/SelectionComparison.h"

#include "charts/forms/ChartWindowCalls.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "payments/comparison_rows.h"
#include "platform/fonts.h"
#include "selection/two_selections.h"
#include "services/clipboard_tables.h"

namespace selection::forms {

SelectionComparison::SelectionComparison(model::Session& session) : Form(session, ClassName) {
  setCaption(std::string(kComparisonCaption));
  platform::setTwipsGeometry(*this, 1500, 1200, 12000, 8000);
  grid_ = new platform::FlexGrid(this);
  grid_->setRows(2);
  grid_->setCols(10);
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  const int widths[] = {3600, 1300, 1100, 1300, 700, 1000, 1100, 700, 1000, 1100};
  for (int c = 0; c < 10; ++c) grid_->setColWidth(c, widths[c]);
  grid_->setColAlignment(0, services::GridAlign::LeftCenter);
  grid_->onClick = [this] { Grid1_Click(); };
  copy_ = new QPushButton("COPY", this);
  copy_->setFont(platform::makeFont("Arial", 8));
  connect(copy_, &QPushButton::clicked, this, [this] {
    services::CopyResultTableToClipboard(*grid_, clipboard_, this->session().dialogs(),
                                         this->session().formats.decimalSeparator);
  });
}

void SelectionComparison::onLoad() {
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), ClassName, &placed, 1);
  // Set last, so a resize raised while the stored settings are being applied does not save them
  // back half done.
  placed_ = true;
}

void SelectionComparison::vibst() {
  platform::Silently quiet(*grid_);
  grid_->setRedraw(false);
  layoutComparisonGrid(session(), *grid_);
  payments::vibst(session(), *grid_);
  grid_->setRedraw(true);
}

void SelectionComparison::Grid1_Click() {
  // clickRow judges the row, and any answer other than Charted opens no chart.
  if (payments::clickRow(session(), *grid_, grid_->row(), true) == payments::RowClick::Charted)
    charts::forms::ShowTwoSelectionChart(session());
}

void SelectionComparison::onResize() {
  if (isMinimized() || isMaximized()) return;
  const int w = Width(), h = Height();
  // A form of 12000 by 8000 gives a grid of 11600 by 7000; the floors keep small windows from
  // producing negative sizes.
  platform::setTwipsGeometry(*grid_, 200, 200, std::max(1000, w - 400), std::max(600, h - 1000));
  platform::setTwipsGeometry(*copy_, 200, std::max(700, h - 700), 1000, 400);
  if (placed_ && session().windowOptions.ResizeSuspended == 0) {
    platform::PlacedForm placed(*this);
    model::SaveFormSettings(session(), ClassName, &placed, 1);
  }
}

}  // namespace selection::forms
